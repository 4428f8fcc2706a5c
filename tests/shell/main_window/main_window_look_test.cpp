/*
 * Tests what the main window paints and which commands it offers. The EntryListBox tests paint a
 * list on its own and read back what each row showed. The MainWindowLook tests open a window on a
 * session with two invoices, trigger its actions and check the stored data, the toolbar buttons or
 * the records kept by FakeIntegrations and the fake ledger. Settings and modules are mostly
 * written before Open(), and a case that opens another window on the same session first lets the
 * last one go and opens the databases again.
 */
#include "../app/app_test_support.h"
#include "../app/voucher_test_support.h"
#include "app/integrations/main_window_integrations.h"
#include "app/modules/modules.h"
#include "app/points/restore_points.h"
#include "app/session/session.h"
#include "app/settings/option_exchange.h"
#include "controls/forms/my_dialogs.h"
#include "controls/lists/vst_list_box.h"
#include "model/categories/categories.h"
#include "platform/win1250.h"
#include "qt_test_support.h"
#include "shell/main_window/entry_list_box.h"
#include "shell/main_window/main_window.h"
#include "shell/main_window/main_window_actions_more.h"
#include "shell/main_window/main_window_look.h"
#include "shell/main_window/main_window_toolbar.h"
#include "shell/main_window/row_pictures.h"
#include "trade/editor/ui/editor_document_commands.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/date_time.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace orv::shell;

namespace {

using namespace orv::literals;
using orv::app::RowImage;
using orv::app::RowImageList;
using orv::app::RowLook;
using orv::model::SectionCode;
using orv::shell::EntryListBox;
using orv::shell::PaintedRow;

// Paints the list (shown with its window) and gives what each row showed.
std::map<int, PaintedRow> Paint(EntryListBox& list)
{
    // A list tested alone is its own window and gets room for 20 rows here; one inside the main
    // window keeps the size its layout gives it.
    if (list.isWindow())
        list.resize(360, 20 * list.RowHeight());
    list.window()->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(list.window()));
    // The rows are laid out now and grab() paints them at once, so the record is filled without
    // waiting for a paint event.
    list.doItemsLayout();
    (void)list.grab();
    return list.PaintedRows();
}

// Only the number of files matters: a rise shows that a restore point was made, without knowing
// its name.
std::size_t CountBelow(const std::filesystem::path& folder) { return orv::test::FilesBelow(folder).size(); }

TEST(EntryListBox, RowsShowTheirLook)
{
    // Only Czerwona is known here, so Spoza in the cases below is a category the list can't find.
    orv::model::TKategorieLista categories;
    auto red = std::make_unique<orv::model::TKategoria>();
    red->Name = "Czerwona";
    red->Color = 1;
    categories.Add(std::move(red));

    struct Case {
        const char* what;
        RowLook look;
        PaintedRow painted;
    };
    // Each case gives a look and what must be painted for it. The list of category names shrinks
    // to a single mark, which is drawn even for a name that isn't known.
    const std::vector<Case> cases = {
        {"no look", {}, {}},
        {"invoice", {.Image = {RowImageList::kDok, 0}}, {.Image = {RowImageList::kDok, 0}}},
        {"partly paid receipt",
         {.Image = {RowImageList::kDok, 1}, .State = {RowImageList::kDok2, 1}},
         {.Image = {RowImageList::kDok, 1}, .State = {RowImageList::kDok2, 1}}},
        {"current order",
         {.Image = {RowImageList::kDok, 5}, .Bold = true},
         {.Image = {RowImageList::kDok, 5}, .Bold = true}},
        {"company with a category",
         {.Image = {RowImageList::kFirma, 1}, .Categories = {"Czerwona"}},
         {.Image = {RowImageList::kFirma, 1}, .CategoryMark = true}},
        {"goods with an unknown category",
         {.Image = {RowImageList::kTowar, 4}, .Categories = {"Spoza"}},
         {.Image = {RowImageList::kTowar, 4}, .CategoryMark = true}},
        {"ledger", {.Image = {RowImageList::kRaporty, 5}}, {.Image = {RowImageList::kRaporty, 5}}},
    };
    EntryListBox list;
    // The list is given a pointer, and the categories, declared before it, live longer.
    list.SetCategories(&categories);
    orv::util::TStringList rows;
    for (const Case& c : cases)
        rows.Add(c.what);
    list.SetItems(rows);
    // Rows were added in the order of the cases, so the row number is also the index of its case.
    list.Look = [&cases](int row) { return cases[static_cast<size_t>(row)].look; };
    const auto painted = Paint(list);
    for (size_t row = 0; row < cases.size(); ++row) {
        // The row must be there before at() is used, which throws for a missing key.
        ASSERT_TRUE(painted.count(static_cast<int>(row))) << cases[row].what;
        EXPECT_EQ(painted.at(static_cast<int>(row)), cases[row].painted) << cases[row].what;
    }
    // Every picture of the looks exists.
    for (const Case& c : cases) {
        // A row without a look has no picture to ask for.
        if (c.look.Image.List != RowImageList::kNone) {
            EXPECT_FALSE(list.Pictures().Picture(c.look.Image).isNull()) << c.what;
        }
    }
    // The bold row is drawn in a bold font.
    for (const auto& text : list.PaintedTexts())
        EXPECT_EQ(text.Text.font.bold(), text.Text.text == "current order") << text.Text.text.toStdString();
}

TEST(EntryListBox, MonthSeparatorsOnlyWhereTheListAsksForThem)
{
    EntryListBox list;
    orv::util::TStringList rows;
    for (const char* text : {"2024-02-28  Alfa", "2024-03-01  Beta", "Nowy", "2024-04-01  C", "2024-04-20  D"})
        rows.Add(text);
    list.SetItems(rows);
    // Paints afresh at each call, so the same helper serves before and after the separators are
    // turned on.
    const auto separated = [&list] {
        std::vector<int> below;
        for (const auto& [row, painted] : Paint(list))
            if (painted.SeparatorBelow)
                below.push_back(row);
        return below;
    };
    EXPECT_TRUE(separated().empty()) << "not the transfers list";
    list.SeparatorsOn = [] { return true; };
    // The month changes from February to March after row 0. Row 1 is followed by Nowy, which has
    // no date, and Nowy by an April row, so neither gets a line. Rows 3 and 4 are both in April,
    // which leaves row 0 alone.
    EXPECT_EQ(separated(), std::vector<int>{0});
}

// The other parts of the program as the actions see them.
class FakeIntegrations : public orv::app::MainWindowIntegrationsNotAvailable {
public:
    bool HasImportExport() const override { return true; }
    // Notes whether the command was checked at the moment of the call, since it is unchecked again
    // by the time the test can look.
    void ShowImportExport() override { importExportShown.push_back(Checked("aImportExport")); }
    bool HasOnlineUpload() const override { return true; }
    bool TaskCardsOn() const override { return taskCards; }
    bool CalendarShown() const override { return calendar; }
    void OpenCalendar() override { calendar = true; }
    void CloseCalendar() override { calendar = false; }
    // Packs the password, the repeat and the checked state into one string. The first call asks
    // for another try with the password tajne, the second returns an empty answer and so ends the
    // round.
    UploadAnswer ShowOnlineUpload(const std::string& password, bool repeat) override
    {
        uploads.push_back(password + (repeat ? " (again)" : "") + (Checked("aCirrala") ? " checked" : ""));
        if (uploads.size() == 1)
            return {.Retry = true, .Password = "tajne"};
        return {};
    }
    // There is no printer to give, but the count shows whether anyone asked for one.
    orv::app::TFiscalPrinterSelector* FiscalPrinter() override
    {
        ++fiscalPrinterAsked;
        return nullptr;
    }
    orv::app::RegonLookup* Regon() override { return &regon; }
    orv::app::CashVoucherHost* CashVouchers() override { return vouchers; }

    // Without a window, or without an action of that name, the answer is simply unchecked.
    bool Checked(const char* action) const
    {
        auto* found = window ? window->findChild<QAction*>(action) : nullptr;
        return found && found->isChecked();
    }

    class FakeRegon : public orv::app::RegonLookup {
    public:
        // Keeps each program path it was started with, so both the path and the number of starts
        // can be checked.
        void Start(const std::filesystem::path& program) override { started.push_back(program); }
        void Stop() override { ++stopped; }
        // Never asked here.
        bool CanQuery() const override { return false; }
        void Query(const std::string&, QueryDone) override {}
        void CancelQuery() override {}
        std::vector<std::filesystem::path> started;
        int stopped = 0;
    };

    // Not owned: Open() sets it to the newest window, which the test itself holds.
    QWidget* window = nullptr;
    bool taskCards = false;
    bool calendar = false;
    std::vector<bool> importExportShown;
    std::vector<std::string> uploads;
    int fiscalPrinterAsked = 0;
    FakeRegon regon;
    // Null means nothing prints vouchers; a test puts its own host here when it needs one.
    orv::app::CashVoucherHost* vouchers = nullptr;
};

class MainWindowLook : public ::testing::Test {
protected:
    MainWindowLook()
    {
        if (!session_.Started())
            return;
        // Only the second invoice is current and has a category, so each test has a plain row
        // beside a marked one.
        auto& faktury = session_.Get().Faktury();
        faktury.WriteString("202403FV 1/03/2024", "Odbior", "Alfa");
        faktury.WriteString("202403FV 2/03/2024", "Odbior", "Beta");
        faktury.WriteString("202403FV 2/03/2024", "Biez", "1");
        faktury.WriteString("202403FV 2/03/2024", "Kateg", "Czerwona");
    }
    orv::shell::MainWindowServices Services()
    {
        // With mayAll_ false the user loses kOther and keeps the other rights. The member is read
        // at each question, so a test can withdraw the right while the window is open.
        return {.Prompts = &session_.Prompts(),
                .UserMay =
                    [this](orv::model::UserRight right) { return mayAll_ || right != orv::model::UserRight::kOther; },
                .Today = [] { return orv::util::EncodeDate(2024, 3, 10); },
                .Integrations = &parts_,
                .Facts = &facts_,
                .FiscalLedger = &ledger_};
    }
    std::unique_ptr<orv::shell::MainWindow> Open()
    {
        companies_.emplace_back(session_.Get());
        auto window = std::make_unique<orv::shell::MainWindow>(companies_.back(), Services());
        // Must be set before a command is triggered, or the checked state would be recorded as
        // false.
        parts_.window = window.get();
        return window;
    }
    static QStringList Buttons(QToolBar* toolbar)
    {
        QStringList names;
        // Follows the order of the actions on the toolbar, so the comparisons check the order of
        // the buttons as well.
        for (QAction* action : toolbar->actions())
            names << toolbar->widgetForAction(action)->objectName();
        return names;
    }

    orv::test::StartedSession session_;
    // Each window's company, kept until the test ends (a window opened again
    // while the last one is still there gets one of its own).
    std::list<orv::app::OpenCompany> companies_;
    FakeIntegrations parts_;
    orv::test::PlainDocumentFacts facts_;
    orv::test::RecordingFiscalLedger ledger_;
    bool mayAll_ = true;
};

TEST_F(MainWindowLook, EntryRowsArePaintedByTheirDocuments)
{
    ASSERT_TRUE(session_.Started());
    // Bold rows need both the module that brings current documents and the marking switched on in
    // the settings.
    session_.Get().SetModules(orv::app::TModuly(orv::app::ParseModuleSelection("m4")));
    session_.Get().Ovconfig().WriteBool("inne", "biezace", true);
    auto window = Open();
    auto red = std::make_unique<orv::model::TKategoria>();
    red->Name = "Czerwona";
    red->Color = 1;
    // Added before the section is entered and painted, so the name stored with the second invoice
    // finds its category.
    window->Company().Lists().Categories.Add(std::move(red));
    ASSERT_TRUE(window->GoToSection(SectionCode::kSalesInvoice));
    auto* list = window->findChild<EntryListBox*>("ListBox");
    ASSERT_NE(list, nullptr);
    const auto painted = Paint(*list);
    ASSERT_EQ(painted.size(), 2U);
    // Both invoices share picture 0; only the second is bold, from Biez, and carries a mark, from
    // Kateg.
    EXPECT_EQ(painted.at(0), (PaintedRow{.Image = {RowImageList::kDok, 0}}));
    EXPECT_EQ(painted.at(1), (PaintedRow{.Image = {RowImageList::kDok, 0}, .Bold = true, .CategoryMark = true}));
}

TEST_F(MainWindowLook, TheCollectiveOrderShowsItsOwnPictureInTheOrders)
{
    ASSERT_TRUE(session_.Started());
    auto* orders = session_.Get().GetKindStore(SectionCode::kOrder);
    ASSERT_NE(orders, nullptr);
    orders->WriteString("202403ZAM 1/03/2024", "Odbior", "Alfa");
    // The collective order has this title in its key where the other has a number; its other field
    // is filled the same way.
    orders->WriteString("202403Zamówienie Zbiorcze"_w, "Odbior", "Beta");
    auto window = Open();
    if (!window->GoToSection(SectionCode::kOrder))
        GTEST_SKIP() << "the orders section is not on in the factory settings";
    auto* list = window->findChild<EntryListBox*>("ListBox");
    std::vector<int> pictures;
    for (const auto& [row, painted] : Paint(*list))
        pictures.push_back(painted.Image.Index);
    // Sorted because the order of the rows isn't the point here: 5 is the picture of an ordinary
    // order and 12 that of the collective one.
    std::sort(pictures.begin(), pictures.end());
    EXPECT_EQ(pictures, (std::vector<int>{5, 12}));
}

TEST_F(MainWindowLook, CtrlF1TogglesTheCategoryOfTheSelectedDocument)
{
    ASSERT_TRUE(session_.Started());
    auto window = Open();
    auto green = std::make_unique<orv::model::TKategoria>();
    green->Name = "Zielona";
    green->Color = 5;
    // The number ties the category to its key. The Kategorie action triggered below adds and
    // removes this one.
    green->Shortcut = 1;
    window->Company().Lists().Categories.Add(std::move(green));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QToolButton* button = window->Look().CategoryButton();
    EXPECT_FALSE(button->isVisible()) << "no entry selected";
    ASSERT_TRUE(window->GoToSection(SectionCode::kSalesInvoice));
    auto* list = window->findChild<EntryListBox*>("ListBox");
    // Selecting a row is enough to bring the button up; the panel beside it waits for a category
    // to show.
    list->SetItemIndex(0);
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(window->Look().CategoryPanel()->isVisible()) << "the entry has no categories";

    window->Look().Kategorie()->trigger();
    auto& faktury = session_.Get().Faktury();
    // Read straight from the store after the trigger: the change is written at once, without an
    // editor open on the document.
    EXPECT_EQ(faktury.ReadString("202403FV 1/03/2024", "Kateg", ""), "Zielona");
    EXPECT_TRUE(window->Look().CategoryPanel()->isVisible());
    EXPECT_TRUE(Paint(*list).at(0).CategoryMark);

    // Again: the category goes, and with the last one the key.
    window->Look().Kategorie()->trigger();
    EXPECT_FALSE(faktury.ValueExists("202403FV 1/03/2024", "Kateg"));
    // The other row shows its own categories.
    list->SetItemIndex(1);
    // The second invoice must come through both toggles of the first with its own category
    // unchanged.
    EXPECT_EQ(window->Look().CategoryPanel()->GetText(), "Czerwona");
    EXPECT_EQ(faktury.ReadString("202403FV 2/03/2024", "Kateg", ""), "Czerwona");
}

TEST_F(MainWindowLook, ARenameConfirmedInTheAllCategoriesWindowReachesTheStoredDocuments)
{
    ASSERT_TRUE(session_.Started());
    auto window = Open();
    std::vector<std::string> renamedElsewhere;
    QObject::connect(&window->Look(), &orv::shell::MainWindowLook::categoriesRenamed, &window->Look(),
                     [&](const orv::util::TStringList& oldNames, const orv::util::TStringList&) {
                         renamedElsewhere.push_back(oldNames[0]);
                     });
    orv::model::TKategorieLista& categories = window->Company().Lists().Categories;
    // The window installs this handler on its category list, so the test can call it as the
    // categories window would.
    ASSERT_TRUE(categories.OnRename);
    // Old and new names are passed as two lists in the same order: Czerwona becomes Pilna.
    categories.OnRename(orv::util::TStringList{"Czerwona"}, orv::util::TStringList{"Pilna"});
    EXPECT_EQ(session_.Get().Faktury().ReadString("202403FV 2/03/2024", "Kateg", ""), "Pilna");
    // The signal repeats the old name, so that listeners outside the invoices' store can follow
    // the rename.
    EXPECT_EQ(renamedElsewhere, std::vector<std::string>{"Czerwona"});
}

TEST_F(MainWindowLook, ToolbarButtonsFollowAvailabilityAndTheUsersChoice)
{
    ASSERT_TRUE(session_.Started());
    struct Case {
        const char* what;
        std::string switchedOff;
        bool taskCards;
        QStringList buttons;
    };
    // Switched-off actions are joined by the byte 0x95. The literal is cut in two after it,
    // because the a of aMoje is a hex digit and would be read as part of the escape. A name that
    // matches no action, such as aNieMa, must change nothing.
    const std::vector<Case> cases = {
        {"all available",
         "",
         true,
         {"btnTbKalendarz", "btnTbImportExport", "btnTbRapFisk", "btnTbMoje", "btnTbKonfiguracja"}},
        {"calendar not offered", "", false, {"btnTbImportExport", "btnTbRapFisk", "btnTbMoje", "btnTbKonfiguracja"}},
        {"two switched off",
         "aImportExport\x95"
         "aMoje",
         true,
         {"btnTbKalendarz", "btnTbRapFisk", "btnTbKonfiguracja"}},
        {"unknown name",
         "aNieMa",
         true,
         {"btnTbKalendarz", "btnTbImportExport", "btnTbRapFisk", "btnTbMoje", "btnTbKonfiguracja"}},
    };
    session_.Get().Ovconfig().WriteBool("inne", "123", true);
    for (const Case& c : cases) {
        // Written before Open(), since the new window chooses its buttons by it.
        session_.Get().Ovconfig().WriteString("inne", "wylfunkcje", c.switchedOff);
        parts_.taskCards = c.taskCards;
        auto window = Open();
        QToolBar* toolbar = window->Toolbar().ToolBar();
        if (!window->findChild<QAction*>("aRapFisk")->isVisible())
            GTEST_SKIP() << "receipts and the tax registers are not on in the factory settings";
        // A button is named btnTb plus the action's name without its leading a, so aMoje gives
        // btnTbMoje.
        EXPECT_EQ(Buttons(toolbar), c.buttons) << c.what;
        for (QAction* action : toolbar->actions())
            EXPECT_EQ(toolbar->widgetForAction(action)->toolTip(), action->text().remove('&')) << c.what;
        // The settings list every toolbar command, shown or not.
        int shown = 0;
        // Commands without a button are in this list too, so those marked as shown are counted and
        // not the entries.
        for (const auto& source : window->Toolbar().SettingsActions())
            shown += source.Shown ? 1 : 0;
        EXPECT_EQ(shown, c.buttons.size()) << c.what;
        // A switched-off button keeps its command's shortcut.
        EXPECT_FALSE(window->findChild<QAction*>("aImportExport")->shortcut().isEmpty()) << c.what;
        // The window closes the databases when it goes, so it must be gone before they are opened
        // again for the next case.
        window.reset();
        session_.Get().OpenDatabases();
    }
}

// A toolbar another part adds after the window was made gets its buttons
// when the window is shown; a show with nothing new keeps the buttons, and
// a command another part shows again before a show gets its button back.
TEST_F(MainWindowLook, TheFirstShowTakesInToolbarsAndCommandsAddedAfterTheWindowWasMade)
{
    ASSERT_TRUE(session_.Started());
    auto window = Open();
    const QStringList mainButtons = Buttons(window->Toolbar().ToolBar());
    // The window is the parent and owns the toolbar, which therefore needs no deletion here.
    auto* late = new QToolBar(window.get());
    window->addToolBar(late);
    // The ampersand marks the letter for the keyboard inside the caption; the hint must come out
    // as Później without it.
    auto* action = new QAction(QStringLiteral("P&óźniej"), late);
    action->setObjectName("aPozniej");
    late->addAction(action);
    window->show();
    EXPECT_EQ(Buttons(late), QStringList{"btnTbPozniej"});
    EXPECT_EQ(late->widgetForAction(action)->toolTip(), QStringLiteral("Później"));
    // Taking in the new toolbar must neither double nor reorder the buttons of the window's own
    // one.
    EXPECT_EQ(Buttons(window->Toolbar().ToolBar()), mainButtons);

    window->hide();
    window->show();
    EXPECT_EQ(Buttons(late), QStringList{"btnTbPozniej"});
    EXPECT_EQ(Buttons(window->Toolbar().ToolBar()), mainButtons);

    // Hidden, the command loses its button; shown again by its part while
    // the window is hidden, it has it back at the next show.
    window->hide();
    action->setVisible(false);
    window->Toolbar().UpdateToolbarButtons();
    EXPECT_TRUE(Buttons(late).isEmpty());
    action->setVisible(true);
    // No update is called after the command is made visible, so only the show itself can bring the
    // button back.
    window->show();
    EXPECT_EQ(Buttons(late), QStringList{"btnTbPozniej"});
}

// An update that shows the same commands keeps their buttons, with the
// hints of the commands' captions as they are now.
TEST_F(MainWindowLook, AnUpdateWithTheSameCommandsKeepsTheButtons)
{
    ASSERT_TRUE(session_.Started());
    auto window = Open();
    QToolBar* toolbar = window->Toolbar().ToolBar();
    QAction* settings = window->findChild<QAction*>("aKonfiguracja");
    // Holds the widget itself: finding the same pointer later proves that the button was kept and
    // not made anew.
    QWidget* button = toolbar->widgetForAction(settings);
    ASSERT_TRUE(button);
    settings->setText(QStringLiteral("&Opcje"));
    window->Toolbar().UpdateActionsVisibility();
    EXPECT_EQ(toolbar->widgetForAction(settings), button);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Opcje"));
    // The name comes from the action's name, not from its caption, so the new caption leaves it
    // alone.
    EXPECT_EQ(button->objectName(), QStringLiteral("btnTbKonfiguracja"));
}

TEST_F(MainWindowLook, HiddenActionsGiveUpTheirShortcutsUntilShownAgain)
{
    ASSERT_TRUE(session_.Started());
    // Switched off before the window is made, so the command starts out hidden.
    session_.Get().Ovconfig().WriteBool("inne", "danedoz", false);
    auto window = Open();
    QAction* importExport = window->findChild<QAction*>("aImportExport");
    EXPECT_FALSE(importExport->isVisible());
    EXPECT_FALSE(importExport->isEnabled()) << "a toolbar command is enabled exactly when visible";
    EXPECT_TRUE(importExport->shortcut().isEmpty());
    EXPECT_FALSE(window->Toolbar().ToolBar()->actions().contains(importExport));

    session_.Get().Ovconfig().WriteBool("inne", "danedoz", true);
    // The update takes up the changed setting and gives the command Alt+F8 back, although the
    // action's own shortcut was empty meanwhile.
    window->Toolbar().UpdateActionsVisibility();
    EXPECT_TRUE(importExport->isVisible());
    EXPECT_EQ(importExport->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F8));
}

TEST_F(MainWindowLook, TheMonthlyFiscalReportRunsForTheMonthAsked)
{
    ASSERT_TRUE(session_.Started());
    auto window = Open();
    auto& more = window->MoreActions();
    std::vector<orv::DateTime> proposed;
    // Takes the place of the question to the user: the first time it picks February 2024, the
    // second time it gives no month, as when the user cancels.
    more.AskReportMonth = [&](orv::DateTime month) -> std::optional<orv::DateTime> {
        proposed.push_back(month);
        // The button stays pressed while the question is open and is let go afterwards, as checked
        // further down.
        EXPECT_TRUE(more.RapFisk()->isChecked());
        if (proposed.size() == 1)
            return orv::util::EncodeDate(2024, 2, 1);
        return std::nullopt;
    };
    more.RapFisk()->trigger();
    more.RapFisk()->trigger();
    // Today is 10 March 2024, so the first of March is proposed both times; picking February once
    // doesn't alter the next proposal.
    EXPECT_EQ(proposed,
              (std::vector<orv::DateTime>{orv::util::EncodeDate(2024, 3, 1), orv::util::EncodeDate(2024, 3, 1)}));
    // The month is booked into the ledger; the fiscal printer is not asked.
    EXPECT_EQ(ledger_.posted, std::vector<orv::DateTime>{orv::util::EncodeDate(2024, 2, 1)});
    EXPECT_EQ(parts_.fiscalPrinterAsked, 0);
    EXPECT_FALSE(more.RapFisk()->isChecked());

    // Without the right nothing is asked.
    mayAll_ = false;
    more.RapFisk()->trigger();
    // Still the two questions from before: the right is checked before the month is asked.
    EXPECT_EQ(proposed.size(), 2U);
}

TEST_F(MainWindowLook, TheActionsOpenTheWindowsOfTheOtherParts)
{
    ASSERT_TRUE(session_.Started());
    // The calendar is offered only with task cards on, so this is set before the window is made.
    parts_.taskCards = true;
    auto window = Open();
    auto& more = window->MoreActions();

    more.ImportExport()->trigger();
    EXPECT_EQ(parts_.importExportShown, std::vector<bool>{true}) << "checked while the window is open";
    EXPECT_FALSE(more.ImportExport()->isChecked());

    // The same command opens and closes the calendar, and its mark follows what the other part
    // reports.
    more.Kalendarz()->trigger();
    EXPECT_TRUE(parts_.calendar);
    EXPECT_TRUE(more.Kalendarz()->isChecked());
    more.Kalendarz()->trigger();
    EXPECT_FALSE(parts_.calendar);
    EXPECT_FALSE(more.Kalendarz()->isChecked());

    // A repeat opens the upload window again with the password typed.
    more.Cirrala()->trigger();
    // One trigger makes two calls: the first with an empty password, then, on the answer's Retry,
    // another with tajne and the repeat flag set. The command stays checked throughout.
    EXPECT_EQ(parts_.uploads, (std::vector<std::string>{" checked", "tajne (again) checked"}));
    EXPECT_FALSE(more.Cirrala()->isChecked());

    // Without the right the import window and the calendar stay shut.
    mayAll_ = false;
    more.ImportExport()->trigger();
    more.Kalendarz()->trigger();
    EXPECT_EQ(parts_.importExportShown.size(), 1U);
    EXPECT_FALSE(parts_.calendar);
    // Triggering a checkable action flips its mark by itself, so after a refusal the mark has to
    // be put back.
    EXPECT_FALSE(more.Kalendarz()->isChecked());
}

// The commands whose part of the program is missing: the fiscal report and
// the import and export stay where the settings show them, disabled, their
// buttons' hints naming what is missing; the upload to the online service,
// which has no button, is not offered and gives up its shortcut.
TEST_F(MainWindowLook, CommandsOfMissingPartsAreDisabledWithAHintOrNotOffered)
{
    ASSERT_TRUE(session_.Started());
    // Declared before the window, which is given its address and so must go first.
    orv::app::MainWindowIntegrationsNotAvailable none;
    orv::shell::MainWindowServices services = Services();
    services.Integrations = &none;
    orv::app::OpenCompany company(session_.Get());
    // Built directly, because Open() would hand over the fixture's parts, which are all there.
    orv::shell::MainWindow window(company, services);
    QToolBar* toolbar = window.Toolbar().ToolBar();
    auto& more = window.MoreActions();
    struct Missing {
        QAction* action;
        const char* hint;
    };
    for (const Missing& m : {Missing{more.ImportExport(), "importu i eksportu"}}) {
        const std::string name = m.action->objectName().toStdString();
        if (!m.action->isVisible())
            continue;  // not shown by the factory settings
        EXPECT_FALSE(m.action->isEnabled()) << name;
        // The hint is checked on the button that the toolbar made for the action, as that is what
        // the user points at.
        QWidget* button = toolbar->widgetForAction(m.action);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->isEnabled()) << name;
        EXPECT_TRUE(button->toolTip().startsWith(QStringLiteral("Niedostępne: "))) << name;
        EXPECT_TRUE(button->toolTip().contains(QString::fromUtf8(m.hint))) << button->toolTip().toStdString();
        // Settings that change what is shown keep it disabled.
        window.Toolbar().UpdateActionsVisibility();
        // Visible commands are normally enabled, so an update could switch this one on by mistake.
        EXPECT_FALSE(m.action->isEnabled()) << name;
    }
    EXPECT_TRUE(more.ImportExport()->isVisible()) << "shown by default";
    // The fiscal report books into the ledger: no fiscal printer is needed.
    if (more.RapFisk()->isVisible()) {
        EXPECT_TRUE(more.RapFisk()->isEnabled());
    }
    EXPECT_FALSE(more.Cirrala()->isVisible());
    EXPECT_TRUE(more.Cirrala()->shortcut().isEmpty());

    // With the parts there, the commands work.
    auto withParts = Open();
    // The second window has the fixture's parts, and the same commands are usable without any
    // change to the settings.
    EXPECT_TRUE(withParts->MoreActions().ImportExport()->isEnabled());
    EXPECT_TRUE(withParts->MoreActions().Cirrala()->isVisible());
    QWidget* button = withParts->Toolbar().ToolBar()->widgetForAction(withParts->MoreActions().ImportExport());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Dane do/z pliku"));
}

// The entry list's menu offers the commands of the section that work: the
// series of invoices over the selected invoice and the operations, and no
// menu in the reports.
TEST_F(MainWindowLook, TheEntryListMenuOffersTheSectionsWorkingCommands)
{
    ASSERT_TRUE(session_.Started());
    orv::trade::DocumentWorkspace workspace(session_.Get(), {.Prompts = &session_.Prompts()});
    // Built on the workspace and declared after it, so it is destroyed first; the window, declared
    // last, goes before both.
    orv::trade::ui::EditorDocumentCommands editor(workspace);
    orv::controls::TMyDialogs dialogs;
    orv::shell::MainWindowServices services = Services();
    services.Dialogs = &dialogs;
    services.Documents = &editor;
    services.Workspace = &workspace;
    // The same object serves twice, as the section's document commands and as the document editor.
    services.DocumentEditor = &editor;
    orv::app::OpenCompany company(session_.Get());
    orv::shell::MainWindow window(company, services);
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    window.SelectEntry(0);
    auto names = [&window] {
        // The caller owns the menu. A new one is built at each call, so it reflects the selection
        // of that moment.
        std::unique_ptr<QMenu> menu(window.BuildEntryMenu());
        QStringList all;
        for (QAction* action : menu->actions())
            all << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        return all;
    };
    EXPECT_EQ(names(), (QStringList{"aSeria", "aOperacje"}));
    // The first runs the series over the invoice: its window opens.
    int series = 0;
    // The series window is modal and trigger() doesn't return until it closes, so something
    // already running has to close it from inside its event loop.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&series] {
        QWidget* modal = QApplication::activeModalWidget();
        // Other modal windows are left alone, so only a visible window named Seria is counted and
        // closed.
        if (!modal || !modal->isVisible() || modal->objectName() != "Seria")
            return;
        ++series;
        modal->close();
    });
    closer.start(5);
    std::unique_ptr<QMenu> menu(window.BuildEntryMenu());
    menu->actions().front()->trigger();
    EXPECT_EQ(series, 1);
    closer.stop();
    // Nothing selected: the series has no invoice to start from.
    window.SelectEntry(-1);
    EXPECT_EQ(names(), QStringList{"aOperacje"});
}

TEST_F(MainWindowLook, TheRegonProgramStartsAfterTheFirstShowAndStopsWithTheRestorePointAtExit)
{
    ASSERT_TRUE(session_.Started());
    const std::filesystem::path restore = orv::app::RestorePointsRoot(session_.Get().Folders().Base);
    std::size_t before = 0;
    {
        auto window = Open();
        EXPECT_FALSE(window->MoreActions().RegonTimer()->isActive());
        window->show();
        // The start comes from the event loop after the show, so it has to be awaited.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !parts_.regon.started.empty(); }));
        EXPECT_EQ(parts_.regon.started,
                  std::vector<std::filesystem::path>{session_.Get().ProgramFolder() / "gusregon.exe"});
        window->hide();
        window->show();
        // Gives a second start time to happen, so that the count of one below means something.
        orv::test::Settle();
        EXPECT_EQ(parts_.regon.started.size(), 1U) << "only after the first activation";
        EXPECT_EQ(parts_.regon.stopped, 0);
        // Counted at the last moment before the window goes, so a higher number after the block
        // comes from the exit.
        before = CountBelow(restore);
    }
    EXPECT_EQ(parts_.regon.stopped, 1);
    EXPECT_GT(CountBelow(restore), before) << "a restore point of the data was made";
}

TEST_F(MainWindowLook, TheGoToSplitterKeepsWholeSectionsAndRemembersTheRows)
{
    ASSERT_TRUE(session_.Started());
    auto window = Open();
    // High enough for the whole go-to list and four rows more, so the window's size doesn't limit
    // the panel.
    window->resize(1218, 1400);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QSplitter* splitter = window->Look().GoToSplitter();
    ASSERT_NE(splitter, nullptr);
    auto* goTo = window->findChild<orv::controls::TVSTListBox*>("lxPrzejdzDo");
    const int rowHeight = goTo->RowHeight();
    // The frame takes its width at the top and again at the bottom, and is added to each height
    // measured in rows.
    const int frame = 2 * goTo->frameWidth();
    const int sections = goTo->GetCount();
    ASSERT_GT(sections, 2);
    // The stored 8.5 rows at first, as whole rows.
    EXPECT_EQ(splitter->sizes().value(0), 8 * rowHeight + frame);

    // The sizes set below always add up to this height, so the splitter has nothing to scale.
    const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
    struct Case {
        const char* what;
        int height;
        int expectedHeight;
        std::string stored;
    };
    // The panel takes no more rows than the list has, nor more than 12. With 10 sections, 14 rows
    // are asked for and 10 remain.
    const int allRows = std::min(sections, 12);
    // A part of a row is dropped: with rows of 20 and a frame of 2, four and a half rows are 92
    // pixels and become 82, stored as 4.
    const std::vector<Case> cases = {
        {"three rows", 3 * rowHeight + frame, 3 * rowHeight + frame, "3"},
        {"four and a half rows", 4 * rowHeight + rowHeight / 2 + frame, 4 * rowHeight + frame, "4"},
        {"beyond the list", (allRows + 4) * rowHeight + frame, allRows * rowHeight + frame, std::to_string(allRows)},
    };
    for (const Case& c : cases) {
        splitter->setSizes({c.height, total - c.height});
        // setSizes() emits no splitterMoved, so the call that follows a drag by the user is made
        // by hand.
        window->Look().GoToSplitterMoved();
        EXPECT_EQ(splitter->sizes().value(0), c.expectedHeight) << c.what;
        // The default of 8.5 matches no case, so a value that was not stored would be noticed.
        const orv::Currency stored =
            orv::app::ReadPackedAmount(session_.Get().Ovconfig(), "przejdzdo", "pokaz", orv::Currency::FromDouble(8.5));
        EXPECT_EQ(stored, orv::Currency::FromDouble(std::stod(c.stored))) << c.what;
    }
}

// The go-to list holds the installed modules' sections: its panel shows the
// stored rows as whole rows, at most the list's, and the section of the last
// exit is selected while it is listed.
TEST_F(MainWindowLook, TheGoToListFollowsTheInstalledModules)
{
    ASSERT_TRUE(session_.Started());
    // Here last and rows hold section numbers, while selected is a position in the list: section
    // 100 stands at index 13 of the first case. If the last section isn't listed, the first row is
    // selected.
    const struct {
        const char* modules;
        const char* last;
        std::vector<int> rows;
        int selected;
    } cases[] = {
        {"m0,m2,m3,m4,m6,m11,m13", "100", {1, 2, 3, 12, 13, 7, 10, 9, 6, 11, 200, 201, 202, 100, 150, 210}, 13},
        // Estimates only; the invoices of the last exit are not there.
        {"m8", "1", {4, 100, 150, 210}, 0},
        // Bills: invoices and receipts wait to be switched on.
        {"m3,m5", "2", {5, 12, 11, 100, 150, 210}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modules);
        session_.Get().SetModules(orv::app::TModuly(orv::app::ParseModuleSelection(c.modules)));
        // Written before the window is made, as the selection is expected as soon as it opens.
        session_.Get().Ovconfig().WriteString("przejdzdo", "ostatni", c.last);
        auto window = Open();
        window->resize(1218, 1400);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        auto* goTo = window->findChild<orv::controls::TVSTListBox*>("lxPrzejdzDo");
        std::vector<int> rows;
        // Each item carries its section number as an integer, so the check doesn't depend on the
        // captions.
        for (int i = 0; i < goTo->GetCount(); ++i)
            rows.push_back(static_cast<int>(goTo->Items().IntObjects(i)));
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(goTo->ItemIndex(), c.selected);
        // The stored 8.5 rows come down to 8 whole ones, and a shorter list shows all it has: 4
        // rows for m8 and 6 for m3,m5.
        const int shown = std::min(8, static_cast<int>(c.rows.size()));
        EXPECT_EQ(window->Look().GoToSplitter()->sizes().value(0), shown * goTo->RowHeight() + 2);
        // Destroyed before the databases are opened again, since its end closes them.
        window.reset();
        session_.Get().OpenDatabases();
    }
}

TEST_F(MainWindowLook, TheCashVoucherIsPrintedThroughTheVoucherHostOnceThereIsOne)
{
    ASSERT_TRUE(session_.Started());
    auto window = Open();
    const orv::app::CashPayment payment{.Kind = SectionCode::kSalesInvoice,
                                        .Key = "202403FV 1/03/2024",
                                        .Amount = orv::Currency::FromUnits(120),
                                        .VoucherNumber = "KP 1/2024",
                                        .Title = "Zapłata"_w};
    EXPECT_FALSE(window->MoreActions().PrintCashVoucher(payment)) << "nothing prints it yet";
    orv::test::FakeVoucherHost host;
    // Set after the window was made: the host is looked up when a voucher is printed, so the same
    // window now succeeds.
    parts_.vouchers = &host;
    EXPECT_TRUE(window->MoreActions().PrintCashVoucher(payment));
    EXPECT_EQ(host.OutputKind, "kpkw");
    // The number given with the payment must reach the printed output, which is handed over as
    // XML.
    EXPECT_NE(host.OutputXml.find("KP 1/2024"), std::string::npos) << host.OutputXml;
}

}  // namespace
