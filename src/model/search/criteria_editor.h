#pragma once

// The criteria editor as the search criteria see it: its controls, reached
// by their object names.  The control kit implements it over the window that
// shows a criterion; a criterion copies its fields into the controls and
// back (TSzukacz::SyncWithForm) without knowing any widget.
//
// A name the editor does not hold reads as the empty value and ignores
// writes.

#include "util/amounts/currency.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"

#include <string>
#include <string_view>

namespace orv::model {

// Names of the controls the kind-independent criteria use.
namespace criteria_controls {
// The labels and their memos of the name and the words.
inline constexpr std::string_view kNameLabel = "lbNazwa";  // "Nazwa kryteriów:"
inline constexpr std::string_view kName = "cbNazwa";
inline constexpr std::string_view kWordsLabel = "lbSzukaj";  // "Ze słowami:"
inline constexpr std::string_view kWords = "cbSzukaj";
// Categories and folders.
inline constexpr std::string_view kCategoriesLabel = "lbKategorie";  // "Kategorie:"
inline constexpr std::string_view kCategories = "cbKategorie";
inline constexpr std::string_view kFoldersOn = "cxFoldery";  // "Foldery:"
inline constexpr std::string_view kFolders = "cbFoldery";
// The company and the users of organizer cards.
inline constexpr std::string_view kCompaniesLabel = "lbFirmy";  // "Firma:"
inline constexpr std::string_view kCompanies = "cbFirmy";       // "Wybrana", "Wszystkie"
inline constexpr std::string_view kUsersOn = "cxUzytkownicy";   // "Użytkownicy:"
inline constexpr std::string_view kUsers = "cbUzytkownicy";
// The consent of employees.
inline constexpr std::string_view kConsentLabel = "lbZgoda";  // "Zgoda na przetwarzanie:"
inline constexpr std::string_view kConsent = "cbZgoda";       // "Dowolnie", "Jest", "Nie ma"
}  // namespace criteria_controls

class TCriteriaEditor {
public:
    virtual ~TCriteriaEditor() = default;

    // Memos: their text.
    virtual std::string Text(std::string_view control) const = 0;
    virtual void SetText(std::string_view control, std::string_view text) = 0;
    // Check boxes.
    virtual bool Checked(std::string_view control) const = 0;
    virtual void SetChecked(std::string_view control, bool checked) = 0;
    // Combos: the chosen item, -1 for none.
    virtual int ItemIndex(std::string_view control) const = 0;
    virtual void SetItemIndex(std::string_view control, int index) = 0;
    // Multi-value memos: their values.
    virtual util::TStringList Values(std::string_view control) const = 0;
    virtual void SetValues(std::string_view control, const util::TStringList& values) = 0;
    // Amount fields.
    virtual Currency Amount(std::string_view control) const = 0;
    virtual void SetAmount(std::string_view control, Currency value) = 0;
    // Date pickers.
    virtual DateTime Date(std::string_view control) const = 0;
    virtual void SetDate(std::string_view control, DateTime date) = 0;
};

// Which way a criterion and the editor exchange their values.
enum class SyncDirection { kFromForm, kToForm };

}  // namespace orv::model
