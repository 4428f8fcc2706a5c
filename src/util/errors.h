#pragma once

// The errors of the utility library's conversions and lists.  Their messages
// are Windows-1250 text like every other.

#include "platform/error.h"

#include <string>

namespace orv::util {

// A text that is not a number, date or time of the expected form, or a value
// that does not convert (an impossible date, a number out of range).
class ConvertError : public orv::Error {
public:
    using Error::Error;
};

// An index outside a string list (also: reading a record field that was not
// stored), or an operation a sorted list does not allow.
class StringListError : public orv::Error {
public:
    using Error::Error;
};

// An index outside a list of objects, or an item that is not in the list.
class ListError : public orv::Error {
public:
    using Error::Error;
};

}  // namespace orv::util
