#pragma once

// The text of a print XML, built element by element: no declaration, no
// indentation, element text escaped (XmlEscape), attribute values escaped
// for double quotes (XmlEscapeAttr).  Every value goes through an escape
// unless the caller hands in markup on purpose (Markup, Raw).  Names and
// values are Windows-1250, like the result.
//
// Number forms shared by every print XML: amounts with two decimals and "."
// ("1234.50", "-12.30"), exchange rates with four, dates "dd.mm.yyyy".

#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <string>
#include <string_view>

namespace orv::output {

// Rounded half away from zero to two decimals, "." as the decimal point, no
// thousands separator, a leading "-" when negative.
std::string XmlAmount(Currency value);
// Rounded half away from zero to 0 to 4 decimals, in the same form.
std::string XmlNumber(Currency value, int decimals);
// Four decimals (exchange rates).
std::string XmlRate(Currency value);
// Whole units only, the fraction cut off ("3" for 3.9).
std::string XmlWhole(Currency value);
// The shortest general form: "2", "1.5", "0.125".
std::string XmlShortNumber(Currency value);
// "dd.mm.yyyy".
std::string XmlDate(DateTime date);
// "mm.yyyy".
std::string XmlMonthYear(DateTime date);
// "dd.mm.yyyy", or for a foreign printout "05 Jan 2024".
std::string XmlDateByLanguage(DateTime date, bool foreign);
// A grid quantity as the grid shows it ("1.234,5") in the XML form
// ("1234.5"): thousands dots and blanks removed, the decimal comma made ".";
// an empty quantity is "0.00".
std::string XmlQuantityFromGrid(std::string_view shown);
// "1" or "0".
inline std::string XmlFlag(bool value) { return value ? "1" : "0"; }

// The attribute text of a start tag: ` name="value"` pairs in the order
// added, each value escaped for an attribute.
class XmlAttributes {
public:
    XmlAttributes& Add(std::string_view name, std::string_view value);
    XmlAttributes& AddAmount(std::string_view name, Currency value) { return Add(name, XmlAmount(value)); }
    // The pairs without the leading blank ("" when none).
    std::string Text() const;
    bool Empty() const { return text_.empty(); }

private:
    std::string text_;
};

class PrintXmlBuilder {
public:
    // <name attrs>escaped value</name>; an empty value still gives both tags.
    void Text(std::string_view name, std::string_view value, const XmlAttributes& attributes = {});
    void Amount(std::string_view name, Currency value) { Text(name, XmlAmount(value)); }
    void Flag(std::string_view name, bool value) { Text(name, XmlFlag(value)); }
    // <name>markup</name>: markup that is already escaped (line breaks of
    // the remarks, links of the contacts, a nested element).
    void Markup(std::string_view name, std::string_view markup, const XmlAttributes& attributes = {});
    // <name attrs/>.
    void Empty(std::string_view name, const XmlAttributes& attributes);
    void Open(std::string_view name, const XmlAttributes& attributes = {});
    void Close(std::string_view name);
    // Markup as it stands (a block another writer built).
    void Raw(std::string_view markup) { text_ += markup; }

    const std::string& Result() const { return text_; }
    std::string Take() { return std::move(text_); }

private:
    // "<name attrs" without the closing ">".
    void StartTag(std::string_view name, const XmlAttributes& attributes);

    std::string text_;
};

}  // namespace orv::output
