#include "finance/summary/invoice_summary.h"
#include "shell/parts/composition.h"
#include "shell/parts/program_parts.h"

namespace orv::shell {

namespace {

// Documents and the editor: the workspace, the editor's commands, the
// company's life of both, the editor on the main window's page.
class DocumentsPart : public ProgramPart {
public:
    void Build(Composition& c) override
    {
        app::Session& session = *c.session;
        // A loaded document shows its receivable.
        // The companies folder tree is the window's; the open document is the
        // editor's.
        c.receivableContext = std::make_unique<finance::SessionReceivables>(
            session,
            finance::SessionReceivableSources{
                .HasDerived = [&c](model::SectionCode kind,
                                   std::string_view key) { return c.derived->HasDerived(kind, key); },
                .InFolderTree =
                    [&c](const std::string& company) {
                        return !c.company || !c.company->StartState().CompanyTree.FoldersOfValue(company).empty();
                    },
                .OpenDocument = [&c]() -> std::optional<finance::ReceivableContext::OpenDocument> {
                    const trade::ui::TDocumentEditor* editor = c.documents ? c.documents->OpenEditor() : nullptr;
                    if (!editor || !model::IsTradeDocument(c.session->CurrentSection()))
                        return std::nullopt;
                    return finance::ReceivableContext::OpenDocument{.Kind = editor->Kind(), .Key = editor->Key()};
                },
                // A save without the editor's amount: the gross of the positions.
                .DocumentGross = [&c](model::SectionCode kind, const std::string& key) -> std::optional<Currency> {
                    return finance::BuildFakturaInfo(kind, key, {.Rates = true}, false,
                                                     finance::WorkspaceSummaryServices(*c.receivableContext,
                                                                                       *c.workspace))
                        .Gross;
                }});
        c.storedReceivables = std::make_unique<finance::StoredDocumentReceivables>(*c.receivableContext);
        c.workspace = std::make_unique<trade::DocumentWorkspace>(
            session,
            trade::WorkspaceServices{.Prompts = &c.prompts,
                                     .Output = c.printouts.get(),
                                     .Derived = c.derived.get(),
                                     .Receivables = c.storedReceivables.get(),
                                     .Stock = c.stock.get(),
                                     // The table read at start.
                                     .PriceLevels =
                                         [&c] { return c.company ? c.company->Lists().PriceLevels : std::string(); },
                                     // A new correction joins the register.
                                     .Register = c.derived.get(),
                                     // Company services: the issuer of new documents.
                                     .Persons = &c.persons,
                                     // The ledger: the month's events, the event editor.
                                     .BusinessEvents = c.eventChoices.get(),
                                     .EventEditor = c.eventEditor.get()});
        c.printouts->Attach(*c.workspace);
        // A deleted document gives its stock back before the register forgets
        // what was made from it.
        c.workspace->Events().Subscribe(*c.stock);
        c.workspace->Events().Subscribe(*c.derived);
        c.workspace->Events().Subscribe(c.namePromptEnd);
        c.documents = std::make_unique<trade::ui::EditorDocumentCommands>(*c.workspace);
        // "Powiązania" and the delete command's refusals.
        c.documents->SetRegister(c.derived.get());
        // The company's life: a switch, a restore and every close of the
        // settings window close the company's databases and open them anew.
        // What a service read of the company is read again; the editor, whose
        // stores close, goes (the save-changes gate runs before).  The other
        // services take the stores through the session at each use.
        for (app::CompanyListener* listener :
             std::initializer_list<app::CompanyListener*>{c.workspace.get(), c.receivableContext.get(),
                                                          c.documents.get()})
            c.companyListeners.push_back(std::make_unique<app::CompanySubscription>(session, *listener));
    }
    void WindowReady(Composition& c) override
    {
        MainWindow& window = *c.window;
        app::OpenCompany& company = *c.company;
        // The editor's currency field offers the program's currencies; no rate
        // is fetched yet (the rate is typed in the currency frame).
        c.workspace->SetCurrencies(&company.Lists().Currencies, nullptr);
        // The receivables know the currencies the editor's frame adds: one list
        // for both, written back with the program's lists.
        c.receivableContext->UseCurrencies(company.Lists().Currencies);
        c.documents->SetFolderChanges(&c.folderChanges);

        c.documents->SetParent(&window);
        // The document editor is laid on the main window's documents page.
        c.documents->SetEditorPage(&window);
        c.derived->Attach(company.Lists().Derived);
        // Opening the company may have converted older data into employees.
        if (window.EmployeesConverted())
            c.users->RereadEmployees();
    }
};

}  // namespace

std::unique_ptr<ProgramPart> MakeDocumentsPart() { return std::make_unique<DocumentsPart>(); }

}  // namespace orv::shell
