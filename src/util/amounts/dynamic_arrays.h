#pragma once

// The dynamic arrays of the utility routines.  A list of integers (the
// integer lists of the packed record routines and of the record fields) is a
// TIntArr as well.

#include "util/amounts/currency.h"

#include <cstdint>
#include <vector>

namespace orv::util {

using TIntArr = std::vector<std::int32_t>;
using TFlArr = std::vector<orv::Currency>;
using TBoolArr = std::vector<bool>;

}  // namespace orv::util
