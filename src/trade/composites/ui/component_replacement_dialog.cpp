/*
 * Builds the dialog that asks how far a component replacement is to be recorded and turns its
 * boxes into an answer. The question decides which boxes can be used and how they start; Answer
 * reads them back once the dialog has closed. AskComponentReplacement runs the whole round:
 * construct, exec, read.
 */
#include "trade/composites/ui/component_replacement_dialog.h"

#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/labels/my_label.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"

#include <QBoxLayout>

namespace orv::trade::ui {

using namespace orv::literals;

// The child widgets get the dialog as parent, so Qt deletes them with it.
TZmianaSkladnika::TZmianaSkladnika(const ReplacementQuestion& question, QWidget* parent) : TMyForm(parent)
{
    setObjectName(QStringLiteral("ZmianaSkladnika"));
    setWindowTitle(controls::ToQString("Zamiana składnika"_w));
    // A single border and the system menu only.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    auto* label = new controls::TMyLabel("Zapisz zamianę składnika:"_w, this);
    label->setObjectName(QStringLiteral("lbZapisz"));
    cxOdb_ = new controls::TMyCheckBox("Zapisz tylko w &odbiorcy"_w, this);
    cxOdb_->setObjectName(QStringLiteral("cxOdb"));
    cxFold_ = new controls::TMyCheckBox("Zapisz w całym &folderze"_w, this);
    cxFold_->setObjectName(QStringLiteral("cxFold"));
    cxNiePokazuj_ = new controls::TMyCheckBox("&Nie pokazuj tego okna ponownie"_w, this);
    cxNiePokazuj_->setObjectName(QStringLiteral("cxNiePokazuj"));
    btnOK_ = new controls::TFitButton("OK", this);
    btnOK_->setObjectName(QStringLiteral("btnOK"));
    // Enter confirms the dialog through this button.
    btnOK_->setDefault(true);
    btnAnuluj_ = new controls::TFitButton("Anuluj", this);
    btnAnuluj_->setObjectName(QStringLiteral("btnAnuluj"));
    for (controls::TFitButton* button : {btnOK_, btnAnuluj_})
        button->setMinimumSize(83, 27);

    // A box that cannot be used also starts unchecked, so it does not show a choice that Answer
    // would drop.
    cxOdb_->setEnabled(question.RecipientEnabled);
    cxOdb_->setChecked(question.RecipientEnabled && question.RecipientChecked);
    cxFold_->setEnabled(question.FolderEnabled);
    cxFold_->setChecked(question.FolderEnabled && question.FolderChecked);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK_);
    buttons->addWidget(btnAnuluj_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(label);
    layout->addSpacing(4);
    layout->addWidget(cxOdb_);
    layout->addWidget(cxFold_);
    layout->addSpacing(8);
    layout->addWidget(cxNiePokazuj_);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // Ties the window to the layout's size hint, so it fits its texts and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnuluj_, &QPushButton::clicked, this, &QDialog::reject);
}

// Filled in the same way after a cancel, so the caller has to look at Ok before using the choices.
// A disabled box counts as unchecked even if it was ticked through its accessor.
ReplacementAnswer TZmianaSkladnika::Answer(bool ok) const
{
    return {.Ok = ok,
            .ForRecipient = cxOdb_->isEnabled() && cxOdb_->isChecked(),
            .ForFolder = cxFold_->isEnabled() && cxFold_->isChecked(),
            .DontShowAgain = cxNiePokazuj_->isChecked()};
}

ReplacementAnswer AskComponentReplacement(const ReplacementQuestion& question, QWidget* parent)
{
    // Lives on the stack beyond exec, which only hides the window, so the boxes can still be read
    // afterwards. Closing the window or pressing Esc rejects it, just like Anuluj.
    TZmianaSkladnika dialog(question, parent);
    const bool ok = dialog.exec() == QDialog::Accepted;
    return dialog.Answer(ok);
}

}  // namespace orv::trade::ui
