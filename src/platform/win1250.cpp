/*
 * Converts text between Windows-1250 and UTF-8 with one table, built at the first call that needs
 * it and only read from then on. Building it asks iconv about one byte after another and keeps the
 * answer in two forms: ready UTF-8 bytes indexed by byte for one direction, and a list sorted by
 * code point for the other. Both converters copy runs of ASCII as they stand and go to the table
 * only for the rest. Malformed or unmappable text never stops a conversion, but the first call
 * throws when iconv does not know the code page.
 */
#include "platform/win1250.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace orv::platform {
namespace {

struct CodePage {
    // UTF-8 bytes of each Windows-1250 byte (1 to 3 bytes), and its length.
    std::array<std::array<char, 4>, 256> utf8{};
    std::array<unsigned char, 256> utf8Length{};
    std::array<char32_t, 256> codePoint{};
    // Code points 0x80 and above, sorted, with their bytes.
    std::array<std::pair<char32_t, unsigned char>, 128> upper{};

    CodePage()
    {
        iconv_t cd = iconv_open("UTF-32LE", "WINDOWS-1250");
        if (cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv: WINDOWS-1250 is not available");
        for (int b = 0; b < 256; ++b) {
            char in = static_cast<char>(b);
            std::array<unsigned char, 4> out{};
            char* inPtr = &in;
            size_t inLeft = 1;
            char* outPtr = reinterpret_cast<char*>(out.data());
            size_t outLeft = out.size();
            // Puts the converter back into its initial state, so a byte that failed leaves nothing
            // behind for the next one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char32_t cp = static_cast<char32_t>(b);  // unassigned: the C1 character of the same number
            // The result counts only when iconv reports no error and has filled all four bytes;
            // otherwise cp keeps the number of the byte. Byte 0xB9 comes out as 05 01 00 00,
            // lowest byte first, which is U+0105.
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) && outLeft == 0)
                cp = static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24));
            codePoint[b] = cp;
            utf8Length[b] = static_cast<unsigned char>(EncodeUtf8(cp, utf8[b].data()));
            if (b >= 0x80)
                upper[b - 0x80] = {cp, static_cast<unsigned char>(b)};
        }
        iconv_close(cd);
        // ByteOf searches by halving, so the order must be that of the code points; byte order
        // differs from it: 0xA5 is U+0104, but 0xA7 is U+00A7.
        std::sort(upper.begin(), upper.end());
    }

    // Writes one to three bytes without a terminator and returns their number. There is no
    // four-byte form, as the code page has no character above U+FFFF. U+20AC becomes E2 82 AC.
    static int EncodeUtf8(char32_t cp, char* out)
    {
        if (cp < 0x80) {
            out[0] = static_cast<char>(cp);
            return 1;
        }
        if (cp < 0x800) {
            out[0] = static_cast<char>(0xC0 | (cp >> 6));
            out[1] = static_cast<char>(0x80 | (cp & 0x3F));
            return 2;
        }
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }

    int ByteOf(char32_t cp) const
    {
        if (cp < 0x80)
            return static_cast<int>(cp);
        // Paired with byte 0, the key sorts before or level with an entry of the same code point,
        // so the search cannot step past it.
        auto it = std::lower_bound(upper.begin(), upper.end(), std::pair<char32_t, unsigned char>(cp, 0));
        if (it != upper.end() && it->first == cp)
            return it->second;
        return -1;
    }
};

const CodePage& Table()
{
    // If the constructor throws, the static stays unbuilt and the next call tries again.
    static const CodePage table;
    return table;
}

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when the
// bytes there are not a well-formed sequence.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& cp)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length;
    char32_t min;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // Checked before the loop reads ahead, so a sequence cut off by the end of the text gives 0.
    if (i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Refuses overlong forms, values above U+10FFFF and surrogates. C0 80 would decode to 0, below
    // the minimum 0x80 of two bytes. cp has been written by then, so it means something only when
    // the result is not 0.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

// The number of bytes below 0x80 from the position on.
size_t AsciiRun(std::string_view text, size_t from)
{
    size_t end = from;
    while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80)
        ++end;
    return end - from;
}

}  // namespace

std::string Win1250ToUtf8(std::string_view text)
{
    const CodePage& t = Table();
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (size_t i = 0; i < text.size();) {
        // A run of ASCII goes over as it is.
        const size_t run = AsciiRun(text, i);
        out.append(text.data() + i, run);
        i += run;
        if (i < text.size()) {
            const auto b = static_cast<unsigned char>(text[i++]);
            out.append(t.utf8[b].data(), t.utf8Length[b]);
        }
    }
    return out;
}

std::string Utf8ToWin1250(std::string_view text)
{
    const CodePage& t = Table();
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (const size_t run = AsciiRun(text, i); run > 0) {
            out.append(text.data() + i, run);
            i += run;
            continue;
        }
        char32_t cp = 0;
        const size_t length = DecodeUtf8(text, i, cp);
        if (length == 0) {
            out.push_back('?');
            ++i;
            continue;
        }
        const int b = t.ByteOf(cp);
        // A well-formed character without a byte gives a single '?', however many bytes it had.
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
        i += length;
    }
    return out;
}

char32_t Win1250CodePoint(unsigned char byte) { return Table().codePoint[byte]; }

int Win1250ByteOf(char32_t codePoint) { return Table().ByteOf(codePoint); }

std::filesystem::path Win1250ToPath(std::string_view text) { return std::filesystem::path(Win1250ToUtf8(text)); }

std::string PathToWin1250(const std::filesystem::path& path) { return Utf8ToWin1250(path.string()); }

}  // namespace orv::platform
