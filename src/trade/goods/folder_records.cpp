/*
 * Turns changes in the folder trees into change records for the other users of a network folder.
 * Both entry points first ask for the active network and the kind of the tree, and do nothing if
 * either is missing.
 */
#include "trade/goods/folder_records.h"

#include "app/network/change_records.h"

#include <utility>

namespace orv::trade {

using model::SectionCode;

// Trees are told apart by address, not by content, so a copy of the goods tree would have no kind.
std::optional<SectionCode> KindOfFolderTree(const SectionFolderTrees& trees, const util::TTrTree& tree)
{
    if (&tree == trees.Goods)
        return SectionCode::kGoods;
    if (&tree == trees.Companies)
        return SectionCode::kCompanies;
    if (&tree == trees.Transfers)
        return SectionCode::kTransfer;
    return std::nullopt;
}

FolderChangeRecords::FolderChangeRecords(std::function<app::TSiec*()> network,
                                         std::function<SectionFolderTrees()> trees, std::function<void()> saveTrees)
    : network_(std::move(network)), trees_(std::move(trees)), saveTrees_(std::move(saveTrees))
{}

// Asked anew for each change, so switching the network folder on or off takes effect at once.
app::TSiec* FolderChangeRecords::ActiveNetwork() const
{
    app::TSiec* network = network_ ? network_() : nullptr;
    return network && network->IsNetworkFolderActive() ? network : nullptr;
}

void FolderChangeRecords::FolderChanged(util::TTrTree& tree, const util::TDodajUsunFolder& change)
{
    app::TSiec* network = ActiveNetwork();
    const std::optional<SectionCode> kind = KindOfFolderTree(trees_ ? trees_() : SectionFolderTrees{}, tree);
    if (!network || !kind)
        return;
    // The name stays empty because the record is about the tree itself; the operation travels
    // packed as a string.
    network->RecordCardChange(
        {.Kind = *kind, .Name = "", .Type = app::ChangeRecordType::kFolderOperation, .Packed = change.GetAsString()},
        {});
}

// The trees are saved only once a record is certain to follow, so a move outside a network costs
// no save here. Saving after the record would let it pick up the old folders.
void FolderChangeRecords::MemberMoved(util::TTrTree& tree, const std::string& member)
{
    app::TSiec* network = ActiveNetwork();
    const std::optional<SectionCode> kind = KindOfFolderTree(trees_ ? trees_() : SectionFolderTrees{}, tree);
    if (!network || !kind)
        return;
    // The record reads the item's folders from the settings.
    if (saveTrees_)
        saveTrees_();
    network->RecordCardChange({.Kind = *kind, .Name = member, .Type = app::ChangeRecordType::kFolders}, {});
}

}  // namespace orv::trade
