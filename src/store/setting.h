#pragma once

// One setting of an ini store: its section, its key and the default that
// stands while the key is missing.  A setting is declared once, beside its
// named accessor (store/company_settings.h, store/program_settings.h); the
// readers and the settings pages that write it use that declaration, so its
// section and key are spelled in one place.

#include "store/bigger_ini_file.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orv::store {

template <typename T> struct Setting {
    std::string_view Section;
    std::string_view Key;
    T Default;
};

using BoolSetting = Setting<bool>;
using IntSetting = Setting<int32_t>;
using TextSetting = Setting<std::string_view>;

inline bool Read(TBiggerIniFile& ini, const BoolSetting& s) { return ini.ReadBool(s.Section, s.Key, s.Default); }
inline int32_t Read(TBiggerIniFile& ini, const IntSetting& s) { return ini.ReadInteger(s.Section, s.Key, s.Default); }
inline std::string Read(TBiggerIniFile& ini, const TextSetting& s)
{
    return ini.ReadString(s.Section, s.Key, s.Default);
}

inline void Write(TBiggerIniFile& ini, const BoolSetting& s, bool value) { ini.WriteBool(s.Section, s.Key, value); }
inline void Write(TBiggerIniFile& ini, const IntSetting& s, int32_t value)
{
    ini.WriteInteger(s.Section, s.Key, value);
}
inline void Write(TBiggerIniFile& ini, const TextSetting& s, std::string_view value)
{
    ini.WriteString(s.Section, s.Key, value);
}

// Written with the default: a value equal to it removes the key.
inline void WriteWithDefault(TBiggerIniFile& ini, const BoolSetting& s, bool value)
{
    ini.WriteBoolDefault(s.Section, s.Key, value, s.Default);
}
inline void WriteWithDefault(TBiggerIniFile& ini, const IntSetting& s, int32_t value)
{
    ini.WriteIntegerDefault(s.Section, s.Key, value, s.Default);
}
inline void WriteWithDefault(TBiggerIniFile& ini, const TextSetting& s, std::string_view value)
{
    ini.WriteStringDefault(s.Section, s.Key, value, s.Default);
}

// A default that depends on the installation or on another setting.
inline void WriteWithDefault(TBiggerIniFile& ini, const BoolSetting& s, bool value, bool defaultValue)
{
    ini.WriteBoolDefault(s.Section, s.Key, value, defaultValue);
}
inline void WriteWithDefault(TBiggerIniFile& ini, const TextSetting& s, std::string_view value,
                             std::string_view defaultValue)
{
    ini.WriteStringDefault(s.Section, s.Key, value, defaultValue);
}
// The setting with a default that depends on the installation.
constexpr BoolSetting WithDefault(BoolSetting s, bool defaultValue)
{
    s.Default = defaultValue;
    return s;
}

template <typename T> bool IsStored(TBiggerIniFile& ini, const Setting<T>& s)
{
    return ini.ValueExists(s.Section, s.Key);
}
template <typename T> void Remove(TBiggerIniFile& ini, const Setting<T>& s) { ini.DeleteKey(s.Section, s.Key); }

// The base of a group of named accessors over one store.
class SettingsGroup {
public:
    explicit SettingsGroup(TBiggerIniFile& ini) : ini_(&ini) {}

protected:
    template <typename T> auto Get(const Setting<T>& s) const { return Read(*ini_, s); }
    // A setting whose default depends on the installation (its modules).
    bool Get(const BoolSetting& s, bool defaultValue) const { return ini_->ReadBool(s.Section, s.Key, defaultValue); }
    std::string Get(const TextSetting& s, std::string_view defaultValue) const
    {
        return ini_->ReadString(s.Section, s.Key, defaultValue);
    }
    TBiggerIniFile& Ini() const { return *ini_; }

private:
    TBiggerIniFile* ini_;
};

}  // namespace orv::store
