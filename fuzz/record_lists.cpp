// Record lists read from damaged or planted texts: TStrList records that
// parse their own text, TStrList2 records of a fixed field count, and
// field-visitor records (TStrObj) nesting a record that nests a record, and
// a list of records.  A text read and written again must read back to the
// same text.

#include "fuzz_support.h"

#include "platform/error.h"
#include "util/records/packed_record.h"
#include "util/records/str_class.h"
#include "util/records/str_obj.h"

using namespace orv::util;

namespace {

// Two fields: a name and a packed number.
class TPair : public TStrClass {
public:
    std::string Name;
    std::int32_t Value = 0;

    // Name is written without escaping. That holds as long as it comes from SetAsString, where the
    // split has already cut the text at the separators; code that sets Name directly must keep the
    // separator out.
    std::string GetAsString() const override { return Name + kFieldSeparator + IntToPacked(Value); }
    void SetAsString(std::string_view text) override
    {
        // Fields after the second are dropped, so the text written may be shorter than the text
        // read.
        const TStringList fields = SplitToList(text, kFieldSeparator);
        Name = fields[0];
        Value = PackedToInt(fields[1], 0);
    }
};

class TPairList : public TStrList {
public:
    // The list parses into items it gets from here, so the type returned decides how each item's
    // text is read.
    std::unique_ptr<TStrClass> NewItem() const override { return std::make_unique<TPair>(); }
};

class TRow : public TStrClass2 {
public:
    std::string Text;
    orv::Currency Amount;
    orv::DateTime Date = 0;

    // The indexes must match those in LoadFromStrings and stay below the count of 3 that TRowList
    // passes to its base.
    void SaveToStrings(TStringList& fields) const override
    {
        fields.SetStrings(0, Text);
        fields.SetStrings(1, CurrToPacked(Amount));
        fields.SetStrings(2, DateToPacked(Date));
    }
    void LoadFromStrings(const TStringList& fields) override
    {
        Text = fields[0];
        Amount = PackedToCurr(fields[1]);
        Date = PackedToDate(fields[2], 0);
    }
};

class TRowList : public TStrList2 {
public:
    TRowList() : TStrList2(3) {}
    std::unique_ptr<TStrClass> NewItem() const override { return std::make_unique<TRow>(); }
};

// Every kind of field of a visitor record.
class TInner : public TStrObj {
public:
    bool Flag = false;
    std::string Text;
    std::string Wide;
    orv::Currency Amount;
    std::int32_t Number = 0;
    orv::DateTime Date = 0;
    orv::DateTime Stamp = 0;
    std::uint16_t Word = 0;
    std::uint8_t Byte = 0;
    TStringList Strings;
    TIntArr Numbers;

    // One method serves both reading and writing, so the two cannot drift apart. The order of the
    // calls is the order of the stored fields: a call put in the middle shifts every field after
    // it.
    void ExchangeFields() override
    {
        FieldBool(Flag);
        FieldStr(Text);
        FieldWideStr(Wide);
        FieldCurrency(Amount);
        FieldInt(Number);
        FieldDate(Date);
        FieldDateTime(Stamp);
        FieldWord(Word);
        FieldByte(Byte);
        FieldStrings(Strings);
        FieldIntList(Numbers);
    }
};

class TMiddle : public TStrObj {
public:
    std::string Text;
    TInner Inner;
    TStrObjListOf<TInner> Inners;

    void ExchangeFields() override
    {
        FieldStr(Text);
        // A whole record packed into one field of this one; with TOuter above it, the text of
        // TInner is nested two levels deep.
        FieldObj(Inner);
        FieldList(Inners);
    }
};

class TOuter : public TStrObj {
public:
    std::int32_t Number = 0;
    TMiddle Middle;
    TStrObjListOf<TMiddle> Middles;
    std::string Text;

    void ExchangeFields() override
    {
        FieldInt(Number);
        FieldObj(Middle);
        FieldList(Middles);
        // Stands after the nested record and list, so a separator leaking out of either would
        // shift this field and show in the comparison.
        FieldStr(Text);
    }
};

// Escaping restores nested texts without the bytes 0x99 and 0x9A only.
bool Nestable(std::string_view text)
{
    return text.find('\x99') == std::string_view::npos && text.find('\x9A') == std::string_view::npos;
}

// Compares the first written text with the second, not with the input, which may be damaged. After
// a refusal the list is still written with whatever it holds. The second read is not wrapped, so
// refusing a text the list itself wrote is a failure.
template <class List> void ReadWriteRead(std::string_view text)
{
    List list;
    orv::fuzz::Refusable([&] { list.SetAsString(text); });
    const std::string written = list.GetAsString();
    List again;
    again.SetAsString(written);
    ORV_FUZZ_CHECK(again.GetAsString() == written);
}

}  // namespace

// The first byte picks the kind of record and the rest is its text. The two TStrList kinds share
// ReadWriteRead; the visitor records have their own cases, since their nesting limits what can be
// compared.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    orv::fuzz::TInput input(data, size);
    const std::uint8_t choice = input.Byte();
    const std::string_view text = input.Rest();
    switch (choice % 4) {
    case 0: ReadWriteRead<TPairList>(text); break;
    case 1: ReadWriteRead<TRowList>(text); break;
    case 2: {
        TStrObjListOf<TOuter> list;
        // Not wrapped in Refusable, unlike the lists above: a visitor list has to accept any text.
        list.SetAsString(text);
        const std::string written = list.GetAsString();
        TStrObjListOf<TOuter> again;
        again.SetAsString(written);
        // Tests the written text, not the input, as that is what was read back. With either byte
        // present the second read still runs and only the comparison is left out.
        if (Nestable(written))
            ORV_FUZZ_CHECK(again.GetAsString() == written);
        break;
    }
    default: {
        TOuter record;
        // The record's own escaped form is tried here. Nothing is compared; reading, writing and
        // reading again only have to finish.
        record.SetAsEscapedString(text);
        const std::string written = record.GetAsEscapedString();
        TOuter again;
        again.SetAsEscapedString(written);
        (void)again.GetAsString();
        break;
    }
    }
    return 0;
}
