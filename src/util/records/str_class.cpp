/*
 * Turns lists of records into packed text and back, in two styles. In the first, each record
 * writes and parses its own text, and the list only joins or splits the records. In the second,
 * the list prepares a string list of its field count, the record fills it by index, and the
 * joining is done here. Copying and comparing records of the second kind go through the same field
 * texts, so a value that SaveToStrings leaves out is neither copied nor compared.
 */
#include "util/records/str_class.h"

#include "platform/win1250.h"
#include "util/errors.h"
#include "util/records/packed_record.h"

namespace orv::util {

using namespace orv::literals;

namespace {

// A string list of count empty items.
TStringList EmptyFields(int count)
{
    TStringList fields;
    // SaveToStrings sets items by index, so they have to exist beforehand.
    PadStringsToCount(fields, count);
    return fields;
}

}  // namespace

std::string TStrClass::GetAsString() const { return {}; }

void TStrClass::SetAsString(std::string_view) {}

void TStrClass::Assign(const TStrClass& source) { SetAsString(source.GetAsString()); }

std::unique_ptr<TStrClass> TStrList::NewItem() const { return nullptr; }

std::string TStrList::GetAsString() const
{
    return JoinEach(static_cast<size_t>(Count()), kRecordSeparator,
                    [this](size_t i) { return Items(static_cast<int>(i))->GetAsString(); });
}

void TStrList::SetAsString(std::string_view text)
{
    Clear();
    const TStringList parts = SplitToList(text, kRecordSeparator);
    SetCapacity(parts.Count());
    for (const TStringItem& part : parts) {
        std::unique_ptr<TStrClass> item = NewItem();
        if (!item)
            throw orv::Error("Lista nie tworzy swoich elementów"_w);
        item->SetAsString(part.Str);
        Add(std::move(item));
    }
}

void TStrList::Assign(const TStrList& source)
{
    // Assigning a list to itself would replace its records by new objects and leave pointers to
    // the old ones dangling.
    if (this != &source)
        SetAsString(source.GetAsString());
}

bool TStrClass2::IsEqual(const TStrClass2& other, const TStrList2& owner) const
{
    TStringList fields = EmptyFields(owner.FieldCount());
    other.SaveToStrings(fields);
    const std::string otherText = fields.Text();
    // The list is made anew because a record may leave an item unset; the text of other would then
    // still stand there and count as equal.
    fields = EmptyFields(owner.FieldCount());
    SaveToStrings(fields);
    return fields.Text() == otherText;
}

std::string TStrClass2::GetAsPackedString(const TStrList2& owner) const
{
    TStringList fields = EmptyFields(owner.FieldCount());
    SaveToStrings(fields);
    return JoinStrings(fields, kFieldSeparator);
}

void TStrClass2::SetAsPackedString(std::string_view text, const TStrList2& owner)
{
    LoadFromStrings(text.empty() ? EmptyFields(owner.FieldCount()) : SplitToList(text, kFieldSeparator));
}

void TStrClass2::AssignFields(const TStrClass2& source, const TStrList2& owner)
{
    TStringList fields = EmptyFields(owner.FieldCount());
    source.SaveToStrings(fields);
    LoadFromStrings(fields);
}

std::unique_ptr<TStrClass2> TStrClass2::Clone(const TStrClass2& source, const TStrList2& owner)
{
    std::unique_ptr<TStrClass2> copy = owner.NewRecord();
    copy->AssignFields(source, owner);
    return copy;
}

std::unique_ptr<TStrClass2> TStrList2::NewRecord() const
{
    std::unique_ptr<TStrClass> item = NewItem();
    // The cast also yields null for a null item, so a missing record and one of a foreign class
    // raise the same error; item still frees the latter.
    if (dynamic_cast<TStrClass2*>(item.get()) == nullptr)
        throw orv::Error("Lista nie tworzy swoich elementów"_w);
    return std::unique_ptr<TStrClass2>(static_cast<TStrClass2*>(item.release()));
}

std::string TStrList2::GetAsString() const
{
    TStringList fields;
    return JoinEach(static_cast<size_t>(Count()), kRecordSeparator, [&](size_t i) {
        fields.Clear();
        PadStringsToCount(fields, fieldCount_);
        Items(static_cast<int>(i))->SaveToStrings(fields);
        return JoinStrings(fields, kFieldSeparator);
    });
}

void TStrList2::SetAsString(std::string_view text)
{
    const TStringList parts = SplitToList(text, kRecordSeparator);
    Clear();
    SetCapacity(parts.Count());
    TStringList fields;
    for (const TStringItem& part : parts) {
        std::unique_ptr<TStrClass2> record = NewRecord();
        SplitIntoStrings(fields, part.Str, kFieldSeparator);
        record->LoadFromStrings(fields);
        // Added only after loading: a record whose loading throws is freed here and does not join
        // the list.
        Add(std::move(record));
    }
}

std::string TStrList2::GetAsEscapedString() const { return EscapeNestedSeparators(GetAsString()); }

void TStrList2::SetAsEscapedString(std::string_view text) { SetAsString(UnescapeNestedSeparators(text)); }

void TStrList2::SetMinCount(int count)
{
    SetCapacity(count);
    while (Count() < count)
        Add(NewRecord());
}

std::string RemovePackedFields(std::string_view text, const std::vector<std::uint8_t>& indexes)
{
    TStringList records = SplitToList(text, kRecordSeparator);
    TStringList fields;
    for (int r = 0; r < records.Count(); ++r) {
        SplitIntoStrings(fields, records.Strings(r), kFieldSeparator);
        // With indexes 1 and 3 on a, b, c, d, removing 3 and then 1 leaves a, c; removing 1 first
        // would shift d to index 2. An index listed twice also takes the field that followed it.
        for (auto it = indexes.rbegin(); it != indexes.rend(); ++it)
            fields.Delete(*it);
        records.SetStrings(r, JoinStrings(fields, kFieldSeparator));
    }
    return JoinStrings(records, kRecordSeparator);
}

}  // namespace orv::util
