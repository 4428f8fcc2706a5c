#pragma once

// The choice list of the header's hour field: the half-hour slots of the
// working day ("inne"/"godz-dow-b" to "godz-dow-e"), the slots that other
// documents of the same day (and driver) already booked shown with their
// counterparty.

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "trade/records/document_record.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"

#include <functional>
#include <string>
#include <vector>

namespace orv::trade {

struct HourListRange {
    int FirstHour = 0;  // "godz-dow-b"
    int LastHour = 23;  // "godz-dow-e"
};
HourListRange ReadHourListRange(store::TBiggerIniFile& settings);

// "hh:nn" every half hour from the first hour to the half hour after the
// last, at most 48; an hour outside 0..23 gives the whole day (logged).
util::TStringList HalfHourSlots(HourListRange range);

// The open document the bookings are looked for around.
struct BookingQuery {
    model::SectionCode Kind = model::SectionCode::kDeliveryNote;
    // Its key: the first six characters name its month.
    std::string Key{};
    DateTime IssueDate = 0;
    std::string Driver{};
};

struct SlotBooking {
    DateTime Time = 0;
    std::string Counterparty{};
};

// The bookings of one kind's header store: every other document of the
// month and issue day with a stored hour and a counterparty, and, when the
// kind has the driver field, the open document's driver (trimmed, case
// ignored).  A damaged hour or date is passed over (logged).
void CollectBookings(store::TBiggerIniFile& header, const BookingQuery& query, bool driverApplies,
                     std::vector<SlotBooking>& bookings);

// Each booking's slot "hh:nn" leaves the list when it is there, and
// "hh:nn <counterparty>" joins it; the list is sorted afterwards.
void MarkBookedSlots(util::TStringList& slots, const std::vector<SlotBooking>& bookings);

struct HourListSources {
    // A kind's header store; null: none.
    std::function<store::TBiggerIniFile*(model::SectionCode)> HeaderOf{};
    std::function<bool(model::SectionCode, HeaderField)> IsUsed{};
};

// The hour field's list: the slots, with the bookings of every document
// kind that has the hour field, unless the open kind has the driver field
// and no driver is typed.
util::TStringList BuildHourList(HourListRange range, const BookingQuery& query, const HourListSources& sources);

}  // namespace orv::trade
