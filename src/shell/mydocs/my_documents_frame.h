#pragma once

// TFMojeDokumenty: the document-templates page of the main window.  It shows
// the user's templates folder, opens the selected file with its program,
// deletes it (to the trash) and adds new files.

#include "util/prompts/user_prompts.h"

#include <QWidget>

#include <filesystem>
#include <functional>

class QFileSystemModel;
class QListView;
class QModelIndex;
class QPushButton;

namespace orv::shell {

struct MyDocumentsOptions {
    // Asks for a file to add; empty: none chosen.  Null: an open dialog.
    std::function<std::filesystem::path()> ChooseFile = {};
    // Opens a file with its program.  Null: the desktop's opener.
    std::function<bool(const std::filesystem::path&)> OpenFile = {};
};

class TFMojeDokumenty : public QWidget {
    Q_OBJECT

public:
    explicit TFMojeDokumenty(util::UserPrompts& prompts, MyDocumentsOptions options = {}, QWidget* parent = nullptr);

    // Shows the folder (the templates folder for Open()).
    void Open();
    void OpenFolder(const std::filesystem::path& folder);
    const std::filesystem::path& Folder() const { return folder_; }
    // Called by "OK - zamknij szablony".
    void SetOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }

    void GoHome();
    void RunSelected();
    void DeleteSelected();
    void AddFile();
    std::filesystem::path SelectedPath() const;

private:
    void Activate(const QModelIndex& index);

    util::UserPrompts& prompts_;
    MyDocumentsOptions options_;
    std::filesystem::path folder_;
    std::function<void()> onClose_;
    QFileSystemModel* model_ = nullptr;
    QListView* web_ = nullptr;
};

}  // namespace orv::shell
