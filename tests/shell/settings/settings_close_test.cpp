/*
 * Runs the settings window against a started session and follows what happens after it closes: the
 * company is released and loaded again through a switch interface, with the changed options
 * already stored. The modal calls return only when their windows are closed, so timers started
 * beforehand find the active window and work its controls from inside the event loop. Recording
 * fakes keep the order of the switch calls and the printouts. Further tests cover the shortcuts
 * printout, the sections offered for the chosen modules, and the way from settings to the modules
 * window.
 */
#include "../app/app_test_support.h"
#include "../app/settings/settings_test_support.h"
#include "app/companies/company_switch.h"
#include "app/modules/modules.h"
#include "app/session/session.h"
#include "app/settings/shortcuts_printout.h"
#include "app/shortcuts/shortcut_editor.h"
#include "app/shortcuts/shortcut_keys.h"
#include "app/shortcuts/shortcuts.h"
#include "app_test_support.h"
#include "controls/buttons/my_check_box.h"
#include "controls/labels/desc_rows.h"
#include "controls/lists/vst_check_list_box.h"
#include "platform/registry_values.h"
#include "platform/win1250.h"
#include "shell/companies/company_menus.h"
#include "shell/main_window/main_window.h"
#include "shell/modules/modules_form.h"
#include "shell/settings/open_settings.h"
#include "shell/settings/settings_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace orv::shell;

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;

// Counts occurrences that do not overlap: "aa" is found once in "aaa". The part must not be empty,
// as the search would then stay at the same position forever.
size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

TEST(ShortcutsPrintout, HoldsEveryRowWithAShortcutInTheXmlAndThePage)
{
    app::TSkrotyLista list;
    list.FindOrAddShortCut(app::ShortcutType::kNewEntry, "", SectionCode::kSalesInvoice).ShortCut = 0x71;  // F2
    list.FindOrAddShortCut(app::ShortcutType::kGoTo, "", SectionCode::kReceipt).ShortCut =
        app::kShortCutCtrl | app::kShortCutShift | 0x50;                                              // Ctrl+Shift+P
    list.FindOrAddShortCut(app::ShortcutType::kAction, "aKosz").ShortCut = app::kShortCutAlt | 0x4B;  // Alt+K
    app::ShortcutEditor editor(list);
    // A section gives two rows, one for going to it and an indented one for a new entry, so two
    // sections and two actions make six rows. The "[Ctrl+N]" in the caption is not part of the
    // printed function name.
    editor.BuildRows({{SectionCode::kSalesInvoice, "Faktury", "Utwórz nową fakturę [Ctrl+N]"_w},
                      {SectionCode::kReceipt, "Paragony", "Utwórz nowy paragon"_w}},
                     {{"aZapisz", "Zapisz", ""}, {"aKosz", "Kosz <& śmieci>"_w, ""}});

    const app::PrintoutDocument printout = app::MakeShortcutsPrintout(editor, "Orvanta");
    EXPECT_EQ(printout.PrintKind, "skroty");
    EXPECT_EQ(printout.Title, "Orvanta - Skróty klawiszowe"_w);
    EXPECT_EQ(printout.Xml, app::BuildShortcutsPrintXml(editor, "Orvanta", "Skróty klawiszowe"_w));
    // The three rows without a shortcut are listed too, with printed set to false, so that their
    // absence is checked and not just the presence of the others.
    const struct {
        const char* function;  // as the page writes it
        const char* key;
        bool printed;
    } rows[] = {
        {"&#160;&#160;&#160;&#160; Utwórz nową fakturę", "F2", true},
        {"Paragony", "Ctrl+Shift+P", true},
        {"Kosz &lt;&amp; śmieci&gt;", "Alt+K", true},
        {"Faktury", "", false},
        {"&#160;&#160;&#160;&#160; Utwórz nowy paragon", "", false},
        {"Zapisz", "", false},
    };
    const std::string& html = printout.Html;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.function);
        // A row without a shortcut would appear with an empty second cell; that is the text
        // searched for when nothing should be printed.
        const std::string cells = std::string("<tr><td>") + r.function + "</td><td>" + r.key + "</td></tr>";
        EXPECT_EQ(html.find(cells) != std::string::npos, r.printed);
        // The page is UTF-8 while the XML is in Windows-1250, so the function name is converted
        // before the search. Without that the Polish letters would not match.
        EXPECT_EQ(printout.Xml.find(platform::Utf8ToWin1250(std::string("<Funkcja>") + r.function + "</Funkcja>")) !=
                      std::string::npos,
                  r.printed);
    }
    // The counts catch surplus rows that the searches by name above would miss.
    EXPECT_EQ(CountOf(html, "<tr><td>"), 3U);
    EXPECT_EQ(CountOf(printout.Xml, "<Pozycja>"), 3U);
    EXPECT_NE(html.find("<title>Orvanta - Skróty klawiszowe</title>"), std::string::npos);
    EXPECT_NE(html.find("charset=\"utf-8\""), std::string::npos);
}

// The main window's side of the switch: what it was asked, and what the
// company opened again holds.
class RecordingReload : public app::CompanySwitchWindow {
public:
    explicit RecordingReload(app::Session& session) : session_(session) {}
    // Returning true lets the switch go ahead.
    bool FinishEditing() override
    {
        calls += "finish ";
        return true;
    }
    void BeginSwitch() override { calls += "begin "; }
    // Records whether the databases are still open at this point. A switch that closed them too
    // early would leave "release-closed" in the log and fail the comparison.
    void ReleaseCompany() override { calls += session_.DatabasesOpen() ? "release " : "release-closed "; }
    // The option is read here, inside the call, so it shows what the reopened company sees and not
    // what the settings window held.
    void LoadCompany() override
    {
        calls += session_.DatabasesOpen() ? "load " : "load-closed ";
        ownCompaniesOn = session_.Ovconfig().ReadBool("inne", "mojefirmy", false);
    }
    // The last step has no trailing space, so the log can be compared with one plain string.
    void EndSwitch() override { calls += "end"; }

    std::string calls;
    bool ownCompaniesOn = false;

private:
    app::Session& session_;
};

// Keeps a copy of each printout, to be examined after the window that made it is gone.
class RecordingOutput : public app::PrintoutOutput {
public:
    void OutputPrintout(const app::PrintoutDocument& printout) override { printouts.push_back(printout); }
    std::vector<app::PrintoutDocument> printouts;
};

TEST(OpenSettings, TheClosedWindowReopensTheCompanyWithTheChangedOptions)
{
    const struct {
        const char* what;
        bool mayChange;
        const char* calls;
    } cases[] = {
        {"allowed", true, "finish begin release load end"},
        {"no right to the settings", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new session for each case, so the option switched on in the first one is not found
        // already set in the second.
        StartedSession started;
        ASSERT_TRUE(started.Started());
        app::Session& session = started.Get();
        RecordingReload reload(session);
        RecordingOutput output;
        app::TSkrotyLista shortcuts;
        // 0x51 is the key code of Q; with the Ctrl flag the printout shows it as Ctrl+Q.
        shortcuts.FindOrAddShortCut(app::ShortcutType::kAction, "aClose").ShortCut = app::kShortCutCtrl | 0x51;
        RecordingPrompts prompts;

        // Inside the modal window: switch the own companies on, print the
        // shortcuts, close.
        bool driven = false;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* window = qobject_cast<orv::shell::TKonfiguracjaForm*>(QApplication::activeModalWidget());
            if (!window || driven)
                return;
            driven = true;
            // Chapters are picked by index; the option is on chapter 5 and the print button on
            // chapter 9.
            window->SelectChapter(5);
            FindCheck(window, "cxMojeFirmy")->CheckBox()->click();
            window->SelectChapter(9);
            if (auto* print = window->findChild<QPushButton*>("btnDrukujSkroty"))
                print->click();
            // Ends the modal loop. The reload runs after that, still within OpenSettings.
            window->close();
        });
        driver.start(5);
        // Blocks until the window is closed and the reload has finished, so the timer has to be
        // running already. The right is answered from the case, and the locals passed by pointer
        // outlive the call.
        const bool opened =
            orv::shell::OpenSettings(session, {.Prompts = &prompts,
                                               .UserMay = [&](model::UserRight) { return c.mayChange; },
                                               .Shortcuts = &shortcuts,
                                               .ShortcutActions = {{.Name = "aClose", .Caption = "Zamknij program"}},
                                               .Printouts = &output,
                                               .Reload = &reload});
        driver.stop();
        // Without the right the result is false and no window came up, which is why driven stays
        // false as well.
        EXPECT_EQ(opened, c.mayChange);
        EXPECT_EQ(driven, c.mayChange);
        // In the allowed case the databases are open both at release and at load, hence no
        // "-closed" in the expected text.
        EXPECT_EQ(reload.calls, c.calls);
        EXPECT_EQ(reload.ownCompaniesOn, c.mayChange);
        ASSERT_EQ(output.printouts.size(), c.mayChange ? 1U : 0U);
        if (c.mayChange) {
            EXPECT_NE(output.printouts[0].Xml.find("<Funkcja>Zamknij program</Funkcja><Skrót>Ctrl+Q</Skrót>"_w),
                      std::string::npos);
            EXPECT_TRUE(session.DatabasesOpen());
            // The default is false, so true can only come from a value that was stored and is
            // still there after the reopening.
            EXPECT_TRUE(session.Ovconfig().ReadBool("inne", "mojefirmy", false));
        }
    }
}

// Closes the settings window once it is shown, switching the own companies
// on first.
class SettingsCloser {
public:
    // The timer runs from construction, so the object has to exist before the command that opens
    // the window is triggered. The timer is a member, so the callback that uses this cannot fire
    // after the object is destroyed.
    SettingsCloser()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* window = qobject_cast<orv::shell::TKonfiguracjaForm*>(QApplication::activeModalWidget());
            if (!window)
                return;
            // No flag is needed to stop a second pass: the window is closed within the same one. A
            // final count of one also shows that the settings did not open again after the reload.
            ++closed;
            window->SelectChapter(5);
            FindCheck(window, "cxMojeFirmy")->CheckBox()->click();
            window->close();
        });
        timer_.start(5);
    }
    int closed = 0;

private:
    QTimer timer_;
};

TEST(MainWindowSettings, TheSettingsCommandReopensTheCompanyThroughItsSwitch)
{
    StartedSession started;
    ASSERT_TRUE(started.Started());
    app::Session& session = started.Get();
    orv::app::OpenCompany company(session);
    orv::shell::MainWindow window(company, {.Prompts = &started.Prompts()});
    std::vector<bool> openedAfterSettings;
    // Called when a company has been opened. It notes whether the window counts this as a reload
    // after settings, and checks that the window is still locked at that moment.
    orv::shell::CompanyMenus::Install(window, {.Prompts = &started.Prompts(), .CompanyOpened = [&] {
                                                   openedAfterSettings.push_back(window.ReloadingAfterSettings());
                                                   EXPECT_FALSE(window.isEnabled());
                                               }});
    auto* settings = window.findChild<QAction*>("aKonfiguracja");
    ASSERT_NE(settings, nullptr);
    SettingsCloser closer;
    // Returns only after the settings window is closed and the company is open again.
    settings->trigger();
    EXPECT_EQ(closer.closed, 1);
    // Opened once again, while the command was still running.
    EXPECT_EQ(openedAfterSettings, std::vector<bool>{true});
    // The states that held during the command must be undone: the action is not left checked, the
    // reload flag is cleared and the window takes input again.
    EXPECT_FALSE(settings->isChecked());
    EXPECT_FALSE(window.ReloadingAfterSettings());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(session.DatabasesOpen());
    EXPECT_TRUE(session.Ovconfig().ReadBool("inne", "mojefirmy", false));
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

// The go-to page switches the sections of the installed modules only, and
// its order lists the go-to list the main window builds.
TEST(OpenSettings, TheGoToPageOffersTheSectionsOfTheInstalledModules)
{
    StartedSession started;
    ASSERT_TRUE(started.Started());
    app::Session& session = started.Get();
    // Bills: invoices and receipts stay off until switched on.
    session.SetModules(app::TModuly(app::ParseModuleSelection("m3,m5")));
    RecordingPrompts prompts;
    app::SectionList goTo;
    std::map<std::string, std::pair<bool, bool>> switches;  // shown, checked
    // Minus one tells a list that was not found from a list with no rows.
    int orderRows = -1;
    bool driven = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* window = qobject_cast<orv::shell::TKonfiguracjaForm*>(QApplication::activeModalWidget());
        if (!window || driven)
            return;
        driven = true;
        // Read while the window is still open, because it is a window's method and the window is
        // gone once OpenSettings returns.
        goTo = window->GoToList();
        for (const char* name : {"cxFaktura", "cxRachunek", "cxParagon", "cxDowod", "cxKsiazka", "cxPrzelew"}) {
            // isHidden() looks at the widget's own state. isVisible() would also be false for a
            // switch whose chapter is not the one on show, so it could not tell an offered switch
            // from a withheld one.
            controls::TDescCheck* check = FindCheck(window, name);
            switches[name] = {!check->isHidden(), check->GetChecked()};
        }
        window->SelectChapter(9);
        if (auto* order = window->findChild<QListWidget*>("lxKolejnosc"))
            orderRows = order->count();
        window->close();
    });
    driver.start(5);
    // No rights callback is given here, and the window opens all the same.
    ASSERT_TRUE(orv::shell::OpenSettings(session, {.Prompts = &prompts}));
    driver.stop();
    ASSERT_TRUE(driven);

    using model::SectionCode;
    // Invoices and receipts are missing although their switches are offered, because those are
    // unchecked. Bills are offered and checked, so they come first.
    const app::SectionList expected = {SectionCode::kBill,  SectionCode::kProforma,  SectionCode::kPurchase,
                                       SectionCode::kGoods, SectionCode::kCompanies, SectionCode::kReports};
    EXPECT_EQ(goTo, expected);
    EXPECT_EQ(orderRows, static_cast<int>(expected.size()));
    // In each pair the first value says that the switch is offered and the second that it is on.
    // The last three are neither, as their modules are not in the selection.
    const std::map<std::string, std::pair<bool, bool>> shown = {
        {"cxFaktura", {true, false}}, {"cxRachunek", {true, true}},  {"cxParagon", {true, false}},
        {"cxDowod", {false, false}},  {"cxKsiazka", {false, false}}, {"cxPrzelew", {false, false}},
    };
    EXPECT_EQ(switches, shown);
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

// "Moduły": the settings window closes, the modules window follows, and a
// changed choice is stored where the installer keeps it and read again
// before the company is opened anew.
TEST(OpenSettings, ModulesChangedInTheirWindowAreStoredAndTakeEffectAtTheReload)
{
    StartedSession started;
    ASSERT_TRUE(started.Started());
    app::Session& session = started.Get();
    // The module must be off at the start, or finding it on at the end would prove nothing.
    ASSERT_FALSE(session.Modules().IsModuleOn(app::Module::kLumpSum));
    RecordingReload reload(session);
    RecordingPrompts prompts;
    int settingsShown = 0;
    int modulesShown = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        // The two windows come one after the other, so one timer serves both and tells them apart
        // by type.
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* settings = qobject_cast<orv::shell::TKonfiguracjaForm*>(modal)) {
            ++settingsShown;
            auto* modules = settings->findChild<QPushButton*>("btnModules");
            ASSERT_TRUE(modules->isEnabled());
            // This click ends the settings window, and the modules window is found by a later
            // pass.
            modules->click();
        } else if (auto* window = qobject_cast<orv::shell::TModulesForm*>(modal)) {
            ++modulesShown;
            // The lump-sum ledger added, asked no more at start.
            window->findChild<controls::TVSTCheckListBox*>("lxModules")->SetChecked(12, true);
            // Stored as "modules" in the section "ostatnie", which is read back as false below.
            window->AskOnStartup()->setChecked(false);
            window->findChild<QPushButton*>("btnOk")->click();
        }
    });
    driver.start(5);
    ASSERT_TRUE(orv::shell::OpenSettings(session, {.Prompts = &prompts, .Reload = &reload}));
    driver.stop();
    EXPECT_EQ(settingsShown, 1);
    EXPECT_EQ(modulesShown, 1);
    std::string stored;
    // Reads the registry value directly, which shows that the choice was written out and not
    // merely set in the session.
    ASSERT_TRUE(platform::ReadRegistryValue(platform::RegistryRoot::CurrentUser, app::kModulesRegistryKey,
                                            app::kModulesRegistryValue, stored));
    EXPECT_EQ(stored, "m0,m2,m3,m4,m6,m11,m12,m13");
    EXPECT_TRUE(session.Modules().IsModuleOn(app::Module::kLumpSum));
    // The default is true, so false means that the value was really written.
    EXPECT_FALSE(session.Parametry().ReadBool("ostatnie", "modules", true));
    EXPECT_EQ(reload.calls, "finish begin release load end");
}

}  // namespace
}  // namespace orv::test
