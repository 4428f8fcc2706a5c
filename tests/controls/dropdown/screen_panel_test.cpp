#include "controls/dropdown/screen_panel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <gmock/gmock.h>

#include <memory>
#include <vector>

using namespace orv::controls;

namespace {

// A host that records what its list tells it.
class RecordingHost : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::vector<int> keys;  // keys handed on
    int hovers = 0;
    int closes = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == kListKeyPress) {
            keys.push_back(static_cast<QKeyEvent*>(event)->key());
            return true;
        }
        if (event->type() == kListHover) {
            ++hovers;
            return true;
        }
        if (event->type() == kCloseList) {
            ++closes;
            return true;
        }
        return QLineEdit::event(event);
    }
};

void MoveMouse(QWidget* widget, QPoint pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void Key(QWidget* widget, Qt::Key key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

class ScreenListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form_ = std::make_unique<QWidget>();
        form_->resize(300, 200);
        host_ = new RecordingHost(form_.get());
        host_->setGeometry(10, 10, 150, 24);
        other_ = new QLineEdit(form_.get());
        other_->setGeometry(10, 100, 150, 24);
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        host_->setFocus();
        panel_ = new TScreenPanel(host_);
        list_ = panel_->List();
        for (int i = 0; i < 20; ++i)
            list_->Items().Add("Wiersz " + std::to_string(i));
        panel_->setGeometry(QRect(host_->mapToGlobal(QPoint(0, 24)), QSize(150, 5 * list_->RowHeight() + 2)));
        panel_->show();
    }

    QPoint RowCenter(int row) const { return list_->visualRect(list_->GetNode(row)).center(); }

    std::unique_ptr<QWidget> form_;
    RecordingHost* host_ = nullptr;
    QLineEdit* other_ = nullptr;
    TScreenPanel* panel_ = nullptr;
    TrmCustomScreenListBox* list_ = nullptr;
};

TEST_F(ScreenListTest, PanelHoldsItsListInsideTheBorder)
{
    EXPECT_EQ(panel_->Host(), host_);
    EXPECT_EQ(list_->Host(), host_);
    EXPECT_TRUE(panel_->isWindow());
    EXPECT_EQ(list_->geometry(), QRect(1, 1, panel_->width() - 2, panel_->height() - 2));
    EXPECT_EQ(panel_->FrameExtent(), 2);
    TRoundedScreenPanel rounded(host_);
    rounded.resize(100, 50);
    rounded.show();
    EXPECT_FALSE(rounded.WindowBorder());
    EXPECT_EQ(rounded.List()->geometry(), QRect(2, 2, 96, 46));
    EXPECT_EQ(rounded.FrameExtent(), 4);
    // A control given by the caller is held, not made.
    auto* given = new QLineEdit;
    TScreenPanel holder(host_, given);
    EXPECT_EQ(holder.InnerControl(), given);
    EXPECT_EQ(holder.List(), nullptr);
    // The panel never takes the focus from its host.
    QApplication::processEvents();
    EXPECT_TRUE(host_->hasFocus());
}

TEST_F(ScreenListTest, KeysGoOnToTheHost)
{
    list_->SetItemIndex(2);
    // A letter goes to the host instead of the list.
    Key(list_, Qt::Key_K, "k");
    EXPECT_THAT(host_->keys, ::testing::ElementsAre(Qt::Key_K));
    EXPECT_EQ(list_->ItemIndex(), 2);
    // Down moves the list's row and the host is told as well.
    Key(list_, Qt::Key_Down);
    EXPECT_EQ(list_->ItemIndex(), 3);
    EXPECT_THAT(host_->keys, ::testing::ElementsAre(Qt::Key_K, Qt::Key_Down));
    // The list's own key handler may drop a key: the list does not move, the
    // host still hears of it.
    list_->OnKeyDown = [](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Up)
            key = 0;
    };
    Key(list_, Qt::Key_Up);
    EXPECT_EQ(list_->ItemIndex(), 3);
    EXPECT_EQ(host_->keys.back(), Qt::Key_Up);
    // Tab gives the host the focus (with a beep) and is handed on too.
    other_->setFocus();
    Key(list_, Qt::Key_Tab);
    EXPECT_TRUE(host_->hasFocus());
    EXPECT_EQ(host_->keys.back(), Qt::Key_Tab);
}

TEST_F(ScreenListTest, HoverSelectsOnlyAfterTheMouseReallyMoved)
{
    list_->SetItemIndex(0);
    // Opened under a resting mouse: the first move selects nothing.
    MoveMouse(list_->viewport(), RowCenter(3));
    EXPECT_EQ(list_->ItemIndex(), 0);
    EXPECT_EQ(list_->HoveredIndex(), -1);
    // The same position again is no move.
    MoveMouse(list_->viewport(), RowCenter(3));
    EXPECT_EQ(list_->ItemIndex(), 0);
    MoveMouse(list_->viewport(), RowCenter(3) + QPoint(1, 0));
    EXPECT_EQ(list_->ItemIndex(), 3);
    EXPECT_EQ(list_->HoveredIndex(), 3);
    EXPECT_EQ(host_->hovers, 0) << "the host hears of hovering only on request";
    list_->SetHoverNotify(true);
    MoveMouse(list_->viewport(), RowCenter(4));
    EXPECT_EQ(list_->ItemIndex(), 4);
    EXPECT_EQ(host_->hovers, 1);
    // Leaving the list with hover notification drops the row.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(list_->viewport(), &leave);
    EXPECT_EQ(list_->ItemIndex(), -1);
    EXPECT_EQ(list_->HoveredIndex(), -1);
    EXPECT_EQ(host_->hovers, 2);
    // Showing the panel again starts over.
    panel_->hide();
    panel_->show();
    MoveMouse(list_->viewport(), RowCenter(1));
    EXPECT_EQ(list_->ItemIndex(), -1);
}

TEST_F(ScreenListTest, AfterScrollingAClickOutsideReturnsToTheHost)
{
    EXPECT_FALSE(list_->MouseHookOn());
    list_->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_TRUE(list_->MouseHookOn());
    // A click inside the list is no outside click.
    QTest::mouseClick(list_->verticalScrollBar(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(host_->closes, 0);
    other_->setFocus();
    QTest::mouseClick(form_.get(), Qt::LeftButton, {}, QPoint(250, 180));
    QApplication::processEvents();
    EXPECT_TRUE(host_->hasFocus());
    EXPECT_EQ(host_->closes, 1);
    // Hiding the panel switches the hook off.
    panel_->hide();
    EXPECT_FALSE(list_->MouseHookOn());
}

}  // namespace
