/*
 * Calls free functions on TStringList, integer and pointer lists with small literal inputs and
 * compares the whole resulting list, so a wrong order fails as well as a wrong item. Tests share
 * no state, but inside one test a list usually passes through several calls, and an expectation
 * describes what the previous calls left behind. Moving or dropping a call therefore changes the
 * results expected after it. Letter case is varied on purpose, because some of these functions
 * ignore it and others do not.
 */
#include "util/list_routines/string_list_routines.h"

#include "platform/win1250.h"
#include "util/dates/date_time.h"
#include "util/errors.h"
#include "util/lists/pointer_list.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <stack>
#include <string>
#include <vector>

using namespace orv::literals;
using namespace orv::util;

namespace {

using Strings = std::vector<std::string>;

TEST(StringListRoutines, MergingAndIntersecting)
{
    // "B" is upper case so that the later merge of "b" shows whether case counts, and the 7 on
    // item 0 shows whether integer objects travel with the strings.
    TStringList src{"a", "B", "c"};
    src.SetIntObjects(0, 7);
    std::unique_ptr<TStringList> dest;
    // A null source and an empty source both leave dest null. The list is created at the first
    // source that has items.
    MergeStringsCreate(nullptr, dest);
    EXPECT_FALSE(dest);
    TStringList empty;
    MergeStringsCreate(&empty, dest);
    EXPECT_FALSE(dest);
    MergeStringsCreate(&src, dest);
    ASSERT_TRUE(dest);
    EXPECT_EQ(dest->IntObjects(0), 7);  // an empty dest takes the objects too
    TStringList more{"b", "D"};
    // "b" is skipped because "B" is already there, and the old spelling stays; "D" is appended at
    // the end.
    MergeStrings(more, *dest);
    EXPECT_EQ(dest->ToVector(), (Strings{"a", "B", "c", "D"}));

    TStringList d1{"x"}, c1{"1"}, c2{"2"};
    TStringList s1{"p", "q", "r"}, s2{"P", "Q", "R"};
    TStringList dest2{"Q"};
    // Items of s1 missing from dest2 are appended, and the companions receive the items at the
    // same indexes. "q" matches "Q", so indexes 0 and 2 are added: "p" and "r" to dest2 and d1,
    // "P" and "R" from s2 to c2.
    AddMissingWithCompanions(s1, dest2, s1, d1, &s2, &c2);
    EXPECT_EQ(dest2.ToVector(), (Strings{"Q", "p", "r"}));
    EXPECT_EQ(d1.ToVector(), (Strings{"x", "p", "r"}));
    EXPECT_EQ(c2.ToVector(), (Strings{"2", "P", "R"}));

    TStringList dup{"a", "b", "a"};
    const TStringList remove{"A", "z"};
    // One listed string removes one match: "A" takes out the first "a" and leaves the second. "z"
    // matches nothing and has no effect.
    RemoveListedStrings(&remove, dup);
    EXPECT_EQ(dup.ToVector(), (Strings{"b", "a"}));

    TStringList a{"x", "y", "z"};
    // The result keeps the order and spelling of the first list, hence "x" before "z" although the
    // second list starts with "Z".
    EXPECT_EQ(IntersectStringLists(a, TStringList{"Z", "x"}).ToVector(), (Strings{"x", "z"}));
    IntersectStringListInPlace(a, TStringList{"y"});
    EXPECT_EQ(a.ToVector(), (Strings{"y"}));
    // "Y" meets "y" here, while SameStringLists in the next lines treats the same pair as
    // different because it compares case too.
    EXPECT_TRUE(AnyStringInList(TStringList{"q", "Y"}, a));
    EXPECT_FALSE(SameStringLists(TStringList{"Y"}, a));
    EXPECT_TRUE(SameStringLists(TStringList{"y"}, a));
}

TEST(StringListRoutines, Lookups)
{
    TStringList l{"Ala=1", "Łódź=Kraków"_w, "zażółć"_w, "ala"};
    l.SetIntObjects(3, 5);
    EXPECT_EQ(IndexOfText("ZAŻÓŁĆ"_w, l), 2);
    EXPECT_EQ(IndexOfContaining("ŻÓŁ"_w, l), 2);
    // The last argument selects by the item's integer object. Both "Ala=1" and "ala" start with
    // "AL"; 0 picks item 0, whose object was not set, and 5 picks item 3.
    EXPECT_EQ(IndexOfPrefix("AL", l, 0), 0);
    EXPECT_EQ(IndexOfPrefix("AL", l, 5), 3);
    EXPECT_EQ(IndexOfValue(l, "KRAKÓW"_w), 1);
    // The whole line is compared, so "ALA" counts "ala" but not "Ala=1".
    EXPECT_EQ(CountTextInList(l, "ALA"), 1);
    EXPECT_EQ(LongestString(l), "Łódź=Kraków"_w);
    EXPECT_EQ(ThirdStringOf(l), "zażółć"_w);
    // With fewer than three items the result is the empty string, not an exception.
    EXPECT_EQ(ThirdStringOf(TStringList{"a"}), "");
    EXPECT_TRUE(AreAllLinesBlank(TStringList{" ", "\t"}));
    EXPECT_TRUE(AreAllLinesBlank(TStringList{}));

    TStringList sorted{"b", "a", "c"};
    sorted.SetSorted(true);
    // The index refers to the sorted order a, b, c, not to the order in which the items were
    // given.
    EXPECT_EQ(IndexOfText("C", sorted), 2);
}

TEST(StringListRoutines, LookupInAVectorTakesTheFirstItemEqualIgnoringCase)
{
    const Strings labels = {"zw."_w, "0 %"_w, "Składniki"_w, "SKŁADNIKI"_w};
    EXPECT_EQ(IndexOfText("składniki"_w, labels), 2);
    EXPECT_EQ(IndexOfText("ZW."_w, labels), 0);
    EXPECT_EQ(IndexOfText("Skladniki"_w, labels), -1) << "a letter without its mark is another letter";
    EXPECT_EQ(IndexOfText(""_w, labels), -1);
    EXPECT_EQ(IndexOfText("zw."_w, Strings{}), -1);
}

TEST(StringListRoutines, RecentItems)
{
    TStringList l{"a", "b", "c"};
    // The return value is the index at which the item stood before the call, here 1; the item then
    // moves to the front without a second copy.
    EXPECT_EQ(AddRecentItem("b", l, 3, -1, {.Force = true}), 1);
    EXPECT_EQ(l.ToVector(), (Strings{"b", "a", "c"}));
    TStringList m{"a", "c"};
    // The third argument limits the length. "b" is new, so -1 comes back, and "c" falls off the
    // end to keep two items.
    EXPECT_EQ(AddRecentItem("b", m, 2, -1), -1);
    EXPECT_EQ(m.ToVector(), (Strings{"b", "a"}));
    TStringList blank{" ", "x"};
    // A blank item is inserted without looking for an equal one: the list then holds two " " items
    // and the result is -1.
    EXPECT_EQ(AddRecentItem(" ", blank, 5, -1), -1);
    EXPECT_EQ(blank.ToVector(), (Strings{" ", " ", "x"}));
    // A fourth argument other than -1 names the item to replace. "x" at index 2 goes although the
    // list is below its limit of 5, "y" enters at the front, and 2 is returned.
    EXPECT_EQ(AddRecentItem("y", blank, 5, 2, {.WithDate = true}), 2);
    EXPECT_EQ(blank.ToVector(), (Strings{"y", " ", " "}));
    // The time of adding is kept in the integer object as a packed DOS file date. That format has
    // two-second steps, so the comparison allows a tolerance, one hour written as a fraction of a
    // day.
    const auto stamp = static_cast<std::uint32_t>(blank.IntObjects(0));
    EXPECT_NEAR(DosFileDateToDate(stamp), Now(), 1.0 / 24);
}

TEST(StringListRoutines, InsertionAndRemoval)
{
    TStringList l{"a"};
    // The second argument says whether the string should be present, the last whether a new one
    // goes to the front. "A" then changes nothing because "a" is already there, and "B" with false
    // removes "b".
    SetStringInList("b", true, l, true);
    SetStringInList("A", true, l, false);
    EXPECT_EQ(l.ToVector(), (Strings{"b", "a"}));
    SetStringInList("B", false, l, false);
    EXPECT_EQ(l.ToVector(), (Strings{"a"}));

    TStringList nv{"a=1", "B=2"};
    // The argument is matched against the name part ignoring case, so "b" removes "B=2".
    RemoveStringFromList(nv, "b");
    EXPECT_EQ(nv.ToVector(), (Strings{"a=1"}));

    TStringList blanks{"", "a", " ", "b", "\t", " "};
    // Deletion stops at the last line with text: the tab and space after "b" go, the blank lines
    // before it stay until DeleteBlankLines.
    DeleteTrailingBlankLines(blanks);
    EXPECT_EQ(blanks.ToVector(), (Strings{"", "a", " ", "b"}));
    DeleteBlankLines(blanks);
    EXPECT_EQ(blanks.ToVector(), (Strings{"a", "b"}));

    TStringList untrimmed{" b", "a "};
    untrimmed.SetSorted(true);
    // Trimming can change how items compare, so a sorted list must be put in order again: the
    // result is "a", "b" and the sorted flag survives.
    TrimListItems(untrimmed);
    EXPECT_TRUE(untrimmed.Sorted());
    EXPECT_EQ(untrimmed.ToVector(), (Strings{"a", "b"}));

    TStringList numbers{"AB 34/2023", "AB 3/2023"};
    // Shape means the pattern of letters, digits and signs. "AB 34/2023" has the pattern of "FV
    // 12/2024" and is removed; "AB 3/2023" has one digit before the slash and stays.
    RemoveSameShapeItems("FV 12/2024", numbers);
    EXPECT_EQ(numbers.ToVector(), (Strings{"AB 3/2023"}));

    TStringList paths{"C:\\dane\\plik.txt", "D:x.doc", "/home/a/b.pdf", "bare"};
    // A backslash, a drive colon and a forward slash all end the directory part; a name without
    // them is left as it is.
    ExtractFileNames(paths);
    EXPECT_EQ(paths.ToVector(), (Strings{"plik.txt", "x.doc", "b.pdf", "bare"}));
}

TEST(StringListRoutines, BuildingAndSplitting)
{
    TStringList l{"keep"};
    // The parts are appended to the existing items. A separator at the end yields one more empty
    // item, whereas an empty text adds nothing, so the count below stays 4.
    SplitAtSeparator("a\nb\n", "\n", l);
    EXPECT_EQ(l.ToVector(), (Strings{"keep", "a", "b", ""}));
    SplitAtSeparator("", "\n", l);
    EXPECT_EQ(l.Count(), 4);
    // Unlike SplitAtSeparator, this replaces the contents, and the final "e", shorter than the
    // chunk size, is dropped.
    SplitIntoChunks(l, "abcde", 2);
    EXPECT_EQ(l.ToVector(), (Strings{"ab", "cd"}));
    EXPECT_EQ(ConcatStrings(l), "abcd");
    EXPECT_EQ(JoinNameValues(TStringList{"a=1", "b=2"}, ';'), "a;1;b;2");
    // Values are looked up by name, so the second "a" gets the value of the first: 1 twice, not 1
    // and 2.
    EXPECT_EQ(JoinNameValues(TStringList{"a=1", "a=2"}, ';'), "a;1;a;1");
    // A name at the end without a value is dropped.
    EXPECT_EQ(SplitToNameValuePairs("a;1;b", ';').ToVector(), (Strings{"a=1"}));
    EXPECT_EQ(SplitToNameValuePairs("a;1;b;2", ';').ToVector(), (Strings{"a=1", "b=2"}));

    // 0 and FFFFFFFF are left out and a repeated number is kept once: 0A and 0a both give 10, 64
    // gives 100, so two packed numbers remain around the separator.
    EXPECT_EQ(HexValuesToPackedList(TStringList{"x=0A", "y=0", "z=FFFFFFFF", "w=0a", "v=64"}),
              IntToPacked(10) + "\x95" + IntToPacked(100));
    EXPECT_THROW(HexValuesToPackedList(TStringList{"x=G1"}), ConvertError);
}

TEST(StringListRoutines, SortingWithCompanions)
{
    TStringList l{"c", "a", "b"};
    TStringList comp{"3", "1", "2"};
    comp.SetIntObjects(0, 30);
    // Companions follow the permutation of the main list together with their objects: "3" moves to
    // index 2 and takes its 30 along. A null companion is skipped.
    SortStringListWithCompanions(l, &comp, nullptr);
    EXPECT_EQ(l.ToVector(), (Strings{"a", "b", "c"}));
    EXPECT_EQ(comp.ToVector(), (Strings{"1", "2", "3"}));
    EXPECT_EQ(comp.IntObjects(2), 30);

    TStringList byLength{"ccc", "a", "bb"};
    // The comparer gets the list and two indexes, and a negative result puts item i first. Taking
    // the length of j minus that of i therefore sorts the longest first.
    SortStringListWithCompanions(byLength, nullptr, nullptr, [](const TStringList& list, int i, int j) {
        return static_cast<int>(list.Strings(j).size()) - static_cast<int>(list.Strings(i).size());
    });
    EXPECT_EQ(byLength.ToVector(), (Strings{"ccc", "bb", "a"}));

    TIntArr ints = {30, 10, 20};
    TStringList c1{"x30", "x10", "x20"}, c2{"y30", "y10", "y20"};
    SortIntegerListWithCompanions(ints, &c1, &c2);
    EXPECT_EQ(ints, (TIntArr{10, 20, 30}));
    EXPECT_EQ(c1.ToVector(), (Strings{"x10", "x20", "x30"}));
    EXPECT_EQ(c2.ToVector(), (Strings{"y10", "y20", "y30"}));
    TIntArr negative = {1, -1};
    // A negative number is refused with ConvertError.
    EXPECT_THROW(SortIntegerListWithCompanions(negative, nullptr, nullptr), ConvertError);

    TStringList outer;
    auto* inner = new TStringList;
    inner->AddIntObject("two", 2);
    inner->AddIntObject("one", 1);
    outer.AddObject("inner", inner);
    // The sort works on the lists held as objects of outer and orders them by integer object, so
    // "one" with 1 moves before "two" with 2.
    SortEachByObjects(outer);
    EXPECT_EQ(inner->ToVector(), (Strings{"one", "two"}));
    ClearWithObjects(outer);  // frees inner
    EXPECT_EQ(outer.Count(), 0);
}

TEST(PointerList, Routines)
{
    int p = 1, q = 2;
    int* item = nullptr;
    // Both pointers occur twice; the tie goes to the one met first, p.
    EXPECT_TRUE(MostFrequentItem(std::vector<int*>{&p, &q, &q, &p}, item));
    EXPECT_EQ(item, &p);
    EXPECT_FALSE(MostFrequentItem(std::vector<int*>{}, item));
    EXPECT_TRUE(IsListAllNil(std::vector<int>{0, 0}));
    EXPECT_FALSE(IsListAllNil(std::vector<int>{0, 3}));
    EXPECT_EQ(SumList(std::vector<int>{1, 2, 3}), 6);
    EXPECT_EQ(FirstItemOf(std::vector<int>{}), 0);

    std::vector<char> ordered = {'d', 'a'};
    // The first list gives the order, the second the wanted items, the third is adjusted. "d" and
    // "a" keep their places although the order says otherwise, and the missing "c" is added after
    // "a".
    MergeIntoOrderedList<char>({'a', 'b', 'c', 'd'}, {'a', 'c', 'd'}, ordered);
    EXPECT_EQ(ordered, (std::vector<char>{'d', 'a', 'c'}));
    ordered = {'b', 'x'};
    // "b" and "x" are not wanted and go. "q" is wanted but absent from the order list, so it comes
    // first; "a" and "c" follow in that list's order.
    MergeIntoOrderedList<char>({'a', 'b', 'c'}, {'c', 'a', 'q'}, ordered);
    EXPECT_EQ(ordered, (std::vector<char>{'q', 'a', 'c'}));

    std::vector<int> v = {1};
    SetPointerInList(2, true, v, true);
    SetPointerInList(1, true, v, false);
    AddUniqueToList(v, 3);
    AddUniqueToList(v, 3);
    EXPECT_EQ(v, (std::vector<int>{2, 1, 3}));
    // Removing 1 leaves {2, 3}, and growing to four fills the new places with 9. Below, the list
    // is cut to one item and padded with zeros to three.
    SetPointerInList(1, false, v, false);
    SetListCount(v, 4, 9);
    EXPECT_EQ(v, (std::vector<int>{2, 3, 9, 9}));
    SetListCount(v, 1, 9);
    PadListWithNil(v, 3);
    EXPECT_EQ(v, (std::vector<int>{2, 0, 0}));
    // The last argument empties the target before appending, so 5 replaces the old items.
    AppendList(std::vector<int>{5}, v, true);
    EXPECT_EQ(v, (std::vector<int>{5}));
    FillList(v, 2, 7);
    EXPECT_EQ(v, NewFilledList(2, 7));

    std::stack<int, std::vector<int>> stack;
    for (int i : {1, 2, 3})
        stack.push(i);
    // The result runs from the bottom of the stack to its top, and the stack itself keeps its
    // contents.
    EXPECT_EQ(StackToList(stack), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(stack.size(), 3u);
    EXPECT_EQ(stack.top(), 3);

    std::vector<std::string*> owned = {new std::string("a"), new std::string("b")};
    FreeListItem(owned, 0);
    FreeListItems(owned);
    EXPECT_TRUE(owned.empty());
}

}  // namespace
