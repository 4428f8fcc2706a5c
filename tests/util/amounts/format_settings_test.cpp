/*
 * Pins the Polish separators, formats and names that ApplyFormatSettings puts into the shared
 * settings, then formats one amount to show that number formatting follows them.
 */
#include "util/amounts/format_settings.h"

#include "platform/win1250.h"
#include "util/amounts/amounts.h"

#include <gtest/gtest.h>

using namespace orv::util;
using namespace orv::literals;

namespace {

TEST(FormatSettings, FixedPolishValues)
{
    ApplyFormatSettings(1045);
    const TFormatSettings& fs = FormatSettings();
    EXPECT_EQ(fs.CurrencyString, "zł"_w);
    EXPECT_EQ(fs.CurrencyFormat, 3);
    EXPECT_EQ(fs.NegCurrFormat, 8);
    EXPECT_EQ(fs.ThousandSeparator, '\xA0');
    EXPECT_EQ(fs.DecimalSeparator, ',');
    EXPECT_EQ(fs.CurrencyDecimals, 2);
    EXPECT_EQ(fs.DateSeparator, '-');
    EXPECT_EQ(fs.ShortDateFormat, "yyyy-MM-dd");
    EXPECT_EQ(fs.LongDateFormat, "d MMMM yyyy");
    EXPECT_EQ(fs.TimeSeparator, ':');
    EXPECT_EQ(fs.TimeAMString, "");
    EXPECT_EQ(fs.TimePMString, "");
    EXPECT_EQ(fs.ShortTimeFormat, "hh:mm");
    EXPECT_EQ(fs.LongTimeFormat, "hh:mm:ss");
    EXPECT_EQ(fs.ListSeparator, ';');
    // The month lists start with January at index 0 and the day lists with Sunday, so Wednesday is
    // at 3.
    EXPECT_EQ(fs.LongMonthNames[0], "styczeń"_w);
    EXPECT_EQ(fs.LongMonthNames[11], "grudzień"_w);
    EXPECT_EQ(fs.ShortMonthNames[9], "paź"_w);
    EXPECT_EQ(fs.LongDayNames[0], "niedziela");
    EXPECT_EQ(fs.LongDayNames[3], "środa"_w);

    // The literal is split because a hex escape takes every hex digit after it and would swallow
    // the 234.
    EXPECT_EQ(FormatNumberSpec("%n", orv::Currency::FromDouble(1234.5)), "1\xA0"
                                                                         "234,50");
}

}  // namespace
