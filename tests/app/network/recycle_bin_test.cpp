/*
 * Follows deleted entries through the recycle bin: from the deletion record into the bin's list
 * and entry file, through a save and reopening, and back into the stores and out to the other
 * peers. Further tests cover entry names that point outside the bin, a list that cannot be
 * written, and the removal of old entries by date.
 */
#include "app/recycle/recycle_bin.h"
#include "network_test_support.h"
#include "platform/win1250.h"
#include "util/dates/date_time.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace orv::literals;
using orv::app::RestoreResult;
using orv::app::TKosz;
using orv::model::SectionCode;
using orv::test::Installation;
using orv::test::TempDir;

TEST(RecycleBin, ADeletedDocumentComesBackHereAndTravels)
{
    TempDir shared("orv-shared");
    Installation a(shared.Path());
    Installation b(shared.Path());
    a.Faktury().WriteString("k1", "Nr", "1/2024");
    a.Faktpoz().WriteString("k1", "Nazwa", "Śruba"_w);

    // An empty Name with an OldName makes this change a deletion; the bin must receive the
    // document before its section goes.
    a.Network().RecordCardChange({.Kind = SectionCode::kSalesInvoice, .Name = "", .OldName = "k1"}, {});
    EXPECT_FALSE(a.Faktury().SectionExists("k1"));
    ASSERT_EQ(a.Bin().Count(), 1);
    EXPECT_EQ(a.Bin().Items().Item(0).Key, "k1");
    ASSERT_TRUE(a.Bin().Save());

    // The list survives a new start.
    TKosz reopened(a.Home() / "base", "");
    ASSERT_EQ(reopened.Count(), 1);
    EXPECT_EQ(reopened.Items().Item(0).FileName, a.Bin().Items().Item(0).FileName);

    int asked = 0;
    EXPECT_EQ(a.Bin().Restore(0, a.Network(), &a.Faktury(), {.Confirm = [&](auto&) { return ++asked > 0; }}),
              RestoreResult::kRestored);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(a.Faktury().ReadString("k1", "Nr", ""), "1/2024");
    EXPECT_EQ(a.Faktpoz().ReadString("k1", "Nazwa", ""), "Śruba"_w);
    b.Katalog().ReceiveScan();
    EXPECT_EQ(b.Faktury().ReadString("k1", "Nr", ""), "1/2024");

    // The number is in use again: replaced only when the user agrees.
    a.Faktury().WriteString("k1", "Nr", "other");
    // Restoring leaves the entry in the bin, so index 0 still names it. Declining the replacement
    // must leave the stored "other" untouched.
    EXPECT_EQ(a.Bin().Restore(0, a.Network(), &a.Faktury(), {.Replace = [](auto&) { return false; }}),
              RestoreResult::kDeclined);
    EXPECT_EQ(a.Faktury().ReadString("k1", "Nr", ""), "other");

    // The path is taken first, because the entry can no longer be asked for it once it is deleted.
    const fs::path file = a.Bin().EntryFile(a.Bin().Items().Item(0));
    a.Bin().DeleteItem(0);
    EXPECT_FALSE(fs::exists(file));
}

TEST(RecycleBin, EntryNamesThatLeaveTheBinAreRefused)
{
    TempDir home("orv-bin");
    TempDir shared("orv-shared");
    Installation peer(shared.Path());
    std::ofstream(home.Path() / "evil.dat") << "[Info]\r\nKart=1\r\nNazwa=k1\r\n";
    {
        TKosz bin(home.Path(), "");
        (void)bin.AddItem(SectionCode::kSalesInvoice, "k1");
        ASSERT_TRUE(bin.Save());
    }
    // A list whose entry names a file outside the bin.
    for (const std::string name : {"../evil", "/tmp/evil", "Evil", ""}) {
        // Each round reads the list saved above again, so Item(0) exists even though the round
        // before deleted it.
        TKosz bin(home.Path(), "");
        // Items() gives read access, so the cast plants in memory the name a tampered list would
        // supply.
        auto& item = const_cast<orv::app::TKoszRzecz&>(bin.Items().Item(0));
        item.FileName = name;
        EXPECT_TRUE(bin.EntryFile(item).empty()) << name;
        EXPECT_EQ(bin.Restore(0, peer.Network(), &peer.Faktury(), {}), RestoreResult::kRefused) << name;
        bin.DeleteItem(0);
        EXPECT_TRUE(fs::exists(home.Path() / "evil.dat"));
    }
    EXPECT_FALSE(peer.Faktury().SectionExists("k1"));
}

TEST(RecycleBin, AFailedListWriteKeepsTheOldList)
{
    TempDir home("orv-bin");
    TKosz bin(home.Path(), "abc");
    EXPECT_EQ(bin.ListFile(), home.Path() / "trash" / "trash.abc.lst");
    (void)bin.AddItem(SectionCode::kGoods, "a");
    ASSERT_TRUE(bin.Save());
    (void)bin.AddItem(SectionCode::kGoods, "b");
    // A directory that is not empty now occupies the list's name plus ".tmp", so no file can be
    // written there. Save must fail and leave the earlier list, with "a" alone, in place.
    fs::create_directories(bin.ListFile().string() + ".tmp/blocked");
    EXPECT_FALSE(bin.Save());
    TKosz reread(home.Path(), "abc");
    ASSERT_EQ(reread.Count(), 1);
    EXPECT_EQ(reread.Items().Item(0).Key, "a");
}

TEST(RecycleBin, PurgeKeepsEntriesYoungerThanTheDaysKept)
{
    TempDir home("orv-bin");
    orv::DateTime now = orv::util::EncodeDate(2024, 3, 20) + 0.5;
    TKosz bin(home.Path(), "", [&] { return now; });
    struct Case {
        int daysAgo;
        bool kept;
    } cases[] = {{14, false}, {13, true}, {20, false}, {0, true}};
    for (const Case& c : cases) {
        // The bin's clock reads now by reference, so each entry is dated by this line. Days count
        // by calendar date, not by hours passed: the entry of 14 days ago is 13.2 days old at the
        // purge (0.9 to 0.1 of a day) and still goes, while that of 13 days ago stays. The entry
        // of day 0 is even later than the purge time and stays too.
        now = orv::util::EncodeDate(2024, 3, 20) - c.daysAgo + 0.9;
        std::ofstream(bin.AddItem(SectionCode::kGoods, std::to_string(c.daysAgo))) << "x";
    }
    now = orv::util::EncodeDate(2024, 3, 20) + 0.1;
    bin.Purge(14);
    std::vector<std::string> kept;
    for (int i = 0; i < bin.Count(); ++i)
        kept.push_back(bin.Items().Item(i).Key);
    EXPECT_EQ(kept, (std::vector<std::string>{"13", "0"}));
}

}  // namespace
