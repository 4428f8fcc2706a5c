/*
 * Drives a date and time picker inside a live, active window and checks what it stores, what it
 * shows and when it reports a change. The fixture gives each test a focused picker set to 15 March
 * 2024, and the expected days are counted from there. Some tests use the picker's own setters,
 * others send key presses, so both ways in must end in the same stored date.
 */
#include "controls/fields/my_date_time_picker.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "util/dates/date_time.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <gmock/gmock.h>

#include <memory>

using namespace orv::controls;
using namespace orv::literals;
using orv::util::EncodeDate;
using orv::util::EncodeTime;

namespace {

class DatePickerWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        form_ = std::make_unique<QWidget>();
        form_->resize(300, 200);
        picker_ = new TMyDateTimePicker(form_.get());
        picker_->setGeometry(10, 10, 160, 23);
        form_->show();
        form_->activateWindow();
        // Keyboard focus needs an active window, so this wait comes before setFocus. If it fails,
        // gtest skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        picker_->setFocus();
        picker_->SetDate(EncodeDate(2024, 3, 15));
    }

    std::string Shown() const { return FromQString(picker_->text()); }

    std::unique_ptr<QWidget> form_;
    TMyDateTimePicker* picker_ = nullptr;
};

TEST_F(DatePickerWindow, DayAndTimeAreWrittenOnlyWhenTheyDiffer)
{
    picker_->SetTime(EncodeTime(10, 30, 0, 0));
    int changes = 0;
    // Connected after SetTime, so the counter starts at 0 with 10:30 already stored.
    QObject::connect(picker_, &orv::controls::TMyDateTimePicker::changed, picker_, [&] { ++changes; });
    // The same day at another time leaves the picker as it is.
    picker_->SetDate(EncodeDate(2024, 3, 15) + EncodeTime(18, 0, 0, 0));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(picker_->Time(), EncodeTime(10, 30, 0, 0));
    picker_->SetDate(EncodeDate(2024, 3, 16));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(picker_->Date(), EncodeDate(2024, 3, 16));
    EXPECT_EQ(picker_->Time(), EncodeTime(10, 30, 0, 0)) << "a new day keeps the time of day";
    // Milliseconds do not count.
    picker_->SetTime(EncodeTime(10, 30, 0, 400));
    // The new value differs from the stored 10:30:00.000 by 400 ms alone, so the count stays at 1.
    EXPECT_EQ(changes, 1);
    picker_->SetTime(EncodeTime(10, 31, 0, 0));
    EXPECT_EQ(changes, 2);
}

TEST_F(DatePickerWindow, FormatsShowPolishDates)
{
    EXPECT_EQ(Shown(), "2024-03-15") << "the program's short date";
    picker_->SetDateFormat(TDTDateFormat::dfLong);
    EXPECT_EQ(picker_->Format(), "") << "the long date form stands in for ''";
    EXPECT_EQ(Shown(), "15 marca 2024");
    picker_->SetFormat("dddd, d MMMM yyyy 'r.'");
    EXPECT_EQ(picker_->Format(), "dddd, d MMMM yyyy 'r.'");
    EXPECT_EQ(Shown(), "piątek, 15 marca 2024 r."_w);
    picker_->SetKind(TDateTimeKind::dtkTime);
    picker_->SetFormat("HH:mm");
    picker_->SetTime(EncodeTime(8, 5, 0, 0));
    // The format pads both parts: 8 hours and 5 minutes become 08:05.
    EXPECT_EQ(Shown(), "08:05");
    // The am/pm mark is spelt tt in the picker's formats and AP in Qt's; the date letters in the
    // next check pass through unchanged.
    EXPECT_EQ(ToQtDateTimeFormat("h:mm tt"), "h:mm AP");
    EXPECT_EQ(ToQtDateTimeFormat("yy-M-d"), "yy-M-d");
}

TEST_F(DatePickerWindow, CalendarPicksADate)
{
    QTest::keyClick(picker_, Qt::Key_Down, Qt::AltModifier);
    QCalendarWidget* calendar = picker_->calendarWidget();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->isVisible());
    QWidget* grid = QApplication::focusWidget();
    ASSERT_NE(grid, nullptr);
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Down);
    // Right moves from the 15th to the 16th, Down adds a week to reach the 23rd, and Return takes
    // that day and closes the calendar.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(picker_->Date(), EncodeDate(2024, 3, 23));
    // Typing works too: the day is selected after the month.
    picker_->setFocus();
    picker_->setSelectedSection(QDateTimeEdit::DaySection);
    // Two digits fill the day section, so 15 becomes 1 while month and year stay.
    QTest::keyClicks(picker_, "01");
    EXPECT_EQ(picker_->Date(), EncodeDate(2024, 3, 1));
}

TEST_F(DatePickerWindow, CheckBoxAndNoData)
{
    picker_->SetShowCheckbox(true);
    auto* check = picker_->findChild<QCheckBox*>("DateCheck");
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(picker_->Checked());
    // The key goes to the picker, not to the inner check box, and must still untick it.
    QTest::keyClick(picker_, Qt::Key_Space);
    EXPECT_FALSE(picker_->Checked());
    picker_->SetChecked(true);
    EXPECT_TRUE(check->isChecked());
    picker_->SetNd(true);
    EXPECT_TRUE(picker_->Nd());
    // Setting the no-data state also disables the picker, and clearing it enables the picker
    // again.
    EXPECT_FALSE(picker_->isEnabled());
    picker_->SetNd(false);
    EXPECT_TRUE(picker_->isEnabled());
}

}  // namespace
