/*
 * Checks the register of derived documents: a list of records, each naming one document and the
 * sources it was made from. The first tests need no company and look at the stored text, at a
 * single record and at the reading of marks. The others run the list over a started company's
 * stores, where changing links also rewrites the "Wyn" marks of the sources, and removing or
 * importing a document may call the stock hooks. Results are mostly compared as short texts made
 * by Describe, so the order of records and sources is checked too.
 */
#include "trade/derived/derived_register.h"

#include "app/session/session.h"
#include "model/document_kinds.h"
#include "platform/win1250.h"

#include "../app/app_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

constexpr SectionCode kInvoice = SectionCode::kSalesInvoice;
constexpr SectionCode kNote = SectionCode::kDeliveryNote;
constexpr SectionCode kEstimate = SectionCode::kCostEstimate;
constexpr SectionCode kOrder = SectionCode::kOrder;
constexpr SectionCode kCorrection = SectionCode::kCorrection;
constexpr SectionCode kProforma = SectionCode::kProforma;

// Packed kinds: 1 '!', 3 '#', 4 '$', 6 '&', 8 '(', 12 ','.
const std::string F = "\x95";
// F stands between the fields of a record and R between records. Both are kept out of the longer
// literals, because a hex escape would take in the digits of a key that follows it.
const std::string R = "\x96";

// Gives "1:F1 <3:D1 3:D2>" for invoice F1 made from notes D1 and D2: kind number and key, then the
// sources in their stored order.
std::string Describe(const TWynikowy* record)
{
    // A null record becomes "-", so a case can expect "not found" like any other answer.
    if (!record)
        return "-";
    std::string text = std::to_string(model::ToInt(record->Kind)) + ":" + record->Key + " <";
    for (size_t i = 0; i < record->Sources.size(); ++i)
        text += (i ? " " : "") + std::to_string(model::ToInt(record->Sources[i].Kind)) + ":" + record->Sources[i].Key;
    return text + ">";
}

// Joins the records with ", " in the order given. An empty list gives an empty text, which differs
// from the "-" of a missing record.
std::string Describe(const std::vector<TWynikowy*>& records)
{
    std::string text;
    for (const TWynikowy* record : records)
        text += (text.empty() ? "" : ", ") + Describe(record);
    return text;
}

// Reads a text, describes what was understood and writes it out again. Well-formed text must come
// back unchanged; damaged pieces are dropped on reading and so are missing from what is written.
TEST(DerivedRegisterStoredForm, ReadsAndWritesTheRecordsByteForByte)
{
    struct Case {
        const char* name;
        std::string text;
        std::string described;
        // Differs from the text read only where a piece was dropped.
        std::string written;
    };
    const std::string twoNotes = "!" + F + "202403F/1" + F + "#" + F + "202403WZ/1" + F + "#" + F + "202403WZ/2";
    const std::string correction = "(" + F + "202404K/1" + F + "!" + F + "202403F/1";
    const std::string noSource = "&" + F + "202404Z/1";
    // A kind at the end with no separator after it has no key and is dropped, while "$" followed
    // by F has an empty key and is kept as "4:". A record holding just "!" has no key either, so
    // the whole record is skipped and the next one is still read.
    const Case cases[] = {
        {"empty", "", "", ""},
        {"two sources of one kind", twoNotes, "1:202403F/1 <3:202403WZ/1 3:202403WZ/2>", twoNotes},
        {"records in order", twoNotes + R + correction,
         "1:202403F/1 <3:202403WZ/1 3:202403WZ/2>, 8:202404K/1 <1:202403F/1>", twoNotes + R + correction},
        {"a record without sources", noSource, "6:202404Z/1 <>", noSource},
        {"a kind without its key is dropped", correction + F + "#", "8:202404K/1 <1:202403F/1>", correction},
        {"a record of one field is skipped", "!" + R + correction, "8:202404K/1 <1:202403F/1>", correction},
        {"Polish bytes and an empty key",
         "," + F +
             "2024"
             "\xA3\xF3" +
             F + "$" + F,
         "12:2024\xA3\xF3 <4:>", "," + F + "2024\xA3\xF3" + F + "$" + F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWynikoweLista list;
        list.SetAsString(c.text);
        std::vector<TWynikowy*> all;
        // Describe takes pointers to non-const records but only reads them, so the cast changes
        // nothing in the list.
        for (int i = 0; i < list.Count(); ++i)
            all.push_back(const_cast<TWynikowy*>(&list.Item(i)));
        EXPECT_EQ(Describe(all), c.described);
        EXPECT_EQ(list.GetAsString(), c.written);
        // Neither reading nor writing the text counts as a change; otherwise merely loading a
        // register would call for saving it.
        EXPECT_FALSE(list.Modified());
    }
}

TEST(DerivedRegisterStoredForm, AddedLinksMakeTheWorkedExample)
{
    TWynikoweLista list;
    // The arguments are both kinds first, source then made, followed by both keys in the same
    // order.
    list.AddLink(kNote, kInvoice, "202403WZ/1", "202403F/1");
    list.AddLink(kInvoice, kCorrection, "202403F/1", "202404K/1");
    // F/1 already has a record, so this source joins it at the end, even though the correction's
    // record was added in between. The text below therefore holds two records, not three.
    list.AddLink(kNote, kInvoice, "202403WZ/2", "202403F/1");
    EXPECT_TRUE(list.Modified());
    EXPECT_EQ(list.GetAsString(), "!" + F + "202403F/1" + F + "#" + F + "202403WZ/1" + F + "#" + F + "202403WZ/2" + R +
                                      "(" + F + "202404K/1" + F + "!" + F + "202403F/1");
}

TEST(DerivedRecord, SourcesKindsAndPrintedLine)
{
    TWynikowy record;
    // Four sources, numbered from 0: WZ/1, WZ/2, the estimate K/7 and WZ/3. The second kind stands
    // in the middle on purpose, for the index and heading checks below.
    ASSERT_TRUE(record.SetAsString("!" + F + "202405F/9" + F + "#" + F + "202405WZ/1" + F + "#" + F + "202405WZ/2" + F +
                                   "$" + F + "202404K/7" + F + "#" + F + "202405WZ/3"));
    EXPECT_EQ(record.GetSourceKind(2), kEstimate);
    EXPECT_EQ(record.IndexOfSource(kNote, "202405WZ/2"), 1);
    // An empty key asks for the first source of that kind, whatever its key: 0 for notes, 2 for
    // estimates, and −1 when the kind is not there.
    EXPECT_EQ(record.IndexOfSource(kNote, ""), 0);
    EXPECT_EQ(record.IndexOfSource(kEstimate, ""), 2);
    EXPECT_EQ(record.IndexOfSource(kOrder, ""), -1);
    EXPECT_EQ(record.IndexOfSource(kNote, "202405WZ/9"), -1);

    // A heading repeated (trimmed, case ignored) is not written again.
    const auto heading = [](const DocumentRef& source) {
        // WZ/2 gets the same heading with a leading space and other capitals, so the text comes
        // out right only if headings are compared trimmed and without regard to case.
        return source.Kind == kNote ? (source.Key == "202405WZ/2" ? " dowód DOSTAWY"_w : "Dowód dostawy"_w)
                                    : "Kosztorys"_w;
    };
    // The month is left out of the numbers, so "202405WZ/1" prints as WZ/1. A heading is compared
    // only with the one just before it: the estimate stands between WZ/2 and WZ/3, so the note's
    // heading is printed again.
    EXPECT_EQ(record.SourcesText(heading), "Dowód dostawy nr WZ/1, WZ/2, Kosztorys nr K/7, Dowód dostawy nr WZ/3"_w);
    EXPECT_EQ(TWynikowy().SourcesText(heading), "");

    // The copy keeps the chosen sources in their order but not the record's own key. K/7 drops
    // out, so WZ/3 moves from index 3 to 2.
    const TWynikowy notes = record.CopyOfKinds({kNote});
    EXPECT_EQ(notes.Key, "");
    ASSERT_EQ(notes.Sources.size(), 3U);
    EXPECT_EQ(notes.Sources[2].Key, "202405WZ/3");
    EXPECT_TRUE(record.CopyOfKinds({kOrder}).Sources.empty());
}

// Marks are a list of two-digit hex kinds, each closed by a semicolon. In the narrower scope the
// orders (06) and corrections (08) are subtracted from the number of entries, but once per kind
// and not once per entry.
TEST(DerivedRegisterMarks, OrdersAndCorrectionsCountOncePerKindPresent)
{
    struct Case {
        const char* marks;
        DerivedScope scope;
        bool derived;
    };
    // Entries less excluded kinds, in the narrower scope: "06;" gives 1 − 1 = 0, so not derived;
    // "08;06;" gives 2 − 2 = 0; "01;06;" gives 2 − 1 = 1, so derived; "06;06;" also gives 2 − 1 =
    // 1 and counts as derived, though it holds nothing but orders.
    const Case cases[] = {
        {"", DerivedScope::kAll, false},
        {"", DerivedScope::kWithoutOrdersAndCorrections, false},
        {"06;", DerivedScope::kWithoutOrdersAndCorrections, false},
        {"06;", DerivedScope::kAll, true},
        // Two orders from one delivery note: one excluded kind against two
        // entries.
        {"06;06;", DerivedScope::kWithoutOrdersAndCorrections, true},
        {"01;06;", DerivedScope::kWithoutOrdersAndCorrections, true},
        {"08;06;", DerivedScope::kWithoutOrdersAndCorrections, false},
        {"0C;", DerivedScope::kWithoutOrdersAndCorrections, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TWynikoweLista::MarksShowDerived(c.marks, c.scope), c.derived)
            << c.marks << " all=" << (c.scope == DerivedScope::kAll);
}

// A register over the stores of a started company.
class DerivedRegister : public testing::Test {
protected:
    app::Session& Company() { return session_.Get(); }
    store::TBiggerIniFile& Header(SectionCode kind) { return *Company().GetKindStore(kind); }
    std::string Wyn(SectionCode kind, const std::string& key)
    {
        return Header(kind).ReadString(key, kDerivedKindsKey, "<none>");
    }
    // Documents stored in their header stores.
    void Store(SectionCode kind, const std::string& key, bool updatedStock = false)
    {
        Header(kind).WriteString(key, "Odbior", "Alfa");
        // "Aktu" tells whether the document updated the stock. Only such a document has an effect
        // to apply again when the one made from it is removed.
        Header(kind).WriteBool(key, "Aktu", updatedStock);
    }

    orv::test::StartedSession session_;
    // Built from the session, so it has to stay below it.
    TWynikoweLista list_{&session_.Get()};
};

TEST_F(DerivedRegister, QueriesFollowTheScopeAndTheRegisterOrder)
{
    // D1, D2 -> F1 -> K1; E1 -> order Z1 and invoice F2.
    list_.AddLink(kNote, kInvoice, "D1", "F1");
    // F1 now has two sources in one record, while E1 further down is the source of two separate
    // records.
    list_.AddLink(kNote, kInvoice, "D2", "F1");
    list_.AddLink(kInvoice, kCorrection, "F1", "K1");
    list_.AddLink(kEstimate, kOrder, "E1", "Z1");
    list_.AddLink(kEstimate, kInvoice, "E1", "F2");

    const DerivedScope all = DerivedScope::kAll;
    // This scope leaves out orders and corrections, kinds 6 and 8. Most questions below are asked
    // in both scopes to show the difference.
    const DerivedScope trade = DerivedScope::kWithoutOrdersAndCorrections;
    struct Case {
        const char* question;
        // A function, because the answers are worked out in the loop, after the links above are in
        // place.
        std::function<std::string()> answer;
        std::string expected;
    };
    // The order of the register decides: Z1 was linked before F2, so it is the first document
    // derived from E1 and its 06 stands before 01 in the marks. Find looks for a document's own
    // record, while FindDerived and ListDerived look for records that list it as a source;
    // RelatedRecords gives both.
    const Case cases[] = {
        {"own record", [&] { return Describe(list_.Find(kInvoice, "F1", trade)); }, "1:F1 <3:D1 3:D2>"},
        {"a correction is found only with all", [&] { return Describe(list_.Find(kCorrection, "K1", trade)); }, "-"},
        {"a correction with all", [&] { return Describe(list_.Find(kCorrection, "K1", all)); }, "8:K1 <1:F1>"},
        {"a source has no own record", [&] { return Describe(list_.Find(kNote, "D1", all)); }, "-"},
        {"made from: the correction does not count",
         [&] { return std::to_string(list_.HasDerived(kInvoice, "F1", trade)); }, "0"},
        {"made from with all", [&] { return std::to_string(list_.HasDerived(kInvoice, "F1", all)); }, "1"},
        {"first derived skips the order", [&] { return Describe(list_.FindDerived(kEstimate, "E1", trade)); },
         "1:F2 <4:E1>"},
        {"first derived with all", [&] { return Describe(list_.FindDerived(kEstimate, "E1", all)); }, "6:Z1 <4:E1>"},
        {"none while only a correction was made", [&] { return Describe(list_.FindDerived(kInvoice, "F1", trade)); },
         "-"},
        {"all derived", [&] { return Describe(list_.ListDerived(kEstimate, "E1", all)); }, "6:Z1 <4:E1>, 1:F2 <4:E1>"},
        {"related: own and listing", [&] { return Describe(list_.RelatedRecords(kInvoice, "F1")); },
         "1:F1 <3:D1 3:D2>, 8:K1 <1:F1>"},
        {"marks of the estimate", [&] { return Wyn(kEstimate, "E1"); }, "06;01;"},
        {"marks of a note", [&] { return Wyn(kNote, "D2"); }, "01;"},
    };
    // The question is printed on failure, since the texts compared often look alike.
    for (const Case& c : cases)
        EXPECT_EQ(c.answer(), c.expected) << c.question;
}

TEST_F(DerivedRegister, ASourceListedTwiceIsMarkedOnceAndAnUnlistedDocumentLosesItsMark)
{
    // The same link is added twice and kept twice in the record, as the description below shows,
    // but it gives the note only one 01.
    list_.AddLink(kNote, kInvoice, "D1", "F1");
    list_.AddLink(kNote, kInvoice, "D1", "F1");
    list_.AddLink(kNote, kProforma, "D1", "P1");
    EXPECT_EQ(Describe(list_.Find(kInvoice, "F1", DerivedScope::kAll)), "1:F1 <3:D1 3:D1>");
    EXPECT_EQ(Wyn(kNote, "D1"), "01;0C;");
    // A mark written by hand, with no record behind it. Bringing D9 up to date removes the value
    // altogether.
    Header(kNote).WriteString("D9", kDerivedKindsKey, "01;");
    list_.UpdateDerivedKinds(kNote, "D9");
    EXPECT_EQ(Wyn(kNote, "D9"), "<none>");
}

TEST_F(DerivedRegister, RemovingADocumentPassesItsSourcesOnOrGivesTheirStockBack)
{
    std::vector<std::string> restocked;
    // The "+" notes that the call also asked for the working set, which shows that the last
    // argument of RemoveDocument reaches the hook.
    list_.SetStockHooks({.ApplyStockEffect = [&](const DocumentRef& document, bool alsoInWorkingSet) {
        restocked.push_back(document.Key + (alsoInWorkingSet ? "+" : ""));
    }});
    // The two notes differ in the stock flag alone, so the hook's list shows whether the flag is
    // respected.
    Store(kNote, "D1", true);
    Store(kNote, "D2", false);
    Store(kEstimate, "E1", true);

    // An invoice made from two delivery notes, corrected: without a trade
    // document made from it, the note that updated the stock does again;
    // the correction loses its only source and goes.
    list_.AddLink(kNote, kInvoice, "D1", "F1");
    list_.AddLink(kNote, kInvoice, "D2", "F1");
    list_.AddLink(kInvoice, kCorrection, "F1", "K1");
    // Adding links sets the flag, so it is cleared here; otherwise the check after the removal
    // would prove nothing.
    list_.SetModified(false);
    // F1's own record goes, and K1 is left without a source and goes too, so the count is 0. D1
    // updates the stock again; D2 never did and is passed over.
    list_.RemoveDocument(kInvoice, "F1", true);
    EXPECT_EQ(restocked, std::vector<std::string>{"D1+"});
    EXPECT_EQ(list_.Count(), 0);
    EXPECT_TRUE(list_.Modified());
    EXPECT_EQ(Wyn(kNote, "D1"), "<none>");
    EXPECT_EQ(Wyn(kInvoice, "F1"), "<none>");

    // A pro-forma made from an estimate, an invoice made from it: the
    // invoice now counts as made from the estimate, no stock moves.
    restocked.clear();
    list_.AddLink(kEstimate, kProforma, "E1", "P1");
    list_.AddLink(kProforma, kInvoice, "P1", "F2");
    EXPECT_EQ(Wyn(kEstimate, "E1"), "0C;");
    // E1 takes the place of P1 among the sources of F2, and its mark changes from 0C to 01. E1 did
    // update the stock, but with an invoice now made from it its effect is not applied again.
    list_.RemoveDocument(kProforma, "P1", false);
    EXPECT_TRUE(restocked.empty());
    EXPECT_EQ(Describe(list_.Find(kInvoice, "F2", DerivedScope::kAll)), "1:F2 <4:E1>");
    EXPECT_EQ(Wyn(kEstimate, "E1"), "01;");
    EXPECT_EQ(list_.Count(), 1);
}

// Two records listing the same source (and one listing it twice): a
// removed source leaves every one of them, a renamed one is renamed in every
// one, and its "Wyn" follows once.
TEST_F(DerivedRegister, EveryRecordListingADocumentFollowsItsRemovalAndItsNewKey)
{
    Store(kNote, "D2");
    // Clearing the text first gives the removal and the renaming the same starting links. D2 is
    // the only source of F3, the second source of F4 and is listed twice by P1.
    const auto build = [this] {
        list_.SetAsString("");
        list_.AddLink(kNote, kInvoice, "D2", "F3");
        list_.AddLink(kNote, kInvoice, "D1", "F4");
        list_.AddLink(kNote, kInvoice, "D2", "F4");
        list_.AddLink(kNote, kProforma, "D2", "P1");
        list_.AddLink(kNote, kProforma, "D2", "P1");
    };
    build();
    // Two invoices and two listings in a pro-forma still make one mark per kind.
    ASSERT_EQ(Wyn(kNote, "D2"), "01;0C;");
    // F3 and P1 lose their last source and disappear. P1 does so only if both of its listings are
    // removed, since one left behind would keep the record alive. F4 stays with D1.
    list_.RemoveDocument(kNote, "D2", false);
    EXPECT_EQ(Describe(list_.RelatedRecords(kNote, "D2")), "");
    EXPECT_EQ(list_.Find(kInvoice, "F3", DerivedScope::kAll), nullptr);
    EXPECT_EQ(list_.Find(kProforma, "P1", DerivedScope::kAll), nullptr);
    EXPECT_EQ(Describe(list_.Find(kInvoice, "F4", DerivedScope::kAll)), "1:F4 <3:D1>");
    EXPECT_EQ(Wyn(kNote, "D2"), "<none>");

    build();
    // Sources keep their places under the new key, and P1 shows it twice: a rename that stopped at
    // the first match would leave one D2 behind.
    list_.ChangeDocumentKey(kNote, "D2", "D7");
    EXPECT_EQ(Describe(list_.RelatedRecords(kNote, "D2")), "");
    EXPECT_EQ(Describe(list_.RelatedRecords(kNote, "D7")), "1:F3 <3:D7>, 1:F4 <3:D1 3:D7>, 12:P1 <3:D7 3:D7>");
}

// Removing a document made from others, by what was made from it.
TEST_F(DerivedRegister, ARemovedDocumentHandsItsSourcesOnByWhatWasMadeFromIt)
{
    // One row of the table: the links to make, the document to remove, the keys whose stock must
    // be applied again and the register left over, as Describe writes it.
    struct Case {
        const char* name;
        // Links made before the removal: source kind, source key, made kind,
        // made key.
        std::vector<std::tuple<SectionCode, std::string, SectionCode, std::string>> links;
        SectionCode removedKind;
        std::string removed;
        std::vector<std::string> restocked;
        std::string left;
    };
    // The sources' stock is applied again when no trade document is left that was made from them.
    // A correction does not count as one, so the third case still names D1. Removing a correction
    // moves no stock, because its source is the invoice. With the pro-forma gone, the invoice
    // takes over the estimate and the stock stays as it is.
    const Case cases[] = {
        {"an invoice from a note that updated the stock: the note's stock again",
         {{kNote, "D1", kInvoice, "F1"}},
         kInvoice,
         "F1",
         {"D1"},
         ""},
        {"a note that did not update the stock passes nothing",
         {{kNote, "D2", kInvoice, "F1"}},
         kInvoice,
         "F1",
         {},
         ""},
        {"a correction of the invoice in place of a trade document: still the note's stock",
         {{kNote, "D1", kInvoice, "F1"}, {kInvoice, "F1", kCorrection, "K1"}},
         kInvoice,
         "F1",
         {"D1"},
         ""},
        {"a correction removed passes nothing to its invoice",
         {{kNote, "D1", kInvoice, "F1"}, {kInvoice, "F1", kCorrection, "K1"}},
         kCorrection,
         "K1",
         {},
         "1:F1 <3:D1>"},
        {"a pro-forma between an estimate and an invoice: the invoice lists the estimate",
         {{kEstimate, "E1", kProforma, "P1"}, {kProforma, "P1", kInvoice, "F2"}},
         kProforma,
         "P1",
         {},
         "1:F2 <4:E1>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each case, in place of the fixture's list_, so no links remain from the
        // case before. The stores are shared by the cases.
        TWynikoweLista list(&Company());
        std::vector<std::string> restocked;
        list.SetStockHooks(
            {.ApplyStockEffect = [&](const DocumentRef& document, bool) { restocked.push_back(document.Key); }});
        // D1 and E1 updated the stock and D2 did not, which is what separates the first two cases.
        Store(kNote, "D1", true);
        Store(kNote, "D2", false);
        Store(kEstimate, "E1", true);
        // The table holds kind and key together for each side, while AddLink wants both kinds
        // before both keys, hence the changed order.
        for (const auto& [sourceKind, source, madeKind, made] : c.links)
            list.AddLink(sourceKind, madeKind, source, made);
        list.RemoveDocument(c.removedKind, c.removed, false);
        EXPECT_EQ(restocked, c.restocked);
        std::vector<TWynikowy*> all;
        for (int i = 0; i < list.Count(); ++i)
            all.push_back(const_cast<TWynikowy*>(&list.Item(i)));
        // Compares whole records in order, so an extra or a missing one is noticed as well.
        EXPECT_EQ(Describe(all), c.left);
    }
}

TEST_F(DerivedRegister, AChangedKeyMovesTheOwnRecordAndEveryListing)
{
    list_.AddLink(kNote, kInvoice, "D1", "F1");
    list_.AddLink(kInvoice, kCorrection, "F1", "K1");
    list_.AddLink(kInvoice, kCorrection, "F1", "K2");
    list_.SetModified(false);
    // Three places hold the key: F1's own record and the source lists of K1 and K2. If one were
    // missed, the last check would still find something under F1.
    list_.ChangeDocumentKey(kInvoice, "F1", "F9");
    EXPECT_TRUE(list_.Modified());
    EXPECT_EQ(Describe(list_.RelatedRecords(kInvoice, "F9")), "1:F9 <3:D1>, 8:K1 <1:F9>, 8:K2 <1:F9>");
    EXPECT_EQ(Describe(list_.RelatedRecords(kInvoice, "F1")), "");
}

TEST_F(DerivedRegister, ARestoredDocumentNeedsItsSourcesAndTakesTheirStock)
{
    std::vector<std::string> given;
    // Only D1 counts as having updated the stock, so only its key may show up in the list.
    list_.SetStockHooks(
        {.IsStockUpdated = [](const DocumentRef& document) { return document.Key == "D1"; },
         .RemoveStockEffect = [&](const DocumentRef& document, bool) { given.push_back(document.Key); }});
    Store(kNote, "D1");
    Store(kInvoice, "F1");
    // The text names D1, which is stored, and WZ/2, which is not yet. One missing source is enough
    // to refuse the whole import.
    const std::string restored = "!" + F + "F1" + F + "#" + F + "D1" + F + "#" + F + "202403WZ/2";

    // WZ/2 is not there: nothing is merged.
    try {
        list_.ImportRecords(kInvoice, "F1", false, restored);
        // Reached only when the import throws nothing; without it such a run would skip the
        // message check and go on.
        FAIL() << "no error";
    } catch (const EWynikoweImport& e) {
        EXPECT_EQ(std::string(e.what()), "Najpierw przywróć dowód nr WZ/2."_w);
    }
    // D1 was there and could have been linked, yet neither the register nor the stock has changed:
    // the sources are checked before anything is merged.
    EXPECT_EQ(list_.Count(), 0);
    EXPECT_TRUE(given.empty());

    Store(kNote, "202403WZ/2");
    // F1 already lists WZ/2 before the import, so the merge meets one source it knows and one that
    // is new.
    list_.AddLink(kNote, kInvoice, "202403WZ/2", "F1");
    // The known source is not listed a second time and D1 is added after it, so the order differs
    // from that of the imported text.
    list_.ImportRecords(kInvoice, "F1", true, restored);
    // WZ/2 was listed already; D1 gives its stock back to the invoice.
    EXPECT_EQ(Describe(list_.Find(kInvoice, "F1", DerivedScope::kAll)), "1:F1 <3:202403WZ/2 3:D1>");
    EXPECT_EQ(given, std::vector<std::string>{"D1"});
    // The import also brings the new source's mark up to date: 01, for the invoice made from it.
    EXPECT_EQ(Wyn(kNote, "D1"), "01;");
}

}  // namespace
}  // namespace orv::trade
