/*
 * Provides timed waiting, simulated keys, clipboard copies and a few widget and file-type queries
 * on top of Qt. PressKey relies on DelayProcessingMessages to let the posted key press be handled
 * before the release is sent. SaveClipboard and RestoreClipboard work as a pair through the
 * caller's TClipboardStore, which the restore empties. These functions need a running QApplication
 * and belong on its main thread.
 */
#include "controls/system/system_services_qt.h"
#include "controls/log_category.h"

#include "platform/win1250.h"

#include "controls/text/qt_text.h"
#include "util/records/packed_record.h"
#include "util/system/desktop_services.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMimeData>
#include <QMimeDatabase>
#include <QTimer>
#include <QWidget>

namespace orv::controls {

// Handles waiting events once, then runs a local event loop for the time left: if the first pass
// took 30 of 100 ms, the loop runs 70. With 0 or less only the first pass happens. Handlers run
// during the wait, so callers must expect widgets to change or disappear.
void DelayProcessingMessages(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    const qint64 remaining = milliseconds - timer.elapsed();
    if (remaining <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(remaining), &loop, &QEventLoop::quit);
    loop.exec();
}

void PressKey(int key, int milliseconds, Qt::KeyboardModifiers modifiers)
{
    QObject* target = QGuiApplication::focusObject();
    if (target == nullptr)
        return;
    // postEvent takes ownership of the event, so it must be on the heap and is not deleted here.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, modifiers));
    DelayProcessingMessages(milliseconds);
    // The focus is looked up again because handling the press may have moved it or destroyed the
    // first target.
    target = QGuiApplication::focusObject();
    if (target != nullptr)
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
}

bool CopyTextToClipboard(std::string_view text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return false;
    try {
        clipboard->setText(ToQString(text));
        return true;
    } catch (const std::exception& error) {
        // Exception texts are in Windows-1250 and are converted to UTF-8 for the log.
        qCWarning(controls::Log) << "system service:" << platform::Win1250ToUtf8(error.what()).c_str();
        return false;
    }
}

void SaveClipboard(TClipboardStore& store)
{
    store.formats.clear();
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    if (data == nullptr)
        return;
    // The bytes are copied because the QMimeData belongs to the clipboard and does not outlast a
    // change of its contents.
    for (const QString& format : data->formats())
        store.formats.emplace_back(format, data->data(format));
}

void RestoreClipboard(TClipboardStore& store)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard != nullptr) {
        // An empty store stands for an empty clipboard, so restoring it clears whatever is there
        // now.
        if (store.formats.empty()) {
            clipboard->clear();
        } else {
            auto* data = new QMimeData;
            for (const auto& [format, bytes] : store.formats)
                data->setData(format, bytes);
            // The clipboard takes ownership of data.
            clipboard->setMimeData(data);
        }
    }
    // The store is used up: a second restore without a new save would clear the clipboard.
    store.formats.clear();
}

void SetChildControlsEnabled(QWidget* container, bool enabled)
{
    // Only direct children are set; Qt passes the disabled state on to the widgets inside them.
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setEnabled(enabled);
}

int TextWidthWithWordSpacing(const QWidget* control, int extraPerWord, std::string_view text)
{
    int width = control->fontMetrics().horizontalAdvance(ToQString(text));
    // The extra is added once for each piece the split returns, not once for each gap between
    // words.
    if (extraPerWord != 0)
        width += extraPerWord * util::SplitToList(text, ' ').Count();
    return width;
}

std::string MimeFileTypeName(std::string_view extension)
{
    if (extension.empty())
        return {};
    // The extension needs its leading dot: ".pdf" gives "plik.pdf". Only the name is matched, so
    // no such file has to exist.
    const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName("plik" + ToQString(extension));
    return types.isEmpty() ? std::string() : FromQString(types.first().comment());
}

}  // namespace orv::controls
