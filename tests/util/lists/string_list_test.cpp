/*
 * Exercises TStringList in its unsorted and sorted modes, which accept different calls: positional
 * Insert and SetStrings work on an unsorted list and throw on a sorted one, where Add finds the
 * place itself. Other tests cover name=value lines, conversion to and from text, ownership of
 * attached objects and change notification. Each test builds its own list and edits it step by
 * step, so an expected index depends on the edits before it.
 */
#include "util/lists/string_list.h"

#include "platform/win1250.h"
#include "util/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv::literals;
using namespace orv::util;

namespace {

using Strings = std::vector<std::string>;

TEST(StringList, UnsortedEditing)
{
    TStringList l;
    EXPECT_EQ(l.Add("b"), 0);
    // The 7 belongs to "a" and must follow it through the insertion, Move and Exchange: it is read
    // at index 2 here and at index 0 after the edits.
    EXPECT_EQ(l.AddIntObject("a", 7), 1);
    l.Insert(0, "c");
    EXPECT_EQ(l.ToVector(), (Strings{"c", "b", "a"}));
    EXPECT_EQ(l.IntObjects(2), 7);
    l.Move(0, 2);
    EXPECT_EQ(l.ToVector(), (Strings{"b", "a", "c"}));
    l.Exchange(0, 1);
    l.Delete(2);
    EXPECT_EQ(l.ToVector(), (Strings{"a", "b"}));
    EXPECT_EQ(l.IntObjects(0), 7);
    EXPECT_THROW(l.Strings(2), StringListError);
    EXPECT_THROW(l.Delete(-1), StringListError);
    // Two items are left, so 3 lies beyond even the position just after the last one.
    EXPECT_THROW(l.Insert(3, "x"), StringListError);
}

TEST(StringList, LookupIgnoresPolishCaseUnlessCaseSensitive)
{
    TStringList l{"Łódź"_w, "Kraków"_w, "towary"};
    EXPECT_EQ(l.IndexOf("ŁÓDŹ"_w), 0);
    EXPECT_EQ(l.IndexOf("TOWARY"), 2);
    // Ignoring case does not mean ignoring diacritics: "Lodz" is a different string.
    EXPECT_EQ(l.IndexOf("Lodz"), -1);
    l.SetCaseSensitive(true);
    EXPECT_EQ(l.IndexOf("TOWARY"), -1);
    EXPECT_EQ(l.IndexOf("towary"), 2);
}

TEST(StringList, SortedListKeepsPolishOrderAndHandlesDuplicates)
{
    TStringList l{"żaba"_w, "Zebra", "łoś"_w, "lis", "Ćma"_w, "cma"};
    l.SetSorted(true);
    // Accented letters follow their plain ones: "cma" before "Ćma", "lis" before "łoś", "Zebra"
    // before "żaba". Comparing bytes would put the capital Z first.
    EXPECT_EQ(l.ToVector(), (Strings{"cma", "Ćma"_w, "lis", "łoś"_w, "Zebra", "żaba"_w}));
    // A rejected duplicate returns the index of the item already there.
    EXPECT_EQ(l.Add("ŁOŚ"_w), 3);  // duplicates ignored by default
    EXPECT_EQ(l.Count(), 6);
    EXPECT_EQ(l.Add("m"), 4);
    int index = -1;
    EXPECT_TRUE(l.Find("ZEBRA", index));
    EXPECT_EQ(index, 5);
    // When nothing is found, index receives the place where the string would be inserted, here the
    // front.
    EXPECT_FALSE(l.Find("a", index));
    EXPECT_EQ(index, 0);
    EXPECT_THROW(l.Insert(0, "x"), StringListError);
    EXPECT_THROW(l.SetStrings(0, "x"), StringListError);

    // At the end: past the last item, and the last item's duplicate.
    EXPECT_EQ(l.Add("żuk"_w), 7);
    EXPECT_EQ(l.Add("ŻUK"_w), 7);
    EXPECT_EQ(l.Count(), 8);

    // The setting affects later additions; items already in the list stay.
    l.SetDuplicates(TDuplicates::dupAccept);
    EXPECT_EQ(l.Add("LIS"), 3);  // after the equal one
    EXPECT_EQ(l.Add("ŻUK"_w), 9);
    EXPECT_EQ(l.ToVector(), (Strings{"cma", "Ćma"_w, "lis", "LIS", "łoś"_w, "m", "Zebra", "żaba"_w, "żuk"_w, "ŻUK"_w}));
    l.SetDuplicates(TDuplicates::dupError);
    EXPECT_THROW(l.Add("lis"), StringListError);
}

TEST(StringList, CustomSortSeesTheListBeforeTheSort)
{
    TStringList l;
    for (int v : {3, 1, 2})
        l.AddIntObject("item" + std::to_string(v), v);
    // The indexes passed to the comparer refer to the list as it was before sorting, so reading
    // objects through them stays valid during the sort. Subtracting a from b gives descending
    // order.
    l.CustomSort([](const TStringList& list, int a, int b) {
        return static_cast<int>(list.IntObjects(b) - list.IntObjects(a));
    });
    EXPECT_EQ(l.ToVector(), (Strings{"item3", "item2", "item1"}));
}

TEST(StringList, NamesAndValues)
{
    // The first "=" separates name from value, so "Beta=2=3" has the value "2=3". A line without
    // "=" has an empty name and cannot be found by name.
    TStringList l{"a=1", "Beta=2=3", "plain"};
    EXPECT_EQ(l.Names(1), "Beta");
    EXPECT_EQ(l.Names(2), "");
    EXPECT_EQ(l.ValueFromIndex(1), "2=3");
    EXPECT_EQ(l.Values("BETA"), "2=3");
    EXPECT_EQ(l.IndexOfName("plain"), -1);
    // An existing name is changed in place, an unknown one is appended, and an empty value deletes
    // the line.
    l.SetValues("a", "9");
    l.SetValues("c", "4");
    l.SetValues("beta", "");
    EXPECT_EQ(l.ToVector(), (Strings{"a=9", "plain", "c=4"}));
}

TEST(StringList, TextWithLineBreaks)
{
    TStringList l{"a", "", "b"};
    EXPECT_EQ(l.Text(), "a\r\n\r\nb\r\n");
    // CR LF, LF and a single CR each end a line. The CR pair after "z" therefore gives one empty
    // line, and the LF after "w" ends that line without adding another.
    l.SetText("x\r\ny\nz\r\rw\n");
    EXPECT_EQ(l.ToVector(), (Strings{"x", "y", "z", "", "w"}));
    l.SetText("");
    EXPECT_EQ(l.Count(), 0);
    // One line break is one empty line, while the empty text above has no lines.
    l.SetText("\n");
    EXPECT_EQ(l.ToVector(), (Strings{""}));
}

// Counts its living instances through a reference, so the counter has to outlive the objects.
struct Counted : TObject {
    explicit Counted(int& n) : alive(n) { ++alive; }
    ~Counted() override { --alive; }
    int& alive;
};

TEST(StringList, OwnedObjectsAreFreed)
{
    int alive = 0;
    {
        TStringList l;
        l.SetOwnsObjects(true);
        l.AddObject("a", new Counted(alive));
        l.AddObject("b", new Counted(alive));
        l.AddObject("c", new Counted(alive));
        l.Delete(0);
        EXPECT_EQ(alive, 2);
        // The replaced object is freed when the new one takes its place: one more, one fewer,
        // still 2.
        l.SetObjects(0, new Counted(alive));
        EXPECT_EQ(alive, 2);
        // The copy holds the same pointers. If it owned them too, leaving the block would free
        // them twice.
        const TStringList copy = l;  // a copy does not own
        EXPECT_FALSE(copy.OwnsObjects());
        EXPECT_EQ(copy.Objects(1), l.Objects(1));
    }
    EXPECT_EQ(alive, 0);
}

TEST(StringList, ChangeNotificationWithUpdateBracket)
{
    TStringList l;
    int changes = 0;
    l.SetOnChange([&changes] { ++changes; });
    l.Add("a");
    l.Add("b");
    EXPECT_EQ(changes, 2);
    // Changes inside the bracket are gathered into one notification at EndUpdate. A bracket
    // without changes, as below, sends none.
    l.BeginUpdate();
    l.Add("c");
    l.Delete(0);
    EXPECT_EQ(changes, 2);
    l.EndUpdate();
    EXPECT_EQ(changes, 3);
    l.BeginUpdate();
    l.EndUpdate();
    EXPECT_EQ(changes, 3);
}

}  // namespace
