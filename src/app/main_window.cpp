/*
 * Sets the name, title and starting size of the main window.
 */
#include "app/main_window.h"

namespace orv::app {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("Main");
    setWindowTitle("Orvanta");
    resize(1024, 700);
}

}  // namespace orv::app
