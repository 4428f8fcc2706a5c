#pragma once

// Windows-1250 <-> UTF-8 for the whole code page.
//
// All text inside the program is Windows-1250 bytes in std::string; these
// routines convert it at the edges: file-system paths, XML/JSON/HTTP, and (via
// the Qt helpers of the control kit) windows.  The table is taken once from
// the C library's iconv, so it is the standard code page, not a hand-made one.
//
// Bytes Windows-1250 leaves unassigned (0x81, 0x83, 0x88, 0x90, 0x98) map to
// the C1 control characters with the same number (U+0081, U+0083, U+0088,
// U+0090, U+0098), as the WHATWG Encoding Standard does, and back again.  So
// every byte string survives Win1250 -> UTF-8 -> Win1250 unchanged; this
// matters because 0x98 occurs in escaped packed record strings.
//
// UTF-8 -> Windows-1250: a character the code page has no byte for becomes
// '?'; so does every byte of a malformed UTF-8 sequence.

#include <filesystem>
#include <string>
#include <string_view>

namespace orv::platform {

std::string Win1250ToUtf8(std::string_view text);
std::string Utf8ToWin1250(std::string_view text);

// The Unicode code point of one Windows-1250 byte (see above for the
// unassigned ones), and the byte of a code point (-1 when there is none).
char32_t Win1250CodePoint(unsigned char byte);
int Win1250ByteOf(char32_t codePoint);

// A file-system path from Windows-1250 text and back.  The text is taken as
// it stands: translating a stored Windows path separator is the reader's job.
std::filesystem::path Win1250ToPath(std::string_view text);
std::string PathToWin1250(const std::filesystem::path& path);

}  // namespace orv::platform

namespace orv::literals {

// "Nie można otworzyć pliku"_w: a Windows-1250 string from a UTF-8 literal in
// the source.  Every Polish text the program shows is written this way.
inline std::string operator""_w(const char* text, std::size_t length)
{
    return orv::platform::Utf8ToWin1250(std::string_view(text, length));
}

}  // namespace orv::literals
