/*
 * Builds the window's single page, a label with the modules and version, and registers the window
 * as the main form for as long as it exists. The session is kept by reference, so it must outlive
 * the window.
 */
#include "app/ui/main_window.h"

#include "app/modules/modules.h"
#include "app/session/session.h"
#include "controls/forms/main_form.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/win1250.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orv::app {

using namespace orv::literals;

MainWindow::MainWindow(Session& session, QWidget* parent) : QMainWindow(parent), session_(session)
{
    setObjectName("Main");
    setWindowTitle("Orvanta");
    resize(1024, 700);
    auto* page = new QWidget(this);
    page->setObjectName("pnlEmpty");
    auto* layout = new QVBoxLayout(page);
    // The stretch takes the free height and so pushes the label to the bottom.
    layout->addStretch();
    // The installed modules and the version, bottom right of the empty page.
    auto* modules = new QLabel(page);
    modules->setObjectName("lbModulyWersja");
    modules->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    modules->setText(
        controls::ToQString(DescribeModules(session_.Modules().Set()) + "\nwersja "_w + session_.VersionText()));
    controls::KeepTextRoom(modules);
    layout->addWidget(modules);
    setCentralWidget(page);
    controls::SetMainForm(this);
}

// Unregisters the window, so that no pointer to a destroyed main form stays behind.
MainWindow::~MainWindow() { controls::SetMainForm(nullptr); }

}  // namespace orv::app
