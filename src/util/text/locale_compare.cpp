/*
 * Orders and folds Windows-1250 text by Polish alphabet rules, with its own byte tables and not
 * the system's locale. One Tables object, built on first use and only read afterwards, serves all
 * the functions. Compare first tests for equality and then runs through its levels, each asked
 * only when those before it tie: alphabet, accents, case, ignorable bytes and at last the bytes
 * themselves. The case functions and AnsiSameText need the folding tables only.
 */
#include "util/text/locale_compare.h"

#include <array>
#include <cstdint>

namespace orv::util {
namespace {

using Byte = unsigned char;

// Accent weights of level 2, in their order.
enum Accent : Byte {
    // Has to stay 0: accent is filled with zeros, and only the accented variants and their
    // capitals get another value.
    kBare = 0,
    kAcute,
    kBreve,
    kCircumflex,
    kCaron,
    kRing,
    kDiaeresis,
    kDoubleAcute,
    kStroke,
    kCedilla,
    kSharpS,
};

// The weights are handed out by counting up, so the order of the constructor's statements is the
// sort order: white space, punctuation, other symbols, digits, letters, µ. Moving or inserting a
// byte shifts the weights of those after it.
struct Tables {
    std::array<Byte, 256> lower{};
    std::array<Byte, 256> upper{};
    // Level 1: up to two alphabet weights per byte (two for ß); 0 = none.
    std::array<std::uint16_t, 256> primary{};
    std::array<std::uint16_t, 256> primary2{};
    // Level 2 weight of each alphabet weight the byte gives.
    std::array<Byte, 256> accent{};
    // Level 3: 1 for an upper-case letter.
    std::array<Byte, 256> upperCase{};
    // Level 4 weight of an ignorable byte (0 for the others).
    std::array<std::uint16_t, 256> ignorable{};

    // The steps depend on each other: the case pairs come first because the last loop finds
    // capitals through lower, and the plain letters come before the variants, which copy their
    // weights.
    Tables()
    {
        for (int b = 0; b < 256; ++b)
            lower[b] = upper[b] = static_cast<Byte>(b);
        const auto pair = [this](int up, int low) {
            lower[up] = static_cast<Byte>(low);
            upper[low] = static_cast<Byte>(up);
        };
        for (int b = 'A'; b <= 'Z'; ++b)
            pair(b, b + 32);
        // Š Ś Ť Ž Ź, Ł Ą Ş Ż Ľ, and the block 0xC0..0xDE (without ×).
        for (int b : {0x8A, 0x8C, 0x8D, 0x8E, 0x8F})
            pair(b, b + 0x10);
        // From here the distance between the cases varies: 0xA5 to 0xB9 is 0x14, 0xBC to 0xBE only
        // 2.
        pair(0xA3, 0xB3);
        pair(0xA5, 0xB9);
        pair(0xAA, 0xBA);
        pair(0xAF, 0xBF);
        pair(0xBC, 0xBE);
        for (int b = 0xC0; b <= 0xDE; ++b)
            if (b != 0xD7)
                pair(b, b + 0x20);

        std::uint16_t weight = 0;
        std::uint16_t ignorableWeight = 0;
        // Hyphen, apostrophe and soft hyphen get no alphabet weight, so "co-op" and "coop" tie
        // until level 4.
        for (int b : {0x2D, 0x27, 0xAD})
            ignorable[b] = ++ignorableWeight;
        // Tab to carriage return are left out because they get alphabet weights as white space
        // below.
        for (int b = 0; b < 0x20; ++b)
            if (b < 0x09 || b > 0x0D)
                ignorable[b] = ++ignorableWeight;
        for (int b : {0x7F, 0x81, 0x83, 0x88, 0x90, 0x98})
            ignorable[b] = ++ignorableWeight;

        const auto symbols = [&](std::initializer_list<int> bytes) {
            for (int b : bytes)
                primary[b] = ++weight;
        };
        symbols({0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0xA0});
        symbols({'!', '"', '#', '$', '%',  '&', '(', ')', '*', ',', '.', '/', ':',
                 ';', '?', '@', '[', '\\', ']', '^', '_', '`', '{', '|', '}', '~'});
        symbols({0xA6, 0xA8, 0xB4, 0xB8, 0xA1, 0xA2, 0xB2, 0xBD, 0xFF, 0x91, 0x92, 0x82, 0x93, 0x94,
                 0x84, 0x8B, 0x9B, 0xAB, 0xBB, 0x95, 0x96, 0x97, 0x85, 0x86, 0x87, 0x89, 0xA4, 0x80});
        symbols({'+', 0xB1, '<', '=', '>', 0xD7, 0xF7, 0xA7, 0xA9, 0xAC, 0xAE, 0xB0, 0xB6, 0xB7, 0x99});
        for (int b = '0'; b <= '9'; ++b)
            primary[b] = ++weight;

        // Letters, lower case; the upper case copies them below.
        std::array<std::uint16_t, 128> letter{};  // weight of an ASCII letter
        const auto newLetter = [&](int b) {
            primary[b] = ++weight;
            if (b < 128)
                letter[b] = weight;
        };
        // The Polish letters get weights of their own right after their base letter, so "ąb" comes
        // after "az" and is not treated as an accented "ab".
        for (int b = 'a'; b <= 'z'; ++b) {
            newLetter(b);
            switch (b) {
            case 'a': newLetter(0xB9); break;  // ą
            case 'c': newLetter(0xE6); break;  // ć
            case 'e': newLetter(0xEA); break;  // ę
            case 'l': newLetter(0xB3); break;  // ł
            case 'n': newLetter(0xF1); break;  // ń
            case 'o': newLetter(0xF3); break;  // ó
            case 's': newLetter(0x9C); break;  // ś
            case 'z':
                newLetter(0x9F);  // ź
                newLetter(0xBF);  // ż
                break;
            default: break;
            }
        }
        newLetter(0xB5);  // µ

        // A variant shares the weight of its base letter, so its accent counts only when the whole
        // alphabet level ties: "čb" comes before "cd" although "č" comes after "c". The base must
        // be an ASCII letter that already has its weight.
        const auto variant = [&](int b, char base, Accent a) {
            primary[b] = letter[static_cast<Byte>(base)];
            accent[b] = a;
        };
        variant(0xE1, 'a', kAcute);
        variant(0xE3, 'a', kBreve);
        variant(0xE2, 'a', kCircumflex);
        variant(0xE4, 'a', kDiaeresis);
        variant(0xE7, 'c', kCedilla);
        variant(0xE8, 'c', kCaron);
        variant(0xEF, 'd', kCaron);
        variant(0xF0, 'd', kStroke);
        variant(0xE9, 'e', kAcute);
        variant(0xEC, 'e', kCaron);
        variant(0xEB, 'e', kDiaeresis);
        variant(0xED, 'i', kAcute);
        variant(0xEE, 'i', kCircumflex);
        variant(0xE5, 'l', kAcute);
        variant(0xBE, 'l', kCaron);
        variant(0xF2, 'n', kCaron);
        variant(0xF4, 'o', kCircumflex);
        variant(0xF6, 'o', kDiaeresis);
        variant(0xF5, 'o', kDoubleAcute);
        variant(0xE0, 'r', kAcute);
        variant(0xF8, 'r', kCaron);
        variant(0x9A, 's', kCaron);
        variant(0xBA, 's', kCedilla);
        variant(0x9D, 't', kCaron);
        variant(0xFE, 't', kCedilla);
        variant(0xFA, 'u', kAcute);
        variant(0xF9, 'u', kRing);
        variant(0xFC, 'u', kDiaeresis);
        variant(0xFB, 'u', kDoubleAcute);
        variant(0xFD, 'y', kAcute);
        variant(0x9E, 'z', kCaron);
        variant(0xDF, 's', kSharpS);  // ß = s s
        // The second weight makes "ß" tie with "ss" on level 1; its accent then puts it after
        // "ss".
        primary2[0xDF] = letter['s'];

        // Capitals take over everything from their lower-case letter and differ by the case mark
        // alone. The loop writes only to capitals and reads only lower-case entries, so the order
        // of the bytes does not matter.
        for (int b = 0; b < 256; ++b) {
            const Byte low = lower[b];
            if (low != b) {
                primary[b] = primary[low];
                primary2[b] = primary2[low];
                accent[b] = accent[low];
                upperCase[b] = 1;
            }
        }
    }
};

const Tables& T()
{
    // Built at the first call; the reference stays valid until the program ends.
    static const Tables t;
    return t;
}

// Walks the alphabet weights of a text (level 1), with the accent and case
// of the byte each weight came from.
class WeightWalker {
public:
    // Keeps a reference and a view, so the tables and the text must outlive the walker.
    WeightWalker(const Tables& t, std::string_view s) : t_(t), s_(s) {}

    // False at the end of the text.
    bool Next()
    {
        // Gives the second weight of the byte read last; byte_ stays the same, so Accent and Case
        // answer for both weights.
        if (second_) {
            second_ = false;
            weight_ = t_.primary2[byte_];
            return true;
        }
        // Bytes without an alphabet weight are passed over, so they do not shift the letters after
        // them on levels 1 to 3.
        while (pos_ < s_.size()) {
            byte_ = static_cast<Byte>(s_[pos_++]);
            weight_ = t_.primary[byte_];
            if (weight_ != 0) {
                second_ = t_.primary2[byte_] != 0;
                return true;
            }
        }
        return false;
    }
    // This and the next two have a meaning only after Next has returned true.
    std::uint16_t Weight() const { return weight_; }
    Byte Accent() const { return t_.accent[byte_]; }
    Byte Case() const { return t_.upperCase[byte_]; }

private:
    const Tables& t_;
    std::string_view s_;
    size_t pos_ = 0;
    Byte byte_ = 0;
    std::uint16_t weight_ = 0;
    bool second_ = false;
};

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

enum class Level { kAlphabet, kAccent, kCase };

// Every level walks the same alphabet weights. As Compare asks for accents and case only after the
// alphabet level tied, the two walkers then stand on equal letters at each step. The first
// difference from the left decides.
int CompareLevel(const Tables& t, std::string_view a, std::string_view b, Level level)
{
    WeightWalker x(t, a);
    WeightWalker y(t, b);
    for (;;) {
        const bool hasX = x.Next();
        const bool hasY = y.Next();
        // When one text ends first it is the smaller one, so "kot" comes before "kotek".
        if (!hasX || !hasY)
            return hasX ? 1 : (hasY ? -1 : 0);
        int d = 0;
        switch (level) {
        // The operands are widened to int, so the difference can be negative.
        case Level::kAlphabet: d = x.Weight() - y.Weight(); break;
        case Level::kAccent: d = x.Accent() - y.Accent(); break;
        case Level::kCase: d = x.Case() - y.Case(); break;
        }
        if (d != 0)
            return Sign(d);
    }
}

// Level 4: the ignorable bytes, as (position, weight) pairs in text order.
int CompareIgnorables(const Tables& t, std::string_view a, std::string_view b)
{
    size_t i = 0;
    size_t j = 0;
    for (;;) {
        while (i < a.size() && t.ignorable[static_cast<Byte>(a[i])] == 0)
            ++i;
        while (j < b.size() && t.ignorable[static_cast<Byte>(b[j])] == 0)
            ++j;
        // The text with ignorable bytes left over comes later: "coop" before "co-op".
        if (i == a.size() || j == b.size())
            return i < a.size() ? 1 : (j < b.size() ? -1 : 0);
        // The earlier ignorable byte wins: "a-bc" (place 1) comes before "ab-c" (place 2).
        if (i != j)
            return i < j ? -1 : 1;
        const int d = t.ignorable[static_cast<Byte>(a[i])] - t.ignorable[static_cast<Byte>(b[j])];
        if (d != 0)
            return Sign(d);
        ++i;
        ++j;
    }
}

// Level 5: bytes, optionally in lower case.
int CompareBytes(const Tables& t, std::string_view a, std::string_view b, bool folded)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        Byte x = static_cast<Byte>(a[i]);
        Byte y = static_cast<Byte>(b[i]);
        if (folded) {
            x = t.lower[x];
            y = t.lower[y];
        }
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameFolded(const Tables& t, std::string_view a, std::string_view b)
{
    // Folding replaces byte by byte, so texts of different length cannot be equal.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (t.lower[static_cast<Byte>(a[i])] != t.lower[static_cast<Byte>(b[i])])
            return false;
    return true;
}

int Compare(std::string_view a, std::string_view b, bool caseSensitive)
{
    const Tables& t = T();
    if (caseSensitive ? a == b : SameFolded(t, a, b))
        return 0;
    int r = CompareLevel(t, a, b, Level::kAlphabet);
    if (r == 0)
        r = CompareLevel(t, a, b, Level::kAccent);
    // Lower case comes first: "ala" before "Ala". Without case sensitivity the level is left out,
    // so capitals do not affect the order.
    if (r == 0 && caseSensitive)
        r = CompareLevel(t, a, b, Level::kCase);
    if (r == 0)
        r = CompareIgnorables(t, a, b);
    // Folds just as the equality test at the top does, so texts that failed that test differ here
    // too and the result is not 0.
    if (r == 0)
        r = CompareBytes(t, a, b, !caseSensitive);
    return r;
}

}  // namespace

// The cast to Byte keeps a signed char from giving a negative index.
char AnsiLowerChar(char c) { return static_cast<char>(T().lower[static_cast<Byte>(c)]); }
char AnsiUpperChar(char c) { return static_cast<char>(T().upper[static_cast<Byte>(c)]); }

std::string AnsiLowerCase(std::string_view s)
{
    const Tables& t = T();
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(t.lower[static_cast<Byte>(c)]);
    return out;
}

std::string AnsiUpperCase(std::string_view s)
{
    const Tables& t = T();
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(t.upper[static_cast<Byte>(c)]);
    return out;
}

int AnsiCompareText(std::string_view a, std::string_view b) { return Compare(a, b, false); }

// Needs no weights, yet agrees with AnsiCompareText returning 0, since Compare makes this same
// test first.
bool AnsiSameText(std::string_view a, std::string_view b) { return SameFolded(T(), a, b); }

int AnsiCompareStr(std::string_view a, std::string_view b) { return Compare(a, b, true); }

}  // namespace orv::util
