/*
 * Tests for RR documents: the step to the next number, the refund amount, and the settings and
 * farmer's data that TRRUtils reads and writes. The free functions are checked on tables of
 * values. The fixture tests write to in-memory company stores, let the code under test read them,
 * and read the stores again after a save. Values changed on the object reach the stores only
 * through SaveSettings or SaveCompanyData.
 */
#include "trade/orders/rr_utils.h"

#include "platform/win1250.h"
#include "util/amounts/amounts.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include "trade_test_support.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;

Currency Amount(std::string_view text)
{
    long double value = 0;
    // A text that cannot be read fails the test but does not stop it, so the comparison that
    // follows still runs.
    EXPECT_TRUE(util::TryTextToFloat(text, '.', value)) << text;
    return Currency::FromDouble(value);
}

TEST(RrNumbersTest, FirstRunOfDigitsMovesOnKeepingItsWidth)
{
    struct Case {
        std::string last, next;
    };
    // Only the first run of digits moves: "RR 09/03/2026" becomes "RR 10/03/2026" with month and
    // year untouched. Leading zeros hold the width, 009 to 010, while 99 grows to 100. A text
    // without digits comes back unchanged.
    for (const Case& c : {Case{"0/2026", "1/2026"}, Case{"7/2026", "8/2026"}, Case{"009/2026", "010/2026"},
                          Case{"99/2026", "100/2026"}, Case{"RR 09/03/2026", "RR 10/03/2026"}, Case{"RR/009", "RR/010"},
                          Case{"bez numeru", "bez numeru"}, Case{"", ""}}) {
        SCOPED_TRACE(c.last);
        EXPECT_EQ(IncrementFirstNumber(c.last), c.next);
    }
}

TEST(RrNumbersTest, RefundIsRoundedToGroszeHalvesAwayFromZero)
{
    struct Case {
        const char* net;
        const char* rate;
        const char* refund;
    };
    // 333.33 at 6.5% is 21.66645 and gives 21.67. The limit lies at half a grosz: 0.1 at 5% is
    // 0.005 and goes up to 0.01, 0.09 at 5% is 0.0045 and falls to 0. A negative net mirrors the
    // positive one.
    for (const Case& c : {Case{"333.33", "6.5", "21.67"}, Case{"1000", "5", "50"}, Case{"0.1", "5", "0.01"},
                          Case{"0.09", "5", "0"}, Case{"-333.33", "6.5", "-21.67"}, Case{"123.45", "0", "0"}}) {
        SCOPED_TRACE(std::string(c.net) + " " + c.rate);
        EXPECT_EQ(RrRefundAmount(Amount(c.net), Amount(c.rate)), Amount(c.refund));
    }
}

class RrUtilsTest : public testing::Test {
protected:
    // The added fraction sets this apart from the bare date, so comparing Farmer.Date with it also
    // shows that the time part is kept. March has a one-digit number, which makes the two-digit
    // month option visible as "03".
    const DateTime now_ = util::EncodeDate(2026, 3, 9) + 0.25;
    test::CompanyStores db_;
};

TEST_F(RrUtilsTest, SettingsGiveTheRateAndTheLastNumberWithDefaultsOfTheCurrentPeriod)
{
    {
        // Nothing is stored yet, so the rate falls back to 5 and the last number to 0 of the year,
        // which makes the first proposal 1.
        const TRRUtils fresh({.Settings = &db_.settings}, {}, now_);
        EXPECT_EQ(fresh.RefundRate(), Currency::FromUnits(5));
        EXPECT_EQ(fresh.LastNumber(), "0/2026");
        EXPECT_EQ(fresh.NewNumber(), "1/2026");
        const TRRUtils monthly({.Settings = &db_.settings}, {.WithMonth = true, .TwoDigitMonth = true}, now_);
        EXPECT_EQ(monthly.LastNumber(), "0/03/2026");
    }
    db_.settings.WriteFloat("ostatnie", "stawka-rr", 6.5);
    db_.settings.WriteString("ostatnie", "numer-rr", "009/2026");
    // A new object is built after the settings were written, so it starts from the stored rate and
    // number.
    TRRUtils rr({.Settings = &db_.settings}, {}, now_);
    EXPECT_EQ(rr.RefundRate(), Amount("6.5"));
    EXPECT_EQ(rr.NewNumber(), "010/2026");
    // Proposing does not use the number up.
    EXPECT_EQ(rr.NewNumber(), "010/2026");
    EXPECT_EQ(rr.GetRefundAmount(Amount("333.33")), Amount("21.67"));

    // A number counts as used only when it is set here.
    rr.SetLastNumber("010/2026");
    rr.SetRefundRate(Amount("7"));
    rr.SaveSettings();
    EXPECT_EQ(db_.settings.ReadString("ostatnie", "numer-rr", ""), "010/2026");
    EXPECT_DOUBLE_EQ(db_.settings.ReadFloat("ostatnie", "stawka-rr", 0), 7.0);
}

// The farmer's data follow the company shown: loaded once per company,
// reloaded when another one was loaded in between, kept for a company
// without a record.
TEST_F(RrUtilsTest, FarmersDataAreLoadedPerCompany)
{
    db_.companies.WriteString("Rolnik", "rr-seria", "ABC");
    db_.companies.WriteString("Rolnik", "rr-nr", "123456");
    db_.companies.WriteString("Rolnik", "rr-data", util::DateToPacked(util::EncodeDate(2020, 5, 4)));
    db_.companies.WriteString("Rolnik", "rr-przez", "Prezydent Łodzi"_w);
    // This company has a record but no RR fields, unlike "Nieznany", which has no section at all;
    // the two cases behave differently below.
    db_.companies.WriteString("Sadownik", "Nazwa", "Sadownik");
    TRRUtils rr({.Settings = &db_.settings, .Companies = &db_.companies}, {}, now_);

    rr.LoadCompanyData("Rolnik", now_);
    EXPECT_EQ(rr.Farmer.Series, "ABC");
    EXPECT_EQ(rr.Farmer.Number, "123456");
    EXPECT_EQ(rr.Farmer.Date, util::EncodeDate(2020, 5, 4));
    EXPECT_EQ(rr.Farmer.IssuedBy, "Prezydent Łodzi"_w);

    // The same company (in another case) keeps what the user changed.
    rr.Farmer.Number = "999";
    rr.LoadCompanyData("ROLNIK", now_);
    EXPECT_EQ(rr.Farmer.Number, "999");

    // Another company without stored data: empty fields, today's date.
    rr.LoadCompanyData("Sadownik", now_);
    EXPECT_EQ(rr.Farmer.Series, "");
    EXPECT_EQ(rr.Farmer.Date, now_);
    // A company without a record keeps the values shown.
    rr.Farmer.Series = "XY";
    rr.LoadCompanyData("Nieznany", now_);
    EXPECT_EQ(rr.Farmer.Series, "XY");
    // Saving must not create a company: without a section the call writes nothing, even though
    // Series holds "XY".
    rr.SaveCompanyData("Nieznany");
    EXPECT_FALSE(db_.companies.SectionExists("Nieznany"));

    // The "999" typed earlier was never saved, so loading after another company brings back the
    // stored number.
    rr.LoadCompanyData("Rolnik", now_);
    EXPECT_EQ(rr.Farmer.Number, "123456");
    rr.Farmer.Number = "654321";
    rr.SaveCompanyData("Rolnik");
    EXPECT_EQ(db_.companies.ReadString("Rolnik", "rr-nr", ""), "654321");
}

TEST_F(RrUtilsTest, DocumentKeepsItsRateAndOlderDocumentsUseTheSetting)
{
    db_.header.WriteFloat("2026031/2026", "StawkaRR", 6.5);
    // This document carries the RR mark but no rate of its own, so the rate passed in, 7, is the
    // answer.
    db_.header.WriteString("2026032/2026", "RR", "1");
    EXPECT_EQ(ReadDocumentRefundRate(db_.header, "2026031/2026", Amount("7")), Amount("6.5"));
    EXPECT_EQ(ReadDocumentRefundRate(db_.header, "2026032/2026", Amount("7")), Amount("7"));
}

}  // namespace
}  // namespace orv::trade
