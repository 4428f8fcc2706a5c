#pragma once

// TMemo2: the memo under the kit's text fields.  It completes the typed text
// from its suggestion list Items (the remembered entries of TMemMemo),
// upper-cases the first letter or the whole text, lets the owner validate
// every new text (OnValidateText), turns pasted text into one line unless
// Enter makes new lines (WantReturns, off here), and keeps the bytes 0x95 to
// 0x9A, the separators of packed records, out of its text.
//
// Completion: a key typed at the end of the text (or over a selection that
// reaches the end) that makes the text the beginning of an entry (ignoring
// case) writes the whole entry, the typed characters keeping their case,
// with the completed rest selected; typing on replaces the rest.

#include "controls/memos/fit_memo.h"
#include "util/lists/string_list.h"
#include "util/text/text_helpers.h"

#include <functional>
#include <string>
#include <string_view>

namespace orv::controls {

class TMemo2;

// May rewrite or shorten any new text of the memo.
using TValidateTextEvent = std::function<void(TMemo2* sender, std::string& text)>;

// No text field may put a record separator into a record: new texts pass
// through util::ReplaceReservedChars (util/text/text_helpers.h).
using util::ReplaceReservedChars;

class TMemo2 : public TFitMemo {
    Q_OBJECT

public:
    explicit TMemo2(QWidget* parent = nullptr);

    // Suggestions and remembered entries, newest first.
    const util::TStringList& Items() const { return items_; }
    util::TStringList& Items() { return items_; }
    // Copies the strings (and objects) of the list.
    void SetItems(const util::TStringList& items) { items_.Assign(items); }

    bool Complete() const { return complete_; }
    void SetComplete(bool on) { complete_ = on; }
    bool UpperCaseFirst() const { return upperCaseFirst_; }
    void SetUpperCaseFirst(bool on) { upperCaseFirst_ = on; }
    bool UpperCaseAll() const { return upperCaseAll_; }
    void SetUpperCaseAll(bool on) { upperCaseAll_ = on; }

    TValidateTextEvent OnValidateText;
    // While a paste without WantReturns is validated: the pasted text as it
    // was before its line ends became blanks.
    const std::string& PastedText() const { return pastedText_; }
    // Set while the memo writes a text of its own.
    bool SettingText() const { return settingText_; }

protected:
    // Runs after every change of Items; empty here.
    virtual void ItemsChanged() {}
    void DoValidateText(std::string& text);
    // Writes the window text with InternalChange and SettingText held.
    void SetTextHeld(const std::string& text);

    void KeyPress(char& key) override;
    void Change() override;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void ApplyCase(std::string& text) const;

    bool complete_ = true;
    bool upperCaseFirst_ = true;
    bool upperCaseAll_ = false;
    // Set while the memo changes its own text: Change does nothing.
    bool internalChange_ = false;
    bool settingText_ = false;
    // The typed part of a text being completed.
    std::string completionPrefix_;
    std::string pastedText_;
};

}  // namespace orv::controls
