#pragma once

// The steps of the main window's start that decide from the stored settings
// alone: the go-to list with the section to open, the ledger book the
// window shows, the new-year day and the small lookups of the same kind.

#include "app/options/long_lived_lists.h"
#include "app/settings/go_to_list.h"
#include "model/section_codes.h"
#include "util/dates/date_time.h"

#include <string_view>

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::app {

class TModuly;

// The go-to list of the company over the installed modules' sections: the
// stored order "przejdzdo"/"kolejnosc" with the sections switched on and
// off (BuildGoToOrder).
SectionList LoadNavigationOrder(store::TBiggerIniFile& ovconfig, const TModuly& modules);

// The section the window opens on: the one shown at the last exit
// ("przejdzdo"/"ostatni", default "1") when the list holds it, else the
// list's first; nothing for an empty list.
[[nodiscard]] std::optional<model::SectionCode> FindStartSection(store::TBiggerIniFile& ovconfig,
                                                                 const SectionList& list);

// The ledger book of the window: the lump-sum ledger when it is listed,
// else the tax book.
model::SectionCode LedgerSectionOf(const SectionList& list);

// 1 January: the numbering of the new year begins.
bool IsNewYearDay(DateTime today);

// Whether the document was made from an advance invoice: the first document
// it was made from is of kind 13.  Never for an order or a correction.
bool HasAdvanceInvoice(const DerivedDocumentsRegister& derived, model::SectionCode kind, std::string_view number);

}  // namespace orv::app
