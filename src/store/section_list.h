#pragma once

// The section list of an ini store: section names in store order, each with
// its section id, found by name without regard to case (the locale's case,
// as the ANSINOCASE collation compares) by a hash lookup.  Ids are SQLite
// row ids: any 64-bit value, negative ones included.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::util {
class TStringList;
}

namespace orv::store {

class TSectionList {
public:
    struct Entry {
        std::string Name;
        int64_t Id;
    };

    int Count() const { return static_cast<int>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }
    const Entry& operator[](int index) const { return entries_[static_cast<size_t>(index)]; }
    const std::string& Name(int index) const { return (*this)[index].Name; }
    int64_t Id(int index) const { return (*this)[index].Id; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    // The id of the section named so (any case); none when there is none.
    [[nodiscard]] std::optional<int64_t> Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name).has_value(); }
    // The index of the section named so (any case), or -1.
    int IndexOf(std::string_view name) const;
    // The index of the section with this id, or -1.
    int IndexOfId(int64_t id) const;

    void Reserve(int count) { entries_.reserve(static_cast<size_t>(count)); }
    // Appends; the name must not be in the list yet.
    void Add(std::string name, int64_t id);
    void Delete(int index);
    // Gives the entry at index a new name (same place, same id); the new
    // name must not belong to another entry.
    void Rename(int index, std::string newName);
    void Clear();

    // The names alone, in order.
    std::vector<std::string> Names() const;
    // The list becomes the names in order, each with its id as the item's
    // integer object.
    void CopyTo(util::TStringList& list) const;
    // The distinct first bytes (at most length) of the names, sorted.
    std::vector<std::string> NamePrefixes(size_t length) const;

private:
    static size_t Hash(std::string_view name);
    static bool SameName(std::string_view a, std::string_view b);
    // Builds the name index when it is not there yet.
    void EnsureIndex() const;
    void IndexEntry(size_t index) const;
    // Takes entry index out of the name index.
    void UnindexEntry(size_t index) const;

    std::vector<Entry> entries_;
    // The name index, built at the first lookup by name (a list read only to
    // be walked through never needs it) and kept up to date from then on:
    // open addressing with linear probing, each slot the entry's index + 1,
    // 0 when free; at most half the slots are used.
    mutable std::vector<uint32_t> slots_;
    mutable bool indexed_ = false;
    // Ids grow along the list (as section ids do), so an id is found by
    // binary search; false only after an out-of-order Add.
    bool idsAscending_ = true;
};

}  // namespace orv::store
