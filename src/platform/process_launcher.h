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

// How a program started by IProgramLauncher::LaunchWatched ended.  It owns
// a descriptor that becomes readable once the program ended (an event loop
// waits on it) and then tells its exit status.
class TProgramWatch {
public:
    enum class State { kRunning, kEnded, kLost };

    // No program: never started.
    TProgramWatch() = default;
    // Takes the reading end of the watch's pipe.
    explicit TProgramWatch(int descriptor) : descriptor_(descriptor) {}
    ~TProgramWatch();
    TProgramWatch(TProgramWatch&& other) noexcept;
    TProgramWatch& operator=(TProgramWatch&& other) noexcept;
    TProgramWatch(const TProgramWatch&) = delete;
    TProgramWatch& operator=(const TProgramWatch&) = delete;

    // A watch of a program that has already ended with the status.
    static TProgramWatch Ended(int exitCode);

    // The program was started.
    bool Started() const { return descriptor_ >= 0; }
    // Readable once the program ended; -1 when it was never started.
    int Descriptor() const { return descriptor_; }
    // Asks without waiting.  kEnded: ExitCode() holds the program's exit
    // status (128 + the signal that ended it).  kLost: the watch ended
    // without telling (its watcher was killed), or nothing was started.
    State Poll();
    int ExitCode() const { return exitCode_; }

private:
    void Close();

    int descriptor_ = -1;
    State state_ = State::kRunning;
    int exitCode_ = -1;
};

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
    // Starts the program as Launch does and watches it to its end; a watch
    // that was never started when the program could not be.  This base
    // cannot watch: it answers with Launch, as if the program ended well
    // at once.
    virtual TProgramWatch LaunchWatched(const std::vector<std::string>& args, const std::filesystem::path& folder);
};

// The launcher that really starts programs.
class TSpawnLauncher : public IProgramLauncher {
public:
    bool Launch(const std::vector<std::string>& args, const std::filesystem::path& folder) override;
    // A watcher process of its own (adopted by init, like the program it
    // starts and waits for) writes the program's exit status into the
    // watch's pipe, so that this process never waits and never keeps a
    // zombie.  The watcher keeps no descriptor of this process but the
    // pipe's.
    TProgramWatch LaunchWatched(const std::vector<std::string>& args, const std::filesystem::path& folder) override;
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
