/*
 * Spells an amount as Polish words in Windows-1250 text. Convert picks the word forms for the
 * currency, rounds the value to whole units and hundredths, and has GroupsToWords spell them,
 * except for hundredths that are zero or belong to a named currency. GroupsToWords takes the
 * digits in groups of three from the right and puts each group's words in front of those already
 * built. The words come from one shared set of tables, built on first use. Empty words leave
 * double spaces, which Convert removes at the end.
 */
#include "model/amount_in_words_pl.h"

#include "platform/win1250.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace orv::model {
namespace {

using orv::platform::Utf8ToWin1250;

// Each table's words are UTF-8 here and converted once.
template <size_t N> std::array<std::string, N> Words(const std::array<std::string_view, N>& utf8)
{
    std::array<std::string, N> out;
    for (size_t i = 0; i < N; ++i)
        out[i] = Utf8ToWin1250(utf8[i]);
    return out;
}

// Form tables are indexed 0..9: 1 exactly one, 2-4 few, 0 and 5-9 many.
using Forms = std::array<std::string, 10>;

// The argument order many, one, few follows slots 0, 1 and 2 of the table.
Forms MakeForms(std::string_view many, std::string_view one, std::string_view few)
{
    return Words<10>({many, one, few, few, few, many, many, many, many, many});
}

struct Tables {
    std::array<std::string, 20> units =
        Words<20>({"",           "jeden",      "dwa",          "trzy",        "cztery",
                   "pięć",       "sześć",      "siedem",       "osiem",       "dziewięć",
                   "dziesięć",   "jedenaście", "dwanaście",    "trzynaście",  "czternaście",
                   "piętnaście", "szesnaście", "siedemnaście", "osiemnaście", "dziewiętnaście"});
    std::array<std::string, 10> tens =
        Words<10>({"", "dziesięć", "dwadzieścia", "trzydzieści", "czterdzieści", "pięćdziesiąt", "sześćdziesiąt",
                   "siedemdziesiąt", "osiemdziesiąt", "dziewięćdziesiąt"});
    std::array<std::string, 10> hundreds = Words<10>(
        {"", "sto", "dwieście", "trzysta", "czterysta", "pięćset", "sześćset", "siedemset", "osiemset", "dziewięćset"});
    Forms thousands = MakeForms("tysięcy", "tysiąc", "tysiące");
    Forms millions = MakeForms("milionów", "milion", "miliony");
    Forms billions = MakeForms("miliardów", "miliard", "miliardy");
    // Slot 1 holds the many form because an amount of exactly 1 is answered early in
    // GroupsToWords. The slot is read for 1001, giving "jeden tysiąc jeden złotych"; the dollar
    // table follows the same pattern.
    Forms zloty = MakeForms("złotych", "złotych", "złote");
    Forms grosz = MakeForms("groszy", "grosz", "grosze");
    Forms euro = MakeForms("euro", "euro", "euro");
    Forms cent = MakeForms("centów", "cent", "centy");
    Forms dollar = MakeForms("dolarów", "dolarów", "dolary");
    std::string oneZloty = Utf8ToWin1250("jeden złoty");
};

const Tables& T()
{
    static const Tables t;
    return t;
}

// The currency chosen for one conversion.
struct Selection {
    int currency;
    Forms unit;
    const Forms* subunit;  // none for a named currency
};

// The words of the whole digits Digits with the unit (or subunit) word.
std::string GroupsToWords(std::string digits, bool subunits, const Selection& sel, const std::string& name)
{
    const Tables& t = T();
    // Exactly 1 needs its own wording, since the numeral agrees with the noun: "jeden złoty" but
    // "jedno euro".
    if (digits == "1") {
        if (sel.currency == kNamedCurrency)
            return "jeden " + name;
        if (subunits)
            return sel.currency == kZloty ? "jeden grosz" : "jeden cent";
        switch (sel.currency) {
        case kZloty: return t.oneZloty;
        case kEuro: return "jedno euro";
        default: return "jeden dolar";
        }
    }
    const Forms& unitWords = subunits && sel.subunit ? *sel.subunit : sel.unit;
    if (digits == "0")
        return "zero " + unitWords[0];
    // Zeros in front complete the leftmost group: 1234 becomes 001234 and is read as 234, then
    // 001.
    while (digits.size() % 3 != 0)
        digits.insert(digits.begin(), '0');
    std::string text;
    const size_t groups = digits.size() / 3;
    for (size_t g = 1; g <= groups; ++g) {
        const size_t at = digits.size() - 3 * g;
        const int h = digits[at] - '0';
        const int tens = digits[at + 1] - '0';
        const int u = digits[at + 2] - '0';
        const int tu = tens * 10 + u;
        const bool lone = h == 0 && tu == 1;

        std::string hundredWord = t.hundreds[h];
        std::string tensWord, unitsWord;
        if (tens >= 2) {
            tensWord = t.tens[tens];
            unitsWord = t.units[u];
        } else {
            unitsWord = t.units[tu];
        }
        // The last digit picks the form, except that 10 to 19 take many, and so does a final 1 in
        // a larger number: 34 gives "złote", 12 and 21 give "złotych". A group of exactly 001
        // keeps slot 1, as in "jeden tysiąc".
        int form = (tu >= 10 && tu <= 19) ? 9 : u;
        if (u == 1 && !lone)
            form = 9;
        std::string scale;
        const bool empty = h == 0 && tu == 0;
        switch (g) {
        // The lowest group adds its word even when it is 000, so 1000 still ends in "złotych".
        // Higher groups of 000 add nothing, so 1000000 has no "tysięcy".
        case 1: scale = unitWords[form]; break;
        case 2: scale = empty ? "" : t.thousands[form]; break;
        case 3: scale = empty ? "" : t.millions[form]; break;
        case 4: scale = empty ? "" : t.billions[form]; break;
        default: break;
        }
        text = hundredWord + " " + tensWord + " " + unitsWord + " " + scale + " " + text;
    }
    // Trim.
    const size_t first = text.find_first_not_of(' ');
    // No words were built, as from an empty digit string; substr would throw if given npos as its
    // start.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void Convert(int currency, const std::string& name, std::string& text, double value)
{
    const Tables& t = T();
    Selection sel{currency, t.zloty, &t.grosz};
    switch (currency) {
    case kEuro: sel = {currency, t.euro, &t.cent}; break;
    case kDollar: sel = {currency, t.dollar, &t.cent}; break;
    case kNamedCurrency: sel.unit.fill(name), sel.subunit = nullptr; break;
    default: sel.currency = kZloty; break;
    }

    // Two decimals, half away from zero, taken from the value's four-decimal
    // amount so that 12.345 gives 12.35 as the amount's text does.
    const auto tenThousandths = static_cast<int64_t>(std::llround(value * 10000.0));
    // Integer division cuts toward zero, so the half that is added must carry the amount's sign.
    // 1.005 becomes 10050, then 10100 / 100 = 101, that is 1 and 01; rounding value * 100 directly
    // would see just under 100.5 and give 100.
    const int64_t cents = (tenThousandths >= 0 ? tenThousandths + 50 : tenThousandths - 50) / 100;
    const int64_t whole = cents / 100;
    const int hundredths = static_cast<int>((cents < 0 ? -cents : cents) % 100);

    text = GroupsToWords(std::to_string(whole), false, sel, name);
    if (currency == kNamedCurrency) {
        text += " " + std::to_string(hundredths) + "/100";
    } else if (hundredths != 0) {
        text += " " + GroupsToWords(std::to_string(hundredths), true, sel, name);
    } else {
        // The subunit table exists here, since the named currency, which has none, took the first
        // branch.
        text += " zero " + (*sel.subunit)[0];
    }
    for (size_t at; (at = text.find("  ")) != std::string::npos;)
        text.erase(at, 1);
}

}  // namespace

void AmountInWords(int currency, std::string& text, double value) { Convert(currency, std::string(), text, value); }

void AmountInWordsNamed(const std::string& name, std::string& text, double value)
{
    Convert(kNamedCurrency, name.substr(0, 20), text, value);
}

}  // namespace orv::model
