#pragma once

// Small helpers of the conversions of older data: the names of a store's
// sections and keys as they stand before a conversion changes them, and the
// parts of a packed value.

#include "store/bigger_ini_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace orv::app {

// The section names of the store, in store order (a copy: the conversion
// may rename or erase them).
std::vector<std::string> SectionNames(store::TBiggerIniFile& store);
// The keys of one section, in store order.
std::vector<std::string> SectionKeys(store::TBiggerIniFile& store, const std::string& section);

// The parts of the text between the separators; the empty text is one empty
// part.
std::vector<std::string> SplitAt(std::string_view text, char separator);
std::string JoinWith(const std::vector<std::string>& parts, char separator);

}  // namespace orv::app
