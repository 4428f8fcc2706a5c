/*
 * Drives the settings window, its detail dialogs and the shortcuts page through their real
 * widgets, found by object name, and checks both what they show and what reaches the stores. A
 * typical test writes values to the configuration, opens the window, clicks or sets controls,
 * closes it and reads the keys back. The environment taken from the stores carries data, service
 * callbacks and flags into the window, so it is filled before the window is built. Prompts, the
 * file picker and the colour dialog are replaced by canned answers, so the tests run without a
 * user. A recurring rule is that a plain switch at its default leaves no key behind.
 */
#include "../app/settings/settings_test_support.h"
#include "app/settings/logo_sheet.h"
#include "app/settings/option_exchange.h"
#include "app/shortcuts/shortcut_keys.h"
#include "controls/buttons/my_check_box.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/labels/desc_rows.h"
#include "controls/text/qt_text.h"
#include "model/document_kinds.h"
#include "platform/win1250.h"
#include "qt_test_support.h"
#include "shell/settings/settings_ex_dialog.h"
#include "shell/settings/settings_window.h"
#include "shell/shortcuts/shortcuts_page.h"
#include "util/records/packed_record.h"

#include <QApplication>
#include <QImage>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace orv::shell;

namespace orv::test {
namespace {

using namespace orv::literals;
using controls::TDescCheck;
using model::SectionCode;
using orv::shell::TKonfiguracjaForm;
namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so stored values and recorded prompts do not pass
// from one test to the next. Within one test they do persist, which lets a second window read what
// the first one wrote.
class SettingsWindowTest : public ::testing::Test {
protected:
    // The window is built on the environment as it stands now, so stored values have to be written
    // before this call to be seen. The caller owns the window and, holding it in a local, destroys
    // it before the stores go.
    std::unique_ptr<TKonfiguracjaForm> Open()
    {
        auto window = std::make_unique<TKonfiguracjaForm>(stores.Env());
        window->show();
        return window;
    }
    static TDescCheck* Check(QWidget* window, const char* name) { return FindCheck(window, name); }
    // Presses the inner check box instead of setting its state, so the window's handlers run as
    // they do for a user.
    static void Click(QWidget* window, const char* name) { Check(window, name)->CheckBox()->click(); }
    // Shows the window again first, so that the key goes to a visible window.
    static void CloseWithEsc(QWidget* window)
    {
        window->show();
        QTest::keyClick(window, Qt::Key_Escape);
    }

    SettingsStores stores;
};

// Each switch: its control, where it is stored and its default.
struct SwitchCase {
    const char* control;
    const char* section;
    const char* key;
    // The value that applies when the key is absent. Setting the control back to it removes the
    // key on closing.
    bool defaultValue;
};
// The loops rely on these being independent two-state switches: one click turns each from its
// default to the opposite, and a second click in a later window turns it back.
const SwitchCase kSwitches[] = {
    {"cxTowFoldery", "towary", "foldery", false},
    {"cxMagazyn", "towary", "wlmag", true},
    {"cxJednaSzt", "towary", "jednaszt", true},
    {"cxCeny", "firmy", "ceny", false},
    {"cxZadania", "firmy", "153", true},
    {"cxMojeFirmy", "inne", "mojefirmy", false},
    {"cxDaneDoZ", "inne", "danedoz", true},
    {"cxBiezace", "inne", "biezace", true},
    {"cxJutrzejsza", "inne", "JutrzejszaData", false},
    {"cxPrzFoldery", "przelewy", "foldery", false},
    {"cxZamRR", "inne", "rr", false},
    {"cxNumeryStron", "drukowanie", "numery_stron", true},
    {"cxIglowa", "drukowanie", "tekstowo", false},
    {"cxOryginaly", "drukowanie", "oryg", true},
};

TEST_F(SettingsWindowTest, OpensWithTheStoredValues)
{
    auto& ov = stores.Ovconfig();
    // Stores the opposite of each default; a control that ignored its key would show the default
    // and fail below.
    for (const SwitchCase& s : kSwitches)
        ov.WriteBool(s.section, s.key, !s.defaultValue);
    ov.WriteInteger("inne", "koszuspo", 30);
    ov.WriteInteger("inne", "dely-date-type", 2);
    ov.WriteString("inne", "dely-date", "Miesiąc sprzedaży"_w);
    ov.WriteInteger("drukowanie", "kopi", 3);
    ov.WriteString("drukowanie", "drukarka", "Magazyn");
    // Amounts are kept as the packed text of a Currency, not as readable decimals, so the test has
    // to encode them the same way.
    ov.WriteString("drukowanie", "okienko-x", util::CurrToPacked(Currency::FromDouble(99.5)));
    ov.WriteString("przejdzdo", "pokaz", util::CurrToPacked(Currency::FromDouble(10)));
    auto window = Open();
    for (const SwitchCase& s : kSwitches)
        EXPECT_EQ(Check(window.get(), s.control)->GetChecked(), !s.defaultValue) << s.control;
    EXPECT_EQ(window->findChild<controls::TMyCalc*>("edUsunPo")->ValueInt(), 30);
    EXPECT_EQ(window->findChild<controls::TMyComboBox*>("cbDelyDate")->ItemIndex(), 2);
    EXPECT_EQ(window->findChild<controls::TMyComboBox*>("edDelyDate")->Text(), "Miesiąc sprzedaży"_w);
    // The copies switch has no value of its own here: it is on because the stored count is 3. A
    // stored 0 would show it off.
    EXPECT_TRUE(Check(window.get(), "cxKopie")->GetChecked());
    EXPECT_EQ(window->findChild<controls::TMyCalc*>("edKopie")->ValueInt(), 3);
    auto* printer = window->findChild<controls::TMyComboBox*>("cbDrukarka");
    // Entry 0 stands for the default printer and names it in brackets. Choosing it later removes
    // the printer key instead of storing this caption.
    EXPECT_EQ(printer->Items()[0], "Domyślna (Biuro)"_w);
    EXPECT_EQ(printer->Text(), "Magazyn");
    EXPECT_EQ(window->findChild<controls::TMyCalc*>("edOkienkoLewa")->Value(), Currency::FromDouble(99.5));
    EXPECT_EQ(window->findChild<controls::TMyCalc*>("edPrzejdzDo")->Value(), Currency::FromDouble(10));
}

// Two rounds on the same stores: the first moves everything off its defaults and closes with Esc,
// the second moves it back and closes with OK. Esc therefore saves here instead of discarding.
TEST_F(SettingsWindowTest, ClosingInAnyWayWritesTheChangesAndDefaultsLeaveNoKey)
{
    auto& ov = stores.Ovconfig();
    {
        auto window = Open();
        for (const SwitchCase& s : kSwitches)
            Click(window.get(), s.control);
        window->findChild<controls::TMyCalc*>("edUsunPo")->SetValueInt(5000000);
        window->findChild<controls::TMyComboBox*>("cbDrukarka")->SetItemIndex(2);
        CloseWithEsc(window.get());
        EXPECT_FALSE(window->isVisible());
    }
    for (const SwitchCase& s : kSwitches) {
        EXPECT_TRUE(ov.ValueExists(s.section, s.key)) << s.control;
        // The default is passed as the fallback, so a missing key reads as the default and fails
        // the comparison.
        EXPECT_EQ(ov.ReadBool(s.section, s.key, s.defaultValue), !s.defaultValue) << s.control;
    }
    // Beyond its range the number is stored at the range's end.
    EXPECT_EQ(ov.ReadInteger("inne", "koszuspo", 14), 1000000);
    EXPECT_EQ(ov.ReadString("drukowanie", "drukarka", {}), "Magazyn");
    {
        // This window starts from the values stored by the first round, so the same single click
        // now brings each switch back to its default.
        auto window = Open();
        for (const SwitchCase& s : kSwitches)
            Click(window.get(), s.control);
        window->findChild<controls::TMyComboBox*>("cbDrukarka")->SetItemIndex(0);
        window->findChild<QPushButton*>("btnOK")->click();
    }
    for (const SwitchCase& s : kSwitches)
        EXPECT_FALSE(ov.ValueExists(s.section, s.key)) << s.control;
    EXPECT_FALSE(ov.ValueExists("drukowanie", "drukarka"));
}

// Ctrl+Enter, of either Enter key and from a field, saves and closes as
// "OK - zapisz i zamknij" does.
TEST_F(SettingsWindowTest, CtrlEnterSavesAndCloses)
{
    auto& ov = stores.Ovconfig();
    // Qt::Key_Return is the main key and Qt::Key_Enter the one on the keypad; Qt reports them as
    // different keys, so both need checking.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Enter");
        // Without this the 45 saved in the first pass would satisfy the check in the second pass
        // even if nothing was written.
        ov.EraseSection("inne");
        auto window = Open();
        window->activateWindow();
        // Keyboard focus is only given in an active window, so focusWidget() would not be reliable
        // before this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        auto* days = window->findChild<controls::TMyCalc*>("edUsunPo");
        days->SetValueInt(45);
        days->setFocus();
        // The key goes to whichever widget really holds the focus, which may be a child of the
        // field, and to the window itself if none does.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), key,
                        Qt::ControlModifier);
        EXPECT_FALSE(window->isVisible());
        // Tells this way of closing apart from a plain rejection, which would also hide the
        // window.
        EXPECT_EQ(window->result(), QDialog::Accepted);
        EXPECT_EQ(ov.ReadInteger("inne", "koszuspo", 14), 45);
    }
}

TEST_F(SettingsWindowTest, SectionSwitchesKeepTheGoToOrderAndTellTheConflicts)
{
    auto& ov = stores.Ovconfig();
    {
        auto window = Open();
        // Invoices and bills are both on from the start: the gross-prices
        // message comes while the window loads and with every run of the
        // switches' handler.
        ASSERT_EQ(stores.prompts.shown.size(), 1u);
        EXPECT_NE(stores.prompts.shown[0].Text.find("Faktury i Rachunki"), std::string::npos);
        Click(window.get(), "cxKosztorys");
        // A reference to the window's own list, taken after the click so that the iterators below
        // belong to the updated contents.
        const app::SectionList& list = window->GoToList();
        const auto bill = std::find(list.begin(), list.end(), SectionCode::kBill);
        ASSERT_NE(bill, list.end());
        // A section that is switched on takes its place right after bills, not at the end of the
        // list.
        EXPECT_EQ(*(bill + 1), SectionCode::kCostEstimate);

        Click(window.get(), "cxLumpSum");
        // One message from loading and one for each of the two clicks: 1 + 1 + 1 = 3.
        EXPECT_EQ(stores.prompts.shown.size(), 3u);
        stores.prompts.shown.clear();
        // Whichever state the switch starts from, one of two clicks tries to turn the book on
        // while the lump sum is on. That attempt has to be undone, leave the section out of the
        // list and end with the message checked below.
        Click(window.get(), "cxKsiazka");
        Click(window.get(), "cxKsiazka");
        EXPECT_FALSE(Check(window.get(), "cxKsiazka")->GetChecked());
        EXPECT_FALSE(app::Contains(window->GoToList(), SectionCode::kTaxBook));
        ASSERT_FALSE(stores.prompts.shown.empty());
        EXPECT_EQ(stores.prompts.shown.back().Text, "Nie można włączyć Książki dopóki włączony jest Ryczałt."_w);
        window->close();
    }
    // Sections switched on and sections switched off go to two separate lists of section numbers,
    // joined by the byte 0x95.
    EXPECT_EQ(util::SplitToIntList(ov.ReadString("przejdzdo", "wl", {}), '\x95'), (util::TIntArr{4, 205}));
    EXPECT_EQ(util::SplitToIntList(ov.ReadString("przejdzdo", "wyl", {}), '\x95'), (util::TIntArr{200}));
    auto window = Open();
    EXPECT_TRUE(Check(window.get(), "cxKosztorys")->GetChecked());
    EXPECT_FALSE(Check(window.get(), "cxKsiazka")->GetChecked());
}

// One margin field serves both print engines: switching the engine swaps its value, its unit and
// the key it writes to.
TEST_F(SettingsWindowTest, EachPrintEngineKeepsItsOwnMargins)
{
    auto& ov = stores.Ovconfig();
    auto window = Open();
    window->SelectChapter(8);
    auto* left = window->findChild<controls::TMyCalc*>("edLewyMargines");
    // The built-in viewer first: centimetres.
    EXPECT_FALSE(Check(window.get(), "cxNotViewer")->GetChecked());
    EXPECT_EQ(left->Value(), Currency::FromDouble(1.33));
    EXPECT_EQ(left->DisplayFormat(), "0.00 cm");
    // Changing the margin writes it at once; the key is read back here while the window is still
    // open.
    left->SetFloatValue(2.5);
    EXPECT_EQ(ov.ReadString("drukowanie", "lewyV", {}), util::CurrToPacked(Currency::FromDouble(2.5)));

    Click(window.get(), "cxNotViewer");
    EXPECT_EQ(left->DisplayFormat(), "0.00 mm");
    // The other engine shows its own starting margin and not a conversion: 2.5 cm would have
    // become 25 mm.
    EXPECT_EQ(left->Value(), Currency::FromDouble(16));
    left->SetFloatValue(20);
    EXPECT_EQ(ov.ReadString("drukowanie", "lewy", {}), util::CurrToPacked(Currency::FromDouble(20)));
    Click(window.get(), "cxNotViewer");
    // The 20 entered for the other engine must not leak into this one, so the earlier 2.5 comes
    // back.
    EXPECT_EQ(left->Value(), Currency::FromDouble(2.5));

    // Copies switched off store 0 and show 1 when opened again.
    Click(window.get(), "cxKopie");
    window->close();
    // The fallback is 1, so an absent key would fail: switching copies off has to store an
    // explicit 0.
    EXPECT_EQ(ov.ReadInteger("drukowanie", "kopi", 1), 0);
    // The engine switch was clicked twice and is back where it began, yet its key stays, unlike
    // the plain switches that drop theirs at the default.
    EXPECT_TRUE(ov.ValueExists("drukowanie", "viewer"));
    auto again = Open();
    EXPECT_FALSE(Check(again.get(), "cxKopie")->GetChecked());
    EXPECT_EQ(again->findChild<controls::TMyCalc*>("edKopie")->ValueInt(), 1);
}

TEST_F(SettingsWindowTest, ChosenLogoIsCopiedShownAndPutIntoTheSheet)
{
    const fs::path picture = stores.Home() / "obrazy" / "logo firmy.png";
    fs::create_directories(picture.parent_path());
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(picture.string()), "PNG"));
    auto& env = stores.Env();
    // The copied logo and the sheet that refers to it are both expected in this folder, so it is
    // created before the window needs it.
    fs::create_directories(env.TemplatesFolder);
    std::vector<fs::path> startFolders;
    // Stands in for the file picker and always returns the prepared picture. It captures locals by
    // reference, so it may be called only while the test body is running.
    env.Services.ChooseLogo = [&](const fs::path& start) -> std::optional<fs::path> {
        startFolders.push_back(start);
        return picture;
    };
    TKonfiguracjaForm window(env);
    window.show();
    window.SelectChapter(8);
    auto* choose = window.findChild<QPushButton*>("btnWybierzLogo");
    auto* remove = window.findChild<QPushButton*>("btnBezLogo");
    // The choose and remove buttons replace each other depending on whether a logo exists.
    // isVisible() needs all parents visible too, which is why the chapter is selected first.
    EXPECT_TRUE(choose->isVisible());
    EXPECT_FALSE(remove->isVisible());
    choose->click();
    const fs::path logo = app::LogoFile(env.TemplatesFolder);
    ASSERT_TRUE(fs::exists(logo));
    // Equal sizes show that the file is copied as it is and not saved again from the decoded
    // image.
    EXPECT_EQ(fs::file_size(logo), fs::file_size(picture));
    EXPECT_FALSE(window.findChild<QLabel*>("pnlPodgladLogo")->pixmap().isNull());
    EXPECT_FALSE(choose->isVisible());
    EXPECT_TRUE(remove->isVisible());
    // The picture's folder is remembered in the configuration, with the path converted to
    // Windows-1250.
    EXPECT_EQ(stores.Ovconfig().ReadString("ostatnie", "logo-dir", {}), platform::PathToWin1250(picture.parent_path()));
    const std::string sheet = [&] {
        std::ifstream in(env.TemplatesFolder / "logo.xsl");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // Having the file in place is not enough: the sheet has to contain the logo's address in the
    // form LogoAddress gives.
    EXPECT_NE(sheet.find(app::LogoAddress(logo)), std::string::npos);

    // "Nie" keeps the logo; "Tak" removes it.
    stores.prompts.answers = {util::kPromptNo};
    remove->click();
    EXPECT_TRUE(fs::exists(logo));
    stores.prompts.answers = {util::kPromptYes};
    remove->click();
    EXPECT_FALSE(fs::exists(logo));
    EXPECT_TRUE(window.findChild<QLabel*>("pnlPodgladLogo")->pixmap().isNull());
    EXPECT_TRUE(choose->isVisible());
    window.close();
}

TEST_F(SettingsWindowTest, OrderButtonsMoveTheSelectedSectionWithinTheList)
{
    auto window = Open();
    window->SelectChapter(9);
    auto* list = window->findChild<QListWidget*>("lxKolejnosc");
    ASSERT_GT(list->count(), 2);
    // Both codes are copied by value, so they still name the original sections after the list is
    // reordered.
    const SectionCode first = window->GoToList()[0];
    const SectionCode second = window->GoToList()[1];
    list->setCurrentRow(0);
    // Moving up from row 0 has to change nothing, neither wrapping round nor leaving the list.
    window->findChild<QPushButton*>("btnKolejnoscGora")->click();
    EXPECT_EQ(window->GoToList()[0], first);
    // Moving down swaps neighbours: A, B, C becomes B, A, C. The selection follows the moved
    // section to row 1, so repeated presses keep moving the same one.
    window->findChild<QPushButton*>("btnKolejnoscDol")->click();
    EXPECT_EQ(window->GoToList()[0], second);
    EXPECT_EQ(window->GoToList()[1], first);
    EXPECT_EQ(list->currentRow(), 1);
    window->close();
    EXPECT_EQ(util::SplitToIntList(stores.Ovconfig().ReadString("przejdzdo", "kolejnosc", {}), '\x95')[0],
              model::ToInt(second));
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

// Checks that each listed button exists and has the expected state in the fixture's unmodified
// environment.
TEST_F(SettingsWindowTest, OnlyButtonsOfBuiltDetailPagesCanBePressed)
{
    auto window = Open();
    const struct {
        const char* button;
        bool enabled;
    } cases[] = {{"btnPodatki", true}, {"btnJpkVat", true},    {"btnTowar", true},
                 {"btnLunexa", true},  {"btnNumeracja", true}, {"btnStawki", true},
                 {"btnMoje", true},    {"btnSiec", true},      {"btnTitles", true}};
    for (const auto& c : cases) {
        auto* button = window->findChild<QPushButton*>(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        EXPECT_EQ(button->isEnabled(), c.enabled) << c.button;
    }
    window->close();
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

// Compares the first column of the top-level rows and returns the first match. It gives -1 both
// when the text is absent and when there is no tree, so a check for -1 means something only after
// an earlier lookup has succeeded.
int RowOf(QWidget* window, const std::string& text)
{
    auto* rows = window->findChild<QTreeWidget*>("lxSkroty");
    if (!rows)
        return -1;
    for (int i = 0; i < rows->topLevelItemCount(); ++i)
        if (controls::FromQString(rows->topLevelItem(i)->text(0)) == text)
            return i;
    return -1;
}

TEST_F(SettingsWindowTest, TheAppearanceChapterEditsTheShortcutsAndStoresThemWhenClosed)
{
    app::TSkrotyLista list;
    app::SettingsEnvironment& env = stores.Env();
    // The environment holds only a pointer, so the list is declared before the window and outlives
    // it.
    env.Shortcuts = &list;
    env.ShortcutActions = {{.Name = "aClose", .Caption = "Zamknij program"}};
    TKonfiguracjaForm window(env);
    window.show();
    window.SelectChapter(9);
    auto* page = window.findChild<orv::shell::TShortcutsPage*>();
    ASSERT_NE(page, nullptr);
    const std::string invoices = model::DocumentKindName(SectionCode::kSalesInvoice, model::kSectionHeading);
    EXPECT_GE(RowOf(&window, invoices), 0);
    const int close = RowOf(&window, "Zamknij program");
    ASSERT_GE(close, 0);
    page->SelectRow(close);
    // The empty key field asks in Polish, also once it was cleared.
    auto* keyField = page->findChild<QKeySequenceEdit*>("edSkrot");
    ASSERT_NE(keyField, nullptr);
    // The hint is read after clearing and after grab() has rendered the field, so a text put back
    // by either step would be noticed.
    keyField->clear();
    (void)keyField->grab();
    EXPECT_EQ(keyField->findChild<QLineEdit*>()->placeholderText(), QString::fromUtf8("Naciśnij skrót klawiszowy"));
    page->ApplyKey(app::kShortCutCtrl | 0x4B);  // Ctrl+K

    // A section switched off leaves the list the next time the chapter is shown.
    window.SelectChapter(1);
    // Invoices are on at the start, so this click switches them off. The shortcut list is refilled
    // only when chapter 9 is selected again.
    Click(&window, "cxFaktura");
    window.SelectChapter(9);
    EXPECT_EQ(RowOf(&window, invoices), -1);
    // The row is looked up again because the missing invoices row may have shifted the ones below
    // it.
    const int moved = RowOf(&window, "Zamknij program");
    ASSERT_GE(moved, 0);
    // The key applied before the refill is still shown although nothing has been saved yet.
    EXPECT_EQ(window.findChild<QTreeWidget*>("lxSkroty")->topLevelItem(moved)->text(1), "Ctrl+K");
    window.close();

    // A fresh list loaded from the store proves that closing wrote the shortcut, and not just that
    // the shared list in memory changed.
    app::TSkrotyLista stored;
    ASSERT_TRUE(stored.Load(stores.Parametry()));
    // The Ctrl flag 0x4000 combined with 0x4B, the letter K, gives 0x404B.
    EXPECT_EQ(stored.ShortCutOf(app::ShortcutType::kAction, "aClose"), 0x404B);
    EXPECT_EQ(stored.Count(), 1);
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

// The toolbar list of chapter 9: what is toggled and what "wylfunkcje" then
// holds (nothing: the key is absent; unchanged: the earlier value stays).
struct ToolbarCase {
    const char* name;
    // Rows to flip, in order; a row named twice ends up where it started.
    std::vector<int> toggles;
    bool refillBetween;
    std::optional<std::string> stored;
};

TEST_F(SettingsWindowTest, TheToolbarListStoresTheHiddenCommandsOnlyWhenACheckWasChanged)
{
    const std::string sep(1, '\x95');
    // Row 0 is shown and row 1 hidden at the start. Flipping row 0 hides both, so the names are
    // joined; flipping row 1 hides none, so the key goes. Flipping row 0 twice restores the view
    // but still counts as a change, and "aDelete" replaces the old value.
    const ToolbarCase cases[] = {
        {"nothing toggled keeps the old value", {}, false, "stare"},
        {"hiding the first joins both hidden names", {0}, false, "aNew" + sep + "aDelete"},
        {"a change survives the chapter's refill", {0}, true, "aNew" + sep + "aDelete"},
        {"showing every command leaves no key", {1}, false, std::nullopt},
        {"toggling back still writes", {0, 0}, false, "aDelete"},
    };
    for (const ToolbarCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& ov = stores.Ovconfig();
        ov.WriteString("inne", "wylfunkcje", "stare");
        app::SettingsEnvironment& env = stores.Env();
        env.ShortcutActions = {{.Name = "aNew"}, {.Name = "aDelete"}, {.Name = "aKonfiguracja"}};
        // The search command has no counterpart among the shortcut actions and the settings
        // command is left out, so aNew becomes row 0 and aDelete row 1. The initial checks follow
        // the Shown flags here, not the stored text.
        env.ToolbarActions = {{.Name = "aNew", .Caption = "Utwórz nowy element"_w},
                              {.Name = "aKonfiguracja", .Caption = "Ustawienia"},
                              {.Name = "aSzukaj", .Caption = "Szukaj"},
                              {.Name = "aDelete", .Caption = "Usuń wybrany element"_w, .Shown = false}};
        TKonfiguracjaForm window(env);
        window.show();
        window.SelectChapter(9);
        auto* list = window.findChild<QListWidget*>("lxPasek");
        ASSERT_NE(list, nullptr);
        // Only commands that also have shortcuts, the settings command left out.
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(controls::FromQString(list->item(0)->text()), "Utwórz nowy element"_w);
        EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
        for (int row : c.toggles) {
            QListWidgetItem* item = list->item(row);
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
        if (c.refillBetween) {
            window.SelectChapter(1);
            window.SelectChapter(9);
            // The environment still says the command is shown, so an unchecked row proves that the
            // refill kept the unsaved change.
            EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
        }
        window.close();
        if (c.stored)
            EXPECT_EQ(ov.ReadString("inne", "wylfunkcje", "-"), *c.stored);
        else
            EXPECT_FALSE(ov.ValueExists("inne", "wylfunkcje"));
    }
}

// The header colour dialog: the custom colours it is given and what is kept.
struct CustomColourCase {
    const char* name;
    // No value means that the dialog was cancelled.
    std::optional<std::int32_t> chosen;
    // What the dialog leaves in the custom colour slots, whether or not it was cancelled.
    std::vector<std::int32_t> returned;
    std::optional<std::vector<std::int32_t>> stored;
};

TEST_F(SettingsWindowTest, TheColourDialogGetsAndKeepsTheCustomColours)
{
    const std::vector<std::int32_t> before = {0x112233, 0x445566};
    // In the first case 0 and -1 count as unused slots and the second 0x445566 is a repeat, so
    // five slots shrink to two colours in their original order.
    const CustomColourCase cases[] = {
        {"OK keeps the used slots once each",
         0x0000FF,
         {0x445566, 0, -1, 0x445566, 0x778899},
         std::vector<std::int32_t>{0x445566, 0x778899}},
        {"OK with no custom colours leaves no key", 0x0000FF, {0, -1}, std::nullopt},
        {"cancel keeps the stored colours", std::nullopt, {0x778899}, before},
    };
    for (const CustomColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& ov = stores.Ovconfig();
        // Written anew for each case, because the case before may have replaced or removed the
        // key.
        ov.WriteString("ostatnie", "custcolor", util::IntListToPackedText(before, '\x95'));
        model::TKoloryIDLista colours(0xFFFFFF);
        app::SettingsEnvironment& env = stores.Env();
        env.Colours = &colours;
        std::vector<std::int32_t> given;
        // Records the colours it receives, then overwrites them even when it reports a cancel. The
        // cancel case thus shows that the window drops the changed slots when no colour was
        // chosen.
        env.Services.ChooseColour = [&](std::int32_t, std::vector<std::int32_t>& custom) {
            given = custom;
            custom = c.returned;
            return c.chosen;
        };
        TKonfiguracjaForm window(env);
        window.show();
        window.SelectChapter(9);
        auto* headline = window.findChild<QPushButton*>("Headline");
        ASSERT_NE(headline, nullptr);
        headline->click();
        EXPECT_EQ(given, before);
        // No row was picked, so the chosen colour goes to the first section of the go-to list.
        // After a cancel that section still has the list's default, 0xFFFFFF.
        const std::int32_t first = model::ToInt(app::LoadGoToList(ov, stores.Sections()).front());
        EXPECT_EQ(colours.ColorOf(first), c.chosen.value_or(0xFFFFFF));
        if (c.stored)
            EXPECT_EQ(ov.ReadString("ostatnie", "custcolor", "-"), util::IntListToPackedText(*c.stored, '\x95'));
        else
            EXPECT_FALSE(ov.ValueExists("ostatnie", "custcolor"));
        window.close();
    }
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

// A 1280x800 screen less the window's frame and title and a desktop panel.
constexpr int kMostWindowHeight = 800 - 60;
constexpr int kMostWindowWidth = 1280;

TEST_F(SettingsWindowTest, EveryChapterAndDetailPageFitsA1280x800Screen)
{
    auto window = Open();
    for (int chapter = 1; chapter <= 10; ++chapter) {
        SCOPED_TRACE(chapter);
        window->SelectChapter(chapter);
        // The minimum hint limits how far the window can shrink and the size hint is what its
        // layout prefers. The height is checked for both, the width only for the minimum.
        EXPECT_LE(window->minimumSizeHint().height(), kMostWindowHeight);
        EXPECT_LE(window->sizeHint().height(), kMostWindowHeight);
        EXPECT_LE(window->minimumSizeHint().width(), kMostWindowWidth);
        // The buttons stay inside a window of the screen's height.
        window->resize(window->width(), kMostWindowHeight);
        // Lets pending layout work finish, so the button positions below match the new size.
        QApplication::processEvents();
        for (const char* name : {"btnOK", "btnOpenMojaFirma", "btnModules"}) {
            auto* button = window->findChild<QPushButton*>(name);
            // Maps the button's bottom edge into window coordinates, since the button may sit
            // inside nested containers. The limit is 800 - 60 = 740, and touching it is allowed.
            EXPECT_LE(button->mapTo(window.get(), QPoint(0, button->height())).y(), kMostWindowHeight) << name;
        }
    }
    window->close();
    for (const char* page : {"Podatki", "Dokument", "Towar", "Symbol", "Zadanie", "Zlecenie", "Pracownik", "Projekt",
                             "Firma", "Lunexa", "JPK_VAT", "Numeracja", "Siec", "Stawki", "Moje", "Titles"}) {
        SCOPED_TRACE(page);
        // The dialog is never shown; its size hints can be asked for without that. The three
        // sections give it a go-to list to work with.
        orv::shell::TKonfiguracjaExForm dialog(
            stores.Env(),
            {.Main = {.GoTo = app::SectionList{SectionCode::kSalesInvoice, SectionCode::kOrder, SectionCode::kGoods}},
             .Page = page,
             .Caption = page,
             .HelpContext = 1});
        EXPECT_LE(dialog.minimumSizeHint().height(), kMostWindowHeight);
        EXPECT_LE(dialog.sizeHint().height(), kMostWindowHeight);
        EXPECT_LE(dialog.minimumSizeHint().width(), kMostWindowWidth);
    }
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

// A button of a part the program does not have yet is disabled and says
// why; once the part is given, the button works.
TEST_F(SettingsWindowTest, ButtonsOfMissingPartsAreDisabledWithTheirReasonUntilThePartIsThere)
{
    const char* const buttons[] = {"btnOznaczenia", "btnDrukarkaFiskalna", "btnSzablony", "btnModules",
                                   "btnOpenMojaFirma"};
    {
        auto window = Open();
        for (const char* name : buttons) {
            auto* button = window->findChild<QPushButton*>(name);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_FALSE(button->isEnabled()) << name;
            EXPECT_FALSE(button->toolTip().isEmpty()) << name;
        }
        // The update check comes with the online services.
        EXPECT_TRUE(window->findChild<controls::TDescButton*>("btnAktualizacje")->isHidden());
        window->close();
    }
    // The services and flags are set before the second window is built, so it starts with the
    // parts in place.
    app::SettingsEnvironment& env = stores.Env();
    std::vector<std::string> calls;
    env.Services.ChooseInvoiceMarks = [&] { calls.push_back("marks"); };
    env.Services.OpenFiscalPrinter = [&] { calls.push_back("fiscal"); };
    env.Services.OpenPrintTemplates = [&] { calls.push_back("templates"); };
    env.Services.CheckForUpdates = [&] { calls.push_back("updates"); };
    env.Services.OwnCompanyCard = true;
    env.Packaged = true;
    TKonfiguracjaForm window(env);
    window.show();
    for (const char* name : buttons) {
        auto* button = window.findChild<QPushButton*>(name);
        EXPECT_TRUE(button->isEnabled()) << name;
        EXPECT_TRUE(button->toolTip().isEmpty()) << name;
    }
    auto* update = window.findChild<controls::TDescButton*>("btnAktualizacje");
    EXPECT_FALSE(update->isHidden());
    EXPECT_EQ(update->GetCaptionLabel(), "Sprawdź, czy jest nowsza wersja programu Orvanta."_w);
    window.SelectChapter(6);
    window.findChild<QPushButton*>("btnOznaczenia")->click();
    window.SelectChapter(8);
    window.findChild<QPushButton*>("btnDrukarkaFiskalna")->click();
    window.findChild<QPushButton*>("btnSzablony")->click();
    // The order follows the clicks. "updates" is absent because that button is only looked at, not
    // pressed.
    EXPECT_EQ(calls, (std::vector<std::string>{"marks", "fiscal", "templates"}));
    // "Moja firma" closes the window (saving) and asks for the card.
    window.findChild<QPushButton*>("btnOpenMojaFirma")->click();
    // The window does not open the card itself: it closes and leaves a request that its caller can
    // read afterwards. The request for the modules is separate and stays unset.
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.OwnCompanyRequested());
    EXPECT_FALSE(window.ModulesRequested());
}

}  // namespace
}  // namespace orv::test
