#pragma once

// TKontaktyMemo: the contact field of a company or employee card.  The card
// keeps its contacts as "type=value" lines (model/contact_lines.h); the
// field itself is a drop-down memo holding the current type, and the value
// field beside it (Edit) shows and edits that type's value.  Typing a value
// sets the type's line and moves it to the front; clearing it deletes the
// line.
//
// The drop-down is a menu of the types, each followed by its value where
// the card has one; clicking a value calls a telephone number, writes an
// e-mail or opens a web address through the desktop (the program launcher
// of platform/process_launcher.h, which tests replace).  The types a new
// card offers come from one list shared by all contact fields (TypesForNew),
// which the menu's check item extends; a type the user leaves the field on
// moves to the front of that list.

#include "controls/dropdown/pull_down_memo3.h"
#include "util/lists/string_list.h"

#include <functional>
#include <memory>
#include <string>

namespace orv::controls {

class TMyPopupMenu;

class TKontaktyMemo : public TPullDownMemo3 {
    Q_OBJECT

public:
    explicit TKontaktyMemo(QWidget* parent = nullptr);

    // The value field (not owned): it keeps the case of what is typed and
    // shows no arrow.
    TPullMemo3* Edit() const { return edit_; }
    void SetEdit(TPullMemo3* edit);
    // The empty value field shows an example of the expected value.
    bool ShowPrompt() const { return showPrompt_; }
    void SetShowPrompt(bool on);

    // The card's contact lines; a change made here shows in the field.
    const util::TStringList& Contacts() const { return contacts_; }
    util::TStringList& Contacts() { return contacts_; }
    // The card's lines copied in; the field shows the first type (or the
    // first shared type for a card without contacts).
    void SetContacts(const util::TStringList& lines);
    // The types offered to every card (not owned).
    util::TStringList* TypesForNew() const { return typesForNew_; }
    void SetTypesForNew(util::TStringList* types) { typesForNew_ = types; }

signals:
    // A type or value changed.
    void changed();

public:
    // The name of the party a call or e-mail goes to.
    std::function<std::string()> OnOdbiorca;

    // The drop-down menu as the field shows it; the caller owns it.
    std::unique_ptr<TMyPopupMenu> CreateMenu();
    // Calls, writes to or opens the value of a type; a value without a
    // usable link does nothing.
    void OpenContact(const std::string& type, const std::string& value);

    void SetFocusedLook(bool focused) override;

protected:
    void FillList() override;

private:
    std::string CurrentType() const { return GetText(); }
    void ContactsChanged();
    void TypeChange();
    void ValueChange();
    void MoveTypeToFront();
    void ToggleTypeForNew(bool wasChecked);
    void UpdatePrompt();

    util::TStringList contacts_;
    TPullMemo3* edit_ = nullptr;
    util::TStringList* typesForNew_ = nullptr;
    bool showPrompt_ = false;
    bool editUpdating_ = false;
    bool valueUpdating_ = false;
    bool contactsUpdating_ = false;
};

}  // namespace orv::controls
