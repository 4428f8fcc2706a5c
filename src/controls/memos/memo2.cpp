/*
 * Completes typed or pasted text from the remembered entries and applies case rules, validation
 * and reserved character replacement. KeyPress and insertFromMimeData only find a matching entry
 * and leave the prefix in completionPrefix_; Change then builds the completed text, selects the
 * added part and clears the prefix. internalChange_ makes Change return at once while the class
 * edits its own text.
 */
#include "controls/memos/memo2.h"

#include "controls/text/qt_text.h"
#include "controls/text/small_conversions.h"
#include "util/list_routines/string_list_routines.h"
#include "util/text/locale_compare.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace orv::controls {

namespace {

// Selection positions count shown characters, so lengths are measured after conversion rather than
// on the stored string.
int ShownLength(const std::string& text) { return static_cast<int>(TDFWMemoes::ToShownText(text).size()); }

}  // namespace

TMemo2::TMemo2(QWidget* parent) : TFitMemo(parent)
{
    SetWantReturns(false);
    items_.SetOnChange([this] { ItemsChanged(); });
    resize(width(), OneLineHeight(23));
}

void TMemo2::DoValidateText(std::string& text)
{
    if (OnValidateText)
        OnValidateText(this, text);
}

void TMemo2::SetTextHeld(const std::string& text)
{
    const QScopedValueRollback<bool> internal(internalChange_, true);
    const QScopedValueRollback<bool> setting(settingText_, true);
    // Editing through a cursor keeps the undo history, which setPlainText would clear.
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(ToShownText(text));
}

void TMemo2::ApplyCase(std::string& text) const
{
    if (upperCaseFirst_ && !text.empty())
        text[0] = util::AnsiUpperChar(text[0]);
    if (upperCaseAll_)
        text = util::AnsiUpperCase(text);
}

void TMemo2::KeyPress(char& key)
{
    if (!WantReturns() && (key == '\r' || key == '\n'))
        key = 0;
    if (key != 0 && ((upperCaseFirst_ && WholeTextSelected()) || upperCaseAll_))
        key = util::AnsiUpperChar(key);
    completionPrefix_.clear();
    if (key != 0 && complete_ && static_cast<unsigned char>(key) >= 32) {
        const QString shown = toPlainText();
        // Completion is tried only when the caret or selection reaches the end of the text. After
        // "prof" is completed to "profit" with "it" selected, typing "i" still qualifies and gives
        // the prefix "profi".
        if (SelStart() + SelLength() == shown.size() || shown.isEmpty()) {
            std::string prefix = FromShownText(shown.left(SelStart())) + key;
            const size_t typed = prefix.size();
            DoValidateText(prefix);
            if (prefix.size() < typed) {
                key = 0;  // the validator refused the key
            } else {
                const int index = util::IndexOfPrefix(prefix, items_, 0);
                if (index >= 0 && CanHoldText(items_[index])) {
                    completionPrefix_ = prefix;
                    // The key is consumed because Change inserts the whole completed text, typed
                    // character included.
                    key = 0;
                    Change();
                }
            }
        }
    }
    if (key != 0)
        TFitMemo::KeyPress(key);
}

void TMemo2::Change()
{
    if (internalChange_)
        return;
    const int index = complete_ && !completionPrefix_.empty() ? util::IndexOfPrefix(completionPrefix_, items_, 0) : -1;
    if (index >= 0) {
        // The typed part keeps its own spelling; only the rest comes from the entry.
        std::string completed = completionPrefix_ + items_[index].substr(completionPrefix_.size());
        ApplyCase(completed);
        DoValidateText(completed);
        completed = ReplaceReservedChars(completed);
        SetTextHeld(completed);
        // Validation may shorten the text below the prefix. For "prof" and "profit" the selection
        // starts at 4 and covers 2; if only 3 characters remain, it starts at 3 and is empty.
        const int start = std::min(ShownLength(completionPrefix_), ShownLength(completed));
        SetSelection(start, ShownLength(completed) - start);
    } else {
        const std::string text = WindowText();
        if (!text.empty()) {
            std::string changed = text;
            if (upperCaseFirst_ || upperCaseAll_ || OnValidateText) {
                ApplyCase(changed);
                DoValidateText(changed);
            }
            changed = ReplaceReservedChars(changed);
            if (changed != text) {
                // Read before SetTextHeld moves the caret. If 5 characters become 7, a caret at 3
                // goes to 5; when the text shrinks, growth is 0.
                const int caret = textCursor().position();
                const int growth = std::max(0, ShownLength(changed) - ShownLength(text));
                SetTextHeld(changed);
                SetSelection(caret + growth, 0);
            }
        }
    }
    completionPrefix_.clear();
    TFitMemo::Change();
}

void TMemo2::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete || event->matches(QKeySequence::Cut)) {
        {
            // Holds Change back until the deletion is finished. It then runs once below with no
            // prefix set, so deleted text is not completed again.
            const QScopedValueRollback<bool> internal(internalChange_, true);
            TFitMemo::keyPressEvent(event);
        }
        FitHeight();
        Change();
        return;
    }
    TFitMemo::keyPressEvent(event);
}

void TMemo2::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText() || isReadOnly())
        return;
    std::string text = FromQString(source->text());
    if (!WantReturns()) {
        // Holds the text as pasted, before control characters become blanks, just while the
        // validator runs.
        pastedText_ = text;
        text = ControlCharsToSpaces(text);
    }
    if (upperCaseFirst_ && !text.empty() && WholeTextSelected())
        text[0] = util::AnsiUpperChar(text[0]);
    if (upperCaseAll_)
        text = util::AnsiUpperCase(text);
    DoValidateText(text);
    pastedText_.clear();
    if (complete_ && !text.empty() && WholeTextSelected()) {
        // The change that follows the paste completes the text.
        const int index = util::IndexOfPrefix(text, items_, 0);
        // An entry no longer than the pasted text has nothing to add, so the paste goes in as it
        // is.
        if (index >= 0 && items_[index].size() > text.size() && CanHoldText(items_[index])) {
            SetTextHeld({});
            completionPrefix_ = text;
        }
    }
    PasteText(text);
    // PasteText may refuse the text, and a prefix left behind would then complete some later
    // change.
    completionPrefix_.clear();
}

}  // namespace orv::controls
