// The document editor driven by the operations on current documents, and
// the itemised list it saves and loads with a document.

#include "app/modules/modules.h"
#include "platform/win1250.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/itemised_list/ui/itemised_list_window.h"
#include "trade/operations/ui/editor_operations.h"
#include "trade/stock/used_deliveries.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include "../app/app_test_support.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;
using model::SectionCode;

// A fixed day in the month of the stored invoices, so that no result depends on the real clock.
DateTime Today() { return util::EncodeDate(2026, 12, 14); }

// Counts the printouts offered.
class CountingOutput : public DocumentOutputService {
public:
    // Reports success without producing anything, so the run continues to the next document.
    OutputOutcome OutputDocument(SectionCode, std::string_view key) override
    {
        offered.emplace_back(key);
        return OutputOutcome::kDone;
    }
    // No duplicates here.
    OutputOutcome OutputDuplicate(SectionCode, std::string_view) override { return OutputOutcome::kNotOffered; }
    std::vector<std::string> offered;
};

class ScriptedChooser : public OperationsChooser {
public:
    // Ignores the offered drivers; leaving `choice` empty acts as a cancel.
    std::optional<OperationsChoice> TryChoose(const std::vector<std::string>&, bool) override { return choice; }
    std::optional<OperationsChoice> choice;
};

// Runs the real workspace and editor on a started session; only the prompts, the printouts and the
// chooser are replaced. The members are destroyed in reverse order, so operations_ goes before the
// workspace it was built on, and the workspace before the session.
class EditorOperationsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // session.
        ASSERT_TRUE(session_.Started());
        // Module 4 brings the itemised lists of invoices.
        session_.Get().SetModules(app::TModuly(app::ParseModuleSelection("m4")));
        for (const char* key : {kFirst, kSecond})
            StoreInvoice(key);
        workspace_ = std::make_unique<DocumentWorkspace>(session_.Get(), WorkspaceServices{.Prompts = &prompts_,
                                                                                           .Output = &output_,
                                                                                           .Today = Today});
        operations_ = std::make_unique<EditorOperations>(*workspace_);
    }
    // A complete invoice: no warning stops its OK.
    void StoreInvoice(const std::string& key)
    {
        store::TBiggerIniFile& header = session_.Get().Faktury();
        header.WriteString(key, "Odbior", "Alfa");
        header.WriteString(key, "MWyst", "Kraków"_w);
        header.WriteString(key, "SpZap", "przelewem");
        header.WriteString(key, "STrans", "własny sprzedawcy"_w);
        header.WriteString(key, "Wyst", "Jan Nowak");
        header.WriteString(key, "DWyst", util::DateToPacked(util::EncodeDate(2026, 12, 1)));
        header.WriteBool(key, "Biez", true);
        // The positions are kept in a second store under the same key as the header. Each field
        // holds one entry per position, separated by \x95: the first position is Kawa with packed
        // price 2500 and quantity 3, the second Herbata with 1000 and 1.
        store::TBiggerIniFile& positions = session_.Get().Faktpoz();
        positions.WriteString(key, "naz", "Kawa\x95Herbata");
        positions.WriteString(key, "cen", util::IntToPacked(2500) + "\x95" + util::IntToPacked(1000));
        // The literal is split after \x95 because a hex escape takes in every hex digit that
        // follows; written in one piece, the "23" would become part of the escape.
        positions.WriteString(key, "vat",
                              "23 %\x95"
                              "23 %");
        positions.WriteString(key, "uz", PackPositionQuantities({Currency::FromUnits(3), Currency::FromUnits(1)}));
    }
    // Take a new reference after each save instead of keeping the old one: the editor can be gone
    // once the document is saved, and Editor() is null after a complete run.
    TDocumentEditor& Open(const std::string& key)
    {
        EXPECT_TRUE(operations_->TryOpen({.Kind = SectionCode::kSalesInvoice, .Key = key}));
        return *operations_->Editor();
    }
    OperationsServices Services()
    {
        app::Session& session = session_.Get();
        // No Progress is given, so these runs also show that the operations work without a
        // progress window. DriverFieldOn is not set either, as no test here filters by driver.
        return {.Prompts = &prompts_,
                .Chooser = &chooser_,
                .Editor = operations_.get(),
                .Stores = [&session](SectionCode kind) { return session.GetKindStore(kind); }};
    }

    static constexpr const char* kFirst = "2026121/12/2026";
    static constexpr const char* kSecond = "2026122/12/2026";
    orv::test::StartedSession session_;
    orv::test::RecordingPrompts prompts_;
    CountingOutput output_;
    ScriptedChooser chooser_;
    std::unique_ptr<DocumentWorkspace> workspace_;
    std::unique_ptr<EditorOperations> operations_;
};

TEST_F(EditorOperationsTest, TheItemisedListIsSavedWithTheDocumentAndLoadedBackWhole)
{
    TDocumentEditor& editor = Open(kFirst);
    ASSERT_NE(editor.findChild<QPushButton*>("btnSpecyfikacja"), nullptr);
    EditorItemisedList& list = editor.ItemisedList();
    // Item 0 belongs to the first position and item 1 to the second. The Polish letters and the
    // line break in the remarks are there to show that the text survives packing and loading.
    list.List().GetItem(0).SetCell(0, 0, "S/N 001");
    list.List().GetItem(0).SetCell(1, 1, "Ćma"_w);
    list.List().GetItem(1).SetCell(2, 0, "Liść"_w);
    list.List().SetRemarks("Pierwsza\r\nDruga");
    list.Options().SetColumns(3);
    list.Options().SetTitle("Zestaw");
    list.Options().Headings().SetCell(0, 0, "Numer");
    // The options were changed directly and not through the window, so the editor is told about it
    // by hand. The check of the last used options below relies on this change.
    list.MarkOptionsChanged();
    // Both texts are taken before the save, because the editor they come from may not outlive it.
    const std::string listText = list.List().GetAsString();
    const std::string optionsText = list.Options().GetAsString();
    ASSERT_FALSE(listText.empty());
    ASSERT_FALSE(optionsText.empty());

    ASSERT_TRUE(operations_->Confirm(true));
    EXPECT_TRUE(prompts_.shown.empty());
    // The list is stored with the positions under "specyf" and its options with the header under
    // "Specyf". The two are kept apart and must both be read to restore the whole.
    EXPECT_EQ(session_.Get().Faktpoz().ReadString(kFirst, "specyf", ""), listText);
    EXPECT_EQ(session_.Get().Faktury().ReadString(kFirst, "Specyf", ""), optionsText);
    // Changed options are the last used ones of the next document.
    EXPECT_EQ(session_.Get().Ovconfig().ReadString("ostatnie", "Specyfikacja", ""), optionsText);

    TDocumentEditor& reopened = Open(kFirst);
    EXPECT_EQ(reopened.ItemisedList().List().GetAsString(), listText);
    EXPECT_EQ(reopened.ItemisedList().List().Remarks(), "Pierwsza\r\nDruga");
    // Reading single values as well shows that the loaded text was really unpacked into the right
    // item and cell, not merely passed through.
    EXPECT_EQ(reopened.ItemisedList().List().GetItem(1).GetCell(2, 0), "Liść"_w);
    EXPECT_EQ(reopened.ItemisedList().Options().GetAsString(), optionsText);
    EXPECT_EQ(reopened.ItemisedList().Options().Columns(), 3);

    // A document that never had one starts from the last used options, and
    // an empty list leaves no key behind.
    TDocumentEditor& second = Open(kSecond);
    EXPECT_EQ(second.ItemisedList().Options().Title(), "Zestaw");
    ASSERT_TRUE(operations_->Confirm(true));
    // The second document did take over options with a title, yet "Specyf" is missing too: without
    // any list content the options are not stored.
    EXPECT_FALSE(session_.Get().Faktpoz().ValueExists(kSecond, "specyf"));
    EXPECT_FALSE(session_.Get().Faktury().ValueExists(kSecond, "Specyf"));
}

TEST_F(EditorOperationsTest, RemovingAPositionTakesItsTableAlong)
{
    TDocumentEditor& editor = Open(kFirst);
    editor.ItemisedList().List().GetItem(0).SetCell(0, 0, "pierwsza");
    editor.ItemisedList().List().GetItem(1).SetCell(0, 0, "druga");
    // Removes only the table of the first position; those after it move down by one, so "druga"
    // goes from item 1 to item 0. The document's own positions are not touched by this call.
    editor.ItemisedList().RemovePosition(0);
    ASSERT_TRUE(operations_->Confirm(true));
    TDocumentEditor& reopened = Open(kFirst);
    EXPECT_EQ(reopened.ItemisedList().List().GetItem(0).GetCell(0, 0), "druga");
}

// Opens the itemised list's editor with the button and returns the captions
// of its entries.
std::vector<QString> ListCaptions(TDocumentEditor& editor)
{
    std::vector<QString> captions;
    QTimer timer;
    // The click on btnSpecyfikacja does not return while the modal window is open, so the reading
    // has to happen inside that window's event loop. The timer is therefore started before the
    // click and tries every 5 ms until the window is the active modal one.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* window = qobject_cast<TSpecyfikacjaForm*>(QApplication::activeModalWidget())) {
            // Stopped first, so that the window is read only once even if events are processed
            // before it has closed.
            timer.stop();
            // Takes in every label of the window, not only the entries, so the result should be
            // searched with Holds and not compared as a whole.
            for (QLabel* label : window->findChildren<QLabel*>())
                captions.push_back(label->text());
            // Closing the window ends its event loop, which lets the click below return.
            window->findChild<QPushButton*>("btnZamknij")->click();
        }
    });
    timer.start(5);
    editor.findChild<QPushButton*>("btnSpecyfikacja")->click();
    return captions;
}

bool Holds(const std::vector<QString>& captions, const char* caption)
{
    return std::find(captions.begin(), captions.end(), QString::fromUtf8(caption)) != captions.end();
}

TEST_F(EditorOperationsTest, TheButtonOpensTheEditorOfTheListWithThePositionNames)
{
    TDocumentEditor& editor = Open(kFirst);
    const std::vector<QString> captions = ListCaptions(editor);
    EXPECT_TRUE(Holds(captions, "1. Kawa"));
    EXPECT_TRUE(Holds(captions, "2. Herbata"));
    // Nothing was typed: the document stays unchanged.
    EXPECT_FALSE(editor.IsChanged());
}

TEST_F(EditorOperationsTest, AnOrderShowsTheNamesItsGoodsAreOrderedAs)
{
    // The same key as kFirst, but written to the order stores, so the invoice and the order exist
    // side by side and the kind decides which one is opened.
    const std::string key = "2026121/12/2026";
    app::Session& session = session_.Get();
    session.GetKindStore(SectionCode::kOrder)->WriteString(key, "Odbior", "Alfa");
    store::TBiggerIniFile& positions = *session.GetKindItemStore(SectionCode::kOrder);
    positions.WriteString(key, "naz", "Kawa\x95Herbata");
    positions.WriteString(key, "uz", PackPositionQuantities({Currency::FromUnits(3), Currency::FromUnits(1)}));
    // Only Kawa gets a name for ordering. Herbata has none and is expected under its own name,
    // which covers the fallback.
    session.Towary().WriteString("Kawa", "jako", "Kawa ziarnista 1 kg");
    ASSERT_TRUE(operations_->TryOpen({.Kind = SectionCode::kOrder, .Key = key}));
    TDocumentEditor& editor = *operations_->Editor();
    ASSERT_NE(editor.findChild<QPushButton*>("btnSpecyfikacja"), nullptr);
    const std::vector<QString> captions = ListCaptions(editor);
    EXPECT_TRUE(Holds(captions, "1. Kawa ziarnista 1 kg"));
    EXPECT_TRUE(Holds(captions, "2. Herbata"));
}

TEST_F(EditorOperationsTest, TheRunRemovesTheCurrentMarkAndSavesWithoutPrintouts)
{
    chooser_.choice = OperationsChoice{.RemoveCurrentMark = true};
    const OperationsRun run = RunOperationsOnCurrentDocuments(Services());
    EXPECT_EQ(run.Result, OperationsRun::Outcome::kDone);
    ASSERT_EQ(run.Processed.size(), 2u);
    // The key itself must be gone; a stored false would still fail this check.
    for (const char* key : {kFirst, kSecond})
        EXPECT_FALSE(session_.Get().Faktury().ValueExists(key, "Biez")) << key;
    EXPECT_TRUE(output_.offered.empty());
    EXPECT_TRUE(prompts_.shown.empty());
    // The run leaves no document open behind it.
    EXPECT_EQ(operations_->Editor(), nullptr);

    // Nothing current is left: the next run only tells so.
    EXPECT_EQ(RunOperationsOnCurrentDocuments(Services()).Result, OperationsRun::Outcome::kNoDocuments);
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_EQ(prompts_.shown[0].Text, "Nie ma bieżących dokumentów."_w);
}

TEST_F(EditorOperationsTest, PrintingOnlyOffersEachPrintoutAndKeepsTheMarks)
{
    chooser_.choice = OperationsChoice{.Print = true};
    // Printing alone still goes through a save, so the names are compared to show that the save
    // leaves them as they were.
    const auto before = session_.Get().Faktpoz().ReadString(kFirst, "naz", "");
    EXPECT_EQ(RunOperationsOnCurrentDocuments(Services()).Processed.size(), 2u);
    EXPECT_EQ(output_.offered, (std::vector<std::string>{kFirst, kSecond}));
    for (const char* key : {kFirst, kSecond})
        EXPECT_TRUE(session_.Get().Faktury().ValueExists(key, "Biez")) << key;
    EXPECT_EQ(session_.Get().Faktpoz().ReadString(kFirst, "naz", ""), before);
}

TEST_F(EditorOperationsTest, ADeletedDocumentCannotBeOpened)
{
    // Only the header section is erased and the positions remain, so it is the missing header that
    // makes the opening fail. No editor is left for it.
    session_.Get().Faktury().EraseSection(kSecond);
    EXPECT_FALSE(operations_->TryOpen({.Kind = SectionCode::kSalesInvoice, .Key = kSecond}));
    EXPECT_EQ(operations_->Editor(), nullptr);
}

}  // namespace
}  // namespace orv::trade::ui
