/*
 * Puts the number question in a modal dialog whose input fields are the numbering scheme's own
 * editors. The constructor has the scheme lay them into a panel, fills them from the offered
 * number and hooks their change callback; the destructor undoes the hook. MayConfirm is the single
 * test behind the state of the OK button, the click on it and the final answer.
 */
#include "trade/editor/ui/number_window.h"

#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/numbering_editors.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "util/lists/string_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace orv::trade::ui {

TNowy::TNowy(const NumberQuestion& question, QWidget* parent) : QDialog(parent), question_(question)
{
    setObjectName("Nowy");
    setWindowTitle(controls::ToQString(question.Caption));
    auto* layout = new QVBoxLayout(this);
    LabelPolecenie_ = new QLabel(controls::ToQString(question.Prompt), this);
    LabelPolecenie_->setObjectName("LabelPolecenie");
    controls::KeepTextRoom(LabelPolecenie_);
    layout->addWidget(LabelPolecenie_);
    pnlNr_ = new QWidget(this);
    pnlNr_->setObjectName("pnlNr");
    pnlNr_->setMinimumSize(279, 23);
    layout->addWidget(pnlNr_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnOk_ = new QPushButton("OK", this);
    BtnOk_->setObjectName("BtnOk");
    BtnAnuluj_ = new QPushButton("Anuluj", this);
    BtnAnuluj_->setObjectName("BtnAnuluj");
    buttons->addWidget(BtnOk_);
    buttons->addWidget(BtnAnuluj_);
    layout->addLayout(buttons);
    setMinimumSize(295, 96);
    connect(BtnOk_, &QPushButton::clicked, this, [this] {
        if (MayConfirm())
            accept();
    });
    connect(BtnAnuluj_, &QPushButton::clicked, this, &QDialog::reject);

    if (question_.Scheme) {
        QWidget* first = controls::LayoutEditors(*question_.Scheme, pnlNr_, 23);
        LabelPolecenie_->setBuddy(first);
        // The fields may need more room than the panel's least size.
        const QRect fields = pnlNr_->childrenRect();
        // QRect::right() and bottom() name the last pixel inside, hence the + 1: fields ending at
        // x = 299 need a width of 300.
        pnlNr_->setMinimumSize(std::max(279, fields.right() + 1), std::max(23, fields.bottom() + 1));
        question_.Scheme->FillEditors(question_.Number);
        // Hooked after the fill, so filling the fields does not reach EditChange; the call below
        // sets the button's first state.
        question_.Scheme->SetOnChange([this](model::TNumeracja&) { EditChange(); });
    }
    EditChange();
}

TNowy::~TNowy()
{
    // The callback captures this window, so it is removed before ClearEditors. Both run while the
    // editor widgets still exist, as the base class deletes child widgets after this body.
    if (question_.Scheme) {
        question_.Scheme->SetOnChange({});
        question_.Scheme->ClearEditors();
    }
}

std::string TNowy::Number() const
{
    return question_.Scheme ? question_.Scheme->ComposeFromEditors() : question_.Number;
}

bool TNowy::MayConfirm() const
{
    if (!question_.Scheme)
        return !question_.Number.empty();
    if (!question_.Scheme->IsComplete(""))
        return false;
    if (!question_.Store)
        return true;
    // The section names are read again on every call, so each edit is compared with the store's
    // present content.
    util::TStringList keys;
    question_.Store->ReadSections(keys);
    return question_.Scheme->FindDuplicateNumber(Number(), keys, 0, "", false).empty();
}

void TNowy::EditChange()
{
    // Enter confirms only a number that may be confirmed.
    const bool may = MayConfirm();
    BtnOk_->setEnabled(may);
    BtnOk_->setDefault(may);
}

void TNowy::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The zero timer moves the focus once control is back in the event loop; bound to this window,
    // it lapses if the window is destroyed first.
    if (question_.Scheme)
        QTimer::singleShot(0, this, [this] { question_.Scheme->FocusFirstEmpty(); });
}

std::optional<std::string> NumberWindowConfirmation::TryConfirmNumber(const NumberQuestion& question)
{
    TNowy window(question, parent_);
    // Acceptance alone is not enough: the fields are tested once more, and a failure gives the
    // same empty answer as Anuluj.
    if (window.exec() != QDialog::Accepted || !window.MayConfirm())
        return std::nullopt;
    return window.Number();
}

}  // namespace orv::trade::ui
