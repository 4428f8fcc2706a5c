/*
 * Checks how a currency's history of daily rates is looked up, stored as text, listed for a picker
 * and filled from XML rate tables. A history mixes published records with derived ones, which a
 * lookup makes by copying a published rate when the asked day has no record. The first tests drive
 * a history alone, the next ones a list whose currencies own such histories, and the last ones
 * feed ParseRateTable and read the outcome back through the histories. Several tests hold a raw
 * record pointer across later calls, so records must be updated in place, not replaced.
 */
#include "model/currencies.h"
#include "model/exchange_rates.h"

#include "../util/test_bytes.h"
#include "platform/error.h"
#include "platform/win1250.h"
#include "util/dates/dates.h"
#include "util/xml/xml_document.h"

#include <gtest/gtest.h>

#include <string>

using namespace orv::model;
using namespace orv::util;
using namespace orv::literals;
using orv::Currency;
using orv::DateTime;
using orv::test::Bytes;

namespace {

// Amounts are compared for equality, so the literals here keep to four decimals, the
// ten-thousandths in which the stored form counts.
Currency C(double units) { return Currency::FromDouble(units); }
// Gives midnight; tests add a fraction for the hour, so Day(5) + 0.75 is 18:00 on 5 March 2024.
DateTime Day(int day) { return EncodeDate(2024, 3, day); }

// Puts a record into the history directly, without going through RateForDate. Derived keeps its
// initial value, which the tests below rely on to mean a published rate; a test that needs a
// derived record sets the flag on the returned pointer.
TKursWaluty* Publish(TKursyWalutyLista& rates, DateTime date, double mid)
{
    auto rate = std::make_unique<TKursWaluty>();
    rate->Date = date;
    rate->Multiplier = C(1);
    rate->MidRate = C(mid);
    // The spread makes the three rates differ: a mid rate of 4.30 goes with 4.25 for buying and
    // 4.35 for selling, so a test can tell which one was read or copied.
    rate->BuyRate = C(mid - 0.05);
    rate->SellRate = C(mid + 0.05);
    // The pointer is taken before the move, since the unique_ptr is null afterwards. The history
    // owns the record from then on.
    TKursWaluty* added = rate.get();
    rates.Add(std::move(rate));
    return added;
}

TWaluta* AddCurrency(TWalutyLista& list, const std::string& code) { return list.FindOrAdd(code, true); }

}  // namespace

// ---- Rates by day ------------------------------------------------------------------

TEST(ExchangeRates, StoredRecordIsPackedFieldByField)
{
    // Amounts are written as base-100 digits, each raised by 32. The mid rate 4.3 is 43000
    // ten-thousandths, the digits 4, 30 and 0, hence the bytes 36, 62, 32. The sell rate 1234567
    // splits into 1, 23, 45 and 67, hence 33, 55, 77, 99. Zero is the single byte 32.
    TKursyWalutyLista rates;
    TKursWaluty* rate = Publish(rates, Day(5), 4.3);
    rate->BuyRate = C(0);
    rate->SellRate = C(123.4567);
    rate->Derived = true;
    // 2024-03-05; 1.0000, 4.3000, 0 and 123.4567 in ten-thousandths; " " derived.
    const std::string expected =
        "48#%" + Bytes({0x95, 33, 32, 32, 0x95, 36, 62, 32, 0x95, 32, 0x95}) + Bytes({33, 55, 77, 99, 0x95, 32});
    EXPECT_EQ(rates.GetAsString(), expected);

    // Loading starts from the literal text and not from the first list's output, so a mistake
    // shared by writer and reader can't cancel itself out.
    TKursyWalutyLista back;
    back.SetAsString(expected);
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.GetItem(0)->Date, Day(5));
    EXPECT_EQ(back.GetItem(0)->MidRate, C(4.3));
    EXPECT_EQ(back.GetItem(0)->SellRate, C(123.4567));
    EXPECT_TRUE(back.GetItem(0)->Derived);
    EXPECT_EQ(back.GetAsString(), expected);
}

TEST(ExchangeRates, GetRateByKind)
{
    TKursWaluty rate;
    rate.BuyRate = C(1);
    rate.MidRate = C(2);
    rate.SellRate = C(3);
    EXPECT_EQ(rate.GetRate(kBuyRate), C(1));
    EXPECT_EQ(rate.GetRate(kMidRate), C(2));
    EXPECT_EQ(rate.GetRate(kSellRate), C(3));
    // A bare 7 still answers with the sell rate: the choice falls through to selling instead of
    // failing.
    EXPECT_EQ(rate.GetRate(7), C(3));
}

TEST(ExchangeRates, EmptyHistoryGivesDerivedUnitRate)
{
    TKursyWalutyLista rates;
    // The time of day is cut off: asked for 18:00, the record is dated midnight of the 5th. Its
    // multiplier is 1 although the rates are 0.
    const TKursWaluty* rate = rates.RateForDate(Day(5) + 0.75);
    EXPECT_EQ(rate->Date, Day(5));
    EXPECT_EQ(rate->Multiplier, C(1));
    EXPECT_EQ(rate->MidRate, C(0));
    EXPECT_EQ(rate->BuyRate, C(0));
    EXPECT_EQ(rate->SellRate, C(0));
    EXPECT_TRUE(rate->Derived);
    // The lookup is not read-only: the record it made up stays in the history.
    EXPECT_EQ(rates.Count(), 1);
}

TEST(ExchangeRates, DayWithoutTableCopiesLatestEarlierPublishedRate)
{
    TKursyWalutyLista rates;
    Publish(rates, Day(7), 4.40);
    Publish(rates, Day(3), 4.30);

    // The records lie on the 7th and the 3rd, added newest first. Both are two days away from the
    // 5th, but only the earlier one may serve as the base.
    TKursWaluty* fifth = rates.RateForDate(Day(5));
    EXPECT_EQ(fifth->Date, Day(5));
    EXPECT_EQ(fifth->MidRate, C(4.30));
    // 4.35 is the 3rd's sell rate, so the copy carries more than the mid rate.
    EXPECT_EQ(fifth->SellRate, C(4.35));
    EXPECT_TRUE(fifth->Derived);
    EXPECT_EQ(rates.Count(), 3);

    // Asked again (at another hour), the same record comes back.
    EXPECT_EQ(rates.RateForDate(Day(5) + 0.5), fifth);
    EXPECT_EQ(rates.Count(), 3);

    // A published day is found as it is.
    EXPECT_EQ(rates.RateForDate(Day(7))->MidRate, C(4.40));
    EXPECT_FALSE(rates.RateForDate(Day(7))->Derived);

    // The derived 5th is never the base of a later day: the 6th copies the 3rd.
    fifth->MidRate = C(9);
    // Without the 9 written into the derived record this check would prove nothing, because the
    // 5th and the 3rd would both hold 4.30.
    EXPECT_EQ(rates.RateForDate(Day(6))->MidRate, C(4.30));
}

// With nothing on or before the asked day, the fallback is the newest record, not the nearest: the
// 5th gets 4.50 from the 12th and not 4.40 from the 10th.
TEST(ExchangeRates, DayBeforeAllRecordsCopiesTheLatest)
{
    TKursyWalutyLista rates;
    Publish(rates, Day(12), 4.50);
    Publish(rates, Day(10), 4.40);
    const TKursWaluty* rate = rates.RateForDate(Day(5));
    EXPECT_EQ(rate->MidRate, C(4.50));
    EXPECT_EQ(rate->Date, Day(5));
    EXPECT_TRUE(rate->Derived);
}

TEST(ExchangeRates, LatestOnOrBeforeSkipsDerivedRecordsAndSorts)
{
    TKursyWalutyLista rates;
    Publish(rates, Day(9), 4.9);
    Publish(rates, Day(2), 4.2)->Derived = true;
    Publish(rates, Day(1), 4.1);
    // The 2nd lies closer to the 8th but is flagged derived, so the search goes back to the 1st.
    EXPECT_EQ(rates.LatestOnOrBefore(Day(8) + 0.9)->MidRate, C(4.1));
    EXPECT_EQ(rates.LatestOnOrBefore(Day(9) + 0.9)->MidRate, C(4.9));
    // Unlike RateForDate, this lookup has no fallback to a later record and makes none up, so
    // callers must expect null.
    EXPECT_EQ(rates.LatestOnOrBefore(Day(1) - 1), nullptr);
    // The records went in as 9, 2, 1 and now stand in ascending order. A lookup can therefore move
    // records to other indexes, and an index must not be kept across one.
    EXPECT_EQ(rates.GetItem(0)->Date, Day(1));
    EXPECT_EQ(rates.GetItem(2)->Date, Day(9));
}

TEST(ExchangeRates, TrimmedTextKeepsTheNewestHundred)
{
    TKursyWalutyLista rates;
    // Adds 105 days, newest first, so that cutting by position without sorting would drop the
    // wrong end. Days 0 to 4 have to go, which leaves day 5 in front.
    for (int i = 104; i >= 0; --i)
        Publish(rates, EncodeDate(2024, 1, 1) + i, 4 + i / 1000.0);
    // Trimming shortens the history itself and not just the returned text, as the count and the
    // final comparison show.
    const std::string text = rates.TrimmedAsString();
    ASSERT_EQ(rates.Count(), 100);
    EXPECT_EQ(rates.GetItem(0)->Date, EncodeDate(2024, 1, 1) + 5);
    EXPECT_EQ(rates.GetItem(99)->Date, EncodeDate(2024, 1, 1) + 104);
    EXPECT_EQ(text, rates.GetAsString());
}

// ---- Currencies ------------------------------------------------------------------------

TEST(Currencies, ListRoundTripsByteForByteWithNestedHistories)
{
    TWalutyLista list;
    Publish(AddCurrency(list, "EUR")->Rates, Day(3), 4.3);
    Publish(list.GetItem(0)->Rates, Day(4), 4.31);
    AddCurrency(list, "USD");
    Publish(AddCurrency(list, "CHF")->Rates, Day(3), 4.9)->Derived = true;

    const std::string text = list.GetAsString();
    // Three fields per currency, the third empty; the history escaped inside.
    const std::string eur = "EUR" + Bytes({0x95}) + list.GetItem(0)->Rates.GetAsEscapedString() + Bytes({0x95});
    EXPECT_EQ(text.substr(0, eur.size() + 1), eur + Bytes({0x96}));
    // The record separator stands at index eur.size(), "USD" fills the three places after it, and
    // so the next field separator is at eur.size() + 4.
    EXPECT_EQ(text.find('\x95', eur.size() + 1), eur.size() + 4);  // "USD" then its empty history

    TWalutyLista back;
    back.SetAsString(text);
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.GetItem(0)->Code, "EUR");
    ASSERT_EQ(back.GetItem(0)->Rates.Count(), 2);
    EXPECT_EQ(back.GetItem(0)->Rates.GetItem(1)->MidRate, C(4.31));
    // An empty history loads as no records, not as one blank record.
    EXPECT_EQ(back.GetItem(1)->Rates.Count(), 0);
    EXPECT_TRUE(back.GetItem(2)->Rates.GetItem(0)->Derived);
    EXPECT_EQ(back.GetAsString(), text);
}

TEST(Currencies, FindOrAddIsCaseSensitiveAndHonoursExcept)
{
    TWalutyLista list;
    TWaluta* eur = AddCurrency(list, "EUR");
    EXPECT_EQ(list.FindOrAdd("EUR", false), eur);
    EXPECT_EQ(list.FindOrAdd("eur", false), nullptr);
    // The third argument names an entry to overlook. With the sole EUR excepted and adding
    // switched off, nothing is found.
    EXPECT_EQ(list.FindOrAdd("EUR", false, eur), nullptr);

    // With adding switched on, the same question creates a second EUR, so the list itself does not
    // keep codes unique.
    TWaluta* second = list.FindOrAdd("EUR", true, eur);
    EXPECT_NE(second, eur);
    EXPECT_EQ(list.FindOrAdd("EUR", false, eur), second);
    EXPECT_EQ(list.Count(), 2);
}

TEST(Currencies, CopyFromMergesByCode)
{
    TWalutyLista target;
    Publish(AddCurrency(target, "EUR")->Rates, Day(1), 4.0);
    AddCurrency(target, "GBP");
    TWalutyLista source;
    Publish(AddCurrency(source, "EUR")->Rates, Day(2), 4.2);
    Publish(AddCurrency(source, "USD")->Rates, Day(2), 3.9);

    target.CopyFrom(source);
    ASSERT_EQ(target.Count(), 3);
    EXPECT_EQ(target.GetItem(0)->Code, "EUR");
    // The history is replaced and not merged: the target's record of the 1st is gone and the
    // source's record of the 2nd stands alone. GBP, which the source lacks, stays.
    ASSERT_EQ(target.GetItem(0)->Rates.Count(), 1);
    EXPECT_EQ(target.GetItem(0)->Rates.GetItem(0)->MidRate, C(4.2));
    EXPECT_EQ(target.GetItem(1)->Code, "GBP");
    EXPECT_EQ(target.GetItem(2)->Code, "USD");
    EXPECT_EQ(target.GetItem(2)->Rates.GetItem(0)->MidRate, C(3.9));
}

TEST(Currencies, PickerLinesSortedWithRatesAndDerivedStar)
{
    TWalutyLista list;
    Publish(AddCurrency(list, "USD")->Rates, Day(4), 3.95);
    Publish(AddCurrency(list, "EUR")->Rates, Day(5), 4.3);
    Publish(AddCurrency(list, "CHF")->Rates, Day(5), 1234.5)->Derived = true;

    // 0xA0 is the no-break space of Windows-1250, also used below to group thousands.
    const std::string gap(6, '\xA0');
    const TStringList lines = list.DisplayItems(kMidRate, true, Day(5));
    ASSERT_EQ(lines.Count(), 5);
    EXPECT_EQ(lines[0], "zł"_w);
    // The line for zł carries no currency object, so code that reads the object of a chosen line
    // must expect null.
    EXPECT_EQ(lines.Objects(0), nullptr);
    // The literal is split after \xA0 because a hex escape takes in all hex digits that follow and
    // would swallow "234".
    EXPECT_EQ(lines[1], "CHF" + gap + "1\xA0" + "234,5000 zł*"_w);
    EXPECT_EQ(lines[2], "EUR" + gap + "4,3000 zł"_w);
    EXPECT_EQ(lines.Objects(2), list.FindOrAdd("EUR", false));
    // No USD table on the 5th: the rate of the 4th, derived.
    EXPECT_EQ(lines[3], "USD" + gap + "3,9500 zł*"_w);
    EXPECT_EQ(lines[4], "<Edytuj waluty>");

    // Without the flag both the opening zł line and the closing edit line are left out. That
    // leaves CHF, EUR and USD, so EUR moves from index 2 to 1.
    const TStringList plain = list.DisplayItems(kBuyRate, false, Day(5));
    ASSERT_EQ(plain.Count(), 3);
    EXPECT_EQ(plain[1], "EUR" + gap + "4,2500 zł"_w);
}

// ---- Rate tables -----------------------------------------------------------------------

namespace {

// The arguments are pasted in unescaped, so entries can be any run of Entry results and the date
// can be deliberately unreadable.
std::string Table(const std::string& type, const std::string& date, const std::string& entries)
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n<tabela_kursow typ=\"" + type +
           "\" uid=\"24a046\">\n<numer_tabeli>046/A/NBP/2024</numer_tabeli>\n<data_publikacji>" + date +
           "</data_publikacji>\n" + entries + "</tabela_kursow>\n";
}

// The rates come as ready XML, which lets one helper serve tables with a mid rate and tables with
// buy and sell rates.
std::string Entry(const std::string& code, const std::string& multiplier, const std::string& rates)
{
    return "<pozycja><nazwa_waluty>x</nazwa_waluty><przelicznik>" + multiplier + "</przelicznik><kod_waluty>" + code +
           "</kod_waluty>" + rates + "</pozycja>\n";
}

}  // namespace

TEST(RateTables, TablesAAndCOfOneDayFillOneRecord)
{
    TWalutyLista list;
    TWaluta* eur = AddCurrency(list, "EUR");
    TWaluta* huf = AddCurrency(list, "HUF");

    // The type is recognised despite the blanks and the lower case. The two rates kept also show
    // that both a decimal comma and a decimal point are read.
    list.ParseRateTable(Table(" a ", "2024-03-05",
                              Entry("USD", "1", "<kurs_sredni>3,9781</kurs_sredni>") +
                                  Entry("EUR", "1", "<kurs_sredni>4,3215</kurs_sredni>") +
                                  Entry("HUF", "100", "<kurs_sredni>1.0987</kurs_sredni>")));
    EXPECT_EQ(list.FindOrAdd("USD", false), nullptr);  // not kept: skipped
    ASSERT_EQ(eur->Rates.Count(), 1);
    const TKursWaluty* rate = eur->Rates.GetItem(0);
    EXPECT_EQ(rate->Date, Day(5));
    EXPECT_EQ(rate->MidRate, C(4.3215));
    EXPECT_EQ(rate->Multiplier, C(1));
    EXPECT_FALSE(rate->Derived);
    // The multiplier is stored beside the rate and not divided into it: 1.0987 remains the price
    // of 100 units.
    EXPECT_EQ(huf->Rates.GetItem(0)->Multiplier, C(100));
    EXPECT_EQ(huf->Rates.GetItem(0)->MidRate, C(1.0987));

    list.ParseRateTable(
        Table("C", "2024-03-05",
              Entry("EUR", "1", "<kurs_kupna>4,2800</kurs_kupna><kurs_sprzedazy>4,3664</kurs_sprzedazy>")));
    // Table C found the record that table A had made for the day. The pointer taken earlier sees
    // the new buy and sell rates, while the mid rate is kept.
    ASSERT_EQ(eur->Rates.Count(), 1);
    EXPECT_EQ(rate->MidRate, C(4.3215));
    EXPECT_EQ(rate->BuyRate, C(4.28));
    EXPECT_EQ(rate->SellRate, C(4.3664));
}

TEST(RateTables, LaterTableOverwritesDerivedDay)
{
    TWalutyLista list;
    TWaluta* eur = AddCurrency(list, "EUR");
    Publish(eur->Rates, Day(3), 4.30);
    // This lookup leaves a derived copy of 4.30 on the 5th. The table must overwrite that very
    // record and clear its flag, so the count stays at 2.
    TKursWaluty* fifth = eur->Rates.RateForDate(Day(5));
    ASSERT_TRUE(fifth->Derived);

    list.ParseRateTable(Table("A", "2024-03-05", Entry("EUR", "1", "<kurs_sredni>4,3333</kurs_sredni>")));
    EXPECT_EQ(eur->Rates.Count(), 2);
    EXPECT_EQ(fifth->MidRate, C(4.3333));
    EXPECT_FALSE(fifth->Derived);
}

TEST(RateTables, OtherTypesAndBadNumbers)
{
    TWalutyLista list;
    TWaluta* eur = AddCurrency(list, "EUR");
    // Table B changes no rate but publishes the day; a bad number reads as 0.
    list.ParseRateTable(Table("B", "05.03.2024", Entry("EUR", "x", "<kurs_sredni>4,3</kurs_sredni>")));
    ASSERT_EQ(eur->Rates.Count(), 1);
    EXPECT_EQ(eur->Rates.GetItem(0)->Date, Day(5));
    EXPECT_EQ(eur->Rates.GetItem(0)->MidRate, C(0));
    // An unreadable multiplier is stored as 0, unlike the 1 of a record made for an empty history.
    EXPECT_EQ(eur->Rates.GetItem(0)->Multiplier, C(0));
    EXPECT_FALSE(eur->Rates.GetItem(0)->Derived);

    list.ParseRateTable(Table("A", "2024-03-06", Entry("EUR", "1", "<kurs_sredni>abc</kurs_sredni>")));
    EXPECT_EQ(eur->Rates.RateForDate(Day(6))->MidRate, C(0));
}

TEST(RateTables, ForeignRootIsIgnoredAndFaultsLeaveTheListAlone)
{
    TWalutyLista list;
    Publish(AddCurrency(list, "EUR")->Rates, Day(3), 4.30);
    // The text covers the nested histories too, so one comparison shows that neither currencies
    // nor rates changed.
    const std::string before = list.GetAsString();

    list.ParseRateTable("<inna><pozycja><kod_waluty>EUR</kod_waluty></pozycja></inna>");
    EXPECT_EQ(list.GetAsString(), before);

    EXPECT_THROW(list.ParseRateTable("<tabela_kursow typ=\"A\"><pozycja></tabela_kursow>"), xml::XmlError);
    EXPECT_THROW(list.ParseRateTable(""), xml::XmlError);
    EXPECT_EQ(list.GetAsString(), before);

    try {
        // The entry itself is valid, so the date has to be checked before any rate is written.
        list.ParseRateTable(Table("A", "wczoraj", Entry("EUR", "1", "<kurs_sredni>4,5</kurs_sredni>")));
        FAIL() << "a table without a readable date was applied";
    } catch (const orv::Error& e) {
        EXPECT_NE(std::string(e.what()).find("daty publikacji"_w), std::string::npos);
    }
    EXPECT_EQ(list.GetAsString(), before);
}

TEST(RateTables, TwoDigitYearReadAgainstTheGivenClock)
{
    TWalutyLista list;
    TWaluta* eur = AddCurrency(list, "EUR");
    const std::string table = Table("A", "24-03-05", Entry("EUR", "1", "<kurs_sredni>4,3</kurs_sredni>"));
    // The clock decides the century of "24": seen from 2030 it is 2024, seen from 2090 it is 2124.
    // The dates differ, so the same table text yields two records.
    list.ParseRateTable(table, EncodeDate(2030, 6, 1));
    list.ParseRateTable(table, EncodeDate(2090, 6, 1));
    ASSERT_EQ(eur->Rates.Count(), 2);
    EXPECT_EQ(eur->Rates.GetItem(0)->Date, Day(5));
    EXPECT_EQ(eur->Rates.GetItem(1)->Date, EncodeDate(2124, 3, 5));
}
