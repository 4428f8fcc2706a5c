#include "app/main_window.h"
#include "controls/application_setup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    orv::controls::PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvanta");
    orv::app::MainWindow window;
    window.show();
    return QApplication::exec();
}
