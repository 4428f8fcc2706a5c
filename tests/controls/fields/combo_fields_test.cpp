/*
 * Drives three combo controls in a real, active window and checks what a form sees of them: item
 * index, text, enabled state, drop-down state and the changed signal. Each test makes its control
 * a child of the fixture's form, which deletes it at the end. For the glyph combo the drop-down is
 * replaced by a counter, so the rules for opening it can be checked without a list, and the test
 * must close it by hand between steps.
 */
#include "controls/buttons/speed_buttons.h"
#include "controls/drawing/color_theme.h"
#include "controls/drawing/image_list.h"
#include "controls/fields/glyph_combo_box.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_combo_box_ex.h"
#include "controls/labels/my_label.h"
#include "controls/system/form_placement.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "qt_test_support.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gmock/gmock.h>

#include <memory>

using namespace orv::controls;
using namespace orv::literals;
using orv::util::TStringList;

namespace {

class ComboWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        form_ = std::make_unique<QWidget>();
        form_->resize(300, 200);
        other_ = new QLineEdit(form_.get());
        other_->move(10, 160);
        form_->show();
        form_->activateWindow();
        // A fatal failure here makes gtest skip the test body, whose focus and key checks mean
        // nothing in an inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }

    std::unique_ptr<QWidget> form_;
    QLineEdit* other_ = nullptr;
};

TEST_F(ComboWindow, YesNoComboReadsAsBoolean)
{
    auto* combo = new TMyComboBox(form_.get());
    combo->show();
    EXPECT_EQ(combo->Style(), TComboBoxStyle::csDropDownList);
    EXPECT_FALSE(combo->isEditable());
    combo->SetItems(TStringList{"Tak", "Nie"});
    combo->SetItemIndex(-1);
    // Index 0 stands for yes and 1 for no. Since -1 also reads yes, AsBoolean alone cannot tell an
    // unset field from a yes.
    EXPECT_TRUE(combo->AsBoolean()) << "no item chosen reads yes";
    combo->SetAsBoolean(false);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_FALSE(combo->AsBoolean());
    combo->SetAsBoolean(true);
    EXPECT_EQ(combo->Text(), "Tak");
    combo->SetStyle(TComboBoxStyle::csDropDown);
    EXPECT_TRUE(combo->isEditable());
    // The look decides the font.
    SetColorTheme(1);
    // The font is checked only after this call: theme 1 gives 9 points, theme 0 the form's own
    // font.
    combo->ApplyThemeFont();
    EXPECT_EQ(combo->font().pointSize(), 9);
    SetColorTheme(0);
    combo->ApplyThemeFont();
    EXPECT_EQ(combo->font(), form_->font());
}

TEST_F(ComboWindow, ChoiceComboDropsAsManyRowsAsFit)
{
    auto* combo = new TMyComboBox(form_.get());
    combo->setGeometry(10, 10, 150, 23);
    combo->show();
    TStringList months;
    // The source holds the names in UTF-8 while the items are Windows-1250 bytes, so each name is
    // converted before it is added.
    for (const char* m : {"styczeń", "luty", "marzec", "kwiecień", "maj", "czerwiec", "lipiec", "sierpień", "wrzesień",
                          "październik", "listopad", "grudzień"})
        months.Add(orv::platform::Utf8ToWin1250(m));
    combo->SetItems(months);
    EXPECT_EQ(combo->Items()[9], "październik"_w);
    int changes = 0;
    QObject::connect(combo, &orv::controls::TMyComboBox::changed, combo, [&] { ++changes; });
    combo->setFocus();
    combo->showPopup();
    // The expected row count depends on the screen, so it is worked out here and not written as a
    // number. The lower bound of 1 keeps a missing size hint, zero or negative, from reaching the
    // helper.
    const int row = std::max(1, combo->view()->sizeHintForRow(0));
    EXPECT_EQ(combo->DropDownCount(), std::max(1, DropDownRowsForScreen(combo, row)));
    // The keys go to the popup's view, not to the combo. Down and Return together must give a
    // single changed signal.
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(changes, 1);
    combo->SetNd(true);
    EXPECT_TRUE(combo->Nd());
    EXPECT_FALSE(combo->isEnabled());
    combo->SetNd(false);
    EXPECT_TRUE(combo->isEnabled());
    // Screen readers hear the label and a drop-down list.
    auto* label = new TMyLabel("Miesiąc:"_w, form_.get());
    // The accessible name comes from this link and drops the label's closing colon.
    label->SetFocusControl(combo);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(combo);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::ComboBox);
    EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8("Miesiąc"));
}

TEST_F(ComboWindow, PictureComboShowsItsItems)
{
    TImageList images(16, 16);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    images.Add(red);
    auto* combo = new TMyComboBoxEx(form_.get());
    combo->SetImages(&images);
    // The second argument is an index into the image list: 0 is the red picture, -1 leaves the
    // item without an icon.
    combo->AddItem("Pilne", 0);
    combo->AddItem("Zwykłe"_w, -1);
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->Text(), "Zwykłe"_w);
    EXPECT_FALSE(combo->itemIcon(0).isNull());
    EXPECT_TRUE(combo->itemIcon(1).isNull());
    combo->SetNd(true);
    EXPECT_FALSE(combo->isEnabled());
}

// A field whose drop-down is a count of requests, closed by the test.
class CountingGlyphCombo : public TGlyphComboBox {
public:
    using TGlyphComboBox::TGlyphComboBox;
    int pulls = 0;
    // Does not close anything, so DroppedDown stays true until the test calls CloseUp.
    void DoPullDown() override { ++pulls; }
};

TEST_F(ComboWindow, GlyphComboOpensByKeysAndMouseAndNotRightAfterClosing)
{
    auto* combo = new CountingGlyphCombo(form_.get());
    combo->setGeometry(10, 10, 150, 23);
    combo->SetText("Kategoria");
    combo->show();
    combo->setFocus();
    ASSERT_TRUE(combo->Focused());
    // With Freeze the drop-down opens from the loop.
    QTest::keyClick(combo, Qt::Key_F4);
    // The open state is set at once, on the field and its button, while DoPullDown is still
    // waiting for the event loop.
    EXPECT_TRUE(combo->DroppedDown());
    EXPECT_TRUE(combo->Button()->DroppedDown());
    EXPECT_EQ(combo->pulls, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return combo->pulls == 1; }));
    // While open, keys open nothing more.
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    orv::test::Settle();
    EXPECT_EQ(combo->pulls, 1);
    combo->CloseUp();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_FALSE(combo->Button()->DroppedDown());
    // The click that closed it does not open it again.
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(20, 10));
    orv::test::Settle();
    EXPECT_EQ(combo->pulls, 1);
    // Openings by mouse are ignored until this period has run out, so the next click must wait for
    // it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !combo->ClosedRecently(); }));
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(QTest::qWaitFor([&] { return combo->pulls == 2; }));
    combo->CloseUp();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !combo->ClosedRecently(); }));
    // Without Freeze a press opens at once; Up alone opens nothing.
    combo->SetFreeze(false);
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(combo->pulls, 2);
    QTest::mousePress(combo->Button(), Qt::LeftButton);
    QTest::mouseRelease(combo->Button(), Qt::LeftButton);
    // Checked without waiting, because DoPullDown now runs inside the press; the release adds no
    // second opening.
    EXPECT_EQ(combo->pulls, 3);
    combo->CloseUp();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !combo->ClosedRecently(); }));
    QTest::keyClick(combo, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(combo->pulls, 4);
    combo->CloseUp();
    // No data: switched off with its button.
    combo->SetNd(true);
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_FALSE(combo->Button()->isEnabled());
}

}  // namespace
