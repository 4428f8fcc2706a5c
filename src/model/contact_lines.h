#pragma once

// The contact lines of a company or employee card: one line per contact
// type, "type=value" (the type is the text before the first "="), each type
// at most once, the most recently used type first.  Here the routines that
// read such a list for printouts, search and the first e-mail or telephone,
// the changes the contact field makes to it, and the choice of what a
// clicked value opens.

#include "util/lists/string_list.h"

#include <string>
#include <string_view>

namespace orv::model {

// The first "mailto:" link that the value of a line gives (prefix
// included; a line without "=" is read whole); '' when none gives one.
std::string FindMailtoLink(const util::TStringList& lines);
// The first whole line (type, "=" and value) holding at least 7 digits;
// '' when none.
std::string FindPhoneLine(const util::TStringList& lines);
// The lines with a non-blank value, two to a line: "type:   value" entries
// with six blanks between them and CR LF after every second one; with html
// the texts escaped, no-break spaces in the gaps, the links of the values
// made clickable and "<br/>" as the line break.
std::string ContactsAsText(const util::TStringList& lines, bool html);
// The trimmed non-empty lines joined by sep.
std::string JoinNonEmptyLines(const util::TStringList& lines, std::string_view sep);
// Every "=" made a tab: "type<TAB>value" lines for the search texts.
std::string ContactsToTabText(std::string_view text);

// Sets the value of the type: a non-empty value changes the type's line or
// appends one; an empty value deletes it.
void SetContactValue(util::TStringList& lines, std::string_view type, std::string_view value);
// Moves the line of the type to the front; nothing when it is absent or
// first already.  True when it moved.
bool MoveContactToFront(util::TStringList& lines, std::string_view type);
// The position of exactly this text in the list (case counts); -1 when none.
[[nodiscard]] int FindExactString(const util::TStringList& list, std::string_view s);
// A type as the user may write it: every "=" becomes "-".
std::string CleanContactType(std::string_view type);

// The "tel:" address of a telephone number: blanks dropped, digits, "+",
// "-", ".", "(", ")" and "*" kept, anything else percent-encoded (UTF-8).
std::string TelephoneUrl(std::string_view number);

// What a contact value opens when it is clicked.
enum class ContactAction {
    kNone,    // a text without a usable link
    kCall,    // a telephone number
    kMail,    // an e-mail address
    kBrowse,  // any other link (a web address)
};
struct ContactTarget {
    ContactAction action = ContactAction::kNone;
    // The number as typed, the bare e-mail address, or the link.
    std::string address;
};
// A value without a Latin letter is a telephone number; otherwise its best
// link decides: a "mailto:" link an e-mail address, anything else a link to
// open.
[[nodiscard]] ContactTarget FindContactTarget(std::string_view value);

}  // namespace orv::model
