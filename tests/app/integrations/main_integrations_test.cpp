/*
 * Drives receipt printing, the start of the REGON lookup program and the restore point made on
 * exit against simulated surroundings, and compares what reached them with exact expected values.
 * For receipts, a source built by Receipt goes with a printer selector through PrintFiscalReceipt;
 * the simulated Posnet logs its calls, the bench collects prompts and RecordingProgress keeps the
 * progress texts. A refusal is judged by the returned result, the prompts and the call log
 * together. Each receipt test builds its own printer, so no calls carry over from one test to the
 * next.
 */
#include "app/integrations/main_integrations.h"
#include "app/session/session.h"
#include "app_test_support.h"
#include "fiscal_test_support.h"
#include "platform/win1250.h"
#include "util/dates/date_time.h"

#include <gtest/gtest.h>

namespace {

using namespace orv::literals;
using orv::app::FiscalReceiptSource;
using orv::app::ReceiptPosition;

// Openings and closings go into one list, so a test can check their order as well as their texts.
class RecordingProgress : public orv::app::ProgressDisplay {
public:
    void Open(const std::string& caption, const std::string& text) override { events.push_back(caption + "|" + text); }
    void Close() override { events.push_back("close"); }
    std::vector<std::string> events;
};

// The header values have a form that printing must change: the key "202403PA 12/03/2024" reaches
// CloseReceipt as "PA 12/03/2024", without its first six characters, and the padded, dashed NIP is
// sent as 5260250995. The expected calls below depend on these texts, so a change here needs a
// matching one there.
FiscalReceiptSource Receipt(std::vector<ReceiptPosition> positions)
{
    return {.DocumentKey = "202403PA 12/03/2024",
            .PaymentMethod = "gotówka"_w,
            .BuyerNip = "  526-025-09-95 ",
            .Positions = std::move(positions),
            .PrintoutTitle = "Paragon"};
}

// The selector with the simulated Posnet installed, rates 23% and 8%.
struct PosnetInstalled {
    PosnetInstalled()
    {
        // The rates go into the setup of the printer selected at that moment, so the vendor has to
        // be chosen first.
        selector.SelectVendor("Posnet");
        selector.Printer()->Setup().AddVatRate("23%", false, orv::Currency::FromUnits(23));
        selector.Printer()->Setup().AddVatRate("8%", false, orv::Currency::FromUnits(8));
    }
    // Leaves out port openings and status queries, so the expected lists do not depend on how
    // often the printer is opened or asked for its state.
    std::vector<std::string> ReceiptCalls() const
    {
        std::vector<std::string> calls;
        for (const std::string& call : bench.posnet.Calls()) {
            if (!call.starts_with("OpenPort") && !call.starts_with("Status"))
                calls.push_back(call);
        }
        return calls;
    }

    // Must stay declared before the selector: members are built in this order and the selector's
    // initialiser already calls bench.Environment(). Destruction runs the other way, so the bench
    // outlives the selector.
    orv::test::FiscalBench bench;
    orv::app::TFiscalPrinterSelector selector{bench.Environment()};
};

TEST(FiscalReceipt, ThePrinterGetsTheDocumentAndEachPositionAfterItsDiscount)
{
    PosnetInstalled posnet;
    RecordingProgress progress;
    // The payment and the closing carry the same total: 2 x 17.99 = 35.98 and 0.5 x 12.00 = 6.00
    // give 41.98. Decimal commas in the source become points, and an empty discount leaves the
    // price as it is. The buyer's NIP has its place between the payment and the closing.
    const auto result = orv::app::PrintFiscalReceipt(posnet.selector,
                                                     Receipt({{.Name = "Młotek"_w,
                                                               .Unit = "szt.",
                                                               .Discount = "10",
                                                               .Quantity = "2",
                                                               .Price = "19,99",
                                                               .VatLabel = "23%"},
                                                              {.Name = "Gwoździe"_w,
                                                               .Unit = "kg",
                                                               .Discount = "",
                                                               .Quantity = "0,5",
                                                               .Price = "12,00",
                                                               .VatLabel = "8%"}}),
                                                     &progress);
    ASSERT_TRUE(result.Printed) << result.Error;
    // 19.99 less 10% is 17.991, printed as 17.99.
    EXPECT_EQ(posnet.ReceiptCalls(),
              (std::vector<std::string>{"OpenReceipt 2|0|", "ReceiptLine 1|0|0|Młotek|2. szt.|A|17.99|35.98|0|"_w,
                                        "ReceiptLine 2|0|0|Gwoździe|0.5 kg|B|12.00|6.00|0|"_w,
                                        "Payment 4|gotówka|41.98"_w, "SendCommand 1$N5260250995\r|1|1",
                                        "CloseReceipt 1|0|PA 12/03/2024|41.98|0|0||"}));
    // One opening for the whole receipt, not one per position; the text ends with the source's
    // PrintoutTitle.
    EXPECT_EQ(progress.events, (std::vector<std::string>{"Drukowanie|Drukowanie: Paragon", "close"}));
}

// Every case must end unprinted and with the progress closed. What differs is who informs the
// user: either Error holds a message and no prompt was shown, or Error is empty because a prompt
// was.
TEST(FiscalReceipt, NothingHalfMadeIsLeftInThePrinter)
{
    struct Case {
        const char* name;
        std::vector<ReceiptPosition> positions;
        // The exact receipt calls expected; an empty list means that not even OpenReceipt was
        // sent.
        std::vector<std::string> calls;
        // The caller's own message; "" when the printer told the user.
        bool callerMessage;
    } cases[] = {
        {"a price that is not a number is caught before the printer hears of it",
         {{.Name = "A", .Quantity = "1", .Price = "12,00", .VatLabel = "23%"},
          {.Name = "B", .Quantity = "1", .Price = "dwanaście"_w, .VatLabel = "23%"}},
         {},
         true},
        {"a position the printer refuses drops the receipt",
         {{.Name = "A", .Quantity = "1", .Price = "12,00", .VatLabel = "23%"},
          {.Name = "B", .Quantity = "1", .Price = "1,00", .VatLabel = "8%"}},
         {"OpenReceipt 2|0|", "ReceiptLine 1|0|0|A|1. |A|12.00|12.00|0|", "ReceiptLine 2|0|0|B|1. |B|1.00|1.00|0|",
          "CancelReceipt"},
         false},
        {"a rate the printer was not given is refused before anything is sent",
         {{.Name = "A", .Quantity = "1", .Price = "12,00", .VatLabel = "5%"}},
         {},
         false},
        {"a receipt without positions is not printed", {}, {}, false},
    };
    for (const Case& c : cases) {
        PosnetInstalled posnet;
        // Set for every case, but only the second one gets as far as a second line. There the
        // receipt is already open, so it has to be cancelled.
        posnet.bench.posnet.FailOn("ReceiptLine 2", 9);
        RecordingProgress progress;
        const auto result = orv::app::PrintFiscalReceipt(posnet.selector, Receipt(c.positions), &progress);
        EXPECT_FALSE(result.Printed) << c.name;
        EXPECT_EQ(result.Error.empty(), !c.callerMessage) << c.name;
        EXPECT_EQ(posnet.bench.prompts.shown.empty(), c.callerMessage) << c.name;
        EXPECT_EQ(posnet.ReceiptCalls(), c.calls) << c.name;
        // Holds for the early refusals too, where the printer received no receipt call at all.
        EXPECT_EQ(progress.events.back(), "close") << c.name;
    }
}

TEST(FiscalReceipt, ABatchPrintShowsNoProgressAndWithoutAPrinterNothingIsSent)
{
    PosnetInstalled posnet;
    RecordingProgress progress;
    FiscalReceiptSource source = Receipt({{.Name = "A", .Quantity = "1", .Price = "1", .VatLabel = "23%"}});
    source.BatchPrint = true;
    // A display is passed on purpose: in a batch it must stay untouched, without even a close.
    EXPECT_TRUE(orv::app::PrintFiscalReceipt(posnet.selector, source, &progress).Printed);
    EXPECT_TRUE(progress.events.empty());

    posnet.selector.SelectVendor("");
    // Counted after the vendor was changed, so calls made by the change itself are not taken for
    // printing. The whole log is compared here, port and status calls included.
    const size_t sent = posnet.bench.posnet.Calls().size();
    const auto result = orv::app::PrintFiscalReceipt(posnet.selector, source, &progress);
    EXPECT_FALSE(result.Printed);
    EXPECT_EQ(result.Error, "Nie zainstalowano drukarki fiskalnej."_w);
    EXPECT_EQ(posnet.bench.posnet.Calls().size(), sent);
}

TEST(RegonLookup, TheProgramBesideTheExecutableIsStarted)
{
    struct Recording : orv::app::RegonLookup {
        // Keeps the path instead of starting a process, so the test needs no such program on disk.
        void Start(const std::filesystem::path& program) override { started = program; }
        void Stop() override {}
        // Never asked here.
        bool CanQuery() const override { return false; }
        void Query(const std::string&, QueryDone) override {}
        void CancelQuery() override {}
        std::filesystem::path started;
    } lookup;
    orv::app::StartRegonProgram(lookup, "/opt/orvanta");
    EXPECT_EQ(lookup.started, std::filesystem::path("/opt/orvanta/gusregon.exe"));
}

TEST(ExitRestorePoint, CoversTheDataAndCommonFolders)
{
    orv::test::StartedSession session;
    ASSERT_TRUE(session.Started());
    const auto& folders = session.Get().Folders();
    orv::app::MakeExitRestorePoint(session.Get());
    const std::filesystem::path root = folders.Base / "restore";
    ASSERT_TRUE(std::filesystem::exists(root / "folders.lst"));
    // The first company keeps its data in the common folder: one line, not two.
    const std::vector<std::string> files = orv::test::FilesBelow(root);
    // Names are compared relative to the restore folder.
    EXPECT_NE(std::find(files.begin(), files.end(), "folders.lst"), files.end());
    std::ifstream list(root / "folders.lst");
    int lines = 0;
    // Blank lines are not counted, so only real entries of the list matter.
    for (std::string line; std::getline(list, line);)
        lines += !line.empty();
    EXPECT_EQ(lines, 1);
}

}  // namespace
