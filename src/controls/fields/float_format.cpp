#include "controls/fields/float_format.h"

#include "util/amounts/format_settings.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

namespace orv::controls {

namespace {

// One section of a format taken apart.
struct Section {
    std::string prefix;        // literals before the first placeholder
    std::string intLiterals;   // literals between placeholders before the point
    std::string fracLiterals;  // literals between placeholders after the point
    std::string suffix;        // literals after the last placeholder
    int minInt = 0;            // "0" before the point
    int minFrac = 0;           // "0" after the point
    int maxFrac = 0;           // "0" and "#" after the point
    bool point = false;
    bool thousands = false;
    bool placeholders = false;
};

std::vector<std::string> SplitSections(std::string_view format)
{
    std::vector<std::string> sections(1);
    char quote = 0;
    for (char c : format) {
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

Section Parse(std::string_view text)
{
    Section s;
    // Literals are collected first and sorted into place once the position
    // of the last placeholder is known.
    std::string pending;
    bool afterPoint = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'' || c == '"') {
            const size_t end = text.find(c, i + 1);
            pending += text.substr(i + 1, (end == std::string_view::npos ? text.size() : end) - i - 1);
            i = end == std::string_view::npos ? text.size() : end;
            continue;
        }
        if (c == '0' || c == '#') {
            if (!s.placeholders)
                s.prefix = pending;
            else
                (afterPoint ? s.fracLiterals : s.intLiterals) += pending;
            pending.clear();
            s.placeholders = true;
            if (afterPoint) {
                ++s.maxFrac;
                if (c == '0')
                    s.minFrac = s.maxFrac;
            } else if (c == '0') {
                ++s.minInt;
            }
            continue;
        }
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            s.point = true;
            if (!s.placeholders) {
                s.prefix = pending;
                pending.clear();
                s.placeholders = true;
            }
            continue;
        }
        if (c == ',' && !afterPoint) {
            s.thousands = true;
            continue;
        }
        pending += c;
    }
    if (s.placeholders)
        s.suffix = pending;
    else
        s.prefix = pending;
    return s;
}

// The digits of |value| rounded half away from zero to `decimals` places,
// with "." before the decimals whatever the C library's locale.
std::string Digits(long double value, int decimals)
{
    const long double scale = std::pow(10.0L, decimals);
    // A guard digit keeps values written with `decimals` + 1 places (2.345)
    // rounding as written.
    const long double scaled = std::round(std::fabs(value) * scale * 10.0L) / 10.0L;
    const long double rounded = std::floor(scaled + 0.5L) / scale;
    std::string text(64, '\0');
    for (;;) {
        const auto [end, error] =
            std::to_chars(text.data(), text.data() + text.size(), rounded, std::chars_format::fixed, decimals);
        if (error == std::errc()) {
            text.resize(static_cast<size_t>(end - text.data()));
            return text;
        }
        text.resize(text.size() * 4);
    }
}

std::string Apply(const Section& s, long double value)
{
    const util::TFormatSettings& settings = util::FormatSettings();
    if (!s.placeholders)
        return s.prefix;
    const std::string digits = Digits(value, s.maxFrac);
    const size_t dot = digits.find('.');
    std::string whole = digits.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : digits.substr(dot + 1);
    while (static_cast<int>(fraction.size()) > s.minFrac && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (whole == "0" && s.minInt == 0)
        whole.clear();
    while (static_cast<int>(whole.size()) < s.minInt)
        whole.insert(whole.begin(), '0');
    if (s.thousands && settings.ThousandSeparator != 0)
        for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(static_cast<size_t>(i), 1, settings.ThousandSeparator);
    std::string out = s.prefix + whole + s.intLiterals;
    if (!fraction.empty())
        out += settings.DecimalSeparator + fraction;
    return out + s.fracLiterals + s.suffix;
}

// Up to 15 significant digits, as printf's "%.15Lg" writes them in the C
// locale, with the settings' decimal separator.
std::string General(long double value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string out(buffer, error == std::errc() ? end : buffer);
    for (char& c : out)
        if (c == '.')
            c = util::FormatSettings().DecimalSeparator;
    return out;
}

}  // namespace

std::string FormatFloat(std::string_view format, long double value)
{
    if (format.empty())
        return General(value);
    const std::vector<std::string> sections = SplitSections(format);
    auto section = [&](size_t index) -> const std::string& {
        return index < sections.size() && !sections[index].empty() ? sections[index] : sections[0];
    };
    const Section positive = Parse(section(0));
    // Zero: the value as the shown decimals round it.
    const bool zero = Digits(value, positive.maxFrac).find_first_not_of("0.") == std::string::npos;
    if (zero && sections.size() >= 3)
        return Apply(Parse(section(2)), 0);
    if (value < 0 && !zero) {
        if (sections.size() >= 2 && !sections[1].empty())
            return Apply(Parse(sections[1]), value);
        return "-" + Apply(positive, value);
    }
    return Apply(positive, value);
}

}  // namespace orv::controls
