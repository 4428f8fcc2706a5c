#include "shell/program.h"

#include "app/crash/crash_report.h"
#include "app/crash/crash_reporter.h"
#include "app/system/qt_translations.h"
#include "app/system/single_instance.h"
#include "controls/forms/desktop_hooks.h"
#include "controls/forms/dialog_prompts.h"
#include "controls/system/application_setup.h"
#include "controls/system/log_handler.h"
#include "controls/text/fonts.h"
#include "platform/log.h"
#include "platform/win1250.h"
#include "shell/crash/exception_dialog_mail.h"
#include "shell/crash/guarded_application.h"
#include "shell/log_category.h"
#include "shell/parts/composition.h"
#include "shell/termination_request.h"
#include "util/files/files.h"

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <unistd.h>

namespace orv::shell {

namespace {

std::vector<app::VatRateSetting> BuiltInVatRates()
{
    std::vector<app::VatRateSetting> rates;
    const trade::VatRateList defaults;
    for (int i = 0; i < defaults.Count(); ++i)
        rates.push_back({defaults.Name(i), static_cast<double>(defaults.Value(i).Raw()) / 100});
    return rates;
}

// The messages and questions of the program.  Once the desktop asked the
// program to end, a question is not shown: it gets the answer with which a
// close keeps what the user typed ("Tak": save, go on anyway; "OK"), and a
// message with "Anuluj" or only its own buttons, or a value asked for, gets
// the cancel of Esc,
// so the program ends by itself and nothing waits for an answer no one gives.
class EndingPrompts : public controls::DialogPrompts {
public:
    using DialogPrompts::DialogPrompts;

    util::PromptResult Ask(const std::string& text, util::PromptKind kind, util::PromptButtons buttons,
                           util::PromptOptions options = {}) override
    {
        if (!TerminationRequest::Requested())
            return DialogPrompts::Ask(text, kind, buttons, std::move(options));
        qCInfo(orv::shell::Log) << "answered while the program ends:"
                                << QString::fromStdString(platform::Win1250ToUtf8(text));
        if (buttons == util::PromptButtons::kOk)
            return {.Button = util::kPromptOk};
        return {.Button = buttons == util::PromptButtons::kYesNo ? util::kPromptYes : util::kPromptCancel};
    }
    std::optional<std::string> AskValue(const util::ValueQuestion& question) override
    {
        if (TerminationRequest::Requested())
            return std::nullopt;
        return DialogPrompts::AskValue(question);
    }
};
}  // namespace

Program::Program(const ProgramOptions& options)
    : composition_(std::make_unique<Composition>(options, [](controls::TMyDialogs& dialogs) {
          return std::make_unique<EndingPrompts>(dialogs);
      }))
{}

Program::~Program()
{
    if (composition_->users && composition_->session && composition_->session->DatabasesOpen())
        composition_->users->CloseCompany();
    // Files in and out: the samples of the print-template editor.
    if (composition_->session)
        composition_->renderedXml.WriteTestXmlFiles(composition_->session->Folders().TestXml);
}

app::Session& Program::GetSession() { return *composition_->session; }
shell::MainWindow& Program::Window() { return *composition_->window; }
trade::DocumentWorkspace& Program::Workspace() { return *composition_->workspace; }
util::UserPrompts& Program::Prompts() { return composition_->prompts; }
output::DocumentQuickView& Program::DocumentView() { return *composition_->quickView; }
// Raw text printing: on the composition's print spool (CUPS).
output::OutputEntry& Program::Output() { return *composition_->output; }

void Program::Show() { composition_->window->show(); }

void Program::OpenFiles(const std::vector<std::string>& files)
{
    // Out of the hand-over's own handler: the window comes to the front,
    // then each file is opened (its message shows over the window).
    shell::MainWindow* window = composition_->window.get();
    QTimer::singleShot(0, window, [this, window, files] {
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window->show();
        window->raise();
        window->activateWindow();
        for (const std::string& file : files)
            composition_->fileOpener.OpenFile(file);
    });
}

void Program::FollowLaterStarts(app::SingleInstance& instance)
{
    QObject::connect(&instance, &app::SingleInstance::ParametersReceived, composition_->window.get(),
                     [this](const QStringList& files) {
                         std::vector<std::string> paths;
                         for (const QString& file : files)
                             paths.push_back(file.toStdString());
                         OpenFiles(paths);
                     });
}

namespace {

// The session's start-up, the installation check and the log-in: false
// when start-up stopped (its message was shown, nothing more written).
bool OpenSession(Composition& c)
{
    c.session = std::make_unique<app::Session>(
        app::SessionOptions{.VersionText = c.options.VersionText, .ProgramFolder = c.options.ProgramFolder});
    app::Session& session = *c.session;
    c.printKinds = std::make_unique<output::CompanyPrintKinds>(
        [&session]() -> store::TBiggerIniFile* { return session.DatabasesOpen() ? &session.Ovconfig() : nullptr; });
    c.downgrades = std::make_unique<app::SessionDowngradePoints>(session);
    c.oldData = std::make_unique<app::OldDataMigration>(c.downgrades.get());
    if (app::RunStartup(session,
                        {.Prompts = &c.prompts, .Downgrades = c.downgrades.get(), .OldData = c.oldData.get()}) ==
        app::StartupOutcome::kStopped)
        return false;
    // A program without its reminder sound is broken: the installer is offered.
    (void)app::CheckInstallation(c.prompts, c.options.ProgramFolder);
    // The colour theme before the first window is made.
    shell::ApplyColourTheme(session.Parametry(), nullptr);
    c.activation = std::make_unique<ProgramActivation>(c.fileOpener);
    c.exitSteps = std::make_unique<ProgramExitSteps>(session);

    // With users on, the last user logs in again; cancelling the password
    // ends the program before anything is written.
    c.users = std::make_unique<app::CompanyUsers>(session);
    if (c.users->LogInAtStart(c.passwords) == app::StartLoginResult::kCancelled)
        return false;
    return true;
}

// The main window over the services of every part.  False when the user
// stopped the import of old data: nothing is shown.
bool MakeMainWindow(Composition& c)
{
    app::Session& session = *c.session;
    c.company = std::make_unique<app::OpenCompany>(session);
    c.window = std::make_unique<shell::MainWindow>(
        *c.company,
        shell::MainWindowServices{.Prompts = &c.prompts,
                                  .Dialogs = &c.dialogs,
                                  .Activation = c.activation.get(),
                                  .Shutdown = c.exitSteps.get(),
                                  .AutosaveWork = &c.autosave,
                                  // The questions of the document open in the editor.
                                  .Editor = &c.editorState,
                                  .Documents = c.documents.get(),
                                  .UserMay = [&c](model::UserRight right) { return c.users->UserMay(right); },
                                  .Parameters = c.options.Parameters,
                                  .BuiltInVatRates = BuiltInVatRates(),
                                  .MultipleSelection = c.multipleSelection.get(),
                                  .Integrations = &c.integrations,
                                  .Workspace = c.workspace.get(),
                                  .DocumentEditor = c.documents.get(),
                                  .Acceptor = c.acceptor.get(),
                                  .Languages = c.printoutLanguages.get(),
                                  .Printouts = c.settingsPrintouts.get(),
                                  .Facts = c.documentFacts.get(),
                                  .FiscalLedger = &c.fiscalLedger,
                                  .OutputDialog = &c.outputDialog,
                                  .StartParts = &c.startParts,
                                  .Derived = c.derived.get(),
                                  .FolderChanges = &c.folderChanges,
                                  // Files in and out: "Uaktualnij" of the settings.
                                  .CheckForUpdates = [&c] { c.updateCheck->StartUpdateCheck(true); },
                                  // Text and fiscal printers: the settings' buttons.
                                  .OpenPrintTemplates = c.openPrintTemplates,
                                  .OpenFiscalPrinter = c.openFiscalPrinter,
                                  // Series of invoices from the invoice list.
                                  .StartInvoiceSeries =
                                      [&c](model::SectionCode kind, const std::string& key) {
                                          return c.invoiceSeries->StartInvoiceSeries(kind, key);
                                      }});
    // The user stopped the import of old data: nothing is shown.
    if (session.Closing())
        return false;
    return true;
}

}  // namespace

std::unique_ptr<Program> Program::Start(const ProgramOptions& options)
{
    std::unique_ptr<Program> program(new Program(options));
    Composition& composition = *program->composition_;
    if (!OpenSession(composition))
        return nullptr;
    program->parts_ = MakeProgramParts();
    program->parts_.Build(composition);
    if (!MakeMainWindow(composition))
        return nullptr;
    program->parts_.WindowReady(composition);
    return program;
}

namespace {

// How many modal windows one request to end the program closes before the
// main window: a window that refuses to close (its data are not valid)
// keeps the program open, as it would for its user.
constexpr int kCloseAttempts = 20;
// How long the program may take to end at the desktop's request.
constexpr int kEndGraceMs = 5000;

// The file writers ask whether to retry a failed write through the prompts
// for the life of the object.
class FileWritePromptsRegistration {
public:
    explicit FileWritePromptsRegistration(util::UserPrompts& prompts) { util::SetFileWritePrompts(&prompts); }
    ~FileWritePromptsRegistration() { util::SetFileWritePrompts(nullptr); }
    FileWritePromptsRegistration(const FileWritePromptsRegistration&) = delete;
    FileWritePromptsRegistration& operator=(const FileWritePromptsRegistration&) = delete;
};

void CloseAsItsUserDoes(const std::function<QWidget*()>& mainWindow, int attemptsLeft)
{
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (attemptsLeft <= 0)
            return;
        modal->close();
        // The code that opened it goes on when its loop ends; the next
        // window, or the main window, is closed then.
        QTimer::singleShot(0, qApp, [mainWindow, attemptsLeft] { CloseAsItsUserDoes(mainWindow, attemptsLeft - 1); });
        return;
    }
    if (QWidget* window = mainWindow())
        window->close();
}

}  // namespace

int RunProgram(int argc, char* argv[])
{
    controls::PrepareApplicationEnvironment();
    shell::TGuardedApplication application(argc, argv);
    // Numbers are written and read without the locale's decimal comma.
    controls::RestoreNumericLocale();
    QApplication::setApplicationName("Orvanta");
    QApplication::setApplicationVersion(ORV_VERSION_TEXT);
    // Qt's messages and the caught errors go to the log file as well.
    controls::InstallLogHandler(platform::DefaultLogFile());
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
    // The program's one dialogs object, the messages and questions over it
    // (the crash report's as well), and the file writers' retry question.
    controls::TMyDialogs dialogs;
    controls::DialogPrompts prompts(dialogs);
    const FileWritePromptsRegistration writePrompts(prompts);

    // Errors reach the crash report; a fatal signal leaves its stack for the
    // report at the next start.
    std::error_code noFolder;
    std::filesystem::create_directories(app::PendingCrashPath().parent_path(), noFolder);
    app::InstallFatalSignalHandler(app::PendingCrashPath());
    shell::CrashDialogShower crashWindow({.LogPath = app::CrashLogPath()}, prompts,
                                         [] { return QApplication::activeWindow(); });
    app::CrashReporter crashReporter(crashWindow);
    application.SetCrashReporter(&crashReporter);
    if (const auto pending = app::TakePendingCrash(app::PendingCrashPath()))
        crashReporter.Report(*pending);

    // The desktop's request to end the program (a log-out, a terminate)
    // ends it as its user does: the open message or window is closed as Esc
    // closes it, then the main window as its close box does.  A request
    // during start-up ends the program once start-up is done.
    std::unique_ptr<Program> program;
    bool endRequested = false;
    TerminationRequest termination([&program, &endRequested] {
        if (!endRequested) {
            // A window that refuses to close (one waiting for work of its
            // own) does not hold the desktop's log-out: after the grace the
            // program ends without it, what was saved kept.
            QTimer::singleShot(kEndGraceMs, qApp, [] {
                qCWarning(orv::shell::Log) << "the program did not end by itself at the desktop's request; it ends now";
                ::_exit(0);
            });
        }
        endRequested = true;
        CloseAsItsUserDoes([&program] { return program ? &program->Window() : nullptr; }, kCloseAttempts);
    });

    std::vector<std::string> parameters;
    for (const QString& argument : arguments)
        parameters.push_back(argument.toStdString());
    program = Program::Start({.ProgramFolder = QApplication::applicationDirPath().toStdString(),
                              .VersionText = ORV_VERSION_TEXT,
                              .Parameters = parameters,
                              .Dialogs = &dialogs});
    if (!program || endRequested)
        return 0;
    program->FollowLaterStarts(instance);
    program->Show();
    const int status = QApplication::exec();
    program.reset();
    return status;
}

}  // namespace orv::shell
