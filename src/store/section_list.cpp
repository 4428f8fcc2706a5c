/*
 * Keeps section names and ids in a vector in store order, with a hash table of positions beside it
 * for lookups by name. The first Find builds the table through EnsureIndex; from then on Add,
 * Delete and Rename change the vector and the table together, and Clear drops both. Because that
 * first lookup fills mutable members of a const list, threads sharing a list must not make it at
 * the same time. Lookups by id do not use the table but rely on the order of the ids.
 */
#include "store/section_list.h"

#include "util/lists/string_list.h"
#include "util/text/locale_compare.h"

#include <algorithm>
#include <array>
#include <set>

namespace orv::store {
namespace {

// The locale's lower case of every byte, taken once.
const std::array<unsigned char, 256> kLower = [] {
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[static_cast<size_t>(b)] = static_cast<unsigned char>(util::AnsiLowerChar(static_cast<char>(b)));
    return t;
}();

// Hash and SameName must both fold case through this table, or names that compare equal could land
// in different probe sequences. The cast keeps the index in range where char is signed: byte 0xE9
// would otherwise index at -23.
unsigned char Lower(char c) { return kLower[static_cast<unsigned char>(c)]; }

}  // namespace

size_t TSectionList::Hash(std::string_view name)
{
    // FNV-1a over the lower-case bytes.
    uint64_t h = 1469598103934665603ull;
    for (char c : name) {
        h ^= Lower(c);
        h *= 1099511628211ull;
    }
    return static_cast<size_t>(h);
}

bool TSectionList::SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

void TSectionList::EnsureIndex() const
{
    if (indexed_)
        return;
    // A power of two, so that size - 1 works as a bit mask. Seven entries need 16 slots and get
    // 16; eight need 18 and get 32. At this size the growth check in IndexEntry cannot fire during
    // the loop below.
    size_t size = 16;
    while (size < 2 * entries_.size() + 2)
        size *= 2;
    slots_.assign(size, 0);
    indexed_ = true;
    for (size_t i = 0; i < entries_.size(); ++i)
        IndexEntry(i);
}

void TSectionList::IndexEntry(size_t index) const
{
    // With 16 slots the eighth entry gives 2 * 9 = 18 and triggers the rebuild. The entry is
    // already in entries_, so the rebuild indexes it too and nothing is left to insert.
    if (2 * (entries_.size() + 1) > slots_.size()) {
        // Grown past half the slots: built anew at twice the size.
        indexed_ = false;
        EnsureIndex();
        return;
    }
    const size_t mask = slots_.size() - 1;
    size_t slot = Hash(entries_[index].Name) & mask;
    while (slots_[slot] != 0)
        slot = (slot + 1) & mask;
    slots_[slot] = static_cast<uint32_t>(index + 1);
}

// Needs the entry still in place under its old name, because the name's hash leads to its slot.
// Delete and Rename therefore call it before they touch entries_.
void TSectionList::UnindexEntry(size_t index) const
{
    const size_t mask = slots_.size() - 1;
    size_t slot = Hash(entries_[index].Name) & mask;
    while (slots_[slot] != index + 1) {
        if (slots_[slot] == 0)
            return;
        slot = (slot + 1) & mask;
    }
    // Backward-shift deletion: the entries probed past the freed slot move
    // up, so that no probe sequence has a hole.
    size_t hole = slot;
    // With 16 slots, hole 14 and next 1, an entry whose home is 15 stays, since its probe never
    // passes 14; one whose home is 14 moves into the hole.
    for (size_t next = (hole + 1) & mask; slots_[next] != 0; next = (next + 1) & mask) {
        const size_t home = Hash(entries_[slots_[next] - 1].Name) & mask;
        // The entry may fill the hole when its home does not lie cyclically
        // in (hole, next].
        const bool homeBetween = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (!homeBetween) {
            slots_[hole] = slots_[next];
            hole = next;
        }
    }
    slots_[hole] = 0;
}

std::optional<int64_t> TSectionList::Find(std::string_view name) const
{
    EnsureIndex();
    const size_t mask = slots_.size() - 1;
    // The walk ends at a free slot, which exists because the table is never more than half full.
    // Names with different hashes can share a run of slots, hence the comparison by name.
    for (size_t slot = Hash(name) & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
        const Entry& entry = entries_[slots_[slot] - 1];
        if (SameName(entry.Name, name))
            return entry.Id;
    }
    return std::nullopt;
}

int TSectionList::IndexOf(std::string_view name) const
{
    const std::optional<int64_t> id = Find(name);
    // Goes from name to id to position, so the ids in the list have to be distinct.
    return id ? IndexOfId(*id) : -1;
}

int TSectionList::IndexOfId(int64_t id) const
{
    if (idsAscending_) {
        const auto it =
            std::lower_bound(entries_.begin(), entries_.end(), id, [](const Entry& e, int64_t v) { return e.Id < v; });
        return it != entries_.end() && it->Id == id ? static_cast<int>(it - entries_.begin()) : -1;
    }
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].Id == id)
            return static_cast<int>(i);
    return -1;
}

void TSectionList::Add(std::string name, int64_t id)
{
    // One id that does not exceed its predecessor switches IndexOfId to a linear scan until Clear,
    // even if that entry is deleted later.
    if (!entries_.empty() && id <= entries_.back().Id)
        idsAscending_ = false;
    entries_.push_back({std::move(name), id});
    if (indexed_)
        IndexEntry(entries_.size() - 1);
}

void TSectionList::Delete(int index)
{
    const auto i = static_cast<size_t>(index);
    if (indexed_) {
        // Slots hold index + 1. When entry 2 goes, its slot value 3 is taken out first, and then 4
        // becomes 3, 5 becomes 4 and so on, matching the erase below.
        UnindexEntry(i);
        // The entries after it move one place up.
        for (uint32_t& slot : slots_)
            if (slot > i + 1)
                --slot;
    }
    entries_.erase(entries_.begin() + index);
}

void TSectionList::Rename(int index, std::string newName)
{
    const auto i = static_cast<size_t>(index);
    if (indexed_)
        UnindexEntry(i);
    entries_[i].Name = std::move(newName);
    if (indexed_)
        IndexEntry(i);
}

void TSectionList::Clear()
{
    entries_.clear();
    slots_.clear();
    indexed_ = false;
    idsAscending_ = true;
}

std::vector<std::string> TSectionList::Names() const
{
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& e : entries_)
        names.push_back(e.Name);
    return names;
}

std::vector<std::string> TSectionList::NamePrefixes(size_t length) const
{
    // The views point into the names, which stay unchanged until the result is built. For length 4
    // the names 2023-01, 2023-02 and 2024-01 give 2023 and 2024; prefixes differing only in case
    // stay separate.
    std::set<std::string_view> prefixes;
    for (const auto& e : entries_)
        prefixes.insert(std::string_view(e.Name).substr(0, length));
    return {prefixes.begin(), prefixes.end()};
}

void TSectionList::CopyTo(util::TStringList& list) const
{
    static_assert(sizeof(std::intptr_t) >= sizeof(int64_t), "a list item's object holds a section id");
    list.BeginUpdate();
    list.Clear();
    list.SetCapacity(Count());
    for (const auto& e : entries_)
        list.AddIntObject(e.Name, static_cast<std::intptr_t>(e.Id));
    list.EndUpdate();
}

}  // namespace orv::store
