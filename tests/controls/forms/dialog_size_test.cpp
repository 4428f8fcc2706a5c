// The small dialogs hold their content whole: the window is as tall as its
// content asks, nothing lies under the button row but the bottom margin, and
// the window cannot be resized (a resizable window gets a resize handle drawn
// along its bottom by the desktop).

#include "controls/buttons/fit_button.h"
#include "controls/drawing/color_theme.h"
#include "controls/forms/modal_form.h"
#include "controls/forms/my_dialogs.h"
#include "controls/forms/my_form.h"
#include "platform/win1250.h"

#include "dialog_test_support.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace orv::controls;
using namespace orv::literals;
using orv::test::WhenShown;

namespace {

// The bottom of the lowest visible child that is no button, and the row of
// visible buttons: their common top and bottom.
struct Rows {
    int content = 0;
    int buttonsTop = -1;
    int buttonsBottom = -1;
};

Rows MeasureRows(QWidget* form)
{
    Rows rows;
    for (QObject* child : form->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || w->isHidden() || w->objectName() == QStringLiteral("BottomLine"))
            continue;
        const int bottom = w->geometry().bottom() + 1;
        if (qobject_cast<QPushButton*>(w)) {
            rows.buttonsTop = rows.buttonsTop < 0 ? w->y() : std::min(rows.buttonsTop, w->y());
            rows.buttonsBottom = std::max(rows.buttonsBottom, bottom);
        } else {
            rows.content = std::max(rows.content, bottom);
        }
    }
    return rows;
}

// What every small dialog keeps: a fixed height that holds the layout's
// least height, the buttons lowest, under them the margin alone.
void ExpectHeldWhole(QWidget* form, int margin)
{
    SCOPED_TRACE(form->objectName().toStdString());
    EXPECT_EQ(form->minimumHeight(), form->maximumHeight());
    EXPECT_EQ(form->minimumWidth(), form->maximumWidth());
    if (QLayout* layout = form->layout()) {
        EXPECT_GE(form->height(), layout->totalMinimumSize().height());
    }
    const Rows rows = MeasureRows(form);
    ASSERT_GE(rows.buttonsTop, 0);
    EXPECT_LE(rows.content, rows.buttonsTop);
    EXPECT_EQ(form->height() - rows.buttonsBottom, margin);
}

struct MessageCase {
    const char* name;
    std::string text;
    TMsgDlgButtons buttons;
    std::string check;
    int margin;
};

class SmallMessage : public ::testing::TestWithParam<MessageCase> {
protected:
    void SetUp() override { SetColorTheme(0); }
};

TEST_P(SmallMessage, HoldsItsContentWhole)
{
    const MessageCase& c = GetParam();
    for (int theme : {0, 1}) {
        SetColorTheme(theme);
        WhenShown([] { return orv::test::TestDialogs().MessageForm(); },
                  [&c](TModalForm* f) {
                      ExpectHeldWhole(f, c.margin);
                      f->done(mrCancel);
                  });
        orv::test::TestDialogs().MessageDlg(c.text, MsgDlgType::kConfirmation, c.buttons, {.CheckCaption = c.check});
    }
}

std::string LongText()
{
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "Dokument zostanie zapisany w bazie danych. ";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, SmallMessage,
    ::testing::Values(MessageCase{"OneButton", "Zapisano.", mbOK, "", 10},
                      MessageCase{"ThreeButtons", "Czy zapisać zmiany?"_w, mbYes | mbNo | mbCancel, "", 9},
                      MessageCase{"SecondParagraph", "Nie zapisano pliku.\x95Sprawdź dysk."_w, mbOK, "", 10},
                      MessageCase{"CheckBox", "Czy usunąć?"_w, mbYes | mbNo, "Nie pytaj mnie ponownie", 9},
                      MessageCase{"LongText", LongText(), mbYes | mbNo, "", 9}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

struct InputCase {
    const char* name;
    InputDlgOptions options;
};

class SmallInput : public ::testing::TestWithParam<InputCase> {
protected:
    void SetUp() override { SetColorTheme(0); }
};

TEST_P(SmallInput, HoldsItsContentWhole)
{
    for (int theme : {0, 1}) {
        SetColorTheme(theme);
        WhenShown([] { return orv::test::TestDialogs().InputForm(); },
                  [](TModalForm* f) {
                      ExpectHeldWhole(f, 9);
                      f->done(mrCancel);
                  });
        std::string value = "1";
        orv::test::TestDialogs().InputDlg("Nowy towar", "Podaj ilość w magazynie nowego towaru:"_w, value,
                                          GetParam().options);
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, SmallInput,
                         ::testing::Values(InputCase{"Text", {}}, InputCase{"Lines", {.Lines = 3}},
                                           InputCase{"NumberWithCustomButtons",
                                                     {.ValueKind = InputValueKind::kNumber,
                                                      .ButtonKind = InputButtons::kCustom,
                                                      .CustomButtons = "OK,Anuluj,Usługa,Spoza oferty"_w}}),
                         [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

// A dialog built on a layout, as the number window and the print question
// are: a least size of its own smaller than its layout's, in a font large
// enough that the layout needs more.
struct LayoutDialog {
    QDialog dialog;
    QLabel* extra = nullptr;
    QPushButton* third = nullptr;

    LayoutDialog()
    {
        dialog.setObjectName("LayoutDialog");
        QFont font = dialog.font();
        font.setPixelSize(22);
        dialog.setFont(font);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel("Podaj nowy numer faktury:", &dialog));
        layout->addWidget(new QLineEdit(&dialog));
        extra = new QLabel("Numer jest zajęty."_w.c_str(), &dialog);
        extra->hide();
        layout->addWidget(extra);
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(new QPushButton("OK", &dialog));
        row->addWidget(new QPushButton("Anuluj", &dialog));
        third = new QPushButton("Opcje dodatkowe wydruku", &dialog);
        third->hide();
        row->addWidget(third);
        layout->addLayout(row);
        dialog.setMinimumSize(295, 96);
        HoldLayoutSize(&dialog);
    }
};

TEST(HoldLayoutSize, KeepsTheLayoutWholeAndFollowsIt)
{
    LayoutDialog d;
    d.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.dialog));
    const int margin = d.dialog.layout()->contentsMargins().bottom();
    EXPECT_GT(d.dialog.layout()->totalMinimumSize().height(), 96);
    ExpectHeldWhole(&d.dialog, margin);
    // A smaller size asked for by hand does not cut the content.
    d.dialog.resize(295, 96);
    ExpectHeldWhole(&d.dialog, margin);
    const QSize before = d.dialog.size();

    // A line shown later makes the window taller; a wider button row wider.
    d.extra->show();
    d.third->show();
    orv::test::Settle();
    EXPECT_GT(d.dialog.height(), before.height());
    EXPECT_GT(d.dialog.width(), before.width());
    ExpectHeldWhole(&d.dialog, margin);
}

TEST(HoldLayoutSize, KeepsTheLeastSizeTheDialogGivesItself)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QPushButton("OK", &dialog));
    dialog.setMinimumSize(433, 95);
    HoldLayoutSize(&dialog);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.size(), QSize(433, 95));
    EXPECT_EQ(dialog.maximumSize(), QSize(433, 95));
}

}  // namespace
