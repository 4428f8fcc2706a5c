/*
 * Runs printer listing, the choice of a default and the print spool against a real CUPS scheduler,
 * started afresh for each test. SetUp works in a fixed order: write the configuration, start
 * cupsd, wait for its socket, point the client library at it, then add the queues, which needs a
 * scheduler that already answers. TearDown stops the scheduler. The spool test asks the scheduler
 * itself which queue holds a job instead of relying on the result of Submit alone.
 */
#include "platform/printers.h"

#include "platform/print_spool.h"
#include "platform/process_launcher.h"

#include "../common/test_env.h"

#include <gtest/gtest.h>

#include <cups/cups.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using namespace orv::platform;

namespace {

// A private CUPS scheduler on a socket of its own, with two raw queues; the
// client library of this process is pointed at it.
class PrintersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // After a skip cupsd_ is still -1, so TearDown has no process to stop.
        if (!fs::exists("/usr/sbin/cupsd") || !fs::exists("/usr/sbin/lpadmin"))
            GTEST_SKIP() << "cupsd is not installed";
        const fs::path root = dir_.Path();
        for (const char* sub : {"spool/tmp", "cache", "state", "log", "client"})
            fs::create_directories(root / sub);
        // Opened to all users, so that access does not depend on the account under which the
        // scheduler runs its helpers.
        fs::permissions(root, fs::perms::all);
        socket_ = root / "cups.sock";
        // An absolute path after Listen makes a Unix domain socket, so no TCP port is taken. The
        // temporary stream closes at the end of the statement, which puts the whole file on disk
        // before cupsd reads it.
        std::ofstream(root / "cupsd.conf") << "Listen " << socket_.string()
                                           << "\nLogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                              "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                              // Every operation open to everyone, so that a scheduler
                                              // run by a user who is not root lets that user add queues.
                                              "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                              "</Policy>\n";
        // Spool, state, cache and logs are all moved below the scratch folder. Only the programs
        // and data files come from the installed CUPS.
        std::ofstream(root / "cups-files.conf")
            << "ServerRoot " << root.string() << "\nRequestRoot " << (root / "spool").string() << "\nStateDir "
            << (root / "state").string() << "\nCacheDir " << (root / "cache").string() << "\nTempDir "
            << (root / "spool/tmp").string() << "\nErrorLog " << (root / "log/error_log").string() << "\nAccessLog "
            << (root / "log/access_log").string() << "\nPageLog " << (root / "log/page_log").string()
            << "\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n";
        // With -f cupsd stays in the foreground, so cupsd_ is the scheduler's own process id. Had
        // it gone to the background, TearDown would signal a process that had already ended.
        ASSERT_TRUE(StartChildProcess({"/usr/sbin/cupsd", "-f", "-c", (root / "cupsd.conf").string(), "-s",
                                       (root / "cups-files.conf").string()},
                                      {}, cupsd_));
        // At most 500 waits of 10 ms, about 5 s, for the socket to appear.
        for (int i = 0; i < 500 && !fs::exists(socket_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(fs::exists(socket_)) << "cupsd did not start";

        env_.Set("CUPS_SERVER", socket_.string());
        env_.Set("CUPS_SERVERROOT", (root / "client").string());
        // CUPS takes a default printer from LPDEST or PRINTER, so a value from the user's session
        // would upset the checks of the default.
        env_.Set("LPDEST", std::nullopt);
        env_.Set("PRINTER", std::nullopt);
        cupsSetServer(nullptr);  // read CUPS_SERVER again
        // No driver is named, which makes the queues raw. The place of -E matters to lpadmin:
        // after -p it enables the queue and lets it accept jobs, before -p it would ask for
        // encryption.
        for (const char* name : {"Drukarka_A", "Druk_B"})
            ASSERT_TRUE(
                Run({"/usr/sbin/lpadmin", "-h", socket_.string(), "-p", name, "-E", "-v", "socket://127.0.0.1:9"}));
    }
    void TearDown() override
    {
        if (cupsd_ > 0) {
            ::kill(cupsd_, SIGTERM);
            int code = 0;
            // Waits without a limit, so that the scheduler is reaped and no longer writes to its
            // folders when the fixture's members are destroyed.
            WaitForProcess(cupsd_, -1, code);
        }
        // Drops the remembered server name, so that later code in this process does not go on
        // using this test's socket.
        cupsSetServer(nullptr);
    }
    static bool Run(const std::vector<std::string>& args)
    {
        pid_t pid = -1;
        int code = -1;
        // True only if the program started, ended within 30 s and returned 0.
        return StartChildProcess(args, {}, pid) && WaitForProcess(pid, 30000, code) && code == 0;
    }

    orv::test::TempHome home_;
    orv::test::TempDir dir_{"orv-cups"};
    orv::test::EnvGuard env_;
    fs::path socket_;
    // -1 until SetUp has started the scheduler.
    pid_t cupsd_ = -1;
};

TEST_F(PrintersTest, ListAndChooseTheDefault)
{
    std::vector<std::string> names = PrinterNames();
    // Sorted because the order of the list is not part of the check. '_' comes before 'a' in
    // ASCII, so Druk_B precedes Drukarka_A.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Druk_B", "Drukarka_A"}));
    EXPECT_EQ(DefaultPrinterName(), "");

    ASSERT_TRUE(SetDefaultPrinter("Drukarka_A"));
    EXPECT_EQ(DefaultPrinterName(), "Drukarka_A");
    ASSERT_TRUE(SetDefaultPrinter("Druk_B"));
    EXPECT_EQ(DefaultPrinterName(), "Druk_B");
    // An unknown queue is refused and the earlier choice stays in force.
    EXPECT_FALSE(SetDefaultPrinter("Brak"));
    EXPECT_EQ(DefaultPrinterName(), "Druk_B");
}

TEST_F(PrintersTest, NoServerNoPrinters)
{
    env_.Set("CUPS_SERVER", (dir_.Path() / "brak.sock").string());
    // The client library remembers the server, so a changed CUPS_SERVER counts only after this
    // call.
    cupsSetServer(nullptr);
    EXPECT_TRUE(PrinterNames().empty());
    EXPECT_EQ(DefaultPrinterName(), "");
    EXPECT_FALSE(SetDefaultPrinter("Druk_B"));
}

// Counts the jobs with this title on one queue. The 0 asks for the jobs of all users, and
// CUPS_WHICHJOBS_ALL includes finished ones, so a job that ends before the query is still found. A
// failed query gives a negative count, which skips the loop and returns 0.
int JobsOn(const char* queue, const std::string& title)
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ALL);
    int matching = 0;
    for (int i = 0; i < count; ++i)
        if (title == jobs[i].title)
            ++matching;
    cupsFreeJobs(count, jobs);
    return matching;
}

TEST_F(PrintersTest, SpoolPrintsOnTheChosenQueueAndLeavesTheDefault)
{
    // The scheduler's own default, so that the check does not rest on the
    // user's options file.
    ASSERT_TRUE(Run({"/usr/sbin/lpadmin", "-h", socket_.string(), "-d", "Drukarka_A"}));
    ASSERT_EQ(DefaultPrinterName(), "Drukarka_A");
    const fs::path file = dir_.Path() / "wydruk.pdf";
    std::ofstream(file) << "%PDF-1.4\n%%EOF\n";

    TCupsPrintSpool spool;
    const PrintJobResult sent = spool.Submit({.Printer = "Druk_B", .File = file, .Title = "Faktura 7", .Copies = 2});
    ASSERT_TRUE(sent.Ok) << sent.Message;
    // Two copies are still one job, since the number of copies is a property of the job.
    EXPECT_EQ(JobsOn("Druk_B", "Faktura 7"), 1);
    EXPECT_EQ(JobsOn("Drukarka_A", "Faktura 7"), 0);
    EXPECT_EQ(DefaultPrinterName(), "Drukarka_A");
    // CUPS keeps a user's own default in this file. Submit must name the queue for the one job and
    // not write a new default here.
    EXPECT_FALSE(fs::exists(home_.Path() / ".cups" / "lpoptions"));

    // A text printer's job goes as raw bytes to the chosen queue as well.
    const fs::path text = dir_.Path() / "paragon.txt";
    std::ofstream(text) << "KP 1/2024\r\n";
    const PrintJobResult raw = spool.Submit(
        {.Printer = "Druk_B", .File = text, .Title = "Dowod KP", .Copies = 1, .Format = PrintJobFormat::kRaw});
    ASSERT_TRUE(raw.Ok) << raw.Message;
    EXPECT_EQ(JobsOn("Druk_B", "Dowod KP"), 1);
    EXPECT_EQ(JobsOn("Drukarka_A", "Dowod KP"), 0);

    const PrintJobResult missing = spool.Submit({.Printer = "Brak", .File = file, .Title = "Faktura 8", .Copies = 1});
    EXPECT_FALSE(missing.Ok);
    EXPECT_FALSE(missing.Message.empty());
    // Lets a caller tell an unknown printer from other failures, such as the refusing queue below.
    EXPECT_TRUE(missing.NoSuchPrinter);

    // A queue that refuses jobs exists: the job fails, the printer is there.
    ASSERT_TRUE(Run({"/usr/sbin/cupsreject", "-h", socket_.string(), "Druk_B"}));
    const PrintJobResult refused = spool.Submit({.Printer = "Druk_B", .File = file, .Title = "Faktura 9", .Copies = 1});
    EXPECT_FALSE(refused.Ok);
    EXPECT_FALSE(refused.NoSuchPrinter);
}

}  // namespace
