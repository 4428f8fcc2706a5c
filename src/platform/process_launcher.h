#pragma once

// Starting outside programs from an argument vector, never through a shell
// command line: no text handed to a program is ever read by a shell.
//
// Arguments are the bytes the program receives (UTF-8 on this system); the
// first one is the program, looked up in $PATH when it holds no "/".  The
// program starts with this process's environment and an empty signal mask.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orv::platform {

// Starts programs that run on their own: the desktop's opener, the mail
// client, a program the user asked for.  Tests put a fake in its place, so
// that nothing is really opened.
class IProgramLauncher {
public:
    virtual ~IProgramLauncher() = default;
    // Starts the program detached (in a session of its own, never waited
    // for), in the folder when it is not empty.  True when the program was
    // started, false when it could not be (not found, not executable, a bad
    // folder).
    virtual bool Launch(const std::vector<std::string>& args, const std::filesystem::path& folder) = 0;
};

// The launcher that really starts programs.
class TSpawnLauncher : public IProgramLauncher {
public:
    bool Launch(const std::vector<std::string>& args, const std::filesystem::path& folder) override;
};

// The launcher in use: the real one unless SetProgramLauncher put another in
// its place (nullptr puts the real one back).  Not owned.
IProgramLauncher& ProgramLauncher();
void SetProgramLauncher(IProgramLauncher* launcher);

// Starts a child process that the caller waits for with WaitForProcess (an
// unwaited child stays a zombie until this process ends).  False when it
// could not be started; pid is then -1.
bool StartChildProcess(const std::vector<std::string>& args, const std::filesystem::path& folder, pid_t& pid);

// Waits up to timeoutMs milliseconds (-1: without limit) for a child started
// by StartChildProcess.  True when it ended; exitCode is then its exit status,
// or 128 + the signal that ended it.
bool WaitForProcess(pid_t pid, int timeoutMs, int& exitCode);

// A command line cut into arguments: unquoted spaces and tabs separate,
// double quotes group (the quotes themselves are dropped), and two double
// quotes inside a quoted part stand for one.  Backslashes are plain
// characters.  Nothing is expanded.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

}  // namespace orv::platform
