#pragma once

// Copying keys and sections between two ini stores of any kind (a virtual
// file of a database, a text ini file).

#include "store/bigger_ini_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace orv::store {

// Copies the keys from src's srcSection to dest's destSection: each key's
// value is written, and a key that src lacks is deleted in dest.  On a
// database store the writes are one transaction.
void CopyIniKeys(TBiggerIniFile& src, TBiggerIniFile& dest, std::string_view srcSection, std::string_view destSection,
                 const std::vector<std::string>& keys);

// Copies into target every section of source that target lacks, with all
// its keys (each section in one transaction on a database store).
// Sections that target has stay as they are, whatever their keys.
void CopyMissingIniSections(TBiggerIniFile& source, TBiggerIniFile& target);

}  // namespace orv::store
