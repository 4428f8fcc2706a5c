/*
 * Builds small forms of the program's own controls and checks their geometry, captions, enabled
 * states, signals and painted pixels. Controls are driven through their setters or simulated
 * clicks, and looks are read by grabbing a widget into an image. The colour theme and the main
 * form are shared by the whole process, so tests that change them put them back. Expected
 * positions are written as sums that show the margins, gaps and row heights of the layout, so a
 * change in those constants shows up here.
 */
#include "controls/buttons/desc_rows.h"
#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/drawing/color_theme.h"
#include "controls/drawing/colorizer.h"
#include "controls/drawing/drawing.h"
#include "controls/forms/main_form.h"
#include "controls/forms/my_form.h"
#include "controls/labels/headline.h"
#include "controls/labels/info_label.h"
#include "controls/labels/my_label.h"
#include "controls/labels/progress_labels.h"
#include "controls/panels/my_group_box.h"
#include "controls/panels/my_panel.h"
#include "controls/panels/tag_tab_control.h"
#include "controls/system/control_layout.h"
#include "controls/system/system_services.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_fitting.h"
#include "platform/error.h"
#include "platform/win1250.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace orv::controls;
using namespace orv::literals;

namespace {

// Borrowed pointers: the parent widget owns both controls.
struct LabelledField {
    TMyLabel* label;
    QLineEdit* edit;
};

// The label is tied to its field through SetFocusControl, which is how the layout functions can
// find the edit from the label. Fields are created in tab order.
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
    // With a gap of 20 a column is (400 - 20) / 2 = 190 wide, so the second starts at 210. An edit
    // stands 21 below the top of its row, and a row takes 49.
    const int used = ArrangeLabeledControlsInColumns(&plain, 2, 5, 15, 22);
    EXPECT_EQ(fields[0].edit->geometry(), QRect(0, 5 + 21, 190, 22));
    EXPECT_EQ(fields[1].edit->geometry(), QRect(210, 5 + 21, 190, 22));
    EXPECT_EQ(fields[2].label->pos(), QPoint(0, 5 + 49));
    // The last row is not complete: its height is added.
    EXPECT_EQ(used, 5 + 49 - 6 + 49);

    QGroupBox box;
    box.resize(400, 300);
    auto a = AddField(&box, "A:");
    auto b = AddField(&box, "B:");
    // A group box keeps 11 pixels free on both sides, which leaves 378 and columns of (378 - 20) /
    // 2 = 179. Its rows start at 29, below the caption, although the given top is 0.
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
    // Moving the second field to place 0 pushes the first one to place 1.
    SetTabOrder(second.edit, 0);
    EXPECT_EQ(TabOrder(second.edit), 0);
    EXPECT_EQ(TabOrder(first.edit), 1);
    EXPECT_LT(CompareTabOrder(second.edit, first.edit), 0);
    // Fields are placed in tab order, not in order of creation, so "Drugie:" takes the left
    // column. A wide label gives its edit the full 400 pixels.
    ArrangeLabeledControlsInColumns(&plain, 2, 0, 15, 22);
    EXPECT_EQ(second.edit->x(), 0);
    EXPECT_EQ(first.edit->x(), 210);
    EXPECT_EQ(wide.edit->width(), 400);
    // Tab order from the labels' places again: top, then left.
    TabOrderFromLabels(&plain);
    // The order now comes from the layout: the left field, the right one beside it, then the wide
    // one below.
    EXPECT_EQ(TabOrder(second.edit), 0);
    EXPECT_EQ(TabOrder(first.edit), 1);
    EXPECT_EQ(TabOrder(wide.edit), 2);
}

TEST(ControlLayout, RowsOfThreeThenTwo)
{
    // The fields start in another widget, so the test can see them move to the new parent. It must
    // outlive the call that moves them.
    QWidget source;
    QWidget parent;
    parent.resize(300, 200);
    std::vector<QWidget*> labels;
    std::vector<QLineEdit*> edits;
    for (int i = 0; i < 5; ++i) {
        auto f = AddField(&source, "Pole:");
        f.label->resize(40, 15);
        labels.push_back(f.label);
        edits.push_back(f.edit);
    }
    int rows = 0;
    // Just the labels are passed in; the edits follow through their focus controls. Five fields at
    // three per row make rows of three and two, and the short row shares the width of 300 anew,
    // 150 per field.
    ArrangeLabeledControlsInRows(labels, &parent, 10, 3, rows);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(labels[1]->parentWidget(), &parent);
    EXPECT_EQ(edits[0]->parentWidget(), &parent);
    EXPECT_EQ(labels[1]->pos(), QPoint(100, 14));
    // The edit begins where its label ends, at 40, and fills the rest of the 100-pixel cell.
    EXPECT_EQ(edits[0]->geometry(), QRect(40, 10, 100 - 40, 22));
    // From the second cell on, 9 pixels separate label and edit: 100 + 40 + 9 = 149, and 100 - 9 -
    // 40 = 51 remain.
    EXPECT_EQ(edits[1]->geometry(), QRect(149, 10, 100 - 9 - 40, 22));
    EXPECT_EQ(labels[4]->pos(), QPoint(150, 45));
    // The second row lies 31 lower, the 22 of the edit plus 9. Labels sit 4 below the top of their
    // edit, hence 45.
    EXPECT_EQ(edits[4]->y(), 41);
}

TEST(ControlLayout, AcceleratorsAreUniqueAndEntriesTidied)
{
    QWidget form;
    auto* save = new TFitButton("Zapisz", &form);
    auto* close = new TFitButton("Zamknij", &form);
    auto* box = new TMyCheckBox("Zawsze", &form);
    auto f = AddField(&form, "Nazwa:");
    // A caption takes its first letter that is still free. "Zapisz" uses Z, so "Zamknij" moves on
    // to a, and "Zawsze" finds both taken and gets w.
    AssignAcceleratorKeys(&form, {.Labels = true, .CheckBoxes = true, .Buttons = true});
    EXPECT_EQ(save->Caption(), "&Zapisz");
    EXPECT_EQ(close->Caption(), "Z&amknij");
    EXPECT_EQ(box->Caption(), "Za&wsze");
    EXPECT_EQ(f.label->Caption(), "&Nazwa:");
    // This drops the colon as well as the ampersand, while RemoveLabelAccelerators below leaves
    // the colon in place.
    EXPECT_EQ(StripCaptionSymbols("&Nazwa:"), "Nazwa");
    RemoveLabelAccelerators(&form);
    EXPECT_EQ(f.label->Caption(), "Nazwa:");

    QLineEdit edit;
    edit.setText(QString::fromUtf8("żółw [duży] = zielony"));
    edit.setCursorPosition(7);
    // Capital letter, round brackets and dash each replace one character by one, so the length is
    // kept. QLineEdit::setText moves the cursor to the end, so the position of 7 has to be put
    // back.
    NormalizeEntryText(&edit);
    EXPECT_EQ(edit.text(), QString::fromUtf8("Żółw (duży) - zielony"));
    EXPECT_EQ(edit.cursorPosition(), 7);
}

TEST(Buttons, AutoCutShowsTheLeadingWordsThatFit)
{
    QWidget main;
    // Text is measured with the main form's font. The pointer is cleared at the end of the test,
    // before the local widget goes away.
    SetMainForm(&main);
    TFitButton button("Drukuj wszystkie zaznaczone dokumenty", nullptr);
    // The caption with a leading space gives the width at which these two words just fit.
    button.resize(ButtonWidthForCaption(" Drukuj wszystkie"), 27);
    button.SetAutoCut(true);
    button.show();
    EXPECT_EQ(button.text(), QStringLiteral("Drukuj wszystkie"));
    // The cut touches the shown text alone. Caption() keeps the whole text, so a wider button can
    // show it again.
    button.resize(1000, 27);
    EXPECT_EQ(button.text(), QStringLiteral("Drukuj wszystkie zaznaczone dokumenty"));
    EXPECT_EQ(button.Caption(), "Drukuj wszystkie zaznaczone dokumenty");
    SetMainForm(nullptr);
}

TEST(Buttons, CheckBoxEnablesItsFieldOnlyWhileCheckedAndEnabled)
{
    QWidget form;
    auto* box = new TMyCheckBox("Rabat", &form);
    auto* edit = new QLineEdit(&form);
    // Linking applies the state at once: the box is unchecked, so the field goes off without any
    // click.
    box->SetFocusControl(edit);
    EXPECT_FALSE(edit->isEnabled());
    box->setChecked(true);
    EXPECT_TRUE(edit->isEnabled());
    // The box is still checked here, so the field depends on both conditions, and enabling the box
    // brings the field back.
    box->setEnabled(false);
    EXPECT_FALSE(edit->isEnabled());
    box->setEnabled(true);
    EXPECT_TRUE(edit->isEnabled());
    box->setChecked(false);
    EXPECT_FALSE(edit->isEnabled());
}

TEST(Buttons, SettingsRowCaptionTurnsBoldWhenChanged)
{
    TDescCheck row;
    int clicks = 0;
    QObject::connect(&row, &TDescCheck::Clicked, [&] { ++clicks; });
    // SetChecked also stores the value that later states are compared with. Toggling the inner box
    // moves away from it and makes the caption bold.
    row.SetChecked(true);
    EXPECT_FALSE(row.CheckBox()->font().bold());
    row.CheckBox()->setChecked(false);
    EXPECT_TRUE(row.CheckBox()->font().bold());
    // A click on the description toggles the box too.
    QTest::mouseClick(row.findChild<QLabel*>("lbDescription"), Qt::LeftButton);
    // Back at the stored value the caption is regular again, so bold means "differs from the
    // stored value", not "was touched".
    EXPECT_TRUE(row.GetChecked());
    EXPECT_FALSE(row.CheckBox()->font().bold());
    // SetChecked, the toggle of the box and the mouse click report at least once each.
    EXPECT_GE(clicks, 3);
}

TEST(Buttons, SettingsRowReportsOnlyChanges)
{
    TDescCheck row;
    int clicks = 0;
    QObject::connect(&row, &TDescCheck::Clicked, [&] { ++clicks; });
    // The row starts unchecked, so storing the same value reports nothing.
    row.SetChecked(false);
    EXPECT_EQ(clicks, 0);
    row.SetChecked(true);
    EXPECT_EQ(clicks, 1);
    row.SetChecked(true);
    EXPECT_EQ(clicks, 1);
    // The user clears the box; storing that value makes the caption regular
    // again without another click.
    row.CheckBox()->setChecked(false);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(row.CheckBox()->font().bold());
    // The box is already clear and no signal follows, but the stored value changes from true to
    // false, and with it the bold mark.
    row.SetChecked(false);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(row.CheckBox()->font().bold());
}

TEST(Buttons, ScreenReaderNamesTheSettingsButton)
{
    TDescButton row;
    row.SetCaptionButton("&Utwórz kopię"_w);
    // The interface belongs to Qt's accessibility cache and must not be deleted here.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&row);
    ASSERT_NE(a, nullptr);
    // The ampersand is taken out of the name and shows up as the accelerator instead: "&U" becomes
    // Alt+U.
    EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8("Utwórz kopię"));
    EXPECT_EQ(a->text(QAccessible::Accelerator), QStringLiteral("Alt+U"));
    EXPECT_EQ(a->role(), QAccessible::Button);
    row.setEnabled(false);
    // The state is worked out on request, so the interface fetched earlier sees the change.
    EXPECT_TRUE(a->state().disabled);
}

class Labels : public ::testing::Test {
protected:
    // Runs even when an assertion ends a test early, so a theme of 1 can't leak into later tests.
    void TearDown() override { SetColorTheme(0); }
};

TEST_F(Labels, InfoLabelGrowsPerLineBreak)
{
    TInfoLabel info;
    const int line = QFontMetrics(info.font()).lineSpacing();
    // Outer spaces are trimmed and the inner line break stays. One break means two lines, so the
    // height is twice the line spacing plus 6.
    info.SetCaption("  Pierwszy wiersz\r\nDrugi wiersz  ");
    EXPECT_EQ(info.Caption(), "Pierwszy wiersz\r\nDrugi wiersz");
    EXPECT_EQ(info.height(), 2 * line + 6);
    info.resize(info.width(), 100);
    // Equals the stored caption after trimming, so the height set by hand survives.
    info.SetCaption("Pierwszy wiersz\r\nDrugi wiersz");
    EXPECT_EQ(info.height(), 100);  // the same text changes nothing
}

TEST_F(Labels, InfoLabelTakesTheBlueOfTheNewLook)
{
    TMyForm form;
    auto* info = new TInfoLabel(&form);
    info->SetColors(TInfoColors::icOrange);
    EXPECT_EQ(info->Color(), 0x69BDFFu);
    SetColorTheme(1);
    // Under the new look the pass over the form changes the label's colour set itself, from orange
    // to blue. Going back to theme 0 therefore gives the classic blue, not the orange set at
    // first.
    TColorizer::ColorizeForm(&form);
    EXPECT_EQ(info->Colors(), TInfoColors::icBlue);
    EXPECT_EQ(info->Color(), clThemeFrame);
    SetColorTheme(0);
    TColorizer::ColorizeForm(&form);
    EXPECT_EQ(info->Color(), 0xF0D9C2u);
}

TEST_F(Labels, HeadlineMarkerAndColon)
{
    THeadline headline;
    headline.resize(600, 40);
    // Without animation the drawing is done at once, so the test needs no event loop.
    headline.SetAnimation(false);
    headline.SetText("Faktura:");
    headline.SetModified(true);
    EXPECT_GT(headline.DrawCount(), 0);
    EXPECT_FALSE(headline.isHidden());
    QFont f = headline.font();
    f.setPixelSize(14);
    // The mark for a modified record goes before the closing colon, giving "Faktura*:". The title
    // is measured in a 14-pixel font.
    EXPECT_EQ(headline.TitleRect().width(), QFontMetrics(f).horizontalAdvance("Faktura*:"));
    headline.SetText("");
    EXPECT_TRUE(headline.isHidden());
}

TEST_F(Labels, HeadlineDrawsOnceAfterAnUpdateAndAnimatesNewColours)
{
    THeadline headline;
    headline.resize(600, 40);
    headline.SetText("Towar:");
    // Waiting here runs the event loop, which lets the animation's steps happen. The draw count is
    // stable only after the slide has ended.
    QTRY_VERIFY_WITH_TIMEOUT(!headline.Animating(), 2000);
    const int drawsAfterSlide = headline.DrawCount();
    EXPECT_EQ(drawsAfterSlide, 5);  // offsets 20, 16, 11, 4, 0

    // Both changes are held back until EndUpdate, which draws once for the two.
    headline.BeginUpdate();
    headline.SetModified(true);
    headline.SetText("Towar nowy:");
    headline.EndUpdate();
    EXPECT_EQ(headline.DrawCount(), drawsAfterSlide + 1);

    headline.SetBaseColor(0x3080C0);
    EXPECT_TRUE(headline.Animating());
    QTRY_VERIFY_WITH_TIMEOUT(!headline.Animating(), 2000);
    const int draws = headline.DrawCount();
    // The colour is already in force, so neither an animation nor a draw follows.
    headline.SetBaseColor(0x3080C0);
    EXPECT_FALSE(headline.Animating());
    EXPECT_EQ(headline.DrawCount(), draws);
}

TEST_F(Labels, DownloadPanelGivesTheParentItsHeightBack)
{
    QWidget parent;
    parent.resize(400, 300);
    int retries = 0;
    auto* panel =
        new TPobieranieLabel(&parent, "www.example.pl", [&] { ++retries; }, {.GrowParent = true, .ShowNow = true});
    // The parent grows by the height of the part that is shown, here the progress label.
    EXPECT_EQ(parent.height(), 300 + panel->Progress()->height());
    EXPECT_NE(panel->Progress()->Caption().find("www.example.pl"), std::string::npos);
    panel->ShowOffline();
    // The warning replaces the progress label. Its height is added to the original 300, not on top
    // of the earlier growth.
    EXPECT_EQ(parent.height(), 300 + panel->Warning()->height());
    // Clicking the link calls the retry function once and brings the progress label back.
    panel->Warning()->OnAnchorClick("#");
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(panel->Progress()->isHidden());
    // Deleting a child by hand is allowed in Qt, as it leaves its parent's list. The panel's
    // destructor takes the added height away again.
    delete panel;
    EXPECT_EQ(parent.height(), 300);
}

TEST(Panels, GroupBoxPaletteWrapsAndPanelPaintHandlerWins)
{
    SetColorTheme(1);
    TMyGroupBox a;
    TMyGroupBox b;
    // Indexes 5 and 1 are 4 apart and give the same colour, so the palette repeats.
    a.SetPaletteIndex(5);
    b.SetPaletteIndex(1);
    EXPECT_EQ(GroupBoxBackColor(&a), GroupBoxBackColor(&b));
    EXPECT_EQ(GroupBoxCaptionColor(&a), 0xF99703u);
    SetColorTheme(0);
    EXPECT_EQ(GroupBoxCaptionColor(&a), 0u);

    TMyPanel panel;
    panel.resize(20, 20);
    QImage red(20, 20, QImage::Format_ARGB32);
    red.fill(Qt::red);
    panel.SetBitmap(red);
    // While a handler is set it paints in place of the bitmap; clearing it lets the red bitmap
    // show again. The lambda refers to panel, so it must not outlive it.
    panel.OnPaint = [&](QPainter& p) { p.fillRect(panel.rect(), Qt::green); };
    EXPECT_EQ(panel.grab().toImage().pixelColor(10, 10), QColor(Qt::green));
    panel.OnPaint = {};
    EXPECT_EQ(panel.grab().toImage().pixelColor(10, 10), QColor(Qt::red));
}

TEST(Panels, GroupBoxDrawsTheClassicOrTheFlatFrame)
{
    SetColorTheme(0);
    TMyGroupBox box;
    box.setTitle(QStringLiteral("   "));  // a caption gap without ink
    box.resize(60, 40);
    // The classic look of this system keeps the classic frame; only the
    // colour theme is flat.
    EXPECT_FALSE(box.FlatFrame());
    // The frame's top line runs through the middle of the caption height. The gap starts at 8 and
    // ends at the caption's width plus 8, which gives the probes on both sides of each edge.
    const QFontMetrics fm(box.font());
    const int top = fm.height() / 2;
    const int gapEnd = fm.horizontalAdvance(box.title()) + 8;
    // The box is 60 x 40, so 59 is the last column. The bottom line lies at 38, which leaves row
    // 39 in the background colour in both styles.
    const int right = 59;
    const int bottom = 38;
    const QColor line = ToQColor(TColorizer::LineColor());
    const QColor light = ToQColor(0xF7F5F2);
    const QColor back = ToQColor(GroupBoxBackColor(&box));
    // One pixel with its expected colour in each style. The classic frame has cut corners and a
    // light inner line; the flat one has square corners and a single line.
    struct Probe {
        const char* where;
        int x;
        int y;
        QColor classic;
        QColor flat;
    };
    const Probe probes[] = {
        {"top left corner", 0, top, back, line},
        {"top left diagonal", 1, top + 1, line, back},
        {"left side", 0, top + 2, line, line},
        {"left light line", 1, 20, light, back},
        {"top line", 2, top, line, line},
        {"top light line", 3, top + 1, light, back},
        {"top line before the caption", 7, top, line, line},
        {"caption gap", 8, top, back, back},
        {"caption gap end", gapEnd - 1, top, back, back},
        {"top line after the caption", gapEnd, top, line, line},
        {"top right corner", right, top, back, line},
        {"top right diagonal", right - 1, top + 1, line, back},
        {"right side", right, 20, line, line},
        {"right light line", right - 1, 20, light, back},
        {"bottom right corner", right, bottom, back, line},
        {"bottom right diagonal", right - 1, bottom - 1, line, back},
        {"bottom line", 30, bottom, line, line},
        {"bottom light line", 30, bottom - 1, light, back},
        {"bottom left corner", 0, bottom, back, line},
        {"last row", 0, bottom + 1, back, back},
        {"inside", 30, 20, back, back},
    };
    // Both pictures come from the same box, so they differ in the frame style alone. The classic
    // one has to be grabbed before the switch.
    const QImage classic = box.grab().toImage();
    box.SetFlatFrame(true);
    const QImage flat = box.grab().toImage();
    for (const Probe& p : probes) {
        EXPECT_EQ(classic.pixelColor(p.x, p.y), p.classic) << "classic " << p.where;
        EXPECT_EQ(flat.pixelColor(p.x, p.y), p.flat) << "flat " << p.where;
    }

    // The theme hook decides the frame again.
    SetColorTheme(1);
    // Applying the theme replaces the style set by hand above: flat for theme 1, classic for theme
    // 0.
    box.ApplyTheme();
    EXPECT_TRUE(box.FlatFrame());
    SetColorTheme(0);
    box.ApplyTheme();
    EXPECT_FALSE(box.FlatFrame());
}

TEST(Panels, TagTabsRebuildOnceAndKeepTheSelection)
{
    TTagTabControl tabs;
    tabs.AddTag(153);
    tabs.AddTag(156);
    // Index 1 holds tag 156, as tabs keep the order in which tags were added.
    tabs.setCurrentIndex(1);
    tabs.SetTagMarked(156, true);
    EXPECT_TRUE(tabs.IsTagMarked(156));
    const int before = tabs.RebuildCount();
    tabs.BeginUpdate();
    for (int tag : {152, 155, 160})
        tabs.AddTag(tag);
    // Three tags are added within the update, and the tabs are rebuilt once at its end.
    tabs.EndUpdate();
    EXPECT_EQ(tabs.RebuildCount(), before + 1);
    EXPECT_EQ(tabs.count(), 5);
    // The selected index survives the rebuild, while the mark on 156 is lost and would have to be
    // set again.
    EXPECT_EQ(tabs.currentIndex(), 1);
    EXPECT_FALSE(tabs.IsTagMarked(156));
    // New tags go to the end unsorted, so the order is 153, 156, 152, 155, 160.
    EXPECT_EQ(tabs.tabText(2), QStringLiteral("152"));
    // Marking an unknown tag does nothing, and an index past the end gives -1 as the tag.
    tabs.SetTagMarked(999, true);
    EXPECT_FALSE(tabs.IsTagMarked(999));
    EXPECT_EQ(tabs.TagAt(7), -1);
    EXPECT_EQ(tabs.IndexOfTag(160), 4);
    int changes = 0;
    QObject::connect(&tabs, &QTabBar::currentChanged, [&] { ++changes; });
    // Selecting by tag moves the selection without sending currentChanged, so connected code is
    // not told.
    tabs.SelectTag(160);
    EXPECT_EQ(tabs.GetSelectedTag(), 160);
    EXPECT_EQ(changes, 0);
    tabs.ClearTags();
    EXPECT_EQ(tabs.GetSelectedTag(), -1);
}

TEST(Drawing, SwatchRowsAndRoundedFrame)
{
    // Without a frame colour the swatch fills its corners. The first fill colour is in the top row
    // and the second in the bottom row, 11.
    const QImage plain = CreateColorSwatchBitmap(clNone, 0xC0C0FF, 0x6060E0, clNone, 10, 12, "");
    EXPECT_EQ(plain.pixelColor(3, 0), ToQColor(0xC0C0FF));
    EXPECT_EQ(plain.pixelColor(3, 11), ToQColor(0x6060E0));
    EXPECT_EQ(plain.pixelColor(0, 5).alpha(), 255);
    const QImage framed = CreateColorSwatchBitmap(0x404040, 0xC0C0FF, 0x6060E0, clNone, 10, 12, "");
    // With a frame the corner pixel is transparent, and the line passes through (1, 1) instead,
    // which rounds the corner.
    EXPECT_EQ(framed.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(framed.pixelColor(1, 1), ToQColor(0x404040));
    EXPECT_EQ(framed.pixelColor(4, 1), ToQColor(0xC0C0FF));

    QImage frame(20, 10, QImage::Format_ARGB32);
    frame.fill(Qt::white);
    {
        // The painter must be finished before the image is read, so it lives in a scope of its
        // own.
        QPainter p(&frame);
        DrawRoundedFrame(p, 20, 10);
    }
    EXPECT_EQ(frame.pixelColor(5, 0), ToQColor(0x868686));
    EXPECT_EQ(frame.pixelColor(5, 1), ToQColor(0xF5F5F5));
    EXPECT_EQ(frame.pixelColor(1, 1), ToQColor(0xBDBDBD));
    EXPECT_EQ(frame.pixelColor(18, 0), ToQColor(0x9E9E9E));
    EXPECT_EQ(frame.pixelColor(17, 9), ToQColor(0x919191));
    // The frame leaves the inside as it was.
    EXPECT_EQ(frame.pixelColor(10, 5), QColor(Qt::white));
    EXPECT_FALSE(LoadPngResource("Headline").isNull());
}

TEST(SystemServices, DialogTextWithoutLabels)
{
    QWidget form;
    form.setWindowTitle("Orvanta");
    auto* ok = new QPushButton("OK", &form);
    (void)ok;
    CopyDialogTextToClipboard(&form);
    const QString rule(27, '-');
    // With no label there is no message between the rules, so two of them follow one another.
    EXPECT_EQ(QApplication::clipboard()->text(),
              rule + "\r\nOrvanta\r\n" + rule + "\r\n" + rule + "\r\nOK   \r\n" + rule + "\r\n");
    SetClipboardWideText(QString::fromUtf8("zażółć"));
    EXPECT_EQ(GetClipboardWideText(), QString::fromUtf8("zażółć"));
}

TEST(SystemServices, PicturesScaleDownToTheBox)
{
    QTemporaryDir dir;
    const QString wide = dir.filePath("wide.png");
    const QString small = dir.filePath("small.png");
    QImage(400, 200, QImage::Format_RGB32).save(wide);
    QImage(50, 50, QImage::Format_RGB32).save(small);
    // Both sides shrink by the same factor, 100 / 400, which keeps the shape.
    const QImage a = QImage::fromData(LoadPictureAsJpeg(FromQString(wide), 100, 100), "JPG");
    EXPECT_EQ(a.size(), QSize(100, 50));
    const QImage b = QImage::fromData(LoadPictureAsJpeg(FromQString(small), 100, 100), "JPG");
    EXPECT_EQ(b.size(), QSize(50, 50));
    // A missing file is reported by an exception, not by empty data.
    EXPECT_THROW(LoadPictureAsJpeg(FromQString(dir.filePath("none.png")), 10, 10), orv::Error);
}

TEST(SystemServices, ProcessesAndVersion)
{
    // The test's own program is sure to be running, which gives a positive case without starting
    // another process.
    EXPECT_TRUE(IsProcessRunning(FromQString(QCoreApplication::applicationFilePath())));
    EXPECT_FALSE(IsProcessRunning("/nie/ma/takiego/programu"));
    EXPECT_EQ(OwnFileVersion(), "0.1.0");
}

}  // namespace
