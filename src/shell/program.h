#pragma once

#include "shell/parts/program_options.h"
#include "shell/parts/program_part.h"
#include "util/prompts/user_prompts.h"

// The program as one whole: the services of every layer chosen and wired
// together around the session and the main window.  The program's main()
// and the road tests build it through the same function, so what the tests
// drive is what the user runs.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orv::app {
class SingleInstance;
class Session;
}  // namespace orv::app

namespace orv::controls {
class TMyDialogs;
}

namespace orv::trade {
class DocumentWorkspace;
}

namespace orv::output {
class DocumentQuickView;
class OutputEntry;
}  // namespace orv::output

namespace orv::shell {

class MainWindow;
struct Composition;

class Program {
public:
    // Brings the program up in the order of its start: start-up of the
    // session, the installation check, the log-in, the services and the main
    // window (not shown yet).  Null when start-up stopped: its message was
    // shown and nothing more was written.
    static std::unique_ptr<Program> Start(const ProgramOptions& options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    app::Session& GetSession();
    shell::MainWindow& Window();
    trade::DocumentWorkspace& Workspace();
    util::UserPrompts& Prompts();
    // The quick view of stored documents, for the windows that show one.
    output::DocumentQuickView& DocumentView();
    // Raw text printing: the output entry every printout leaves through;
    // the text printers' printouts print their raw text with it.
    output::OutputEntry& Output();

    // Shows the main window.
    void Show();
    // Files handed over by a later start of the program: the window comes to
    // the front and each file is opened (or its message shown), once the
    // current handler has returned.
    void OpenFiles(const std::vector<std::string>& files);
    // The parameters of every later start go to OpenFiles.
    void FollowLaterStarts(app::SingleInstance& instance);

private:
    explicit Program(const ProgramOptions& options);
    // The services every part built.
    std::unique_ptr<Composition> composition_;
    // The parts in the order of their building; declared after the
    // composition, they go before it, last to first.
    ProgramParts parts_;
};

// The whole run of the program: the application object, the single running
// copy, the crash report, the program itself and its event loop.  Returns
// the process's exit status.
int RunProgram(int argc, char* argv[]);

}  // namespace orv::shell
