/*
 * Checks how ledger events, and the values remembered for them, are read from stored text, changed
 * and written back. The text nests by separator byte: \x96 parts events or remembered items, \x95
 * the fields of one, \x98 the entries of a list field, and \x9A the parts of a posting. The
 * round-trip tests put whole lists through SetAsString and GetAsString; several later tests load
 * such text and then look up, copy or remove items. The last group moves amount cells between a
 * ledger entry and the remembered lists, with a column tree deciding which cells count.
 */
#include "finance/ledger/business_events.h"

#include "finance/ledger/ledger_columns.h"
#include "finance/ledger/ledger_entries.h"
#include "platform/win1250.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace orv::literals;
using orv::Currency;
using orv::finance::AmountKind;
using orv::finance::LedgerBook;
using orv::finance::TZdarzeniaLista;
using orv::finance::TZdarzeniaOstatnieLista;
using orv::finance::TZdarzenie;
using orv::finance::TZdarzenieKolumna;
using orv::finance::TZdarzenieOstatnie;

namespace {

// Stored lists the program writes, read and written back unchanged.
struct StoredList {
    const char* What;
    std::string Text;
};

class EventListRoundTrip : public ::testing::TestWithParam<StoredList> {};

TEST_P(EventListRoundTrip, WritesBackTheSameBytes)
{
    TZdarzeniaLista events;
    // Loading must not sort or fill in anything, as the whole text is compared afterwards: in the
    // last case Z1 "Zakup" has to stay ahead of Z2 "Inne".
    events.SetAsString(GetParam().Text);
    EXPECT_EQ(events.GetAsString(), GetParam().Text);
}

// The literals are cut after an escape wherever a hex digit follows, because C++ would take that
// digit into the escape: "\x95200" would be one value too large for a char. Pieces marked _w are
// joined with + so that the suffix does not spread to the raw separator bytes beside them. Tests
// are named by index, since GoogleTest allows no spaces in names.
INSTANTIATE_TEST_SUITE_P(
    StoredForms, EventListRoundTrip,
    ::testing::Values(StoredList{"no events", ""},
                      StoredList{"an event without postings", "Ab\x95" + "Sprzedaż"_w + "\x95"},
                      StoredList{"postings of every kind, one of 12.5 percent",
                                 "S1\x95" + "Sprzedaż towarów"_w + "\x95" + "200\x9A" + "a1\x9A" + "0\x98" +
                                     "201\x9Ask\x9A" + "1\x98" + "202\x9Az9\x9A" + "2\x9A,R"},
                      StoredList{"two events, a month placeholder", "Z1\x95" + "Zakup <miesiąc>"_w + "\x95" +
                                                                        "202\x9Apo\x9A" + "1\x96Z2\x95Inne\x95" +
                                                                        "205\x9Ar3\x9A" + "0"}),
    [](const ::testing::TestParamInfo<StoredList>& info) { return "Case" + std::to_string(info.index); });

class RememberedListRoundTrip : public ::testing::TestWithParam<StoredList> {};

TEST_P(RememberedListRoundTrip, WritesBackTheSameBytes)
{
    TZdarzeniaOstatnieLista remembered;
    remembered.SetAsString(GetParam().Text);
    EXPECT_EQ(remembered.GetAsString(), GetParam().Text);
}

// An item is a key and eight more fields, so even one that remembers nothing is written with eight
// \x95. Counted from 0, fields 6 to 8 hold cell=value lines: in the last case six separators stand
// between S1 and a=1, which puts it in field 6. A \x9A inside such a value is plain content and
// must survive.
INSTANTIATE_TEST_SUITE_P(
    StoredForms, RememberedListRoundTrip,
    ::testing::Values(StoredList{"no items", ""},
                      StoredList{"an item remembering nothing", "S1\x95\x95\x95\x95\x95\x95\x95\x95"},
                      StoredList{"every list filled", "Opłata za <miesiąc>"_w + "\x95" + "FV 1\x98" +
                                                          "FV 2\x95Ćma\x98Kot\x95Łódź\x98Kraków\x95" + "111\x98" +
                                                          "222\x95Uwaga\x95" +
                                                          "a1=,R\x95sk=23 %\x9A,R\t\x22\x95po=\x20"},
                      StoredList{"two items", "S1\x95\x95\x95\x95\x95\x95"
                                              "a=1\x95\x95\x96S2\x95"
                                              "D\x95\x95\x95\x95\x95\x95\x95"}),
    [](const ::testing::TestParamInfo<StoredList>& info) { return "Case" + std::to_string(info.index); });

TEST(BusinessEvents, PostingFields)
{
    TZdarzenieKolumna posting;
    // Read in order, 201 is the VAT sales book, sk the column and 1 the VAT kind. The fourth part,
    // the percentage, is missing and reads as 100.
    posting.SetAsString("201\x9Ask\x9A"
                        "1");
    EXPECT_EQ(posting.Book, LedgerBook::kVatSales);
    EXPECT_EQ(posting.Column, "sk");
    EXPECT_EQ(posting.Kind, AmountKind::kVat);
    EXPECT_EQ(posting.Percent, Currency::FromUnits(100));

    // Currency counts in ten-thousandths, so raw 125000 is 12.5. Such a share is written as a
    // packed fourth part, while postings stored without one are written back without one.
    posting.Percent = Currency::FromRaw(125000);
    EXPECT_EQ(posting.GetAsString(), "201\x9Ask\x9A"
                                     "1\x9A" +
                                         orv::util::CurrToPacked(Currency::FromRaw(125000)));
    EXPECT_EQ(orv::util::CurrToPacked(Currency::FromRaw(125000)), ",R");  // 1250 hundredths
    // Reads ,R back: 1250 hundredths times 100 is raw 125000 again, with no rounding.
    posting.SetAsString(posting.GetAsString());
    EXPECT_EQ(posting.Percent, Currency::FromRaw(125000));
}

TEST(BusinessEvents, DamagedRecordsAreReported)
{
    // A posting needs a book, a column and a kind, with book and kind given as numbers. In turn
    // these fail on the book x, the kind net, a missing kind, no text at all, and a percentage
    // that cannot be unpacked.
    for (const std::string damaged : {"x\x9Ask\x9A"
                                      "0",
                                      "200\x9Ask\x9Anet", "200\x9Ask", "",
                                      "200\x9Ask\x9A"
                                      "0\x9A\x01"}) {
        TZdarzenieKolumna posting;
        EXPECT_THROW(posting.SetAsString(damaged), orv::finance::DamagedLedgerRecord) << damaged;
    }
    TZdarzeniaLista events;
    // The error from one posting passes out through the event and the list. The first posting here
    // is sound, but the doubled \x98 leaves an empty one after it, refused like the empty text
    // above.
    EXPECT_THROW(events.SetAsString("A1\x95N\x95"
                                    "200\x9A"
                                    "a\x9A"
                                    "0\x98\x98"),
                 orv::finance::DamagedLedgerRecord);
}

TEST(BusinessEvents, ShortRecordsReadAsEmptyFields)
{
    TZdarzenie event;
    // Events and remembered items are more lenient than postings: fields missing at the end read
    // as empty. A1 without a separator is an event with an id, no name and no postings.
    event.SetAsString("A1");
    EXPECT_EQ(event.Id, "A1");
    EXPECT_TRUE(event.Name.empty());
    EXPECT_EQ(event.Postings.Count(), 0);
    TZdarzenieOstatnie item;
    item.SetAsString("A1\x95"
                     "D1");
    EXPECT_EQ(item.Documents, (std::vector<std::string>{"D1"}));
    EXPECT_TRUE(item.PurchaseValues.empty());
}

TEST(BusinessEvents, DisplayNameNamesTheMonth)
{
    TZdarzenie event;
    // Both placeholders have to be replaced, not just the first. The result is in Windows-1250,
    // hence the _w on the expected "styczeń" below, and a name without a placeholder comes back as
    // it is.
    event.Name = "Czynsz za <miesiąc> (<miesiąc>)"_w;
    EXPECT_EQ(event.GetDisplayName(orv::util::EncodeDate(2024, 3, 15)), "Czynsz za marzec (marzec)");
    event.Name = "Czynsz za <miesiąc>"_w;
    EXPECT_EQ(event.GetDisplayName(orv::util::EncodeDate(2024, 1, 1)), "Czynsz za styczeń"_w);
    event.Name = "Zakup";
    EXPECT_EQ(event.GetDisplayName(orv::util::EncodeDate(2024, 3, 15)), "Zakup");
}

TEST(BusinessEvents, OfferedInBooks)
{
    struct Case {
        std::vector<LedgerBook> Postings;
        LedgerBook Book;
        // Expected result of IsForOtherBook.
        bool Other;
    };
    // A lone tax book posting is foreign to the lump sum book, and the reverse. A VAT purchases
    // posting beside it is enough to turn the answer to false, and so is a posting to the book
    // asked about. Asking for the VAT sales book, or about an event without postings, gives false
    // too.
    const Case cases[] = {
        {{LedgerBook::kTaxBook, LedgerBook::kVatPurchases}, LedgerBook::kLumpSum, false},
        {{LedgerBook::kTaxBook}, LedgerBook::kLumpSum, true},
        {{LedgerBook::kLumpSum, LedgerBook::kVatSales}, LedgerBook::kLumpSum, false},
        {{LedgerBook::kLumpSum}, LedgerBook::kTaxBook, true},
        {{LedgerBook::kTaxBook}, LedgerBook::kTaxBook, false},
        {{LedgerBook::kLumpSum, LedgerBook::kTaxBook}, LedgerBook::kVatSales, false},
        {{}, LedgerBook::kLumpSum, false},
    };
    for (const Case& c : cases) {
        TZdarzenie event;
        for (const LedgerBook book : c.Postings)
            event.Postings.AddPosting(book, "a", AmountKind::kNet);
        EXPECT_EQ(event.IsForOtherBook(c.Book), c.Other) << event.GetAsString() << " in " << static_cast<int>(c.Book);
    }
}

class EventListTest : public ::testing::Test {
protected:
    EventListTest()
    {
        // S1 posts to the tax book and VAT sales, R1 to the lump sum book alone, Z1 to VAT
        // purchases alone. S1 stands ahead of R1, so the text is not in name order.
        events_.SetAsString("S1\x95" + "Sprzedaż towarów"_w + "\x95" + "200\x9A" + "a\x9A" + "0\x98" + "201\x9Ask\x9A" +
                            "1\x96R1\x95" + "Ryczałt"_w + "\x95" + "205\x9Ar3\x9A" + "0\x96Z1\x95" +
                            "zakup <miesiąc>"_w + "\x95" + "202\x9Apo\x9A" + "1");
    }
    TZdarzeniaLista events_;
};

TEST_F(EventListTest, Finds)
{
    // Ids match by exact case, while name parts match in either case and anywhere in the name,
    // Polish letters included: Ż finds ż. A search without a hit returns null.
    EXPECT_EQ(events_.FindById("R1")->Name, "Ryczałt"_w);
    EXPECT_EQ(events_.FindById("r1"), nullptr);
    EXPECT_EQ(events_.FindByNamePart("SPRZEDAŻ"_w)->Id, "S1");
    EXPECT_EQ(events_.FindByNamePart("kup")->Id, "Z1");
    EXPECT_EQ(events_.FindByNamePart("brak"), nullptr);
    const TZdarzenie& sale = *events_.FindById("S1");
    EXPECT_TRUE(sale.Postings.ContainsBook(LedgerBook::kVatSales));
    EXPECT_FALSE(sale.Postings.ContainsBook(LedgerBook::kVatPurchases));
    EXPECT_EQ(sale.Postings.FindByBookAndColumn(LedgerBook::kVatSales, "sk")->Kind, AmountKind::kVat);
    // Book and column must match on the same posting: sk exists, but under VAT sales.
    EXPECT_EQ(sale.Postings.FindByBookAndColumn(LedgerBook::kTaxBook, "sk"), nullptr);
}

TEST_F(EventListTest, NameListOfABook)
{
    const auto names = events_.CreateNameList(LedgerBook::kTaxBook, orv::util::EncodeDate(2024, 5, 2));
    // Stops the test on a wrong size, since the indexing below would otherwise run past the end.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].Event->Id, "S1");
    EXPECT_EQ(names[1].Name, "zakup maj");
    // Asked for a VAT book, the list leaves out nothing, not even R1. Only the count is checked,
    // so the date 0 does not matter.
    EXPECT_EQ(events_.CreateNameList(LedgerBook::kVatSales, 0).size(), 3u);
}

TEST_F(EventListTest, CopiesGetNewIdsAndTheListStaysSorted)
{
    // Starts with the ids already in the list, so that a copy reusing one of them fails just like
    // one repeating an earlier copy.
    std::set<std::string> ids = {"S1", "R1", "Z1"};
    for (int i = 0; i < 20; ++i) {
        // The source is an element of the list being extended, so AddCopy must still be able to
        // read it while the list grows.
        const TZdarzenie* copy = events_.AddCopy(*events_.FindById("S1"), "Przyjęcie zaliczki"_w);
        ASSERT_EQ(copy->Id.size(), 2u);
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // above 0x7F may have.
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(copy->Id[0])) &&
                    std::isalnum(static_cast<unsigned char>(copy->Id[1])));
        EXPECT_TRUE(ids.insert(copy->Id).second) << copy->Id;
        EXPECT_EQ(copy->Postings.GetAsString(), events_.FindById("S1")->Postings.GetAsString());
    }
    ASSERT_EQ(events_.Count(), 23);
    // The twenty copies fill positions 0 to 19, followed by R1 at 20, S1 at 21 and Z1 at 22. The
    // loaded text had S1 before R1, so the old events have been put in name order as well.
    EXPECT_EQ(events_.GetItem(0)->Name, "Przyjęcie zaliczki"_w);
    EXPECT_EQ(events_.GetItem(20)->Id, "R1");
    EXPECT_EQ(events_.GetItem(22)->Id, "Z1");
}

TEST(RememberedEvents, FindRemoveAndKeys)
{
    TZdarzeniaOstatnieLista remembered;
    // The first item remembers a document, S1 nothing, and Q9 an x in field 5.
    remembered.SetAsString(
        "Sprzedaż"_w + "\x95" +
        "FV\x95\x95\x95\x95\x95\x95\x95\x96S1\x95\x95\x95\x95\x95\x95\x95\x95\x96Q9\x95\x95\x95\x95\x95" +
        "x\x95\x95\x95");
    EXPECT_EQ(remembered.Find("sprzedaż"_w, {.Exact = true}), nullptr);
    EXPECT_EQ(remembered.Find("sprzedaż"_w, {.Exact = false}), remembered.GetItem(0));
    // Create adds an empty item when nothing matches, so the count goes from 3 to 4.
    TZdarzenieOstatnie* added = remembered.Find("Nowe", {.Create = true});
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(remembered.Count(), 4);
    EXPECT_TRUE(added->IsEmpty());

    // S1 and the new item hold nothing beyond their keys and are dropped, so the pointer in added
    // must not be used from here on.
    remembered.RemoveEmpty();
    EXPECT_EQ(remembered.Keys(), (std::vector<std::string>{"Sprzedaż"_w, "Q9"}));

    TZdarzeniaLista events;
    // Q9 is found here by its id. Sprzedaż is neither an id nor a name in this list, so its item
    // goes.
    events.SetAsString("Q9\x95Q\x95");
    remembered.RemoveMissing(events);
    EXPECT_EQ(remembered.Keys(), (std::vector<std::string>{"Q9"}));
}

TEST(RememberedEvents, KeysAreAddedInListOrder)
{
    TZdarzeniaOstatnieLista remembered;
    // These keys are in no sorted order, which shows that items stay as created. AddKeysTo
    // appends, so x keeps its place in front.
    for (const char* key : {"S1", "b", "A0"})
        (void)remembered.Find(key, {.Create = true});
    orv::util::TStringList keys{"x"};
    remembered.AddKeysTo(keys);
    EXPECT_EQ(keys.ToVector(), (std::vector<std::string>{"x", "S1", "b", "A0"}));
}

TEST(BusinessEvents, TypedNamesLoseTheSeparatorBytes)
{
    TZdarzeniaLista events;
    TZdarzenie source;
    source.Postings.AddPosting(LedgerBook::kVatSales, "sk", AmountKind::kVat);
    // In Windows-1250 the en dash is byte 0x96, the one that parts events, so it becomes a hyphen.
    // \x95 becomes * and both \x98 and \x9A become ?.
    const TZdarzenie* copy = events.AddCopy(source, "Sprzedaż – usługi"_w + "\x95\x98\x9A");
    EXPECT_EQ(copy->Name, "Sprzedaż - usługi*??"_w);
    TZdarzenie typed;
    typed.SetTypedName("Zakup – towary"_w);
    EXPECT_EQ(typed.Name, "Zakup - towary");

    // Kept as typed, the dash would split the stored list.
    TZdarzeniaLista read;
    read.SetAsString(events.GetAsString());
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.GetItem(0)->GetAsString(), copy->GetAsString());
}

// The values of one book's amount cells remembered from an entry and given
// back to a new one.
struct BookValuesCase {
    const char* Name;
    LedgerBook Book;
    // A tax book or lump sum entry is exchanged only when its book equals this one; the VAT books
    // are served whichever income book is set.
    LedgerBook IncomeBook;
    // The list that takes the values: 0 none, 6 income book, 7 sales, 8
    // purchases.
    int List;
};

class BookValues : public ::testing::TestWithParam<BookValuesCase> {
protected:
    BookValues()
    {
        // The tree has a group without an id, a column inside it that sums another, and a column
        // without an id. Of those with an id, ne, sk and su count as amounts and nz does not.
        tree_.LoadFromXmlText(
            R"(<k><k i="ne" n="Netto" t="1"/><k i="nz" n="Nazwa" t="8"/><k n="G"><k i="sk" n="Stawki" t="3" v="23 %"/>)"
            R"(<k i="su" n="Razem" t="2" s="ne"/></k><k n="bez id" t="1"/></k>)");
        // A marker in each list tells one left alone from one emptied or overwritten.
        for (std::vector<std::string>* list : Lists())
            *list = {"old=1"};
    }
    std::vector<std::vector<std::string>*> Lists()
    {
        return {&remembered_.IncomeBookValues, &remembered_.SalesValues, &remembered_.PurchaseValues};
    }
    // The lists stand in the order 6, 7, 8, so sales, 7, is index 1. The test for 0 must come
    // first, as 0 - 6 would index outside the vector.
    std::vector<std::string>* Chosen() { return GetParam().List == 0 ? nullptr : Lists()[GetParam().List - 6]; }
    void Exchange(TZdarzenieOstatnie::Exchange direction)
    {
        remembered_.ExchangeBookValues(direction, GetParam().Book, GetParam().IncomeBook, tree_, entry_);
    }
    // The lists other than the chosen one are left as they were.
    void ExpectOtherListsUntouched()
    {
        for (std::vector<std::string>* list : Lists()) {
            if (list != Chosen()) {
                EXPECT_EQ(*list, std::vector<std::string>{"old=1"});
            }
        }
    }

    orv::finance::TKolumna tree_;
    orv::finance::TWpis entry_;
    TZdarzenieOstatnie remembered_;
};

TEST_P(BookValues, StoreTakesTheAmountCells)
{
    entry_.SetValue("su", "S");
    entry_.SetValue("nz", "Firma");
    // A cell value may itself contain \x9A, and the whole of it has to be stored.
    entry_.SetValue("sk", "23 %\x9A" + orv::finance::TWpis::VatPairToText(Currency::FromUnits(1), Currency()));
    entry_.SetValue("ne", "N");
    entry_.SetValue("xx", "poza drzewem");
    Exchange(TZdarzenieOstatnie::Exchange::kStore);
    if (Chosen()) {
        // Lines follow the column tree, not the order in which the cells were set. nz is missing
        // because it is no amount, xx because the tree does not have it.
        EXPECT_EQ(*Chosen(), (std::vector<std::string>{"ne=N", "sk=" + entry_.GetValue("sk"), "su=S"}));
    }
    ExpectOtherListsUntouched();
}

TEST_P(BookValues, StoreOfAnEntryWithoutAmountsEmptiesTheList)
{
    entry_.SetValue("nz", "Firma");
    Exchange(TZdarzenieOstatnie::Exchange::kStore);
    if (Chosen()) {
        // The old=1 line must go too, or a later restore could bring back values of an earlier
        // entry.
        EXPECT_TRUE(Chosen()->empty());
    }
    ExpectOtherListsUntouched();
}

TEST_P(BookValues, RestoreSetsTheCellsAndClearsThoseWithoutALine)
{
    // NE differs from ne in case only and must be ignored; a search blind to case would put "duże"
    // into ne.
    if (Chosen())
        *Chosen() = {"NE=duże", "ne=N", "sk=S"};
    entry_.SetValue("su", "stara suma");
    entry_.SetValue("nz", "Firma");
    entry_.SetValue("sk", "stare");
    Exchange(TZdarzenieOstatnie::Exchange::kRestore);
    if (!Chosen()) {
        EXPECT_EQ(entry_.Cells(), (std::vector<std::string>{"su=stara suma", "nz=Firma", "sk=stare"}));
        return;
    }
    // su has no line and is removed, sk is overwritten in place, and ne is added at the end. nz is
    // no amount, so it stays.
    EXPECT_EQ(entry_.Cells(), (std::vector<std::string>{"nz=Firma", "sk=S", "ne=N"}));
}

// The last two cases have no list to use: a tax book entry under lump sum, and book 203. Neither a
// store nor a restore may change anything there.
INSTANTIATE_TEST_SUITE_P(
    Books, BookValues,
    ::testing::Values(BookValuesCase{"TaxBook", LedgerBook::kTaxBook, LedgerBook::kTaxBook, 6},
                      BookValuesCase{"LumpSum", LedgerBook::kLumpSum, LedgerBook::kLumpSum, 6},
                      BookValuesCase{"Sales", LedgerBook::kVatSales, LedgerBook::kTaxBook, 7},
                      BookValuesCase{"Purchases", LedgerBook::kVatPurchases, LedgerBook::kLumpSum, 8},
                      BookValuesCase{"NotTheIncomeBook", LedgerBook::kTaxBook, LedgerBook::kLumpSum, 0},
                      BookValuesCase{"FixedAssets", static_cast<LedgerBook>(203), LedgerBook::kTaxBook, 0}),
    [](const ::testing::TestParamInfo<BookValuesCase>& info) { return std::string(info.param.Name); });

}  // namespace
