/*
 * Drives the category panel and the button bound to it with simulated keys and clicks, then checks
 * the entry's text, the program's category list and the notifications sent. Menus and dialogs
 * block the call that opens them, so their steps are queued with WhenMenu or WhenModal before that
 * call and run while it waits. The fixture counts changes of the entry apart from changes of the
 * list, and records renames separately. The last test deletes the panel while its menu is open.
 */
#include "controls/categories/category_panel.h"

#include "controls/buttons/fit_button.h"
#include "controls/categories/category_add_form.h"
#include "controls/categories/category_all_form.h"
#include "controls/categories/category_click_form.h"
#include "controls/categories/category_tree.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/my_combo_box_ex.h"
#include "controls/text/qt_text.h"
#include "model/categories/categories.h"
#include "platform/win1250.h"
#include "util/errors.h"

#include "qt_test_support.h"

#include "../common/recording_prompts.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace orv::controls;
using namespace orv::model;
using namespace orv::literals;

namespace {

// The list takes ownership. The plain pointer is fetched before the move, which empties category,
// and is good only while the list keeps the category. A shortcut of n belongs to Ctrl+Fn; 0 means
// none.
TKategoria* Add(TKategorieLista& list, const std::string& name, int color, int shortcut = 0)
{
    auto category = std::make_unique<TKategoria>();
    category->Name = name;
    category->Color = static_cast<std::uint8_t>(color);
    category->Shortcut = shortcut;
    TKategoria* added = category.get();
    list.Add(std::move(category));
    return added;
}

// Runs `act` on the modal window that comes up next.
void WhenModal(std::function<void(QWidget*)> act)
{
    // A zero timer fires on the next turn of an event loop. When the caller opens a dialog right
    // after this, that is the dialog's own loop, so act runs while the opening call is still
    // blocked.
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        act(window);
        // Rejects a dialog that a failed step left open, so the test cannot hang. An ASSERT that
        // fails inside act leaves act alone, so this timer is still set. With window as its
        // context the timer is dropped when the window is destroyed first.
        QTimer::singleShot(3000, window, [window] {
            if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
                dialog->done(QDialog::Rejected);
        });
    });
}

// Separators are skipped, so sizes and positions in the result count real items.
QStringList Captions(const QMenu* menu)
{
    QStringList captions;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            captions << action->text();
    return captions;
}

// A missing caption is recorded as a failure and returned as null.
QAction* FindAction(const QMenu* menu, const QString& caption)
{
    for (QAction* action : menu->actions())
        if (action->text() == caption)
            return action;
    ADD_FAILURE() << caption.toStdString();
    return nullptr;
}

// Runs `act` on the category menu once it is open; a menu still open
// afterwards is closed.
void WhenMenu(std::function<void(QMenu*)> act)
{
    // Works like WhenModal, but looks for an open popup. The cast gives null both for no popup and
    // for one that is not a menu.
    QTimer::singleShot(0, [act = std::move(act)] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        act(menu);
        // A menu left open would keep the call that opened it from returning. After Choose it is
        // normally closed already.
        if (menu->isVisible())
            menu->close();
    });
}

// Chooses a menu item as the user does, with the keyboard.
void Choose(QMenu* menu, const QString& caption)
{
    QAction* action = FindAction(menu, caption);
    ASSERT_NE(action, nullptr);
    // Return triggers the active item, so the item has to be made active first.
    menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
}

// A window with a categories button and the panel of one entry, bound to a
// program list of three categories; OnChange of the panel and of the list
// and OnRename are recorded.
class PanelTest : public ::testing::Test {
protected:
    PanelTest()
    {
        red = Add(list, "Czerwona", 1, 1);
        blue = Add(list, "Niebieska", 8, 3);
        green = Add(list, "Zielona", 5);
        // Set after the three categories are added, so filling the list cannot count as a change.
        list.OnChange = [this] { ++listChanges; };
        // Each call stores two entries, the old names and then the new ones: one rename leaves
        // renames with size 2.
        list.OnRename = [this](const orv::util::TStringList& oldNames, const orv::util::TStringList& newNames) {
            renames.push_back(orv::util::TStringList(oldNames).ToVector());
            renames.push_back(orv::util::TStringList(newNames).ToVector());
        };
        auto* layout = new QVBoxLayout(&window);
        button = new QPushButton("Kategorie", &window);
        button->setObjectName("btnKategorie");
        panel = new TKategoriaPanel(prompts, &window);
        layout->addWidget(button);
        layout->addWidget(panel);
        panel->SetCategories(&list);
        panel->SetButton(button);
        QObject::connect(panel, &orv::controls::TKategoriaPanel::changed, panel, [this] { ++changes; });
        window.resize(400, 120);
        window.show();
        // Waits until the window is on screen before a test sends it mouse events.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // No Extra category stays in the program's list after a panel operation.
    void ExpectNoExtras() const
    {
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_FALSE(list.GetItem(i)->Extra) << list.GetItem(i)->Name;
    }

    // Centre of the band that shows the name with this index in the panel's text, counted from 0.
    // Bands run in the opposite order, so with two names index 1 is the leftmost. The split is
    // worked out from the present text and width, so call it after SetText.
    QPoint BandOf(int nameIndex) const
    {
        for (const CategoryBand& band : panel->Names().SplitWidth(panel->width()))
            if (band.NameIndex == nameIndex)
                return {band.Start + band.Width / 2, panel->height() / 2};
        ADD_FAILURE() << nameIndex;
        return {};
    }

    TKategorieLista list;
    // These three point at categories owned by list; once a test removes one, its pointer must not
    // be used.
    TKategoria* red;
    TKategoria* blue;
    TKategoria* green;
    orv::test::RecordingPrompts prompts;
    // Qt parent of button and panel, so it deletes them. Being declared after list and prompts, it
    // goes first, and the panel does not outlive what it was given.
    QWidget window;
    QPushButton* button;
    TKategoriaPanel* panel;
    int changes = 0;
    int listChanges = 0;
    std::vector<std::vector<std::string>> renames;
};

}  // namespace

TEST(CategoryPanel, ItsQuestionsAreWarningsWithYesAndNo)
{
    orv::test::RecordingPrompts prompts;
    prompts.answers = {orv::util::kPromptYes, orv::util::kPromptNo};
    TKategoriaPanel panel(prompts);
    // Unless a test replaces it, Ask goes to the prompts passed to the constructor; the two
    // scripted answers come back as true and then false.
    EXPECT_TRUE(panel.Ask("Usunąć kategorię?"_w));
    EXPECT_FALSE(panel.Ask("Usunąć kategorię?"_w));
    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(prompts.shown[0].Text, "Usunąć kategorię?"_w);
    EXPECT_EQ(prompts.shown[0].Kind, orv::util::PromptKind::kWarning);
}

TEST(CategoryPanel, WithoutAListItIsAProgrammingError)
{
    orv::test::RecordingPrompts prompts;
    TKategoriaPanel panel(prompts);
    // SetCategories was not called, so reading the text, setting it and opening the menu all
    // assert.
    EXPECT_THROW((void)panel.GetText(), orv::util::AssertionFailed);
    EXPECT_THROW(panel.SetText("A"), orv::util::AssertionFailed);
    EXPECT_THROW(panel.ShowMenu(), orv::util::AssertionFailed);
}

TEST_F(PanelTest, SetTextShowsTheBandsWithoutTellingTheOwner)
{
    int shown = 0;
    QObject::connect(panel, &orv::controls::TKategoriaPanel::shown, panel, [&shown] { ++shown; });
    // Spoza is not in the list, yet it stays in the entry's text.
    panel->SetText("Zielona\tSpoza");
    EXPECT_EQ(panel->GetText(), "Zielona\tSpoza");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->Picture().width(), panel->width());
    // At least kHeight, since the panel may be higher than that.
    EXPECT_GE(panel->height(), TKategoriaPanel::kHeight);
    EXPECT_EQ(shown, 1);
    // An empty text hides the panel. Neither SetText call counts as a change, because changed is
    // for what the user does and the caller already knows its own text.
    panel->SetText("");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(button->toolTip(), ToQString("Kliknij, aby przełączyć Kategorię Kliknięcia\n"
                                           "Kliknij prawym przyciskiem, aby zobaczyć wszystkie kategorie"_w));
}

TEST_F(PanelTest, HintFollowsTheBandUnderTheMouse)
{
    panel->SetText("Czerwona\tZielona");
    // The entry's last category is the leftmost band.
    QTest::mouseMove(panel, BandOf(1));
    // Moving the mouse from one band to the other must replace the hint; the tool tip carries the
    // same name.
    EXPECT_EQ(panel->Hint(), "Zielona");
    QTest::mouseMove(panel, BandOf(0));
    EXPECT_EQ(panel->Hint(), "Czerwona");
    EXPECT_EQ(panel->toolTip(), "Czerwona");
}

TEST_F(PanelTest, ShortcutsToggleTheirCategoryAndTellTheOwner)
{
    QWidget owner;
    std::vector<int> pressed;
    // The callback gets the number of the function key, 1 to 12, and passes it on as the shortcut
    // number, so actions[11] is Ctrl+F12.
    const QList<QAction*> actions = CreateCategoryShortcutActions(&owner, [&](int n) {
        pressed.push_back(n);
        panel->ToggleByShortcut(n);
    });
    ASSERT_EQ(actions.size(), 12);
    EXPECT_EQ(actions[11]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F12));
    owner.show();
    owner.activateWindow();
    // By default Qt matches shortcuts against the active window, so keys sent earlier could go
    // unnoticed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));

    panel->SetText("Zielona");
    // Niebieska has shortcut 3 and is appended. Ctrl+F1 then appends Czerwona, and the second
    // Ctrl+F3 takes Niebieska out from between the two: three changes in all.
    QTest::keyClick(&owner, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(panel->GetText(), "Zielona\tNiebieska");
    EXPECT_EQ(changes, 1);
    QTest::keyClick(&owner, Qt::Key_F1, Qt::ControlModifier);
    QTest::keyClick(&owner, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(panel->GetText(), "Zielona\tCzerwona");
    EXPECT_EQ(changes, 3);
    // A shortcut no category has changes nothing.
    QTest::keyClick(&owner, Qt::Key_F7, Qt::ControlModifier);
    EXPECT_EQ(panel->GetText(), "Zielona\tCzerwona");
    EXPECT_EQ(changes, 3);
    // The 7 is here too: the callback runs for every function key, and ToggleByShortcut is what
    // ignores a number without a category.
    EXPECT_EQ(pressed, (std::vector<int>{3, 1, 3, 7}));
    EXPECT_GT(red->LastUsed, 0);
}

TEST_F(PanelTest, ADefaultCategoryOffersItsRenameOnlyOnItsFirstUse)
{
    // This flag is what brings up the rename dialog on the next toggle.
    blue->FirstUse = true;
    panel->SetText("");
    int dialogs = 0;
    // Queued before ToggleByShortcut, which does not return until the dialog is closed.
    WhenModal([&dialogs](QWidget* window) {
        auto* dialog = qobject_cast<TKategoriaDodForm*>(window);
        ASSERT_NE(dialog, nullptr);
        ++dialogs;
        EXPECT_EQ(dialog->btnOK()->text(), "Tak");
        EXPECT_EQ(dialog->findChild<TFitButton*>("btnCancel")->text(), "Nie");
        dialog->cbNazwa()->SetText("Klienci");
        dialog->btnOK()->click();
    });
    panel->ToggleByShortcut(3);
    EXPECT_EQ(dialogs, 1);
    // The entry gets the new name, so the rename comes before the tick.
    EXPECT_EQ(panel->GetText(), "Klienci");
    EXPECT_FALSE(blue->FirstUse);
    EXPECT_EQ(listChanges, 1);
    // The flag is cleared, so the second toggle just unticks the category. No step is queued for a
    // dialog here.
    panel->ToggleByShortcut(3);  // no dialog this time
    EXPECT_EQ(panel->GetText(), "");
    EXPECT_EQ(dialogs, 1);
}

TEST_F(PanelTest, MenuOfABandOffersToClearItsCategoryAndListsOnlyRecentKnownOnes)
{
    // K10 to K29 with LastUsed from 100 to 119 bring the list to 23, so the menu's limit of 15 has
    // something to leave out.
    for (int i = 0; i < 20; ++i)
        Add(list, "K" + std::to_string(10 + i), 2)->LastUsed = 100 + i;
    panel->SetText("Zielona\tSpoza");
    QStringList captions;
    WhenMenu([&captions](QMenu* menu) {
        captions = Captions(menu);
        Choose(menu, ToQString("Wyczyść „Spoza”"_w));
    });
    // Spoza's band is the leftmost.
    QTest::mousePress(panel, Qt::RightButton, Qt::NoModifier, BandOf(1));
    // The press returns after the menu has closed, so captions is filled by now. The size is
    // asserted before the items are read by index.
    ASSERT_GE(captions.size(), 3);
    EXPECT_EQ(captions[0], ToQString("Wyczyść „Spoza”"_w));
    EXPECT_EQ(captions[1], ToQString("Wyczyść Wszystkie Kategorie"_w));
    // 15 recent ones (Zielona was stamped by the menu), no Extra, and the
    // window; no click category without a button.
    EXPECT_EQ(captions.size(), 2 + 15 + 1);
    EXPECT_FALSE(captions.contains("Spoza"));
    EXPECT_TRUE(captions.contains("Zielona"));
    EXPECT_EQ(captions.back(), "Wszystkie Kategorie");
    // Clearing Spoza removes it from the entry alone and counts as one change.
    EXPECT_EQ(panel->GetText(), "Zielona");
    EXPECT_EQ(changes, 1);
    ExpectNoExtras();
}

TEST_F(PanelTest, MenuTicksAndClearsAll)
{
    panel->SetText("");
    WhenMenu([](QMenu* menu) {
        // With nothing ticked there is nothing to clear, so the item is there but disabled.
        EXPECT_FALSE(FindAction(menu, ToQString("Wyczyść Wszystkie Kategorie"_w))->isEnabled());
        Choose(menu, "Czerwona");
    });
    // ShowMenu returns once the menu is closed and the choice carried out, so the text can be
    // checked at once. Given a button, the menu also offers the click category.
    panel->ShowMenu(button);
    EXPECT_EQ(panel->GetText(), "Czerwona");
    WhenMenu([](QMenu* menu) {
        EXPECT_TRUE(FindAction(menu, "Czerwona")->isChecked());
        EXPECT_TRUE(Captions(menu).contains(ToQString("Kategoria Kliknięcia"_w)));
        Choose(menu, ToQString("Wyczyść Wszystkie Kategorie"_w));
    });
    panel->ShowMenu(button);
    EXPECT_EQ(panel->GetText(), "");
    EXPECT_EQ(changes, 2);
}

TEST_F(PanelTest, ButtonClickTogglesTheClickCategoryAndItsContextMenuOpensTheMenu)
{
    // The click category is appended by the first click and removed by the second, leaving
    // Czerwona alone.
    list.SetClickCategory(green);
    panel->SetText("Czerwona");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(panel->GetText(), "Czerwona\tZielona");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(panel->GetText(), "Czerwona");

    bool menuShown = false;
    WhenMenu([&menuShown](QMenu*) { menuShown = true; });
    // The signal is emitted directly, which reaches the panel's handler without depending on how a
    // platform turns a right click into a context menu request.
    emit button->customContextMenuRequested(QPoint(2, 2));
    EXPECT_TRUE(menuShown);
    EXPECT_EQ(button->toolTip().isEmpty(), false);

    // Without a click category a plain click opens the menu too.
    list.SetClickCategory(nullptr);
    // Reset, because the same flag was set by the first menu.
    menuShown = false;
    WhenMenu([&menuShown](QMenu*) { menuShown = true; });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(menuShown);
    EXPECT_EQ(panel->GetText(), "Czerwona");
}

TEST_F(PanelTest, ToolButtonTogglesOnTheLeftButtonAndOpensTheMenuOnAnyOther)
{
    auto* tool = new QToolButton(&window);
    tool->setObjectName("sbKategorie");
    tool->show();
    // Binding a second button replaces the first one, which the end of the test checks.
    panel->SetButton(tool);
    EXPECT_FALSE(tool->toolTip().isEmpty());
    list.SetClickCategory(red);
    panel->SetText("");
    // The tool button acts on the press alone, whereas the push button is driven with whole
    // clicks.
    QTest::mousePress(tool, Qt::LeftButton);
    EXPECT_EQ(panel->GetText(), "Czerwona");
    QStringList captions;
    WhenMenu([&captions](QMenu* menu) { captions = Captions(menu); });
    QTest::mousePress(tool, Qt::RightButton);
    EXPECT_TRUE(captions.contains(ToQString("Kategoria Kliknięcia"_w)));
    EXPECT_EQ(panel->GetText(), "Czerwona");
    // The push button bound before is let go.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(panel->GetText(), "Czerwona");
}

TEST_F(PanelTest, ClickCategoryIsChosenFromTheRecentOnes)
{
    list.SetClickCategory(green);
    panel->SetText("");
    WhenMenu([](QMenu* menu) {
        // Queued from inside the menu step, just before the item that opens the dialog is chosen.
        // Queued together with the menu step, it would fire while only the menu is up and find no
        // modal window.
        WhenModal([](QWidget* window) {
            auto* form = qobject_cast<TKategoriaJedForm*>(window);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->cbKategorie()->itemText(0),
                      ToQString("Zawsze pokazuj listę kategorii po kliknięciu lewym przyciskiem"_w));
            // The dialog opens with the present click category selected.
            EXPECT_EQ(form->cbKategorie()->currentText(), "Zielona");
            form->cbKategorie()->setCurrentIndex(form->cbKategorie()->findText("Czerwona"));
            form->findChild<TFitButton*>("btnOK")->click();
        });
        Choose(menu, ToQString("Kategoria Kliknięcia"_w));
    });
    panel->ShowMenu(button);
    // The list, not the panel, keeps the click category, so the choice shows up as a list change.
    EXPECT_EQ(list.GetClickCategory(), red);
    EXPECT_EQ(listChanges, 1);

    // The first item: no click category.
    WhenMenu([](QMenu* menu) {
        WhenModal([](QWidget* window) {
            auto* form = qobject_cast<TKategoriaJedForm*>(window);
            ASSERT_NE(form, nullptr);
            form->cbKategorie()->setCurrentIndex(0);
            form->findChild<TFitButton*>("btnOK")->click();
        });
        Choose(menu, ToQString("Kategoria Kliknięcia"_w));
    });
    panel->ShowMenu(button);
    EXPECT_EQ(list.GetClickCategory(), nullptr);
    EXPECT_EQ(listChanges, 2);
}

TEST_F(PanelTest, AllCategoriesWindowRenamesAndRemovesForTheEntry)
{
    panel->SetText("Czerwona\tZielona\tSpoza");
    WhenModal([](QWidget* window) {
        auto* form = qobject_cast<TKategoriaWszForm*>(window);
        ASSERT_NE(form, nullptr);
        CategoryTree* tree = form->findChild<CategoryTree*>("VST");
        // Renaming and removing can move rows, so each step finds its row by name again.
        const auto select = [tree](const std::string& name) {
            for (int row = 0; row < tree->GetCount(); ++row)
                if (tree->CategoryAt(row)->Name == name)
                    tree->SetItemIndex(row);
        };
        // Rename Czerwona to Pilne.
        select("Czerwona");
        tree->BeginEdit(tree->ItemIndex());
        ASSERT_NE(tree->Editor(), nullptr);
        tree->Editor()->setText("Pilne");
        tree->EndEdit(true);
        // Untick the name outside the list, remove the ticked Zielona.
        select("Spoza");
        QTest::keyClick(tree, Qt::Key_Space);
        select("Zielona");
        // Brings the buttons in line with the newly selected row. An Extra category such as Spoza
        // has its remove button disabled, and click() does nothing on a disabled button.
        form->UpdateControls();
        form->findChild<TFitButton*>("btnUsun")->click();
        form->findChild<TFitButton*>("btnOK")->click();
    });
    // Replaces the question box with a plain yes, in time for the removal that runs during the
    // double click.
    panel->Ask = [](const std::string&) { return true; };
    QTest::mouseDClick(panel, Qt::LeftButton, Qt::NoModifier, BandOf(0));
    // Zielona has left the list but was ticked, so the entry keeps its name. Spoza was unticked
    // and is gone, and Czerwona appears under its new name.
    EXPECT_EQ(panel->GetText(), "Pilne\tZielona");
    EXPECT_EQ(list.GetNames().ToVector(), (std::vector<std::string>{"Pilne", "Niebieska"}));
    // Rename, untick and removal are reported together: one change of the entry and one of the
    // list.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(listChanges, 1);
    ASSERT_EQ(renames.size(), 2u);
    EXPECT_EQ(renames[0], std::vector<std::string>{"Czerwona"});
    EXPECT_EQ(renames[1], std::vector<std::string>{"Pilne"});
    ExpectNoExtras();
}

TEST_F(PanelTest, CancelledAllCategoriesWindowChangesNothing)
{
    panel->SetText("Zielona");
    WhenMenu([](QMenu* menu) {
        WhenModal([](QWidget* window) {
            auto* form = qobject_cast<TKategoriaWszForm*>(window);
            ASSERT_NE(form, nullptr);
            // Space alters a tick in the window; Cancel must then drop it, leaving entry, list and
            // renames as they were.
            QTest::keyClick(form->findChild<CategoryTree*>("VST"), Qt::Key_Space);
            form->findChild<TFitButton*>("btnAnuluj")->click();
        });
        Choose(menu, "Wszystkie Kategorie");
    });
    panel->ShowMenu(button);
    EXPECT_EQ(panel->GetText(), "Zielona");
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(listChanges, 0);
    EXPECT_TRUE(renames.empty());
}

// The owner may free the panel from a menu item (an edit that ends while the
// menu is open); the menu returns without touching the freed panel.
TEST_F(PanelTest, PanelFreedWhileItsMenuIsOpenIsLeftAlone)
{
    panel->SetText("Czerwona");
    // The fixture's pointer is cleared before the deletion, so nothing can reach the freed panel
    // through it.
    TKategoriaPanel* gone = std::exchange(panel, nullptr);
    const QPointer<TKategoriaPanel> watched(gone);
    QPointer<QMenu> shownMenu;
    // Set by hand instead of through WhenMenu, which looks at the menu again after its step, when
    // it may be gone together with the panel.
    QTimer::singleShot(0, [gone, &shownMenu] {
        shownMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(shownMenu, nullptr);
        // Deleting a child takes it out of its Qt parent, so window will not delete it a second
        // time.
        delete gone;
    });
    // Would the panel go on after its menu, it would use freed memory (the
    // sanitizer build stops there).
    gone->ShowMenu(button);
    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(shownMenu.isNull());
    // The ending menu must not report a change for an entry whose panel no longer exists.
    EXPECT_EQ(changes, 0);
}
