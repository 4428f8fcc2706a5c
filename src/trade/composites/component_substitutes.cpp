/*
 * Holds the substitute table of one goods item in memory, turning the packed text of its record
 * into entries and back. Load fills the table, the editing methods change memory alone, and Save
 * writes the result. GetPairs, SetPairs and RemoveSubstitutes work for the current recipient, so
 * SetRecipient has to come first, while RenameReplaced goes through the entries of all recipients.
 * Inside an entry, the two strings at the same index form a pair.
 */
#include "trade/composites/component_substitutes.h"

#include "store/bigger_ini_file.h"
#include "trade/goods/goods_save.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"

namespace orv::trade {

namespace {

constexpr std::string_view kKey = "zamien";

// The text up to the first of the separators (all of it when none).
std::string_view UpTo(std::string_view text, std::string_view separators)
{
    return text.substr(0, text.find_first_of(separators));
}

const std::string kBoth = {util::kFieldSeparator, util::kRecordSeparator};
const std::string kField = {util::kFieldSeparator};

}  // namespace

TZamienniki::TZamienniki(std::function<store::TBiggerIniFile*()> goods, const GoodsCardChanges* changes)
    : goods_(std::move(goods)), changes_(changes)
{}

void TZamienniki::Load(std::string_view goodsName)
{
    // A repeated call for the same item keeps unsaved edits; a change made to the record elsewhere
    // shows only after Invalidate.
    if (loaded_ && goodsName == loadedGoods_)
        return;
    loadedGoods_ = std::string(goodsName);
    loaded_ = true;
    store::TBiggerIniFile* goods = goods_ ? goods_() : nullptr;
    SetAsString(goods ? goods->ReadString(goodsName, kKey, "") : std::string());
}

void TZamienniki::Save(std::string_view goodsName)
{
    store::TBiggerIniFile* goods = goods_ ? goods_() : nullptr;
    if (!goods)
        return;
    const std::string name(goodsName);
    const std::string text = GetAsString();
    RecordGoodsChange(changes_, name, [&] { goods->WriteStringDefault(name, kKey, text, ""); });
    loadedGoods_ = name;
    loaded_ = true;
}

void TZamienniki::SetAsString(std::string_view text)
{
    entries_.clear();
    if (text.empty())
        return;
    std::string_view rest = text;
    const std::string_view first = UpTo(rest, kBoth);
    entries_.push_back({.Recipient = std::string(first)});
    rest.remove_prefix(first.size());
    // Each name stops at a separator or at the end, so the front byte here is one of the two. The
    // text 0x95 A 0x95 B 0x96 firma 0x95 C 0x95 D gives the empty recipient with A to B, then
    // firma with C to D.
    while (!rest.empty()) {
        if (rest.front() == util::kRecordSeparator) {
            rest.remove_prefix(1);
            const std::string_view recipient = UpTo(rest, kBoth);
            entries_.push_back({.Recipient = std::string(recipient)});
            rest.remove_prefix(recipient.size());
        } else {
            // A pair: 0x95 replaced 0x95 substitute.
            rest.remove_prefix(1);
            const std::string_view replaced = UpTo(rest, kField);
            rest.remove_prefix(replaced.size());
            std::string_view substitute;
            if (!rest.empty() && rest.front() == util::kFieldSeparator) {
                rest.remove_prefix(1);
                substitute = UpTo(rest, kBoth);
                rest.remove_prefix(substitute.size());
            }
            entries_.back().Replaced.Add(std::string(replaced));
            entries_.back().Substitutes.Add(std::string(substitute));
        }
    }
}

std::string TZamienniki::GetAsString() const
{
    std::string text;
    bool first = true;
    for (const TZamiennikOdbiorca& entry : entries_) {
        // An entry without pairs is not written, so the separator depends on what was written
        // before, not on the entry's position.
        if (entry.Replaced.Empty())
            continue;
        if (!first)
            text += util::kRecordSeparator;
        first = false;
        text += entry.Recipient;
        for (int i = 0; i < entry.Replaced.Count(); ++i) {
            text += util::kFieldSeparator;
            text += entry.Replaced[i];
            text += util::kFieldSeparator;
            text += i < entry.Substitutes.Count() ? entry.Substitutes[i] : std::string();
        }
    }
    return text;
}

int TZamienniki::IndexOfRecipient(std::string_view recipient) const
{
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].Recipient == recipient)
            return static_cast<int>(i);
    return -1;
}

// An own entry without pairs gives way to the empty recipient's. When that one is missing too, the
// own index is returned, so the result may be an entry without pairs.
int TZamienniki::IndexOfApplied() const
{
    const int own = IndexOfRecipient(recipient_);
    if (own >= 0 && !entries_[static_cast<size_t>(own)].Replaced.Empty())
        return own;
    if (!recipient_.empty()) {
        const int common = IndexOfRecipient("");
        if (common >= 0)
            return common;
    }
    return own;
}

SubstitutePairs TZamienniki::GetPairs() const
{
    SubstitutePairs pairs;
    const int index = IndexOfApplied();
    if (index >= 0) {
        pairs.Replaced = entries_[static_cast<size_t>(index)].Replaced;
        pairs.Substitutes = entries_[static_cast<size_t>(index)].Substitutes;
    }
    return pairs;
}

void TZamienniki::SetPairs(const SubstitutePairs& pairs)
{
    // Looks up the own entry, not the one that applies: pairs that GetPairs took from the empty
    // recipient are stored as the recipient's own, and the common ones stay unchanged.
    int index = IndexOfRecipient(recipient_);
    if (index < 0) {
        entries_.insert(entries_.begin(), TZamiennikOdbiorca{.Recipient = recipient_});
        index = 0;
    }
    entries_[static_cast<size_t>(index)].Replaced = pairs.Replaced;
    entries_[static_cast<size_t>(index)].Substitutes = pairs.Substitutes;
}

void TZamienniki::RenameReplaced(const util::TStringList& oldNames, const util::TStringList& newNames)
{
    for (TZamiennikOdbiorca& entry : entries_) {
        for (int i = 0; i < entry.Replaced.Count(); ++i) {
            // Each position is looked up once, by the name it had before, so names can be
            // exchanged: old A, B with new B, A turns A into B and B into A. A name without a
            // partner in newNames stays.
            const int index = oldNames.IndexOf(entry.Replaced[i]);
            if (index >= 0 && index < newNames.Count())
                entry.Replaced.SetStrings(i, newNames[index]);
        }
    }
}

void TZamienniki::RemoveSubstitutes(const util::TStringList& names)
{
    const int index = IndexOfApplied();
    if (index < 0)
        return;
    TZamiennikOdbiorca& entry = entries_[static_cast<size_t>(index)];
    for (int i = 0; i < names.Count(); ++i) {
        const int pair = entry.Substitutes.IndexOf(names[i]);
        if (pair < 0)
            continue;
        entry.Substitutes.Delete(pair);
        // The replaced name at the same index goes too, or the later pairs would no longer match.
        if (pair < entry.Replaced.Count())
            entry.Replaced.Delete(pair);
    }
}

// IndexOfRecipient compares exactly, so finding an entry relies on its name being stored in lower
// case.
void TZamienniki::SetRecipient(std::string_view recipient) { recipient_ = util::AnsiLowerCase(recipient); }

}  // namespace orv::trade
