/*
 * Carries files over the main window's edge both ways. On the headline, the event filter turns a
 * left press followed by enough movement into a drag of the open entry's printout, and a press
 * released sooner into closing the views over the editor. On the window, it answers drags and
 * drops by asking the app layer whether the files are taken. Both sides share dragging_ and
 * documentDrag_, set before the outgoing drag runs, so that the incoming side can tell the
 * program's own files from foreign ones.
 */
#include "shell/main_window/main_window_files.h"

#include "app/session/session.h"
#include "controls/labels/headline.h"
#include "model/kind_traits.h"
#include "platform/log.h"
#include "shell/main_window/main_window.h"
#include "shell/main_window/row_pictures.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <system_error>

namespace orv::shell {

namespace fs = std::filesystem;
using model::SectionCode;

namespace {

// The size of the drag's picture.
constexpr int kDragPictureSize = 32;

std::vector<fs::path> LocalFiles(const QMimeData* data)
{
    std::vector<fs::path> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files.emplace_back(url.toLocalFile().toStdString());
    return files;
}

// The sections whose open entry is dragged out, and whether the drag then
// carries the open document's preview.  The transfer and the purchase
// (whose preview is a transfer) wait for the transfer's printout; the
// calendar, the receivables, the ledger books, the fixed assets and the
// reports have no printout of their own yet.
struct DraggedSection {
    bool Dragged = false;
    bool Document = false;
};

// A transfer or purchase reaching the first branch leaves with Document true but Dragged false;
// StartHeadlineDrag gives up on Dragged before it reads Document.
DraggedSection DraggedSectionOf(SectionCode section)
{
    if (model::IsTradeDocument(section))
        return {.Dragged = section != SectionCode::kTransfer && section != SectionCode::kPurchase, .Document = true};
    if (section == SectionCode::kCompanies || section == SectionCode::kWaste)
        return {.Dragged = true, .Document = false};
    return {};
}

}  // namespace

MainWindowFiles::MainWindowFiles(MainWindow& window, MainWindowFilesServices services)
    : QObject(&window), window_(window), services_(std::move(services))
{
    setObjectName("MainWindowFiles");
    headline_ = &window_.Headline();
    window_.Headline().installEventFilter(this);
    window_.setAcceptDrops(true);
    window_.installEventFilter(this);
}

MainWindowFiles::~MainWindowFiles() = default;

// Of the headline's events only the move that starts a drag is swallowed. The window's drag and
// drop events end here, so its own handlers don't see them.
bool MainWindowFiles::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == headline_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                pressed_ = true;
                pressedAt_ = mouse->position().toPoint();
            }
            break;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The distance is the sum of both axes: with a start distance of 10, a move of 6 right
            // and 4 down is enough.
            if (pressed_ &&
                (mouse->position().toPoint() - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
                // Cleared before the drag, which runs its own event loop: neither a later move nor
                // the release may still count for this press. A refused drag is not tried again
                // until the next press.
                pressed_ = false;
                (void)StartHeadlineDrag();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            // A click without a move: the views over the editor give way.
            if (pressed_) {
                pressed_ = false;
                window_.CloseOverlayViews(false, true);
            }
            break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }
    if (watched == &window_) {
        switch (event->type()) {
        case QEvent::DragEnter:
        // QDragEnterEvent derives from QDragMoveEvent, so one cast fits both.
        case QEvent::DragMove: DragOver(static_cast<QDragMoveEvent*>(event)); return true;
        case QEvent::Drop: Drop(static_cast<QDropEvent*>(event)); return true;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Judges by this object's own flags, not by the data; dragging_ is true just for the time our drag
// runs.
app::DragOrigin MainWindowFiles::OriginOf(const QMimeData*) const
{
    if (!dragging_)
        return app::DragOrigin::kOutside;
    return documentDrag_ ? app::DragOrigin::kHeadlineDocument : app::DragOrigin::kHeadlineOther;
}

bool MainWindowFiles::AcceptsDrag(const QMimeData* data) const
{
    if (!window_.isEnabled())
        return false;
    return app::AcceptsDroppedFiles(LocalFiles(data), OriginOf(data), services_.Organizer);
}

void MainWindowFiles::DragOver(QDragMoveEvent* event)
{
    // Files nobody takes: the no-drop cursor.
    if (AcceptsDrag(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
    }
}

void MainWindowFiles::Drop(QDropEvent* event)
{
    if (!window_.isEnabled()) {
        event->ignore();
        return;
    }
    const QMimeData* data = event->mimeData();
    if (app::DropFilesOnWindow(LocalFiles(data), OriginOf(data), services_.Organizer)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

// Needs services_.OpenEntry to be set, which StartHeadlineDrag has checked. The key's position in
// EntryKeys is the row number for EntryRowLook; an entry missing from the list gets the default
// image.
QPixmap MainWindowFiles::DragPicture() const
{
    // The picture the entry's row shows in the list, at the drag's size.
    const app::DocumentCommands::OpenEntryFacts open = services_.OpenEntry();
    const std::vector<std::string>& keys = window_.EntryKeys();
    const auto row = std::find(keys.begin(), keys.end(), open.Key);
    app::RowImage image{};
    if (row != keys.end())
        image = window_.EntryRowLook(static_cast<int>(row - keys.begin())).Image;
    QPixmap picture = RowPictures().Picture(image);
    if (picture.isNull()) {
        picture = QPixmap(kDragPictureSize, kDragPictureSize);
        picture.fill(Qt::transparent);
    }
    return picture.scaled(kDragPictureSize, kDragPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool MainWindowFiles::StartHeadlineDrag()
{
    // Reset first, so that a refused drag doesn't leave the previous drag's answer in
    // DocumentDrag().
    documentDrag_ = false;
    // The business-event editor lies over the document: nothing to drag.
    if (!services_.OpenEntry || !services_.MakeDragFile || window_.EventEditorOpen())
        return false;
    const app::DocumentCommands::OpenEntryFacts open = services_.OpenEntry();
    const SectionCode section = window_.GetSession().CurrentSection();
    const DraggedSection dragged = DraggedSectionOf(section);
    // A new entry not saved yet has no printout.
    if (!open.Open || open.SavedKey.empty() || !dragged.Dragged)
        return false;

    // Held locally until the printout exists: an early return below destroys the object and
    // removes the folder with it.
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid()) {
        platform::LogLineUtf8("headline drag: no temporary folder: " + folder->errorString().toStdString());
        return false;
    }
    const fs::path file = services_.MakeDragFile(
        {.Section = section, .Key = open.SavedKey, .Folder = fs::path(folder->path().toStdString())});
    std::error_code error;
    if (file.empty() || !fs::exists(file, error))
        return false;
    documentDrag_ = dragged.Document;

    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    // Lists the folder the returned file lies in, so files written beside the printout go along;
    // their order is whatever the directory gives.
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), error))
        urls.append(QUrl::fromLocalFile(QString::fromStdString(entry.path().string())));
    data->setUrls(urls);
    // The receiver may still read the files after the drag has ended, so the folder must outlive
    // this call. Each drag that gets this far adds one.
    folders_.push_back(std::move(folder));

    const QPixmap picture = DragPicture();
    // The hot spot is the lower right corner, so the picture lies up and left of the pointer.
    const QPoint hotSpot(picture.width(), picture.height());
    // Must be set before the drag runs, because the window's own drag events arrive while it is
    // running.
    dragging_ = true;
    if (runDrag_) {
        runDrag_(std::move(data), picture, hotSpot);
    } else {
        auto* drag = new QDrag(this);
        drag->setMimeData(data.release());
        drag->setPixmap(picture);
        drag->setHotSpot(hotSpot);
        // Qt may delete the drag object itself once the drag ends; the pointer then reads null and
        // the second deletion is skipped.
        const QPointer<QDrag> running(drag);
        drag->exec(Qt::CopyAction);
        if (running)
            running->deleteLater();
    }
    dragging_ = false;
    // True says that a drag ran, not that anybody took the files.
    return true;
}

}  // namespace orv::shell
