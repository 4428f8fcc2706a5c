/*
 * Pins down the XML form of a column tree and the searches over it. Two parameterised suites put
 * stored texts through LoadFromXmlText and SaveToXmlText, one expecting the same bytes back, the
 * other a reduced text. The single tests then look at the fields after loading, save trees built
 * by hand, reload a used tree, feed in unreadable text and call the finders and collectors. Each
 * test has a tree of its own, so nothing carries over between tests, but within a test the order
 * of calls can matter, since loading and GetPostingDateType change the tree.
 */
#include "finance/ledger/ledger_columns.h"

#include "platform/win1250.h"
#include "util/errors.h"
#include "util/xml/xml_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv::literals;
using orv::finance::ColumnType;
using orv::finance::NumberingScope;
using orv::finance::TKolumna;

namespace {

// Comparing ids instead of pointers lets a failed expectation print readable names. The order is
// kept, so the comparisons also check the order in which a collector walks the tree.
std::vector<std::string> Ids(const std::vector<TKolumna*>& columns)
{
    std::vector<std::string> ids;
    for (const TKolumna* column : columns)
        ids.push_back(column->Id);
    return ids;
}

// Stored forms the program writes, each read and written back unchanged.
struct StoredTree {
    const char* What;
    std::string Text;
};

class ColumnTreeRoundTrip : public ::testing::TestWithParam<StoredTree> {};

// The comparison is by bytes, so the order of attributes, the escapes and the choice between "/>"
// and an end tag all count. A stored tree that is merely loaded and saved must not look changed.
TEST_P(ColumnTreeRoundTrip, WritesBackTheSameBytes)
{
    TKolumna tree;
    tree.LoadFromXmlText(GetParam().Text);
    EXPECT_EQ(tree.SaveToXmlText(), GetParam().Text);
}

// The type t decides which attributes follow: 4 goes with z, 11 and 12 with f and m, 2 with p and
// s. Tab and line breaks are stored as &#9;, &#10; and &#13; because an XML parser turns the bare
// characters in an attribute into spaces. Test names are made from the index, as gtest takes no
// spaces or commas in them; a case put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    StoredForms, ColumnTreeRoundTrip,
    ::testing::Values(
        StoredTree{"an empty tree keeps its end tag", "<k></k>"},
        StoredTree{"a leaf without id keeps its end tag", "<k><k></k></k>"},
        StoredTree{"running number per year", R"(<k><k i="lp" n="Lp." t="4" z="2"/></k>)"},
        StoredTree{"date with format and month mark",
                   R"(<k><k i="dw" n="Data" t="11" f="dd.mm.rr" m="1" j="tns:DataWystawienia"/></k>)"},
        StoredTree{"delivery date unmarked", R"(<k><k i="ds" n="Data sprzedaży" t="12" f="dd" m="0"/></k>)"_w},
        StoredTree{"value kept when empty, with JPK", R"(<k><k i="v1" n="Netto" t="1" p="1" j="tns:K_42"/></k>)"},
        StoredTree{"free text", R"(<k><k i="tx" n="Opis" t="0" p="0"/></k>)"},
        StoredTree{"VAT rates with the rest",
                   R"(<k><k i="sk" n="Krajowa" t="3" p="0" v="23 %,8 %,Pozostałe" j="tns:K_19|tns:K_20"/></k>)"_w},
        StoredTree{"summary of a value and a VAT part",
                   R"(<k><k i="rv" n="Razem" t="2" p="0" s="v1,sk*" j="tns:PodatekNalezny"/></k>)"},
        StoredTree{"summary of nothing", R"(<k><k i="rv" n="Razem" t="2" p="0" s=""/></k>)"},
        StoredTree{
            "types without attributes of their own",
            R"(<k><k i="a" n="A" t="5"/><k i="b" n="B" t="6"/><k i="c" n="C" t="7"/><k i="d" n="D" t="8" j="tns:NazwaKontrahenta"/><k i="e" n="E" t="9"/><k i="f" n="F" t="10"/></k>)"},
        StoredTree{"remarks", R"(<k><k i="uw" n="Uwagi" t="13" p="1"/></k>)"},
        StoredTree{
            "nested groups",
            R"(<k><k i="g1" n="Kontrahent"><k i="g2" n="Dane"><k i="nz" n="Nazwa" t="8"/></k><k i="np" n="NIP" t="10"/></k><k i="uw" n="Uwagi" t="13" p="0"/></k>)"},
        StoredTree{"markup, quotes and line breaks in names",
                   R"(<k><k i="a&amp;b" n="&lt;Zażółć&gt; &quot;gęślą&quot;&#9;x&#10;y&#13;z" t="0" p="0"/></k>)"_w}),
    [](const ::testing::TestParamInfo<StoredTree>& info) { return "Case" + std::to_string(info.index); });

// Attributes that do not belong to a column's type are neither read nor
// written.
struct ForeignAttributes {
    std::string Stored;
    std::string Written;
};

class ColumnTreeForeignAttributes : public ::testing::TestWithParam<ForeignAttributes> {};

// Saving works from the fields of the column's type, not from the text that was read. Of z, f, m,
// p, v and s on a column with t="1", p alone comes back; with t="4" it is z that stays and p that
// goes.
TEST_P(ColumnTreeForeignAttributes, AreDropped)
{
    TKolumna tree;
    tree.LoadFromXmlText(GetParam().Stored);
    EXPECT_EQ(tree.SaveToXmlText(), GetParam().Written);
}

// The written text differs from the stored one in each case, so a loader that kept the source text
// and gave it back would fail here.
INSTANTIATE_TEST_SUITE_P(
    StoredForms, ColumnTreeForeignAttributes,
    ::testing::Values(
        ForeignAttributes{R"(<k><k i="a" n="A" t="1" z="2" f="dd" m="1" p="1" v="23" s="x"/></k>)",
                          R"(<k><k i="a" n="A" t="1" p="1"/></k>)"},
        ForeignAttributes{R"(<k><k i="a" n="A" t="4" p="1" z="1"/></k>)", R"(<k><k i="a" n="A" t="4" z="1"/></k>)"},
        ForeignAttributes{R"(<k><k i="a" n="A" t="8" p="1" f="x"/></k>)", R"(<k><k i="a" n="A" t="8"/></k>)"},
        // A group carries no values: its type and attributes go.
        ForeignAttributes{R"(<k><k i="g" n="G" t="3" v="23" j="tns:K_19"><k i="a" n="A" t="7"/></k></k>)",
                          R"(<k><k i="g" n="G"><k i="a" n="A" t="7"/></k></k>)"},
        // Missing attributes are written with their empty values.
        ForeignAttributes{R"(<k><k i="d" t="12"/></k>)", R"(<k><k i="d" n="" t="12" f="" m="0"/></k>)"},
        // Elements of other names are skipped with all they hold.
        ForeignAttributes{R"(<k><x><k i="a" n="A" t="7"/></x><!-- c --><k i="b" n="B" t="7"/></k>)",
                          R"(<k><k i="b" n="B" t="7"/></k>)"}),
    [](const ::testing::TestParamInfo<ForeignAttributes>& info) { return "Case" + std::to_string(info.index); });

// Also covers the lenient spellings: spaces around the type number and "TRUE" or "true" for a
// flag. The two raw strings join into one document whose root has the children g, lp, dw and rv,
// reached below by index 0 to 3.
TEST(ColumnTree, ReadsEveryField)
{
    TKolumna tree;
    tree.LoadFromXmlText(
        R"(<k><k i="g" n="Grupa"><k i="sk" n="Stawki" t=" 3 " p="TRUE" v="23 %,,8 %" j="a|b"/></k>)"
        R"(<k i="lp" n="Lp." t="4"/><k i="dw" n="Data" t="11" f="dd.mm" m="true"/><k i="rv" n="R" t="2" s="sk*,lp"/></k>)");
    // An ASSERT, because the GetChild calls below need these children; with fewer the test must
    // stop here.
    ASSERT_EQ(tree.ChildCount(), 4);
    const TKolumna& group = *tree.GetChild(0);
    EXPECT_EQ(group.Name, "Grupa");
    ASSERT_EQ(group.ChildCount(), 1);
    const TKolumna& rates = *group.GetChild(0);
    EXPECT_EQ(rates.Type, ColumnType::kVatRates);
    EXPECT_TRUE(rates.KeepEmpty);
    // The empty item between the commas is kept, so "23 %,,8 %" gives three entries and "8 %"
    // stays at index 2.
    EXPECT_EQ(rates.VatRates, (std::vector<std::string>{"23 %", "", "8 %"}));
    EXPECT_EQ(rates.JpkField, "a|b");
    // The column has no z attribute, which is kept apart from a numbering scope that was stored.
    EXPECT_EQ(tree.GetChild(1)->Scope, NumberingScope::kNotGiven);
    EXPECT_EQ(tree.GetChild(2)->DateFormat, "dd.mm");
    EXPECT_TRUE(tree.GetChild(2)->PostingMonth);
    EXPECT_EQ(tree.GetChild(3)->SummedColumns, (std::vector<std::string>{"sk*", "lp"}));
    // Without a p attribute the flag reads as false.
    EXPECT_FALSE(tree.GetChild(3)->KeepEmpty);
}

// The root is read by the same rule as other elements: with no child elements it is a leaf, so its
// t, v and p are taken. Saving then depends on the id, which this root lacks.
TEST(ColumnTree, RootWithoutChildrenIsReadAsLeaf)
{
    TKolumna tree;
    tree.LoadFromXmlText(R"(<k t="3" v="23,8" p="1"/>)");
    EXPECT_TRUE(tree.Id.empty());
    EXPECT_EQ(tree.Type, ColumnType::kVatRates);
    EXPECT_EQ(tree.VatRates, (std::vector<std::string>{"23", "8"}));
    // Without an id nothing of it is written.
    EXPECT_EQ(tree.SaveToXmlText(), "<k></k>");
}

// A column needs an id before it is saved. Type, flag and JPK field are set here to show that they
// are all lost without one: the element comes back bare, and a leaf with no t reads as text.
TEST(ColumnTree, LeafWithoutIdWritesNothingAndReadsBackAsText)
{
    TKolumna tree;
    TKolumna* value = tree.AddChild();
    value->Type = ColumnType::kValue;
    value->KeepEmpty = true;
    value->JpkField = "tns:K_42";
    EXPECT_EQ(tree.SaveToXmlText(), "<k><k></k></k>");
    TKolumna back;
    back.LoadFromXmlText(tree.SaveToXmlText());
    ASSERT_EQ(back.ChildCount(), 1);
    EXPECT_EQ(back.GetChild(0)->Type, ColumnType::kText);
    EXPECT_TRUE(back.GetChild(0)->JpkField.empty());
}

// The first load leaves a type, a rate and a JPK field on the root. The second text gives the root
// none of these, so whatever is still there would be left from the first load. An empty text is no
// error and leaves a tree without children.
TEST(ColumnTree, ReloadingStartsAfresh)
{
    TKolumna tree;
    tree.LoadFromXmlText(R"(<k t="3" v="23" j="x"/>)");
    tree.LoadFromXmlText(R"(<k><k i="a" n="A" t="7"/></k>)");
    EXPECT_EQ(tree.Type, ColumnType::kText);
    EXPECT_TRUE(tree.VatRates.empty());
    EXPECT_TRUE(tree.JpkField.empty());
    tree.LoadFromXmlText("");
    EXPECT_EQ(tree.ChildCount(), 0);
}

// Two kinds of failure are told apart: a number attribute that does not convert, and a document
// that is malformed or has the wrong root element. An empty t="" is an error, whereas a missing t
// reads as text.
TEST(ColumnTree, UnreadableTexts)
{
    TKolumna tree;
    EXPECT_THROW(tree.LoadFromXmlText(R"(<k><k i="a" n="A" t="x"/></k>)"), orv::util::ConvertError);
    EXPECT_THROW(tree.LoadFromXmlText(R"(<k><k i="a" n="A" t="4" z="dwa"/></k>)"), orv::util::ConvertError);
    EXPECT_THROW(tree.LoadFromXmlText(R"(<k><k i="a" n="A" t=""/></k>)"), orv::util::ConvertError);
    EXPECT_THROW(tree.LoadFromXmlText("<kolumny/>"), orv::util::xml::XmlError);
    EXPECT_THROW(tree.LoadFromXmlText("<k><k i=\"a\"></k>"), orv::util::xml::XmlError);
}

// Goes the other way from the round trips: the tree is made in code, so the fields, not an earlier
// text, decide what is written. The group writes just its id and name, and fields never set appear
// with their defaults, p="0" for the rates and n="" for the date.
TEST(ColumnTree, BuiltTreeReadsBackEqual)
{
    TKolumna tree;
    TKolumna* group = tree.AddChild();
    group->Id = "g";
    group->Name = "Sprzedaż"_w;
    TKolumna* rates = group->AddChild();
    rates->Id = "sk";
    rates->Name = "Stawki";
    rates->Type = ColumnType::kVatRates;
    rates->VatRates = {"23 %", "zw."};
    rates->JpkField = "23 %|tns:K_19|tns:K_20";
    TKolumna* date = tree.AddChild();
    date->Id = "dw";
    date->Type = ColumnType::kIssueDate;
    date->DateFormat = "dd.mm.rr";
    date->PostingMonth = true;
    const std::string text = tree.SaveToXmlText();
    EXPECT_EQ(
        text,
        R"(<k><k i="g" n="Sprzedaż"><k i="sk" n="Stawki" t="3" p="0" v="23 %,zw." j="23 %|tns:K_19|tns:K_20"/></k><k i="dw" n="" t="11" f="dd.mm.rr" m="1"/></k>)"_w);
    TKolumna back;
    back.LoadFromXmlText(text);
    EXPECT_EQ(back.FindById("sk")->VatRates, rates->VatRates);
    EXPECT_EQ(back.FindById("sk")->JpkField, rates->JpkField);
    EXPECT_TRUE(back.FindById("dw")->PostingMonth);
}

// Ids are compared with case, so "a" and "A" are two columns. The root has an empty id, which is
// why a search for "" returns the root itself.
TEST(ColumnTree, Finders)
{
    TKolumna tree;
    tree.LoadFromXmlText(
        R"(<k><k i="g" n="G"><k i="a" n="A" t="7"/><k i="A" n="B" t="8"/></k><k i="c" n="C" t="8"/></k>)");
    EXPECT_EQ(tree.FindById(""), &tree);
    EXPECT_EQ(tree.FindById("A")->Name, "B");
    EXPECT_EQ(tree.FindById("a")->Name, "A");
    EXPECT_EQ(tree.FindById("x"), nullptr);
    // Both A and c have type 8; the search goes down into group g before it reaches c, so the
    // nested column wins.
    EXPECT_EQ(tree.FindByType(ColumnType::kCompanyName)->Id, "A");
    EXPECT_EQ(tree.FindByType(ColumnType::kRemarks), nullptr);
    EXPECT_EQ(tree.FindParent(tree.FindById("A"))->Id, "g");
    EXPECT_EQ(tree.FindParent(tree.FindById("g")), &tree);
    EXPECT_EQ(tree.FindParent(&tree), nullptr);
}

// The tree mixes repeated rates, a rate column without an id, summing columns and a group, so that
// each collector has something to leave out.
TEST(ColumnTree, Collections)
{
    TKolumna tree;
    tree.LoadFromXmlText(
        R"(<k><k i="s1" n="A" t="3" v="23,8,Pozostałe" j="x|y"/><k i="s2" n="B" t="3" v="23,5"/><k n="C" t="3" v="7"/>)"
        R"(<k i="r1" n="R" t="2" s="S1*,v"/><k i="r2" n="R" t="2" s="s1"/><k i="r3" n="R" t="2" s="s2"/>)"
        R"(<k i="v" n="V" t="1" j="tns:K_42"/><k i="g" n="G"><k i="d" n="D" t="11" j="tns:DataZakupu"/></k></k>)"_w);
    // Rates come in order of first appearance and once each: 23 and 8 from s1, then 5 from s2,
    // whose 23 is a repeat. The entry "Pozostałe" is left out, and so is the 7 of the column
    // without an id.
    EXPECT_EQ(tree.CollectVatRates(), (std::vector<std::string>{"23", "8", "5"}));

    std::vector<TKolumna*> summing;
    // r1 names the column as "S1*": the match ignores case and the star of the VAT part, unlike
    // FindById, which heeds case. r3 sums s2 and stays out.
    tree.CollectSummingColumns(*tree.FindById("s1"), summing);
    EXPECT_EQ(Ids(summing), (std::vector<std::string>{"r1", "r2"}));
    summing.clear();
    tree.CollectSummingColumns(*tree.FindById("v"), summing);
    EXPECT_EQ(Ids(summing), (std::vector<std::string>{"r1"}));

    std::vector<TKolumna*> jpk;
    tree.CollectJpkColumns(jpk);
    EXPECT_EQ(Ids(jpk), (std::vector<std::string>{"s1", "v", "d"}));

    std::vector<TKolumna*> leaves;
    tree.CollectLeaves(leaves);
    // The eight are s1, s2, the column without an id, r1, r2, r3, v and d. Group g is not counted,
    // but its child is.
    EXPECT_EQ(leaves.size(), 8u);
}

// The order of the calls is part of the test. The month mark on b first gives the delivery date;
// the call with Clear takes that mark off and already answers with the issue date, and the last
// plain call shows that the change stays in the tree.
TEST(ColumnTree, PostingDateType)
{
    TKolumna tree;
    tree.LoadFromXmlText(R"(<k><k i="a" n="A" t="11" m="0"/><k i="b" n="B" t="12" m="1"/></k>)");
    EXPECT_EQ(tree.GetPostingDateType({}), ColumnType::kDeliveryDate);
    EXPECT_EQ(tree.GetPostingDateType({.Clear = true}), ColumnType::kIssueDate);
    EXPECT_FALSE(tree.FindById("b")->PostingMonth);
    EXPECT_EQ(tree.GetPostingDateType({}), ColumnType::kIssueDate);
}

TEST(ColumnTree, TypeNames)
{
    EXPECT_EQ(orv::finance::GetColumnTypeName(ColumnType::kValue), "<Wartość>"_w);
    EXPECT_EQ(orv::finance::GetColumnTypeName(ColumnType::kIncomeBookNumber), "Lp. z książki"_w);
    EXPECT_EQ(orv::finance::GetColumnTypeName(ColumnType::kDeliveryDate), "Data dostawy/usługi"_w);
    // A number without a name gives an empty text, not an error.
    EXPECT_EQ(orv::finance::GetColumnTypeName(static_cast<ColumnType>(14)), "");
}

}  // namespace
