/*
 * Gives the main window its actions for own companies, users, backup and the recycle bin, and acts
 * as the window side of a company switch. The two menus are built anew at each opening from the
 * session and the employee list, so they need no updating in between. Work on a company is passed
 * to the application routines together with this object, whose BeginSwitch, ReleaseCompany,
 * LoadCompany and EndSwitch take the window through the change. What BeginSwitch blocks, EndSwitch
 * must free again; what ReleaseCompany takes from the network, StartNetwork gives back. Rights are
 * checked through UserMay, and the optional services decide how prompts, menus and windows appear.
 */
#include "shell/companies/company_menus.h"

#include "app/network/change_records.h"
#include "app/recycle/recycle_bin.h"
#include "app/session/session.h"
#include "controls/forms/dialog_prompts.h"
#include "controls/forms/my_dialogs.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "shell/backup/backup_window.h"
#include "shell/login/login_dialog.h"
#include "shell/login/password_change_form.h"
#include "shell/main_window/main_window.h"
#include "shell/recycle/recycle_bin_frame.h"
#include "trade/goods/company_goods.h"
#include "util/errors.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <numeric>
#include <vector>

using namespace orv::app;

namespace orv::shell {

using namespace orv::literals;
using controls::ToQString;
using model::SectionCode;
using model::UserRight;

namespace {

// A name as a menu caption: "&" is no mnemonic.
QString MenuCaption(const std::string& text) { return ToQString(text).replace('&', "&&"); }

// The caption of a menu item without "&" and ":" (the title of its dialog).
std::string PlainCaption(std::string caption)
{
    // remove_if only moves the kept characters forward; erase then cuts off the rest. "&Nowa:"
    // becomes "Nowa".
    caption.erase(std::remove_if(caption.begin(), caption.end(), [](char c) { return c == '&' || c == ':'; }),
                  caption.end());
    return caption;
}

// Converted while the program starts, before main. This does not depend on the order in which
// source files are initialized, because the code page table is built by the first call that asks
// for it.
const std::string kAddCompany = "Dodaj moją firmę"_w;
const std::string kUsersEditorMissing =
    "Użytkowników edytuje się na kartach pracowników organizera, którego program jeszcze nie ma."_w;

}  // namespace

// The window is the QObject parent and deletes the object, so the caller must not delete the
// pointer it gets.
CompanyMenus* CompanyMenus::Install(MainWindow& window, CompanyMenuServices services)
{
    auto* menus = new CompanyMenus(window, std::move(services));
    window.SetCompanySwitch(menus);
    return menus;
}

// stores_ and companyBin_ are built from session_, so session_ has to be declared before them in
// the class: members are initialized in the order of declaration, not in the order of this list.
CompanyMenus::CompanyMenus(MainWindow& window, CompanyMenuServices services)
    : QObject(&window), window_(window), session_(window.GetSession()), services_(std::move(services)),
      stores_(session_), companyBin_(session_)
{
    setObjectName("CompanyMenus");
    auto make = [this](const char* name, const std::string& caption, QKeySequence key) {
        auto* action = new QAction(ToQString(caption), &window_);
        action->setObjectName(name);
        action->setShortcut(key);
        // Added to the window itself, so the shortcut works without the action being in a menu or
        // on the tool bar.
        window_.addAction(action);
        return action;
    };
    aMojeFirmy_ = make("aMojeFirmy", "Moje firmy", QKeySequence(Qt::ALT | Qt::Key_F3));
    aPrzelaczFirme_ = make("aPrzelaczFirme", "Następna moja firma"_w, QKeySequence(Qt::CTRL | Qt::Key_QuoteLeft));
    aUzytkownicy_ = make("aUzytkownicy", "Użytkownicy"_w, QKeySequence());
    aBackup_ = make("ABackup", "Kopia zapasowa", QKeySequence(Qt::ALT | Qt::Key_F6));
    aKosz_ = make("aKosz", "Kosz", QKeySequence());
    // The check mark shows as a pressed button while the menu, window or page of the action is
    // open. Going to the next company opens nothing and is left out.
    for (QAction* action : {aMojeFirmy_, aUzytkownicy_, aBackup_, aKosz_})
        action->setCheckable(true);

    connect(aMojeFirmy_, &QAction::triggered, this, [this] {
        // The wait cursor covers only the building of the menu; it has to be gone before PopUp,
        // which waits for the user.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        std::unique_ptr<QMenu> menu = BuildCompaniesMenu();
        QApplication::restoreOverrideCursor();
        PopUp(aMojeFirmy_, *menu);
    });
    connect(aPrzelaczFirme_, &QAction::triggered, this, &CompanyMenus::NextCompany);
    connect(aUzytkownicy_, &QAction::triggered, this, [this] {
        std::unique_ptr<QMenu> menu = BuildUsersMenu();
        PopUp(aUzytkownicy_, *menu);
    });
    connect(aBackup_, &QAction::triggered, this, &CompanyMenus::RunBackup);
    connect(aKosz_, &QAction::triggered, this, &CompanyMenus::ShowRecycleBin);

    toolBar_ = new QToolBar(ToQString("Moje firmy"), &window_);
    toolBar_->setObjectName("tbMojeFirmy");
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar_->setMovable(false);
    const struct {
        QAction* action;
        const char* button;
    } buttons[] = {{aMojeFirmy_, "btnTbMojeFirmy"},
                   {aUzytkownicy_, "btnTbUzytkownicy"},
                   {aBackup_, "btnTbBackup"},
                   {aKosz_, "btnTbKosz"}};
    for (const auto& entry : buttons) {
        toolBar_->addAction(entry.action);
        // The tool bar creates the button inside addAction, so it can be named only afterwards.
        toolBar_->widgetForAction(entry.action)->setObjectName(entry.button);
    }
    window_.addToolBar(Qt::TopToolBarArea, toolBar_);
    // Needs the four actions from above; it is called again after a login and after a company
    // switch.
    ApplyUserRights();

    // Lets eventFilter see the first Show of the window, which starts the network.
    window_.installEventFilter(this);
    // The caption names the own company.
    connect(&window_.Company(), &app::OpenCompany::renamed, this, [this] { UpdateCaption(); });
    UpdateCaption();
    // Only hands over the lists and the callback; the network is started later, by StartNetwork.
    WireNetwork();
}

// The callback captures this object and the lists point into the window's company, so both are
// withdrawn before they can dangle.
CompanyMenus::~CompanyMenus()
{
    if (TSiec* network = session_.Network()) {
        network->OnApplied = nullptr;
        network->SetLists({});
    }
}

// For the places that cannot go on without prompts: a missing service is a programming error and
// throws instead of returning null.
util::UserPrompts& CompanyMenus::Prompts()
{
    if (!services_.Prompts)
        throw util::AssertionFailed();
    return *services_.Prompts;
}

// Without a login service there are no users to tell apart, and everything is allowed.
bool CompanyMenus::UserMay(UserRight right) const { return !services_.Login || services_.Login->UserMay(right); }

void CompanyMenus::PopUp(QAction* action, QMenu& menu)
{
    // The click has already toggled the check mark, so it is set outright here and cleared once
    // the menu has closed.
    action->setChecked(true);
    if (services_.ShowMenu) {
        services_.ShowMenu(menu);
    } else {
        QWidget* button = toolBar_->widgetForAction(action);
        // Opens right below the tool bar button; when the button is not visible, for instance with
        // the shortcut and a hidden tool bar, it opens at the mouse pointer.
        menu.exec(button && button->isVisible() ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
    }
    action->setChecked(false);
}

// The caller owns the menu; the items, the group and their connections go away with it.
std::unique_ptr<QMenu> CompanyMenus::BuildCompaniesMenu()
{
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName("pmMojeFirmy");
    const auto& companies = session_.Companies().Items();
    std::vector<std::string> names;
    for (size_t i = 0; i < companies.size(); ++i)
        names.push_back(CompanyName(session_, i));
    // Sorts positions instead of the companies, so each item keeps the index the session knows.
    // The names "Zeta", "Alfa" give the order 1, 0, and the first item is miFirma1.
    std::vector<size_t> order(companies.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int byName = util::AnsiCompareStr(names[a], names[b]);
        // Companies of the same name are ordered by Id, so their places do not depend on the order
        // of the list.
        return byName != 0 ? byName < 0 : companies[a].Id < companies[b].Id;
    });
    // An action group is exclusive, so one company at most is ticked.
    auto* group = new QActionGroup(menu.get());
    for (const size_t index : order) {
        QAction* item = menu->addAction(MenuCaption(names[index].empty() ? "Nowa firma" : names[index]));
        item->setObjectName(QString("miFirma%1").arg(index));
        item->setCheckable(true);
        item->setChecked(index == session_.CurrentCompanyIndex());
        group->addAction(item);
        // The index is copied into the handler. It stays right because the menu is built again at
        // each opening, after companies may have been added or removed.
        connect(item, &QAction::triggered, this, [this, index] { SwitchToCompany(index); });
    }
    menu->addSeparator();
    QAction* add = menu->addAction(ToQString(kAddCompany));
    add->setObjectName("miDodajFirme");
    connect(add, &QAction::triggered, this, &CompanyMenus::AddCompany);
    QAction* edit = menu->addAction(ToQString("Edytuj moją firmę"_w));
    edit->setObjectName("miEdytujFirme");
    edit->setEnabled(static_cast<bool>(services_.EditOwnCompany));
    connect(edit, &QAction::triggered, this, &CompanyMenus::EditOwnCompany);
    QAction* remove = menu->addAction(ToQString("Usuń moją firmę"_w));
    remove->setObjectName("miUsunFirme");
    connect(remove, &QAction::triggered, this, &CompanyMenus::DeleteCompany);
    return menu;
}

std::unique_ptr<QMenu> CompanyMenus::BuildUsersMenu()
{
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName("pmUzytkownicy");
    std::vector<model::TPracownik*> users;
    if (services_.Employees)
        for (int i = 0; i < services_.Employees->Count(); ++i) {
            model::TPracownik* employee = services_.Employees->GetItem(i);
            // Only cards marked as users and belonging to the own company are offered; empty
            // places in the list are passed over.
            if (employee && employee->User.IsUser && employee->Firma() == model::kOwnCompany)
                users.push_back(employee);
        }
    // A stable sort leaves users whose names compare equal in the order of the employee list.
    std::stable_sort(users.begin(), users.end(), [](const model::TPracownik* a, const model::TPracownik* b) {
        return util::AnsiCompareText(a->FullName(), b->FullName()) < 0;
    });
    const model::TPracownik* current = services_.Login ? services_.Login->LoggedInEmployee() : nullptr;
    auto* group = new QActionGroup(menu.get());
    for (model::TPracownik* user : users) {
        QAction* item = menu->addAction(MenuCaption(user->FullName()));
        item->setObjectName(ToQString("miUzytkownik" + user->Key));
        item->setCheckable(true);
        // Compares addresses, so the tick needs the login service to return the very object held
        // in the employee list.
        item->setChecked(user == current);
        group->addAction(item);
        // The handler keeps a bare pointer to the card, which is good only as long as the employee
        // list keeps that card; the menu must not outlive it.
        connect(item, &QAction::triggered, this, [this, user] { ChooseUser(user); });
    }
    menu->addSeparator();
    if (current) {
        QAction* password = menu->addAction(ToQString("Zmień moje hasło"_w));
        password->setObjectName("miZmienHaslo");
        connect(password, &QAction::triggered, this, &CompanyMenus::ChangeMyPassword);
    }
    if (UserMay(UserRight::kUsers)) {
        QAction* edit = menu->addAction(ToQString("Edytuj użytkowników"_w));
        edit->setObjectName("miEdytujUzytkownikow");
        if (services_.EditUsers) {
            connect(edit, &QAction::triggered, this, [this] { services_.EditUsers(); });
        } else {
            // The users are the employee cards of the organizer.
            edit->setEnabled(false);
            edit->setToolTip(ToQString(kUsersEditorMissing));
            menu->setToolTipsVisible(true);
        }
    }
    return menu;
}

void CompanyMenus::EditOwnCompany()
{
    // The service comes first in the test, so the user is not made to finish an edit when no
    // editor could open afterwards.
    if (!services_.EditOwnCompany || !FinishEditing())
        return;
    services_.EditOwnCompany();
    // The caption names the own company when there are several.
    UpdateCaption();
}

void CompanyMenus::SwitchToCompany(size_t company)
{
    // Choosing the current company does nothing, and an index past the end is ignored. Otherwise
    // ReloadCompany does the work and gets this object as the window to drive.
    if (company == session_.CurrentCompanyIndex() || company >= session_.Companies().Items().size())
        return;
    (void)ReloadCompany(session_, company, {}, *this);
}

void CompanyMenus::AddCompany()
{
    // The right is tested before FinishEditing, so a user without it is not asked about unfinished
    // work.
    if (!UserMay(UserRight::kOther) || !FinishEditing())
        return;
    if (services_.CloseEditor)
        services_.CloseEditor();
    util::TStringList suggestions;
    for (size_t i = 0; i < session_.Companies().Items().size(); ++i) {
        const std::string name = util::Trim(CompanyName(session_, i));
        // Starting from "already known" for a blank name keeps blanks out of the list. The names
        // "Alfa", " Alfa " and "" leave the single suggestion "Alfa".
        bool known = name.empty();
        for (int j = 0; j < suggestions.Count() && !known; ++j)
            known = util::AnsiSameText(suggestions[j], name);
        if (!known)
            suggestions.Add(name);
    }
    const std::string caption = PlainCaption(kAddCompany);
    const std::string prompt = "Podaj nazwę nowej firmy:"_w;
    std::optional<std::string> name;
    if (services_.AskName) {
        name = services_.AskName(caption, prompt, suggestions);
    } else {
        name = Prompts().AskValue({.Caption = caption,
                                   .Prompt = prompt,
                                   .Kind = util::ValueKind::kTextWithList,
                                   .Items = suggestions.ToVector()});
    }
    // Cancelling and entering nothing but blanks are treated alike: no company is added.
    if (!name || util::Trim(*name).empty())
        return;
    // AddOwnCompany returns the place of the new company, which becomes the current one at once.
    SwitchToCompany(AddOwnCompany(session_, util::Trim(*name)));
}

void CompanyMenus::DeleteCompany()
{
    // The last own company cannot be deleted, as the program would have none to switch to.
    if (!UserMay(UserRight::kOther) || session_.Companies().Items().size() < 2)
        return;
    (void)DeleteCurrentCompany(session_, Prompts(), *this, companyBin_);
    // The caption depends on the number of companies as well as on the name, so it is computed
    // again whatever the outcome was.
    UpdateCaption();
}

void CompanyMenus::NextCompany()
{
    // Without a next company the shortcut does nothing.
    if (const std::optional<size_t> next = FindNextCompany(session_))
        SwitchToCompany(*next);
}

void CompanyMenus::ChooseUser(model::TPracownik* user)
{
    // Unfinished work is settled while the previous user is still logged in; a refusal keeps that
    // user.
    if (!services_.Login || !FinishEditing())
        return;
    if (services_.CloseEditor)
        services_.CloseEditor();
    // Lives until the end of the method and is used only when the services bring no prompt of
    // their own.
    DialogPasswordPrompt ownPrompt(&window_);
    PasswordPrompt& prompt = services_.Passwords ? *services_.Passwords : ownPrompt;
    // After a failed login the caption, the rights and the lists stay as they were; the editor has
    // been closed all the same.
    if (!services_.Login->Login(user, prompt))
        return;
    UpdateCaption();
    ApplyUserRights();
    // The lists follow the new user's rights.
    if (model::ToInt(session_.CurrentSection()) != 0)
        window_.SwitchSection(MainWindow::SwitchMode::kRefresh);
}

void CompanyMenus::ChangeMyPassword()
{
    if (!services_.Login || !services_.Employees)
        return;
    // The login service hands out a const card, but the password form has to change it. The cast
    // relies on the card being an ordinary, changeable object of the employee list.
    auto* user = const_cast<model::TPracownik*>(services_.Login->LoggedInEmployee());
    if (!user)
        return;
    TZmienHasloForm form(*user, {.RequireCurrent = true}, &window_);
    // The form is the context of the connection, so the handler ends with it. The card is marked
    // as changed before the list is saved; the list was found to be present above.
    QObject::connect(&form, &TZmienHasloForm::passwordChanged, &form, [this, user] {
        user->Touch(*services_.Employees);
        services_.Employees->Save();
    });
    // The form is a local object, so the service must be done with it when it returns.
    if (services_.ShowPasswordWindow)
        services_.ShowPasswordWindow(form);
    else
        form.exec();
}

void CompanyMenus::RunBackup()
{
    // The click has already checked the action. It is cleared first, so the early returns leave
    // the button up, and set again only while the backup window is in use.
    aBackup_->setChecked(false);
    if (!UserMay(UserRight::kOther) || !FinishEditing())
        return;
    if (services_.CloseEditor)
        services_.CloseEditor();
    aBackup_->setChecked(true);
    RunBackupAction(session_, {.Prompts = Prompts(), .Window = *this, .ShowWindow = services_.ShowBackupWindow},
                    &window_);
    aBackup_->setChecked(false);
}

void CompanyMenus::ShowRecycleBin()
{
    TKosz* bin = session_.RecycleBin();
    auto* page = window_.findChild<QWidget*>("pnlRight");
    if (!UserMay(UserRight::kOther) || !bin || !page) {
        // Undoes the toggle of the click: the button shows whether the bin is open, not that it
        // was pressed.
        aKosz_->setChecked(koszFrame_ != nullptr);
        return;
    }
    aKosz_->setChecked(true);
    // There is one frame at most; choosing the action again brings it to the front.
    if (koszFrame_) {
        koszFrame_->raise();
        return;
    }
    // Created as a child of the right-hand page, which it covers completely; the page deletes it
    // if CloseRecycleBin has not done so before.
    koszFrame_ = new TKoszFrame(*bin,
                                {.Network = session_.Network(),
                                 .Stores = &stores_,
                                 .InFolderTree = {},
                                 .Companies = &session_.Companies(),
                                 .CommonFolder = session_.Folders().Common},
                                Prompts(), page);
    koszFrame_->setAutoFillBackground(true);
    koszFrame_->setGeometry(page->rect());
    connect(koszFrame_, &TKoszFrame::closeRequested, this, [this] { CloseRecycleBin(); });
    connect(koszFrame_, &TKoszFrame::binChanged, this, [this] { UpdateCaption(); });
    // The frame is not in a layout, so eventFilter has to pass on each new size of the page.
    page->installEventFilter(this);
    koszFrame_->show();
    koszFrame_->raise();
}

// Also called at the start of a company switch, when there may be no frame; then it only clears
// the button.
void CompanyMenus::CloseRecycleBin()
{
    if (koszFrame_) {
        if (TKosz* bin = session_.RecycleBin())
            (void)bin->Save();
        koszFrame_->hide();
        // The call can come from the frame's own closeRequested signal. Deleting it at once would
        // destroy the sender in the middle of its signal, so that waits for the event loop.
        koszFrame_->deleteLater();
        // Cleared right away, because the network callback and eventFilter use this pointer to
        // tell whether the bin is open.
        koszFrame_ = nullptr;
    }
    aKosz_->setChecked(false);
}

void CompanyMenus::UpdateCaption()
{
    const std::string user =
        services_.Login && services_.Login->LoggedInEmployee() ? services_.Login->PersonName() : std::string();
    // With the databases closed there is no company to name, and an empty name is passed; the same
    // goes for the user when nobody is logged in.
    const QString caption = ToQString(MainWindowCaption(
        "Orvanta", session_.Companies().Items().size(),
        session_.DatabasesOpen() ? CompanyName(session_, session_.CurrentCompanyIndex()) : std::string(), user));
    if (window_.windowTitle() != caption)
        window_.setWindowTitle(caption);
}

void CompanyMenus::ApplyUserRights()
{
    // Without a login service, or with users switched off, the action disappears instead of being
    // greyed out.
    aUzytkownicy_->setVisible(services_.Login && services_.Login->UsersOn());
    const bool other = UserMay(UserRight::kOther);
    aBackup_->setEnabled(other);
    aKosz_->setEnabled(other);
    // This action is not created here and is looked up by its object name; when the window has
    // none, the step is skipped.
    if (auto* settings = window_.findChild<QAction*>("aKonfiguracja"))
        settings->setEnabled(UserMay(UserRight::kSettings));
}

// May be called again and again: each call replaces the lists and the callback, so they refer to
// the company open now. The pointers lead into that company and must be withdrawn before it is
// released, as ReleaseCompany does.
void CompanyMenus::WireNetwork()
{
    TSiec* network = session_.Network();
    if (!network)
        return;
    network->SetLists({.Categories = &window_.Company().Lists().Categories,
                       .GoodsToOrder = &window_.Company().Lists().GoodsToOrder,
                       .FolderTree = [this](SectionCode kind) -> util::TTrTree* {
                           // The trees are fetched at the time of the question, not when the
                           // function is set; for other sections the answer is null.
                           app::CompanyStartState& trees = window_.Company().StartState();
                           switch (kind) {
                           case SectionCode::kGoods: return &trees.GoodsTree;
                           case SectionCode::kCompanies: return &trees.CompanyTree;
                           case SectionCode::kTransfer: return &trees.TransferTree;
                           default: return nullptr;
                           }
                       }});
    // Brings the screen up to date after a change from the network. A month list is refreshed only
    // in sections 1 to 13, and then for a change of the same section or of the categories: with
    // section 3 open, a change of section 4 leaves it alone.
    network->OnApplied = [this](const AppliedChange& change) {
        const SectionCode current = session_.CurrentSection();
        const int code = model::ToInt(current);
        // The month lists of the documents show the change at once.
        if (code >= 1 && code <= 13 && (change.Kind == current || change.Type == ChangeRecordType::kCategoryList))
            window_.RefreshList(true);
        // A goods item or its folders changed: the goods list shows them.
        if (change.Kind == SectionCode::kGoods) {
            // Goods snapshots: a later restore keeps the change.
            if (services_.GoodsChangeTaken && !change.Name.empty())
                services_.GoodsChangeTaken(change.Name);
            // The cached filter result must go before the list is loaded again, or the reload
            // could still show the goods as they were.
            trade::CompanyGoods(window_.Company()).DropGoodsFilterCache();
            window_.ReloadGoodsList();
        }
        if (koszFrame_)
            koszFrame_->Refresh();
    };
}

// Runs when the window is first shown and after each company switch. The lists and the callback
// are set first, so a change that arrives during the start finds them in place.
void CompanyMenus::StartNetwork()
{
    WireNetwork();
    session_.StartNetwork();
}

// False means that the user's work could not be finished and the caller must stop; without a
// service there is nothing to finish.
bool CompanyMenus::FinishEditing() { return !services_.FinishEditing || services_.FinishEditing(); }

// The editor and the bin are closed while the old company is still open, since closing the bin
// saves it.
void CompanyMenus::BeginSwitch()
{
    if (services_.CloseEditor)
        services_.CloseEditor();
    // The bin shown belongs to the company that closes.
    CloseRecycleBin();
    switching_ = true;
    // Installed on the application, not on the window, so that keys meant for other windows and
    // dialogs are held back too.
    qApp->installEventFilter(this);
    window_.setEnabled(false);
    if (QWidget* central = window_.centralWidget())
        central->hide();
}

void CompanyMenus::ReleaseCompany()
{
    // Done while the old company is still loaded, before the window lets go of it.
    if (services_.Login)
        services_.Login->SaveLastUser();
    // The network must drop its pointers before the window releases the lists they lead to.
    if (TSiec* network = session_.Network()) {
        network->OnApplied = nullptr;
        network->SetLists({});
    }
    window_.ReleaseCompany();
}

void CompanyMenus::LoadCompany()
{
    window_.LoadCompany();
    // Called after the window has loaded the company, so the service finds its data in place.
    if (services_.CompanyOpened)
        services_.CompanyOpened();
}

void CompanyMenus::EndSwitch()
{
    if (QWidget* central = window_.centralWidget())
        central->show();
    // The keys are let through before the window is enabled: enabling it
    // runs the reload's activation, whose windows (the own company's card,
    // the login) take what the user types.
    qApp->removeEventFilter(this);
    switching_ = false;
    window_.setEnabled(true);
    UpdateCaption();
    ApplyUserRights();
    // ReleaseCompany has cut the network off, so it is wired to the lists of the new company
    // before it starts.
    StartNetwork();
}

// Serves three watched objects: the application during a switch, the main window for its first
// Show, and the page behind the bin for its size. Only the blocked keys are swallowed; other
// events go on to their receivers.
bool CompanyMenus::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // No key reaches the program during a switch.
    if (switching_ && (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride ||
                       type == QEvent::Shortcut))
        return true;
    if (watched == &window_ && type == QEvent::Show && !started_) {
        // Set before the start, so that showing the window again after it was hidden, or a Show
        // that arrives during the start, does not start the network twice.
        started_ = true;
        StartNetwork();
    }
    if (koszFrame_ && watched == koszFrame_->parentWidget() && type == QEvent::Resize)
        koszFrame_->setGeometry(koszFrame_->parentWidget()->rect());
    return QObject::eventFilter(watched, event);
}

}  // namespace orv::shell
