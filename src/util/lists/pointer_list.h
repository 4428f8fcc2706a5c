#pragma once

// Routines over plain lists of references or small integers (std::vector):
// filling, padding, membership, the most frequent entry, merging into an
// ordered list, and freeing the objects of a list of owning pointers.  The
// routines compare entries by value only; "nil" is the value T{}.

#include <cstdint>
#include <memory>
#include <stack>
#include <vector>

namespace orv::util {

// The entry that occurs most often (at equal counts the one that occurs
// first); false for an empty list.
template <class T> bool MostFrequentItem(const std::vector<T>& list, T& item)
{
    if (list.empty())
        return false;
    size_t best = 0;
    size_t bestCount = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        size_t count = 0;
        for (const T& other : list)
            if (other == list[i])
                ++count;
        if (count > bestCount) {
            best = i;
            bestCount = count;
        }
    }
    item = list[best];
    return true;
}

template <class T> bool IsListAllNil(const std::vector<T>& list)
{
    for (const T& v : list)
        if (!(v == T{}))
            return false;
    return true;
}

template <class T> std::int64_t SumList(const std::vector<T>& list)
{
    std::int64_t sum = 0;
    for (const T& v : list)
        sum += static_cast<std::int64_t>(v);
    return sum;
}

// Entry 0, nil for an empty list.
template <class T> T FirstItemOf(const std::vector<T>& list) { return list.empty() ? T{} : list.front(); }

template <class T> int IndexOfItem(const std::vector<T>& list, const T& value)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == value)
            return static_cast<int>(i);
    return -1;
}

// present: adds value (at index 0 with atTop, else at the end) unless the
// list holds it; not present: deletes its first occurrence.
template <class T> void SetPointerInList(const T& value, bool present, std::vector<T>& list, bool atTop)
{
    const int i = IndexOfItem(list, value);
    if (present && i < 0)
        list.insert(atTop ? list.begin() : list.end(), value);
    else if (!present && i >= 0)
        list.erase(list.begin() + i);
}

template <class T> void AddUniqueToList(std::vector<T>& list, const T& value)
{
    if (IndexOfItem(list, value) < 0)
        list.push_back(value);
}

// Deletes from ordered every entry that set lacks, then inserts each entry
// of set that ordered lacks, in set's order, right after the nearest entry
// that precedes it in reference and is already in ordered (at index 0 when
// there is none, also when the entry is not in reference).
template <class T>
void MergeIntoOrderedList(const std::vector<T>& reference, const std::vector<T>& set, std::vector<T>& ordered)
{
    for (size_t i = 0; i < ordered.size();) {
        if (IndexOfItem(set, ordered[i]) < 0)
            ordered.erase(ordered.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    for (const T& entry : set) {
        if (IndexOfItem(ordered, entry) >= 0)
            continue;
        int at = 0;
        for (int k = IndexOfItem(reference, entry) - 1; k >= 0; --k) {
            const int found = IndexOfItem(ordered, reference[static_cast<size_t>(k)]);
            if (found >= 0) {
                at = found + 1;
                break;
            }
        }
        ordered.insert(ordered.begin() + at, entry);
    }
}

// Adds all of src to dest, clearing dest first when asked.
template <class T> void AppendList(const std::vector<T>& src, std::vector<T>& dest, bool clear)
{
    if (clear)
        dest.clear();
    dest.reserve(dest.size() + src.size());
    dest.insert(dest.end(), src.begin(), src.end());
}

template <class T> void AppendListTo(const std::vector<T>& src, std::vector<T>& dest, bool clear)
{
    AppendList(src, dest, clear);
}

template <class T> std::vector<T> NewFilledList(int count, const T& value)
{
    return std::vector<T>(count > 0 ? static_cast<size_t>(count) : 0, value);
}

template <class T> void FillList(std::vector<T>& list, int count, const T& value)
{
    list.assign(count > 0 ? static_cast<size_t>(count) : 0, value);
}

template <class T> void PadListWithNil(std::vector<T>& list, int count)
{
    if (count > 0 && list.size() < static_cast<size_t>(count))
        list.resize(static_cast<size_t>(count), T{});
}

// value added until the list has count entries, or entries deleted from the
// end until it has.
template <class T> void SetListCount(std::vector<T>& list, int count, const T& value)
{
    list.resize(count > 0 ? static_cast<size_t>(count) : 0, value);
}

// The stack's entries from bottom to top; the stack ends as it began.
template <class T, class Container> std::vector<T> StackToList(std::stack<T, Container>& stack)
{
    std::vector<T> topFirst;
    while (!stack.empty()) {
        topFirst.push_back(stack.top());
        stack.pop();
    }
    std::vector<T> list(topFirst.rbegin(), topFirst.rend());
    for (const T& v : list)
        stack.push(v);
    return list;
}

// Lists of owning pointers: frees every entry and empties the list.
template <class T> void FreeListItems(std::vector<T*>& list)
{
    for (T* item : list)
        delete item;
    list.clear();
}

template <class T> void FreeListAndItems(std::unique_ptr<std::vector<T*>>& list)
{
    if (list)
        FreeListItems(*list);
    list.reset();
}

// Frees the entry at index and deletes it from the list.
template <class T> void FreeListItem(std::vector<T*>& list, int index)
{
    delete list.at(static_cast<size_t>(index));
    list.erase(list.begin() + index);
}

}  // namespace orv::util
