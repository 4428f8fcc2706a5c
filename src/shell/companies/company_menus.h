#pragma once

// The own companies, the users, the backup and the recycle bin on the main
// window: the actions "Moje firmy" (Alt+F3, its menu of companies with
// "Dodaj moją firmę", "Edytuj moją firmę", "Usuń moją firmę"), "Następna
// moja firma" (Ctrl+`), "Użytkownicy" (its menu of users with "Zmień moje
// hasło" and "Edytuj użytkowników"), "Kopia zapasowa" (Alt+F6) and "Kosz",
// the toolbar that holds them, the company switch with the window disabled
// meanwhile, and the network folder's received changes shown in the lists.
// One Install call puts it all on the window.

#include "app/companies/company_switch.h"
#include "app/companies/session_company_bin.h"
#include "app/login/user_login.h"
#include "app/session/session_record_stores.h"
#include "model/people/user_rights.h"
#include "shell/recycle/recycle_bin_frame.h"
#include "util/lists/string_list.h"
#include "util/prompts/user_prompts.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;

namespace orv::app {
class UserPrompts;
}  // namespace orv::app

namespace orv::shell {

class MainWindow;
class TKopiaZapasowa;
class TZmienHasloForm;

struct CompanyMenuServices {
    // The program's messages and questions (required).
    util::UserPrompts* Prompts = nullptr;
    // The logged-in user and the company's employees; null: no users menu
    // entries (the organizer's part of the program provides them).
    app::UserLogin* Login = nullptr;
    model::TPracownicyLista* Employees = nullptr;
    // The password question of a log-in; null: the log-in window.
    app::PasswordPrompt* Passwords = nullptr;
    // "Edytuj moją firmę" and "Edytuj użytkowników": the company card
    // "Moja firma" and its employees; null: the items are disabled.
    std::function<void()> EditOwnCompany = {};
    std::function<void()> EditUsers = {};
    // Another company opened: its users are read again and its last user
    // logged in; null: nothing to read.
    std::function<void()> CompanyOpened = {};
    // The save-changes gate of the open edit and the closing of the editor;
    // null: nothing is open.
    std::function<bool()> FinishEditing = {};
    std::function<void()> CloseEditor = {};
    // Asks for the name of a new company, offering the suggestions;
    // nothing when cancelled.  Null: the program's input dialog.
    std::function<std::optional<std::string>(const std::string& caption, const std::string& prompt,
                                             const util::TStringList& suggestions)>
        AskName = {};
    // Shows a menu under its toolbar button; null: pops it up modally.
    std::function<void(QMenu& menu)> ShowMenu = {};
    // Shows the backup window; null: modally.
    std::function<int(TKopiaZapasowa&)> ShowBackupWindow = {};
    // Opens the password window; null: modally.
    std::function<void(TZmienHasloForm&)> ShowPasswordWindow = {};
    // ---- Goods snapshots: another installation's change of the goods
    // record was taken over; null: nothing follows it.
    std::function<void(const std::string& goodsName)> GoodsChangeTaken = {};
};

class CompanyMenus : public QObject, private app::CompanySwitchWindow {
    Q_OBJECT
public:
    // Puts the actions, the toolbar and the wiring on the window; the
    // window owns the result.
    static CompanyMenus* Install(MainWindow& window, CompanyMenuServices services);
    ~CompanyMenus() override;

    QAction* MojeFirmy() const { return aMojeFirmy_; }
    QAction* PrzelaczFirme() const { return aPrzelaczFirme_; }
    QAction* Uzytkownicy() const { return aUzytkownicy_; }
    QAction* Backup() const { return aBackup_; }
    QAction* Kosz() const { return aKosz_; }
    QToolBar* ToolBar() const { return toolBar_; }
    // The bin's page while it is shown.
    TKoszFrame* KoszFrame() const { return koszFrame_; }

    // The menus as they are built when their action runs.
    std::unique_ptr<QMenu> BuildCompaniesMenu();
    std::unique_ptr<QMenu> BuildUsersMenu();

    // The commands of the menus.
    void SwitchToCompany(size_t company);
    void AddCompany();
    // "Edytuj moją firmę": the open edit is finished first.
    void EditOwnCompany();
    void DeleteCompany();
    void NextCompany();
    void ChooseUser(model::TPracownik* user);
    void ChangeMyPassword();
    void RunBackup();
    void ShowRecycleBin();
    void CloseRecycleBin();

    // The main window's caption from the companies and the user.
    void UpdateCaption();
    // The actions the logged-in user's rights allow are enabled; the users
    // action is shown while users are on.
    void ApplyUserRights();
    // Starts the shared folder's transport and shows its changes (the first
    // activation, and after each switch).
    void StartNetwork();

private:
    CompanyMenus(MainWindow& window, CompanyMenuServices services);

    // CompanySwitchWindow
    bool FinishEditing() override;
    void BeginSwitch() override;
    void ReleaseCompany() override;
    void LoadCompany() override;
    void EndSwitch() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool UserMay(model::UserRight right) const;
    util::UserPrompts& Prompts();
    void PopUp(QAction* action, QMenu& menu);
    void WireNetwork();

    MainWindow& window_;
    app::Session& session_;
    CompanyMenuServices services_;
    app::SessionRecordStores stores_;
    app::SessionCompanyBin companyBin_;
    QAction* aMojeFirmy_ = nullptr;
    QAction* aPrzelaczFirme_ = nullptr;
    QAction* aUzytkownicy_ = nullptr;
    QAction* aBackup_ = nullptr;
    QAction* aKosz_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QPointer<TKoszFrame> koszFrame_;
    bool switching_ = false;
    bool started_ = false;
};

}  // namespace orv::shell
