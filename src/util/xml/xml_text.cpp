#include "util/xml/xml_text.h"

#include "platform/win1250.h"
#include "util/text/text_helpers.h"
#include "util/text/word_wrap.h"

namespace orv::util {

namespace {

using Byte = unsigned char;

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        const Byte b = static_cast<Byte>(s[i]);
        size_t n = 0;
        Byte lo = 0x80;
        Byte hi = 0xBF;
        if (b < 0x80) {
            ++i;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF) {
            n = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            n = 2;
            if (b == 0xE0)
                lo = 0xA0;
            else if (b == 0xED)
                hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            n = 3;
            if (b == 0xF0)
                lo = 0x90;
            else if (b == 0xF4)
                hi = 0x8F;
        } else {
            return false;
        }
        if (i + n >= s.size())
            return false;
        for (size_t k = 1; k <= n; ++k) {
            const Byte t = static_cast<Byte>(s[i + k]);
            if (t < (k == 1 ? lo : 0x80) || t > (k == 1 ? hi : 0xBF))
                return false;
        }
        i += n + 1;
    }
    return true;
}

}  // namespace

std::string XmlEscape(std::string_view s)
{
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (char c : s) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '\t':
        case '\n':
        case '\r': out += c; break;
        // The bytes Windows-1250 leaves undefined: an XML reader of that
        // encoding (libxml2, libxslt) stops at them.
        case '\x81':
        case '\x83':
        case '\x88':
        case '\x90':
        case '\x98': out += ' '; break;
        default: out += static_cast<Byte>(c) < 32 ? ' ' : c;
        }
    }
    return out;
}

std::string XmlEscapeAttr(std::string_view s) { return ReplaceAll(XmlEscape(s), "\"", "&quot;"); }

std::string XmlEscapeTrim(std::string_view s) { return XmlEscape(Trim(s)); }

std::string XmlEscapeCut(std::string_view s, int maxLen) { return XmlEscape(CutWithEllipsis(s, maxLen)); }

std::string XmlEscapeTrimCut(std::string_view s, int maxLen) { return XmlEscape(CutWithEllipsis(Trim(s), maxLen)); }

std::string MakeXmlElement(std::string_view name, std::string_view value, std::string_view attrs)
{
    std::string out = "<";
    out += name;
    if (!attrs.empty()) {
        out += ' ';
        out += attrs;
    }
    out += '>';
    out += value;
    out += "</";
    out += name;
    out += '>';
    return out;
}

std::string MakeXmlElementIfValue(std::string_view name, std::string_view value)
{
    return value.empty() ? std::string() : MakeXmlElement(name, value);
}

std::string HtmlUnescape(std::string_view s)
{
    return ReplaceAll(ReplaceAll(ReplaceAll(s, "&lt;", "<"), "&gt;", ">"), "&amp;", "&");
}

void ReplaceAttributeValue(std::string& s, std::string_view name, std::string_view value)
{
    const std::string key = std::string(name) + "=\"";
    const size_t p = s.find(key);
    if (p == std::string::npos)
        return;
    const size_t start = p + key.size();
    const size_t end = s.find('"', start);
    if (end == std::string::npos)
        return;
    s.replace(start, end - start, value);
}

void AddAttribute(std::string& s, std::string_view name, std::string_view value)
{
    const size_t p = s.find('>');
    if (p == std::string::npos)
        return;
    s.insert(p, " " + std::string(name) + "=\"" + std::string(value) + "\"");
}

TStringList ExtractXmlValues(std::string_view xml, std::string_view tag, std::string_view attr)
{
    TStringList values;
    values.SetSorted(true);
    values.SetDuplicates(TDuplicates::dupIgnore);
    const std::string open = "<" + std::string(tag);
    const std::string close = "</" + std::string(tag) + ">";
    const std::string key = std::string(attr) + "=";
    size_t from = 0;
    for (;;) {
        const size_t p = xml.find(open, from);
        if (p == std::string_view::npos)
            break;
        size_t start = 0;
        size_t end = 0;
        if (!attr.empty()) {
            const size_t a = xml.find(key, p);
            if (a == std::string_view::npos || a + key.size() >= xml.size())
                break;
            const size_t quote = a + key.size();
            start = quote + 1;
            end = xml.find(xml[quote] == '"' ? '"' : '\'', start);
        } else {
            const size_t gt = xml.find('>', p);
            if (gt == std::string_view::npos)
                break;
            start = gt + 1;
            end = xml.find(close, start);
        }
        if (end == std::string_view::npos)
            break;
        values.Add(std::string(xml.substr(start, end - start)));
        from = end;
    }
    return values;
}

std::string RemoveXmlElement(std::string_view tag, std::string_view s)
{
    std::string out(s);
    const std::string open = "<" + std::string(tag);
    const std::string close = "</" + std::string(tag) + ">";
    for (;;) {
        const size_t p = out.find(open);
        const size_t e = out.find(close);
        if (p == std::string::npos || e == std::string::npos || e < p)
            break;
        out.erase(p, e + close.size() - p);
    }
    return out;
}

std::string StripHtmlTags(std::string_view html)
{
    const std::string text = HtmlUnescape(html);
    std::string out;
    out.reserve(text.size());
    bool inMarkup = false;
    for (char c : text) {
        if (c == '&' || c == '<')
            inMarkup = true;
        else if (c == ';' || c == '>')
            inMarkup = false;
        else if (!inMarkup)
            out += c;
    }
    return out;
}

std::string StripHtmlTagsAndEntities(std::string_view html)
{
    const std::string text = HtmlUnescape(html);
    std::string out;
    out.reserve(text.size());
    bool inTag = false;
    bool inEntity = false;
    for (char c : text) {
        if (c == '<')
            inTag = true;
        else if (c == '>')
            inTag = false;
        else if (c == '&')
            inEntity = true;
        else if (c == ';')
            inEntity = false;
        else if (!inTag && !inEntity)
            out += c;
    }
    return out;
}

std::string HtmlToPlainText(std::string_view html)
{
    const std::string text = RemoveXmlElement("style", RemoveXmlElement("script", html));
    return WrapText(CollapseSpaces(LineBreaksToSpaces(StripHtmlTagsAndEntities(text))), 60);
}

std::string RenameDefaultXmlNamespace(std::string_view s)
{
    return ReplaceAll(s, "xmlns=\"", "xmlns:RenamedNamespace=\"");
}

std::string ExtractUrlHost(std::string_view url)
{
    const size_t scheme = url.find("://");
    const size_t start = scheme == std::string_view::npos ? 0 : scheme + 3;
    if (start >= url.size())
        return {};
    const size_t slash = url.find('/', start + 1);
    return std::string(url.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
}

std::string ExtractUrlPath(std::string_view url)
{
    const std::string host = ExtractUrlHost(url);
    if (host.empty())
        return {};
    const size_t scheme = url.find("://");
    const size_t start = (scheme == std::string_view::npos ? 0 : scheme + 3) + host.size() + 1;
    return start >= url.size() ? std::string() : std::string(url.substr(start));
}

std::string TextAfterLastSlash(std::string_view s)
{
    const size_t p = s.rfind('/');
    return p == std::string_view::npos ? std::string() : std::string(s.substr(p + 1));
}

bool IsHttpsUrl(std::string_view s) { return LowerCase(s.substr(0, 8)) == "https://"; }

void RemoveSuffix(std::string_view suffix, std::string& s)
{
    if (std::string_view(s).ends_with(suffix))
        s.erase(s.size() - suffix.size());
}

std::string FileNameToUrl(std::string_view path)
{
    std::string url = ReplaceAll(path, "\\", "/");
    url = ReplaceAll(url, "|", ":");
    url = ReplaceAll(url, "%", "%25");
    url = ReplaceAll(url, "~", "%7E");
    url = ReplaceAll(url, " ", "%20");
    return "file:///" + url;
}

std::string DecodeUtf8Lenient(std::string_view s)
{
    return IsValidUtf8(s) ? platform::Utf8ToWin1250(s) : std::string(s);
}

}  // namespace orv::util
