/*
 * Runs the editor of a month's business events over a page widget, on the event set, choices and
 * removal service the fixture builds from one group of test stores. The fixture writes the month
 * 202403 and its two documents first and loads the month last, so a test starts with the events in
 * memory. Tests that open the editor then read the results from three places: the callback given
 * to Open, the calls recorded in the fixture, and the stores. One test leaves the editor alone and
 * asks the set for an earlier month's definitions.
 */
#include "finance/ledger/ui/month_event_editor.h"

#include "../month_test_stores.h"
#include "event_editor_fixture.h"
#include "finance/ledger/event_removal.h"
#include "finance/ledger/month_event_choices.h"
#include "finance/ledger/month_events.h"
#include "finance/ledger/ui/event_columns_frame.h"
#include "finance/ledger/ui/event_list_frame.h"
#include "qt_test_support.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace orv::literals;
using orv::finance::LedgerBook;
using orv::finance::MonthEventSet;
using orv::model::SectionCode;
using orv::util::EncodeDate;

// A company's data with the month 202403 of the editor's fixture, an
// invoice and a purchase of its sales event, and a page to lay the editor
// over.
class MonthEventEditorTest : public ::testing::Test {
protected:
    MonthEventEditorTest()
        : set_(std::make_unique<MonthEventSet>(stores_.Stores(), LedgerBook::kTaxBook, &prompts_)),
          choices_(stores_.ChoiceSources([this] { return set_.get(); })),
          removal_({.DatabaseFile = [this] { return stores_.folder.Path() / "data.db"; },
                    .Database = [this] { return &stores_.database; },
                    .HeaderStore = [this](SectionCode kind) { return stores_.Header(kind); }}),
          editor_([this] { return set_.get(); }, choices_, removal_, prompts_,
                  {.Page = [this] { return &page_; },
                   .Cover = [this](bool cover) { covers_.push_back(cover); },
                   .MarkChanged = [this] { ++changes_; },
                   .Date = [] { return EncodeDate(2024, 3, 15); },
                   .VatRateLabels =
                       [] {
                           return std::vector<std::string>{"23", "8"};
                       }})
    {
        using namespace orv::finance::ui::test;
        // The month has to be in the store before LoadMonthEvents runs at the end of this
        // constructor, which loads the set from it.
        ledger_.WriteString("202403", "200", kIncomeTree);
        ledger_.WriteString("202403", "201", kSalesTree);
        ledger_.WriteString("202403", "202", kPurchaseTree);
        ledger_.WriteString("202403", "zdarz", FixtureEvents());
        // A document points to its event by Id and its key starts with the month. FV 1 has S1 and
        // FV 2 has Z1, so removing S1 must touch the first and leave the second.
        faktury_.WriteString("202403FV 1", "Zdarz", "S1");
        faktury_.WriteString("202403FV 2", "Zdarz", "Z1");
        page_.resize(1000, 760);
        // A visible widget gets its resize event at once, a hidden one not before it is shown; the
        // first test resizes the page and expects the editor to follow immediately.
        page_.show();
        (void)set_->LoadMonthEvents(true, EncodeDate(2024, 3, 15));
    }

    orv::test::MonthTestStores stores_;
    orv::store::TRefIni& ledger_ = stores_.ledger;
    orv::store::TSqliteBiggerIniFile& faktury_ = stores_.faktury;
    orv::test::RecordingPrompts prompts_;
    // The order of these members matters. The set takes the stores and the address of prompts_,
    // and the editor takes references to choices_, removal_ and prompts_, so they are declared
    // first and, as members are destroyed in reverse, outlive their users.
    std::unique_ptr<MonthEventSet> set_;
    orv::finance::MonthEventChoices choices_;
    orv::finance::EventRemoval removal_;
    QWidget page_;
    // One entry for each Cover call in order, so a missing or doubled call shows up as well as a
    // wrong value.
    std::vector<bool> covers_;
    int changes_ = 0;
    orv::finance::ui::MonthEventEditor editor_;
};

TEST_F(MonthEventEditorTest, LiesOverThePageUntilItsOkGivesTheChosenEventBack)
{
    // Z1 is the purchase event while the editor is opened for a sales invoice, so the event handed
    // back has to follow the set's current one, not the document's kind.
    set_->SetCurrent(set_->Events().FindById("Z1"));
    std::vector<std::optional<orv::trade::BusinessEvent>> accepted;
    editor_.Open(SectionCode::kSalesInvoice,
                 [&](std::optional<orv::trade::BusinessEvent> event) { accepted.push_back(std::move(event)); });
    ASSERT_TRUE(editor_.IsOpen());
    // QPointer turns null when the widget is destroyed, which lets the end of the test see that
    // the frame is really gone.
    QPointer<orv::finance::ui::TZdarzKolFrame> frame = editor_.Frame();
    EXPECT_EQ(frame->parentWidget(), &page_);
    EXPECT_EQ(frame->geometry(), page_.rect());
    EXPECT_EQ(covers_, std::vector<bool>{true});
    // The documents' editor starts on the event list, on the open
    // document's event.
    ASSERT_NE(frame->EventList().Edited(), nullptr);
    EXPECT_EQ(frame->EventList().Edited()->Id, "Z1");
    page_.resize(1100, 780);
    EXPECT_EQ(frame->geometry(), page_.rect());

    EXPECT_TRUE(editor_.Accept());
    EXPECT_FALSE(editor_.IsOpen());
    EXPECT_EQ(covers_, (std::vector<bool>{true, false}));
    ASSERT_EQ(accepted.size(), 1u);
    ASSERT_TRUE(accepted[0].has_value());
    EXPECT_EQ(accepted[0]->Id, "Z1");
    EXPECT_EQ(accepted[0]->Name, "Zakup towarów"_w);
    // The frame may still exist when Accept returns; the wait runs the event loop until it has
    // been deleted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.isNull(); }));
    // Nothing open: accepted at once.
    EXPECT_TRUE(editor_.Accept());
}

TEST_F(MonthEventEditorTest, ARemovedEventStaysWithItsDocumentsAndLeavesTheOpenOne)
{
    set_->SetCurrent(set_->Events().FindById("S1"));
    editor_.Open(SectionCode::kSalesInvoice, [](std::optional<orv::trade::BusinessEvent>) {});
    ASSERT_TRUE(editor_.IsOpen());
    // Copied before the removal, because FindById gives null for S1 afterwards.
    const std::string record = set_->Events().FindById("S1")->GetAsString();
    prompts_.answers = {orv::util::kPromptYes};
    editor_.Frame()->EventList().RemoveEvent();
    EXPECT_EQ(set_->Current(), nullptr);
    EXPECT_EQ(set_->Events().FindById("S1"), nullptr);
    EXPECT_GT(changes_, 0);

    // The set has changed already, but the documents are certain to be written only after this
    // wait, so reading them earlier could miss "ZdarzK".
    removal_.WaitForEventRemoval();
    EXPECT_EQ(faktury_.ReadString("202403FV 1", "ZdarzK", ""), record);
    EXPECT_FALSE(faktury_.ValueExists("202403FV 2", "ZdarzK"));
    // The search finds the invoice by its removed event's name.
    EXPECT_EQ(choices_.DocumentEventName(SectionCode::kSalesInvoice, "202403FV 1"), "Sprzedaż towarów"_w);
}

TEST_F(MonthEventEditorTest, OriginalsComeFromTheMonthBeforeElseTheDefaults)
{
    ledger_.WriteString("domyslne", "201", "<k/>");
    // The literal ends right after \x95 because a hex escape takes in all hex digits that follow,
    // and the D of the next word is one. In "L1\x95Luty" the L ends the escape by itself.
    const std::string defaults = "D1\x95" + "Domyślne"_w + "\x95";
    ledger_.WriteString("domyslne", "zdarz", defaults);
    EXPECT_EQ(set_->PreviousDefinitions(LedgerBook::kVatSales).Tree, "<k/>");
    EXPECT_EQ(set_->PreviousDefinitions(LedgerBook::kVatSales).Events, defaults);

    // The same calls now give February's data, so the defaults returned above are not kept from
    // one call to the next.
    ledger_.WriteString("202402", "201", orv::finance::ui::test::kSalesTree);
    ledger_.WriteString("202402", "zdarz", "L1\x95Luty\x95");
    EXPECT_EQ(set_->PreviousDefinitions(LedgerBook::kVatSales).Tree, orv::finance::ui::test::kSalesTree);
    EXPECT_EQ(set_->PreviousDefinitions(LedgerBook::kVatSales).Events, "L1\x95Luty\x95");
}

TEST_F(MonthEventEditorTest, ARefusedMonthIsNotOpenedForEditing)
{
    ledger_.WriteString("202404", "201", R"(<k><k i="sk" n="Sprzedaż" t="x"/></k>)"_w);
    // Loading returns true even for a refused month; ReadOnly is what tells that it can't be
    // edited.
    ASSERT_TRUE(set_->LoadMonthEvents(true, EncodeDate(2024, 4, 3)));
    ASSERT_TRUE(set_->ReadOnly());
    // Loading may have shown messages of its own, so they are cleared to count just the one from
    // Open.
    prompts_.shown.clear();
    editor_.Open(SectionCode::kSalesInvoice, [](std::optional<orv::trade::BusinessEvent>) {});
    EXPECT_FALSE(editor_.IsOpen());
    EXPECT_TRUE(covers_.empty());
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_NE(prompts_.shown[0].Text.find("uszkodzone"), std::string::npos);
}

}  // namespace
