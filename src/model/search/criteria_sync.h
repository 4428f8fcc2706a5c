#pragma once

// The exchange of single criteria values with the criteria editor's
// controls, in one direction or the other.

#include "model/search/card_criteria.h"
#include "model/search/criteria_editor.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <cstdint>
#include <string_view>

namespace orv::model {

// A check box.
void SyncChecked(TCriteriaEditor& editor, SyncDirection direction, std::string_view control, bool& value);
// A combo of "Dowolnie" and a yes and a no item; an index outside its items
// reads as kAny.
void SyncTriState(TCriteriaEditor& editor, SyncDirection direction, std::string_view control, TriState& value);
// A multi-value memo.
void SyncValues(TCriteriaEditor& editor, SyncDirection direction, std::string_view control, util::TStringList& values);
// An amount field.
void SyncAmount(TCriteriaEditor& editor, SyncDirection direction, std::string_view control, Currency& value);
// A date picker kept as whole days from today: from the form the day
// difference between today and the chosen date, to the form today plus the
// days.
void SyncDays(TCriteriaEditor& editor, SyncDirection direction, std::string_view control, std::int32_t& days,
              DateTime now = util::Now());

}  // namespace orv::model
