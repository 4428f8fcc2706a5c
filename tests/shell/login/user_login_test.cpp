/*
 * Checks UserLogin and the two password windows against employees kept in a database in a
 * temporary directory, and then the users menu of a main window built on them. The fixture ties an
 * employee list, stub services and two ini stores together, and Login() adds the UserLogin on
 * first use. Passwords come from a ScriptedPrompt, from keys typed into the real windows, or
 * straight from the test onto the card. Results are read from the card and, where storing matters,
 * from a second list loaded from the same store.
 */
#include "app/login/user_login.h"

#include "../app/app_test_support.h"
#include "../app/login/scripted_prompt.h"
#include "controls/text/qt_text.h"
#include "model/people/password_hash.h"
#include "platform/win1250.h"
#include "qt_test_support.h"
#include "shell/companies/company_menus.h"
#include "shell/login/login_dialog.h"
#include "shell/login/password_change_form.h"
#include "shell/main_window/main_window.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "test_env.h"
#include "util/records/packed_record.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace orv::shell;

namespace {

using namespace orv::literals;
using namespace orv::app;
using orv::model::TPracownik;
using orv::model::UserRight;

// The least an employee list needs from its page. The company name must be the one AddUser files
// its employees under, and employees stays null until the fixture sets it.
class NoPage : public orv::model::TOrganizerPage {
public:
    std::string CurrentCompany() const override { return "Moja firma"; }
    bool IsPageList(const orv::model::TNotatnikStrList&) const override { return false; }
    void CardChanged(const orv::model::TNotatnikStrClass&) override {}
    orv::model::TPracownicyLista* EmployeeList() const override { return employees; }
    orv::model::TPracownicyLista* employees = nullptr;
};

// A directory of a single company, named as in NoPage, whose display name is the name itself.
class NoCompanies : public orv::model::TCompanyDirectory {
public:
    orv::util::TStringList CompanyNames() const override
    {
        orv::util::TStringList names;
        names.Add("Moja firma");
        return names;
    }
    void CompanyChanged(std::string_view) override {}
    std::string CompanyDisplayName(std::string_view name) const override { return std::string(name); }
};

using orv::test::ScriptedPrompt;

class UserLoginTest : public ::testing::Test {
protected:
    UserLoginTest()
    {
        page_.employees = &employees_;
        // Users stays null at first because the UserLogin is built from employees_, which in turn
        // needs these services; Login() fills the gap later.
        services_ = {.Users = nullptr, .Page = &page_, .Companies = &companies_, .OrganizerStore = &notatnik_};
        employees_.SetServices(&services_);
        // With users off every right is granted, so the refusals tested below would not show.
        ovconfig_.WriteBool("inne", "wluzytk", true);
    }

    // The new card is only in memory until something saves the list. With isUser false it is an
    // employee who must not be offered for log-in.
    TPracownik* AddUser(const std::string& name, std::initializer_list<UserRight> rights, bool isUser = true)
    {
        TPracownik* employee = employees_.FindOrCreate(name, "Moja firma", orv::model::kMarker0);
        employee->User.IsUser = isUser;
        employee->User.Rights.reset();
        for (UserRight right : rights)
            employee->User.SetRight(right, true);
        return employee;
    }

    // Builds the UserLogin once and returns the same one afterwards, so the logged-in user lasts
    // through a test. It also enters it in services_, which the list already points to.
    UserLogin& Login()
    {
        if (!login_) {
            login_ = std::make_unique<UserLogin>(employees_, ovconfig_);
            services_.Users = login_.get();
        }
        return *login_;
    }

    // The order of the members matters: the directory outlives the database in it, the database
    // outlives both stores, and login_ goes before the list and the store it works on.
    orv::test::TempDir dir_{"orv-login"};
    orv::store::TSqliteFile database_{dir_.Path() / "data.db"};
    orv::store::TSqliteBiggerIniFile notatnik_{database_, "notatnik"};
    orv::store::TSqliteBiggerIniFile ovconfig_{database_, "ovconfig"};
    NoPage page_;
    NoCompanies companies_;
    orv::model::TCardServices services_;
    orv::model::TPracownicyLista employees_;
    std::unique_ptr<UserLogin> login_;
};

TEST_F(UserLoginTest, RightsFollowTheLoggedInUser)
{
    TPracownik* admin =
        AddUser("Anna Admin", {UserRight::kUsers, UserRight::kSettings, UserRight::kCompanies, UserRight::kOther});
    TPracownik* clerk = AddUser("Jan Nowak", {UserRight::kDocuments});
    admin->User.SetPassword("anna");
    clerk->User.SetPassword("jan");
    UserLogin& login = Login();
    ScriptedPrompt prompt;
    // One answer for each log-in below, in the order of the rows: three for the clerk, then three
    // for the administrator. A new row with a user needs its answer at the same place.
    prompt.typed = {"jan", "jan", "jan", "anna", "anna", "anna"};

    struct Case {
        TPracownik* user;
        UserRight right;
        bool may;
    };
    // The last row shows that rights do not imply one another: Anna may edit the users but not the
    // documents, since kDocuments is not among her rights.
    for (const Case& c : {Case{nullptr, UserRight::kDocuments, false}, Case{nullptr, UserRight::kSettings, false},
                          Case{clerk, UserRight::kDocuments, true}, Case{clerk, UserRight::kOther, false},
                          Case{clerk, UserRight::kUsers, false}, Case{admin, UserRight::kOther, true},
                          Case{admin, UserRight::kUsers, true}, Case{admin, UserRight::kDocuments, false}}) {
        // login keeps the user of an earlier row, so the rows without a user ask a separate
        // UserLogin that nobody has logged in to.
        UserLogin nobody(employees_, ovconfig_);
        if (c.user) {
            ASSERT_TRUE(login.Login(c.user, prompt));
        }
        EXPECT_EQ((c.user ? login : nobody).UserMay(c.right), c.may)
            << (c.user ? c.user->FullName() : "nobody") << " " << int(c.right);
    }

    // With users off everything is granted.
    ovconfig_.WriteBool("inne", "wluzytk", false);
    // No card here holds kTaxes and nobody is logged in, so the grant can come only from the
    // switch.
    EXPECT_TRUE(UserLogin(employees_, ovconfig_).UserMay(UserRight::kTaxes));
}

TEST_F(UserLoginTest, ACrc32PasswordIsAcceptedOnceAndStoredAsAHash)
{
    TPracownik* clerk = AddUser("Jan Nowak", {UserRight::kDocuments});
    // Gives the card an old record whose last field is the CRC-32 of "tajne" instead of a hash.
    clerk->User.SetAsString(orv::util::EscapeNestedSeparators(
        orv::util::IntToPacked(2) + "\x95" + orv::util::Int64ToPacked(orv::util::StringCrc32("tajne"))));
    employees_.Save();
    UserLogin& login = Login();

    ScriptedPrompt wrong;
    wrong.typed = {"zle"};
    EXPECT_FALSE(login.Login(clerk, wrong));
    EXPECT_EQ(login.LoggedInEmployee(), nullptr);
    // A refused password must leave the old value alone; only an accepted one may replace it with
    // a hash.
    EXPECT_FALSE(orv::model::IsPasswordHash(clerk->User.PasswordCheckValue()));

    ScriptedPrompt right;
    right.typed = {"zle", "tajne"};
    EXPECT_TRUE(login.Login(clerk, right));
    // The prompt is opened once and takes both attempts, so "zle" and "tajne" leave one title.
    EXPECT_EQ(right.titles, std::vector<std::string>{"Jan Nowak"});
    EXPECT_EQ(login.LoggedInEmployee(), clerk);
    EXPECT_EQ(login.PersonName(), "Jan Nowak");

    // The stored card holds the salted hash now.
    orv::model::TPracownicyLista reread(&services_);
    // A second list reads what was really written; clerk itself would look right even if the new
    // hash had stayed in memory.
    reread.Load();
    reread.RefreshViews();
    TPracownik* stored = reread.FindByKeyInCompany(clerk->Key, "Moja firma", orv::model::kMarker0);
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(orv::model::IsPasswordHash(stored->User.PasswordCheckValue()));
    EXPECT_EQ(stored->User.CheckPassword("tajne"), orv::model::PasswordCheck::kAccepted);

    // The last user is remembered, and forgotten when nobody worked.
    login.SaveLastUser();
    // The key is remembered, not the name, so the entry can be matched to a card at the next
    // start.
    EXPECT_EQ(ovconfig_.ReadString("ostatnie", "uzytk", ""), clerk->Key);
    UserLogin nobody(employees_, ovconfig_);
    nobody.SaveLastUser();
    // With nobody logged in the entry is removed rather than left empty, and the clerk's key
    // written above goes with it.
    EXPECT_FALSE(ovconfig_.ValueExists("ostatnie", "uzytk"));
}

TEST_F(UserLoginTest, AUserWithoutAPasswordSetsOneBeforeLoggingIn)
{
    // A new user, and one whose old record holds the CRC-32 of the empty
    // text, as older versions wrote a user without a password.
    TPracownik* fresh = AddUser("Jan Nowak", {UserRight::kDocuments});
    TPracownik* old = AddUser("Ewa Stara", {UserRight::kDocuments});
    old->User.SetAsString(orv::util::EscapeNestedSeparators(orv::util::IntToPacked(2) + "\x95" +
                                                            orv::util::Int64ToPacked(orv::util::StringCrc32(""))));
    UserLogin& login = Login();
    for (TPracownik* user : {fresh, old}) {
        SCOPED_TRACE(user->FullName());
        // Both cards count as having no password, although the old one does hold a check value.
        EXPECT_FALSE(UserLogin::HasPassword(*user));
        // Cancelling the new password logs nobody in and asks nothing else.
        ScriptedPrompt cancel;
        EXPECT_FALSE(login.Login(user, cancel));
        // firstFor lists the users asked for a new password, titles those asked for an existing
        // one; here only the first may be filled.
        EXPECT_EQ(cancel.firstFor, std::vector<std::string>{user->FullName()});
        EXPECT_TRUE(cancel.titles.empty());
        EXPECT_EQ(login.LoggedInEmployee(), nullptr);

        ScriptedPrompt prompt;
        prompt.first = {"pierwsze"};
        // No typed answer is given, so this passes only if the password just set logs the user in
        // without being asked for again.
        EXPECT_TRUE(login.Login(user, prompt));
        EXPECT_EQ(login.LoggedInEmployee(), user);
        EXPECT_TRUE(UserLogin::HasPassword(*user));
        // The card is stored with its password: the next log-in asks it.
        orv::model::TPracownicyLista reread(&services_);
        reread.Load();
        reread.RefreshViews();
        TPracownik* stored = reread.FindByKeyInCompany(user->Key, "Moja firma", orv::model::kMarker0);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->User.CheckPassword("pierwsze"), orv::model::PasswordCheck::kAccepted);
        // Logs the user out before the next round. A cancelled log-in keeps the current user, so
        // otherwise Jan would still be logged in when Ewa's round expects nobody.
        login.ResetForCompany(ovconfig_);
    }
}

TEST(LoginDialog, OnlyTheRightPasswordClosesTheWindow)
{
    int checks = 0;
    // The dialog does not know the password: it hands the typed text to this check, in the same
    // encoding as the _w literals, and closes only on true.
    LoginDialog dialog("Żaneta Łęczycka"_w, [&checks](const std::string& text) {
        ++checks;
        return text == "hasło"_w;
    });
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Żaneta Łęczycka"));
    QLineEdit* edit = dialog.findChild<QLineEdit*>("edHaslo");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    auto* ok = dialog.findChild<QPushButton*>("btnOk");
    ASSERT_NE(ok, nullptr);

    orv::test::TypeText(edit, QString::fromUtf8("zle"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    // The field is emptied after a refusal, so the next attempt does not continue the wrong text.
    EXPECT_TRUE(edit->text().isEmpty());

    orv::test::TypeText(edit, QString::fromUtf8("hasło"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Two attempts, two calls: neither the click nor the Return key may run the check twice.
    EXPECT_EQ(checks, 2);
}

}  // namespace

namespace {

using orv::shell::TZmienHasloForm;

TEST_F(UserLoginTest, ThePasswordWindowAcceptsOnlyAValidChange)
{
    TPracownik* clerk = AddUser("Jan Nowak", {UserRight::kDocuments});
    clerk->User.SetPassword("tajne");
    const std::string before = clerk->User.PasswordCheckValue();

    struct Case {
        const char* current;
        const char* fresh;
        const char* repeated;
        // The reason shown when OK is pressed; empty: the change is made.
        std::string problem;
    };
    // Each row breaks one rule and passes those before it: a wrong current password, a new one
    // equal to the current, and a repetition that differs.
    for (const Case& c : {Case{"zle", "nowe", "nowe", "Aktualne hasło jest nieprawidłowe."_w},
                          Case{"tajne", "tajne", "tajne", "Nowe hasło musi się różnić od aktualnego."_w},
                          Case{"tajne", "nowe", "inne", "Powtórzone hasło różni się od nowego."_w}}) {
        SCOPED_TRACE(c.current + std::string("/") + c.fresh + "/" + c.repeated);
        TZmienHasloForm form(*clerk, {.RequireCurrent = true});
        int saved = 0;
        QObject::connect(&form, &orv::shell::TZmienHasloForm::passwordChanged, &form, [&] { ++saved; });
        form.show();
        EXPECT_EQ(orv::controls::FromQString(form.windowTitle()), "Jan Nowak");
        QTest::keyClicks(form.findChild<QLineEdit*>("edAktualne"), c.current);
        QTest::keyClicks(form.findChild<QLineEdit*>("edNowe"), c.fresh);
        QTest::keyClicks(form.findChild<QLineEdit*>("edPowtorz"), c.repeated);
        // OK is not the default button while the fields make no valid change, but it can still be
        // clicked, and then lbBlad gives the reason.
        EXPECT_FALSE(form.OkIsDefault());
        QTest::mouseClick(form.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(orv::controls::FromQString(form.findChild<QLabel*>("lbBlad")->text()), c.problem);
        EXPECT_EQ(saved, 0);
        // The card must keep its old check value, or a rejected change would still have replaced
        // the password.
        EXPECT_EQ(clerk->User.PasswordCheckValue(), before);
    }

    // A valid change stores a salted hash of the new password.
    {
        TZmienHasloForm form(*clerk, {.RequireCurrent = true});
        int saved = 0;
        QObject::connect(&form, &orv::shell::TZmienHasloForm::passwordChanged, &form, [&] { ++saved; });
        form.show();
        QTest::keyClicks(form.findChild<QLineEdit*>("edAktualne"), "tajne");
        QTest::keyClicks(form.findChild<QLineEdit*>("edNowe"), "nowe");
        QTest::keyClicks(form.findChild<QLineEdit*>("edPowtorz"), "nowe");
        EXPECT_TRUE(form.OkIsDefault());
        // Return reaches OK because the valid fields have made it the default button.
        QTest::keyClick(form.findChild<QLineEdit*>("edPowtorz"), Qt::Key_Return);
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(saved, 1);
        const std::string stored = clerk->User.PasswordCheckValue();
        EXPECT_TRUE(orv::model::IsPasswordHash(stored));
        // The stored text cannot be compared with a new hash of "nowe", because each hash has its
        // own salt; VerifyPassword is the way to test it.
        EXPECT_TRUE(orv::model::VerifyPassword("nowe", stored));
        EXPECT_NE(stored, orv::model::HashPassword("nowe"));  // salted
    }

    // The right current password and two empty fields remove the password
    // (the user sets a new one at the next log-in); without it the current
    // field is not asked.
    {
        TZmienHasloForm form(*clerk, {.RequireCurrent = true});
        form.show();
        // The blocks share one card and build on each other: the current password is "nowe" since
        // the change above.
        QTest::keyClicks(form.findChild<QLineEdit*>("edAktualne"), "nowe");
        EXPECT_TRUE(form.OkIsDefault());
        form.btnOkClick();
        EXPECT_FALSE(UserLogin::HasPassword(*clerk));
        // No password does not mean that an empty one is accepted: CheckPassword refuses it, and
        // the user has to set a first password to get in.
        EXPECT_EQ(clerk->User.CheckPassword(""), orv::model::PasswordCheck::kRefused);
    }
    {
        TZmienHasloForm form(*clerk, {.RequireCurrent = true});
        form.show();
        // Although RequireCurrent is set, the card has no password left to ask for.
        EXPECT_FALSE(form.findChild<QLineEdit*>("edAktualne")->isEnabled());
    }
    {
        // An administrator sets a user's password without knowing the old one.
        clerk->User.SetPassword("stare");
        TZmienHasloForm form(*clerk, {.RequireCurrent = false});
        form.show();
        EXPECT_FALSE(form.findChild<QLineEdit*>("edAktualne")->isEnabled());
        // One character is enough: the window sets no greater minimum length.
        QTest::keyClicks(form.findChild<QLineEdit*>("edNowe"), "x");
        QTest::keyClicks(form.findChild<QLineEdit*>("edPowtorz"), "x");
        form.btnOkClick();
        EXPECT_TRUE(orv::model::VerifyPassword("x", clerk->User.PasswordCheckValue()));
    }
    {
        // The first password of a user who logs in is never empty.
        clerk->User.SetPassword("");
        TZmienHasloForm form(*clerk, {.RequireCurrent = false, .FirstPassword = true});
        form.show();
        EXPECT_TRUE(form.findChild<QLabel*>("lbPierwsze")->isVisible());
        EXPECT_FALSE(form.findChild<QLineEdit*>("edAktualne")->isVisible());
        // With FirstPassword two empty fields are no longer a valid change, unlike the removal
        // above; the window stays open with its reason until a password is typed twice.
        EXPECT_FALSE(form.OkIsDefault());
        form.btnOkClick();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(orv::controls::FromQString(form.findChild<QLabel*>("lbBlad")->text()), "Hasło nie może być puste."_w);
        QTest::keyClicks(form.findChild<QLineEdit*>("edNowe"), "pierwsze");
        QTest::keyClicks(form.findChild<QLineEdit*>("edPowtorz"), "pierwsze");
        EXPECT_TRUE(form.OkIsDefault());
        form.btnOkClick();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(clerk->User.CheckPassword("pierwsze"), orv::model::PasswordCheck::kAccepted);
    }
}

}  // namespace

namespace {

TEST_F(UserLoginTest, TheUsersMenuLogsInAndOffersThePasswordChange)
{
    TPracownik* admin = AddUser("Anna Admin", {UserRight::kUsers, UserRight::kSettings, UserRight::kCompanies});
    TPracownik* clerk = AddUser("Jan Nowak", {UserRight::kDocuments});
    clerk->User.SetPassword("tajne");
    AddUser("Ewa Gość"_w, {}, /*isUser=*/false);
    // The window runs on a session of its own, while the menu below takes its users and its log-in
    // from the fixture.
    orv::test::StartedSession session;
    ASSERT_TRUE(session.Started());
    orv::app::OpenCompany company(session.Get());
    orv::shell::MainWindow window(company, {.Prompts = &session.Prompts()});
    ScriptedPrompt prompt;
    std::vector<QString> opened;
    // The ShowPasswordWindow handler only records the title, so ChangeMyPassword returns without a
    // window waiting for input.
    CompanyMenus* menus = CompanyMenus::Install(window, {.Prompts = &session.Prompts(),
                                                         .Login = &Login(),
                                                         .Employees = &employees_,
                                                         .Passwords = &prompt,
                                                         .ShowPasswordWindow = [&](TZmienHasloForm& form) {
                                                             opened.push_back(form.windowTitle());
                                                         }});
    EXPECT_TRUE(menus->Uzytkownicy()->isVisible());

    // Builds the menu anew at each call, so it shows the state of that moment. "-" stands for a
    // separator and "*" marks the checked entry, the logged-in user: "Jan Nowak*".
    auto captions = [&] {
        std::vector<std::string> texts;
        std::unique_ptr<QMenu> menu = menus->BuildUsersMenu();
        for (QAction* action : menu->actions())
            texts.push_back(action->isSeparator()
                                ? "-"
                                : orv::controls::FromQString(action->text()) + (action->isChecked() ? "*" : ""));
        return texts;
    };
    // Nobody logged in: the users only (not Ewa, who is no user); editing
    // the users needs right 0, which Anna holds and nobody logged in has.
    EXPECT_EQ(captions(), (std::vector<std::string>{"Anna Admin", "Jan Nowak", "-"}));

    // A wrong password first, then the right one.
    admin->User.SetPassword("admin");
    prompt.typed = {"zle", "tajne"};
    menus->ChooseUser(clerk);
    EXPECT_EQ(Login().LoggedInEmployee(), clerk);
    EXPECT_EQ(orv::controls::FromQString(window.windowTitle()), "Orvanta - [Użytkownik: Jan Nowak]"_w);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Anna Admin", "Jan Nowak*", "-", "Zmień moje hasło"_w}));
    menus->ChangeMyPassword();
    EXPECT_EQ(opened, std::vector<QString>{"Jan Nowak"});

    // Cancelled at the password: the user stays.
    prompt.typed.clear();
    // Anna has a password by now, so she is asked for it, and the emptied script counts as a
    // cancel.
    menus->ChooseUser(admin);
    EXPECT_EQ(Login().LoggedInEmployee(), clerk);
    prompt.typed = {"admin"};
    menus->ChooseUser(admin);
    // The entry for editing the users comes last, and only now that the logged-in user holds
    // kUsers.
    EXPECT_EQ(captions().back(), "Edytuj użytkowników"_w);
}

}  // namespace
