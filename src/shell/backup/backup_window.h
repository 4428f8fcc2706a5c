#pragma once

// TKopiaZapasowa: the small window of the backup action ("Kopia zapasowa"):
// the backup folder, which the user may change or reset to the default, and
// the choice between making a backup and restoring the newest one.  The
// action around it (RunBackupAction) makes or restores the archive.

#include "app/backup/backup.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;

namespace orv::controls {
class TFitButton;
}

namespace orv::shell {

class TKopiaZapasowa : public QDialog {
    Q_OBJECT
public:
    // The window's results.
    enum Result { kCreate = 6, kRestore = 7, kCancel = 2 };

    explicit TKopiaZapasowa(QWidget* parent = nullptr);

    // Shows the folder (in its short display form) when it differs.
    void SetFolder(const std::filesystem::path& folder);
    const std::filesystem::path& Folder() const { return folder_; }

    // "Zmień...": asks for a folder starting at the current one.
    void btnZmienClick();
    // "Domyślne": the default backup folder.
    void btnDomyslneClick();

    // The folder browser; null: the system's folder dialog.  Nothing when
    // the user cancelled.
    std::function<std::optional<std::filesystem::path>(const std::filesystem::path& start)> ChooseFolder;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::filesystem::path folder_;
    QLabel* lbMiejsce_ = nullptr;
    QPlainTextEdit* mFolder_ = nullptr;
    QLabel* lbPrzygotuj_ = nullptr;
    QWidget* edFocus_ = nullptr;
    controls::TFitButton* btnUtworz_ = nullptr;
    controls::TFitButton* btnOdtworz_ = nullptr;
    controls::TFitButton* btnCancel_ = nullptr;
    controls::TFitButton* btnZmien_ = nullptr;
    controls::TFitButton* btnDomyslne_ = nullptr;
};

// The default backup folder: the user's documents folder.
std::filesystem::path DefaultBackupFolder();

struct BackupActionServices {
    util::UserPrompts& Prompts;
    app::CompanySwitchWindow& Window;
    // Shows the window and returns its result; null: modally.
    std::function<int(TKopiaZapasowa&)> ShowWindow = {};
    std::function<DateTime()> Clock = [] { return util::Now(); };
};

// The backup action: the window, then the backup or the restore; the
// confirmed folder is kept in dirs.dat.  A folder too long for any archive
// name opens the window again.
void RunBackupAction(app::Session& session, const BackupActionServices& services, QWidget* parent);

}  // namespace orv::shell
