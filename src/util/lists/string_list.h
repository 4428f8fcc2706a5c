#pragma once

// TStringList: an ordered list of Windows-1250 strings, each with an object
// slot; optionally sorted (kept in order, found by binary search), optionally
// case-sensitive.  Its comparison is the Polish locale's (locale_compare.h):
// AnsiCompareText, or AnsiCompareStr when CaseSensitive.  Name/value items are
// "name=value".  Indexes count from 0; a bad index raises StringListError.
//
// The object slot holds either a pointer to a TObject or a small integer
// (an id, an index, a packed date), as the caller chooses: Objects/SetObjects
// and IntObjects/SetIntObjects read and write the same slot.  The list frees
// the objects only when OwnsObjects is set.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::util {

// Root of the objects a list can hold and free.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;
};

enum class TDuplicates { dupIgnore, dupAccept, dupError };

struct TStringItem {
    std::string Str;
    std::intptr_t Obj = 0;
};

class TStringList : public TObject {
public:
    // Sort comparison of two items of the list by index: < 0, 0, > 0.
    using CompareFn = std::function<int(const TStringList& list, int index1, int index2)>;
    using const_iterator = std::vector<TStringItem>::const_iterator;

    TStringList() = default;
    TStringList(std::initializer_list<std::string> items);
    TStringList(const TStringList& other);
    TStringList& operator=(const TStringList& other);
    TStringList(TStringList&& other) noexcept;
    TStringList& operator=(TStringList&& other) noexcept;
    ~TStringList() override;

    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    int Capacity() const { return static_cast<int>(items_.capacity()); }
    void SetCapacity(int capacity);

    const std::string& Strings(int index) const;
    const std::string& operator[](int index) const { return Strings(index); }
    // Raises StringListError on a sorted list.
    void SetStrings(int index, std::string value);
    TObject* Objects(int index) const;
    void SetObjects(int index, TObject* object);
    std::intptr_t IntObjects(int index) const;
    void SetIntObjects(int index, std::intptr_t value);

    // On a sorted list Add puts the string in its place and, by Duplicates,
    // ignores a string already present (returning its index), adds it, or
    // raises StringListError.  Returns the index of the item.
    int Add(std::string s);
    int AddObject(std::string s, TObject* object);
    int AddIntObject(std::string s, std::intptr_t value);
    // Raise StringListError on a sorted list.
    void Insert(int index, std::string s);
    void InsertObject(int index, std::string s, TObject* object);
    void InsertIntObject(int index, std::string s, std::intptr_t value);
    void AddStrings(const TStringList& other);  // with their objects
    void Delete(int index);
    void Clear();
    void Exchange(int index1, int index2);
    void Move(int curIndex, int newIndex);
    // Strings and objects of another list (not its flags).
    void Assign(const TStringList& other);

    // The list's comparison of two texts (see above).
    int CompareStrings(std::string_view a, std::string_view b) const;
    // Index of the first item equal to s by the list's comparison, -1 when
    // none; a sorted list searches by halves.
    int IndexOf(std::string_view s) const;
    int IndexOfObject(const TObject* object) const;
    int IndexOfIntObject(std::intptr_t value) const;
    // Sorted lists: true when s is present; index is its first position, or
    // where it would be inserted.
    [[nodiscard]] bool Find(std::string_view s, int& index) const;

    bool Sorted() const { return sorted_; }
    void SetSorted(bool value);
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool value);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates value) { duplicates_ = value; }
    bool OwnsObjects() const { return ownsObjects_; }
    void SetOwnsObjects(bool value) { ownsObjects_ = value; }

    // Sorts by the list's comparison (stable).
    void Sort();
    // Sorts by the given comparison (stable); the comparison sees the list
    // as it was before the sort.
    void CustomSort(const CompareFn& compare);

    // Name/value items.  The name is the text before the first "=", empty
    // when there is none; names compare by the list's comparison.
    std::string Names(int index) const;
    std::string ValueFromIndex(int index) const;
    int IndexOfName(std::string_view name) const;
    std::string Values(std::string_view name) const;
    // An empty value deletes the item; otherwise the item is changed or
    // "name=value" added.
    void SetValues(std::string_view name, std::string_view value);

    // Every item followed by CR LF.
    std::string Text() const;
    // Clears the list and adds the lines of the text; a line ends at CR LF,
    // CR or LF; a last line break adds no empty item.
    void SetText(std::string_view text);

    // Change notification: called after every change, or once at the
    // outermost EndUpdate when changes happened inside the bracket.
    void SetOnChange(std::function<void()> handler) { onChange_ = std::move(handler); }
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    // The strings alone.
    std::vector<std::string> ToVector() const;

private:
    void CheckIndex(int index) const;
    void CheckUnsorted() const;
    void InsertItem(int index, std::string s, std::intptr_t object);
    void FreeObject(std::intptr_t object);
    void Changed();

    std::vector<TStringItem> items_;
    bool sorted_ = false;
    bool caseSensitive_ = false;
    bool ownsObjects_ = false;
    TDuplicates duplicates_ = TDuplicates::dupIgnore;
    int updateCount_ = 0;
    bool changedInUpdate_ = false;
    std::function<void()> onChange_;
};

inline const std::string& TStringList::Strings(int index) const
{
    CheckIndex(index);
    return items_[static_cast<size_t>(index)].Str;
}

}  // namespace orv::util
