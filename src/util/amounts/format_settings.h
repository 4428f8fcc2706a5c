#pragma once

// The process-wide number, currency and date format settings that every
// formatting and parsing routine of amounts, dates and times reads.  They
// are fixed for Polish: the program never asks the system's locale, so
// texts come out the same on every machine.  The settings start out Polish;
// ApplyFormatSettings sets them again at start-up.
//
// All texts are Windows-1250 bytes.

#include <array>
#include <string>

namespace orv::util {

struct TFormatSettings {
    std::string CurrencyString;
    // Position of the currency symbol: 0 "zł1", 1 "1zł", 2 "zł 1", 3 "1 zł".
    int CurrencyFormat = 0;
    // Negative amounts: 8 is "-1 zł" (minus, amount, space, symbol).
    int NegCurrFormat = 0;
    char ThousandSeparator = ',';
    char DecimalSeparator = '.';
    int CurrencyDecimals = 2;
    char DateSeparator = '-';
    std::string ShortDateFormat;
    std::string LongDateFormat;
    char TimeSeparator = ':';
    std::string TimeAMString;
    std::string TimePMString;
    std::string ShortTimeFormat;
    std::string LongTimeFormat;
    char ListSeparator = ';';
    // Months January first; weekdays Sunday first.
    std::array<std::string, 12> ShortMonthNames;
    std::array<std::string, 12> LongMonthNames;
    std::array<std::string, 7> ShortDayNames;
    std::array<std::string, 7> LongDayNames;
    // A two-digit year read from a date text lies within this many years
    // before the current year and 100 - window years after it.
    int TwoDigitYearCenturyWindow = 50;
};

// The fixed Polish settings: "zł" after the amount, no-break space (0xA0)
// between thousands, decimal comma, two currency decimals, dates
// "yyyy-MM-dd" with "-", long dates "d MMMM yyyy", times "hh:mm" and
// "hh:mm:ss" with ":", no morning/afternoon marks, ";" between list items,
// and the Polish month and weekday names.
TFormatSettings PolishFormatSettings();

// The settings every routine reads.
const TFormatSettings& FormatSettings();

// Sets the process-wide settings for a Windows language id.  The program
// carries the Polish settings only (1045, the one language it runs in), so
// every id gives them.
void ApplyFormatSettings(int language);

}  // namespace orv::util
