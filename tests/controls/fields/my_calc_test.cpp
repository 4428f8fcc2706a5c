/*
 * Checks number formatting, a calculator that works left to right, and the amount field that uses
 * both ideas in a window. The first two are called directly with tables of inputs and expected
 * texts. The field is driven by focus, keys and mouse: typed text becomes a Currency, and the
 * popup calculator writes into that same value until it is accepted or cancelled.
 */
#include "controls/fields/float_format.h"
#include "controls/fields/my_calc.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"

#include "comma_locale.h"
#include "qt_test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gmock/gmock.h>

#include <memory>
#include <string>

using namespace orv::controls;
using namespace orv::literals;
using orv::Currency;
using orv::test::TypeText;

namespace {

Currency Amount(long double value) { return Currency::FromDouble(value); }

// The number tests run with the C library's decimal comma: formatting and
// reading never go through it.
TEST(FormatFloat, SectionsPlaceholdersAndLiterals)
{
    // Named so that it lives to the end of the test; an unnamed temporary would be gone before the
    // first case.
    const orv::test::CommaLocale comma;
    struct Case {
        std::string format;
        long double value;
        std::string text;
    };
    // Sections split by semicolons serve positive, negative and zero values. The rounded value
    // counts: -0.001 with two decimals becomes zero and takes the third section, and -0.4 under
    // "0" loses its minus. Halves round away from zero, so -2.345 gives -2,35. The strings are
    // broken after \xA0 because a hex escape would swallow the digits that follow it.
    const Case cases[] = {
        {",0.00", 1234567.891L,
         "1\xA0"
         "234\xA0"
         "567,89"},
        {"0.00", 2.345L, "2,35"},
        {"0.00", -2.345L, "-2,35"},
        {",0.##", 1234.5L,
         "1\xA0"
         "234,5"},
        {",0.##", 12, "12"},
        {"#.##", 0.5L, ",5"},
        {"000", 7, "007"},
        {"0.00 'zł'"_w, 3, "3,00 zł"_w},
        {"\"EUR \"0.00", 3, "EUR 3,00"},
        {"0.00;(0.00)", -4.5L, "(4,50)"},
        {"0.00;(0.00);'zero'", 0, "zero"},
        {"0.00;;'zero'", -0.001L, "zero"},
        {"0", -0.4L, "0"},
        {"", 1234.5L, "1234,5"},
        {"", -0.125L, "-0,125"},
        {"", 1e20L, "1e+20"},
        {",0.00", 0, "0,00"},
        {"0.###", 1.0005L, "1,001"},
        {"0.00;;'zero'", 0.004L, "zero"},
    };
    for (const Case& c : cases) {
        // Only the trace message is turned into UTF-8; FormatFloat gets the Windows-1250 bytes.
        SCOPED_TRACE(orv::platform::Win1250ToUtf8(c.format));
        EXPECT_EQ(FormatFloat(c.format, c.value), c.text);
    }
}

TEST(Calculator, WorksLeftToRight)
{
    const orv::test::CommaLocale comma;
    struct Case {
        const char* keys;
        std::string shown;
    };
    // A waiting operation is carried out when the next operator comes: 12+3 makes 15, then *2
    // gives 30, not 18. Percent is taken of the left operand, so 200+10% shows 20 and = then gives
    // 220. A second operator in a row replaces the first: 5+*3 is 15. After a division by zero the
    // error text stays until C.
    const Case cases[] = {
        {"12+3*2=", "30"},
        {"7/2=", "3,5"},
        {"1,5+1.25=", "2,75"},
        {"200+10%", "20"},
        {"200+10%=", "220"},
        {"123\b\b", "1"},
        {"5N+1=", "-4"},
        {"5+*3=", "15"},
        {"1/0=", "Błąd"_w},
        {"1/0=C7", "7"},
        {"0,1+0,2=", "0,3"},
        {"12,5+0,25%", "0,03125"},
        {"12,5+0,25%=", "12,53125"},
        {",5*4=", "2"},
        {"1/3=", "0,333333333333333"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // A fresh calculator for each case keeps a waiting operator or an error from leaking into
        // the next.
        TCalculator calculator;
        calculator.Reset(0);
        for (const char* k = c.keys; *k; ++k)
            calculator.Key(*k);
        EXPECT_EQ(calculator.Display(), c.shown);
    }
}

class CalcWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        form_ = std::make_unique<QWidget>();
        form_->resize(300, 200);
        calc_ = new TMyCalc(form_.get());
        calc_->setGeometry(10, 10, 150, 23);
        calc_->SetDisplayFormat(",0.00");
        other_ = new QLineEdit(form_.get());
        other_->move(10, 100);
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        // The field must start without the focus, since it shows its display format only then.
        other_->setFocus();
    }

    std::string Shown() const { return FromQString(calc_->text()); }

    // Declared first, so it is built before the widgets and destroyed after them.
    const orv::test::CommaLocale comma_;
    std::unique_ptr<QWidget> form_;
    TMyCalc* calc_ = nullptr;
    QLineEdit* other_ = nullptr;
};

TEST_F(CalcWindow, AmountsShowWithDotsExceptInFourDigitNumbers)
{
    struct Case {
        const char* format;
        long double value;
        std::string text;
    };
    // Dots appear from five whole digits on, and the minus sign is not counted as one: -1234.5
    // stays -1234,50 while 12345.5 becomes 12.345,50.
    const Case cases[] = {
        {",0.00", 1234.5L, "1234,50"},
        {",0.00", 12345.5L, "12.345,50"},
        {",0.00", -1234.5L, "-1234,50"},
        {",0.00", 1234567, "1.234.567,00"},
        {",0.00", 999.5L, "999,50"},
        {",0.00 zł", 1234.5L, "1234,50 zł"_w},
        {",0.00 zł", 12345.5L, "12.345,50 zł"_w},
        {",0.00 zł;-,0.00 zł", -12345.5L, "-12.345,50 zł"_w},
        {",0.##", 7, "7"},
        {",0.00 zł", 12345.67L, "12.345,67 zł"_w},
        {",0.00", -1234.5L, "-1234,50"},
        {",0.00", 0, "0,00"},
        {",0.### szt.", 1000, "1000 szt."},
        {",0.000 szt.", 12345.678L, "12.345,678 szt."},
        {",0.000 szt.", 1, "1,000 szt."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        calc_->SetDisplayFormat(orv::platform::Utf8ToWin1250(c.format));
        calc_->SetValue(Amount(c.value));
        EXPECT_EQ(Shown(), c.text);
    }
}

TEST_F(CalcWindow, ValueIsAnAmountOfFourDecimals)
{
    calc_->SetFloatValue(2.718281828L);
    // FromRaw counts ten-thousandths: 2.718281828 is 27182.81828 of them, rounded up to 27183.
    EXPECT_EQ(calc_->Value(), Currency::FromRaw(27183));
    calc_->SetFloatValue(-3.7L);
    // The whole part is cut toward zero, so -3.7 gives -3 and not -4.
    EXPECT_EQ(calc_->ValueInt(), -3);
    calc_->SetValueInt(12);
    EXPECT_EQ(calc_->Value(), Currency::FromUnits(12));
    // Writing the same amount again changes nothing.
    int changes = 0;
    QObject::connect(calc_, &orv::controls::TMyCalc::changed, calc_, [&] { ++changes; });
    calc_->SetValue(Currency::FromUnits(12));
    EXPECT_EQ(changes, 0);
    calc_->SetValue(Currency::FromUnits(13));
    EXPECT_EQ(changes, 1);
}

TEST_F(CalcWindow, TypedTextBecomesTheValueWhenLeft)
{
    calc_->SetValue(Amount(1234.5L));
    calc_->setFocus();
    EXPECT_EQ(Shown(), "1234,5") << "typing shows the plain number";
    calc_->selectAll();
    // The dot is entered as a comma and the x is refused. The value follows the typing, before the
    // focus leaves.
    TypeText(calc_, "12345.678x");
    EXPECT_EQ(Shown(), "12345,678");
    EXPECT_EQ(calc_->Value(), Amount(12345.678L));
    other_->setFocus();
    EXPECT_EQ(calc_->Value(), Amount(12345.678L));
    // Only the shown text is rounded to two decimals; the value keeps 12345.678.
    EXPECT_EQ(Shown(), "12.345,68");
    // A text that is no number reads as 0.
    calc_->setFocus();
    calc_->selectAll();
    TypeText(calc_, "--");
    QTest::keyClick(calc_, Qt::Key_Return);
    EXPECT_EQ(calc_->Value(), Currency());
}

TEST_F(CalcWindow, CalculatorComputesIntoTheField)
{
    calc_->SetValue(Amount(12));
    calc_->setFocus();
    QTest::keyClick(calc_, Qt::Key_F4);
    ASSERT_TRUE(calc_->PopupVisible());
    // Fetched once and used for the later openings too, so the field has to keep the same popup
    // object.
    TCalculatorPopup* popup = calc_->Popup();
    QTest::keyClicks(popup, "+3");
    // The field follows the calculator while it is worked.
    EXPECT_EQ(calc_->Value(), Amount(3));
    // The * first completes 12+3=15; Return then works out 15*2=30, accepts it and closes the
    // popup.
    QTest::keyClicks(popup, "*2");
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_FALSE(calc_->PopupVisible());
    EXPECT_EQ(calc_->Value(), Amount(30));
    // Escape puts the value back.
    QTest::keyClick(calc_, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(calc_->PopupVisible());
    QTest::keyClicks(popup, "5");
    // The first digit after opening replaces the 30 carried in, rather than making 305.
    EXPECT_EQ(calc_->Value(), Amount(5));
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_FALSE(calc_->PopupVisible());
    EXPECT_EQ(calc_->Value(), Amount(30));
    // A failed division cannot be accepted.
    QTest::keyClick(calc_, Qt::Key_F4);
    QTest::keyClicks(popup, "/0");
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_TRUE(calc_->PopupVisible());
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_EQ(calc_->Value(), Amount(30));
    // The buttons of the pad work the same.
    QTest::mouseClick(calc_->Button(), Qt::LeftButton);
    ASSERT_TRUE(calc_->PopupVisible());
    // Buttons are found by object name, so renaming one makes findChild return null. C clears the
    // 30 first, then 1 , 5 enters 1,5.
    for (const char* name : {"CalcKey0", "CalcKey12", "CalcKey17"})  // C 1 ,
        QTest::mouseClick(popup->findChild<QToolButton*>(name), Qt::LeftButton);
    QTest::mouseClick(popup->findChild<QToolButton*>("CalcKey9"), Qt::LeftButton);  // 5
    QTest::mouseClick(popup->findChild<QToolButton*>("CalcOk"), Qt::LeftButton);
    EXPECT_EQ(calc_->Value(), Amount(1.5L));
}

TEST_F(CalcWindow, NoDataSwitchesTheFieldOff)
{
    calc_->SetNd(true);
    EXPECT_TRUE(calc_->Nd());
    EXPECT_FALSE(calc_->isEnabled());
    // Qt widgets take no key input while disabled, so F4 must leave the popup closed.
    QTest::keyClick(calc_, Qt::Key_F4);
    EXPECT_FALSE(calc_->PopupVisible());
    calc_->SetNd(false);
    EXPECT_FALSE(calc_->Nd());
    EXPECT_TRUE(calc_->isEnabled());
}

}  // namespace
