/*
 * Drives the category memo with key presses, focus changes and its popup menu, then checks its
 * values, its shown text and the program's list. Three tests share a fixture whose list, host and
 * memo are wired in SetUp; the last builds a memo with no list. A menu test first sends the
 * opening key and then hands WithMenu a callback, which runs while the menu is up. Expected names
 * with Polish letters need the _w suffix, since the list holds them in Windows-1250.
 */
#include "controls/categories/multi_memo_category.h"

#include "controls/categories/category_panel.h"
#include "controls/dropdown/pull_memo2.h"
#include "controls/text/qt_text.h"
#include "model/categories/categories.h"
#include "platform/win1250.h"
#include "qt_test_support.h"

#include "../common/recording_prompts.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace orv::controls;
using namespace orv::model;
using namespace orv::literals;
using orv::util::TStringList;
using Strings = std::vector<std::string>;

namespace {

// Runs `act` on the popup menu once it is up (the memo opens it from a
// timer and runs its loop), then waits until it is gone.
void WithMenu(const std::function<void(QMenu*)>& act)
{
    QTimer poll;
    poll.setInterval(5);
    bool done = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // Stopped before the callback: its key clicks can run events, and another timeout
            // would call it again on the same menu.
            poll.stop();
            act(menu);
            // Choosing an item closes the menu by itself; a callback that only looks, or fails
            // early, leaves it open and the wait below would time out.
            if (menu->isVisible())
                menu->close();
            done = true;
        }
    });
    poll.start();
    // Waits for both the callback and the closing. A menu that never opens fails the test after
    // three seconds instead of hanging it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done && !QApplication::activePopupWidget(); }, 3000));
    orv::test::Settle();
}

// Finds an item by its exact caption. A missing one is recorded as a failure and gives null, so
// callers check before using it.
QAction* ActionOf(QMenu* menu, const std::string& caption)
{
    for (QAction* action : menu->actions())
        if (FromQString(action->text()) == caption)
            return action;
    ADD_FAILURE() << "no menu item " << caption;
    return nullptr;
}

Strings CheckedItems(QMenu* menu)
{
    Strings checked;
    for (QAction* action : menu->actions())
        if (action->isChecked())
            checked.push_back(FromQString(action->text()));
    return checked;
}

// Chooses a menu item as the user does, with the keyboard.
void Choose(QMenu* menu, const std::string& caption)
{
    QAction* action = ActionOf(menu, caption);
    // Returns from Choose only; WithMenu then still closes the menu.
    ASSERT_NE(action, nullptr);
    // Return triggers the active item, so the item has to be made active first.
    menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
}

// A form with the category memo in its host, bound to a program list of
// three categories, and a button to leave the memo for.
class CategoryMemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"Czerwona", "Niebieska", "Żółta"}) {
            auto category = std::make_unique<TKategoria>();
            category->Name = orv::platform::Utf8ToWin1250(name);
            // Count is read before the Add below, so the colours come out as 1, 2 and 3.
            category->Color = static_cast<std::uint8_t>(list_.Count() + 1);
            list_.Add(std::move(category));
        }
        host_ = new TPullMemo2(&form_);
        host_->setGeometry(10, 10, 260, host_->height());
        memo_ = new TMultiMemoKategoria(prompts_);
        host_->SetMemo(memo_);
        memo_->SetCategories(&list_);
        // Connected after the list is set, so changes_ counts only what a test itself causes.
        QObject::connect(memo_, &orv::controls::TMultiMemoKategoria::multiChanged, memo_, [this] { ++changes_; });
        other_ = new QPushButton("Dalej", &form_);
        other_->move(10, 200);
        form_.resize(400, 260);
        form_.show();
        form_.activateWindow();
        // Without an active window the memo would get no focus events, which Enter and Leave
        // depend on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
    }

    void Enter() { memo_->setFocus(Qt::TabFocusReason); }
    void Leave() { other_->setFocus(Qt::TabFocusReason); }
    // The key click returns before the menu is up, so a WithMenu call has to follow.
    void OpenMenu()
    {
        Enter();
        QTest::keyClick(memo_, Qt::Key_F4);
    }
    Strings Values() const { return TStringList(memo_->Values()).ToVector(); }

    // The list and the prompts are declared before the form, so they outlive the memo that points
    // to them.
    TKategorieLista list_;
    orv::test::RecordingPrompts prompts_;
    QWidget form_;
    TPullMemo2* host_ = nullptr;
    TMultiMemoKategoria* memo_ = nullptr;
    QPushButton* other_ = nullptr;
    int changes_ = 0;
};

// Typed names match without regard to case. "żółta, czerwona,Fioletowa" gives Czerwona and Żółta:
// the unknown third name is dropped and the order is not the typed one.
TEST_F(CategoryMemoTest, EmptyShowsWszystkieAndTypedNamesBecomeTheCategories)
{
    EXPECT_EQ(memo_->Text(), "Wszystkie");
    EXPECT_TRUE(memo_->Values().Empty());
    Enter();
    // Entering makes the program's categories the suggestions.
    EXPECT_EQ(TStringList(memo_->Items()).ToVector(), (Strings{"Czerwona", "Niebieska", "Żółta"_w}));
    orv::test::TypeText(memo_, QString::fromUtf8("żółta, czerwona,Fioletowa"));
    Leave();
    EXPECT_EQ(Values(), (Strings{"Czerwona", "Żółta"_w}));
    EXPECT_EQ(memo_->Text(), "Czerwona, Żółta"_w);
    EXPECT_GT(changes_, 0);

    // Emptying the text brings the word Wszystkie back on leaving, yet the values stay empty: the
    // word is display only.
    Enter();
    memo_->selectAll();
    QTest::keyClick(memo_, Qt::Key_Delete);
    Leave();
    EXPECT_TRUE(memo_->Values().Empty());
    EXPECT_EQ(memo_->Text(), "Wszystkie");
}

TEST_F(CategoryMemoTest, TheCategoryMenuTicksTheValuesAndClearsThem)
{
    memo_->SetValues(TStringList{"Niebieska"});
    OpenMenu();
    WithMenu([](QMenu* menu) {
        EXPECT_EQ(menu->objectName(), "pmKategorie");
        // The memo's values are ticked; the click-category item belongs to
        // buttons only.
        EXPECT_EQ(CheckedItems(menu), Strings{"Niebieska"});
        EXPECT_TRUE(ActionOf(menu, "Wyczyść Wszystkie Kategorie"_w)->isEnabled());
        for (QAction* action : menu->actions())
            EXPECT_NE(action->objectName(), "miKategoriaKlikniecia");
        Choose(menu, "Żółta"_w);
    });
    EXPECT_EQ(Values(), (Strings{"Niebieska", "Żółta"_w}));
    EXPECT_EQ(memo_->Text(), "Niebieska, Żółta"_w);
    // One report, from the menu choice; the SetValues call above raised none.
    EXPECT_EQ(changes_, 1);
    // The panel only lends its menu: it is never on the screen.
    EXPECT_FALSE(memo_->Panel().isVisible());
    // The ticks belong to the menu's time only.
    for (int i = 0; i < list_.Count(); ++i)
        EXPECT_FALSE(list_.GetItem(i)->Used) << list_.GetItem(i)->Name;

    // Clearing through the menu counts as one more change, which makes two.
    OpenMenu();
    WithMenu([](QMenu* menu) { Choose(menu, "Wyczyść Wszystkie Kategorie"_w); });
    EXPECT_TRUE(memo_->Values().Empty());
    EXPECT_EQ(memo_->Text(), "Wszystkie");
    EXPECT_EQ(changes_, 2);
}

TEST_F(CategoryMemoTest, AValueOutsideTheProgramsListSurvivesTheMenu)
{
    memo_->SetValues(TStringList{"Archiwum"});
    OpenMenu();
    WithMenu([](QMenu* menu) {
        // Not offered among the categories to tick.
        EXPECT_TRUE(CheckedItems(menu).empty());
        Choose(menu, "Czerwona");
    });
    EXPECT_EQ(Values(), (Strings{"Archiwum", "Czerwona"}));
    // It never enters the program's list.
    EXPECT_EQ(list_.FindByName("Archiwum"), nullptr);
    // Still the three categories from SetUp, although the memo's values now include a fourth name.
    EXPECT_EQ(list_.Count(), 3);
}

TEST(CategoryMemo, WithoutAListTheArrowOpensNothing)
{
    orv::test::RecordingPrompts prompts;
    QWidget form;
    auto* host = new TPullMemo2(&form);
    auto* memo = new TMultiMemoKategoria(prompts);
    host->SetMemo(memo);
    form.show();
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_F4);
    // The memo opens its menu from a timer, so pending events run first; checked at once, a null
    // popup would prove nothing.
    orv::test::Settle();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(memo->Text(), "Wszystkie");
}

}  // namespace
