#include "app/ui/main_window.h"

#include "controls/forms/main_form.h"

namespace orv::app {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("Main");
    setWindowTitle("Orvanta");
    resize(1024, 700);
    controls::SetMainForm(this);
}

MainWindow::~MainWindow() { controls::SetMainForm(nullptr); }

}  // namespace orv::app
