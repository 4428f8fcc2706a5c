/*
 * Runs batches of save, mark and delete over four stored invoices and checks each document
 * afterwards. RunBatch gets the selected row texts and works through the host, which lists its
 * rows, opens an entry, lets events run and performs the action on the open entry. A stop reaches
 * the run as an exception from a progress report or as a flag raised while events are processed.
 * BatchCompany saves the invoices, keeps a dump of the stores as the baseline, and tells whether a
 * document is untouched, saved whole, marked or gone.
 */
#include "trade/selection/multiple_selection.h"

#include "trade/commands/document_deletion.h"
#include "trade/documents/document_loader.h"
#include "trade/documents/document_saver.h"
#include "trade/documents/header_fields.h"
#include "util/dates/date_time.h"

#include "trade_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace orv::trade {
namespace {

using model::SectionCode;

struct AllFields : HeaderFieldRules {
    bool IsHeaderFieldUsed(SectionCode, HeaderField) const override { return true; }
};

// Stops when told to, at the report of the step given (from 0).
class StoppingProgress : public util::ProgressReporter {
public:
    // The text is recorded before the throw, so an interrupted step still appears in shown.
    // stopped may also have been set from outside, and then the next report throws whatever its
    // position.
    void Report(const std::string& text, int position) override
    {
        shown.push_back(text);
        if (position == stopAt)
            stopped = true;
        if (stopped)
            throw util::SilentAbort();
    }
    bool StopRequested() const override { return stopped; }
    std::vector<std::string> shown;
    // -1 matches no step, as positions count from 0.
    int stopAt = -1;
    bool stopped = false;
};

class EraseRemover : public CardRemover {
public:
    explicit EraseRemover(const DocumentStores& stores) : stores_(stores) {}
    void RemoveCard(SectionCode, const std::string& key) override
    {
        stores_.Header->EraseSection(key);
        stores_.Positions->EraseSection(key);
    }

private:
    // A copy of the struct of store pointers, so an erase reaches the same stores that the host
    // and the checks use.
    DocumentStores stores_;
};

// The entry list and the editor over real stores: an entry opens by loading
// its record; saving it again gives it a new counterparty and one more
// position, written by the document save in one transaction.
class StoreBatchHost : public BatchHost {
public:
    // The context, events and prompts are held by reference and must outlive the host; options set
    // in the context later are seen here too.
    StoreBatchHost(const DocumentRecordContext& context, const DocumentStores& stores, DocumentEvents& events,
                   util::UserPrompts& prompts)
        : context_(context), stores_(stores), events_(events), prompts_(prompts)
    {}

    // A counter and not a flag, so a begin without its end, or one end too many, leaves it away
    // from zero.
    void BeginBatch(BatchMode) override { ++batch; }
    void EndBatch(BatchMode) override { --batch; }
    // Rows are built from keys on each call, so a deleted document is gone from the next answer.
    // Key 2024031/2024 loses its first six characters and shows as "nr 1/2024".
    std::vector<std::string> EntryRows() const override
    {
        std::vector<std::string> rows;
        for (const std::string& key : keys)
            rows.push_back("nr " + key.substr(6));
        return rows;
    }
    // row must be a valid index into keys as they are now; it isn't checked, and a deletion shifts
    // the rows after it.
    void OpenEntry(int row) override
    {
        open = keys[static_cast<size_t>(row)];
        justOpened = true;
    }
    bool EditorShown() const override { return !open.empty(); }
    void CloseEditor() override { open.clear(); }
    void DeleteOpen() override
    {
        EraseRemover remover(stores_);
        RemoveStoredDocument(context_, stores_, open, &events_, remover);
        // open must be in keys, since the result of find is erased unchecked. It is cleared last
        // because the removal and this search both need it.
        keys.erase(std::find(keys.begin(), keys.end(), open));
        open.clear();
    }
    // The result of the save isn't passed on, so a save that fails looks to the run like a
    // finished entry.
    void SaveOpen() override
    {
        DocumentRecord record = LoadDocument(context_, *stores_.Header, stores_.Positions, open, {}).Record;
        record.Counterparty = "Nowa";
        record.Positions.push_back({.Name = "Dodana", .Price = Currency::FromUnits(1), .VatLabel = "23 %"});
        // Key and OldKey are both the open key, so the document is replaced in its own sections.
        const DocumentSaveRequest request{.Context = context_, .Key = open, .OldKey = open, .Number = open.substr(6)};
        (void)SaveDocument(stores_, {.Events = &events_, .Prompts = &prompts_}, request, record);
    }
    void MarkOpenCurrent() override { stores_.Header->WriteBool(open, "Biez", true); }
    // The hook lets a test act between the opening of an entry and the action on it.
    void ProcessEvents() override
    {
        if (onEvents)
            onEvents();
    }

    std::vector<std::string> keys;
    std::string open;
    // Set by an opening, cleared by the test at the next ProcessEvents.
    bool justOpened = false;
    int batch = 0;
    std::function<void()> onEvents;

private:
    const DocumentRecordContext& context_;
    DocumentStores stores_;
    DocumentEvents& events_;
    util::UserPrompts& prompts_;
};

// A company with four stored invoices of March 2024, each with two
// positions, listed in the entry list.
class BatchCompany {
public:
    BatchCompany()
    {
        // host was built before this body runs and holds context_ by reference, so the values set
        // here reach it.
        context_.Kind = SectionCode::kSalesInvoice;
        context_.Fields = &fields_;
        context_.Rates = &rates_;
        context_.Options.PriceNameCount = 3;
        events_.Subscribe(listener);
        for (int i = 1; i <= 4; ++i) {
            const std::string key = "202403" + std::to_string(i) + "/2024";
            DocumentRecord record;
            record.IssueDate = util::EncodeDate(2024, 3, i);
            record.Counterparty = "Firma " + std::to_string(i);
            record.Positions = {{.Name = "Kawa", .Price = Currency::FromUnits(10), .VatLabel = "23 %"},
                                {.Name = "Herbata", .Price = Currency::FromUnits(5), .VatLabel = "8 %"}};
            const DocumentSaveRequest request{.Context = context_, .Key = key, .Number = key.substr(6)};
            // The && skips the remaining saves after a first failure and keeps saved_ false, which
            // Ready reports.
            saved_ = saved_ && SaveDocument(Stores(), {.Events = &events_, .Prompts = &prompts}, request, record).Saved;
            host.keys.push_back(key);
        }
        // A copy that stays at four entries while deletions shorten host.keys, so tests can still
        // ask about deleted documents.
        keys = host.keys;
        before_ = db_.Dump();
    }
    // listener is declared after events_ and so destroyed before it; unsubscribing here keeps
    // events_ from holding on to a listener that is gone.
    ~BatchCompany() { events_.Unsubscribe(listener); }
    bool Ready() const { return saved_; }

    DocumentStores Stores()
    {
        return {.Database = &db_.Database(),
                .Header = &db_.header,
                .Positions = &db_.positions,
                .Settings = &db_.settings,
                .Companies = &db_.companies};
    }
    std::vector<std::string> AllRows() const { return host.EntryRows(); }

    // Lines is empty for a key found in neither dump, so two missing documents also compare equal.
    // Ready has to hold for the answer to mean anything.
    bool Untouched(const std::string& key) { return Lines(db_.Dump(), key) == Lines(before_, key); }
    // The whole new state of a document saved again: the new counterparty
    // and all three positions.
    bool SavedWhole(const std::string& key)
    {
        const DocumentRecord r = LoadDocument(context_, db_.header, &db_.positions, key, {}).Record;
        return r.Counterparty == "Nowa" && r.Positions.size() == 3 && r.Positions[2].Name == "Dodana";
    }
    bool Marked(const std::string& key) { return db_.header.KeyExists(key, "Biez"); }
    bool Gone(const std::string& key) { return !db_.header.SectionExists(key) && !db_.positions.SectionExists(key); }

private:
    // The lines of the document's sections in both stores.
    static std::vector<std::string> Lines(const std::map<std::string, std::vector<std::string>>& dump,
                                          const std::string& key)
    {
        std::vector<std::string> lines;
        for (const char* store : {"faktury/", "faktpoz/"})
            if (auto it = dump.find(store + key); it != dump.end())
                lines.insert(lines.end(), it->second.begin(), it->second.end());
        return lines;
    }

    AllFields fields_;
    VatRateList rates_;
    DocumentRecordContext context_;
    test::CompanyStores db_;
    DocumentEvents events_;
    std::map<std::string, std::vector<std::string>> before_;
    bool saved_ = true;

public:
    test::RecordingListener listener;
    test::RecordingPrompts prompts;
    // Must stay below context_, db_, events_ and prompts: members are built in the order of
    // declaration, and this initializer uses all four.
    StoreBatchHost host{context_, Stores(), events_, prompts};
    std::vector<std::string> keys;
    StoppingProgress progress;

    // For a host of the test's own.
    const DocumentRecordContext& Context() const { return context_; }
    DocumentEvents& Events() { return events_; }
};

TEST(BatchRun, StopLeavesEveryDocumentWholeOrUntouched)
{
    const struct {
        BatchMode mode;
        // Where the stop comes: at the report of a step, or while the
        // windows answer after the entry of that step was opened.
        int stopAtReport;
        int stopAfterOpening;
        // Also the index of the first document that must be untouched. A stop at report 2 comes
        // before the third entry is changed, so two are done; a stop after opening 1 comes before
        // that entry is acted on, so only entry 0 counts.
        int done;
    } cases[] = {
        {BatchMode::kSave, 2, -1, 2},        {BatchMode::kSave, -1, 1, 1},        {BatchMode::kSave, 0, -1, 0},
        {BatchMode::kMarkCurrent, 3, -1, 3}, {BatchMode::kMarkCurrent, -1, 2, 2}, {BatchMode::kDelete, 2, -1, 2},
        {BatchMode::kDelete, -1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << ", stop at report " << c.stopAtReport
                                        << ", after opening " << c.stopAfterOpening);
        BatchCompany company;
        ASSERT_TRUE(company.Ready());
        company.progress.stopAt = c.stopAtReport;
        // Starts at -1 so that the first opening counts as 0, like the steps; a stopAfterOpening
        // of -1 is then never met.
        int opened = -1;
        // This only raises the flag; the run has to notice it before it acts on the open entry.
        company.host.onEvents = [&] {
            // The first call after each opening.
            if (std::exchange(company.host.justOpened, false) && ++opened == c.stopAfterOpening)
                company.progress.stopped = true;
        };
        const BatchResult result = RunBatch(c.mode, company.AllRows(), company.host, company.progress);

        EXPECT_TRUE(result.Stopped);
        EXPECT_EQ(result.Done, c.done);
        EXPECT_EQ(company.host.batch, 0);
        EXPECT_FALSE(company.host.EditorShown());
        for (size_t i = 0; i < company.keys.size(); ++i) {
            const std::string& key = company.keys[i];
            SCOPED_TRACE(key);
            // Entries are handled in list order, so the indexes from done on must be unchanged,
            // including the one that was open when the stop came.
            if (static_cast<int>(i) >= c.done) {
                EXPECT_TRUE(company.Untouched(key));
                continue;
            }
            switch (c.mode) {
            case BatchMode::kSave: EXPECT_TRUE(company.SavedWhole(key)); break;
            case BatchMode::kMarkCurrent: EXPECT_TRUE(company.Marked(key)); break;
            case BatchMode::kDelete: EXPECT_TRUE(company.Gone(key)); break;
            }
        }
    }
}

TEST(BatchRun, AFailedSaveLeavesThatDocumentUntouchedAndTheOthersWhole)
{
    BatchCompany company;
    ASSERT_TRUE(company.Ready());
    // The third save's subscriber fails: its save is undone and reported.
    int saves = 0;
    company.host.onEvents = [&] {
        // failSaved is true after the third opening and false again after the fourth, so a single
        // save fails.
        if (std::exchange(company.host.justOpened, false))
            company.listener.failSaved = ++saves == 3;
    };
    const BatchResult result = RunBatch(BatchMode::kSave, company.AllRows(), company.host, company.progress);
    EXPECT_FALSE(result.Stopped);
    // The failed save counts as well: it is undone and shown in a prompt, and the run goes on.
    EXPECT_EQ(result.Done, 4);
    EXPECT_TRUE(company.SavedWhole(company.keys[0]));
    EXPECT_TRUE(company.SavedWhole(company.keys[1]));
    EXPECT_TRUE(company.Untouched(company.keys[2]));
    EXPECT_TRUE(company.SavedWhole(company.keys[3]));
    EXPECT_EQ(company.prompts.shown.size(), 1U);
}

TEST(BatchRun, RowsGoneFromTheListAreSkippedAndTheRestHandledInOrder)
{
    BatchCompany company;
    ASSERT_TRUE(company.Ready());
    std::vector<std::string> selected = company.AllRows();
    // This row matches no entry and stands second in the selection, so the run has to go on past
    // it.
    selected.insert(selected.begin() + 1, "nr 99/2024");
    const BatchResult result = RunBatch(BatchMode::kMarkCurrent, selected, company.host, company.progress);
    EXPECT_EQ(result.Done, 4);
    EXPECT_EQ(result.Skipped, 1);
    // The skipped row is reported too, in its place among the others.
    EXPECT_EQ(company.progress.shown, selected);
    for (const std::string& key : company.keys)
        EXPECT_TRUE(company.Marked(key));
    // Marking closes the editor at the end.
    EXPECT_FALSE(company.host.EditorShown());
}

TEST(BatchRun, AnActionThatRaisesStillEndsTheBatchState)
{
    BatchCompany company;
    ASSERT_TRUE(company.Ready());
    struct ThrowingHost : StoreBatchHost {
        using StoreBatchHost::StoreBatchHost;
        void MarkOpenCurrent() override { throw orv::Error("zapis odrzucony"); }
    } host(company.Context(), company.Stores(), company.Events(), company.prompts);
    // This host starts with no entries; without the keys no selected row would match and
    // MarkOpenCurrent would not be reached.
    host.keys = company.keys;
    EXPECT_THROW((void)RunBatch(BatchMode::kMarkCurrent, company.AllRows(), host, company.progress), orv::Error);
    // RunBatch has to end the batch and close the editor before the exception leaves it.
    EXPECT_EQ(host.batch, 0);
    EXPECT_FALSE(host.EditorShown());
}

}  // namespace
}  // namespace orv::trade
