/*
 * Keeps copies of goods records as they stood before an edit and writes them back when the edit is
 * given up. The copies sit in a list with at most one entry per name, next to one separate single
 * copy, and restores from both run through PrzywrocTow, which leaves a few values as the store has
 * them. A copy must be taken before the record changes, since it holds whatever the store has at
 * that moment. When positions are saved, the replacement register widens the set of goods whose
 * copies are dropped instead of restored.
 */
#include "trade/goods/goods_snapshots.h"

#include "store/bigger_ini_file.h"
#include "trade/goods/goods_save.h"
#include "util/text/locale_compare.h"

#include <algorithm>

namespace orv::trade {

namespace {

// A key kept as the store has it: written back when it held a value,
// removed when it held none.
void PutBack(store::TBiggerIniFile& goods, const std::string& name, std::string_view key, const std::string& value)
{
    if (value.empty())
        goods.DeleteKey(name, key);
    else
        goods.WriteString(name, key, value);
}

}  // namespace

GoodsSnapshots::GoodsSnapshots(GoodsSnapshotServices services) : s_(std::move(services)) {}

bool GoodsSnapshots::NetworkActive() const
{
    // CardChanges may be null and its Active may be unset; either counts as no shared folder, so
    // both are tested before the call.
    return s_.CardChanges && s_.CardChanges->Active && s_.CardChanges->Active();
}

util::TStringList GoodsSnapshots::ReadLines(std::string_view name) const
{
    util::TStringList lines;
    if (store::TBiggerIniFile* goods = s_.Goods ? s_.Goods() : nullptr)
        goods->ReadSectionValues(name, lines);
    return lines;
}

// The pointer leads into pending_ and holds only until that list next grows or shrinks, so callers
// use it at once.
GoodsSnapshot* GoodsSnapshots::FindPending(std::string_view name)
{
    const auto found = std::find_if(pending_.begin(), pending_.end(), [name](const GoodsSnapshot& snapshot) {
        return util::AnsiSameText(snapshot.Name, name);
    });
    return found == pending_.end() ? nullptr : &*found;
}

void GoodsSnapshots::CacheGoodsSectionKeys(std::string_view name)
{
    // A later call for the same name must not read again: the record may already carry the edit's
    // changes, and a restore would bring those back.
    if (name.empty() || FindPending(name))
        return;
    pending_.push_back({.Name = std::string(name), .Lines = ReadLines(name)});
}

void GoodsSnapshots::PrzywrocTow(const std::string& name, const util::TStringList& lines)
{
    store::TBiggerIniFile* goods = s_.Goods ? s_.Goods() : nullptr;
    if (!goods)
        return;
    RecordGoodsChange(s_.CardChanges, name, [&] {
        // Asked once, so that reading "dost" here and putting it back below follow the same
        // answer.
        const bool network = NetworkActive();
        // These values are read before WriteSectionValues puts the snapshot's older ones over
        // them. With "dost" 5 in the snapshot and 3 in the store, the shared folder on leaves 3
        // and logs 5, then 3; with it off the record ends at 5, logged once.
        const std::string lastDelivery = goods->ReadString(name, "ostdost", "");
        const std::string categories = goods->ReadString(name, "Kateg", "");
        const std::string deliveries = network ? goods->ReadString(name, "dost", "") : std::string();
        goods->WriteSectionValues(name, lines);
        if (s_.LogStockChange)
            s_.LogStockChange(name, lines.Values("dost"), "TMain.PrzywrocTow");
        PutBack(*goods, name, "ostdost", lastDelivery);
        PutBack(*goods, name, "Kateg", categories);
        if (network) {
            PutBack(*goods, name, "dost", deliveries);
            if (s_.LogStockChange)
                s_.LogStockChange(name, deliveries, "TMain.PrzywrocTow2");
        }
    });
    if (s_.Rewritten)
        s_.Rewritten(name);
}

void GoodsSnapshots::RestorePendingGoods(std::string_view name)
{
    // PrzywrocTow gets references into pending_ and calls the services, so no service may add or
    // drop pending snapshots during this loop.
    for (const GoodsSnapshot& snapshot : pending_)
        if (name.empty() || util::AnsiSameText(snapshot.Name, name))
            PrzywrocTow(snapshot.Name, snapshot.Lines);
}

void GoodsSnapshots::CommitPendingGoods(const util::TStringList& names)
{
    std::erase_if(pending_, [&names](const GoodsSnapshot& snapshot) { return names.IndexOf(snapshot.Name) >= 0; });
}

void GoodsSnapshots::RollBackPendingGoods(bool goodsPage)
{
    // If a restore raises, neither list is cleared and the snapshots remain, unlike in
    // SettlePendingGoods.
    RestorePendingGoods({});
    if (!goodsPage)
        replacements_.clear();
    pending_.clear();
}

void GoodsSnapshots::SettlePendingGoods(const util::TStringList& savedGoods)
{
    util::TStringList committed;
    for (int i = 0; i < savedGoods.Count(); ++i) {
        committed.Add(savedGoods[i]);
        // Only the saved goods are looked up, not their mates, so the register is followed one
        // step. With snapshots of A, B and C, and A saved with B kept under it, A and B are
        // dropped and C is restored.
        if (const std::vector<std::string>* mates = ReplacedWith(savedGoods[i]))
            for (const std::string& mate : *mates)
                committed.Add(mate);
    }
    CommitPendingGoods(committed);
    // The lists are emptied even when a restore fails: what was not put
    // back is not tried again at the end of the edit.
    std::vector<GoodsSnapshot> rest = std::move(pending_);
    pending_.clear();
    replacements_.clear();
    for (const GoodsSnapshot& snapshot : rest)
        PrzywrocTow(snapshot.Name, snapshot.Lines);
}

void GoodsSnapshots::TakeGoodsSnapshot(std::string_view name)
{
    single_ = {.Name = std::string(name), .Lines = ReadLines(name)};
}

bool GoodsSnapshots::RestoreGoodsSnapshot(std::string_view name)
{
    if (single_.Name.empty() || !util::AnsiSameText(single_.Name, name))
        return false;
    // The snapshot outlives the restore and can be used again until it is dropped or taken anew.
    PrzywrocTow(single_.Name, single_.Lines);
    return true;
}

void GoodsSnapshots::DropGoodsSnapshot()
{
    single_.Name.clear();
    single_.Lines.Clear();
}

void GoodsSnapshots::RefreshGoodsSnapshots(std::string_view name)
{
    if (name.empty())
        return;
    if (GoodsSnapshot* snapshot = FindPending(name))
        snapshot->Lines = ReadLines(snapshot->Name);
    if (!single_.Name.empty() && util::AnsiSameText(single_.Name, name))
        single_.Lines = ReadLines(single_.Name);
}

void GoodsSnapshots::RememberReplacement(std::string_view composite, std::vector<std::string> mates)
{
    for (auto& [name, kept] : replacements_)
        if (util::AnsiSameText(name, composite)) {
            // Replaced, not merged: after {B} and then {C} for one composite, only C is committed
            // with it.
            kept = std::move(mates);
            return;
        }
    replacements_.emplace_back(std::string(composite), std::move(mates));
}

const std::vector<std::string>* GoodsSnapshots::ReplacedWith(std::string_view composite) const
{
    for (const auto& [name, kept] : replacements_)
        if (util::AnsiSameText(name, composite))
            return &kept;
    return nullptr;
}

}  // namespace orv::trade
