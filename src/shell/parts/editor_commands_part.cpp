#include "shell/parts/composition.h"
#include "shell/parts/program_parts.h"
#include "store/company_settings.h"
#include "trade/editor/ui/features/fiscal_offer_feature.h"
#include "trade/editor/ui/features/preview_feature.h"

namespace orv::shell {

namespace {

// The editor's commands: import, acceptance, collective orders, preview,
// the shown company block, the multiple selection.
class EditorCommandsPart : public ProgramPart {
public:
    void Build(Composition& c) override
    {
        app::Session& session = *c.session;
        // The editor's import button and the entry list's multiple selection.
        // The card "Towar złożony" offers the composite goods while they are
        // in use; their components come in as positions.
        const auto compositeGoodsOn = [&c] { return c.company && c.company->Options().CompositeGoods; };
        c.importLists = std::make_unique<trade::StoreImportListSource>(
            session, trade::StoreImportListOptions{.IsCompositeGoods = [&c](std::string_view name) {
                return c.workspace->Composites().IsCompositeGoods(name);
            }});
        c.importer = std::make_unique<trade::ui::WindowPositionImporter>(
            *c.workspace, trade::ui::WindowPositionImporterSetup{.GoTo = &c.goToList,
                                                                 .Lists = c.importLists.get(),
                                                                 .IsSectionOn =
                                                                     [&c](model::SectionCode code) {
                                                                         const trade::SectionCodes sections =
                                                                             c.goToList.GoToSections();
                                                                         return std::find(sections.begin(),
                                                                                          sections.end(),
                                                                                          code) != sections.end();
                                                                     },
                                                                 .CompositeGoods = compositeGoodsOn});
        c.documents->SetImporter(c.importer.get());
        // The editor's accept button and the acceptance of the batch operations.
        // The buyer's other documents come from its index; the new document's
        // receivable is built from theirs.
        c.madeReceivables = std::make_unique<finance::MadeDocumentReceivables>(*c.receivableContext);
        c.acceptor = std::make_unique<trade::ui::WindowDocumentAcceptor>(
            *c.workspace, trade::ui::WindowDocumentAcceptorSetup{.GoTo = &c.goToList,
                                                                 .Links = c.derived.get(),
                                                                 .Derived = c.derived.get(),
                                                                 .Companies = c.madeReceivables.get(),
                                                                 .Receivables = c.madeReceivables.get(),
                                                                 .Goods = &c.goodsLinks});
        c.documents->SetAcceptor(c.acceptor.get());
        // Collective orders: "Zamów" orders what an estimate leaves short,
        // one order per supplier, linked to the estimate; "Pomocniczy Zakup"
        // opens the purchase of an order's invoice.
        c.collectiveOrders = std::make_unique<trade::ui::CollectiveOrderCommands>(
            *c.workspace, *c.documents,
            trade::ui::CollectiveOrderSetup{.Register = c.derived.get(), .Companies = [&session] {
                                                util::TStringList sections;
                                                session.Adresy().ReadSections(sections);
                                                std::vector<std::string> names;
                                                for (int i = 0; i < sections.Count(); ++i)
                                                    names.push_back(sections[i]);
                                                return names;
                                            }});
        c.documents->SetOrderCommands(
            [&c](trade::ui::DocumentEditorServices& services) { c.collectiveOrders->Attach(services); });
        // The acceptance of a cost estimate orders what the estimate lacks
        // first; while the collective order is before the user it stops.
        c.documents->SetAcceptPreparation(
            [&c](trade::ui::TDocumentEditor& editor) { return c.collectiveOrders->PrepareAcceptance(editor); });
        // Preview: every editor's "Podgląd" shows its document as it
        // stands; a receipt's "Drukuj" (no fiscal printer) opens the output
        // dialog for it.
        // A fiscal printer is in use when the company's start selected one
        // ("fisprint" read; a damaged text counts as none).
        const auto fiscalPrinterInUse = [&c] { return c.fiscalReceipts && c.fiscalReceipts->PrinterSetUp(); };
        c.previewer = std::make_unique<output::PrintoutPreviewer>(
            output::PrintoutPreviewerServices{.Prompts = &c.prompts, .Window = &c.printoutPreview});
        c.openPreview = std::make_unique<output::OpenDocumentPreview>(output::OpenDocumentPreviewServices{
            .Printouts = c.printouts.get(), .Previewer = c.previewer.get(), .FiscalPrinter = fiscalPrinterInUse});
        c.documents->SetPreviewCommands([&c, fiscalPrinterInUse](trade::ui::DocumentEditorServices& services) {
            services.Layout.FiscalPrinter = fiscalPrinterInUse();
            // A receipt without a fiscal printer: the offer to install one.
            services.Features.push_back(trade::ui::FiscalOfferFeature::Factory([&c] {
                if (c.window)
                    c.window->StartFiscalPrinterHelp();
            }));
            services.Features.push_back(
                trade::ui::PreviewFeature::Factory([&c](const trade::ui::PreviewedDocument& shown, bool dragOnly) {
                    const output::OpenDocumentState open{.Kind = shown.Kind,
                                                         .Key = shown.Key,
                                                         .Record = shown.Record,
                                                         .DueDate = shown.DueDate};
                    return c.openPreview->PreviewOpenDocument(open, dragOnly);
                }));
        });
        // The printout of the open document takes its counterparty as the
        // editor's company block shows it: edits not saved yet print too.
        c.printouts->SetShownCompany([&c](model::SectionCode kind, std::string_view key,
                                          std::string_view identifier) -> std::optional<trade::ShownCompany> {
            trade::ui::TDocumentEditor* editor = c.documents ? c.documents->OpenEditor() : nullptr;
            if (!editor || editor->Kind() != kind || editor->Key() != key || !editor->Firma() ||
                editor->Firma()->isHidden())
                return std::nullopt;
            return editor->Firma()->ShownCompanyOf(identifier);
        });
        c.multipleSelection =
            std::make_unique<shell::MainWindowMultipleSelection>(*c.workspace, *c.documents, c.prompts);
    }
    void WindowReady(Composition& c) override
    {
        MainWindow& window = *c.window;
        c.goToList.SetWindow(&window);
        c.importer->SetParent(&window);
        c.acceptor->SetParent(&window);
        // Collective orders follow the sections of the main window.
        c.collectiveOrders->SetParent(&window);
        c.collectiveOrders->SetPage(&window);
        // The collective order's row comes and goes with the list read again.
        c.collectiveOrders->SetRowChanged(
            [&window](model::SectionCode, const std::string&) { window.RefreshList(true); });
        c.multipleSelection->SetWindow(&window);
        c.multipleSelection->SetProgress([&c](const std::string& title, int steps) {
            return std::make_unique<controls::TProgressSession>(c.dialogs, title, steps);
        });
    }
};

}  // namespace

std::unique_ptr<ProgramPart> MakeEditorCommandsPart() { return std::make_unique<EditorCommandsPart>(); }

}  // namespace orv::shell
