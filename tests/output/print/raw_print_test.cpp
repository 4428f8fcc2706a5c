/*
 * Sends bytes through RawPrintDocument to a private CUPS scheduler and compares them with what its
 * queues deliver over TCP, so the choice of printer, the spool and the temporary data file are
 * tested together. Failures are told apart by exception type: a printer that cannot be found
 * raises the derived error, a document that is not taken the base one. The last test replaces the
 * CUPS spool with a small fake and needs no scheduler.
 */
#include "output/print/raw_print.h"

#include "platform/print_spool.h"
#include "platform/win1250.h"
#include "private_cups.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace orv;
using namespace orv::literals;
using output::ERAWPrintError;
using output::ERAWPrintErrorPrinterName;
using output::RawPrintDocument;

// Printer codes, a Mazovia "ą" (0x86), a no-break space, NUL, 0xFF, CR LF and
// a form feed: whatever a text printer is sent must arrive as it was.
std::string PrinterBytes()
{
    // A hex escape swallows every hex digit after it; @, G and H end it here, while a letter such
    // as B or F would become part of the code.
    std::string bytes = "\x1b@\x1bGFaktura nr 7/2024\x1bH\r\nKwota:\xa0\x86\r\n";
    // The length is given because the first byte is NUL, which would otherwise end the literal at
    // once.
    bytes += std::string("\x00\x01\x7f\xff", 4);
    // The counter is an int: an unsigned char could not reach 256 and the loop would not end.
    for (int c = 0; c < 256; ++c)
        bytes += static_cast<char>(c);
    return bytes + "\x0c";
}

// A private scheduler with the raw queues "Tekstowa" and "Laserowa" and no
// default printer; the job's data file goes to a temporary folder of the
// test's own.
class RawPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, as a failed ASSERT below does.
        if (!fs::exists("/usr/sbin/cupsd"))
            GTEST_SKIP() << "cupsd is not installed";
        ASSERT_TRUE(cups_.Started()) << cups_.Problem();
        text_ = cups_.AddRawQueue("Tekstowa");
        laser_ = cups_.AddRawQueue("Laserowa");
        ASSERT_TRUE(text_ && laser_);
        env_.Set("TMPDIR", temp_.Path().string());
    }

    // Members are built from the top down and destroyed in reverse: the private home is there
    // before the scheduler starts, and the environment is restored before the temporary folder
    // goes.
    test::TempHome home_;
    test::PrivateCups cups_;
    // Both listeners belong to cups_; these are plain views of them.
    test::RawPrinterListener* text_ = nullptr;
    test::RawPrinterListener* laser_ = nullptr;
    test::TempDir temp_{"orv-raw-temp"};
    test::EnvGuard env_;
    platform::TCupsPrintSpool spool_;
};

TEST_F(RawPrint, TheBytesReachTheNamedPrinterUnchangedAsOneJobAndNoDataFileStays)
{
    const std::string data = PrinterBytes();
    RawPrintDocument(spool_, {}, "Tekstowa", "Wydruk tekstowy Żuraw"_w, data);

    const std::vector<std::string> received = text_->WaitForJobs(1);
    // Stops the test here when nothing arrived in time, since received[0] needs an element.
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0], data);
    EXPECT_EQ(test::PrivateCups::JobTitles("Tekstowa"), std::vector<std::string>{"Wydruk tekstowy Żuraw"});
    EXPECT_TRUE(test::PrivateCups::JobTitles("Laserowa").empty());
    EXPECT_TRUE(laser_->Jobs().empty());
    EXPECT_TRUE(fs::is_empty(temp_.Path()));
}

TEST_F(RawPrint, WithoutANameTheDefaultPrinterTakesTheJob)
{
    ASSERT_TRUE(cups_.SetDefault("Laserowa"));
    RawPrintDocument(spool_, {}, "", "Orvanta", "KP 1/2024\r\n\x0c");

    const std::vector<std::string> received = laser_->WaitForJobs(1);
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0], "KP 1/2024\r\n\x0c");
    EXPECT_TRUE(test::PrivateCups::JobTitles("Tekstowa").empty());
}

TEST_F(RawPrint, AMissingPrinterOrARefusedJobRaisesItsOwnErrorAndPrintsNothing)
{
    // A queue that refuses new jobs: the spool does not take the document.
    ASSERT_TRUE(cups_.Reject("Tekstowa"));
    struct Case {
        const char* what;
        std::string printer;
        // True where the derived ERAWPrintErrorPrinterName is expected, false for the base type
        // alone.
        bool printerNameError;
        std::string message;
    };
    // The first row depends on SetUp leaving the scheduler without a default and on PrivateCups
    // clearing LPDEST and PRINTER.
    const Case cases[] = {
        {"no printer given and no default", "", true, "No default printer found."},
        {"a printer the system does not have", "Igłowa"_w, true, "The printer \"Igłowa\" is not available."_w},
        {"a printer that refuses the job", "Tekstowa", false, "Error printing the document \"Paragon 12\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            RawPrintDocument(spool_, {}, c.printer, "Paragon 12", "abc");
            ADD_FAILURE() << "printed";
        } catch (const ERAWPrintError& error) {
            EXPECT_EQ(error.what(), c.message);
            // The cast gives null for the base error, so the third row also fails if a refused job
            // is reported as a printer problem.
            EXPECT_EQ(dynamic_cast<const ERAWPrintErrorPrinterName*>(&error) != nullptr, c.printerNameError);
        }
    }
    EXPECT_TRUE(test::PrivateCups::JobTitles("Tekstowa").empty());
    EXPECT_TRUE(test::PrivateCups::JobTitles("Laserowa").empty());
    EXPECT_TRUE(fs::is_empty(temp_.Path()));
}

TEST(RawPrintSpool, AJobTheSpoolDoesNotTakeWholeFailsAsADocumentError)
{
    // The spool's own explanation goes to the log; the caller gets the
    // document's error.
    class RefusingSpool : public platform::TPrintSpool {
    public:
        platform::PrintJobResult Submit(const platform::PrintJobRequest& job) override
        {
            format = job.Format;
            return {.Ok = false, .Message = "Zapisano tylko część danych."_w};
        }
        // Starts at another format, so the check for kRaw at the end also proves that Submit was
        // called.
        platform::PrintJobFormat format = platform::PrintJobFormat::kPdf;
    } spool;
    try {
        // The default name answers the empty printer name, which leaves the refusal in Submit as
        // the cause of the error.
        RawPrintDocument(spool, {.Names = {}, .DefaultName = [] { return std::string("Biuro"); }}, "", "Dowód"_w, "x");
        // The derived type has to be caught first; the base handler would take it too and hide the
        // wrong kind of error.
        ADD_FAILURE() << "printed";
    } catch (const ERAWPrintErrorPrinterName& error) {
        ADD_FAILURE() << "a printer error: " << error.what();
    } catch (const ERAWPrintError& error) {
        EXPECT_EQ(error.what(), "Error printing the document \"Dowód\"."_w);
    }
    EXPECT_EQ(spool.format, platform::PrintJobFormat::kRaw);
}

}  // namespace
