// Typical documents written whole and compared byte for byte with the
// expected files in data/print_xml (UTF-8, as the print XML is saved).  The
// print sheets are tested against the same files.

#include "output/xml/document_print_xml.h"

#include "test_env.h"
#include "xml/print_xml_fixtures.h"

#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace orv::output {
namespace {

using namespace orv::literals;
using model::SectionCode;
using test::Day;
using test::Row;
using test::Units;

namespace fs = std::filesystem;

// Each test starts from the small invoice of the fixtures, changes what its document kind needs
// and hands the result to ExpectFile. The settings must be changed before that call, because the
// XML is built inside it.
class PrintXmlFilesTest : public ::testing::Test {
protected:
    // Builds the XML in Windows-1250, converts it to UTF-8 and compares it with the expected file.
    // A difference is reported without ending the test, so the parse check below runs either way.
    void ExpectFile(const DocumentPrintData& doc, const std::string& templateKind, const std::string& file)
    {
        // The kind context has to show the same section as the document before the build starts,
        // since the print services are made from that context.
        kinds.section = doc.EditorSection;
        const std::string written =
            platform::Win1250ToUtf8(BuildDocumentXml(doc, {.TemplateKind = templateKind},
                                                     {.Rates = rates, .Settings = settings, .Services = services}));
        const fs::path expected = fs::path(ORV_TEST_DATA_DIR) / "print_xml" / file;
        const std::string wanted = orv::test::ReadFileBytes(expected);
        if (written != wanted) {
            // Left for a look (and for a deliberate update of the expected file).
            const fs::path actual = fs::temp_directory_path() / ("actual-" + file);
            // The stream is a temporary, so the file is flushed and closed before the failure
            // message names it.
            std::ofstream(actual, std::ios::binary) << written;
            ADD_FAILURE() << file << " differs; the written text is in " << actual;
        }
        // Parses the expected file, not the written text, so a badly edited expected file is
        // noticed too. It goes back to Windows-1250 because Parse reads that encoding.
        EXPECT_NO_THROW(test::Parse(platform::Utf8ToWin1250(wanted)));
    }

    trade::VatRateList rates;
    PrintXmlSettings settings;
    test::TestKindContext kinds;
    // Must stay below kinds: members are initialised in the order of their declaration, and this
    // one is built from kinds.
    KindContextPrintServices services{kinds};
};

TEST_F(PrintXmlFilesTest, SalesInvoice)
{
    settings.SaleDateType = 1;
    settings.SaleDateLabel = "Data sprzedaży"_w;
    settings.PrintGtu = true;
    DocumentPrintData doc = test::SmallInvoice(rates);
    doc.Remarks = "Dziękujemy za zakupy|Zapraszamy ponownie"_w;
    doc.InvoiceMarks = {"MPP"};
    doc.Positions[0].Gtu = "07";
    // Keeps the sums consistent: the fixture's 694.85 less the repayment of 300 leaves 394.85.
    doc.Receivable.Remaining = Units(394.85);
    doc.Receivable.Repayments = {
        {.Amount = Units(300), .Date = Day(2024, 1, 5), .Title = "Zaliczka gotówką"_w, .Number = "KP 3/2024"}};
    ExpectFile(doc, "faktura", "faktura.xml");
}

// Two books at 45.00 less 10 % become one. Net falls from 81.00 to 40.50 and VAT from 6.48 to
// 3.24, so gross goes from 87.48 to 43.74 and the receivable is the difference, -43.74.
TEST_F(PrintXmlFilesTest, Correction)
{
    DocumentPrintData doc = test::SmallInvoice(rates);
    doc.EditorSection = SectionCode::kCorrection;
    doc.Key = "2024021/2024";
    doc.Number = "1/2024";
    doc.IssueDate = Day(2024, 2, 10);
    doc.DueDate = Day(2024, 2, 24);
    doc.CorrectionReason = "Zwrot towaru";
    doc.Related = {{.Kind = SectionCode::kSalesInvoice,
                    .Heading = "Faktura VAT",
                    .Number = "12/2024",
                    .IssueDate = Day(2024, 1, 5)}};
    // The state before the correction gives its quantity as a number, while the rows made by Row
    // carry it as text.
    doc.BeforePositions = {{.Name = "Książka"_w,
                            .Unit = "szt.",
                            .Discount = Units(10),
                            .Quantity = Units(2),
                            .Price = Units(45),
                            .VatLabel = "8 %"}};
    doc.Positions = {Row("Książka"_w, "1", 45.00, "8 %", 10)};
    doc.BeforeTotals = test::Totals(rates, {{"8 %", 81.00, 6.48}});
    doc.Totals = test::Totals(rates, {{"8 %", 40.50, 3.24}});
    doc.Receivable.Amount = Units(-43.74);
    doc.Receivable.Remaining = Units(-43.74);
    ExpectFile(doc, "korekta", "korekta.xml");
}

// A receipt with gross prices, paid in full. 2 x 6.48 = 12.96 is 12.34 net plus 0.62 VAT, and 6 x
// 2.46 = 14.76 is 12.00 plus 2.76; together they make the 27.72 that the single repayment covers.
TEST_F(PrintXmlFilesTest, Receipt)
{
    DocumentPrintData doc = test::SmallInvoice(rates);
    doc.EditorSection = SectionCode::kReceipt;
    doc.Key = "2024013/2024";
    doc.Number = "3/2024";
    doc.PaymentMethod = "Gotówka"_w;
    doc.PrintedPricesNet = false;
    doc.PricesNet = false;
    doc.Positions = {Row("Chleb żytni"_w, "2", 6.48, "5 %"), Row("Woda 1,5 l", "6", 2.46, "23 %")};
    doc.Totals = test::Totals(rates, {{"5 %", 12.34, 0.62}, {"23 %", 12.00, 2.76}});
    doc.Receivable.Amount = Units(27.72);
    doc.Receivable.Remaining = Units(0);
    doc.Receivable.Paid = true;
    doc.Receivable.Repayments = {{.Amount = Units(27.72), .Date = Day(2024, 1, 5), .Title = "Gotówka"_w, .Number = ""}};
    ExpectFile(doc, "paragon", "paragon.xml");
}

// The issue, sale and due dates all differ, so a date written in the wrong place changes the text.
TEST_F(PrintXmlFilesTest, Order)
{
    settings.PricesOnOrders = true;
    settings.SaleDateType = 2;
    settings.SaleDateLabel = "Termin dostawy";
    DocumentPrintData doc = test::SmallInvoice(rates);
    doc.EditorSection = SectionCode::kOrder;
    doc.Key = "2024032/2024";
    doc.Number = "2/2024";
    doc.IssueDate = Day(2024, 3, 1);
    doc.SaleDate = Day(2024, 3, 8);
    doc.DueDate = Day(2024, 3, 15);
    doc.PaymentMethod = "Przelew";
    doc.TransportUsed = true;
    doc.Transport = "Kurier";
    doc.Buyer.Name = "Fabryka Śrub \"Gwint\" S.A."_w;
    doc.Positions = {Row("Śruba M8"_w, "500", 0.30, "23 %"), Row("Nakrętka M8"_w, "500", 0.10, "23 %")};
    // The first position is ordered under a name of its own, the second under the same name as the
    // goods, so both cases reach the expected file. The fields are set after Positions is
    // assigned, as that replaces the whole list.
    doc.Positions[0].OrderAsName = "Śruba M8x40 ocynk"_w;
    doc.Positions[0].Remarks = "dostawa do 8 marca";
    doc.Positions[1].OrderAsName = "Nakrętka M8"_w;
    // 500 x 0.30 + 500 x 0.10 = 200.00 net, and 23 % of it is 46.00.
    doc.Totals = test::Totals(rates, {{"23 %", 200.00, 46.00}});
    doc.Receivable.Amount = Units(246.00);
    doc.Receivable.Remaining = Units(246.00);
    ExpectFile(doc, "zamowienie", "zamowienie.xml");
}

}  // namespace
}  // namespace orv::output
