// The main window's entry list around the open entry: the save-changes
// gate of a month change, opening an entry by kind and key, the headline
// and the editor buttons of the open entry, the single row that opens by
// itself, the number a repeated purchase asks for, the logo and the
// window's least client area.

#include "../app/app_test_support.h"
#include "app/kinds/folder_trees.h"
#include "app/modules/modules.h"
#include "app/session/session.h"
#include "controls/folders/combo_down.h"
#include "controls/folders/tree_combo.h"
#include "controls/labels/headline.h"
#include "controls/lists/vst_list_box.h"
#include "controls/pickers/month_combo.h"
#include "controls/search/search_memo.h"
#include "controls/text/qt_text.h"
#include "fake_event_editor.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "util/dates/date_time.h"
#include "util/folders/folder_tree.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace orv::literals;
using orv::DateTime;
using orv::model::SectionCode;

namespace {

// The editor as the main window sees it: what opens, what it answers to
// the gate, and the open entry's facts.
class FakeEditor : public orv::app::DocumentCommands {
public:
    // Records the kind and leaves the facts alone, so OpenEntry() goes on reporting whatever was
    // open before the call.
    bool NewDocument(SectionCode kind, RowChanged) override
    {
        created.push_back(kind);
        return true;
    }
    bool OpenDocument(SectionCode kind, const std::string& key, RowChanged) override
    {
        opened.push_back({kind, key});
        // The facts are replaced as a whole, which also drops a Changed flag left from the entry
        // before. They must be in place before Tell(), since a listener may read them through
        // OpenEntry(). SavedKey equals Key because an entry opened by its key is already stored.
        facts = {.Open = true, .Kind = kind, .Key = key, .SavedKey = key};
        Tell();
        return true;
    }
    bool DeleteDocument(SectionCode, const std::string&) override { return false; }
    bool FinishEditing() override
    {
        // Every call counts, even one that finds no changes, so a test that checks the gate sets
        // the counter back to 0 after it has opened its entry.
        ++asked;
        if (!facts.Changed)
            return true;
        if (!keepChanges)
            return false;
        // Keeping the changes is just the flag going down, with no Tell(). The entry stays open;
        // closing it is a separate call.
        facts.Changed = false;
        return true;
    }
    void CloseEditor() override
    {
        facts = {};
        Tell();
    }
    OpenEntryFacts OpenEntry() const override { return facts; }
    std::optional<std::string> ChangeNumber() override
    {
        // Counted before the answer is given, so a cancelled question counts too.
        ++numberAsked;
        return newNumber;
    }
    void MarkChanged()
    {
        facts.Changed = true;
        Tell();
    }
    void Tell()
    {
        // The callback may be unset, so it is tested before the call.
        if (EntryStateChanged)
            EntryStateChanged();
    }

    // Kind and key compare as one value, so a single check on opened.back() covers both.
    struct Opened {
        SectionCode Kind;
        std::string Key;
        bool operator==(const Opened&) const = default;
    };
    std::vector<SectionCode> created;
    std::vector<Opened> opened;
    OpenEntryFacts facts;
    // The gate's answer while the entry has changes: true saves, false is
    // "Anuluj".
    bool keepChanges = false;
    int asked = 0;
    int numberAsked = 0;
    std::optional<std::string> newNumber;
};

// A calendar page that can lie over the editor.
class FakeCalendar : public orv::app::MainWindowIntegrationsNotAvailable {
public:
    bool TaskCardsOn() const override { return true; }
    bool CalendarShown() const override { return shown; }
    void OpenCalendar() override { shown = true; }
    void CloseCalendar() override { shown = false; }
    // Public so that a test can lay the calendar over the editor by setting it, without going
    // through OpenCalendar().
    bool shown = false;
};

// The session and the fake editor are members, while each test makes its company and window as
// locals. The window is therefore destroyed before the objects that Services() points it to.
class MainWindowEntries : public ::testing::Test {
protected:
    MainWindowEntries()
    {
        // A gtest constructor cannot use ASSERT macros, so a session that did not start just
        // leaves the store unfilled. Each test must check Started() itself before it touches
        // session_.Get().
        if (!session_.Started())
            return;
        auto& session = session_.Get();
        // Waste records and fixed assets too.
        session.Modules() = orv::app::TModuly(orv::app::ParseModuleSelection("m0,m1,m2,m3,m4,m6,m7,m11,m13"));
        // A stored key is the year and month in six digits, then the document's number: "202409FV
        // 9/2024" is FV 9/2024 of September 2024. With one invoice in each of two months, the list
        // of either month is exactly one row.
        session.Faktury().WriteString("202409FV 9/2024", "Odbior", "Alfa");
        session.Faktury().WriteString("202410FV 10/2024", "Odbior", "Beta");
        // This is the purchase whose number the window asks for by itself. \xA0 is the no-break
        // space of Windows-1250. The literal is broken after it because a hex escape takes in
        // every hex digit that follows, and "12" would become part of it.
        session.GetKindStore(SectionCode::kPurchase)
            ->WriteString("202410Powtórzenie\xA0"
                          "12"_w,
                          "Odbior", "Gamma");
    }
    orv::shell::MainWindowServices Services()
    {
        // The fixed day makes the window start in October 2024 whenever the tests run; the keys
        // and months expected below rest on it.
        return {.Prompts = &session_.Prompts(), .Documents = &editor_, .Today = [] {
                    return orv::util::EncodeDate(2024, 10, 15);
                }};
    }
    static std::string Text(const QString& text) { return orv::controls::FromQString(text); }

    orv::test::StartedSession session_;
    FakeEditor editor_;
};

// The same month is chosen twice and just the fake's answer differs: keepChanges starts as false,
// so the first choice is refused and the second goes through.
TEST_F(MainWindowEntries, AMonthChangeWithUnsavedChangesAsksAndCancelKeepsTheMonth)
{
    ASSERT_TRUE(session_.Started());
    orv::app::OpenCompany company(session_.Get());
    orv::shell::MainWindow window(company, Services());
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    auto* months = window.findChild<orv::controls::TMonthCombo*>("cbMiesiac");
    auto* list = window.findChild<orv::controls::TVSTListBox*>("ListBox");
    ASSERT_EQ(months->GetDate(), orv::util::EncodeDate(2024, 10, 1));
    // OpenSelectedEntry() works on the list's selected row, so the row is selected first.
    list->SetItemIndex(0);
    window.OpenSelectedEntry();
    editor_.MarkChanged();
    // Calls of the gate made while the entry opened must not count towards the one expected from
    // the month change.
    editor_.asked = 0;
    // The user chooses the month.
    auto choose = [months](DateTime month) {
        // Setting the date from code is not a user's choice; Qt's activated signal stands for
        // that, so it is emitted by hand. The date goes first because currentIndex() has to be
        // that of the new month.
        months->SetDate(month);
        emit months->activated(months->currentIndex());
    };

    choose(orv::util::EncodeDate(2024, 9, 1));
    EXPECT_EQ(editor_.asked, 1);
    // The combo already stood on September when the gate was asked, so a refusal has to set it
    // back to October as well as leave the list alone.
    EXPECT_EQ(months->GetDate(), orv::util::EncodeDate(2024, 10, 1));
    EXPECT_EQ(window.EntryKeys(), std::vector<std::string>{"202410FV 10/2024"});
    EXPECT_TRUE(editor_.facts.Open);

    // Saved: the other month shows and the editor has gone.
    editor_.keepChanges = true;
    choose(orv::util::EncodeDate(2024, 9, 1));
    EXPECT_EQ(months->GetDate(), orv::util::EncodeDate(2024, 9, 1));
    EXPECT_EQ(window.EntryKeys(), std::vector<std::string>{"202409FV 9/2024"});
    EXPECT_FALSE(editor_.facts.Open);
}

// Starting in the goods section shows that OpenEntry() changes the section as well as the month.
// The month comes from the key: 202409 leads to September although the window's today is in
// October.
TEST_F(MainWindowEntries, OpenEntryMovesToTheDocumentsMonthOrAnswersFalse)
{
    ASSERT_TRUE(session_.Started());
    orv::app::OpenCompany company(session_.Get());
    orv::shell::MainWindow window(company, Services());
    ASSERT_TRUE(window.GoToSection(SectionCode::kGoods));
    ASSERT_TRUE(window.OpenEntry(SectionCode::kSalesInvoice, "202409FV 9/2024"));
    EXPECT_EQ(session_.Get().CurrentSection(), SectionCode::kSalesInvoice);
    EXPECT_EQ(window.ShownMonth(), orv::util::EncodeDate(2024, 9, 1));
    EXPECT_EQ(editor_.opened.back(), (FakeEditor::Opened{SectionCode::kSalesInvoice, "202409FV 9/2024"}));

    // No entries in that month, none of that key.
    EXPECT_FALSE(window.OpenEntry(SectionCode::kSalesInvoice, "202401FV 1/2024"));
    EXPECT_FALSE(window.OpenEntry(SectionCode::kSalesInvoice, "202410FV 99/2024"));
}

TEST_F(MainWindowEntries, TheHeadlineAndButtonsFollowTheOpenEntry)
{
    ASSERT_TRUE(session_.Started());
    orv::app::OpenCompany company(session_.Get());
    orv::shell::MainWindow window(company, Services());
    window.show();
    ASSERT_TRUE(window.GoToSection(SectionCode::kPurchase));
    ASSERT_TRUE(window.OpenEntry(SectionCode::kPurchase, "202410Powtórzenie\xA0"
                                                         "12"_w));
    // The page shows the editor in the program; the fake lays nothing on it.
    auto shown = [&window](const char* name) {
        auto* button = window.findChild<QPushButton*>(name);
        // isVisibleTo() answers for the button within the window, and the pointer is tested first
        // because findChild() gives null for an unknown name.
        return button && button->isVisibleTo(&window);
    };
    window.ShowEditorPage(new QWidget);
    window.UpdateEditorFrame();
    EXPECT_TRUE(shown("btnZmienNr"));
    EXPECT_TRUE(shown("btnKopiuj"));
    for (const char* hidden : {"btnKorekta", "btnDuplikat", "btnCeny", "btnOdswiez"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    // The headline leaves out the key's leading 202410 and ends with a colon; the no-break space
    // inside the number stays.
    EXPECT_EQ(window.Headline().Text(), "Edycja zakupu nr Powtórzenie\xA0"
                                        "12:"_w);
    EXPECT_FALSE(window.Headline().Modified());
    // MarkChanged() tells the window, so the headline follows with no call of UpdateEditorFrame().
    editor_.MarkChanged();
    EXPECT_TRUE(window.Headline().Modified());

    // A repeated purchase asks its own number half a second after it opened.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor_.numberAsked == 1; }));

    // A correction's headline; the collective order's.
    editor_.facts = {.Open = true, .Kind = SectionCode::kCorrection, .Key = "2024101/K/2024"};
    window.UpdateEditorFrame();
    EXPECT_EQ(window.Headline().Text(), "Edycja korekty nr 1/K/2024:");
    EXPECT_TRUE(shown("btnDuplikat"));
    EXPECT_FALSE(shown("btnKorekta"));
    EXPECT_FALSE(shown("btnKopiuj"));
    // The collective order has a fixed headline without a number, and the button that changes the
    // number is hidden with it.
    editor_.facts = {.Open = true,
                     .Kind = SectionCode::kOrder,
                     .Key = "202410Zamówienie Zbiorcze"_w,
                     .CollectiveOrder = true};
    window.UpdateEditorFrame();
    EXPECT_EQ(window.Headline().Text(), "Edycja Zamówienia Zbiorczego:"_w);
    EXPECT_FALSE(shown("btnZmienNr"));
    window.CloseEditor();
    EXPECT_TRUE(window.Headline().Text().empty());
}

TEST_F(MainWindowEntries, ANewNumberRenamesTheRowAndKeepsItsCounterparty)
{
    ASSERT_TRUE(session_.Started());
    orv::app::OpenCompany company(session_.Get());
    orv::shell::MainWindow window(company, Services());
    window.show();
    // No section is chosen beforehand; OpenEntry() goes to the invoices by itself.
    ASSERT_TRUE(window.OpenEntry(SectionCode::kSalesInvoice, "202410FV 10/2024"));
    window.ShowEditorPage(new QWidget);
    window.UpdateEditorFrame();
    auto* button = window.findChild<QPushButton*>("btnZmienNr");
    ASSERT_TRUE(button->isVisibleTo(&window));
    // The answer is the bare number with no month in front. The row then reads "nr ", the number,
    // two no-break spaces and the counterparty from the invoice's Odbior field.
    editor_.newNumber = "FV 11/2024";
    button->click();
    EXPECT_EQ(window.EntryRowTexts(), std::vector<std::string>{"nr FV 11/2024\xA0\xA0"
                                                               "Beta"});
    // Cancelled: the row stays.
    editor_.newNumber.reset();
    button->click();
    EXPECT_EQ(editor_.numberAsked, 2);
    EXPECT_EQ(window.EntryRowTexts(), std::vector<std::string>{"nr FV 11/2024\xA0\xA0"
                                                               "Beta"});
}

TEST_F(MainWindowEntries, TheOpenDocumentKeepsItsRowThroughARefillAndClosesWhenItLeavesTheList)
{
    ASSERT_TRUE(session_.Started());
    orv::app::Session& session = session_.Get();
    orv::app::OpenCompany company(session);
    orv::shell::MainWindow window(company, Services());
    window.show();
    ASSERT_TRUE(window.OpenEntry(SectionCode::kSalesInvoice, "202410FV 10/2024"));
    window.ShowEditorPage(new QWidget);
    window.UpdateEditorFrame();
    editor_.newNumber = "FV 11/2024";
    window.findChild<QPushButton*>("btnZmienNr")->click();
    // The break in the literal is needed here too: the B of "Beta" is a hex digit and would be
    // read as part of \xA0.
    const std::vector<std::string> renamed{"nr FV 11/2024\xA0\xA0"
                                           "Beta"};
    ASSERT_EQ(window.EntryRowTexts(), renamed);

    // Read again (a search, a change from the shared folder): the row keeps
    // the number not saved yet and stays selected.
    window.ShowMonth(window.ShownMonth());
    EXPECT_EQ(window.EntryRowTexts(), renamed);
    // The new number lives in the row's text alone. The key is still the stored one, 202410FV
    // 10/2024, until the document is saved.
    EXPECT_EQ(window.EntryKeys(), std::vector<std::string>{"202410FV 10/2024"});
    EXPECT_EQ(window.findChild<orv::controls::TVSTListBox*>("ListBox")->ItemIndex(), 0);

    // The document is gone from the store: its row stays while the gate
    // asks; "Anuluj" keeps both, and once the changes are kept the editor
    // closes and the row goes.
    editor_.MarkChanged();
    editor_.asked = 0;
    // The erase touches the store and not the window, which finds out at the next ShowMonth().
    session.Faktury().EraseSection("202410FV 10/2024");
    window.ShowMonth(window.ShownMonth());
    EXPECT_EQ(window.EntryRowTexts(), renamed);
    // The wait allows for a question that comes after ShowMonth() has returned, from the event
    // loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor_.asked == 1; }));
    EXPECT_TRUE(editor_.facts.Open);
    EXPECT_EQ(window.EntryRowTexts(), renamed);
    editor_.keepChanges = true;
    // The refusal left the document open with its row, so the month is read once more to bring the
    // question up again, this time with keepChanges true.
    window.ShowMonth(window.ShownMonth());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor_.facts.Open; }));
    EXPECT_TRUE(window.EntryRowTexts().empty());
}

TEST_F(MainWindowEntries, TheWasteMonthOpensByItselfButNotDuringASwitchOrOverAnOpenEntry)
{
    ASSERT_TRUE(session_.Started());
    orv::app::OpenCompany company(session_.Get());
    orv::shell::MainWindow window(company, Services());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(window.GoToSection(SectionCode::kWaste));
    ASSERT_EQ(window.EntryRowTexts().size(), 1U);
    // A waste record's key is the bare month, with no number after it.
    EXPECT_EQ(window.EntryKeys(), std::vector<std::string>{"202410"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor_.opened.size() == size_t{1}; }));
    EXPECT_EQ(editor_.opened.back(), (FakeEditor::Opened{SectionCode::kWaste, "202410"}));

    // An entry open: the timer's tick leaves it.
    window.OneElementTimer()->start(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.OneElementTimer()->isActive(); }));
    EXPECT_EQ(editor_.opened.size(), 1U);

    // The fixed assets' month waits for their register.
    window.CloseEditor();
    ASSERT_TRUE(window.GoToSection(SectionCode::kFixedAssets));
    EXPECT_EQ(window.EntryRowTexts().size(), 1U);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.OneElementTimer()->isActive(); }));
    EXPECT_EQ(editor_.opened.size(), 1U);
}

TEST_F(MainWindowEntries, TheLogoStartsANewEntryAndASmallWindowScrolls)
{
    ASSERT_TRUE(session_.Started());
    orv::app::OpenCompany company(session_.Get());
    orv::shell::MainWindow window(company, Services());
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    window.show();
    auto* logo = window.findChild<QLabel*>("ImageNapisLogo");
    ASSERT_NE(logo, nullptr);
    // The double click creates an entry of the section shown, here a sales invoice, and exactly
    // one.
    QTest::mouseDClick(logo, Qt::LeftButton);
    EXPECT_EQ(editor_.created, std::vector<SectionCode>{SectionCode::kSalesInvoice});

    // Smaller than the least client area: the content scrolls.
    window.showNormal();
    window.resize(800, 500);
    auto* scroller = window.findChild<QScrollArea*>("sbMain");
    ASSERT_NE(scroller, nullptr);
    // The range appears once the event loop has laid out the new size. Content at least 1024 wide
    // in a window 800 wide leaves 224 pixels or more to scroll.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroller->horizontalScrollBar()->maximum() > 0; }));
    EXPECT_GE(scroller->widget()->minimumWidth(), 1024);
    // The least width belongs to the content inside the scroll area. The window's own minimum must
    // stay below it, or the window could not be made small enough to scroll.
    EXPECT_LT(window.minimumWidth(), 1024);
    // QWIDGETSIZE_MAX is Qt's value for a widget with no upper limit.
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

}  // namespace

namespace {

TEST_F(MainWindowEntries, GoodsAndCompaniesOpenThroughTheirFolders)
{
    ASSERT_TRUE(session_.Started());
    orv::app::Session& session = session_.Get();
    orv::util::TTrTree goods;
    // Both names stand in the root's list and, from the loop below, once more in a folder of their
    // own.
    for (const char* name : {"Krzesło", "Klej"})
        goods.Root().Values().Add(orv::platform::Utf8ToWin1250(name));
    for (const auto& [folder, name] : {std::pair{"Meble", "Krzesło"}, std::pair{"Drobne", "Klej"}}) {
        auto item = std::make_unique<orv::util::TTrItem>();
        item->SetName(folder);
        item->Values().Add(orv::platform::Utf8ToWin1250(name));
        // The move empties item, so its name and values are filled in before it.
        goods.Root().Children().Add(std::move(item));
        session.Towary().WriteString(orv::platform::Utf8ToWin1250(name), "jm", "szt");
    }
    // The tree and the folder switch are stored before the company is opened, because the window
    // works from the tree in the company's start state.
    session.Ovconfig().WriteString("towary", "foldat", orv::app::FolderTreeToStored(goods));
    session.Ovconfig().WriteBool("towary", "foldery", true);
    session.Adresy().WriteString("ALFA", "Nazwa", "Alfa Sp. z o.o.");
    orv::app::OpenCompany company(session);
    orv::shell::MainWindow window(company, Services());
    ASSERT_TRUE(window.GoToSection(SectionCode::kGoods));
    window.FolderFilter().SetFolder("Drobne");
    // Applies the folder just set; Drobne holds Klej alone, so one key is listed.
    window.ReloadGoodsList();
    ASSERT_EQ(window.EntryKeys(), std::vector<std::string>{"Klej"});

    // The chair is in another folder: the filter moves there and it opens.
    ASSERT_TRUE(window.OpenEntry(SectionCode::kGoods, "Krzesło"_w));
    EXPECT_EQ(window.FolderFilter().GetFolder(), "Meble");
    EXPECT_EQ(editor_.opened.back(), (FakeEditor::Opened{SectionCode::kGoods, "Krzesło"_w}));

    // Its save moved it to another folder: the row stays until the card
    // closes, then the folder shown lists what it holds.
    orv::util::TTrTree& tree = window.Company().StartState().GoodsTree;
    // A reference into the live tree, so the next ReloadGoodsList() sees the edits. Afterwards
    // Meble is empty and Drobne holds both goods.
    orv::util::TStringList& furniture = tree.FindByName("Meble")->Values();
    furniture.Delete(furniture.IndexOf("Krzesło"_w));
    tree.FindByName("Drobne")->Values().Add("Krzesło"_w);
    window.ReloadGoodsList();
    EXPECT_EQ(window.EntryKeys(), std::vector<std::string>{"Krzesło"_w});
    // The fake has no changes here, so its gate agrees even with keepChanges false and the card
    // can close. The filter still stands on Meble, which now lists nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor_.facts.Open; }));
    EXPECT_TRUE(window.EntryKeys().empty());
    EXPECT_FALSE(window.OpenEntry(SectionCode::kGoods, "Szafa"));

    // Companies are keyed by name alone, with no month in front.
    ASSERT_TRUE(window.OpenEntry(SectionCode::kCompanies, "ALFA"));
    EXPECT_EQ(session.CurrentSection(), SectionCode::kCompanies);
    EXPECT_EQ(editor_.opened.back(), (FakeEditor::Opened{SectionCode::kCompanies, "ALFA"}));
    EXPECT_FALSE(window.OpenEntry(SectionCode::kCompanies, "NIKT"));
}

}  // namespace

namespace {

TEST_F(MainWindowEntries, TheCalendarGivesWayToTheListAndReopensAfterTheProgramEnds)
{
    ASSERT_TRUE(session_.Started());
    orv::app::Session& session = session_.Get();
    // Declared before the window, so it is still alive when the window that points to it is
    // destroyed.
    FakeCalendar calendar;
    orv::shell::MainWindowServices services = Services();
    services.Integrations = &calendar;
    orv::app::OpenCompany company(session);
    orv::shell::MainWindow window(company, services);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    auto* list = window.findChild<orv::controls::TVSTListBox*>("ListBox");
    auto* action = window.findChild<QAction*>("aKalendarz");
    ASSERT_NE(action, nullptr);

    // A click on the list, the search field taking the focus.
    calendar.shown = true;
    // Setting the flag directly bypasses the action, so its check mark is set by hand to give the
    // click something to clear.
    action->setChecked(true);
    // A scroll area gets its mouse events on the viewport, so the click is sent there and not to
    // the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_FALSE(calendar.shown);
    EXPECT_FALSE(action->isChecked());
    calendar.shown = true;
    auto* search = window.findChild<orv::controls::TSzukaczMemo*>("cbSzukacz");
    ASSERT_NE(search, nullptr);
    QFocusEvent focus(QEvent::FocusIn);
    // The event goes straight to the inner memo, so the result does not depend on the desktop
    // giving this window the focus.
    QApplication::sendEvent(search->GetMemo(), &focus);
    EXPECT_FALSE(calendar.shown);
    // Giving way to the list or the search field stores nothing; the value read at the end comes
    // from closing the window with the calendar shown.
    EXPECT_FALSE(session.Ovconfig().ValueExists("ostatnie", "kalendarz"));

    // Open when the program ends: it opens again at the next start.
    calendar.shown = true;
    window.close();
    EXPECT_FALSE(calendar.shown);
    // The default is false, so true can come only from a stored value.
    EXPECT_TRUE(session.Ovconfig().ReadBool("ostatnie", "kalendarz", false));
}

// An event editor over the editor page is accepted before the list or the
// go-to list is used; the search field taking the focus leaves it.
TEST_F(MainWindowEntries, TheListAndTheGoToListAcceptAnOpenEventEditorFirst)
{
    ASSERT_TRUE(session_.Started());
    orv::app::OpenCompany company(session_.Get());
    orv::shell::MainWindow window(company, Services());
    orv::test::FakeEventEditor eventEditor;
    window.SetEventEditor(&eventEditor);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));

    auto* search = window.findChild<orv::controls::TSzukaczMemo*>("cbSzukacz");
    ASSERT_NE(search, nullptr);
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(search->GetMemo(), &focus);
    EXPECT_EQ(eventEditor.accepts, 0);
    auto* list = window.findChild<orv::controls::TVSTListBox*>("ListBox");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    // The event editor stays open after this, so the go-to list below has to accept it again and
    // the count reaches 2.
    EXPECT_EQ(eventEditor.accepts, 1);
    auto* goTo = window.findChild<orv::controls::TVSTListBox*>("lxPrzejdzDo");
    ASSERT_NE(goTo, nullptr);
    // The signal stands in for a click on a row, and the accept has to happen before emit returns.
    emit goTo->rowClicked();
    EXPECT_EQ(eventEditor.accepts, 2);
    // None open: nothing is asked.
    eventEditor.open = false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(eventEditor.accepts, 2);
}

}  // namespace
