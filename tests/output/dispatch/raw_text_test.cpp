/*
 * Prints a receipt in printer codes through OutputEntry and a private CUPS scheduler, then checks
 * which of two raw queues received it. Each case sets the stored printer and the scheduler's
 * default before printing, and both queues are looked at afterwards: the expected one must hold
 * the exact bytes under the program's title, the other must have no job. When no printer can be
 * found, the call has to throw and both queues stay empty.
 */
#include "output/dispatch/output_entry.h"
#include "output/print/raw_print.h"

#include "param_names.h"
#include "platform/print_spool.h"
#include "platform/win1250.h"
#include "private_cups.h"
#include "store/text_ini_file.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace orv;
using namespace orv::literals;

// The printer a text printout reaches: the one chosen in the settings when
// the system has it, else the default printer.
struct TextPrinterCase {
    const char* what;
    // "drukowanie"/"drukarka" (UTF-8); empty: none stored.
    std::string chosen;
    // The scheduler's default printer; empty: none.
    std::string defaultPrinter;
    // The queue that gets the job; empty: none, the printout fails with
    // "No default printer found.".
    std::string reached;
};

// GoogleTest finds this by the argument's type and shows the case's words in its messages instead
// of the raw bytes of the struct.
void PrintTo(const TextPrinterCase& c, std::ostream* out) { *out << c.what; }

class TextPrinterChoice : public ::testing::TestWithParam<TextPrinterCase> {};

TEST_P(TextPrinterChoice, TheTextGoesWholeToThePrinterTitledWithTheProgram)
{
    // The test needs a real scheduler, so a machine without one skips it and doesn't report a
    // failure.
    if (!fs::exists("/usr/sbin/cupsd"))
        GTEST_SKIP() << "cupsd is not installed";
    const TextPrinterCase& c = GetParam();
    test::TempHome home;
    test::PrivateCups cups;
    ASSERT_TRUE(cups.Started()) << cups.Problem();
    const std::vector<std::string> queues{"Tekstowa", "Laserowa"};
    std::vector<test::RawPrinterListener*> listeners;
    for (const std::string& queue : queues) {
        listeners.push_back(cups.AddRawQueue(queue));
        ASSERT_TRUE(listeners.back()) << queue;
    }
    // The queues must exist by now, since the default names one of them.
    if (!c.defaultPrinter.empty()) {
        ASSERT_TRUE(cups.SetDefault(c.defaultPrinter));
    }

    store::TTextIniFile settings{fs::path()};
    // The settings hold Windows-1250, and "Igłowa" has a letter that differs between the
    // encodings. When nothing was chosen the key is not written at all, which is not the same as
    // an empty value.
    if (!c.chosen.empty())
        settings.WriteString("drukowanie", "drukarka", platform::Utf8ToWin1250(c.chosen));
    platform::TCupsPrintSpool spool;
    output::OutputEntry entry(
        {.Settings = [&settings]() -> store::TBiggerIniFile* { return &settings; }, .Spool = &spool});

    // A receipt in printer codes with a Mazovia "ł" (0x92) and a form feed.
    const std::string text = "\x1b@\x1bW1PARAGON\x1bW0\r\nCena:\xa0 12,50 z\x92\r\n\x0c";
    if (c.reached.empty()) {
        try {
            entry.PrintRawText(text);
            // Reached only if the printing didn't throw, which would otherwise pass in silence.
            ADD_FAILURE() << "printed";
        } catch (const output::ERAWPrintErrorPrinterName& error) {
            EXPECT_STREQ(error.what(), "No default printer found.");
        }
    } else {
        entry.PrintRawText(text);
    }

    for (size_t i = 0; i < queues.size(); ++i) {
        SCOPED_TRACE(queues[i]);
        // With an empty reached no queue matches, so both take the other branch and must have no
        // job.
        if (queues[i] == c.reached) {
            // The scheduler delivers in its own time after the printing call, so the bytes are
            // waited for.
            const std::vector<std::string> received = listeners[i]->WaitForJobs(1);
            ASSERT_EQ(received.size(), 1U);
            EXPECT_EQ(received[0], text);
            EXPECT_EQ(test::PrivateCups::JobTitles(queues[i]), std::vector<std::string>{"Orvanta"});
        } else {
            EXPECT_TRUE(test::PrivateCups::JobTitles(queues[i]).empty());
        }
    }
}

// "Igłowa" is not among the two queues, so it plays the removed printer. Test names may hold only
// letters, digits and underscores, which is why the wording goes through ParamName.
INSTANTIATE_TEST_SUITE_P(
    RawText, TextPrinterChoice,
    ::testing::Values(TextPrinterCase{"the chosen text printer is installed", "Tekstowa", "Laserowa", "Tekstowa"},
                      TextPrinterCase{"the chosen printer is installed and there is no default", "Tekstowa", "",
                                      "Tekstowa"},
                      TextPrinterCase{"the chosen printer was removed", "Igłowa", "Laserowa", "Laserowa"},
                      TextPrinterCase{"none chosen", "", "Laserowa", "Laserowa"},
                      TextPrinterCase{"the chosen printer was removed and there is no default", "Igłowa", "", ""}),
    [](const ::testing::TestParamInfo<TextPrinterCase>& info) { return test::ParamName(info.param.what); });

}  // namespace
