/*
 * Holds one set of Polish format settings for the whole process and hands it out by constant
 * reference. The set is built on first use, so readers need no earlier call to
 * ApplyFormatSettings. That call assigns to the same object, so references taken before it stay
 * valid and see the values set again.
 */
#include "util/amounts/format_settings.h"

#include "platform/win1250.h"

namespace orv::util {
namespace {

TFormatSettings& Settings()
{
    // A function-local static is built on the first call, so code that runs during static
    // initialisation also finds the settings filled in.
    static TFormatSettings settings = PolishFormatSettings();
    return settings;
}

}  // namespace

TFormatSettings PolishFormatSettings()
{
    using namespace orv::literals;
    TFormatSettings s;
    s.CurrencyString = "zł"_w;
    s.CurrencyFormat = 3;
    s.NegCurrFormat = 8;
    s.ThousandSeparator = '\xA0';
    s.DecimalSeparator = ',';
    s.CurrencyDecimals = 2;
    s.DateSeparator = '-';
    s.ShortDateFormat = "yyyy-MM-dd";
    s.LongDateFormat = "d MMMM yyyy";
    s.TimeSeparator = ':';
    s.TimeAMString.clear();
    s.TimePMString.clear();
    s.ShortTimeFormat = "hh:mm";
    s.LongTimeFormat = "hh:mm:ss";
    s.ListSeparator = ';';
    s.ShortMonthNames = {"sty", "lut", "mar", "kwi", "maj", "cze", "lip", "sie", "wrz", "paź"_w, "lis", "gru"};
    s.LongMonthNames = {"styczeń"_w, "luty",       "marzec",     "kwiecień"_w,    "maj",      "czerwiec",
                        "lipiec",    "sierpień"_w, "wrzesień"_w, "październik"_w, "listopad", "grudzień"_w};
    s.ShortDayNames = {"niedz.", "pon.", "wt.", "śr."_w, "czw.", "pt.", "sob."};
    s.LongDayNames = {"niedziela", "poniedziałek"_w, "wtorek", "środa"_w, "czwartek", "piątek"_w, "sobota"};
    s.TwoDigitYearCenturyWindow = 50;
    return s;
}

const TFormatSettings& FormatSettings() { return Settings(); }

void ApplyFormatSettings(int /*language*/) { Settings() = PolishFormatSettings(); }

}  // namespace orv::util
