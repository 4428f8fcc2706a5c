#include "app/integrations/main_integrations.h"
#include "app/session/session.h"
#include "app_test_support.h"
#include "platform/fiscal_driver.h"
#include "platform/win1250.h"
#include "util/dates/date_time.h"

#include <gtest/gtest.h>

namespace {

using namespace orv::literals;
using orv::app::FiscalReceiptSource;
using orv::app::ReceiptPosition;

class RecordingProgress : public orv::app::ProgressDisplay {
public:
    void Open(const std::string& caption, const std::string& text) override { events.push_back(caption + "|" + text); }
    void Close() override { events.push_back("close"); }
    std::vector<std::string> events;
};

FiscalReceiptSource Receipt(std::vector<ReceiptPosition> positions)
{
    return {.DocumentKey = "202403PA 12/03/2024",
            .PaymentMethod = "gotówka"_w,
            .Buyer = "  Jan Kowalski ",
            .Positions = std::move(positions),
            .PrintoutTitle = "Paragon"};
}

TEST(FiscalReceipt, ThePrinterGetsTheDocumentAndEachPositionAfterItsDiscount)
{
    orv::platform::SimulatedFiscalDriver printer;
    RecordingProgress progress;
    const auto result = orv::app::PrintFiscalReceipt(printer,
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
    EXPECT_EQ(result.ReceiptNumber, 1);
    // 19.99 less 10% is 17.991, printed as 17.99.
    EXPECT_EQ(printer.Receipts().at(0), (std::vector<std::string>{"BEGIN PA 12/03/2024|gotówka|Jan Kowalski"_w,
                                                                  "ITEM Młotek|23%|1799|2000|szt."_w,
                                                                  "ITEM Gwoździe|8%|1200|500|kg"_w, "PRINT 1"}));
    EXPECT_EQ(progress.events, (std::vector<std::string>{"Drukowanie|Drukowanie: Paragon", "close"}));
}

TEST(FiscalReceipt, NothingHalfMadeIsLeftInThePrinter)
{
    struct Case {
        const char* name;
        std::vector<ReceiptPosition> positions;
        std::vector<std::string> commands;
    } cases[] = {
        {"a price that is not a number is caught before the printer hears of it",
         {{.Name = "A", .Quantity = "1", .Price = "12,00", .VatLabel = "23%"},
          {.Name = "B", .Quantity = "1", .Price = "dwanaście"_w, .VatLabel = "23%"}},
         {}},
        {"a position the printer refuses drops the receipt",
         {{.Name = "A", .Quantity = "1", .Price = "12,00", .VatLabel = "23%"},
          {.Name = "B", .Quantity = "1", .Price = "1,00", .VatLabel = "99%"}},
         {"BEGIN PA 12/03/2024|gotówka|Jan Kowalski"_w, "ITEM A|23%|1200|1000|", "CANCEL"}},
        {"a receipt without positions is not printed", {}, {"BEGIN PA 12/03/2024|gotówka|Jan Kowalski"_w, "CANCEL"}},
    };
    for (const Case& c : cases) {
        orv::platform::SimulatedFiscalDriver printer;
        RecordingProgress progress;
        const auto result = orv::app::PrintFiscalReceipt(printer, Receipt(c.positions), &progress);
        EXPECT_FALSE(result.Printed) << c.name;
        EXPECT_FALSE(result.Error.empty()) << c.name;
        EXPECT_FALSE(printer.ReceiptOpen()) << c.name;
        EXPECT_TRUE(printer.Receipts().empty()) << c.name;
        EXPECT_EQ(printer.Commands(), c.commands) << c.name;
        EXPECT_EQ(progress.events.back(), "close") << c.name;
    }
}

TEST(FiscalReceipt, ABatchPrintShowsNoProgressAndTheMonthlyReportNamesItsMonth)
{
    orv::platform::SimulatedFiscalDriver printer;
    RecordingProgress progress;
    FiscalReceiptSource source = Receipt({{.Name = "A", .Quantity = "1", .Price = "1", .VatLabel = "zw"}});
    source.BatchPrint = true;
    EXPECT_TRUE(orv::app::PrintFiscalReceipt(printer, source, &progress).Printed);
    EXPECT_TRUE(progress.events.empty());
    EXPECT_TRUE(orv::app::RunMonthlyFiscalReport(printer, orv::util::EncodeDate(2024, 2, 1)).Accepted);
    EXPECT_EQ(printer.Commands().back(), "REPORT 2024-02");
}

TEST(SimulatedFiscalDriver, AnswersLikeAPrinter)
{
    orv::platform::SimulatedFiscalDriver printer;
    EXPECT_FALSE(printer.AddItem({.Name = "A", .VatLabel = "23%", .QuantityThousandths = 1000}).Accepted);
    EXPECT_FALSE(printer.PrintReceipt().Accepted);
    ASSERT_TRUE(printer.BeginReceipt({}).Accepted);
    EXPECT_FALSE(printer.BeginReceipt({}).Accepted);
    EXPECT_FALSE(printer.MonthlyReport(2024, 1).Accepted);
    EXPECT_FALSE(printer.AddItem({.Name = "", .VatLabel = "23%", .QuantityThousandths = 1000}).Accepted);
    EXPECT_FALSE(printer.AddItem({.Name = "A\nB", .VatLabel = "23%", .QuantityThousandths = 1000}).Accepted);
    EXPECT_FALSE(printer.AddItem({.Name = "A", .VatLabel = "23%", .QuantityThousandths = 0}).Accepted);
    EXPECT_TRUE(printer.AddItem({.Name = "A", .VatLabel = "23%", .QuantityThousandths = 1000}).Accepted);
    EXPECT_EQ(printer.PrintReceipt().ReceiptNumber, 1);
    EXPECT_FALSE(printer.MonthlyReport(2024, 13).Accepted);
}

TEST(RegonLookup, TheProgramBesideTheExecutableIsStarted)
{
    struct Recording : orv::app::RegonLookup {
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
    EXPECT_NE(std::find(files.begin(), files.end(), "folders.lst"), files.end());
    std::ifstream list(root / "folders.lst");
    int lines = 0;
    for (std::string line; std::getline(list, line);)
        lines += !line.empty();
    EXPECT_EQ(lines, 1);
}

}  // namespace
