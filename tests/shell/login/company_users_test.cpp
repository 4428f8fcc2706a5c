/*
 * Runs the log-in of a company's users against a started session, first through CompanyUsers alone
 * and then through a main window with its company menus. The fixture writes the employees with one
 * CompanyUsers and saves them; the tests build new ones on the same session, so what they see has
 * gone through the store. In Ovconfig "wluzytk" switches users on and "uzytk" holds the key of the
 * employee who is to log in at start, so both are set before the CompanyUsers under test is built.
 */
#include "app/login/company_users.h"

#include "../app/app_test_support.h"
#include "../app/login/scripted_prompt.h"
#include "app/session/session.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "shell/companies/company_menus.h"
#include "shell/main_window/main_window.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace orv::shell;

namespace {

using namespace orv::literals;
using namespace orv::app;
using orv::model::TPracownik;
using orv::model::UserRight;

using orv::test::ScriptedPrompt;

// A started company with users on: "Anna Admin" holds the users, settings,
// companies and other rights behind the password "tajne"; "Jan Nowak" may
// only edit documents and has no password.
class CompanyUsersTest : public ::testing::Test {
protected:
    CompanyUsersTest()
    {
        // ASSERT_TRUE does not compile in a constructor, so a failed start is only recorded here
        // and the seeding goes on.
        EXPECT_TRUE(started_.Started());
        Ovconfig().WriteBool("inne", "wluzytk", true);
        CompanyUsers seed(Get());
        auto add = [&seed](const std::string& name, std::initializer_list<UserRight> rights) {
            TPracownik* employee = seed.Employees().FindOrCreate(name, orv::model::kOwnCompany, orv::model::kMarker0);
            employee->User.IsUser = true;
            // Clearing first leaves the card with exactly the listed rights, whatever FindOrCreate
            // returned.
            employee->User.Rights.reset();
            for (UserRight right : rights)
                employee->User.SetRight(right, true);
            return employee;
        };
        // Only the keys outlive the constructor: the cards belong to the list of seed, so the
        // tests look them up again by key in their own lists.
        annaKey_ =
            add("Anna Admin", {UserRight::kUsers, UserRight::kSettings, UserRight::kCompanies, UserRight::kOther})->Key;
        seed.Employees()
            .FindByKeyInCompany(annaKey_, orv::model::kOwnCompany, orv::model::kMarker0)
            ->User.SetPassword("tajne");
        janKey_ = add("Jan Nowak", {UserRight::kDocuments})->Key;
        // Comes after the rights and the password, so that one write holds both cards as the tests
        // need them.
        seed.Employees().Save();
    }

    Session& Get() { return started_.Get(); }
    orv::store::TSqliteBiggerIniFile& Ovconfig() { return Get().Ovconfig(); }
    static std::string NameOf(const CompanyUsers& users)
    {
        // The cast is needed because Login() is called on a non-const object; the helper only
        // reads. An empty name stands for nobody logged in.
        const TPracownik* user = const_cast<CompanyUsers&>(users).Login().LoggedInEmployee();
        return user ? user->FullName() : std::string();
    }

    // Being a member of the base class, the session outlives the users, company and window that
    // LoggedInWindowTest builds on it.
    orv::test::StartedSession started_;
    std::string annaKey_;
    std::string janKey_;
};

TEST_F(CompanyUsersTest, TheLastUserLogsInAtStartWithItsPasswordOrSetsOne)
{
    struct Case {
        const char* name;
        bool usersOn;
        bool lastIsAnna;
        // Answers are used up in order, and a prompt without an answer left counts as cancelled:
        // {"zle"} ends in kCancelled.
        std::vector<std::string> typed;
        StartLoginResult result;
        std::string loggedIn;
        // One title for each log-in, not for each attempt: "zle" followed by "tajne" still leaves
        // a single "Anna Admin".
        std::vector<std::string> titles;
        // The new passwords of a user without one.
        std::vector<std::string> first = {};
    };
    // The rows share one store, so their order matters: the row that gives Jan the password "nowe"
    // must follow the one that needs him without any. kDone does not mean that somebody logged in:
    // with users off it comes back with no name and no prompt.
    const Case cases[] = {
        {"password asked, wrong one refused",
         true,
         true,
         {"zle", "tajne"},
         StartLoginResult::kDone,
         "Anna Admin",
         {"Anna Admin"}},
        {"cancelled after a wrong password", true, true, {"zle"}, StartLoginResult::kCancelled, "", {"Anna Admin"}},
        {"no password and none set", true, false, {}, StartLoginResult::kCancelled, "", {}},
        {"no password: one is set first", true, false, {}, StartLoginResult::kDone, "Jan Nowak", {}, {"nowe"}},
        {"users off: nobody", false, true, {"tajne"}, StartLoginResult::kDone, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ovconfig().WriteBool("inne", "wluzytk", c.usersOn);
        Ovconfig().WriteString("ostatnie", "uzytk", c.lastIsAnna ? annaKey_ : janKey_);
        CompanyUsers users(Get());
        ScriptedPrompt prompt;
        prompt.typed = c.typed;
        prompt.first = c.first;
        EXPECT_EQ(users.LogInAtStart(prompt), c.result);
        EXPECT_EQ(NameOf(users), c.loggedIn);
        EXPECT_EQ(prompt.titles, c.titles);
    }
}

TEST_F(CompanyUsersTest, NobodyWorkedLastOrTheCardIsGone)
{
    // The empty string stands for a missing entry, "nieznany" for a key that no employee has. Both
    // must let the start go on without a prompt.
    for (const std::string& last : {std::string(), std::string("nieznany")}) {
        SCOPED_TRACE(last);
        if (last.empty())
            Ovconfig().DeleteKey("ostatnie", "uzytk");
        else
            Ovconfig().WriteString("ostatnie", "uzytk", last);
        CompanyUsers users(Get());
        ScriptedPrompt prompt;
        EXPECT_EQ(users.LogInAtStart(prompt), StartLoginResult::kDone);
        EXPECT_EQ(NameOf(users), "");
        EXPECT_TRUE(prompt.titles.empty());
        // Nobody logged in: the guarded rights are refused.
        EXPECT_FALSE(users.UserMay(UserRight::kSettings));
    }
}

TEST_F(CompanyUsersTest, EmployeesWrittenWhileTheCompanyOpenedAreReread)
{
    Ovconfig().DeleteKey("ostatnie", "uzytk");
    CompanyUsers users(Get());
    ScriptedPrompt prompt;
    ASSERT_EQ(users.LogInAtStart(prompt), StartLoginResult::kDone);
    // Another list of the same store adds an employee, as the conversion of
    // the old issuers' list does when the company opens.
    std::string ewaKey;
    {
        CompanyUsers converter(Get());
        ewaKey = converter.Employees().FindOrCreate("Ewa Wystawca", orv::model::kOwnCompany, orv::model::kMarker0)->Key;
        converter.Employees().Save();
    }
    // The list of users was built before Ewa was saved through the other one, so it has to read
    // the store again to find her key.
    users.RereadEmployees();
    EXPECT_NE(users.Employees().FindByKeyInCompany(ewaKey, orv::model::kOwnCompany, orv::model::kMarker0), nullptr);
}

// The main window as the program puts it together.
class LoggedInWindowTest : public CompanyUsersTest {
protected:
    // The user logs in before the window exists, so the caption and the actions can be right from
    // the first display. The last user must be in the store before users_ is built.
    void Open(const std::string& lastUser)
    {
        Ovconfig().WriteString("ostatnie", "uzytk", lastUser);
        users_.emplace(Get());
        ASSERT_EQ(users_->LogInAtStart(prompt_), StartLoginResult::kDone);
        company_ = std::make_unique<orv::app::OpenCompany>(Get());
        // UserMay asks users_ at each call instead of keeping an answer, so the window follows a
        // later change of user.
        window_ = std::make_unique<MainWindow>(*company_, MainWindowServices{.Prompts = &started_.Prompts(),
                                                                             .UserMay = [this](UserRight right) {
                                                                                 return users_->UserMay(right);
                                                                             }});
        // The menus get the same log-in and employee list that the window's rights come from, and
        // the same prompt_, whose answers a test must set before each action that asks for a
        // password.
        menus_ = CompanyMenus::Install(
            *window_, {.Prompts = &started_.Prompts(),
                       .Login = &users_->Login(),
                       .Employees = &users_->Employees(),
                       .Passwords = &prompt_,
                       .CompanyOpened =
                           [this] {
                               // The users of the new company are taken over first; logging in
                               // before that would work on the employees of the company just left.
                               users_->OpenCompany();
                               (void)users_->LogInAtStart(prompt_);
                           },
                       .AskName = [](const std::string&, const std::string&,
                                     const orv::util::TStringList&) { return std::optional<std::string>("Beta"); }});
    }
    std::string Caption() const { return orv::controls::FromQString(window_->windowTitle()); }
    QAction* Settings() const { return window_->findChild<QAction*>("aKonfiguracja"); }
    TPracownik* Anna()
    {
        return users_->Employees().FindByKeyInCompany(annaKey_, orv::model::kOwnCompany, orv::model::kMarker0);
    }

    // Members are destroyed in reverse order: the window goes before its company, and both before
    // the users and the prompt that their callbacks reach.
    ScriptedPrompt prompt_;
    std::optional<CompanyUsers> users_;
    std::unique_ptr<orv::app::OpenCompany> company_;
    std::unique_ptr<MainWindow> window_;
    CompanyMenus* menus_ = nullptr;
};

TEST_F(LoggedInWindowTest, CaptionAndActionsFollowTheLoggedInUser)
{
    // Jan has no password yet: he sets one as he logs in.
    prompt_.first = {"jan"};
    Open(janKey_);
    EXPECT_EQ(Caption(), "Orvanta - [Użytkownik: Jan Nowak]"_w);
    EXPECT_TRUE(menus_->Uzytkownicy()->isVisible());
    ASSERT_NE(Settings(), nullptr);
    // Jan holds neither the settings nor the other right.
    EXPECT_FALSE(Settings()->isEnabled());
    EXPECT_FALSE(menus_->Backup()->isEnabled());
    EXPECT_FALSE(menus_->Kosz()->isEnabled());

    prompt_.typed = {"tajne"};
    menus_->ChooseUser(Anna());
    EXPECT_EQ(Caption(), "Orvanta - [Użytkownik: Anna Admin]"_w);
    EXPECT_TRUE(Settings()->isEnabled());
    EXPECT_TRUE(menus_->Backup()->isEnabled());

    // A right taken away disables its action at the next log-in.
    Anna()->User.SetRight(UserRight::kOther, false);
    prompt_.typed = {"tajne"};
    menus_->ChooseUser(Anna());
    EXPECT_FALSE(menus_->Backup()->isEnabled());
    EXPECT_FALSE(menus_->Kosz()->isEnabled());
    EXPECT_TRUE(Settings()->isEnabled());
}

TEST_F(LoggedInWindowTest, ACompanySwitchLogsInAgainForTheNewCompany)
{
    // Adding a company takes the right Anna holds.
    prompt_.typed = {"tajne"};
    Open(annaKey_);
    // AskName supplies "Beta" as the name. The session starts at index 0, so the added company
    // becomes the current one at index 1.
    menus_->AddCompany();
    ASSERT_EQ(Get().CurrentCompanyIndex(), 1u);
    // The new company has no users: nobody is logged in and every right
    // is granted.
    EXPECT_EQ(users_->Login().LoggedInEmployee(), nullptr);
    EXPECT_FALSE(menus_->Uzytkownicy()->isVisible());
    EXPECT_TRUE(Settings()->isEnabled());
    EXPECT_EQ(Caption().find("Użytkownik"_w), std::string::npos);

    // Back in the first company its last user logs in again, the password
    // asked once more.
    prompt_.titles.clear();
    // The titles were cleared because Open already recorded one "Anna Admin"; the answer is given
    // anew because that log-in used up the first.
    prompt_.typed = {"tajne"};
    menus_->SwitchToCompany(0);
    EXPECT_EQ(prompt_.titles, std::vector<std::string>{"Anna Admin"});
    EXPECT_EQ(NameOf(*users_), "Anna Admin");
    EXPECT_NE(Caption().find("[Użytkownik: Anna Admin]"_w), std::string::npos);
}

}  // namespace
