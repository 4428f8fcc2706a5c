/*
 * Checks how programs are started and how their end is reported, first with real processes and
 * then with a fake launcher. The process tests cover children that are waited for, detached
 * launches and watched launches, which are polled through TProgramWatch. The desktop tests only
 * compare the command lines built for the opener, the mailer and the printer settings, so no
 * desktop program has to be installed.
 */
#include "platform/desktop_shell.h"
#include "platform/process_launcher.h"

#include "../common/fake_launcher.h"
#include "../common/test_env.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using namespace orv::platform;

namespace {

using orv::test::FakeLauncher;

// A program that writes its working folder and its arguments, one a line,
// into the file named by its first argument.
class ArgsProgram {
public:
    // The space in the script's name checks that the program's path is not split either. The
    // script writes to a temporary name and renames it at the end, so Output() exists only once it
    // is complete, which lets a test wait for the file to appear.
    ArgsProgram() : script_(dir_.Path() / "pokaz argumenty")
    {
        std::ofstream(script_) << "#!/bin/sh\nout=\"$1\"; shift\npwd > \"$out.tmp\"\n"
                                  "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$out.tmp\"\n"
                                  "mv \"$out.tmp\" \"$out\"\n";
        // The execute permission is needed to start the script directly by its path.
        fs::permissions(script_, fs::perms::owner_all);
    }
    const fs::path& Script() const { return script_; }
    fs::path Output() const { return dir_.Path() / "wynik.txt"; }
    const fs::path& Folder() const { return dir_.Path(); }

private:
    // Must stay before script_, whose initializer uses the folder's path.
    orv::test::TempDir dir_;
    fs::path script_;
};

// Arguments that a shell would split, expand or run, or a program might take for options. If a
// shell saw "$(touch x)", a file named x would appear in the working folder.
const std::vector<std::string> kTrickyArgs{"a b", "\"q\"", "$(touch x)", "; rm -rf /", "*", "--help", "zażółć"};

TEST(ProcessLauncher, SplitCommandLine)
{
    struct Case {
        const char* line;
        std::vector<std::string> want;
    };
    // Quotes group text without ending the word, so a"b c"d gives "ab cd", and an empty pair gives
    // an empty argument. Inside quotes a doubled quote stands for one quote character. Backslashes
    // and shell characters are plain text.
    const Case cases[] = {
        {"", {}},
        {"  prog   a\tb  ", {"prog", "a", "b"}},
        {"\"C:\\Program Files\\gl.exe\" \"plik we.txt\"", {"C:\\Program Files\\gl.exe", "plik we.txt"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"\" x", {"", "x"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"$(x) ;|&", {"$(x)", ";|&"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.want) << c.line;
}

TEST(ProcessLauncher, ChildGetsTheArgumentsVerbatimAndTheFolder)
{
    ArgsProgram program;
    orv::test::TempDir work("orv-work");
    // The script shifts the output path off, so only the arguments after it appear in the output.
    std::vector<std::string> args{program.Script().string(), program.Output().string()};
    args.insert(args.end(), kTrickyArgs.begin(), kTrickyArgs.end());
    pid_t pid = -1;
    ASSERT_TRUE(StartChildProcess(args, work.Path(), pid));
    int code = -1;
    ASSERT_TRUE(WaitForProcess(pid, -1, code));
    EXPECT_EQ(code, 0);
    std::string want = work.Path().string() + "\n";
    for (const std::string& a : kTrickyArgs)
        want += a + "\n";
    EXPECT_EQ(orv::test::ReadFileBytes(program.Output()), want);
    EXPECT_FALSE(fs::exists(work.Path() / "x"));  // nothing was run by a shell
}

TEST(ProcessLauncher, ExitCodesAndFailures)
{
    pid_t pid = -1;
    ASSERT_TRUE(StartChildProcess({"sh", "-c", "exit 7"}, {}, pid));  // found in $PATH
    int code = -1;
    ASSERT_TRUE(WaitForProcess(pid, 10000, code));
    EXPECT_EQ(code, 7);

    ASSERT_TRUE(StartChildProcess({"sleep", "5"}, {}, pid));
    // A limit of 0 asks once without waiting. The child is left as it is and can still be waited
    // for below.
    EXPECT_FALSE(WaitForProcess(pid, 0, code));  // still running
    ::kill(pid, SIGKILL);
    ASSERT_TRUE(WaitForProcess(pid, -1, code));
    // Death by a signal is reported the way shells do it: SIGKILL is 9, so the code is 137.
    EXPECT_EQ(code, 128 + SIGKILL);

    EXPECT_FALSE(StartChildProcess({"orv-no-such-program"}, {}, pid));
    // A failed start resets pid, which still held the number of the process killed above.
    EXPECT_EQ(pid, -1);
    EXPECT_FALSE(StartChildProcess({}, {}, pid));
    EXPECT_FALSE(StartChildProcess({"/bin/true"}, "/orv-no-such-folder", pid));
    orv::test::TempDir dir;
    const fs::path notExecutable = dir.Path() / "plik";
    std::ofstream(notExecutable) << "#!/bin/sh\n";
    // The file exists but has no execute permission. Like the other failures here, this shows in
    // the result of the start and not in a child's exit code.
    EXPECT_FALSE(StartChildProcess({notExecutable.string()}, {}, pid));
}

TEST(ProcessLauncher, DetachedLaunchRunsOnItsOwn)
{
    ArgsProgram program;
    TSpawnLauncher launcher;
    ASSERT_TRUE(launcher.Launch({program.Script().string(), program.Output().string(), "a b"}, program.Folder()));
    // The program ends by itself; wait for its output, at most 10 s.
    for (int i = 0; i < 1000 && !fs::exists(program.Output()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(orv::test::ReadFileBytes(program.Output()), program.Folder().string() + "\na b\n");
    EXPECT_FALSE(launcher.Launch({"orv-no-such-program"}, {}));
}

// The watch's state once it is no longer running, or kRunning after 30 s.
TProgramWatch::State WaitForEnd(TProgramWatch& watch)
{
    TProgramWatch::State state = watch.Poll();
    // 3000 waits of 10 ms make up the 30 s limit.
    for (int i = 0; i < 3000 && state == TProgramWatch::State::kRunning; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        state = watch.Poll();
    }
    return state;
}

TEST(ProcessLauncher, AWatchedLaunchTellsHowTheProgramEndedAndLeavesNoChild)
{
    TSpawnLauncher launcher;
    const struct {
        const char* script;
        // The expected code. The script that sends itself SIGTERM, signal 15, ends with 143.
        int code;
    } cases[] = {{"exit 0", 0}, {"exit 3", 3}, {"kill -TERM $$", 128 + SIGTERM}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        TProgramWatch watch = launcher.LaunchWatched({"sh", "-c", c.script}, {});
        ASSERT_TRUE(watch.Started());
        ASSERT_EQ(WaitForEnd(watch), TProgramWatch::State::kEnded);
        EXPECT_EQ(watch.ExitCode(), c.code);
    }

    // Running until told to end; in the meantime the watch waits.
    orv::test::TempDir dir;
    const fs::path flag = dir.Path() / "koniec";
    // After -c and the script, sh takes the next argument as $0, so the flag's path reaches the
    // loop without being pasted into the script text.
    TProgramWatch running =
        launcher.LaunchWatched({"sh", "-c", "while [ ! -e \"$0\" ]; do sleep 0.02; done; exit 5", flag.string()}, {});
    ASSERT_TRUE(running.Started());
    // Cannot race: the program loops until the flag file exists, and that is created only
    // afterwards.
    EXPECT_EQ(running.Poll(), TProgramWatch::State::kRunning);
    // Opening the stream creates the file, which is all the loop waits for.
    std::ofstream(flag) << "";
    ASSERT_EQ(WaitForEnd(running), TProgramWatch::State::kEnded);
    EXPECT_EQ(running.ExitCode(), 5);
    // Neither the program nor its watcher is a child of this process.
    int status = 0;
    errno = 0;
    // Asks about any child, so ECHILD means this process has none at all, ended or running. A
    // child left behind by an earlier test in the same process would fail this check too.
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    TProgramWatch missing = launcher.LaunchWatched({"orv-no-such-program"}, {});
    EXPECT_FALSE(missing.Started());
    // A watch on a program that never started reports kLost at once instead of kRunning, so a
    // polling loop ends.
    EXPECT_EQ(missing.Poll(), TProgramWatch::State::kLost);
}

TEST(DesktopShell, OpenerGetsOneArgument)
{
    // The fake is not handed to the functions under test, yet their command lines end up in its
    // calls, so constructing it is what diverts the launches.
    FakeLauncher fake;
    EXPECT_TRUE(OpenWithDefaultProgram("/home/u/Dokumenty/faktura 1.pdf"));
    EXPECT_TRUE(OpenWithDefaultProgram("http://example.com/?a=1&b=$(x)"));
    // A name with a leading dash would be read as an option by xdg-open, so it is passed on as
    // "./-plik.txt".
    EXPECT_TRUE(OpenWithDefaultProgram("-plik.txt"));
    EXPECT_FALSE(OpenWithDefaultProgram(""));
    // Three and not four: the empty name is refused before anything is launched.
    ASSERT_EQ(fake.calls.size(), 3u);
    EXPECT_EQ(fake.calls[0], (std::vector<std::string>{"xdg-open", "/home/u/Dokumenty/faktura 1.pdf"}));
    EXPECT_EQ(fake.calls[1], (std::vector<std::string>{"xdg-open", "http://example.com/?a=1&b=$(x)"}));
    EXPECT_EQ(fake.calls[2], (std::vector<std::string>{"xdg-open", "./-plik.txt"}));
    fake.result = false;
    EXPECT_FALSE(OpenWithDefaultProgram("/x"));

    // Watched: how the opener ended.
    fake.result = true;
    fake.exitCode = 3;
    TProgramWatch watch = OpenWithDefaultProgramWatched("-podgląd.html");
    EXPECT_EQ(fake.calls.back(), (std::vector<std::string>{"xdg-open", "./-podgląd.html"}));
    ASSERT_EQ(watch.Poll(), TProgramWatch::State::kEnded);
    EXPECT_EQ(watch.ExitCode(), 3);
    EXPECT_FALSE(OpenWithDefaultProgramWatched("").Started());
}

TEST(DesktopShell, MailDraftBecomesOptionsOfTheMailer)
{
    FakeLauncher fake;
    TMailDraft draft;
    draft.to = {"jan@firma.pl", "ewa@firma.pl"};
    draft.cc = {"kopia@firma.pl"};
    draft.subject = "Faktura 1/2024";
    draft.body = "W załączeniu faktura.";
    draft.attachments = {"/tmp/faktura 1.pdf"};
    ASSERT_TRUE(ComposeMail(draft));
    ASSERT_EQ(fake.calls.size(), 1u);
    // Options come first and the main recipients last, as plain arguments. That position is why a
    // recipient starting with a dash has to be refused.
    EXPECT_EQ(fake.calls[0], (std::vector<std::string>{"xdg-email", "--utf8", "--cc", "kopia@firma.pl", "--subject",
                                                       "Faktura 1/2024", "--body", "W załączeniu faktura.", "--attach",
                                                       "/tmp/faktura 1.pdf", "jan@firma.pl", "ewa@firma.pl"}));
    // An address that would be read as an option is refused.
    draft.to = {"--attach=/etc/shadow"};
    EXPECT_FALSE(ComposeMail(draft));
    draft.to = {""};
    EXPECT_FALSE(ComposeMail(draft));
    // Still the one call from the valid draft: neither refusal reached the launcher.
    EXPECT_EQ(fake.calls.size(), 1u);
}

TEST(DesktopShell, PrinterSettingsFallBackToTheCupsPage)
{
    const std::vector<std::string> tool{"system-config-printer"};
    const std::vector<std::string> page{"xdg-open", "http://localhost:631/admin"};
    // If the settings tool starts, the page is not opened. If it does not, the page is tried as
    // well; the fake fails both launches, so the overall result is false.
    const struct {
        bool started;
        std::vector<std::vector<std::string>> calls;
    } cases[] = {{true, {tool}}, {false, {tool, page}}};
    for (const auto& c : cases) {
        FakeLauncher fake;
        fake.result = c.started;
        EXPECT_EQ(OpenPrinterSettings(), c.started);
        EXPECT_EQ(fake.calls, c.calls);
    }
}

}  // namespace
