/*
 * Builds the choice list of the hour field: free half-hour slots, with booked ones replaced by
 * entries that name the counterparty. BuildHourList drives the rest: HalfHourSlots gives the bare
 * slots, CollectBookings appends to one shared vector for each kind's store, and MarkBookedSlots
 * merges that vector into the list once at the end.
 */
#include "trade/documents/hour_slots.h"

#include "model/kind_traits.h"
#include "platform/log.h"
#include "store/company_settings.h"
#include "util/dates/times.h"
#include "util/errors.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

namespace orv::trade {

namespace {

// Packed digits are 32..131: no stored hour reads as this.
constexpr std::string_view kAbsent = "\x01";
constexpr size_t kMonthKeyLength = 6;

}  // namespace

HourListRange ReadHourListRange(store::TBiggerIniFile& settings)
{
    return {.FirstHour = store::CompanySettings(settings).Documents().FirstHour(),
            .LastHour = store::CompanySettings(settings).Documents().LastHour()};
}

util::TStringList HalfHourSlots(HourListRange range)
{
    util::TStringList slots;
    try {
        util::FillHalfHourList(slots, range.FirstHour, range.LastHour);
    } catch (const util::ConvertError& error) {
        platform::LogLine(std::string("HalfHourSlots: ") + error.what());
        util::FillHalfHourList(slots, 0, 23);
    }
    return slots;
}

void CollectBookings(store::TBiggerIniFile& header, const BookingQuery& query, bool driverApplies,
                     std::vector<SlotBooking>& bookings)
{
    // A key too short to hold a month gives no prefix to search by, so there is nothing to
    // collect.
    if (query.Key.size() < kMonthKeyLength)
        return;
    const std::string day = util::DateToPacked(query.IssueDate);
    const std::string driver = util::Trim(query.Driver);
    // Only sections starting with the open document's month are read. The packed issue dates are
    // compared as text, so a missing one, read as "", does not match the day.
    for (const auto& [section, issued] :
         header.ReadKeyOfSections(std::string_view(query.Key).substr(0, kMonthKeyLength), "DWyst", "")) {
        if (section == query.Key || issued != day)
            continue;
        if (driverApplies && !util::AnsiSameText(util::Trim(header.ReadString(section, "Kier", "")), driver))
            continue;
        // The marker default tells a missing hour from whatever text is stored under the key.
        const std::string hour = header.ReadString(section, "Godz", kAbsent);
        if (hour == kAbsent)
            continue;
        std::string counterparty = header.ReadString(section, "Odbior", "");
        if (counterparty.empty())
            continue;
        try {
            bookings.push_back({.Time = util::PackedToTime(hour), .Counterparty = std::move(counterparty)});
        } catch (const util::ConvertError& error) {
            platform::LogLine("CollectBookings: " + section + ": " + error.what());
        }
    }
}

void MarkBookedSlots(util::TStringList& slots, const std::vector<SlotBooking>& bookings)
{
    for (const SlotBooking& booking : bookings) {
        const std::string slot = util::FormatHourMinute(booking.Time);
        // Two bookings at 10:00 both get an entry: the first removes the bare "10:00", the second
        // no longer finds it and is just added. A booking at 10:15 removes no slot.
        if (const int at = slots.IndexOf(slot); at >= 0)
            slots.Delete(at);
        slots.Add(slot + " " + booking.Counterparty);
    }
    // Booked entries were appended at the end; as they begin with "hh:nn", sorting puts them back
    // among the slots.
    slots.Sort();
}

util::TStringList BuildHourList(HourListRange range, const BookingQuery& query, const HourListSources& sources)
{
    util::TStringList slots = HalfHourSlots(range);
    const auto used = [&sources](model::SectionCode kind, HeaderField field) {
        return sources.IsUsed && sources.IsUsed(kind, field);
    };
    // Without a driver there is nobody to compare bookings with, so the bare slots are returned.
    if (util::Trim(query.Driver).empty() && used(query.Kind, HeaderField::kDriver))
        return slots;
    std::vector<SlotBooking> bookings;
    for (const model::SectionCode kind : model::kDocumentCodes) {
        store::TBiggerIniFile* header = sources.HeaderOf ? sources.HeaderOf(kind) : nullptr;
        if (header && used(kind, HeaderField::kTimeRange))
            CollectBookings(*header, query, used(kind, HeaderField::kDriver), bookings);
    }
    MarkBookedSlots(slots, bookings);
    return slots;
}

}  // namespace orv::trade
