#pragma once

// A rename or merge of categories confirmed in the all-categories window
// reaches every stored entry that carries the old names: the documents,
// goods and companies (the key "Kateg" of every section of each kind's
// header store) and the organizer's cards of every kind, whichever company
// they belong to.  An old name becomes the new one, or goes when the entry
// holds the new one already (RenameCategories); entries without the old
// names are not written.  Each changed record is recorded for the shared
// network folder.

#include "util/lists/string_list.h"

namespace orv::app {

class Session;

struct CategoryRenameResult {
    // Records of the header stores and organizer cards written.
    int Records = 0;
    int Cards = 0;
};

CategoryRenameResult RenameStoredCategories(Session& session, const util::TStringList& oldNames,
                                            const util::TStringList& newNames);

}  // namespace orv::app
