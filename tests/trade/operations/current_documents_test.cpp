/*
 * Checks how current documents are gathered from the stores, how their drivers are offered and
 * used as a filter, and which editor calls a run makes for each document. The fixture fills the
 * stores and bundles them with recording doubles. A test first sets the scripted answer or
 * failure, then runs, then compares the logs, so the order of the calls is tested as well as their
 * presence. Tests that call RunOperations pass their own document list and bypass the collecting
 * and the chooser.
 */
#include "trade/operations/current_documents.h"

#include "platform/win1250.h"

#include "trade_test_support.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

// Records what the run asks of the editor, one line per call.
class RecordingEditor : public OperationsEditor {
public:
    void SetBatchMode(bool on) override { calls.push_back(on ? "batch on" : "batch off"); }
    bool TryOpen(const CurrentDocument& document) override
    {
        // Logged before the check for a missing document, so a failed opening also leaves its line
        // in the log.
        calls.push_back("open " + document.Key);
        if (document.Key == missing)
            return false;
        // The key stays here until the next successful opening, even after a close.
        // AcceptIntoNewDocument and MayAcceptIntoCollective both refer to it.
        open = document.Key;
        return true;
    }
    void CloseEditor() override { calls.push_back("close"); }
    void TakeGoodsPrices() override { calls.push_back("prices"); }
    void RefreshAmounts() override { calls.push_back("amounts"); }
    void ClearCurrentMark() override { calls.push_back("unmark"); }
    bool Confirm(bool withoutPrintOffer) override
    {
        // The flag is negative: true means that no printout is offered and is logged as plain
        // "ok".
        calls.push_back(withoutPrintOffer ? "ok" : "ok+print");
        return true;
    }
    // This question is not logged, so the expected call lists never show when it was asked.
    bool MayAcceptIntoCollective() override { return open != notAccepted; }
    void AcceptIntoNewDocument() override { calls.push_back("accept " + open); }

    std::vector<std::string> calls;
    std::string open;
    std::string missing;
    std::string notAccepted;
};

class ScriptedChooser : public OperationsChooser {
public:
    // Keeps what it was offered and gives the scripted answer. An empty optional stands for a
    // cancelled window.
    std::optional<OperationsChoice> TryChoose(const std::vector<std::string>& drivers, bool driverFieldOn) override
    {
        offered = drivers;
        askedWithDriverRow = driverFieldOn;
        return choice;
    }
    std::optional<OperationsChoice> choice;
    std::vector<std::string> offered;
    bool askedWithDriverRow = false;
};

class RecordingProgress : public OperationsProgress {
public:
    void Start(const std::string& caption, int count) override
    {
        shown.push_back(caption + " /" + std::to_string(count));
    }
    void Show(const std::string& text, int) override
    {
        shown.push_back(text);
        // Start has already put its caption in the list, so size minus one is the number of Show
        // calls so far: stopAt = 3 raises the stop on the third one. The default -1 can't match,
        // because the list is never empty here.
        if (static_cast<int>(shown.size()) - 1 == stopAt)
            stop = true;
    }
    bool StopRequested() const override { return stop; }
    void Finish() override { shown.push_back("finished"); }
    std::vector<std::string> shown;
    int stopAt = -1;
    bool stop = false;
};

class CurrentDocuments : public testing::Test {
protected:
    CurrentDocuments()
    {
        // Invoices (1): two current, one not; delivery notes (3) kept in the
        // second store; transfers (9) are never current documents.
        Mark(db_.header, "2024031/3/2024", "Nowak Jan");
        // This invoice has a section but no "Biez", so collecting has to look at the mark and not
        // just at the keys.
        db_.header.WriteString("2024032/3/2024", "Odbior", "Alfa");
        Mark(db_.header, "2024033/3/2024", "");
        Mark(db_.positions, "2024031/3/2024", "kowalski adam");
        // The padding and the different case serve two checks: the driver is trimmed when
        // collected, and it counts as the same driver as "kowalski adam".
        Mark(db_.positions, "2024032/3/2024", "  Kowalski Adam ");
        // Marked like the others, so this one can be left out only because of its kind.
        Mark(db_.settings, "2024031/3/2024", "Zenon");
    }
    // With an empty driver no "Kier" key is written at all, which gives a document whose driver
    // has to be read by default.
    static void Mark(store::TBiggerIniFile& store, const std::string& key, const std::string& driver)
    {
        store.WriteBool(key, "Biez", true);
        if (!driver.empty())
            store.WriteString(key, "Kier", driver);
    }
    HeaderStoreOf Stores()
    {
        // The function reads the fixture's stores through `this`, so it must not outlive the test.
        // Kinds outside the switch give null, and the collecting has to cope with that.
        return [this](SectionCode kind) -> store::TBiggerIniFile* {
            switch (kind) {
            case SectionCode::kSalesInvoice: return &db_.header;
            case SectionCode::kDeliveryNote: return &db_.positions;
            case SectionCode::kTransfer: return &db_.settings;
            default: return nullptr;
            }
        };
    }
    OperationsServices Services()
    {
        // The services point at the fixture's doubles, so a choice scripted after this call still
        // counts. MayRunOther and FinishEditing stay unset, and most runs here go ahead without
        // them.
        return {.Prompts = &prompts_,
                .Chooser = &chooser_,
                .Editor = &editor_,
                .Progress = &progress_,
                .Stores = Stores(),
                .DriverFieldOn = true};
    }

    test::CompanyStores db_;
    test::RecordingPrompts prompts_;
    ScriptedChooser chooser_;
    RecordingEditor editor_;
    RecordingProgress progress_;
};

TEST_F(CurrentDocuments, AreCollectedByKindInStoreOrderWithTheirTrimmedDrivers)
{
    // Invoices come before delivery notes, and keys ascend within a kind. A key may occur under
    // two kinds, as 2024031/3/2024 does, so only kind and key together identify a document.
    const std::vector<CurrentDocument> expected{
        {SectionCode::kSalesInvoice, "2024031/3/2024", "Nowak Jan"},
        {SectionCode::kSalesInvoice, "2024033/3/2024", ""},
        {SectionCode::kDeliveryNote, "2024031/3/2024", "kowalski adam"},
        {SectionCode::kDeliveryNote, "2024032/3/2024", "Kowalski Adam"},
    };
    EXPECT_EQ(CollectCurrentDocuments(Stores()), expected);
}

TEST_F(CurrentDocuments, DriversAreOfferedOnceSortedBySurnameWithTheEmptyOne)
{
    // Names are written first name first.
    const std::vector<CurrentDocument> documents{
        {.Driver = "Jan Nowak"},     {.Driver = ""},           {.Driver = "adam kowalski"},
        {.Driver = "ADAM KOWALSKI"}, {.Driver = "Anna Nowak"}, {.Driver = "Ewa Zięba"_w},
    };
    // The two spellings of Adam Kowalski merge into the one met first. Ewa Zięba comes after Jan
    // Nowak, which only a sort by surname gives; by whole name she would precede him. The entry
    // for any driver leads the list, and the empty driver follows it.
    EXPECT_EQ(DriverChoices(documents), (std::vector<std::string>{"(Bez znaczenia)", "", "adam kowalski", "Anna Nowak",
                                                                  "Jan Nowak", "Ewa Zięba"_w}));
}

TEST_F(CurrentDocuments, WithoutAnyTheUserIsToldAndNothingIsAsked)
{
    // The invoices lose only their mark and the delivery notes their whole sections. The transfer
    // keeps its mark, so this also shows that a marked transfer does not count as a current
    // document.
    db_.header.DeleteKey("2024031/3/2024", "Biez");
    db_.header.DeleteKey("2024033/3/2024", "Biez");
    db_.positions.EraseSection("2024031/3/2024");
    db_.positions.EraseSection("2024032/3/2024");
    const OperationsRun run = RunOperationsOnCurrentDocuments(Services());
    EXPECT_EQ(run.Result, OperationsRun::Outcome::kNoDocuments);
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text, "Nie ma bieżących dokumentów."_w);
    EXPECT_TRUE(chooser_.offered.empty());
    // The editor is closed even though the run then finds nothing to do.
    EXPECT_EQ(editor_.calls, std::vector<std::string>{"close"});
}

TEST_F(CurrentDocuments, TheRunStopsBeforeAnythingWithoutTheRightOrWhenTheOpenEditStays)
{
    OperationsServices refused = Services();
    refused.MayRunOther = [] { return false; };
    EXPECT_EQ(RunOperationsOnCurrentDocuments(refused).Result, OperationsRun::Outcome::kRefused);
    OperationsServices kept = Services();
    kept.FinishEditing = [] { return false; };
    EXPECT_EQ(RunOperationsOnCurrentDocuments(kept).Result, OperationsRun::Outcome::kRefused);
    // Both runs share this log. Not even "close" is in it, so the right and the open edit are
    // checked before the editor is touched.
    EXPECT_TRUE(editor_.calls.empty());
    EXPECT_TRUE(prompts_.shown.empty());
}

TEST_F(CurrentDocuments, ACancelledChoiceChangesNothing)
{
    chooser_.choice.reset();
    EXPECT_EQ(RunOperationsOnCurrentDocuments(Services()).Result, OperationsRun::Outcome::kCancelled);
    // Four documents give three drivers, because the second delivery note's "Kowalski Adam"
    // repeats the first one's. The empty entry comes from invoice 2024033/3/2024.
    EXPECT_EQ(chooser_.offered, (std::vector<std::string>{"(Bez znaczenia)", "", "kowalski adam", "Nowak Jan"}));
    EXPECT_EQ(editor_.calls, std::vector<std::string>{"close"});
}

TEST_F(CurrentDocuments, EachChosenOperationRunsInTheEditorInItsOrder)
{
    struct Case {
        OperationsChoice choice;
        std::vector<std::string> perDocument;
    };
    // The strings ending in "#" are placeholders that the loop below completes with the document's
    // key. The third case for A thus becomes: open A, amounts, ok, open A, accept A.
    const Case cases[] = {
        // Only printing: opened, saved unchanged with the print offer.
        {{.Print = true}, {"amounts", "ok+print"}},
        {{.TakeGoodsPrices = true, .RemoveCurrentMark = true}, {"prices", "amounts", "unmark", "ok"}},
        // Accepting opens the document again after its save.
        {{.AcceptIntoCollective = true}, {"amounts", "ok", "open #", "accept #"}},
    };
    for (const Case& c : cases) {
        editor_.calls.clear();
        const OperationsRun run = RunOperations(Services(), {{.Key = "A"}, {.Key = "B"}}, c.choice);
        EXPECT_EQ(run.Result, OperationsRun::Outcome::kDone);
        // Batch mode encloses the whole run once, not each document.
        std::vector<std::string> expected{"batch on"};
        for (const char* key : {"A", "B"}) {
            expected.push_back("open " + std::string(key));
            for (const std::string& call : c.perDocument)
                expected.push_back(call == "open #"     ? "open " + std::string(key)
                                   : call == "accept #" ? "accept " + std::string(key)
                                                        : call);
        }
        expected.push_back("batch off");
        EXPECT_EQ(editor_.calls, expected);
    }
}

TEST_F(CurrentDocuments, ADocumentThatDoesNotQualifyIsSavedAgainInsteadOfAccepted)
{
    editor_.notAccepted = "B";
    (void)RunOperations(Services(), {{.Key = "B"}}, {.AcceptIntoCollective = true});
    // The document is opened a second time as for accepting, but that opening ends in another save
    // without a print offer, where "accept B" would otherwise stand.
    EXPECT_EQ(editor_.calls,
              (std::vector<std::string>{"batch on", "open B", "amounts", "ok", "open B", "ok", "batch off"}));
}

TEST_F(CurrentDocuments, AChosenDriverSkipsTheOthersAndTheDocumentsWithoutOne)
{
    // The case differs from both stored spellings, yet both delivery notes match. The invoice of
    // Nowak Jan and the one without a driver drop out, which leaves two of the four documents.
    chooser_.choice = OperationsChoice{.Print = true, .Driver = "KOWALSKI adam"};
    const OperationsRun run = RunOperationsOnCurrentDocuments(Services());
    ASSERT_EQ(run.Processed.size(), 2u);
    EXPECT_EQ(run.Processed[0].Kind, SectionCode::kDeliveryNote);
    EXPECT_EQ(run.Processed[0].Key, "2024031/3/2024");
    EXPECT_EQ(run.Processed[1].Key, "2024032/3/2024");
    EXPECT_TRUE(chooser_.askedWithDriverRow);
}

TEST_F(CurrentDocuments, WithoutTheDriverRowEveryDocumentTakesPart)
{
    // If this driver counted, one document would be left. With the driver field off it is ignored
    // and all four are processed.
    chooser_.choice = OperationsChoice{.Print = true, .Driver = "Nowak Jan"};
    OperationsServices services = Services();
    services.DriverFieldOn = false;
    EXPECT_EQ(RunOperationsOnCurrentDocuments(services).Processed.size(), 4u);
    EXPECT_FALSE(chooser_.askedWithDriverRow);
}

TEST_F(CurrentDocuments, ADeletedDocumentIsPassedOverAndTheStopEndsTheRunAfterTheOpening)
{
    editor_.missing = "2024032/3/2024";
    // The stop is raised as the third title is shown. That document is still opened, then closed
    // without a save, and "D" is never reached. The second document fails to open, so nothing
    // follows its "open" line and it is missing from Processed. Batch mode and the progress window
    // are ended even though the run stops early.
    progress_.stopAt = 3;
    const OperationsRun run =
        RunOperations(Services(),
                      {{.Key = "2024031/3/2024"}, {.Key = "2024032/3/2024"}, {.Key = "2024033/3/2024"}, {.Key = "D"}},
                      {.RemoveCurrentMark = true});
    EXPECT_EQ(run.Result, OperationsRun::Outcome::kStopped);
    ASSERT_EQ(run.Processed.size(), 1u);
    EXPECT_EQ(run.Processed[0].Key, "2024031/3/2024");
    EXPECT_EQ(editor_.calls,
              (std::vector<std::string>{"batch on", "open 2024031/3/2024", "amounts", "unmark", "ok",
                                        "open 2024032/3/2024", "open 2024033/3/2024", "close", "batch off"}));
    // The progress window shows each document's title and closes.
    EXPECT_EQ(progress_.shown,
              (std::vector<std::string>{"Operacje na bieżących dokumentach /4"_w, "Faktura nr 1/3/2024",
                                        "Faktura nr 2/3/2024", "Faktura nr 3/3/2024", "finished"}));
}

TEST(CollectiveInvoice, TheAcceptButtonAndTheInvoiceNeededFieldDecide)
{
    struct Case {
        const char* caption;
        bool fieldUsed;
        int invoiceNeeded;
        bool expected;
    };
    // An ampersand in the caption does not matter. While the field is used, only the value 1
    // qualifies, and 0 and 2 do not; while it is unused, its value is ignored. A caption that does
    // not fit is refused even with the value 1.
    const Case cases[] = {
        {"&Akceptuj", true, 1, true}, {"Akceptuj", false, 0, true},      {"Akceptuj", true, 0, false},
        {"Akceptuj", true, 2, false}, {"Zaakceptowano", true, 1, false}, {"", false, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QualifiesForCollectiveInvoice(c.caption, c.fieldUsed, c.invoiceNeeded), c.expected) << c.caption;
    // A second caption that qualifies, under the same rule for the field.
    EXPECT_TRUE(QualifiesForCollectiveInvoice("Końcowa"_w, true, 1));
}

}  // namespace
}  // namespace orv::trade
