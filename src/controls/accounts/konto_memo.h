#pragma once

// TKontoMemo: the bank-account field of the company card.  It shows the
// chosen account of the company's account list (its display name, or its
// number when it has no name), formats a number as it is typed, marks a
// number whose IBAN check fails, and its arrow opens a menu of the accounts
// with "Dodaj konto", "Edytuj konto" and "Usuń konto".
//
// Typed text is committed on leaving the field and before the menu opens:
// the account whose display name it is, else, for a 26-digit number, the
// account with that number (added when missing).

#include "controls/dropdown/pull_down_memo3.h"
#include "util/prompts/user_prompts.h"

#include <functional>
#include <string>

class QMenu;

namespace orv::model {
class TKonto;
class TKontaLista;
}  // namespace orv::model

namespace orv::controls {

class TKontoForm;

class TKontoMemo : public TPullDownMemo3 {
    Q_OBJECT

public:
    // Asks its questions through `prompts`.
    explicit TKontoMemo(util::UserPrompts& prompts, QWidget* parent = nullptr);

    // The company's accounts (not owned); nullptr for none.
    model::TKontaLista* Accounts() const { return accounts_; }
    void SetAccounts(model::TKontaLista* accounts);
    // The chosen account: an item of the list, or nullptr.
    model::TKonto* Chosen() const { return chosen_; }

signals:
    // The user changed the text.
    void kontoChanged();

public:
    // The help context of the account dialog.
    int FormHelpContext() const { return formHelpContext_; }
    void SetFormHelpContext(int context) { formHelpContext_ = context; }

signals:
    // Called with the account dialog before it is shown modally (tests fill
    // it in).
    void formShowing(TKontoForm& form);

public:
    // The chosen account's fields, '' when none.
    std::string GetAccountNumber() const;
    std::string GetCurrency() const;
    std::string GetBank() const;
    std::string GetSWIFT() const;

    // The account at index, held to the list's range; none for an empty
    // list.
    void SelectNearest(int index);
    // Sorts the list, chooses the account and shows it.
    void SetAccount(model::TKonto* account);
    // The account with that number, found or added, becomes the chosen one.
    void SetAccountNumber(const std::string& number);
    // Unless the chosen account has that currency already: the last account
    // of that currency, when there is one.
    void SelectByCurrency(const std::string& currency);
    // The chosen account's position in the list, -1 when none.
    int IndexOfChosen() const;

    // The menu's commands, as the menu runs them.
    void AddAccount();
    void EditAccount();
    void DeleteAccount();

protected:
    void FillList() override;

private:
    util::UserPrompts& prompts_;

    void Enter();
    void Exit();
    void Change();
    // The mark of a number whose IBAN check fails: the chosen account's,
    // or with none chosen the text.
    void UpdateErrorMark();
    void Commit();
    void ShowChosen();
    void ValidateText(std::string& text);
    // The account dialog on account; true when confirmed (written into it).
    bool RunForm(model::TKonto& account, const std::string& caption);

    model::TKontaLista* accounts_ = nullptr;
    model::TKonto* chosen_ = nullptr;
    int formHelpContext_ = 0;
    bool lastKeyBackspace_ = false;
    bool showing_ = false;
};

}  // namespace orv::controls
