/*
 * Helpers that work on string lists passed in by the caller; the code keeps no state between
 * calls, so order matters only inside each routine. Membership tests go through the IndexOf of the
 * list being searched, so that list's own case setting decides what counts as equal, while the
 * text lookups fold case themselves. Bulk removals share one backward-deleting template. Both
 * companion sorts first work out a permutation of former indexes and then apply it to each
 * parallel list, which keeps rows together. The object-freeing routines at the end handle
 * ownership explicitly, so that an object is deleted only once.
 */
#include "util/list_routines/string_list_routines.h"

#include "platform/win1250.h"
#include "util/dates/date_time.h"
#include "util/errors.h"
#include "util/lists/pointer_list.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <numeric>

namespace orv::util {

using namespace orv::literals;

namespace {

bool IsBlank(const std::string& s) { return Trim(s).empty(); }

// Reorders a companion so that its entry k is its former entry order[k].
void ReorderCompanion(TStringList& companion, const std::vector<int>& order)
{
    // With order {2, 0, 1}, the entries a, b, c become c, a, b. The companion needs an entry for
    // every index in order.
    TStringList reordered;
    reordered.SetCapacity(static_cast<int>(order.size()));
    for (int from : order)
        reordered.AddIntObject(companion.Strings(from), companion.IntObjects(from));
    const bool owns = companion.OwnsObjects();
    companion.SetOwnsObjects(false);  // the objects move, they are not freed
    companion.Assign(reordered);
    companion.SetOwnsObjects(owns);
}

template <class Pred> void DeleteIf(TStringList& list, Pred pred)
{
    // Runs from the end because a deletion shifts only the items behind it, and those have already
    // been tested; a forward loop would skip the item that moves into the gap.
    list.BeginUpdate();
    for (int i = list.Count() - 1; i >= 0; --i)
        if (pred(list.Strings(i)))
            list.Delete(i);
    list.EndUpdate();
}

}  // namespace

void MergeStringsCreate(const TStringList* src, std::unique_ptr<TStringList>& dest)
{
    if (src == nullptr)
        return;
    // An empty source does not create dest, so callers must still expect a null pointer after the
    // call.
    if (!dest) {
        if (src->Empty())
            return;
        dest = std::make_unique<TStringList>();
    }
    MergeStrings(*src, *dest);
}

void MergeStrings(const TStringList& src, TStringList& dest)
{
    // Only the second branch checks for strings already present; the first copies src as it
    // stands, with its objects.
    if (dest.Empty())
        dest.AddStrings(src);
    else
        AddMissingStrings(src, dest);
}

void AddMissingStrings(const TStringList& src, TStringList& dest)
{
    // The lookup sees the strings added by earlier rounds, so a string repeated in src is added
    // only once.
    for (const TStringItem& item : src)
        if (dest.IndexOf(item.Str) < 0)
            dest.Add(item.Str);
}

void AddMissingWithCompanions(const TStringList& src, TStringList& dest, const TStringList& srcC1, TStringList& destC1,
                              const TStringList* srcC2, TStringList* destC2)
{
    // Rows are copied whole or skipped whole, which keeps dest and its companions parallel. That
    // holds only while dest appends at its end, so dest must not be a sorted list. srcC1 needs an
    // entry for every index of src.
    for (int i = 0; i < src.Count(); ++i) {
        if (dest.IndexOf(src.Strings(i)) >= 0)
            continue;
        dest.Add(src.Strings(i));
        destC1.AddIntObject(srcC1.Strings(i), srcC1.IntObjects(i));
        if (destC2 != nullptr && srcC2 != nullptr)
            destC2->AddIntObject(srcC2->Strings(i), srcC2->IntObjects(i));
    }
}

void RemoveListedStrings(const TStringList* src, TStringList& dest)
{
    if (src == nullptr)
        return;
    // Each occurrence in src removes at most one item: with src {a, a}, two items equal to a leave
    // dest.
    for (const TStringItem& item : *src) {
        if (dest.Empty())
            return;
        const int i = dest.IndexOf(item.Str);
        if (i >= 0)
            dest.Delete(i);
    }
}

TStringList IntersectStringLists(const TStringList& a, const TStringList& b)
{
    TStringList out;
    // Repeats in a are kept, and b's case setting decides what matches. Objects are not carried
    // over.
    for (const TStringItem& item : a)
        if (b.IndexOf(item.Str) >= 0)
            out.Add(item.Str);
    return out;
}

void IntersectStringListInPlace(TStringList& a, const TStringList& b) { a = IntersectStringLists(a, b); }

bool AnyStringInList(const TStringList& a, const TStringList& b)
{
    return std::any_of(a.begin(), a.end(), [&b](const TStringItem& item) { return b.IndexOf(item.Str) >= 0; });
}

bool SameStringLists(const TStringList& a, const TStringList& b)
{
    // The counts are compared first because std::equal walks b for as long as a lasts and would
    // run past the end of a shorter b.
    return a.Count() == b.Count() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](const TStringItem& x, const TStringItem& y) { return x.Str == y.Str; });
}

void AssignStringsOnly(const TStringList& src, TStringList& dest)
{
    dest.BeginUpdate();
    // dest is emptied before src is read, so the two must be different lists.
    dest.Clear();
    AppendStrings(src, dest);
    dest.EndUpdate();
}

void ReplaceStrings(const TStringList& src, TStringList& dest) { dest.Assign(src); }

void AppendStrings(const TStringList& src, TStringList& dest)
{
    for (const TStringItem& item : src)
        dest.Add(item.Str);
}

int IndexOfText(std::string_view s, const TStringList& list)
{
    // The list's own lookup can stand in for the scan only when it ignores case too; a
    // case-sensitive list has to be compared item by item.
    if (list.Sorted() && !list.CaseSensitive())
        return list.IndexOf(s);
    for (int i = 0; i < list.Count(); ++i)
        if (AnsiSameText(list.Strings(i), s))
            return i;
    return -1;
}

int IndexOfText(std::string_view s, const std::vector<std::string>& items)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (AnsiSameText(items[i], s))
            return static_cast<int>(i);
    return -1;
}

int IndexOfContaining(std::string_view s, const TStringList& list)
{
    // An empty s is contained in any text, so it yields index 0 unless the list is empty.
    const std::string needle = AnsiLowerCase(s);
    for (int i = 0; i < list.Count(); ++i)
        if (AnsiLowerCase(list.Strings(i)).find(needle) != std::string::npos)
            return i;
    return -1;
}

int IndexOfPrefix(std::string_view s, const TStringList& list, std::intptr_t tag)
{
    const std::string prefix = AnsiLowerCase(s);
    for (int i = 0; i < list.Count(); ++i) {
        const std::string& item = list.Strings(i);
        // The length test comes first so that an item shorter than the prefix is never compared. A
        // tag of 0 accepts any integer object.
        if (item.size() >= prefix.size() && AnsiLowerCase(std::string_view(item).substr(0, prefix.size())) == prefix &&
            (tag == 0 || list.IntObjects(i) == tag))
            return i;
    }
    return -1;
}

int IndexOfValue(const TStringList& list, std::string_view s)
{
    for (int i = 0; i < list.Count(); ++i)
        if (AnsiSameText(list.ValueFromIndex(i), s))
            return i;
    return -1;
}

int CountTextInList(const TStringList& list, std::string_view s)
{
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [s](const TStringItem& item) { return AnsiSameText(item.Str, s); }));
}

std::string FirstStringOf(const TStringList& list) { return list.Count() > 0 ? list.Strings(0) : std::string(); }
std::string SecondStringOf(const TStringList& list) { return list.Count() > 1 ? list.Strings(1) : std::string(); }
std::string ThirdStringOf(const TStringList& list) { return list.Count() > 2 ? list.Strings(2) : std::string(); }

std::string LongestString(const TStringList& list)
{
    const TStringItem* longest = nullptr;
    // The strict comparison keeps the earliest of equals: lengths 3, 5, 5 give the second item.
    for (const TStringItem& item : list)
        if (longest == nullptr || item.Str.size() > longest->Str.size())
            longest = &item;
    return longest == nullptr ? std::string() : longest->Str;
}

bool AreAllLinesBlank(const TStringList& list)
{
    return std::all_of(list.begin(), list.end(), [](const TStringItem& item) { return IsBlank(item.Str); });
}

int AddRecentItem(std::string_view text, TStringList& list, int maxCount, int index, RecentItemOptions options)
{
    // An index given by the caller takes precedence over the lookup. With {a, b, c}, maxCount 3
    // and index -1, the text b drops index 1 and gives {b, a, c}, returning 1; the text d drops
    // nothing, grows the list to four, loses c and returns -1.
    int dropped = index;
    if (dropped == -1 && (!Trim(text).empty() || options.Force))
        dropped = list.IndexOf(text);
    // The text is copied only after this deletion, so it must not be a view of the dropped item's
    // own characters.
    if (dropped != -1)
        list.Delete(dropped);
    list.InsertIntObject(0, std::string(text),
                         options.WithDate ? static_cast<std::intptr_t>(DateToDosFileDate(Now())) : 0);
    // One deletion is enough when the list was within maxCount before, since a call adds a single
    // item.
    if (list.Count() > maxCount)
        list.Delete(list.Count() - 1);
    return dropped;
}

void SetStringInList(std::string_view s, bool present, TStringList& list, bool atTop)
{
    const int i = list.IndexOf(s);
    if (present && i < 0) {
        if (atTop)
            list.Insert(0, std::string(s));
        else
            list.Add(std::string(s));
    } else if (!present && i >= 0) {
        list.Delete(i);
    }
}

void DeleteStringFromList(TStringList& list, std::string_view s, bool freeObject)
{
    const int i = list.IndexOf(s);
    if (i < 0)
        return;
    // A list that owns its objects is left to free the object itself; deleting it here as well
    // would free it twice. The pointer has to be read before the entry goes.
    if (freeObject && !list.OwnsObjects())
        delete list.Objects(i);
    list.Delete(i);
}

void RemoveStringFromList(TStringList& list, std::string_view name)
{
    const int i = list.IndexOfName(name);
    if (i >= 0)
        list.Delete(i);
}

void DeleteBlankLines(TStringList& list) { DeleteIf(list, IsBlank); }

void DeleteTrailingBlankLines(TStringList& list)
{
    while (!list.Empty() && IsBlank(list.Strings(list.Count() - 1)))
        list.Delete(list.Count() - 1);
}

void TrimListItems(TStringList& list)
{
    const bool sorted = list.Sorted();
    // Trimming can change where an item belongs in the order, so sorting stays off while items are
    // replaced by index.
    list.SetSorted(false);
    for (int i = 0; i < list.Count(); ++i)
        list.SetStrings(i, Trim(list.Strings(i)));
    list.SetSorted(sorted);
}

bool MatchesDigitShape(std::string_view shape, std::string_view item)
{
    if (shape.size() != item.size())
        return false;
    // Only the digit positions must agree, not the other characters: the shape "FV 12" accepts "FV
    // 07" and also "ab-99", but not "FV 1a".
    for (size_t i = 0; i < shape.size(); ++i)
        if (IsDigitChar(shape[i], false) != IsDigitChar(item[i], false))
            return false;
    return true;
}

void RemoveSameShapeItems(std::string_view shape, TStringList& list)
{
    DeleteIf(list, [shape](const std::string& item) { return MatchesDigitShape(shape, item); });
}

void ExtractFileNames(TStringList& list)
{
    const bool sorted = list.Sorted();
    list.SetSorted(false);
    for (int i = 0; i < list.Count(); ++i) {
        const std::string& path = list.Strings(i);
        const size_t p = path.find_last_of("\\/:");
        // An item without a separator stays as it is, and one that ends in a separator becomes
        // empty.
        if (p != std::string::npos)
            list.SetStrings(i, path.substr(p + 1));
    }
    list.SetSorted(sorted);
}

void SplitAtSeparator(std::string_view s, std::string_view sep, TStringList& list)
{
    if (s.empty())
        return;
    // An empty separator would be found at the same position again and again, and the loop below
    // would never advance.
    if (sep.empty()) {
        list.Add(std::string(s));
        return;
    }
    // Empty pieces are kept: "a;;b;" split at ";" gives "a", "", "b" and "".
    size_t from = 0;
    for (size_t p = s.find(sep); p != std::string_view::npos; p = s.find(sep, from)) {
        list.Add(std::string(s.substr(from, p - from)));
        from = p + sep.size();
    }
    list.Add(std::string(s.substr(from)));
}

void SplitIntoChunks(TStringList& list, std::string_view s, int chunkLen)
{
    list.Clear();
    // A step of zero would never move forward, so such a length leaves the list empty.
    if (chunkLen <= 0)
        return;
    const size_t len = static_cast<size_t>(chunkLen);
    // A shorter remainder is dropped: "abcdefg" in chunks of 3 gives "abc" and "def".
    for (size_t p = 0; p + len <= s.size(); p += len)
        list.Add(std::string(s.substr(p, len)));
}

std::string ConcatStrings(const TStringList& list)
{
    std::string out;
    for (const TStringItem& item : list)
        out += item.Str;
    return out;
}

std::string JoinNameValues(const TStringList& list, char sep)
{
    std::string out;
    for (int i = 0; i < list.Count(); ++i) {
        const std::string name = list.Names(i);
        out += name;
        out += sep;
        out += list.Values(name);
        out += sep;
    }
    // The items a=1 and b=2 with ";" have built "a;1;b;2;" by now. The test covers an empty list,
    // where pop_back would be undefined.
    if (!out.empty())
        out.pop_back();
    return out;
}

TStringList SplitToNameValuePairs(std::string_view s, char sep)
{
    const TStringList pieces = SplitToList(s, sep);
    // The pieces a, 1, b, 2, c give a=1 and b=2. A value that itself contains sep shifts all the
    // pairs after it.
    TStringList out;
    for (int i = 0; i + 1 < pieces.Count(); i += 2)
        out.Add(pieces.Strings(i) + "=" + pieces.Strings(i + 1));
    return out;
}

std::string HexValuesToPackedList(const TStringList& list)
{
    TIntArr values;
    for (int i = 0; i < list.Count(); ++i) {
        const std::string value = list.ValueFromIndex(i);
        std::int32_t n = 0;
        if (!TryHexToInt(value, n))
            throw ConvertError("Nieprawidłowa liczba szesnastkowa: \""_w + value + "\"");
        if (n != 0 && n != -1)
            AddUniqueToList(values, n);
    }
    return IntListToPackedText(values, kFieldSeparator);
}

void SortStringListWithCompanions(TStringList& list, TStringList* comp1, TStringList* comp2,
                                  const TStringList::CompareFn& compare)
{
    // The former index travels with each string through the sort. For {c, a, b} the sorted list a,
    // b, c carries 1, 2, 0, and a companion {C, A, B} becomes {A, B, C}. These numbers stay in the
    // object slots afterwards.
    for (int i = 0; i < list.Count(); ++i)
        list.SetIntObjects(i, i);
    if (compare)
        list.CustomSort(compare);
    else
        list.Sort();
    std::vector<int> order(static_cast<size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i)
        order[static_cast<size_t>(i)] = static_cast<int>(list.IntObjects(i));
    for (TStringList* companion : {comp1, comp2})
        if (companion != nullptr)
            ReorderCompanion(*companion, order);
}

void SortIntegerListWithCompanions(TIntArr& ints, TStringList* comp1, TStringList* comp2)
{
    // All values are checked before anything is moved, so a raised error leaves the integers and
    // companions unchanged.
    for (std::int32_t v : ints)
        if (v < 0)
            throw ConvertError("Liczba ujemna na liście do sortowania: "_w + std::to_string(v));
    std::vector<int> order(ints.size());
    std::iota(order.begin(), order.end(), 0);
    // Indexes are sorted instead of values, and equal values keep their order: {5, 2, 5} gives the
    // order {1, 0, 2}.
    std::stable_sort(order.begin(), order.end(),
                     [&ints](int a, int b) { return ints[static_cast<size_t>(a)] < ints[static_cast<size_t>(b)]; });
    TIntArr sorted;
    sorted.reserve(ints.size());
    for (int i : order)
        sorted.push_back(ints[static_cast<size_t>(i)]);
    ints = std::move(sorted);
    for (TStringList* companion : {comp1, comp2})
        if (companion != nullptr)
            ReorderCompanion(*companion, order);
}

int CompareObjectsAsInt(const TStringList& list, int index1, int index2)
{
    const std::intptr_t a = list.IntObjects(index1);
    const std::intptr_t b = list.IntObjects(index2);
    // Comparing instead of subtracting avoids overflow and the loss of high bits when a
    // pointer-sized difference is narrowed to int.
    return a < b ? -1 : (a > b ? 1 : 0);
}

void SortByObjects(TStringList& list) { list.CustomSort(CompareObjectsAsInt); }

void SortEachByObjects(TStringList& list)
{
    // Empty slots and objects of other classes are skipped by the cast. The slots must hold real
    // object pointers, not plain integers.
    for (int i = 0; i < list.Count(); ++i)
        if (auto* inner = dynamic_cast<TStringList*>(list.Objects(i)))
            SortByObjects(*inner);
}

void ClearWithObjects(TStringList& list)
{
    // The objects go first, because clearing a list that does not own them would lose the only
    // pointers kept here.
    FreeStringListObjects(list);
    list.Clear();
}

void FreeStringListObjects(TStringList& list)
{
    const bool owns = list.OwnsObjects();
    // Ownership is off during the loop so that the list takes no part in the freeing. Each slot is
    // zeroed right after its delete, leaving no stale pointer once the flag is restored. An object
    // must not sit in two slots, or it would be deleted twice.
    list.SetOwnsObjects(false);
    for (int i = 0; i < list.Count(); ++i) {
        delete list.Objects(i);
        list.SetIntObjects(i, 0);
    }
    list.SetOwnsObjects(owns);
}

void FreeStringListAndObjects(std::unique_ptr<TStringList>& list)
{
    if (list)
        FreeStringListObjects(*list);
    list.reset();
}

}  // namespace orv::util
