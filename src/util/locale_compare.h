#pragma once

// Comparison and case of Windows-1250 text under the Polish locale: the one
// implementation behind the string lists, the text helpers and the
// database's ANSINOCASE collation.

#include <string>
#include <string_view>

namespace orv::util {

// The locale's case-sensitive comparison: < 0, 0 or > 0.
int AnsiCompareStr(std::string_view a, std::string_view b);
// The locale's comparison ignoring case: < 0, 0 or > 0.  Equal exactly when
// the two texts are equal in AnsiLowerCase.
int AnsiCompareText(std::string_view a, std::string_view b);
inline bool AnsiSameText(std::string_view a, std::string_view b) { return AnsiCompareText(a, b) == 0; }

// Locale case of one byte and of a text (Polish and other Windows-1250
// letters included).
char AnsiLowerChar(char c);
char AnsiUpperChar(char c);
std::string AnsiLowerCase(std::string_view s);
std::string AnsiUpperCase(std::string_view s);

}  // namespace orv::util
