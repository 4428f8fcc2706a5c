/*
 * Checks how numbers, amounts, dates and lists become record text and are read back. A number is
 * written in decimal digit pairs, one byte per pair, with 32 added: 5 is 0x25 and 99 is 0x83. Byte
 * 0x84 marks a negative number, which leaves 0x95 free to separate fields. Most tests fix the
 * exact bytes or make a round trip, since stored records depend on both directions agreeing. The
 * readers differ in how they treat empty and damaged text: some return a default or 0, others
 * throw ConvertError.
 */
#include "util/records/packed_record.h"

#include "platform/win1250.h"
#include "test_bytes.h"
#include "util/errors.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

using namespace orv::literals;
using namespace orv::util;
using orv::Currency;
using orv::DateTime;
using orv::test::Bytes;

namespace {

// Adds the time to the day number, which suits days from 1899-12-30 on. Earlier days with a time
// are built with CombineDateTime further down.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, ms);
}

// Takes the raw count of ten-thousandths, so 123400 is 12.34 and no floating point enters the
// expected values.
Currency Amount(std::int64_t tenThousandths) { return Currency::FromRaw(tenThousandths); }

TEST(PackedRecord, WorkedExamples)
{
    struct Case {
        const char* what;
        std::string stored;
        std::string expected;
    };
    // 1234 splits into 12 and 34, giving 44 and 66, or 0x2C 0x42. An odd number of digits gets a
    // leading zero, as in the smallest Int64. For both smallest values the magnitude does not fit
    // the signed type, so plain negation would overflow. Amounts are cut toward zero, not rounded:
    // -12.349 is stored as -1234 hundredths.
    const std::vector<Case> cases = {
        {"integer 0", IntToPacked(0), Bytes({0x20})},
        {"integer 5", IntToPacked(5), Bytes({0x25})},
        {"integer 100", IntToPacked(100), Bytes({0x21, 0x20})},
        {"integer 1234", IntToPacked(1234), Bytes({0x2C, 0x42})},
        {"integer -5", IntToPacked(-5), Bytes({0x84, 0x25})},
        {"integer 2147483647", IntToPacked(2147483647), Bytes({0x35, 0x4F, 0x50, 0x44, 0x4F})},
        {"amount 12.34", CurrToPacked(Amount(123400)), Bytes({0x2C, 0x42})},
        {"date 2024-03-05", DateToPacked(At(2024, 3, 5)), Bytes({0x34, 0x38, 0x23, 0x25})},
        {"time 13:45:09", TimeToPacked(At(1899, 12, 30, 13, 45, 9)), Bytes({0x2D, 0x4D, 0x29})},
        {"date-time", DateTimeToPacked(At(2024, 3, 5, 13, 45, 9)), Bytes({0x34, 0x38, 0x23, 0x25, 0x2D, 0x4D, 0x29})},
        {"short key abc", ShortHashKey("abc"), Bytes({0x28, 0x7B, 0x58, 0x75, 0x6E})},
        {"bool true", BoolToFieldText(true), " "},
        {"bool false", BoolToFieldText(false), ""},
        {"digit bool", BoolToDigitText(true) + BoolToDigitText(false), "10"},
        {"milliseconds dropped", DateTimeToPacked(At(2024, 3, 5, 13, 45, 9, 750)), "48#%-M)"},
        {"zero date", DateToPacked(0), DigitPairsToChars("18991230")},
        {"1.239 in hundredths", CurrToPacked(Amount(12390)), IntToPacked(123)},
        {"1.239 in thousandths", CurrToPacked(Amount(12390), {.ThreeDecimals = true}), IntToPacked(1239)},
        {"1.2399 in ten-thousandths", CurrToPacked(Amount(12399), {.FourDecimals = true}), IntToPacked(12399)},
        {"four decimals win", CurrToPacked(Amount(12399), {.ThreeDecimals = true, .FourDecimals = true}),
         IntToPacked(12399)},
        {"12.349 cut", CurrToPacked(Amount(123490)), IntToPacked(1234)},
        {"-0.0099 cut to 0", CurrToPacked(Amount(-99)), IntToPacked(0)},
        {"-12.349 cut toward zero", CurrToPacked(Amount(-123490)), IntToPacked(-1234)},
        {"Int64 3000000000", Int64ToPacked(3000000000LL), DigitPairsToChars("3000000000")},
        {"smallest integer", IntToPacked(INT_MIN), std::string("\x84") + DigitPairsToChars("2147483648")},
        {"smallest Int64", Int64ToPacked(LLONG_MIN), std::string("\x84") + DigitPairsToChars("09223372036854775808")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.stored, c.expected) << c.what;
    EXPECT_EQ(StringCrc32("abc"), 891568578u);
    EXPECT_EQ(StringCrc32(""), 0u);
    // The key has a fixed width of five bytes: a checksum of 0 is padded to ten digits, and each
    // zero pair becomes a space.
    EXPECT_EQ(ShortHashKey(""), "     ");
}

TEST(PackedRecord, DigitPairs)
{
    EXPECT_EQ(DigitPairsToChars("0099"), Bytes({0x20, 0x83}));
    EXPECT_EQ(DigitPairsToChars("123"), Bytes({0x2C}));  // trailing odd digit ignored
    EXPECT_THROW(DigitPairsToChars("1a"), ConvertError);
    // Byte 0x84 is 132, and 132 - 32 = 100 takes three digits, so the output is no longer made of
    // pairs.
    EXPECT_EQ(CharsToDigitPairs(Bytes({0x20, 0x2C, 0x83, 0x84})), "0012"
                                                                  "99100");
}

TEST(PackedRecord, ReadingIntegers)
{
    EXPECT_EQ(PackedToInt(" ", 7), 0);
    // The default stands for an absent value only. A single space is a stored 0 and does not
    // trigger it.
    EXPECT_EQ(PackedToInt("", 7), 7);
    EXPECT_EQ(PackedToInt(",B", 0), 1234);
    EXPECT_EQ(PackedToInt(Bytes({0x84, 0x25}), 0), -5);
    EXPECT_EQ(PackedToInt("5OPDO", 0), 2147483647);
    EXPECT_EQ(PackedToInt(Int64ToPacked(3000000000LL), 9), 0);  // out of range: 0, not the default
    EXPECT_EQ(PackedToInt(Bytes({0x25, 0x1F}), 9), 0);          // a byte below 32
    // A sign without digits is damaged text and gives 0, not the default 9.
    EXPECT_EQ(PackedToInt(std::string("\x84"), 9), 0);
    EXPECT_EQ(PackedToInt64(Int64ToPacked(3000000000LL)), 3000000000LL);
    EXPECT_EQ(PackedToInt64(""), 0);
    // The 64-bit reader reports damage by throwing, where PackedToInt returns 0 for the same
    // bytes.
    EXPECT_THROW(PackedToInt64(Bytes({0x25, 0x1F})), ConvertError);
    // The extra space appends the pair 00, multiplying the largest value by 100 and overflowing.
    EXPECT_THROW(PackedToInt64(Int64ToPacked(LLONG_MAX) + " "), ConvertError);
    for (std::int64_t v : {0LL, 1LL, -1LL, 99LL, 100LL, -100LL, 12345LL, LLONG_MAX, LLONG_MIN, LLONG_MIN + 1})
        EXPECT_EQ(PackedToInt64(Int64ToPacked(v)), v) << v;
    // 42 is not among the values, so falling back to the default would be noticed.
    for (std::int32_t v : {0, 7, -7, 10, 99999, INT_MAX, INT_MIN, INT_MIN + 1})
        EXPECT_EQ(PackedToInt(IntToPacked(v), 42), v) << v;
}

TEST(PackedRecord, Amounts)
{
    // In hundredths this is 2147483648, one more than a 32-bit integer can hold.
    EXPECT_EQ(PackedToCurr(CurrToPacked(Amount(214748364800))), Amount(214748364800));  // 21474836.48
    EXPECT_EQ(PackedToCurr(CurrToPacked(Amount(12390))), Amount(12300));
    // Writer and reader must be given the same decimals option: the stored 1239 means 1.239 in
    // thousandths but would read as 12.39 in hundredths.
    EXPECT_EQ(PackedToCurr(CurrToPacked(Amount(12399), {.ThreeDecimals = true}), {.ThreeDecimals = true}),
              Amount(12390));
    EXPECT_EQ(PackedToCurr(CurrToPacked(Amount(-12399), {.FourDecimals = true}), {.FourDecimals = true}),
              Amount(-12399));
    EXPECT_EQ(PackedToCurr(""), Amount(0));
    // The no-data marker has to survive the trip unchanged, although ordinary amounts lose their
    // last digits.
    EXPECT_EQ(PackedToCurr(CurrToPacked(Currency::NoData())), Currency::NoData());
    // The stored hundredths must be scaled up by 100 to ten-thousandths, which overflows here.
    EXPECT_THROW(PackedToCurr(Int64ToPacked(LLONG_MAX)), ConvertError);
}

TEST(PackedRecord, DatesAndTimes)
{
    // The characters are 52, 56, 35 and 37; less 32 they give 20, 24, 03 and 05.
    EXPECT_EQ(PackedToDate("48#%", 0), At(2024, 3, 5));
    EXPECT_EQ(PackedToDate("", 123.0), 123.0);
    EXPECT_THROW(PackedToDate(DigitPairsToChars("20241305"), 0), ConvertError);  // month 13
    EXPECT_THROW(PackedToDate(DigitPairsToChars("20230229"), 0), ConvertError);
    // Day zero is stored as 1899-12-30, not as an empty text, so it reads back as 0 instead of the
    // default 5.
    EXPECT_EQ(PackedToDate(DateToPacked(0), 5), 0);
    EXPECT_EQ(PackedToDateTime("48#%-M)", 0), At(2024, 3, 5, 13, 45, 9));
    EXPECT_EQ(PackedToDateTime("", 7.5), 7.5);
    // The time part is checked as well: hour 24 and minute 60 are refused.
    EXPECT_THROW(PackedToDateTime(DateToPacked(At(2024, 3, 5)) + DigitPairsToChars("246000"), 0), ConvertError);
    EXPECT_EQ(PackedToTime("-M)"), EncodeTime(13, 45, 9, 0));
    // Short texts: missing characters read as 0.
    EXPECT_EQ(PackedToTime(""), 0.0);
    // The single character holds the hour 13; minutes and seconds are taken as 0.
    EXPECT_EQ(PackedToTime("-"), EncodeTime(13, 0, 0, 0));
    EXPECT_EQ(PackedToDateTime("48#%", 0), At(2024, 3, 5));
    // A date before 1899-12-30 round-trips too.
    EXPECT_EQ(PackedToDate(DateToPacked(At(1410, 7, 15)), 0), At(1410, 7, 15));
    // So does a date-time before it, whose time counts forward from midnight.
    for (const DateTime before : {CombineDateTime(EncodeDate(1820, 2, 28), EncodeTime(0, 0, 15, 0)),
                                  CombineDateTime(EncodeDate(1899, 12, 29), EncodeTime(6, 0, 0, 0))}) {
        EXPECT_EQ(PackedToDateTime(DateTimeToPacked(before), 0), before);
        // Comparing the stored bytes as well shows that rewriting a record that was read does not
        // alter it.
        EXPECT_EQ(DateTimeToPacked(PackedToDateTime(DateTimeToPacked(before), 0)), DateTimeToPacked(before));
    }
    // The whole part is the day before 1899-12-30 and the fraction counts forward from its
    // midnight, so -1.25 is 1899-12-29 06:00, not 18:00.
    EXPECT_EQ(PackedToDateTime(DateTimeToPacked(-1.25), 0), -1.25);
    // So does a year below 1000, which a damaged record can hold: "$6)(" is
    // 0422-09-08, written again as it was.
    for (const int year : {1, 99, 422, 999}) {
        // The year must be padded to four digits. Year 1 written without zeros would shorten the
        // text and shift month and day.
        EXPECT_EQ(DateToPacked(At(year, 9, 8)).size(), 4u) << year;
        EXPECT_EQ(PackedToDate(DateToPacked(At(year, 9, 8)), 0), At(year, 9, 8)) << year;
    }
    EXPECT_EQ(DateToPacked(PackedToDate("$6)(", 0)), "$6)(");
}

TEST(PackedRecord, Booleans)
{
    EXPECT_TRUE(FieldTextToBool(" "));
    // Whatever the field holds, a non-empty text is true; the writer uses a single space.
    EXPECT_TRUE(FieldTextToBool("x"));
    EXPECT_FALSE(FieldTextToBool(""));
    EXPECT_TRUE(DigitTextToBool("1", false));
    // A stored digit overrides the default, which applies to the empty text alone.
    EXPECT_FALSE(DigitTextToBool("0", true));
    EXPECT_TRUE(DigitTextToBool("", true));
    EXPECT_FALSE(DigitTextToBool("true", false));
}

TEST(PackedRecord, SplittingAndJoining)
{
    const std::string sep = std::string("\x95");
    struct Case {
        std::string text;
        std::vector<std::string> parts;
    };
    // A text with n separators has n + 1 parts, including empty ones at the ends. The empty text
    // is the exception and has no parts.
    const std::vector<Case> cases = {
        {"", {}},
        {sep, {"", ""}},
        {"a" + sep + "b", {"a", "b"}},
        {"a" + sep, {"a", ""}},
        {sep + "a", {"", "a"}},
        {"a" + sep + sep + "c", {"a", "", "c"}},
        {"abc", {"abc"}},
    };
    for (const Case& c : cases) {
        const TStringList list = SplitToList(c.text, '\x95');
        EXPECT_EQ(list.ToVector(), c.parts);
        EXPECT_EQ(JoinStrings(list, '\x95'), c.text);
    }
    // One empty item joins to the empty text, which splits into no item.
    EXPECT_EQ(JoinStrings(TStringList{""}, '\x95'), "");
    EXPECT_EQ(JoinStrings(TStringList{}, '\x95'), "");

    TStringList fields{"old", "items"};
    // The old items are discarded, and missing fields are added as empty strings up to the given
    // count, so callers can index them directly.
    UnpackFieldsToList(fields, "", 3);
    EXPECT_EQ(fields.ToVector(), (std::vector<std::string>{"", "", ""}));
    // The count is a minimum, so all four fields are kept although 2 were asked for.
    UnpackFieldsToList(fields, "a" + sep + "b" + sep + "c" + sep + "d", 2);
    EXPECT_EQ(fields.Count(), 4);
}

TEST(PackedRecord, IntegerLists)
{
    const TIntArr values = {0, 5, -5, 1234, 2147483647};
    // The tab is below 32 and so cannot occur inside a packed number, which makes it a usable
    // separator.
    const std::string tabbed = IntListToPackedText(values, '\t');
    EXPECT_EQ(tabbed, std::string(" \t%\t\x84%\t,B\t5OPDO"));
    EXPECT_EQ(SplitToIntList(tabbed, '\t'), values);
    EXPECT_EQ(SplitToIntList("", '\t'), TIntArr{});
    // Two empty parts surround the tab, and an empty part reads as 0.
    EXPECT_EQ(SplitToIntList("\t", '\t'), (TIntArr{0, 0}));

    TIntArr array = {9, 9, 9};
    PackedTextToIntArray(array, IntArrayToPackedText({1, 2}, ';'), ';');
    EXPECT_EQ(array, (TIntArr{1, 2}));

    TStringList strings{"a", "b", "c"};
    // Fields go to the items in order, and an item without a field has 0. ObjectsToPackedText then
    // writes that 0 as a space, so the text gains a third field.
    SplitIntoObjects(strings, "%\t,B", '\t');
    EXPECT_EQ(strings.IntObjects(0), 5);
    EXPECT_EQ(strings.IntObjects(1), 1234);
    EXPECT_EQ(strings.IntObjects(2), 0);
    EXPECT_EQ(ObjectsToPackedText(strings, '\t'), "%\t,B\t ");
    // Four fields do not fit three items, and the surplus throws instead of being ignored.
    EXPECT_THROW(SplitIntoObjects(strings, "%\t%\t%\t%", '\t'), StringListError);
}

TEST(PackedRecord, HexadecimalLists)
{
    TIntArr list = {7};
    // The digits are cut into fields of width 2 and the numbers appended after the 7.
    HexToIntList(list, 3, "0A0B0C", -1, 2);
    EXPECT_EQ(list, (TIntArr{7, 10, 11, 12}));
    list = {7};
    // One unreadable field spoils the whole text: the list loses even its earlier 7 and gets three
    // defaults.
    HexToIntList(list, 3, "0A0BXY", -1, 2);
    EXPECT_EQ(list, (TIntArr{-1, -1, -1}));
    list = {7};
    HexToIntList(list, 3, "0A0B", -1, 2);  // third field beyond the end
    EXPECT_EQ(list, (TIntArr{-1, -1, -1}));
    list.clear();
    HexToIntList(list, 2, "", 4, 2);
    EXPECT_EQ(list, (TIntArr{4, 4}));
    list.clear();
    // Eight digits fill all 32 bits, so this reads as -1 instead of overflowing.
    HexToIntList(list, 1, "ffffffff", 0, 8);
    EXPECT_EQ(list, (TIntArr{-1}));

    // The second argument is the default; a list holding nothing else is written as an empty text,
    // matching how HexToIntList reads one.
    EXPECT_EQ(IntListToHex({0, 0}, 0, 2), "");
    EXPECT_EQ(IntListToHex({}, 0, 2), "");
    EXPECT_EQ(IntListToHex({1, 255}, 0, 2), "01FF");
    // The width is a minimum: 0x1234 takes four digits and -1 eight, so such a text cannot be read
    // back with width 2.
    EXPECT_EQ(IntListToHex({0x1234, -1}, 0, 2), "1234FFFFFFFF");
}

TEST(PackedRecord, AmountArraysAndNames)
{
    const TFlArr amounts = {Amount(123400), Amount(-50000), Amount(0)};
    const std::string text = CurrArrayToPackedText(amounts);
    // -5.00 is -500 hundredths: the sign 0x84, then 05 and 00 as 0x25 and 0x20. Zero is still
    // written, as one space.
    EXPECT_EQ(text, Bytes({0x2C, 0x42, 0x95, 0x84, 0x25, 0x20, 0x95, 0x20}));
    TFlArr back;
    PackedTextToCurrArray(back, text);
    EXPECT_EQ(back, amounts);
    PackedTextToCurrArray(back, "");
    EXPECT_TRUE(back.empty());

    TStringList names{"alfa", "beta"};
    TIntArr indexes;
    // Names are matched ignoring case, and an unknown one gives -1 without changing names.
    PackedNamesToIndexes(indexes, std::string("BETA\x95gamma\x95") + "alfa", names);
    EXPECT_EQ(indexes, (TIntArr{1, -1, 0}));
    // An unknown name is appended to names and gets its new index. The second "gamma" finds the
    // entry just added, so names grows by one.
    PackedNamesToIndexesAdding(indexes, std::string("gamma\x95") + std::string("beta\x95gamma"), names);
    EXPECT_EQ(indexes, (TIntArr{2, 1, 2}));
    EXPECT_EQ(names.Count(), 3);
    // Indexes outside the list, -1 and 7, give empty names, and their separators stay so that the
    // positions still line up.
    EXPECT_EQ(IndexesToPackedNames({2, -1, 7, 0}, names), std::string("gamma\x95\x95\x95") + "alfa");
}

TEST(PackedRecord, NestedEscape)
{
    // Escaping raises the separators 0x95 and 0x96 by two, so a list can sit inside a field of
    // another list.
    EXPECT_EQ(EscapeNestedSeparators(Bytes({0x61, 0x95, 0x62, 0x96, 0x63})), Bytes({0x61, 0x97, 0x62, 0x98, 0x63}));
    EXPECT_EQ(UnescapeNestedSeparators(Bytes({0x61, 0x97, 0x62, 0x98, 0x63})), Bytes({0x61, 0x95, 0x62, 0x96, 0x63}));
    // 0x97 and 0x98 move up by two as well, to keep them apart from escaped separators. 0x99 and
    // 0x9A stay, so they merge with the raised bytes.
    EXPECT_EQ(EscapeNestedSeparators(Bytes({0x97, 0x98, 0x99, 0x9A, 0x8A})), Bytes({0x99, 0x9A, 0x99, 0x9A, 0x8A}));
    EXPECT_EQ(UnescapeNestedSeparators(EscapeNestedSeparators(Bytes({0x8A}))), Bytes({0x8A}));
    // An original 0x9A looks like an escaped 0x98 and comes back as that byte; 0x99 likewise
    // returns as 0x97.
    EXPECT_EQ(UnescapeNestedSeparators(EscapeNestedSeparators(Bytes({0x9A}))), Bytes({0x98}));
    EXPECT_EQ(UnescapeNestedSeparators(EscapeNestedSeparators(Bytes({0x99}))), Bytes({0x97}));
}

// Unescape(Escape(t)) == t for every text without 0x99 and 0x9A.
TEST(PackedRecord, EscapeRoundTripProperty)
{
    // The fixed seed repeats the same texts in every run, so a failure can be reproduced.
    std::mt19937 rng(95);
    for (int round = 0; round < 2000; ++round) {
        std::string t(rng() % 40, '\0');
        for (char& c : t) {
            do
                c = static_cast<char>(rng() % 256);
            while (c == '\x99' || c == '\x9A');
            // A plain random byte would hit 0x95 to 0x98 about once in 64, so a third of the
            // characters are drawn from that range.
            if (rng() % 3 == 0)  // plenty of the bytes that matter
                c = static_cast<char>(0x95 + rng() % 4);
        }
        const std::string escaped = EscapeNestedSeparators(t);
        // A separator left in the escaped text would split the enclosing record in the wrong
        // place.
        ASSERT_EQ(escaped.find_first_of("\x95\x96"), std::string::npos);
        ASSERT_EQ(UnescapeNestedSeparators(escaped), t);
    }
}

}  // namespace
