/*
 * Reads and edits contact lists held as "type=value" lines, and turns single values into something
 * that can be opened. The list routines share the rule that the first "=" ends the type, which is
 * why CleanContactType strips that sign from a type before it is used in a line. Position carries
 * meaning too: changing a value keeps its line in place, and only MoveContactToFront reorders. The
 * text is handled as single-byte Windows-1250, and TelephoneUrl converts it to UTF-8 just before
 * encoding.
 */
#include "model/contact_lines.h"

#include "platform/win1250.h"
#include "util/list_routines/string_list_routines.h"
#include "util/text/text_helpers.h"
#include "util/text/text_links.h"
#include "util/xml/xml_text.h"

#include <algorithm>

namespace orv::model {

using util::TStringList;

namespace {

constexpr std::string_view kMailto = "mailto:";
constexpr char kNoBreakSpace = '\xA0';

}  // namespace

std::string FindMailtoLink(const TStringList& lines)
{
    for (int i = 0; i < lines.Count(); ++i) {
        // The value alone: the type before it would join the address.
        const std::string& line = lines[i];
        const std::string text = line.find('=') != std::string::npos ? lines.ValueFromIndex(i) : line;
        std::string link = util::FindLinkInText(text, {.AddMailto = true, .AllowBareDomain = false});
        // A link of another kind does not end the search; the next line is tried.
        if (link.starts_with(kMailto))
            return link;
    }
    return {};
}

std::string FindPhoneLine(const TStringList& lines)
{
    // Digits are counted over the whole line, so those in the type count as well.
    for (const auto& line : lines)
        if (util::KeepDigits(line.Str, false).size() >= 7)
            return line.Str;
    return {};
}

std::string ContactsAsText(const TStringList& lines, bool html)
{
    std::string text;
    int counter = 0;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string value = lines.ValueFromIndex(i);
        if (util::Trim(value).empty())
            continue;
        // The counter runs 1, 2, 1, 2 over the values kept. The break is written before the third
        // and fifth value, so the text never ends with one.
        if (++counter == 3) {
            text += html ? "<br/>" : "\r\n";
            counter = 1;
        }
        if (counter == 2) {
            if (html) {
                // Browsers collapse runs of ordinary spaces, so each is paired with a no-break
                // space to keep the gap wide.
                for (int k = 0; k < 3; ++k)
                    text += std::string(" ") + kNoBreakSpace;
            } else {
                text += "      ";
            }
        }
        const std::string type = lines.Names(i);
        // The value is escaped before links are added; the other way round, the link markup itself
        // would be escaped and shown as text.
        if (html)
            text += util::XmlEscape(type) + ": " + kNoBreakSpace + " " + util::LinkifyText(util::XmlEscapeAttr(value));
        else
            text += type + ":   " + value;
    }
    return text;
}

std::string JoinNonEmptyLines(const TStringList& lines, std::string_view sep)
{
    std::string text;
    for (const auto& line : lines) {
        const std::string trimmed = util::Trim(line.Str);
        if (trimmed.empty())
            continue;
        // Kept lines are never empty, so an empty text means that this is the first one and needs
        // no separator.
        if (!text.empty())
            text += sep;
        text += trimmed;
    }
    return text;
}

std::string ContactsToTabText(std::string_view text)
{
    std::string out(text);
    std::replace(out.begin(), out.end(), '=', '\t');
    return out;
}

void SetContactValue(TStringList& lines, std::string_view type, std::string_view value)
{
    if (value.empty()) {
        util::RemoveStringFromList(lines, type);
        return;
    }
    const int index = lines.IndexOfName(type);
    const std::string line = std::string(type) + "=" + std::string(value);
    if (index >= 0)
        lines.SetStrings(index, line);
    else
        lines.Add(line);
}

bool MoveContactToFront(TStringList& lines, std::string_view type)
{
    const int index = lines.IndexOfName(type);
    // Covers both an absent type (-1) and one already in front (0).
    if (index <= 0)
        return false;
    lines.Move(index, 0);
    return true;
}

int FindExactString(const TStringList& list, std::string_view s)
{
    for (int i = 0; i < list.Count(); ++i)
        if (list[i] == s)
            return i;
    return -1;
}

std::string CleanContactType(std::string_view type)
{
    std::string out(type);
    // A type "a=b" would otherwise give the line "a=b=value", whose type reads back as "a".
    std::replace(out.begin(), out.end(), '=', '-');
    return out;
}

std::string TelephoneUrl(std::string_view number)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string kept;
    // Blanks are dropped before the conversion, while the no-break space is still one byte; in
    // UTF-8 it takes two.
    for (const char c : number)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != kNoBreakSpace)
            kept += c;
    std::string url = "tel:";
    for (const char c : platform::Win1250ToUtf8(kept)) {
        if ((c >= '0' && c <= '9') || std::string_view("+-.()*").find(c) != std::string_view::npos) {
            url += c;
        } else {
            // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
            // A slash, 0x2F, gives "%2F".
            const auto byte = static_cast<unsigned char>(c);
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 15];
        }
    }
    return url;
}

ContactTarget FindContactTarget(std::string_view value)
{
    // An empty value has no letter either, so it yields kCall with an empty address.
    if (std::none_of(value.begin(), value.end(), [](char c) { return util::IsLatinLetter(c); }))
        return {ContactAction::kCall, std::string(value)};
    const std::string link = util::FindLinkInText(value, {.AddMailto = true, .AllowBareDomain = true});
    if (link.empty())
        return {};
    if (link.starts_with(kMailto))
        return {ContactAction::kMail, link.substr(kMailto.size())};
    return {ContactAction::kBrowse, link};
}

}  // namespace orv::model
