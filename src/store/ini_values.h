#pragma once

// Text forms of the typed values of the ini stores, one implementation for
// the database store and the text ini files.
//
// Integers: decimal text; reading also takes hexadecimal after "$" or "0x"
// ("0X"), leading blanks and a sign.  Booleans: "1" and "0", read as an
// integer that is not 0.  Floating-point values: general format with up to
// 15 significant digits and the program's decimal separator ",", the form
// of the stored data ("1,5", "0,1", "1E20", "1,5E-10").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv::store {

inline constexpr char kIniDecimalSeparator = ',';

// The integer of a stored text; none when the text is empty, not a number
// or out of the 32-bit range.
std::optional<int32_t> IniTextToInteger(std::string_view text);
std::string IniIntegerToText(int32_t value);

// The number of a stored text (decimal separator ",", optional exponent,
// blanks around); none when it is not one.
std::optional<double> IniTextToFloat(std::string_view text);
std::string IniFloatToText(double value);

}  // namespace orv::store
