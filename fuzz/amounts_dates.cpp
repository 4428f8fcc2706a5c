// Amounts, numbers, dates, times and document numbers typed by a user or
// read from old files and tables.

#include "fuzz_support.h"

#include "util/amounts/amounts.h"
#include "util/company/document_numbers.h"
#include "util/dates/dates.h"
#include "util/dates/month_keys.h"
#include "util/dates/times.h"

using namespace orv::util;
using orv::fuzz::Refusable;

// Spends the first byte on choosing one of four groups of parsers and gives the rest of the input
// to that group. The low two bits pick the group, and higher bits set separators and flags within
// it. Parsed values are dropped, so a run fails only when a call crashes or lets an exception out;
// Refusable absorbs orv::Error alone, for the calls that may refuse a text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t choice = input.Byte();
    const std::string_view text = input.Rest();

    switch (choice % 4) {
    case 0: {
        long double f = 0;
        (void)TryTextToFloat(text, choice & 4 ? ',' : '.', f);
        std::int32_t i = 0;
        (void)TryStrToInt(text, i);
        Refusable([&] { (void)ParseAmountDots(text); });
        Refusable([&] { (void)StrToCurrDefault(text, orv::Currency::NoData()); });
        Refusable([&] { (void)ParseAmountSpaces(text); });
        double d = 0;
        (void)TryParseNumber(text, d);
        orv::Currency c;
        (void)TryParseCurrency(text, c);
        // Without the flag a label is a rate or 0, never an error.
        (void)ParseVatRatePercent(text, false);
        Refusable([&] { (void)ParseVatRatePercent(text, true); });
        break;
    }
    case 1: {
        // Bit 2 switches format and separator together, so they stay matched: choice 5 tries
        // "yyyy-mm-dd" with '-', choice 1 tries "dd.mm.yyyy" with '.'.
        orv::DateTime date = 0;
        (void)TryStrToDate(text, date, choice & 4 ? "yyyy-mm-dd" : "dd.mm.yyyy", choice & 4 ? '-' : '.',
                           orv::fuzz::kToday);
        (void)TryParseDateAnyFormat(text, date, orv::fuzz::kToday);
        (void)ParseDateFormats(text, orv::fuzz::kToday);
        Refusable([&] { (void)ParseStoredDateTime(text, orv::fuzz::kToday); });
        break;
    }
    case 2:
        (void)ParseHourMinute(text, 0.25);
        (void)TimeRangeStart(text, 0.25);
        (void)TimeRangeEnd(text, 0.25);
        (void)TextToDurationMinutes(text, 5);
        (void)YearMonthKeyToDate(text);
        // Unlike the calls around it, this one may refuse the text by throwing, in spite of its
        // Try name.
        Refusable([&] { (void)TryYearMonthKeyToDate(text); });
        (void)StripMonthKey(text);
        break;
    default: {
        // The first zero byte splits the text into two numbers; without one, substr(0, npos) makes
        // a the whole text and b stays empty.
        const size_t zero = text.find('\0');
        const std::string_view a = text.substr(0, zero);
        const std::string_view b = zero == std::string_view::npos ? std::string_view() : text.substr(zero + 1);
        (void)CompareDocumentNumbers(a, b);
        (void)CompareNumberGroups(a, b, choice & 4);
        TIntArr groups;
        ExtractNumberGroups(a, groups);
        TStringList list{std::string(a), std::string(b), ""};
        (void)MaxDocumentNumber(list);
        (void)TrackPeriodNumber(b, list);
        (void)NextPeriodNumber(
            a, {.TwoDigitMonth = (choice & 4) != 0, .MonthlyPeriod = (choice & 8) != 0, .Up = (choice & 16) != 0},
            orv::fuzz::kToday);
        break;
    }
    }
    return 0;
}
