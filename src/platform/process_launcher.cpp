/*
 * Starts programs by fork and execve and reports whether the exec itself succeeded. Spawn does
 * this for the launcher and for StartChildProcess: its pipe brings an errno back from the child,
 * or closes empty once exec succeeds. A detached program is started below an intermediate child
 * that is reaped at once; a watched one also gets a watcher process, which sends the exit code
 * through a second pipe that TProgramWatch::Poll reads. StartChildProcess leaves a direct child
 * instead, to be reaped through WaitForProcess.
 */
#include "platform/process_launcher.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

extern char** environ;

namespace orv::platform {
namespace fs = std::filesystem;

namespace {

// Not owned: a launcher set here must outlive its use. Null selects the built-in one.
IProgramLauncher* g_launcher = nullptr;

bool IsExecutableFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The file to execute: the program itself when it names a path, else the
// first executable of that name in $PATH; empty when there is none.
std::string ResolveProgram(const std::string& program)
{
    if (program.empty())
        return {};
    if (program.find('/') != std::string::npos)
        return IsExecutableFile(program) ? program : std::string();
    const char* env = std::getenv("PATH");
    const std::string path = env != nullptr && *env != '\0' ? env : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // The <= lets an empty last entry count: in "/bin:" the second round starts at 5, the size,
    // and yields an empty entry, which stands for the current folder.
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string_view dir = std::string_view(path).substr(start, end - start);
        const std::string candidate = (dir.empty() ? fs::path(".") : fs::path(dir)) / program;
        if (IsExecutableFile(candidate))
            return candidate;
        start = end + 1;
    }
    return {};
}

// Only async-signal-safe calls between fork and exec: this process has
// other threads.
[[noreturn]] void ExecChild(const std::string& file, char* const* argv, const char* folder, int errorPipe)
{
    // The signal mask survives exec, so without this the program would start with whatever signals
    // the forking thread had blocked.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    // A failed chdir skips the exec, and its errno is reported the same way as that of a failed
    // execve.
    if (folder == nullptr || ::chdir(folder) == 0)
        ::execve(file.c_str(), argv, environ);
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(errorPipe, &error, sizeof error);
    ::_exit(127);
}

// Closes every descriptor of this process but keep (async-signal-safe).
void CloseAllBut(int keep)
{
    const auto closeRange = [](unsigned first, unsigned last) {
        if (first > last)
            return;
        // Where close_range fails, descriptors are closed one by one, up to 4095.
        if (::close_range(first, last, 0) != 0)
            for (unsigned fd = first; fd <= last && fd < 4096; ++fd)
                ::close(static_cast<int>(fd));
    };
    const unsigned kept = static_cast<unsigned>(keep);
    // For keep 0 there is nothing below it, and kept - 1 would wrap round to the largest unsigned
    // value.
    if (kept > 0)
        closeRange(0, kept - 1);
    closeRange(kept + 1, ~0U);
}

// Waits for the program and writes its exit status into the pipe; the
// watcher's whole work after it forked the program (async-signal-safe).
[[noreturn]] void WatchChild(pid_t program, int statusPipe)
{
    // The watcher lives as long as the program and never calls exec, so close-on-exec does not
    // help here. If it kept its copy of the error pipe's writing end, the read in Spawn would
    // block until the program ended.
    CloseAllBut(statusPipe);
    int status = 0;
    pid_t r;
    while ((r = ::waitpid(program, &status, 0)) < 0 && errno == EINTR) {}
    if (r == program) {
        // A program that exits with 3 gives 3; one killed by signal 9 gives 128 + 9 = 137, as
        // shells report it.
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        [[maybe_unused]] const ssize_t written = ::write(statusPipe, &code, sizeof code);
    }
    ::_exit(0);
}

struct SpawnOptions {
    // Through an intermediate child that ends at once, so that the
    // program is adopted by init and never becomes our zombie.
    bool Detach = false;
    // Detached only: the writing end of a watch's pipe; the program's exit
    // status goes there from a watcher process between the intermediate
    // child and the program.
    int StatusPipe = -1;
};

// Starts the program.  pid is the direct child (without detach).
bool Spawn(const std::vector<std::string>& args, const fs::path& folder, SpawnOptions options, pid_t& pid)
{
    pid = -1;
    if (args.empty())
        return false;
    const std::string file = ResolveProgram(args[0]);
    if (file.empty())
        return false;
    // Built before the fork, because allocating memory in the child could deadlock on a lock held
    // by another thread. The pointers lead into args, which must stay unchanged until the exec.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string folderText = folder.string();
    const char* folderArg = folderText.empty() ? nullptr : folderText.c_str();

    // Close-on-exec is what signals success: a successful execve closes the child's writing end,
    // and the parent reads end of file.
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return false;
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        if (options.Detach) {
            ::setsid();
            const pid_t grandchild = ::fork();
            // The intermediate child ends whether or not the second fork worked; after a failure
            // it first sends errno, so that the caller does not take the empty pipe for success.
            if (grandchild != 0) {
                if (grandchild < 0) {
                    const int error = errno;
                    [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &error, sizeof error);
                }
                ::_exit(0);
            }
            // SIGCHLD goes back to its default for the watcher, because an inherited "ignore"
            // would make the kernel discard the program's status and waitpid would fail.
            if (options.StatusPipe >= 0) {
                // The watcher: the program is its child.
                ::signal(SIGCHLD, SIG_DFL);
                const pid_t program = ::fork();
                if (program < 0) {
                    const int error = errno;
                    [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &error, sizeof error);
                    ::_exit(0);
                }
                if (program != 0)
                    WatchChild(program, options.StatusPipe);
                ::close(options.StatusPipe);
            }
        }
        ExecChild(file, argv.data(), folderArg, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    // The intermediate child ends right after its fork, so this wait is short and leaves no
    // zombie.
    if (options.Detach) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    }
    // The pipe closes without data when exec succeeded.
    int error = 0;
    ssize_t got;
    while ((got = ::read(pipeFds[0], &error, sizeof error)) < 0 && errno == EINTR) {}
    ::close(pipeFds[0]);
    if (got > 0) {
        // The direct child failed before or at exec and is about to end; it is reaped here because
        // the caller gets no pid for it.
        if (!options.Detach) {
            int status = 0;
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
        }
        return false;
    }
    if (!options.Detach)
        pid = child;
    return true;
}

}  // namespace

TProgramWatch::~TProgramWatch() { Close(); }

// The source is left with -1, so that just one object closes the descriptor.
TProgramWatch::TProgramWatch(TProgramWatch&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), state_(other.state_), exitCode_(other.exitCode_)
{}

TProgramWatch& TProgramWatch::operator=(TProgramWatch&& other) noexcept
{
    if (this != &other) {
        Close();
        descriptor_ = std::exchange(other.descriptor_, -1);
        state_ = other.state_;
        exitCode_ = other.exitCode_;
    }
    return *this;
}

void TProgramWatch::Close()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
}

// Makes a watch whose result is already waiting: one int fits into the pipe's buffer, so the write
// needs no reader, and it stays readable after the writing end is closed.
TProgramWatch TProgramWatch::Ended(int exitCode)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return {};
    [[maybe_unused]] const ssize_t written = ::write(fds[1], &exitCode, sizeof exitCode);
    ::close(fds[1]);
    return TProgramWatch(fds[0]);
}

// Asks without blocking. Once the state has left kRunning it is kept, since the code can be read
// from the pipe only once.
TProgramWatch::State TProgramWatch::Poll()
{
    if (descriptor_ < 0)
        return State::kLost;
    if (state_ != State::kRunning)
        return state_;
    pollfd ready{.fd = descriptor_, .events = POLLIN, .revents = 0};
    int r;
    while ((r = ::poll(&ready, 1, 0)) < 0 && errno == EINTR) {}
    // A closed writing end also counts as ready, so a watcher that died without writing leads to a
    // read of 0 bytes and to kLost rather than an endless kRunning.
    if (r <= 0)
        return r == 0 ? State::kRunning : (state_ = State::kLost);
    int code = 0;
    ssize_t got;
    while ((got = ::read(descriptor_, &code, sizeof code)) < 0 && errno == EINTR) {}
    if (got == static_cast<ssize_t>(sizeof code)) {
        exitCode_ = code;
        return state_ = State::kEnded;
    }
    return state_ = State::kLost;
}

// The fallback for launchers that only know Launch: a successful start counts as a program that
// has already ended with 0.
TProgramWatch IProgramLauncher::LaunchWatched(const std::vector<std::string>& args, const fs::path& folder)
{
    return Launch(args, folder) ? TProgramWatch::Ended(0) : TProgramWatch();
}

bool TSpawnLauncher::Launch(const std::vector<std::string>& args, const fs::path& folder)
{
    pid_t pid;
    return Spawn(args, folder, {.Detach = true}, pid);
}

TProgramWatch TSpawnLauncher::LaunchWatched(const std::vector<std::string>& args, const fs::path& folder)
{
    // After the start only the watcher should hold the writing end. This process closes its own
    // copy below, or Poll would never see the end of file of a lost watcher.
    int status[2];
    if (::pipe2(status, O_CLOEXEC) != 0)
        return {};
    pid_t pid;
    const bool started = Spawn(args, folder, {.Detach = true, .StatusPipe = status[1]}, pid);
    ::close(status[1]);
    if (!started) {
        ::close(status[0]);
        return {};
    }
    return TProgramWatch(status[0]);
}

IProgramLauncher& ProgramLauncher()
{
    static TSpawnLauncher real;
    return g_launcher != nullptr ? *g_launcher : real;
}

void SetProgramLauncher(IProgramLauncher* launcher) { g_launcher = launcher; }

bool StartChildProcess(const std::vector<std::string>& args, const fs::path& folder, pid_t& pid)
{
    return Spawn(args, folder, {}, pid);
}

// A negative timeout waits without limit and 0 checks once. After a timeout the child is not
// reaped, so the same pid can be waited for again; after true it is gone and its number may be
// reused. exitCode is set only on true.
bool WaitForProcess(pid_t pid, int timeoutMs, int& exitCode)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, timeoutMs < 0 ? 0 : WNOHANG);
        if (r == pid) {
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        }
        if (r < 0 && errno != EINTR)
            return false;
        if (timeoutMs >= 0 && std::chrono::steady_clock::now() >= deadline)
            return false;
        // r is 0 while the child still runs; an interrupted wait is retried without the pause.
        if (r == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Splits at blanks outside quotes: the line a "b c" "" gives three arguments: a, b c and an empty
// one.
std::vector<std::string> SplitCommandLine(std::string_view commandLine)
{
    std::vector<std::string> args;
    std::string current;
    bool inArg = false;
    bool quoted = false;
    for (size_t i = 0; i < commandLine.size(); ++i) {
        const char c = commandLine[i];
        if (c == '"') {
            // Set by the quote itself, so that "" yields an empty argument instead of nothing.
            inArg = true;
            // Inside quotes a doubled quote stands for one character: "a""b" gives a"b.
            if (quoted && i + 1 < commandLine.size() && commandLine[i + 1] == '"') {
                current.push_back('"');
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (!quoted && (c == ' ' || c == '\t')) {
            // In a run of blanks only the first one ends an argument.
            if (inArg)
                args.push_back(std::move(current));
            // A moved-from string has no specified contents, so it is cleared before reuse.
            current.clear();
            inArg = false;
        } else {
            current.push_back(c);
            inArg = true;
        }
    }
    // The last argument has no blank after it; an unclosed quote also ends here, with its text
    // kept.
    if (inArg)
        args.push_back(std::move(current));
    return args;
}

}  // namespace orv::platform
