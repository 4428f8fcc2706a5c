#include "shell/parts/composition.h"
#include "shell/parts/program_parts.h"

#include <QApplication>
#include <QClipboard>

namespace orv::shell {

namespace {

// The companies: the own company's person and card, the companies section
// and its card's services, the address printout, the turnover levels.
class CompaniesPart : public ProgramPart {
public:
    void Build(Composition& c) override
    {
        app::Session& session = *c.session;
        // Company services: the own company's person follows the login.
        c.persons = {.Companies = [&session] { return session.DatabasesOpen() ? &session.Adresy() : nullptr; },
                     .Session =
                         [&c] {
                             const app::UserLogin& login = c.users->Login();
                             return trade::PersonSession{.UsersOn = login.UsersOn(),
                                                         .LoggedIn = login.LoggedInEmployeeName(),
                                                         .MayIssue = login.UserMay(model::UserRight::kIssuedBy)};
                         }};
        c.ownCompany = std::make_unique<shell::OwnCompanyCard>(session, c.prompts);
        c.ownCompanySteps =
            std::make_unique<shell::OwnCompanyActivation>(*c.ownCompany, [&c] { return c.window.get(); });
        c.activation->SetOwnCompany(c.ownCompanySteps.get());
    }
    void WindowReady(Composition& c) override
    {
        app::Session& session = *c.session;
        MainWindow& window = *c.window;
        app::OpenCompany& company = *c.company;
        // The companies section (150): a listed company opens on its card;
        // its save is recorded for the shared folder as the company's card, its
        // documents keep the name and NIP they were issued with and follow a
        // rename, and "Moja firma" saved renames the window's caption.
        c.companyFinance = std::make_unique<finance::CompanyFinance>(
            *c.receivableContext,
            [&session] { return session.DatabasesOpen() && session.Modules().IsModuleOn(app::Module::kCashBank); },
            &c.prompts);
        c.companyLinks = {.Folders = &company.StartState().CompanyTree,
                          .Employees = &c.users->Employees(),
                          .HostMemory = &c.companyHosts,
                          .FrameServices = {.Debts = c.companyFinance.get(),
                                            .DocumentsUpdate = c.companyFinance.get(),
                                            .CardChanges = nullptr,
                                            .Regon = nullptr,
                                            .FolderSink = &c.folderChanges,
                                            .EntryOpen = {},
                                            .ReloadList = [&window] { window.ReloadCompaniesList(); },
                                            .OwnCompanySaved = {},
                                            .ListFolder = [&window] { return window.FolderFilter().GetFolder(); },
                                            .GoodsFolderOf =
                                                [&company](const std::string& goods) {
                                                    return company.StartState().GoodsTree.FolderNameOf(goods);
                                                },
                                            // Company services: the caretaker default.
                                            .Persons = &c.persons},
                          .BeginChange =
                              [&session](const std::string& oldIdentifier) {
                                  if (app::TSiec* network = session.Network())
                                      network->BeginCardChange(model::SectionCode::kCompanies, oldIdentifier);
                              },
                          .EndChange =
                              [&session](const std::string& newIdentifier, const std::string& oldIdentifier) {
                                  if (app::TSiec* network = session.Network())
                                      // An old name marks a rename; a card saved under its name
                                      // records only a real difference.
                                      network->EndCardChange(newIdentifier,
                                                             util::AnsiSameText(newIdentifier, oldIdentifier)
                                                                 ? ""
                                                                 : oldIdentifier,
                                                             "", app::ChangeRecordType::kCard);
                              },
                          .MoveDocuments =
                              [&c](const std::string& oldIdentifier, const std::string& newIdentifier, bool replacing) {
                                  c.companyFinance->MoveCompanyDocuments(oldIdentifier, newIdentifier, replacing);
                              },
                          .AutoSave = [&window] { window.GetAutosave().Run(); }};
        c.documents->SetCompanyLinks(&c.companyLinks);
        // Company services: the address printout and copy of a company,
        // from the companies page's buttons and from the output dialog (the
        // open document's counterparty).
        c.companyAddress = std::make_unique<output::CompanyAddressOutput>(
            output::CompanyAddressServices{.Prompts = &c.prompts,
                                           .Entry = c.output.get(),
                                           .Companies = [&session]() -> store::TBiggerIniFile* {
                                               return session.DatabasesOpen() ? &session.Adresy() : nullptr;
                                           },
                                           .Parametry = CurrentParametry(session),
                                           .TemplatesFolder = session.Folders().Templates,
                                           .ToClipboard =
                                               [](const std::string& text) {
                                                   QApplication::clipboard()->setText(controls::ToQString(text));
                                                   QApplication::beep();
                                               }});
        c.companyLinks.PrintAddress = [&c](const std::string& company) {
            c.companyAddress->PrintAddress(company, true);
        };
        c.companyLinks.CopyAddress = [&c](const std::string& company) { c.companyAddress->CopyAddress(company); };
        c.output->Services().AddressCompany = [&c] {
            trade::ui::TDocumentEditor* editor = c.documents ? c.documents->OpenEditor() : nullptr;
            return editor && editor->Firma() ? util::Trim(editor->Firma()->IdentifierText()) : std::string();
        };
        c.output->Services().PrintAddress = c.companyLinks.PrintAddress;
        c.output->Services().CopyAddress = c.companyLinks.CopyAddress;
        // Levels reached by the counterparty's turnover: the thresholds read
        // with the window's lists, the turnover from the company's documents.
        c.companyTurnover = std::make_unique<finance::ReceivableCompanyTurnover>(*c.receivableContext);
        c.turnoverLevels.SetAsString(company.Lists().TurnoverLevels);
        // A company opened again brings its own thresholds.
        QObject::connect(&company, &app::OpenCompany::reloaded, &window,
                         [&c, &company] { c.turnoverLevels.SetAsString(company.Lists().TurnoverLevels); });
        c.turnoverLinks = {.Thresholds = &c.turnoverLevels,
                           .Turnover = c.companyTurnover.get(),
                           .Changed = [&c, &company] {
                               company.Lists().TurnoverLevels = c.turnoverLevels.GetAsString();
                           }};
        c.documents->SetTurnoverLevels(&c.turnoverLinks);
        // The sections of cost estimates: the template read from the window's
        // lists when the first estimate opens, and given back at each end.
        c.estimateSections.Read = [&company] { return company.Lists().Groups; };
        c.estimateSections.Write = [&company](const std::string& text) { company.Lists().Groups = text; };
        c.documents->SetEstimateSections(&c.estimateSections);
        c.ownCompany->SetHostMemory(&c.companyHosts);
        // A rename of categories reached the stored cards; the users' employee
        // list, kept in memory, renames its own.
        QObject::connect(&window.Look(), &MainWindowLook::categoriesRenamed, &window.Look(),
                         [&c](const util::TStringList& oldNames, const util::TStringList& newNames) {
                             (void)c.users->Employees().RenameCategory(oldNames, newNames);
                         });
    }
};

}  // namespace

std::unique_ptr<ProgramPart> MakeCompaniesPart() { return std::make_unique<CompaniesPart>(); }

}  // namespace orv::shell
