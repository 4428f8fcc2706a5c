/*
 * Holds a text-matching function and the modeless window that gathers its arguments. The window
 * does no searching itself: its find button only emits findRequested(), and the receiver can read
 * FindText() and Options() and hand them to MatchesFindText. Text changes between QString and the
 * program's std::string in FindText() and SetFindText().
 */
#include "controls/forms/find_dialog.h"

#include "controls/buttons/fit_button.h"
#include "controls/buttons/my_check_box.h"
#include "controls/labels/my_label.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "util/text/locale_compare.h"

#include <QBoxLayout>
#include <QLineEdit>

namespace orv::controls {

using namespace orv::literals;

namespace {

bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool MatchesFindText(const std::string& text, const std::string& findText, TFindOptions options)
{
    // std::string::find reports an empty needle at position 0 of any text, so it is turned away
    // first.
    if (findText.empty())
        return false;
    const std::string haystack = options.MatchCase ? text : util::AnsiLowerCase(text);
    const std::string needle = options.MatchCase ? findText : util::AnsiLowerCase(findText);
    // A hit refused by the whole-word test does not end the search. Looking for "cat" in "xcat
    // cat", the hit at 1 fails because of the "x" and the one at 5 is accepted.
    for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) {
        if (!options.WholeWord)
            return true;
        const std::size_t end = at + needle.size();
        const bool freeBefore = at == 0 || !IsAsciiAlnum(haystack[at - 1]);
        const bool freeAfter = end >= haystack.size() || !IsAsciiAlnum(haystack[end]);
        if (freeBefore && freeAfter)
            return true;
    }
    return false;
}

TFindDialog::TFindDialog(QWidget* parent) : TMyForm(parent)
{
    setObjectName(QStringLiteral("fd"));
    setWindowTitle(ToQString("Znajdź"_w));
    setModal(false);
    auto* label = new TMyLabel("&Znajdź:"_w, this);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("edFindText"));
    label->SetFocusControl(edit_);
    wholeWord_ = new TMyCheckBox("Uwzględniaj tylko całe &wyrazy"_w, this);
    wholeWord_->setObjectName(QStringLiteral("cxWholeWord"));
    matchCase_ = new TMyCheckBox("Uwzględniaj wielkość &liter"_w, this);
    matchCase_->setObjectName(QStringLiteral("cxMatchCase"));
    find_ = new TFitButton("Znajdź &następny"_w, this);
    find_->setObjectName(QStringLiteral("btnFindNext"));
    find_->setDefault(true);
    // The field starts empty; the textChanged handler below enables the button as soon as there is
    // text.
    find_->setEnabled(false);
    auto* cancel = new TFitButton("Anuluj", this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    for (TFitButton* button : {find_, cancel})
        button->setMinimumSize(83, 27);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(edit_, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(row);
    left->addWidget(wholeWord_);
    left->addWidget(matchCase_);
    left->addStretch(1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(find_);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    // textChanged, unlike textEdited, also fires for setText, so SetFindText updates the button
    // too.
    connect(edit_, &QLineEdit::textChanged, this, [this] { find_->setEnabled(!edit_->text().isEmpty()); });
    connect(find_, &QPushButton::clicked, this, [this] { emit findRequested(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::string TFindDialog::FindText() const { return FromQString(edit_->text()); }

void TFindDialog::SetFindText(const std::string& text) { edit_->setText(ToQString(text)); }

TFindOptions TFindDialog::Options() const
{
    return {.MatchCase = matchCase_->isChecked(), .WholeWord = wholeWord_->isChecked()};
}

void TFindDialog::SetOptions(TFindOptions options)
{
    matchCase_->setChecked(options.MatchCase);
    wholeWord_->setChecked(options.WholeWord);
}

void TFindDialog::Execute()
{
    show();
    raise();
    activateWindow();
    // With the old text selected, typing replaces it at once.
    edit_->selectAll();
    edit_->setFocus();
}

}  // namespace orv::controls
