/*
 * Checks records that name their fields once, in ExchangeFields, which both GetAsString and
 * SetAsString run through. The order of the calls there is therefore the stored format, and
 * changing it changes how existing text is read. The first tests fix the rules for missing,
 * surplus and malformed fields and the encoding of the field kinds. The last ones fill nested
 * records at random, write them, read them into fresh objects and compare field by field.
 */
#include "util/records/str_obj.h"

#include "platform/win1250.h"
#include "test_bytes.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace orv::literals;
using namespace orv::util;
using orv::Currency;
using orv::DateTime;
using orv::test::Bytes;

namespace {

using Strings = std::vector<std::string>;

// An integer and a text.
class TIntText : public TStrObj {
public:
    std::int32_t number = 0;
    std::string text = "default";
    void ExchangeFields() override
    {
        // The number is field 0 and the text field 1, for reading as well as writing.
        FieldInt(number);
        FieldStr(text);
    }
};

// A date between two texts.
class TDated : public TStrObj {
public:
    std::string before, after;
    DateTime date = 0;
    void ExchangeFields() override
    {
        FieldStr(before);
        FieldDate(date);
        FieldStr(after);
    }
};

class TOneText : public TStrObj {
public:
    std::string text;
    void ExchangeFields() override { FieldStr(text); }
};

class TSmall : public TStrObj {
public:
    std::uint8_t b = 0;
    std::uint16_t w = 0;
    std::string wide;
    TStringList strings;
    void ExchangeFields() override
    {
        FieldByte(b);
        FieldWord(w);
        FieldWideStr(wide);
        FieldStrings(strings);
    }
};

TEST(StrObj, ReadingAloneStopsAtTheLastStoredField)
{
    TIntText r;
    r.text = "kept";
    // Small integers are stored as one character counted from 0x20: "%" is 0x25, so 5, and zero is
    // a space. The text has only this field, so `text` is left untouched.
    r.SetAsString("%");
    EXPECT_EQ(r.number, 5);
    EXPECT_EQ(r.text, "kept");

    TIntText zero;
    zero.text = "";
    EXPECT_EQ(zero.GetAsString(), Bytes({0x20, 0x95}));
    TIntText reread;
    reread.number = 9;
    // Empty text still counts as one stored field, an empty one, so the number becomes 0 instead
    // of keeping 9; the second field is missing and keeps its default.
    reread.SetAsString("");
    EXPECT_EQ(reread.number, 0);
    EXPECT_EQ(reread.text, "default");

    TIntText longer;  // extra stored fields are ignored
    longer.SetAsString("%\x95x\x95y");
    EXPECT_EQ(longer.GetAsString(), "%\x95x");
}

TEST(StrObj, ReadingThroughAListPadsMissingFields)
{
    TStrObjListOf<TIntText> list;
    // The same "%" as above, but the list fills up the missing field, so `text` becomes empty and
    // loses its default.
    list.SetAsString("%");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0)->number, 5);
    EXPECT_EQ(list.Items(0)->text, "");
}

TEST(StrObj, AConversionErrorKeepsTheLaterFields)
{
    TDated r;
    r.after = "old";
    r.date = 7;
    // Month 13 is no date. The bad field keeps its old value and reading ends there without an
    // exception, so "b" never reaches `after`, while `before` has already changed.
    r.SetAsString("a\x95" + DigitPairsToChars("20241305") +
                  "\x95"
                  "b");
    EXPECT_EQ(r.before, "a");
    EXPECT_EQ(r.date, 7);
    EXPECT_EQ(r.after, "old");
}

TEST(StrObj, SmallFieldKinds)
{
    TSmall r;
    // Holds both separator bytes on purpose; they do no harm because wide text is stored as
    // Base64.
    r.wide = "Zażółć\x95gęślą\x96"_w;
    r.strings = TStringList{"a", "b\tc", ""};
    r.b = 200;
    r.w = 60000;
    const std::string text = r.GetAsString();
    TSmall back;
    back.SetAsString(text);
    EXPECT_EQ(back.wide, r.wide);
    EXPECT_EQ(back.strings.ToVector(), (Strings{"a", "b", "c", ""}));  // a TAB splits the item
    EXPECT_EQ(back.b, 200);
    EXPECT_EQ(back.w, 60000);
    // Four fields exactly: had the 0x95 inside `wide` been stored raw, the split would give more.
    EXPECT_EQ(SplitToList(text, '\x95').Count(), 4);

    TSmall empty;
    EXPECT_EQ(empty.GetAsString(), " \x95 \x95\x95");  // byte 0, word 0, empty wide text, no strings

    TSmall overflow;
    // Values too large for the field keep their low bits: 300 - 256 is 44 in a byte, and 70000 -
    // 65536 is 4464 in a word.
    overflow.SetAsString(IntToPacked(300) + "\x95" + IntToPacked(70000));
    EXPECT_EQ(overflow.b, 44);
    EXPECT_EQ(overflow.w, 70000 - 65536);

    TSmall badBase64;
    badBase64.strings = TStringList{"kept"};
    // "@@@" is not Base64, so reading ends at the wide text and the list after it keeps "kept"
    // instead of taking "new".
    badBase64.SetAsString(" \x95 \x95"
                          "@@@\x95new");
    EXPECT_EQ(badBase64.strings.ToVector(), (Strings{"kept"}));
}

TEST(StrObj, WideTextIsBase64OfUtf8)
{
    TSmall r;
    r.wide = "Łódź"_w;
    TStringList fields = SplitToList(r.GetAsString(), '\x95');
    // The four letters take seven bytes in UTF-8 (C5 81 C3 B3 64 C5 BA), hence twelve Base64
    // characters ending in "==". Encoding the Windows-1250 bytes directly would give another text.
    EXPECT_EQ(fields.Strings(2), "xYHDs2TFug==");
}

TEST(StrObjList, RecordsWithEmptyTextKeepTheirPlace)
{
    TStrObjListOf<TOneText> list;
    list.AddNew();
    list.AddNew();
    // One separator stands for two empty records, while a single empty record writes nothing and
    // is lost on reading.
    EXPECT_EQ(list.GetAsString(), "\x96");
    TStrObjListOf<TOneText> back;
    back.SetAsString("\x96");
    EXPECT_EQ(back.Count(), 2);

    TStrObjListOf<TOneText> one;
    one.AddNew();
    EXPECT_EQ(one.GetAsString(), "");
    back.SetAsString("");
    EXPECT_EQ(back.Count(), 0);
}

TEST(StrObjList, OwnershipOperations)
{
    TStrObjListOf<TOneText> list;
    // Creates the missing records itself, so the three items can be filled at once.
    list.SetMinCount(3);
    list.Items(0)->text = "a";
    list.Items(1)->text = "b";
    list.Items(2)->text = "c";
    // Later records move up: after "b" goes, item 0 is "a", and deleting that leaves "c".
    list.DeleteAt(1);
    list.DeleteItem(list.Items(0));
    EXPECT_EQ(list.GetAsString(), "c");
    TOneText stranger;
    EXPECT_THROW(list.DeleteItem(&stranger), ListError);
    TStrObjListOf<TOneText> copy;
    copy.Assign(list);
    EXPECT_EQ(copy.Count(), 1);
    // Assign makes new records with equal content, so clearing one list does not touch the other.
    EXPECT_NE(copy.Items(0), list.Items(0));
    EXPECT_TRUE(copy.Items(0)->IsEqual(*list.Items(0)));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// --- round trips of random records with two levels of nesting --------------

// Bytes a plain text may hold at each depth of nesting: the top level loses
// only the separators; one level down the escape bytes 0x99 and 0x9A too;
// two levels down every byte from 0x95 to 0x9A.
std::string RandomText(std::mt19937& rng, int depth, bool noTab = false)
{
    // The length is 0 to 5, so empty texts turn up often.
    std::string s(rng() % 6, '\0');
    for (char& c : s) {
        for (;;) {
            // About one draw in three comes from 0x94 to 0x9B, the separators, the escape bytes
            // and their neighbours. Plain uniform bytes would seldom hit them. A forbidden byte is
            // drawn again.
            const int b = rng() % 3 == 0 ? 0x94 + static_cast<int>(rng() % 8) : static_cast<int>(rng() % 256);
            const bool bad = b == 0x95 || b == 0x96 || (depth >= 1 && (b == 0x99 || b == 0x9A)) ||
                             (depth >= 2 && b >= 0x95 && b <= 0x9A) || (noTab && b == '\t');
            if (!bad) {
                c = static_cast<char>(b);
                break;
            }
        }
    }
    return s;
}

class TLeaf : public TStrObj {
public:
    std::string text;
    std::int32_t number = 0;
    void ExchangeFields() override
    {
        FieldStr(text);
        FieldInt(number);
    }
    void Randomize(std::mt19937& rng, int depth)
    {
        text = RandomText(rng, depth);
        number = static_cast<std::int32_t>(rng());
    }
};

class TInner : public TStrObj {
public:
    std::string text;
    TLeaf leaf;
    TStrObjListOf<TLeaf> leaves;
    bool flag = false;
    void ExchangeFields() override
    {
        FieldStr(text);
        FieldObj(leaf);
        FieldList(leaves);
        FieldBool(flag);
    }
    void Randomize(std::mt19937& rng, int depth)
    {
        text = RandomText(rng, depth);
        // The leaf is packed inside this record, which is itself packed inside another, so its
        // text must avoid more bytes.
        leaf.Randomize(rng, depth + 1);
        leaves.Clear();
        for (int n = static_cast<int>(rng() % 3); n > 0; --n)
            static_cast<TLeaf*>(leaves.AddNew())->Randomize(rng, depth + 1);
        flag = rng() % 2 == 0;
    }
};

// A field type that supplies its own text instead of listing fields.
class TTag : public TStr {
public:
    std::string value;
    std::string GetAsString() const override { return value; }
    void SetAsString(std::string_view text) override { value = text; }
};

class TRich : public TStrObj {
public:
    bool flag = false;
    std::string text, wide;
    Currency amount;
    std::int32_t number = 0;
    DateTime date = 0, stamp = 0;
    std::uint16_t word = 0;
    std::uint8_t byte = 0;
    TInner inner;
    TStrObjListOf<TInner> inners;
    TStringList strings;
    TTag tag;
    TIntArr ints;

    // Uses every field kind of the tests above and more, in one record. `inner` and `inners` add
    // the first level of nesting, and their leaves add the second.
    void ExchangeFields() override
    {
        FieldBool(flag);
        FieldStr(text);
        FieldWideStr(wide);
        FieldCurrency(amount);
        FieldInt(number);
        FieldDate(date);
        FieldDateTime(stamp);
        FieldWord(word);
        FieldByte(byte);
        FieldObj(inner);
        FieldList(inners);
        FieldStrings(strings);
        FieldTStr(tag);
        FieldIntList(ints);
    }
    void Randomize(std::mt19937& rng)
    {
        flag = rng() % 2 == 0;
        text = RandomText(rng, 0);
        wide.resize(rng() % 8);
        // Any byte is allowed here, separators included, because the field is stored as Base64.
        for (char& c : wide)
            c = static_cast<char>(rng() % 256);
        // The raw amount is a multiple of 100, of either sign, from -2^31 * 100 upwards.
        amount = Currency::FromRaw((static_cast<std::int64_t>(rng()) - (1LL << 31)) * 100);
        number = static_cast<std::int32_t>(rng());
        // Whole days from -10000 to 69999, so negative dates are covered too.
        date = static_cast<DateTime>(static_cast<int>(rng() % 80000) - 10000);
        // A day number plus a whole number of seconds as a fraction of 86400.
        stamp = static_cast<DateTime>(static_cast<int>(rng() % 60000)) + (rng() % 86400) / 86400.0;
        word = static_cast<std::uint16_t>(rng());
        byte = static_cast<std::uint8_t>(rng());
        inner.Randomize(rng, 1);
        inners.Clear();
        for (int n = static_cast<int>(rng() % 3); n > 0; --n)
            static_cast<TInner*>(inners.AddNew())->Randomize(rng, 1);
        strings.Clear();
        // TAB is left out because it would split one item into two on reading.
        for (int n = static_cast<int>(rng() % 3); n > 0; --n)
            strings.Add(RandomText(rng, 0, true));
        if (strings.Count() == 1 && strings.Strings(0).empty())
            strings.Clear();  // one empty item is stored as no item
        tag.value = RandomText(rng, 0);
        ints.clear();
        for (int n = static_cast<int>(rng() % 4); n > 0; --n)
            ints.push_back(static_cast<std::int32_t>(rng()));
    }
};

void ExpectSameLeaf(const TLeaf& a, const TLeaf& b)
{
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.number, b.number);
}

void ExpectSameInner(const TInner& a, const TInner& b)
{
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.flag, b.flag);
    ExpectSameLeaf(a.leaf, b.leaf);
    // A failed ASSERT leaves only this helper, not the calling test, but it keeps the loop from
    // indexing past the shorter list.
    ASSERT_EQ(a.leaves.Count(), b.leaves.Count());
    for (int i = 0; i < a.leaves.Count(); ++i)
        ExpectSameLeaf(*a.leaves.Items(i), *b.leaves.Items(i));
}

void ExpectSameRich(const TRich& a, const TRich& b)
{
    EXPECT_EQ(a.flag, b.flag);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.wide, b.wide);
    EXPECT_EQ(a.amount, b.amount);
    EXPECT_EQ(a.number, b.number);
    EXPECT_EQ(a.date, b.date);
    // One second is about 1.2e-5 of a day, so this tolerance forgives rounding of the fraction but
    // not a stamp that is a second off.
    EXPECT_NEAR(a.stamp, b.stamp, 1e-9);
    EXPECT_EQ(a.word, b.word);
    EXPECT_EQ(a.byte, b.byte);
    ExpectSameInner(a.inner, b.inner);
    ASSERT_EQ(a.inners.Count(), b.inners.Count());
    for (int i = 0; i < a.inners.Count(); ++i)
        ExpectSameInner(*a.inners.Items(i), *b.inners.Items(i));
    EXPECT_EQ(a.strings.ToVector(), b.strings.ToVector());
    EXPECT_EQ(a.tag.value, b.tag.value);
    EXPECT_EQ(a.ints, b.ints);
}

TEST(StrObjRoundTrip, RandomRecordsWithTwoLevelsOfNesting)
{
    // The seed is fixed, so a failing round can be repeated.
    std::mt19937 rng(1103);
    for (int round = 0; round < 300; ++round) {
        TRich r;
        r.Randomize(rng);
        const std::string text = r.GetAsString();
        TRich back;
        back.SetAsString(text);
        ExpectSameRich(r, back);
        // Writing the reread record again must give the same bytes, which also covers the stamp
        // that was compared only approximately.
        ASSERT_EQ(back.GetAsString(), text);
        // Failures inside the comparison helpers do not end the test by themselves; without this,
        // one fault would be reported for up to 300 rounds.
        if (testing::Test::HasFailure())
            return;
    }
}

TEST(StrObjRoundTrip, RandomListsOfRecords)
{
    std::mt19937 rng(1116);
    for (int round = 0; round < 100; ++round) {
        TStrObjListOf<TRich> list;
        for (int n = static_cast<int>(rng() % 5); n > 0; --n)
            list.AddNew()->Randomize(rng);
        TStrObjListOf<TRich> back;
        back.SetAsString(list.GetAsString());
        if (list.Count() == 1 && list.Items(0)->GetAsString().empty())
            continue;
        ASSERT_EQ(back.Count(), list.Count());
        for (int i = 0; i < list.Count(); ++i)
            ExpectSameRich(*list.Items(i), *back.Items(i));
        if (testing::Test::HasFailure())
            return;
    }
}

}  // namespace
