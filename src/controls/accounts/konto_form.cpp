/*
 * Edits one bank account on a private copy, so the caller's account stays untouched until
 * SaveAccount. LoadAccount fills the copy and the fields; after that a change in a field passes
 * through EditChange, which reads the fields back into the copy. EditChange also makes OK the
 * default button while the number is valid, and Confirmed reads that button state instead of
 * testing the number again. While the fields are being filled, loading_ stops them from writing
 * back.
 */
#include "controls/accounts/konto_form.h"

#include "controls/buttons/fit_button.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/forms/my_dialogs.h"
#include "controls/labels/my_label.h"
#include "controls/memos/mem_utils.h"
#include "platform/win1250.h"
#include "util/company/bank_account.h"
#include "util/company/company_data.h"
#include "util/text/text_helpers.h"

#include <QKeyEvent>

#include <algorithm>

namespace orv::controls {

using namespace orv::literals;

namespace {

constexpr int kClientWidth = 370;
constexpr int kClientHeight = 195;
constexpr int kMargin = 10;
constexpr int kRowGap = 6;

}  // namespace

TKontoForm::TKontoForm(QWidget* parent) : TMyForm(parent)
{
    setObjectName("KontoForm");
    auto field = [this](const char* name, const char* memID) {
        auto* memo = new TPullMemo3(this);
        memo->setObjectName(name);
        memo->SetBtnVisible(false);
        memo->SetWordWrap(false);
        memo->SetUpperCaseFirst(false);
        if (memID) {
            memo->SetMemID(memID);
            memo->SetMem(true);
        }
        return memo;
    };
    auto label = [this](const std::string& caption, const char* name, QWidget* focus) {
        auto* l = new TMyLabel(caption, this);
        l->setObjectName(name);
        l->SetFocusControl(focus);
        return l;
    };
    cbNazwa_ = field("cbNazwa", "konto");
    cbWaluta_ = field("cbWaluta", "waluta");
    cbWaluta_->SetMaxLength(3);
    cbWaluta_->SetUpperCaseAll(true);
    cbKonto_ = field("cbKonto", nullptr);
    cbBank_ = field("cbBank", "bank");
    cbSWIFT_ = field("cbSWIFT", "swift");
    cbSWIFT_->SetMaxLength(11);
    cbSWIFT_->SetUpperCaseAll(true);
    lbNazwa_ = label("&Nazwa:", "lbNazwa", cbNazwa_);
    lbWaluta_ = label("&Waluta:", "lbWaluta", cbWaluta_);
    lbKonto_ = label("&Konto:", "lbKonto", cbKonto_);
    lbBank_ = label("&Bank:", "lbBank", cbBank_);
    lbSWIFT_ = label("Kod &SWIFT:", "lbSWIFT", cbSWIFT_);
    btnOK_ = new TFitButton("OK", this);
    btnOK_->setObjectName("btnOK");
    btnCancel_ = new TFitButton("Anuluj", this);
    btnCancel_->setObjectName("btnCancel");
    // Qt lets an auto-default button in a dialog become the default when it gets the focus. With
    // that off, OK's default state follows EditChange, which Confirmed depends on.
    btnOK_->setAutoDefault(false);
    btnCancel_->setAutoDefault(false);
    connect(btnOK_, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnCancel_, &QPushButton::clicked, this, [this] { done(mrCancel); });

    // cbKonto_ is missing here because its own handler calls EditChange and then sets the error
    // mark.
    for (TPullMemo3* memo : {cbNazwa_, cbWaluta_, cbBank_, cbSWIFT_})
        connect(memo, &TPullMemo3::fieldChanged, this, [this] { EditChange(); });
    connect(cbKonto_, &TPullMemo3::fieldChanged, this, [this] { cbKontoChange(); });
    // Noted for the formatter below, which is told whether the latest key was a backspace; a
    // different key sets the flag back to false.
    cbKonto_->SetOnKeyDown([this](int& key, Qt::KeyboardModifiers) { lastKeyBackspace_ = key == Qt::Key_Backspace; });
    cbKonto_->SetOnValidateText([this](TMemo2*, std::string& text) {
        text = util::FormatAccountNumber(text, {.AfterBackspace = lastKeyBackspace_});
    });
    cbWaluta_->SetOnValidateText(
        [](TMemo2*, std::string& text) { text = util::ApplyInputMask(text, util::kCurrencyMask, 0); });
    cbSWIFT_->SetOnValidateText(
        [](TMemo2*, std::string& text) { text = util::ApplyInputMask(text, util::kBicMask, 0); });
    // A half-typed code would fail the check, so the mark goes on entry and the code is judged on
    // leaving.
    connect(cbSWIFT_, &TPullMemo3::entered, this, [this] { cbSWIFT_->SetError(false); });
    connect(cbSWIFT_, &TPullMemo3::exited, this, [this] { CheckSwift(); });

    setTabOrder(cbNazwa_, cbWaluta_);
    setTabOrder(cbWaluta_, cbKonto_);
    setTabOrder(cbKonto_, cbBank_);
    setTabOrder(cbBank_, cbSWIFT_);
    setTabOrder(cbSWIFT_, btnOK_);
    setTabOrder(btnOK_, btnCancel_);
    // Arrange uses the labels, fields and buttons, so it has to come after they are all created.
    Arrange();
    EditChange();
}

TKontoForm::~TKontoForm() = default;

void TKontoForm::Arrange()
{
    // The labels' column is as wide as the widest label; each row as high as
    // its field; the form never smaller than its least client size.
    int labelWidth = 0;
    for (TMyLabel* l : {lbNazwa_, lbWaluta_, lbKonto_, lbBank_, lbSWIFT_}) {
        l->adjustSize();
        labelWidth = std::max(labelWidth, l->width());
    }
    // With a widest label of 60 in a form 370 wide, the fields start at 10 + 60 + 8 = 78 and get
    // 370 - 78 - 10 = 282; the currency is then held to 80 and the SWIFT code to 140.
    const int fieldLeft = kMargin + labelWidth + 8;
    const int fieldWidth = std::max(kClientWidth, width()) - fieldLeft - kMargin;
    int top = kMargin;
    const std::pair<TMyLabel*, TPullMemo3*> rows[] = {
        {lbNazwa_, cbNazwa_}, {lbWaluta_, cbWaluta_}, {lbKonto_, cbKonto_}, {lbBank_, cbBank_}, {lbSWIFT_, cbSWIFT_}};
    for (const auto& [l, memo] : rows) {
        const int w = memo == cbWaluta_  ? std::min(fieldWidth, 80)
                      : memo == cbSWIFT_ ? std::min(fieldWidth, 140)
                                         : fieldWidth;
        memo->setGeometry(fieldLeft, top, w, memo->height());
        // Centres the label on its field: heights of 21 and 15 give an offset of 3. A label taller
        // than its field stays at the top of the row.
        l->move(kMargin, top + std::max(0, (memo->height() - l->height()) / 2));
        top += std::max(memo->height(), l->height()) + kRowGap;
    }
    btnOK_->adjustSize();
    btnCancel_->adjustSize();
    const int buttonWidth = std::max({75, btnOK_->sizeHint().width(), btnCancel_->sizeHint().width()});
    const int buttonHeight = std::max({27, btnOK_->sizeHint().height(), btnCancel_->sizeHint().height()});
    top += 4;
    const int right = std::max(kClientWidth, width()) - kMargin;
    btnCancel_->setGeometry(right - buttonWidth, top, buttonWidth, buttonHeight);
    btnOK_->setGeometry(right - 2 * buttonWidth - 6, top, buttonWidth, buttonHeight);
    const QSize least(kClientWidth, std::max(kClientHeight, top + buttonHeight + kMargin));
    setMinimumSize(least);
    // Resizing leads back here through resizeEvent; that second pass finds the form large enough
    // and stops.
    if (width() < least.width() || height() < least.height())
        resize(std::max(width(), least.width()), std::max(height(), least.height()));
}

void TKontoForm::resizeEvent(QResizeEvent* event)
{
    TMyForm::resizeEvent(event);
    Arrange();
}

// The name and the bank lose their outer blanks; the other three texts are taken as the fields
// hold them.
void TKontoForm::ToAccount()
{
    account_.Number = cbKonto_->GetText();
    account_.Name = util::Trim(cbNazwa_->GetText());
    account_.Currency = cbWaluta_->GetText();
    account_.Bank = util::Trim(cbBank_->GetText());
    account_.SWIFT = cbSWIFT_->GetText();
}

void TKontoForm::ToControls()
{
    // SetText can raise fieldChanged. Without the flag, filling the number would run ToAccount and
    // overwrite the name, currency, bank and SWIFT code still waiting in account_ with the old
    // field texts. The earlier value is put back, not plain false, so a nested call does not end
    // an outer load.
    const bool wasLoading = loading_;
    loading_ = true;
    cbKonto_->SetText(account_.Number);
    cbNazwa_->SetText(account_.Name);
    cbWaluta_->SetText(account_.Currency);
    cbBank_->SetText(account_.Bank);
    cbSWIFT_->SetText(account_.SWIFT);
    loading_ = wasLoading;
    EditChange();
    cbKonto_->SetError(!account_.IsValidNumber({.Verify = true}));
}

void TKontoForm::EditChange()
{
    if (!loading_)
        ToAccount();
    // Verify is left out here: a number of the right form that fails its check digits is marked,
    // but can still be confirmed.
    btnOK_->setDefault(model::TKonto::IsValidNumber(cbKonto_->GetText(), {}));
}

void TKontoForm::cbKontoChange()
{
    EditChange();
    cbKonto_->SetError(!model::TKonto::IsValidNumber(cbKonto_->GetText(), {.Verify = true}));
}

void TKontoForm::CheckSwift()
{
    const std::string code = cbSWIFT_->GetText();
    cbSWIFT_->SetError(!code.empty() && !util::IsValidBic(code));
}

void TKontoForm::LoadAccount(const model::TKonto& source)
{
    account_.AssignFields(source, model::TKontaLista());
    ToControls();
    if (TMemUtils* mem = MemUtils())
        mem->ResetMems(this, TMemoSelection::msChildren);
    // The field was filled without the user leaving it, so the check that otherwise runs on exit
    // is called here.
    CheckSwift();
}

void TKontoForm::SaveAccount(model::TKonto& target)
{
    target.AssignFields(account_, model::TKontaLista());
    if (TMemUtils* mem = MemUtils())
        mem->SaveMems(this, TMemoSelection::msChildren);
}

// OK closes the dialog even with an incomplete number, so the result alone is not enough.
bool TKontoForm::Confirmed() const { return result() == mrOk && btnOK_->isDefault(); }

}  // namespace orv::controls
