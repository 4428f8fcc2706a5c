#pragma once

// System services that need Qt: waiting while the application's events are
// processed, simulated key presses, the clipboard, enabling a panel's
// controls, text widths and the desktop's names of file types.  Main thread
// only.  forms/desktop_hooks.h puts them behind the utility routines' hooks.

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QWidget;

namespace orv::controls {

// Processes the application's pending events until the time has passed
// (at least once, also for 0).
void DelayProcessingMessages(int milliseconds);

// Sends a press of the key (a Qt::Key) to the object that has the focus,
// waits with DelayProcessingMessages and sends its release.  Nothing happens
// when nothing has the focus.
void PressKey(int key, int milliseconds, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Puts the Windows-1250 text on the clipboard; false when there is no
// clipboard or that failed.
bool CopyTextToClipboard(std::string_view text);

// Every format of the clipboard with its data.
struct TClipboardStore {
    std::vector<std::pair<QString, QByteArray>> formats;
};
// Copies everything the clipboard holds into the store (emptied first).
void SaveClipboard(TClipboardStore& store);
// Puts the store's formats back on the clipboard (an empty store empties the
// clipboard) and empties the store.
void RestoreClipboard(TClipboardStore& store);

// Enabled of every direct child widget of the container.
void SetChildControlsEnabled(QWidget* container, bool enabled);

// The text's width in the control's font, plus extraPerWord for every
// space-separated part of the text when extraPerWord is not 0.
int TextWidthWithWordSpacing(const QWidget* control, int extraPerWord, std::string_view text);

// The desktop's name of files with the extension (".csv"), in the default
// locale's language where the shared MIME database has it; empty when the
// extension is unknown.
std::string MimeFileTypeName(std::string_view extension);

}  // namespace orv::controls
