/*
 * Checks that price ending rules survive the trip between the "zaokr" settings section and memory.
 * A helper builds the stored text, a threshold, an ending and a mode joined by the byte 0x95; the
 * tests write such texts under chosen keys, load them and compare the rules read and the ones
 * skipped. The last test goes the other way: it saves rules, looks at the stored bytes and loads
 * them again.
 */
#include "trade/prices/price_ending_rules.h"

#include "platform/win1250.h"
#include "trade_test_support.h"

#include "../common/comma_locale.h"

#include <gtest/gtest.h>

#include <string>

namespace orv::trade {
namespace {

using namespace orv::literals;

std::string Value(const char* threshold, const char* ending, const char* mode)
{
    return std::string(threshold) + '\x95' + ending + '\x95' + mode;
}

class PriceEndingRulesTest : public testing::Test {
protected:
    // Members are built in declaration order, so the comma locale exists before the stores do, and
    // settings_ has to stay below stores_, which it refers into.
    orv::test::CommaLocale comma_;
    test::CompanyStores stores_;
    store::TBiggerIniFile& settings_ = stores_.settings;
};

TEST_F(PriceEndingRulesTest, RulesAreReadInKeyOrderWithTheProgramsDecimalComma)
{
    // The keys are written as z, a, m and come back in that order, not sorted. The dot groups
    // thousands and the comma marks decimals, so 1.000,50 is 1000.50, or 10005000 in raw units of
    // 1/10000.
    settings_.WriteString("zaokr", "z", Value("1.000,50", "9,99", "2"));
    settings_.WriteString("zaokr", "a", Value("100", "99", "1"));
    settings_.WriteString("zaokr", "m", Value("", "9", "0"));
    const PriceEndingRead read = LoadPriceRoundingRules(settings_);
    ASSERT_EQ(read.Rules.size(), 3u);
    EXPECT_TRUE(read.Skipped.empty());
    EXPECT_EQ(read.Rules[0].Amount, Currency::FromRaw(10005000));
    EXPECT_EQ(read.Rules[0].Text, "9,99");
    EXPECT_EQ(read.Rules[0].Value, 2);
    EXPECT_EQ(read.Rules[1].Amount, Currency::FromUnits(100));
    EXPECT_EQ(read.Rules[1].Value, 1);
    // An empty threshold is 0.
    EXPECT_EQ(read.Rules[2].Amount, Currency());
    EXPECT_EQ(read.Rules[2].Text, "9");
}

TEST_F(PriceEndingRulesTest, ARuleWhoseModeIsNoIntegerIsSkippedAndNamedTheOthersAreRead)
{
    settings_.WriteString("zaokr", "1", Value("1.000,00", "9,99", "2"));
    settings_.WriteString("zaokr", "2", Value("100,00", "9,99", "x"));
    settings_.WriteString("zaokr", "3", Value("10,00", "9", "2"));
    // Missing parts are empty: no mode at all.
    settings_.WriteString("zaokr", "4", "5,00");
    settings_.WriteString("zaokr", "5", Value("abc", "9", "2"));
    const PriceEndingRead read = LoadPriceRoundingRules(settings_);
    ASSERT_EQ(read.Rules.size(), 2u);
    EXPECT_EQ(read.Rules[0].Amount, Currency::FromUnits(1000));
    // A skipped rule leaves no gap in the list: the second rule read is the one under key 3.
    EXPECT_EQ(read.Rules[1].Amount, Currency::FromUnits(10));
    ASSERT_EQ(read.Skipped.size(), 3u);
    EXPECT_NE(read.Skipped[0].find("„2”: tryb „x”"_w), std::string::npos);
    EXPECT_NE(read.Skipped[1].find("„4”"_w), std::string::npos);
    EXPECT_NE(read.Skipped[2].find("próg „abc”"_w), std::string::npos);
    const std::string message = SkippedRulesMessage(read.Skipped);
    EXPECT_NE(message.find(read.Skipped[0]), std::string::npos);
    EXPECT_NE(message.find("Pozostałe reguły działają"_w), std::string::npos);
}

TEST_F(PriceEndingRulesTest, SavedRulesReplaceTheSectionByteForByteAndReadBack)
{
    // This key must be gone after saving; finding two keys below, not three, shows that the old
    // section does not linger.
    settings_.WriteString("zaokr", "stary", Value("1,00", "9", "1"));
    model::TZaokraglajItem big;
    big.Amount = Currency::FromUnits(12345);
    big.Text = "9,99";
    big.Value = 2;
    model::TZaokraglajItem small;
    small.Amount = Currency::FromRaw(495000);
    small.Text = "9";
    small.Value = 0;
    SavePriceRoundingRules(settings_, {big, small});
    util::TStringList keys;
    settings_.ReadSection("zaokr", keys);
    ASSERT_EQ(keys.Count(), 2);
    // The literals are split because a hex escape swallows the hex digits that follow it: "\x959"
    // would be one escape, not the byte 0x95 and then a 9.
    EXPECT_EQ(settings_.ReadString("zaokr", "1", ""), "12.345,00\x95"
                                                      "9,99\x95"
                                                      "2");
    EXPECT_EQ(settings_.ReadString("zaokr", "2", ""), "49,50\x95"
                                                      "9\x95"
                                                      "0");
    const PriceEndingRead read = LoadPriceRoundingRules(settings_);
    ASSERT_EQ(read.Rules.size(), 2u);
    EXPECT_EQ(read.Rules[0].Amount, big.Amount);
    EXPECT_EQ(read.Rules[1].Amount, small.Amount);
    EXPECT_EQ(read.Rules[1].Value, 0);
}

}  // namespace
}  // namespace orv::trade
