#include "shell/parts/composition.h"
#include "shell/parts/program_parts.h"

namespace orv::shell {

namespace {

// Series of invoices.
class SeriesPart : public ProgramPart {
public:
    void Build(Composition& c) override
    {
        // Series of invoices: "Seria Faktur" of the output dialog over the
        // invoice open in the editor; the editor's OK runs the series, which
        // prints the template and its copies through the output dialog.
        c.seriesPrintout = std::make_unique<output::SeriesDocumentsPrintout>(*c.printouts, *c.output, *c.printKinds,
                                                                             c.printFooter.get());
        c.invoiceSeries = std::make_unique<trade::ui::InvoiceSeries>(
            trade::ui::InvoiceSeriesServices{.Workspace = c.workspace.get(),
                                             .Dialogs = &c.dialogs,
                                             .Printout = c.seriesPrintout.get(),
                                             .IsOpenInEditor =
                                                 [&c](model::SectionCode kind, std::string_view key) {
                                                     const trade::ui::TDocumentEditor* editor =
                                                         c.documents ? c.documents->OpenEditor() : nullptr;
                                                     return editor && editor->Kind() == kind && editor->Key() == key;
                                                 },
                                             .Parent = [&c]() -> QWidget* { return c.window.get(); }});
        c.documents->SetInvoiceSeries(c.invoiceSeries.get());
        c.output->Services().SeriesOffered = [&c](model::SectionCode kind, const std::string& key) {
            return c.invoiceSeries->IsOffered(kind, key);
        };
        c.output->Services().StartSeries = [&c](model::SectionCode kind, const std::string& key) {
            return c.invoiceSeries->StartInvoiceSeries(kind, key);
        };
    }
    // Nothing of this area meets the main window.
    void WindowReady(Composition& /*c*/) override {}
};

}  // namespace

std::unique_ptr<ProgramPart> MakeSeriesPart() { return std::make_unique<SeriesPart>(); }

}  // namespace orv::shell
