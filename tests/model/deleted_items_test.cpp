/*
 * Checks how names of deleted entries are remembered, found again, expired after fourteen days and
 * kept in the settings. Plain entries expire by age alone, while task entries can be held back
 * until their deletion has been sent. The register ties this together: it hands out one list per
 * section, reads it on first use, and on closing purges the lists it handed out and writes them
 * back under the section's number. Times are passed in throughout the expiry tests, so results do
 * not depend on the day of the run.
 */
#include "model/deleted_items.h"

#include "model_test_support.h"
#include "util/dates/date_time.h"

#include <gtest/gtest.h>

#include <string>

using namespace orv::model;
using orv::DateTime;
using orv::model::test::SettingsDatabase;
using orv::util::EncodeDate;
using orv::util::EncodeTime;

namespace {

const DateTime kNow = EncodeDate(2024, 3, 20) + EncodeTime(12, 0, 0, 0);

// A negative argument gives a time after kNow.
DateTime DaysAgo(double days) { return kNow - days; }

constexpr double kHour = 1.0 / 24;

}  // namespace

TEST(DeletedItems, EntriesExpireAfterFourteenWholeDays)
{
    struct Case {
        double daysAgo;
        bool expired;
    };
    const Case cases[] = {
        {0, false},  {13 + 23 * kHour, false},    {14, true},
        {30, true},  {-(13 + 23 * kHour), false},  // a clock set back: the difference counts either way
        {-14, true},
    };
    // Age is cut to whole days before it is compared: 13 days and 23 hours count as 13 and stay,
    // exactly 14 expire.
    for (const Case& c : cases) {
        TUsuniety entry;
        entry.DeletedAt = DaysAgo(c.daysAgo);
        EXPECT_EQ(entry.IsExpired(kNow), c.expired) << c.daysAgo;
    }
}

TEST(DeletedItems, UnsentDeletionOfAnExchangedTaskStays)
{
    struct Case {
        double daysAgo;
        const char* externalId;
        bool sent;
        bool expired;
    };
    // An entry with an external id that has not been sent stays whatever its age, here 30 days.
    // Once it is sent, or if it never had an id, the fourteen-day rule applies again.
    const Case cases[] = {
        {30, "ev1", false, false}, {30, "ev1", true, true}, {13, "ev1", true, false},
        {14, "", false, true},     {13, "", false, false},
    };
    for (const Case& c : cases) {
        TUsunieteZadanie entry;
        entry.DeletedAt = DaysAgo(c.daysAgo);
        entry.ExternalId = c.externalId;
        entry.Sent = c.sent;
        EXPECT_EQ(entry.IsExpired(kNow), c.expired) << c.daysAgo << " " << c.externalId << " " << c.sent;
    }
}

TEST(DeletedItems, ListAddsFindsAndPurges)
{
    TUsunieteLista list;
    // The expired entries stand on both sides of the recent one, so the purge has to remove the
    // first and the last item without skipping any.
    list.Add("old", DaysAgo(20));
    TUsuniety* recent = list.Add("Recent", DaysAgo(1));
    list.Add("older", DaysAgo(15));
    EXPECT_EQ(recent->Name, "Recent");
    EXPECT_EQ(recent->DeletedAt, DaysAgo(1));
    EXPECT_FALSE(recent->Flag);

    EXPECT_EQ(list.FindByName("Recent"), recent);
    EXPECT_EQ(list.FindByName("recent"), nullptr);
    EXPECT_EQ(list.FindByName("none"), nullptr);

    list.PurgeExpired(kNow);
    ASSERT_EQ(list.Count(), 1);
    // The same object survives, so a pointer to a remaining entry stays valid across a purge.
    EXPECT_EQ(list.GetItem(0), recent);
}

TEST(DeletedItems, StoredFormOfBothListKinds)
{
    // The characters of a packed time are its parts plus 32: "-M)" is 45, 77, 41, which gives
    // 13:45:09. The 500 milliseconds are set to show that they get lost.
    const DateTime at = EncodeDate(2024, 3, 5) + EncodeTime(13, 45, 9, 500);
    TUsunieteLista plain;
    plain.Add("abc", at)->Flag = true;
    plain.Add("d", at);
    // Name, packed date-time (milliseconds dropped), flag.
    EXPECT_EQ(plain.GetAsString(), "abc\x95"
                                   "48#%-M)\x95 \x96"
                                   "d\x95"
                                   "48#%-M)\x95");

    TUsunieteZadaniaLista tasks;
    // Add returns the base type; the cast holds because a task list creates task entries.
    auto* task = static_cast<TUsunieteZadanie*>(tasks.Add("k1", at));
    task->ExternalId = "ev";
    task->TaskTime = EncodeDate(2024, 3, 4);
    task->Sent = true;
    // The task's own fields follow those of the base entry. The unset flag is an empty field,
    // which is why two separators stand side by side before "ev".
    EXPECT_EQ(tasks.GetAsString(), "k1\x95"
                                   "48#%-M)\x95\x95"
                                   "ev\x95"
                                   "48#$   \x95 ");

    TUsunieteZadaniaLista loaded;
    loaded.SetAsString(tasks.GetAsString());
    ASSERT_EQ(loaded.Count(), 1);
    const TUsunieteZadanie* back = loaded.GetItem(0);
    EXPECT_EQ(back->Name, "k1");
    EXPECT_EQ(back->DeletedAt, EncodeDate(2024, 3, 5) + EncodeTime(13, 45, 9, 0));
    EXPECT_EQ(back->ExternalId, "ev");
    EXPECT_EQ(back->TaskTime, EncodeDate(2024, 3, 4));
    EXPECT_TRUE(back->Sent);
    EXPECT_EQ(loaded.FindByExternalId("ev"), back);
    EXPECT_EQ(loaded.FindByExternalId("EV"), nullptr);
}

TEST(DeletedItems, RegisterReadsOnFirstUseAndWritesBackOnClose)
{
    SettingsDatabase db;
    auto& settings = db.Settings();
    {
        TUsunieteKartoteki bin(settings);
        TUsunieteLista& tasks = bin.ListFor(SectionCode::kTask);
        EXPECT_NE(dynamic_cast<TUsunieteZadaniaLista*>(&tasks), nullptr);
        EXPECT_EQ(dynamic_cast<TUsunieteZadaniaLista*>(&bin.ListFor(SectionCode::kCompanies)), nullptr);
        // A second request gives the same list, so changes made through either reference end up in
        // one place.
        EXPECT_EQ(&bin.ListFor(SectionCode::kTask), &tasks);

        auto* exchanged = static_cast<TUsunieteZadanie*>(tasks.Add("t1", DaysAgo(30)));
        exchanged->ExternalId = "ev1";
        tasks.Add("t2", DaysAgo(30));
        tasks.Add("t3", DaysAgo(2));
        bin.ListFor(SectionCode::kCompanies).Add("Firma", DaysAgo(14));
        // With kNow given, t2 and the company expire, t1 is held back as unsent and t3 is two days
        // old.
        bin.Close(kNow);
    }
    // The expired entries are gone; the company list became empty, so its
    // key is removed.
    EXPECT_FALSE(settings.ValueExists("usuniete", "150"));
    ASSERT_TRUE(settings.ValueExists("usuniete", "153"));

    // A list stored but not asked for during a run is left as it is.
    settings.WriteString("usuniete", "1",
                         "x\x95"
                         "48#%-M)\x95");
    {
        TUsunieteKartoteki bin(settings);
        TUsunieteZadaniaLista& tasks = static_cast<TUsunieteZadaniaLista&>(bin.ListFor(SectionCode::kTask));
        ASSERT_EQ(tasks.Count(), 2);
        EXPECT_EQ(tasks.GetItem(0)->Name, "t1");
        EXPECT_EQ(tasks.GetItem(1)->Name, "t3");
        // Marking t1 as sent lifts the hold, so this Close drops it and t3 is left alone.
        tasks.FindByExternalId("ev1")->Sent = true;
        bin.Close(kNow);
    }
    // The entry is dated 5 March, more than fourteen days before kNow, and still stays: a list
    // that was never requested is neither purged nor rewritten.
    EXPECT_EQ(settings.ReadString("usuniete", "1", ""), "x\x95"
                                                        "48#%-M)\x95");
    {
        TUsunieteKartoteki bin(settings);
        EXPECT_EQ(bin.ListFor(SectionCode::kTask).Count(), 1);
        // Thirteen days later t3 is 15 days old. It was the last entry, so the key goes too.
        bin.Close(kNow + 13);
    }
    EXPECT_FALSE(settings.ValueExists("usuniete", "153"));
}

TEST(DeletedItems, DestroyingTheRegisterWritesItsLists)
{
    SettingsDatabase db;
    {
        TUsunieteKartoteki bin(db.Settings());
        // Close is not called here; the destructor alone has to write the list at the end of the
        // block.
        bin.ListFor(SectionCode::kGoods).Add("Śruba");
    }
    TUsunieteKartoteki bin(db.Settings());
    ASSERT_EQ(bin.ListFor(SectionCode::kGoods).Count(), 1);
    EXPECT_EQ(bin.ListFor(SectionCode::kGoods).GetItem(0)->Name, "Śruba");
}
