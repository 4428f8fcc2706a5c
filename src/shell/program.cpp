#include "shell/program.h"

#include "app/backup/downgrade_points.h"
#include "app/companies/ui/company_menus.h"
#include "app/crash/crash_report.h"
#include "app/crash/crash_reporter.h"
#include "app/crash/ui/exception_dialog_mail.h"
#include "app/crash/ui/guarded_application.h"
#include "app/login/company_users.h"
#include "app/login/ui/login_dialog.h"
#include "app/migration/old_installation.h"
#include "app/modules/installer.h"
#include "app/network/change_records.h"
#include "app/session/session.h"
#include "app/settings/secret_store.h"
#include "app/startup/startup.h"
#include "app/system/file_opener.h"
#include "app/system/qt_translations.h"
#include "app/system/single_instance.h"
#include "app/ui/dialog_prompts.h"
#include "app/ui/main_window.h"
#include "controls/system/application_setup.h"
#include "controls/system/system_services_qt.h"
#include "controls/text/fonts.h"
#include "finance/ledger/ledger_conversions.h"
#include "finance/receivables/document_receivables.h"
#include "finance/receivables/receivable_conversions.h"
#include "finance/receivables/receivable_document_facts.h"
#include "finance/receivables/receivable_keeper.h"
#include "finance/receivables/session_receivables.h"
#include "output/dispatch/ftp_password.h"
#include "output/dispatch/output_entry.h"
#include "output/dispatch/ui/output_dialog.h"
#include "output/dispatch/ui/preview_window.h"
#include "output/documents/document_printout.h"
#include "output/documents/ui/printout_preview.h"
#include "output/settings/settings_print_services.h"
#include "platform/print_spool.h"
#include "shell/termination_request.h"
#include "trade/amounts/vat_rates.h"
#include "trade/derived/derived_conversions.h"
#include "trade/derived/register_keeper.h"
#include "trade/documents/document_change_recorder.h"
#include "trade/editor/document_workspace.h"
#include "trade/editor/ui/editor_document_commands.h"
#include "trade/imports/import_choice.h"
#include "trade/imports/import_lists.h"
#include "trade/imports/ui/document_acceptor.h"
#include "trade/imports/ui/position_importer.h"
#include "trade/operations/ui/operations_command.h"
#include "trade/selection/ui/main_window_selection.h"
#include "trade/series/ui/series_command.h"

#include <QApplication>

#include <algorithm>

namespace orv::shell {

namespace {

// Files handed to the program are opened by the document part of the
// program; until it is there they are left alone.
class NoFileOpener : public app::FileOpener {
public:
    void OpenFile(const std::filesystem::path&) override {}
};

// The import window's cards follow the main window's go-to list as it
// stands when the window opens.
class MainWindowGoToList : public trade::GoToListView {
public:
    void SetWindow(const app::MainWindow* window) { window_ = window; }
    trade::SectionCodes GoToSections() const override { return window_ ? window_->GoToList() : trade::SectionCodes{}; }

private:
    const app::MainWindow* window_ = nullptr;
};

// The company reopened after the settings window keeps its user without
// asking the password again.
class KeepUserPrompt : public app::PasswordPrompt {
public:
    bool AskPassword(const std::string&, const std::function<bool(const std::string&)>&) override { return true; }
};

std::vector<app::VatRateSetting> BuiltInVatRates()
{
    std::vector<app::VatRateSetting> rates;
    const trade::VatRateList defaults;
    for (int i = 0; i < defaults.Count(); ++i)
        rates.push_back({defaults.Name(i), static_cast<double>(defaults.Value(i).Raw()) / 100});
    return rates;
}

}  // namespace

// The parts of the program, in the order they are made; they go in the
// reverse order (the main window first, the session last).
struct Program::Parts {
    std::unique_ptr<app::Session> session;
    app::DialogPrompts prompts;
    std::unique_ptr<app::SessionDowngradePoints> downgrades;
    app::OldDataMigration oldData;
    std::unique_ptr<app::CompanyUsers> users;
    app::DialogPasswordPrompt passwords{nullptr};
    NoFileOpener fileOpener;

    // Printouts: the output dialog (print on the chosen printer, preview,
    // save, e-mail, FTP) and a saved document's printout.
    app::KindContext printKinds;
    output::ui::PreviewWindowViewer printoutViewer;
    app::SecretStore secrets;
    std::unique_ptr<output::FtpPasswordStore> ftpPasswords;
    platform::TCupsPrintSpool printSpool;
    output::ui::PodgladPreview printoutPreview;
    std::unique_ptr<output::OutputEntry> output;
    output::ui::OutputDialogWindows outputDialog;
    std::unique_ptr<output::DocumentPrintout> printouts;

    // The document editor and its services.
    std::unique_ptr<trade::DerivedRegisterKeeper> derived;
    std::unique_ptr<finance::SessionReceivables> receivableContext;
    std::unique_ptr<finance::StoredDocumentReceivables> storedReceivables;
    std::unique_ptr<trade::DocumentWorkspace> workspace;
    std::unique_ptr<trade::ui::EditorDocumentCommands> documents;
    MainWindowGoToList goToList;
    std::unique_ptr<trade::StoreImportListSource> importLists;
    std::unique_ptr<trade::ui::WindowPositionImporter> importer;
    std::unique_ptr<trade::ui::WindowDocumentAcceptor> acceptor;
    std::unique_ptr<trade::ui::MainWindowMultipleSelection> multipleSelection;

    // What a saved document carries beyond its record: its receivable and
    // its counterparty's index, its change record for the shared folder,
    // and the entry list's badges read from them.
    std::unique_ptr<finance::ReceivableKeeper> receivableKeeper;
    std::unique_ptr<trade::DocumentChangeRecorder> changeRecorder;
    std::unique_ptr<finance::ReceivableDocumentFacts> documentFacts;

    // The settings' printouts (the shortcut list).
    std::unique_ptr<output::TemplatePrintoutLanguages> printoutLanguages;
    std::unique_ptr<output::EntryPrintoutOutput> settingsPrintouts;

    std::unique_ptr<app::MainWindow> window;

    ~Parts()
    {
        // The window's end writes the company's lists and closes its
        // databases; the services it used go after it, the session last.
        window.reset();
        settingsPrintouts.reset();
        printoutLanguages.reset();
        multipleSelection.reset();
        if (session && receivableKeeper)
            session->RecordEffects().Remove(*receivableKeeper);
        if (workspace) {
            if (changeRecorder)
                workspace->Events().Unsubscribe(*changeRecorder);
            if (receivableKeeper)
                workspace->Events().Unsubscribe(*receivableKeeper);
        }
        documentFacts.reset();
        changeRecorder.reset();
        receivableKeeper.reset();
        acceptor.reset();
        importer.reset();
        importLists.reset();
        documents.reset();
        workspace.reset();
        storedReceivables.reset();
        receivableContext.reset();
        derived.reset();
        printouts.reset();
        output.reset();
        ftpPasswords.reset();
        users.reset();
        downgrades.reset();
        session.reset();
    }
};

Program::Program() : parts_(std::make_unique<Parts>()) {}

Program::~Program()
{
    if (parts_->users && parts_->session && parts_->session->DatabasesOpen())
        parts_->users->CloseCompany();
}

app::Session& Program::GetSession() { return *parts_->session; }
app::MainWindow& Program::Window() { return *parts_->window; }
trade::DocumentWorkspace& Program::Workspace() { return *parts_->workspace; }
app::UserPrompts& Program::Prompts() { return parts_->prompts; }

void Program::Show() { parts_->window->show(); }

void Program::OpenFiles(const std::vector<std::string>& files)
{
    for (const std::string& file : files)
        parts_->fileOpener.OpenFile(file);
}

std::unique_ptr<Program> Program::Start(const ProgramOptions& options)
{
    std::unique_ptr<Program> program(new Program());
    Parts& p = *program->parts_;
    p.session = std::make_unique<app::Session>(
        app::SessionOptions{.VersionText = options.VersionText, .ProgramFolder = options.ProgramFolder});
    app::Session& session = *p.session;
    p.downgrades = std::make_unique<app::SessionDowngradePoints>(session);
    if (app::RunStartup(session, {.Prompts = &p.prompts, .Downgrades = p.downgrades.get(), .OldData = &p.oldData}) ==
        app::StartupOutcome::kStopped)
        return nullptr;
    // A program without its reminder sound is broken: the installer is offered.
    (void)app::CheckInstallation(p.prompts, options.ProgramFolder);

    // With users on, the last user logs in again; cancelling the password
    // ends the program before anything is written.
    p.users = std::make_unique<app::CompanyUsers>(session);
    if (p.users->LogInAtStart(p.passwords) == app::StartLoginResult::kCancelled)
        return nullptr;

    p.ftpPasswords = std::make_unique<output::FtpPasswordStore>(p.secrets);
    p.output = std::make_unique<output::OutputEntry>(
        output::OutputEntryServices{.Prompts = &p.prompts,
                                    .Settings = [&session]() -> store::TBiggerIniFile* { return &session.Ovconfig(); },
                                    .Parametry = &session.Parametry(),
                                    .FtpPasswords = p.ftpPasswords.get(),
                                    .Spool = &p.printSpool,
                                    .Preview = &p.printoutPreview,
                                    .TemplatesFolder = session.Folders().Templates});
    p.output->SetDialogRunner(&p.outputDialog);
    p.printouts = std::make_unique<output::DocumentPrintout>(
        output::DocumentPrintoutServices{.Prompts = &p.prompts,
                                         .Viewer = &p.printoutViewer,
                                         .Kinds = &p.printKinds,
                                         .Parametry = &session.Parametry(),
                                         .TemplatesFolder = session.Folders().Templates,
                                         .Entry = p.output.get()});

    // The derived-documents register: a loaded document knows its sources
    // and the documents made from it; the acceptance records its links.
    p.derived = std::make_unique<trade::DerivedRegisterKeeper>(session);
    // A loaded document shows its receivable.
    p.receivableContext = std::make_unique<finance::SessionReceivables>(
        session, finance::SessionReceivableSources{.HasDerived = [&p](model::SectionCode kind, std::string_view key) {
            return p.derived->HasDerived(kind, key);
        }});
    p.storedReceivables = std::make_unique<finance::StoredDocumentReceivables>(*p.receivableContext);
    p.workspace =
        std::make_unique<trade::DocumentWorkspace>(session,
                                                   trade::WorkspaceServices{.Prompts = &p.prompts,
                                                                            .Output = p.printouts.get(),
                                                                            .Derived = p.derived.get(),
                                                                            .Receivables = p.storedReceivables.get()});
    p.printouts->Attach(*p.workspace);
    p.workspace->Events().Subscribe(*p.derived);
    p.documents = std::make_unique<trade::ui::EditorDocumentCommands>(*p.workspace);

    // ---- Saved documents: receivables, change records, list badges ----
    // The receivable and the counterparty's index are written in the save's
    // transaction, and follow documents received through the shared folder.
    p.receivableKeeper = std::make_unique<finance::ReceivableKeeper>(*p.receivableContext);
    p.workspace->Events().Subscribe(*p.receivableKeeper);
    session.RecordEffects().Add(*p.receivableKeeper);
    // Subscribed last: the change record carries everything the save wrote.
    p.changeRecorder = std::make_unique<trade::DocumentChangeRecorder>([&session] { return session.Network(); });
    p.workspace->Events().Subscribe(*p.changeRecorder);
    p.documentFacts = std::make_unique<finance::ReceivableDocumentFacts>(*p.receivableContext, p.workspace->Fields(),
                                                                         p.derived.get());
    // ---- end of saved documents ----

    // The editor's import button and the entry list's multiple selection.
    p.importLists = std::make_unique<trade::StoreImportListSource>(session);
    p.importer = std::make_unique<trade::ui::WindowPositionImporter>(
        *p.workspace, trade::ui::WindowPositionImporterSetup{.GoTo = &p.goToList,
                                                             .Lists = p.importLists.get(),
                                                             .IsSectionOn = [&p](model::SectionCode code) {
                                                                 const trade::SectionCodes sections =
                                                                     p.goToList.GoToSections();
                                                                 return std::find(sections.begin(), sections.end(),
                                                                                  code) != sections.end();
                                                             }});
    p.documents->SetImporter(p.importer.get());
    // The editor's accept button and the acceptance of the batch operations.
    p.acceptor = std::make_unique<trade::ui::WindowDocumentAcceptor>(
        *p.workspace, trade::ui::WindowDocumentAcceptorSetup{.GoTo = &p.goToList, .Links = p.derived.get()});
    p.documents->SetAcceptor(p.acceptor.get());
    p.multipleSelection =
        std::make_unique<trade::ui::MainWindowMultipleSelection>(*p.workspace, *p.documents, p.prompts);

    p.printoutLanguages = std::make_unique<output::TemplatePrintoutLanguages>(session);
    p.settingsPrintouts = std::make_unique<output::EntryPrintoutOutput>(*p.output);

    auto userMay = [&p](model::UserRight right) { return p.users->UserMay(right); };
    p.window = std::make_unique<app::MainWindow>(
        session,
        app::MainWindowServices{.Prompts = &p.prompts,
                                .Documents = p.documents.get(),
                                .UserMay = userMay,
                                .Parameters = options.Parameters,
                                .BuiltInVatRates = BuiltInVatRates(),
                                .Conversions = {.LinkCorrections = [](app::Session& s) { trade::LinkCorrections(s); },
                                                .ConvertPaymentFields = finance::ConvertPaymentFields,
                                                .ConvertPaymentTexts = finance::ConvertPaymentTexts,
                                                .RebuildCompanyIndexes = finance::RebuildCompanyIndexes,
                                                .MoveRatesIntoReceivables = finance::MoveRatesIntoReceivables,
                                                .NormaliseLedgerEvents = finance::NormaliseLedgerEvents,
                                                .AddJpkVatMarks = finance::AddJpkVatMarks,
                                                .ComputeCompanyBalances = finance::ComputeCompanyBalances,
                                                .RebuildDerivedMarks = trade::RebuildDerivedMarks},
                                .MultipleSelection = p.multipleSelection.get(),
                                .CurrentDocumentOperations =
                                    [&p, userMay] {
                                        trade::ui::RunOperationsCommand({.Workspace = p.workspace.get(),
                                                                         .Documents = p.documents.get(),
                                                                         .Acceptor = p.acceptor.get(),
                                                                         .UserMay = userMay,
                                                                         .Parent = p.window.get()});
                                    },
                                .InvoiceSeries =
                                    [&p](const app::InvoiceSeriesRequest& request) {
                                        (void)trade::ui::RunSeriesCommand({.Workspace = p.workspace.get(),
                                                                           .Parent = p.window.get()},
                                                                          {.Kind = request.Kind,
                                                                           .Key = request.Key,
                                                                           .TransfersOn = request.TransfersOn});
                                    },
                                .Languages = p.printoutLanguages.get(),
                                .Printouts = p.settingsPrintouts.get(),
                                .Facts = p.documentFacts.get()});
    // The user stopped the import of old data: nothing is shown.
    if (session.Closing())
        return nullptr;
    app::MainWindow& window = *p.window;
    p.documents->SetParent(&window);
    p.derived->Attach(window.Lists().Derived);
    // Opening the company may have converted older data into employees.
    if (window.EmployeesConverted())
        p.users->RereadEmployees();
    p.goToList.SetWindow(&window);
    p.importer->SetParent(&window);
    p.acceptor->SetParent(&window);
    p.multipleSelection->SetWindow(&window);
    p.printoutViewer.SetParent(&window);
    p.printoutPreview.SetParent(&window);
    p.outputDialog.SetParent(&window);
    app::CompanyMenus::Install(window,
                               {.Prompts = &p.prompts,
                                .Login = &p.users->Login(),
                                .Employees = &p.users->Employees(),
                                .Passwords = &p.passwords,
                                .CompanyOpened = [&p] {
                                    p.users->OpenCompany();
                                    KeepUserPrompt keep;
                                    (void)p.users->LogInAtStart(p.window->ReloadingAfterSettings()
                                                                    ? static_cast<app::PasswordPrompt&>(keep)
                                                                    : static_cast<app::PasswordPrompt&>(p.passwords));
                                }});
    return program;
}

int RunProgram(int argc, char* argv[])
{
    controls::PrepareApplicationEnvironment();
    app::TGuardedApplication application(argc, argv);
    QApplication::setApplicationName("Orvanta");
    QApplication::setApplicationVersion(ORV_VERSION_TEXT);
    app::InstallQtPolishTranslations(application);

    // A second start hands its parameters to the running program and ends.
    const QStringList arguments = QApplication::arguments().mid(1);
    const QString programKey = app::SingleInstance::KeyForProgram(QApplication::applicationFilePath().toStdString());
    app::SingleInstance instance(programKey);
    if (!instance.TryBecomeFirst()) {
        // Exit status 1: the running program did not take the parameters.
        return app::SingleInstance::HandOver(programKey, arguments) ? 0 : 1;
    }

    controls::InstallProgramFont();
    controls::InstallDesktopHooks();

    // Errors reach the crash report; a fatal signal leaves its stack for the
    // report at the next start.
    std::error_code noFolder;
    std::filesystem::create_directories(app::PendingCrashPath().parent_path(), noFolder);
    app::InstallFatalSignalHandler(app::PendingCrashPath());
    app::CrashDialogShower crashWindow({.LogPath = app::CrashLogPath()}, [] { return QApplication::activeWindow(); });
    app::CrashReporter crashReporter(crashWindow);
    application.SetCrashReporter(&crashReporter);
    if (const auto pending = app::TakePendingCrash(app::PendingCrashPath()))
        crashReporter.Report(*pending);

    std::vector<std::string> parameters;
    for (const QString& argument : arguments)
        parameters.push_back(argument.toStdString());
    std::unique_ptr<Program> program =
        Program::Start({.ProgramFolder = QApplication::applicationDirPath().toStdString(),
                        .VersionText = ORV_VERSION_TEXT,
                        .Parameters = parameters});
    if (!program)
        return 0;
    QObject::connect(&instance, &app::SingleInstance::ParametersReceived, [&program](const QStringList& files) {
        std::vector<std::string> paths;
        for (const QString& file : files)
            paths.push_back(file.toStdString());
        program->OpenFiles(paths);
    });
    // The desktop's request to end the program (a log-out, a terminate)
    // closes the main window as its close box does.
    TerminationRequest termination([&program] { program->Window().close(); });
    program->Show();
    const int status = QApplication::exec();
    program.reset();
    return status;
}

}  // namespace orv::shell
