#pragma once

// Routines over string lists: merging, intersecting and comparing, lookups
// ignoring case, most-recently-used insertion, name/value joins, splitting
// text into items, sorting a list with companion lists, and freeing the
// objects of a list.  "Found" and "the list's lookup" mean the list's own
// IndexOf (locale comparison, ignoring case unless the list is
// case-sensitive); "locale lower case" means AnsiLowerCase.

#include "util/amounts/dynamic_arrays.h"
#include "util/lists/string_list.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::util {

// Merging, intersecting, comparing.
// Nothing when src is absent; creates dest when it is absent and src is not
// empty; then MergeStrings.
void MergeStringsCreate(const TStringList* src, std::unique_ptr<TStringList>& dest);
// An empty dest takes all of src, objects included; otherwise every string
// of src that dest does not find is added (without its object).
void MergeStrings(const TStringList& src, TStringList& dest);
void AddMissingStrings(const TStringList& src, TStringList& dest);
// Every string of src that dest does not find is added, with the entry of
// srcC1 at the same index added to destC1 (and of srcC2 to destC2 when
// destC2 is given).
void AddMissingWithCompanions(const TStringList& src, TStringList& dest, const TStringList& srcC1, TStringList& destC1,
                              const TStringList* srcC2, TStringList* destC2);
// For every string of src, deletes the first item of dest that dest finds.
void RemoveListedStrings(const TStringList* src, TStringList& dest);
// The strings of a, in a's order, that b finds.
TStringList IntersectStringLists(const TStringList& a, const TStringList& b);
void IntersectStringListInPlace(TStringList& a, const TStringList& b);
bool AnyStringInList(const TStringList& a, const TStringList& b);
// Same count and the same strings, case-sensitive.
bool SameStringLists(const TStringList& a, const TStringList& b);
// dest cleared, then the strings of src added without objects.
void AssignStringsOnly(const TStringList& src, TStringList& dest);
// dest cleared, then src added with its objects.
void ReplaceStrings(const TStringList& src, TStringList& dest);
// The strings of src added to dest (no objects).
void AppendStrings(const TStringList& src, TStringList& dest);

// Lookup and counting (-1 when none).
// The first item equal to s in locale lower case.
int IndexOfText(std::string_view s, const TStringList& list);
// The first item equal to s in locale lower case (AnsiSameText).
int IndexOfText(std::string_view s, const std::vector<std::string>& items);
// The first item containing s, both in locale lower case.
int IndexOfContaining(std::string_view s, const TStringList& list);
// The first item starting with s (locale lower case) whose integer object is
// tag, when tag is not 0.
int IndexOfPrefix(std::string_view s, const TStringList& list, std::intptr_t tag);
// The first name/value item whose value equals s, ignoring case.
int IndexOfValue(const TStringList& list, std::string_view s);
int CountTextInList(const TStringList& list, std::string_view s);
std::string FirstStringOf(const TStringList& list);
std::string SecondStringOf(const TStringList& list);
std::string ThirdStringOf(const TStringList& list);
// The first item of greatest length.
std::string LongestString(const TStringList& list);
// True when every item is empty after trimming (also for an empty list).
bool AreAllLinesBlank(const TStringList& list);

// Insertion and removal.
// Most-recently-used insertion: drops the item at index (when not -1), else,
// when text is not blank or Force is set, the item the list finds for text;
// inserts text at index 0 (WithDate: with the current moment as a packed DOS
// date and time in its integer object); deletes the last item once when the
// list then holds more than maxCount.  Returns the dropped index, -1 when none.
struct RecentItemOptions {
    bool Force = false;
    bool WithDate = false;
};
int AddRecentItem(std::string_view text, TStringList& list, int maxCount, int index, RecentItemOptions options = {});
// present: adds s (at index 0 with atTop) unless the list finds it; not
// present: deletes the found item.
void SetStringInList(std::string_view s, bool present, TStringList& list, bool atTop);
// Deletes the first item the list finds for s, freeing its object first when
// freeObject is set.
void DeleteStringFromList(TStringList& list, std::string_view s, bool freeObject);
// Deletes the name/value item whose name is name.
void RemoveStringFromList(TStringList& list, std::string_view name);
void DeleteBlankLines(TStringList& list);
void DeleteTrailingBlankLines(TStringList& list);
// Trims every item (sorting is switched off meanwhile and restored).
void TrimListItems(TStringList& list);
// Same length as shape, with digits exactly where shape has them.
bool MatchesDigitShape(std::string_view shape, std::string_view item);
void RemoveSameShapeItems(std::string_view shape, TStringList& list);
// Every item replaced by its file-name part: the text after the last "\",
// "/" or ":".
void ExtractFileNames(TStringList& list);

// Building and splitting.
// Adds the pieces of s between occurrences of sep (n separators give n + 1
// pieces); an empty s adds nothing.
void SplitAtSeparator(std::string_view s, std::string_view sep, TStringList& list);
// Clears the list and adds the whole chunks of chunkLen characters.
void SplitIntoChunks(TStringList& list, std::string_view s, int chunkLen);
std::string ConcatStrings(const TStringList& list);
// name, sep, value, sep for every item, the last sep removed.
std::string JoinNameValues(const TStringList& list, char sep);
// s split at sep, consecutive pieces joined as "name=value"; an odd last
// piece is dropped.
TStringList SplitToNameValuePairs(std::string_view s, char sep);
// The values of the name/value items as hexadecimal numbers, those neither 0
// nor -1, each once, as a packed integer list joined with 0x95.  Raises
// ConvertError for a value that is not hexadecimal.
std::string HexValuesToPackedList(const TStringList& list);

// Sorting with companions.
// Stores each item's index in its integer object (the list's own objects are
// overwritten), sorts by compare (or the list's comparison) and reorders the
// companions (string and object) the same way.
void SortStringListWithCompanions(TStringList& list, TStringList* comp1, TStringList* comp2,
                                  const TStringList::CompareFn& compare = {});
// Sorts non-negative integers ascending and reorders the companions the same
// way; raises ConvertError for a negative value.
void SortIntegerListWithCompanions(TIntArr& ints, TStringList* comp1, TStringList* comp2);
// Compares two items by their integer objects: -1, 0 or 1.
int CompareObjectsAsInt(const TStringList& list, int index1, int index2);
void SortByObjects(TStringList& list);
// SortByObjects for every string list held as an object of the list.
void SortEachByObjects(TStringList& list);

// Freeing the objects of lists that do not own them.
// Frees every object, then clears the list.
void ClearWithObjects(TStringList& list);
// Frees every object and empties the object slots; the strings stay.
void FreeStringListObjects(TStringList& list);
void FreeStringListAndObjects(std::unique_ptr<TStringList>& list);

}  // namespace orv::util
