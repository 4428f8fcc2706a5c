#include "controls/buttons/speed_buttons.h"
#include "controls/dropdown/pull_down_memo3.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/dropdown/screen_panel.h"
#include "controls/labels/my_label.h"
#include "controls/memos/mem_utils.h"
#include "controls/system/form_placement.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "qt_test_support.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using namespace orv::controls;
using namespace orv::literals;
using orv::test::TypeText;
using orv::util::TStringList;

namespace {

// A mouse move over the widget without buttons (QTest moves the cursor,
// which offscreen reaches only the first window under it).
void MoveMouse(QWidget* widget, QPoint pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

const TStringList kFruit{"Agrest", "Banan", "Cytryna", "Czereśnia"_w, "Śliwka"_w};

// One drop-down field on a shown, active window, with a button to leave to.
class PullMemoWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        form_ = std::make_unique<QWidget>();
        form_->resize(400, 300);
        field_ = new TPullMemo3(form_.get());
        field_->setGeometry(10, 10, 200, field_->height());
        field_->SetItems(kFruit);
        other_ = new QPushButton("Dalej", form_.get());
        other_->move(10, 260);
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        field_->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(memo()->hasFocus());
    }

    TPullMemo* memo() const { return field_->GetMemo(); }
    TrmCustomScreenListBox* list() const { return memo()->GetList(); }
    bool open() const { return memo()->GetDropDown()->isVisible(); }
    std::string Selected() const { return FromQString(memo()->textCursor().selectedText()); }
    QPoint RowCenter(int row) const { return list()->visualRect(list()->GetNode(row)).center(); }

    std::unique_ptr<QWidget> form_;
    TPullMemo3* field_ = nullptr;
    QPushButton* other_ = nullptr;
};

struct ToggleCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool toggles;
};

TEST_F(PullMemoWindow, ToggleKeysOpenAndCloseTheList)
{
    // Closing a list that was never opened does nothing.
    memo()->CloseList(false);
    memo()->CloseList(true);
    EXPECT_FALSE(open());

    const ToggleCase cases[] = {
        {"Alt+Down", Qt::Key_Down, Qt::AltModifier, true},
        {"Alt+Up", Qt::Key_Up, Qt::AltModifier, true},
        {"F4", Qt::Key_F4, Qt::NoModifier, true},
        {"Ctrl+F4", Qt::Key_F4, Qt::ControlModifier, false},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::keyClick(memo(), c.key, c.modifiers);
        EXPECT_EQ(open(), c.toggles);
        EXPECT_TRUE(memo()->hasFocus());
        QTest::keyClick(memo(), c.key, c.modifiers);
        EXPECT_FALSE(open());
    }
    // Escape closes too, and the button goes up with the list.
    int closeUps = 0;
    QObject::connect(field_, &orv::controls::TPullMemo3::closedUp, field_, [&] { ++closeUps; });
    QTest::keyClick(memo(), Qt::Key_F4);
    EXPECT_TRUE(field_->Button()->DroppedDown());
    QTest::keyClick(memo(), Qt::Key_Escape);
    EXPECT_FALSE(open());
    EXPECT_FALSE(field_->Button()->DroppedDown());
    EXPECT_EQ(closeUps, 1);
    EXPECT_TRUE(memo()->hasFocus());
}

TEST_F(PullMemoWindow, OpeningTakesTheFirstEntryStartingWithTheText)
{
    field_->SetComplete(false);
    memo()->SetText("cz");
    QTest::keyClick(memo(), Qt::Key_F4);
    EXPECT_EQ(field_->GetText(), "Czereśnia"_w);
    EXPECT_EQ(Selected(), "Czereśnia"_w);
    EXPECT_EQ(list()->ItemIndex(), 3);
    QTest::keyClick(memo(), Qt::Key_Escape);
    // No entry fits: no current row.
    memo()->SetText("Kiwi");
    QTest::keyClick(memo(), Qt::Key_F4);
    EXPECT_EQ(field_->GetText(), "Kiwi");
    EXPECT_EQ(list()->ItemIndex(), -1);
}

TEST_F(PullMemoWindow, AnEmptyFieldThatOpensUnchosenStaysEmptyUntilARowIsTaken)
{
    memo()->SetEmptyOpensUnchosen(true);
    QTest::keyClick(memo(), Qt::Key_F4);
    ASSERT_TRUE(open());
    EXPECT_EQ(field_->GetText(), "");
    EXPECT_EQ(list()->ItemIndex(), -1);
    QTest::keyClick(memo(), Qt::Key_Down);
    QTest::keyClick(memo(), Qt::Key_Return);
    EXPECT_EQ(field_->GetText(), "Agrest");
    // A text typed still opens on its entry.
    memo()->SetText("Ban");
    QTest::keyClick(memo(), Qt::Key_F4);
    EXPECT_EQ(field_->GetText(), "Banan");
}

TEST_F(PullMemoWindow, KeysMoveThroughTheOpenListAndTheTextFollows)
{
    field_->SetComplete(false);
    memo()->SetText("Ban");
    QTest::keyClick(memo(), Qt::Key_F4);
    ASSERT_EQ(field_->GetText(), "Banan");
    QTest::keyClick(memo(), Qt::Key_Down);
    EXPECT_EQ(list()->ItemIndex(), 2);
    EXPECT_EQ(field_->GetText(), "Cytryna");
    EXPECT_EQ(Selected(), "Cytryna");
    QTest::keyClick(memo(), Qt::Key_Down);
    QTest::keyClick(memo(), Qt::Key_Up);
    EXPECT_EQ(field_->GetText(), "Cytryna");
    QTest::keyClick(memo(), Qt::Key_Return);
    EXPECT_FALSE(open());
    EXPECT_EQ(field_->GetText(), "Cytryna");
    EXPECT_TRUE(memo()->hasFocus());
}

TEST_F(PullMemoWindow, EnterInTheOpenListNeverReachesTheDefaultButton)
{
    QDialog dialog;
    auto* field = new TPullMemo3(&dialog);
    field->setGeometry(10, 10, 200, field->height());
    field->SetItems(kFruit);
    auto* ok = new QPushButton("OK", &dialog);
    ok->move(10, 60);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field->GetMemo(), Qt::Key_F4);
    QTest::keyClick(field->GetMemo(), Qt::Key_Down);
    QTest::keyClick(field->GetMemo(), Qt::Key_Return);
    EXPECT_EQ(field->GetText(), "Banan");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.isVisible());
    // With the list closed, Enter is the window's again.
    QTest::keyClick(field->GetMemo(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(PullMemoWindow, ArrowsStepThroughTheEntriesWhileTheListIsClosed)
{
    memo()->SetText("Kiwi");
    // No entry starts with the text: Up selects the first entry.
    QTest::keyClick(memo(), Qt::Key_Up);
    EXPECT_EQ(field_->GetText(), "Agrest");
    EXPECT_EQ(Selected(), "Agrest");
    QTest::keyClick(memo(), Qt::Key_Down);
    QTest::keyClick(memo(), Qt::Key_Down);
    EXPECT_EQ(field_->GetText(), "Cytryna");
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(memo(), Qt::Key_Down);
    EXPECT_EQ(field_->GetText(), "Śliwka"_w);
    QTest::keyClick(memo(), Qt::Key_Up);
    EXPECT_EQ(field_->GetText(), "Czereśnia"_w);
    EXPECT_FALSE(open());
    // Page Up goes to the first entry starting with the text.
    memo()->SetText("B");
    QTest::keyClick(memo(), Qt::Key_PageUp);
    EXPECT_EQ(field_->GetText(), "Banan");
    // With ArrowPullDown the arrows open the list instead.
    field_->SetArrowPullDown(true);
    QTest::keyClick(memo(), Qt::Key_Down);
    EXPECT_TRUE(open());
}

TEST_F(PullMemoWindow, WheelStepsThroughTheEntriesOrScrollsTheOpenList)
{
    auto wheel = [&](int delta) {
        const QPoint at(5, 5);
        QWheelEvent event(at, memo()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(memo()->viewport(), &event);
    };
    memo()->SetText("Kiwi");
    wheel(-120);  // one notch towards the user: the first entry, as none fits
    EXPECT_EQ(field_->GetText(), "Agrest");
    wheel(-240);
    EXPECT_EQ(field_->GetText(), "Cytryna");
    wheel(120);
    EXPECT_EQ(field_->GetText(), "Banan");
    // With WheelScroll the wheel is the window's.
    field_->SetWheelScroll(true);
    wheel(-120);
    EXPECT_EQ(field_->GetText(), "Banan");
    field_->SetWheelScroll(false);
    // The open list scrolls three rows a notch; the text stays.
    TStringList many;
    for (int i = 0; i < 30; ++i)
        many.Add("Pozycja " + std::to_string(i));
    field_->SetItems(many);
    field_->SetDropDownCount(5);
    memo()->SetText({});
    QTest::keyClick(memo(), Qt::Key_F4);
    ASSERT_EQ(list()->GetTopIndex(), 0);
    wheel(-120);
    EXPECT_EQ(list()->GetTopIndex(), 3);
    EXPECT_EQ(field_->GetText(), "Pozycja 0");
}

TEST_F(PullMemoWindow, HoverPreviewShowsTheRowUnderTheMouse)
{
    QObject::connect(field_, &orv::controls::TPullMemo3::listCreated, field_, [this] { list()->SetHoverNotify(true); });
    std::vector<std::string> seen;
    QObject::connect(field_, &orv::controls::TPullMemo3::fieldChanged, field_, [&] {
        if (memo()->PreviewText())
            seen.push_back(field_->GetText());
    });
    QTest::keyClick(memo(), Qt::Key_F4);
    ASSERT_TRUE(list()->HoverNotify());
    MoveMouse(list()->viewport(), RowCenter(3));
    MoveMouse(list()->viewport(), RowCenter(3) + QPoint(2, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.empty(); }));
    EXPECT_EQ(seen.back(), "Czereśnia"_w);
    // Outside the preview the text is the field's own.
    EXPECT_EQ(field_->GetText(), "Agrest");
}

TEST_F(PullMemoWindow, TypingWhileTheListIsOpenGoesToTheField)
{
    QTest::keyClick(memo(), Qt::Key_F4);
    ASSERT_EQ(Selected(), "Agrest");
    TypeText(memo(), QString::fromUtf8("śl"));
    EXPECT_TRUE(open());
    EXPECT_EQ(field_->GetText(), "Śliwka"_w);
    EXPECT_EQ(Selected(), "iwka");
    EXPECT_EQ(list()->ItemIndex(), -1);
    // Enter closes the list with the completed text.
    QTest::keyClick(memo(), Qt::Key_Return);
    EXPECT_FALSE(open());
    EXPECT_EQ(field_->GetText(), "Śliwka"_w);
}

TEST_F(PullMemoWindow, ReservedBytesTypedBecomeHarmless)
{
    field_->SetItems({});
    // Windows-1250 0x95, 0x96, 0x97, 0x99, 0x9A: bullet, dashes, trade mark, š.
    TypeText(memo(), QString::fromUtf8("a•b–c—d™eš"));
    EXPECT_EQ(field_->GetText(), "A*b-c-d?e?");
    // Typed into the open list they are handed to the field and replaced.
    field_->SetItems(kFruit);
    memo()->SetText({});
    QTest::keyClick(memo(), Qt::Key_F4);
    TypeText(memo(), QString::fromUtf8("x•"));
    EXPECT_EQ(field_->GetText(), "X*");
}

TEST_F(PullMemoWindow, OnChangeFiresOnceFromTheLoopForTypingAndAtOnceForCode)
{
    int changes = 0;
    QObject::connect(field_, &orv::controls::TPullMemo3::fieldChanged, field_, [&] { ++changes; });
    field_->SetItems({});
    TypeText(memo(), "abc");
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes == 1; }));
    orv::test::Settle();
    EXPECT_EQ(changes, 1);
    field_->SetText("Kod");
    EXPECT_EQ(changes, 2);
    field_->SetText("Kod");
    EXPECT_EQ(changes, 2);
    // A row taken from the open list by keys is a change too.
    field_->SetItems(kFruit);
    QTest::keyClick(memo(), Qt::Key_F4);
    orv::test::Settle();
    const int before = changes;
    QTest::keyClick(memo(), Qt::Key_Down);
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes == before + 1; }));
}

TEST_F(PullMemoWindow, ListSizeFollowsTheEntries)
{
    memo()->SetRounded(false);
    field_->SetItems({});
    QTest::keyClick(memo(), Qt::Key_F4);
    TScreenPanel* panel = memo()->GetDropDown();
    const int row = list()->RowHeight();
    // No entries: one row.
    EXPECT_EQ(panel->height(), row + 2);
    EXPECT_EQ(list()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QTest::keyClick(memo(), Qt::Key_Escape);
    TStringList many;
    for (int i = 0; i < 30; ++i)
        many.Add("Pozycja " + std::to_string(i));
    field_->SetItems(many);
    field_->SetDropDownCount(8);
    QTest::keyClick(memo(), Qt::Key_F4);
    EXPECT_EQ(panel->height(), 8 * row + 2);
    EXPECT_EQ(list()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // As wide as the field and under it.
    EXPECT_EQ(panel->width(), field_->width());
    EXPECT_EQ(panel->pos(), field_->mapToGlobal(QPoint(0, field_->height())));
    QTest::keyClick(memo(), Qt::Key_Escape);
    // Without a count, the rows that fit on the screen.
    field_->SetDropDownCount(0);
    QTest::keyClick(memo(), Qt::Key_F4);
    const int rows = std::max(1, DropDownRowsForScreen(field_, row));
    EXPECT_EQ(panel->height(), std::min(rows, 30) * row + 2);
}

// The memo lies inside its host, focused or not, with its text 3 rows below
// the host's top; the host's height decides how many lines show, and a
// field grown to its lines shows them all from the first.
TEST_F(PullMemoWindow, TheMemoStaysInsideItsHostAndShowsEveryLine)
{
    auto inside = [&] {
        EXPECT_TRUE(field_->rect().contains(memo()->geometry()))
            << memo()->geometry().height() << " in " << field_->height();
        EXPECT_GE(memo()->viewport()->mapTo(field_, QPoint(0, 0)).y(), TPullMemo2::kMemoInset);
        EXPECT_EQ(memo()->geometry().bottom(), field_->rect().bottom());
    };
    const int oneLine = field_->height();
    inside();
    memo()->SetComplete(false);
    TypeText(memo(), "Jeden dwa trzy cztery pięć sześć siedem osiem dziewięć dziesięć jedenaście");
    const int lines = memo()->CountLines(memo()->toPlainText());
    ASSERT_GE(lines, 3);
    EXPECT_GE(field_->height(), oneLine + (lines - 1) * memo()->LineStep());
    inside();
    EXPECT_EQ(memo()->verticalScrollBar()->value(), 0);
    const std::vector<TextPlacement> shown = memo()->ShownLines();
    ASSERT_EQ(static_cast<int>(shown.size()), lines);
    EXPECT_TRUE(memo()->viewport()->rect().contains(shown.back().rect));
    other_->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(field_->height(), oneLine);
    inside();
}

TEST_F(PullMemoWindow, RoundedListHasTheWiderFrame)
{
    field_->SetItems(TStringList{"Jeden", "Dwa"});
    QTest::keyClick(memo(), Qt::Key_F4);
    TScreenPanel* panel = memo()->GetDropDown();
    EXPECT_TRUE(panel->Rounded());
    EXPECT_EQ(panel->height(), 2 * list()->RowHeight() + 4);
    EXPECT_EQ(list()->geometry(), QRect(2, 2, panel->width() - 4, panel->height() - 4));
}

TEST_F(PullMemoWindow, FieldNearTheBottomOfTheScreenOpensItsListAbove)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    form_->move(screen.left() + 20, screen.bottom() - 80);
    orv::test::Settle();
    field_->SetDropDownCount(5);
    QTest::keyClick(memo(), Qt::Key_F4);
    TScreenPanel* panel = memo()->GetDropDown();
    EXPECT_EQ(panel->y() + panel->height(), field_->mapToGlobal(QPoint(0, 0)).y());
}

TEST_F(PullMemoWindow, MouseFollowsAndAClickTakesTheRow)
{
    QTest::keyClick(memo(), Qt::Key_F4);
    ASSERT_EQ(list()->ItemIndex(), 0);
    // The first move after opening selects nothing: the mouse may just rest
    // where the list opened.
    MoveMouse(list()->viewport(), RowCenter(2));
    EXPECT_EQ(list()->ItemIndex(), 0);
    MoveMouse(list()->viewport(), RowCenter(2) + QPoint(3, 0));
    EXPECT_EQ(list()->ItemIndex(), 2);
    EXPECT_EQ(list()->HoveredIndex(), 2);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, RowCenter(2) + QPoint(3, 0));
    EXPECT_FALSE(open());
    EXPECT_EQ(field_->GetText(), "Cytryna");
    EXPECT_EQ(Selected(), "Cytryna");
    EXPECT_TRUE(memo()->hasFocus());
}

TEST_F(PullMemoWindow, ArrowButtonOpensAndClosesTheList)
{
    other_->setFocus();
    QTest::mousePress(field_->Button(), Qt::LeftButton);
    QTest::mouseRelease(field_->Button(), Qt::LeftButton);
    EXPECT_TRUE(open());
    EXPECT_TRUE(memo()->hasFocus());
    QTest::mousePress(field_->Button(), Qt::LeftButton);
    QTest::mouseRelease(field_->Button(), Qt::LeftButton);
    EXPECT_FALSE(open());
}

TEST_F(PullMemoWindow, ClicksOutsideCloseTheList)
{
    // A click that takes the focus elsewhere.
    QTest::keyClick(memo(), Qt::Key_F4);
    QTest::mouseClick(other_, Qt::LeftButton);
    EXPECT_FALSE(open());
    EXPECT_TRUE(other_->hasFocus());

    // After the user worked the list's scroll bar, any click outside the
    // list gives the field the focus and closes the list.
    TStringList many;
    for (int i = 0; i < 30; ++i)
        many.Add("Pozycja " + std::to_string(i));
    field_->SetItems(many);
    field_->SetDropDownCount(5);
    field_->setFocus();
    QTest::keyClick(memo(), Qt::Key_F4);
    list()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_TRUE(list()->MouseHookOn());
    QTest::mouseClick(list()->verticalScrollBar(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(open()) << "a click on the list's scroll bar is no outside click";
    QTest::mouseClick(form_.get(), Qt::LeftButton, {}, QPoint(350, 150));
    QApplication::processEvents();
    EXPECT_FALSE(open());
    EXPECT_TRUE(memo()->hasFocus());
    EXPECT_FALSE(list()->MouseHookOn());
}

TEST_F(PullMemoWindow, PromptShowsWhileEmptyAndUnfocused)
{
    field_->SetItems({});
    field_->SetPrompt("Szukaj");
    EXPECT_EQ(memo()->WindowText(), "");
    other_->setFocus();
    EXPECT_EQ(memo()->WindowText(), "Szukaj");
    EXPECT_EQ(field_->GetText(), "");
    EXPECT_TRUE(memo()->font().italic());
    field_->setFocus();
    EXPECT_EQ(memo()->WindowText(), "");
    EXPECT_FALSE(memo()->font().italic());
    // Typed equal to the prompt, it is a text like any other while focused.
    TypeText(memo(), "Szukaj");
    EXPECT_EQ(field_->GetText(), "Szukaj");
    EXPECT_FALSE(memo()->font().italic());
    other_->setFocus();
    EXPECT_EQ(field_->GetText(), "");
    EXPECT_TRUE(memo()->font().italic());
    // A real text shows plainly.
    field_->SetText("Kraków"_w);
    EXPECT_EQ(field_->GetText(), "Kraków"_w);
    EXPECT_FALSE(memo()->font().italic());
}

TEST_F(PullMemoWindow, NoDataDisablesTheWholeField)
{
    field_->SetNd(true);
    EXPECT_TRUE(field_->Nd());
    EXPECT_FALSE(field_->isEnabled());
    EXPECT_FALSE(memo()->isEnabled());
    EXPECT_FALSE(field_->Button()->isEnabled());
    field_->SetNd(false);
    EXPECT_FALSE(field_->Nd());
    EXPECT_TRUE(memo()->isEnabled());
    EXPECT_TRUE(field_->Button()->isEnabled());
    // The error marker comes and goes.
    field_->SetError(true);
    EXPECT_TRUE(field_->Error());
    EXPECT_NE(field_->findChild<QWidget*>("ErrorMarker"), nullptr);
    field_->SetError(false);
    EXPECT_FALSE(field_->Error());
}

TEST_F(PullMemoWindow, RightClickRemovesARememberedEntry)
{
    TMemUtils memUtils;
    SetMemUtils(&memUtils);
    TStringList stored{"Gdańsk"_w, "Gdynia", "Sopot"};
    memUtils.ExchangeMem(TMemExchange::Write, "miasto", stored);
    field_->SetItems({});
    field_->SetMem(true);
    field_->SetMemID("miasto");
    other_->setFocus();
    field_->setFocus();
    ASSERT_EQ(field_->GetItems().Count(), 3);
    QTest::keyClick(memo(), Qt::Key_F4);
    MoveMouse(list()->viewport(), RowCenter(1));
    MoveMouse(list()->viewport(), RowCenter(1) + QPoint(2, 0));
    QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, RowCenter(1) + QPoint(2, 0));
    auto* menu = memo()->findChild<QMenu*>("EntryMenu");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(FromQString(menu->actions()[0]->text()), "Usuń „Gdynia” z tej listy"_w);
    menu->actions()[0]->trigger();
    menu->close();
    EXPECT_EQ(field_->GetItems().IndexOf("Gdynia"), -1);
    EXPECT_EQ(list()->GetCount(), 2);
    // Stored when the window's entries are saved.
    memUtils.SaveMems(memo()->Owner(), TMemoSelection::msOwned);
    TStringList now;
    memUtils.ExchangeMem(TMemExchange::Read, "miasto", now);
    EXPECT_EQ(now.IndexOf("Gdynia"), -1);
    EXPECT_NE(now.IndexOf("Sopot"), -1);
    field_->SetMem(false);
    SetMemUtils(nullptr);
}

TEST_F(PullMemoWindow, ScreenReadersHearTheLabelOfTheField)
{
    auto* label = new TMyLabel("&Miasto:", form_.get());
    label->SetFocusControl(field_);
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(field_);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_EQ(field->text(QAccessible::Name), "Miasto");
    EXPECT_EQ(field->text(QAccessible::Accelerator), "Alt+M");
}

TEST_F(PullMemoWindow, MaxLengthStopsTypingAndCutsPastes)
{
    field_->SetItems({});
    field_->SetMaxLength(4);
    TypeText(memo(), QString::fromUtf8("żółwie"));
    EXPECT_EQ(field_->GetText(), "Żółw"_w);
    memo()->selectAll();
    QApplication::clipboard()->setText("123456");
    QTest::keyClick(memo(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field_->GetText(), "1234");
    // Text written by the program is not cut.
    field_->SetText("123456");
    EXPECT_EQ(field_->GetText(), "123456");
}

TEST_F(PullMemoWindow, RememberPullMemoTextPutsANewTextFirst)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"new text trimmed", "  Opole ", {"Opole", "Agrest", "Banan"}},
        {"text already there", "Banan", {"Agrest", "Banan"}},
        {"same text in other case", "banan", {"Agrest", "Banan"}},
        {"blank text", "   ", {"Agrest", "Banan"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field_->SetItems(TStringList{"Agrest", "Banan"});
        field_->SetUpperCaseFirst(false);
        field_->SetText(c.text);
        RememberPullMemoText(*field_);
        EXPECT_EQ(field_->GetItems().ToVector(), c.expected);
    }
}

// A field whose arrow shows something of its own.
class CountingPullDown : public TPullDownMemo3 {
public:
    using TPullDownMemo3::TPullDownMemo3;
    int fills = 0;
    bool buttonDownWhileFilling = false;

protected:
    void FillList() override
    {
        ++fills;
        buttonDownWhileFilling = Button()->DroppedDown();
    }
};

TEST_F(PullMemoWindow, DescendantsSupplyTheirOwnDropDown)
{
    auto* field = new CountingPullDown(form_.get());
    field->setGeometry(10, 100, 200, field->height());
    field->show();
    field->setFocus();
    QTest::keyClick(field->GetMemo(), Qt::Key_F4);
    EXPECT_EQ(field->fills, 0) << "the fill waits for the loop";
    EXPECT_TRUE(field->GetMemo()->WantReturns());
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->fills == 1; }));
    EXPECT_TRUE(field->buttonDownWhileFilling);
    EXPECT_FALSE(field->Button()->DroppedDown());
    EXPECT_FALSE(field->GetMemo()->WantReturns());
    EXPECT_FALSE(field->GetMemo()->GetDropDown()->isVisible());
}

}  // namespace
