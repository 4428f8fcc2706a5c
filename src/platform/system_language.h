#pragma once

// The language of the system: the locale of LC_ALL, LC_MESSAGES or LANG
// (the first one set) as a Windows language identifier, and the Polish names
// of languages.

#include <string>
#include <string_view>

namespace orv::platform {

inline constexpr int kPolishLanguageId = 1045;

// The Windows language identifier of a locale name ("pl_PL.UTF-8" gives
// 1045, "en_GB" 2057, "de" 1031); 1033 for "C", "POSIX" and an empty name;
// 0 for a language the table does not know.
int LanguageIdOfLocale(std::string_view locale);

// LanguageIdOfLocale of the first of LC_ALL, LC_MESSAGES and LANG that is set
// and not empty.
int SystemLanguageId();

// The Polish name of the language with this ISO 639-1 code (ignoring ASCII
// case) as Windows-1250 text ("de" gives "niemiecki"); empty for a code the
// table does not know.
std::string PolishLanguageName(std::string_view isoCode);

}  // namespace orv::platform
