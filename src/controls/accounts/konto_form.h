#pragma once

// TKontoForm: the dialog that edits one bank account: name, currency,
// number, bank and bank identifier code.  The number is formatted as it is
// typed and marked when its IBAN check fails; OK is the default button only
// while the number has 26 digits, and the dialog counts as confirmed only
// then (Confirmed).  The bank code takes the ISO 9362 form (letters for the
// bank and the country, letters or digits for the location and the branch)
// and is marked, once left, unless it is empty or complete.

#include "controls/forms/my_form.h"
#include "model/bank_accounts.h"

namespace orv::controls {

class TFitButton;
class TMyLabel;
class TPullMemo3;

class TKontoForm : public TMyForm {
    Q_OBJECT

public:
    explicit TKontoForm(QWidget* parent = nullptr);
    ~TKontoForm() override;

    // The form's copy of source goes into the fields; the remembering fields
    // read their entries again and the bank code is checked.
    void LoadAccount(const model::TKonto& source);
    // The form's account into target; the remembered entries are saved.
    void SaveAccount(model::TKonto& target);

    const model::TKonto& Account() const { return account_; }
    // Closed with OK while the number had 26 digits.
    bool Confirmed() const;

    TPullMemo3* cbNazwa() const { return cbNazwa_; }
    TPullMemo3* cbWaluta() const { return cbWaluta_; }
    TPullMemo3* cbKonto() const { return cbKonto_; }
    TPullMemo3* cbBank() const { return cbBank_; }
    TPullMemo3* cbSWIFT() const { return cbSWIFT_; }
    TFitButton* btnOK() const { return btnOK_; }
    TFitButton* btnCancel() const { return btnCancel_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ToAccount();
    void ToControls();
    void EditChange();
    void cbKontoChange();
    void CheckSwift();
    void Arrange();

    model::TKonto account_;
    bool loading_ = false;
    bool lastKeyBackspace_ = false;

    TMyLabel* lbNazwa_;
    TMyLabel* lbWaluta_;
    TMyLabel* lbKonto_;
    TMyLabel* lbBank_;
    TMyLabel* lbSWIFT_;
    TPullMemo3* cbNazwa_;
    TPullMemo3* cbWaluta_;
    TPullMemo3* cbKonto_;
    TPullMemo3* cbBank_;
    TPullMemo3* cbSWIFT_;
    TFitButton* btnOK_;
    TFitButton* btnCancel_;
};

}  // namespace orv::controls
