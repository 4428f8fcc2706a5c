/*
 * Fills plain-text templates and turns the result into printer bytes, by searching and editing
 * strings rather than parsing them. The routines are separate steps that a caller applies to a
 * text; some edit it in place, the others return a new string. Each edit shifts the offsets behind
 * it, so where two markers are erased separately the later one goes first, and FillFixedWidthField
 * keeps a FilledRanges object for the length of one call to follow the continuation lines it has
 * inserted.
 */
#include "util/text/text_printer_template.h"

#include "platform/win1250.h"
#include "util/errors.h"
#include "util/text/code_page_converter.h"
#include "util/text/text_helpers.h"
#include "util/text/word_wrap.h"

#include <algorithm>
#include <vector>

namespace orv::util {

using namespace orv::literals;

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kEndIf = "</if>";

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Ranges of a text that fills have put in, kept in step with the edits so
// that no later search takes them for template text.
class FilledRanges {
public:
    void Add(size_t begin, size_t length) { ranges_.push_back({begin, begin + length}); }

    // Moves the ranges for text put in at a position. A range [5, 10) becomes [8, 13) for 3
    // characters at 5, grows to [5, 13) for 3 at 7, and stays as it is for an insertion at 10, its
    // end being exclusive.
    void Inserted(size_t at, size_t length)
    {
        for (Range& r : ranges_) {
            if (r.begin >= at)
                r.begin += length;
            if (r.end > at)
                r.end += length;
        }
    }

    void Deleted(size_t at, size_t length)
    {
        for (Range& r : ranges_) {
            r.begin = AfterDelete(r.begin, at, length);
            r.end = AfterDelete(r.end, at, length);
        }
    }

    // The first occurrence of sub at or after from that overlaps no range.
    [[nodiscard]] size_t Find(const std::string& text, std::string_view sub, size_t from) const
    {
        size_t p = text.find(sub, from);
        // Skipping past one range can land in another that was already checked, so the scan starts
        // again after each move. It ends because every move goes forward.
        for (bool moved = true; p != std::string::npos && moved;) {
            moved = false;
            for (const Range& r : ranges_)
                if (p < r.end && p + sub.size() > r.begin) {
                    p = text.find(sub, r.end);
                    moved = true;
                    break;
                }
        }
        return p;
    }

    // Maps one offset across a deletion. With 3 characters deleted at 4, offset 4 stays, 6 falls
    // inside and becomes 4, and 9 becomes 6.
    static size_t AfterDelete(size_t q, size_t at, size_t length)
    {
        if (q <= at)
            return q;
        return q >= at + length ? q - length : at;
    }

private:
    struct Range {
        size_t begin;
        size_t end;
    };
    std::vector<Range> ranges_;
};

std::string PadToWidth(std::string_view s, int width, bool alignRight)
{
    return alignRight ? PadLeft(s, ' ', width) : PadRight(s, ' ', width);
}

void ReplaceFirst(std::string& text, std::string_view find, std::string_view replacement)
{
    const size_t p = text.find(find);
    if (p != std::string::npos)
        text.replace(p, find.size(), replacement);
}

}  // namespace

void ReplaceInPlace(std::string_view find, std::string_view replacement, std::string& text, int mode)
{
    if (find.empty())
        return;
    if (mode <= 1) {
        text = ReplaceAll(text, find, replacement);
        return;
    }
    size_t from = 0;
    for (int count = 0; count < mode; ++count) {
        const size_t p = text.find(find, from);
        if (p == std::string::npos)
            break;
        text.replace(p, find.size(), replacement);
        // Going on behind the replacement keeps it from being matched again: with mode 2, "a"
        // replaced by "aa" in "aaa" gives "aaaaa".
        from = p + replacement.size();
    }
}

void FillFixedWidthField(std::string_view tag, std::string_view value, std::string& text,
                         FixedWidthFieldOptions options)
{
    if (!tag.ends_with('=')) {
        ReplaceInPlace(tag, value, text, 0);
        return;
    }
    // Two guards keep inserted text out of the search: from lies behind the field just filled, and
    // filled covers the continuation lines, which can stand further on in the text.
    FilledRanges filled;
    size_t from = 0;
    for (;;) {
        const size_t p = filled.Find(text, tag, from);
        if (p == std::string::npos)
            return;
        text.erase(p, tag.size());
        filled.Deleted(p, tag.size());
        if (p >= text.size() || !IsAsciiDigit(text[p]))
            throw ConvertError("Nieprawidłowa szerokość pola "_w + std::string(tag) + ": \"" +
                               std::string(text.substr(p, 2)) + "\"");
        int width = text[p] - '0';
        size_t spec = 3;  // width digit and the two closing characters
        if (p + 1 < text.size() && IsAsciiDigit(text[p + 1])) {
            width = width * 10 + (text[p + 1] - '0');
            spec = 4;
        }
        // erase would limit the count itself, but filled.Deleted needs the number of characters
        // really removed.
        spec = std::min(spec, text.size() - p);
        text.erase(p, spec);
        filled.Deleted(p, spec);

        std::string field;
        std::string continuation;
        if (width == 0) {
            field = value;
        } else if (options.Wrap && value.size() > static_cast<size_t>(width)) {
            // For "ab cd ef" at width 5 the wrapped lines are "ab " and "cd ef". The first, padded
            // to 5, becomes the field; the rest begins with its line break and gets p + 1 spaces
            // after each break, p being counted from the start of the whole text.
            const std::string wrapped = WrapText(value, width);
            const size_t br = wrapped.find(kLineBreak);
            field = PadToWidth(std::string_view(wrapped).substr(0, br), width, options.AlignRight);
            if (br != std::string::npos)
                continuation = ReplaceAll(std::string_view(wrapped).substr(br), kLineBreak,
                                          std::string(kLineBreak) + RepeatChar(' ', static_cast<int>(p) + 1));
        } else {
            field = PadToWidth(value, width, options.AlignRight);
        }
        text.insert(p, field);
        filled.Inserted(p, field.size());
        from = p + field.size();

        if (!continuation.empty()) {
            size_t at = text.rfind(kLineBreak);
            if (at == std::string::npos)
                at = text.size() - 1;  // text holds at least the field
            text.insert(at, continuation);
            // The order matters: Inserted shifts the ranges known so far, then Add records the new
            // one in final offsets. Added first, the new range would be shifted by its own length.
            filled.Inserted(at, continuation.size());
            filled.Add(at, continuation.size());
            // A continuation put in before the resume point pushes the field to the right, so from
            // moves with it.
            if (at < from)
                from += continuation.size();
        }
    }
}

void ResolveIfBlocks(std::string_view tag, std::string& text, std::uint8_t value)
{
    if (tag.empty())
        return;
    const std::string digit = std::to_string(value);
    // Searching from the start again still comes to an end, since each pass erases the opening tag
    // it found.
    for (size_t p = text.find(tag); p != std::string::npos; p = text.find(tag)) {
        const size_t condition = p + tag.size();
        const size_t opening = std::min(tag.size() + 2, text.size() - p);  // tag, digit and ">"
        const size_t end = text.find(kEndIf, p + opening);
        // The condition is a single digit, so a value of 10 or more keeps no block; without the
        // size test, 12 would match the condition 1.
        const bool keep = condition < text.size() && digit.size() == 1 && text[condition] == digit[0];
        if (keep) {
            if (end != std::string::npos)
                text.erase(end, kEndIf.size());
            text.erase(p, opening);
        } else {
            text.erase(p, end == std::string::npos ? std::string::npos : end + kEndIf.size() - p);
        }
    }
}

bool CutTaggedBlock(std::string& text, std::string_view startTag, std::string_view endTag, std::string& block,
                    int& startPos)
{
    if (startTag.empty() || endTag.empty())
        return false;
    const size_t s = text.find(startTag);
    const size_t f = text.find(endTag);
    if (s == std::string::npos || f == std::string::npos || f < s + startTag.size())
        return false;
    // With "[" and "]" as tags, "ab[xy]c" gives s = 2 and f = 5: block is "xy", text becomes "abc"
    // and startPos is 3. Adjacent tags are cut out as well, although the result is then false.
    block = text.substr(s + startTag.size(), f - s - startTag.size());
    text.erase(s, f + endTag.size() - s);
    startPos = static_cast<int>(s) + 1;
    return !block.empty();
}

std::string FillTemplateSection(std::string_view text, std::string_view name, std::string_view value)
{
    std::string out(text);
    const std::string opening = "%" + std::string(name) + "\\%";
    const std::string closing = "%/" + std::string(name) + "%";
    const std::string marker = "%" + std::string(name) + "%";
    const size_t o = out.find(opening);
    if (o == std::string::npos) {
        ReplaceFirst(out, marker, value);
        return out;
    }
    const size_t c = out.find(closing);
    if (c == std::string::npos || c < o + opening.size())
        throw AssertionFailed();
    if (value.empty()) {
        out.erase(o, c + closing.size() - o);
    } else {
        // For the name x and the value 7, "a%x\%b%x%%/x%c" first loses "%/x%", which leaves o
        // valid, then "%x\%", and the remaining "ab%x%c" becomes "ab7c".
        out.erase(c, closing.size());
        out.erase(o, opening.size());
        ReplaceFirst(out, marker, value);
    }
    return out;
}

std::string ConvertToMazovia(std::string_view text)
{
    std::string plain(text);
    std::replace(plain.begin(), plain.end(), '\xA0', ' ');
    TKonwerter converter;
    converter.SetCRLF(false);
    return converter.ConvertTables(plain, TKody::kWin, TKody::kMaz);
}

std::string MarkupToPrinterCodes(std::string text)
{
    // The literals are split after the escape because a hex escape takes in all hex digits that
    // follow: unsplit, ESC and "E" would be read as the single value 1BE.
    static constexpr std::pair<std::string_view, std::string_view> kTags[] = {
        {"<draft>", "\x1B"
                    "I0"},
        {"</draft>", ""},
        {"<sdraft>", "\x1B"
                     "I1"},
        {"</sdraft>", "\x1B"
                      "I0"},
        {"<roman>", "\x1B"
                    "I3"
                    "\x1B"
                    "k0"},
        {"</roman>", "\x1B"
                     "I0"},
        {"<courier>", "\x1B"
                      "I3"
                      "\x1B"
                      "k2"},
        {"</courier>", "\x1B"
                       "I0"},
        {"<boldps>", "\x1B"
                     "I3"
                     "\x1B"
                     "k6"},
        {"</boldps>", "\x1B"
                      "I0"},
        {"<serif>", "\x1B"
                    "I3"
                    "\x1B"
                    "k1"},
        {"</serif>", "\x1B"
                     "I0"},
        {"<12cpi>", "\x1B:"},
        {"</12cpi>", "\x12"},
        {"<17cpi>", "\x0F"},
        {"</17cpi>", "\x12"},
        {"<b>", "\x1B"
                "G"},
        {"</b>", "\x1B"
                 "H"},
        {"<bb>", "\x1B"
                 "E"},
        {"</bb>", "\x1B"
                  "F"},
        {"<h>", "\x1B"
                "W1"},
        {"</h>", "\x1B"
                 "W0"},
        {"<u>", "\x1B-1"},
        {"</u>", "\x1B-0"},
        {"<o>", "\x1B_1"},
        {"</o>", "\x1B_0"},
        {"<sup>", "\x1B"
                  "S0"},
        {"</sup>", "\x1B"
                   "T"},
        {"<sub>", "\x1B"
                  "S1"},
        {"</sub>", "\x1B"
                   "T"},
        {"<w/>", "\x0C"},
    };
    for (const auto& [tag, bytes] : kTags)
        ReplaceInPlace(tag, bytes, text, 0);
    return text;
}

}  // namespace orv::util
