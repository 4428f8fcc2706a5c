// The text-printer form of invoices, delivery notes and orders: the fields of
// a small template filled from the printed document, byte for byte in the
// Mazovia code page, and the factory invoice template filled for a small
// invoice.

#include "output/documents/document_markup.h"

#include "platform/win1250.h"
#include "trade/amounts/vat_totals.h"
#include "trade/companies/company_print.h"
#include "util/amounts/amounts.h"
#include "util/dates/dates.h"
#include "util/files/files.h"
#include "util/text/code_page_converter.h"
#include "util/text/text_printer_template.h"

#include "../common/comma_locale.h"
#include "output_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace orv::output {
namespace {

using namespace orv::literals;

// The footer of a printout titled "T" as printer codes: ESC I 0, SI, ESC S 1,
// the title, ESC T, DC2, form feed.
const std::string kFooter = "\x1BI0\x0F\x1BS1T\x1BT\x12\x0C";

// The default rates: "zw.", "0 %", "5 %", "8 %", "23 %".
enum Rate { kZw = 0, kZero = 1, kFive = 2, kEight = 3, kTwentyThree = 4 };

// The fixtures write fractions with a decimal comma, as in "12,5" or "1234,5", and whole amounts
// without one.
Currency Amount(const char* text) { return util::ParseAmountDots(text); }

// Enters one rate's row and adds it to the document totals. The row is assigned while the totals
// grow, so a rate may be entered only once per document: a second call for it would replace the
// row but count in the totals twice. With 100 + 23 at 23 % and 10 + 0,5 at 5 %, TotalNet ends at
// 110 and TotalVat at 23,50.
void UseRate(DocumentPrintData& data, Rate rate, const char* net, const char* vat)
{
    // The rate serves directly as the index, so the enum must keep the order of the default rates
    // and Totals must already have a slot for it, as SmallDocument gives it.
    data.Totals.Net[rate] = Amount(net);
    data.Totals.Vat[rate] = Amount(vat);
    data.Totals.Gross[rate] = Amount(net) + Amount(vat);
    // Marks the rate as present in the document. The rows of rates left unmarked print zeros, or
    // are taken over by a used rate that has no row of its own.
    data.Totals.Used[rate] = true;
    data.Totals.TotalNet += Amount(net);
    data.Totals.TotalVat += Amount(vat);
}

// The common starting point of the tests: header only, with no positions, payments or VAT amounts.
// The three dates differ, so a printout that mixes up sale, issue and due date shows it: 09.12,
// 10.12 and 24.12.2026.
DocumentPrintData SmallDocument()
{
    DocumentPrintData data;
    data.Number = "7/2026";
    data.IssueDate = util::EncodeDate(2026, 12, 10);
    data.SaleDate = util::EncodeDate(2026, 12, 9);
    data.DueDate = util::EncodeDate(2026, 12, 24);
    // One slot for each value of Rate, the highest index being 4; UseRate writes into these slots
    // without checking.
    data.Totals = trade::VatTotals(5);
    return data;
}

// The quantity is text and goes to the printout as given, so "3" prints as "3" and not "3,00". The
// price is net or gross depending on the document's PricesNet.
PrintPosition Line(std::string name, std::string quantity, const char* price, std::string label = "23 %")
{
    return {.Name = std::move(name),
            .QuantityText = std::move(quantity),
            .Price = Amount(price),
            .VatLabel = std::move(label)};
}

enum class Kind { kInvoice, kDeliveryNote, kOrder };

// One row of the table test: a template, the change made to the small document, and the exact
// bytes that must come out. Name also becomes the test's name, so it must be unique and hold only
// letters, digits and underscores.
struct MarkupCase {
    std::string Name;
    Kind DocumentKind = Kind::kInvoice;
    // The template in code page 852, its last line break dropped when read.
    std::string Template;
    // Runs after the template, title and rates are set, so it can change the inputs as well as the
    // document. Left empty, the small document is printed as it stands.
    std::function<void(DocumentPrintData&, DocumentMarkupInputs&)> Prepare;
    // The printout in Mazovia bytes before the footer.
    std::string Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MarkupCase. Without it a failing case would be described by a dump of the struct's bytes.
void PrintTo(const MarkupCase& c, std::ostream* os) { *os << c.Name; }

class DocumentMarkupTable : public ::testing::TestWithParam<MarkupCase> {};

// Each case starts from a fresh small document, lets Prepare change it, and prints it through the
// builder for its kind. The comparison covers the whole output, so one wrong space, line break or
// printer code fails the case.
TEST_P(DocumentMarkupTable, FillsTheTemplate)
{
    const MarkupCase& c = GetParam();
    test::CommaLocale comma;
    const trade::VatRateList rates;
    DocumentPrintData data = SmallDocument();
    // The title has to stay "T", because kFooter has that letter built in.
    DocumentMarkupInputs inputs{.Template = c.Template, .Title = "T", .Rates = rates};
    // Calling an empty std::function throws std::bad_function_call, hence the check.
    if (c.Prepare)
        c.Prepare(data, inputs);
    // Orders have a builder of their own; invoices and delivery notes share one and are told apart
    // by its first argument.
    const std::string printed = c.DocumentKind == Kind::kOrder
                                    ? BuildOrderMarkup(data, inputs)
                                    : BuildDocumentMarkup(c.DocumentKind == Kind::kInvoice, data, inputs);
    // The footer follows the text directly. A line break that ends the template is gone by then,
    // while one inside a position block stays, which is why the cases whose template ends with
    // "</pozycja>" still expect "\r\n" at the end.
    EXPECT_EQ(printed, c.Expected + kFooter);
}

// The rate between the fields is plain text, not a field, so taking over the 8 % row means
// rewriting that "8" as well as the sums. In a field, d= gives the width: an amount is
// right-aligned (10,00 in d=6 gets one space before it), text is padded on its right, and d=0
// prints the value at its own length. The two high bytes in the last line come out unchanged.
const std::string kVatRows23And8 = "A<23netto d=6/> 23  <23vat d=5/> <23brutto d=6/>\r\n"
                                   "B<8netto d=6/> 8   <8vat d=5/> <8brutto d=6/>\r\n"
                                   "C \xC3\xC4\r\n";

// 23 % has a row in both VAT templates and 5 % has one in neither, so the 5 % sums of 10,00, 0,50
// and 10,50 have to find a place.
void TwentyThreeAndFive(DocumentPrintData& data, DocumentMarkupInputs&)
{
    UseRate(data, kTwentyThree, "100", "23");
    UseRate(data, kFive, "10", "0,5");
}

// Only the first line is discounted, so the printout must handle a mixed document: the blocks for
// discounts appear, and the second line has nothing to put in them.
void WithDiscount(DocumentPrintData& data, DocumentMarkupInputs&)
{
    data.Positions = {Line("Deska", "2", "10"), Line("Klej", "1", "5")};
    data.Positions[0].Discount = Amount("12,5");
}

// The same goods as in WithDiscount, so the two printouts differ by the discount alone.
void WithoutDiscount(DocumentPrintData& data, DocumentMarkupInputs&)
{
    data.Positions = {Line("Deska", "2", "10"), Line("Klej", "1", "5")};
}

// The conditions look at the whole document, not at the single line. With a discount on Deska
// only, Klej also takes the rab=1 branch and prints " -%" around an empty field. The second pair
// of conditions stands outside the position block and must give the same answer: R with a discount
// anywhere, N without.
const std::string kDiscountTemplate =
    "<pozycja><towar d=0/><if rab=1> -<rab d=0/>%</if><if rab=0> =</if>;\r\n</pozycja>X<if rab=1>R</if><if rab=0>N</if>"
    "\r\n";

// Expected texts are split into two literals where a hex escape is followed by a letter from a to
// f, since C++ would otherwise read that letter as part of the escape: "\xA2" and "d dostawy" must
// not be joined.
INSTANTIATE_TEST_SUITE_P(
    TextPrintout, DocumentMarkupTable,
    ::testing::Values(
        // The 8 % row, unused, is taken over for 5 %: its rate column and sums.
        MarkupCase{.Name = "FivePercentTakesOverTheEightPercentRow",
                   .Template = kVatRows23And8,
                   .Prepare = TwentyThreeAndFive,
                   .Expected = "A100,00 23  23,00 123,00\r\nB 10,00 5    0,50  10,50\r\nC \xC3\xC4"},
        // No unused rate has a row: a new one above the bottom edge.
        MarkupCase{.Name = "WithoutASpareRowANewRowGoesAboveTheBottomEdge",
                   .Template = "A<23netto d=6/> 23  <23vat d=5/> <23brutto d=6/>\r\nC \xC3\xC4\r\n",
                   .Prepare = TwentyThreeAndFive,
                   .Expected = "A100,00 23  23,00 123,00\r\n" + std::string(97, ' ') +
                               "\xB3     10,00 5        0,50      10,50\xB3\r\nC \xC3\xC4"},
        // Rows of rates the document does not use read 0,00.
        MarkupCase{.Name = "UnusedRowsReadZero",
                   .Template = kVatRows23And8,
                   .Prepare = [](DocumentPrintData& data,
                                 DocumentMarkupInputs&) { UseRate(data, kTwentyThree, "100", "23"); },
                   .Expected = "A100,00 23  23,00 123,00\r\nB  0,00 8    0,00   0,00\r\nC \xC3\xC4"},
        MarkupCase{.Name = "AnEmptyTitlePrintsDeliveryNote",
                   .DocumentKind = Kind::kDeliveryNote,
                   .Template = "<tytul d=0/> nr <nr d=0/>\r\n",
                   .Prepare = {},
                   .Expected = "Dow\xA2"
                               "d dostawy nr 7/2026"},
        MarkupCase{.Name = "ATypedTitlePrintsAsTyped",
                   .DocumentKind = Kind::kDeliveryNote,
                   .Template = "<tytul d=0/> nr <nr d=0/>\r\n",
                   .Prepare = [](DocumentPrintData&,
                                 DocumentMarkupInputs& inputs) { inputs.DocumentTitle = "Wydanie zewnętrzne"_w; },
                   .Expected = "Wydanie zewn\x91trzne nr 7/2026"},
        // A part payment follows the due date, thousands apart by a plain
        // space (a no-break space would print as Ź).
        MarkupCase{.Name = "APartPaymentFollowsTheDueDate",
                   .Template = "<termin d=0/>|\r\n",
                   .Prepare =
                       [](DocumentPrintData& data, DocumentMarkupInputs&) {
                           // The repayments are summed before printing: 1000 + 234,5 gives the
                           // single 1 234,50 in the brackets. The field has d=0, so the added text
                           // is not cut.
                           data.Receivable.Repayments = {{.Amount = Amount("1000")}, {.Amount = Amount("234,5")}};
                       },
                   .Expected = "24.12.2026 [Zap\x92"
                               "acono: 1 234,50 z\x92]|"},
        MarkupCase{.Name = "RepaymentsSummingToNothingLeaveTheDateAlone",
                   .Template = "<termin d=0/>|\r\n",
                   .Prepare =
                       [](DocumentPrintData& data, DocumentMarkupInputs&) {
                           // 50 and -50 cancel out, so it is the sum and not the number of
                           // repayments that decides whether the brackets appear.
                           data.Receivable.Repayments = {{.Amount = Amount("50")}, {.Amount = Amount("-50")}};
                       },
                   .Expected = "24.12.2026|"},
        // The discounted price with its discount; the line without one shows
        // no discount; the blocks of the whole text follow.
        MarkupCase{.Name = "DiscountBlocksShownWithADiscount",
                   .Template = kDiscountTemplate,
                   .Prepare = WithDiscount,
                   .Expected = "Deska -12,5%;\r\nKlej -%;\r\nXR"},
        MarkupCase{.Name = "DiscountBlocksGoneWithoutDiscounts",
                   .Template = kDiscountTemplate,
                   .Prepare = WithoutDiscount,
                   .Expected = "Deska =;\r\nKlej =;\r\nXN"},
        // A long goods name wraps at the field's width; the further lines
        // follow the line, indented.
        MarkupCase{.Name = "ALongGoodsNameWraps",
                   .Template = "<pozycja>|<lp d=2/>|<towar d=10/>|\r\n</pozycja>.\r\n",
                   .Prepare =
                       [](DocumentPrintData& data, DocumentMarkupInputs&) {
                           // At ten characters "Deska sosnowa" no longer fits, and neither does
                           // "sosnowa heblowana", so each word gets its own line. The further
                           // lines hold only the name, without the bars of the row, and come
                           // before the next position, whose number is still 2.
                           data.Positions = {Line("Deska sosnowa heblowana", "1", "1"), Line("Klej", "1", "1")};
                       },
                   .Expected = "| 1|Deska     |\r\n     sosnowa \r\n     heblowana\r\n| 2|Klej      |\r\n."},
        // Net unit prices from gross ones, less the discount; the values of
        // the line; the rate as printed.
        MarkupCase{
            .Name = "PositionAmountsFromGrossPrices",
            .Template = "<pozycja><ilosc d=4/>|<netto d=7/>|<wnetto d=7/>|<vat d=3/>|<wvat d=6/>|<brutto d=7/>\r\n"
                        "</pozycja>",
            .Prepare =
                [](DocumentPrintData& data, DocumentMarkupInputs&) {
                    // The price is now read as gross. For Deska, 123 less 10 % is 110,70, which is
                    // 90,00 net at 23 %; two pieces give 180,00 net, 41,40 VAT and 221,40 gross.
                    // The exempt line has no tax to take out, so its net and gross are both 50,00.
                    data.PricesNet = false;
                    data.PrintedPricesNet = false;
                    data.Positions = {Line("Deska", "2", "123"), Line("Usługa"_w, "1", "50", "zw.")};
                    // A discount is a percentage, though it is held in the same type as money.
                    data.Positions[0].Discount = Amount("10");
                },
            .Expected = "   2|  90,00| 180,00|23 | 41,40| 221,40\r\n   1|  50,00|  50,00|zw.|  0,00|  50,00\r\n"},
        // The transport line goes when the field is not in use.
        MarkupCase{.Name = "TheUnusedTransportLineGoes",
                   .Template = "A\r\n\x98rodek transportu: <strans d=3/>\r\nB\r\n",
                   .Prepare = {},
                   .Expected = "A\r\n  \r\nB"},
        MarkupCase{.Name = "TheTransportInUsePrints",
                   .Template = "A\r\n\x98rodek transportu: <strans d=3/>\r\nB\r\n",
                   .Prepare =
                       [](DocumentPrintData& data, DocumentMarkupInputs&) {
                           data.Transport = "Żuk"_w;
                           // The flag goes with the text: in the case before, where neither is
                           // set, the whole line including its caption is blanked to two spaces
                           // and its line break stays. Here the caption is recoded, its first byte
                           // going from 98 to 9E, and the three letters just fill d=3.
                           data.TransportUsed = true;
                       },
                   .Expected = "A\r\n\x9Erodek transportu: \xA1uk\r\nB"},
        // The amount to pay with thousands, in words; the header fields.
        MarkupCase{.Name = "HeaderFieldsOfAnInvoice",
                   .Template = "<datas d=0/>|<data d=0/>|<nr d=0/>|<dozapl d=9/>|<rnetto d=0/>|<rvat d=0/>|"
                               "<slownie d=0/>|<uwagi d=0/>|<spzapl d=0/>\r\n",
                   .Prepare =
                       [](DocumentPrintData& data, DocumentMarkupInputs&) {
                           // Net 1000 and VAT 230 make 1230 to pay. That field separates the
                           // thousands with a space, while the net sum prints as 1000,00 without
                           // one.
                           UseRate(data, kTwentyThree, "1000", "230");
                           data.Remarks = "pilne";
                           // The second remark is joined to the first with a space, and the bar
                           // inside it becomes a space too, so the field reads "pilne a b".
                           data.Remarks2 = "a|b";
                           data.PaymentMethod = "przelew";
                       },
                   .Expected = "09.12.2026|10.12.2026|7/2026| 1 230,00|1000,00|230,00|"
                               "jeden tysi\x86"
                               "c dwie\x9E"
                               "cie trzydzie\x9E"
                               "ci z\x92otych zero groszy|pilne a b|przelew"},
        // An order: the order-as names, an empty quantity as 0,00, the
        // positions' remarks, then the document's.
        MarkupCase{.Name = "AnOrderPrintsOrderNamesAndRemarks",
                   .DocumentKind = Kind::kOrder,
                   .Template = "<data d=0/>\r\n<pozycja><towar d=0/>;<ilosc d=0/>;<uwagi d=0/>\r\n</pozycja>"
                               "<uwagi d=0/>|<nr d=0/>\r\n",
                   .Prepare =
                       [](DocumentPrintData& data, DocumentMarkupInputs&) {
                           // The empty quantity prints as 0,00, while the "3" of the second line
                           // stays as written.
                           data.Positions = {Line("Deska", "", "0"), Line("Klej", "3", "0")};
                           // The inputs are left at their defaults here, so this also shows that
                           // order names and position remarks are printed unless switched off.
                           data.Positions[0].OrderAsName = "Deska 25x100";
                           data.Positions[0].Remarks = "sucha";
                           data.Positions[1].OrderAsName = "Klej D3";
                           // The tag for remarks is the same inside and outside the position
                           // block. The lines must get their own remarks, or nothing as for Klej,
                           // and the document's text may only reach the tag after the block.
                           data.Remarks = "do piątku"_w;
                       },
                   .Expected = "10.12.2026\r\nDeska 25x100;0,00;sucha\r\nKlej D3;3;\r\ndo pi\x86tku|7/2026"},
        MarkupCase{.Name = "AnOrderWithoutTheOptionsPrintsGoodsNames",
                   .DocumentKind = Kind::kOrder,
                   .Template = "<pozycja><towar d=0/>;<uwagi d=0/>\r\n</pozycja>",
                   .Prepare =
                       [](DocumentPrintData& data, DocumentMarkupInputs& inputs) {
                           data.Positions = {Line("Deska", "1", "0")};
                           data.Positions[0].OrderAsName = "Deska 25x100";
                           data.Positions[0].Remarks = "sucha";
                           // With both options off, the order name and the remark stay in the data
                           // but must not print: the goods name takes the place of the one, and
                           // the other's field comes out empty.
                           inputs.OrderAsNames = false;
                           inputs.OrderPositionRemarks = false;
                       },
                   .Expected = "Deska;\r\n"},
        MarkupCase{.Name = "ATemplateWithoutPositionBlockPrintsNoLines",
                   .Template = "<nr d=0/>\r\n",
                   .Prepare = WithDiscount,
                   .Expected = "7/2026"}),
    [](const ::testing::TestParamInfo<MarkupCase>& info) { return info.param.Name; });

// The builder hands the half-filled text to WriteCompany twice, first with the identifier of the
// own company and then with the counterparty's. The callback checks the state of the text at each
// call and records the order.
TEST(DocumentMarkup, FillsTheOwnCompanyFirstThenTheCounterpartyAfterTheLines)
{
    const trade::VatRateList rates;
    DocumentPrintData data = SmallDocument();
    data.Positions = {Line("Deska", "1", "1")};
    std::vector<std::string> filled;
    const DocumentMarkupInputs inputs{.Template = "<pozycja><towar d=0/>\r\n</pozycja><nazwa d=0/>|<onazwa d=0/>\r\n",
                                      .Title = "T",
                                      .Rates = rates,
                                      .WriteCompany =
                                          [&filled](std::string_view identifier, std::string& text) {
                                              // The lines are in by then.
                                              EXPECT_NE(text.find("Deska"), std::string::npos);
                                              filled.emplace_back(identifier);
                                              const bool own = identifier == trade::kOwnCompanyIdentifier;
                                              // The opening bracket is part of the searched tag,
                                              // which keeps the two apart: "<nazwa d=" does not
                                              // occur inside "<onazwa d=".
                                              util::FillFixedWidthField(own ? "<nazwa d=" : "<onazwa d=",
                                                                        own ? "Dąb"_w : "Żuraw"_w, text);
                                          },
                                      .Counterparty = "Alfa"};
    // What the callback writes reaches the printout byte for byte. The names were written in
    // Windows-1250 and are expected in it, not in Mazovia, so a callback has to supply text in the
    // printer's code page itself.
    EXPECT_EQ(BuildDocumentMarkup(true, data, inputs), "Deska\r\nDąb|Żuraw"_w + kFooter);
    EXPECT_EQ(filled, (std::vector<std::string>{"Moja firma", "Alfa"}));
}

// The same positions are asked about under three document names, so only the name can make the
// answer differ.
TEST(DocumentMarkup, DiscountsCountOnlyForInvoicesAndDeliveryNotes)
{
    DocumentPrintData data = SmallDocument();
    data.Positions = {Line("Deska", "1", "1"), Line("Klej", "1", "1")};
    EXPECT_FALSE(HasDiscountedPositions("faktura", data));
    // One discounted line is enough, wherever it stands, and a fraction below one percent counts
    // as a discount.
    data.Positions[1].Discount = Amount("0,5");
    EXPECT_TRUE(HasDiscountedPositions("faktura", data));
    EXPECT_TRUE(HasDiscountedPositions("dowod", data));
    EXPECT_FALSE(HasDiscountedPositions("zamowienie", data));
}

TEST(DocumentMarkup, AMissingTemplateNamesTheFile)
{
    test::TempDir folder("orv-markup");
    // The exception is caught by hand because its text is checked, not only its type. FAIL ends
    // the test when nothing was thrown.
    try {
        (void)ReadTextTemplate(folder.Path(), "faktura.ovt");
        FAIL() << "no error";
    } catch (const orv::Error& error) {
        // The message is in Windows-1250 and the expected text in UTF-8, so it is converted first.
        // It names the file alone, without the folder.
        EXPECT_EQ(platform::Win1250ToUtf8(error.what()),
                  "Nie można odczytać szablonu wydruku tekstowego „faktura.ovt”.");
    }
}

// The factory invoice template filled for a small invoice: the companies,
// the position, the VAT table and the totals in Mazovia, no tag left.
TEST(DocumentMarkup, TheFactoryInvoiceTemplatePrintsASmallInvoice)
{
    test::CommaLocale comma;
    const trade::VatRateList rates;
    DocumentPrintData data = SmallDocument();
    data.PlaceOfIssue = "Kraków"_w;
    data.Issuer = "Jan Nowak";
    data.PaymentMethod = "gotówka"_w;
    data.Positions = {Line("Deska sosnowa", "2", "1234,5")};
    data.Positions[0].Unit = "szt.";
    // The VAT table is entered by hand and has to agree with the position: 2 x 1234,5 is 2469 net,
    // 23 % of it is 567,87, and together they make 3036,87.
    UseRate(data, kTwentyThree, "2469", "567,87");
    const std::string stored = util::LoadFileToString(test::FactoryTemplatesFolder() / "faktura.ovt");
    // Must outlive the inputs, whose callback refers to it while the printout is being built. The
    // shown names differ from the identifiers, so a printout with "Zakład Żuraw" proves that the
    // company was looked up and its identifier not simply printed.
    const trade::CompanyPrintServices companies{
        .Shown = [](std::string_view identifier) -> std::optional<trade::ShownCompany> {
            trade::ShownCompany company;
            company.Name = identifier == trade::kOwnCompanyIdentifier ? "Pracownia Dąb"_w : "Zakład Żuraw"_w;
            company.Nip = identifier == trade::kOwnCompanyIdentifier ? "6762468542" : "7251801126";
            return company;
        }};
    const DocumentMarkupInputs inputs{.Template = stored,
                                      .Title = "Orvanta",
                                      .Rates = rates,
                                      .WriteCompany =
                                          [&companies](std::string_view identifier, std::string& text) {
                                              trade::WriteCompanyForPrint(text, companies, identifier, false, 0);
                                          },
                                      .Counterparty = "Żuraw"_w};
    const std::string printed = BuildDocumentMarkup(true, data, inputs);

    // Back to Windows-1250 for reading; the printer codes stay.
    util::TKonwerter converter;
    converter.SetCRLF(false);
    // Two steps, from Mazovia to Windows-1250 and on to UTF-8, so that the text can be searched
    // for the literals of this source file.
    const std::string text =
        platform::Win1250ToUtf8(converter.ConvertTables(printed, util::TKody::kMaz, util::TKody::kWin));
    // The gross sum is looked for in two forms, 3036,87 and 3 036,87 with the thousands apart. The
    // last entry is the row of the 8 % rate, which this invoice does not use and which must read
    // zero.
    for (const char* expected : {"Pracownia Dąb", "6762468542", "Zakład Żuraw", "7251801126", "FAKTURA VAT nr 7/2026",
                                 "Kraków", "dnia 10.12.2026", "Data sprzedaży: 09.12.2026", "gotówka", "24.12.2026",
                                 "Deska sosnowa", "1234,50", "2469,00", "567,87", "3036,87", "3 036,87",
                                 "trzy tysiące trzydzieści sześć złotych osiemdziesiąt siedem groszy", "Jan Nowak",
                                 "      0,00 8        0,00"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }
    // Every field filled; the transport line gone; the discount column out.
    EXPECT_EQ(text.find(" d="), std::string::npos);
    EXPECT_EQ(text.find("<if"), std::string::npos);
    // SmallDocument leaves the transport out of use, so the caption must go along with the field.
    EXPECT_EQ(text.find("transportu"), std::string::npos);
    EXPECT_EQ(text.find("Rabat"), std::string::npos);
    // Draft print at 17 characters per inch; the footer ends with a form feed.
    EXPECT_EQ(printed.substr(0, 4), "\x1BI1\x0F");
    EXPECT_EQ(printed.back(), '\x0C');
    // Searched in the raw output, because after the conversion above this byte would have become a
    // letter.
    EXPECT_EQ(printed.find('\xA0'), std::string::npos);
}

}  // namespace
}  // namespace orv::output
