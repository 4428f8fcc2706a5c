#pragma once

// System and user-interface services: the clipboard, the text copy of a
// dialog, running processes, the program's version, windows to the front,
// screens, parents, actions and pictures.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QWidget>

#include <string>

class QAction;
class QScreen;

namespace orv::controls {

void SetClipboardWideText(const QString& text);
// The clipboard's text, empty when it holds none.
QString GetClipboardWideText();
// The dialog as text on the clipboard (CR LF line ends): a rule of 27 "-",
// the caption, a rule, every label's text, a rule, the button captions each
// followed by three spaces, and a closing rule.
void CopyDialogTextToClipboard(QWidget* form);
QString DialogText(QWidget* form);

// Whether a running process has exactly this program file (compared
// ignoring case).
bool IsProcessRunning(const std::string& path);
// The program's own version ("0.1.0").
std::string OwnFileVersion();
// Restores a minimised window and brings it to the front; true when it is
// the active window afterwards.
bool ForceForegroundWindow(QWidget* window);
QScreen* PrimaryMonitor();

// The control itself or its nearest parent of the class; nullptr when none.
template <typename T> [[nodiscard]] T* FindParentOfClass(QWidget* control)
{
    for (QWidget* w = control; w; w = w->parentWidget())
        if (auto* found = qobject_cast<T*>(w))
            return found;
    return nullptr;
}

// The category of an action (kept as the action's "category" property).
QString ActionCategory(const QAction* action);
void SetActionCategory(QAction* action, const QString& category);
// Every action of the category is enabled exactly when it is visible.
void EnableActionsByVisibility(const QList<QAction*>& actions, const QString& category);
// Disabled actions give up their shortcuts (kept aside); enabled ones get
// them back.
void ParkDisabledShortcuts(const QList<QAction*>& actions);
// Hidden actions give up their shortcuts (kept aside); visible ones get
// them back.
void HideShortcutsOfHiddenActions(const QList<QAction*>& actions);

// Loads a picture of any format Qt reads, scales it down to fit
// maxWidth x maxHeight keeping its proportions, and returns it as JPEG data.
// Throws orv::Error when the file cannot be read.
QByteArray LoadPictureAsJpeg(const std::string& fileName, int maxWidth, int maxHeight);

}  // namespace orv::controls
