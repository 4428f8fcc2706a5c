/*
 * Checks the functions that place captioned entry fields in a container, number their tab order,
 * hand out accelerator keys and tidy entry text. A test builds label and edit pairs on a plain
 * widget, calls the function once and compares the resulting geometry with sums written out in
 * parts. The recurring row step of 49 is a label of 15, a gap of 6, an edit of 22 and another gap
 * of 6.
 */
#include "controls/labels/control_layout.h"

#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/labels/my_label.h"

#include <QGroupBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace orv::controls;

namespace {

struct LabelledField {
    TMyLabel* label;
    QLineEdit* edit;
};

// The parent owns both widgets. SetFocusControl is the link between them: the row layout is handed
// labels alone and still finds and moves their edits. The size of 50 by 22 matters too, because
// the expected heights keep the 22 while the width is replaced.
LabelledField AddField(QWidget* parent, const char* caption)
{
    auto* edit = new QLineEdit(parent);
    edit->resize(50, 22);
    auto* label = new TMyLabel(caption, parent);
    label->SetFocusControl(edit);
    return {label, edit};
}

TEST(ControlLayout, ColumnsShareTheWidth)
{
    QWidget plain;
    plain.resize(400, 300);
    std::vector<LabelledField> fields;
    for (const char* c : {"Nazwa:", "NIP:", "Miasto:"})
        fields.push_back(AddField(&plain, c));
    // Two columns with a gap of 20 in 400 pixels give (400 - 20) / 2 = 190 each, so the second
    // starts at 210. Three fields make two rows, the second at 5 + 49 = 54.
    const int used = ArrangeLabeledControlsInColumns(&plain, 2, 5, 15, 22);
    EXPECT_EQ(fields[0].edit->geometry(), QRect(0, 5 + 21, 190, 22));
    EXPECT_EQ(fields[1].edit->geometry(), QRect(210, 5 + 21, 190, 22));
    EXPECT_EQ(fields[2].label->pos(), QPoint(0, 5 + 49));
    // The last row is not complete: its height is added.
    EXPECT_EQ(used, 5 + 49 - 6 + 49);

    // A group box keeps room for its frame: fields start at 11, 29 and the columns share 400 - 2 *
    // 11 = 378, which gives (378 - 20) / 2 = 179 each.
    QGroupBox box;
    box.resize(400, 300);
    auto a = AddField(&box, "A:");
    auto b = AddField(&box, "B:");
    ArrangeLabeledControlsInColumns(&box, 2, 0, 15, 22);
    EXPECT_EQ(a.edit->geometry(), QRect(11, 29 + 21, 179, 22));
    EXPECT_EQ(b.edit->x(), 11 + 179 + 20);
}

TEST(ControlLayout, ColumnsFollowTheTabOrderAndWideLabels)
{
    QWidget plain;
    plain.resize(400, 300);
    auto first = AddField(&plain, "Pierwsze:");
    auto second = AddField(&plain, "Drugie:");
    auto wide = AddField(&plain, "Uwagi:");
    wide.label->SetWide(true);
    // Giving the second field place 0 moves the first one to 1, so the columns are filled in an
    // order other than that of creation.
    SetTabOrder(second.edit, 0);
    EXPECT_EQ(TabOrder(second.edit), 0);
    EXPECT_EQ(TabOrder(first.edit), 1);
    EXPECT_LT(CompareTabOrder(second.edit, first.edit), 0);
    ArrangeLabeledControlsInColumns(&plain, 2, 0, 15, 22);
    EXPECT_EQ(second.edit->x(), 0);
    EXPECT_EQ(first.edit->x(), 210);
    EXPECT_EQ(wide.edit->width(), 400);
    // Tab order from the labels' places again: top, then left.
    TabOrderFromLabels(&plain);
    EXPECT_EQ(TabOrder(second.edit), 0);
    EXPECT_EQ(TabOrder(first.edit), 1);
    EXPECT_EQ(TabOrder(wide.edit), 2);
}

TEST(ControlLayout, WideFieldInALaterColumnStartsARowOfItsOwn)
{
    QWidget plain;
    plain.resize(400, 300);
    auto first = AddField(&plain, "Nazwa:");
    auto wide = AddField(&plain, "Uwagi:");
    auto last = AddField(&plain, "NIP:");
    wide.label->SetWide(true);
    // Three rows come out, at 0, 49 and 98: the wide field cannot use the column left beside the
    // first, and the field after it starts a new row as well.
    const int used = ArrangeLabeledControlsInColumns(&plain, 2, 0, 15, 22);
    EXPECT_EQ(first.edit->geometry(), QRect(0, 21, 190, 22));
    // Not beside the first field, where it would run 210 pixels past the
    // container, but on the next row across the whole width.
    EXPECT_EQ(wide.label->pos(), QPoint(0, 49));
    EXPECT_EQ(wide.edit->geometry(), QRect(0, 49 + 21, 400, 22));
    EXPECT_EQ(last.label->pos(), QPoint(0, 98));
    EXPECT_EQ(used, 98 - 6 + 49);
    for (const auto& f : {first, wide, last})
        EXPECT_TRUE(plain.rect().contains(f.edit->geometry())) << f.label->Caption();
}

TEST(ControlLayout, TallerLabelsPushTheFieldsDown)
{
    QWidget plain;
    plain.resize(400, 300);
    auto a = AddField(&plain, "Nazwa:");
    auto b = AddField(&plain, "NIP:");
    // Only one label of the row grows, yet both edits move down, since a row has one common label
    // height: max(15, 20) + 6 = 26.
    b.label->resize(b.label->width(), 20);
    ArrangeLabeledControlsInColumns(&plain, 2, 0, 15, 22);
    // 15 is the least label height: the fields stand under the taller one.
    EXPECT_EQ(a.edit->y(), 20 + 6);
    EXPECT_EQ(b.edit->y(), 20 + 6);
}

TEST(ControlLayout, RowsOfThreeThenTwo)
{
    QWidget source;
    QWidget parent;
    parent.resize(300, 200);
    std::vector<QWidget*> labels;
    std::vector<QLineEdit*> edits;
    for (int i = 0; i < 5; ++i) {
        auto f = AddField(&source, "Pole:");
        // A fixed label size keeps the expected numbers free of the font's metrics.
        f.label->resize(40, 15);
        labels.push_back(f.label);
        edits.push_back(f.edit);
    }
    int rows = 0;
    // Five fields at three to a row split the 300 pixels by 3 and then by 2, so the steps are 100
    // and 150. The edit fills what its label leaves; after the first column 9 more pixels go to a
    // gap, so the second edit starts at 100 + 9 + 40 = 149. The next row is 22 + 9 = 31 lower, at
    // 41.
    ArrangeLabeledControlsInRows(labels, &parent, 10, 3, rows);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(labels[1]->parentWidget(), &parent);
    EXPECT_EQ(edits[0]->parentWidget(), &parent);
    EXPECT_EQ(labels[1]->pos(), QPoint(100, 14));
    EXPECT_EQ(edits[0]->geometry(), QRect(40, 10, 100 - 40, 22));
    EXPECT_EQ(edits[1]->geometry(), QRect(149, 10, 100 - 9 - 40, 22));
    EXPECT_EQ(labels[4]->pos(), QPoint(150, 45));
    EXPECT_EQ(edits[4]->y(), 41);
}

TEST(ControlLayout, AcceleratorsAreUniqueAndEntriesTidied)
{
    QWidget form;
    auto* save = new TFitButton("Zapisz", &form);
    auto* close = new TFitButton("Zamknij", &form);
    auto* box = new TMyCheckBox("Zawsze", &form);
    auto f = AddField(&form, "Nazwa:");
    // A letter is used once per form: Zapisz takes Z, Zamknij falls back to a, Zawsze finds both
    // taken and gets w, and the label still has N free.
    AssignAcceleratorKeys(&form, {.Labels = true, .CheckBoxes = true, .Buttons = true});
    EXPECT_EQ(save->Caption(), "&Zapisz");
    EXPECT_EQ(close->Caption(), "Z&amknij");
    EXPECT_EQ(box->Caption(), "Za&wsze");
    EXPECT_EQ(f.label->Caption(), "&Nazwa:");
    EXPECT_EQ(StripCaptionSymbols("&Nazwa:"), "Nazwa");
    RemoveLabelAccelerators(&form);
    EXPECT_EQ(f.label->Caption(), "Nazwa:");

    QLineEdit edit;
    edit.setText(QString::fromUtf8("żółw [duży] = zielony"));
    edit.setCursorPosition(7);
    // The replacements are one character for one, so the cursor can stay at 7.
    NormalizeEntryText(&edit);
    EXPECT_EQ(edit.text(), QString::fromUtf8("Żółw (duży) - zielony"));
    EXPECT_EQ(edit.cursorPosition(), 7);
}

}  // namespace
