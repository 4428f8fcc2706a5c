#pragma once

// Text forms of the typed values of the ini stores, one implementation for
// the database store and the text ini files.
//
// Integers: decimal text; reading also takes hexadecimal after "$" or "0x"
// ("0X"), leading blanks and a sign.  Booleans: "1" and "0", read as an
// integer that is not 0.  Floating-point values: general format with up to
// 15 significant digits and the program's decimal separator ",", the form
// of the stored data ("1,5", "0,1", "1E20", "1,5E-10").  TTypedIniValues
// reads and writes them through a store's string operations.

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

namespace detail {
struct TNoIniBase {};
}  // namespace detail

// The typed reads and writes of an ini store, written once over the store's
// ReadString, WriteString and DeleteKey.  Store is the class deriving from
// this one.  Over Base = TBiggerIniFile these are the overriders of its
// typed operations, and they reach the store's own (virtual) string
// operations.  A missing key or a text that is not a value of the type
// reads as the default.
template <typename Store, typename Base = detail::TNoIniBase> class TTypedIniValues : public Base {
public:
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue)
    {
        return IniTextToInteger(Self().ReadString(section, key, {})).value_or(defaultValue);
    }
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue)
    {
        return Self().ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
    }
    double ReadFloat(std::string_view section, std::string_view key, double defaultValue)
    {
        return IniTextToFloat(Self().ReadString(section, key, {})).value_or(defaultValue);
    }

    void WriteInteger(std::string_view section, std::string_view key, int32_t value)
    {
        Self().WriteString(section, key, IniIntegerToText(value));
    }
    void WriteBool(std::string_view section, std::string_view key, bool value)
    {
        Self().WriteInteger(section, key, value ? 1 : 0);
    }
    void WriteFloat(std::string_view section, std::string_view key, double value)
    {
        Self().WriteString(section, key, IniFloatToText(value));
    }

    // A value equal to its default (exactly) is not stored: the key is
    // deleted.
    void WriteStringDefault(std::string_view section, std::string_view key, std::string_view value,
                            std::string_view defaultValue)
    {
        if (value == defaultValue)
            Self().DeleteKey(section, key);
        else
            Self().WriteString(section, key, value);
    }
    void WriteIntegerDefault(std::string_view section, std::string_view key, int32_t value, int32_t defaultValue)
    {
        if (value == defaultValue)
            Self().DeleteKey(section, key);
        else
            Self().WriteInteger(section, key, value);
    }
    void WriteBoolDefault(std::string_view section, std::string_view key, bool value, bool defaultValue)
    {
        if (value == defaultValue)
            Self().DeleteKey(section, key);
        else
            Self().WriteBool(section, key, value);
    }

private:
    Store& Self() { return static_cast<Store&>(*this); }
};

}  // namespace orv::store
