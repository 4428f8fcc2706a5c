#include "app/ui/main_window.h"
#include "controls/system/application_setup.h"
#include "controls/system/system_services_qt.h"
#include "controls/text/fonts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    orv::controls::PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvanta");
    orv::controls::InstallProgramFont();
    orv::controls::InstallDesktopHooks();
    orv::app::MainWindow window;
    window.show();
    return QApplication::exec();
}
