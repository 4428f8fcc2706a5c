/*
 * Folds the case of Windows-1250 text byte by byte through two 256-entry tables, and builds both
 * comparisons on that folding. The tables are filled once, at first use, and reached through
 * Tables. AnsiCompareStr starts from the result of AnsiCompareText and looks at the raw bytes only
 * to break its ties.
 */
#include "util/locale_compare.h"

#include <array>

namespace orv::util {
namespace {

struct CaseTables {
    std::array<unsigned char, 256> lower{};
    std::array<unsigned char, 256> upper{};

    CaseTables()
    {
        // Every byte starts as its own partner, so digits, signs and unpaired letters pass through
        // unchanged.
        for (int b = 0; b < 256; ++b)
            lower[b] = upper[b] = static_cast<unsigned char>(b);
        const auto pair = [this](int up, int low) {
            lower[up] = static_cast<unsigned char>(low);
            upper[low] = static_cast<unsigned char>(up);
        };
        for (int b = 'A'; b <= 'Z'; ++b)
            pair(b, b + 32);
        // Š Ś Ť Ž Ź, Ł Ą Ş Ż Ľ, and the block 0xC0..0xDE (without ×).
        for (int b : {0x8A, 0x8C, 0x8D, 0x8E, 0x8F})
            pair(b, b + 0x10);
        // These pairs have no common distance: 0xA5 to 0xB9 is 0x14, 0xBC to 0xBE only 2.
        pair(0xA3, 0xB3);
        pair(0xA5, 0xB9);
        pair(0xAA, 0xBA);
        pair(0xAF, 0xBF);
        pair(0xBC, 0xBE);
        // Skipping 0xD7 also leaves 0xF7, the division sign, unpaired.
        for (int b = 0xC0; b <= 0xDE; ++b)
            if (b != 0xD7)
                pair(b, b + 0x20);
    }
};

const CaseTables& Tables()
{
    static const CaseTables t;
    return t;
}

}  // namespace

// The cast to unsigned char matters where char is signed: 0xA3 would otherwise index the table at
// -93.
char AnsiLowerChar(char c) { return static_cast<char>(Tables().lower[static_cast<unsigned char>(c)]); }
char AnsiUpperChar(char c) { return static_cast<char>(Tables().upper[static_cast<unsigned char>(c)]); }

std::string AnsiLowerCase(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = AnsiLowerChar(c);
    return out;
}

std::string AnsiUpperCase(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = AnsiUpperChar(c);
    return out;
}

// Provisional order: bytes after case folding.  To be replaced by the
// Polish alphabetical order.
int AnsiCompareText(std::string_view a, std::string_view b)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const int x = static_cast<unsigned char>(AnsiLowerChar(a[i]));
        const int y = static_cast<unsigned char>(AnsiLowerChar(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With no difference in the common part, the shorter text comes first: kot before kotek.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int AnsiCompareStr(std::string_view a, std::string_view b)
{
    const int folded = AnsiCompareText(a, b);
    if (folded != 0)
        return folded;
    // Reached only for texts equal but for case; Kot precedes kot because 0x4B is below 0x6B.
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

}  // namespace orv::util
