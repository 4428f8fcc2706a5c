#pragma once

// TObjectList<T>: a list that owns its items.  Items are freed when they
// leave the list through Clear, DeleteItem, DeleteAt or the destructor;
// Extract takes one out without freeing it and hands it to the caller.  A bad
// index, or an item that is not in the list, raises ListError.

#include "platform/win1250.h"
#include "util/errors.h"
#include "util/lists/string_list.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv::util {

template <class T> class TObjectList : public TObject {
public:
    using const_iterator = typename std::vector<std::unique_ptr<T>>::const_iterator;

    TObjectList() = default;
    TObjectList(const TObjectList&) = delete;
    TObjectList& operator=(const TObjectList&) = delete;
    ~TObjectList() override = default;

    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    int Capacity() const { return static_cast<int>(items_.capacity()); }
    void SetCapacity(int capacity)
    {
        if (capacity > Count())
            items_.reserve(static_cast<size_t>(capacity));
    }

    T* Items(int index) const
    {
        CheckIndex(index, Count() - 1);
        return items_[static_cast<size_t>(index)].get();
    }
    // Appends the item; returns its index.
    int Add(std::unique_ptr<T> item)
    {
        items_.push_back(std::move(item));
        return Count() - 1;
    }
    void Insert(int index, std::unique_ptr<T> item)
    {
        CheckIndex(index, Count());
        items_.insert(items_.begin() + index, std::move(item));
    }
    // Removes the item at index from the list without freeing it.
    std::unique_ptr<T> Extract(int index)
    {
        CheckIndex(index, Count() - 1);
        std::unique_ptr<T> item = std::move(items_[static_cast<size_t>(index)]);
        items_.erase(items_.begin() + index);
        return item;
    }
    int IndexOf(const T* item) const
    {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].get() == item)
                return static_cast<int>(i);
        return -1;
    }
    // Frees every item (from the first on) and empties the list.
    void Clear()
    {
        for (std::unique_ptr<T>& item : items_)
            item.reset();
        items_.clear();
    }
    // Removes the item from the list and frees it.
    void DeleteItem(const T* item)
    {
        const int index = IndexOf(item);
        CheckIndex(index, Count() - 1);
        DeleteAt(index);
    }
    // Frees the item at index and removes it from the list.
    void DeleteAt(int index) { Extract(index).reset(); }
    void Exchange(int index1, int index2)
    {
        CheckIndex(index1, Count() - 1);
        CheckIndex(index2, Count() - 1);
        std::swap(items_[static_cast<size_t>(index1)], items_[static_cast<size_t>(index2)]);
    }
    void Move(int curIndex, int newIndex)
    {
        if (curIndex == newIndex)
            return;
        std::unique_ptr<T> item = Extract(curIndex);
        Insert(newIndex, std::move(item));
    }
    // Stable sort by a comparison returning < 0, 0 or > 0.
    void Sort(const std::function<int(const T& a, const T& b)>& compare)
    {
        std::stable_sort(items_.begin(), items_.end(),
                         [&compare](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) {
                             return compare(*a, *b) < 0;
                         });
    }

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    static void CheckIndex(int index, int last)
    {
        using namespace orv::literals;
        if (index < 0 || index > last)
            throw ListError("Indeks listy poza zakresem ("_w + std::to_string(index) + ")");
    }

    std::vector<std::unique_ptr<T>> items_;
};

}  // namespace orv::util
