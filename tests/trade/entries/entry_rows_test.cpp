/*
 * These tests build list rows from documents, sort them, place correction rows beneath their
 * invoices and turn a row back into the key of its document. A document key is a six-digit month
 * followed by the number, so "20240910/2024" is number 10/2024 of September 2024. DocumentRows
 * takes the documents with an optional register of derived documents and gives rows of text, key
 * and month. DocumentKeyOfRow goes the other way from the rows, a row index and a RowKeyContext
 * describing the open entry. The correction tests share one register, which has to outlive the
 * options and contexts that point to it.
 */
#include "trade/entries/entry_rows.h"

#include "platform/win1250.h"
#include "trade/derived/derived_register.h"
#include "util/dates/date_time.h"

#include "../trade_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::trade {
namespace {

using model::SectionCode;
using namespace orv::literals;

// Two no-break spaces (0xA0 in Windows-1250) divide the number from the counterparty in a row's
// text. The readers look for the pair, so a text without it counts as number alone.
const std::string kGap = "\xA0\xA0";
// A row's month is the first day of that month, so the rows compare equal to these constants.
const DateTime kSeptember = util::EncodeDate(2024, 9, 1);
const DateTime kOctober = util::EncodeDate(2024, 10, 1);

std::vector<std::string> Texts(const std::vector<EntryListRow>& rows)
{
    std::vector<std::string> texts;
    for (const EntryListRow& row : rows)
        texts.push_back(row.Text);
    return texts;
}

// Gives all documents the same counterparty, so that the order of the rows can depend on nothing
// but their keys.
std::vector<ListedDocument> Documents(const std::vector<std::string>& keys)
{
    std::vector<ListedDocument> documents;
    for (const std::string& key : keys)
        documents.push_back({key, "Firma"});
    return documents;
}

// Spells the row format out by hand instead of calling MakeListRowText, so a change of the format
// there makes these tests fail.
std::string Row(const std::string& number) { return "nr " + number + kGap + "Firma"; }

// The month is compared first, then the groups of digits in the number. From the right, 2/2024
// comes before 1/2025 because 2024 is less than 2025; from the left, 1/2025 comes first because 1
// is less than 2. Groups compare as numbers: as text, "10" would stand before "9".
TEST(EntryRows, SortByMonthThenNumberGroups)
{
    const struct {
        const char* what;
        bool fromRight;
        std::vector<std::string> keys;
        std::vector<std::string> expected;
    } cases[] = {
        {"9 before 10", true, {"20240910/2024", "2024099/2024"}, {Row("9/2024"), Row("10/2024")}},
        {"year decides from the right", true, {"2024091/2025", "2024092/2024"}, {Row("2/2024"), Row("1/2025")}},
        {"counter decides from the left", false, {"2024092/2024", "2024091/2025"}, {Row("1/2025"), Row("2/2024")}},
        {"month before number", true, {"2024101/2024", "20240950/2024"}, {Row("50/2024"), Row("1/2024")}},
        {"prefix letters do not count",
         true,
         {"202409FV/3/2024", "202409A/2/2024"},
         {Row("A/2/2024"), Row("FV/3/2024")}},
    };
    for (const auto& c : cases) {
        // The keys of each case are given in the reverse of the expected order, so a sort that
        // does nothing fails.
        const auto rows = DocumentRows(SectionCode::kSalesInvoice, Documents(c.keys), {.SortFromRight = c.fromRight});
        EXPECT_EQ(Texts(rows), c.expected) << c.what;
    }
}

// Covers the path from the store to the rows: ReadMonthDocuments picks the sections of one month
// and DocumentRows sorts and formats them.
TEST(EntryRows, MonthIsReadFromTheStoreWithCounterpartiesAndTheCollectiveOrderStandsAlone)
{
    test::CompanyStores stores;
    stores.header.WriteString("20240910/2024", "Odbior", "Łódzka Spółka"_w);
    stores.header.WriteString("2024099/2024", "Odbior", "Alfa");
    // A second value in a section already present must not give a second row.
    stores.header.WriteString("2024099/2024", "DWyst", "x");
    // This section has no "Odbior" value, yet the collective order must still be listed.
    stores.header.WriteString("202409" + CollectiveOrderNumber(), "DWyst", "x");
    stores.header.WriteString("2024101/2024", "Odbior", "Beta");
    // A section named by the bare month has no number after its six digits and gives no row.
    stores.header.WriteString("202409", "Odbior", "no number");

    const auto rows =
        DocumentRows(SectionCode::kOrder, ReadMonthDocuments(stores.header, kSeptember), {.SortFromRight = true});
    // Three of the five sections are left: the October one and the one without a number drop out.
    // The assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(rows.size(), 3u);
    // The collective order has no digits: it keeps its place in the store.
    EXPECT_EQ(rows[0], (EntryListRow{"nr 9/2024" + kGap + "Alfa", "2024099/2024", kSeptember}));
    EXPECT_EQ(rows[1], (EntryListRow{"nr 10/2024" + kGap + "Łódzka Spółka"_w, "20240910/2024", kSeptember}));
    // The text is the bare number, without "nr ", gap or counterparty, while the key still carries
    // the month.
    EXPECT_EQ(rows[2], (EntryListRow{CollectiveOrderNumber(), "202409" + CollectiveOrderNumber(), kSeptember}));
}

// Search results come as a list of keys from several months, so the month has to be taken from
// each key and not from one filter.
TEST(EntryRows, SearchKeysSpanMonthsAndKeepTheirOwnMonths)
{
    test::CompanyStores stores;
    stores.header.WriteString("2024101/2024", "Odbior", "Beta");
    stores.header.WriteString("2024095/2024", "Odbior", "Alfa");
    stores.header.WriteString("2024096/2024", "Odbior", "not searched");
    const std::vector<std::string> keys = {"2024101/2024", "2024095/2024", "2024097/2024"};

    // One document comes back for each key, in the order of the keys. Sorting is left to
    // DocumentRows, which is why October's "Beta" is still first here.
    const auto documents = ReadDocuments(stores.header, keys);
    ASSERT_EQ(documents.size(), 3u);
    EXPECT_EQ(documents[0].Counterparty, "Beta");
    EXPECT_EQ(documents[1].Counterparty, "Alfa");
    // A key the store does not hold reads as the store's default.
    EXPECT_EQ(documents[2].Counterparty, "");

    // With default options the rows still go by month first: 5/2024 and 7/2024 of September, then
    // 1/2024 of October. The row without a counterparty keeps its gap at the end.
    const auto rows = DocumentRows(SectionCode::kSalesInvoice, documents, {});
    EXPECT_EQ(Texts(rows),
              (std::vector<std::string>{"nr 5/2024" + kGap + "Alfa", "nr 7/2024" + kGap, "nr 1/2024" + kGap + "Beta"}));
    EXPECT_EQ(rows[0].Month, kSeptember);
    EXPECT_EQ(rows[2].Month, kOctober);
}

// Invoice 1/2024 with three corrections recorded in the order K/3, K/1,
// K/2; invoice 2/2024 with none; a receipt of the same key and a pro-forma
// invoice with corrections of their own.
class CorrectionRows : public testing::Test {
protected:
    CorrectionRows()
    {
        // The arguments are source kind, derived kind, source key and derived key. K/3 is recorded
        // first although it belongs to October, which lets the tests tell recording order from
        // order by month or number.
        derived_.AddLink(SectionCode::kSalesInvoice, SectionCode::kCorrection, "2024091/2024", "202410K/3");
        derived_.AddLink(SectionCode::kSalesInvoice, SectionCode::kCorrection, "2024091/2024", "202409K/1");
        // An order made from the invoice is no correction.
        derived_.AddLink(SectionCode::kSalesInvoice, SectionCode::kOrder, "2024091/2024", "202409Z/1");
        // Same source key as the invoice but another source kind, so a lookup by key alone would
        // wrongly list K/9 under the invoice.
        derived_.AddLink(SectionCode::kReceipt, SectionCode::kCorrection, "2024091/2024", "202409K/9");
        derived_.AddLink(SectionCode::kSalesInvoice, SectionCode::kCorrection, "2024091/2024", "202409K/2");
        // The same source named twice in one record.
        derived_.AddLink(SectionCode::kSalesInvoice, SectionCode::kCorrection, "2024091/2024", "202409K/2");
    }
    // Hands the invoices over in the order 2, 1, so the corrections have to follow their own
    // invoice through the sort.
    std::vector<EntryListRow> Rows(SectionCode kind)
    {
        return DocumentRows(kind, Documents({"2024092/2024", "2024091/2024"}), {.Derived = &derived_});
    }

    // Options and contexts hold a pointer to this register, so links added after the rows were
    // built are seen by later key lookups.
    TWynikoweLista derived_;
};

TEST_F(CorrectionRows, StandBeneathTheirInvoiceInRegisterOrder)
{
    const auto rows = Rows(SectionCode::kSalesInvoice);
    // Two invoices and three corrections. The repeated K/2 link counts once, and the order and the
    // receipt's correction are left out.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(Texts(rows), (std::vector<std::string>{Row("1/2024"), "korekta", "korekta", "korekta", Row("2/2024")}));
    // A correction row has month 0 and carries its own full key, here October's, beneath a
    // September invoice.
    EXPECT_EQ(rows[1], (EntryListRow{"korekta", "202410K/3", 0}));
    EXPECT_EQ(rows[2].Key, "202409K/1");
    EXPECT_EQ(rows[3].Key, "202409K/2");
}

TEST_F(CorrectionRows, OnlyTheInvoiceKindsListThem)
{
    // Kind 2 has a correction recorded, kind 5 none; neither lists rows, and
    // without the register (the import dialog) no kind does.
    EXPECT_EQ(Texts(Rows(SectionCode::kReceipt)), (std::vector<std::string>{Row("1/2024"), Row("2/2024")}));
    EXPECT_EQ(Texts(Rows(SectionCode::kBill)), (std::vector<std::string>{Row("1/2024"), Row("2/2024")}));
    // Without Derived in the options the invoice stands alone, although the register has three
    // corrections for it.
    EXPECT_EQ(DocumentRows(SectionCode::kSalesInvoice, Documents({"2024091/2024"}), {}).size(), 1u);
    EXPECT_TRUE(ListsCorrections(SectionCode::kAdvanceInvoice));
    EXPECT_FALSE(ListsCorrections(SectionCode::kPurchase));
    // A "korekta" row stands for a correction only where corrections are
    // listed; a purchase of that number is a purchase.
    EXPECT_EQ(EntryRowKind(SectionCode::kSalesInvoice, "korekta"), SectionCode::kCorrection);
    EXPECT_EQ(EntryRowKind(SectionCode::kExportInvoice, "korekta"), SectionCode::kCorrection);
    EXPECT_EQ(EntryRowKind(SectionCode::kSalesInvoice, Row("1/2024")), SectionCode::kSalesInvoice);
    EXPECT_EQ(EntryRowKind(SectionCode::kPurchase, "korekta"), SectionCode::kPurchase);
}

// Asks for the key of each sort of row under different editor states. The rows are built before
// the register gets its last link, so they still show the three corrections of the saved invoice.
TEST_F(CorrectionRows, RowsGiveBackTheirDocumentKeys)
{
    // Rows: 0 "nr 1/2024", 1-3 "korekta", 4 "nr 2/2024", 5 a row without
    // its two no-break spaces, 6 the collective order.
    std::vector<EntryListRow> rows = Rows(SectionCode::kSalesInvoice);
    // With an empty Key, the result has to be put together from the row's month and text: 202409
    // and 77/2024 give "20240977/2024".
    rows.push_back({"nr 77/2024", "", kSeptember});
    // Month 0 leaves the month to the filter, which is October in the contexts below, hence
    // "202410" before the number.
    rows.push_back({CollectiveOrderNumber(), "", 0});
    // The invoice's number was changed in the editor and not saved yet;
    // the register knows the corrections under the new key.
    derived_.AddLink(SectionCode::kSalesInvoice, SectionCode::kCorrection, "2024098/2024", "202409K/8");
    const RowKeyContext closed{.CurrentSection = SectionCode::kSalesInvoice,
                               .MonthFilter = kOctober,
                               .Derived = &derived_};
    // The editor holds row 0 under the new key 2024098/2024. The korekta row right beneath it is
    // looked up by that key and gives K/8, while row 2 still gives K/1.
    RowKeyContext open = closed;
    open.SelectedRow = 0;
    open.EntryOpen = true;
    open.OpenDocumentKey = "2024098/2024";
    open.IssueDate = util::EncodeDate(2024, 9, 20);
    // A November issue date moves the open row to 202411. The number still comes from the row's
    // text, so the key is "2024111/2024" and not one ending in 8/2024.
    RowKeyContext moved = open;
    moved.IssueDate = util::EncodeDate(2024, 11, 5);
    // While a correction is being edited, the rows on show are those of the section before it. The
    // open key then belongs to the correction, so row 1 gives K/3 and not K/8.
    RowKeyContext correctionOpen = open;
    correctionOpen.CurrentSection = SectionCode::kCorrection;
    correctionOpen.SectionBeforeCorrection = SectionCode::kSalesInvoice;
    // Row index -1 in the table below means the selected row. Here that is row 2, the second
    // korekta.
    RowKeyContext selectedCorrection = closed;
    selectedCorrection.SelectedRow = 2;

    const struct {
        const char* what;
        int row;
        // The contexts are held by reference, so they have to be declared before the table and
        // stay alive while it is used.
        const RowKeyContext& context;
        std::string expected;
    } cases[] = {
        {"plain row", 4, closed, "2024092/2024"},
        {"row without two no-break spaces", 5, closed, "20240977/2024"},
        {"collective order: the month filter's month", 6, closed, "202410" + CollectiveOrderNumber()},
        {"first korekta", 1, closed, "202410K/3"},
        {"second of three korekta rows", 2, closed, "202409K/1"},
        {"third korekta", 3, closed, "202409K/2"},
        {"the selected row", -1, selectedCorrection, "202409K/1"},
        {"korekta under the open document uses its key", 1, open, "202409K/8"},
        {"the second korekta counts from the open row", 2, open, "202409K/1"},
        {"the open row takes the editor's month", 0, moved, "2024111/2024"},
        {"other rows keep their own month", 4, open, "2024092/2024"},
        {"with a correction open, the base section's rows", 1, correctionOpen, "202410K/3"},
        {"outside the list", 7, closed, ""},
        {"no row selected", -1, closed, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentKeyOfRow(rows, c.row, c.context), c.expected) << c.what;

    // A korekta row beyond the recorded corrections gives no key.
    rows.insert(rows.begin() + 4, {"korekta", "", 0});
    // The row inserted at index 4 is the fourth korekta under invoice 1/2024, and the register has
    // three for it.
    EXPECT_EQ(DocumentKeyOfRow(rows, 4, closed), "");
    // A run of "korekta" rows at the top has no document above it, whatever
    // row is selected.
    const std::vector<EntryListRow> orphans = {{"korekta", "", 0}, rows[0]};
    RowKeyContext invoiceSelected = closed;
    invoiceSelected.SelectedRow = 1;
    // Selecting the invoice at row 1 must not lend its corrections to the korekta above it, since
    // a korekta belongs to the nearest document row above.
    EXPECT_EQ(DocumentKeyOfRow(orphans, 0, invoiceSelected), "");
    // In the transfers the selected row keeps its own month.
    RowKeyContext transfers = moved;
    transfers.CurrentSection = SectionCode::kTransfer;
    // The context still has the November issue date, which gave row 0 "2024111/2024" among the
    // sales invoices.
    EXPECT_EQ(DocumentKeyOfRow(rows, 0, transfers), "2024091/2024");
}

TEST(EntryRows, RowTextsAndTheRowOfANumber)
{
    EXPECT_EQ(MakeListRowText("1/2024", "Alfa"), "nr 1/2024" + kGap + "Alfa");
    EXPECT_EQ(MakeListRowText(CollectiveOrderNumber(), "Alfa"), CollectiveOrderNumber());
    // The text is split at the first gap; a second one belongs to the counterparty's name.
    EXPECT_EQ(RowCounterparty("nr 1/2024" + kGap + "Alfa" + kGap + "x"), "Alfa" + kGap + "x");
    EXPECT_EQ(RowCounterparty("nr 1/2024"), "");

    // The keys are left empty, so a match can rest on the text and the month alone. The korekta
    // row counts as an index, which puts the October invoice at 3.
    const std::vector<EntryListRow> rows = {{Row("FV/1/2024"), "", kSeptember},
                                            {"korekta", "", 0},
                                            {Row("FV/1/20245"), "", kOctober},
                                            {Row("FV/1/2024"), "", kOctober}};
    const struct {
        const char* number;
        DateTime month;
        // Index of the first match, or -1. Letter case does not matter, month 0 accepts any month,
        // and the whole number has to agree: "FV/1/202" finds nothing although three rows begin
        // with it.
        int expected;
    } cases[] = {
        {"fv/1/2024", kSeptember, 0}, {"FV/1/2024", kOctober, 3}, {"FV/1/2024", 0, 0},
        {"FV/1/20245", 0, 2},         {"FV/1/202", 0, -1},        {"FV/1/2024", util::EncodeDate(2024, 8, 1), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IndexOfDocumentRow(rows, c.number, c.month), c.expected) << c.number;
}

}  // namespace
}  // namespace orv::trade
