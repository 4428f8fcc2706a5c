#include "controls/buttons/speed_buttons.h"
#include "controls/dropdown/multi_memo.h"
#include "controls/dropdown/option_memo.h"
#include "controls/dropdown/pull_memo2.h"
#include "controls/labels/control_layout.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "qt_test_support.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace orv::controls;
using namespace orv::literals;
using orv::test::TypeText;
using orv::util::TStringList;

namespace {

std::string Joined(const TStringList& list)
{
    std::string out;
    for (int i = 0; i < list.Count(); ++i)
        out += (i ? "|" : "") + list[i];
    return out;
}

// Runs `act` on the popup menu once it is up (the memo's menu runs a loop
// of its own), then waits until it is gone.
void WithMenu(const std::function<void(QMenu*)>& act)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    bool done = false;
    QObject::connect(poll, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            poll->stop();
            act(menu);
            // A failed step must not leave the menu open.
            if (menu->isVisible())
                menu->close();
            done = true;
        }
    });
    poll->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return done && !QApplication::activePopupWidget(); }, 3000));
    orv::test::Settle();
    delete poll;
}

QAction* ActionOf(QMenu* menu, const std::string& caption)
{
    for (QAction* action : menu->actions())
        if (FromQString(action->text()) == caption)
            return action;
    ADD_FAILURE() << "no menu item " << caption;
    return nullptr;
}

class MultiMemoWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        form_ = std::make_unique<QWidget>();
        form_->resize(400, 300);
        host_ = new TPullMemo2(form_.get());
        host_->setGeometry(10, 10, 240, host_->height());
        memo_ = new TMultiMemo;
        host_->SetMemo(memo_);
        memo_->SetUpperCaseFirst(false);
        memo_->SetComplete(false);
        memo_->SetItems(TStringList{"A", "B", "Łódź"_w});
        QObject::connect(memo_, &orv::controls::TMultiMemo::multiChanged, memo_, [this] { ++multiChanged_; });
        other_ = new QPushButton("Dalej", form_.get());
        other_->move(10, 260);
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }

    void Enter()
    {
        memo_->setFocus(Qt::TabFocusReason);
        memo_->selectAll();
    }
    void Leave() { other_->setFocus(Qt::TabFocusReason); }

    std::unique_ptr<QWidget> form_;
    TPullMemo2* host_ = nullptr;
    TMultiMemo* memo_ = nullptr;
    QPushButton* other_ = nullptr;
    int multiChanged_ = 0;
};

TEST_F(MultiMemoWindow, TypedValuesBecomeTheSuggestionsTheyName)
{
    EXPECT_EQ(memo_->Text(), "Wszystkie");
    Enter();
    TypeText(memo_, QString::fromUtf8("b, A,x , łódź"));
    // While typing the text stays as typed; the values follow it.
    EXPECT_EQ(memo_->Text(), "b, A,x , łódź"_w);
    EXPECT_EQ(Joined(memo_->Values()), "A|B|Łódź"_w);
    EXPECT_GT(multiChanged_, 0);
    Leave();
    EXPECT_EQ(memo_->Text(), "A, B, Łódź"_w);
    EXPECT_EQ(Joined(memo_->Values()), "A|B|Łódź"_w);
}

TEST_F(MultiMemoWindow, ALetterCaseChangeIsNoChangeButIsSpeltAsTheSuggestion)
{
    memo_->SetValues(TStringList{"A"});
    EXPECT_EQ(memo_->Text(), "A");
    EXPECT_EQ(multiChanged_, 0);
    Enter();
    TypeText(memo_, "a");
    EXPECT_EQ(memo_->Text(), "a");
    Leave();
    EXPECT_EQ(multiChanged_, 0);
    EXPECT_EQ(memo_->Text(), "A");
    EXPECT_EQ(Joined(memo_->Values()), "A");
}

TEST_F(MultiMemoWindow, NothingChosenShowsAllAndKeepsNoValue)
{
    memo_->SetValues(TStringList{"B"});
    Enter();
    TypeText(memo_, "C, D");
    Leave();
    EXPECT_TRUE(memo_->Values().Empty());
    EXPECT_EQ(memo_->Text(), "Wszystkie");
    EXPECT_EQ(multiChanged_, 1);
    // The caption itself is no suggestion.
    Enter();
    Leave();
    EXPECT_TRUE(memo_->Values().Empty());
    EXPECT_EQ(memo_->Text(), "Wszystkie");
    EXPECT_EQ(multiChanged_, 1);
}

TEST_F(MultiMemoWindow, ChangingSeesTheOldAndNewValuesAndMayChangeTheNew)
{
    memo_->SetValues(TStringList{"A"});
    std::vector<std::string> seen;
    memo_->OnChanging = [&](const TStringList& before, TStringList& after) {
        seen.push_back(Joined(before) + " > " + Joined(after));
        after.Add("B");
    };
    Enter();
    TypeText(memo_, "a");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "A > A");
    Leave();
    EXPECT_EQ(seen.back(), "A|B > A");
    EXPECT_EQ(Joined(memo_->Values()), "A|B");
    EXPECT_EQ(memo_->Text(), "A, B");
}

TEST_F(MultiMemoWindow, TheMenuTicksAndUnticksValues)
{
    memo_->SetClearCaption("Wszystkie");
    Enter();
    QTest::keyClick(memo_, Qt::Key_F4);
    WithMenu([&](QMenu* menu) {
        // The clear item is off while nothing is chosen.
        EXPECT_FALSE(ActionOf(menu, "Wszystkie")->isEnabled());
    });
    memo_->SetValues(TStringList{"A"});
    QTest::keyClick(memo_, Qt::Key_F4);
    WithMenu([&](QMenu* menu) {
        // The clear item, a separator, then the suggestions ticked by value.
        ASSERT_EQ(menu->actions().size(), 5);
        EXPECT_TRUE(menu->actions()[1]->isSeparator());
        EXPECT_TRUE(ActionOf(menu, "Wszystkie")->isEnabled());
        EXPECT_TRUE(ActionOf(menu, "A")->isChecked());
        EXPECT_FALSE(ActionOf(menu, "B")->isChecked());
        QAction* b = ActionOf(menu, "B");
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(b).center());
    });
    EXPECT_EQ(Joined(memo_->Values()), "A|B");
    EXPECT_EQ(memo_->Text(), "A, B");
    EXPECT_EQ(multiChanged_, 1);
    QTest::keyClick(memo_, Qt::Key_F4);
    WithMenu([&](QMenu* menu) { ActionOf(menu, "Wszystkie")->trigger(); });
    EXPECT_TRUE(memo_->Values().Empty());
    EXPECT_EQ(memo_->Text(), "Wszystkie");
    EXPECT_EQ(multiChanged_, 2);
}

struct DeadZoneCase {
    const char* name;
    int x;  // from the button's left edge; negative: from its right edge
    bool counts;
};

TEST(OptionMemo, PressesOutsideTheDeadPixelsFocusTheMemoAndFire)
{
    QWidget form;
    form.resize(400, 100);
    auto* field = new TOptionMemo(&form);
    field->setGeometry(10, 10, 260, field->height());
    auto* other = new QPushButton("Dalej", &form);
    other->move(10, 60);
    field->SetVisibleLeft(true);
    field->SetDeadLeftLeft(3);
    field->SetDeadLeftRight(2);
    std::string events;
    QObject::connect(field, &orv::controls::TOptionMemo::downLeft, field, [&] { events += "down "; });
    QObject::connect(field, &orv::controls::TOptionMemo::upLeft, field, [&] { events += "up "; });
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    TrmSpeedButton2* button = field->LeftButton();
    const int w = button->width();
    ASSERT_GT(w, 6);
    const DeadZoneCase cases[] = {
        {"left dead pixel", 2, false},    {"first live pixel", 3, true},      {"middle", w / 2, true},
        {"last live pixel", w - 2, true}, {"right dead pixel", w - 1, false},
    };
    for (const DeadZoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        other->setFocus();
        events.clear();
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(c.x, button->height() / 2));
        EXPECT_EQ(events, c.counts ? "down up " : "");
        EXPECT_EQ(field->GetMemo()->hasFocus(), c.counts);
    }
    // Only the left mouse button counts.
    events.clear();
    QTest::mouseClick(button, Qt::RightButton, Qt::NoModifier, QPoint(w / 2, 2));
    EXPECT_EQ(events, "");
}

TEST(OptionMemo, AHiddenButtonLeavesItsRoomToTheText)
{
    QWidget form;
    auto* field = new TOptionMemo(&form);
    field->setGeometry(0, 0, 260, field->height());
    form.show();
    const int plain = field->GetMemo()->width();
    field->SetVisibleLeft(true);
    field->SetVisibleRight(true);
    TrmSpeedButton2* left = field->LeftButton();
    TrmSpeedButton2* right = field->RightButton();
    EXPECT_EQ(left->geometry().topLeft(), QPoint(1, 1));
    // A picture does not change a button's width: its Tag, the scroll bar's.
    field->SetPngRight(QPixmap(5, 5));
    EXPECT_GE(Tag(left), QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    EXPECT_EQ(left->width(), Tag(left));
    EXPECT_EQ(right->width(), Tag(right));
    // The right button ends a pixel left of the arrow button, and the text
    // lies between the two option buttons.
    EXPECT_EQ(right->geometry().right() + 2, field->Button()->x());
    EXPECT_EQ(field->GetMemo()->width(), plain - Tag(left) - Tag(right));
    EXPECT_GE(field->GetMemo()->x(), left->geometry().right() + 1);
    EXPECT_LE(field->GetMemo()->geometry().right(), right->x());
    field->SetVisibleRight(false);
    EXPECT_EQ(field->GetRightExtraWidth(), 0);
    EXPECT_FALSE(right->isVisible());
    EXPECT_EQ(field->GetMemo()->width(), plain - Tag(left));
    // Disabled with the host.
    field->SetNd(true);
    EXPECT_FALSE(left->isEnabled());
}

}  // namespace
