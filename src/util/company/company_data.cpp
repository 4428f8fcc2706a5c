/*
 * Checks and formats Polish company data, splits a pasted block into its parts and puts such parts
 * together again for print. The parser takes the tax number out first, uses the postal code as an
 * anchor for street, city and name, then fills gaps by moving words between the parts. The address
 * block cleans each part and tries a plain two-line layout before it wraps. Positions count from 1
 * and 0 means not found, so the helpers below can take search results directly. Between calls only
 * the list of legal-form words is kept, built on first use.
 */
#include "util/company/company_data.h"

#include "platform/win1250.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"
#include "util/text/word_wrap.h"

#include <algorithm>
#include <vector>

namespace orv::util {

using namespace orv::literals;

namespace {

// Text work with positions from 1, as the rules below count them.
int Len(std::string_view s) { return static_cast<int>(s.size()); }

// Reading outside the text gives '\0', which is no digit, space or full stop, so callers may look
// past either end without a length check.
char At(std::string_view s, int pos) { return pos >= 1 && pos <= Len(s) ? s[static_cast<size_t>(pos) - 1] : '\0'; }

// The characters index..index+count-1, clipped to the text.
std::string Copy(std::string_view s, int index, int count = 1 << 30)
{
    // An index below 1 is raised to 1 without shortening count: Copy("abcde", 0, 2) gives "ab".
    if (index < 1)
        index = 1;
    if (index > Len(s) || count <= 0)
        return {};
    return std::string(s.substr(static_cast<size_t>(index) - 1, static_cast<size_t>(count)));
}

void Delete(std::string& s, int index, int count)
{
    // Position 0, the "not found" of the searches, deletes nothing.
    if (index < 1 || index > Len(s) || count <= 0)
        return;
    s.erase(static_cast<size_t>(index) - 1, static_cast<size_t>(count));
}

void Insert(std::string_view sub, std::string& s, int index)
{
    // A position past the end appends, which lets ApplyInputMask add a literal right behind the
    // typed text.
    index = std::clamp(index, 1, Len(s) + 1);
    s.insert(static_cast<size_t>(index) - 1, sub);
}

int Pos(std::string_view sub, std::string_view s) { return PosAfter(sub, s, 0); }

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool AreDigits(std::string_view s, int from, int count)
{
    for (int i = from; i < from + count; ++i)
        if (!IsAsciiDigit(At(s, i)))
            return false;
    return true;
}

// The position of the last space before pos, 0 when none.
int LastSpaceBefore(std::string_view s, int pos)
{
    for (int i = std::min(pos - 1, Len(s)); i >= 1; --i)
        if (s[static_cast<size_t>(i) - 1] == ' ')
            return i;
    return 0;
}

// A word that is at least half digits (a house number, a postal code).
bool IsMostlyDigits(std::string_view word)
{
    const std::string t = Trim(word);
    int digits = 0;
    for (char c : t)
        digits += IsAsciiDigit(c) ? 1 : 0;
    // "12a" counts (4 >= 3), and so does an empty word (0 >= 0); callers that mind must test for
    // empty first.
    return 2 * digits >= Len(t);
}

std::vector<std::string> Words(std::string_view s)
{
    std::vector<std::string> words;
    size_t from = 0;
    while (from <= s.size()) {
        size_t end = s.find(' ', from);
        if (end == std::string_view::npos)
            end = s.size();
        // Runs of spaces give no empty words. Line breaks and tabs do not separate words here.
        if (end > from)
            words.emplace_back(s.substr(from, end - from));
        from = end + 1;
    }
    return words;
}

std::string JoinWords(const std::vector<std::string>& words, size_t from, size_t to)
{
    std::string out;
    for (size_t i = from; i < to; ++i) {
        if (i > from)
            out += ' ';
        out += words[i];
    }
    return Trim(out);
}

// The text after the last space (the whole text when it has none).
std::string LastWord(std::string_view s) { return Trim(TextAfterSubstring(s, " ", false)); }

int StreetPrefixPos(std::string_view s)
{
    // The order of the list decides, not the place in the text: an "al." further on wins over an
    // earlier "ul".
    for (std::string_view prefix : kStreetPrefixes)
        if (const int p = FindWordPos(prefix, s, {.WholeWord = true}); p > 0)
            return p;
    return 0;
}

std::string SingleSpaces(std::string_view s) { return ReplaceAll(s, "  ", " "); }

std::string WithoutLineBreaks(std::string_view s) { return ReplaceAll(LineBreaksToSpaces(s), "\t", " "); }

const std::vector<std::string>& CompanyFormWords()
{
    // Converted once to Windows-1250, where each letter is one byte, so that Len(word) is also the
    // number of characters to delete: "spółka" has 6 bytes there but 8 in UTF-8. "sp. z o.o." must
    // stay ahead of "sp.", or the shorter form would be cut out of it first and leave "z o.o."
    // behind.
    static const std::vector<std::string> words = [] {
        std::vector<std::string> w;
        for (const char* utf8 : {"przedsiębiorstwo",
                                 "firma",
                                 "spółka",
                                 "zakład",
                                 "produkcyjne",
                                 "produkcyjno",
                                 "produkcyjna",
                                 "produkcyjny",
                                 "handlowe",
                                 "handlowo",
                                 "handlowa",
                                 "handlowy",
                                 "usługowe",
                                 "usługowo",
                                 "usługowa",
                                 "usługowy",
                                 "cywilna",
                                 "jawna",
                                 "akcyjna",
                                 "sp. zoo",
                                 "sp.zoo",
                                 "sp. z o.o.",
                                 "sp. zo.o.",
                                 "sp.zo.o.",
                                 "sp zoo",
                                 "sp. j.",
                                 "spj",
                                 "sp j",
                                 "sp.j",
                                 "sp.j.",
                                 "s. c.",
                                 "s. a.",
                                 "s. j.",
                                 "s.c.",
                                 "s.a.",
                                 "s.j.",
                                 "s.c",
                                 "s.j",
                                 "s.a",
                                 "zoo",
                                 "sp.",
                                 "sp",
                                 "sc",
                                 "sa",
                                 "sj"})
            w.push_back(platform::Utf8ToWin1250(utf8));
        return w;
    }();
    return words;
}

// Longer abbreviations come first, so that "P.P.H.U." is gone before the dotted form of "PP" is
// looked for.
constexpr std::string_view kTradeAbbreviations[] = {"PPHU", "PHUP", "PUHP", "PHPU", "PUPH", "PHU", "PUH",
                                                    "PPH",  "PPU",  "PUP",  "PHP",  "PP",   "PU",  "PH"};

// Deletes the first whole-word occurrence of word (case-sensitive), or else
// of its dotted form ("P.P.H.U.").
void RemoveAbbreviation(std::string_view word, std::string& s)
{
    int p = FindWordPosNational(word, s, {.CaseSensitive = true, .CheckEnd = true});
    if (p > 0) {
        Delete(s, p, Len(word));
        return;
    }
    // The dotted form is tried only when the plain one is absent, so one call deletes at most one
    // occurrence.
    std::string dotted;
    for (char c : word) {
        dotted += c;
        dotted += '.';
    }
    p = FindWordPosNational(dotted, s, {.CaseSensitive = true, .CheckEnd = true});
    if (p > 0)
        Delete(s, p, Len(dotted));
}

}  // namespace

// Tax numbers.

bool IsValidNip(std::string_view nip, NipCheckOptions options)
{
    const std::string t = KeepAsciiAlnum(nip);
    std::string prefix = "PL";
    std::string number = t;
    if (t.size() >= 2 && IsLatinLetter(t[0]) && IsLatinLetter(t[1])) {
        prefix = UpperCase(t.substr(0, 2));
        number = t.substr(2);
    }
    // This test comes before the one for the country, so a foreign number with letters in it, such
    // as "ATU12345678", passes without Strict and fails with it.
    if (!IsAllDigits(number, false))  // also the empty number
        return !options.Strict;
    if (prefix != "PL")
        return true;
    // A Polish number of another length is accepted or refused here without its check digit being
    // looked at; Strict overrides AcceptOtherLength.
    if (number.size() != 10)
        return !options.Strict && options.AcceptOtherLength;
    // A remainder of 10 matches no check digit: such numbers are never issued.
    const int check = WeightedDigitSum(number.substr(0, 9), "657234567") % 11;
    // Example: 1234563218 has the weighted sum 118, which leaves 8 modulo 11, the same as its last
    // digit, and its first three digits, 123, lie in the range.
    const int office = std::stoi(number.substr(0, 3));
    return check != 10 && number[9] - '0' == check && office >= 111 && office <= 999;
}

// Both texts must hold digits only, since any other character would add its distance from '0' to
// the sum.
int WeightedDigitSum(std::string_view digits, std::string_view weights)
{
    int sum = 0;
    for (size_t p = 0; p < weights.size() && p < digits.size(); ++p)
        sum += (digits[p] - '0') * (weights[p] - '0');
    return sum;
}

std::string ComparableNip(std::string_view nip)
{
    std::string t;
    for (char c : nip) {
        if (c >= 'a' && c <= 'z')
            t += static_cast<char>(c - 32);
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            t += c;
    }
    // Tested after capitals are made and separators dropped, so "pl 123" and "PL-123" lose their
    // prefix alike.
    if (t.starts_with("PL"))
        t.erase(0, 2);
    return t;
}

void SplitCountryPrefix(std::string_view nip, std::string& prefix, std::string& rest)
{
    // nip is read in full before either output is changed, so it may be a view of prefix or rest.
    rest = KeepAsciiAlnum(nip);
    prefix.clear();
    if (rest.size() >= 2 && IsLatinLetter(rest[0]) && IsLatinLetter(rest[1])) {
        prefix = rest.substr(0, 2);
        rest.erase(0, 2);
    }
}

// Input masks.

std::string ApplyInputMask(std::string_view text, std::string_view mask, int extra)
{
    const auto isSlot = [](char m) {
        const char l = static_cast<char>(m | 0x20);
        return l == 'a' || l == 'l' || l == 'n';
    };
    std::string t = KeepAsciiAlnum(text);
    const std::string m = KeepAsciiAlnum(mask);
    // Without its separators the mask has one character for each typed one, so t[i] belongs to
    // m[i]. The cut comes before misfits are dropped: with "nn-nnn", "x12345" becomes "x1234" and
    // ends as "12-34". A mask must therefore have room for all characters expected, as
    // AccountNumberMask provides.
    if (t.size() > m.size())
        t.resize(m.size());
    for (size_t i = 0; i < t.size();) {
        const char slot = m[i];
        if (isSlot(slot)) {
            const char l = static_cast<char>(slot | 0x20);
            const bool fits = l == 'a' || (l == 'l' ? IsLatinLetter(t[i]) : IsAsciiDigit(t[i]));
            if (!fits) {
                // i stays where it is, so the next character is tried against the same slot.
                t.erase(i, 1);
                continue;
            }
            if (slot >= 'A' && slot <= 'Z' && t[i] >= 'a' && t[i] <= 'z')
                t[i] = static_cast<char>(t[i] - 32);
        }
        ++i;
    }
    // Len(t) grows with each literal, so the limit moves along. With "nn-nnn" and extra 1, "12"
    // becomes "12-"; with extra 0 it stays "12", and the hyphen comes with the next digit: "123"
    // gives "12-3". Literals go in from left to right because position k is right only when all
    // earlier ones are in place.
    for (int k = 1; k <= Len(mask); ++k) {
        if (k > Len(t) + extra)
            break;
        if (!isSlot(mask[static_cast<size_t>(k) - 1]))
            Insert(mask.substr(static_cast<size_t>(k) - 1, 1), t, k);
    }
    return t;
}

// Pasted company data.

std::string ExtractDigitGroup(std::string_view s, int count)
{
    if (count <= 0)
        return {};
    std::string group;
    int digits = 0;
    for (char c : s) {
        if (!IsDigitChar(c, true)) {
            if (digits == count)
                return Trim(group);
            group.clear();
            digits = 0;
            continue;
        }
        if (IsAsciiDigit(c)) {
            if (digits == count) {  // one digit too many: the group is no match
                // Counting starts afresh behind the surplus digit: with count 2, "12345" drops
                // "123" and gives "45".
                group.clear();
                digits = 0;
                continue;
            }
            ++digits;
        }
        group += c;
    }
    // A group that runs to the end of the text has no closing character and is checked here.
    return digits == count ? Trim(group) : std::string();
}

int NextBreakPos(std::string_view s, int after)
{
    // The kind of break outranks its place: in "a;b,c" the comma at 4 is found, not the semicolon
    // at 2.
    for (std::string_view brk : {",", ";", "\r\n", "\r", "\n"})
        if (const int p = PosAfter(brk, s, after); p > 0)
            return p;
    return 0;
}

void ParseCompanyDataBlock(std::string_view text, std::string& name, std::string& street, std::string& postalCode,
                           std::string& city, std::string& nip, const TStringList* knownCities)
{
    // text is read only after these clears, so it must not be a view of one of the four strings.
    name.clear();
    street.clear();
    postalCode.clear();
    city.clear();
    std::string t = Trim(text);

    // The tax number, with its label when only separators stand between.
    nip = ExtractDigitGroup(t, 10);
    // The tax number has to go before the postal code is looked for: in "676-246-85-42" the search
    // below would take "76-246" for one.
    if (!nip.empty()) {
        const int p = Pos(nip, t);
        Delete(t, p, Len(nip));
        const int q = LastPos("nip", LowerCase(t), p);
        // After the deletion p is the character that followed the number. The label goes, with
        // that character, only if the stretch holds no letters or digits besides "nip"; with
        // another word in between, both stay.
        if (q > 0 && LowerCase(KeepAsciiAlnum(Copy(t, q, p - q + 1))) == "nip")
            Delete(t, q, p - q + 1);
    }

    // Postal code: "nn-nnn", or "nn - nnn" joined up.
    int postalPos = 0;
    for (int p = Pos("-", t); p > 0; p = PosAfter("-", t, p)) {
        if (p >= 3 && Len(t) >= p + 3 && AreDigits(t, p - 2, 2) && AreDigits(t, p + 1, 3)) {
            postalPos = p - 2;
            break;
        }
        if (p >= 4 && p + 4 <= Len(t) && AreDigits(t, p - 3, 2) && AreDigits(t, p + 2, 3) && At(t, p - 1) == ' ' &&
            At(t, p + 1) == ' ') {
            // The later space goes first, so that p - 1 is still right for the other. In "00 -
            // 950" the hyphen is at 4; afterwards the code starts at p - 3 = 1.
            Delete(t, p + 1, 1);
            Delete(t, p - 1, 1);
            postalPos = p - 3;
            break;
        }
    }
    // The code is copied, not cut out. From here on t does not change, so postalPos, streetPos and
    // b remain valid positions in it.
    if (postalPos > 0)
        postalCode = Copy(t, postalPos, 6);

    // Street: from its prefix, else after a break or the last words.
    bool breakFound = true;
    int streetPos = StreetPrefixPos(t);
    if (streetPos > 0) {
        // A street in front of the postal code ends there; one behind it runs to the end of the
        // text.
        street = Trim(postalPos > streetPos ? Copy(t, streetPos, postalPos - streetPos) : Copy(t, streetPos));
    } else {
        int b = NextBreakPos(t, 0);
        // A break with only blanks between it and the postal code starts no street, as in "Abc,
        // Lipowa 5, 00-950" once the first comma is passed over, so the next break is tried.
        if (b > 0 && b < postalPos && Trim(Copy(t, b + 1, postalPos - b - 1)).empty())
            b = NextBreakPos(t, b);
        if (b == 0) {
            breakFound = false;
            if (postalPos > 0) {
                // Starting at postalPos - 2 skips the space next to the code. In "Abc Lipowa 5
                // 00-950 Opole" the code is at 14 and the space found at 11; "5" is a house
                // number, so the search steps back to the space at 4 and the street becomes
                // "Lipowa 5".
                b = LastSpaceBefore(t, postalPos - 2);
                if (b > 0 && IsMostlyDigits(Copy(t, b + 1, postalPos - b - 1)))
                    b = LastSpaceBefore(t, b);
            }
        }
        if (b == 0) {
            // Still no start: the last word is taken, or the last two when the last is a number,
            // so "00-950 Opole Lipowa 5" gives "Lipowa 5". Fewer than three words are too little
            // to split, and the street stays empty.
            b = LastSpaceBefore(t, Len(t) + 1);
            if (Words(t).size() < 3)
                b = 0;
            else if (IsMostlyDigits(Copy(t, b + 1)))
                b = LastSpaceBefore(t, b);
        }
        if (b > 0) {
            street = Trim(postalPos > b ? Copy(t, b + 1, postalPos - b - 1) : Copy(t, b + 1));
            // Trim may have dropped blanks after b, so the real start is looked up; city and name
            // are cut at it.
            streetPos = PosAfter(street, t, b);
        }
    }

    // The city follows the postal code, up to the street when the street
    // comes after it; with no street at all the rest of the text is the city
    // (it would otherwise be lost: the name ends before the postal code).
    if (postalPos > 0)
        city = Trim(!street.empty() && streetPos > postalPos ? Copy(t, postalPos + 6, streetPos - postalPos - 6)
                                                             : Copy(t, postalPos + 6));
    // The name ends at whichever comes first, postal code or street. With neither it stays empty
    // until the last fallback.
    if (postalPos > 0 && (street.empty() || streetPos > postalPos))
        name = Trim(Copy(t, 1, postalPos - 1));
    else if (!street.empty())
        name = Trim(Copy(t, 1, streetPos - 1));

    TrimCharsOnce(name, ",;. ");
    TrimCharsOnce(street, ",;. ");
    TrimCharsOnce(city, ",;. ");

    // Where no city was found, look for it in the parts.
    if (!street.empty() && city.empty() && !breakFound && !IsMostlyDigits(LastWord(street))) {
        // This street was only guessed from the last words, and without a house number at its end
        // it is taken for the city.
        city = street;
        street.clear();
    }
    if (city.empty()) {
        // Within the street the part before the break is the city and the part after it the
        // street; in the name below it is the other way round, the city coming last.
        if (const int b = NextBreakPos(street, 0); b > 0) {
            city = Trim(Copy(street, 1, b - 1));
            street = Trim(Copy(street, b + 1));
        }
    }
    if (city.empty()) {
        if (const int b = NextBreakPos(name, 0); b > 0) {
            city = Trim(Copy(name, b + 1));
            name = Trim(Copy(name, 1, b - 1));
        }
    }
    if (city.empty() && knownCities) {
        const auto takeKnownCity = [&](std::string& part) {
            // The first entry of the list that occurs wins, not the longest, and the city gets the
            // spelling of the list. The street is searched only when the name holds none.
            for (const TStringItem& item : *knownCities)
                if (const int p = FindWordPos(item.Str, part, {.WholeWord = true}); p > 0) {
                    city = item.Str;
                    Delete(part, p, Len(item.Str));
                    part = Trim(SingleSpaces(part));
                    return true;
                }
            return false;
        };
        if (!takeKnownCity(name))
            takeKnownCity(street);
    }
    if (city.empty()) {
        const std::vector<std::string> words = Words(street);
        if (words.size() >= 2) {
            size_t number = 0;  // the last house number after the first word
            // Stopping at 1 keeps the first word as the street's name and keeps the unsigned index
            // from wrapping below 0. "Lipowa 5 Opole" gives number 1, hence street "Lipowa 5" and
            // city "Opole".
            for (size_t i = words.size() - 1; i >= 1 && number == 0; --i)
                if (IsMostlyDigits(words[i]))
                    number = i;
            if (number > 0 && number < words.size() - 1) {
                street = JoinWords(words, 0, number + 1);
                city = JoinWords(words, number + 1, words.size());
            }
        }
    }
    if (street.empty()) {
        const std::vector<std::string> words = Words(name);
        // Three words at least, so that one is left for the name: "Abc Lipowa 5" becomes "Abc" and
        // "Lipowa 5".
        if (words.size() > 2 && IsMostlyDigits(words.back())) {
            street = JoinWords(words, words.size() - 2, words.size());
            name = JoinWords(words, 0, words.size() - 2);
        }
    }
    // Undoes a wrong guess for cities of two words. In "34-400 Nowy Targ" the last word was taken
    // as the street; it has no digits, no break led to it and it follows the code, so it is joined
    // to "Nowy" again.
    if (!street.empty() && !postalCode.empty() && !city.empty() && city.find(' ') == std::string::npos &&
        KeepDigits(street, false).empty() && postalPos < streetPos && !breakFound) {
        city += " " + street;
        street.clear();
    }
    if (street.empty() && postalCode.empty() && city.empty() && name.empty())
        name = Trim(t);

    // Line breaks are turned into spaces only now, because the steps above use them to tell the
    // parts apart.
    name = WithoutLineBreaks(CapitalizeFirstLetter(name, false));
    street = WithoutLineBreaks(CapitalizeFirstLetter(street, true));
    city = WithoutLineBreaks(CapitalizeFirstLetter(city, false));
}

std::string CapitalizeFirstLetter(std::string_view s, bool streetPrefix)
{
    std::string out(s);
    int letter = 1;
    if (streetPrefix) {
        bool atStart = false;
        for (std::string_view prefix : kStreetPrefixes)
            atStart = atStart || FindWordPos(prefix, out, {.WholeWord = true}) == 1;
        if (atStart) {
            // All prefixes have two letters, so the full stop belongs at 3, the space at 4 and the
            // street's own first letter at 5: "ul lipowa" becomes "ul. lipowa", then "ul. Lipowa".
            if (At(out, 3) != '.')
                Insert(".", out, 3);
            if (At(out, 4) != ' ')
                Insert(" ", out, 4);
            out = SingleSpaces(out);
            letter = 5;
        }
    }
    if (Len(out) >= letter)
        out[static_cast<size_t>(letter) - 1] = AnsiUpperChar(out[static_cast<size_t>(letter) - 1]);
    return out;
}

std::string NormalizeStreetPrefix(std::string_view s)
{
    // A prefix still being typed is returned as it is; otherwise "u" or "ul" would get a capital
    // at the end of this method.
    for (std::string_view bare : {"a", "p", "u", "o", "al", "pl", "ul", "os"})
        if (s == bare)
            return std::string(s);
    const auto hasPrefix = [](std::string_view text) {
        const std::string l = AnsiLowerCase(text.substr(0, 2));
        return l == "al" || l == "pl" || l == "ul" || l == "os";
    };
    std::string out(s);
    if (hasPrefix(out)) {
        // "ul lipowa" gets its full stop here. After "ul." the space is added only once a letter
        // or digit follows.
        if (At(out, 3) == ' ')
            out.replace(2, 1, ". ");
        else if (At(out, 3) == '.' && Len(out) > 3 && IsAlnumChar(out[3], {.AllowNational = true}))
            out.insert(3, " ");
    }
    // Tested again on the changed text: only with a full stop at 3 is it a prefix, so "ulm" merely
    // becomes "Ulm", while "Ul lipowa" ends as "ul. Lipowa".
    if (hasPrefix(out) && At(out, 3) == '.') {
        out[0] = AnsiLowerChar(out[0]);
        if (Len(out) >= 5)
            out[4] = AnsiUpperChar(out[4]);
    } else if (!out.empty()) {
        out[0] = AnsiUpperChar(out[0]);
    }
    return out;
}

std::string RemoveStreetPrefix(std::string_view s)
{
    const std::string t = Trim(s);
    // The lower-cased copy serves for the comparison only; the result is cut from t and keeps its
    // case.
    const std::string lower = AnsiLowerCase(t);
    for (std::string_view prefix : kStreetPrefixes)
        if (lower.starts_with(prefix))
            return Trim(std::string_view(t).substr(prefix.size()));
    return t;
}

std::string StripCompanyForms(std::string_view name)
{
    std::string out(name);
    for (const std::string& word : CompanyFormWords()) {
        // The position is found in a copy without diacritics but used in out, so
        // RemovePolishDiacritics must keep the length. With both sides stripped, "spolka" is found
        // as well as "spółka".
        const int p =
            FindWordPosNational(RemovePolishDiacritics(word), RemovePolishDiacritics(out), {.CheckEnd = true});
        if (p > 0)
            Delete(out, p, Len(word));
    }
    for (std::string_view abbreviation : kTradeAbbreviations) {
        RemoveAbbreviation(abbreviation, out);
        // The same abbreviation with F for its first letter, such as "FPHU" for "PPHU".
        RemoveAbbreviation("F" + std::string(abbreviation.substr(1)), out);
    }
    // Punctuation may go only after the forms and abbreviations, since "s.c." and "P.H.U." are
    // recognised by their full stops.
    for (char& c : out)
        if (!IsAlnumChar(c, {.AllowNational = true}))
            c = ' ';
    return Trim(CollapseSpaces(out));
}

// Address block.

std::string CleanNamePart(std::string_view s)
{
    std::string out = RemoveQuoteChars(SingleSpaces(s));
    TrimCharsOnce(out, ",.\"'\x84\x94-");
    // Removing an end character can bare a space, as in "Abc ,", so the text is trimmed once more.
    return Trim(out);
}

std::string StripShortLabel(std::string_view s)
{
    const int p = Pos(":", s);
    if (p == 0)
        return std::string(s);
    // p - q is the length of the label with its colon: "Tel:" has 4 and goes, "Biuro:" has 6 and
    // stays. With no space before the label q is 0, which fits a label at the very start.
    const int q = LastSpaceBefore(s, p);
    if (p - q >= 5)
        return std::string(s);
    std::string out(s);
    Delete(out, q + 1, p - q);
    return CleanNamePart(out);
}

std::string RemoveDigitRuns(std::string_view s, int minLen)
{
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        size_t end = i;
        while (end < s.size() && IsAsciiDigit(s[end]))
            ++end;
        if (end == i) {
            out += s[i++];
            continue;
        }
        // Shorter runs are copied whole: with minLen 2, "A1 B22" becomes "A1 B".
        if (static_cast<int>(end - i) < minLen)
            out.append(s.substr(i, end - i));
        i = end;
    }
    return out;
}

std::string CompanyAddressBlock(std::string_view name, std::string_view street, std::string_view postalCode,
                                std::string_view city, int width, int lines, const TStringList* forms)
{
    // Runs of two or more digits leave the name and the city, but not the street or the postal
    // code, which need their numbers.
    std::string n = CleanNamePart(StripShortLabel(RemoveDigitRuns(name, 2)));
    std::string st = CleanNamePart(StripShortLabel(street));
    const std::string pc = CleanNamePart(postalCode);
    const std::string c = CleanNamePart(StripShortLabel(RemoveDigitRuns(city, 2)));

    if (const int p = StreetPrefixPos(n); p > 0)
        n = CleanNamePart(Copy(n, 1, p - 1));
    const auto removeTrailingWord = [&n](std::string_view word) {
        const int p = FindWordPos(word, n, {.WholeWord = true});
        // The word may have up to three characters behind it and still count as the end of the
        // name. Only the occurrence FindWordPos returns is tested.
        if (p > 0 && p > Len(n) - Len(word) - 3) {
            Delete(n, p, Len(word));
            n = CleanNamePart(n);
        }
    };
    removeTrailingWord(c);
    if (forms)
        for (const TStringItem& item : *forms)
            removeTrailingWord(item.Str);
    if (!st.empty())
        if (const int p = StreetPrefixPos(st); p > 0) {
            // Three characters cover "al." as well as "ul." and "ul ".
            Delete(st, p, 3);
            st = CleanNamePart(st);
        }

    const auto finish = [](std::string_view block) {
        std::string out = Trim(block);
        // With every part empty only the comma of the two-line form is left, which counts as no
        // address.
        return out == "," ? std::string() : out;
    };
    const auto cutToLine = [width](std::string_view s) { return Copy(s, 1, width) + "\r\n"; };
    if (lines == 2) {
        const std::string block = cutToLine(n + ", " + st) + cutToLine(pc + " " + c);
        // The plain form is kept only if the street came through the cut whole. At width 20, a
        // name of 15 characters and "Lipowa 5" need 25, so the parts are wrapped instead.
        if (st.empty() || block.find(st) != std::string::npos)
            return finish(block);
    }

    const auto wrapToLines = [width](std::string_view s, int count) {
        TStringList wrapped;
        // Wrapping at width - 1 leaves one column, which the comma put in at the end can take.
        wrapped.SetText(WrapText(s, width - 1));
        while (wrapped.Count() > count)
            wrapped.Delete(count);
        std::string out = Copy(wrapped.Text(), 1, width * count);
        if (Len(out) > width && out.find("\r\n") == std::string::npos)
            Insert("\r\n", out, width + 1);
        return out;
    };
    const auto fitToLines = [&wrapToLines](const std::string& s, int count) {
        TStringList parts;
        parts.SetText(Trim(s));
        // Text with few enough lines is returned unchanged; otherwise its lines are joined into
        // one and wrapped anew, and what exceeds count lines is lost from the end.
        if (parts.Count() <= count)
            return s;
        parts.SetText(s);
        return wrapToLines(CleanNamePart(JoinWithChar(parts.ToVector(), ' ')), count);
    };
    std::string block = fitToLines(wrapToLines(n, 2) + wrapToLines(st, 2) + wrapToLines(pc + " " + c, 2), lines);
    // A comma between the name and the street where they share a line.
    const std::string lastWord = LastWord(n);
    // The last word and the street can be found with a single space between them only when they
    // share a line; a line break there means no comma is needed.
    if (!lastWord.empty() && !st.empty())
        if (const int p = Pos(lastWord + " " + st, block); p > 0)
            Insert(",", block, p + Len(lastWord));
    return finish(block);
}

}  // namespace orv::util
