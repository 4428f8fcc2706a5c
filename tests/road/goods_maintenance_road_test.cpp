// A shopkeeper looks after the goods: "Nowy" in the goods section asks
// "Nowy towar" and makes "Krzesło", which opens on its card; "Zamów" on
// the card starts an order that already holds the chair; back in the goods
// section the chair is deleted after its question and brought back from
// the recycle bin.

#include "app/recycle/recycle_bin.h"
#include "app/session/session.h"
#include "controls/labels/headline.h"
#include "controls/lists/vst_list_box.h"
#include "controls/memos/memo2.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "shell/recycle/recycle_bin_frame.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/goods_card/goods_card.h"
#include "trade/positions/ui/positions_frame.h"
#include "util/folders/folder_tree.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;

// Plays one continuous story through the program's real widgets, checking results both in what the
// window shows and in what the session holds. The steps lean on each other: the order starts from
// the card that the creation opened, the deletion needs the chair's row in the entry list, and the
// bin is filled by that deletion. Answers to dialogs are queued in the shared answers before the
// action that raises them, and waits then let the window catch up. Reordering steps or dropping a
// wait can therefore break a later one.
class GoodsMaintenanceRoad : public RoadTest {
protected:
    void TearDown() override
    {
        // The test has already failed here, so the extra failure only attaches the list of windows
        // to its report; a passing run prints nothing.
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }
    // Gives null both when there is no card and when the card found is hidden, so it can be polled
    // until the card appears.
    static trade::ui::TGoodsCard* ShownCard(orv::shell::MainWindow& window)
    {
        auto* card = window.findChild<trade::ui::TGoodsCard*>();
        return card && card->isVisible() ? card : nullptr;
    }
    // Fetches the keys anew on every call, which lets a wait poll it. The match is exact, so the
    // name must be in the encoding of the keys.
    static bool Listed(orv::shell::MainWindow& window, const std::string& name)
    {
        const std::vector<std::string>& keys = window.EntryKeys();
        return std::find(keys.begin(), keys.end(), name) != keys.end();
    }
};

TEST_F(GoodsMaintenanceRoad, AChairIsAddedOrderedDeletedAndRestoredFromTheBin)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    orv::shell::MainWindow& window = program->Window();
    // This form is compared with section keys, entry keys and FromQString results; the memo and
    // the dialog texts use the plain UTF-8 literal instead.
    const std::string chair = "Krzesło"_w;

    // "Nowy" in the goods section: "Krzesło" typed into "Nowy towar".
    ASSERT_TRUE(window.GoToSection(SectionCode::kGoods));
    // Both strings live outside the handler, which fills them by reference while the dialog is
    // open; they are checked once the card is up.
    std::string caption;
    std::string prompt;
    answers.Then(
        [&](QWidget* dialog) {
            caption = controls::FromQString(dialog->windowTitle());
            prompt = WindowText(dialog);
            auto* memo = dialog->findChild<QPlainTextEdit*>("edTextMemo");
            // A failed ASSERT inside a lambda leaves only the lambda, not the test.
            ASSERT_TRUE(memo);
            memo->setFocus();
            road::TypeText(memo, QString::fromUtf8("Krzesło"));
            ClickButton(dialog, "OK");
        },
        "Nowy towar");
    auto* create = window.findChild<QPushButton*>("btnNew");
    ASSERT_TRUE(create);
    ASSERT_TRUE(create->isEnabled());
    QTest::mouseClick(create, Qt::LeftButton);
    trade::ui::TGoodsCard* card = nullptr;
    // The predicate also stores the card it finds, so the pointer is set as soon as the wait
    // succeeds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (card = ShownCard(window)) != nullptr; }, 10000));
    EXPECT_EQ(caption, "Nowy towar");
    EXPECT_NE(prompt.find("Podaj nazwę nowego towaru:"), std::string::npos) << prompt;
    EXPECT_EQ(card->Name(), chair);
    EXPECT_TRUE(session.Towary().SectionExists(chair));
    EXPECT_TRUE(Listed(window, chair));

    // "Zamów" on the card: a new order (its number confirmed) holding the
    // chair.
    auto* order = card->findChild<QPushButton*>("btnTowaryZamow");
    ASSERT_TRUE(order);
    ASSERT_TRUE(order->isVisible());
    answers.Then([](QWidget* question) { ClickButton(question, "OK"); }, "the number of the new order");
    QTest::mouseClick(order, Qt::LeftButton);
    trade::ui::TDocumentEditor* editor = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (editor = ShownEditor(window)) != nullptr; }, 20000));
    EXPECT_EQ(session.CurrentSection(), SectionCode::kOrder);
    EXPECT_EQ(editor->Kind(), SectionCode::kOrder);
    // The name is checked in the position's data and, next, in the field that displays it.
    EXPECT_EQ(editor->Positions().Entry().Name, chair);
    EXPECT_EQ(controls::FromQString(editor->Pozycje()->cbNazwa()->toPlainText()), chair);

    // Back to the goods: the order is not kept.
    answers.Then([](QWidget* question) { ClickButton(question, "Nie"); }, "whether to save the order");
    ASSERT_TRUE(window.GoToSection(SectionCode::kGoods));
    // Confirms that the question came and its answer was used up before the deletion's answer is
    // queued.
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 10000));

    // The chair's row chosen and deleted: the question names it.
    const std::vector<std::string>& keys = window.EntryKeys();
    const auto row = std::find(keys.begin(), keys.end(), chair);
    ASSERT_NE(row, keys.end());
    auto* list = window.findChild<controls::TVSTListBox*>("ListBox");
    ASSERT_TRUE(list);
    // The place of the key in the entry keys serves as the row in the list's model: for the second
    // key, row - keys.begin() is 1 and the click lands in the middle of row 1.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(static_cast<int>(row - keys.begin()), 0)).center());
    road::Settle();
    std::string question;
    answers.Then(
        [&question](QWidget* dialog) {
            question = WindowText(dialog);
            ClickButton(dialog, "Tak");
        },
        "the question of the deletion");
    auto* remove = window.findChild<QPushButton*>("btnDel");
    ASSERT_TRUE(remove && remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 10000));
    EXPECT_NE(question.find("Czy na pewno chcesz usunąć towar „Krzesło”?"), std::string::npos) << question;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Listed(window, chair); }));
    EXPECT_FALSE(session.Towary().SectionExists(chair));
    // The headline held while the item went repaints again.
    EXPECT_TRUE(window.Headline().updatesEnabled());

    // The recycle bin lists the chair and brings it back.
    app::TKosz* bin = session.RecycleBin();
    ASSERT_TRUE(bin);
    // Item 0 is read next, so any other count must stop the test here.
    ASSERT_EQ(bin->Count(), 1);
    EXPECT_EQ(bin->Items().Item(0).Kind, SectionCode::kGoods);
    EXPECT_EQ(bin->Items().Item(0).Key, chair);
    auto* showBin = window.findChild<QAction*>("aKosz");
    ASSERT_TRUE(showBin);
    // The page is looked up right after this call without a wait, so the action has to show it
    // before returning.
    showBin->trigger();
    auto* page = window.findChild<orv::shell::TKoszFrame*>();
    ASSERT_TRUE(page && page->isVisible());
    ASSERT_EQ(page->List()->Items().Count(), 1);
    // RestoreSelected takes no argument and works on the selection, so the row must be set first.
    page->List()->SetItemIndex(0);
    answers.Then([](QWidget* dialog) { ClickButton(dialog, "Tak"); }, "whether to restore the chair");
    page->RestoreSelected();
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 10000));
    EXPECT_EQ(bin->Count(), 0);
    EXPECT_TRUE(session.Towary().SectionExists(chair));
    // Index 0 is a valid find, hence the comparison with 0: the chair must be back among the
    // values at the root of the goods tree, not only in its section.
    EXPECT_GE(window.Company().StartState().GoodsTree.Root().Values().IndexOf(chair), 0);
    ASSERT_TRUE(window.GoToSection(SectionCode::kGoods));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Listed(window, chair); }));
}

}  // namespace
}  // namespace orv::test
