#pragma once

// Field-visitor records: a record class names its fields once, in a fixed
// order, in ExchangeFields, through the typed Field... operations; the same
// code writes the record (Writing) and reads it back.
//
// Stored form: the field texts joined with 0x95; a list joins its records
// with 0x96; a nested record or list (FieldObj, FieldList) is escaped
// (EscapeNestedSeparators), which restores exactly through two levels: a
// record may hold a record that holds a record, no deeper.
//
// Reading never fails: an error while a record reads its fields (a field
// beyond those stored, a conversion error, an error inside a nested record)
// silently ends that record's reading; the fields not read keep their values.
// A record read through a list sees at least 50 fields (missing ones read as
// empty texts, so they take each operation's empty value); a record read
// alone sees exactly the stored fields, and the later ones keep their
// values.  Versioning rests on this: a record class only ever appends new
// fields at the end and gives them defaults in its constructor.
//
// ExchangeFields must not change the record while Writing: writing is done
// from the const GetAsString.

#include "util/amounts/currency.h"
#include "util/amounts/dynamic_arrays.h"
#include "util/dates/date_time.h"
#include "util/lists/object_list.h"
#include "util/lists/string_list.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace orv::util {

// A value with its own one-field text form (written as one field of a
// record).  Its text must not hold 0x95 or 0x96.
class TStr : public TObject {
public:
    virtual std::string GetAsString() const = 0;
    virtual void SetAsString(std::string_view text) = 0;
};

class TStrObjList;

class TStrObj : public TObject {
public:
    // Writes the record: its field texts joined with 0x95.
    virtual std::string GetAsString() const;
    // Reads the record (see above); the empty text is one empty field.
    virtual void SetAsString(std::string_view text);
    virtual void Assign(const TStrObj& source);
    // Whether both records write the same text.
    virtual bool IsEqual(const TStrObj& other) const;
    // Calls the field operations, once per field, always in the same order.
    virtual void ExchangeFields() = 0;

    std::string GetAsEscapedString() const;
    void SetAsEscapedString(std::string_view text);

    // The state of the exchange under way: writing or reading, the index of
    // the next field to read, and the field list (valid only during the
    // exchange).
    bool Writing() const { return writing_; }
    int FieldIndex() const { return fieldIndex_; }
    TStringList* Fields() const { return fields_; }

protected:
    // Field operations, called only from ExchangeFields.  Writing appends one
    // field text; reading converts the text at FieldIndex into the variable
    // and moves to the next field.
    void FieldBool(bool& value);               // " " / empty
    void FieldStr(std::string& value);         // the text itself
    void FieldWideStr(std::string& value);     // Base64 of the UTF-8 text; empty for ""
    void FieldCurrency(orv::Currency& value);  // packed hundredths
    void FieldInt(std::int32_t& value);        // packed integer
    void FieldDate(orv::DateTime& value);      // packed date, 4 bytes
    void FieldDateTime(orv::DateTime& value);  // packed date and time, 7 bytes
    void FieldWord(std::uint16_t& value);      // packed integer, low 16 bits read
    void FieldByte(std::uint8_t& value);       // packed integer, low 8 bits read
    // FieldByte of an enumeration whose enumerators are the stored numbers.
    template <class E>
    requires std::is_enum_v<E> && std::is_same_v<std::underlying_type_t<E>, std::uint8_t>
    void FieldByte(E& value)
    {
        auto number = static_cast<std::uint8_t>(value);
        FieldByte(number);
        if (!Writing())
            value = static_cast<E>(number);
    }
    void FieldObj(TStrObj& value);          // escaped nested record
    void FieldList(TStrObjList& value);     // escaped nested list
    void FieldStrings(TStringList& value);  // items joined with TAB
    void FieldTStr(TStr& value);            // the value's own text
    void FieldIntList(TIntArr& value);      // packed integers joined with TAB
    // Raw field access, whatever Writing says: WriteRaw appends a text and
    // returns its index; ReadRaw returns the text at FieldIndex and moves on.
    int WriteRaw(std::string text);
    std::string ReadRaw();

private:
    friend class TStrObjList;

    // Runs ExchangeFields over a field list in one direction.
    void Exchange(TStringList& fields, bool writing) const;
    template <class Write, class Read> void Field(Write&& write, Read&& read);

    mutable bool writing_ = false;
    mutable int fieldIndex_ = 0;
    mutable TStringList* fields_ = nullptr;
};

// An owning list of TStrObj records.
class TStrObjList : public TObjectList<TStrObj> {
public:
    // The records joined with 0x96; every record keeps its place, also when
    // its text is empty.
    virtual std::string GetAsString() const;
    // Frees the records, then reads one new record per 0x96-part (see above).
    virtual void SetAsString(std::string_view text);
    // A new record in its initial state.
    virtual std::unique_ptr<TStrObj> NewItem() const = 0;

    std::string GetAsEscapedString() const;
    void SetAsEscapedString(std::string_view text);
    // Appends a record made by NewItem and returns it.
    TStrObj* AddNew();
    void Assign(const TStrObjList& source);
    // Appends records until the list has at least count.
    void SetMinCount(int count);
};

// A list of records of one class T: NewItem makes a T; items come typed.
template <class T> class TStrObjListOf : public TStrObjList {
public:
    std::unique_ptr<TStrObj> NewItem() const override { return std::make_unique<T>(); }
    T* Items(int index) const { return static_cast<T*>(TStrObjList::Items(index)); }
    T* AddNew() { return static_cast<T*>(TStrObjList::AddNew()); }
};

}  // namespace orv::util
