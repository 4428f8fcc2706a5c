/*
 * Runs print jobs against a recording spool, so what would reach a printer can be inspected
 * without one. For each item the job calls the prepare callback, which names the HTML file and
 * sets the options; the item then becomes a PDF in the job's own folder and is sent to the spool.
 * The callbacks can skip an item or end the job, and the result tells how it ended. The PDFs must
 * be read while the job lives, because its folder goes with it.
 */
#include "output/print/my_print.h"

#include "pdf_tools.h"
#include "platform/printers.h"
#include "platform/win1250.h"
#include "test_env.h"
#include "test_paths.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace orv;
using namespace orv::literals;
using output::TMyPrint;
using output::TPreparedPage;
using output::TPrintOutcome;

const fs::path kInvoice = fs::path(ORV_TEST_DATA_DIR) / "invoice.html";

// The printer list and the default are functions handed to the job, so the tests do not depend on
// the printers installed on the machine.
output::PrinterChoice TwoPrinters()
{
    return {.Names =
                [] {
                    return std::vector<std::string>{"Biuro", "Magazyn"};
                },
            .DefaultName = [] { return std::string("Biuro"); }};
}

TEST(MyPrint, EachItemGoesToTheChosenPrinterAsAPdfWithItsFooterAndTheDefaultStays)
{
    ORV_REQUIRE_POPPLER();
    test::TempHome home;
    platform::TRecordingPrintSpool spool;
    TMyPrint job(spool, TwoPrinters());
    job.SetOnPreparePage([](int index, TPreparedPage& page) {
        page.Caption = "Faktura VAT";
        page.HtmlFile = kInvoice;
        page.Options.Copies = 2;
        // The invoice fills one page, so "1/2" in the first item can come only from the numbers
        // given here, while &p/&P in the second yields the file's own "1/1".
        page.Options.Footer = index == 0 ? output::InvoicePageFooter(1, 2) : "&b &p/&P";
    });

    // "Magazyn" is not the default printer, which shows that the chosen name wins.
    const output::TPrintResult result = job.PrintHtml(2, "Magazyn");
    ASSERT_TRUE(result.Ok()) << result.Message;
    ASSERT_EQ(spool.Jobs().size(), 2U);
    for (const platform::PrintJobRequest& sent : spool.Jobs()) {
        EXPECT_EQ(sent.Printer, "Magazyn");
        EXPECT_EQ(sent.Copies, 2);
        EXPECT_EQ(sent.Title, "Faktura VAT");
        EXPECT_EQ(sent.File.parent_path(), job.TempFolder());
    }
    const std::string first = test::PdfText(spool.Jobs()[0].File);
    EXPECT_TRUE(std::regex_search(first, std::regex("1/2 +Ciąg dalszy faktury na następnej stronie »"))) << first;
    EXPECT_NE(first.find("Razem brutto: 799,50 zł"), std::string::npos);
    EXPECT_NE(test::PdfText(spool.Jobs()[1].File).find("1/1"), std::string::npos);

    // The job never touches the user's printer choices.
    EXPECT_FALSE(fs::exists(home.Path() / ".cups" / "lpoptions"));
    EXPECT_FALSE(fs::exists(home.Path() / ".cups"));
}

TEST(MyPrint, SkippedStoppedAndUnpreparedItems)
{
    test::TempHome home;
    // Items are numbered from 0, so -1 matches none. Skipping item 0 still prints item 1 and ends
    // as Printed with one job. Stopping at item 1 leaves item 0 already sent, so the outcome is
    // Stopped with one job. A stop from the progress callback comes before anything is sent.
    const struct {
        const char* name;
        int stopAt;      // Continue goes false at this item
        int skip;        // this item is skipped
        bool userStops;  // the progress answers "stop" at once
        TPrintOutcome outcome;
        size_t jobs;
    } cases[] = {
        {"skip the original", -1, 0, false, TPrintOutcome::Printed, 1},
        {"renderer failed on the second", 1, -1, false, TPrintOutcome::Stopped, 1},
        {"user pressed stop", -1, -1, true, TPrintOutcome::Stopped, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::TRecordingPrintSpool spool;
        TMyPrint job(spool, TwoPrinters());
        job.SetOnPreparePage([&c](int index, TPreparedPage& page) {
            page.HtmlFile = kInvoice;
            page.Continue = index != c.stopAt;
            page.Skip = index == c.skip;
        });
        // Returning true lets the job go on.
        job.SetOnProgress([&c](int, int, const std::string&) { return !c.userStops; });
        // An empty printer name means the default, which the loop below checks as "Biuro".
        EXPECT_EQ(job.PrintHtml(2, "").Outcome, c.outcome);
        EXPECT_EQ(spool.Jobs().size(), c.jobs);
        for (const auto& sent : spool.Jobs())
            EXPECT_EQ(sent.Printer, "Biuro");
    }
}

TEST(MyPrint, NoSuchPrinterAndAFileThatCannotBeLoaded)
{
    test::TempHome home;
    platform::TRecordingPrintSpool spool;
    TMyPrint none(spool,
                  {.Names = [] { return std::vector<std::string>{}; }, .DefaultName = [] { return std::string(); }});
    none.SetOnPreparePage([](int, TPreparedPage& page) { page.HtmlFile = kInvoice; });
    const output::TPrintResult noPrinter = none.PrintHtml(1, "");
    EXPECT_EQ(noPrinter.Outcome, TPrintOutcome::NoPrinter);
    EXPECT_EQ(noPrinter.Message, "Aby można było drukować, należy zainstalować drukarkę."_w);
    // Naming a printer does not help when the list is empty.
    EXPECT_EQ(none.PrintHtml(1, "Nieznana").Outcome, TPrintOutcome::NoPrinter);

    TMyPrint job(spool, TwoPrinters());
    job.SetOnPreparePage([&home](int, TPreparedPage& page) { page.HtmlFile = home.Path() / "brak.html"; });
    EXPECT_EQ(job.PrintHtml(1, "Biuro").Outcome, TPrintOutcome::Failed);
    // Both jobs share this spool, so its being empty shows that none of the three attempts sent
    // anything.
    EXPECT_TRUE(spool.Jobs().empty());
}

TEST(MyPrint, PdfFilesLiveInAPrivateFolderRemovedWithTheJob)
{
    test::TempDir runtime;
    test::EnvGuard env;
    // Set before the jobs are made, since their folders are expected directly under this one.
    env.Set("XDG_RUNTIME_DIR", runtime.Path().string());
    platform::TRecordingPrintSpool spool;
    // Kept outside the inner block so that the paths can still be checked after both jobs are
    // destroyed.
    fs::path folder, other;
    {
        TMyPrint job(spool, TwoPrinters());
        TMyPrint second(spool, TwoPrinters());
        folder = job.TempFolder();
        other = second.TempFolder();
        EXPECT_EQ(folder.parent_path(), runtime.Path());
        EXPECT_NE(folder, other);
        // The word struct is needed because stat also names the function called below.
        struct stat status {};
        ASSERT_EQ(stat(folder.c_str(), &status), 0);
        // Only the owner may enter the folder; the mask leaves out the file type bits that st_mode
        // also holds.
        EXPECT_EQ(status.st_mode & 0777U, 0700U);
        EXPECT_EQ(folder.filename().string().rfind("orvanta-print-", 0), 0U);
    }
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(fs::exists(other));
}

}  // namespace
