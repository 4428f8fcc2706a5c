/*
 * Lets the user pick a backup folder in a small dialog and then makes or restores a backup there.
 * The dialog only holds the folder and ends with a result code; RunBackupAction reads both, stores
 * the folder in the session and the directories file, and calls the backup routines. When the
 * archive path turns out too long, it starts over with a new dialog that shows the folder just
 * stored.
 */
#include "shell/backup/backup_window.h"

#include "app/session/session.h"
#include "controls/buttons/fit_button.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"
#include "store/text_ini_file.h"
#include "util/files/file_names.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace orv::app;

namespace orv::shell {

namespace fs = std::filesystem;
using namespace orv::literals;

fs::path DefaultBackupFolder() { return util::GetSpecialFolder(util::kCsidlPersonal); }

TKopiaZapasowa::TKopiaZapasowa(QWidget* parent) : QDialog(parent)
{
    setObjectName("KopiaZapasowa");
    setWindowTitle(controls::ToQString("Kopia zapasowa"_w));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lbMiejsce_ = new QLabel(controls::ToQString("Miejsce kopii zapasowej:"_w), this);
    lbMiejsce_->setObjectName("lbMiejsce");
    mFolder_ = new QPlainTextEdit(this);
    mFolder_->setObjectName("mFolder");
    mFolder_->setReadOnly(true);
    // Tab moves on to the next control; it is of no use as input in a read-only field.
    mFolder_->setTabChangesFocus(true);
    mFolder_->setMinimumWidth(320);
    // Room for two lines of text plus the frame and 8 pixels: with a line spacing of 16 and a
    // frame of 1 that is 32 + 2 + 8 = 42.
    mFolder_->setFixedHeight(mFolder_->fontMetrics().lineSpacing() * 2 + 2 * mFolder_->frameWidth() + 8);
    lbPrzygotuj_ = new QLabel(controls::ToQString("Przygotuj napęd i kliknij Utwórz lub Przywróć."_w), this);
    lbPrzygotuj_->setObjectName("lbPrzygotuj");
    controls::KeepTextRoom(lbMiejsce_);
    controls::KeepTextRoom(lbPrzygotuj_);

    // Takes the focus when the window opens, so no button looks chosen; it
    // shows nothing and is outside the tab order.
    edFocus_ = new QWidget(this);
    edFocus_->setObjectName("edFocus");
    edFocus_->setFixedSize(1, 1);
    // Tab passes over a widget with this policy, while setFocus() in showEvent still works on it.
    edFocus_->setFocusPolicy(Qt::ClickFocus);

    btnUtworz_ = new controls::TFitButton("&Utwórz"_w, this);
    btnUtworz_->setObjectName("btnUtworz");
    btnUtworz_->setDefault(true);
    btnOdtworz_ = new controls::TFitButton("&Przywróć"_w, this);
    btnOdtworz_->setObjectName("btnOdtworz");
    btnCancel_ = new controls::TFitButton("Anuluj", this);
    btnCancel_->setObjectName("btnCancel");
    btnZmien_ = new controls::TFitButton("&Zmień..."_w, this);
    btnZmien_->setObjectName("btnZmien");
    btnDomyslne_ = new controls::TFitButton("&Domyślne"_w, this);
    btnDomyslne_->setObjectName("btnDomyslne");
    // done() closes the dialog and makes the code the result of exec(), which is how
    // RunBackupAction learns the choice.
    connect(btnUtworz_, &QPushButton::clicked, this, [this] { done(kCreate); });
    connect(btnOdtworz_, &QPushButton::clicked, this, [this] { done(kRestore); });
    connect(btnCancel_, &QPushButton::clicked, this, [this] { done(kCancel); });
    connect(btnZmien_, &QPushButton::clicked, this, &TKopiaZapasowa::btnZmienClick);
    connect(btnDomyslne_, &QPushButton::clicked, this, &TKopiaZapasowa::btnDomyslneClick);

    auto* folderButtons = new QVBoxLayout;
    folderButtons->addWidget(btnZmien_);
    folderButtons->addWidget(btnDomyslne_);
    folderButtons->addStretch();
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(mFolder_, 1);
    folderRow->addLayout(folderButtons);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnUtworz_);
    buttons->addWidget(btnOdtworz_);
    buttons->addWidget(btnCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbMiejsce_);
    layout->addLayout(folderRow);
    layout->addWidget(lbPrzygotuj_);
    layout->addWidget(edFocus_);
    layout->addLayout(buttons);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The order of creation would put the folder buttons last; these calls put them before the
    // buttons that end the dialog.
    setTabOrder(btnZmien_, btnDomyslne_);
    setTabOrder(btnDomyslne_, btnUtworz_);
    setTabOrder(btnUtworz_, btnOdtworz_);
    setTabOrder(btnOdtworz_, btnCancel_);
}

void TKopiaZapasowa::SetFolder(const fs::path& folder)
{
    // The text is checked too: in a new window folder_ is empty, and an equal path alone does not
    // prove that the field shows anything yet.
    if (folder == folder_ && !mFolder_->toPlainText().isEmpty())
        return;
    folder_ = folder;
    // The folder by its whole path: the user's documents folder is often
    // the home folder itself, whose own name ("home", the login) tells the
    // user nothing about where the copy goes.
    std::string shown = platform::PathToWin1250(folder);
    // Trims the displayed text only, folder_ keeps the path as given. "/home/a/" shows as
    // "/home/a", and the length check leaves the root "/" alone.
    while (shown.size() > 1 && shown.back() == '/')
        shown.pop_back();
    mFolder_->setPlainText(controls::ToQString(shown));
}

void TKopiaZapasowa::btnZmienClick()
{
    // Stays empty when the user cancels, in either browser, and then the folder is not touched.
    std::optional<fs::path> chosen;
    if (ChooseFolder) {
        chosen = ChooseFolder(folder_);
    } else {
        const QString folder = QFileDialog::getExistingDirectory(this, controls::ToQString("Miejsce kopii zapasowej"_w),
                                                                 QString::fromStdString(folder_.string()));
        if (!folder.isEmpty())
            chosen = fs::path(folder.toStdString());
    }
    if (chosen)
        SetFolder(*chosen);
}

void TKopiaZapasowa::btnDomyslneClick() { SetFolder(DefaultBackupFolder()); }

void TKopiaZapasowa::showEvent(QShowEvent* event)
{
    // The focus is moved after the base class has handled the event, and again each time the
    // window is shown.
    QDialog::showEvent(event);
    edFocus_->setFocus();
}

void RunBackupAction(Session& session, const BackupActionServices& services, QWidget* parent)
{
    for (;;) {
        TKopiaZapasowa window(parent);
        // In a second round the session already holds the folder confirmed in the first, so the
        // user can correct it instead of starting from the default.
        window.SetFolder(session.Folders().Backup.empty() ? DefaultBackupFolder() : session.Folders().Backup);
        const int result = services.ShowWindow ? services.ShowWindow(window) : window.exec();
        // Closing with Esc gives 0 and the cancel button gives 2. Both end here, before the folder
        // is stored.
        if (result != TKopiaZapasowa::kCreate && result != TKopiaZapasowa::kRestore)
            return;
        // Stored before the archive is attempted, so the choice is kept even when the backup or
        // the restore fails.
        session.Folders().Backup = window.Folder();
        // Without a directories file the choice lives only in the session.
        if (store::TTextIniFile* dirs = session.DirsFile()) {
            dirs->WriteString("katalogi", "BackUp", platform::PathToWin1250(window.Folder()));
            dirs->UpdateFile();
        }
        bool again = false;
        if (result == TKopiaZapasowa::kCreate) {
            const BackupResult made =
                CreateBackup(session, services.Prompts, services.Window, window.Folder(), services.Clock());
            // Only a path that is too long brings the window back; after another outcome, and
            // after a restore, the action ends.
            again = made.Outcome == BackupOutcome::kPathTooLong;
        } else {
            (void)RestoreNewestBackup(session, services.Prompts, services.Window, window.Folder(), services.Clock());
        }
        if (!again)
            return;
    }
}

}  // namespace orv::shell
