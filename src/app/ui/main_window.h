#pragma once

#include <QMainWindow>

namespace orv::app {

class Session;

// The program's main window, showing the session it is given.  For now a
// plain frame with the program's title and the installed modules; the
// navigation list, sections and actions come later.  It is the window other
// forms place themselves on.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(Session& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    Session& GetSession() { return session_; }

private:
    Session& session_;
};

}  // namespace orv::app
