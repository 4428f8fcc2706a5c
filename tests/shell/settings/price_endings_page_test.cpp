/*
 * Drives the settings page "Zaokr" from stored rules to saved rules. A rule is one text in the
 * section "zaokr": threshold, ending and mode, joined by the byte 0x95. The tests write such
 * texts, open the dialog, work its rows through numbered control names such as edProg1, press OK
 * and read the section back. What is saved is renumbered from 1, so the keys follow the saved
 * order and not the keys read in.
 */
#include "../app/settings/settings_test_support.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "qt_test_support.h"
#include "shell/settings/settings_ex_dialog.h"

#include "../common/comma_locale.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;
using orv::shell::DetailPageContext;
using orv::shell::TKonfiguracjaExForm;

// The locale helper is declared first, so it is in place before the stores are built and goes away
// after them. The dialog from Open works on these stores and must be gone before the fixture is.
class PriceEndingsPageTest : public ::testing::Test {
protected:
    std::unique_ptr<TKonfiguracjaExForm> Open()
    {
        auto dialog = std::make_unique<TKonfiguracjaExForm>(
            stores.Env(), DetailPageContext{.Main = {.GoTo = goTo}, .Page = "Zaokr", .Caption = "Końcówki cen"_w});
        dialog->show();
        Settle();
        return dialog;
    }
    template <typename T> static T* Field(QWidget* dialog, const QString& name)
    {
        T* field = dialog->findChild<T*>(name);
        EXPECT_TRUE(field) << name.toStdString();
        return field;
    }

    CommaLocale comma;
    SettingsStores stores;
    app::SectionList goTo = {SectionCode::kSalesInvoice, SectionCode::kGoods};
};

TEST_F(PriceEndingsPageTest, TheRulesShowAndAreSavedHighestThresholdFirstInTheStoredForm)
{
    auto& ov = stores.Ovconfig();
    // The key "a" is no row number; after saving, this rule is found under "2". The literals are
    // split because digits right after \x95 would be read as part of the hex escape.
    ov.WriteString("zaokr", "a",
                   "100,00\x95"
                   "9\x95"
                   "1");
    {
        auto dialog = Open();
        ASSERT_TRUE(orv::shell::IsDetailPageBuilt("Zaokr"));
        EXPECT_EQ(Field<controls::TMyCalc>(dialog.get(), "edProg1")->Value(), Currency::FromUnits(100));
        EXPECT_EQ(Field<QLineEdit>(dialog.get(), "edKoncowka1")->text(), "9");
        // The list index equals the third part of the stored text, here 1.
        EXPECT_EQ(Field<controls::TMyComboBox>(dialog.get(), "cbTryb1")->ItemIndex(), 1);
        // A second rule added: 1 234,50 up to the ending 9,99.
        QTest::mouseClick(Field<QPushButton>(dialog.get(), "btnDodajRegule"), Qt::LeftButton);
        // Raw currency has four decimal places: 12345000 / 10000 = 1234.50.
        Field<controls::TMyCalc>(dialog.get(), "edProg2")->SetValue(Currency::FromRaw(12345000));
        Field<QLineEdit>(dialog.get(), "edKoncowka2")->setText("9,99");
        Field<controls::TMyComboBox>(dialog.get(), "cbTryb2")->SetItemIndex(2);
        // A rule without an ending is not kept.
        QTest::mouseClick(Field<QPushButton>(dialog.get(), "btnDodajRegule"), Qt::LeftButton);
        Field<QLineEdit>(dialog.get(), "edKoncowka3")->clear();
        // Every row is in view, with the button under them.
        auto* add = Field<QPushButton>(dialog.get(), "btnDodajRegule");
        const QScrollArea* scroll = dialog->findChild<QScrollArea*>();
        ASSERT_TRUE(scroll);
        // The lower edge of the button is converted to viewport coordinates; a value above the
        // viewport's height would mean that it is scrolled out of view.
        const QPoint bottom = add->mapTo(scroll->viewport(), QPoint(0, add->height()));
        EXPECT_LE(bottom.y(), scroll->viewport()->height());
        QTest::mouseClick(Field<QPushButton>(dialog.get(), "btnOk"), Qt::LeftButton);
    }
    util::TStringList keys;
    ov.ReadSection("zaokr", keys);
    // Three rows were on the page, but the one with the cleared ending is dropped. The old key "a"
    // would make a third key if it were left behind.
    ASSERT_EQ(keys.Count(), 2);
    // The rule added second comes first because 1234.50 is above 100. The threshold is written
    // without a thousands separator.
    EXPECT_EQ(ov.ReadString("zaokr", "1", ""), "1234,50\x95"
                                               "9,99\x95"
                                               "2");
    EXPECT_EQ(ov.ReadString("zaokr", "2", ""), "100,00\x95"
                                               "9\x95"
                                               "1");
}

TEST_F(PriceEndingsPageTest, AnUnreadableRuleIsNamedOnThePageAndRemovedRowsAreNotSaved)
{
    auto& ov = stores.Ovconfig();
    ov.WriteString("zaokr", "1",
                   "1000,00\x95"
                   "9,99\x95"
                   "2");
    // The mode "x" is not a number, so this rule gets a mention in the label and no row of its
    // own. The page therefore shows two rows, 1000 and 10.
    ov.WriteString("zaokr", "2",
                   "100,00\x95"
                   "9\x95"
                   "x");
    ov.WriteString("zaokr", "3",
                   "10,00\x95"
                   "9\x95"
                   "0");
    {
        auto dialog = Open();
        auto* skipped = Field<QLabel>(dialog.get(), "lbPominiete");
        EXPECT_TRUE(skipped->isVisible());
        EXPECT_NE(controls::FromQString(skipped->text()).find("tryb „x”"_w), std::string::npos);
        // Removes the 1000 rule; the 10 rule, stored under "3", is then row 1.
        QTest::mouseClick(Field<QPushButton>(dialog.get(), "btnUsun1"), Qt::LeftButton);
        Settle();
        // The row below moved up and took the first name.
        EXPECT_EQ(Field<controls::TMyCalc>(dialog.get(), "edProg1")->Value(), Currency::FromUnits(10));
        EXPECT_EQ(dialog->findChild<QWidget*>("edProg2"), nullptr);
        QTest::mouseClick(Field<QPushButton>(dialog.get(), "btnOk"), Qt::LeftButton);
    }
    util::TStringList keys;
    ov.ReadSection("zaokr", keys);
    // Of three stored rules one was unreadable and one was removed. Saving rewrites the section,
    // so neither of them keeps its key.
    ASSERT_EQ(keys.Count(), 1);
    EXPECT_EQ(ov.ReadString("zaokr", "1", ""), "10,00\x95"
                                               "9\x95"
                                               "0");
}

}  // namespace
}  // namespace orv::test
