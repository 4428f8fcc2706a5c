// The fiscal printer's installation wizard, every page, over the simulated
// Posnet device and the list of models built beside the program.

#include "gallery_scenes.h"

#include "app/fiscal/fiscal_selector.h"
#include "output/fiscal/ui/fiscal_printer_wizard.h"
#include "platform/fiscal_controls.h"
#include "platform/win1250.h"
#include "util/prompts/user_prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace orv;
using namespace orv::literals;
using orv::gallery::Present;
using output::ui::TFiscalPrinterForm;

// Answers every question with the button given; the first question asked
// while the installation runs pictures the progress page.
class PicturingPrompts : public util::UserPrompts {
public:
    explicit PicturingPrompts(int answer) : answer_(answer) {}
    // The callback is moved out and cleared before it runs, so it fires once, even if another
    // question comes up while the picture is taken. The explicit clearing is needed because a
    // moved-from std::function is not guaranteed to be empty.
    util::PromptResult Ask(const std::string&, util::PromptKind, util::PromptButtons, util::PromptOptions) override
    {
        if (onQuestion) {
            std::function<void()> picture = std::move(onQuestion);
            onQuestion = {};
            picture();
        }
        return {answer_};
    }
    std::optional<std::string> AskValue(const util::ValueQuestion&) override { return std::nullopt; }
    void OpenLink(std::string_view) override {}

    // Set by a scene just before the step whose question it wants pictured; when empty, questions
    // are simply answered.
    std::function<void()> onQuestion;

private:
    int answer_;
};

// Starts from the program's own environment and replaces the device controls and the port list, so
// the pages do not depend on the ports of the machine that runs the gallery.
app::FiscalPrinterEnvironment Environment(util::UserPrompts& prompts)
{
    // Goes two folders up from the executable and into src; cleanPath folds the dots by text
    // alone, so /b/tools/gallery becomes /b/src.
    const std::filesystem::path program =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../../src").toStdString();
    app::FiscalPrinterEnvironment environment = app::ProgramFiscalEnvironment(program, prompts);
    // Factories: each call makes a new simulated control, so no device state passes from one scene
    // to the next.
    environment.Controls = {.Novitus = [] { return std::make_unique<platform::SimulatedNovitusControl>(); },
                            .Posnet = [] { return std::make_unique<platform::SimulatedPosnetControl>(); }};
    environment.Ports = [] { return std::vector<std::string>{"/dev/ttyS0", "/dev/ttyUSB0"}; };
    return environment;
}

// Fixed company data for the wizard's pages. StoreSettings does nothing, so a finished
// installation leaves no settings behind.
output::FiscalWizardServices Services(util::UserPrompts& prompts)
{
    // The print header parts its lines with CR LF, while the remarks use a vertical bar.
    return {.Prompts = &prompts,
            .CompanyPrintHeader = [] { return "Sklep Pod Lipą s.c.\r\nul. Długa 5\r\n00-950 Warszawa"_w; },
            .CompanyNip = [] { return std::string("5260250995"); },
            .LastInvoiceRemarks = [] { return "Dziękujemy za zakupy|Zapraszamy ponownie"_w; },
            .VatRates =
                [] {
                    return std::vector<output::FiscalWizardRate>{{"23 %", Currency::FromUnits(23)},
                                                                 {"8 %", Currency::FromUnits(8)},
                                                                 {"5 %", Currency::FromUnits(5)},
                                                                 {"zw.", Currency::FromUnits(0)}};
                },
            .StoreSettings = [](const std::string&) {}};
}

// Waits until the window is on the screen, as the clicks that follow are sent to it. A timeout
// gives only a warning and the scene goes on.
void Show(TFiscalPrinterForm& form)
{
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        qWarning("fiscal wizard: the window was not shown");
}

// Finds the button by object name. If there is none, nothing is clicked and the wizard stays on
// its page.
void Click(TFiscalPrinterForm& form, const char* name)
{
    if (auto* button = form.findChild<QPushButton*>(name))
        QTest::mouseClick(button, Qt::LeftButton);
}

// Rows count from 0. The click goes to the viewport, because visualItemRect gives its rectangle in
// viewport coordinates; a row without an item is passed over.
void ClickVendor(TFiscalPrinterForm& form, int row)
{
    auto* grid = form.findChild<QTableWidget*>("gdVendors");
    if (grid && grid->item(row, 0))
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 0)).center());
}

// Three scenes, each in its own block with its own prompts, selector and form, so the next one
// starts from a fresh wizard.
void FiscalWizard()
{
    {
        // The road of a successful installation, with the progress page
        // pictured when the device asks its question.
        PicturingPrompts prompts(util::kPromptYes);
        app::TFiscalPrinterSelector main(Environment(prompts));
        TFiscalPrinterForm form(main, Services(prompts));
        Show(form);
        ClickVendor(form, 2);
        Present(&form, "fiscal-wizard-vendor");
        Click(form, "btnNext");
        Present(&form, "fiscal-wizard-port");
        Click(form, "btnNext");
        Present(&form, "fiscal-wizard-header");
        Click(form, "btnNext");
        Present(&form, "fiscal-wizard-connect");
        // Set only now, so that no earlier page can use it up. The picture is taken inside Ask,
        // while the Click below is still running; Click returns after the question is answered,
        // and the success page is pictured next.
        prompts.onQuestion = [&form] { Present(&form, "fiscal-wizard-progress"); };
        Click(form, "btnNext");
        Present(&form, "fiscal-wizard-success");
    }
    {
        // Removing the installed printer.
        PicturingPrompts prompts(util::kPromptYes);
        app::TFiscalPrinterSelector main(Environment(prompts));
        // Done before the form is built, so the wizard opens with a printer already chosen.
        main.SelectVendor("Posnet");
        TFiscalPrinterForm form(main, Services(prompts));
        Show(form);
        ClickVendor(form, 0);
        Click(form, "btnNext");
        Present(&form, "fiscal-wizard-no-printer");
    }
    {
        // The device's NIP question answered "Nie": the installation stops.
        PicturingPrompts prompts(util::kPromptNo);
        app::TFiscalPrinterSelector main(Environment(prompts));
        TFiscalPrinterForm form(main, Services(prompts));
        Show(form);
        ClickVendor(form, 2);
        // The same four steps as the first road: vendor, port, header, connect. No picture
        // callback is set, so the question is answered with No at once.
        for (int page = 0; page < 4; ++page)
            Click(form, "btnNext");
        Present(&form, "fiscal-wizard-failure");
    }
}

}  // namespace

// Six pictures from the first scene and one from each of the other two.
ORV_GALLERY_TOPIC(fiscal_wizard, 8, FiscalWizard);
