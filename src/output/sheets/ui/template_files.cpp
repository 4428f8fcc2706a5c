/*
 * Converts text templates between their code page 852 bytes and editor text, writes and swaps
 * template files, and builds the sample printout of a text template. Line ends are a single line
 * feed in the editor and CR LF in the bytes. The preview changes code page first, then has its
 * tags filled with sample values, and is stored under a name stamped with the time. The remaining
 * functions settle a sheet's language list and the sample XML that belongs to a kind.
 */
#include "output/sheets/ui/template_files.h"

#include "platform/win1250.h"
#include "util/files/files.h"
#include "util/text/code_page_converter.h"
#include "util/text/text_printer_template.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace orv::literals;

namespace orv::output::ui {

namespace {

// The upper half of code page 852 in Unicode.
constexpr std::array<char16_t, 128> kCp852Upper = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7,  // 80
    0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE, 0x0179, 0x00C4, 0x0106,  // 88
    0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A,  // 90
    0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D, 0x017E,  // A0
    0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x011A,  // B0
    0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8
    0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE,  // D0
    0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x0162, 0x016E, 0x2580,  // D8
    0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161,  // E0
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4,  // E8
    0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0,  // F8
};

// Bytes below 0x80 are the same in Unicode; the rest index the table from 0 (0x80) to 127 (0xFF),
// so no byte falls outside it.
char16_t Cp852Char(unsigned char byte) { return byte < 0x80 ? char16_t(byte) : kCp852Upper[byte - 0x80]; }

// The code page 852 byte of a character; -1 when the page lacks it.
int Cp852ByteOf(char16_t character)
{
    if (character < 0x80)
        return character;
    for (std::size_t i = 0; i < kCp852Upper.size(); ++i) {
        if (kCp852Upper[i] == character)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

// Tries code page 852 first, then Windows-1250, and falls back to a question mark, so a character
// is never dropped. The euro sign, for one, is not in 852 and takes its Windows-1250 byte 0x80.
int StoredByteOf(char32_t character)
{
    // Without this test the cast would cut off the high bits: U+10041 would become 0x41 and be
    // stored as the letter A.
    if (character <= 0xFFFF) {
        const int byte = Cp852ByteOf(static_cast<char16_t>(character));
        if (byte >= 0)
            return byte;
    }
    const int win = platform::Win1250ByteOf(character);
    return win >= 0 ? win : '?';
}

bool IsWritableOrMissing(const fs::path& file)
{
    std::error_code error;
    // A failed check also returns false here, so the file counts as missing and the write itself
    // decides.
    if (!fs::exists(file, error))
        return true;
    return ::access(file.c_str(), W_OK) == 0;
}

// A name in the folder of the file that nothing exists under.
fs::path UniqueNameBeside(const fs::path& file)
{
    std::random_device device;
    std::uniform_int_distribution<int> letter(0, 35);
    for (;;) {
        std::string suffix = ".";
        for (int i = 0; i < 8; ++i) {
            const int value = letter(device);
            // Values 0 to 9 give digits and 10 to 35 give letters: 3 becomes '3', 12 becomes 'c'.
            suffix += static_cast<char>(value < 10 ? '0' + value : 'a' + value - 10);
        }
        fs::path candidate = file;
        // The suffix goes after the whole name, so the candidate stays in the same folder and a
        // rename to it does not cross file systems.
        candidate += suffix;
        std::error_code error;
        if (!fs::exists(candidate, error) && !error)
            return candidate;
    }
}

bool Rename(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    fs::rename(from, to, error);
    return !error;
}

// Sample values come in as Windows-1250 and are converted here, because the text they go into is
// already Mazovia.
void Fill(std::string& text, std::string_view tag, std::string_view win1250Value, bool alignRight = false,
          bool wrap = false)
{
    util::FillFixedWidthField(tag, util::ConvertToMazovia(win1250Value), text,
                              {.AlignRight = alignRight, .Wrap = wrap});
}

void FillPosition(std::string& line)
{
    Fill(line, "<lp d=", "1", true);
    Fill(line, "<towar d=", "Konserwa turystyczna 300g", false, true);
    Fill(line, "<sww d=", "23-16");
    Fill(line, "<jm d=", "szt");
    Fill(line, "<rab d=", "0,00", true);
    Fill(line, "<ilosc d=", "10,00", true);
    Fill(line, "<netto d=", "1,00", true);
    Fill(line, "<wnetto d=", "10,00", true);
    Fill(line, "<vat d=", "7  ");
    Fill(line, "<wvat d=", "0,70", true);
    Fill(line, "<brutto d=", "10,70", true);
    util::ResolveIfBlocks("<if rab=", line, 0);
}

}  // namespace

// CR LF, a lone CR and a lone LF each become one line feed: "A\r\nB\rC" gives three lines.
// TextToCp852 writes CR LF for each of them, so a file with mixed line ends comes back uniform.
QString Cp852ToText(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\r') {
            text += QChar(u'\n');
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            continue;
        }
        text += QChar(Cp852Char(byte));
    }
    return text;
}

std::string TextToCp852(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    // Going through UCS-4 makes a surrogate pair one character, so it yields one byte and not two.
    for (const char32_t character : text.toUcs4()) {
        // Both forms occur: the line feed in ordinary strings, U+2029 in the raw text of a
        // document.
        if (character == u'\n' || character == 0x2029) {
            bytes += "\r\n";
            continue;
        }
        bytes += static_cast<char>(StoredByteOf(character));
    }
    return bytes;
}

// Takes each character to its stored byte and back, so the editor shows at once what the file will
// hold. An emoji, for instance, turns into a question mark while typing, not after the next load.
QString TypedAsCp852(const QString& text)
{
    QString result;
    for (const char32_t character : text.toUcs4()) {
        if (character == u'\n' || character == u'\r' || character == 0x2029) {
            result += QChar(u'\n');
            continue;
        }
        result += QChar(Cp852Char(static_cast<unsigned char>(StoredByteOf(character))));
    }
    return result;
}

bool WriteTemplateFile(const fs::path& file, std::string_view bytes)
{
    // An existing file without write permission is refused before the writer is called, so its
    // content stays as it was.
    if (!IsWritableOrMissing(file))
        return false;
    return util::TryWriteStringToFile(bytes, file);
}

bool ExchangeFiles(const fs::path& first, const fs::path& second)
{
#ifdef RENAME_EXCHANGE
    // The kernel swaps the two names in one atomic step, so neither is missing at any moment. Both
    // files must exist.
    if (::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0)
        return true;
    // Only these two errors mean that the exchange is unsupported, by the file system or by the
    // kernel; others, such as a missing file, are final and skip the fallback.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    // The fallback takes three renames: first is parked, second moves to first, the parked file
    // moves to second. Each target name is free by the time it is used.
    const fs::path parked = UniqueNameBeside(first);
    if (!Rename(first, parked))
        return false;
    if (!Rename(second, first)) {
        (void)Rename(parked, first);
        return false;
    }
    // On failure the steps are undone in reverse: first now holds the content of second and has to
    // go back before the parked file can return to its own name.
    if (!Rename(parked, second)) {
        (void)Rename(first, second);
        (void)Rename(parked, first);
        return false;
    }
    return true;
}

std::string BuildTextPreview(const TextPreviewParts& parts)
{
    std::string text = parts.Template;
    // One final line end is dropped so that the footer continues the last line instead of starting
    // a new one.
    if (text.ends_with("\r\n"))
        text.resize(text.size() - 2);
    // Code page 852 to Mazovia, both DOS pages: the line ends stay CR LF.
    util::TKonwerter converter;
    converter.SetKodowIn(util::TKody::kLat);
    converter.SetKodowOut(util::TKody::kMaz);
    text = converter.ConvertTables(text, util::TKody::kLat, util::TKody::kMaz);
    // The footer is converted from Windows-1250 on its own, so it may join only after the template
    // has left code page 852. Joining before the fills lets its tags be filled too.
    text += util::ConvertToMazovia(parts.Footer);

    Fill(text, "<datas d=", "19-10-2000");
    Fill(text, "<spzapl d=", "gotówką"_w);
    Fill(text, "<termin d=", "2-11-2000");
    Fill(text, "<strans d=", "Własny sprzedawcy"_w);
    // Builds fifteen tags, five rates by three amounts, such as "<23vat d=".
    for (const std::string_view rate : {"zw", "23", "8", "5", "0"}) {
        for (const std::string_view part : {"netto", "vat", "brutto"})
            Fill(text, "<" + std::string(rate) + std::string(part) + " d=", "1,00", true);
    }
    Fill(text, "<rvat d=", "1,00", true);
    Fill(text, "<slownie d=", "dwieście sześćdziesiąt osiem złotych"_w);
    Fill(text, "<dozapl d=", "268,16", true);
    Fill(text, "<miejsce d=", "Łódź"_w);
    Fill(text, "<data d=", "19-10-2000");
    Fill(text, "<nr d=", "484/10/2000");
    Fill(text, "<wystawil d=", "Anna Nowak");
    Fill(text, "<uwagi d=", "Dziękujemy, Zapraszamy!"_w);
    Fill(text, "<rnetto d=", "1,00", true);

    std::string block;
    int start = 0;
    // The item block is cut out, filled as one sample line and put back in its place; a template
    // without the block is left as it is.
    if (util::CutTaggedBlock(text, "<pozycja>", "</pozycja>", block, start)) {
        FillPosition(block);
        // The start counts from 1, so a block at the very beginning has start 1 and goes in at
        // index 0.
        text.insert(static_cast<std::size_t>(start - 1), block);
    }
    util::ResolveIfBlocks("<if rab=", text, 0);

    // The own company's data goes in first; the sample values below are for the company tags still
    // in the text after it.
    if (parts.OwnCompany)
        parts.OwnCompany(text);
    Fill(text, "<onazwa d=", "Firma S.A.");
    Fill(text, "<oul d=", "Średnia 5"_w);
    Fill(text, "<okod d=", "97-520");
    Fill(text, "<omiasto d=", "Łódź"_w);
    Fill(text, "<onip d=", "726-001-01-01");
    Fill(text, "<ooznaczenia d=", "");
    return text;
}

fs::path TextPreviewFileName(const fs::path& desktop, std::string_view templateFile, const QDateTime& now)
{
    const std::string stamp = now.toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss")).toStdString();
    // The stamp is added to the full file name, extension included: "a.txt" gives
    // "a.txt_podglad_", the stamp and ".txt". It is exact to the second, so two previews within
    // one second get the same name.
    return desktop / platform::Win1250ToPath(std::string(templateFile) + "_podglad_" + stamp + ".txt");
}

std::optional<fs::path> WriteTextPreviewFile(const fs::path& desktop, std::string_view templateFile,
                                             const QDateTime& now, std::string_view markup)
{
    const fs::path file = TextPreviewFileName(desktop, templateFile, now);
    // O_EXCL: a file of the same second already there is never replaced.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::nullopt;
    std::size_t written = 0;
    while (written < markup.size()) {
        // A write may take only part of the data, so the loop goes on from what was written. An
        // interrupted call is repeated; any other failure leaves written short, which the check
        // after the loop catches.
        const ssize_t step = ::write(fd, markup.data() + written, markup.size() - written);
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            break;
        written += static_cast<std::size_t>(step);
    }
    // Closing comes before the check because some file systems report a failed write only at this
    // point.
    const bool closed = ::close(fd) == 0;
    if (written < markup.size() || !closed) {
        std::error_code error;
        // The exclusive open proves that this call created the file, so removing the partial copy
        // cannot delete an older preview.
        fs::remove(file, error);
        return std::nullopt;
    }
    return file;
}

// Languages the sheet already has keep their order, newly checked ones follow in menu order and
// the added one comes last. With PL and EN on the sheet, EN and DE checked and FR added, the
// result is EN, DE, FR. A sheet language that is missing from the menu counts as unchecked and is
// dropped.
std::vector<std::string> ChosenLanguages(const std::vector<std::string>& sheetLanguages,
                                         const std::vector<LanguageEntry>& menu,
                                         const std::optional<std::string>& added)
{
    const auto checked = [&](const std::string& language) {
        return std::any_of(menu.begin(), menu.end(),
                           [&](const LanguageEntry& entry) { return entry.Checked && entry.Language == language; });
    };
    // Skips empty names and repeats, so a language already taken from the sheet is not listed
    // again by the menu pass.
    const auto append = [](std::vector<std::string>& list, const std::string& language) {
        if (!language.empty() && std::find(list.begin(), list.end(), language) == list.end())
            list.push_back(language);
    };
    std::vector<std::string> languages;
    for (const std::string& language : sheetLanguages) {
        if (checked(language))
            append(languages, language);
    }
    for (const LanguageEntry& entry : menu) {
        if (entry.Checked)
            append(languages, entry.Language);
    }
    if (added)
        append(languages, *added);
    return languages;
}

fs::path SampleXmlFile(const fs::path& sampleFolder, std::string_view kind)
{
    // The two shared kinds are previewed on the invoice sample instead of one named after them.
    // Whether the file exists is not checked here.
    if (IsSharedSheetKind(kind))
        return sampleFolder / "faktura.xml";
    return sampleFolder / platform::Win1250ToPath(std::string(kind) + ".xml");
}

// The match is exact, including case.
bool IsSharedSheetKind(std::string_view kind) { return kind == "utils" || kind == "mojafirma"; }

}  // namespace orv::output::ui
