// The printout data of a stored document name the documents it was made
// from, as the derived-documents register keeps them.

#include "output/documents/document_printout.h"

#include "app/session/session.h"
#include "platform/win1250.h"
#include "trade/derived/register_keeper.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/date_time.h"

#include "../app/app_test_support.h"
#include "xml/print_xml_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::output {
namespace {

using model::SectionCode;

// Puts the related documents into one line that can be compared: kind number, heading, document
// number and day.month, joined by commas, as in "13 Zaliczkowa Z/1 3.5". The year is left out, and
// the order of the list is kept, so a changed order fails too.
std::string Describe(const std::vector<RelatedDocument>& related)
{
    std::string text;
    for (const RelatedDocument& document : related) {
        std::string date = "-";
        // A zero date stands for a source whose date is not known; it is shown as a dash and not
        // decoded.
        if (document.IssueDate != 0) {
            int year = 0, month = 0, day = 0;
            util::DecodeDate(document.IssueDate, year, month, day);
            date = std::to_string(day) + "." + std::to_string(month);
        }
        text += (text.empty() ? "" : ", ") + std::to_string(model::ToInt(document.Kind)) + " " + document.Heading +
                " " + document.Number + " " + date;
    }
    return text;
}

TEST(WorkspacePrintData, NamesTheSourcesOfTheDocumentsOwnRecord)
{
    orv::test::StartedSession session;
    ASSERT_TRUE(session.Started());
    // Declared before the workspace, which is given its address, so that it is destroyed after it.
    trade::DerivedRegisterKeeper links(session.Get());
    trade::DocumentWorkspace workspace(session.Get(), {.Prompts = &session.Prompts(), .Derived = &links});
    // Writes a minimal record straight into the stores of its kind. The day matters, since the
    // expected texts tell the sources apart by it; there are no positions.
    const auto store = [&](SectionCode kind, const std::string& key, int day) {
        trade::DocumentRecord record;
        record.IssueDate = util::EncodeDate(2024, 5, day);
        record.Counterparty = "Alfa";
        const trade::DocumentStores stores = workspace.Stores(kind);
        record.Write(workspace.Context(kind), *stores.Header, stores.Positions, key);
    };
    // The keys start with year and month, and the number follows: "202405" and "Z/1" here,
    // "202405" and "7/2024" for the invoice. Only the second part is expected in print.
    store(SectionCode::kAdvanceInvoice, "202405Z/1", 3);
    store(SectionCode::kAdvanceInvoice, "202405Z/2", 9);
    store(SectionCode::kSalesInvoice, "2024057/2024", 20);
    store(SectionCode::kCorrection, "202405K/1", 22);
    store(SectionCode::kSalesInvoice, "2024058/2024", 21);
    // The source comes first and the document made from it second. Swapping them would make the
    // advance invoice name the final one.
    links.AddLink({SectionCode::kAdvanceInvoice, "202405Z/1"}, {SectionCode::kSalesInvoice, "2024057/2024"});
    links.AddLink({SectionCode::kAdvanceInvoice, "202405Z/2"}, {SectionCode::kSalesInvoice, "2024057/2024"});
    links.AddLink({SectionCode::kSalesInvoice, "2024057/2024"}, {SectionCode::kCorrection, "202405K/1"});
    // A source no longer stored is still named, without its date.
    links.AddLink({SectionCode::kDeliveryNote, "202405WZ/4"}, {SectionCode::kSalesInvoice, "2024058/2024"});

    struct Case {
        SectionCode kind;
        const char* key;
        std::string related;
    };
    // Only direct sources are named: the correction lists the invoice it corrects, but not the two
    // advance invoices behind that invoice. The delivery note was linked without being stored, so
    // its number can only come from its key and its date stays a dash.
    const Case cases[] = {
        // A final invoice names its advance invoices.
        {SectionCode::kSalesInvoice, "2024057/2024", "13 Zaliczkowa Z/1 3.5, 13 Zaliczkowa Z/2 9.5"},
        // A correction: the corrected invoice.
        {SectionCode::kCorrection, "202405K/1", "1 Faktura 7/2024 20.5"},
        {SectionCode::kSalesInvoice, "2024058/2024", "3 Dowód WZ/4 -"},
        // A source itself names nothing.
        {SectionCode::kAdvanceInvoice, "202405Z/1", ""},
    };
    // Gives a function that is then asked for one document at a time by kind and key.
    const PrintDataSource data = WorkspacePrintData(workspace);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::optional<DocumentPrintData> printed = data(c.kind, c.key);
        ASSERT_TRUE(printed);
        // The headings are in Windows-1250; without the conversion "Dowód" would not match.
        EXPECT_EQ(platform::Win1250ToUtf8(Describe(printed->Related)), c.related);
    }
}

// An older invoice reprinted, stored or open in the editor (whose record
// names no goods texts), prints the unit and PKWiU it keeps from before its
// goods changed.
TEST(WorkspacePrintData, AnOlderDocumentPrintsTheUnitAndCodeItKeeps)
{
    orv::test::StartedSession session;
    ASSERT_TRUE(session.Started());
    trade::DocumentWorkspace workspace(session.Get(), {.Prompts = &session.Prompts()});
    // The goods now have another unit and another code than the record below keeps, so the result
    // shows which of the two was printed.
    session.Get().Towary().WriteString("Deska", "jm", "szt.");
    session.Get().Towary().WriteString("Deska", "sww", "16.10.10-00.00");
    const std::string key = "2024051/5/2024";
    trade::DocumentRecord record;
    record.IssueDate = util::EncodeDate(2024, 5, 1);
    record.Counterparty = "Alfa";
    // The kept values belong to the position itself and are optional; a position without them
    // would leave only the values of the goods.
    record.Positions = {{.Name = "Deska", .VatLabel = "23 %", .KeptUnit = "m3", .KeptPkwiu = "16.10.10-00.01"}};
    const trade::DocumentStores stores = workspace.Stores(SectionCode::kSalesInvoice);
    record.Write(workspace.Context(SectionCode::kSalesInvoice), *stores.Header, stores.Positions, key);

    // Holds the same record as the one just stored, under the same kind and key, so both passes of
    // the loop must give the same line.
    const OpenDocumentState open{.Kind = SectionCode::kSalesInvoice, .Key = key, .Record = record};
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "open" : "stored");
        // The last argument is asked for the document open in the editor. It returns null in the
        // first pass, so the data come from the stores, and the open state in the second. It is
        // called at once, while the loop variable it refers to still exists.
        const std::optional<DocumentPrintData> data =
            WorkspacePrintData(workspace, nullptr, {}, [&]() -> const OpenDocumentState* {
                return opened ? &open : nullptr;
            })(SectionCode::kSalesInvoice, key);
        ASSERT_TRUE(data);
        ASSERT_EQ(data->Positions.size(), 1u);
        const PrintPosition& line = data->Positions[0];
        // If the kept unit were lost on the way, this would fall back to the unit of the goods,
        // "szt.", and fail.
        EXPECT_EQ(line.KeptUnit.value_or(line.Unit), "m3");
        EXPECT_EQ(line.KeptPkwiu.value_or(line.Pkwiu), "16.10.10-00.01");
    }
}

// A long invoice is printed page by page: each page's print XML holds its
// own positions, numbered on from the page before.
TEST(DocumentPrintoutPages, ALongInvoiceGivesOnePrintXmlPerPage)
{
    trade::VatRateList rates;
    test::TestKindContext kinds;
    orv::test::RecordingPrompts prompts;
    DocumentPrintData doc = test::SmallInvoice(rates);
    doc.Positions.clear();
    // One position more than the first page holds, so the second page gets exactly one.
    for (int i = 1; i <= 25; ++i)
        doc.Positions.push_back(test::Row("Pozycja " + std::to_string(i), "1", 1.00, "23 %"));
    DocumentPrintout printout(
        {.Prompts = &prompts, .Kinds = &kinds, .Rates = &rates, .Data = [&doc](SectionCode, std::string_view) {
             // Returns a copy of the same invoice for whatever kind and key is asked, so the split
             // into pages depends on the kind given to PageXmls and not on the data.
             return std::optional(doc);
         }});

    const std::vector<std::string> pages = printout.PageXmls(SectionCode::kSalesInvoice, doc.Key, "faktura");
    ASSERT_EQ(pages.size(), 2u);
    // The names are searched with the bracket that closes them, as "Pozycja 1" alone would also
    // match "Pozycja 10" to "Pozycja 19". The starting number of the second page is 25, which
    // shows that the numbering runs on.
    const struct {
        const char* from;
        const char* first;
        const char* last;
        int count;
    } expected[] = {{"OdPozycji=\"1\"", "Pozycja 1<", "Pozycja 24<", 24},
                    {"OdPozycji=\"25\"", "Pozycja 25<", "Pozycja 25<", 1}};
    for (size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page);
        const std::string& xml = pages[page];
        EXPECT_NE(xml.find(expected[page].from), std::string::npos) << xml.substr(0, 400);
        EXPECT_NE(xml.find(expected[page].first), std::string::npos);
        EXPECT_NE(xml.find(expected[page].last), std::string::npos);
        size_t rows = 0;
        // Counts the rows by the name each of them carries. The space after the word keeps the
        // attribute "OdPozycji" out of the count.
        for (size_t at = xml.find("Pozycja "); at != std::string::npos; at = xml.find("Pozycja ", at + 1))
            ++rows;
        EXPECT_EQ(static_cast<int>(rows), expected[page].count);
    }
    // A delivery note printed as HTML is not split.
    EXPECT_TRUE(printout.PageXmls(SectionCode::kDeliveryNote, doc.Key, "dowod").empty());
}

}  // namespace
}  // namespace orv::output
