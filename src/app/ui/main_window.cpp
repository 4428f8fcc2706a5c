#include "app/ui/main_window.h"

#include "app/modules/modules.h"
#include "app/session/session.h"
#include "controls/forms/main_form.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"

#include <QLabel>
#include <QStatusBar>

namespace orv::app {

using namespace orv::literals;

MainWindow::MainWindow(Session& session, QWidget* parent) : QMainWindow(parent), session_(session)
{
    setObjectName("Main");
    setWindowTitle("Orvanta");
    resize(1024, 700);
    auto* modules = new QLabel(statusBar());
    modules->setObjectName("lbModulyWersja");
    modules->setText(
        controls::ToQString(DescribeModules(session_.Modules().Set()) + "\r\nwersja "_w + session_.VersionText()));
    statusBar()->addPermanentWidget(modules);
    controls::SetMainForm(this);
}

MainWindow::~MainWindow() { controls::SetMainForm(nullptr); }

}  // namespace orv::app
