/*
 * Converts Polish letters through one table whose rows hold a letter's code in each supported
 * encoding. Execute drives the work: UTF-8 input is first brought to Windows-1250, a byte map then
 * changes the code page and the line ends, and UTF-8 output is made from Windows-1250 last. The
 * table step therefore never has UTF-8 as its source or target there. The encodings, the text and
 * the line-end flag are held in the object and must be set before Execute, which overwrites the
 * text with its result.
 */
#include "util/text/code_page_converter.h"

#include <array>
#include <optional>

namespace orv::util {
namespace {

// One row per Polish letter, columns kWin, kLat, kMaz, kIso, kMac, then the
// two UTF-8 bytes.
struct Letter {
    // kLetters fills these members by position, so their order has to match its columns.
    unsigned char win, lat, maz, iso, mac, utf8a, utf8b;
};

constexpr std::array<Letter, 18> kLetters{{
    {165, 164, 143, 161, 132, 0xC4, 0x84},  // Ą
    {198, 143, 149, 198, 140, 0xC4, 0x86},  // Ć
    {202, 168, 144, 202, 162, 0xC4, 0x98},  // Ę
    {163, 157, 156, 163, 252, 0xC5, 0x81},  // Ł
    {209, 227, 165, 209, 193, 0xC5, 0x83},  // Ń
    {211, 224, 163, 211, 238, 0xC3, 0x93},  // Ó
    {140, 151, 152, 166, 229, 0xC5, 0x9A},  // Ś
    {143, 141, 160, 172, 143, 0xC5, 0xB9},  // Ź
    {175, 189, 161, 175, 251, 0xC5, 0xBB},  // Ż
    {185, 165, 134, 177, 136, 0xC4, 0x85},  // ą
    {230, 134, 141, 230, 141, 0xC4, 0x87},  // ć
    {234, 169, 145, 234, 171, 0xC4, 0x99},  // ę
    {179, 136, 146, 179, 184, 0xC5, 0x82},  // ł
    {241, 228, 164, 241, 196, 0xC5, 0x84},  // ń
    {243, 162, 162, 243, 151, 0xC3, 0xB3},  // ó
    {156, 152, 158, 182, 230, 0xC5, 0x9B},  // ś
    {159, 171, 166, 188, 144, 0xC5, 0xBA},  // ź
    {191, 190, 167, 191, 253, 0xC5, 0xBC},  // ż
}};

// Used on the way to UTF-8 only; Utf8ToWin copies the three bytes of a bullet unchanged.
constexpr unsigned char kBullet = 149;

// The letter's code in one encoding; none for the encodings without a table.
std::optional<unsigned char> Code(const Letter& l, TKody kod)
{
    // Chosen by name, not by index, because the table has kIso before kMac and TKody has them the
    // other way round.
    switch (kod) {
    case TKody::kWin: return l.win;
    case TKody::kLat: return l.lat;
    case TKody::kMaz: return l.maz;
    case TKody::kIso: return l.iso;
    case TKody::kMac: return l.mac;
    default: return std::nullopt;
    }
}

}  // namespace

void TKonwerter::Execute()
{
    if (text_.empty() || kodowIn_ == kodowOut_)
        return;
    // UTF-8 has no single-byte column in Code, so the table step aims at Windows-1250 and
    // WinToUtf8 finishes the work.
    const TKody to = kodowOut_ == TKody::kUtf8 ? TKody::kWin : kodowOut_;
    if (kodowIn_ == TKody::kUtf8)
        text_ = ConvertTables(Utf8ToWin(text_), TKody::kWin, to);
    else
        text_ = ConvertTables(text_, kodowIn_, to);
    if (kodowOut_ == TKody::kUtf8)
        text_ = WinToUtf8(text_);
}

std::string TKonwerter::ConvertTables(const std::string& s, TKody from, TKody to) const
{
    // Execute gets here when UTF-8 is paired with Windows-1250, so the line ends of such a text
    // stay as they are even with crlf_ set.
    if (from == to)
        return s;
    // Starts as the identity, which keeps bytes outside the table. Going through a map converts
    // each byte once: for DOS 852 "ą" goes from 185 to 165, and 165 is itself "Ą" in Windows-1250,
    // so replacing letter after letter could convert a result again.
    std::array<unsigned char, 256> map{};
    for (int b = 0; b < 256; ++b)
        map[b] = static_cast<unsigned char>(b);
    for (const Letter& l : kLetters) {
        const auto f = Code(l, from);
        const auto t = Code(l, to);
        if (f && t)
            map[*f] = *t;
    }
    std::string out = s;
    for (char& c : out)
        c = static_cast<char>(map[static_cast<unsigned char>(c)]);
    return crlf_ ? ConvertLineEnds(out) : out;
}

std::string TKonwerter::ConvertLineEnds(const std::string& s) const
{
    // First matching rule only; each character is looked at once.
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    // kIso stands for LF, kMac for CR and every other encoding for CR LF. The two direct pairs
    // come first because the later branches look at one side only and would add or drop a byte
    // instead of exchanging it.
    if (kodowIn_ == TKody::kIso && kodowOut_ == TKody::kMac) {
        for (char c : s)
            out.push_back(c == '\n' ? '\r' : c);
    } else if (kodowIn_ == TKody::kMac && kodowOut_ == TKody::kIso) {
        for (char c : s)
            out.push_back(c == '\r' ? '\n' : c);
    } else if (kodowIn_ == TKody::kMac) {
        for (size_t i = 0; i < s.size(); ++i) {
            out.push_back(s[i]);
            // Only a CR without its LF is completed, so "a\rb\r\n" becomes "a\r\nb\r\n" and no
            // pair is doubled.
            if (s[i] == '\r' && (i + 1 >= s.size() || s[i + 1] != '\n'))
                out.push_back('\n');
        }
    } else if (kodowIn_ == TKody::kIso) {
        for (size_t i = 0; i < s.size(); ++i) {
            // Looks back into the input, not into out, so an LF that already follows a CR gets no
            // second one.
            if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r'))
                out.push_back('\r');
            out.push_back(s[i]);
        }
    } else if (kodowOut_ == TKody::kIso) {
        // The input is taken as CR LF, so dropping each CR leaves the LF; a CR standing alone is
        // dropped too.
        for (char c : s)
            if (c != '\r')
                out.push_back(c);
    } else if (kodowOut_ == TKody::kMac) {
        for (char c : s)
            if (c != '\n')
                out.push_back(c);
    } else {
        return s;
    }
    return out;
}

std::string TKonwerter::Utf8ToWin(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // The last byte cannot begin a pair and is copied as it is.
        if (i + 1 < s.size()) {
            const auto a = static_cast<unsigned char>(s[i]);
            const auto b = static_cast<unsigned char>(s[i + 1]);
            const Letter* hit = nullptr;
            for (const Letter& l : kLetters)
                if (l.utf8a == a && l.utf8b == b) {
                    hit = &l;
                    break;
                }
            if (hit != nullptr) {
                out.push_back(static_cast<char>(hit->win));
                // Skips the second byte of the pair; the loop's own step skips the first.
                ++i;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

std::string TKonwerter::WinToUtf8(const std::string& s)
{
    std::string out;
    out.reserve(s.size() + s.size() / 4);
    for (char c : s) {
        // Where char is signed, "ą" (185) would be negative and match no row.
        const auto b = static_cast<unsigned char>(c);
        const Letter* hit = nullptr;
        for (const Letter& l : kLetters)
            if (l.win == b) {
                hit = &l;
                break;
            }
        if (hit != nullptr) {
            out.push_back(static_cast<char>(hit->utf8a));
            out.push_back(static_cast<char>(hit->utf8b));
        } else if (b == kBullet) {
            out.append("\xE2\x80\xA2");
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace orv::util
