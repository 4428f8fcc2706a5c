#pragma once

// The main window's "Szablony dokumentów" command (aMoje): opens the
// document-templates page over the main window; its "OK - zamknij
// szablony" button closes it again.  Its messages go through the prompts.

#include "util/prompts/user_prompts.h"

class QAction;
class QMainWindow;

namespace orv::shell {

QAction* InstallMyDocumentsAction(QMainWindow& window, util::UserPrompts& prompts);

}  // namespace orv::shell
