/*
 * Writes numbers, dates and elements as print XML text. Apart from the whole-units form, numbers
 * go through one integer routine on the raw value, so rounding involves no floating point.
 * Elements join a single string in call order: Text escapes and passes on to Markup, while Empty
 * and Open share StartTag. The builder keeps no record of open elements, so the caller must pair
 * each Open with a Close of the same name.
 */
#include "output/xml/print_xml_builder.h"

#include "util/dates/dates.h"
#include "util/xml/xml_text.h"

#include <algorithm>
#include <cstdint>

namespace orv::output {

namespace {

// The raw value rounded half away from zero to `decimals` places and written
// with them.
std::string FixedDecimals(Currency value, int decimals)
{
    // The raw value carries four decimals, so step is the raw size of the last printed place.
    // 1.005 with two decimals: raw 10050, step 100, (10050 + 50) / 100 = 101, printed as "1.01".
    std::int64_t step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    std::int64_t raw = value.Raw();
    const bool negative = raw < 0;
    // The lowest 64-bit value has no positive counterpart; adding one before negating and one more
    // after the cast avoids the overflow.
    std::uint64_t magnitude = negative ? static_cast<std::uint64_t>(-(raw + 1)) + 1 : static_cast<std::uint64_t>(raw);
    const auto ustep = static_cast<std::uint64_t>(step);
    magnitude = (magnitude + ustep / 2) / ustep;
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const std::uint64_t whole = magnitude / scale;
    const std::uint64_t fraction = magnitude % scale;
    // The sign follows the rounded figure: -0.004 with two decimals gives "0.00", without a minus.
    std::string text = (negative && magnitude != 0) ? "-" : "";
    text += std::to_string(whole);
    if (decimals > 0) {
        std::string digits = std::to_string(fraction);
        text += '.';
        text.append(static_cast<std::size_t>(decimals) - digits.size(), '0');
        text += digits;
    }
    return text;
}

}  // namespace

// Beyond four places step would stay 1 while scale grew, and 1.2345 would print as "0.12345".
std::string XmlNumber(Currency value, int decimals) { return FixedDecimals(value, std::clamp(decimals, 0, 4)); }

std::string XmlAmount(Currency value) { return FixedDecimals(value, 2); }

std::string XmlRate(Currency value) { return FixedDecimals(value, 4); }

std::string XmlWhole(Currency value) { return std::to_string(value.Raw() / Currency::kScale); }

std::string XmlShortNumber(Currency value)
{
    std::string text = FixedDecimals(value, 4);
    // The decimal point stops the loop, so 10.0000 ends as "10" and keeps its own zero.
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

std::string XmlDate(DateTime date) { return util::DateToDayMonYear(0, date); }

std::string XmlMonthYear(DateTime date) { return XmlDate(date).substr(3); }

std::string XmlDateByLanguage(DateTime date, bool foreign) { return util::DateToDayMonYear(foreign ? 1 : 0, date); }

std::string XmlQuantityFromGrid(std::string_view shown)
{
    std::string text;
    for (char c : shown) {
        // Input must be in the grid's form: dots are dropped as thousands marks, so an already
        // converted "1234.5" would come out as "12345".
        if (c == '.' || c == ' ' || c == '\xA0')
            continue;
        text += c == ',' ? '.' : c;
    }
    return text.empty() ? "0.00" : text;
}

XmlAttributes& XmlAttributes::Add(std::string_view name, std::string_view value)
{
    text_ += ' ';
    text_ += name;
    text_ += "=\"";
    text_ += util::XmlEscapeAttr(value);
    text_ += '"';
    return *this;
}

// The guard is needed because substr(1) throws on an empty text.
std::string XmlAttributes::Text() const { return text_.empty() ? std::string() : text_.substr(1); }

void PrintXmlBuilder::Text(std::string_view name, std::string_view value, const XmlAttributes& attributes)
{
    Markup(name, util::XmlEscape(value), attributes);
}

void PrintXmlBuilder::Markup(std::string_view name, std::string_view markup, const XmlAttributes& attributes)
{
    text_ += util::MakeXmlElement(name, markup, attributes.Text());
}

void PrintXmlBuilder::StartTag(std::string_view name, const XmlAttributes& attributes)
{
    text_ += '<';
    text_ += name;
    if (!attributes.Empty()) {
        text_ += ' ';
        text_ += attributes.Text();
    }
}

void PrintXmlBuilder::Empty(std::string_view name, const XmlAttributes& attributes)
{
    StartTag(name, attributes);
    text_ += "/>";
}

void PrintXmlBuilder::Open(std::string_view name, const XmlAttributes& attributes)
{
    StartTag(name, attributes);
    text_ += '>';
}

void PrintXmlBuilder::Close(std::string_view name)
{
    text_ += "</";
    text_ += name;
    text_ += '>';
}

}  // namespace orv::output
