/*
 * Turns a list of month start days into the texts of a picker's rows and maps rows back to dates.
 * Year headers sit in the same vector as negative numbers, so a row number is simply an index into
 * it. The setters change only the stored months and the flag; Refill then adds or removes the
 * headers, so it has to run after them before row numbers match the texts shown.
 */
#include "util/dates/month_helper.h"

#include "util/amounts/format_settings.h"

#include <algorithm>
#include <cmath>

namespace orv::util {

namespace {

int YearOfDay(std::int32_t day)
{
    int year = 0, month = 0, dayOfMonth = 0;
    DecodeDate(day, year, month, dayOfMonth);
    return year;
}

std::string FourDigits(int year)
{
    std::string text = std::to_string(year);
    if (text.size() < 4)
        text.insert(0, 4 - text.size(), '0');
    return text;
}

}  // namespace

std::vector<std::string> TMonthHelper::Refill()
{
    if (showYears_) {
        for (std::size_t i = 0; i < months_.size(); ++i) {
            if (months_[i] <= 0)
                continue;  // a header already
            // The insertion at i moves the month to i + 1, so the next pass meets the same month
            // again, finds its header and goes on. The search covers the whole list, which keeps
            // one header per year even when a year's months are not adjacent.
            const auto header = static_cast<std::int32_t>(-EncodeDate(YearOfDay(months_[i]), 1, 1));
            if (std::find(months_.begin(), months_.end(), header) == months_.end())
                months_.insert(months_.begin() + static_cast<std::ptrdiff_t>(i), header);
        }
    } else {
        std::erase_if(months_, [](std::int32_t entry) { return entry < 0; });
    }

    const TFormatSettings& settings = FormatSettings();
    std::vector<std::string> texts;
    texts.reserve(months_.size());
    for (const std::int32_t entry : months_) {
        if (showYears_ && entry < 0) {
            texts.push_back(FourDigits(YearOfDay(-entry)));
            continue;
        }
        int year = 0, month = 0, day = 0;
        DecodeDate(entry, year, month, day);
        const std::string& name = settings.LongMonthNames[static_cast<std::size_t>(month - 1)];
        texts.push_back(showYears_ ? "    " + name : name + "  " + FourDigits(year));
    }
    return texts;
}

DateTime TMonthHelper::DateAt(int row) const
{
    if (row < 0 || row >= static_cast<int>(months_.size()))
        return 0;
    return months_[static_cast<std::size_t>(row)];
}

int TMonthHelper::RowOf(DateTime date) const
{
    // Entries are whole days, so the time is cut off before the exact comparison; a day in
    // mid-month is not moved to the first.
    const auto day = static_cast<std::int32_t>(std::trunc(date));
    const auto it = std::find(months_.begin(), months_.end(), day);
    return it == months_.end() ? -1 : static_cast<int>(it - months_.begin());
}

int TMonthHelper::YearAt(int row) const
{
    return IsYearRow(row) ? YearOfDay(-static_cast<std::int32_t>(DateAt(row))) : 0;
}

// A row that does not exist gives 0 from DateAt and so is no header.
bool TMonthHelper::IsYearRow(int row) const { return showYears_ && DateAt(row) < 0; }

}  // namespace orv::util
