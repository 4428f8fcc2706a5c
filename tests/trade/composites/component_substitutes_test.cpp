/*
 * Checks how a composite's substitute table is parsed, written, cached and applied when components
 * are loaded. The table is one string under the key "zamien" of the composite's section: an entry
 * for each recipient, holding pairs of a replaced and a substitute name. The load tests put that
 * string into the fixture's store, choose a recipient and compare the names a component list then
 * shows. The later tests drive a table directly, where the current recipient decides which entry
 * is read or set, so SetRecipient comes before GetPairs and SetPairs.
 */
#include "trade/composites/component_substitutes.h"

#include "platform/win1250.h"

#include "composites_test_support.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;
using test::CompositeFixture;

// F separates the fields of an entry and R separates entries. They are joined with + because a hex
// escape takes in every hex digit after it, so "\x95A" would not be the separator followed by "A".
const std::string F(1, '\x95');
const std::string R(1, '\x96');

std::vector<std::string> Names(const TSkladnikiLista& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list.Get(i)->Name);
    return names;
}

TEST(ComponentSubstitutes, TheStoredTableReadsAndWritesByteForByte)
{
    struct Case {
        std::string Stored;
        std::string Written;
        // Counts the entries read, including one without pairs, so it can exceed the number
        // written back.
        size_t Entries;
    } const cases[] = {
        {"", "", 0},
        {"r1" + F + "A" + F + "B" + F + "C" + F + "D" + R + "r2" + F + "E" + F + "F",
         "r1" + F + "A" + F + "B" + F + "C" + F + "D" + R + "r2" + F + "E" + F + "F", 2},
        // The entry of no particular recipient starts with 0x95.
        {F + "A" + F + "B" + R + "r" + F + "C" + F + "D", F + "A" + F + "B" + R + "r" + F + "C" + F + "D", 2},
        // An entry without pairs is not written.
        {"pusty" + R + "r" + F + "A" + F + "B", "r" + F + "A" + F + "B", 2},
        {"pusty", "", 1},
    };
    for (const Case& c : cases) {
        TZamienniki table;
        table.SetAsString(c.Stored);
        EXPECT_EQ(table.Entries().size(), c.Entries) << c.Stored;
        EXPECT_EQ(table.GetAsString(), c.Written) << c.Stored;
    }
}

TEST(ComponentSubstitutes, AReplacedComponentReadsAsItsSubstituteAndIsWrittenBack)
{
    CompositeFixture f;
    f.Goods("A");
    f.Goods("B");
    f.Goods("C");
    f.Goods("D");
    f.Composite("Zestaw", {{"A", 2}, {"C", 1}});
    // Kept from before any substitution, to show below that saving restores "A" and does not store
    // the displayed "B".
    const std::string stored = f.store.ReadString("Zestaw", "sklad", "");
    // Recipient "firma" with (A, B) and (A, D): the first pair wins.
    f.store.WriteString("Zestaw", "zamien", "firma" + F + "A" + F + "B" + F + "A" + F + "D");

    // The recipient is folded to lower case, which is how "Firma" finds the stored entry "firma".
    f.utils.SetRecipient("Firma");
    EXPECT_EQ(f.utils.Substitutes().Recipient(), "firma");
    TSkladnikiLista list;
    list.LoadFromGoods(f.utils, "Zestaw");
    EXPECT_EQ(Names(list), (std::vector<std::string>{"B", "C"}));

    list.SaveToGoods(f.utils, "Zestaw");
    EXPECT_EQ(f.store.ReadString("Zestaw", "sklad", ""), stored);

    // Another recipient without pairs of its own, and no common pairs.
    f.utils.SetRecipient("Inna");
    // The list still holds "B" and "C" here; loading replaces its content, so two names come out
    // and not four.
    list.LoadFromGoods(f.utils, "Zestaw");
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "C"}));
}

TEST(ComponentSubstitutes, TheCommonPairsApplyWhenTheRecipientHasNone)
{
    CompositeFixture f;
    f.Composite("Zestaw", {{"A", 1}, {"C", 1}});
    // A recipient's own entry replaces the common one and is not merged with it: "własna" shows
    // "A" unchanged although the common pair turns "A" into "B". Its upper-case form must match
    // too, so the folding has to cover "Ł".
    f.store.WriteString("Zestaw", "zamien", F + "A" + F + "B" + R + "własna"_w + F + "C" + F + "D");
    struct Case {
        std::string Recipient;
        std::vector<std::string> Shown;
    } const cases[] = {
        {"", {"B", "C"}},
        {"Ktoś"_w, {"B", "C"}},
        {"WŁASNA"_w, {"A", "D"}},
    };
    for (const Case& c : cases) {
        f.utils.SetRecipient(c.Recipient);
        TSkladnikiLista list;
        list.LoadFromGoods(f.utils, "Zestaw");
        EXPECT_EQ(Names(list), c.Shown) << c.Recipient;
    }
}

TEST(ComponentSubstitutes, TheTableIsReadOncePerCompositeUntilInvalidated)
{
    CompositeFixture f;
    f.store.WriteString("Zestaw", "zamien", F + "A" + F + "B");
    TZamienniki table([&f]() -> store::TBiggerIniFile* { return &f.store; });
    table.Load("Zestaw");
    // Changes the store behind the table's back; the second Load of the same composite must still
    // answer from the first read.
    f.store.WriteString("Zestaw", "zamien", F + "A" + F + "X");
    table.Load("Zestaw");
    EXPECT_EQ(table.GetPairs().Substitutes[0], "B");
    table.Invalidate();
    table.Load("Zestaw");
    EXPECT_EQ(table.GetPairs().Substitutes[0], "X");
}

TEST(ComponentSubstitutes, PairsAreSetRenamedDroppedAndSaved)
{
    CompositeFixture f;
    TZamienniki table([&f]() -> store::TBiggerIniFile* { return &f.store; });
    table.Load("Zestaw");
    table.SetRecipient("Firma");
    // The two lists run in parallel: "A" becomes "B" and "C" becomes "D".
    table.SetPairs({.Replaced = {"A", "C"}, .Substitutes = {"B", "D"}});
    table.SetRecipient("");
    table.SetPairs({.Replaced = {"A"}, .Substitutes = {"E"}});
    // A new recipient's entry goes to the front.
    EXPECT_EQ(table.GetAsString(), F + "A" + F + "E" + R + "firma" + F + "A" + F + "B" + F + "C" + F + "D");

    // Renaming reaches all recipients' entries: the current recipient is the empty one, yet "A"
    // becomes "A2" under "firma" as well.
    table.RenameReplaced({"A"}, {"A2"});
    table.SetRecipient("firma");
    // Dropping "D" removes the whole pair ("C", "D"); a name that is no substitute is ignored.
    table.RemoveSubstitutes({"D", "nieznany"});
    table.Save("Zestaw");
    EXPECT_EQ(f.store.ReadString("Zestaw", "zamien", ""), F + "A2" + F + "E" + R + "firma" + F + "A2" + F + "B");

    table.RemoveSubstitutes({"B"});
    table.SetRecipient("");
    table.RemoveSubstitutes({"E"});
    // With the last pairs gone the key itself is deleted, so no empty value stays in the store.
    table.Save("Zestaw");
    EXPECT_FALSE(f.store.KeyExists("Zestaw", "zamien"));

    table.SetRecipient("Firma");
    {
        // The scope object sets the recipient for its lifetime and puts the previous one back when
        // the block ends.
        RecipientScope none(table, "");
        EXPECT_EQ(table.Recipient(), "");
    }
    EXPECT_EQ(table.Recipient(), "firma");
}

}  // namespace
}  // namespace orv::trade
