/*
 * Checks how goods records are put back when a document edit is dropped, and how they keep the
 * edit when the document is saved. A helper fills a store with three identical records and wires
 * the snapshot services to callbacks that append to plain lists. The table cases run on a fresh
 * helper: they take a snapshot, edit the record, then restore, settle or roll back. Records, log,
 * folder bracket, cache notices and pending count are compared afterwards. A snapshot holds what
 * the store had when it was taken, so it has to come before the edit.
 */
#include "trade/goods/goods_snapshots.h"

#include "store/text_ini_file.h"
#include "trade/goods/goods_save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orv::trade {
namespace {

using Lines = std::vector<std::string>;

// Two goods records as a document edit found them, a shared folder that is
// on or off, and what the snapshots told the stock log and the folder.
class Snapshots {
public:
    // The callbacks capture this, so the object has to stay where it was built; those of a copy
    // would still write to the first one's lists.
    explicit Snapshots(bool shared) : shared_(shared)
    {
        for (const char* name : {"Zestaw", "Komplet", "Inny"}) {
            store.WriteString(name, "jm", "szt.");
            store.WriteString(name, "sklad", "S1");
            store.WriteString(name, "dost", "D1");
            store.WriteString(name, "ostdost", "O1");
            store.WriteString(name, "Kateg", "K1");
        }
        changes = {.Active = [this] { return shared_; },
                   .Begin = [this](const std::string& name) { bracket.push_back("begin " + name); },
                   .End = [this](const std::string& name, const std::string&,
                                 const std::string&) { bracket.push_back("end " + name); }};
        snapshots.Services() = {.Goods = [this]() -> store::TBiggerIniFile* { return &store; },
                                .CardChanges = &changes,
                                .LogStockChange =
                                    [this](const std::string& name, const std::string& deliveries,
                                           const std::string& caller) {
                                        log.push_back(name + " " + deliveries + " " + caller);
                                    },
                                .Rewritten = [this](const std::string& name) { rewritten.push_back(name); }};
    }

    // What the components editor does to a record.
    void Edit(const std::string& name)
    {
        // Overwrites three keys, deletes one and adds one, so a full restore has to remove "uwagi"
        // as well as write old values back.
        store.WriteString(name, "sklad", "S2");
        store.WriteString(name, "dost", "D2");
        store.WriteString(name, "ostdost", "O2");
        store.DeleteKey(name, "Kateg");
        store.WriteString(name, "uwagi", "nowe");
    }

    // Lists the section as key=value lines in the order the store returns them, so a changed key
    // order fails the comparisons too.
    Lines Record(const std::string& name)
    {
        util::TStringList lines;
        store.ReadSectionValues(name, lines);
        Lines result;
        for (int i = 0; i < lines.Count(); ++i)
            result.push_back(lines[i]);
        return result;
    }

    // store and changes are declared ahead of snapshots because members are destroyed in reverse
    // order and the services of snapshots point at both.
    store::TTextIniFile store{""};
    GoodsCardChanges changes;
    GoodsSnapshots snapshots;
    Lines log, bracket, rewritten;

private:
    bool shared_;
};

TEST(GoodsSnapshots, AnAbandonedEditPutsBackWhatItChangedAndNothingElse)
{
    const Lines untouched = {"jm=szt.", "sklad=S1", "dost=D1", "ostdost=O1", "Kateg=K1"};
    // Fields a case leaves out are empty and still compared: a case without Bracket expects that
    // no begin or end was reported.
    struct Case {
        const char* What = "";
        bool Shared = false;
        std::function<void(Snapshots&)> Act{};
        Lines Zestaw{}, Inny{}, Log{}, Bracket{};
        size_t PendingAfter = 0;
    };
    const Case cases[] = {
        {.What = "abandoned: the record back, but the last delivery and the categories as they are",
         .Shared = false,
         .Act =
             [](Snapshots& s) {
                 s.snapshots.CacheGoodsSectionKeys("Zestaw");
                 s.Edit("Zestaw");
                 // A second snapshot of the name (other letter case) does not
                 // replace the first.
                 s.snapshots.CacheGoodsSectionKeys("ZESTAW");
                 // Brings back sklad=S1 and dost=D1 and removes "uwagi", while ostdost stays O2
                 // and the deleted "Kateg" stays away. D1 in the log shows that the snapshot from
                 // before the edit was used.
                 s.snapshots.RollBackPendingGoods(false);
             },
         .Zestaw = {"jm=szt.", "sklad=S1", "dost=D1", "ostdost=O2"},
         .Inny = untouched,
         .Log = {"Zestaw D1 TMain.PrzywrocTow"},
         .PendingAfter = 0},
        {.What = "abandoned with the shared folder on: the deliveries stay too",
         .Shared = true,
         .Act =
             [](Snapshots& s) {
                 s.snapshots.CacheGoodsSectionKeys("Zestaw");
                 s.Edit("Zestaw");
                 // With the folder on, dost ends as D2 instead of D1. The one restore logs twice,
                 // first D1 and then D2 under the second caller text.
                 s.snapshots.RollBackPendingGoods(false);
             },
         .Zestaw = {"jm=szt.", "sklad=S1", "dost=D2", "ostdost=O2"},
         .Inny = untouched,
         .Log = {"Zestaw D1 TMain.PrzywrocTow", "Zestaw D2 TMain.PrzywrocTow2"},
         .Bracket = {"begin Zestaw", "end Zestaw"},
         .PendingAfter = 0},
        {.What = "a change taken over from another installation is not undone",
         .Shared = true,
         .Act =
             [](Snapshots& s) {
                 s.snapshots.CacheGoodsSectionKeys("Zestaw");
                 s.snapshots.TakeGoodsSnapshot("Zestaw");
                 // Another installation's change arrives through the folder.
                 s.store.WriteString("Zestaw", "jm", "kpl.");
                 // Has to reach both the pending and the single snapshot. With jm=szt. left in
                 // either, the restore or the later rollback would write it over the kpl. that
                 // came from outside.
                 s.snapshots.RefreshGoodsSnapshots("zestaw");
                 s.Edit("Zestaw");
                 // Uses the single snapshot and leaves the pending one in place, so the second
                 // edit can still be rolled back. Hence two rounds in the log.
                 EXPECT_TRUE(s.snapshots.RestoreGoodsSnapshot("Zestaw"));
                 EXPECT_EQ(s.Record("Zestaw"), (Lines{"jm=kpl.", "sklad=S1", "dost=D2", "ostdost=O2"}));
                 s.Edit("Zestaw");
                 s.snapshots.RollBackPendingGoods(false);
             },
         .Zestaw = {"jm=kpl.", "sklad=S1", "dost=D2", "ostdost=O2"},
         .Inny = untouched,
         .Log = {"Zestaw D1 TMain.PrzywrocTow", "Zestaw D2 TMain.PrzywrocTow2", "Zestaw D1 TMain.PrzywrocTow",
                 "Zestaw D2 TMain.PrzywrocTow2"},
         .Bracket = {"begin Zestaw", "end Zestaw", "begin Zestaw", "end Zestaw"},
         .PendingAfter = 0},
        {.What = "the document saved: its goods and the folder mates of its replacement keep the edit",
         .Shared = false,
         .Act =
             [](Snapshots& s) {
                 for (const char* name : {"Zestaw", "Komplet", "Inny"}) {
                     s.snapshots.CacheGoodsSectionKeys(name);
                     s.Edit(name);
                 }
                 // Ties Komplet to Zestaw. The saved list names just Zestaw, so without this link
                 // Komplet would be put back like Inny.
                 s.snapshots.RememberReplacement("Zestaw", {"Komplet"});
                 util::TStringList saved;
                 saved.Add("zestaw");
                 // Matches "zestaw" regardless of case, keeps the edits of Zestaw and Komplet, and
                 // puts Inny back at once. It also forgets the replacement and empties the pending
                 // snapshots.
                 s.snapshots.SettlePendingGoods(saved);
                 EXPECT_EQ(s.snapshots.ReplacedWith("Zestaw"), nullptr);
                 EXPECT_EQ(s.Record("Komplet"), (Lines{"jm=szt.", "sklad=S2", "dost=D2", "ostdost=O2", "uwagi=nowe"}));
                 // The end of the edit finds nothing more to put back.
                 s.snapshots.RollBackPendingGoods(false);
             },
         .Zestaw = {"jm=szt.", "sklad=S2", "dost=D2", "ostdost=O2", "uwagi=nowe"},
         .Inny = {"jm=szt.", "sklad=S1", "dost=D1", "ostdost=O2"},
         .Log = {"Inny D1 TMain.PrzywrocTow"},
         .PendingAfter = 0},
        {.What = "the single snapshot answers only for its own name, and not once dropped",
         .Shared = false,
         .Act =
             [](Snapshots& s) {
                 // This snapshot is not counted among the pending ones, so the case expects
                 // PendingAfter 0.
                 s.snapshots.TakeGoodsSnapshot("Inny");
                 s.Edit("Inny");
                 EXPECT_FALSE(s.snapshots.RestoreGoodsSnapshot("Zestaw"));
                 s.snapshots.DropGoodsSnapshot();
                 EXPECT_FALSE(s.snapshots.RestoreGoodsSnapshot("Inny"));
             },
         .Zestaw = untouched,
         .Inny = {"jm=szt.", "sklad=S2", "dost=D2", "ostdost=O2", "uwagi=nowe"},
         .PendingAfter = 0},
        {.What = "restoring one name leaves the snapshots kept",
         .Shared = false,
         .Act =
             [](Snapshots& s) {
                 s.snapshots.CacheGoodsSectionKeys("Zestaw");
                 s.snapshots.CacheGoodsSectionKeys("Inny");
                 s.Edit("Zestaw");
                 s.Edit("Inny");
                 // Puts Inny back but does not use up its snapshot, so two are still pending and
                 // Zestaw keeps its edit.
                 s.snapshots.RestorePendingGoods("INNY");
             },
         .Zestaw = {"jm=szt.", "sklad=S2", "dost=D2", "ostdost=O2", "uwagi=nowe"},
         .Inny = {"jm=szt.", "sklad=S1", "dost=D1", "ostdost=O2"},
         .Log = {"Inny D1 TMain.PrzywrocTow"},
         .PendingAfter = 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Snapshots s(c.Shared);
        c.Act(s);
        EXPECT_EQ(s.Record("Zestaw"), c.Zestaw);
        EXPECT_EQ(s.Record("Inny"), c.Inny);
        EXPECT_EQ(s.log, c.Log);
        EXPECT_EQ(s.bracket, c.Bracket);
        EXPECT_EQ(s.snapshots.Pending().size(), c.PendingAfter);
        // Every record put back has its "sklad" cache told.
        const auto restores = std::count_if(c.Log.begin(), c.Log.end(), [](const std::string& line) {
            // The second line of a shared restore ends in TMain.PrzywrocTow2 and does not match,
            // so the case with four log lines counts two restores.
            return line.ends_with("TMain.PrzywrocTow");
        });
        EXPECT_EQ(static_cast<std::ptrdiff_t>(s.rewritten.size()), restores);
    }
}

// Makes sure the folder bracket is closed even when the stock log throws in the middle of a
// restore.
TEST(GoodsSnapshots, AFailedRestoreClosesTheFolderBracketAndIsRaised)
{
    Snapshots s(true);
    s.snapshots.CacheGoodsSectionKeys("Zestaw");
    // Replaced after the snapshot is taken, so the failure comes from the rollback, which logs
    // even though the record was not edited.
    s.snapshots.Services().LogStockChange = [](const std::string&, const std::string&, const std::string&) {
        throw std::runtime_error("log full");
    };
    EXPECT_THROW(s.snapshots.RollBackPendingGoods(false), std::runtime_error);
    EXPECT_EQ(s.bracket, (Lines{"begin Zestaw", "end Zestaw"}));
}

}  // namespace
}  // namespace orv::trade
