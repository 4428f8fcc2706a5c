#pragma once

// XML, HTML and address text as plain string work: escaping values for the
// print XML and the exports, building elements, patching attributes of
// templates, reducing HTML to plain text, and splitting addresses.  Nothing
// here parses XML; a missing closing text ends a search, a missing
// attribute leaves the text unchanged, and nothing raises.
//
// The only entities produced or decoded are "&lt;", "&gt;", "&amp;" and, in
// attribute values, "&quot;".

#include "util/lists/string_list.h"

#include <string>
#include <string_view>

namespace orv::util {

// Escaping and building.
// "<" ">" "&" become entities; every character below 32 except tab, LF and
// CR becomes a space, and so does every byte Windows-1250 leaves undefined
// (0x81, 0x83, 0x88, 0x90, 0x98), at which a Windows-1250 XML reader stops.
std::string XmlEscape(std::string_view s);
// XmlEscape, then every double quote becomes "&quot;".
std::string XmlEscapeAttr(std::string_view s);
std::string XmlEscapeTrim(std::string_view s);
std::string XmlEscapeCut(std::string_view s, int maxLen);
std::string XmlEscapeTrimCut(std::string_view s, int maxLen);
// "<name attrs>value</name>" (" attrs" only when attrs is not empty); value
// and attrs go in as they are.
std::string MakeXmlElement(std::string_view name, std::string_view value, std::string_view attrs = {});
// MakeXmlElement without attributes, or '' for an empty value.
std::string MakeXmlElementIfValue(std::string_view name, std::string_view value);
// "&lt;", then "&gt;", then "&amp;" decoded, each over the whole text
// ("&amp;lt;" ends as "&lt;").
std::string HtmlUnescape(std::string_view s);

// Patching and extracting.
// The value between the double quotes of the first name="..." replaced.
void ReplaceAttributeValue(std::string& s, std::string_view name, std::string_view value);
// ' name="value"' inserted before the first ">".
void AddAttribute(std::string& s, std::string_view name, std::string_view value);
// The values of attr of every element starting "<" + tag (a prefix match),
// or without attr the element texts, as a sorted list without duplicates
// (ignoring case).
TStringList ExtractXmlValues(std::string_view xml, std::string_view tag, std::string_view attr = {});
// Removes "<tag" through "</tag>" again and again, while both occur in that
// order.
std::string RemoveXmlElement(std::string_view tag, std::string_view s);
// HtmlUnescape, then every run from "&" or "<" through ";" or ">" dropped
// (one state), and every ";" and ">" dropped too.
std::string StripHtmlTags(std::string_view html);
// HtmlUnescape, then tags ("<" .. ">") and entities ("&" .. ";") dropped,
// each with its own state.
std::string StripHtmlTagsAndEntities(std::string_view html);
// Script and style elements, tags and entities removed, line breaks and
// runs of spaces made single spaces, wrapped at 60 columns with CR LF.
std::string HtmlToPlainText(std::string_view html);
// Every 'xmlns="' becomes 'xmlns:RenamedNamespace="', so a parser applies
// no default namespace to the elements.
std::string RenameDefaultXmlNamespace(std::string_view s);

// Addresses.
// The text after "://" (or from the start) up to the next "/" after its
// first character, or to the end.
std::string ExtractUrlHost(std::string_view url);
// The text after the host and the one character that follows it; '' when
// the host is empty.
std::string ExtractUrlPath(std::string_view url);
std::string TextAfterLastSlash(std::string_view s);
bool IsHttpsUrl(std::string_view s);
void RemoveSuffix(std::string_view suffix, std::string& s);
// "\" "/", "|" ":", "%" "%25", "~" "%7E", " " "%20" in this order, then
// "file:///" in front.
std::string FileNameToUrl(std::string_view path);
// UTF-8 text as Windows-1250 (characters the code page lacks become "?");
// a text that is not valid UTF-8 is taken as Windows-1250 as it stands.
std::string DecodeUtf8Lenient(std::string_view s);

}  // namespace orv::util
