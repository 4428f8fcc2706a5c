/*
 * Checks how a C++ exception or a fatal signal becomes a Polish crash report, and how that report
 * reaches the user. A CrashInfo feeds the label, the intro lines and, together with ReportFacts,
 * the longer blocks, which are compared line by line. The reporter tests swap the real window for
 * one that records what it is given, so they can see which thread showed a report and what happens
 * to a second one. Text inside the program is Windows-1250, while the literals here are UTF-8
 * unless they carry the _w suffix, so most comparisons convert first.
 */
#include "app/crash/crash_report.h"
#include "app/crash/crash_reporter.h"

#include "comma_locale.h"
#include "platform/error.h"
#include "platform/win1250.h"
#include "test_env.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace orv;
using namespace orv::literals;

// Converts to UTF-8 so that results can be compared with the plain literals of this file, and so
// that a failed expectation prints readable Polish letters.
std::string Utf8(const std::string& win1250) { return platform::Win1250ToUtf8(win1250); }

TEST(CrashReport, MessageGetsAFullStopAndTheIntroNamesClassThreadOrAddress)
{
    // The label gains a full stop when the message lacks one, keeps an existing one single, and
    // turns a bare \n into \r\n. A null threadLine means that no thread is named, so the sixth
    // intro line must give the exception's address instead.
    const struct {
        const char* message;
        const char* thread;
        const char* label;
        const char* threadLine;
    } cases[] = {
        {"Nie można otworzyć pliku", "", "Nie można otworzyć pliku.", nullptr},
        {"Plik uszkodzony.", "", "Plik uszkodzony.", nullptr},
        {"Dwa\nwiersze", "wysyłanie FTP", "Dwa\r\nwiersze.", "Wątek: wysyłanie FTP"},
    };
    for (const auto& c : cases) {
        app::CrashInfo info;
        info.ClassName = "orv::Error";
        info.Message = platform::Utf8ToWin1250(c.message);
        info.ThreadDescription = platform::Utf8ToWin1250(c.thread);
        EXPECT_EQ(Utf8(app::CrashLabelText(info)), c.label);
        const auto lines = app::CrashIntroLines(info);
        // Stops the test here if the count is wrong, because the lines below are indexed without
        // further checks.
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(Utf8(lines[0]), "Zalecane jest wysłanie tych informacji o problemie do producenta.");
        EXPECT_EQ(Utf8(lines[1]), "Aby je wysłać, kliknij przycisk Wyślij.");
        EXPECT_EQ(lines[2], std::string(78, '-'));
        EXPECT_EQ(Utf8(lines[3]), "Klasa wyjątku: orv::Error");
        EXPECT_EQ(Utf8(lines[4]), std::string("Opis wyjątku: ") + c.label);
        if (c.threadLine)
            EXPECT_EQ(Utf8(lines[5]), c.threadLine);
        else
            EXPECT_EQ(Utf8(lines[5]).rfind("Adres wyjątku: ", 0), 0u) << Utf8(lines[5]);
        EXPECT_EQ(lines[6], std::string(78, '-'));
    }

    // Something that is not an exception: its class name, no description.
    app::CrashInfo other;
    // Without an exception there is no description line, so the intro shrinks from seven lines to
    // six and the label falls back to the class name, with its full stop added.
    other.IsException = false;
    other.ClassName = "int";
    EXPECT_EQ(app::CrashLabelText(other), "int.");
    EXPECT_EQ(app::CrashIntroLines(other).size(), 6u);
}

TEST(CrashReport, ExceptionFactsComeWithClassMessageAndStack)
{
    try {
        throw Error("Brak pliku"_w);
    } catch (...) {
        // std::current_exception() gives a non-null pointer just while a handler is active, so the
        // facts have to be gathered inside the catch block.
        const app::CrashInfo info = app::CrashInfoFromException(std::current_exception());
        EXPECT_EQ(info.ClassName, "orv::Error");
        EXPECT_EQ(info.Message, "Brak pliku");
        EXPECT_TRUE(info.IsException);
        EXPECT_FALSE(info.Stack.empty());
    }
    try {
        // A thrown int carries no message, yet its type name must still be found from the
        // exception pointer alone.
        throw 42;
    } catch (...) {
        const app::CrashInfo info = app::CrashInfoFromException(std::current_exception());
        EXPECT_EQ(info.ClassName, "int");
        EXPECT_FALSE(info.IsException);
    }
}

TEST(CrashReport, BlocksFromProcessorMemoryModulesAndControls)
{
    // /proc/cpuinfo writes "2399.6" whatever the C library's locale.
    const orv::test::CommaLocale comma;
    test::TempDir proc;
    // Each temporary stream is closed at the end of its statement, so the files are complete
    // before ReadSystemFacts opens them. The second processor has another vendor to show that the
    // first entry is the one reported.
    std::ofstream(proc.Path() / "cpuinfo") << "processor\t: 0\nvendor_id\t: GenuineIntel\n"
                                              "model name\t: Intel(R) Core(TM) i5\ncpu MHz\t\t: 2399.6\n"
                                              "fdiv_bug\t: no\nflags\t\t: fpu mmx sse sse2 pni ssse3 sse4_1 lm nx\n"
                                              "\nprocessor\t: 1\nvendor_id\t: Other\n";
    std::ofstream(proc.Path() / "meminfo") << "MemTotal:       16384000 kB\nMemFree:  100 kB\n"
                                              "MemAvailable:    8192000 kB\n";
    std::ofstream(proc.Path() / "os-release") << "NAME=\"Debian GNU/Linux\"\nVERSION=\"12 (bookworm)\"\n";
    app::ReportFacts facts;
    facts.System = app::ReadSystemFacts(proc.Path(), proc.Path() / "os-release");
    // Set by hand so that the version part of the system line is the same on every machine. Build
    // is printed in hexadecimal: 26 becomes 1a.
    facts.System.Major = 6;
    facts.System.Minor = 1;
    facts.System.Build = 26;
    facts.System.ServicePack = "#1 SMP";
    facts.Modules = std::vector<app::LoadedModule>{{0x7f001000, "/usr/lib/libz.so.1"}};
    facts.Screen = {.Width = 1920, .Height = 1080, .Depth = 24};
    facts.ActiveControls = {"QLineEdit \"\"", "TMain \"Orvanta\""};
    facts.LogTail = {"Baza danych przeindeksowana przy otwarciu."};
    app::CrashInfo info;
    info.Stack = {"orvanta(main+0x10) [0x401000]"};
    info.StackTime = "14.12.2026 05:00";

    // The numbers are derived: 2399.6 MHz rounds to 2400, 16384000 kB / 1024 gives 16000, and the
    // free figure 8000 comes from MemAvailable (8192000 / 1024), not from MemFree. The flag pni
    // appears as SSE3, sse4_1 as SSE4B, lm as 64 bits and nx as DEP.
    const std::vector<std::string> expected = {
        "Stos, wygenerowany 14.12.2026 05:00",
        "orvanta(main+0x10) [0x401000]",
        std::string(78, '-'),
        "System   : Debian GNU/Linux 12 (bookworm), Wersja: 6.1, Build: 1a, \"#1 SMP\"",
        "Procesor: GenuineIntel, Intel(R) Core(TM) i5, 2400 MHz MMX SSE SSE2 SSE3 SSSE3 SSE4B 64 bits DEP",
        "Pamięć: 16000; wolna 8000",
        "Ekran  : 1920x1080 pikseli, 24 bpp",
        std::string(78, '-'),
        "Załadowane moduły:",
        "[7f001000] /usr/lib/libz.so.1",
        "           (brak informacji o wersji)",
        std::string(78, '-'),
        "Hierarchia zaznaczonych kontrolek:",
        "QLineEdit \"\"",
        "TMain \"Orvanta\"",
        std::string(78, '-'),
        "Ostatnie wpisy dziennika programu:",
        "Baza danych przeindeksowana przy otwarciu.",
        std::string(78, '-'),
    };
    std::vector<std::string> got;
    for (const auto& line : app::CrashReportBlocks(info, facts))
        got.push_back(Utf8(line));
    EXPECT_EQ(got, expected);

    // Without a stack, modules, a focused control or a log only the system
    // block stays.
    facts.Modules.reset();
    facts.ActiveControls.clear();
    facts.LogTail.clear();
    // Five lines are the system, processor, memory and screen lines plus the closing rule; an
    // empty section drops its heading and its rule as well.
    EXPECT_EQ(app::CrashReportBlocks({}, facts).size(), 5u);
}

// The time is a day number whose fraction is the time of day: 46370.5 is noon on 14.12.2026 and
// 46371.25 is 06:00 the next day. The second call must add to the file, not replace it, and the
// stamp line is padded with = to the 78 columns of the rules.
TEST(CrashReport, LogIsAppendedWithAStampPerReport)
{
    test::TempDir dir;
    const auto log = dir.Path() / "błędy.log";
    app::AppendCrashLog(log, "Pierwszy.", 46370.5);
    app::AppendCrashLog(log, "Drugi.", 46371.25);
    const std::string text = test::ReadFileBytes(log);
    const std::string rule(78, '=');
    std::string stamp1 = "===== 14.12.2026 12:00 ";
    stamp1.resize(78, '=');
    std::string stamp2 = "===== 15.12.2026 06:00 ";
    stamp2.resize(78, '=');
    EXPECT_EQ(text, rule + "\r\n" + stamp1 + "\r\n" + rule + "\r\nPierwszy.\r\n" + rule + "\r\n" + stamp2 + "\r\n" +
                        rule + "\r\nDrugi.\r\n");
}

// A fatal signal in a forked child leaves its name and stack for the next start.
TEST(CrashReport, FatalSignalLeavesThePendingCrash)
{
    test::TempDir dir;
    const auto pending = dir.Path() / "crash-pending.txt";
    // The handler is installed and the signal raised in a child process, so the test runner
    // survives and keeps its own signal handling.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        app::InstallFatalSignalHandler(pending);
        raise(SIGSEGV);
        // Reached just if the signal failed to end the child; the normal exit then fails
        // WIFSIGNALED below. _exit also keeps the child from running the parent's exit handlers.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    const auto crash = app::TakePendingCrash(pending);
    ASSERT_TRUE(crash.has_value());
    EXPECT_EQ(crash->ClassName, "SIGSEGV");
    EXPECT_EQ(Utf8(crash->Message), "Program został przerwany przez sygnał SIGSEGV.");
    EXPECT_GE(crash->Stack.size(), 2u);
    EXPECT_FALSE(crash->StackTime.empty());
    EXPECT_FALSE(std::filesystem::exists(pending));
    // Taking the crash removes its file, so one crash is reported at one start and a second call
    // finds nothing.
    EXPECT_FALSE(app::TakePendingCrash(pending).has_value());
}

// Records each call instead of opening a window. whileShown runs inside ShowCrash, which lets a
// test act at the moment when the reporter still regards the window as open.
class RecordingCrashWindow : public app::CrashWindow {
public:
    app::CrashReporter* reporter = nullptr;
    std::vector<app::CrashInfo> shown;
    std::vector<std::string> plain;
    std::function<void()> whileShown;
    void ShowCrash(const app::CrashInfo& info) override
    {
        shown.push_back(info);
        if (whileShown)
            whileShown();
    }
    void ShowPlainMessage(const std::string& text) override { plain.push_back(text); }
};

TEST(CrashReport, WorkerThreadErrorReachesTheWindowOnTheMainThread)
{
    RecordingCrashWindow window;
    app::CrashReporter reporter(window);
    std::thread::id shownOn;
    window.whileShown = [&shownOn] { shownOn = std::this_thread::get_id(); };
    bool finished = true;
    std::thread worker([&] {
        finished =
            app::RunReportingErrors(reporter, "wysyłanie FTP"_w, [] { throw std::runtime_error("Connection reset"); });
    });
    // After the join the worker's write to finished can be read here. The report itself still
    // waits for the main thread, so qWaitFor has to run the event loop before the window sees it.
    worker.join();
    EXPECT_FALSE(finished);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.shown.empty(); }));
    EXPECT_EQ(shownOn, std::this_thread::get_id());
    EXPECT_EQ(window.shown[0].Message, "Connection reset");
    EXPECT_EQ(window.shown[0].ThreadDescription, "wysyłanie FTP"_w);
    EXPECT_EQ(window.shown[0].ClassName, "std::runtime_error");
}

// The second report is made from within the first ShowCrash call. It must not open another window:
// its text goes to ShowPlainMessage with the full stop added, and the reporter is free again once
// the outer Report returns.
TEST(CrashReport, ErrorWhileTheWindowIsUpGetsThePlainMessage)
{
    RecordingCrashWindow window;
    app::CrashReporter reporter(window);
    window.whileShown = [&] {
        app::CrashInfo second;
        second.Message = "Drugi błąd"_w;
        reporter.Report(second);
    };
    app::CrashInfo first;
    first.Message = "Pierwszy";
    reporter.Report(first);
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.plain, std::vector<std::string>{"Drugi błąd."_w});
    EXPECT_FALSE(reporter.Showing());
}

}  // namespace
