/*
 * Checks the list of half-hour times offered on a delivery note and how the bookings of other
 * notes appear in it. HalfHourSlots makes the plain times from a range of hours, MarkBookedSlots
 * puts booked times with their counterparty among them, and BuildHourList gives the finished list
 * for an open document by looking through the stored headers. The fixture writes notes to a
 * company store, builds the list for one fixed open note and compares the texts.
 */
#include "trade/documents/hour_slots.h"

#include "platform/win1250.h"
#include "util/records/packed_record.h"

#include "trade_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

// A plain vector lets the tests compare and print whole lists.
std::vector<std::string> Items(const util::TStringList& list) { return list.ToVector(); }

TEST(HalfHourSlots, RunFromTheFirstToTheHalfHourAfterTheLast)
{
    // The default range covers the whole day: 24 hours of two slots make 48.
    const util::TStringList day = HalfHourSlots({});
    ASSERT_EQ(day.Count(), 48);
    EXPECT_EQ(day[0], "00:00");
    EXPECT_EQ(day[47], "23:30");

    // Both end hours count, so 8 to 16 is nine hours and 18 slots, the last of them at 16:30.
    const util::TStringList work = HalfHourSlots({.FirstHour = 8, .LastHour = 16});
    ASSERT_EQ(work.Count(), 18);
    EXPECT_EQ(work[0], "08:00");
    EXPECT_EQ(work[17], "16:30");

    // A stored hour outside the day gives the whole day.
    EXPECT_EQ(HalfHourSlots({.FirstHour = 8, .LastHour = 30}).Count(), 48);
}

TEST(HalfHourSlots, ReadTheirHoursFromTheSettings)
{
    test::CompanyStores db;
    // With nothing stored the range is the whole day, 0 to 23.
    EXPECT_EQ(ReadHourListRange(db.settings).FirstHour, 0);
    EXPECT_EQ(ReadHourListRange(db.settings).LastHour, 23);
    db.settings.WriteInteger("inne", "godz-dow-b", 8);
    db.settings.WriteInteger("inne", "godz-dow-e", 16);
    EXPECT_EQ(HalfHourSlots(ReadHourListRange(db.settings)).Count(), 18);
}

// Delivery notes of March 2024 in one store; the open one is "2024031/2024",
// issued on 5 March, driver "Jan".
class BookingsTest : public testing::Test {
protected:
    // A negative hour leaves the "Godz" key out altogether, which is how a note without an hour is
    // made here.
    void Note(const std::string& key, int day, const char* driver, int hour, int minute, const char* counterparty)
    {
        db_.header.WriteString(key, "DWyst", util::DateToPacked(util::EncodeDate(2024, 3, day)));
        db_.header.WriteString(key, "Kier", driver);
        if (hour >= 0)
            db_.header.WriteString(key, "Godz", util::TimeToPacked(util::EncodeTime(hour, minute, 0, 0)));
        db_.header.WriteString(key, "Odbior", counterparty);
    }
    util::TStringList List(bool driverApplies = true, const std::string& driver = "Jan")
    {
        // The range and the open note stay fixed; a test varies just the driver and whether the
        // driver field applies. Kinds other than the delivery note get a null store and no used
        // fields, so bookings can come from delivery notes alone.
        return BuildHourList({.FirstHour = 8, .LastHour = 16},
                             {.Kind = SectionCode::kDeliveryNote,
                              .Key = "2024031/2024",
                              .IssueDate = util::EncodeDate(2024, 3, 5),
                              .Driver = driver},
                             {.HeaderOf = [this](SectionCode kind) -> store::TBiggerIniFile* {
                                  return kind == SectionCode::kDeliveryNote ? &db_.header : nullptr;
                              },
                              .IsUsed =
                                  [driverApplies](SectionCode kind, HeaderField field) {
                                      return kind == SectionCode::kDeliveryNote &&
                                             (field == HeaderField::kTimeRange ||
                                              (field == HeaderField::kDriver && driverApplies));
                                  }});
    }

    test::CompanyStores db_;
};

TEST_F(BookingsTest, ABookedHalfHourShowsItsCounterpartyInItsPlace)
{
    // Blanks around the name and its case do not count, so " jan " is the same driver as "Jan".
    Note("2024032/2024", 5, " jan ", 10, 30, "ABC");
    const std::vector<std::string> items = Items(List());
    ASSERT_EQ(items.size(), 18U);
    // From 08:00 to 10:30 is five half hours, hence index 5. The booked text takes the place of
    // the plain one, so the list keeps its 18 items.
    EXPECT_EQ(items[5], "10:30 ABC");
    EXPECT_EQ(std::count(items.begin(), items.end(), "10:30"), 0);
}

TEST_F(BookingsTest, ABookingBetweenSlotsIsAddedAndRemovesNothing)
{
    // 10:15 matches no slot, so nothing is replaced: 18 items become 19, and the free times on
    // both sides stay on offer.
    Note("2024032/2024", 5, "Jan", 10, 15, "ABC");
    const std::vector<std::string> items = Items(List());
    ASSERT_EQ(items.size(), 19U);
    EXPECT_EQ(items[4], "10:00");
    EXPECT_EQ(items[5], "10:15 ABC");
    EXPECT_EQ(items[6], "10:30");
}

TEST_F(BookingsTest, OnlyOtherDocumentsOfTheDayDriverAndMonthWithHourAndCounterpartyBook)
{
    // These notes each miss one condition, so a booking that slipped into the list would name the
    // rule that failed by its counterparty.
    Note("2024031/2024", 5, "Jan", 9, 0, "SELF");     // the open document
    Note("2024033/2024", 6, "Jan", 9, 30, "DAY");     // another day
    Note("2024034/2024", 5, "Piotr", 11, 0, "DRV");   // another driver
    Note("2024035/2024", 5, "Jan", -1, 0, "NOHOUR");  // no hour stored
    Note("2024036/2024", 5, "Jan", 12, 0, "");        // no counterparty
    // The date is still 5 March; it is the month inside the key, 202404 against 202403, that keeps
    // this note out.
    Note("2024041/2024", 5, "Jan", 13, 0, "MONTH");   // another month
    // Written key by key because Note can store only a properly packed hour.
    db_.header.WriteString("2024037/2024", "DWyst", util::DateToPacked(util::EncodeDate(2024, 3, 5)));
    db_.header.WriteString("2024037/2024", "Kier", "Jan");
    db_.header.WriteString("2024037/2024", "Godz", "\x7f\x7f\x7f");  // damaged
    db_.header.WriteString("2024037/2024", "Odbior", "BAD");
    EXPECT_EQ(Items(List()), Items(HalfHourSlots({.FirstHour = 8, .LastHour = 16})));
}

TEST_F(BookingsTest, DriverCountsOnlyWhereTheFieldApplies)
{
    // Another driver's note books here because the field does not apply, so names are not
    // compared. It stands at index 6, six half hours after 08:00.
    Note("2024034/2024", 5, "Piotr", 11, 0, "DRV");
    EXPECT_EQ(Items(List(false, "")).size(), 18U);
    EXPECT_EQ(Items(List(false, ""))[6], "11:00 DRV");
    // With the field applying and empty: the slots alone.
    EXPECT_EQ(Items(List(true, " ")), Items(HalfHourSlots({.FirstHour = 8, .LastHour = 16})));
}

// Three bookings of the same time replace one plain slot, so two items become four. Polish order
// puts Ł before Z and Ż after it; by their Windows-1250 bytes both letters would come after Z, and
// "Zebra" would be first.
TEST(MarkBookedSlots, SortsInTheTextOrderOfTheLocale)
{
    util::TStringList slots;
    slots.Add("10:00");
    slots.Add("10:30");
    MarkBookedSlots(slots, {{.Time = util::EncodeTime(10, 0, 0, 0), .Counterparty = "Żuk"_w},
                            {.Time = util::EncodeTime(10, 0, 0, 0), .Counterparty = "Łania"_w},
                            {.Time = util::EncodeTime(10, 0, 0, 0), .Counterparty = "Zebra"}});
    EXPECT_EQ(Items(slots), (std::vector<std::string>{"10:00 Łania"_w, "10:00 Zebra", "10:00 Żuk"_w, "10:30"}));
}

}  // namespace
}  // namespace orv::trade
