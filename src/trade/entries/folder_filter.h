#pragma once

// The folder test of the main list's search over goods, companies and
// transfers: an entry passes when it lies in one of the folders the
// criteria choose, or, while they choose none, in the folder the folder
// filter shows.

#include "model/search/card_criteria.h"
#include "util/folders/folder_tree.h"

#include <string_view>

namespace orv::trade {

// With the criteria's folder condition on ("Foldery:"): true when their
// folder list is empty or any of its folders holds the name; otherwise
// true when the folder filter's folder holds it ('': all folders, which
// hold every name).  The folders are those of the filter's tree.
bool MatchesFolderFilter(std::string_view name, const model::TSzukaczBase& criteria, util::TTrTree& tree,
                         std::string_view currentFolder);

}  // namespace orv::trade
