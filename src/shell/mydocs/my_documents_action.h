#pragma once

// The main window's "Szablony dokumentów" command (aMoje): opens the
// document-templates page over the main window; its "OK - zamknij
// szablony" button closes it again.

class QAction;
class QMainWindow;

namespace orv::shell {

QAction* InstallMyDocumentsAction(QMainWindow& window);

}  // namespace orv::shell
