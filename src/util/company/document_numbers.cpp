/*
 * Builds, compares and advances document numbers by their digit groups. CompareDocumentNumbers
 * sets the order: MaxDocumentNumber finds a list's highest entry with it, and TrackPeriodNumber
 * uses both to place a new number in an earlier, the same or a later period. NextPeriodNumber
 * edits a copy of the text at the positions found by FirstRuns, so prefixes and separators
 * survive. Nothing is kept between calls; the lists belong to the caller and are changed there.
 */
#include "util/company/document_numbers.h"

#include "util/amounts/amounts.h"
#include "util/text/text_helpers.h"

#include <cstdint>
#include <limits>

namespace orv::util {
namespace {

constexpr std::int32_t kMaxGroup = std::numeric_limits<std::int32_t>::max();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string MonthText(int month, bool twoDigitMonth)
{
    std::string s = std::to_string(month);
    return twoDigitMonth && s.size() < 2 ? "0" + s : s;
}

struct Run {
    size_t start = 0;
    size_t length = 0;
};

// The first three digit runs of the text.
std::vector<Run> FirstRuns(std::string_view text)
{
    std::vector<Run> runs;
    size_t i = 0;
    // A run ends at the first non-digit or the end of the text: "12/03/2024" gives starts 0, 3, 6
    // with lengths 2, 2, 4.
    while (i < text.size() && runs.size() < 3) {
        if (!IsDigit(text[i])) {
            ++i;
            continue;
        }
        Run run{i, 0};
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        run.length = i - run.start;
        runs.push_back(run);
    }
    return runs;
}

int Sign(std::int64_t v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

}  // namespace

std::string MakeDatedNumber(int n, DatedNumberOptions options, DateTime now)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(now, year, month, day);
    std::string text = std::to_string(n) + "/";
    if (options.WithMonth)
        text += MonthText(month, options.TwoDigitMonth) + "/";
    return text + std::to_string(year);
}

int CompareDocumentNumbers(std::string_view a, std::string_view b)
{
    std::string counterA, monthA, yearA, counterB, monthB, yearB;
    SplitDigitGroups(a.substr(0, a.find(' ')), counterA, monthA, yearA);
    SplitDigitGroups(b.substr(0, b.find(' ')), counterB, monthB, yearB);
    std::int32_t x = 0, y = 0;
    // Here 0 means undecided as well as equal, and a caller can't tell the two apart.
    if (!TryStrToInt(yearA, x) || !TryStrToInt(yearB, y))
        return 0;
    if (x != y)
        return Sign(static_cast<std::int64_t>(x) - y);
    // A month on one side only is passed over: "7/2024" against "3/05/2024" goes on to the
    // counters and gives 1.
    if (!monthA.empty() && !monthB.empty()) {
        if (!TryStrToInt(monthA, x) || !TryStrToInt(monthB, y))
            return 0;
        if (x != y)
            return Sign(static_cast<std::int64_t>(x) - y);
    }
    if (!TryStrToInt(counterA, x) || !TryStrToInt(counterB, y))
        return 0;
    return Sign(static_cast<std::int64_t>(x) - y);
}

std::string MaxDocumentNumber(TStringList& list)
{
    DeleteEmptyItems(list);
    std::string best;
    for (const TStringItem& item : list)
        if (best.empty() || CompareDocumentNumbers(item.Str, best) > 0)
            best = item.Str;
    return best;
}

bool TrackPeriodNumber(std::string_view number, TStringList& list)
{
    const std::string period = TextAfterSubstring(number, "/", true);
    const std::string max = MaxDocumentNumber(list);
    if (!max.empty()) {
        // The largest counter makes the number's period outrank any lower counter of the same
        // period. With "9/2025" as max, "5/2024" is compared as "2147483647/2024", gives -1 and is
        // refused.
        if (CompareDocumentNumbers("2147483647/" + period, max) != 1)
            return false;
        // Equal counters leave only the periods to decide. max is a copy, so it doesn't depend on
        // the list being cleared.
        if (CompareDocumentNumbers("1/" + period, "1/" + TextAfterSubstring(max, "/", true)) == 1)
            list.Clear();
    }
    list.Add(std::string(number));
    return true;
}

std::string NextPeriodNumber(std::string_view text, PeriodNumberOptions options, DateTime now)
{
    std::string out(text);
    const std::vector<Run> runs = FirstRuns(text);
    if (runs.size() < 2)
        return out;
    const Run counter = runs[0];
    const Run year = runs.back();
    const bool hasMonth = runs.size() == 3;
    // With two runs this is the year again, so month may be used only behind hasMonth.
    const Run month = runs[1];
    const auto group = [&text](Run r) { return text.substr(r.start, r.length); };

    int currentYear = 0, currentMonth = 0, currentDay = 0;
    DecodeDate(now, currentYear, currentMonth, currentDay);

    // Groups are replaced from the last one back, so the earlier ones keep
    // their places.
    std::int32_t yearValue = 0;
    if (!TryStrToInt(group(year), yearValue))
        return out;
    const bool yearReplaced = yearValue < currentYear;
    if (yearReplaced)
        out.replace(year.start, year.length, std::to_string(currentYear));
    std::int32_t monthValue = 0;
    if (hasMonth) {
        if (!TryStrToInt(group(month), monthValue))
            return out;
        if (yearReplaced || monthValue < currentMonth)
            out.replace(month.start, month.length, MonthText(currentMonth, options.TwoDigitMonth));
    }
    std::int32_t counterValue = 0;
    if (!TryStrToInt(group(counter), counterValue))
        return out;
    std::int64_t next = counterValue;
    // yearValue and monthValue still hold the old groups, so a replaced year restarts the counter
    // in either direction: "12/03/2023" in May 2024 with TwoDigitMonth becomes "1/05/2024".
    if (yearValue != currentYear || (options.MonthlyPeriod && hasMonth && monthValue != currentMonth))
        next = 1;
    else if (options.Up)
        ++next;
    else if (next > 0)
        --next;
    out.replace(counter.start, counter.length, std::to_string(next));
    return out;
}

void DeleteEmptyItems(TStringList& list)
{
    // Backwards, because a deletion shifts the items behind it and a forward loop would skip one.
    for (int i = list.Count() - 1; i >= 0; --i)
        if (list[i].empty())
            list.Delete(i);
}

void ExtractNumberGroups(std::string_view text, TIntArr& groups)
{
    groups.clear();
    std::int64_t value = 0;
    size_t digits = 0;
    const auto close = [&] {
        if (digits > 0)
            groups.push_back(digits > 10 || value > kMaxGroup ? kMaxGroup : static_cast<std::int32_t>(value));
        value = 0;
        digits = 0;
    };
    for (char c : text) {
        if (!IsDigit(c)) {
            close();
            continue;
        }
        // Digits past the tenth are counted but not added, which keeps value within 9999999999;
        // close then stores the limit for such a group.
        if (++digits <= 10)
            value = value * 10 + (c - '0');
    }
    // A group at the very end has no separator after it to close it.
    close();
}

int CompareNumberGroups(std::string_view a, std::string_view b, bool fromLast)
{
    TIntArr ga, gb;
    ExtractNumberGroups(a, ga);
    ExtractNumberGroups(b, gb);
    const size_t count = ga.size() < gb.size() ? ga.size() : gb.size();
    for (size_t k = 0; k < count; ++k) {
        // The index runs within the shorter count, not from each text's own end: "1/2/3" against
        // "5/6" with fromLast starts with 2 and 6.
        const size_t i = fromLast ? count - 1 - k : k;
        if (ga[i] != gb[i])
            return ga[i] - gb[i];
    }
    return 0;
}

}  // namespace orv::util
