#pragma once

// "Kopiuj" of a purchase: the number the copy is proposed and the header
// section the copy takes over from the purchase it repeats.  A purchase has
// no positions store, so its header section is the whole document.

#include "model/document_numbering.h"
#include "store/bigger_ini_file.h"

#include <string>
#include <string_view>

namespace orv::trade {

// The text of `name` before its first " - " (all of it when it has none),
// with every "Powtórzenie" followed by a no-break space taken out.
std::string CopyNameBase(std::string_view name);

// The number proposed for the copy of the purchase stored under
// `sourceKey`: under a scheme of free names (no numbering period) the name
// base of its number; otherwise '' (the scheme's next number).
std::string CopyProposedNumber(const model::TNumeracja& scheme, std::string_view sourceKey);

// The section `target` becomes a copy of the section `source`: it holds
// exactly source's keys and values, save the KSeF number, which belongs to
// the received invoice alone.  Unless both keys share the name base (a copy
// in the same month under the same name), target keeps the issue and sale
// dates it had before (an empty one is deleted).
void CopyPurchaseSection(store::TBiggerIniFile& header, const std::string& source, const std::string& target);

}  // namespace orv::trade
