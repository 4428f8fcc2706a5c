// The main window with an entry open: the editor headline above the right
// side, in its base colour, the title marked as changed.

#include "gallery_scenes.h"
#include "quiet_prompts.h"

#include "app/session/session.h"
#include "controls/labels/headline.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"

#include <QCoreApplication>

namespace {

using namespace orv;
using namespace orv::literals;
using orv::gallery::Present;

void MainWindowHeadline()
{
    app::Session session({.VersionText = "5.2.0.1", .ProgramFolder = {}});
    gallery::QuietPrompts prompts;
    orv::app::OpenCompany company(session);
    orv::shell::MainWindow window(company, {.Prompts = &prompts});
    window.resize(1024, 700);
    window.show();
    controls::THeadline& headline = window.Headline();
    headline.SetAnimation(false);
    headline.BeginUpdate();
    headline.SetBaseColor(0xC08040);
    headline.SetText("Faktura VAT nr FV 12/03/2024 – Przedsiębiorstwo Handlowe „Źródło”:"_w);
    headline.SetModified(true);
    headline.EndUpdate();
    QCoreApplication::processEvents();
    Present(&window, "main-window-headline");
}

}  // namespace

ORV_GALLERY_TOPIC(main_window_headline, 1, MainWindowHeadline);
