#pragma once

// The older record and list classes: records that write and read themselves
// as packed record strings (packed_record.h) through virtual operations.
//
// TStrClass / TStrList: each record class writes and parses its own text
// (usually its fields joined with 0x95); the list joins the records' texts
// with 0x96.
//
// TStrClass2 / TStrList2: the list knows a fixed number of fields per record;
// a record only copies its values into and out of a list of field texts that
// the list prepares, so joining and splitting live here.  Stored form:
// FieldCount field texts joined with 0x95 per record, records joined with
// 0x96.  A concrete TStrList2 creates its TStrClass2 records in NewItem.
//
// Every record keeps its place in the stored list, also when its text is
// empty: [empty, "x"] is written as 0x96 "x" and reads back as two records.
// Only a list of exactly one record whose text is empty is written as the
// empty text, which reads back as no record.

#include "util/lists/object_list.h"
#include "util/lists/string_list.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::util {

class TStrClass : public TObject {
public:
    // The record as one text; the base gives the empty text.
    virtual std::string GetAsString() const;
    // Loads the record from its text; the base changes nothing.
    virtual void SetAsString(std::string_view text);

    // Copies another record of the same class through its text.
    void Assign(const TStrClass& source);
};

class TStrList : public TObjectList<TStrClass> {
public:
    // A new record of the list's class; the base creates none, so a list
    // class that does not override it cannot load a non-empty text.
    virtual std::unique_ptr<TStrClass> NewItem() const;
    // The records' texts joined with 0x96.
    virtual std::string GetAsString() const;
    // Frees the records, then appends one record per 0x96-part (made by
    // NewItem, loaded by its SetAsString).  An error of a record ends the
    // loading and reaches the caller; the records loaded before stay.
    virtual void SetAsString(std::string_view text);

    // SetAsString(source.GetAsString()): the copies are new records.
    void Assign(const TStrList& source);
};

class TStrList2;

class TStrClass2 : public TStrClass {
public:
    // Puts each value into the field text of its index (the list holds the
    // owner's FieldCount empty items).
    virtual void SaveToStrings(TStringList& fields) const = 0;
    // Takes the values from the field texts by index.
    virtual void LoadFromStrings(const TStringList& fields) = 0;
    // Whether every saved field text of both records is equal.
    virtual bool IsEqual(const TStrClass2& other, const TStrList2& owner) const;

    // The record's FieldCount fields joined with 0x95.
    std::string GetAsPackedString(const TStrList2& owner) const;
    // The empty text loads FieldCount empty fields; any other text exactly
    // the fields it holds.
    void SetAsPackedString(std::string_view text, const TStrList2& owner);
    // Copies the field values of source into this record.
    void AssignFields(const TStrClass2& source, const TStrList2& owner);
    // A new record of owner's class with the values of source, not added to
    // the list.
    static std::unique_ptr<TStrClass2> Clone(const TStrClass2& source, const TStrList2& owner);
};

class TStrList2 : public TStrList {
public:
    explicit TStrList2(int fieldCount) : fieldCount_(fieldCount) {}

    int FieldCount() const { return fieldCount_; }
    TStrClass2* Items(int index) const { return static_cast<TStrClass2*>(TStrList::Items(index)); }

    // Every concrete list creates its record class, a TStrClass2.
    std::unique_ptr<TStrClass> NewItem() const override = 0;
    std::string GetAsString() const override;
    // Each record receives exactly the fields stored for it; a record that
    // reads a field beyond them gets StringListError, which ends the loading
    // and reaches the caller (the records loaded before stay).
    void SetAsString(std::string_view text) override;
    // The list's text with nested separators escaped, for one field of an
    // enclosing record, and back.
    std::string GetAsEscapedString() const;
    void SetAsEscapedString(std::string_view text);
    // Appends new records until the list has at least count.
    void SetMinCount(int count);

    // NewItem as a TStrClass2 (raises orv::Error when it is not one).
    std::unique_ptr<TStrClass2> NewRecord() const;

private:
    int fieldCount_;
};

// A list text with the fields at the given indexes removed from every record
// (indexes taken from the last to the first, so an ascending array removes
// the right fields).  An index beyond a record's fields raises
// StringListError.
std::string RemovePackedFields(std::string_view text, const std::vector<std::uint8_t>& indexes);

}  // namespace orv::util
