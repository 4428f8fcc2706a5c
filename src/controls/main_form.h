#pragma once

// What the control kit needs to know of the main window: the window itself
// (its font measures captions, its screen places new windows) and the
// program's help call.  The main window registers itself at start; before
// that, and in tests, there is none.

#include <functional>

class QWidget;

namespace orv::controls {

void SetMainForm(QWidget* form);
QWidget* MainForm();

// Opens the help topic of a help context; the kit's windows call it for the
// "?" caption button.  Without a handler the request is ignored.
void SetHelpHandler(std::function<void(int helpContext)> handler);
void ShowHelpContext(int helpContext);

}  // namespace orv::controls
