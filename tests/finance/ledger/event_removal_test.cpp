/*
 * Runs the removal of a ledger event against a temporary SQLite database and checks which
 * documents keep a copy of it. Documents point to their event by id in Zdarz; after a removal,
 * those of certain kinds hold the event's stored record in ZdarzK. StartRemoveEventThread begins
 * the search on a worker thread, and WaitForEventRemoval must return before the copies are
 * checked. One test writes to the invoices in between, and another gives the worker a path it
 * cannot open.
 */
#include "finance/ledger/event_removal.h"

#include "app/kinds/kind_maps.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "test_env.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using orv::model::SectionCode;

const std::string kRecord = "D1\x95Usunięte\x95";

// A company's database with a document of each kind that keeps documents,
// all of the removed event "D1", and one invoice of another event.
class EventRemovalTest : public ::testing::Test {
protected:
    EventRemovalTest() : database_(folder_.Path() / "data.db")
    {
        for (SectionCode kind :
             {SectionCode::kSalesInvoice, SectionCode::kReceipt, SectionCode::kDeliveryNote, SectionCode::kCostEstimate,
              SectionCode::kTransfer, SectionCode::kPurchase, SectionCode::kCorrection}) {
            // The same key serves each kind, as the documents are kept apart by the header store
            // of their kind.
            Header(kind).WriteString("202403A 1", "Zdarz", "D1");
            Header(kind).WriteString("202403A 1", "Nr", "1");
        }
        Header(SectionCode::kSalesInvoice).WriteString("202403A 2", "Zdarz", "S1");
        // Two more invoices of D1: one test moves invoice 3 to another event and leaves 4 as it
        // is.
        Header(SectionCode::kSalesInvoice).WriteString("202403A 3", "Zdarz", "D1");
        Header(SectionCode::kSalesInvoice).WriteString("202403A 4", "Zdarz", "D1");
    }

    orv::store::TSqliteBiggerIniFile& Header(SectionCode kind)
    {
        // A reference to the map slot, so that a store made on the first call is kept for later
        // ones.
        auto& store = stores_[kind];
        if (!store)
            store = std::make_unique<orv::store::TSqliteBiggerIniFile>(database_,
                                                                       std::string(
                                                                           orv::app::KindStoreNamesOf(kind).Header));
        return *store;
    }

    orv::finance::EventRemoval MakeRemoval()
    {
        // The callbacks capture this, so the removal must not outlive the fixture.
        return orv::finance::EventRemoval({.DatabaseFile = [this] { return folder_.Path() / "data.db"; },
                                           .Database = [this] { return &database_; },
                                           .HeaderStore = [this](SectionCode kind) -> orv::store::TBiggerIniFile* {
                                               // The check comes first because operator[] would add
                                               // an empty slot for a kind that has no store.
                                               return stores_.contains(kind) ? stores_[kind].get() : nullptr;
                                           }});
    }

    // The order of these members matters: the database file lies in the folder and the stores use
    // the database, so they are built in this order and destroyed in reverse.
    orv::test::TempDir folder_;
    orv::store::TSqliteFile database_;
    std::map<SectionCode, std::unique_ptr<orv::store::TSqliteBiggerIniFile>> stores_;
};

TEST_F(EventRemovalTest, InvoicesAndPurchasesKeepTheEventOthersAreLeftAlone)
{
    orv::finance::EventRemoval removal = MakeRemoval();
    removal.StartRemoveEventThread("D1", kRecord);
    removal.WaitForEventRemoval();
    EXPECT_FALSE(removal.Pending());

    for (SectionCode kind : {SectionCode::kSalesInvoice, SectionCode::kPurchase, SectionCode::kCorrection})
        EXPECT_EQ(Header(kind).ReadString("202403A 1", "ZdarzK", ""), kRecord) << static_cast<int>(kind);
    for (SectionCode kind :
         {SectionCode::kReceipt, SectionCode::kDeliveryNote, SectionCode::kCostEstimate, SectionCode::kTransfer})
        EXPECT_FALSE(Header(kind).ValueExists("202403A 1", "ZdarzK")) << static_cast<int>(kind);
    // This invoice belongs to S1, so a matching kind alone is not enough for a copy.
    EXPECT_FALSE(Header(SectionCode::kSalesInvoice).ValueExists("202403A 2", "ZdarzK"));
}

TEST_F(EventRemovalTest, WritesOfTheMainThreadWhileItRunsAreKept)
{
    orv::finance::EventRemoval removal = MakeRemoval();
    orv::store::TSqliteBiggerIniFile& invoices = Header(SectionCode::kSalesInvoice);
    // How far the worker gets before the writes below differs from run to run, so the expectations
    // must hold for every interleaving.
    removal.StartRemoveEventThread("D1", kRecord);
    // The main thread goes on writing while the worker reads: a document
    // saved, one given another event, one given this event's copy itself.
    invoices.WriteString("202403A 1", "Uwagi", "zapisane w trakcie");
    invoices.WriteString("202403A 3", "Zdarz", "S1");
    invoices.WriteString("202403A 5", "Nr", "5");
    removal.WaitForEventRemoval();

    EXPECT_EQ(invoices.ReadString("202403A 1", "Uwagi", ""), "zapisane w trakcie");
    EXPECT_EQ(invoices.ReadString("202403A 1", "ZdarzK", ""), kRecord);
    EXPECT_EQ(invoices.ReadString("202403A 3", "Zdarz", ""), "S1");
    // The worker may have found invoice 3 while it still belonged to D1. It belongs to S1 by the
    // end of the wait, so it must not receive D1's record.
    EXPECT_FALSE(invoices.ValueExists("202403A 3", "ZdarzK"));
    EXPECT_EQ(invoices.ReadString("202403A 4", "ZdarzK", ""), kRecord);
    EXPECT_EQ(invoices.ReadString("202403A 5", "Nr", ""), "5");

    // A second removal waits for nothing left over.
    removal.StartRemoveEventThread("S1", "S1\x95Sprzeda\x95");
    removal.WaitForEventRemoval();
    // Invoice 3 is now found under S1, the event it was given during the first removal, along with
    // invoice 2, which had S1 from the start.
    EXPECT_EQ(invoices.ReadString("202403A 3", "ZdarzK", ""), "S1\x95Sprzeda\x95");
    EXPECT_EQ(invoices.ReadString("202403A 2", "ZdarzK", ""), "S1\x95Sprzeda\x95");
}

TEST_F(EventRemovalTest, AWorkerThatCannotReadLeavesTheSearchToTheMainThread)
{
    // Only the path is wrong: its folder does not exist, and SQLite creates no folders. The open
    // database and the stores still work, so the search can be done through them.
    orv::finance::EventRemoval removal({.DatabaseFile = [this] { return folder_.Path() / "missing" / "data.db"; },
                                        .Database = [this] { return &database_; },
                                        .HeaderStore = [this](SectionCode kind) -> orv::store::TBiggerIniFile* {
                                            return stores_.contains(kind) ? stores_[kind].get() : nullptr;
                                        }});
    removal.StartRemoveEventThread("D1", kRecord);
    // The worker's failure does not reach the caller as an exception; the copy is in place once
    // this returns.
    removal.WaitForEventRemoval();
    EXPECT_EQ(Header(SectionCode::kPurchase).ReadString("202403A 1", "ZdarzK", ""), kRecord);
}

}  // namespace
