#pragma once

// Stand-ins for three text helpers of the utility library (Trim, IsAlnumChar
// and AssignAccelerator), which the control kit needs before those are in.
// Replace each call by the utility library's routine once it is there, then
// delete this file.

#include "util/locale_compare.h"

#include <string>
#include <string_view>

namespace orv::controls::pending {

// Without the characters up to 32 at both ends.
inline std::string Trim(std::string_view s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32)
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32)
        --e;
    return std::string(s.substr(b, e - b));
}

// An ASCII letter or digit, or with allowNational a code 138..254 except 160,
// or with allowWhitespace one of 9, 10, 13.
inline bool IsAlnumChar(char c, bool allowNational, bool allowWhitespace)
{
    const auto u = static_cast<unsigned char>(c);
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
        return true;
    if (allowNational && u >= 138 && u <= 254 && u != 160)
        return true;
    return allowWhitespace && (u == 9 || u == 10 || u == 13);
}

// The caption without "&", then "&" before its first ASCII letter not yet in
// `used` (compared in locale lower case); that letter joins `used`.
inline std::string AssignAccelerator(std::string_view caption, std::string& used)
{
    std::string plain;
    for (char c : caption)
        if (c != '&')
            plain.push_back(c);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const char c = plain[i];
        if (c == ' ' || !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            continue;
        const char lower = util::AnsiLowerChar(c);
        if (used.find(lower) != std::string::npos)
            continue;
        used.push_back(lower);
        return plain.substr(0, i) + "&" + plain.substr(i);
    }
    return plain;
}

}  // namespace orv::controls::pending
