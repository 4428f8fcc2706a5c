// The company's start-up steps of the main window around the switch to the
// first section: the rules' share in app/startup/company_start_steps.h, the
// widgets' share here.
#include "app/modules/modules.h"
#include "app/session/session.h"
#include "app/startup/company_start_steps.h"
#include "controls/pickers/month_combo.h"
#include "controls/search/search_memo.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "shell/main_window/main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QScreen>

using namespace orv::app;

namespace orv::shell {

namespace {

int ScreenHeightOf(const QWidget& window)
{
    const QScreen* screen = window.screen();
    return screen ? screen->geometry().height() : 0;
}

}  // namespace

CompanyStartContext MainWindow::StartContext()
{
    return {.Company = session_,
            .Options = company_.Options(),
            .Prompts = Prompts(),
            .Parts = services_.StartParts ? *services_.StartParts : noStartParts_,
            .Today = Today(),
            .ScreenHeight = ScreenHeightOf(*this)};
}

void MainWindow::RunCompanyStart()
{
    RunCompanyStartSteps(StartContext(), company_.StartState());
    // No month chosen and no kind searched until a section is shown.
    cbMiesiac_->SetDate(0);
    cbSzukacz_->SetKind(model::SectionCodeFromInt(0));
}

void MainWindow::FinishCompanyStart()
{
    lbModulyWersja_->setText(
        controls::ToQString(ModulesVersionText(DescribeModules(session_.Modules().Set()), session_.VersionText())));
    controls::KeepTextRoom(lbModulyWersja_);
    if (!session_.DatabasesOpen())
        return;
    RunCompanyFinishSteps(StartContext());
}

}  // namespace orv::shell
