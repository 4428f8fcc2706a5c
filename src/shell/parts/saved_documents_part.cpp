#include "shell/parts/composition.h"
#include "shell/parts/program_parts.h"
#include "trade/goods/company_goods.h"

namespace orv::shell {

namespace {

// Saved documents: the receivable, the change record, the list badges,
// the quick view, the monthly fiscal marks, the search's amounts.
class SavedDocumentsPart : public ProgramPart {
public:
    void Build(Composition& c) override
    {
        app::Session& session = *c.session;
        // Saved documents: receivables, change records, list badges
        // The receivable and the counterparty's index are written in the save's
        // transaction, and follow documents received through the shared folder.
        c.receivableKeeper = std::make_unique<finance::ReceivableKeeper>(*c.receivableContext);
        c.workspace->Events().Subscribe(*c.receivableKeeper);
        session.RecordEffects().Add(*c.receivableKeeper);
        // A peer's deletion erases the document's positions here, and the goods
        // only it kept: added after every part that reads the positions.
        // Whether goods are in the offer is asked of the window's goods tree,
        // which may be newer than the stored one; records come while it runs.
        c.oldNamesEffects = std::make_unique<trade::OldNamesRecordEffects>(session, [&c](const std::string& name) {
            return !c.company || trade::CompanyGoods(*c.company).GoodsExists(name, false);
        });
        session.RecordEffects().Add(*c.oldNamesEffects);
        // Subscribed last: the change record carries everything the save wrote.
        c.changeRecorder = std::make_unique<trade::DocumentChangeRecorder>([&session] { return session.Network(); });
        c.workspace->Events().Subscribe(*c.changeRecorder);
        c.documentFacts =
            std::make_unique<finance::ReceivableDocumentFacts>(*c.receivableContext, c.workspace->Fields(),
                                                               c.derived.get(), c.stock.get());

        // The quick view: the stored document read as the editor loads
        // it, its receivable and repayments from the receivables.
        c.quickViewReceivables = std::make_unique<finance::QuickViewReceivableReader>(*c.receivableContext);
        c.storedDocuments = std::make_unique<output::WorkspaceStoredDocuments>(*c.workspace, *c.quickViewReceivables);
        c.quickView = std::make_unique<output::StoredDocumentQuickView>(output::QuickViewServices{
            .Prompts = &c.prompts,
            .Viewer = &c.printoutViewer,
            .Kinds = c.printKinds.get(),
            .Parametry = CurrentParametry(session),
            .TemplatesFolder = session.Folders().Templates,
            .Documents = c.storedDocuments.get(),
            .Options = [&session] {
                const output::PrintXmlSettings settings =
                    output::ReadPrintXmlSettings(session.Ovconfig(),
                                                 {.Module2Installed = session.Modules().IsModuleOn(2)});
                return output::StoredDocumentXmlOptions{.ExtendedRepayments =
                                                            settings.ExtendedRepayments && settings.Module2Installed};
            }});
    }
    void WindowReady(Composition& c) override
    {
        app::Session& session = *c.session;
        MainWindow& window = *c.window;
        // Monthly fiscal report of receipts: a receipt saved here or
        // received through the shared folder hands its issue date to the
        // window's watch, which marks its month or books it when it is over.
        // "Raport fiskalny" and the timer tmRapFisk are the window's own.
        c.receiptFiscalMarks =
            std::make_unique<trade::ReceiptFiscalMarks>(c.workspace->Events(), session.RecordEffects(),
                                                        [&c](DateTime issueDate) {
                                                            if (c.window)
                                                                c.window->CheckOverdueFiscalReport(false, issueDate);
                                                        });
        // The main list's search and categories: the search's criteria ask
        // the receivables for the amounts of the documents.
        c.searchFinance = std::make_unique<finance::SearchFinance>(*c.receivableContext);
        window.Search().SetFinance(c.searchFinance.get());
    }
};

}  // namespace

std::unique_ptr<ProgramPart> MakeSavedDocumentsPart() { return std::make_unique<SavedDocumentsPart>(); }

}  // namespace orv::shell
