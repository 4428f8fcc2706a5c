/*
 * Checks the packed text of record lists, both where a record is one plain text and where it is a
 * row of fields. The byte 0x96 separates records and 0x95 separates the fields inside one. Small
 * record classes defined here supply the text or the fields, and their lists create new ones
 * through NewItem when text is read. Typically a test writes a list, compares the bytes, reads
 * them into a second list and compares the contents.
 */
#include "util/records/str_class.h"

#include "test_bytes.h"
#include "util/errors.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv::util;
using orv::test::Bytes;

namespace {

using Strings = std::vector<std::string>;

// A record whose text is itself.
class TText : public TStrClass {
public:
    std::string text;
    std::string GetAsString() const override { return text; }
    void SetAsString(std::string_view t) override { text = t; }
};

class TTextList : public TStrList {
public:
    std::unique_ptr<TStrClass> NewItem() const override { return std::make_unique<TText>(); }
    std::string At(int i) const { return static_cast<TText*>(Items(i))->text; }
    void Append(const std::string& t)
    {
        auto item = std::make_unique<TText>();
        item->text = t;
        Add(std::move(item));
    }
};

// A record that keeps the field texts it was given; `strict` reads field 2
// without checking, as a record class of the current version would.
class TFields : public TStrClass2 {
public:
    Strings fields;
    bool strict = false;
    std::string memo;  // not saved
    void SaveToStrings(TStringList& out) const override
    {
        // Stops at whichever ends first, the fields or the slots of `out`; slots past the last
        // field keep what the caller put there.
        for (size_t i = 0; i < fields.size() && static_cast<int>(i) < out.Count(); ++i)
            out.SetStrings(static_cast<int>(i), fields[i]);
    }
    void LoadFromStrings(const TStringList& in) override
    {
        // Reading comes before the assignment below, so a throw leaves `fields` as it was.
        if (strict)
            (void)in.Strings(2);
        // Takes over every field handed in, so the size of `fields` shows whether missing ones
        // were padded.
        fields = in.ToVector();
    }
};

class TFieldsList : public TStrList2 {
public:
    explicit TFieldsList(int fieldCount = 3) : TStrList2(fieldCount) {}
    bool strict = false;
    std::unique_ptr<TStrClass> NewItem() const override
    {
        // The flag is copied when a record is created, so `strict` must be set on the list before
        // loading.
        auto r = std::make_unique<TFields>();
        r->strict = strict;
        return r;
    }
    TFields* At(int i) const { return static_cast<TFields*>(Items(i)); }
    void Append(Strings f)
    {
        auto r = std::make_unique<TFields>();
        r->fields = std::move(f);
        Add(std::move(r));
    }
};

TEST(StrList, EveryRecordKeepsItsPlaceAlsoWhenEmpty)
{
    TTextList list;
    for (const char* t : {"", "a", ""})
        list.Append(t);
    // Three records need two separators, so the empty first and last ones survive as a leading and
    // a trailing 0x96.
    EXPECT_EQ(list.GetAsString(), Bytes({0x96, 0x61, 0x96}));
    TTextList back;
    back.SetAsString(list.GetAsString());
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.At(0) + "|" + back.At(1) + "|" + back.At(2), "|a|");

    // A lone empty record and an empty list share the text "", which reads back as no records.
    TTextList single;
    single.Append("");
    EXPECT_EQ(single.GetAsString(), "");
    back.SetAsString("");
    EXPECT_EQ(back.Count(), 0);
}

TEST(StrList, OwnsAndAssignsItsRecords)
{
    TTextList list;
    list.Append("x");
    list.Append("y");
    TTextList copy;
    copy.Assign(list);
    EXPECT_NE(copy.Items(0), list.Items(0));
    EXPECT_EQ(copy.GetAsString(), list.GetAsString());
    // Records are found by address: a pointer that belongs to `list` is unknown to `copy` and
    // throws.
    copy.DeleteItem(copy.Items(0));
    EXPECT_EQ(copy.GetAsString(), "y");
    EXPECT_THROW(copy.DeleteItem(list.Items(0)), ListError);
    // Extract hands the record over to the caller, so it outlives its place in the list.
    std::unique_ptr<TStrClass> taken = copy.Extract(0);
    EXPECT_EQ(copy.Count(), 0);
    EXPECT_EQ(taken->GetAsString(), "y");

    TText a, b;
    b.text = "z";
    a.Assign(b);
    EXPECT_EQ(a.text, "z");

    // Only non-empty text needs a record to be created, so "" passes even here.
    TStrList base;  // no record class
    EXPECT_THROW(base.SetAsString("a"), orv::Error);
    EXPECT_NO_THROW(base.SetAsString(""));
}

TEST(StrList2, FixedFieldCount)
{
    TFieldsList list(3);
    list.Append({"x", "", ""});
    list.Append({"", "", ""});
    // Three fields take two 0x95 in each record, even when all are empty.
    EXPECT_EQ(list.GetAsString(), Bytes({0x78, 0x95, 0x95, 0x96, 0x95, 0x95}));
    TFieldsList back(3);
    back.SetAsString(list.GetAsString());
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.At(0)->fields, (Strings{"x", "", ""}));
    EXPECT_EQ(back.At(1)->fields, (Strings{"", "", ""}));

    back.SetAsString("");
    EXPECT_EQ(back.Count(), 0);
    back.SetAsString("a");
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.At(0)->fields, (Strings{"a"}));  // exactly the stored fields

    TFieldsList one(1);
    one.Append({""});
    one.Append({"b"});
    TFieldsList oneBack(1);
    oneBack.SetAsString(one.GetAsString());
    EXPECT_EQ(oneBack.Count(), 2);
}

TEST(StrList2, ReadingAMissingFieldStopsTheLoadingWithAnError)
{
    TFieldsList list(3);
    list.strict = true;
    // The literal is split because a hex escape swallows every hex digit after it, such as the "b"
    // here. The records are a,b,c then d then e,f,g.
    const std::string text = "a\x95"
                             "b\x95"
                             "c\x96"
                             "d\x96"
                             "e\x95"
                             "f\x95"
                             "g";
    EXPECT_THROW(list.SetAsString(text), StringListError);
    // Record "d" has no field 2, so it throws while being read; it is not kept, and e,f,g is never
    // reached.
    ASSERT_EQ(list.Count(), 1);  // the record loaded before stays
    EXPECT_EQ(list.At(0)->fields, (Strings{"a", "b", "c"}));
}

TEST(StrList2, PackedRecordsCloneAndCompare)
{
    TFieldsList owner(5);
    TFields r;
    // The owner supplies the field count. Empty text gives five empty fields, while the non-empty
    // text below gives just the two it stores.
    r.SetAsPackedString("", owner);
    EXPECT_EQ(r.fields, Strings(5, ""));
    r.SetAsPackedString(Bytes({0x61, 0x95, 0x62}), owner);
    EXPECT_EQ(r.fields, (Strings{"a", "b"}));
    EXPECT_EQ(r.GetAsPackedString(owner), Bytes({0x61, 0x95, 0x62, 0x95, 0x95, 0x95}));

    r.memo = "one";
    // The clone has all five fields of the owner although `r` holds two, because saving fills the
    // missing ones with empty texts.
    std::unique_ptr<TStrClass2> copy = TStrClass2::Clone(r, owner);
    auto* c = static_cast<TFields*>(copy.get());
    EXPECT_EQ(c->fields, Strings({"a", "b", "", "", ""}));
    EXPECT_EQ(owner.Count(), 0);  // not added
    c->memo = "two";
    // Equal despite different memos and two fields against five: only the saved fields count.
    EXPECT_TRUE(r.IsEqual(*c, owner));
    c->fields[4] = "x";
    EXPECT_FALSE(r.IsEqual(*c, owner));
    TFields d;
    d.AssignFields(*c, owner);
    EXPECT_EQ(d.fields, c->fields);

    // SetMinCount only adds records; asking for fewer than there are removes none.
    owner.SetMinCount(2);
    EXPECT_EQ(owner.Count(), 2);
    owner.SetMinCount(1);
    EXPECT_EQ(owner.Count(), 2);
}

TEST(StrList2, EscapedFormHasNoSeparators)
{
    TFieldsList list(2);
    list.Append({"a\x97", "b"});
    list.Append({"", "\x98"});
    const std::string escaped = list.GetAsEscapedString();
    EXPECT_EQ(escaped.find_first_of("\x95\x96"), std::string::npos);
    TFieldsList back(2);
    back.SetAsEscapedString(escaped);
    EXPECT_EQ(back.GetAsString(), list.GetAsString());
}

TEST(StrList2, RemovePackedFields)
{
    // Field numbers start at 0 and apply to every record: a,b,c and d,e,f without 0 and 2 leave b
    // and e.
    EXPECT_EQ(RemovePackedFields(Bytes({0x61, 0x95, 0x62, 0x95, 0x63, 0x96, 0x64, 0x95, 0x65, 0x95, 0x66}), {0, 2}),
              Bytes({0x62, 0x96, 0x65}));
    EXPECT_EQ(RemovePackedFields("a\x95"
                                 "b",
                                 {1}),
              "a");
    EXPECT_THROW(RemovePackedFields("a\x95"
                                    "b",
                                    {2}),
                 StringListError);
}

}  // namespace
