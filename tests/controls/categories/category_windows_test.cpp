/*
 * Drives the window that lists the categories, and the dialog it opens to add or rename one, on a
 * working list that the window edits in place. Most tests adjust the list, call Show, select a row
 * by name and then type, click or move the focus; they check the list afterwards, the questions
 * asked and what the window recorded. Questions go to a scripted function, while the add dialog is
 * modal and is served by a step that WhenModal queues beforehand. One test keeps the window hidden
 * and calls EditCategory directly.
 */
#include "controls/buttons/fit_button.h"
#include "controls/categories/category_add_form.h"
#include "controls/categories/category_all_form.h"
#include "controls/categories/category_tree.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_combo_box_ex.h"
#include "controls/text/qt_text.h"
#include "model/categories/categories.h"
#include "platform/win1250.h"

#include "qt_test_support.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace orv::controls;
using namespace orv::model;
using namespace orv::literals;
using orv::test::TypeText;

namespace {

// The returned pointer is fetched before the move and stays good while the list keeps the
// category. used is the tick shown in the window.
TKategoria* Add(TKategorieLista& list, const std::string& name, int color, int shortcut = 0, bool used = false)
{
    auto category = std::make_unique<TKategoria>();
    category->Name = name;
    category->Color = static_cast<std::uint8_t>(color);
    category->Shortcut = shortcut;
    category->Used = used;
    TKategoria* added = category.get();
    list.Add(std::move(category));
    return added;
}

// Names in list order, which the tests rely on because the window sorts the list itself.
std::vector<std::string> ListNames(const TKategorieLista& list) { return list.GetNames().ToVector(); }

// Runs `act` on the modal window that comes up next; a window still open
// 3 seconds later is closed so that a failed step cannot hang.
void WhenModal(std::function<void(QWidget*)> act)
{
    // The zero timer fires inside the dialog's own event loop, so WhenModal must be called before
    // whatever opens the dialog.
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        // Lets the focus settle before act types or clicks.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        act(window);
        QTimer::singleShot(3000, window, [window] {
            if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
                dialog->done(QDialog::Rejected);
        });
    });
}

// The all-categories window on a working list with three categories, shown
// without a loop of its own; the questions it asks are answered from a
// script and recorded.
class AllCategoriesTest : public ::testing::Test {
protected:
    AllCategoriesTest()
    {
        // Added out of name order, so the sorting by Show is visible. Colours 5, 1 and 16 are
        // taken, Pilne starts ticked, and it has no shortcut.
        Add(list, "Zielona", 5, 2);
        Add(list, "Czerwona", 1, 1);
        Add(list, "Pilne", 16, 0, true);
    }

    // Answers from `answers` ("Nie" when none is left) and records the question.
    CategoryQuestion Scripted()
    {
        // answers is read when a question comes up, not when the window is built, so a test may
        // refill it between two steps.
        return [this](const std::string& text) {
            questions.push_back(text);
            const bool yes = !answers.empty() && answers.front();
            if (!answers.empty())
                answers.erase(answers.begin());
            return yes;
        };
    }

    void Show()
    {
        form = std::make_unique<TKategoriaWszForm>(list, Scripted());
        form->show();
        // An ASSERT in a helper ends just the helper; the test records the failure and goes on
        // from its call.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        // Handles pending activation and focus events, so they do not mix with those the test
        // sends next.
        QApplication::processEvents();
    }

    void Select(const std::string& name)
    {
        for (int row = 0; row < form->findChild<CategoryTree*>("VST")->GetCount(); ++row)
            if (form->findChild<CategoryTree*>("VST")->CategoryAt(row)->Name == name) {
                // Setting the row is followed by UpdateControls, so that the colour, the shortcut
                // and the buttons belong to the new row before a test uses them.
                form->findChild<CategoryTree*>("VST")->SetItemIndex(row);
                form->UpdateControls();
                return;
            }
        FAIL() << name;
    }

    void RenameCurrent(const QString& text)
    {
        form->findChild<CategoryTree*>("VST")->setFocus();
        QTest::keyClick(form->findChild<CategoryTree*>("VST"), Qt::Key_F2);
        QLineEdit* editor = form->findChild<CategoryTree*>("VST")->Editor();
        ASSERT_NE(editor, nullptr);
        // Clears the old name; otherwise the typed text would be added to it.
        editor->clear();
        TypeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    TKategorieLista list;
    // Works on list by reference, so it is declared after it and destroyed before it.
    std::unique_ptr<TKategoriaWszForm> form;
    std::vector<bool> answers;
    std::vector<std::string> questions;
};

}  // namespace

TEST_F(AllCategoriesTest, ShowsTheListByNameWithTicksShortcutsAndExtraSuffix)
{
    // Marked as Extra before the window is built, like a name that only the entry has.
    Add(list, "Spoza", 0, 0, true)->Extra = true;
    Show();
    EXPECT_EQ(form->windowTitle(), "Kolorowe Kategorie");
    // The list itself is now in name order, not just its display. Row 0 is therefore Czerwona, row
    // 1 Pilne and row 2 Spoza, which the checks below count on.
    EXPECT_EQ(ListNames(list), (std::vector<std::string>{"Czerwona", "Pilne", "Spoza", "Zielona"}));
    EXPECT_EQ(form->findChild<CategoryTree*>("VST")->ItemIndex(), 0);
    EXPECT_EQ(form->findChild<CategoryTree*>("VST")->CellText(0, 1), "CTRL+F1");
    // The suffix belongs to the cell; the category's name stays plain, as the list above shows.
    EXPECT_EQ(form->findChild<CategoryTree*>("VST")->CellText(2, 0), "Spoza (spoza głównej listy kategorii)"_w);
    EXPECT_TRUE(form->findChild<CategoryTree*>("VST")->IsChecked(1));
    EXPECT_FALSE(form->findChild<CategoryTree*>("VST")->IsChecked(0));
    // The index in the colour box is the colour number, here Czerwona's 1.
    EXPECT_EQ(form->findChild<TMyComboBoxEx*>("cbKolor")->ItemIndex(), 1);
    EXPECT_EQ(form->findChild<TMyComboBox*>("cbSkrot")->currentText(), "CTRL+F1");

    // An Extra category can be neither renamed, recoloured, re-keyed nor
    // removed.
    Select("Spoza");
    for (QWidget* control : std::initializer_list<QWidget*>{form->findChild<TFitButton*>("btnZmien"),
                                                            form->findChild<TFitButton*>("btnUsun"),
                                                            form->findChild<TMyComboBoxEx*>("cbKolor"),
                                                            form->findChild<TMyComboBox*>("cbSkrot")})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // Adding does not depend on the current row, so this button stays enabled.
    EXPECT_TRUE(form->findChild<TFitButton*>("btnNowa")->isEnabled());
}

TEST_F(AllCategoriesTest, AnEmptyListDisablesTheControls)
{
    list.Clear();
    Show();
    // -1 stands for no current row, and the controls that need one are disabled.
    EXPECT_EQ(form->findChild<CategoryTree*>("VST")->ItemIndex(), -1);
    EXPECT_FALSE(form->findChild<TFitButton*>("btnUsun")->isEnabled());
    EXPECT_FALSE(form->findChild<TMyComboBoxEx*>("cbKolor")->isEnabled());
}

TEST_F(AllCategoriesTest, CheckBoxTicksAndDoubleClickToggles)
{
    Show();
    Select("Zielona");
    QTest::keyClick(form->findChild<CategoryTree*>("VST"), Qt::Key_Space);
    EXPECT_TRUE(list.FindByName("Zielona")->Used);
    // Ticking also stamps the time of last use.
    EXPECT_GT(list.FindByName("Zielona")->LastUsed, 0);
    // visualRect gives viewport coordinates, so the double click has to go to the viewport and not
    // to the tree widget.
    const QRect row = form->findChild<CategoryTree*>("VST")->visualRect(
        form->findChild<CategoryTree*>("VST")->GetNode(form->findChild<CategoryTree*>("VST")->ItemIndex()));
    QTest::mouseDClick(form->findChild<CategoryTree*>("VST")->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_FALSE(list.FindByName("Zielona")->Used);
}

TEST_F(AllCategoriesTest, RenameInPlaceIsRecordedAndAClashAsksToMerge)
{
    Show();
    Select("Zielona");
    // The typed name is stored without its outer spaces and with a capital first letter: "  łąka "
    // becomes "Łąka".
    RenameCurrent(QString::fromUtf8("  łąka "));
    EXPECT_EQ(ListNames(list), (std::vector<std::string>{"Czerwona", "Pilne", "Łąka"_w}));
    EXPECT_TRUE(form->Modified());

    // Renaming Łąka to "pilne": No keeps both.
    answers = {false};
    Select("Łąka"_w);
    RenameCurrent("pilne");
    EXPECT_EQ(ListNames(list), (std::vector<std::string>{"Czerwona", "Pilne", "Łąka"_w}));
    // The clash is found regardless of case, and the question shows the existing spelling Pilne,
    // not the typed "pilne".
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Kategoria „Pilne” już istnieje. Czy chcesz połączyć kategorie „Łąka” i „Pilne”?"_w);

    // Yes: one category Pilne with Łąka's colour and shortcut, ticked like
    // the old Pilne, and still the current row.
    answers = {true};
    // No new Select is needed: after the refused merge Łąka is still the current row.
    RenameCurrent("pilne");
    EXPECT_EQ(ListNames(list), (std::vector<std::string>{"Czerwona", "Pilne"}));
    const TKategoria* merged = list.FindByName("Pilne");
    EXPECT_EQ(merged->Color, 5);
    EXPECT_EQ(merged->Shortcut, 2);
    EXPECT_TRUE(merged->Used);
    EXPECT_EQ(form->Current(), merged);
    // Old and new names pair up by index, in the order the renames were made. Zielona became Łąka
    // and Łąka became Pilne, so applying them in turn takes Zielona to Pilne. The refused attempt
    // leaves no pair.
    EXPECT_EQ(form->Edits().OldNames.ToVector(), (std::vector<std::string>{"Zielona", "Łąka"_w}));
    EXPECT_EQ(form->Edits().NewNames.ToVector(), (std::vector<std::string>{"Łąka"_w, "Pilne"}));
}

TEST_F(AllCategoriesTest, EscapeLeavesTheNameAsItWas)
{
    Show();
    Select("Zielona");
    form->findChild<CategoryTree*>("VST")->setFocus();
    QTest::keyClick(form->findChild<CategoryTree*>("VST"), Qt::Key_F2);
    ASSERT_NE(form->findChild<CategoryTree*>("VST")->Editor(), nullptr);
    TypeText(form->findChild<CategoryTree*>("VST")->Editor(), "Inna");
    // Escape goes to the editor and ends the edit alone; the window must not take it as its own
    // cancel.
    QTest::keyClick(form->findChild<CategoryTree*>("VST")->Editor(), Qt::Key_Escape);
    EXPECT_EQ(list.FindByName("Zielona")->Name, "Zielona");
    EXPECT_FALSE(form->Modified());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(AllCategoriesTest, ColourChosenByTheUserRecolours)
{
    Show();
    Select("Zielona");
    form->findChild<TMyComboBoxEx*>("cbKolor")->setFocus();
    // A key press counts as the user's choice: one step down from colour 5 gives 6, applied to the
    // category at once.
    QTest::keyClick(form->findChild<TMyComboBoxEx*>("cbKolor"), Qt::Key_Down);
    EXPECT_EQ(list.FindByName("Zielona")->Color, 6);
    EXPECT_TRUE(form->Modified());
    // Moving to another category only shows its colour.
    Select("Czerwona");
    // Selecting a row sets the colour box from code, and that must not be written back as a
    // choice.
    EXPECT_EQ(list.FindByName("Czerwona")->Color, 1);
    EXPECT_EQ(form->findChild<TMyComboBoxEx*>("cbKolor")->ItemIndex(), 1);
}

TEST_F(AllCategoriesTest, DeleteKeyRemovesAfterTheQuestion)
{
    Show();
    Select("Czerwona");
    answers = {false};
    form->findChild<CategoryTree*>("VST")->setFocus();
    QTest::keyClick(form->findChild<CategoryTree*>("VST"), Qt::Key_Delete);
    // Answering no leaves all three categories in place.
    EXPECT_EQ(list.Count(), 3);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], DeleteQuestion("Czerwona"));

    answers = {true};
    QTest::keyClick(form->findChild<CategoryTree*>("VST"), Qt::Key_Delete);
    EXPECT_EQ(ListNames(list), (std::vector<std::string>{"Pilne", "Zielona"}));
    EXPECT_EQ(form->Current()->Name, "Pilne");  // the row at the same place
    // The focus returns to the tree after the question, so Delete can be pressed again at once.
    EXPECT_TRUE(form->findChild<CategoryTree*>("VST")->hasFocus());

    // A ticked category stays for the entry as one outside the main list.
    answers = {true};
    // Pilne is current now and is ticked, so removing it converts it: the category remains, marked
    // Extra and with colour 0.
    form->findChild<TFitButton*>("btnUsun")->click();
    const TKategoria* pilne = list.FindByName("Pilne");
    ASSERT_NE(pilne, nullptr);
    EXPECT_TRUE(pilne->Extra);
    EXPECT_EQ(pilne->Color, 0);
    // As an Extra category it cannot be removed again.
    EXPECT_FALSE(form->findChild<TFitButton*>("btnUsun")->isEnabled());
}

TEST_F(AllCategoriesTest, HeaderClicksReorderTheListAndKeepTheCurrentCategory)
{
    Show();
    Select("Pilne");
    // Clicks 5 pixels inside the column's left edge, halfway down the header, in coordinates of
    // the header's viewport.
    const auto click = [this](int column) {
        QHeaderView* header = form->findChild<CategoryTree*>("VST")->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    // The shortcut column sorts by number: Pilne 0, Czerwona 1, Zielona 2. A second click on the
    // same column reverses the order.
    click(1);
    EXPECT_EQ(ListNames(list), (std::vector<std::string>{"Pilne", "Czerwona", "Zielona"}));
    click(1);
    EXPECT_EQ(ListNames(list), (std::vector<std::string>{"Zielona", "Czerwona", "Pilne"}));
    // Changing the column starts in ascending order again. Pilne has been first, last and in the
    // middle, yet remains current, so the selection follows the category and not the row.
    click(0);
    EXPECT_EQ(ListNames(list), (std::vector<std::string>{"Czerwona", "Pilne", "Zielona"}));
    EXPECT_EQ(form->Current()->Name, "Pilne");
}

TEST_F(AllCategoriesTest, TakingAShortcutAsksTheHolderAndNoKeepsTheWindowOpen)
{
    Show();
    Select("Pilne");
    form->findChild<TMyComboBox*>("cbSkrot")->setFocus();
    form->findChild<TMyComboBox*>("cbSkrot")->SetItemIndex(1);  // Czerwona's CTRL+F1

    answers = {false};
    // The shortcut box still has the focus and its choice has not been checked, so OK has to do
    // it. A no cancels the closing and leaves both shortcuts as they were.
    form->findChild<TFitButton*>("btnOK")->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(list.FindByName("Pilne")->Shortcut, 0);
    EXPECT_EQ(list.FindByName("Czerwona")->Shortcut, 1);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], ShortcutQuestion("Czerwona", "Pilne"));

    // The box still shows CTRL+F1, so the second OK asks again. With a yes Pilne gets the
    // shortcut, Czerwona drops to 0, and the window closes.
    answers = {true};
    form->findChild<TFitButton*>("btnOK")->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(list.FindByName("Pilne")->Shortcut, 1);
    EXPECT_EQ(list.FindByName("Czerwona")->Shortcut, 0);
}

TEST_F(AllCategoriesTest, LeavingTheShortcutComboChecksAtOnce)
{
    Show();
    Select("Pilne");
    form->findChild<TMyComboBox*>("cbSkrot")->setFocus();
    // Lets the focus arrive in the box first, so that moving it away below is a real departure.
    QApplication::processEvents();
    form->findChild<TMyComboBox*>("cbSkrot")->SetItemIndex(2);  // Zielona's CTRL+F2
    answers = {true};
    // Moving to a button other than OK triggers the check, and the yes passes shortcut 2 from
    // Zielona to Pilne straight away.
    form->findChild<TFitButton*>("btnNowa")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(list.FindByName("Pilne")->Shortcut, 2);
    EXPECT_EQ(list.FindByName("Zielona")->Shortcut, 0);

    // Leaving it for OK leaves the check to OK: one question only.
    form->findChild<TMyComboBox*>("cbSkrot")->setFocus();
    // Nobody holds shortcut 3, so taking it needs no question and the count below stays at 1.
    form->findChild<TMyComboBox*>("cbSkrot")->SetItemIndex(3);
    form->findChild<TFitButton*>("btnOK")->setFocus();
    // Still 2, because going to OK does not apply the choice; the click does.
    EXPECT_EQ(list.FindByName("Pilne")->Shortcut, 2);
    form->findChild<TFitButton*>("btnOK")->click();
    EXPECT_EQ(list.FindByName("Pilne")->Shortcut, 3);
    EXPECT_EQ(questions.size(), 1u);
}

TEST_F(AllCategoriesTest, NewCategoryIsTickedWithTheFirstFreeColour)
{
    Show();
    // Queued before the Insert key, which opens the dialog and returns after it has closed.
    WhenModal([this](QWidget* window) {
        auto* dialog = qobject_cast<TKategoriaDodForm*>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(FromQString(dialog->windowTitle()), "Dodaj nową kategorię"_w);
        EXPECT_FALSE(dialog->findChild<QLabel*>("lbZmien")->isVisible());
        // Colour 0 is passed over as well, although no category has it.
        EXPECT_EQ(dialog->cbKolor()->ItemIndex(), 2);  // colours 1 and 5 and 16 are taken
        // OK is not the default button while the name is empty. It becomes so after typing, though
        // not necessarily at once, hence the wait below.
        EXPECT_FALSE(dialog->btnOK()->isDefault());
        TypeText(dialog->cbNazwa()->GetMemo(), QString::fromUtf8("Do zapłaty"));
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->btnOK()->isDefault(); }));
        dialog->cbSkrot()->SetItemIndex(5);
        dialog->btnOK()->click();
    });
    QTest::keyClick(form->findChild<CategoryTree*>("VST"), Qt::Key_Insert);
    const TKategoria* added = list.FindByName("Do zapłaty"_w);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Color, 2);
    EXPECT_EQ(added->Shortcut, 5);
    // A new category is ticked straight away and becomes the current row.
    EXPECT_TRUE(added->Used);
    EXPECT_EQ(form->Current(), added);
    EXPECT_TRUE(form->Modified());
}

TEST_F(AllCategoriesTest, NewCategoryWithATakenNameOrCancelledAddsNothing)
{
    Show();
    const struct {
        // "pilne" clashes with Pilne regardless of case, an empty name is refused, and "Nowa"
        // would be accepted but is cancelled.
        const char* name;
        bool ok;
    } cases[] = {{"pilne", true}, {"", true}, {"Nowa", false}};
    for (const auto& c : cases) {
        WhenModal([&c](QWidget* window) {
            auto* dialog = qobject_cast<TKategoriaDodForm*>(window);
            ASSERT_NE(dialog, nullptr);
            TypeText(dialog->cbNazwa()->GetMemo(), QString::fromUtf8(c.name));
            orv::test::Settle();
            // For the two refused names OK must not be the default button; for the cancelled one
            // this check says nothing.
            EXPECT_FALSE(dialog->btnOK()->isDefault() && c.ok) << c.name;
            (c.ok ? dialog->btnOK() : dialog->findChild<TFitButton*>("btnCancel"))->click();
        });
        // Null asks for a new category. The return value tells whether one was added, and the list
        // must stay at three.
        EXPECT_FALSE(form->EditCategory(nullptr)) << c.name;
        EXPECT_EQ(list.Count(), 3) << c.name;
    }
    EXPECT_FALSE(form->Modified());
}

TEST_F(AllCategoriesTest, NewCategoryTakesAShortcutOnlyWhenConfirmedAndOnlyOnOk)
{
    Show();
    answers = {true};
    WhenModal([this](QWidget* window) {
        auto* dialog = qobject_cast<TKategoriaDodForm*>(window);
        ASSERT_NE(dialog, nullptr);
        dialog->cbNazwa()->SetText("Nowa");
        dialog->cbSkrot()->SetItemIndex(2);  // Zielona's
        // Sends the loss of focus by hand, as if the user had tabbed out of the box, which brings
        // up the question about the shortcut.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(dialog->cbSkrot(), &leave);
        EXPECT_EQ(questions.size(), 1u);
        // The dialog only remembers who is to lose the shortcut. Zielona keeps 2 until OK, so
        // cancelling after the yes would cost it nothing.
        EXPECT_EQ(dialog->ShortcutLoser, list.FindByName("Zielona"));
        EXPECT_EQ(list.FindByName("Zielona")->Shortcut, 2);  // not before OK
        dialog->btnOK()->click();
    });
    EXPECT_TRUE(form->EditCategory(nullptr));
    EXPECT_EQ(list.FindByName("Nowa")->Shortcut, 2);
    EXPECT_EQ(list.FindByName("Zielona")->Shortcut, 0);
    // OK relies on the answer already given and does not ask a second time.
    EXPECT_EQ(questions.size(), 1u);
}

TEST_F(AllCategoriesTest, RenameOnFirstUseOffersYesAndNoAndNoRestoresTheCategory)
{
    TKategoria* red = list.FindByName("Czerwona");
    red->FirstUse = true;
    form = std::make_unique<TKategoriaWszForm>(list, Scripted());  // hidden, as the panel uses it
    // No comes first and must restore everything, since the second pass expects the label to name
    // Czerwona again.
    for (const bool yes : {false, true}) {
        WhenModal([yes](QWidget* window) {
            auto* dialog = qobject_cast<TKategoriaDodForm*>(window);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(FromQString(dialog->windowTitle()), "Zmień nazwę kategorii"_w);
            EXPECT_TRUE(dialog->findChild<QLabel*>("lbZmien")->isVisible());
            EXPECT_EQ(FromQString(dialog->findChild<QLabel*>("lbZmien")->text()),
                      "Po raz pierwszy używasz „Czerwona”. Czy chcesz zmienić jej nazwę?"_w);
            EXPECT_EQ(dialog->btnOK()->text(), "Tak");
            EXPECT_EQ(dialog->findChild<TFitButton*>("btnCancel")->text(), "Nie");
            EXPECT_TRUE(dialog->btnOK()->isDefault());
            // Name and colour are altered in both passes; in the first one neither change may
            // reach the category.
            dialog->cbNazwa()->SetText("Ważne"_w);
            dialog->cbKolor()->SetItemIndex(7);
            (yes ? dialog->btnOK() : dialog->findChild<TFitButton*>("btnCancel"))->click();
        });
        // Given an existing category, EditCategory edits it in place and returns whether the user
        // accepted, so the count stays at three.
        EXPECT_EQ(form->EditCategory(red), yes);
        EXPECT_EQ(red->Name, yes ? "Ważne"_w : "Czerwona");
        EXPECT_EQ(red->Color, yes ? 7 : 1);
        EXPECT_TRUE(red->FirstUse);  // cleared by the tick that follows
        EXPECT_EQ(list.Count(), 3);
    }
}
