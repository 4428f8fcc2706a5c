/*
 * Checks small helpers that turn amounts, points, rectangles, window placements and colours into
 * other forms, then the history of combo boxes and the retry question of the desktop hooks. The
 * tests do not depend on each other. The last one installs hooks that are reached through free
 * functions and so outlive it, which is why it empties them at its end.
 */
#include "controls/drawing/colors.h"
#include "controls/fields/combo_history.h"
#include "controls/forms/form_placement.h"
#include "controls/system/small_conversions.h"
#include "controls/text/fonts.h"
#include "util/errors.h"
#include "util/records/packed_record.h"

#include <QComboBox>
#include <QWidget>

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::controls;

namespace {
Currency C(double v) { return Currency::FromDouble(v); }
}  // namespace

TEST(SmallConversions, AmountsAndMillimetres)
{
    // An amount of 0 takes the upper limit, here 150. The lower limit is applied last and wins
    // when the two cross: 0 with limits 10 and -5 first becomes -5, then 10.
    EXPECT_EQ(ClampAmount(C(0), C(0), C(150)), C(150));
    EXPECT_EQ(ClampAmount(C(100), C(0), C(150)), C(100));
    EXPECT_EQ(ClampAmount(C(100), C(200), C(150)), C(200));
    EXPECT_EQ(ClampAmount(C(0), C(10), C(-5)), C(10));
    // The flag alone decides the sign; in both rows the amount comes in with the opposite one.
    EXPECT_EQ(CurrencyWithSign(true, C(-2.5)), C(2.5));
    EXPECT_EQ(CurrencyWithSign(false, C(2.5)), C(-2.5));
    // At 96 pixels to the inch, 10 mm are 10 / 25.4 * 96 = 37.8, so the nearest whole pixel is 38.
    EXPECT_EQ(MmToPixels(C(10)), 38);
    EXPECT_EQ(MmToPixels(C(0)), 0);
    util::TFlArr a{C(1), C(2)};
    // Sets the length and also clears the values already there: {1, 2} becomes three zeros.
    ResetFlArr(a, 3);
    EXPECT_EQ(a, (util::TFlArr{C(0), C(0), C(0)}));
}

TEST(SmallConversions, PackedPointsAndRectangles)
{
    const QPoint p(-120, 4500);
    EXPECT_EQ(PackedTextToPoint(PointToPackedText(p)), p);
    EXPECT_NE(PointToPackedText(p).find('\t'), std::string::npos);
    EXPECT_EQ(PackedTextToPoint(""), QPoint(0, 0));
    const QRect r(-8, 10, 1024, 700);
    EXPECT_EQ(PackedTextToRect(RectToPackedText(r)), r);
    EXPECT_EQ(PackedTextToRect(""), QRect(0, 0, 0, 0));
    EXPECT_THROW(PackedTextToRect(PointToPackedText(p)), util::ListError);  // two parts, four needed
}

TEST(SmallConversions, WindowPlacementRoundTrips)
{
    QWidget form;
    form.setGeometry(40, 50, 300, 200);
    const std::string text = WindowPlacementToText(&form);
    // The first character carries the window state: '0' for this normal window, while '2' put in
    // its place below maximizes the window it is restored to.
    EXPECT_EQ(text[0], '0');
    QWidget other;
    RestoreWindowPlacement(text, &other);
    EXPECT_EQ(other.geometry(), QRect(40, 50, 300, 200));
    RestoreWindowPlacement("2" + text.substr(1), &other);
    EXPECT_TRUE(other.windowState() & Qt::WindowMaximized);
    RestoreWindowPlacement("", &other);  // unchanged
    EXPECT_TRUE(other.windowState() & Qt::WindowMaximized);
}

TEST(SmallConversions, CustomColoursAndNumbersWithDot)
{
    util::TStringList strings{"old"};
    // The list is replaced, not extended, so "old" is gone. Names get their letters in the order
    // of the packed values, and the hex value is padded to six digits.
    CustomColorsToStrings(util::IntToPacked(0xFFFFFF) + "\x95" + util::IntToPacked(0x0000FF), strings);
    ASSERT_EQ(strings.Count(), 2);
    EXPECT_EQ(strings[0], "ColorA=FFFFFF");
    EXPECT_EQ(strings[1], "ColorB=0000FF");
    EXPECT_EQ(FormatNumberWithDot(C(10.5)), "10.5");
    EXPECT_EQ(FormatNumberWithDot(C(12)), "12");
}

TEST(ComboHistory, MovesTheTextToTheTopAndKeepsAtMostMaxCount)
{
    QComboBox a, b;
    a.setEditable(true);
    b.setEditable(true);
    a.addItems({"jeden", "Dwa", "trzy"});
    b.addItems({"x"});
    b.setEditText("own");
    a.setEditText("dwa");
    // "dwa" matches "Dwa" without regard to case, so the old item goes and the typed spelling
    // moves to the top. Naming a among the other boxes does not add the text twice, and b gets the
    // item but keeps its own edit text.
    AddComboHistory(&a, 3, {&b, &a});
    ASSERT_EQ(a.count(), 3);
    EXPECT_EQ(a.itemText(0), "dwa");
    EXPECT_EQ(a.itemText(1), "jeden");
    EXPECT_EQ(a.itemText(2), "trzy");
    EXPECT_EQ(a.currentText(), "dwa");
    ASSERT_EQ(b.count(), 2);
    EXPECT_EQ(b.itemText(0), "dwa");
    EXPECT_EQ(b.currentText(), "own");

    a.setEditText("cztery");
    AddComboHistory(&a, 3);
    EXPECT_EQ(a.count(), 3);  // "trzy" dropped
    EXPECT_EQ(a.itemText(0), "cztery");
    EXPECT_EQ(a.itemText(2), "jeden");

    a.setEditText("");
    AddComboHistory(&a, 3);  // empty text: nothing
    EXPECT_EQ(a.itemText(0), "cztery");
}

#include "controls/forms/my_dialogs.h"
#include "controls/system/system_services_qt.h"
#include "util/ui_hooks.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

TEST(DesktopHooks, TheRetryQuestionIsTheMessageDialogWithItsOwnButtons)
{
    InstallDesktopHooks();
    const auto clickLater = [](const char* name) {
        // AskRetry() returns only after an answer, so the click is queued beforehand and runs
        // inside the dialog's event loop.
        QTimer::singleShot(0, [name] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    if (auto* b = w->findChild<QPushButton*>(name)) {
                        b->click();
                        return;
                    }
        });
    };
    clickLater("btn11");
    EXPECT_TRUE(util::AskRetry("Nie mo\xBFna zapisa\xE6 pliku."));
    clickLater("btn12");
    EXPECT_FALSE(util::AskRetry("Nie mo\xBFna zapisa\xE6 pliku."));
    // Empty functions take the hooks out again, so that later tests in the same process do not
    // open dialogs through them.
    util::SetRetryQuestion({});
    util::SetBusyCursor({});
    util::SetFileTypeNameSource({});
}
