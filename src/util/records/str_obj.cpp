/*
 * Writes and reads records through one method, ExchangeFields, that visits the fields in both
 * directions. Exchange stores the direction and the field list in the record, runs the visit and
 * clears the list pointer. Each typed operation goes through Field, which appends a text when
 * writing and converts the next one when reading. Nested records and lists become one escaped
 * field text and run their exchange on their own objects, so the outer state is untouched.
 */
#include "util/records/str_obj.h"
#include "platform/log.h"

#include "platform/win1250.h"
#include "util/records/packed_record.h"
#include "util/text/base64.h"

#include <exception>

namespace orv::util {

namespace {

// Fields a record read through a list sees at least.
constexpr int kListRecordFields = 50;

}  // namespace

void TStrObj::Exchange(TStringList& fields, bool writing) const
{
    // The field list is a local of the caller, so the pointer has to be cleared on every way out,
    // also when writing throws.
    struct Reset {
        const TStrObj& obj;
        ~Reset() { obj.fields_ = nullptr; }
    } reset{*this};
    writing_ = writing;
    if (!writing)
        fieldIndex_ = 0;
    fields_ = &fields;
    // Writing does not change the record (see the header).
    auto* self = const_cast<TStrObj*>(this);
    // Errors while writing pass to the caller, so no incomplete text is returned; errors while
    // reading are caught below.
    if (writing) {
        self->ExchangeFields();
        return;
    }
    try {
        self->ExchangeFields();
    } catch (const std::exception& error) {
        platform::LogLine(std::string("reading record fields: ") + error.what());
        // Reading never fails: the fields not read keep their values.
    }
}

std::string TStrObj::GetAsString() const
{
    TStringList fields;
    Exchange(fields, true);
    return JoinStrings(fields, kFieldSeparator);
}

void TStrObj::SetAsString(std::string_view text)
{
    TStringList fields = SplitToList(text, kFieldSeparator);
    // Without this item the first field operation would fail on the empty text instead of reading
    // an empty value.
    if (fields.Empty())
        fields.Add(std::string());
    Exchange(fields, false);
}

void TStrObj::Assign(const TStrObj& source) { SetAsString(source.GetAsString()); }

bool TStrObj::IsEqual(const TStrObj& other) const { return GetAsString() == other.GetAsString(); }

std::string TStrObj::GetAsEscapedString() const { return EscapeNestedSeparators(GetAsString()); }

void TStrObj::SetAsEscapedString(std::string_view text) { SetAsString(UnescapeNestedSeparators(text)); }

template <class Write, class Read> void TStrObj::Field(Write&& write, Read&& read)
{
    if (writing_) {
        fields_->Add(write());
    } else {
        read(fields_->Strings(fieldIndex_));
        ++fieldIndex_;
    }
}

void TStrObj::FieldBool(bool& value)
{
    Field([&] { return BoolToFieldText(value); }, [&](const std::string& t) { value = FieldTextToBool(t); });
}

void TStrObj::FieldStr(std::string& value)
{
    Field([&] { return value; }, [&](const std::string& t) { value = t; });
}

void TStrObj::FieldWideStr(std::string& value)
{
    // Base64 holds only ASCII characters, so a 0x95 or 0x96 byte in the value cannot split the
    // record.
    Field([&] { return value.empty() ? std::string() : Base64Encode(orv::platform::Win1250ToUtf8(value)); },
          [&](const std::string& t) {
              value = t.empty() ? std::string() : orv::platform::Utf8ToWin1250(Base64Decode(t));
          });
}

void TStrObj::FieldCurrency(orv::Currency& value)
{
    Field([&] { return CurrToPacked(value); }, [&](const std::string& t) { value = PackedToCurr(t); });
}

void TStrObj::FieldInt(std::int32_t& value)
{
    Field([&] { return IntToPacked(value); }, [&](const std::string& t) { value = PackedToInt(t, 0); });
}

void TStrObj::FieldDate(orv::DateTime& value)
{
    Field([&] { return DateToPacked(value); }, [&](const std::string& t) { value = PackedToDate(t, 0); });
}

void TStrObj::FieldDateTime(orv::DateTime& value)
{
    Field([&] { return DateTimeToPacked(value); }, [&](const std::string& t) { value = PackedToDateTime(t, 0); });
}

void TStrObj::FieldWord(std::uint16_t& value)
{
    // Reading keeps the low 16 bits: a stored 65537 reads as 1 and -1 as 65535.
    Field([&] { return IntToPacked(value); },
          [&](const std::string& t) { value = static_cast<std::uint16_t>(PackedToInt(t, 0) & 0xFFFF); });
}

void TStrObj::FieldByte(std::uint8_t& value)
{
    Field([&] { return IntToPacked(value); },
          [&](const std::string& t) { value = static_cast<std::uint8_t>(PackedToInt(t, 0) & 0xFF); });
}

void TStrObj::FieldObj(TStrObj& value)
{
    // An error while value reads its fields is caught in value's own exchange, so this record goes
    // on with its next field.
    Field([&] { return value.GetAsEscapedString(); }, [&](const std::string& t) { value.SetAsEscapedString(t); });
}

void TStrObj::FieldList(TStrObjList& value)
{
    Field([&] { return value.GetAsEscapedString(); }, [&](const std::string& t) { value.SetAsEscapedString(t); });
}

void TStrObj::FieldStrings(TStringList& value)
{
    Field([&] { return JoinStrings(value, kListSeparator); },
          [&](const std::string& t) { SplitIntoStrings(value, t, kListSeparator); });
}

void TStrObj::FieldTStr(TStr& value)
{
    Field([&] { return value.GetAsString(); }, [&](const std::string& t) { value.SetAsString(t); });
}

void TStrObj::FieldIntList(TIntArr& value)
{
    Field([&] { return IntListToPackedText(value, kListSeparator); },
          [&](const std::string& t) { SplitIntoIntList(value, t, kListSeparator); });
}

int TStrObj::WriteRaw(std::string text) { return fields_->Add(std::move(text)); }

std::string TStrObj::ReadRaw()
{
    // Writing is not checked here, so ExchangeFields has to call this only while reading; the
    // index is not reset for a write.
    std::string text = fields_->Strings(fieldIndex_);
    ++fieldIndex_;
    return text;
}

std::string TStrObjList::GetAsString() const
{
    TStringList fields;
    return JoinEach(static_cast<size_t>(Count()), kRecordSeparator, [&](size_t i) {
        const int previous = fields.Count();
        fields.Clear();
        fields.SetCapacity(previous);
        // This bypasses the record's virtual GetAsString, so an override of it does not affect the
        // list's text.
        Items(static_cast<int>(i))->Exchange(fields, true);
        return JoinStrings(fields, kFieldSeparator);
    });
}

void TStrObjList::SetAsString(std::string_view text)
{
    const TStringList parts = SplitToList(text, kRecordSeparator);
    Clear();
    SetCapacity(parts.Count());
    TStringList fields;
    for (const TStringItem& part : parts) {
        SplitIntoStrings(fields, part.Str, kFieldSeparator);
        if (fields.Empty())
            fields.Add(std::string());
        // The record joins the list before it is read, so one whose reading fails stays in its
        // place with the fields read so far.
        TStrObj* record = Items(Add(NewItem()));
        // A record stored with 3 fields sees empty texts at indexes 3 to 49; a field appended
        // later to the class thus takes its empty value here, not the constructor's default.
        PadStringsToCount(fields, kListRecordFields);
        record->Exchange(fields, false);
    }
}

std::string TStrObjList::GetAsEscapedString() const { return EscapeNestedSeparators(GetAsString()); }

void TStrObjList::SetAsEscapedString(std::string_view text) { SetAsString(UnescapeNestedSeparators(text)); }

TStrObj* TStrObjList::AddNew() { return Items(Add(NewItem())); }

void TStrObjList::Assign(const TStrObjList& source)
{
    if (this != &source)
        SetAsString(source.GetAsString());
}

void TStrObjList::SetMinCount(int count)
{
    SetCapacity(count);
    while (Count() < count)
        AddNew();
}

}  // namespace orv::util
