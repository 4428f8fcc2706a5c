/*
 * Drives the list boxes as a user would, with real mouse, key and wheel events on a shown window,
 * and also through their code interface. The recurring rule is that changes made in code fire no
 * signals while changes made by the user do, so the tests keep counters beside the state they
 * check. Other tests read painted pixels, recorded texts or row heights. Item texts are held in
 * Windows-1250 and converted at the edges.
 */
#include "controls/drawing/colors.h"
#include "controls/grids/alpha_vst.h"
#include "controls/lists/vst_check_list_box.h"
#include "controls/lists/vst_list_box.h"
#include "controls/lists/vst_str_list.h"
#include "controls/lists/vst_word_wrap.h"
#include "controls/text/fonts.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "platform/error.h"
#include "platform/win1250.h"
#include "qt_test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace orv::controls;
using namespace orv::literals;
using orv::util::TStringList;

namespace {

// A window with a list box and an edit beside it, shown and active, so that
// focus and painting behave as on a desktop.
template <class List> struct Window {
    QWidget window;
    // The window owns the list and the edit. It has to be declared before them, since their
    // initializers already take it as parent.
    List* list = new List(&window);
    QLineEdit* edit = new QLineEdit(&window);
    int clicks = 0;

    explicit Window(int height = 200)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(list);
        layout->addWidget(edit);
        list->setFixedHeight(height);
        window.resize(300, height + 60);
        // Naming the signal through TVSTListBox means that List must derive from that class.
        QObject::connect(list, &orv::controls::TVSTListBox::rowClicked, list, [this] { ++clicks; });
        window.show();
        window.activateWindow();
        // A fatal assertion cannot be used in a constructor, so a window that fails to become
        // active is reported and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        list->setFocus();
    }

    // Items given in UTF-8.
    void Fill(std::initializer_list<std::string> items)
    {
        // Items are added to those already there, inside one update block, so the list hears of
        // them together.
        list->Items().BeginUpdate();
        for (const std::string& item : items)
            list->Items().Add(orv::platform::Utf8ToWin1250(item));
        list->Items().EndUpdate();
    }

    void FillNumbered(int count)
    {
        list->Items().BeginUpdate();
        for (int i = 0; i < count; ++i)
            list->Items().Add("Pozycja " + std::to_string(i));
        list->Items().EndUpdate();
    }

    // The row must be scrolled into view, as the click goes to the centre of its rectangle in the
    // viewport. In a check list that point is well away from the box at the left.
    void ClickRow(int row)
    {
        const QRect rect = list->visualRect(list->GetNode(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

// Reads the row's background: the point lies 4 pixels from the right edge at mid height, where the
// short test texts do not reach. Grabbing paints the viewport anew, so the current focus and
// selection settings show.
QColor PixelOfRow(TCustomVSTListBox* list, int row)
{
    const QImage image = list->viewport()->grab().toImage();
    const QRect rect = list->visualRect(list->GetNode(row));
    return image.pixelColor(list->viewport()->width() - 4, rect.center().y());
}

TEST(VSTListBox, ItemIndexInCodeFiresNoClickAndTheUserFiresOne)
{
    Window<TVSTListBox> w;
    w.Fill({"Alfa", "Beta", "Gamma"});
    EXPECT_EQ(w.list->ItemIndex(), -1);

    w.list->SetItemIndex(1);
    EXPECT_EQ(w.list->ItemIndex(), 1);
    EXPECT_TRUE(w.list->IsSelected(1));
    w.list->SetItemIndex(w.list->GetCount());  // past the end: nothing
    EXPECT_EQ(w.list->ItemIndex(), 1);
    // Here -1 is a valid value that clears the selection, unlike an index past the end, which is
    // ignored.
    w.list->SetItemIndex(-1);
    EXPECT_EQ(w.list->ItemIndex(), -1);
    EXPECT_FALSE(w.list->IsSelected(1));
    EXPECT_EQ(w.clicks, 0);

    // Only now does the counter move; the calls in code above have left it at 0.
    w.ClickRow(2);
    EXPECT_EQ(w.list->ItemIndex(), 2);
    EXPECT_EQ(w.clicks, 1);
    w.ClickRow(2);  // the same row again is no change
    EXPECT_EQ(w.clicks, 1);
}

TEST(VSTListBox, KeysMoveTheCurrentRowAndClick)
{
    Window<TVSTListBox> w;
    // Fifty rows of at least 15 pixels need 750, far more than the height of 200, so End has to
    // scroll.
    w.FillNumbered(50);
    w.list->SetItemIndex(0);
    QTest::keyClick(w.list, Qt::Key_Down);
    EXPECT_EQ(w.list->ItemIndex(), 1);
    QTest::keyClick(w.list, Qt::Key_End);
    EXPECT_EQ(w.list->ItemIndex(), 49);
    EXPECT_GT(w.list->GetTopIndex(), 0) << "keys scroll the current row into view";
    QTest::keyClick(w.list, Qt::Key_Home);
    EXPECT_EQ(w.list->ItemIndex(), 0);
    QTest::keyClick(w.list, Qt::Key_PageDown);
    EXPECT_GT(w.list->ItemIndex(), 1);
    // Down, End, Home and PageDown each changed the row, and each change counts as one click.
    EXPECT_EQ(w.clicks, 4);
}

TEST(VSTListBox, SelectOnlyModeMovesOnlyTheSelection)
{
    Window<TVSTListBox> w;
    w.Fill({"Alfa", "Beta", "Gamma"});
    w.list->SetItemIndex(0);
    // Inside this block ItemIndex follows the selection while Qt's current index waits at row 0;
    // ending the block brings the current index to row 2 as well.
    w.list->BeginSelectOnly();
    w.list->SetItemIndex(2);
    EXPECT_EQ(w.list->ItemIndex(), 2);
    EXPECT_EQ(w.list->currentIndex().row(), 0) << "the focus stays";
    w.list->EndSelectOnly();
    EXPECT_EQ(w.list->currentIndex().row(), 2);
    EXPECT_EQ(w.list->ItemIndex(), 2);
    EXPECT_EQ(w.clicks, 0);
}

TEST(VSTListBox, TypingFindsAWordStartInAnyRow)
{
    Window<TVSTListBox> w;
    w.Fill({"Hurtownia Łódzka", "Jan Kowalski", "Kowal i Syn", "Zakład Ślusarski Nowak"});
    w.list->SetItemIndex(0);
    w.clicks = 0;
    // A short typing pause: the letters of one text still come well within it.
    w.list->SetTypingPause(std::chrono::milliseconds(250));
    // A failed assertion leaves only the lambda, so the test records it and carries on. Without
    // the wait the next letters would be added to the old search text.
    const auto pause = [&w] { ASSERT_TRUE(QTest::qWaitFor([&w] { return w.list->TypingPaused(); })); };

    // The first letter already leads to row 3, through Nowak, and the other two keep it there, so
    // three keys make one click.
    orv::test::TypeText(w.list, "now");  // a later word of the row
    EXPECT_EQ(w.list->ItemIndex(), 3);
    EXPECT_EQ(w.list->SearchText(), "now");
    EXPECT_EQ(w.clicks, 1);

    pause();                                               // a pause starts a new search text
    orv::test::TypeText(w.list, QString::fromUtf8("łó"));  // Polish letters, ignoring case
    // The search started at row 3, the last one, and went round to the top.
    EXPECT_EQ(w.list->ItemIndex(), 0);

    pause();
    orv::test::TypeText(w.list, "owa");  // inside a word: no match, nothing moves
    EXPECT_EQ(w.list->ItemIndex(), 0);

    pause();
    orv::test::TypeText(w.list, "kowal");  // from the current row on: the first match after it
    EXPECT_EQ(w.list->ItemIndex(), 1);
    pause();
    orv::test::TypeText(w.list, "k");
    EXPECT_EQ(w.list->ItemIndex(), 1) << "the current row matches already";
    // Taken as a text, kk would match nothing. A repeated single letter steps on instead, from
    // Kowalski in row 1 to Kowal in row 2.
    orv::test::TypeText(w.list, "k");  // the same letter again: the next match
    EXPECT_EQ(w.list->ItemIndex(), 2);
}

TEST(VSTListBox, SortedItemsAndRebuildKeepIndexAndScroll)
{
    Window<TVSTListBox> w(100);
    w.FillNumbered(100);
    w.list->SetItemIndex(40);
    w.list->SetTopIndex(35);
    ASSERT_EQ(w.list->GetTopIndex(), 35);
    // The new item goes to the end, so rows 35 and 40 still hold the same texts. Adding must not
    // lose the scroll place or the current row, nor count as a click.
    w.list->Items().Add("Dodana");
    EXPECT_EQ(w.list->GetCount(), 101);
    EXPECT_EQ(w.list->ItemIndex(), 40);
    EXPECT_EQ(w.list->GetTopIndex(), 35);
    EXPECT_EQ(w.clicks, 0);

    TVSTListBox sorted;
    for (const char* item : {"żaba", "Zebra", "ćma", "Cebula", "apteka"})
        sorted.Items().Add(orv::platform::Utf8ToWin1250(item));
    // Sorting applies to items that are already in the list. The order is the Polish one without
    // regard to case: ć follows c and ż follows z, where comparing bytes would put the capitals
    // first.
    sorted.SetSorted(true);
    std::vector<std::string> texts;
    for (int row = 0; row < sorted.GetCount(); ++row)
        texts.push_back(orv::platform::Win1250ToUtf8(sorted.CellText(row, 0)));
    EXPECT_EQ(texts, (std::vector<std::string>{"apteka", "Cebula", "ćma", "Zebra", "żaba"}));
}

TEST(VSTListBox, ItemAtPosTopIndexAndWheelWhenRowsFit)
{
    Window<TVSTListBox> w(100);
    w.FillNumbered(3);
    const QRect second = w.list->visualRect(w.list->GetNode(1));
    // ItemAtPos expects a point in the list's own coordinates, while visualRect answers in those
    // of the viewport, hence the mapping.
    EXPECT_EQ(w.list->ItemAtPos(w.list->viewport()->mapTo(w.list, second.center())), 1);
    EXPECT_EQ(w.list->ItemAtPos(QPoint(5, 95)), -1);
    EXPECT_EQ(w.list->GetTopIndex(), 0);

    // Every row fits: the list leaves the wheel to its parent.
    QWheelEvent wheel(QPointF(10, 10), w.list->viewport()->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // The event is handled before sendEvent returns, so its accepted flag can be read at once.
    QApplication::sendEvent(w.list->viewport(), &wheel);
    EXPECT_FALSE(wheel.isAccepted());
    // These rows join the three already there, and 103 rows no longer fit in 100 pixels.
    w.FillNumbered(100);
    QWheelEvent wheel2(QPointF(10, 10), w.list->viewport()->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.list->viewport(), &wheel2);
    EXPECT_TRUE(wheel2.isAccepted());
    EXPECT_GT(w.list->GetTopIndex(), 0);
}

TEST(VSTListBox, SelectionStylesSetTheirMargins)
{
    struct Case {
        TSelectionDraw draw;
        int textMargin;
        int margin;
    };
    for (const Case& c : {Case{TSelectionDraw::sdClassic, 1, 0}, Case{TSelectionDraw::sdImage, 7, 4},
                          Case{TSelectionDraw::sdMenu, 2, 22}, Case{TSelectionDraw::sdAlpha, 1, 0}}) {
        TVSTListBox list;
        // Setting the style the list already has is no change and would leave the margins as they
        // were, so the sdAlpha case goes through another style first.
        if (c.draw == TSelectionDraw::sdAlpha)
            list.SetSelectionDraw(TSelectionDraw::sdClassic);  // the first style is sdAlpha already
        list.SetSelectionDraw(c.draw);
        EXPECT_EQ(list.TextMargin(), c.textMargin) << static_cast<int>(c.draw);
        EXPECT_EQ(list.Margin(), c.margin) << static_cast<int>(c.draw);
    }
    TVSTListBox list;
    EXPECT_EQ(list.TextMargin(), 7) << "the construction margins stay until the style changes";
    list.SetSelectionDraw(TSelectionDraw::sdMenu);
    // Takes the margins of sdImage, 7 and 4, in place of the 2 and 22 of sdMenu, and leaves the
    // style itself alone.
    list.UseImageMargins();
    EXPECT_EQ(list.TextMargin(), 7);
    EXPECT_EQ(list.Margin(), 4);
    EXPECT_EQ(list.SelectionDraw(), TSelectionDraw::sdMenu);
}

TEST(VSTListBox, SelectionIsPaintedByFocusAndHideSelection)
{
    Window<TVSTListBox> w;
    w.Fill({"Alfa", "Beta", "Gamma"});
    w.list->SetItemIndex(1);
    ASSERT_TRUE(w.list->hasFocus());
    EXPECT_EQ(PixelOfRow(w.list, 1), ToQColor(GetSelectionColor(true)));
    EXPECT_EQ(PixelOfRow(w.list, 0), w.list->palette().color(QPalette::Base));

    // Moving the focus to the edit leaves the row selected but has it painted in the unfocused
    // colour.
    w.edit->setFocus();
    ASSERT_FALSE(w.list->hasFocus());
    EXPECT_EQ(PixelOfRow(w.list, 1), ToQColor(GetSelectionColor(false)));
    // This setting hides the selection only while the list has no focus; SetAlwaysHideSelection
    // below hides it with the focus too.
    w.list->SetHideSelection(true);
    EXPECT_EQ(PixelOfRow(w.list, 1), w.list->palette().color(QPalette::Base));
    w.list->setFocus();
    EXPECT_EQ(PixelOfRow(w.list, 1), ToQColor(GetSelectionColor(true)));
    w.list->SetAlwaysHideSelection(true);
    EXPECT_EQ(PixelOfRow(w.list, 1), w.list->palette().color(QPalette::Base));

    // Has to be switched off again, or the classic style's colour would not be seen either.
    w.list->SetAlwaysHideSelection(false);
    w.list->SetSelectionDraw(TSelectionDraw::sdClassic);
    EXPECT_EQ(PixelOfRow(w.list, 1), ToQColor(clHighlight));
}

TEST(VSTListBox, RowsGrowToTheFont)
{
    TVSTListBox list;
    EXPECT_EQ(list.GetItemHeight(), 15);
    // The item height is a lower bound: a font that needs more than 15 raises the row, while 40 is
    // enough and is used as it stands.
    EXPECT_GE(list.RowHeight(), 15);
    EXPECT_GE(list.RowHeight(), list.fontMetrics().height());
    list.SetItemHeight(40);
    EXPECT_EQ(list.RowHeight(), 40);
}

// ---------------------------------------------------------------- check list

TEST(VSTCheckListBox, StatesChecksAndRebuild)
{
    Window<TVSTCheckListBox> w;
    int checks = 0;
    QObject::connect(w.list, &orv::controls::TVSTCheckListBox::checkClicked, w.list, [&] { ++checks; });
    w.Fill({"Jeden", "Dwa", "Trzy", "Cztery"});
    w.list->SetChecked(1, true);
    // A mixed row does not count as checked, so the count below is 1.
    w.list->SetState(2, TCheckState::Mixed);
    w.list->SetItemEnabled(3, false);
    EXPECT_EQ(w.list->CheckedCount(), 1);
    EXPECT_EQ(checks, 0) << "setting states in code fires nothing";
    // The value 5 is no state of the enumeration, and SetState answers it with an exception.
    EXPECT_THROW(w.list->SetState(0, static_cast<TCheckState>(5)), orv::Error);

    w.list->Items().Add("Pięć");  // rebuilding keeps each row's states
    EXPECT_TRUE(w.list->GetChecked(1));
    EXPECT_EQ(w.list->GetState(2), TCheckState::Mixed);
    EXPECT_FALSE(w.list->GetItemEnabled(3));
    EXPECT_FALSE(w.list->GetChecked(4));

    w.list->CheckAll(true);
    // Five rows less the disabled one. The row that was mixed is now checked as well.
    EXPECT_EQ(w.list->CheckedCount(), 4) << "the disabled row keeps its state";
    EXPECT_FALSE(w.list->GetChecked(3));
    // Nothing here has picked a row, yet row 0 is the current one after CheckAll.
    EXPECT_EQ(w.list->ItemIndex(), 0);
    w.list->CheckAll(false);
    EXPECT_EQ(w.list->CheckedCount(), 0);
    EXPECT_EQ(checks, 0);
}

TEST(VSTCheckListBox, UserChecksByBoxSpaceAndSecondClick)
{
    Window<TVSTCheckListBox> w;
    int checks = 0;
    QObject::connect(w.list, &orv::controls::TVSTCheckListBox::checkClicked, w.list, [&] { ++checks; });
    w.Fill({"Jeden", "Dwa", "Trzy"});
    w.list->SetItemEnabled(2, false);

    const QRect row1 = w.list->visualRect(w.list->GetNode(1));
    // A point 4 pixels past the left margin falls on the box and not on the text.
    const QPoint box(row1.left() + w.list->Margin() + 4, row1.center().y());
    QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, box);
    EXPECT_TRUE(w.list->GetChecked(1));
    EXPECT_EQ(w.list->ItemIndex(), 1) << "checking makes the row current";
    EXPECT_EQ(checks, 1);
    // One press gave both signals: the box was checked and the current row changed.
    EXPECT_EQ(w.clicks, 1);

    w.ClickRow(0);  // a first click only makes the row current
    EXPECT_FALSE(w.list->GetChecked(0));
    // What a click on the text does depends on the row being current already, so the same click
    // first selects and then toggles.
    w.ClickRow(0);  // a click on the current row toggles it
    EXPECT_TRUE(w.list->GetChecked(0));
    EXPECT_EQ(checks, 2);

    QTest::keyClick(w.list, Qt::Key_Space);
    EXPECT_FALSE(w.list->GetChecked(0));
    EXPECT_EQ(checks, 3);

    // Tries the two ways that worked for row 0, a repeated click and the space key; the counter
    // stays at 3.
    w.ClickRow(2);
    w.ClickRow(2);
    QTest::keyClick(w.list, Qt::Key_Space);
    EXPECT_FALSE(w.list->GetChecked(2)) << "a disabled row cannot be checked";
    EXPECT_EQ(checks, 3);
}

// ---------------------------------------------------------------- object list

class Card : public orv::util::TObject {
public:
    explicit Card(std::string name) : name(std::move(name)) {}
    std::string name;
};

// Supplies the text by which the base class shows and sorts its objects. The cast is unchecked, so
// such a list may hold nothing but Card objects.
class CardList : public TVSTStrList {
public:
    using TVSTStrList::TVSTStrList;

protected:
    std::string ObjectText(const orv::util::TObject* object) const override
    {
        return static_cast<const Card*>(object)->name;
    }
};

TEST(VSTStrList, RowsShowObjectsSortedByTextIgnoringCase)
{
    Card a("ślusarz"), b("Adam"), c("zenon"), d("Łukasz"), e("bogdan");
    // Only these two names have letters outside ASCII. They are converted before SetObjects,
    // because the names decide the row order.
    for (Card* card : {&a, &d})
        card->name = orv::platform::Utf8ToWin1250(card->name);
    // The list refers to the cards by address, and they are declared before it, so they outlive
    // it.
    CardList list;
    list.SetObjects({&a, &b, &c, &d, &e});
    std::vector<std::string> texts;
    for (int row = 0; row < list.GetCount(); ++row)
        texts.push_back(orv::platform::Win1250ToUtf8(list.CellText(row, 0)));
    EXPECT_EQ(texts, (std::vector<std::string>{"Adam", "bogdan", "Łukasz", "ślusarz", "zenon"}));

    list.SelectObject(&d);
    EXPECT_EQ(list.GetSelectedObject(), &d);
    Card outside("Nikt");
    // An object that is not in the list clears the selection instead of leaving the old one.
    list.SelectObject(&outside);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.GetSelectedObject(), nullptr);

    list.SelectObject(&e);
    // The new set sorts to bogdan, zenon, so the selected card moves from row 1 to row 0: the
    // selection is kept by object and not by index.
    list.SetObjects({&e, &c});  // the current row follows its object
    EXPECT_EQ(list.GetSelectedObject(), &e);
}

TEST(VSTListBox, RowsLeaveTheLettersRoomAndRecordTheTextsTheyPaint)
{
    Window<TVSTListBox> w;
    w.Fill({"Żółta łódź", "gęś"});
    // Ten pixels are too few for the font set below, so the row height has to come from the font.
    w.list->SetItemHeight(10);
    // The text is centred: the row leaves the accents' room above it and
    // below it.
    w.list->setFont(orv::controls::MakeFont("Lato", -13));
    EXPECT_EQ(w.list->RowHeight(), CenteredLineHeight(w.list->font()));
    // Lays the rows out now; the rectangles read next depend on it.
    w.list->doItemsLayout();
    EXPECT_EQ(w.list->visualRect(w.list->GetNode(0)).height(), w.list->RowHeight());

    // The texts are recorded while painting, so the grab has to come before they are read.
    w.list->viewport()->grab();
    const std::vector<TCellText>& texts = w.list->PaintedTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Text.text, QString::fromUtf8("Żółta łódź"));
    EXPECT_EQ(texts[0].Cell, w.list->visualRect(w.list->GetNode(0)));
    EXPECT_EQ(texts[1].Text.text, QString::fromUtf8("gęś"));
    EXPECT_EQ(texts[1].Cell, w.list->visualRect(w.list->GetNode(1)));
    // The list's own font, drawn without shaping (a list's texts are
    // plain words).
    QFont drawn = w.list->font();
    // The flag is added to the strategy the font already has. Combining the enum values gives an
    // int, hence the conversion back.
    drawn.setStyleStrategy(QFont::StyleStrategy(drawn.styleStrategy() | QFont::PreferNoShaping));
    EXPECT_EQ(texts[1].Text.font, drawn);
}

// ---------------------------------------------------------------- word wrap

TEST(VSTWordWrap, RowsAreAsHighAsTheirText)
{
    Window<TVSTWordWrap> w;
    w.Fill({"Krótki", "Bardzo długi tekst, który na pewno nie zmieści się w jednym wierszu tej wąskiej listy "
                      "i zajmie kilka wierszy"});
    // Row heights follow from wrapping the text at the present width, so the layout must run
    // before they are read.
    w.list->doItemsLayout();
    const int shortRow = w.list->visualRect(w.list->GetNode(0)).height();
    const int longRow = w.list->visualRect(w.list->GetNode(1)).height();
    // The text's lines and the room of their accents and tails.
    const QMargins over = AccentOverhang(w.list->font());
    const int room = over.top() + over.bottom();
    EXPECT_EQ(shortRow, w.list->fontMetrics().height() + room + 10);
    // Only a lower bound, as the number of lines depends on the font and on the width of the list.
    EXPECT_GE(longRow, 2 * w.list->fontMetrics().height() + room + 10);
    // Without the spacing the 10 extra pixels go and only the line with its accent room is left.
    w.list->SetVSpace(0);
    w.list->doItemsLayout();
    EXPECT_EQ(w.list->visualRect(w.list->GetNode(0)).height(), w.list->fontMetrics().height() + room);
}

// ---------------------------------------------------------------- tabbed

TEST(AlphaTabVST, CellsComeFromTabSeparatedLines)
{
    TAlphaTabVST list;
    list.AddColumn(100, "Nazwa");
    list.AddColumn(100, "Cena");
    list.TabbedItems().Add("Śruba\t1,20");
    list.TabbedItems().Add("Nakrętka");
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.CellText(0, 1), "1,20");
    // A line with fewer parts than there are columns gives an empty cell, and so does a row past
    // the end, as row 5 of 2 shows.
    EXPECT_EQ(list.CellText(1, 1), "");
    EXPECT_EQ(list.CellText(5, 0), "");
}

}  // namespace
