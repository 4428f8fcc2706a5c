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
#include "finance/receivables/session_receivables.h"
#include "output/dispatch/ftp_password.h"
#include "output/dispatch/output_entry.h"
#include "output/dispatch/ui/output_dialog.h"
#include "output/dispatch/ui/preview_window.h"
#include "output/documents/document_printout.h"
#include "output/documents/ui/printout_preview.h"
#include "output/settings/settings_print_services.h"
#include "platform/print_spool.h"
#include "trade/amounts/vat_rates.h"
#include "trade/companies/ui/own_company_card.h"
#include "trade/derived/derived_conversions.h"
#include "trade/derived/register_keeper.h"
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

namespace {

// Files handed to the program are opened by the document part of the
// program; until it is there they are left alone.
class NoFileOpener : public orv::app::FileOpener {
public:
    void OpenFile(const std::filesystem::path&) override {}
};

// The import window's cards follow the main window's go-to list as it
// stands when the window opens.
class MainWindowGoToList : public orv::trade::GoToListView {
public:
    void SetWindow(const orv::app::MainWindow* window) { window_ = window; }
    orv::trade::SectionCodes GoToSections() const override
    {
        return window_ ? window_->GoToList() : orv::trade::SectionCodes{};
    }

private:
    const orv::app::MainWindow* window_ = nullptr;
};

// The company reopened after the settings window keeps its user without
// asking the password again.
class KeepUserPrompt : public orv::app::PasswordPrompt {
public:
    bool AskPassword(const std::string&, const std::function<bool(const std::string&)>&) override { return true; }
};

}  // namespace

int main(int argc, char* argv[])
{
    orv::controls::PrepareApplicationEnvironment();
    orv::app::TGuardedApplication app(argc, argv);
    QApplication::setApplicationName("Orvanta");
    QApplication::setApplicationVersion(ORV_VERSION_TEXT);
    orv::app::InstallQtPolishTranslations(app);

    // A second start hands its parameters to the running program and ends.
    const QStringList parameters = QApplication::arguments().mid(1);
    orv::app::SingleInstance instance(
        orv::app::SingleInstance::KeyForProgram(QApplication::applicationFilePath().toStdString()));
    if (!instance.TryBecomeFirst()) {
        const bool handedOver = orv::app::SingleInstance::HandOver(
            instance.KeyForProgram(QApplication::applicationFilePath().toStdString()), parameters);
        // Exit status 1: the running program did not take the parameters.
        return handedOver ? 0 : 1;
    }

    orv::controls::InstallProgramFont();
    orv::controls::InstallDesktopHooks();

    // Errors reach the crash report; a fatal signal leaves its stack for the
    // report at the next start.
    std::error_code noFolder;
    std::filesystem::create_directories(orv::app::PendingCrashPath().parent_path(), noFolder);
    orv::app::InstallFatalSignalHandler(orv::app::PendingCrashPath());
    orv::app::CrashDialogShower crashWindow({.LogPath = orv::app::CrashLogPath()},
                                            [] { return QApplication::activeWindow(); });
    orv::app::CrashReporter crashReporter(crashWindow);
    app.SetCrashReporter(&crashReporter);
    if (const auto pending = orv::app::TakePendingCrash(orv::app::PendingCrashPath()))
        crashReporter.Report(*pending);

    const std::filesystem::path programFolder = QApplication::applicationDirPath().toStdString();
    orv::app::Session session({.VersionText = ORV_VERSION_TEXT, .ProgramFolder = programFolder});
    orv::app::DialogPrompts prompts;
    orv::app::SessionDowngradePoints downgrades(session);
    orv::app::OldDataMigration oldData;
    if (orv::app::RunStartup(session, {.Prompts = &prompts, .Downgrades = &downgrades, .OldData = &oldData}) ==
        orv::app::StartupOutcome::kStopped)
        return 0;
    // A program without its reminder sound is broken: the installer is offered.
    (void)orv::app::CheckInstallation(prompts, programFolder);

    // With users on, the last user logs in again; cancelling the password
    // ends the program before anything is written.
    orv::app::CompanyUsers users(session);
    orv::app::DialogPasswordPrompt passwords(nullptr);
    if (users.LogInAtStart(passwords) == orv::app::StartLoginResult::kCancelled)
        return 0;

    NoFileOpener fileOpener;
    QObject::connect(&instance, &orv::app::SingleInstance::ParametersReceived, [&fileOpener](const QStringList& files) {
        for (const QString& file : files)
            fileOpener.OpenFile(file.toStdString());
    });

    // The document editor: new documents of the main window's sections; a
    // saved document's printout goes through the output dialog (print on
    // the chosen printer, preview, save, e-mail, FTP).
    orv::app::KindContext printKinds;
    orv::output::ui::PreviewWindowViewer printoutViewer;
    orv::app::SecretStore secrets;
    orv::output::FtpPasswordStore ftpPasswords(secrets);
    orv::platform::TCupsPrintSpool printSpool;
    orv::output::ui::PodgladPreview printoutPreview;
    orv::output::OutputEntry output(
        {.Prompts = &prompts,
         .Settings = [&session]() -> orv::store::TBiggerIniFile* { return &session.Ovconfig(); },
         .Parametry = &session.Parametry(),
         .FtpPasswords = &ftpPasswords,
         .Spool = &printSpool,
         .Preview = &printoutPreview,
         .TemplatesFolder = session.Folders().Templates});
    orv::output::ui::OutputDialogWindows outputDialog;
    output.SetDialogRunner(&outputDialog);
    orv::output::DocumentPrintout printouts({.Prompts = &prompts,
                                             .Viewer = &printoutViewer,
                                             .Kinds = &printKinds,
                                             .Parametry = &session.Parametry(),
                                             .TemplatesFolder = session.Folders().Templates,
                                             .Entry = &output});
    // The derived-documents register: a loaded document knows its sources
    // and the documents made from it; the acceptance records its links.
    orv::trade::DerivedRegisterKeeper derived(session);
    // A loaded document shows its receivable.
    orv::finance::SessionReceivables receivableContext(session);
    const orv::finance::StoredDocumentReceivables storedReceivables(receivableContext);
    orv::trade::DocumentWorkspace workspace(
        session, {.Prompts = &prompts, .Output = &printouts, .Derived = &derived, .Receivables = &storedReceivables});
    printouts.Attach(workspace);
    workspace.Events().Subscribe(derived);
    orv::trade::ui::EditorDocumentCommands documents(workspace);
    // The editor's import button and the entry list's multiple selection.
    MainWindowGoToList goToList;
    orv::trade::StoreImportListSource importLists(session);
    orv::trade::ui::WindowPositionImporter importer(
        workspace, {.GoTo = &goToList, .Lists = &importLists, .IsSectionOn = [&goToList](orv::model::SectionCode code) {
                        const orv::trade::SectionCodes sections = goToList.GoToSections();
                        return std::find(sections.begin(), sections.end(), code) != sections.end();
                    }});
    documents.SetImporter(&importer);
    // The editor's accept button and the acceptance of the batch operations.
    orv::trade::ui::WindowDocumentAcceptor acceptor(workspace, {.GoTo = &goToList, .Links = &derived});
    documents.SetAcceptor(&acceptor);
    orv::trade::ui::MainWindowMultipleSelection multipleSelection(workspace, documents, prompts);
    std::vector<orv::app::VatRateSetting> builtInRates;
    const orv::trade::VatRateList defaultRates;
    for (int i = 0; i < defaultRates.Count(); ++i)
        builtInRates.push_back({defaultRates.Name(i), static_cast<double>(defaultRates.Value(i).Raw()) / 100});
    // The settings' printouts (the shortcut list) go through the output dialog.
    orv::output::TemplatePrintoutLanguages printoutLanguages(session);
    orv::output::EntryPrintoutOutput settingsPrintouts(output);
    // The own company's card "Moja firma": its window at the first start
    // (no address yet), from "Moja firma" of the settings and from
    // "Edytuj moją firmę" of the own-companies menu.
    orv::trade::ui::OwnCompanyCard ownCompany(session, prompts);
    QWidget* ownCompanyParent = nullptr;
    orv::trade::ui::OwnCompanyActivation ownCompanySteps(ownCompany, [&ownCompanyParent] { return ownCompanyParent; });
    orv::app::MainWindow window(
        session, {.Prompts = &prompts,
                  .Activation = &ownCompanySteps,
                  .Documents = &documents,
                  .UserMay = [&users](orv::model::UserRight right) { return users.UserMay(right); },
                  .BuiltInVatRates = builtInRates,
                  .Conversions = {.LinkCorrections = [](orv::app::Session& s) { orv::trade::LinkCorrections(s); },
                                  .ConvertPaymentFields = orv::finance::ConvertPaymentFields,
                                  .ConvertPaymentTexts = orv::finance::ConvertPaymentTexts,
                                  .RebuildCompanyIndexes = orv::finance::RebuildCompanyIndexes,
                                  .MoveRatesIntoReceivables = orv::finance::MoveRatesIntoReceivables,
                                  .NormaliseLedgerEvents = orv::finance::NormaliseLedgerEvents,
                                  .AddJpkVatMarks = orv::finance::AddJpkVatMarks,
                                  .ComputeCompanyBalances = orv::finance::ComputeCompanyBalances,
                                  .RebuildDerivedMarks = orv::trade::RebuildDerivedMarks},
                  .MultipleSelection = &multipleSelection,
                  .CurrentDocumentOperations =
                      [&workspace, &documents, &acceptor, &users, &window] {
                          orv::trade::ui::RunOperationsCommand(
                              {.Workspace = &workspace,
                               .Documents = &documents,
                               .Acceptor = &acceptor,
                               .UserMay = [&users](orv::model::UserRight right) { return users.UserMay(right); },
                               .Parent = &window});
                      },
                  .InvoiceSeries =
                      [&workspace, &window](const orv::app::InvoiceSeriesRequest& request) {
                          (void)orv::trade::ui::RunSeriesCommand({.Workspace = &workspace, .Parent = &window},
                                                                 {.Kind = request.Kind,
                                                                  .Key = request.Key,
                                                                  .TransfersOn = request.TransfersOn});
                      },
                  .Languages = &printoutLanguages,
                  .Printouts = &settingsPrintouts});
    // The user stopped the import of old data: nothing is shown.
    if (session.Closing())
        return 0;
    documents.SetParent(&window);
    derived.Attach(window.Lists().Derived);
    // Opening the company may have converted older data into employees.
    if (window.EmployeesConverted())
        users.RereadEmployees();
    goToList.SetWindow(&window);
    importer.SetParent(&window);
    acceptor.SetParent(&window);
    multipleSelection.SetWindow(&window);
    printoutViewer.SetParent(&window);
    printoutPreview.SetParent(&window);
    outputDialog.SetParent(&window);
    ownCompanyParent = &window;
    orv::app::CompanyMenus::Install(window,
                                    {.Prompts = &prompts,
                                     .Login = &users.Login(),
                                     .Employees = &users.Employees(),
                                     .Passwords = &passwords,
                                     .EditOwnCompany = ownCompany.WindowCommand(&window),
                                     .CompanyOpened = [&users, &passwords, &window] {
                                         users.OpenCompany();
                                         KeepUserPrompt keep;
                                         (void)users.LogInAtStart(window.ReloadingAfterSettings()
                                                                      ? static_cast<orv::app::PasswordPrompt&>(keep)
                                                                      : passwords);
                                     }});
    window.show();
    const int status = QApplication::exec();
    users.CloseCompany();
    return status;
}
