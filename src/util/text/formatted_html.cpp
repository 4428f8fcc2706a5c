/*
 * Converts a stored note into the editor's whole document and back, and reads the editor's list of
 * font sizes. The two directions are tied by the default paragraph: BuildEditorDocument reports
 * the styled empty paragraph it inserted, and given that text CleanBodyHtml turns an untouched
 * note back into an empty one. HTML is handled as plain text by the small search helpers, without
 * parsing, so tags are recognised only in the exact spelling searched for, apart from letter case.
 */
#include "util/text/formatted_html.h"

#include "util/text/text_helpers.h"

#include <string>

namespace orv::util {

namespace {

// Folds ASCII letters only; bytes above 127 pass unchanged, whatever their code page.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool SameAt(std::string_view s, size_t pos, std::string_view piece)
{
    // The position is tested first because the unsigned subtraction after it would wrap for a
    // position past the end.
    if (pos > s.size() || s.size() - pos < piece.size())
        return false;
    for (size_t i = 0; i < piece.size(); ++i)
        if (Lower(s[pos + i]) != Lower(piece[i]))
            return false;
    return true;
}

size_t Find(std::string_view s, std::string_view piece, size_t from = 0)
{
    if (piece.empty())
        return std::string_view::npos;
    for (size_t p = from; p + piece.size() <= s.size(); ++p)
        if (SameAt(s, p, piece))
            return p;
    return std::string_view::npos;
}

size_t FindLast(std::string_view s, std::string_view piece)
{
    if (piece.empty() || piece.size() > s.size())
        return std::string_view::npos;
    // Starts one past the last possible place and counts down inside the condition, so place 0 is
    // still tried and the unsigned counter stops there. For 10 characters and a piece of 7 the
    // first place tried is 3.
    for (size_t p = s.size() - piece.size() + 1; p-- > 0;)
        if (SameAt(s, p, piece))
            return p;
    return std::string_view::npos;
}

void EraseFirst(std::string& s, std::string_view piece)
{
    if (const size_t p = Find(s, piece); p != std::string::npos)
        s.erase(p, piece.size());
}

void RemoveAtBothEnds(std::string& s, std::string_view piece)
{
    if (piece.empty())
        return;
    if (SameAt(s, 0, piece))
        s.erase(0, piece.size());
    // The size is tested anew because the first erase may have emptied the text, and the
    // subtraction would then wrap.
    if (s.size() >= piece.size() && SameAt(s, s.size() - piece.size(), piece))
        s.erase(s.size() - piece.size());
}

void RemoveEmptyFontElements(std::string& s)
{
    constexpr std::string_view kOpen = "<font";
    constexpr std::string_view kClose = "</font>";
    size_t pos = Find(s, kOpen);
    // At most ten "<font" tags are looked at, removed or not. An element counts as empty only when
    // "</font>" follows its ">" directly.
    for (int examined = 0; pos != std::string::npos && examined < 10; ++examined) {
        const size_t end = s.find('>', pos);
        if (end != std::string::npos && SameAt(s, end + 1, kClose)) {
            s.erase(pos, end + 1 + kClose.size() - pos);
            // The text after the erased element now begins at pos, so the search goes on there and
            // not one further.
            pos = Find(s, kOpen, pos);
        } else {
            pos = Find(s, kOpen, pos + 1);
        }
    }
}

std::string LineEndsToSpaces(std::string_view s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A CR LF pair becomes one space, not two.
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
            out += ' ';
            ++i;
        } else {
            out += s[i] == '\r' || s[i] == '\n' ? ' ' : s[i];
        }
    }
    return out;
}

}  // namespace

EditorDocument BuildEditorDocument(std::string_view html, std::string_view lastFontName, std::string_view lastFontSize)
{
    EditorDocument doc;
    std::string body(html);
    if (body.empty()) {
        if (lastFontName == kDefaultNoteFontName && lastFontSize == kDefaultNoteFontSize) {
            body = "<p>&nbsp;</p>";
        } else {
            body = "<p style=\"font-size: " + std::string(lastFontSize) +
                   "pt; font-family: " + std::string(lastFontName) + "\">&nbsp;</p>";
            doc.DefaultParagraph = body;
        }
    }
    // Searched without ">" so that a body tag with attributes counts as well.
    if (Find(body, "<body") == std::string::npos)
        body = "<body>" + body + "</body>";
    doc.Document = "<html>" + body + "</html>";
    return doc;
}

std::string CleanBodyHtml(std::string_view documentHtml, std::string_view defaultParagraph)
{
    std::string s(documentHtml);
    const size_t bodyStart = Find(s, "<body");
    const size_t bodyEnd = FindLast(s, "</body>");
    // 7 is the length of "</body>"; the order test keeps a closing tag ahead of the opening one
    // from making a negative length.
    if (bodyStart != std::string::npos && bodyEnd != std::string::npos && bodyEnd >= bodyStart)
        s = s.substr(bodyStart, bodyEnd + 7 - bodyStart);
    // Only a bare "<body>" is unwrapped. One with attributes stays in the note, where
    // BuildEditorDocument finds it and adds no second one.
    if (Find(s, "<body>") != std::string::npos) {
        EraseFirst(s, "<body>");
        EraseFirst(s, "</body>");
    }
    s = Trim(s);
    RemoveEmptyFontElements(s);
    // Each call takes at most one paragraph from each end and compares at the very ends, which is
    // why the text was trimmed before.
    RemoveAtBothEnds(s, "<p>&nbsp;</p>");
    RemoveAtBothEnds(s, defaultParagraph);
    s = Trim(s);
    // The first "</p>" standing at the very end proves a single paragraph: "<p>a</p>" has 8
    // characters with "</p>" at 4 and leaves "a", while "<p>a</p><p>b</p>" is left alone.
    if (SameAt(s, 0, "<p>") && s.size() >= 7 && Find(s, "</p>") == s.size() - 4)
        s = s.substr(3, s.size() - 7);
    return Trim(LineEndsToSpaces(s));
}

std::vector<std::string> ParseSizeList(std::string_view text)
{
    std::vector<std::string> sizes;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        bool value;
        if (line.size() >= 2 && line[1] == ' ') {
            line.remove_prefix(1);
            value = true;
        } else {
            value = Find(line, "pt") != std::string::npos;
        }
        const std::string entry = Trim(KeepDigits(line, true));
        if (!(line.empty() && end == text.size())) {
            if (value) {
                sizes.push_back(entry);
            } else {
                int n = 0;
                // Fewer than nine digits fit an int, so std::stoi below cannot throw; anything
                // else leaves n at 0, which the range test refuses.
                bool number = !entry.empty() && entry.size() < 9;
                for (char c : entry)
                    number = number && c >= '0' && c <= '9';
                if (number)
                    n = std::stoi(entry);
                // With "8" and "10" listed so far, a line "2" adds "10" again and a line "3" adds
                // nothing.
                if (n >= 1 && n <= static_cast<int>(sizes.size()))
                    sizes.push_back(sizes[static_cast<size_t>(n) - 1]);
            }
        }
        if (end == text.size())
            break;
        // CR LF counts as one line break, a lone CR or LF as one too; end is below the size here
        // because of the break above.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return sizes;
}

}  // namespace orv::util
