#pragma once

// Files in and out of the main window: the open entry dragged out of the
// headline as its printout (an HTML file in a fresh temporary folder, with
// whatever the folder holds beside it), and files dropped on the window
// (the organizer's open card first, then the program's own files).  A
// click on the headline without a move closes the views laid over the
// editor instead of dragging.

#include "app/periphery/files_in_out.h"
#include "app/sections/document_commands.h"
#include "model/section_codes.h"

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QDragMoveEvent;
class QDropEvent;
class QMimeData;

namespace orv::shell {

class MainWindow;

// What a drag out of the headline carries.
struct HeadlineDragRequest {
    // The section the entry belongs to, and the key it is stored under.
    model::SectionCode Section{};
    std::string Key{};
    // The fresh folder the printout goes to.
    std::filesystem::path Folder{};
};

struct MainWindowFilesServices {
    // The open entry (null: none is open).
    std::function<app::DocumentCommands::OpenEntryFacts()> OpenEntry{};
    // The printout of the entry as an HTML file in the request's folder:
    // the file, or empty when it could not be made (the user was told).
    std::function<std::filesystem::path(const HeadlineDragRequest&)> MakeDragFile{};
    // The organizer's page takes dropped files; null: none is built.
    app::OrganizerFileDrop* Organizer = nullptr;
};

class MainWindowFiles : public QObject {
    Q_OBJECT

public:
    // Watches the window's headline and the drops on the window; a child
    // of the window.
    MainWindowFiles(MainWindow& window, MainWindowFilesServices services);
    ~MainWindowFiles() override;

    // Runs a drag of the files with the picture and its hot spot; the
    // platform's drag unless a test puts its own.
    using DragRunner = std::function<void(std::unique_ptr<QMimeData> data, const QPixmap& picture, QPoint hotSpot)>;
    void SetDragRunner(DragRunner runner) { runDrag_ = std::move(runner); }

    // The drag out of the headline, as the headline's move starts it: the
    // file of the open entry made and its folder's files dragged.  False
    // when nothing is dragged (no entry, a section whose printout is not
    // dragged, a printout that failed).
    bool StartHeadlineDrag();
    // Set while the drag carries the open document's preview.
    bool DocumentDrag() const { return documentDrag_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the files of the drag over the window would be taken.
    bool AcceptsDrag(const QMimeData* data) const;
    void DragOver(QDragMoveEvent* event);
    void Drop(QDropEvent* event);
    app::DragOrigin OriginOf(const QMimeData* data) const;
    QPixmap DragPicture() const;

    MainWindow& window_;
    // The headline watched, compared by address only: its events also come
    // while the window is being destroyed, when it is no MainWindow anymore.
    const QObject* headline_ = nullptr;
    MainWindowFilesServices services_;
    DragRunner runDrag_;
    // The headline pressed, where, and no move far enough yet.
    bool pressed_ = false;
    QPoint pressedAt_;
    bool documentDrag_ = false;
    // A drag of ours is running (its files are not dropped back on us).
    bool dragging_ = false;
    // The folders of the drags, removed at exit.
    std::vector<std::unique_ptr<QTemporaryDir>> folders_;
};

}  // namespace orv::shell
