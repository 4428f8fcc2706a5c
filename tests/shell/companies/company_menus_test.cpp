/*
 * Drives the own-company, recycle-bin and backup menus against a real session and main window,
 * with every question to the user replaced by a scripted answer. The fixture starts a session in
 * temporary folders, opens its company, builds the window on it and installs the menus last, since
 * each step needs the one before. A test sets the next answers, triggers a menu action, then reads
 * the result back from the session's stores, the window title and the recorded prompts. Answers
 * have to be in place before the trigger, because the actions ask for them while they run. The
 * last test needs no session and clicks through the backup window alone.
 */
#include "shell/companies/company_menus.h"

#include "../app/app_test_support.h"
#include "../app/network/network_test_support.h"
#include "app/companies/company_switch.h"
#include "app/modules/modules.h"
#include "app/network/change_records.h"
#include "app/network/network_folder_watcher.h"
#include "app/recycle/recycle_bin.h"
#include "app/session/session.h"
#include "app/session/session_record_stores.h"
#include "controls/lists/vst_list_box.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "shell/backup/backup_window.h"
#include "shell/main_window/main_window.h"
#include "shell/recycle/recycle_bin_frame.h"
#include "store/text_ini_file.h"
#include "util/dates/date_time.h"
#include "util/dates/month_keys.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace orv::shell;

namespace {

namespace fs = std::filesystem;
using namespace orv::literals;
using namespace orv::app;
using orv::controls::FromQString;
using orv::controls::ToQString;
using orv::model::SectionCode;

// Records every change of the window's enabled state.
class EnabledLog : public QObject {
public:
    // The log filters the window's events for as long as it lives; Qt drops the filter when the
    // log is destroyed, so a local log covers just the steps after its declaration.
    explicit EnabledLog(QWidget& window) : window_(window) { window.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt sends EnabledChange after the state has changed, so isEnabled() already gives the new
        // value here.
        if (event->type() == QEvent::EnabledChange)
            states.push_back(window_.isEnabled());
        // False passes the event on; returning true would keep the window from reacting to it.
        return false;
    }
    std::vector<bool> states;

private:
    QWidget& window_;
};

// Keeps one installation with the single company "Alfa Handel" open. The fakes record what was
// asked or shown, so that a test can check the wording as well as the effect.
class CompanyMenusTest : public ::testing::Test {
protected:
    CompanyMenusTest()
    {
        // The factory files are written first, because the session created below is given this
        // program folder and starts from it.
        orv::test::WriteFactoryData(program_.Path() / "defaults" / "data");
        orv::test::WriteFactoryLedgerFile(program_.Path());
        session_ =
            std::make_unique<Session>(SessionOptions{.VersionText = "5.2.0.1", .ProgramFolder = program_.Path()});
        EXPECT_EQ(RunStartup(*session_, {.Prompts = &prompts_, .LanguageId = [] { return 1045; }}),
                  StartupOutcome::kStarted);
        session_->SetModules(orv::app::TModuly(orv::app::ParseModuleSelection(orv::test::StartedSession::kModules)));
        // The name is stored before the company is opened and the window built, so both begin with
        // a named company.
        session_->Adresy().WriteString("Moja firma", "nazwa", "Alfa Handel");
        company_ = std::make_unique<orv::app::OpenCompany>(*session_);
        window_ =
            std::make_unique<MainWindow>(*company_, MainWindowServices{.Prompts = &prompts_, .Today = [] {
                                                                           // A fixed day, 10 March 2024, keeps whatever depends
                                                                           // on the current month independent of when the test
                                                                           // runs.
                                                                           return orv::util::EncodeDate(2024, 3, 10);
                                                                       }});
        menus_ = CompanyMenus::Install(
            *window_, {.Prompts = &prompts_,
                       .AskName = [this](const std::string& caption, const std::string& prompt,
                                         const orv::util::TStringList& suggestions) -> std::optional<std::string> {
                           // The three parts are joined with "|", so one string comparison checks
                           // caption, prompt and suggestions together. An empty nameToGive_ stands
                           // for a cancelled question.
                           asked_.push_back(caption + "|" + prompt + "|" + suggestions.Text());
                           // The value is not used up: once set, it answers each later question
                           // for a name too.
                           return nameToGive_;
                       },
                       .ShowMenu = [this](QMenu& menu) { shownMenus_.push_back(menu.objectName()); },
                       .ShowBackupWindow = [this](TKopiaZapasowa& window) { return backupAnswer_(window); }});
    }

    // The captions of a menu's items, a checked one marked with "*".
    static std::vector<std::string> Captions(QMenu& menu)
    {
        // Captions are gathered in menu order, separators included, so a comparison also checks
        // the sorting and the grouping.
        std::vector<std::string> captions;
        for (QAction* action : menu.actions())
            captions.push_back(action->isSeparator() ? "-"
                                                     : FromQString(action->text()) + (action->isChecked() ? "*" : ""));
        return captions;
    }
    static void Trigger(QMenu& menu, const char* name)
    {
        // Items are found by object name, not by caption, so a company's item can be reached even
        // when its caption is empty or replaced.
        QAction* item = menu.findChild<QAction*>(name);
        // ASSERT leaves only this helper, not the calling test, which goes on after a missing
        // item; the helper must return void for ASSERT to compile.
        ASSERT_NE(item, nullptr) << name;
        item->trigger();
    }
    std::string Caption() const { return FromQString(window_->windowTitle()); }

    orv::test::TempHome home_;
    orv::test::TempDir program_{"orv-program"};
    orv::test::RecordingPrompts prompts_;
    // The order of these members matters: they are destroyed from the last to the first, so the
    // window goes before the company it shows, the company before its session, and the session
    // before the prompts and folders it uses.
    std::unique_ptr<Session> session_;
    std::unique_ptr<orv::app::OpenCompany> company_;
    std::unique_ptr<MainWindow> window_;
    // Not owned by the fixture, and not to be used once window_ is gone.
    CompanyMenus* menus_ = nullptr;
    std::vector<std::string> asked_;
    std::optional<std::string> nameToGive_;
    std::vector<QString> shownMenus_;
    // Cancels unless a test replaces it. A replacement capturing a test's locals by reference may
    // run only while that test's body does.
    std::function<int(TKopiaZapasowa&)> backupAnswer_ = [](TKopiaZapasowa&) { return int(TKopiaZapasowa::kCancel); };
};

TEST_F(CompanyMenusTest, AddingACompanySwitchesToItWithTheWindowDisabledMeanwhile)
{
    EXPECT_EQ(Caption(), "Orvanta");  // one company: no company part
    menus_->MojeFirmy()->trigger();
    // The ShowMenu fake only notes the menu's name and returns, so no popup waits for input; the
    // items are triggered below on a menu built separately.
    EXPECT_EQ(shownMenus_, std::vector<QString>{"pmMojeFirmy"});
    EXPECT_FALSE(menus_->MojeFirmy()->isChecked());

    // Cancelled: nothing changes.
    std::unique_ptr<QMenu> menu = menus_->BuildCompaniesMenu();
    Trigger(*menu, "miDodajFirme");
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0], "Dodaj moją firmę|Podaj nazwę nowej firmy:|Alfa Handel\r\n"_w);
    EXPECT_EQ(session_->Companies().Items().size(), 1u);

    // From here the question is answered. The log is created after the cancelled attempt, so it
    // holds the changes of the successful one alone.
    nameToGive_ = "Beta Usługi"_w;
    EnabledLog enabled(*window_);
    Trigger(*menu, "miDodajFirme");
    ASSERT_EQ(session_->Companies().Items().size(), 2u);
    EXPECT_EQ(session_->CurrentCompanyIndex(), 1u);
    EXPECT_EQ(session_->Adresy().ReadString("Moja firma", "nazwa", ""), "Beta Usługi"_w);
    // Exactly one disabling and one enabling: the window must neither flicker in between nor stay
    // disabled after the switch.
    EXPECT_EQ(enabled.states, (std::vector<bool>{false, true}));
    EXPECT_EQ(Caption(), "Orvanta - [Moja firma: Beta Usługi]"_w);

    // The menu is built anew, since the earlier one was made when there was a single company.
    menu = menus_->BuildCompaniesMenu();
    EXPECT_EQ(Captions(*menu), (std::vector<std::string>{"Alfa Handel", "Beta Usługi*"_w, "-", "Dodaj moją firmę"_w,
                                                         "Edytuj moją firmę"_w, "Usuń moją firmę"_w}));
}

TEST_F(CompanyMenusTest, TheMenuAndTheShortcutSwitchCompanies)
{
    // Adding through this function does not open the new company: the check mark below is still on
    // "Alfa Handel".
    const size_t second = AddOwnCompany(*session_, "");
    std::unique_ptr<QMenu> menu = menus_->BuildCompaniesMenu();
    // A company without a name shows as a new one, sorted by its empty name.
    EXPECT_EQ(Captions(*menu)[0], "Nowa firma");
    EXPECT_EQ(Captions(*menu)[1], "Alfa Handel*");
    // The item's name carries the company's index, not its place in the menu. The unnamed company
    // is first in the sorted menu, yet its item ends with the index AddOwnCompany returned.
    Trigger(*menu, ("miFirma" + std::to_string(second)).c_str());
    EXPECT_EQ(session_->CurrentCompanyIndex(), second);
    EXPECT_TRUE(window_->isEnabled());

    EXPECT_EQ(menus_->PrzelaczFirme()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_QuoteLeft));
    // With two companies the shortcut's action leads from the second back to index 0.
    menus_->PrzelaczFirme()->trigger();
    EXPECT_EQ(session_->CurrentCompanyIndex(), 0u);
    EXPECT_EQ(session_->Adresy().ReadString("Moja firma", "nazwa", ""), "Alfa Handel");
    // Choosing the current company does not reload it.
    EnabledLog enabled(*window_);
    menu = menus_->BuildCompaniesMenu();
    Trigger(*menu, "miFirma0");
    EXPECT_TRUE(enabled.states.empty());
}

TEST_F(CompanyMenusTest, ADeletedCompanyWaitsInTheRecycleBinAndComesBack)
{
    nameToGive_ = "Beta Usługi"_w;
    // Adding also opens the new company, so the invoice written next belongs to "Beta Usługi" and
    // can later prove that its data came back.
    menus_->AddCompany();
    session_->Faktury().WriteString("FV 1", "Kwota", "100");
    // Both are taken before the deletion; afterwards the session's current company is another one
    // and would give its own id and folder.
    const std::string deletedId = session_->CurrentCompany().Id;
    const fs::path deletedFolder = session_->Folders().Data;

    // "No" keeps the company.
    prompts_.answers = {orv::util::kPromptNo};
    menus_->DeleteCompany();
    EXPECT_EQ(session_->Companies().Items().size(), 2u);
    prompts_.answers = {orv::util::kPromptYes};
    std::unique_ptr<QMenu> menu = menus_->BuildCompaniesMenu();
    Trigger(*menu, "miUsunFirme");
    ASSERT_EQ(session_->Companies().Items().size(), 1u);
    EXPECT_EQ(prompts_.shown.back().Text, "Czy na pewno chcesz usunąć Moją firmę „Beta Usługi”?"_w);
    EXPECT_FALSE(fs::exists(deletedFolder));
    EXPECT_EQ(Caption(), "Orvanta");
    menus_->DeleteCompany();  // the last one stays
    EXPECT_EQ(session_->Companies().Items().size(), 1u);

    // The bin of the company now open holds the archive.
    TKosz* bin = session_->RecycleBin();
    ASSERT_NE(bin, nullptr);
    ASSERT_EQ(bin->Count(), 1);
    EXPECT_TRUE(bin->Items().Item(0).IsOwnCompany());
    EXPECT_EQ(bin->Items().Item(0).Extra, deletedId);
    window_->show();
    menus_->Kosz()->trigger();
    ASSERT_NE(menus_->KoszFrame(), nullptr);
    EXPECT_EQ(menus_->KoszFrame()->List()->Items().Count(), 1);

    TSiec* network = session_->Network();
    SessionRecordStores stores(*session_);
    // Restoring puts the company back on the list at index 1 but does not open it, hence the
    // explicit switch before its invoice is read.
    const RestoreResult restored = bin->Restore(0,
                                                {.Network = network,
                                                 .Stores = &stores,
                                                 .Companies = &session_->Companies(),
                                                 .CommonFolder = session_->Folders().Common},
                                                {});
    ASSERT_EQ(restored, RestoreResult::kRestored);
    ASSERT_EQ(session_->Companies().Items().size(), 2u);
    EXPECT_EQ(CompanyName(*session_, 1), "Beta Usługi"_w);
    menus_->SwitchToCompany(1);
    EXPECT_EQ(session_->Faktury().ReadString("FV 1", "Kwota", ""), "100");
    EXPECT_EQ(menus_->KoszFrame(), nullptr);  // the bin of the closed company went with it
}

TEST_F(CompanyMenusTest, AChangeOfAnotherInstallationShowsInTheEntryList)
{
    orv::test::TempDir shared("orv-shared");
    orv::test::Installation peer(shared.Path());
    TSiec* network = session_->Network();
    ASSERT_NE(network, nullptr);
    // The folder is set before the window is shown, as that first activation starts the transport
    // with it.
    network->SetFolder(shared.Path().string(), 2);
    window_->show();  // the first activation starts the transport
    ASSERT_TRUE(network->IsNetworkFolderActive());
    ASSERT_TRUE(session_->NetworkWatcher()->Watching());
    ASSERT_TRUE(window_->GoToSection(SectionCode::kSalesInvoice));
    EXPECT_TRUE(window_->EntryKeys().empty());

    // The key starts with the year and month of 1 March 2024, the month of the fixture's fixed
    // day, followed by the invoice number.
    const std::string key = orv::util::DateToYearMonthKey(orv::util::EncodeDate(2024, 3, 1)) + "FV 7/03/2024";
    peer.Faktury().WriteString(key, "Odbior", "Gamma");
    peer.Network().RecordCardChange({.Kind = SectionCode::kSalesInvoice, .Name = key}, {});
    // One poll by hand takes the peer's change in at once, so the test does not wait for the
    // watcher's own timing.
    session_->NetworkWatcher()->PollOnce();
    EXPECT_EQ(window_->EntryKeys(), std::vector<std::string>{key});
    EXPECT_EQ(session_->Faktury().ReadString(key, "Odbior", ""), "Gamma");
}

TEST_F(CompanyMenusTest, TheBackupWindowMakesAnArchiveTheRestoreReads)
{
    orv::test::TempDir folder("orv-backups");
    session_->Faktury().WriteString("FV 1", "Kwota", "100");
    int shown = 0;
    backupAnswer_ = [&](TKopiaZapasowa& window) {
        ++shown;
        // The folder is named by its path, the default one as well.
        auto* named = window.findChild<QPlainTextEdit*>("mFolder");
        EXPECT_EQ(named->toPlainText().toStdString(), window.Folder().string());
        // Replaces the folder question, so that clicking "btnZmien" below gets the temporary
        // folder without opening a dialog.
        window.ChooseFolder = [&](const fs::path&) { return std::optional<fs::path>(folder.Path()); };
        QTest::mouseClick(window.findChild<QPushButton*>("btnZmien"), Qt::LeftButton);
        EXPECT_EQ(window.Folder(), folder.Path());
        EXPECT_EQ(named->toPlainText().toStdString(), folder.Path().string());
        return int(TKopiaZapasowa::kCreate);
    };
    menus_->Backup()->trigger();
    EXPECT_EQ(shown, 1);
    const std::optional<fs::path> archive = FindNewestBackup(folder.Path());
    ASSERT_TRUE(archive);
    EXPECT_EQ(prompts_.shown.back().Text, "Kopia zapasowa została pomyślnie utworzona."_w);
    EXPECT_EQ(orv::platform::Win1250ToPath(session_->DirsFile()->ReadString("katalogi", "BackUp", "")), folder.Path());
    EXPECT_FALSE(menus_->Backup()->isChecked());

    // The amount goes from 100 in the archive to 999 now; reading 100 at the end can therefore
    // only come from the restore.
    session_->Faktury().WriteString("FV 1", "Kwota", "999");
    backupAnswer_ = [&](TKopiaZapasowa& window) {
        EXPECT_EQ(window.Folder(), folder.Path());  // the folder confirmed last time
        return int(TKopiaZapasowa::kRestore);
    };
    // The restore is given two confirmations, both "Yes".
    prompts_.answers = {orv::util::kPromptYes, orv::util::kPromptYes};
    menus_->Backup()->trigger();
    EXPECT_EQ(prompts_.shown.back().Text, "Kopia zapasowa została pomyślnie przywrócona."_w);
    EXPECT_EQ(session_->Faktury().ReadString("FV 1", "Kwota", ""), "100");
}

TEST(BackupWindow, ShowsItsFolderAndTheDefault)
{
    orv::test::TempHome home;
    TKopiaZapasowa window;
    EXPECT_EQ(FromQString(window.windowTitle()), "Kopia zapasowa");
    window.SetFolder(DefaultBackupFolder());
    auto* memo = window.findChild<QWidget*>("mFolder");
    ASSERT_NE(memo, nullptr);
    // Moves away from the default first; otherwise the check after the click would pass even if
    // the button did nothing.
    window.SetFolder("/tmp/kopie");
    QTest::mouseClick(window.findChild<QPushButton*>("btnDomyslne"), Qt::LeftButton);
    EXPECT_EQ(window.Folder(), DefaultBackupFolder());
    for (const auto& [name, result] : {std::pair{"btnUtworz", 6}, {"btnOdtworz", 7}, {"btnCancel", 2}}) {
        // Each button gets a fresh window, because a click closes it with a result. It is opened
        // with show(), not exec(), so the test keeps control and can click.
        TKopiaZapasowa dialog;
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>(name), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), result) << name;
    }
}

}  // namespace
