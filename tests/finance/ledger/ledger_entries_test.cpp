/*
 * Tests how ledger entries are packed to text, checked against a column tree and kept as month
 * books in an SQLite-backed store. An entry travels as five fields split by 0x95 (id, kind,
 * document key, date, cells); its cells are split by 0x98 and the entries of a book by 0x96.
 * Single entries come first, then books in memory, then whole months loaded and saved through a
 * store. A book has to load a month before it can save one, and a refused load leaves it with no
 * month.
 */
#include "finance/ledger/ledger_entries.h"

#include "app/sections/section_rules.h"
#include "finance/ledger/ledger_columns.h"
#include "platform/win1250.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "util/dates/date_time.h"
#include "util/errors.h"
#include "util/random_bytes.h"
#include "util/records/packed_record.h"

#include "param_names.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace orv::literals;
using orv::Currency;
using orv::finance::DamagedLedgerBook;
using orv::finance::DamagedLedgerRecord;
using orv::finance::FilledCells;
using orv::finance::LedgerBook;
using orv::finance::TKolumna;
using orv::finance::TWpis;
using orv::finance::TZeszyt;
using orv::finance::VatPair;
using orv::model::SectionCode;
using orv::util::CurrToPacked;
using orv::util::DateToPacked;
using orv::util::EncodeDate;

namespace {

const std::string kMarch = DateToPacked(EncodeDate(2024, 3, 5));

// A VAT sales register with a leaf of every type that holds a value.
const std::string kSalesTree =
    R"(<k><k i="lp" n="Lp." t="4"/><k i="dw" n="Data wystawienia" t="11" f="dd"/><k i="dk" n="Dokument" t="7"/>)"
    R"(<k i="nz" n="Nazwa firmy" t="8"/><k i="zd" n="Zdarzenie" t="6"/><k n="Kwoty"><k i="sk" n="Sprzedaż" t="3" v="23 %,8 %"/>)"
    R"(<k i="ne" n="Netto" t="1"/><k i="su" n="Razem" t="2" s="ne,sk*"/></k><k i="lk" n="Lp. z książki" t="5"/>)"
    R"(<k i="uw" n="Uwagi" t="13"/></k>)"_w;

// The caller owns the tree. A raw pointer taken with get() is good only as long as the unique_ptr
// lives, which for a temporary is the end of the statement.
std::unique_ptr<TKolumna> Tree(const std::string& xml)
{
    auto tree = std::make_unique<TKolumna>();
    tree->LoadFromXmlText(xml);
    return tree;
}

// ---- Packed entries -------------------------------------------------------

struct StoredEntry {
    // Becomes the last part of the test's name, so it has to be unique in its suite and made of
    // ASCII letters and digits, as googletest asks.
    const char* Name;
    std::string Text;
};

class EntryRoundTrip : public ::testing::TestWithParam<StoredEntry> {};

TEST_P(EntryRoundTrip, WritesBackTheSameBytes)
{
    TWpis entry;
    entry.SetAsString(GetParam().Text);
    EXPECT_EQ(entry.GetAsString(), GetParam().Text);
}

// The literals are cut after an escape where a hex digit follows, because a hex escape swallows
// every hex digit after it: "\x951" would be one escape too large for a char. TypedWithCells reads
// as id 7, kind 0, an empty key, the March date and the cells ne and nz. Only the first four 0x95
// divide fields, so the fifth one in SeparatorInAValue stays inside the uw cell.
INSTANTIATE_TEST_SUITE_P(
    StoredForms, EntryRoundTrip,
    ::testing::Values(StoredEntry{"NoCells", "\x95"
                                             "1\x95"
                                             "202403001\x95" +
                                                 kMarch + "\x95"},
                      StoredEntry{"TypedWithCells", "7\x95"
                                                    "0\x95\x95" +
                                                        kMarch + "\x95" + "ne=,B\x98" + "nz=Kowalski i Spółka"_w},
                      StoredEntry{"VatRates", "\x95"
                                              "11\x95"
                                              "202403Z/5\x95" +
                                                  kMarch + "\x95" + "sk=23 %\x9A,B\t\x24\x9A" + "8 %\x9A\x20\t\x20"},
                      // A value that holds 0x95 (stored before typed text was cleaned)
                      // is no field: the cells keep it.
                      StoredEntry{"SeparatorInAValue", "\x95"
                                                       "0\x95\x95" +
                                                           kMarch + "\x95" + "uw=a\x95" + "b"}),
    [](const ::testing::TestParamInfo<StoredEntry>& info) { return std::string(info.param.Name); });

// The writer is compared with a text spelled out by hand, then a second entry reads what the first
// wrote. kPurchase is written as the decimal 11, and without cells the text still ends in the
// fourth 0x95.
TEST(LedgerEntry, FieldsOfThePackedForm)
{
    TWpis entry;
    entry.Kind = SectionCode::kPurchase;
    entry.DocumentKey = "202403FZ 1";
    entry.Date = EncodeDate(2024, 3, 5);
    EXPECT_EQ(entry.GetAsString(), "\x95"
                                   "11\x95"
                                   "202403FZ 1\x95" +
                                       kMarch + "\x95");
    entry.SetValue("a1", "x");
    entry.SetValue("b2", "y");
    TWpis read;
    read.SetAsString(entry.GetAsString());
    EXPECT_EQ(read.Kind, SectionCode::kPurchase);
    EXPECT_EQ(read.DocumentKey, "202403FZ 1");
    EXPECT_EQ(read.Date, EncodeDate(2024, 3, 5));
    EXPECT_EQ(read.Cells(), (std::vector<std::string>{"a1=x", "b2=y"}));

    // Four separators with only the kind filled in make a whole entry: an empty date reads as 0
    // and an empty tail as no cells. The object still holds the previous entry, so this also shows
    // that SetAsString replaces the old date and cells.
    read.SetAsString("\x95"
                     "204\x95\x95\x95");
    EXPECT_EQ(read.Kind, SectionCode::kWaste);
    EXPECT_EQ(read.Date, 0);
    EXPECT_TRUE(read.Cells().empty());
}

class DamagedEntry : public ::testing::TestWithParam<StoredEntry> {};

TEST_P(DamagedEntry, IsReportedAsDamaged)
{
    TWpis entry;
    EXPECT_THROW(entry.SetAsString(GetParam().Text), DamagedLedgerRecord);
}

// FourFields has three separators where an entry needs four. KindBeyondAByte is a number yet
// refused: 204 reads fine above, while 300 exceeds the 255 a byte can hold. A date may be empty,
// but one that is present has to be a real calendar day.
INSTANTIATE_TEST_SUITE_P(StoredForms, DamagedEntry,
                         ::testing::Values(StoredEntry{"Empty", ""},
                                           StoredEntry{"FourFields", "\x95"
                                                                     "1\x95\x95"},
                                           StoredEntry{"KindNotANumber", "\x95x\x95\x95\x95"},
                                           StoredEntry{"KindBeyondAByte", "\x95"
                                                                          "300\x95\x95\x95"},
                                           // 2024-13-01
                                           StoredEntry{"ImpossibleDate", "\x95"
                                                                         "1\x95\x95"
                                                                         "48-!\x95"}),
                         [](const ::testing::TestParamInfo<StoredEntry>& info) {
                             return std::string(info.param.Name);
                         });

// ---- Cells ----------------------------------------------------------------

TEST(LedgerEntry, CellsAreFoundByTheirExactId)
{
    TWpis entry;
    // The three ids would collide under a loose search: a1 and A1 differ only in case, and a is
    // the start of a1.
    entry.SetValue("a1", "mała"_w);
    entry.SetValue("A1", "duża"_w);
    entry.SetValue("a", "krótka"_w);
    EXPECT_EQ(entry.GetValue("a1"), "mała"_w);
    EXPECT_EQ(entry.GetValue("A1"), "duża"_w);
    EXPECT_EQ(entry.GetValue("a"), "krótka"_w);
    EXPECT_EQ(entry.GetValue("b"), "");

    // A changed value keeps its line's place; an empty one removes it.
    entry.SetValue("a1", "inna");
    EXPECT_EQ(entry.Cells(), (std::vector<std::string>{"a1=inna", "A1=duża"_w, "a=krótka"_w}));
    entry.SetValue("A1", "");
    entry.DeleteValue("nie ma");
    EXPECT_EQ(entry.Cells(), (std::vector<std::string>{"a1=inna", "a=krótka"_w}));
    EXPECT_EQ(entry.GetValue("A1"), "");
}

// SetValueList takes lines of the form rate=pair. In the cell a rate and its pair are split by
// 0x9A, and the two amounts of a pair by a tab. The order is that of the list, so 8 % put in first
// stays before 23 %.
TEST(LedgerEntry, VatRateCellReadsBackItsRatesInOrder)
{
    TWpis entry;
    orv::util::TStringList rates;
    rates.Add("8 %=" + TWpis::VatPairToText(Currency::FromUnits(100), Currency::FromUnits(8)));
    rates.Add("23 %=" + TWpis::VatPairToText(Currency::FromRaw(12345600), Currency::FromRaw(2839400)));
    entry.SetValueList("sk", rates);
    EXPECT_EQ(entry.GetValue("sk"), "8 %\x9A" + CurrToPacked(Currency::FromUnits(100)) + "\t" +
                                        CurrToPacked(Currency::FromUnits(8)) + "\x9A" + "23 %\x9A" +
                                        CurrToPacked(Currency::FromRaw(12345600)) + "\t" +
                                        CurrToPacked(Currency::FromRaw(2839400)));

    const orv::util::TStringList read = entry.GetValueList("sk");
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read[0], rates[0]);
    EXPECT_EQ(read[1], rates[1]);
    EXPECT_EQ(TWpis::TextToVatPair(read.ValueFromIndex(1)),
              (VatPair{Currency::FromRaw(12345600), Currency::FromRaw(2839400)}));

    // An empty list removes the cell, as an empty value does, and a cell that isn't there reads as
    // an empty list.
    entry.SetValueList("sk", {});
    EXPECT_TRUE(entry.Cells().empty());
    EXPECT_EQ(entry.GetValueList("sk").Count(), 0);
}

TEST(LedgerEntry, DamagedAmountsAreReportedAsDamaged)
{
    // Empty text counts as a pair of zeros, but a single amount without a tab is refused even
    // though it can be unpacked. In the third case the tab is there and the first amount, \x01, is
    // unreadable.
    EXPECT_EQ(TWpis::TextToVatPair(""), VatPair{});
    EXPECT_THROW((void)TWpis::TextToVatPair(CurrToPacked(Currency::FromUnits(5))), DamagedLedgerRecord);
    EXPECT_THROW((void)TWpis::TextToVatPair("\x01\t\x20"), DamagedLedgerRecord);

    TWpis entry;
    // A missing cell reads as zero while an unreadable one throws, so damage can't pass for a zero
    // amount.
    EXPECT_EQ(entry.GetAmount("ne"), Currency());
    entry.SetValue("ne", "\x01");
    EXPECT_THROW((void)entry.GetAmount("ne"), DamagedLedgerRecord);
    // Three parts split by 0x9A: a rate, its pair and a second rate with no pair. Rates and pairs
    // have to come in twos.
    entry.SetValue("sk", "23 %\x9A\x20\t\x20\x9A"
                         "8 %");
    EXPECT_THROW((void)entry.GetValueList("sk"), DamagedLedgerRecord);
}

// How each column type's value is kept in its cell, and that a value the
// type cannot read is refused with the column's name.
struct TypedCell {
    const char* Name;
    const char* Column;
    std::string Stored;
    bool Readable;
};

class CellOfAType : public ::testing::TestWithParam<TypedCell> {};

// A refusal is judged by its message as well as its type, hence the written-out try; ADD_FAILURE
// covers the case where nothing is thrown.
TEST_P(CellOfAType, IsCheckedAgainstItsColumn)
{
    const auto tree = Tree(kSalesTree);
    TWpis entry;
    entry.SetValue(GetParam().Column, GetParam().Stored);
    if (GetParam().Readable) {
        EXPECT_NO_THROW(entry.CheckCells(*tree));
        return;
    }
    try {
        entry.CheckCells(*tree);
        ADD_FAILURE() << "not refused";
    } catch (const DamagedLedgerRecord& damage) {
        // The expected name is read from the found column, so a case marked unreadable has to use
        // an id that kSalesTree holds.
        EXPECT_NE(std::string(damage.what()).find("\"" + tree->FindById(GetParam().Column)->Name + "\""),
                  std::string::npos)
            << damage.what();
    }
}

// The ids point into kSalesTree, where ne is a value (t 1), su a sum (2), sk VAT rates (3), lk a
// book number (5), dw a date (11) and uw text (13). NoColumn passes because a cell whose id the
// tree lacks isn't held against any type.
INSTANTIATE_TEST_SUITE_P(
    ColumnTypes, CellOfAType,
    ::testing::Values(TypedCell{"Value", "ne", CurrToPacked(Currency::FromRaw(123400)), true},
                      TypedCell{"ValueDamaged", "ne", "\x01", false},
                      TypedCell{"Sum", "su", CurrToPacked(Currency::FromUnits(-3)), true},
                      TypedCell{"SumDamaged", "su", "\x84", false},
                      TypedCell{"VatRates", "sk", "23 %\x9A" + TWpis::VatPairToText(Currency(), Currency()), true},
                      TypedCell{"VatPairWithoutTab", "sk", "23 %\x9A\x20\x20", false},
                      TypedCell{"VatRateWithoutPair", "sk", "23 %", false}, TypedCell{"IssueDate", "dw", kMarch, true},
                      TypedCell{"IssueDateDamaged", "dw", "48-!", false},
                      TypedCell{"IncomeBookNumber", "lk", orv::util::IntToPacked(17), true},
                      TypedCell{"IncomeBookNumberDamaged", "lk", "\x05", false},
                      // Text is text, whatever it holds.
                      TypedCell{"Text", "uw", "\x01\x9A", true}, TypedCell{"NoColumn", "xx", "\x01", true}),
    [](const ::testing::TestParamInfo<TypedCell>& info) { return std::string(info.param.Name); });

// SetTypedValue swaps separator bytes for ordinary characters. In Windows-1250 the en dash is byte
// 0x96, which divides the entries of a book, so it becomes a hyphen; 0x95 becomes * and 0x98
// becomes ?. The read-back shows that the value is still one cell.
TEST(LedgerEntry, TypedTextLosesTheSeparatorBytes)
{
    TWpis entry;
    entry.SetTypedValue("uw", "Usługa – marzec"_w + "\x95\x98");
    EXPECT_EQ(entry.GetValue("uw"), "Usługa - marzec*?"_w);
    TWpis read;
    read.SetAsString(entry.GetAsString());
    EXPECT_EQ(read.Cells(), entry.Cells());
}

// ---- Filled cells -----------------------------------------------------------

struct FilledCase {
    const char* Name;
    const char* Tree;
    std::vector<std::pair<std::string, std::string>> Cells;
    // When set, a column the tree lacks counts as filled. Columns that are present are still
    // judged by their cells.
    bool MissingAsFilled;
    // In the cases below the first three flags stand for the text columns (types 8, 6 and 7) and
    // the fourth for the amount.
    FilledCells Expected;
};

class EntryFilledCells : public ::testing::TestWithParam<FilledCase> {};

TEST_P(EntryFilledCells, TellWhatTheEntryHolds)
{
    const auto tree = Tree(GetParam().Tree);
    TWpis entry;
    for (const auto& [column, value] : GetParam().Cells)
        entry.SetValue(column, value);
    EXPECT_EQ(entry.GetFilledCells(*tree, {.MissingAsFilled = GetParam().MissingAsFilled}), GetParam().Expected);
}

const char* const kFullTree =
    R"(<k><k i="nz" n="N" t="8"/><k i="zd" n="Z" t="6"/><k i="dk" n="D" t="7"/><k i="w1" n="W" t="1"/>)"
    R"(<k i="w2" n="W" t="1"/><k i="su" n="S" t="2" s="w1"/><k n="bez id" t="8"/></k>)";
const char* const kSumsOnly = R"(<k><k i="sk" n="S" t="3" v="23 %"/><k i="su" n="S" t="2" s="sk"/></k>)";

// Spaces and a zero amount count as empty. An amount in the second value column is enough, and
// without one the sum is asked: SumWhenNoValue has w1 at zero and su at 2, which sets the amount
// flag. In MissingColumnsCountAsFilled the sum column exists and is empty, yet the flag is true:
// what that tree lacks is a column of type 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryFilledCells,
    ::testing::Values(FilledCase{"Nothing", kFullTree, {}, false, {}},
                      FilledCase{"NothingWithAllColumnsPresent", kFullTree, {}, true, {}},
                      FilledCase{"BlankTextAndZeroAmountAreEmpty",
                                 kFullTree,
                                 {{"nz", "  "}, {"zd", " "}, {"w1", CurrToPacked(Currency())}},
                                 false,
                                 {}},
                      FilledCase{"Texts",
                                 kFullTree,
                                 {{"nz", "Firma"}, {"zd", "Sprzedaż"_w}, {"dk", "FV 1"}},
                                 false,
                                 {true, true, true, false}},
                      FilledCase{"SecondValueColumn",
                                 kFullTree,
                                 {{"w2", CurrToPacked(Currency::FromUnits(1))}},
                                 false,
                                 {false, false, false, true}},
                      FilledCase{"SumWhenNoValue",
                                 kFullTree,
                                 {{"w1", CurrToPacked(Currency())}, {"su", CurrToPacked(Currency::FromUnits(2))}},
                                 false,
                                 {false, false, false, true}},
                      FilledCase{"SumOfARegister",
                                 kSumsOnly,
                                 {{"su", CurrToPacked(Currency::FromUnits(2))}},
                                 false,
                                 {false, false, false, true}},
                      FilledCase{"MissingColumnsCountAsFilled", kSumsOnly, {}, true, {true, true, true, true}},
                      FilledCase{"ALeafWithoutIdIsNoColumn",
                                 R"(<k><k n="bez id" t="8"/></k>)",
                                 {{"", "x"}},
                                 true,
                                 {true, true, true, true}}),
    [](const ::testing::TestParamInfo<FilledCase>& info) { return std::string(info.param.Name); });

// ---- The book ---------------------------------------------------------------

std::unique_ptr<TWpis> Entry(std::string id, SectionCode kind, std::string key, orv::DateTime date)
{
    // Fills the four fixed fields only. Cells are set later through the book's GetItem, because
    // the book takes over the entry when it is added.
    auto entry = std::make_unique<TWpis>();
    entry->Id = std::move(id);
    entry->Kind = kind;
    entry->DocumentKey = std::move(key);
    entry->Date = date;
    return entry;
}

// Sort compares whole days and is stable. Entries a, c and e fall on 5 March at different times
// (+0.9, +0.1 and +0) and keep the order they were added in; comparing times as well would give
// "decab".
TEST(LedgerBookEntries, SortKeepsTheOrderOfOneDay)
{
    TZeszyt book;
    const orv::DateTime fifth = EncodeDate(2024, 3, 5);
    book.Add(Entry("a", orv::finance::kTypedEntry, "", fifth + 0.9));
    book.Add(Entry("b", orv::finance::kTypedEntry, "", EncodeDate(2024, 3, 7)));
    book.Add(Entry("c", orv::finance::kTypedEntry, "", fifth + 0.1));
    book.Add(Entry("d", orv::finance::kTypedEntry, "", EncodeDate(2024, 3, 1) + 0.5));
    book.Add(Entry("e", orv::finance::kTypedEntry, "", fifth));
    book.Sort();
    std::string order;
    for (int i = 0; i < book.Count(); ++i)
        order += book.GetItem(i)->Id;
    EXPECT_EQ(order, "daceb");
}

// Results are compared as pointers, so a finder has to return the book's own entry. The key of
// item 0 is the start of the key of item 4, and items 1 and 2 are receipts on neighbouring days.
TEST(LedgerBookEntries, Finders)
{
    TZeszyt book;
    const orv::DateTime fifth = EncodeDate(2024, 3, 5);
    book.Add(Entry("", SectionCode::kSalesInvoice, "202403FV 1", fifth));
    book.Add(Entry("", SectionCode::kReceipt, "", fifth));
    book.Add(Entry("", SectionCode::kReceipt, "", EncodeDate(2024, 3, 6)));
    book.Add(Entry("q", orv::finance::kTypedEntry, "", fifth));
    book.Add(Entry("", SectionCode::kSalesInvoice, "202403FV 10", fifth));
    book.GetItem(3)->SetValue("dk", "FV 1");

    EXPECT_EQ(book.FindById("q"), book.GetItem(3));
    EXPECT_EQ(book.FindById("Q"), nullptr);
    // Four entries here have an empty id, yet a search for one finds nothing: an empty id means no
    // id.
    EXPECT_EQ(book.FindById(""), nullptr);
    EXPECT_EQ(book.FindByKindAndKey(SectionCode::kSalesInvoice, "202403FV 10"), book.GetItem(4));
    EXPECT_EQ(book.FindByKindAndKey(SectionCode::kSalesInvoice, "202403FV"), nullptr);
    EXPECT_EQ(book.FindByKindAndKey(SectionCode::kPurchase, "202403FV 1"), nullptr);
    // Only the day counts, so noon on 6 March finds that day's receipt. A date of 0 drops the date
    // condition and gives the first entry of the kind.
    EXPECT_EQ(book.FindByKindAndDate(SectionCode::kReceipt, EncodeDate(2024, 3, 6) + 0.5), book.GetItem(2));
    EXPECT_EQ(book.FindByKindAndDate(SectionCode::kReceipt, 0), book.GetItem(1));
    EXPECT_EQ(book.FindByKindAndDate(SectionCode::kReceipt, EncodeDate(2024, 3, 7)), nullptr);
    EXPECT_EQ(book.FindByValue("dk", "FV 1"), book.GetItem(3));
    EXPECT_EQ(book.FindByValue("dk", "fv 1"), nullptr);
}

// Assign takes over the book code and makes entries of its own, which the differing pointers show.
// The packed texts compare fields and cells in one go.
TEST(LedgerBookEntries, AssignCopiesEntriesAndBook)
{
    TZeszyt book(LedgerBook::kVatPurchases);
    book.Add(Entry("a", orv::finance::kTypedEntry, "", EncodeDate(2024, 3, 5)));
    book.GetItem(0)->SetValue("ne", "x");
    TZeszyt copy;
    copy.Assign(book);
    EXPECT_EQ(copy.Book(), LedgerBook::kVatPurchases);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_NE(copy.GetItem(0), book.GetItem(0));
    EXPECT_EQ(copy.GetAsString(), book.GetAsString());
}

// NewId draws one-character ids, drawing again when an id is taken, and after 51 such draws goes
// on to two characters. A copy of the seeded generator foretells the draws, so the book can be
// filled with exactly the ids NewId is going to meet.
TEST(LedgerBookEntries, NewIdGrowsAfterFiftyOneTakenDraws)
{
    orv::util::TRandomState seeded;
    const unsigned char seed[] = {1, 2, 3};
    seeded.Seed(seed);
    // The first 51 one-character draws, then the draw of two characters.
    orv::util::TRandomState replay = seeded;
    std::vector<std::string> first;
    for (int i = 0; i < 51; ++i)
        first.push_back(orv::util::BytesToPrintable(replay.GetRandomBytes(1)));
    const std::string twoCharacters = orv::util::BytesToPrintable(replay.GetRandomBytes(2));

    TZeszyt book;
    // Stops one short of the end: draws 1 to 50 are taken and the 51st stays free. The generator
    // may repeat itself, so an id already in the book isn't added twice.
    for (size_t i = 0; i + 1 < first.size(); ++i) {
        if (!book.FindById(first[i]))
            book.Add(Entry(first[i], orv::finance::kTypedEntry, "", 0));
    }
    // The 51st draw has to differ from the 50 before it, or it would be taken already and the
    // first NewId check could not hold. When nothing is found, the search returns the end of its
    // range, first.end() - 1.
    const bool lastIsNew = std::find(first.begin(), first.end() - 1, first.back()) == first.end() - 1;
    ASSERT_TRUE(lastIsNew) << "the seed draws the 51st id twice; take another";
    {
        orv::util::TRandomState random = seeded;
        EXPECT_EQ(book.NewId(&random), first.back());
    }
    book.Add(Entry(first.back(), orv::finance::kTypedEntry, "", 0));
    orv::util::TRandomState random = seeded;
    const std::string id = book.NewId(&random);
    EXPECT_EQ(id, twoCharacters);
    EXPECT_EQ(id.size(), 2u);
    EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) {
        // Plain char may be signed, which would make 128 to 131 negative and fail the range check.
        // The limit of 131 lies below 0x95 (149), so an id can't hold a separator byte.
        const int b = static_cast<unsigned char>(c);
        return b >= 32 && b <= 131;
    }));
}

// ---- The book in its store ----------------------------------------------------

class StoredBookTest : public ::testing::Test {
protected:
    StoredBookTest() : database_(folder_.Path() / "data.db"), store_(database_, "skarbpoz") {}

    // Members are built in the order they are declared: the folder, the database inside it, the
    // store on the database. They are destroyed in reverse, so none outlives what it rests on;
    // keep this order.
    orv::test::TempDir folder_;
    orv::store::TSqliteFile database_;
    orv::store::TSqliteBiggerIniFile store_;
};

TEST_F(StoredBookTest, SaveWritesTheBookAndItsCount)
{
    TZeszyt book(LedgerBook::kVatSales);
    // Loading comes before adding, as it gives the book the store and month that SaveSection
    // writes to. A month that isn't stored loads as an empty book.
    book.LoadSection("202403", {.Store = &store_});
    EXPECT_EQ(book.Count(), 0);
    book.Add(Entry("", SectionCode::kSalesInvoice, "202403FV 1", EncodeDate(2024, 3, 5)));
    book.Add(Entry("x", orv::finance::kTypedEntry, "", EncodeDate(2024, 3, 6)));
    book.GetItem(1)->SetValue("uw", "Uwaga");
    book.SaveSection();

    // The entries are joined by 0x96, with none after the last. The first has no cells, so its
    // text ends in 0x95 right before the 0x96.
    const std::string expected = "\x95"
                                 "1\x95"
                                 "202403FV 1\x95" +
                                 kMarch +
                                 "\x95\x96"
                                 "x\x95"
                                 "0\x95\x95" +
                                 DateToPacked(EncodeDate(2024, 3, 6)) + "\x95" + "uw=Uwaga";
    EXPECT_EQ(store_.ReadString("202403", "201", ""), expected);
    EXPECT_EQ(store_.ReadString("202403", "201-len", ""), "2");

    // The month list of the register counts the month by its count key.
    const auto months =
        orv::app::ReadMonthList(store_, {.Section = SectionCode::kVatSalesRegister, .Today = EncodeDate(2024, 6, 1)});
    // The list holds the first days of months as day numbers: March because of its count row, June
    // because it is the month of Today. April and May have no rows and are left out.
    EXPECT_EQ(std::vector<std::int32_t>(months.begin(), months.end()),
              (std::vector<std::int32_t>{static_cast<std::int32_t>(EncodeDate(2024, 3, 1)),
                                         static_cast<std::int32_t>(EncodeDate(2024, 6, 1))}));

    TZeszyt read(LedgerBook::kVatSales);
    read.LoadSection("202403", {.Store = &store_});
    EXPECT_EQ(read.GetAsString(), expected);
    EXPECT_EQ(read.Section(), "202403");
}

// The book remembers its store and its month, so later loads may leave the store out. Loading the
// same month keeps what is in memory; only a change of month reads the store.
TEST_F(StoredBookTest, TheLoadedMonthIsNotReadAgain)
{
    store_.WriteString("202403", "202",
                       "\x95"
                       "11\x95"
                       "K1\x95\x95");
    store_.WriteString("202404", "202", "");
    TZeszyt book(LedgerBook::kVatPurchases);
    book.LoadSection("202403", {.Store = &store_});
    ASSERT_EQ(book.Count(), 1);

    // Empties the row behind the book's back. The next load of 202403 still shows one entry, while
    // after a visit to 202404 the row is read afresh and gives none.
    store_.WriteString("202403", "202", "");
    book.LoadSection("202403");
    EXPECT_EQ(book.Count(), 1);
    book.LoadSection("202404");
    EXPECT_EQ(book.Count(), 0);
    book.LoadSection("202403");
    EXPECT_EQ(book.Count(), 0);
}

// The book named in the load options replaces the one the object was made with, and the save
// follows it: the count lands in 205-len and no row 200 appears.
TEST_F(StoredBookTest, TheBookCodeChoosesTheKey)
{
    store_.WriteString("202403", "205",
                       "\x95"
                       "2\x95\x95\x95");
    TZeszyt book;
    book.LoadSection("202403", {.Store = &store_, .Book = LedgerBook::kLumpSum});
    ASSERT_EQ(book.Count(), 1);
    EXPECT_EQ(book.GetItem(0)->Kind, SectionCode::kReceipt);
    book.SaveSection();
    EXPECT_EQ(store_.ReadString("202403", "205-len", ""), "1");
    EXPECT_FALSE(store_.ValueExists("202403", "200"));
}

TEST_F(StoredBookTest, BrokenPreconditionsAreErrorsNamingTheBook)
{
    TZeszyt book(LedgerBook::kVatSales);
    // A save before any load, a load with an empty month and a load with no store, run on one book
    // in this order. The second call passes a store and is refused; the third counts on the book
    // not having kept it.
    const std::function<void()> calls[] = {
        [&] { book.SaveSection(); }, [&] { book.LoadSection("", {.Store = &store_}); },
        [&] { book.LoadSection("202403"); },  // no store
    };
    for (const auto& call : calls) {
        // The handler for AssertionFailed stands first, so an assertion is reported as a failure
        // even if it would also match orv::Error.
        try {
            call();
            ADD_FAILURE() << "not refused";
        } catch (const orv::util::AssertionFailed& failed) {
            ADD_FAILURE() << "an assertion: " << failed.what();
        } catch (const orv::Error& error) {
            EXPECT_NE(std::string(error.what()).find("Ewidencja Sprzedaży VAT"_w), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(store_.SectionCount(), 0);
}

TEST_F(StoredBookTest, TypedEnDashKeepsTheMonthReadable)
{
    TZeszyt book(LedgerBook::kVatSales);
    book.LoadSection("202403", {.Store = &store_});
    book.Add(Entry("a", orv::finance::kTypedEntry, "", EncodeDate(2024, 3, 5)));
    book.GetItem(0)->SetTypedValue("uw", "Najem – marzec"_w);
    book.Add(Entry("b", orv::finance::kTypedEntry, "", EncodeDate(2024, 3, 5)));
    book.SaveSection();

    TZeszyt read(LedgerBook::kVatSales);
    // The temporary tree lives until this statement ends, which covers the load. A raw 0x96 left
    // in the first entry would have split it and made the month unreadable.
    read.LoadSection("202403", {.Store = &store_, .Tree = Tree(kSalesTree).get()});
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.GetItem(0)->GetValue("uw"), "Najem - marzec");
}

// Stored books that cannot be read: the load names the book and the month,
// leaves nothing to save, and the stored text stays as it was.
struct DamagedBook {
    const char* Name;
    LedgerBook Book;
    std::string Stored;
    // Cases with damage inside a cell pass the tree to check it against; damage to an entry's own
    // fields is found without one.
    bool WithTree;
    const char* Damage;
};

class DamagedStoredBook : public StoredBookTest, public ::testing::WithParamInterface<DamagedBook> {};

TEST_P(DamagedStoredBook, IsRefusedAndNotWrittenBack)
{
    const std::string key = std::to_string(static_cast<int>(GetParam().Book));
    store_.WriteString("202403", key, GetParam().Stored);
    const auto tree = Tree(kSalesTree);
    TZeszyt book(GetParam().Book);
    // A month with nothing stored is loaded first. This hands over the store, which the next load
    // doesn't name, and gives the later check of an empty Section() its weight: the refused load
    // has to clear 202402 as well.
    book.LoadSection("202402", {.Store = &store_});
    try {
        book.LoadSection("202403", {.Tree = GetParam().WithTree ? tree.get() : nullptr});
        FAIL() << "not refused";
    } catch (const DamagedLedgerBook& damage) {
        EXPECT_EQ(damage.Book(), GetParam().Book);
        EXPECT_EQ(damage.MonthKey(), "202403");
        EXPECT_EQ(damage.Damage(), orv::platform::Utf8ToWin1250(GetParam().Damage));
        const std::string message = damage.what();
        EXPECT_NE(message.find(orv::finance::LedgerBookTitle(GetParam().Book) + " za marzec 2024"), std::string::npos)
            << message;
    }
    // A refused book has neither entries nor a month, so a save has no target and throws. The
    // stored row therefore stays as it was and no count row appears.
    EXPECT_EQ(book.Count(), 0);
    EXPECT_EQ(book.Section(), "");
    EXPECT_THROW(book.SaveSection(), orv::Error);
    EXPECT_EQ(store_.ReadString("202403", key, ""), GetParam().Stored);
    EXPECT_FALSE(store_.ValueExists("202403", key + "-len"));
}

// A whole entry that ends inside its last cell: adding 0x98 and text gives it a further cell,
// adding 0x96 starts the next entry.
const std::string kGoodEntry = "\x95"
                               "1\x95"
                               "K\x95" +
                               kMarch + "\x95" + "uw=x";

// Messages count entries from 1. In EnDashInAValue the 0x96 cuts the text into the complete
// kGoodEntry and the rest, "dalej", which has a single field, so entry 2 is reported as
// incomplete.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStoredBook,
    ::testing::Values(
        // An en dash typed into a value before typed text was cleaned
        // splits the entry in two.
        DamagedBook{"EnDashInAValue", LedgerBook::kVatSales, kGoodEntry + "\x96" + "dalej", false,
                    "wpis 2: niepełny wpis"},
        DamagedBook{"KindNotANumber", LedgerBook::kTaxBook, kGoodEntry + "\x96\x95x\x95\x95\x95", false,
                    "wpis 2: nieczytelny rodzaj wpisu \"x\""},
        DamagedBook{"VatPairWithoutTab", LedgerBook::kVatSales, kGoodEntry + "\x98sk=23 %\x9A\x20\x20", true,
                    "wpis 1: para kwot netto i VAT bez tabulatora w kolumnie \"Sprzedaż\""},
        DamagedBook{"AmountNotPacked", LedgerBook::kVatPurchases, kGoodEntry + "\x96" + kGoodEntry + "\x98ne=\x01",
                    true, "wpis 2: nieczytelna kwota w kolumnie \"Netto\""},
        DamagedBook{"DateNotPacked", LedgerBook::kLumpSum,
                    "\x95"
                    "1\x95\x95"
                    "48-!\x95",
                    false, "wpis 1: nieczytelna data wpisu"}),
    [](const ::testing::TestParamInfo<DamagedBook>& info) { return std::string(info.param.Name); });

}  // namespace
