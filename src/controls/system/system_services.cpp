/*
 * Wraps Qt and platform calls for dialogs, processes, actions and pictures in small free functions
 * that keep no state of their own. What has to be remembered about an action, its category or a
 * shortcut put aside, is stored on the QAction as a dynamic property. File names arrive in
 * Windows-1250 and are converted where they meet the file system or the process list.
 */
#include "controls/system/system_services.h"

#include "platform/system_info.h"

#include "controls/text/qt_text.h"
#include "platform/error.h"
#include "platform/win1250.h"
#include "util/text/locale_compare.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <filesystem>

#ifndef ORV_VERSION
// Used only when the build does not define the version.
#define ORV_VERSION "0.0.0"
#endif

namespace orv::controls {

using namespace orv::literals;

void SetClipboardWideText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

QString GetClipboardWideText() { return QGuiApplication::clipboard()->text(); }

QString DialogText(QWidget* form)
{
    const QString rule(27, QLatin1Char('-'));
    const QString crlf = QStringLiteral("\r\n");
    QString text = rule + crlf + form->windowTitle() + crlf + rule + crlf;
    // findChildren searches nested widgets too, so labels inside panels and group boxes are
    // included.
    for (QLabel* label : form->findChildren<QLabel*>()) {
        // A label with neither text nor picture is not skipped and adds an empty line.
        if (label->text().isEmpty() && !label->pixmap().isNull())
            continue;  // a picture, not a label
        text += label->text() + crlf;
    }
    text += rule + crlf;
    for (QPushButton* button : form->findChildren<QPushButton*>())
        text += button->text() + QStringLiteral("   ");
    text += crlf + rule + crlf;
    return text;
}

void CopyDialogTextToClipboard(QWidget* form) { SetClipboardWideText(DialogText(form)); }

bool IsProcessRunning(const std::string& path)
{
    // The executable's path is converted to Windows-1250 so that both sides of the comparison have
    // the same encoding.
    for (const platform::TProcessEntry& process : platform::ListProcesses())
        if (util::AnsiSameText(platform::PathToWin1250(process.exe), path))
            return true;
    return false;
}

std::string OwnFileVersion() { return ORV_VERSION; }

// Restores first, since raising alone does not bring back a minimised window. The window system
// decides on activation and may do so later, so false can also mean that the window is not active
// yet.
bool ForceForegroundWindow(QWidget* window)
{
    if (window->isMinimized())
        window->showNormal();
    if (window->isActiveWindow())
        return true;
    window->raise();
    window->activateWindow();
    return window->isActiveWindow();
}

QScreen* PrimaryMonitor() { return QGuiApplication::primaryScreen(); }

QString ActionCategory(const QAction* action) { return action->property("category").toString(); }

void SetActionCategory(QAction* action, const QString& category) { action->setProperty("category", category); }

void EnableActionsByVisibility(const QList<QAction*>& actions, const QString& category)
{
    // Actions of other categories are left as they are.
    for (QAction* action : actions)
        if (ActionCategory(action) == category)
            action->setEnabled(action->isVisible());
}

namespace {

// Actions that are `off` give up their shortcuts (kept aside); the others
// get them back.
void ParkShortcuts(const QList<QAction*>& actions, bool (*off)(const QAction*))
{
    static const char* const kParked = "orvParkedShortcut";
    for (QAction* action : actions) {
        // The test for an empty shortcut makes repeated calls harmless: on a second call the
        // shortcut is already gone, and without the test the empty one would overwrite the parked
        // one.
        if (off(action) && !action->shortcut().isEmpty()) {
            action->setProperty(kParked, action->shortcut());
            action->setShortcut(QKeySequence());
        } else if (!off(action) && action->property(kParked).isValid()) {
            action->setShortcut(action->property(kParked).value<QKeySequence>());
            // Setting an invalid QVariant removes the property, so a shortcut assigned later is
            // not replaced by the old one on the next call.
            action->setProperty(kParked, QVariant());
        }
    }
}

}  // namespace

void ParkDisabledShortcuts(const QList<QAction*>& actions)
{
    ParkShortcuts(actions, [](const QAction* action) { return !action->isEnabled(); });
}

void HideShortcutsOfHiddenActions(const QList<QAction*>& actions)
{
    ParkShortcuts(actions, [](const QAction* action) { return !action->isVisible(); });
}

QByteArray LoadPictureAsJpeg(const std::string& fileName, int maxWidth, int maxHeight)
{
    const auto path = platform::Win1250ToPath(fileName);
    QImageReader reader(QString::fromStdString(path.string()));
    reader.setAutoTransform(true);
    QImage image = reader.read();
    // The message joins the file name as given with Qt's reason, which FromQString brings into the
    // program's own text form.
    if (image.isNull())
        throw Error("Nie można wczytać obrazka „"_w + fileName + "”: "_w + FromQString(reader.errorString()));
    // JPEG has no alpha channel, so the picture is reduced to plain RGB before scaling and saving.
    image = image.convertToFormat(QImage::Format_RGB888);
    const int w = image.width();
    const int h = image.height();
    // Pictures that already fit are never enlarged.
    if (w > maxWidth || h > maxHeight) {
        int nw;
        int nh;
        // The side that exceeds its limit by the larger factor is set to the limit and the other
        // follows. For 4000 x 3000 in 800 x 800 the factors are 5 and 3.75, so the width becomes
        // 800 and the height 3000 * 800 / 4000 = 600.
        if (static_cast<double>(w) / maxWidth <= static_cast<double>(h) / maxHeight) {
            nh = maxHeight;
            nw = static_cast<int>(std::lround(static_cast<double>(w) * maxHeight / h));
        } else {
            nw = maxWidth;
            nh = static_cast<int>(std::lround(static_cast<double>(h) * maxWidth / w));
        }
        // The proportions are already worked out, so Qt need not keep them. A very thin picture
        // can round to 0, as 5000 x 2 in 100 x 100 does, and is held at 1 pixel.
        image = image.scaled(std::max(nw, 1), std::max(nh, 1), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QByteArray data;
    QBuffer buffer(&data);
    // The buffer writes straight into data, which is returned after the picture is encoded at
    // quality 90.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return data;
}

}  // namespace orv::controls
