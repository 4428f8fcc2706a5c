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
#include "app/startup/startup.h"
#include "app/system/file_opener.h"
#include "app/system/qt_translations.h"
#include "app/system/single_instance.h"
#include "app/ui/dialog_prompts.h"
#include "app/ui/main_window.h"
#include "controls/system/application_setup.h"
#include "controls/system/system_services_qt.h"
#include "controls/text/fonts.h"
#include "output/documents/document_printout.h"
#include "output/documents/ui/printout_preview.h"
#include "trade/amounts/vat_rates.h"
#include "trade/editor/document_workspace.h"
#include "trade/editor/ui/editor_document_commands.h"

#include <QApplication>

namespace {

// Files handed to the program are opened by the document part of the
// program; until it is there they are left alone.
class NoFileOpener : public orv::app::FileOpener {
public:
    void OpenFile(const std::filesystem::path&) override {}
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
    // saved document's printout is offered and shown in a preview.
    orv::app::KindContext printKinds;
    orv::output::ui::PreviewWindowViewer printoutViewer;
    orv::output::DocumentPrintout printouts({.Prompts = &prompts,
                                             .Viewer = &printoutViewer,
                                             .Kinds = &printKinds,
                                             .Parametry = &session.Parametry(),
                                             .TemplatesFolder = session.Folders().Templates});
    orv::trade::DocumentWorkspace workspace(session, {.Prompts = &prompts, .Output = &printouts});
    printouts.Attach(workspace);
    orv::trade::ui::EditorDocumentCommands documents(workspace);
    std::vector<orv::app::VatRateSetting> builtInRates;
    const orv::trade::VatRateList defaultRates;
    for (int i = 0; i < defaultRates.Count(); ++i)
        builtInRates.push_back({defaultRates.Name(i), static_cast<double>(defaultRates.Value(i).Raw()) / 100});
    orv::app::MainWindow window(session,
                                {.Prompts = &prompts,
                                 .Documents = &documents,
                                 .UserMay = [&users](orv::model::UserRight right) { return users.UserMay(right); },
                                 .BuiltInVatRates = builtInRates});
    documents.SetParent(&window);
    printoutViewer.SetParent(&window);
    orv::app::CompanyMenus::Install(window, {.Prompts = &prompts,
                                             .Login = &users.Login(),
                                             .Employees = &users.Employees(),
                                             .Passwords = &passwords,
                                             .CompanyOpened = [&users, &passwords] {
                                                 users.OpenCompany();
                                                 (void)users.LogInAtStart(passwords);
                                             }});
    window.show();
    const int status = QApplication::exec();
    users.CloseCompany();
    return status;
}
