/*
 * Checks the short XML report built for a document looked up by section and key. Tests put views
 * into an in-memory source and then call Build, which passes that source, the print services and
 * the options to the writer. One test compares the text of an absent document, one the body of a
 * full invoice, and the last looks at which elements each kind of document has.
 */
#include "output/xml/stored_document_xml.h"

#include "xml/print_xml_fixtures.h"

#include "model/document_kinds.h"
#include "util/text/text_helpers.h"
#include "util/xml/xml_text.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace orv::output {
namespace {

using namespace orv::literals;
using model::SectionCode;
using test::Day;
using test::Units;

// Stands in for the document store. Section and key together identify a document, so the same key
// under another section is a different one, and a failed lookup gives nullopt.
class FakeStoredDocuments : public StoredDocumentSource {
public:
    std::optional<StoredDocumentView> FindDocument(SectionCode kind, std::string_view key) const override
    {
        ++reads;
        // The map compares whole pairs, so the view has to be copied into a string for the lookup.
        const auto found = documents.find({kind, std::string(key)});
        return found == documents.end() ? std::nullopt : std::optional(found->second);
    }
    std::map<std::pair<SectionCode, std::string>, StoredDocumentView> documents;
    mutable int reads = 0;
};

class StoredDocumentXmlTest : public ::testing::Test {
protected:
    // Reads the source at the time of the call, so a test has to store its document first. Without
    // options the defaults of the writer apply.
    std::string Build(SectionCode kind, std::string_view key, StoredDocumentXmlOptions options = {})
    {
        return BuildStoredDocumentXml(kind, key, source, services, options);
    }
    FakeStoredDocuments source;
    test::TestKindContext kinds;
    // Declared after kinds, which it is built from.
    KindContextPrintServices services{kinds};
};

TEST_F(StoredDocumentXmlTest, AMissingDocumentGivesItsTitleAndTheInfoOnly)
{
    const std::string text = Build(SectionCode::kSalesInvoice, "2024015/2024");
    const std::string title = model::DocumentKindWithNumber(SectionCode::kSalesInvoice, "2024015/2024", 0);
    EXPECT_EQ(text, "<Raport><Tytuł>"_w + util::XmlEscape(util::RemoveQuoteChars(title)) +
                        "</Tytuł><Info>Brak dokumentu "_w + util::XmlEscape(util::RemoveQuoteChars(title)) +
                        "</Info></Raport>");
    // The expected text above is made from the same title, so an empty or wrong title would pass
    // there. This makes sure that the number taken from the key, 5/2024, is really in it.
    EXPECT_NE(title.find("5/2024"), std::string::npos);
}

TEST_F(StoredDocumentXmlTest, AnInvoiceListsItsPositionsRepaymentsEventAndTotal)
{
    StoredDocumentView view;
    view.IssueDate = Day(2024, 2, 1);
    // The report shows the price after the discount: 50 less 10 % is 45.00. The sums fit together
    // too: 3 x 45.00 + 1.5 x 4.99 = 142.485, rounded to 142.49, and 100 repaid leaves 42.49.
    view.Positions = {
        {.Name = "Kawa <ziarnista>", .Quantity = Units(3), .Unit = "kg", .Price = Units(50), .Discount = Units(10)},
        {.Name = "Cukier", .Quantity = Units(1.5), .Unit = "kg", .Price = Units(4.99)}};
    view.PricesNet = false;
    view.Payable = true;
    view.Receivable = {.CurrencyCode = "EUR",
                       .Amount = Units(142.49),
                       .Remaining = Units(42.49),
                       .Repayments = {
                           {.Amount = Units(100), .Date = Day(2024, 2, 3), .Title = "Wpłata"_w, .Number = "7"}}};
    view.EventName = "Sprzedaż & usługi"_w;
    source.documents[{SectionCode::kSalesInvoice, "2024021/2024"}] = view;
    const std::string text = Build(SectionCode::kSalesInvoice, "2024021/2024", {.ExtendedRepayments = true});
    const std::string expected =
        "<DataWystawienia>01.02.2024</DataWystawienia><Pozycje>"
        "<Pozycja><Nazwa>Kawa &lt;ziarnista&gt;</Nazwa><Ilość>3.00</Ilość><Jm>kg</Jm><Cena>45.00</Cena></Pozycja>"
        "<Pozycja><Nazwa>Cukier</Nazwa><Ilość>1.50</Ilość><Jm>kg</Jm><Cena>4.99</Cena></Pozycja>"
        "</Pozycje><CenyNetto>0</CenyNetto>"
        "<Zapłacono Pozostało=\"42.49\" Prosta=\"0\"><Spłata Kwota=\"100.00\" Data=\"03.02.2024\" Tytuł=\"Wpłata\" "
        "Nr=\"7\"/></Zapłacono><OpisZdarzenia>Sprzedaż &amp; usługi</OpisZdarzenia>"
        "<Razem>142.49</Razem><Waluta>EUR</Waluta></Raport>"_w;
    // Stops the test when the text is too short. The unsigned subtraction below would wrap around
    // and substr would throw.
    ASSERT_GE(text.size(), expected.size());
    // Compares only the end of the text, since the title comes before it; the next check covers
    // the start.
    EXPECT_EQ(text.substr(text.size() - expected.size()), expected) << text;
    EXPECT_EQ(text.rfind("<Raport><Tytuł>"_w, 0), 0U);
    EXPECT_NO_THROW(test::Parse(text));
}

TEST_F(StoredDocumentXmlTest, TransfersAndPurchasesLeaveOutWhatTheyDoNotHave)
{
    struct Case {
        SectionCode kind;
        bool payable;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // Every view below gets the same title, event, amount and position, so an element can be
    // absent only because of the kind or the payable flag. The transfer is payable and still has
    // no Zapłacono, which shows that the kind decides as well.
    const Case cases[] = {
        {SectionCode::kTransfer,
         true,
         {"TytułPrzelewu"_w, "Razem", "Waluta"},
         {"Pozycje", "CenyNetto", "Zapłacono"_w, "OpisZdarzenia"}},
        {SectionCode::kPurchase,
         true,
         {"Zapłacono"_w, "OpisZdarzenia", "Razem"},
         {"Pozycje", "CenyNetto", "TytułPrzelewu"_w}},
        {SectionCode::kOrder, false, {"Pozycje", "CenyNetto"}, {"Zapłacono"_w, "TytułPrzelewu"_w}},
    };
    for (const Case& c : cases) {
        StoredDocumentView view;
        view.IssueDate = Day(2024, 3, 4);
        view.TransferTitle = "Faktura 1/2024";
        view.Payable = c.payable;
        view.EventName = "Zakup";
        view.Receivable.Amount = Units(10);
        view.Positions = {{.Name = "A", .Quantity = Units(1), .Unit = "szt.", .Price = Units(1)}};
        source.documents[{c.kind, "2024031/2024"}] = view;
        const auto xml = test::Parse(Build(c.kind, "2024031/2024"));
        for (const std::string& name : c.present)
            EXPECT_NE(test::TextOf(xml.Root(), name), "<none>") << name << " " << int(model::ToInt(c.kind));
        for (const std::string& name : c.absent)
            EXPECT_EQ(test::TextOf(xml.Root(), name), "<none>") << name << " " << int(model::ToInt(c.kind));
        // The view leaves the currency code empty, which has to come out as złoty for all three
        // kinds.
        EXPECT_EQ(test::TextOf(xml.Root(), "Waluta"), "zł"_w);
    }
}

}  // namespace
}  // namespace orv::output
