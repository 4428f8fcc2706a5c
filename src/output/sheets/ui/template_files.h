#pragma once

// The file work of the print-template editor, apart from its window: the
// code page 852 of the text templates shown as Unicode, the writing of a
// template through a temporary file, the exchange of the "utils" and
// "mojafirma" sheet files, the text template filled with sample values for
// its preview and the desktop file of that preview.

#include <QDateTime>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::output::ui {

// Code page 852 bytes as Unicode text: every byte its character, control
// bytes as they are; CR LF and lone CR become line feeds.
QString Cp852ToText(std::string_view bytes);
// Text back to code page 852 bytes: line feeds become CR LF; a character
// that code page 852 lacks is taken as its Windows-1250 byte (the byte
// keeps its code, as the code-page converter keeps every byte it does not
// know), else "?".
std::string TextToCp852(const QString& text);
// Typed text as the characters of code page 852 it will be stored as
// (TextToCp852 and back): "ł" stays "ł" (0x88), "€" becomes "Ç" (0x80).
QString TypedAsCp852(const QString& text);

// Writes the bytes to the file through a new file beside it that is renamed
// over it, so a failed write leaves the old file whole.  A file without
// write permission is not replaced.  True when written.
[[nodiscard]] bool WriteTemplateFile(const std::filesystem::path& file, std::string_view bytes);

// Exchanges the contents of two files of one folder by renames: atomically
// where the file system can, else through a new unique name in that folder
// (never a fixed one), put back when a later rename fails.  True when
// exchanged; false with both files as they were.
[[nodiscard]] bool ExchangeFiles(const std::filesystem::path& first, const std::filesystem::path& second);

// The sample values of the text template's preview.
struct TextPreviewParts {
    // The template (code page 852 bytes).
    std::string Template;
    // The footer's text (Windows-1250), "%" already replaced by the title.
    std::string Footer;
    // Fills the own company's tags of the Mazovia text; null: left as they are.
    std::function<void(std::string& mazoviaText)> OwnCompany = {};
};
// The template with the footer appended, turned into the Mazovia code page
// and filled with the fixed sample values, still in markup (printer tags not
// yet turned into codes).
std::string BuildTextPreview(const TextPreviewParts& parts);

// The desktop file of a text preview: folder / (template file name +
// "_podglad_" + the time as "yyyy-mm-dd_hh-nn-ss" + ".txt").
std::filesystem::path TextPreviewFileName(const std::filesystem::path& desktop, std::string_view templateFile,
                                          const QDateTime& now);
// Writes the markup (as it stands) to the desktop file of now; nothing when
// such a file exists already.  The file written, or nothing.
[[nodiscard]] std::optional<std::filesystem::path> WriteTextPreviewFile(const std::filesystem::path& desktop,
                                                                        std::string_view templateFile,
                                                                        const QDateTime& now, std::string_view markup);

// The languages of a sheet after its languages menu closed: the sheet's
// languages still checked in their order, then those newly checked in the
// menu's order, then a new language typed in (once).
struct LanguageEntry {
    std::string Language;
    bool Checked = false;
};
std::vector<std::string> ChosenLanguages(const std::vector<std::string>& sheetLanguages,
                                         const std::vector<LanguageEntry>& menu,
                                         const std::optional<std::string>& added);

// The sample XML of a kind in the folder of the samples: kind + ".xml";
// "faktura.xml" for "utils" and "mojafirma", whose sheets are parts of the
// invoice's sheet.
std::filesystem::path SampleXmlFile(const std::filesystem::path& sampleFolder, std::string_view kind);
// Whether the kind's single file carries the sheet chosen ("utils",
// "mojafirma").
bool IsSharedSheetKind(std::string_view kind);

}  // namespace orv::output::ui
