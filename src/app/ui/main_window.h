#pragma once

#include <QMainWindow>

namespace orv::app {

// The program's main window.  For now a plain frame with the program's
// title; the navigation list, sections and actions are not there yet.  It is
// the window other forms place themselves on.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;
};

}  // namespace orv::app
