#pragma once

// The folder changes of the folder trees of goods, companies and transfers
// as change records for the other installations that share the data: a
// folder added, renamed, moved or deleted is a record of type 3 carrying
// the operation; an item moved into another folder a record of type 4
// naming the item (the record carries the item's folders as the company
// settings hold them, so the tree is written there first).

#include "model/section_codes.h"
#include "util/folders/folder_change.h"
#include "util/folders/folder_tree.h"

#include <functional>
#include <optional>
#include <string>

namespace orv::app {
class TSiec;
}

namespace orv::trade {

// The trees of the open company, each with the section it belongs to.
struct SectionFolderTrees {
    util::TTrTree* Goods = nullptr;
    util::TTrTree* Companies = nullptr;
    util::TTrTree* Transfers = nullptr;
};

// The section of the tree: 100, 150 or 9; nothing for a tree of none.
std::optional<model::SectionCode> KindOfFolderTree(const SectionFolderTrees& trees, const util::TTrTree& tree);

class FolderChangeRecords {
public:
    // network: the shared folder as it is now (null or inactive: nothing
    // is recorded); saveTrees writes the open trees to the settings.
    FolderChangeRecords(std::function<app::TSiec*()> network, std::function<SectionFolderTrees()> trees,
                        std::function<void()> saveTrees);

    void FolderChanged(util::TTrTree& tree, const util::TDodajUsunFolder& change);
    void MemberMoved(util::TTrTree& tree, const std::string& member);

private:
    app::TSiec* ActiveNetwork() const;

    std::function<app::TSiec*()> network_;
    std::function<SectionFolderTrees()> trees_;
    std::function<void()> saveTrees_;
};

}  // namespace orv::trade
