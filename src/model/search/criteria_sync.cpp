/*
 * Moves one criterion value between a variable and a named editor control, with the direction
 * argument picking the side that is overwritten. A SyncWithForm method can thus name each value
 * once for both loading and saving the form. The values are passed by reference, so a read from
 * the form changes the criterion at once.
 */
#include "model/search/criteria_sync.h"

#include "util/dates/dates.h"

namespace orv::model {

void SyncChecked(TCriteriaEditor& editor, SyncDirection direction, std::string_view control, bool& value)
{
    if (direction == SyncDirection::kFromForm)
        value = editor.Checked(control);
    else
        editor.SetChecked(control, value);
}

void SyncTriState(TCriteriaEditor& editor, SyncDirection direction, std::string_view control, TriState& value)
{
    if (direction == SyncDirection::kFromForm)
        value = TriStateOfIndex(editor.ItemIndex(control));
    else
        editor.SetItemIndex(control, static_cast<int>(value));
}

void SyncValues(TCriteriaEditor& editor, SyncDirection direction, std::string_view control, util::TStringList& values)
{
    if (direction == SyncDirection::kFromForm)
        values = editor.Values(control);
    else
        editor.SetValues(control, values);
}

void SyncAmount(TCriteriaEditor& editor, SyncDirection direction, std::string_view control, Currency& value)
{
    if (direction == SyncDirection::kFromForm)
        value = editor.Amount(control);
    else
        editor.SetAmount(control, value);
}

void SyncDays(TCriteriaEditor& editor, SyncDirection direction, std::string_view control, std::int32_t& days,
              DateTime now)
{
    // The time of day is dropped so that whole days are counted: yesterday is kept as -1, and
    // three days later that -1 shows the day before the new today.
    const DateTime today = util::DateOf(now);
    if (direction == SyncDirection::kFromForm)
        days = util::DayDifference(editor.Date(control), today, now);
    else
        editor.SetDate(control, today + days);
}

}  // namespace orv::model
