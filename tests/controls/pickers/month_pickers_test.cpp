/*
 * Drives a month list and a month combo through mouse and key events, and checks which rows they
 * build and which date the current row gives. SetMonths supplies first days of months,
 * SetShowYears puts a header before each year, and GetDate then answers with a first day for a
 * month row, a negative number for a header and 0 when nothing is current. Events need an active
 * window, so each test builds the Window helper first and reads its counters to tell user actions
 * from calls in code.
 */
#include "controls/pickers/month_combo.h"
#include "controls/pickers/month_list_box.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "util/dates/date_time.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontInfo>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace orv::controls;
using namespace orv::literals;
using orv::util::EncodeDate;
using orv::util::TIntArr;

namespace {

std::int32_t FirstDay(int year, int month) { return static_cast<std::int32_t>(EncodeDate(year, month, 1)); }

const TIntArr kWinter = {FirstDay(2024, 11), FirstDay(2024, 12), FirstDay(2025, 1)};

// Both pickers in a shown, active window.
struct Window {
    // Stays the first member, because the initialisers of the two pickers below pass its address
    // as their parent.
    QWidget window;
    TMonthListBox* list = new TMonthListBox(&window);
    TMonthCombo* combo = new TMonthCombo(&window);
    int clicks = 0;
    int changes = 0;

    Window()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(list);
        layout->addWidget(combo);
        list->setFixedHeight(200);
        window.resize(260, 260);
        QObject::connect(list, &orv::controls::TVSTListBox::rowClicked, list, [this] { ++clicks; });
        QObject::connect(combo, &orv::controls::TMonthCombo::changed, combo, [this] { ++changes; });
        window.show();
        window.activateWindow();
        // EXPECT rather than ASSERT: the fatal form returns from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void ClickRow(int row)
    {
        // visualRect answers in viewport coordinates, hence the click goes to the viewport and not
        // to the list itself.
        const QRect rect = list->visualRect(list->GetNode(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

std::vector<std::string> ComboTexts(const TMonthCombo* combo)
{
    std::vector<std::string> texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.push_back(FromQString(combo->itemText(i)));
    return texts;
}

TEST(MonthListBox, YearHeadersByMouseAndKeys)
{
    Window w;
    EXPECT_EQ(w.list->GetItemHeight(), 18);
    w.list->SetShowYears(true);
    w.list->SetMonths(kWinter);
    EXPECT_EQ(w.list->Items().ToVector(),
              (std::vector<std::string>{"2024", "    listopad", "    grudzień"_w, "2025", "    styczeń"_w}));
    // Headers count as months here: three months and two years make 5 entries.
    EXPECT_EQ(w.list->GetMonths().size(), 5u);
    EXPECT_EQ(w.list->GetDate(), 0);  // no row current yet

    w.ClickRow(3);
    EXPECT_EQ(w.clicks, 1);
    EXPECT_LT(w.list->GetDate(), 0);
    EXPECT_EQ(w.list->GetYear(), 2025);
    w.ClickRow(2);
    EXPECT_EQ(w.list->GetDate(), FirstDay(2024, 12));
    EXPECT_EQ(w.list->GetYear(), 0);

    w.list->setFocus();
    // Row 2 is current, so Down lands on the 2025 header in row 3; End then takes row 4 and Home
    // row 0.
    QTest::keyClick(w.list, Qt::Key_Down);
    EXPECT_EQ(w.list->GetYear(), 2025);
    QTest::keyClick(w.list, Qt::Key_End);
    EXPECT_EQ(w.list->GetDate(), FirstDay(2025, 1));
    QTest::keyClick(w.list, Qt::Key_Home);
    EXPECT_EQ(w.list->GetYear(), 2024);

    // Headers stand 2 pixels higher, in bold.
    const int header = w.list->visualRect(w.list->GetNode(0)).height();
    const int month = w.list->visualRect(w.list->GetNode(1)).height();
    EXPECT_EQ(month, w.list->RowHeight());
    EXPECT_GE(header, month + 2);
    // The grab forces a paint, so PaintedTexts has rows for the loop to read.
    w.list->viewport()->grab();
    bool boldHeader = false;
    bool plainMonth = false;
    for (const TCellText& cell : w.list->PaintedTexts()) {
        if (cell.Text.text == QStringLiteral("2025"))
            boldHeader =
                cell.Text.font.bold() && QFontInfo(cell.Text.font).pixelSize() > QFontInfo(w.list->font()).pixelSize();
        if (cell.Text.text.trimmed() == QStringLiteral("listopad"))
            plainMonth = !cell.Text.font.bold();
    }
    EXPECT_TRUE(boldHeader);
    EXPECT_TRUE(plainMonth);
}

TEST(MonthListBox, SetDateFindsFirstDaysOnly)
{
    Window w;
    w.list->SetMonths(kWinter);
    EXPECT_EQ(w.list->Items().ToVector(),
              (std::vector<std::string>{"listopad  2024", "grudzień  2024"_w, "styczeń  2025"_w}));
    // Only an exact match selects: 1 December is row 1, while the 15th clears the selection
    // instead of picking its month.
    w.list->SetDate(EncodeDate(2024, 12, 1));
    EXPECT_EQ(w.list->ItemIndex(), 1);
    EXPECT_EQ(w.list->GetDate(), FirstDay(2024, 12));
    w.list->SetDate(EncodeDate(2024, 12, 15));
    EXPECT_EQ(w.list->ItemIndex(), -1);
    EXPECT_EQ(w.list->GetDate(), 0);
    EXPECT_EQ(w.clicks, 0);  // code never fires the click event

    // Every SetMonths replaces the months; none gives no rows.
    w.list->SetMonths({});
    EXPECT_EQ(w.list->GetCount(), 0);
    EXPECT_EQ(w.list->GetDate(), 0);
}

TEST(MonthCombo, MonthsByKeysAndMouse)
{
    Window w;
    EXPECT_FALSE(w.combo->AutoDropCount());
    w.combo->SetMonths(kWinter);
    EXPECT_EQ(ComboTexts(w.combo), (std::vector<std::string>{"listopad  2024", "grudzień  2024"_w, "styczeń  2025"_w}));
    w.combo->SetDate(EncodeDate(2024, 11, 1));
    EXPECT_EQ(w.combo->GetDate(), FirstDay(2024, 11));

    w.combo->setFocus();
    QTest::keyClick(w.combo, Qt::Key_Down);
    EXPECT_EQ(w.combo->GetDate(), FirstDay(2024, 12));
    // The count is 1 after this key, so SetDate above raised no change.
    EXPECT_EQ(w.changes, 1);

    w.combo->showPopup();
    QAbstractItemView* view = w.combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    // Row 2 of the popup is January 2025, one step on from the current December.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 0)).center());
    EXPECT_EQ(w.combo->GetDate(), FirstDay(2025, 1));
    EXPECT_EQ(w.changes, 2);

    w.combo->SetDate(EncodeDate(2025, 1, 31));
    // 31 January is no first day, so the combo ends up without a date rather than on January.
    EXPECT_EQ(w.combo->GetDate(), 0);

    // Switching the years on rebuilds the rows; headers are ordinary items.
    w.combo->SetShowYears(true);
    EXPECT_EQ(ComboTexts(w.combo),
              (std::vector<std::string>{"2024", "    listopad", "    grudzień"_w, "2025", "    styczeń"_w}));
    w.combo->SetItemIndex(3);
    EXPECT_LT(w.combo->GetDate(), 0);
    EXPECT_EQ(w.combo->GetMonths().size(), 5u);
}

}  // namespace
