// The series of invoices from a template: the template's output dialog
// with "Seria Faktur" in its options menu, the question about a template
// dated otherwise than a new invoice, and the progress of the copies.

#include "gallery_scenes.h"

#include "controls/buttons/fit_button.h"
#include "controls/forms/my_dialogs.h"
#include "output/dispatch/output_entry.h"
#include "output/dispatch/ui/output_dialog.h"
#include "trade/series/invoice_series.h"
#include "util/dates/date_time.h"

#include <QMenu>
#include <QPushButton>

#include <string>
#include <vector>

namespace {

using namespace orv;
using orv::gallery::Present;

// A sales invoice printed after its save.
class TemplatePrintout : public output::PrintoutSource {
public:
    // The printout's content stays empty; the dialog gets its text from Title.
    std::filesystem::path RenderHtml(const output::PrintoutRender&) override { return {}; }
    std::string BuildXml(std::string_view, bool) override { return {}; }
    std::string Title(std::string_view) const override { return "Faktura nr 7/12/2026"; }
    bool HasOriginalCopyMark(std::string_view) const override { return true; }
    model::SectionCode Section() const override { return model::SectionCode::kSalesInvoice; }
    // The key is the year and month followed by the number: "202612" and "7/12/2026" give
    // "2026127/12/2026". The number must agree with the one in Title.
    std::string DocumentKey() const override { return "2026127/12/2026"; }
};

class MenuRunner : public output::OutputDialogRunner {
public:
    // Plays the part of the user: opens the dialog and its menu, takes the picture and answers
    // kNo. The dialog is a local, so it is gone when Run returns.
    output::OutputDialogClose Run(output::OutputEntry& entry, output::OutputRequest& request) override
    {
        output::ui::TfTestPub dialog(entry, request);
        dialog.show();
        dialog.pmActionsPopup();
        // QMenu::popup wants screen coordinates, so the button's lower left corner is mapped
        // first. Unlike exec, popup returns at once, which lets the picture be taken with the menu
        // still open.
        dialog.pmActions()->popup(dialog.btnInne()->mapToGlobal(QPoint(0, dialog.btnInne()->height())));
        Present(dialog.pmActions(), "invoice-series-menu");
        dialog.pmActions()->hide();
        return output::OutputDialogClose::kNo;
    }
};

void InvoiceSeries()
{
    // SeriesOffered agrees for every document, while StartSeries declines, so no series starts
    // from this scene.
    output::OutputEntry entry({.PrinterNames = [] { return std::vector<std::string>{"Biuro"}; },
                               .DefaultPrinter = [] { return std::string("Biuro"); },
                               .SeriesOffered = [](model::SectionCode, const std::string&) { return true; },
                               .StartSeries = [](model::SectionCode, const std::string&) { return false; }});
    MenuRunner runner;
    // The entry gets a plain pointer, so the runner has to stay alive until OutputDocument has
    // returned.
    entry.SetDialogRunner(&runner);
    TemplatePrintout printout;
    (void)entry.OutputDocument(printout, "faktura", {});

    // The template was issued yesterday.
    controls::TMyDialogs dialogs;
    // Shown non-modally, the question does not wait for an answer, and the form can be fetched and
    // pictured on the next lines.
    dialogs.MessageDlg(trade::TemplateDateQuestion(util::EncodeDate(2026, 12, 15)), controls::MsgDlgType::kWarning,
                       controls::mbYes | controls::mbNo, {.Modal = false});
    controls::TModalForm* question = dialogs.MessageForm();
    Present(question, "invoice-series-date-question");
    // The first button found answers the question and so clears it away before the progress form
    // appears; findChild gives null when there is none.
    if (auto* button = question->findChild<controls::TFitButton*>())
        button->click();

    dialogs.ShowProgress("Wystawianie Faktur", 3);
    // With a total of 3 and a position of 2 the picture shows the series under way, neither at its
    // start nor finished.
    dialogs.UpdateProgress(trade::RecipientProgressText("Beta Handel S.A."), 2);
    if (controls::TModalForm* progress = dialogs.GetProgressForm())
        Present(progress, "invoice-series-progress");
    dialogs.CloseProgress();
}

}  // namespace

// The 3 matches the pictures the topic presents: the menu, the question and the progress.
ORV_GALLERY_TOPIC(invoice_series, 3, InvoiceSeries);
