#pragma once

// The Polish vocabulary of the section codes (section_codes.h): the name of a
// kind in the grammatical form a message needs, the title of a document with
// its number, the settings key of a kind, the grammatical gender of a kind's
// name, a few small word tables shared by the organizer and the printouts,
// and the rounding options of the main window.

#include "model/section_codes.h"
#include "platform/error.h"
#include "util/amounts/currency.h"
#include "util/lists/string_list.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv::model {

// Grammatical forms of a kind's name.
enum KindForm : std::uint8_t {
    kNominative = 0,        // the kind's name
    kSectionHeading = 1,    // plural as a section heading
    kGenitive = 2,          // genitive singular
    kGenitivePlural = 3,    // genitive plural
    kAccusative = 6,        // one entry as the object of an action
    kAccusativePlural = 7,  // several entries as the object of an action
    kLedgerAccusative = 8,  // the ledger itself as the object (200 to 202)
};

// Grammatical gender of a kind's name.
enum KindGender : std::uint8_t {
    kMasculine = 0,
    kFeminine = 1,
    kNeuter = 2,
};

// The kind's word in the form, its first letter upper-cased; the empty text
// for a form or code that has no word.
std::string DocumentKindName(SectionCode kind, std::uint8_t form);
// The title of a document or card: for trade documents (1 to 8, 10 to 13;
// key = month key followed by the number) the name, " nr " and the number;
// for transfers the name, a blank and the key; for any other kind the name,
// a blank and the key in Polish quotation marks („key”).
std::string DocumentKindWithNumber(SectionCode kind, std::string_view key, std::uint8_t form);
// The code as decimal text ("1", "13", "200"): the key or section name of
// per-kind settings.
std::string DocumentKindKey(SectionCode kind);
// kMasculine, kFeminine or kNeuter.
std::uint8_t DocumentKindGender(SectionCode kind);

// Raised by a section switch for a code it does not handle:
// "Unexpected register: <the kind's section heading> (<code>)".
class UnexpectedRegister : public orv::Error {
public:
    explicit UnexpectedRegister(SectionCode kind);
};

// Word tables, read by index.
// Organizer task priority: "Brak", "Pilne", "Ważne", "Ważne + Pilne".
const std::array<std::string, 4>& PriorityNames();
// Time shown as: "Wolny", "Propozycja", "Zajęty", "Na zewnątrz".
const std::array<std::string, 4>& AvailabilityNames();
// Printout marks of a document's top copy and of a copy, 0 for a Polish
// document, 1 for an English one.
const std::array<std::string, 2>& OriginalLabels();
const std::array<std::string, 2>& CopyLabels();

// One rounding option of the main window (stored under "zaokr" as the three
// fields joined by 0x95: the amount as a displayed amount, the text, the
// integer as decimal text).
struct TZaokraglajItem : public util::TObject {
    orv::Currency Amount;
    std::string Text;
    std::uint8_t Value = 0;
};

}  // namespace orv::model
