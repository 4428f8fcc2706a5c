/*
 * Keeps a list of strings, each paired with one pointer-sized slot, and optionally holds it
 * sorted, frees the slot's objects and announces edits. The Add family meets in AddIntObject,
 * which appends to an unsorted list and otherwise asks Find for the place, so that binary search
 * keeps working on the result. Edits report through Changed, which calls the handler at once or,
 * between BeginUpdate and EndUpdate, only remembers that something happened. While the list owns
 * its objects, a slot is freed when its item is deleted, cleared or given another value, and when
 * the list is destroyed.
 */
#include "util/lists/string_list.h"

#include "platform/win1250.h"
#include "util/errors.h"
#include "util/text/locale_compare.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace orv::util {

using namespace orv::literals;

// Fills the items directly, past Add: the new list is unsorted, so the strings keep the order
// given and repeats stay.
TStringList::TStringList(std::initializer_list<std::string> items)
{
    items_.reserve(items.size());
    for (const std::string& s : items)
        items_.push_back({s, 0});
}

// A copy holds the same strings and object references but never owns the
// objects.
TStringList::TStringList(const TStringList& other)
    : TObject(other), items_(other.items_), sorted_(other.sorted_), caseSensitive_(other.caseSensitive_),
      duplicates_(other.duplicates_)
{}

TStringList& TStringList::operator=(const TStringList& other)
{
    // Clear would empty the source too if a list were assigned to itself. Outside an update
    // bracket, a list that held items notifies twice: once when emptied, once with the new
    // contents.
    if (this != &other) {
        Clear();
        items_ = other.items_;
        sorted_ = other.sorted_;
        caseSensitive_ = other.caseSensitive_;
        duplicates_ = other.duplicates_;
        Changed();
    }
    return *this;
}

// Ownership moves with the items. The handler and the update count stay with the source.
TStringList::TStringList(TStringList&& other) noexcept
    : items_(std::move(other.items_)), sorted_(other.sorted_), caseSensitive_(other.caseSensitive_),
      ownsObjects_(other.ownsObjects_), duplicates_(other.duplicates_)
{
    // The source may still have its ownership flag set, so it must hold no items, or its
    // destructor would free objects that now belong here.
    other.items_.clear();
}

TStringList& TStringList::operator=(TStringList&& other) noexcept
{
    if (this != &other) {
        // Objects owned so far are freed under the old flag, before the items and the flag are
        // overwritten. Unlike copy assignment, this does not call Changed.
        if (ownsObjects_)
            for (const TStringItem& item : items_)
                FreeObject(item.Obj);
        items_ = std::move(other.items_);
        other.items_.clear();
        sorted_ = other.sorted_;
        caseSensitive_ = other.caseSensitive_;
        ownsObjects_ = other.ownsObjects_;
        duplicates_ = other.duplicates_;
    }
    return *this;
}

TStringList::~TStringList()
{
    if (ownsObjects_)
        for (const TStringItem& item : items_)
            FreeObject(item.Obj);
}

void TStringList::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw StringListError("Indeks listy poza zakresem ("_w + std::to_string(index) + ")");
}

void TStringList::CheckUnsorted() const
{
    if (sorted_)
        throw StringListError("Operacja niedozwolona na liście posortowanej"_w);
}

// Deletes through the virtual destructor of TObject. A slot of 0 is a null pointer and deletes
// nothing, but any other value must be a real TObject pointer, so a list that owns its objects
// cannot keep plain integers in its slots.
void TStringList::FreeObject(std::intptr_t object) { delete reinterpret_cast<TObject*>(object); }

void TStringList::Changed()
{
    // With no handler set, nothing is recorded either: a handler installed inside a bracket hears
    // only of changes made after it was set.
    if (!onChange_)
        return;
    if (updateCount_ > 0)
        changedInUpdate_ = true;
    else
        onChange_();
}

void TStringList::EndUpdate()
{
    // Brackets nest: with two open, the first EndUpdate takes the count from 2 to 1 and stays
    // silent, the second reaches 0 and notifies if anything changed. A call with no bracket open
    // does nothing.
    if (updateCount_ > 0 && --updateCount_ == 0 && changedInUpdate_) {
        // Cleared before the handler runs, so a bracket opened by the handler starts with no
        // change pending.
        changedInUpdate_ = false;
        Changed();
    }
}

void TStringList::SetCapacity(int capacity)
{
    // Only grows the storage; a value at or below Count, negative ones included, is ignored and
    // never reaches the cast.
    if (capacity > Count())
        items_.reserve(static_cast<size_t>(capacity));
}

void TStringList::SetStrings(int index, std::string value)
{
    // Replacing text in place could break the order that Find relies on.
    CheckUnsorted();
    CheckIndex(index);
    items_[static_cast<size_t>(index)].Str = std::move(value);
    Changed();
}

TObject* TStringList::Objects(int index) const { return reinterpret_cast<TObject*>(IntObjects(index)); }

void TStringList::SetObjects(int index, TObject* object)
{
    SetIntObjects(index, reinterpret_cast<std::intptr_t>(object));
}

std::intptr_t TStringList::IntObjects(int index) const
{
    CheckIndex(index);
    return items_[static_cast<size_t>(index)].Obj;
}

void TStringList::SetIntObjects(int index, std::intptr_t value)
{
    CheckIndex(index);
    std::intptr_t& slot = items_[static_cast<size_t>(index)].Obj;
    // Storing the same value again must not free the object, since the slot goes on pointing to
    // it.
    if (ownsObjects_ && slot != value)
        FreeObject(slot);
    slot = value;
    Changed();
}

void TStringList::InsertItem(int index, std::string s, std::intptr_t object)
{
    // Index Count() is valid here and means append, which CheckIndex would refuse.
    if (index < 0 || index > Count())
        throw StringListError("Indeks listy poza zakresem ("_w + std::to_string(index) + ")");
    items_.insert(items_.begin() + index, TStringItem{std::move(s), object});
    Changed();
}

int TStringList::Add(std::string s) { return AddIntObject(std::move(s), 0); }

int TStringList::AddObject(std::string s, TObject* object)
{
    return AddIntObject(std::move(s), reinterpret_cast<std::intptr_t>(object));
}

int TStringList::AddIntObject(std::string s, std::intptr_t value)
{
    if (!sorted_) {
        items_.emplace_back(std::move(s), value);
        Changed();
        return Count() - 1;
    }
    // A list read back in its own order grows at its end: one comparison
    // with the last item instead of a search.
    if (!items_.empty() && CompareStrings(items_.back().Str, s) < 0) {
        InsertItem(Count(), std::move(s), value);
        return Count() - 1;
    }
    // Reached when s does not sort after the last item, equality included, so the duplicate rule
    // below covers that item too. In a, b, b, c, adding b finds index 1: dupIgnore returns 1,
    // while dupAccept steps past both and inserts at 3.
    int index = 0;
    if (Find(s, index)) {
        if (duplicates_ == TDuplicates::dupIgnore)
            return index;
        if (duplicates_ == TDuplicates::dupError)
            throw StringListError("Lista nie dopuszcza powtórzeń"_w);
        // Accepted duplicates go after the equal ones.
        while (index < Count() && CompareStrings(items_[static_cast<size_t>(index)].Str, s) == 0)
            ++index;
    }
    InsertItem(index, std::move(s), value);
    return index;
}

void TStringList::Insert(int index, std::string s) { InsertIntObject(index, std::move(s), 0); }

void TStringList::InsertObject(int index, std::string s, TObject* object)
{
    InsertIntObject(index, std::move(s), reinterpret_cast<std::intptr_t>(object));
}

void TStringList::InsertIntObject(int index, std::string s, std::intptr_t value)
{
    CheckUnsorted();
    InsertItem(index, std::move(s), value);
}

void TStringList::AddStrings(const TStringList& other)
{
    // The bracket turns one notification per item into a single one at the end.
    BeginUpdate();
    if (!sorted_)
        items_.reserve(items_.size() + other.items_.size());
    // Slots are copied as they are, so both lists then refer to the same objects.
    for (const TStringItem& item : other.items_)
        AddIntObject(item.Str, item.Obj);
    EndUpdate();
}

void TStringList::Delete(int index)
{
    CheckIndex(index);
    // The object is freed first, because erasing the item loses the only copy of the slot this
    // list has.
    if (ownsObjects_)
        FreeObject(items_[static_cast<size_t>(index)].Obj);
    items_.erase(items_.begin() + index);
    Changed();
}

void TStringList::Clear()
{
    // Clearing an empty list is no change and does not notify.
    if (items_.empty())
        return;
    if (ownsObjects_)
        for (const TStringItem& item : items_)
            FreeObject(item.Obj);
    items_.clear();
    Changed();
}

void TStringList::Exchange(int index1, int index2)
{
    CheckIndex(index1);
    CheckIndex(index2);
    std::swap(items_[static_cast<size_t>(index1)], items_[static_cast<size_t>(index2)]);
    Changed();
}

void TStringList::Move(int curIndex, int newIndex)
{
    // Equal indexes return before the range checks, so they raise nothing even when out of range.
    if (curIndex == newIndex)
        return;
    CheckIndex(curIndex);
    CheckIndex(newIndex);
    TStringItem item = std::move(items_[static_cast<size_t>(curIndex)]);
    items_.erase(items_.begin() + curIndex);
    // newIndex is the final position, counted after the removal: moving 0 to 2 in A, B, C, D gives
    // B, C, A, D.
    items_.insert(items_.begin() + newIndex, std::move(item));
    Changed();
}

void TStringList::Assign(const TStringList& other)
{
    if (this == &other)
        return;
    // This bracket encloses the one in AddStrings, so clearing and refilling notify once. The
    // items go in under this list's own sorting and duplicate rules, so the result may differ from
    // the source in order and count.
    BeginUpdate();
    Clear();
    AddStrings(other);
    EndUpdate();
}

int TStringList::CompareStrings(std::string_view a, std::string_view b) const
{
    return caseSensitive_ ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

int TStringList::IndexOf(std::string_view s) const
{
    if (sorted_) {
        int index = 0;
        return Find(s, index) ? index : -1;
    }
    for (size_t i = 0; i < items_.size(); ++i) {
        const std::string& item = items_[i].Str;
        // Plain equality suffices for the case-sensitive test, as AnsiCompareStr gives 0 only for
        // identical bytes.
        if (caseSensitive_ ? item == s : AnsiSameText(item, s))
            return static_cast<int>(i);
    }
    return -1;
}

int TStringList::IndexOfObject(const TObject* object) const
{
    return IndexOfIntObject(reinterpret_cast<std::intptr_t>(object));
}

int TStringList::IndexOfIntObject(std::intptr_t value) const
{
    // Compares raw slot values, so looking for 0 finds the first item with nothing in its slot.
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].Obj == value)
            return static_cast<int>(i);
    return -1;
}

bool TStringList::Find(std::string_view s, int& index) const
{
    // The first position whose item is not below s.
    const auto it =
        std::lower_bound(items_.begin(), items_.end(), s, [this](const TStringItem& item, std::string_view v) {
            return CompareStrings(item.Str, v) < 0;
        });
    // Set whether or not s is found: with a and c in the list, b gives 1 and false, and d gives 2,
    // which equals Count.
    index = static_cast<int>(it - items_.begin());
    return it != items_.end() && CompareStrings(it->Str, s) == 0;
}

void TStringList::SetSorted(bool value)
{
    // Sorts only on the change from unsorted to sorted. Turning sorting off leaves the items in
    // their current order.
    if (value && !sorted_)
        Sort();
    sorted_ = value;
}

void TStringList::SetCaseSensitive(bool value)
{
    if (value == caseSensitive_)
        return;
    caseSensitive_ = value;
    // The flag selects the comparison, so a sorted list has to be put in order again under the new
    // one.
    if (sorted_)
        Sort();
}

void TStringList::Sort()
{
    std::stable_sort(items_.begin(), items_.end(),
                     [this](const TStringItem& a, const TStringItem& b) { return CompareStrings(a.Str, b.Str) < 0; });
    Changed();
}

void TStringList::CustomSort(const CompareFn& compare)
{
    // Sorts a list of indexes, not the items, because the comparison reads this list by index and
    // needs it unchanged until the last call. For c, a, b in alphabetical order it ends as 1, 2,
    // 0, and the items are then moved in that sequence.
    std::vector<int> order(items_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    std::vector<TStringItem> sorted;
    sorted.reserve(items_.size());
    for (int i : order)
        sorted.push_back(std::move(items_[static_cast<size_t>(i)]));
    items_ = std::move(sorted);
    Changed();
}

std::string TStringList::Names(int index) const
{
    const std::string& s = Strings(index);
    const size_t eq = s.find('=');
    return eq == std::string::npos ? std::string() : s.substr(0, eq);
}

std::string TStringList::ValueFromIndex(int index) const
{
    const std::string& s = Strings(index);
    const size_t eq = s.find('=');
    // Only the first "=" divides the item, so a=b=c gives the value b=c.
    return eq == std::string::npos ? std::string() : s.substr(eq + 1);
}

int TStringList::IndexOfName(std::string_view name) const
{
    // Searches from the start even when the list is sorted, since the order is that of whole
    // strings, not names. Items without "=" are skipped, even for an empty name.
    for (size_t i = 0; i < items_.size(); ++i) {
        const std::string& s = items_[i].Str;
        const size_t eq = s.find('=');
        if (eq != std::string::npos && CompareStrings(std::string_view(s).substr(0, eq), name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

std::string TStringList::Values(std::string_view name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStringList::SetValues(std::string_view name, std::string_view value)
{
    const int i = IndexOfName(name);
    // Values also returns an empty string for an absent name, so deleting the item reads back the
    // same as storing an empty value.
    if (value.empty()) {
        if (i >= 0)
            Delete(i);
        return;
    }
    std::string item = std::string(name) + "=" + std::string(value);
    if (i < 0)
        Add(std::move(item));
    else
        SetStrings(i, std::move(item));
}

std::string TStringList::Text() const
{
    size_t size = 0;
    // Adds up the exact length, 2 being the CR LF after each item, so that the text is allocated
    // once.
    for (const TStringItem& item : items_)
        size += item.Str.size() + 2;
    std::string text;
    text.reserve(size);
    for (const TStringItem& item : items_) {
        text += item.Str;
        text += "\r\n";
    }
    return text;
}

void TStringList::SetText(std::string_view text)
{
    BeginUpdate();
    Clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        Add(std::string(text.substr(start, end - start)));
        start = end + 1;
        // Steps over the LF of a CR LF pair, which would otherwise count as a second, empty line.
        // For a, CR LF, LF, b the items are a, an empty string and b.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++start;
    }
    EndUpdate();
}

std::vector<std::string> TStringList::ToVector() const
{
    std::vector<std::string> out;
    out.reserve(items_.size());
    for (const TStringItem& item : items_)
        out.push_back(item.Str);
    return out;
}

}  // namespace orv::util
