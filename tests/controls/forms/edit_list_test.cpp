/*
 * Drives the dialog that edits a list of lines with simulated mouse and key events, then checks
 * both what its controls show and what the caller gets back. Edit first arranges for a callback to
 * run on the open form and then makes the blocking call, so the checks inside the callback see the
 * live dialog and the ones after it see the result. The helpers find controls by object name, and
 * key presses go to whichever widget has the focus, so a test must have the focus in the right
 * place before it sends one.
 */
#include "controls/drawing/color_theme.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/forms/my_dialogs.h"
#include "controls/labels/my_label.h"
#include "controls/lists/vst_list_box.h"
#include "platform/win1250.h"

#include "dialog_test_support.h"
#include "qt_test_support.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace orv::controls;
using namespace orv::literals;
using orv::test::Button;
using orv::test::TypeText;
using orv::test::WhenShown;
using orv::util::TStringList;

namespace {

// The lines are read back whether or not the dialog was accepted, so a test can also check that
// cancelling left them alone.
struct Edited {
    bool accepted = false;
    std::vector<std::string> lines;
};

// The list is taken by value: EditList changes this copy, which is then unpacked for comparison.
Edited Edit(TStringList lines, const std::function<void(TModalForm*)>& act)
{
    // Must come before EditList, which returns only once the dialog has closed; act therefore has
    // to end by closing it.
    WhenShown([] { return orv::test::TestDialogs().ListForm(); }, act);
    Edited edited;
    edited.accepted = orv::test::TestDialogs().EditList("Jednostki", "Jednostki miary:", lines);
    edited.lines = lines.ToVector();
    return edited;
}

TVSTListBox* List(TModalForm* f) { return f->findChild<TVSTListBox*>("lbLines"); }
// Returns the memo inside the edLine control, since that is the widget that holds the focus and
// the text.
TPullMemo* Editor(TModalForm* f) { return f->findChild<TPullMemo3*>("edLine")->GetMemo(); }

void Click(TModalForm* f, const char* name)
{
    if (TFitButton* b = Button(f, name))
        QTest::mouseClick(b, Qt::LeftButton);
}

void ClickRow(TModalForm* f, int row)
{
    TVSTListBox* list = List(f);
    // The click must go to the viewport because the row's rectangle is in viewport coordinates;
    // the row has to be scrolled into view.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->GetNode(row)).center());
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

std::vector<std::string> Rows(TModalForm* f) { return List(f)->Items().ToVector(); }

class EditListDialog : public ::testing::Test {
protected:
    void SetUp() override { SetColorTheme(0); }
};

// The list ends up as one empty line and one of three blanks, and both are dropped on OK, so an
// accepted dialog can return no lines.
TEST_F(EditListDialog, EmptyListStartsWithOneEmptyLineAndBlankLinesGo)
{
    const Edited edited = Edit({}, [](TModalForm* f) {
        EXPECT_EQ(Rows(f), std::vector<std::string>{""});
        EXPECT_EQ(List(f)->ItemIndex(), 0);
        // The editor has the focus; Enter presses "Dodaj".
        EXPECT_EQ(QApplication::focusWidget(), Editor(f));
        Key(Qt::Key_Return);
        TypeText(Editor(f), "   ");
        Click(f, "btnOK");
    });
    EXPECT_TRUE(edited.accepted);
    EXPECT_TRUE(edited.lines.empty());
}

// Rows go from szt., kg to szt., Paleta; the add button then opens row 2 for Karton and Enter
// opens row 3 for Worek. Typed text reaches the list at once, without a separate confirming step.
TEST_F(EditListDialog, TypingReplacesTheChosenLineAndDodajAddsOne)
{
    const Edited edited = Edit({"szt.", "kg"}, [](TModalForm* f) {
        EXPECT_EQ(Editor(f)->Text(), "szt.");
        ClickRow(f, 1);
        EXPECT_EQ(Editor(f)->Text(), "kg");
        Editor(f)->setFocus();
        // Without the selection the typed word would be added to "kg" instead of replacing it.
        Editor(f)->selectAll();
        TypeText(Editor(f), QString::fromUtf8("Paleta"));
        EXPECT_EQ(Rows(f), (std::vector<std::string>{"szt.", "Paleta"}));
        Click(f, "btnDodaj");
        EXPECT_EQ(List(f)->ItemIndex(), 2);
        EXPECT_EQ(QApplication::focusWidget(), Editor(f));
        TypeText(Editor(f), QString::fromUtf8("Karton"));
        // Enter in the editor starts the next line.
        Key(Qt::Key_Return);
        TypeText(Editor(f), QString::fromUtf8("Worek"));
        // The lines by keys: Up in the list shows the line above.
        List(f)->setFocus();
        Key(Qt::Key_Up);
        EXPECT_EQ(Editor(f)->Text(), "Karton");
        // Pressed while the list has the focus, so the accelerator has to work outside the editor
        // too.
        Key(Qt::Key_O, Qt::AltModifier);
    });
    EXPECT_TRUE(edited.accepted);
    EXPECT_EQ(edited.lines, (std::vector<std::string>{"szt.", "Paleta", "Karton", "Worek"}));
}

// After a deletion the choice stays at the same index or moves to the new last row: removing row 2
// of three chooses row 1, removing row 0 of two keeps row 0. The sole remaining line is blanked
// rather than removed, so the list never drops to zero rows here.
TEST_F(EditListDialog, UsunDeletesTheChosenLineOrEmptiesTheLastOne)
{
    Edit({"a", "b", "c"}, [](TModalForm* f) {
        ClickRow(f, 2);
        Click(f, "btnUsun");
        EXPECT_EQ(Rows(f), (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(List(f)->ItemIndex(), 1);
        EXPECT_EQ(Editor(f)->Text(), "b");
        ClickRow(f, 0);
        Click(f, "btnUsun");
        EXPECT_EQ(Rows(f), std::vector<std::string>{"b"});
        EXPECT_EQ(List(f)->ItemIndex(), 0);
        Click(f, "btnUsun");
        EXPECT_EQ(Rows(f), std::vector<std::string>{""});
        EXPECT_EQ(Editor(f)->Text(), "");
        Click(f, "btnAnuluj");
    });
}

TEST_F(EditListDialog, CancelLeavesTheLines)
{
    const std::pair<const char*, std::function<void(TModalForm*)>> closes[] = {
        {"Anuluj", [](TModalForm* f) { Click(f, "btnAnuluj"); }},
        {"Esc", [](TModalForm*) { Key(Qt::Key_Escape); }},
        {"Alt+A", [](TModalForm*) { Key(Qt::Key_A, Qt::AltModifier); }},
        {"title bar", [](TModalForm* f) { f->close(); }},
    };
    for (const auto& [what, close] : closes) {
        // The init-capture gives the lambda an ordinary name for the structured binding, which
        // C++17 does not let a lambda capture directly.
        const Edited edited = Edit({"szt.", "kg"}, [&close = close](TModalForm* f) {
            // The first line is really changed before closing; otherwise unchanged lines would
            // prove nothing about cancelling.
            Editor(f)->selectAll();
            TypeText(Editor(f), QString::fromUtf8("zmienione"));
            close(f);
        });
        EXPECT_FALSE(edited.accepted) << what;
        EXPECT_EQ(edited.lines, (std::vector<std::string>{"szt.", "kg"})) << what;
    }
}

// QRect::bottom() and right() name the last pixel inside, so adding 1 gives the first one outside
// and the next number is the gap. With the list's top at 30, its bottom is 129 and the buttons
// start at 136. The width 344 is 370 less a margin of 13 on both sides.
TEST_F(EditListDialog, LayoutStacksTheControls)
{
    Edit({"szt."}, [](TModalForm* f) {
        auto* label = f->findChild<TMainLabel*>("lbPrompt");
        TVSTListBox* list = List(f);
        TFitButton* add = Button(f, "btnDodaj");
        TFitButton* remove = Button(f, "btnUsun");
        TFitButton* ok = Button(f, "btnOK");
        auto* editor = f->findChild<TPullMemo3*>("edLine");
        EXPECT_EQ(f->width(), 370);
        EXPECT_EQ(label->FocusControl(), list);
        EXPECT_EQ(list->geometry(), QRect(13, label->height() + 14, 344, 100));
        EXPECT_EQ(add->geometry().topLeft(), QPoint(13, list->geometry().bottom() + 1 + 6));
        EXPECT_EQ(remove->x(), add->geometry().right() + 1 + 6);
        EXPECT_EQ(editor->geometry().topLeft(), QPoint(13, add->geometry().bottom() + 1 + 6));
        EXPECT_EQ(editor->width(), 344);
        EXPECT_EQ(ok->geometry().topLeft(), QPoint(186, editor->geometry().bottom() + 1 + 12));
        EXPECT_EQ(Button(f, "btnAnuluj")->x(), 275);
        EXPECT_EQ(f->height(), ok->y() + 36);
        EXPECT_TRUE(add->isDefault());
        Click(f, "btnAnuluj");
    });
}

}  // namespace
