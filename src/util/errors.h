#pragma once

// The errors of the utility library's conversions and lists.  Their messages
// are Windows-1250 text like every other.

#include "platform/error.h"

#include <source_location>
#include <string>
#include <string_view>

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

// A broken rule that the program's own data or callers must keep (a
// template without its closing marker): "Assertion failure (file, line N)",
// naming the source file and line that found it.
class AssertionFailed : public orv::Error {
public:
    explicit AssertionFailed(std::source_location where = std::source_location::current()) : Error(Describe(where)) {}

private:
    static std::string Describe(const std::source_location& where)
    {
        std::string_view file = where.file_name();
        file = file.substr(file.find_last_of("/\\") + 1);
        return "Assertion failure (" + std::string(file) + ", line " + std::to_string(where.line()) + ")";
    }
};

}  // namespace orv::util
