/*
 * Builds a dialog around an RrDetails value: the constructor copies the value into the input
 * fields, the user edits them, and Details() reads them back. Nothing is cached between the two,
 * so Details() gives what the fields hold at the moment of the call, whichever button closed the
 * dialog. The caller learns the outcome from the dialog's result, which has three values and not
 * the usual two.
 */
#include "trade/orders/ui/rr_form.h"

#include "controls/fields/my_calc.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/memos/memo2.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv::trade::ui {

using namespace orv::literals;

namespace {

controls::TMemo2* Memo(QWidget* parent, const char* name)
{
    // The memo is held to the height of one line and does not wrap, so it serves as a single-line
    // field. The parent owns it and deletes it.
    auto* memo = new controls::TMemo2(parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->SetWordWrap(false);
    memo->setFixedHeight(memo->OneLineHeight(23));
    memo->setMinimumWidth(160);
    return memo;
}

}  // namespace

TRRForm::TRRForm(const RrDetails& details, QWidget* parent) : QDialog(parent)
{
    setObjectName("RRForm");
    setWindowTitle(controls::ToQString("Faktura RR"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    cbSeriaDowodu_ = Memo(this, "cbSeriaDowodu");
    cbSeriaDowodu_->SetUpperCaseAll(true);
    cbNumerDowodu_ = Memo(this, "cbNumerDowodu");
    cbNumerDowodu_->SetUpperCaseAll(true);
    edWydanyDnia_ = new controls::TMyDateTimePicker(this);
    edWydanyDnia_->setObjectName("edWydanyDnia");
    cbWydanyPrzez_ = Memo(this, "cbWydanyPrzez");
    cbWydanyPrzez_->RememberAs("wydprz");
    edStawkaZwrotu_ = new controls::TMyCalc(this);
    edStawkaZwrotu_->setObjectName("edStawkaZwrotu");
    edStawkaZwrotu_->SetDisplayFormat(",0.##%");
    form->addRow(controls::ToQString("Seria dowodu:"), cbSeriaDowodu_);
    form->addRow(controls::ToQString("Nr dowodu:"), cbNumerDowodu_);
    form->addRow(controls::ToQString("Wydany dnia:"), edWydanyDnia_);
    form->addRow(controls::ToQString("Wydany przez:"), cbWydanyPrzez_);
    form->addRow(controls::ToQString("Stawka zwrotu:"), edStawkaZwrotu_);
    layout->addLayout(form);
    cxFakturaRR_ = new QCheckBox(controls::ToQString("Faktura RR"), this);
    cxFakturaRR_->setObjectName("cxFakturaRR");
    // The box starts checked whatever the details hold, so a plain OK ends in Accepted.
    cxFakturaRR_->setChecked(true);
    layout->addWidget(cxFakturaRR_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK_ = new QPushButton("OK", this);
    btnOK_->setObjectName("btnOK");
    btnOK_->setDefault(true);
    btnCancel_ = new QPushButton("Anuluj", this);
    btnCancel_->setObjectName("btnCancel");
    buttons->addWidget(btnOK_);
    buttons->addWidget(btnCancel_);
    layout->addLayout(buttons);
    connect(btnOK_, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);

    cbSeriaDowodu_->SetWindowText(details.Farmer.Series);
    cbNumerDowodu_->SetWindowText(details.Farmer.Number);
    edWydanyDnia_->SetDate(details.Farmer.Date);
    cbWydanyPrzez_->SetWindowText(details.Farmer.IssuedBy);
    edStawkaZwrotu_->SetValue(details.RefundRate);
}

// kNotRr is 2, beside Rejected 0 and Accepted 1, so a caller must compare the result with
// Accepted: a test for non-zero would take an unchecked box for a checked one. For 2, done() emits
// finished() but neither accepted() nor rejected().
void TRRForm::btnOKClick() { done(cxFakturaRR_->isChecked() ? QDialog::Accepted : kNotRr); }

RrDetails TRRForm::Details() const
{
    return {.Farmer = {.Series = cbSeriaDowodu_->Text(),
                       .Number = cbNumerDowodu_->Text(),
                       .Date = edWydanyDnia_->Date(),
                       .IssuedBy = cbWydanyPrzez_->Text()},
            .RefundRate = edStawkaZwrotu_->Value()};
}

}  // namespace orv::trade::ui
