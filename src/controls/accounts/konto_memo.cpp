/*
 * Ties a text field to an account list it does not own. The choice, chosen_, points into that
 * list, and ShowChosen derives the text from it. Typing works the other way: ValidateText formats
 * it, Change looks for a match at once, and Commit settles it when the field is left or the menu
 * opens. The commands end in SetAccount, which sorts the list, refreshes the drop-down items and
 * shows the choice. An account must leave chosen_ before it is deleted.
 */
#include "controls/accounts/konto_memo.h"

#include "controls/accounts/konto_form.h"
#include "controls/buttons/my_popup_menu.h"
#include "controls/dropdown/pull_memo.h"
#include "controls/text/qt_text.h"
#include "model/bank_accounts.h"
#include "platform/win1250.h"
#include "util/company/bank_account.h"
#include "util/list_routines/string_list_routines.h"
#include "util/text/text_helpers.h"

#include <QActionGroup>
#include <QApplication>

#include <algorithm>
#include <memory>

namespace orv::controls {

using namespace orv::literals;

namespace {

std::string WithoutAccelerators(std::string caption)
{
    caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
    return caption;
}

}  // namespace

TKontoMemo::TKontoMemo(util::UserPrompts& prompts, QWidget* parent) : TPullDownMemo3(parent), prompts_(prompts)
{
    setObjectName("KontoMemo");
    SetWordWrap(false);
    SetUpperCaseFirst(false);
    connect(this, &TPullMemo3::entered, this, [this] { Enter(); });
    connect(this, &TPullMemo3::exited, this, [this] { Exit(); });
    SetOnKeyDown([this](int& key, Qt::KeyboardModifiers) { lastKeyBackspace_ = key == Qt::Key_Backspace; });
    SetOnValidateText([this](TMemo2*, std::string& text) { ValidateText(text); });
    connect(this, &TPullMemo3::fieldChanged, this, [this] { Change(); });
}

void TKontoMemo::SetAccounts(model::TKontaLista* accounts)
{
    accounts_ = accounts;
    // The old choice points into the previous list, so it is dropped together with it.
    chosen_ = nullptr;
    ShowChosen();
}

std::string TKontoMemo::GetAccountNumber() const { return chosen_ ? chosen_->Number : std::string(); }
std::string TKontoMemo::GetCurrency() const { return chosen_ ? chosen_->Currency : std::string(); }
std::string TKontoMemo::GetBank() const { return chosen_ ? chosen_->Bank : std::string(); }
std::string TKontoMemo::GetSWIFT() const { return chosen_ ? chosen_->SWIFT : std::string(); }

int TKontoMemo::IndexOfChosen() const { return chosen_ && accounts_ ? accounts_->IndexOf(chosen_) : -1; }

void TKontoMemo::ValidateText(std::string& text)
{
    // A name typed to choose an account is left alone.
    if (accounts_ && util::IndexOfPrefix(text, accounts_->CreateTextList({.WithNumbers = false}), 0) >= 0)
        return;
    text = util::FormatAccountNumber(text, {.AfterBackspace = lastKeyBackspace_});
}

void TKontoMemo::Enter()
{
    if (accounts_)
        SetItems(accounts_->CreateTextList({}));
}

// Text that Commit cannot resolve leaves nothing chosen, and ShowChosen then empties the field.
void TKontoMemo::Exit()
{
    Commit();
    ShowChosen();
}

void TKontoMemo::Commit()
{
    if (!accounts_)
        return;
    const std::string text = util::Trim(GetText());
    // A matching name wins over a number. A complete number that the list lacks is added, so
    // merely leaving the field can lengthen the list. Other text, or none, clears the choice.
    model::TKonto* account = text.empty() ? nullptr : accounts_->FindByName(text);
    if (!account && model::TKonto::IsValidNumber(text, {}))
        account = accounts_->FindOrAdd(text);
    chosen_ = account;
}

void TKontoMemo::ShowChosen()
{
    // SetText can raise fieldChanged; without the flag, Change would take this for typing,
    // announce it and search for the account afresh.
    showing_ = true;
    SetText(chosen_ ? chosen_->GetDisplayName(true) : std::string());
    showing_ = false;
    UpdateErrorMark();
}

void TKontoMemo::Change()
{
    // Only a change in the focused field alters the choice. The signal goes out before chosen_ is
    // updated, so a directly connected slot still sees the earlier account. Unlike Commit, this
    // search adds no account, as the number may be half typed.
    if (!showing_ && IsMemoFocused()) {
        emit kontoChanged();
        const std::string text = GetText();
        chosen_ = nullptr;
        if (accounts_ && !util::Trim(text).empty()) {
            chosen_ = accounts_->FindByNumber(text);
            if (!chosen_)
                chosen_ = accounts_->FindByName(util::Trim(text));
        }
    }
    UpdateErrorMark();
}

void TKontoMemo::UpdateErrorMark()
{
    // The field may be showing a name, so a chosen account is judged by its own number.
    const std::string number = chosen_ ? chosen_->Number : GetText();
    SetError(!model::TKonto::IsValidNumber(number, {.Verify = true}));
}

void TKontoMemo::SetAccount(model::TKonto* account)
{
    if (accounts_)
        accounts_->Sort();
    chosen_ = account;
    Enter();
    ShowChosen();
}

void TKontoMemo::SelectNearest(int index)
{
    // An empty list needs its own case, because clamp requires an upper bound not below the lower
    // one. With 3 accounts, index 5 gives 2 and index -1 gives 0.
    if (!accounts_ || accounts_->Count() == 0) {
        SetAccount(nullptr);
        return;
    }
    SetAccount(accounts_->GetItem(std::clamp(index, 0, accounts_->Count() - 1)));
}

void TKontoMemo::SetAccountNumber(const std::string& number)
{
    if (accounts_)
        SetAccount(accounts_->FindOrAdd(number));
}

void TKontoMemo::SelectByCurrency(const std::string& currency)
{
    // When several accounts share the currency, the one already chosen stays.
    if (!accounts_ || (chosen_ && model::SameCurrency(chosen_->Currency, currency)))
        return;
    if (model::TKonto* account = accounts_->FindByCurrency(currency))
        SetAccount(account);
}

bool TKontoMemo::RunForm(model::TKonto& account, const std::string& caption)
{
    TKontoForm form(window());
    form.SetHelpContext(formHelpContext_);
    if (accounts_)
        form.cbKonto()->SetItems(accounts_->CreateTextList({.WithNames = false}));
    form.setWindowTitle(ToQString(WithoutAccelerators(caption)));
    form.LoadAccount(account);
    // Emitted after LoadAccount, so a listener sees the filled fields and its changes are not
    // overwritten.
    emit formShowing(form);
    form.exec();
    if (!form.Confirmed())
        return false;
    form.SaveAccount(account);
    return true;
}

void TKontoMemo::AddAccount()
{
    if (!accounts_)
        return;
    // Edited outside the list, so cancelling adds nothing. If the list already has the number,
    // FindOrAdd returns that account and its fields are replaced, which avoids a duplicate.
    model::TKonto fresh;
    if (!RunForm(fresh, "Dodaj konto"))
        return;
    model::TKonto* account = accounts_->FindOrAdd(fresh.Number);
    account->AssignFields(fresh, *accounts_);
    SetAccount(account);
}

void TKontoMemo::EditAccount()
{
    if (!chosen_) {
        AddAccount();
        return;
    }
    // The dialog writes straight into the list's own account; SetAccount then sorts again, since
    // the edit may have changed its place.
    if (RunForm(*chosen_, "Edytuj konto"))
        SetAccount(chosen_);
}

void TKontoMemo::DeleteAccount()
{
    if (!accounts_ || !chosen_)
        return;
    const std::string question = "Czy na pewno chcesz usunąć konto „"_w + chosen_->GetDisplayName(true) + "”?"_w;
    if (prompts_.Show(question, util::PromptKind::kQuestion, util::PromptButtons::kYesNo) != util::kPromptYes)
        return;
    // The index is needed after chosen_ is cleared, and chosen_ is cleared first so that it does
    // not point to a deleted account. Deleting index 2 of 3 leaves two accounts, and
    // SelectNearest(2) then picks index 1.
    const int index = accounts_->IndexOf(chosen_);
    chosen_ = nullptr;
    accounts_->DeleteAt(index);
    SelectNearest(index);
}

void TKontoMemo::FillList()
{
    // Typed text is settled first, so that the checked entry and the edit and delete commands
    // refer to it.
    Commit();
    auto menu = std::make_unique<TMyPopupMenu>(this);
    menu->setObjectName("KontoMenu");
    // The group keeps one account checked at a time and tells the account entries from the
    // commands, which belong to no group.
    auto* group = new QActionGroup(menu.get());
    if (accounts_) {
        for (int i = 0; i < accounts_->Count(); ++i) {
            model::TKonto* account = accounts_->GetItem(i);
            QAction* item = menu->addAction(ToQString(account->GetDisplayName(true)));
            item->setCheckable(true);
            item->setChecked(account == chosen_);
            item->setActionGroup(group);
            item->setData(i);
        }
    }
    menu->addSeparator();
    QAction* add = menu->addAction(ToQString("Dodaj konto"));
    QAction* edit = menu->addAction(ToQString("Edytuj konto"));
    QAction* remove = menu->addAction(ToQString("Usuń konto"_w));
    enum class Command { None, Choose, Add, Edit, Remove };
    QAction* picked = menu->exec(mapToGlobal(QPoint(0, height())));
    // The choice is kept in plain values because picked dies with the menu, which is destroyed
    // before a command can open a dialog.
    Command command = Command::None;
    int index = -1;
    if (picked && picked->actionGroup() == group) {
        command = Command::Choose;
        index = picked->data().toInt();
    } else if (picked == add) {
        command = Command::Add;
    } else if (picked == edit) {
        command = Command::Edit;
    } else if (picked == remove) {
        command = Command::Remove;
    }
    menu.reset();
    QApplication::processEvents();
    switch (command) {
    case Command::Choose:
        // Events handled since the menu closed may have shortened the list, so the index is tested
        // again.
        if (accounts_ && index < accounts_->Count())
            SetAccount(accounts_->GetItem(index));
        break;
    case Command::Add: AddAccount(); break;
    case Command::Edit: EditAccount(); break;
    case Command::Remove: DeleteAccount(); break;
    case Command::None: break;
    }
}

}  // namespace orv::controls
