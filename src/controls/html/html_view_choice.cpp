#include "controls/html/html_view_choice.h"

#include "store/bigger_ini_file.h"
#include "util/amounts/format_settings.h"
#include "util/dates/dates.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace orv::controls {

namespace {

constexpr std::string_view kSection = "browser";
constexpr std::string_view kViewerKey = "viewer";
constexpr std::string_view kChosenOnKey = "lastcheck";

// The date in the short date format, then the time with seconds unless it
// is exactly midnight.
std::string DateTimeText(DateTime value)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    util::DecodeDate(value, year, month, day);
    util::DecodeTime(value, hour, minute, second, ms);
    const char sep = util::FormatSettings().DateSeparator;
    char text[32];
    int n = std::snprintf(text, sizeof text, "%04d%c%02d%c%02d", year, sep, month, sep, day);
    if (hour != 0 || minute != 0 || second != 0 || ms != 0)
        std::snprintf(text + n, sizeof text - n, " %02d:%02d:%02d", hour, minute, second);
    return text;
}

// "h:m" or "h:m:s".
std::optional<DateTime> ParseTime(std::string_view text)
{
    int parts[3] = {0, 0, 0};
    int count = 0;
    while (count < 3) {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parts[count]);
        if (ec != std::errc() || end == text.data())
            return std::nullopt;
        ++count;
        text.remove_prefix(end - text.data());
        if (text.empty())
            break;
        if (text.front() != util::FormatSettings().TimeSeparator)
            return std::nullopt;
        text.remove_prefix(1);
    }
    DateTime time = 0;
    if (count < 2 || !text.empty() || !util::TryEncodeTime(parts[0], parts[1], parts[2], 0, time))
        return std::nullopt;
    return time;
}

std::optional<DateTime> ParseDateTime(std::string_view text)
{
    const size_t space = text.find(' ');
    const util::TFormatSettings& settings = util::FormatSettings();
    DateTime date = 0;
    if (!util::TryStrToDate(text.substr(0, space), date, settings.ShortDateFormat, settings.DateSeparator))
        return std::nullopt;
    if (space == std::string_view::npos)
        return date;
    const std::optional<DateTime> time = ParseTime(text.substr(space + 1));
    if (!time)
        return std::nullopt;
    return util::CombineDateTime(date, *time);
}

}  // namespace

THtmlViewChoice ReadHtmlViewChoice(store::TBiggerIniFile& settings)
{
    THtmlViewChoice choice;
    choice.UseHtmlViewer = settings.ReadBool(kSection, kViewerKey, false);
    choice.HtmlViewerChosenOn = ParseDateTime(settings.ReadString(kSection, kChosenOnKey, {})).value_or(0);
    return choice;
}

void WriteHtmlViewChoice(store::TBiggerIniFile& settings, const THtmlViewChoice& choice)
{
    settings.WriteBool(kSection, kViewerKey, choice.UseHtmlViewer);
    settings.WriteString(kSection, kChosenOnKey, DateTimeText(choice.HtmlViewerChosenOn));
}

}  // namespace orv::controls
