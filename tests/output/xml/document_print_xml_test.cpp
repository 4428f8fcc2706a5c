#include "output/xml/document_print_xml.h"

#include "xml/print_xml_fixtures.h"

#include "util/xml/xml_document.h"
#include "util/xml/xml_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::output {
namespace {

using namespace orv::literals;
using model::SectionCode;
using test::Day;
using test::Parse;
using test::Row;
using test::TextOf;
using test::Units;

// GoogleTest makes a new fixture for each test, so changed settings, rates and sections do not
// leak from one test to the next. Inside a test they do persist, which is why loops over cases set
// what they vary on each pass.
class DocumentPrintXmlTest : public ::testing::Test {
protected:
    std::string Build(const DocumentPrintData& doc, const PrintRequest& request)
    {
        return BuildDocumentXml(doc, request, {.Rates = rates, .Settings = settings, .Services = services});
    }
    // Shortcut for tests that need no page range, copy or duplicate flag; the other request fields
    // keep their defaults.
    std::string Build(const DocumentPrintData& doc, const char* templateKind = "faktura")
    {
        return Build(doc, PrintRequest{.TemplateKind = templateKind});
    }
    // The `Towar` elements of the text, in document order.
    static std::vector<util::xml::XmlNode> Goods(const util::xml::XmlDocument& xml)
    {
        std::vector<util::xml::XmlNode> found;
        Collect(xml.Root(), found);
        return found;
    }
    // Walks the tree depth first and stops at a Towar, so goods are found whether they sit
    // directly under Pozycje or deeper, as in a cost estimate group. For a correction this would
    // gather the rows before and after alike.
    static void Collect(util::xml::XmlNode node, std::vector<util::xml::XmlNode>& found)
    {
        for (util::xml::XmlNode child : node.ChildElements()) {
            if (child.Name() == "Towar")
                found.push_back(child);
            else
                Collect(child, found);
        }
    }

    trade::VatRateList rates;
    PrintXmlSettings settings;
    test::TestKindContext kinds;
    // Built from kinds, so it must stay declared after it: members are initialised in declaration
    // order.
    KindContextPrintServices services{kinds};
};

TEST_F(DocumentPrintXmlTest, ADiscountIsTakenOffThePricePrintedGross)
{
    DocumentPrintData doc = test::SmallInvoice(rates);
    doc.PrintedPricesNet = false;
    // Worked through: 100.00 net at 23 % is 123.00 gross. Taking 12.5 % off gives 107.625, printed
    // as 107.63. The net value is 87.50 and its VAT 20.125, printed as 20.13, so net and VAT still
    // add up to the gross.
    doc.Positions = {Row("Usługa"_w, "1", 100.00, "23 %", 12.5)};
    const auto xml = Parse(Build(doc));
    const auto goods = Goods(xml);
    ASSERT_EQ(goods.size(), 1U);
    EXPECT_EQ(TextOf(goods[0], "CenaBrutto"), "123.00");
    EXPECT_EQ(TextOf(goods[0], "CenaNetto"), "<none>");
    EXPECT_EQ(TextOf(goods[0], "CenaRabatowa"), "107.63");
    EXPECT_EQ(TextOf(goods[0], "Rabat"), "12.50");
    EXPECT_EQ(TextOf(goods[0], "WartośćBrutto"_w), "107.63");
    EXPECT_EQ(TextOf(goods[0], "WartośćNetto"_w), "87.50");
    EXPECT_EQ(TextOf(goods[0], "WartośćVAT"_w), "20.13");
    // The Netto found from the root reads "0" without decimals, unlike the net sums such as 87.50;
    // PrintedPricesNet is false here. To read the net sum, start from Podsumowanie, as other tests
    // do.
    EXPECT_EQ(TextOf(xml.Root(), "Netto"), "0");
}

TEST_F(DocumentPrintXmlTest, EveryKindGivesWellFormedXmlWithItsOwnParts)
{
    // One printout kind in one section. An element in present may be empty, since the check is
    // just that it exists.
    struct Case {
        const char* templateKind;
        SectionCode section;
        // Elements that must be there and must not be there.
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // The section matters as well as the template kind. The eksportowa kind prints Kurs in the EU
    // section but not in the export one, and in the order section rr prints a Nabywca where
    // zamowienie prints a Dostawca.
    const Case cases[] = {
        {"faktura", SectionCode::kSalesInvoice, {"Nabywca", "Zapłacono"_w, "Słownie"_w, "Stawka"}, {"Dostawca"}},
        {"paragon", SectionCode::kReceipt, {"Firma", "Zapłacono"_w, "Stawka"}, {"Nabywca", "Uwagi", "Słownie"_w}},
        {"dowod", SectionCode::kDeliveryNote, {"DrukujCeny", "Faktura", "Nabywca"}, {"Zapłacono"_w, "Stawka"}},
        {"kosztorys", SectionCode::kCostEstimate, {"Grupa"}, {"Zapłacono"_w, "Stawka", "Słownie"_w}},
        {"rachunek", SectionCode::kBill, {"Zapłacono"_w, "Słownie"_w}, {"Stawka", "DelyDate"}},
        {"zamowienie", SectionCode::kOrder, {"Dostawca"}, {"Nabywca"}},
        {"eksportowa", SectionCode::kExportInvoice, {"Opakowanie", "WagaTowaruRazem"}, {"Kurs"}},
        {"eksportowa", SectionCode::kEuInvoice, {"Kurs", "Opakowanie"}, {}},
        {"korekta", SectionCode::kCorrection, {"Przed", "Po", "Przyczyna", "Dotyczy"}, {}},
        {"faktura", SectionCode::kProforma, {"Nabywca"}, {}},
        {"faktura", SectionCode::kAdvanceInvoice, {"Nabywca"}, {}},
        {"odpady", SectionCode::kWaste, {"Miesiąc"_w}, {"Nabywca", "NazwaPKWiU", "Waluta", "Zapłacono"_w, "Słownie"_w}},
        {"rr", SectionCode::kOrder, {"RR", "CenaNetto", "CenaBrutto", "Nabywca"}, {"Dostawca"}},
        {"revvat", SectionCode::kSalesInvoice, {"Nabywca"}, {}},
    };
    // With the sale date switched on, the missing DelyDate of a bill comes from its kind and not
    // from the setting.
    settings.SaleDateType = 1;
    for (const Case& c : cases) {
        DocumentPrintData doc = test::SmallInvoice(rates);
        doc.EditorSection = c.section;
        doc.Receivable.CurrencyCode = "EUR";
        doc.ExchangeRate = Units(4.3215);
        // Quotes, angle brackets, an ampersand and Polish letters in one name put the escaping to
        // the test in each kind.
        doc.Positions[0].Name = "Śruba \"<M8>\" & nakrętka"_w;
        // Orders leave out goods that have no OrderAsName, so the rows get one here; otherwise the
        // name searched for at the end of the loop would be missing from them.
        for (PrintPosition& row : doc.Positions)
            row.OrderAsName = row.Name;
        // Copied after the names are changed, because a cost estimate prints its rows from Groups
        // and must show the same name. The rows before, the related document and the month name
        // feed the parts that corrections and waste records expect.
        doc.Groups = {{.Positions = doc.Positions, .Header = "Etap 1"}};
        doc.BeforePositions = {
            {.Name = "Śruba"_w, .Unit = "szt.", .Quantity = Units(2), .Price = Units(1), .VatLabel = "23 %"}};
        doc.Related = {{.Kind = SectionCode::kSalesInvoice,
                        .Heading = "Faktura VAT",
                        .Number = "1/2024",
                        .IssueDate = Day(2024, 1, 2)}};
        doc.MonthName = "styczeń"_w;
        kinds.section = c.section;
        std::string text = Build(doc, c.templateKind);
        SCOPED_TRACE(std::string(c.templateKind) + " in section " + std::to_string(model::ToInt(c.section)));
        // The placeholder document is needed because the parse happens inside the macro, and a
        // variable declared there could not be used after it.
        util::xml::XmlDocument xml = util::xml::XmlDocument::New("x");
        ASSERT_NO_THROW(xml = Parse(text));
        EXPECT_EQ(xml.Root().Name(), "Dokument");
        if (c.section == SectionCode::kWaste) {
            EXPECT_EQ(xml.Root().Attribute("Numer"), "");
        }
        // The result is a bare element on a single line, with no XML declaration.
        EXPECT_EQ(text.find("<?xml"), std::string::npos);
        EXPECT_EQ(text.find('\n'), std::string::npos);
        for (const std::string& name : c.present)
            EXPECT_NE(TextOf(xml.Root(), name), "<none>") << name;
        for (const std::string& name : c.absent)
            EXPECT_EQ(TextOf(xml.Root(), name), "<none>") << name;
        // Buyer and goods have a Nazwa too, but the one found from the root is the own company's.
        // Any other has to be read from its own parent element.
        EXPECT_EQ(TextOf(xml.Root(), "Nazwa"), doc.OwnCompany.Name);
        EXPECT_NE(text.find(util::XmlEscape(doc.Positions[0].Name)), std::string::npos);
    }
}

TEST_F(DocumentPrintXmlTest, ValuesWithMarkupCharactersAndPolishLettersComeBackAsTyped)
{
    DocumentPrintData doc = test::SmallInvoice(rates);
    doc.EditorSection = SectionCode::kCorrection;
    doc.Number = "7\"/2024";
    doc.CorrectionReason = "Cena <za wysoka> & zła"_w;
    doc.Issuer = "Zażółć gęślą jaźń \"Ą\""_w;
    doc.Buyer.Name = "O'Brien & <Syn> \"Ślusarz\""_w;
    // The end of a CDATA section and a comment in a remark must not upset the parse below.
    doc.Positions[0].Remarks = "]]> <!-- -->";
    kinds.section = SectionCode::kCorrection;
    const std::string text = Build(doc, "korekta");
    // The raw text is searched first to fix the escaped form: a quote in an attribute becomes
    // &quot;. The parsed values are then compared with the input to show that nothing is lost on
    // the way back.
    EXPECT_NE(text.find("Numer=\"7&quot;/2024\""), std::string::npos);
    EXPECT_NE(text.find("<Przyczyna>Cena &lt;za wysoka&gt; &amp; zła</Przyczyna>"_w), std::string::npos);
    const auto xml = Parse(text);
    EXPECT_EQ(xml.Root().Attribute("Numer"), doc.Number);
    EXPECT_EQ(TextOf(xml.Root(), "Przyczyna"), doc.CorrectionReason);
    EXPECT_EQ(TextOf(xml.Root(), "Wystawił"_w), doc.Issuer);
    EXPECT_EQ(TextOf(xml.Root().ChildElement("Nabywca"), "Nazwa"), doc.Buyer.Name);
}

TEST_F(DocumentPrintXmlTest, APageNamesItsFirstPositionAndWhetherItIsTheLast)
{
    DocumentPrintData doc = test::SmallInvoice(rates);
    doc.Positions.clear();
    for (int i = 0; i < 60; ++i)
        doc.Positions.push_back(Row("Towar " + std::to_string(i), "1", 1.00, "23 %"));
    doc.Positions[30].Name = "  ";  // skipped, but still counted
    struct Case {
        int first;
        int last;
        const char* odPozycji;
        const char* ostatnia;
        std::size_t goods;
        const char* firstName;
    };
    // FirstPos and LastPos count from 0 and include both ends, while OdPozycji counts from 1, so
    // 24 is printed as 25. Rows 24 to 47 are 24 rows, less the blank row 30, which leaves 23
    // goods. The pair -1, -1 prints the whole document, 59 goods of 60 rows. OstatniaStrona is 1
    // when the range reaches the final row, index 59.
    const Case cases[] = {
        {-1, -1, "1", "1", 59, "Towar 0"},
        {24, 47, "25", "0", 23, "Towar 24"},
        {48, 59, "49", "1", 12, "Towar 48"},
    };
    for (const Case& c : cases) {
        const auto xml =
            Parse(Build(doc, PrintRequest{.TemplateKind = "faktura", .FirstPos = c.first, .LastPos = c.last}));
        EXPECT_EQ(xml.Root().Attribute("OdPozycji"), c.odPozycji) << c.first;
        EXPECT_EQ(xml.Root().Attribute("OstatniaStrona"), c.ostatnia) << c.first;
        const auto goods = Goods(xml);
        ASSERT_EQ(goods.size(), c.goods) << c.first;
        EXPECT_EQ(TextOf(goods[0], "Nazwa"), c.firstName);
    }
}

TEST_F(DocumentPrintXmlTest, TheCopyMarkFollowsCopiesYearAndLanguage)
{
    struct Case {
        int year;
        int copies;
        bool always;
        bool copy;
        bool toFile;
        const char* language;
        std::string mark;
    };
    // For 2012 a printout with one copy is marked, while for 2013 it is marked just when
    // OriginalCopyAlways is set. With no copies the mark stays away unless the output goes to a
    // file or preview. The copy flag chooses between original and copy, and the language chooses
    // the wording.
    const Case cases[] = {
        {2012, 1, false, false, false, "pl", "[Oryginał]"_w},
        {2012, 1, false, true, false, "pl", "[Kopia]"},
        {2013, 1, false, false, false, "pl", ""},
        {2013, 1, true, false, false, "pl", "[Oryginał]"_w},
        {2012, 0, false, false, false, "pl", ""},
        {2012, 0, false, false, true, "pl", "[Oryginał]"_w},
        {2024, 1, true, false, false, "en", "[Original]"},
        {2024, 1, true, true, false, "en", "[Copy]"},
    };
    for (const Case& c : cases) {
        DocumentPrintData doc = test::SmallInvoice(rates);
        doc.IssueDate = Day(c.year, 3, 1);
        doc.Language = c.language;
        settings.Copies = c.copies;
        settings.OriginalCopyAlways = c.always;
        const auto xml =
            Parse(Build(doc, PrintRequest{.TemplateKind = "faktura", .Copy = c.copy, .ToFileOrPreview = c.toFile}));
        EXPECT_EQ(xml.Root().Attribute("OryginałKopia"_w), c.mark) << c.year << c.copies << c.always << c.copy;
    }
    // Orders carry no mark at all.
    settings.OriginalCopyAlways = true;
    // OriginalCopyAlways is on and the last case left one copy set, which would mark an invoice,
    // so the empty attribute is due to the order section.
    kinds.section = SectionCode::kOrder;
    DocumentPrintData order = test::SmallInvoice(rates);
    order.EditorSection = SectionCode::kOrder;
    EXPECT_EQ(Parse(Build(order, "zamowienie")).Root().Attribute("OryginałKopia"_w), "");
}

TEST_F(DocumentPrintXmlTest, AnEnglishPrintoutDatesAndTranslatesButKeepsTheDueDate)
{
    DocumentPrintData doc = test::SmallInvoice(rates);
    doc.Language = "en";
    // The repayment is there for its date and title, which are both translated on the printout: 06
    // Jan 2024 and Payment.
    doc.Receivable.Repayments = {
        {.Amount = Units(100), .Date = Day(2024, 1, 6), .Title = "Wpłata"_w, .Number = "KP 1"}};
    const std::string text = Build(doc);
    const auto xml = Parse(text);
    EXPECT_EQ(TextOf(xml.Root(), "DataWystawienia"), "05 Jan 2024");
    // The due date keeps the day.month.year form even in English, while the issue date above it
    // changes.
    EXPECT_EQ(TextOf(xml.Root(), "TerminZapłaty"_w), "19.01.2024");
    EXPECT_EQ(TextOf(xml.Root(), "SposóbZapłaty"_w), "Bank transfer");
    EXPECT_EQ(TextOf(Goods(xml)[0], "Jm"), "pcs");
    EXPECT_NE(text.find("Data=\"06 Jan 2024\" Tytuł=\"Payment\""_w), std::string::npos);
}

TEST_F(DocumentPrintXmlTest, PrintedVatLabelsAreCutToWholePercent)
{
    // A rate with a fraction shows that the label is cut and not rounded: 8.5 % prints as 8.
    // Labels such as zw. and np. pass through unchanged.
    rates.Add("8.5 %", Units(8.5));
    const std::pair<std::string, std::string> cases[] = {{"zw.", "zw."}, {"23 %", "23"},      {"8.5 %", "8"},
                                                         {"22 %", "22"}, {"Składniki"_w, ""}, {"np.", "np."}};
    for (const auto& [label, printed] : cases)
        EXPECT_EQ(PrintedVatLabel(label, rates), printed) << label;
}

TEST_F(DocumentPrintXmlTest, GridQuantitiesAndSkippedRows)
{
    DocumentPrintData doc = test::SmallInvoice(rates);
    // The sample invoice has two positions. Of the two added, the one without a name is dropped
    // and the one without a quantity stays, which makes three goods.
    doc.Positions.push_back(Row("", "5", 1.00, "23 %"));
    doc.Positions.push_back(Row("Bez ilości"_w, "", 1.00, "23 %"));
    const auto xml = Parse(Build(doc));
    const auto goods = Goods(xml);
    ASSERT_EQ(goods.size(), 3U);
    // A quantity typed in the grid is printed as typed, without padding to two decimals, but an
    // empty one is printed as 0.00. The value 493.80 comes to 0.40 for each of the 1234.5 units.
    EXPECT_EQ(TextOf(goods[0], "Ilość"_w), "1234.5");
    EXPECT_EQ(TextOf(goods[0], "WartośćNetto"_w), "493.80");
    EXPECT_EQ(TextOf(goods[2], "Ilość"_w), "0.00");
}

TEST_F(DocumentPrintXmlTest, OrdersPrintTheOrderAsNameAndLeaveOutGoodsWithout)
{
    DocumentPrintData doc = test::SmallInvoice(rates);
    doc.EditorSection = SectionCode::kOrder;
    // Just the first of the two positions gets an order name, so the second is left out while
    // OrderAsNames holds. The first half of the test relies on the initial values of both order
    // settings.
    doc.Positions[0].OrderAsName = "Śruba wg katalogu"_w;
    doc.Positions[0].Remarks = "pilne";
    kinds.section = SectionCode::kOrder;
    auto xml = Parse(Build(doc, "zamowienie"));
    auto goods = Goods(xml);
    ASSERT_EQ(goods.size(), 1U);
    EXPECT_EQ(TextOf(goods[0], "Nazwa"), "Śruba wg katalogu"_w);
    EXPECT_EQ(TextOf(goods[0], "Uwagi"), "pilne");

    // With the option off, the goods print under their own names and both rows come back. Turning
    // off the position remarks removes the Uwagi element altogether instead of leaving it empty.
    settings.OrderAsNames = false;
    settings.OrderPositionRemarks = false;
    xml = Parse(Build(doc, "zamowienie"));
    goods = Goods(xml);
    ASSERT_EQ(goods.size(), 2U);
    EXPECT_EQ(TextOf(goods[0], "Nazwa"), doc.Positions[0].Name);
    EXPECT_EQ(TextOf(goods[0], "Uwagi"), "<none>");
}

TEST_F(DocumentPrintXmlTest, TheGoodsUnitAndCodePrintUnlessTheDocumentKeepsItsOwn)
{
    DocumentPrintData doc = test::SmallInvoice(rates);
    doc.Positions = {Row("Kawa", "1", 1.00, "23 %"), Row("Herbata", "1", 1.00, "23 %")};
    for (PrintPosition& row : doc.Positions) {
        row.Unit = "kg";
        row.Pkwiu = "10.83.11-";
    }
    // The second keeps its former name and unit, and an empty code.
    doc.Positions[1].KeptName = "Herbata czarna";
    doc.Positions[1].KeptUnit = "opak";
    // An empty kept code is not the same as none. The first row has no kept code and prints its
    // Pkwiu; the second holds an empty one, which overrides Pkwiu and leaves the element out.
    doc.Positions[1].KeptPkwiu = "";
    const auto xml = Parse(Build(doc));
    const auto goods = Goods(xml);
    ASSERT_EQ(goods.size(), 2u);
    EXPECT_EQ(TextOf(goods[0], "Nazwa"), "Kawa");
    EXPECT_EQ(TextOf(goods[0], "Jm"), "kg");
    EXPECT_EQ(TextOf(goods[0], "PKWiU"), "10.83.11-");
    EXPECT_EQ(TextOf(goods[1], "Nazwa"), "Herbata czarna");
    EXPECT_EQ(TextOf(goods[1], "Jm"), "opak");
    EXPECT_EQ(TextOf(goods[1], "PKWiU"), "<none>");
}

TEST_F(DocumentPrintXmlTest, SameUnitMarkLooksAtEveryPosition)
{
    settings.SumQuantities = true;
    struct Case {
        std::vector<std::string> units;
        const char* same;
    };
    // A blank unit ahead of the first real one does not count, but a blank one after it breaks the
    // match. The order of the rows therefore matters: a blank before two equal units gives 1, and
    // a unit followed by a blank gives 0.
    const Case cases[] = {{{"szt.", "szt."}, "1"},
                          {{"szt.", "kg"}, "0"},
                          {{"", "szt.", "szt."}, "1"},
                          {{"szt.", ""}, "0"}};
    for (const Case& c : cases) {
        DocumentPrintData doc = test::SmallInvoice(rates);
        doc.Positions.clear();
        for (const std::string& unit : c.units) {
            doc.Positions.push_back(Row("T", "1", 1.00, "23 %"));
            doc.Positions.back().Unit = unit;
        }
        const auto xml = Parse(Build(doc));
        const auto positions = xml.Root().ChildElement("Pozycje");
        EXPECT_EQ(positions.Attribute("Sumuj"), "1");
        EXPECT_EQ(positions.Attribute("TaSamaJm"), c.same) << c.units.size();
    }
}

TEST_F(DocumentPrintXmlTest, RemarksBreakLinesAndListTheDocumentsMadeFromThis)
{
    DocumentPrintData doc = test::SmallInvoice(rates);
    doc.Remarks = "pierwsza|druga";
    // A vertical bar in the remarks becomes a line break element.
    EXPECT_NE(Build(doc).find("<Uwagi>pierwsza<br/>druga</Uwagi>"), std::string::npos);

    settings.ListSourceDocuments = true;
    doc.Remarks.clear();
    // Headings are matched without regard to case or leading spaces, so the first two entries
    // share one heading and their numbers follow it in a row. The delivery note starts a heading
    // of its own.
    doc.Related = {{.Kind = SectionCode::kSalesInvoice, .Heading = "Faktura VAT", .Number = "5/2024"},
                   {.Kind = SectionCode::kSalesInvoice, .Heading = " faktura vat", .Number = "6/2024"},
                   {.Kind = SectionCode::kDeliveryNote, .Heading = "Dowód dostawy"_w, .Number = "2/2024"}};
    EXPECT_NE(Build(doc).find("<Uwagi>Faktura VAT nr 5/2024, 6/2024, Dowód dostawy nr 2/2024</Uwagi>"_w),
              std::string::npos);
    doc.Remarks = "uwaga <ważna>"_w;
    // The user's remarks come after the document list, set off by two line breaks. They are
    // escaped while the breaks stay markup.
    EXPECT_NE(Build(doc).find("2/2024<br/><br/>uwaga &lt;ważna&gt;</Uwagi>"_w), std::string::npos);
}

TEST_F(DocumentPrintXmlTest, ADeliveryNoteWithoutInvoicePrintsItsGrossInWords)
{
    struct Case {
        const char* invoiceNeeded;
        bool withoutGross;
        const char* faktura;
        bool gross;
        bool words;
    };
    // With Bez the note prints its gross and the amount in words whatever the setting says. With
    // an invoice needed there are no words, and DeliveryNoteWithoutGross decides whether the gross
    // appears.
    const Case cases[] = {
        {"Faktura", false, "1", true, false},
        {"Bez", false, "0", true, true},
        {"Faktura", true, "1", false, false},
        {"Bez", true, "0", true, true},
    };
    kinds.section = SectionCode::kDeliveryNote;
    for (const Case& c : cases) {
        DocumentPrintData doc = test::SmallInvoice(rates);
        doc.EditorSection = SectionCode::kDeliveryNote;
        doc.InvoiceNeededUsed = true;
        doc.InvoiceNeededField = c.invoiceNeeded;
        settings.DeliveryNoteWithoutGross = c.withoutGross;
        const auto xml = Parse(Build(doc, "dowod"));
        const auto summary = xml.Root().ChildElement("Podsumowanie");
        EXPECT_EQ(TextOf(xml.Root(), "Faktura"), c.faktura);
        EXPECT_EQ(TextOf(summary, "Brutto") != "<none>", c.gross) << c.invoiceNeeded << c.withoutGross;
        EXPECT_EQ(TextOf(summary, "Słownie"_w) != "<none>", c.words) << c.invoiceNeeded << c.withoutGross;
    }
}

TEST_F(DocumentPrintXmlTest, ACorrectionSummarisesBeforeAfterAndTheirDifference)
{
    DocumentPrintData doc = test::SmallInvoice(rates);
    doc.EditorSection = SectionCode::kCorrection;
    kinds.section = SectionCode::kCorrection;
    doc.CorrectionReason = "Zwrot towaru";
    doc.Related = {{.Kind = SectionCode::kSalesInvoice,
                    .Heading = "Faktura VAT",
                    .Number = "3/2024",
                    .IssueDate = Day(2024, 1, 3)}};
    // Before: 10 pieces at 10.00; after: 8 pieces.
    doc.BeforePositions = {
        {.Name = "Wkręt"_w, .Unit = "szt.", .Quantity = Units(10), .Price = Units(10), .VatLabel = "23 %"}};
    doc.Positions = {Row("Wkręt"_w, "8", 10.00, "23 %")};
    // The totals are supplied separately from the rows, so they must be kept in step by hand: 10 *
    // 10.00 = 100 and 23 VAT before, 8 * 10.00 = 80 and 18.40 VAT after.
    doc.BeforeTotals = test::Totals(rates, {{"23 %", 100, 23}});
    doc.Totals = test::Totals(rates, {{"23 %", 80, 18.40}});
    const std::string text = Build(doc, "korekta");
    const auto xml = Parse(text);
    const auto positions = xml.Root().ChildElement("Pozycje");
    EXPECT_EQ(TextOf(positions.ChildElement("Przed"), "Ilość"_w), "10");
    EXPECT_EQ(TextOf(positions.ChildElement("Przed").ChildElement("Podsumowanie"), "Brutto"), "123.00");
    EXPECT_EQ(TextOf(positions.ChildElement("Po"), "Ilość"_w), "8");
    EXPECT_EQ(TextOf(positions.ChildElement("Po").ChildElement("Podsumowanie"), "Brutto"), "98.40");
    const auto summary = xml.Root().ChildElement("Podsumowanie");
    // The summary holds after less before: 80 - 100 = -20.00 net, 18.40 - 23 = -4.60 VAT, and
    // 98.40 - 123.00 = -24.60 gross.
    EXPECT_EQ(TextOf(summary, "Netto"), "-20.00");
    EXPECT_EQ(TextOf(summary, "VAT"), "-4.60");
    EXPECT_EQ(TextOf(summary, "Brutto"), "-24.60");
    EXPECT_EQ(summary.ChildElement("Stawka").Attribute("WartośćBrutto"_w), "-24.60");
    // The amount in words is that of the difference without its sign, 24.60.
    EXPECT_EQ(TextOf(summary, "Słownie"_w), services.AmountInWords(Units(24.60), "", false));
    EXPECT_NE(text.find("<Dotyczy><Dokument Tytuł=\"Faktura VAT\" Numer=\"3/2024\" DataWystawienia=\"03.01.2024\"/>"
                        "</Dotyczy>"_w),
              std::string::npos);
}

TEST_F(DocumentPrintXmlTest, AnRrInvoiceCarriesBothPricesAndTheRefundAsVat)
{
    DocumentPrintData doc = test::SmallInvoice(rates);
    doc.EditorSection = SectionCode::kOrder;
    kinds.section = SectionCode::kOrder;
    doc.Number = "RR 4/2024";
    doc.Rr = RrData{.IdSeries = "ABC",
                    .IdNumber = "123456",
                    .IdIssueDate = Day(2020, 5, 6),
                    .IdIssuedBy = "Prezydent m. st. Warszawy",
                    .RefundRate = Units(7)};
    // The row's own 8 % makes the gross price, 1.00 to 1.08, while the summary uses the refund
    // rate of 7 %. The refund is taken from TotalNet and not from the rows: 7 % of 1000 is 70.00,
    // and the gross is 1070.00.
    doc.Positions = {Row("Pszenica", "1.000", 1.00, "8 %")};
    doc.Positions[0].OrderAsName = "Pszenica";
    doc.Totals.TotalNet = Units(1000);
    const auto xml = Parse(Build(doc, "rr"));
    const auto goods = Goods(xml);
    ASSERT_EQ(goods.size(), 1U);
    EXPECT_EQ(TextOf(goods[0], "CenaNetto"), "1.00");
    EXPECT_EQ(TextOf(goods[0], "CenaBrutto"), "1.08");
    EXPECT_EQ(TextOf(xml.Root().ChildElement("RR"), "WydanyDnia"), "06.05.2020");
    EXPECT_EQ(TextOf(xml.Root().ChildElement("RR"), "StawkaZwrotu"), "7.00");
    EXPECT_EQ(TextOf(xml.Root().ChildElement("Podsumowanie"), "VAT"), "70.00");
    EXPECT_EQ(TextOf(xml.Root().ChildElement("Podsumowanie"), "Brutto"), "1070.00");
    EXPECT_NE(TextOf(xml.Root(), "Nabywca"), "<none>");

    // The refund of any net total, rounded half away from zero.
    const std::pair<double, const char*> refunds[] = {{0.50, "0.04"}, {20'000'000'000.00, "1400000000.00"}};
    for (const auto& [net, refund] : refunds) {
        doc.Totals.TotalNet = Units(net);
        const auto summary = Parse(Build(doc, "rr"));
        EXPECT_EQ(TextOf(summary.Root().ChildElement("Podsumowanie"), "VAT"), refund) << net;
    }
}

TEST_F(DocumentPrintXmlTest, RepaymentsSplitIntoNetAndVatAtTheSingleRate)
{
    DocumentPrintData doc = test::SmallInvoice(rates);
    // Cutting the document to one position and giving totals at one rate meets the condition for a
    // split.
    doc.Positions.resize(1);
    doc.Totals = test::Totals(rates, {{"23 %", 100, 23}});
    doc.Receivable.Amount = Units(123);
    doc.Receivable.Remaining = Units(23);
    // The VAT part of an amount is amount * 23 / 123: 100.00 holds 18.70 VAT and 81.30 net, and
    // the remaining 23.00 holds 4.30 and 18.70. The zero repayment is left out, so Zapłacono
    // closes right after the first Spłata.
    doc.Receivable.Repayments = {{.Amount = Units(100), .Date = Day(2024, 1, 10), .Title = "Wpłata"_w, .Number = "1"},
                                 {.Amount = Units(0), .Date = Day(2024, 1, 11), .Title = "Zero"}};
    settings.SplitRepayments = true;
    std::string text = Build(doc);
    EXPECT_NE(text.find("<Zapłacono Pozostało=\"23.00\" Prosta=\"1\" PozostałoNetto=\"18.70\" PozostałoVAT=\"4.30\">"
                        "<Spłata Kwota=\"100.00\" Data=\"10.01.2024\" Tytuł=\"Wpłata\" Nr=\"1\" Netto=\"81.30\" "
                        "VAT=\"18.70\"/></Zapłacono>"_w),
              std::string::npos)
        << text;

    // The repayment that completes the amount takes the VAT that is left.
    doc.Receivable.Remaining = Units(0);
    doc.Receivable.Paid = true;
    // The document's VAT is 23.00 and the first repayment took 18.70, so 4.30 is left for this one
    // and its net is 18.70. Together the two repayments give back exactly 100 net and 23 VAT.
    doc.Receivable.Repayments[1].Amount = Units(23);
    text = Build(doc);
    EXPECT_NE(text.find("Kwota=\"23.00\" Data=\"11.01.2024\" Tytuł=\"Zero\" Nr=\"\" Netto=\"18.70\" VAT=\"4.30\""_w),
              std::string::npos)
        << text;

    // Without the option, or with two rates, no split.
    settings.SplitRepayments = false;
    // The document still has one rate and the same repayments, so the setting alone makes the
    // split vanish.
    EXPECT_EQ(Build(doc).find("Netto=\"81.30\""), std::string::npos);
}

TEST_F(DocumentPrintXmlTest, CostEstimateGroupsCarryTheirOwnSumsAndMakeTheTotals)
{
    DocumentPrintData doc = test::SmallInvoice(rates);
    doc.EditorSection = SectionCode::kCostEstimate;
    kinds.section = SectionCode::kCostEstimate;
    // The first group is 2 * 50.00 = 100.00 with 23.00 VAT. The second has just a row without a
    // name, and its 1.00 does not reach the totals. The third reads a comma as the decimal sign:
    // 1.5 * 10.00 + 5.00 = 20.00 with 1.60 VAT, and without a header it gets no Nagłówek
    // attribute.
    doc.Groups = {{.Positions = {Row("Robocizna", "2", 50.00, "23 %")}, .Header = "Etap <1>"},
                  {.Positions = {Row("", "1", 1.00, "23 %")}},
                  {.Positions = {Row("Materiał"_w, "1,5", 10.00, "8 %"), Row("Klej", "1", 5.00, "8 %")}}};
    settings.ThreeDecimals = true;
    trade::VatTotals editorTotals;
    // Called directly because the Build helper passes no CostEstimateTotals. The caller owns the
    // totals, and the call fills them through the pointer.
    const std::string text = BuildDocumentXml(
        doc, {.TemplateKind = "kosztorys"},
        {.Rates = rates, .Settings = settings, .Services = services, .CostEstimateTotals = &editorTotals});
    EXPECT_NE(text.find("<Grupa Netto=\"100.00\" VAT=\"23.00\" Brutto=\"123.00\" Nagłówek=\"Etap &lt;1&gt;\">"_w),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<Grupa Netto=\"20.00\" VAT=\"1.60\" Brutto=\"21.60\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<Ilość>1.500</Ilość>"_w), std::string::npos);
    const auto xml = Parse(text);
    EXPECT_EQ(TextOf(xml.Root().ChildElement("Podsumowanie"), "Netto"), "120.00");
    EXPECT_EQ(TextOf(xml.Root().ChildElement("Podsumowanie"), "VAT"), "24.60");
    // The editor's totals become the groups' sums.
    EXPECT_EQ(editorTotals.TotalNet, Units(120));
    // Net sums are kept by rate index, so the 8 % entry holds the third group's 20.00 alone.
    EXPECT_EQ(editorTotals.Net[static_cast<std::size_t>(rates.IndexOf("8 %"))], Units(20));
}

TEST_F(DocumentPrintXmlTest, TheSaleDateFollowsItsTypeKindAndYear)
{
    struct Case {
        int type;
        const char* templateKind;
        SectionCode section;
        int year;
        std::string value;  // "<none>": no element
        std::string label;
    };
    // Type 0 prints no date, type 1 the full date and type 2 the month, except that an order
    // prints the full date for type 2 as well. In 2024 the label comes from the settings; in 2012
    // it is a fixed text that depends on the type. A delivery note prints no sale date even with
    // type 1.
    const Case cases[] = {
        {0, "faktura", SectionCode::kSalesInvoice, 2024, "<none>", ""},
        {1, "faktura", SectionCode::kSalesInvoice, 2024, "03.01.2024", "Sprzedano"},
        {2, "faktura", SectionCode::kSalesInvoice, 2024, "01.2024", "Sprzedano"},
        {2, "zamowienie", SectionCode::kOrder, 2024, "03.01.2024", "Sprzedano"},
        {1, "faktura", SectionCode::kSalesInvoice, 2012, "03.01.2012", "Data sprzedaży"_w},
        {2, "faktura", SectionCode::kSalesInvoice, 2012, "01.2012", "Miesiąc sprzedaży"_w},
        {1, "dowod", SectionCode::kDeliveryNote, 2024, "<none>", ""},
    };
    settings.SaleDateLabel = "Sprzedano";
    for (const Case& c : cases) {
        settings.SaleDateType = c.type;
        kinds.section = c.section;
        DocumentPrintData doc = test::SmallInvoice(rates);
        doc.EditorSection = c.section;
        doc.IssueDate = Day(c.year, 1, 5);
        doc.SaleDate = Day(c.year, 1, 3);
        const auto xml = Parse(Build(doc, c.templateKind));
        SCOPED_TRACE(std::to_string(c.type) + " " + c.templateKind + " " + std::to_string(c.year));
        EXPECT_EQ(TextOf(xml.Root(), "DelyDate"), c.value);
        // Without the element there is no label to compare.
        if (c.value != "<none>") {
            EXPECT_EQ(xml.Root().ChildElement("DelyDate").Attribute("Label"), c.label);
        }
    }
}

TEST_F(DocumentPrintXmlTest, ADuplicateIsDatedTodayAndASeparateReceiverIsPlaced)
{
    DocumentPrintData doc = test::SmallInvoice(rates);
    doc.Today = Day(2024, 6, 30);
    doc.SeparateReceiver = true;
    doc.Receiver.Name = "Magazyn odbiorcy";
    // The printed position is the setting less a fixed offset, 120 for X and 55 for Y: 130.5
    // becomes 10.50 and 50 becomes -5.00, so negative results are passed on.
    settings.ReceiverX = Units(130.5);
    settings.ReceiverY = Units(50);
    const auto xml = Parse(Build(doc, PrintRequest{.TemplateKind = "faktura", .Duplicate = true}));
    EXPECT_EQ(xml.Root().Attribute("Duplikat"), "1");
    // A duplicate shows Today, 30 June, in place of the invoice's issue date.
    EXPECT_EQ(TextOf(xml.Root(), "DataWystawienia"), "30.06.2024");
    const auto receiver = xml.Root().ChildElement("Odbiorca");
    EXPECT_EQ(TextOf(receiver, "Nazwa"), "Magazyn odbiorcy");
    EXPECT_EQ(receiver.Attribute("X"), "10.50");
    EXPECT_EQ(receiver.Attribute("Y"), "-5.00");

    // The receiver's name is still filled in, so it is the flag that decides whether Odbiorca is
    // written.
    doc.SeparateReceiver = false;
    EXPECT_FALSE(Parse(Build(doc)).Root().ChildElement("Odbiorca"));
}

TEST_F(DocumentPrintXmlTest, ACompositePositionIsWrittenByTheComponentsService)
{
    struct FakeComposites : CompositeXmlWriter {
        std::string CompositeXml(const CompositePositionRequest& request) const override
        {
            requests.push_back(request);
            return "<Złożony Nazwa=\"zestaw\"></Złożony>"_w;
        }
        mutable std::vector<CompositePositionRequest> requests;
    } composites;
    DocumentPrintData doc = test::SmallInvoice(rates);
    doc.ExchangeRate = Units(4.25);
    // The components rate label marks this row as a composite. It is handed to the service, and
    // the returned text goes into Pozycje unchanged, at the row's own place after the ordinary
    // goods.
    doc.Positions.push_back(Row("Zestaw", "3", 0, trade::ComponentsRateLabel(), 5));
    doc.Positions.back().PriceLevel = 2;
    const std::string text =
        BuildDocumentXml(doc, {.TemplateKind = "faktura"},
                         {.Rates = rates, .Settings = settings, .Services = services, .Composites = &composites});
    EXPECT_NE(text.find("</Towar><Złożony Nazwa=\"zestaw\"></Złożony></Pozycje>"_w), std::string::npos);
    // Stops the test here if the count is wrong, since the lines below index the first request.
    ASSERT_EQ(composites.requests.size(), 1U);
    EXPECT_EQ(composites.requests[0].Name, "Zestaw");
    EXPECT_EQ(composites.requests[0].Quantity, Units(3));
    EXPECT_EQ(composites.requests[0].Discount, Units(5));
    EXPECT_EQ(composites.requests[0].PriceLevel, 2);
    // Rate in the request is the document's exchange rate and has nothing to do with VAT.
    EXPECT_EQ(composites.requests[0].Rate, Units(4.25));
}

TEST(ContactsPrintMarkup, EntriesGoTwoToALineWithTheirLinks)
{
    util::TStringList lines;
    for (const char* line :
         {"tel.=601 000 000", "faks=", "e-mail=biuro@firma.pl", "www=www.firma.pl", "uwagi=<b>\"tak\"</b>"})
        lines.Add(line);
    // A no-break space as the single byte A0, as in Windows-1250, and not the two bytes of UTF-8.
    const std::string nbsp = "\xA0";
    EXPECT_EQ(ContactsPrintMarkup(lines), "tel.: " + nbsp + " 601 000 000 " + nbsp + " " + nbsp + " " + nbsp +
                                              "e-mail: " + nbsp +
                                              " <a href=\"mailto:biuro@firma.pl\">biuro@firma.pl</a><br/>www: " + nbsp +
                                              " <a href=\"http://www.firma.pl\">www.firma.pl</a> " + nbsp + " " + nbsp +
                                              " " + nbsp + "uwagi: " + nbsp + " &lt;b&gt;&quot;tak&quot;&lt;/b&gt;");
    EXPECT_EQ(ContactsPrintMarkup(util::TStringList()), "");
}

}  // namespace
}  // namespace orv::output
