/*
 * Puts a NumberQuestion before the user as a small dialog and hands back the number typed, or
 * nothing when the answer is not confirmed. The numbering scheme the question points to lays out
 * the fields, composes the number and reports edits; the dialog hooks into it in the constructor
 * and lets go of it in the destructor. An edit leads through EditChange to MayConfirm, which
 * decides on the OK button and is asked again at the click and after the dialog closes.
 */
#include "trade/editor/ui/frames/number_window.h"

#include "controls/dropdown/pull_memo3.h"
#include "controls/fields/numbering_editors.h"
#include "controls/forms/my_form.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_room.h"
#include "model/document_kinds.h"
#include "platform/win1250.h"
#include "util/lists/string_list.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace orv::trade::ui {

using namespace orv::literals;

namespace {

// The corrections' header store: a number another correction holds is
// refused at once.
constexpr std::string_view kCorrectionsStore = "kor";

}  // namespace

NumberQuestion ChangeNumberQuestion(model::SectionCode kind, std::string_view currentNumber)
{
    NumberQuestion question;
    question.Caption = "Zmień numer"_w;
    std::string word = model::DocumentKindName(kind, model::kGenitive);
    // The kind's name stands in mid-sentence, so it starts small; an empty name must not be
    // indexed and leaves "Podaj nowy numer :".
    if (!word.empty())
        word[0] = util::AnsiLowerChar(word[0]);
    question.Prompt = "Podaj nowy numer " + word + ":";
    // A purchase keyed as a repeated one ("Powtórzenie" and a no-break
    // space before its number) offers the number alone.
    question.Number = util::ReplaceAll(model::CardNameBase(currentNumber), "Powtórzenie"_w + "\xA0", "");
    // Scheme is not set here: until a caller sets it, the window has no fields and Number() gives
    // this text back unchanged.
    return question;
}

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
        // QRect::right() is the last pixel inside, hence the + 1: fields ending at pixel 299 need
        // a width of 300.
        pnlNr_->setMinimumSize(std::max(279, fields.right() + 1), std::max(23, fields.bottom() + 1));
        question_.Scheme->FillEditors(question_.Number);
        // Hooked up after the filling, so the fill does not call back into a half-built window;
        // the EditChange() below sets the first state of OK.
        question_.Scheme->SetOnChange([this](model::TNumeracja&) { EditChange(); });
    }
    controls::HoldLayoutSize(this);
    EditChange();
}

TNowy::~TNowy()
{
    // The callback holds this window's pointer, so it goes first. The clearing runs here because
    // Qt deletes the child widgets only after this body.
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
    // Without a scheme there is nothing to complete or compare, so any text will do and the store
    // is not asked.
    if (!question_.Scheme)
        return !question_.Number.empty();
    if (!question_.Scheme->IsComplete(""))
        return false;
    const std::string number = Number();
    if (changeMode_ && number == numberBefore_)
        return false;
    if (!question_.Store)
        return true;
    // A clash with another document of a kind other than corrections is
    // asked about when the document is saved.
    if (changeMode_ && question_.Store->FileName() != kCorrectionsStore)
        return true;
    util::TStringList keys;
    // The section names are read anew at each check that gets this far, so at an edit too; an
    // empty answer from the search means the number is free.
    question_.Store->ReadSections(keys);
    return question_.Scheme->FindDuplicateNumber(number, keys, 0, "", false).empty();
}

void TNowy::SetChangeMode(std::string numberBefore)
{
    // Both fields are set before EditChange(), as the constructor judged OK by the rules for a new
    // document.
    changeMode_ = true;
    numberBefore_ = std::move(numberBefore);
    EditChange();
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
    // Focus waits for the event loop, when the window is already shown; with this as context the
    // call is dropped if the window is gone by then.
    if (question_.Scheme)
        QTimer::singleShot(0, this, [this] { question_.Scheme->FocusFirstEmpty(); });
}

std::optional<std::string> NumberWindowConfirmation::TryConfirmNumber(const NumberQuestion& question)
{
    TNowy window(question, parent_);
    // The number is composed while the window lives, since its destructor clears the scheme's
    // editors.
    if (window.exec() != QDialog::Accepted || !window.MayConfirm())
        return std::nullopt;
    return window.Number();
}

}  // namespace orv::trade::ui
