/*
 * Tests the criteria's own folder list and turns to the shown folder only while FolderyOn is off.
 */
#include "trade/entries/folder_filter.h"

namespace orv::trade {

bool MatchesFolderFilter(std::string_view name, const model::TSzukaczBase& criteria, util::TTrTree& tree,
                         std::string_view currentFolder)
{
    if (criteria.FolderyOn) {
        if (criteria.Foldery.Empty())
            return true;
        for (int i = 0; i < criteria.Foldery.Count(); ++i)
            if (tree.FolderContains(name, criteria.Foldery[i]))
                return true;
        // The shown folder does not count here, even when it holds the name.
        return false;
    }
    return currentFolder.empty() || tree.FolderContains(name, currentFolder);
}

}  // namespace orv::trade
