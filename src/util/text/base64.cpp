/*
 * Translates bytes to Base64 and back, three bytes against four characters through one 24-bit
 * number. Encoding indexes the alphabet and decoding uses a reverse table built from it, so both
 * directions follow the same string.
 */
#include "util/text/base64.h"

#include "platform/win1250.h"
#include "util/errors.h"

#include <array>
#include <cstdint>

namespace orv::util {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of each Base64 character, -1 for the others.
const std::array<int, 256>& Values()
{
    static const std::array<int, 256> values = [] {
        std::array<int, 256> v{};
        v.fill(-1);
        // Stops at 64 so that the closing zero byte of kAlphabet is not entered as a character.
        for (int i = 0; i < 64; ++i)
            v[static_cast<unsigned char>(kAlphabet[i])] = i;
        return v;
    }();
    return values;
}

[[noreturn]] void NotBase64()
{
    using namespace orv::literals;
    throw ConvertError("Nieprawidłowy tekst Base64"_w);
}

}  // namespace

std::string Base64Encode(std::string_view bytes)
{
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16 |
                                static_cast<unsigned char>(bytes[i + 1]) << 8 |
                                static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += kAlphabet[n >> 6 & 63];
        out += kAlphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left and the missing ones count as zero bits: "A" (0x41) gives the
        // indexes 16 and 16, so "QQ==".
        std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]) << 16);
        if (rest == 2)
            n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += rest == 2 ? kAlphabet[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Base64Decode(std::string_view text)
{
    // An empty text passes and decodes to an empty one.
    if (text.size() % 4 != 0)
        NotBase64();
    const std::array<int, 256>& values = Values();
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding is recognised only at the end of the last group. A "=" anywhere else keeps its
        // table value of -1 and raises the error below.
        const int pad = last ? (text[i + 3] == '=' ? (text[i + 2] == '=' ? 2 : 1) : 0) : 0;
        std::uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            int v = values[static_cast<unsigned char>(text[i + k])];
            // Padded places become zero bits before the table value is judged, since "=" itself
            // has the value -1.
            if (k >= 4 - static_cast<size_t>(pad))
                v = 0;
            else if (v < 0)
                NotBase64();
            n = n << 6 | static_cast<std::uint32_t>(v);
        }
        // The first byte is there in every group, the other two only without padding: "QQ==" gives
        // n = 0x410000 and the single byte 0x41.
        out += static_cast<char>(n >> 16 & 0xFF);
        if (pad < 2)
            out += static_cast<char>(n >> 8 & 0xFF);
        if (pad < 1)
            out += static_cast<char>(n & 0xFF);
    }
    return out;
}

}  // namespace orv::util
