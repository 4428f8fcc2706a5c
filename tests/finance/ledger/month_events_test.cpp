/*
 * Tests the ledger data of one month as a unit: three column trees, the event list, two lists of
 * remembered values and three books, loaded, saved and put aside together. A test stores months
 * through the fixture, lets MonthEventSet load one and reads the rows back to see what was
 * written. Loading another month first saves the one held, unless that one was damaged and is
 * read-only. MonthEventChoices sits on top of the set and tells which events a document may take,
 * which one to propose and what a document's event is called.
 */
#include "finance/ledger/month_events.h"

#include "finance/ledger/business_events.h"
#include "finance/ledger/ledger_columns.h"
#include "finance/ledger/ledger_entries.h"
#include "finance/ledger/month_event_choices.h"
#include "month_test_stores.h"
#include "platform/win1250.h"
#include "recording_prompts.h"
#include "store/sqlite_file.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace orv::literals;
using orv::finance::LedgerBook;
using orv::finance::MonthEventSet;
using orv::model::SectionCode;
using orv::util::EncodeDate;

// The ids matter: event postings below name columns a and c of book 200.
const std::string kIncome = R"(<k><k i="a" n="Przychód" t="1"/><k i="c" n="Zakup" t="1"/></k>)"_w;
const std::string kSales = R"(<k><k i="sk" n="Sprzedaż" t="3" v="23"/></k>)"_w;
const std::string kPurchases = R"(<k><k i="po" n="Zakupy" t="3" v="23"/></k>)";

// Packs an event as id, name and postings split by 0x95; with no postings the text still ends in
// the second 0x95. A posting is itself split by 0x9A and starts with the book code and the column
// id.
std::string Event(const std::string& id, const std::string& name, const std::string& postings = "")
{
    return id + "\x95" + name + "\x95" + postings;
}

// Sprzedaż towarów (S1), Zakup towarów (Z1), a lump-sum event posting only
// to 205 (R1, hidden in the tax book), an advance (A1).
const std::string kEvents = Event("A1", "Sprzedaż zaliczkowa"_w) + "\x96" +
                            Event("R1", "Ryczałt usługi"_w,
                                  "205\x9A"
                                  "a\x9A"
                                  "0") +
                            "\x96" +
                            Event("S1", "Sprzedaż towarów w <miesiąc>"_w,
                                  "200\x9A"
                                  "a\x9A"
                                  "0") +
                            "\x96" +
                            Event("Z1", "Zakup towarów"_w,
                                  "200\x9A"
                                  "c\x9A"
                                  "0");

// The rows of a section in both ledger stores, to compare before and after.
struct MonthRows {
    // Ledger takes the rows of trees, events and remembered values, Entries those of the books and
    // their counts.
    orv::util::TStringList Ledger;
    orv::util::TStringList Entries;
};

class MonthEventsTest : public ::testing::Test {
protected:
    MonthEventsTest()
    {
        ledger_.WriteString("domyslne", "200", kIncome);
        ledger_.WriteString("domyslne", "201", kSales);
        ledger_.WriteString("domyslne", "202", kPurchases);
        ledger_.WriteString("domyslne", "zdarz", kEvents);
    }

    // A stored month with its own trees and events.
    void StoreMonth(const std::string& key, const std::string& events = kEvents)
    {
        // Nothing goes to the entries store, so a test that needs entries in the month has to
        // write or add them itself.
        ledger_.WriteString(key, "200", kIncome);
        ledger_.WriteString(key, "201", kSales);
        ledger_.WriteString(key, "202", kPurchases);
        ledger_.WriteString(key, "zdarz", events);
    }

    std::unique_ptr<MonthEventSet> MakeSet(LedgerBook income = LedgerBook::kTaxBook)
    {
        // Messages go to prompts_, where a test can read them. The set works on the fixture's
        // stores and prompts, and as a local of the test it is gone before they are.
        return std::make_unique<MonthEventSet>(stores_.Stores(), income, &prompts_);
    }

    orv::finance::MonthEventChoices Choices(std::unique_ptr<MonthEventSet>& set)
    {
        // The lambda captures the caller's unique_ptr by reference and looks it up on each call,
        // so the pointer has to outlive the choices: declare set before choices.
        return orv::finance::MonthEventChoices(stores_.ChoiceSources([&set] { return set.get(); }));
    }

    MonthRows Rows(const std::string& key)
    {
        MonthRows rows;
        ledger_.ReadSectionValues(key, rows.Ledger);
        entries_.ReadSectionValues(key, rows.Entries);
        return rows;
    }

    // Has to stay ahead of the references below, which bind to its members while the fixture is
    // built.
    orv::test::MonthTestStores stores_;
    orv::store::TSqliteFile& database_ = stores_.database;
    orv::store::TRefIni& ledger_ = stores_.ledger;
    orv::store::TSqliteBiggerIniFile& entries_ = stores_.entries;
    orv::store::TSqliteBiggerIniFile& settings_ = stores_.settings;
    orv::store::TSqliteBiggerIniFile& faktury_ = stores_.faktury;
    orv::store::TSqliteBiggerIniFile& koszty_ = stores_.koszty;
    orv::test::RecordingPrompts prompts_;
};

std::vector<std::string> Ids(const orv::finance::TZdarzeniaLista& events)
{
    std::vector<std::string> ids;
    for (int i = 0; i < events.Count(); ++i)
        ids.push_back(events.GetItem(i)->Id);
    return ids;
}

// The addresses of the set's nine objects, in their order.
std::vector<const void*> NineObjects(MonthEventSet& set)
{
    return {&set.Tree(LedgerBook::kTaxBook),
            &set.Tree(LedgerBook::kVatSales),
            &set.Tree(LedgerBook::kVatPurchases),
            &set.Events(),
            &set.Recent(),
            &set.SecondRecent(),
            &set.Book(LedgerBook::kTaxBook),
            &set.Book(LedgerBook::kVatSales),
            &set.Book(LedgerBook::kVatPurchases)};
}

// ---- Loading and saving a month ---------------------------------------------

TEST_F(MonthEventsTest, MonthWithoutItsOwnSectionStartsFromTheLatestAndIsSavedUnderItsOwnKey)
{
    StoreMonth("202401", Event("S1", "Styczeń"_w));
    StoreMonth("202402", Event("S1", "Luty"_w) + "\x96" + Event("Z1", "Zakup"));
    auto set = MakeSet();

    // May has no section, so its trees and events come from 202402, the later of the two stored
    // months, while the set goes by the key 202405. True tells that a month was loaded.
    EXPECT_TRUE(set->LoadMonthEvents(true, EncodeDate(2024, 5, 10)));
    EXPECT_EQ(set->LoadedMonth(), "202405");
    EXPECT_EQ(Ids(set->Events()), (std::vector<std::string>{"S1", "Z1"}));
    // The loaded month again: nothing is read or written.
    ledger_.WriteString("202402", "zdarz", Event("X1", "Inne"));
    // Another day of the loaded month gives false. The changed row of 202402 isn't picked up, and
    // no section 202405 exists until the save.
    EXPECT_FALSE(set->LoadMonthEvents(true, EncodeDate(2024, 5, 28)));
    EXPECT_EQ(Ids(set->Events()), (std::vector<std::string>{"S1", "Z1"}));
    EXPECT_FALSE(ledger_.HasSection("202405"));

    set->SaveMonthEvents(false);
    EXPECT_EQ(ledger_.ReadString("202405", "zdarz", ""), Event("S1", "Luty"_w) + "\x96" + Event("Z1", "Zakup"));
    // The stored tree is compared with the same tree written by SaveToXmlText, because the
    // writer's XML need not match the literal byte for byte.
    orv::finance::TKolumna sales;
    sales.LoadFromXmlText(kSales);
    EXPECT_EQ(ledger_.ReadString("202405", "201", ""), sales.SaveToXmlText());
    EXPECT_EQ(entries_.ReadString("202405", "201-len", ""), "0");
    EXPECT_EQ(entries_.ReadString("202405", "200-len", ""), "0");
}

// With false, the new month takes over from the one in memory. 202403 is stored as the other
// candidate, and the name Styczeń shows that January was used.
TEST_F(MonthEventsTest, WithoutFromLatestAMonthStartsFromTheMonthLoadedBefore)
{
    StoreMonth("202401", Event("S1", "Styczeń"_w));
    StoreMonth("202403", Event("S1", "Marzec"_w));
    auto set = MakeSet();
    ASSERT_TRUE(set->LoadMonthEvents(true, EncodeDate(2024, 1, 5)));
    ASSERT_TRUE(set->LoadMonthEvents(false, EncodeDate(2024, 2, 5)));
    EXPECT_EQ(set->Events().GetItem(0)->Name, "Styczeń"_w);
}

TEST_F(MonthEventsTest, SwitchingMonthsSavesTheLoadedOneWithItsBooksInOneTransaction)
{
    StoreMonth("202403");
    auto set = MakeSet();
    ASSERT_TRUE(set->LoadMonthEvents(true, EncodeDate(2024, 3, 1)));
    set->Events().GetItem(0)->Name = "Zaliczka"_w;
    set->Recent().Find("S1", {.Create = true})->Documents.push_back("FV 1");
    set->SecondRecent().Find("opis", {.Create = true})->Remarks.push_back("uwaga");
    auto entry = std::make_unique<orv::finance::TWpis>();
    entry->Date = EncodeDate(2024, 3, 2);
    // An empty value leaves no cell, so the entry carries just its date and still counts as one.
    entry->SetValue("sk", "");
    set->Book(LedgerBook::kVatSales).Add(std::move(entry));

    // SQLite calls the hook at each commit on this connection. Returning 0 lets the commit go
    // ahead; another value would turn it into a rollback.
    int commits = 0;
    sqlite3_commit_hook(
        database_.Handle(),
        [](void* count) {
            ++*static_cast<int*>(count);
            return 0;
        },
        &commits);
    set->SaveMonthEvents(false);
    // Taken off before the next load, which saves March again: the hook writes to a local variable
    // of this test.
    sqlite3_commit_hook(database_.Handle(), nullptr, nullptr);

    // A single commit means the ledger rows and the books are stored together or not at all.
    EXPECT_EQ(commits, 1);
    EXPECT_NE(ledger_.ReadString("202403", "zdarz", "").find("Zaliczka"_w), std::string::npos);
    EXPECT_NE(ledger_.RawReadString("202403", "zdarzost", "").find("FV 1"), std::string::npos);
    EXPECT_NE(ledger_.RawReadString("202403", "izdarzost", "").find("uwaga"), std::string::npos);
    EXPECT_EQ(entries_.ReadString("202403", "201-len", ""), "1");

    // The remembered values of an event no longer listed go with the next
    // save; an empty list leaves no key.
    set->Events().Clear();
    set->SecondRecent().Clear();
    // Loading April saves March first. S1 is no longer listed, so its remembered FV 1 goes
    // although Recent itself was not cleared.
    ASSERT_TRUE(set->LoadMonthEvents(true, EncodeDate(2024, 4, 1)));
    EXPECT_FALSE(ledger_.RawValueExists("202403", "zdarzost"));
    EXPECT_FALSE(ledger_.RawValueExists("202403", "izdarzost"));
}

// Parking puts other objects in place of the nine and later brings back the very same ones, not
// copies, so addresses taken before are good again afterwards.
TEST_F(MonthEventsTest, ParkingPutsTheNineObjectsAsideAndGivesTheSameBack)
{
    StoreMonth("202403");
    auto set = MakeSet();
    ASSERT_TRUE(set->LoadMonthEvents(true, EncodeDate(2024, 3, 1)));
    const std::vector<const void*> before = NineObjects(*set);

    set->ParkMonthEvents(true);
    EXPECT_TRUE(set->LoadedMonth().empty());
    EXPECT_EQ(set->Events().Count(), 0);
    EXPECT_NE(static_cast<const void*>(&set->Events()), before[3]);
    // Only one month can be put aside at a time; a second call is refused while the first is still
    // parked.
    EXPECT_THROW(set->ParkMonthEvents(true), orv::Error);
    ASSERT_TRUE(set->LoadMonthEvents(true, EncodeDate(2023, 12, 1)));

    // December, loaded in the meantime, gives way to the parked March.
    set->ParkMonthEvents(false);
    const std::vector<const void*> after = NineObjects(*set);
    EXPECT_EQ(after, before);
    EXPECT_EQ(set->LoadedMonth(), "202403");
    EXPECT_EQ(set->Events().Count(), 4);
}

// S1 is the event in use and April lacks it. It moves along together with its remembered values,
// and Current() then points into April's own list.
TEST_F(MonthEventsTest, TheCurrentEventIsCarriedIntoAMonthThatLacksIt)
{
    StoreMonth("202403");
    StoreMonth("202404", Event("Z1", "Zakup towarów"_w));
    auto set = MakeSet();
    ASSERT_TRUE(set->LoadMonthEvents(true, EncodeDate(2024, 3, 1)));
    set->SetCurrent(set->Events().FindById("S1"));
    set->Recent().Find("S1", {.Create = true})->Documents.push_back("FV 7");

    ASSERT_TRUE(set->LoadMonthEvents(true, EncodeDate(2024, 4, 1)));
    ASSERT_NE(set->Current(), nullptr);
    EXPECT_TRUE(set->CurrentListed());
    EXPECT_EQ(set->Current(), set->Events().FindById("S1"));
    // Sorted in by name.
    EXPECT_EQ(Ids(set->Events()), (std::vector<std::string>{"S1", "Z1"}));
    ASSERT_NE(set->Recent().Find("S1", {}), nullptr);
    EXPECT_EQ(set->Recent().Find("S1", {})->Documents, std::vector<std::string>{"FV 7"});
}

// ---- A damaged month is refused and never written ---------------------------

struct DamageCase {
    const char* Name;
    // Damages the stored month 202403.
    void (*Damage)(orv::store::TRefIni& ledger, orv::store::TBiggerIniFile& entries);
    // What the message names besides the month.
    std::string Book;
};

// Without this, googletest would print the raw bytes of the struct when it describes a case.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.Name; }

class DamagedMonthTest : public MonthEventsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedMonthTest, IsToldAndStaysAsStored)
{
    StoreMonth("202403");
    StoreMonth("202404");
    GetParam().Damage(ledger_, entries_);
    // Taken after the damage, so the comparison at the end is with the damaged rows exactly as
    // they were.
    const MonthRows stored = Rows("202403");
    auto set = MakeSet();

    // A damaged month still loads and gives true, but it brings one error message and is held
    // read-only.
    ASSERT_TRUE(set->LoadMonthEvents(true, EncodeDate(2024, 3, 20)));
    ASSERT_EQ(prompts_.shown.size(), 1u);
    const std::string& message = prompts_.shown[0].Text;
    EXPECT_EQ(prompts_.shown[0].Kind, orv::util::PromptKind::kError);
    EXPECT_NE(message.find("marzec 2024"), std::string::npos) << orv::platform::Win1250ToUtf8(message);
    EXPECT_NE(message.find(GetParam().Book), std::string::npos) << orv::platform::Win1250ToUtf8(message);
    EXPECT_TRUE(set->ReadOnly());

    // Saved as the autosave and the exit save it, and left for another month.
    set->SaveMonthEvents(false);
    ASSERT_TRUE(set->LoadMonthEvents(true, EncodeDate(2024, 4, 2)));
    EXPECT_FALSE(set->ReadOnly());
    set->SaveMonthEvents(false);
    const MonthRows after = Rows("202403");
    EXPECT_EQ(after.Ledger.Text(), stored.Ledger.Text());
    EXPECT_EQ(after.Entries.Text(), stored.Entries.Text());
}

// One damage for each kind of row: a tree, the event list and a book. The lambdas capture nothing,
// which lets them convert to the plain function pointer in DamageCase. In VatPairWithoutItsTab the
// pair is "12", with no tab to part its two amounts.
INSTANTIATE_TEST_SUITE_P(
    Month, DamagedMonthTest,
    ::testing::Values(DamageCase{"TreeTypeNotANumber",
                                 [](orv::store::TRefIni& ledger, orv::store::TBiggerIniFile&) {
                                     ledger.WriteString("202403", "201", R"(<k><k i="sk" n="Sprzedaż" t="x"/></k>)"_w);
                                 },
                                 "Ewidencja Sprzedaży VAT"_w},
                      DamageCase{"EventPostingBookNotANumber",
                                 [](orv::store::TRefIni& ledger, orv::store::TBiggerIniFile&) {
                                     ledger.WriteString("202403", "zdarz",
                                                        Event("S1", "Sprzedaż"_w,
                                                              "2x0\x9A"
                                                              "a\x9A"
                                                              "0"));
                                 },
                                 "zdarzenia"},
                      DamageCase{"VatPairWithoutItsTab",
                                 [](orv::store::TRefIni&, orv::store::TBiggerIniFile& entries) {
                                     entries.WriteString("202403", "201",
                                                         std::string("\x95"
                                                                     "1\x95"
                                                                     "202403FV 1\x95\x95"
                                                                     "sk=23\x9A") +
                                                             "12");
                                     entries.WriteString("202403", "201-len", "1");
                                 },
                                 "Ewidencja Sprzedaży VAT"_w}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.Name); });

// ---- The events as the documents see them -----------------------------------

TEST_F(MonthEventsTest, TheMonthsChoicesLeaveOutTheOtherIncomeBooksEvents)
{
    StoreMonth("202403");
    auto set = MakeSet();
    auto choices = Choices(set);
    // No month is loaded yet, and asking for a day in March loads it. A1 has no postings and stays
    // in the choice; R1 posts only to 205 and is left out for the tax book. The placeholder in the
    // name of S1 gives way to the month's name.
    const std::vector<orv::trade::BusinessEvent> events = choices.EventsOfMonth(EncodeDate(2024, 3, 9));
    std::vector<std::string> names;
    for (const auto& event : events)
        names.push_back(event.Name);
    // "Ryczałt usługi" posts to the lump-sum ledger only.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Sprzedaż zaliczkowa"_w, "Sprzedaż towarów w marzec"_w, "Zakup towarów"_w}));
    EXPECT_EQ(set->LoadedMonth(), "202403");
}

struct DefaultCase {
    const char* Name;
    SectionCode Kind;
    LedgerBook Income;
    // The last-used key written, with its value (none: nothing written).
    std::string Key;
    // An empty value under a written key is a case of its own: the last document was saved without
    // an event.
    std::string Value;
    bool AllowNone;
    // The event proposed; empty: none.
    std::string Expected;
};

void PrintTo(const DefaultCase& c, std::ostream* os) { *os << c.Name; }

class DefaultEventTest : public MonthEventsTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(DefaultEventTest, ProposesTheKindsEvent)
{
    StoreMonth("202403");
    const DefaultCase& c = GetParam();
    // Writing nothing differs from writing an empty value. With no row the proposal goes by the
    // event names; an empty row gives no event when AllowNone is set.
    if (!c.Key.empty())
        settings_.WriteString("ostatnie", c.Key, c.Value);
    auto set = MakeSet(c.Income);
    auto choices = Choices(set);
    const auto event = choices.DefaultEvent(c.Kind, c.AllowNone);
    EXPECT_EQ(event ? event->Id : std::string(), c.Expected);
}

// The first four cases have no last-used row, so the word in the event's name decides: A1 for an
// advance, Z1 for an order, S1 or R1 for an invoice, depending on the income book. Invoices read
// Zdarz1 with the tax book and RZdarz1 with the lump sum, while orders read Zdarz6 even with the
// lump sum. In the last case Q9 is no listed event and none isn't allowed, so the word decides
// again and gives S1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DefaultEventTest,
    ::testing::Values(
        DefaultCase{"AdvanceTakesZaliczk", SectionCode::kAdvanceInvoice, LedgerBook::kTaxBook, "", "", true, "A1"},
        DefaultCase{"OrderTakesZakupTowarow", SectionCode::kOrder, LedgerBook::kTaxBook, "", "", true, "Z1"},
        DefaultCase{"InvoiceTakesSprzedazTowarow", SectionCode::kSalesInvoice, LedgerBook::kTaxBook, "", "", true,
                    "S1"},
        DefaultCase{"LumpSumInvoiceTakesRyczalt", SectionCode::kSalesInvoice, LedgerBook::kLumpSum, "", "", true, "R1"},
        DefaultCase{"LastEventOfTheLumpSumKeyRZdarz1", SectionCode::kSalesInvoice, LedgerBook::kLumpSum, "RZdarz1",
                    "Z1", false, "Z1"},
        DefaultCase{"TheTaxBooksKeyIsNotReadForTheLumpSum", SectionCode::kSalesInvoice, LedgerBook::kLumpSum, "Zdarz1",
                    "Z1", false, "R1"},
        DefaultCase{"OrdersKeepZdarz6WithTheLumpSum", SectionCode::kOrder, LedgerBook::kLumpSum, "Zdarz6", "A1", false,
                    "A1"},
        DefaultCase{"LastDocumentWithoutEventGivesNone", SectionCode::kSalesInvoice, LedgerBook::kTaxBook, "Zdarz1", "",
                    true, ""},
        DefaultCase{"LastEventGoneWithoutAllowNoneTakesTheWord", SectionCode::kSalesInvoice, LedgerBook::kTaxBook,
                    "Zdarz1", "Q9", false, "S1"}),
    [](const ::testing::TestParamInfo<DefaultCase>& info) { return std::string(info.param.Name); });

TEST_F(MonthEventsTest, ADocumentKeepsTheNameOfItsDeletedEventFromItsCopy)
{
    StoreMonth("202403", Event("S1", "Sprzedaż towarów"_w));
    faktury_.WriteString("202403FV 1", "Zdarz", "S1");
    // D1 isn't among the month's events but has a packed copy in ZdarzK, D2 has no copy, and the
    // third document names no event. D1 gets its name from the copy; the other two give an empty
    // name.
    koszty_.WriteString("202403K 1", "Zdarz", "D1");
    koszty_.WriteString("202403K 1", "ZdarzK", Event("D1", "Usunięte w <miesiąc>"_w));
    koszty_.WriteString("202403K 2", "Zdarz", "D2");
    koszty_.WriteString("202403K 3", "Zdarz", "");
    auto set = MakeSet();
    // A month other than that of the documents is loaded first, to show that looking up names
    // doesn't move the set.
    ASSERT_TRUE(set->LoadMonthEvents(true, EncodeDate(2023, 11, 1)));
    auto choices = Choices(set);

    orv::app::DocumentEventNames& names = choices;
    EXPECT_EQ(names.DocumentEventName(SectionCode::kSalesInvoice, "202403FV 1"), "Sprzedaż towarów"_w);
    const std::string deleted = names.DocumentEventName(SectionCode::kPurchase, "202403K 1");
    // rfind at position 0 tests how the text starts. The word put in for the placeholder is left
    // open; only the < has to be gone.
    EXPECT_EQ(deleted.rfind("Usunięte w "_w, 0), 0u) << orv::platform::Win1250ToUtf8(deleted);
    EXPECT_EQ(deleted.find("<"), std::string::npos);
    EXPECT_EQ(names.DocumentEventName(SectionCode::kPurchase, "202403K 2"), "");
    EXPECT_EQ(names.DocumentEventName(SectionCode::kPurchase, "202403K 3"), "");
    // The loaded month stays.
    EXPECT_EQ(set->LoadedMonth(), "202311");

    // The loader's way: an unknown id falls back on the copy.
    choices.SetCurrent(orv::trade::BusinessEvent{.Id = "D1", .Name = ""},
                       koszty_.ReadString("202403K 1", "ZdarzK", ""));
    // The event was built from the copy passed in: it is current and carries the id D1, but it
    // isn't in the month's list, so CurrentListed is false.
    ASSERT_NE(set->Current(), nullptr);
    EXPECT_FALSE(choices.CurrentListed());
    EXPECT_EQ(set->Current()->Id, "D1");
}

}  // namespace
