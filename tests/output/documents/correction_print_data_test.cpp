// The print XML of a stored correction: the corrected invoice's positions
// before it, its own after, and the difference as the amount to pay or to
// refund, for the kinds of change a correction makes.

#include "output/documents/document_printout.h"

#include "app/session/session.h"
#include "output/xml/document_print_xml.h"
#include "platform/win1250.h"
#include "trade/derived/register_keeper.h"
#include "trade/stock/used_deliveries.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/date_time.h"

#include "../app/app_test_support.h"
#include "xml/print_xml_fixtures.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace orv::output {
namespace {

using namespace orv::literals;
using model::SectionCode;

// One position as typed: UTF-8 name, quantity, net price, rate.
struct Line {
    // UTF-8, unlike the stores, which take Windows-1250. Store converts it.
    const char* Name;
    double Quantity;
    double Price;
    // The label as stored, with its space and percent sign. The printout shows the bare number:
    // "23 %" becomes "23".
    const char* Rate;
};

// The starting point of every case: 12 x 150.00 = 1800.00 net with 414.00 VAT, and 4 x 45.50 =
// 182.00 net with 9.10 VAT, together 2405.10 gross.
const std::vector<Line> kInvoice = {{"Usługa projektowa", 12, 150.00, "23 %"}, {"Książka", 4, 45.50, "5 %"}};
// The key is the year and month, "202612", followed directly by the number "1/12/2026". The
// correction keys below are put together the same way.
const std::string kInvoiceKey = "2026121/12/2026";

// The rows and sums as the printout lists them: "name|unit|quantity|price|
// net|rate|VAT|gross" per position, "rate:net/VAT/gross" per rate, then
// "net/VAT/gross"; UTF-8.
std::string RowsOf(util::xml::XmlNode part)
{
    std::string text;
    for (util::xml::XmlNode row : part.ChildElements()) {
        // The part also holds its own Podsumowanie, which is not a position.
        if (row.Name() != "Towar")
            continue;
        // The element names have to be Windows-1250 to match the document, so the text is gathered
        // in that encoding and converted once at the end.
        for (const std::string& field :
             {"Nazwa"_w, "Jm"_w, "Ilość"_w, "CenaNetto"_w, "WartośćNetto"_w, "StawkaVAT"_w, "WartośćVAT"_w})
            text += row.ChildElement(field).Text() + "|";
        text += row.ChildElement("WartośćBrutto"_w).Text() + "\n";
    }
    return platform::Win1250ToUtf8(text);
}

// Rates are listed in the order of the XML, without sorting, so the expected texts also fix that
// order: 5 before 8 before 23. A rate's sums are attributes, while the totals are child elements.
std::string SumsOf(util::xml::XmlNode summary)
{
    std::string text;
    for (util::xml::XmlNode rate : summary.ChildElements())
        if (rate.Name() == "Stawka")
            text += rate.Attribute("Symbol") + ":" + rate.Attribute("WartośćNetto"_w) + "/" +
                    rate.Attribute("WartośćVAT"_w) + "/" + rate.Attribute("WartośćBrutto"_w) + " ";
    return text + summary.ChildElement("Netto").Text() + "/" + summary.ChildElement("VAT").Text() + "/" +
           summary.ChildElement("Brutto").Text();
}

// After is what gets stored, AfterRows and Difference are what must be printed. Difference is the
// correction minus the invoice, so a negative amount is a refund.
struct CorrectionCase {
    const char* Name;
    // The correction's positions (the invoice's, some changed).
    std::vector<Line> After;
    // The printout's rows after, the difference per rate and in total.
    std::string AfterRows;
    std::string Difference;
    // Another correction of the same invoice was made before this one.
    bool SecondCorrection = false;
};

// GoogleTest finds this through the argument's namespace when it describes a parameter. Without it
// the struct would be printed as raw bytes.
void PrintTo(const CorrectionCase& c, std::ostream* os) { *os << c.Name; }

// Each case starts with the invoice already stored, then adds one or two corrections linked to it
// and reads back the print XML of the last.
class CorrectionPrintout : public ::testing::TestWithParam<CorrectionCase> {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so nothing below works on a
        // session that did not start.
        ASSERT_TRUE(session.Started());
        // The goods as they are now; the invoice keeps the unit the book had
        // when it was sold.
        session.Get().Towary().WriteString("Usługa projektowa"_w, "jm", "godz.");
        // The goods now say "szt." while the stored position keeps "egz.". Seeing "egz." in the
        // rows proves that the kept unit wins. The service keeps no unit, so its "godz." comes
        // from the goods.
        session.Get().Towary().WriteString("Książka"_w, "jm", "szt.");
        Store(SectionCode::kSalesInvoice, kInvoiceKey, kInvoice);
    }

    // Writes a document of the given kind in the way the workspace expects to read it. All
    // documents share the date, the counterparty and the net pricing, so cases differ only in
    // their positions.
    void Store(SectionCode kind, const std::string& key, const std::vector<Line>& lines)
    {
        trade::DocumentRecord record;
        record.IssueDate = util::EncodeDate(2026, 12, 1);
        record.Counterparty = "Hurtownia Beta";
        record.Pricing = {.SalePricesNet = true, .NetCalculation = true};
        // A position does not carry its quantity here. The quantities go into this list in the
        // same order as the positions and are packed into UsedDeliveries, so both lists must grow
        // together.
        std::vector<Currency> quantities;
        for (const Line& line : lines) {
            // The conversion comes first because the name is compared with a Windows-1250 literal
            // just below and has to match the goods' name.
            trade::DocumentPosition position{.Name = platform::Utf8ToWin1250(line.Name),
                                             .Price = Currency::FromDouble(line.Price),
                                             .VatLabel = line.Rate};
            if (position.Name == "Książka"_w)
                position.KeptUnit = "egz.";
            record.Positions.push_back(std::move(position));
            quantities.push_back(Currency::FromDouble(line.Quantity));
        }
        record.UsedDeliveries = trade::PackPositionQuantities(quantities);
        // Header and positions go to separate stores, chosen by the kind and joined by the same
        // key.
        const trade::DocumentStores stores = workspace.Stores(kind);
        record.Write(workspace.Context(kind), *stores.Header, stores.Positions, key);
        // Nothing in the record itself names the invoice. This link is the only tie made between
        // the two, and every correction is linked to the invoice, never to an earlier correction.
        if (kind == SectionCode::kCorrection)
            links.AddLink({SectionCode::kSalesInvoice, kInvoiceKey}, {SectionCode::kCorrection, key});
    }

    // WorkspacePrintData returns a function, which is called at once for the correction. The fatal
    // assertions cannot be used in a function that returns a value, so missing data is recorded as
    // a failure and an empty text is returned.
    std::string PrintXml(const std::string& key)
    {
        const std::optional<DocumentPrintData> data = WorkspacePrintData(workspace)(SectionCode::kCorrection, key);
        if (!data) {
            ADD_FAILURE() << "no print data";
            return {};
        }
        const PrintXmlSettings settings;
        return BuildDocumentXml(*data, {.TemplateKind = "korekta"},
                                {.Rates = workspace.Rates(), .Settings = settings, .Services = services});
    }

    // Declared in order of use: the link keeper and the workspace are built on the session, the
    // workspace holds a pointer to the keeper, and the services wrap the kinds. Reordering them
    // would use members before they are constructed.
    orv::test::StartedSession session;
    trade::DerivedRegisterKeeper links{session.Get()};
    trade::DocumentWorkspace workspace{session.Get(), {.Prompts = &session.Prompts(), .Derived = &links}};
    test::TestKindContext kinds;
    KindContextPrintServices services{kinds};
};

TEST_P(CorrectionPrintout, ListsTheInvoiceBeforeItselfAfterAndTheDifference)
{
    const CorrectionCase& c = GetParam();
    // The earlier correction lowers the book to 2. The one under test has 4 again, so measured
    // against its predecessor it would show +91.00 net at 5 %. The expected 0.00 shows that the
    // invoice is the base.
    if (c.SecondCorrection)
        Store(SectionCode::kCorrection, "202612K/1/12/2026",
              {{"Usługa projektowa", 12, 150.00, "23 %"}, {"Książka", 2, 45.50, "5 %"}});
    const std::string key = "202612K/2/12/2026";
    Store(SectionCode::kCorrection, key, c.After);

    const std::string xml = PrintXml(key);
    const util::xml::XmlDocument document = test::Parse(xml);
    const util::xml::XmlNode positions = document.Root().ChildElement("Pozycje");
    const util::xml::XmlNode before = positions.ChildElement("Przed");
    const util::xml::XmlNode after = positions.ChildElement("Po");
    // A missing element gives a node that tests false. Stopping here shows the whole XML instead
    // of a series of empty comparisons.
    ASSERT_TRUE(before && after) << xml;
    // Before: the invoice as stored, with the unit it keeps for the book
    // (whatever a correction made of it before).
    EXPECT_EQ(RowsOf(before), "Usługa projektowa|godz.|12|150.00|1800.00|23|414.00|2214.00\n"
                              "Książka|egz.|4|45.50|182.00|5|9.10|191.10\n");
    EXPECT_EQ(SumsOf(before.ChildElement("Podsumowanie")), "5:182.00/9.10/191.10 23:1800.00/414.00/2214.00 "
                                                           "1982.00/423.10/2405.10");
    EXPECT_EQ(RowsOf(after), c.AfterRows);
    // This summary sits directly under the root and holds the difference. The one read above
    // belongs to Przed and holds the invoice's sums.
    const util::xml::XmlNode summary = document.Root().ChildElement("Podsumowanie");
    EXPECT_EQ(SumsOf(summary), c.Difference);
    // The words name the amount to pay or to refund, without its sign.
    const Currency gross = test::Units(std::stod(summary.ChildElement("Brutto").Text()));
    // The expected words come from the same service, so this checks which amount is put into
    // words, not the wording: for -95.55 it must be 95.55. Both sides are Windows-1250 and need no
    // conversion.
    EXPECT_EQ(summary.ChildElement("Słownie"_w).Text(),
              services.AmountInWords(gross.Raw() < 0 ? -gross : gross, "", false));
    // The corrected invoice is named.
    EXPECT_EQ(document.Root().ChildElement("Dotyczy").ChildElement("Dokument").Attribute("Numer"), "1/12/2026");
}

INSTANTIATE_TEST_SUITE_P(
    Corrections, CorrectionPrintout,
    ::testing::Values(CorrectionCase{.Name = "QuantityDown",
                                     .After = {{"Usługa projektowa", 12, 150.00, "23 %"}, {"Książka", 2, 45.50, "5 %"}},
                                     .AfterRows = "Usługa projektowa|godz.|12|150.00|1800.00|23|414.00|2214.00\n"
                                                  "Książka|egz.|2|45.50|91.00|5|4.55|95.55\n",
                                     .Difference = "5:-91.00/-4.55/-95.55 23:0.00/0.00/0.00 -91.00/-4.55/-95.55"},
                      CorrectionCase{.Name = "PriceDown",
                                     .After = {{"Usługa projektowa", 12, 140.00, "23 %"}, {"Książka", 4, 45.50, "5 %"}},
                                     .AfterRows = "Usługa projektowa|godz.|12|140.00|1680.00|23|386.40|2066.40\n"
                                                  "Książka|egz.|4|45.50|182.00|5|9.10|191.10\n",
                                     .Difference = "5:0.00/0.00/0.00 23:-120.00/-27.60/-147.60 -120.00/-27.60/-147.60"},
                      // "Wyzeruj": the position stays with no quantity.
                      CorrectionCase{.Name = "PositionRemoved",
                                     .After = {{"Usługa projektowa", 12, 150.00, "23 %"}, {"Książka", 0, 45.50, "5 %"}},
                                     .AfterRows = "Usługa projektowa|godz.|12|150.00|1800.00|23|414.00|2214.00\n"
                                                  "Książka|egz.|0|45.50|0.00|5|0.00|0.00\n",
                                     .Difference = "5:-182.00/-9.10/-191.10 23:0.00/0.00/0.00 -182.00/-9.10/-191.10"},
                      CorrectionCase{.Name = "RateChanged",
                                     .After = {{"Usługa projektowa", 12, 150.00, "23 %"}, {"Książka", 4, 45.50, "8 %"}},
                                     .AfterRows = "Usługa projektowa|godz.|12|150.00|1800.00|23|414.00|2214.00\n"
                                                  "Książka|egz.|4|45.50|182.00|8|14.56|196.56\n",
                                     .Difference = "5:-182.00/-9.10/-191.10 8:182.00/14.56/196.56 23:0.00/0.00/0.00 "
                                                   "0.00/5.46/5.46"},
                      // A second correction of the invoice is measured against the
                      // invoice too: it asks only for its own change.
                      CorrectionCase{.Name = "CorrectionOfACorrection",
                                     .After = {{"Usługa projektowa", 10, 150.00, "23 %"}, {"Książka", 4, 45.50, "5 %"}},
                                     .AfterRows = "Usługa projektowa|godz.|10|150.00|1500.00|23|345.00|1845.00\n"
                                                  "Książka|egz.|4|45.50|182.00|5|9.10|191.10\n",
                                     .Difference = "5:0.00/0.00/0.00 23:-300.00/-69.00/-369.00 -300.00/-69.00/-369.00",
                                     .SecondCorrection = true}),
    [](const ::testing::TestParamInfo<CorrectionCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace orv::output
