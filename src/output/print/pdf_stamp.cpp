#include "output/print/pdf_stamp.h"

#include "platform/error.h"
#include "platform/win1250.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <map>
#include <string_view>
#include <utility>

namespace orv::output {

using namespace orv::literals;

namespace {

[[noreturn]] void Unreadable() { throw Error("Nie można odczytać układu stron dokumentu PDF."_w); }

bool IsWhite(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool IsDelimiter(char c) { return IsWhite(c) || std::string_view("()<>[]{}/%").find(c) != std::string_view::npos; }

size_t SkipWhite(std::string_view text, size_t at)
{
    while (at < text.size()) {
        if (IsWhite(text[at])) {
            ++at;
        } else if (text[at] == '%') {
            while (at < text.size() && text[at] != '\n' && text[at] != '\r')
                ++at;
        } else {
            break;
        }
    }
    return at;
}

size_t SkipToken(std::string_view text, size_t at)
{
    while (at < text.size() && !IsDelimiter(text[at]))
        ++at;
    return at;
}

bool IsInteger(std::string_view token)
{
    return !token.empty() && token.find_first_not_of("0123456789") == std::string_view::npos;
}

// The end of the value that starts at (or after white space from) at.
size_t SkipValue(std::string_view text, size_t at)
{
    at = SkipWhite(text, at);
    if (at >= text.size())
        Unreadable();
    const char c = text[at];
    if (text.compare(at, 2, "<<") == 0) {
        at += 2;
        for (;;) {
            at = SkipWhite(text, at);
            if (at >= text.size())
                Unreadable();
            if (text.compare(at, 2, ">>") == 0)
                return at + 2;
            at = SkipValue(text, at);
        }
    }
    if (c == '<') {
        const size_t end = text.find('>', at);
        if (end == std::string_view::npos)
            Unreadable();
        return end + 1;
    }
    if (c == '(') {
        int depth = 0;
        for (; at < text.size(); ++at) {
            if (text[at] == '\\')
                ++at;
            else if (text[at] == '(')
                ++depth;
            else if (text[at] == ')' && --depth == 0)
                return at + 1;
        }
        Unreadable();
    }
    if (c == '[') {
        ++at;
        for (;;) {
            at = SkipWhite(text, at);
            if (at >= text.size())
                Unreadable();
            if (text[at] == ']')
                return at + 1;
            at = SkipValue(text, at);
        }
    }
    if (c == '/')
        return SkipToken(text, at + 1);
    const size_t end = SkipToken(text, at);
    if (end == at)
        Unreadable();
    // "12 0 R" is one value, a reference.
    if (IsInteger(text.substr(at, end - at))) {
        const size_t second = SkipWhite(text, end);
        const size_t secondEnd = SkipToken(text, second);
        if (IsInteger(text.substr(second, secondEnd - second))) {
            const size_t r = SkipWhite(text, secondEnd);
            if (r < text.size() && text[r] == 'R' && SkipToken(text, r) == r + 1)
                return r + 1;
        }
    }
    return end;
}

// The entries of a dictionary text "<< ... >>" in their order.
std::vector<std::pair<std::string, std::string>> Entries(std::string_view dict)
{
    std::vector<std::pair<std::string, std::string>> entries;
    size_t at = SkipWhite(dict, 0);
    if (dict.compare(at, 2, "<<") != 0)
        Unreadable();
    at += 2;
    for (;;) {
        at = SkipWhite(dict, at);
        if (at >= dict.size())
            Unreadable();
        if (dict.compare(at, 2, ">>") == 0)
            return entries;
        if (dict[at] != '/')
            Unreadable();
        const size_t keyEnd = SkipToken(dict, at + 1);
        const size_t valueStart = SkipWhite(dict, keyEnd);
        const size_t valueEnd = SkipValue(dict, valueStart);
        entries.emplace_back(std::string(dict.substr(at, keyEnd - at)),
                             std::string(dict.substr(valueStart, valueEnd - valueStart)));
        at = valueEnd;
    }
}

std::optional<std::string> Find(const std::vector<std::pair<std::string, std::string>>& entries, std::string_view key)
{
    for (const auto& [name, value] : entries)
        if (name == key)
            return value;
    return std::nullopt;
}

struct Ref {
    int Number = 0;
    int Generation = 0;
};

std::optional<Ref> AsRef(std::string_view value)
{
    int number = 0, generation = 0;
    char r = 0;
    if (std::sscanf(std::string(value).c_str(), "%d %d %c", &number, &generation, &r) == 3 && r == 'R')
        return Ref{number, generation};
    return std::nullopt;
}

std::vector<Ref> RefsOfArray(std::string_view array)
{
    std::vector<Ref> refs;
    size_t at = SkipWhite(array, 0);
    if (at >= array.size() || array[at] != '[')
        Unreadable();
    ++at;
    for (;;) {
        at = SkipWhite(array, at);
        if (at >= array.size())
            Unreadable();
        if (array[at] == ']')
            return refs;
        const size_t end = SkipValue(array, at);
        if (auto ref = AsRef(array.substr(at, end - at)))
            refs.push_back(*ref);
        at = end;
    }
}

// A document's objects through its cross-reference tables.
class PdfFile {
public:
    explicit PdfFile(const std::string& data) : data_(data)
    {
        const size_t mark = data_.rfind("startxref");
        if (mark == std::string::npos)
            Unreadable();
        size_t at = SkipWhite(data_, mark + 9);
        startXref_ = std::stoull(std::string(data_.substr(at, SkipToken(data_, at) - at)));
        size_t section = startXref_;
        for (int guard = 0; guard < 1000; ++guard) {
            const auto trailer = ReadXrefSection(section);
            if (trailer_.empty())
                trailer_ = trailer;
            const auto prev = Find(trailer, "/Prev");
            if (!prev)
                return;
            section = std::stoull(*prev);
        }
        Unreadable();
    }

    const std::vector<std::pair<std::string, std::string>>& Trailer() const { return trailer_; }
    size_t StartXref() const { return startXref_; }

    // The text of an object's value (a dictionary, up to its stream).
    std::string Value(int number) const
    {
        const auto found = offsets_.find(number);
        if (found == offsets_.end())
            Unreadable();
        size_t at = data_.find("obj", found->second);
        if (at == std::string::npos)
            Unreadable();
        at = SkipWhite(data_, at + 3);
        return std::string(data_.substr(at, SkipValue(data_, at) - at));
    }

    // A value that may be a reference, resolved.
    std::string Resolve(const std::string& value) const
    {
        if (auto ref = AsRef(value))
            return Value(ref->Number);
        return value;
    }

private:
    std::vector<std::pair<std::string, std::string>> ReadXrefSection(size_t at)
    {
        at = SkipWhite(data_, at);
        if (data_.compare(at, 4, "xref") != 0)
            Unreadable();
        at += 4;
        for (;;) {
            at = SkipWhite(data_, at);
            if (data_.compare(at, 7, "trailer") == 0)
                break;
            const size_t firstEnd = SkipToken(data_, at);
            const size_t countStart = SkipWhite(data_, firstEnd);
            const size_t countEnd = SkipToken(data_, countStart);
            if (firstEnd == at || countEnd == countStart)
                Unreadable();
            const int first = std::stoi(std::string(data_.substr(at, firstEnd - at)));
            const int count = std::stoi(std::string(data_.substr(countStart, countEnd - countStart)));
            at = SkipWhite(data_, countEnd);
            for (int i = 0; i < count; ++i) {
                if (at + 18 > data_.size())
                    Unreadable();
                const std::string_view entry = data_.substr(at, 18);
                if (entry[17] == 'n')
                    offsets_.emplace(first + i, std::stoull(std::string(entry.substr(0, 10))));
                at = SkipWhite(data_, at + 18);
            }
        }
        at = SkipWhite(data_, at + 7);
        return Entries(data_.substr(at, SkipValue(data_, at) - at));
    }

    std::string_view data_;
    std::map<int, size_t> offsets_;
    std::vector<std::pair<std::string, std::string>> trailer_;
    size_t startXref_ = 0;
};

struct PageNode {
    Ref Object;
    std::vector<std::pair<std::string, std::string>> Entries;
    std::string Resources;  // resolved, possibly inherited
    std::string MediaBox;   // resolved, possibly inherited
};

void CollectPages(const PdfFile& file, Ref node, std::string resources, std::string mediaBox,
                  std::vector<PageNode>& pages, int depth)
{
    if (depth > 64)
        Unreadable();
    auto entries = Entries(file.Value(node.Number));
    if (auto value = Find(entries, "/Resources"))
        resources = file.Resolve(*value);
    if (auto value = Find(entries, "/MediaBox"))
        mediaBox = file.Resolve(*value);
    const auto type = Find(entries, "/Type");
    if (type && *type == "/Pages") {
        const auto kids = Find(entries, "/Kids");
        if (!kids)
            Unreadable();
        for (const Ref& kid : RefsOfArray(file.Resolve(*kids)))
            CollectPages(file, kid, resources, mediaBox, pages, depth + 1);
        return;
    }
    pages.push_back({node, std::move(entries), std::move(resources), std::move(mediaBox)});
}

std::vector<PageNode> Pages(const PdfFile& file)
{
    const auto root = Find(file.Trailer(), "/Root");
    if (!root)
        Unreadable();
    const auto catalog = Entries(file.Resolve(*root));
    const auto pagesRef = Find(catalog, "/Pages");
    const auto ref = pagesRef ? AsRef(*pagesRef) : std::nullopt;
    if (!ref)
        Unreadable();
    std::vector<PageNode> pages;
    CollectPages(file, *ref, {}, {}, pages, 0);
    return pages;
}

PdfPageSize SizeOf(const std::string& mediaBox)
{
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (std::sscanf(mediaBox.c_str(), " [ %lf %lf %lf %lf ]", &x0, &y0, &x1, &y1) != 4)
        Unreadable();
    return {x1 - x0, y1 - y0};
}

// Helvetica's widths of the printable ASCII characters (32 to 126), in
// thousandths of the font size.
constexpr std::array<int, 95> kAsciiWidths = {278, 278, 355, 556, 556,  889, 667, 191, 333, 333, 389, 584, 278, 333,
                                              278, 278, 556, 556, 556,  556, 556, 556, 556, 556, 556, 556, 278, 278,
                                              584, 584, 584, 556, 1015, 667, 667, 722, 722, 667, 611, 778, 722, 278,
                                              500, 667, 556, 833, 722,  778, 667, 778, 722, 667, 611, 722, 667, 944,
                                              667, 667, 611, 278, 278,  278, 469, 556, 333, 556, 556, 500, 556, 556,
                                              278, 556, 556, 222, 222,  500, 222, 833, 556, 556, 556, 556, 333, 500,
                                              278, 556, 500, 722, 500,  500, 500, 334, 260, 334, 584};

// The Windows-1250 letters and signs a footer uses that the font's base
// encoding puts elsewhere, with their glyph names and widths.
struct ExtraGlyph {
    unsigned char Code;
    const char* Name;
    int Width;
};
constexpr ExtraGlyph kExtraGlyphs[] = {
    {0x8C, "Sacute", 667},  {0x8F, "Zacute", 611},         {0x9C, "sacute", 500},        {0x9F, "zacute", 500},
    {0xA3, "Lslash", 556},  {0xA5, "Aogonek", 667},        {0xAF, "Zdotaccent", 611},    {0xB3, "lslash", 222},
    {0xB9, "aogonek", 556}, {0xBB, "guillemotright", 556}, {0xAB, "guillemotleft", 556}, {0xBF, "zdotaccent", 500},
    {0xC6, "Cacute", 722},  {0xCA, "Eogonek", 667},        {0xD1, "Nacute", 722},        {0xD3, "Oacute", 778},
    {0xE6, "cacute", 500},  {0xEA, "eogonek", 556},        {0xF1, "nacute", 556},        {0xF3, "oacute", 556},
};

int GlyphWidth(unsigned char c)
{
    if (c >= 32 && c <= 126)
        return kAsciiWidths[c - 32];
    for (const ExtraGlyph& glyph : kExtraGlyphs)
        if (glyph.Code == c)
            return glyph.Width;
    return 556;
}

std::string FontObject()
{
    std::string differences;
    for (const ExtraGlyph& glyph : kExtraGlyphs)
        differences += " " + std::to_string(glyph.Code) + " /" + glyph.Name;
    return "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Type /Encoding /BaseEncoding "
           "/WinAnsiEncoding /Differences [" +
           differences + " ] >> >>";
}

std::string PdfString(const std::string& text)
{
    std::string out = "(";
    for (unsigned char c : text) {
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 32 || c > 126) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + ")";
}

// A text string of the document information: UTF-16BE with its mark.
std::string InfoString(const std::string& win1250)
{
    const std::string utf8 = platform::Win1250ToUtf8(win1250);
    std::string hex = "<FEFF";
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        unsigned code = c;
        int extra = 0;
        if (c >= 0xF0) {
            code = c & 0x07U;
            extra = 3;
        } else if (c >= 0xE0) {
            code = c & 0x0FU;
            extra = 2;
        } else if (c >= 0xC0) {
            code = c & 0x1FU;
            extra = 1;
        }
        ++i;
        for (int k = 0; k < extra && i < utf8.size(); ++k, ++i)
            code = (code << 6U) | (static_cast<unsigned char>(utf8[i]) & 0x3FU);
        auto unit = [&hex](unsigned u) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "%04X", u & 0xFFFFU);
            hex += buffer;
        };
        if (code >= 0x10000) {
            code -= 0x10000;
            unit(0xD800 + (code >> 10U));
            unit(0xDC00 + (code & 0x3FFU));
        } else {
            unit(code);
        }
    }
    return hex + ">";
}

std::string Number(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

std::string Stream(const std::string& content)
{
    return "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream";
}

std::string Dictionary(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string out = "<<";
    for (const auto& [key, value] : entries)
        out += " " + key + " " + value;
    return out + " >>";
}

// The page's resources with the footer font added.
std::string ResourcesWithFont(const PdfFile& file, const std::string& resources, const std::string& fontRef)
{
    auto entries = resources.empty() ? std::vector<std::pair<std::string, std::string>>{} : Entries(resources);
    bool added = false;
    for (auto& [key, value] : entries) {
        if (key != "/Font")
            continue;
        auto fonts = Entries(file.Resolve(value));
        fonts.emplace_back("/OrvFooter", fontRef);
        value = Dictionary(fonts);
        added = true;
    }
    if (!added)
        entries.emplace_back("/Font", "<< /OrvFooter " + fontRef + " >>");
    return Dictionary(entries);
}

std::string ContentsWithStamp(const std::string& contents, const std::string& openRef, const std::string& stampRef)
{
    std::string inner = contents;
    const size_t at = SkipWhite(inner, 0);
    if (at < inner.size() && inner[at] == '[') {
        const size_t end = inner.rfind(']');
        inner = inner.substr(at + 1, end - at - 1);
    }
    return "[" + openRef + " " + inner + " " + stampRef + "]";
}

std::vector<PdfPageSize> ReadPages(const std::string& pdf)
{
    const PdfFile file(pdf);
    std::vector<PdfPageSize> sizes;
    for (const PageNode& page : Pages(file))
        sizes.push_back(SizeOf(page.MediaBox));
    return sizes;
}

std::string Stamp(const std::string& pdf, const PdfStampOptions& options)
{
    const PdfFile file(pdf);
    const std::vector<PageNode> pages = Pages(file);
    const auto sizeValue = Find(file.Trailer(), "/Size");
    if (!sizeValue)
        Unreadable();
    int next = std::stoi(*sizeValue);

    std::map<int, std::string> objects;  // number -> value text (generation 0)
    std::map<int, int> generations;
    auto add = [&](std::string value) {
        const int number = next++;
        objects[number] = std::move(value);
        return std::to_string(number) + " 0 R";
    };

    if (options.Footer) {
        const std::string fontRef = add(FontObject());
        const std::string openRef = add(Stream("q"));
        const int count = static_cast<int>(pages.size());
        for (int i = 0; i < count; ++i) {
            const PageNode& page = pages[static_cast<size_t>(i)];
            const PageBandText band = options.Footer(i + 1, count);
            if (band.Empty())
                continue;
            const PdfPageSize size = SizeOf(page.MediaBox);
            const PdfFooterPlacement& at = options.Placement;
            const double left = at.Left;
            const double right = size.Width - at.Right;
            std::string content = "Q\nq\n0 g\n";
            auto text = [&](const std::string& part, double x) {
                content += "BT /OrvFooter " + Number(at.FontSize) + " Tf " + Number(x) + " " + Number(at.Baseline) +
                           " Td " + PdfString(part) + " Tj ET\n";
            };
            if (!band.Left.empty())
                text(band.Left, left);
            if (!band.Centre.empty())
                text(band.Centre, left + (right - left - FooterTextWidth(band.Centre, at.FontSize)) / 2);
            if (!band.Right.empty())
                text(band.Right, right - FooterTextWidth(band.Right, at.FontSize));
            content += "Q";
            const std::string stampRef = add(Stream(content));
            auto entries = page.Entries;
            bool hasResources = false;
            bool hasContents = false;
            for (auto& [key, value] : entries) {
                if (key == "/Contents") {
                    // A reference to a stream stays; one to an array of streams is read.
                    const std::string resolved = file.Resolve(value);
                    const bool array = !resolved.empty() && resolved[SkipWhite(resolved, 0)] == '[';
                    value = ContentsWithStamp(array ? resolved : value, openRef, stampRef);
                    hasContents = true;
                } else if (key == "/Resources") {
                    value = ResourcesWithFont(file, page.Resources, fontRef);
                    hasResources = true;
                }
            }
            if (!hasContents)
                entries.emplace_back("/Contents", "[" + openRef + " " + stampRef + "]");
            if (!hasResources)
                entries.emplace_back("/Resources", ResourcesWithFont(file, page.Resources, fontRef));
            objects[page.Object.Number] = Dictionary(entries);
            generations[page.Object.Number] = page.Object.Generation;
        }
    }

    auto trailer = file.Trailer();
    if (options.Author || options.Subject) {
        auto info = std::vector<std::pair<std::string, std::string>>{};
        if (auto old = Find(trailer, "/Info"))
            info = Entries(file.Resolve(*old));
        auto set = [&info](const std::string& key, const std::string& value) {
            for (auto& entry : info)
                if (entry.first == key) {
                    entry.second = value;
                    return;
                }
            info.emplace_back(key, value);
        };
        if (options.Author)
            set("/Author", InfoString(*options.Author));
        if (options.Subject)
            set("/Subject", InfoString(*options.Subject));
        const std::string infoRef = add(Dictionary(info));
        bool replaced = false;
        for (auto& [key, value] : trailer)
            if (key == "/Info") {
                value = infoRef;
                replaced = true;
            }
        if (!replaced)
            trailer.emplace_back("/Info", infoRef);
    }
    if (objects.empty())
        return pdf;

    std::string out = pdf;
    if (out.back() != '\n')
        out += '\n';
    std::map<int, size_t> offsets;
    for (const auto& [number, value] : objects) {
        offsets[number] = out.size();
        const int generation = generations.count(number) != 0 ? generations[number] : 0;
        out += std::to_string(number) + " " + std::to_string(generation) + " obj\n" + value + "\nendobj\n";
    }
    const size_t xref = out.size();
    out += "xref\n";
    for (const auto& [number, offset] : offsets) {
        char entry[40];
        const int generation = generations.count(number) != 0 ? generations[number] : 0;
        std::snprintf(entry, sizeof entry, "%d 1\n%010zu %05d n \n", number, offset, generation);
        out += entry;
    }
    std::vector<std::pair<std::string, std::string>> newTrailer;
    for (const auto& [key, value] : trailer)
        if (key != "/Prev" && key != "/Size" && key != "/XRefStm")
            newTrailer.emplace_back(key, value);
    newTrailer.emplace_back("/Size", std::to_string(next));
    newTrailer.emplace_back("/Prev", std::to_string(file.StartXref()));
    out += "trailer\n" + Dictionary(newTrailer) + "\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return out;
}

// Numbers out of range and offsets beyond the end come out of the standard
// library as logic errors; to the caller they are a damaged document.
template <typename Work> auto Guarded(Work work)
{
    try {
        return work();
    } catch (const std::logic_error&) {
        Unreadable();
    }
}

}  // namespace

double FooterTextWidth(const std::string& text, double fontSize)
{
    double width = 0;
    for (unsigned char c : text)
        width += GlyphWidth(c);
    return width * fontSize / 1000.0;
}

std::vector<PdfPageSize> ReadPdfPages(const std::string& pdf)
{
    return Guarded([&] { return ReadPages(pdf); });
}

std::string StampPdf(const std::string& pdf, const PdfStampOptions& options)
{
    return Guarded([&] { return Stamp(pdf, options); });
}

}  // namespace orv::output
