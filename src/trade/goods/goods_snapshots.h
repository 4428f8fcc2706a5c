#pragma once

// The goods records a document edit changes behind the document's back
// (the components editor writes a composite's components, its folder mates
// and their substitutes at once) are kept as they were, so that an
// abandoned edit puts them back.
//
// Pending snapshots: one per goods name, taken before the first change of a
// document edit (the first one of a name wins).  Saving the document's
// positions commits the snapshots of its goods and restores the rest;
// ending the edit without saving restores every one.  Beside them one
// single snapshot, taken and restored on the goods page.  A change another
// installation made through the shared folder is read into the snapshots
// of that goods item, so a later restore keeps it.
//
// A restore never puts back the last-delivery data ("ostdost") or the
// categories ("Kateg"), and with the shared folder active not the
// deliveries ("dost") either: these follow the store, not the edit.
//
// The replacement register: for a composite whose component replacement
// was applied to goods of its folder, those goods, committed with it.

#include "util/lists/string_list.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::trade {

struct GoodsCardChanges;

struct GoodsSnapshotServices {
    // The goods store "towary"; null while no company is open.
    std::function<store::TBiggerIniFile*()> Goods{};
    // The shared folder's record of a goods record change (its Active
    // tells whether the folder is on); null: no shared folder.
    const GoodsCardChanges* CardChanges = nullptr;
    // The stock change log: the goods, the deliveries written ("dost") and
    // the caller's text; null: nothing logged.
    std::function<void(const std::string& name, const std::string& deliveries, const std::string& caller)>
        LogStockChange{};
    // A goods record was rewritten: its "sklad" cache and the marketplace's
    // record of local changes follow; null: nothing follows.
    std::function<void(const std::string& name)> Rewritten{};
};

// One goods record's key=value lines under its name.
struct GoodsSnapshot {
    std::string Name{};
    util::TStringList Lines{};
};

class GoodsSnapshots {
public:
    explicit GoodsSnapshots(GoodsSnapshotServices services = {});

    GoodsSnapshotServices& Services() { return s_; }

    // TMain.CacheGoodsSectionKeys: a pending snapshot of the record unless
    // one of the name (letter case ignored) is kept already.
    void CacheGoodsSectionKeys(std::string_view name);
    // TMain.PrzywrocTow: the record rewritten from the lines, within the
    // shared folder's bracket; "ostdost", "Kateg" and (shared folder on)
    // "dost" stay as the store has them.  Raises what the store raises; the
    // bracket is closed in any case.
    void PrzywrocTow(const std::string& name, const util::TStringList& lines);
    // Every pending snapshot of the name (empty: all), in order, restored;
    // the snapshots stay.
    void RestorePendingGoods(std::string_view name);
    // The pending snapshots of these names are dropped: their changes stay.
    void CommitPendingGoods(const util::TStringList& names);
    // The end of a document edit: every pending snapshot restored and
    // dropped; the replacement register emptied unless on the goods page.
    void RollBackPendingGoods(bool goodsPage);
    // A document's positions saved: the snapshots of the saved goods and of
    // the goods the register keeps under them are committed, every other
    // one restored; both lists emptied.
    void SettlePendingGoods(const util::TStringList& savedGoods);

    // The single snapshot of the goods page.
    void TakeGoodsSnapshot(std::string_view name);
    // The single snapshot restored (within the bracket) when it is of the
    // name; false otherwise.
    [[nodiscard]] bool RestoreGoodsSnapshot(std::string_view name);
    void DropGoodsSnapshot();

    // Another installation's change of the goods record was taken over:
    // the snapshots of the name read the record again.
    void RefreshGoodsSnapshots(std::string_view name);

    // The register: the folder mates a replacement in the composite's
    // components reached (the list replaced).
    void RememberReplacement(std::string_view composite, std::vector<std::string> mates);
    // The mates kept under the composite; none when none.
    [[nodiscard]] const std::vector<std::string>* ReplacedWith(std::string_view composite) const;

    const std::vector<GoodsSnapshot>& Pending() const { return pending_; }
    const GoodsSnapshot& Single() const { return single_; }

private:
    util::TStringList ReadLines(std::string_view name) const;
    [[nodiscard]] GoodsSnapshot* FindPending(std::string_view name);
    bool NetworkActive() const;

    GoodsSnapshotServices s_;
    std::vector<GoodsSnapshot> pending_;
    GoodsSnapshot single_;
    std::vector<std::pair<std::string, std::vector<std::string>>> replacements_;
};

}  // namespace orv::trade
