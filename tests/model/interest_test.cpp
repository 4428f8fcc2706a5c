/*
 * Checks the calculation of interest from a dated rate history, and the two ways a pair of
 * histories is filled: from a packed string and from a downloaded XML table. Fill loads a list
 * with short literal rates; the interest tests then ask for sums over date ranges and compare them
 * to the hundredth. The table tests work on TOdsetki, which holds a statutory and a tax history,
 * and compare its packed text before and after a load. That text also serves as the snapshot that
 * shows a rejected table left both histories alone.
 */
#include "model/interest.h"

#include "../util/test_bytes.h"
#include "platform/error.h"
#include "platform/win1250.h"
#include "util/dates/dates.h"
#include "util/errors.h"
#include "util/xml/xml_document.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace orv::model;
using namespace orv::util;
using namespace orv::literals;
using orv::Currency;
using orv::DateTime;
using orv::test::Bytes;

namespace {

Currency C(double units) { return Currency::FromDouble(units); }
DateTime D(int year, int month, int day) { return EncodeDate(year, month, day); }

// A rate in percent and the first day it applies. It has no end date: a rate runs until the next
// later start, or on without end if there is none.
struct Rate {
    double percent;
    DateTime start;
};

// Replaces what the list held and adds the rates in the order given, without sorting. The tests of
// stored order and of the packed form depend on that.
void Fill(TStawkiLista& list, const std::vector<Rate>& rates)
{
    list.Clear();
    for (const Rate& r : rates) {
        auto rate = std::make_unique<TStawka>();
        rate->Rate = C(r.percent);
        rate->Start = r.start;
        list.Add(std::move(rate));
    }
}

// Four rates, newest first as the downloaded table lists them.
const std::vector<Rate> kHistory = {
    {6, D(2023, 5, 1)},
    {12, D(2023, 4, 1)},
    {10, D(2023, 3, 1)},
    {8, D(2023, 1, 1)},
};

}  // namespace

// ---- Interest --------------------------------------------------------------------

TEST(Interest, WorkedExamples)
{
    TStawkiLista rates;
    // Both ends of a range count: 1 to 30 March is 30 days, and a range whose ends are the same
    // day is one day.
    Fill(rates, {{11.25, D(2024, 2, 29)}});
    // 30 days: round(300000 / 365.25) = 821 ten-thousandths of a year;
    // 1000 x 0.1125 x 0.0821 = 9.236...
    EXPECT_EQ(rates.CalcInterest(C(1000), D(2024, 3, 1), D(2024, 3, 30)), C(9.24));
    // One day: 27 ten-thousandths, 0.30375.
    EXPECT_EQ(rates.CalcInterest(C(1000), D(2024, 3, 1), D(2024, 3, 1)), C(0.30));
    // The time of day of the last day is cut off.
    EXPECT_EQ(rates.CalcInterest(C(1000), D(2024, 3, 1), D(2024, 3, 30) + 0.7), C(9.24));
}

TEST(Interest, RateChangeSplitsTheRangeAndEachPartIsRounded)
{
    TStawkiLista rates;
    // The new rate applies from its own start day, so 21 to 30 June is charged at 10 % and 1 to 10
    // July at 12 %. Each part is 274 ten-thousandths of a year: 1000 x 0.10 x 0.0274 = 2.74 and
    // 1000 x 0.12 x 0.0274 = 3.288.
    Fill(rates, {{12, D(2023, 7, 1)}, {10, D(2023, 1, 1)}});
    // 10 days at 10 % (2.74) and 10 days at 12 % (3.288 -> 3.29); one
    // unsplit 20-day sum would give 6.02.
    EXPECT_EQ(rates.CalcInterest(C(1000), D(2023, 6, 21), D(2023, 7, 10)), C(6.03));
}

TEST(Interest, PeriodSpanningSeveralRateChanges)
{
    TStawkiLista rates;
    // Each part rounds its own year fraction first. The 31 days of March are 849 ten-thousandths,
    // so 5000 x 0.10 x 0.0849 = 42.45; the 9 days of February are 246, so 5000 x 0.08 x 0.0246 =
    // 9.84.
    Fill(rates, kHistory);
    // 9 days at 8 % (9.84), March at 10 % (31 days: 42.45), April at 12 %
    // (30 days: 49.26), 10 days of May at 6 % (8.22).
    EXPECT_EQ(rates.CalcInterest(C(5000), D(2023, 2, 20), D(2023, 5, 10)), C(109.77));
    // Wholly inside one old rate.
    EXPECT_EQ(rates.CalcInterest(C(5000), D(2023, 4, 1), D(2023, 4, 30)), C(49.26));
    // The newest rate runs on with no end.
    EXPECT_EQ(rates.CalcInterest(C(5000), D(2030, 1, 1), D(2030, 1, 10)), C(8.22));
}

TEST(Interest, NoOverlapGivesZero)
{
    TStawkiLista rates;
    // A list without rates yields zero and does not raise.
    EXPECT_EQ(rates.CalcInterest(C(5000), D(2023, 1, 1), D(2023, 12, 31)), C(0));
    Fill(rates, kHistory);
    // The range ends the day before the oldest rate starts; that rate is not stretched backwards.
    EXPECT_EQ(rates.CalcInterest(C(5000), D(2022, 1, 1), D(2022, 12, 31)), C(0));
}

TEST(Interest, TableStoredOutOfOrderGivesTheSameResult)
{
    TStawkiLista ordered;
    Fill(ordered, kHistory);
    // Oldest first, then a mixed order, so neither the first nor the last position reliably holds
    // the newest rate.
    std::vector<std::vector<Rate>> orders = {
        {kHistory[3], kHistory[2], kHistory[1], kHistory[0]},
        {kHistory[1], kHistory[3], kHistory[0], kHistory[2]},
    };
    for (const std::vector<Rate>& order : orders) {
        TStawkiLista shuffled;
        Fill(shuffled, order);
        // The ranges cover several rate changes, a start before the oldest rate (of 2022-12-01 to
        // 2023-01-15 just the January days earn interest), and a run past the start of the newest
        // rate.
        for (const auto& [from, to] : std::vector<std::pair<DateTime, DateTime>>{{D(2023, 2, 20), D(2023, 5, 10)},
                                                                                 {D(2022, 12, 1), D(2023, 1, 15)},
                                                                                 {D(2023, 4, 15), D(2024, 1, 1)}})
            EXPECT_EQ(shuffled.CalcInterest(C(5000), from, to), ordered.CalcInterest(C(5000), from, to));
        std::string text;
        // The current rate is the one with the latest start, 6 % from May 2023, wherever it stands
        // in the list.
        shuffled.CurrentRateText(text);
        EXPECT_EQ(text, "6,00%");
    }
}

TEST(Interest, ASumBeyondAnAmountsRangeRaises)
{
    // Each year's part fits an amount, the two together do not.
    TStawkiLista rates;
    // 2020 has 366 days, or 10021 ten-thousandths of a year, which gives about 6.01e14; 2021 gives
    // about 6.00e14. The total near 1.2e15 must raise ConvertError, not wrap round to a wrong
    // amount.
    Fill(rates, {{6e13, D(2021, 1, 1)}, {6e13, D(2020, 1, 1)}});
    EXPECT_GT(rates.CalcInterest(C(1000), D(2020, 1, 1), D(2020, 12, 31)), C(5e14));
    EXPECT_THROW(rates.CalcInterest(C(1000), D(2020, 1, 1), D(2021, 12, 31)), ConvertError);
}

TEST(Interest, CurrentRateText)
{
    TStawkiLista rates;
    // The text starts non-empty to show that an empty list clears it and does not leave the old
    // value standing.
    std::string text = "x";
    rates.CurrentRateText(text);
    EXPECT_EQ(text, "");
    Fill(rates, {{11.25, D(2023, 10, 5)}, {12.25, D(2022, 10, 7)}});
    rates.CurrentRateText(text);
    EXPECT_EQ(text, "11,25%");
}

// ---- Stored form -------------------------------------------------------------------

TEST(InterestTables, PackedFormIsByteExactAndRoundTrips)
{
    TOdsetki tables;
    Fill(tables.Statutory, {{11.25, D(2023, 10, 5)}});
    Fill(tables.Tax, {{14.5, D(2023, 10, 5)}, {16, D(2022, 9, 8)}});
    // The statutory history stands before the TAB and the tax history after it, each in list
    // order. The byte 0x96 stands between the two tax rates.
    const std::string expected = "+9" + Bytes({0x95}) + "47*%" + "\t" + ".R" + Bytes({0x95}) + "47*%" + Bytes({0x96}) +
                                 "0 " + Bytes({0x95}) + "46)(";
    std::string text;
    tables.SaveToString(text);
    EXPECT_EQ(text, expected);

    TOdsetki back;
    // Loads the literal, not the text just saved, so reading is checked on its own and a matching
    // mistake in writing and reading can't cancel out.
    back.LoadFromString(expected);
    ASSERT_EQ(back.Tax.Count(), 2);
    EXPECT_EQ(back.Tax.GetItem(1)->Rate, C(16));
    EXPECT_EQ(back.Tax.GetItem(1)->Start, D(2022, 9, 8));
    std::string again;
    back.SaveToString(again);
    EXPECT_EQ(again, expected);

    // Two empty histories are a lone TAB.
    TOdsetki empty;
    empty.SaveToString(text);
    EXPECT_EQ(text, "\t");
}

TEST(InterestTables, ARateOfAYearBelow1000IsWrittenBackReadable)
{
    // A damaged history: the second rate starts on 0422-09-08.
    const std::string damaged = "\t.R" + Bytes({0x95}) + "47*," + Bytes({0x96}) + "5 " + Bytes({0x95}) + "$6)(";
    TOdsetki tables;
    // The odd year is kept as read, neither dropped nor corrected. Saving must give the same
    // bytes, so that the next load still finds both rates.
    tables.LoadFromString(damaged);
    ASSERT_EQ(tables.Tax.Count(), 2);
    EXPECT_EQ(tables.Tax.GetItem(1)->Start, D(422, 9, 8));
    std::string written;
    tables.SaveToString(written);
    EXPECT_EQ(written, damaged);
    TOdsetki back;
    back.LoadFromString(written);
    EXPECT_EQ(back.Tax.Count(), 2);
}

TEST(InterestTables, EmptyTextChangesNothingAndTextWithoutTabLoadsStatutoryOnly)
{
    TOdsetki tables;
    Fill(tables.Statutory, {{11.25, D(2023, 10, 5)}});
    Fill(tables.Tax, {{14.5, D(2023, 10, 5)}});
    // An empty text differs from the lone TAB that two empty histories are saved as: it leaves
    // both histories as they were.
    tables.LoadFromString("");
    EXPECT_EQ(tables.Statutory.Count(), 1);
    EXPECT_EQ(tables.Tax.Count(), 1);

    // Without a TAB the whole text is the statutory history. It replaces the old one, while the
    // tax history keeps its 14.5.
    tables.LoadFromString("0 " + Bytes({0x95}) + "46)(");
    ASSERT_EQ(tables.Statutory.Count(), 1);
    EXPECT_EQ(tables.Statutory.GetItem(0)->Rate, C(16));
    EXPECT_EQ(tables.Tax.GetItem(0)->Rate, C(14.5));
}

// ---- Downloaded table ------------------------------------------------------------------

TEST(InterestTables, DownloadedTableReplacesTheHistoriesItHolds)
{
    TOdsetki tables;
    Fill(tables.Tax, {{1, D(2000, 1, 1)}});
    // The two rates mix the accepted spellings: decimal comma and decimal point, year-first and
    // dotted day-first dates. The unknown element among the rates is skipped, and so is the
    // unknown group with its rate of 99.
    tables.ParseXml("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Odsetki>\n"
                    " <Ustawowe>\n"
                    "  <Stawka><Oprocentowanie>11,25</Oprocentowanie><Start>2023-10-05</Start></Stawka>\n"
                    "  <Stawka><Oprocentowanie>12.255</Oprocentowanie><Start>07.10.2022</Start></Stawka>\n"
                    "  <Uwaga>pominięta</Uwaga>\n"
                    " </Ustawowe>\n"
                    " <Inne><Stawka><Oprocentowanie>99</Oprocentowanie><Start>2023-01-01</Start></Stawka></Inne>\n"
                    "</Odsetki>\n");
    ASSERT_EQ(tables.Statutory.Count(), 2);
    EXPECT_EQ(tables.Statutory.GetItem(0)->Rate, C(11.25));
    EXPECT_EQ(tables.Statutory.GetItem(0)->Start, D(2023, 10, 5));
    EXPECT_EQ(tables.Statutory.GetItem(1)->Rate, C(12.255));  // four decimals until stored
    EXPECT_EQ(tables.Statutory.GetItem(1)->Start, D(2022, 10, 7));
    // The table holds no tax rates: the history stays.
    ASSERT_EQ(tables.Tax.Count(), 1);
    EXPECT_EQ(tables.Tax.GetItem(0)->Rate, C(1));

    // An element that is present but empty clears its history; one that is absent, here the
    // statutory one, leaves its history alone.
    tables.ParseXml("<Odsetki><Podatkowe/></Odsetki>");
    EXPECT_EQ(tables.Tax.Count(), 0);
    EXPECT_EQ(tables.Statutory.Count(), 2);
}

TEST(InterestTables, ForeignOrFaultyTablesChangeNothing)
{
    TOdsetki tables;
    Fill(tables.Statutory, {{11.25, D(2023, 10, 5)}});
    Fill(tables.Tax, {{14.5, D(2023, 10, 5)}});
    std::string before;
    tables.SaveToString(before);
    // Comparing the packed text covers the rates and starts of both histories at once.
    const auto unchanged = [&] {
        std::string now;
        tables.SaveToString(now);
        return now == before;
    };

    // Well-formed XML with another root element is ignored without an exception, unlike the broken
    // XML below.
    tables.ParseXml("<Stawki><Ustawowe/></Stawki>");
    EXPECT_TRUE(unchanged());

    EXPECT_THROW(tables.ParseXml("<Odsetki><Ustawowe></Odsetki>"), xml::XmlError);
    EXPECT_TRUE(unchanged());

    // A start that is no date would make the rate apply since 1899.
    try {
        // The readable tax rate comes before the faulty statutory one. If histories were replaced
        // as they are read, the tax history would already have changed when the exception is
        // raised.
        tables.ParseXml(
            "<Odsetki><Podatkowe><Stawka><Oprocentowanie>8</Oprocentowanie><Start>2024-01-01</Start></Stawka>"
            "</Podatkowe><Ustawowe><Stawka><Oprocentowanie>9</Oprocentowanie><Start>brak</Start></Stawka>"
            "</Ustawowe></Odsetki>");
        FAIL() << "a rate without a readable start was accepted";
    } catch (const orv::Error& e) {
        // The message has to quote the unreadable start, so that the faulty entry can be found in
        // the table.
        EXPECT_NE(std::string(e.what()).find("brak"), std::string::npos);
    }
    EXPECT_TRUE(unchanged());
}
