#include "store/section_list.h"

#include "util/lists/string_list.h"
#include "util/text/locale_compare.h"

#include <algorithm>
#include <array>

namespace orv::store {
namespace {

// The locale's lower case of every byte, taken once.
const std::array<unsigned char, 256> kLower = [] {
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[static_cast<size_t>(b)] = static_cast<unsigned char>(util::AnsiLowerChar(static_cast<char>(b)));
    return t;
}();

unsigned char Lower(char c) { return kLower[static_cast<unsigned char>(c)]; }

}  // namespace

size_t TSectionList::FoldedHash::operator()(std::string_view s) const
{
    // FNV-1a over the lower-case bytes.
    uint64_t h = 1469598103934665603ull;
    for (char c : s) {
        h ^= Lower(c);
        h *= 1099511628211ull;
    }
    return static_cast<size_t>(h);
}

bool TSectionList::FoldedEqual::operator()(std::string_view a, std::string_view b) const
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

int32_t TSectionList::Find(std::string_view name) const
{
    const auto it = ids_.find(name);
    return it == ids_.end() ? -1 : it->second;
}

int TSectionList::IndexOf(std::string_view name) const
{
    const int32_t id = Find(name);
    return id < 0 ? -1 : IndexOfId(id);
}

int TSectionList::IndexOfId(int32_t id) const
{
    if (idsAscending_) {
        const auto it =
            std::lower_bound(entries_.begin(), entries_.end(), id, [](const Entry& e, int32_t v) { return e.Id < v; });
        return it != entries_.end() && it->Id == id ? static_cast<int>(it - entries_.begin()) : -1;
    }
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].Id == id)
            return static_cast<int>(i);
    return -1;
}

void TSectionList::Add(std::string name, int32_t id)
{
    if (!entries_.empty() && id <= entries_.back().Id)
        idsAscending_ = false;
    ids_.emplace(name, id);
    entries_.push_back({std::move(name), id});
}

void TSectionList::Delete(int index)
{
    const auto it = entries_.begin() + index;
    ids_.erase(ids_.find(it->Name));
    entries_.erase(it);
}

void TSectionList::Rename(int index, std::string newName)
{
    Entry& e = entries_[static_cast<size_t>(index)];
    ids_.erase(ids_.find(e.Name));
    ids_.emplace(newName, e.Id);
    e.Name = std::move(newName);
}

void TSectionList::Clear()
{
    entries_.clear();
    ids_.clear();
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

void TSectionList::CopyTo(util::TStringList& list) const
{
    list.BeginUpdate();
    list.Clear();
    list.SetCapacity(Count());
    for (const auto& e : entries_)
        list.AddIntObject(e.Name, e.Id);
    list.EndUpdate();
}

}  // namespace orv::store
