/*
 * Exercises receivables and their repayments as packed text, as keys in a document's section and
 * as XML. Expected texts are built by hand from packed numbers and days joined with F, P and R: F
 * ends or parts the receivable's fields, P the fields of one repayment, and R stands between
 * repayments. Most later checks lean on that form, because copying a receivable and saving it to a
 * document both go through the same text. Currency lists and document stores are made locally for
 * each test, and receivables point into those lists, so a list has to outlive what is read with
 * it.
 */
#include "finance/receivables/receivable.h"

#include "finance/receivables/document_receivables.h"
#include "platform/win1250.h"
#include "receivables_test_support.h"
#include "util/errors.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

using namespace orv::literals;
using namespace orv::test;
using orv::Currency;
using orv::finance::DlugTextOptions;
using orv::finance::TDlug;
using orv::finance::TSplata;
using orv::model::SectionCode;

namespace {

// A rate record's stored text: date, unit, mid, buying and selling rate in
// ten-thousandths, derived mark.
std::string RateText(const std::string& day, std::int64_t unit, std::int64_t mid, std::int64_t buy, std::int64_t sell)
{
    // The F after the selling rate leaves the derived mark as an empty last field. Callers pass
    // ten-thousandths, so a rate of 4.3 goes in as 43000 and a unit of 1 as 10000.
    return day + F + orv::util::Int64ToPacked(unit) + F + orv::util::Int64ToPacked(mid) + F +
           orv::util::Int64ToPacked(buy) + F + orv::util::Int64ToPacked(sell) + F;
}

// One row of the round trip. The text is both the input and the expected output, so it must be
// exactly what the writer produces, including trailing separators; a text that is merely readable
// would fail the final comparison.
struct StoredForm {
    const char* name;
    std::string text;
    // Passed to both the reading and the writing options. The short form without due date and
    // repayments comes back unchanged only when the two agree.
    bool payable;
    // What the receivable holds once read.
    Currency amount;
    Currency remaining;
    bool paid;
    int repayments;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of the type. Failures
// then show the row's name instead of packed bytes.
void PrintTo(const StoredForm& form, std::ostream* out) { *out << form.name; }

class DlugText : public ::testing::TestWithParam<StoredForm> {};

TEST_P(DlugText, ReadsAndWritesItsStoredFormByteForByte)
{
    const StoredForm& form = GetParam();
    // Declared before the receivable and so destroyed after it, since the receivable's Waluta
    // points at an entry of this list.
    orv::model::TWalutyLista currencies;
    TDlug dlug;
    dlug.LoadFromText(form.text, currencies, {.Payable = form.payable, .WithRepayments = true});
    EXPECT_EQ(dlug.Amount, form.amount);
    EXPECT_EQ(dlug.GetRemaining(), form.remaining);
    EXPECT_EQ(dlug.IsPaid(), form.paid);
    EXPECT_EQ(dlug.Splaty.Count(), form.repayments);
    EXPECT_EQ(dlug.SaveToText({.Payable = form.payable}), form.text);
}

// Remaining is the amount less the repayments. In TwoRepayments the stored total 7000 is 8000 -
// 1000, so 100.00 - 70.00 leaves 30.00. In Euro the rate record has F separators of its own and
// must be escaped, or they would split the outer fields.
INSTANTIATE_TEST_SUITE_P(
    Forms, DlugText,
    ::testing::Values(
        // A złoty invoice with one repayment: five fields, field 1 empty.
        StoredForm{"ZlotyInvoiceRepaidOnce",
                   PackedHundredths(12345) + F + F + PackedDay(2024, 3, 20) + F + PackedHundredths(12345) + F +
                       PackedDay(2024, 3, 25) + P + PackedHundredths(12345) + P + "KP 1/03" + P + "Zapłata"_w,
                   true, Units(123.45), Units(0), true, 1},
        // Not payable: the amount, one 0x95 and field 1.
        StoredForm{"NotPayable", PackedHundredths(5000) + F, false, Units(50), Units(50), false, 0},
        StoredForm{"PayableWithoutRepayments",
                   PackedHundredths(-2500) + F + F + PackedDay(2024, 1, 31) + F + PackedHundredths(0) + F, true,
                   Units(-25), Units(-25), false, 0},
        // Two repayments, one negative, one with an empty number and title.
        StoredForm{"TwoRepayments",
                   PackedHundredths(10000) + F + F + PackedDay(2024, 2, 1) + F + PackedHundredths(7000) + F +
                       PackedDay(2024, 2, 3) + P + PackedHundredths(8000) + P + "A" + P + "" + R +
                       PackedDay(2024, 2, 4) + P + PackedHundredths(-1000) + P + "" + P + "korekta",
                   true, Units(100), Units(30), false, 2},
        // A euro receivable: the code, TAB and the escaped rate record.
        StoredForm{"Euro",
                   PackedHundredths(100000) + F + "EUR\t" +
                       orv::util::EscapeNestedSeparators(RateText(PackedDay(2024, 5, 6), 10000, 43000, 42500, 43500)) +
                       F + PackedDay(2024, 5, 20) + F + PackedHundredths(0) + F,
                   true, Units(1000), Units(1000), false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Dlug, EmptyTextIsAnEmptyReceivable)
{
    orv::model::TWalutyLista currencies;
    TDlug dlug;
    // The fields are filled first so that the checks prove the read clears them, rather than
    // finding the defaults of a new object.
    dlug.Amount = Units(5);
    dlug.DueDate = 100;
    dlug.Splaty.Add({});
    // The default options mean payable with repayments. With Payable false the due date and the
    // list would survive, as a later test shows.
    dlug.LoadFromText("", currencies, {});
    EXPECT_EQ(dlug.Amount, Currency());
    EXPECT_EQ(dlug.Waluta, nullptr);
    EXPECT_EQ(dlug.DueDate, 0);
    EXPECT_TRUE(dlug.Splaty.Empty());
}

// Paid needs at least one repayment and a remainder of exactly zero. An amount of 0 without
// repayments is therefore unpaid, while one repayment of 0 settles it. Overpaying 100 with 60 + 50
// leaves -10 and is not paid, and a credit of -20 is settled by -20.
TEST(Dlug, PaidFollowsAmountAndRepayments)
{
    struct Case {
        double amount;
        std::vector<double> repayments;
        bool paid;
        double remaining;
    };
    for (const Case& c : std::vector<Case>{{0, {}, false, 0},
                                           {0, {0}, true, 0},
                                           {100, {60, 40}, true, 0},
                                           {100, {60, 50}, false, -10},
                                           {100, {}, false, 100},
                                           {-20, {-20}, true, 0}}) {
        TDlug dlug;
        dlug.Amount = Units(c.amount);
        for (double r : c.repayments) {
            TSplata splata;
            splata.Amount = Units(r);
            dlug.Splaty.Add(splata);
        }
        EXPECT_EQ(dlug.IsPaid(), c.paid) << c.amount;
        EXPECT_EQ(dlug.GetRemaining(), Units(c.remaining)) << c.amount;
    }
}

TEST(Dlug, AmountsAreStoredCutToHundredths)
{
    orv::model::TWalutyLista currencies;
    TDlug dlug;
    dlug.Amount = Currency::FromRaw(123459);  // 12.3459
    TSplata splata;
    splata.Amount = Currency::FromRaw(-50099);
    dlug.Splaty.Add(splata);
    TDlug read;
    read.LoadFromText(dlug.SaveToText({}), currencies, {});
    EXPECT_EQ(read.Amount, Units(12.34));
    EXPECT_EQ(read.Splaty.GetItem(0).Amount, Units(-5.00));
    EXPECT_EQ(read.RepaidTotal, Units(-5.00));
}

TEST(Dlug, ReadingWithoutRepaymentsKeepsTheStoredTotal)
{
    orv::model::TWalutyLista currencies;
    const std::string text = PackedHundredths(10000) + F + F + PackedDay(2024, 2, 1) + F + PackedHundredths(7000) + F +
                             PackedDay(2024, 2, 3) + P + PackedHundredths(7000) + P + P;
    TDlug dlug;
    // Without repayments the list stays empty, yet the total field is still read. The stored
    // remainder is thus 100.00 - 70.00 = 30.00 with no repayment loaded, and code that uses this
    // quicker form must not judge by the list.
    dlug.LoadFromText(text, currencies, {.Payable = true, .WithRepayments = false});
    EXPECT_TRUE(dlug.Splaty.Empty());
    EXPECT_EQ(dlug.GetStoredRemaining(), Units(30));
    EXPECT_EQ(dlug.DueDate, orv::util::EncodeDate(2024, 2, 1));
}

TEST(Dlug, NotPayableReadingKeepsDueDateAndRepayments)
{
    orv::model::TWalutyLista currencies;
    TDlug dlug;
    dlug.DueDate = orv::util::EncodeDate(2024, 1, 1);
    dlug.Splaty.Add({});
    // A reading that is not payable stops after field 1: the 2030 due date in the text is ignored,
    // and the old due date and repayment stay. An object reused for another document keeps them
    // too.
    dlug.LoadFromText(PackedHundredths(100) + F + F + PackedDay(2030, 1, 1), currencies, {.Payable = false});
    EXPECT_EQ(dlug.DueDate, orv::util::EncodeDate(2024, 1, 1));
    EXPECT_EQ(dlug.Splaty.Count(), 1);
}

TEST(Dlug, BrokenStoredTextsRaise)
{
    orv::model::TWalutyLista currencies;
    TDlug dlug;
    // A repayment of three fields.
    EXPECT_THROW(dlug.LoadFromText(PackedHundredths(1) + F + F + F + F + PackedDay(2024, 1, 1) + P + P, currencies, {}),
                 orv::util::StringListError);
    // A due date that is no date (month 13).
    EXPECT_THROW(dlug.LoadFromText(PackedHundredths(1) + F + F + PackedDay(2024, 1, 1).substr(0, 2) + "-!" + F,
                                   currencies, {}),
                 orv::util::ConvertError);
    // Reading is not all or nothing. The amount is set before the later fields fail, so after an
    // exception the receivable holds a mixture and should not be used as if it were unchanged.
    EXPECT_EQ(dlug.Amount, Units(0.01));
}

TEST(Dlug, ForeignCurrencyIsAddedAndADayWithoutARecordGetsTheRateAsDerived)
{
    orv::model::TWalutyLista currencies;
    // A unit of 1000000 ten-thousandths is 100 and a mid rate of 430000 is 43, that is 43 for 100
    // units. The buying and selling rates are zero, which reads without complaint.
    const std::string rate = RateText(PackedDay(2024, 5, 6), 1000000, 430000, 0, 0);
    TDlug dlug;
    dlug.LoadFromText(PackedHundredths(100) + F + "HUF\t" + orv::util::EscapeNestedSeparators(rate), currencies, {});
    ASSERT_NE(dlug.Waluta, nullptr);
    // Compares pointers: the receivable refers to the list's own entry, not to a copy.
    EXPECT_EQ(currencies.FindOrAdd("HUF", false), dlug.Waluta);
    // This call can itself make a record for a day that has none, which DayRecord relies on when
    // it fills a new currency. The proof that reading stored the rate is in the values checked
    // next, not in getting a record back.
    orv::model::TKursWaluty* own = dlug.Waluta->Rates.RateForDate(orv::util::EncodeDate(2024, 5, 6));
    EXPECT_EQ(own->Multiplier, Units(100));
    EXPECT_EQ(own->MidRate, Units(43));
    // Only a derived record: the day was never published.
    EXPECT_TRUE(own->Derived);
    EXPECT_EQ(dlug.Waluta->Rates.Count(), 1);

    // A code without a rate, as older versions stored it, keeps the rate.
    TDlug old;
    old.LoadFromText(PackedHundredths(100) + F + "USD", currencies, {});
    ASSERT_NE(old.Waluta, nullptr);
    EXPECT_EQ(old.Waluta->Code, "USD");
    // The receivable is new, so the rate it keeps is zero.
    EXPECT_EQ(old.Rate.MidRate, Currency());
}

// What the currency's table holds for the day before a document with its
// own rate of that day is read.
struct DayRecordCase {
    const char* Name;
    bool Present;
    // Used only when Present is true; a missing record has no mark to set.
    bool Derived;
    // The table's selling rate for the day afterwards, and its mark.
    double SellAfter;
    bool DerivedAfter;
};

void PrintTo(const DayRecordCase& c, std::ostream* out) { *out << c.Name; }

// The table starts at 4.30 and the document always brings 4.50. A record not marked derived stays
// at 4.30, while a derived or missing one becomes 4.50 and carries the derived mark.
class DayRecord : public ::testing::TestWithParam<DayRecordCase> {};

// Opening an old document never changes a downloaded or typed rate of its
// day for everything else; the document keeps its own rate.
TEST_P(DayRecord, TheDocumentsRateReplacesOnlyAMissingOrDerivedRecord)
{
    const DayRecordCase& c = GetParam();
    orv::model::TWalutyLista currencies;
    orv::model::TWaluta* euro = currencies.FindOrAdd("EUR", true);
    const orv::DateTime day = orv::util::EncodeDate(2024, 3, 5);
    if (c.Present) {
        // The currency is new, so this adds the day's record and the lines below write straight
        // into the table.
        orv::model::TKursWaluty* stored = euro->Rates.RateForDate(day);
        stored->Multiplier = Units(1);
        stored->SellRate = Units(4.3);
        stored->Derived = c.Derived;
    }
    const std::string rate = RateText(PackedDay(2024, 3, 5), 10000, 0, 0, 45000);
    TDlug dlug;
    dlug.LoadFromText(PackedHundredths(100) + F + "EUR\t" + orv::util::EscapeNestedSeparators(rate), currencies, {});
    EXPECT_EQ(dlug.Rate.SellRate, Units(4.5));
    // One record in all three cases: the document's rate replaces or fills the day's entry and
    // never adds a second one. It is an ASSERT because the next checks index the entry.
    ASSERT_EQ(euro->Rates.Count(), 1);
    EXPECT_EQ(euro->Rates.GetItem(0)->SellRate, Units(c.SellAfter));
    EXPECT_EQ(euro->Rates.GetItem(0)->Derived, c.DerivedAfter);
}

INSTANTIATE_TEST_SUITE_P(Tables, DayRecord,
                         ::testing::Values(DayRecordCase{"Downloaded", true, false, 4.3, false},
                                           DayRecordCase{"Derived", true, true, 4.5, true},
                                           DayRecordCase{"Missing", false, false, 4.5, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Dlug, RateFactorByKindUnitAndZeroRate)
{
    orv::test::StoreReceivables context;
    orv::model::TWaluta* euro = context.Currencies().FindOrAdd("EUR", true);
    struct Case {
        SectionCode kind;
        double unit, mid, buy, sell;
        double factor;
    };
    for (const Case& c : std::vector<Case>{
             {SectionCode::kSalesInvoice, 1, 4.3, 4.2, 4.4, 4.4},      // selling rate
             {SectionCode::kEuInvoice, 1, 4.3, 4.2, 4.4, 4.3},         // average rate
             {SectionCode::kOrder, 1, 4.3, 4.2, 4.4, 4.2},             // buying rate
             {SectionCode::kSalesInvoice, 100, 0, 0, 1.2345, 0.0123},  // per 100 units, four decimals
             {SectionCode::kSalesInvoice, 0, 0, 0, 4.4, 4.4},          // unit 0: the plain rate
             {SectionCode::kSalesInvoice, 1, 4.3, 4.2, 0, 1},          // rate 0: 1
         }) {
        TDlug dlug;
        // Needed for the rates to count at all: without a currency the factor is 1, as the last
        // check shows.
        dlug.Waluta = euro;
        dlug.Rate.Multiplier = Units(c.unit);
        dlug.Rate.MidRate = Units(c.mid);
        dlug.Rate.BuyRate = Units(c.buy);
        dlug.Rate.SellRate = Units(c.sell);
        EXPECT_EQ(dlug.GetRateFactor(c.kind, context), Units(c.factor)) << static_cast<int>(orv::model::ToInt(c.kind));
    }
    TDlug zloty;
    EXPECT_EQ(zloty.GetRateFactor(SectionCode::kSalesInvoice, context), Units(1));
}

TEST(Splaty, LatestSumsAndReferences)
{
    orv::finance::TSplatyLista list;
    const auto add = [&list](int day, double amount, const char* nr) {
        TSplata splata;
        splata.Date = orv::util::EncodeDate(2024, 4, day);
        splata.Amount = Units(amount);
        splata.SetNr(nr);
        list.Add(splata);
    };
    // Null for an empty list, so callers must test the pointer before using it.
    EXPECT_EQ(list.GetLatest(), nullptr);
    EXPECT_EQ(list.SumOfLatestDate(), Currency());
    add(3, 10, "A");
    add(9, 20, "B");
    add(9, 5, "A");
    add(1, 0, "C");
    // Items 1 and 2 share the latest day, and the first of them wins. The sum for that day takes
    // both: 20 + 5 = 25.
    EXPECT_EQ(list.GetLatest(), &list.GetItem(1));
    EXPECT_EQ(list.SumOfLatestDate(), Units(25));
    EXPECT_EQ(list.Sum(), Units(35));
    EXPECT_EQ(list.CountNonZero(), 3);
    // Two repayments carry "A"; the one found is the later, both in position and in date. The
    // comparison is case sensitive, so "a" finds nothing.
    EXPECT_EQ(list.FindByRef("A"), &list.GetItem(2));
    EXPECT_EQ(list.FindByRef("a"), nullptr);
    orv::finance::TSplatyLista copy;
    // Copies are appended without clearing the list or dropping duplicates: two calls give 4 + 4 =
    // 8 items, and item 5 is the second copy of item 1.
    copy.AddCopies(list);
    copy.AddCopies(list);
    EXPECT_EQ(copy.Count(), 8);
    EXPECT_EQ(copy.GetItem(5), list.GetItem(1));
}

TEST(Splaty, NumberAndTitleLoseTheSeparatorBytes)
{
    TSplata splata;
    // The literals are split because a hex escape takes every hex digit after it: "\x95" followed
    // directly by 1 would be read as one longer escape. Each separator byte turns into one space,
    // so the text form can be parsed back.
    splata.SetNr("KP\x95"
                 "1\x96"
                 "2\x97");
    splata.SetTytul("a\x97"
                    "b");
    EXPECT_EQ(splata.Nr(), "KP 1 2 ");
    EXPECT_EQ(splata.Tytul(), "a b");
    TSplata read;
    read.SetAsString(splata.GetAsString());
    EXPECT_EQ(read, splata);
}

TEST(Dlug, AssignCopiesThroughTheStoredForm)
{
    orv::model::TWalutyLista currencies;
    TDlug source;
    source.Amount = Currency::FromRaw(10001);
    source.Waluta = currencies.FindOrAdd("EUR", true);
    source.Rate.Date = orv::util::EncodeDate(2024, 1, 2);
    source.Rate.SellRate = Units(4.5);
    source.DueDate = orv::util::EncodeDate(2024, 2, 1);
    TSplata splata;
    splata.Amount = Units(0.4);
    source.Splaty.Add(splata);
    TDlug copy;
    // Going through the text has visible effects: 1.0001 arrives as 1.00, and RepaidTotal is 0.40
    // although the source's field was never set here. The code is looked up in the given list,
    // which is why both end up with the same currency pointer.
    copy.Assign(source, currencies);
    EXPECT_EQ(copy.Amount, Units(1));
    EXPECT_EQ(copy.Waluta, source.Waluta);
    EXPECT_EQ(copy.Rate.SellRate, Units(4.5));
    EXPECT_EQ(copy.DueDate, source.DueDate);
    EXPECT_EQ(copy.RepaidTotal, Units(0.4));
    EXPECT_EQ(copy.Splaty.Count(), 1);
}

// A gross 1230.00 with 230.00 VAT, repaid on 1 June 2024 and later.
TDlug GrossWithRepayments(const std::vector<std::pair<double, const char*>>& repayments)
{
    TDlug dlug;
    dlug.Amount = Units(1230);
    int day = 1;
    for (const auto& [amount, title] : repayments) {
        TSplata splata;
        splata.Date = orv::util::EncodeDate(2024, 6, day++);
        splata.Amount = Units(amount);
        splata.SetTytul(title);
        // The day has already moved on in the date line, so day - 1 is this repayment's own day:
        // the first is dated 1 June and numbered KP 1.
        splata.SetNr("KP " + std::to_string(day - 1));
        dlug.Splaty.Add(splata);
    }
    return dlug;
}

TEST(SplatyXml, SplitRepaymentsAddUpToTheVatTotal)
{
    const auto split = [](const TDlug& dlug) {
        // Net is the amount divided by 1.23: 100 gives 81.30 and 18.70 VAT. The completing 1130
        // takes 230.00 - 18.70 = 211.30. The zero repayment is left out, so KP 2 does not appear.
        return dlug.GetSplatyXml({.VatRatio = Units(0.23), .VatTotal = Units(230)});
    };
    // The repayment completing the amount takes the rest of the VAT.
    EXPECT_EQ(
        split(GrossWithRepayments({{100, "a"}, {0, "zero"}, {1130, "b"}})),
        "<Zapłacono Pozostało=\"0.00\" Prosta=\"0\">"
        "<Spłata Kwota=\"100.00\" Data=\"01.06.2024\" Tytuł=\"a\" Nr=\"KP 1\" Netto=\"81.30\" VAT=\"18.70\"></Spłata>"
        "<Spłata Kwota=\"1130.00\" Data=\"03.06.2024\" Tytuł=\"b\" Nr=\"KP 3\" Netto=\"918.70\" VAT=\"211.30\">"
        "</Spłata></Zapłacono>"_w);
    // With 930.00 still open, the element also splits the remainder: the VAT left is 230.00 -
    // 18.70 - 37.40 = 173.90, and the net is 930.00 - 173.90 = 756.10.
    EXPECT_EQ(
        split(GrossWithRepayments({{100, "a"}, {200, "b"}})),
        "<Zapłacono Pozostało=\"930.00\" Prosta=\"0\" PozostałoNetto=\"756.10\" PozostałoVAT=\"173.90\">"
        "<Spłata Kwota=\"100.00\" Data=\"01.06.2024\" Tytuł=\"a\" Nr=\"KP 1\" Netto=\"81.30\" VAT=\"18.70\"></Spłata>"
        "<Spłata Kwota=\"200.00\" Data=\"02.06.2024\" Tytuł=\"b\" Nr=\"KP 2\" Netto=\"162.60\" VAT=\"37.40\">"
        "</Spłata></Zapłacono>"_w);
}

TEST(SplatyXml, PlainRepaymentsInAnotherLanguageEscaped)
{
    // A negative repayment raises the remainder: 1230.00 + 1234.50 = 2464.50. The language also
    // changes the date form, from 01.06.2024 to 01 Jun 2024.
    const TDlug dlug = GrossWithRepayments({{-1234.5, "zaliczka \"<1>\""}});
    EXPECT_EQ(dlug.GetSplatyXml(
                  {.Language = "en",
                   .SimpleRepayments = true,
                   .Translate = [](const std::string& text,
                                   std::string_view language) { return std::string(language) + ":" + text; }}),
              "<Zapłacono Pozostało=\"2464.50\" Prosta=\"1\"><Spłata Kwota=\"-1234.50\" Data=\"01 Jun 2024\" "
              "Tytuł=\"en:zaliczka &quot;&lt;1&gt;&quot;\" Nr=\"KP 1\"></Spłata></Zapłacono>"_w);
    EXPECT_EQ(TDlug().GetSplatyXml({}), "<Zapłacono Pozostało=\"0.00\" Prosta=\"0\"></Zapłacono>"_w);
}

// The keys a receivable writes into its document.
class DlugDocument : public ::testing::Test {
protected:
    orv::test::StoreReceivables context;
    // Refers into the context, so it must be declared after it: members are initialised in order
    // of declaration.
    orv::store::TBiggerIniFile& invoices = context.Header(SectionCode::kSalesInvoice);

    static TDlug WithRepayments(double amount, const std::vector<std::pair<int, double>>& repayments)
    {
        TDlug dlug;
        dlug.Amount = Units(amount);
        for (const auto& [day, value] : repayments) {
            TSplata splata;
            splata.Date = orv::util::EncodeDate(2024, 6, day);
            splata.Amount = Units(value);
            dlug.Splaty.Add(splata);
        }
        return dlug;
    }
};

TEST_F(DlugDocument, PayableDocumentGetsUnpaidMarkAndLatestRepayment)
{
    struct Case {
        double amount;
        std::vector<std::pair<int, double>> repayments;
        // The key is removed when the receivable is paid, not set to another value.
        const char* unpaid;  // "" = no key
        std::string latest;
    };
    // In the first row 61 of 100 is repaid, and the latest day is the 7th although the 5th was
    // added last. The two rows with amount 0 differ only by a zero repayment, which is enough to
    // make the receivable paid and give it a latest date.
    for (const Case& c : std::vector<Case>{
             {100, {{3, 30}, {7, 20}, {7, 10}, {5, 1}}, "1", PackedDay(2024, 6, 7)},
             {100, {{3, 100}}, "", PackedDay(2024, 6, 3)},
             {0, {}, "1", ""},
             {0, {{2, 0}}, "", PackedDay(2024, 6, 2)},
         }) {
        // Both marks are planted anew on each pass, so a save that merely skipped writing them
        // would leave them behind and fail.
        invoices.WriteString("2406A", "OstSpl", "old");
        invoices.WriteString("2406A", "NieZapl", "1");
        const TDlug dlug = WithRepayments(c.amount, c.repayments);
        dlug.SaveToDocument(SectionCode::kSalesInvoice, "2406A", false, context);
        EXPECT_EQ(invoices.ReadString("2406A", "Dlug", "?"), dlug.SaveToText({.Payable = true}));
        EXPECT_EQ(invoices.ReadString("2406A", "NieZapl", ""), c.unpaid) << c.amount;
        // Tells a missing key from an empty one, which the string read alone cannot.
        EXPECT_EQ(invoices.ValueExists("2406A", "OstSpl"), !c.latest.empty());
        EXPECT_EQ(invoices.ReadString("2406A", "OstSpl", ""), c.latest);
        TDlug read;
        read.LoadFromDocument(SectionCode::kSalesInvoice, "2406A", true, context);
        EXPECT_EQ(read.SaveToText({}), dlug.SaveToText({}));
    }
    EXPECT_TRUE(context.notices.empty());
}

TEST_F(DlugDocument, NotPayableDocumentKeepsItsMarks)
{
    context.SetNotPayable(SectionCode::kProforma, "2406P");
    orv::store::TBiggerIniFile& proformas = context.Header(SectionCode::kProforma);
    proformas.WriteString("2406P", "NieZapl", "1");
    proformas.WriteString("2406P", "OstSpl", PackedDay(2024, 1, 1));
    // The receivable is fully repaid and the save asks for notices, yet for a document that is not
    // payable just the amount is written: both marks stay as planted and nothing is announced.
    WithRepayments(100, {{3, 100}}).SaveToDocument(SectionCode::kProforma, "2406P", true, context);
    EXPECT_EQ(proformas.ReadString("2406P", "Dlug", ""), PackedHundredths(10000) + F);
    EXPECT_EQ(proformas.ReadString("2406P", "NieZapl", ""), "1");
    EXPECT_EQ(proformas.ReadString("2406P", "OstSpl", ""), PackedDay(2024, 1, 1));
    EXPECT_TRUE(context.notices.empty());
}

TEST_F(DlugDocument, NotifiesTheNetworkFolderAndTheRecurrence)
{
    WithRepayments(100, {{3, 100}}).SaveToDocument(SectionCode::kTransfer, "T1", true, context);
    WithRepayments(100, {{3, 50}}).SaveToDocument(SectionCode::kPurchase, "Z1", true, context);
    WithRepayments(100, {{3, 100}}).SaveToDocument(SectionCode::kPurchase, "Z2", false, context);
    WithRepayments(100, {{3, 100}}).SaveToDocument(SectionCode::kSalesInvoice, "F1", true, context);
    // The flag alone decides the begin and end pair. The paid notice is separate: it comes for the
    // settled transfer and the settled purchase, even with the flag off, but not for the half-paid
    // purchase or the settled sales invoice. For T1 it falls between begin and end.
    EXPECT_EQ(context.notices, (std::vector<std::string>{"begin 9 T1", "paid 9 T1", "end 9 T1", "begin 11 Z1",
                                                         "end 11 Z1", "paid 11 Z2", "begin 1 F1", "end 1 F1"}));
}

TEST_F(DlugDocument, MissingDocumentReadsAsEmpty)
{
    TDlug dlug = WithRepayments(5, {{1, 1}});
    // A missing document behaves like an empty text: the values already in the object are cleared
    // and no exception is raised.
    dlug.LoadFromDocument(SectionCode::kSalesInvoice, "none", true, context);
    EXPECT_EQ(dlug.Amount, Currency());
    EXPECT_TRUE(dlug.Splaty.Empty());
}

TEST_F(DlugDocument, EditorSeesTheStoredReceivable)
{
    // Made before the document is saved and still sees it, so each load reads the store at the
    // time of the call.
    const orv::finance::StoredDocumentReceivables receivables(context);
    TDlug euro = WithRepayments(1000, {{3, 100}});
    euro.Waluta = context.Currencies().FindOrAdd("EUR", true);
    euro.DueDate = orv::util::EncodeDate(2024, 7, 1);
    euro.SaveToDocument(SectionCode::kSalesInvoice, "E", false, context);
    const auto shown = receivables.LoadFromDocument(SectionCode::kSalesInvoice, "E");
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->Amount, Units(1000));
    EXPECT_EQ(shown->CurrencyCode, "EUR");
    EXPECT_EQ(shown->DueDate, orv::util::EncodeDate(2024, 7, 1));

    invoices.WriteString("B", "Dlug", PackedHundredths(1) + F + F + "-!" + F);
    invoices.WriteString("N", "Netto", "1");
    // The editor's reader gives no value in three cases: a due date that cannot be read, a
    // document without a receivable key, and no document. The first raises in TDlug and the last
    // reads there as an empty receivable, so the two readers are not interchangeable.
    for (const char* key : {"B", "N", "missing"})
        EXPECT_FALSE(receivables.LoadFromDocument(SectionCode::kSalesInvoice, key).has_value()) << key;
}

}  // namespace
