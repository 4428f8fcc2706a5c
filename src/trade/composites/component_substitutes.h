#pragma once

// The substitutes of the components of one composite goods item, per
// recipient: for recipient R the component A is shown and sold as goods B,
// while the composite's stored components keep A.  Kept in the goods
// record's key "zamien": for each recipient with at least one pair, the
// recipient's name, then for each pair byte 0x95, the replaced name, byte
// 0x95, the substitute's name; recipients joined by byte 0x96 (an entry for
// no particular recipient starts with 0x95 directly).
//
// The current recipient is the document's counterparty in lower case (set
// by the document editor); the pairs of the empty recipient apply when the
// recipient has none of its own.

#include "util/lists/string_list.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::trade {

struct GoodsCardChanges;

struct TZamiennikOdbiorca {
    std::string Recipient{};
    util::TStringList Replaced{};
    util::TStringList Substitutes{};
};

// The pairs of one recipient, replaced names and their substitutes.
struct SubstitutePairs {
    util::TStringList Replaced{};
    util::TStringList Substitutes{};
};

class TZamienniki {
public:
    // goods: the goods store (null while no company is open); changes: the
    // shared folder's record of a goods change (null: none).
    explicit TZamienniki(std::function<store::TBiggerIniFile*()> goods = {}, const GoodsCardChanges* changes = nullptr);

    // Reads the table of the goods item unless it is the one loaded (exact
    // name).
    void Load(std::string_view goodsName);
    // Writes the table to "zamien" (deleted when no entry has a pair).
    void Save(std::string_view goodsName);
    // The next Load reads the record again.
    void Invalidate()
    {
        loadedGoods_.clear();
        loaded_ = false;
    }

    // The current recipient's pairs; the empty recipient's when it has
    // none.
    SubstitutePairs GetPairs() const;
    // Stores the pairs as the current recipient's (an entry is made at the
    // front when it has none).
    void SetPairs(const SubstitutePairs& pairs);
    // In every entry a replaced name found in oldNames takes the name of the
    // same index in newNames.
    void RenameReplaced(const util::TStringList& oldNames, const util::TStringList& newNames);
    // Drops the pairs that apply (see GetPairs) whose substitute is in
    // names.
    void RemoveSubstitutes(const util::TStringList& names);

    // The current recipient, kept in lower case.
    void SetRecipient(std::string_view recipient);
    const std::string& Recipient() const { return recipient_; }

    // The stored text of the table, and its reading (used by Load/Save).
    std::string GetAsString() const;
    void SetAsString(std::string_view text);
    const std::vector<TZamiennikOdbiorca>& Entries() const { return entries_; }
    const std::string& LoadedGoods() const { return loadedGoods_; }

private:
    // The entry of the recipient exactly; -1 when none.
    [[nodiscard]] int IndexOfRecipient(std::string_view recipient) const;
    // The entry whose pairs apply: the recipient's when it has pairs, else
    // the empty recipient's; -1 when none.
    [[nodiscard]] int IndexOfApplied() const;

    std::function<store::TBiggerIniFile*()> goods_;
    const GoodsCardChanges* changes_;
    std::vector<TZamiennikOdbiorca> entries_;
    std::string loadedGoods_;
    bool loaded_ = false;
    std::string recipient_;
};

// Sets the current recipient for a while and puts the previous one back
// (the price-list and stock reports run for no recipient).
class RecipientScope {
public:
    RecipientScope(TZamienniki& table, std::string_view recipient) : table_(table), previous_(table.Recipient())
    {
        table_.SetRecipient(recipient);
    }
    ~RecipientScope() { table_.SetRecipient(previous_); }
    RecipientScope(const RecipientScope&) = delete;
    RecipientScope& operator=(const RecipientScope&) = delete;

private:
    TZamienniki& table_;
    std::string previous_;
};

}  // namespace orv::trade
