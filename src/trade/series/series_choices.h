#pragma once

// What the series window reads and writes besides its list file: the
// transfers choice kept in the company settings, and the companies its
// recipient field offers when company folders are on.

#include "store/bigger_ini_file.h"
#include "util/folders/folder_tree.h"

#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

// "ostatnie"/"seriaprzel": the series also prints transfers (default off;
// the key stands only while it is on).
bool ReadSeriesPrintsTransfers(store::TBiggerIniFile& settings);
void WriteSeriesPrintsTransfers(store::TBiggerIniFile& settings, bool on);

// The companies the recipient field offers: the picked folder's own
// companies (not those of its subfolders); with no folder picked, or no
// folder tree, all of them.
std::vector<std::string> OfferedRecipients(util::TTrTree* folders, std::string_view folder,
                                           const std::vector<std::string>& all);

// The folder holding the company (the first in pre-order); "" for none.
std::string FolderOfRecipient(util::TTrTree* folders, std::string_view company);

}  // namespace orv::trade
