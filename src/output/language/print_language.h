#pragma once

// The language of a printout and the translation of the texts the print XML
// carries.  A kind's printout language is the first language of its current
// sheet ("pl" when it has none).  Foreign texts come from the dictionary
// "slownik.lst" in the print-templates folder: an ini text with one section
// per language code, Polish texts as keys and their translations as values.
// The dictionary is read at the first foreign translation and kept for the
// run; edits made to it later are seen after a restart.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace orv::store {
class TTextIniFile;
}

namespace orv::output {

class TArkuszeDokLista;

inline constexpr std::string_view kDictionaryFileName = "slownik.lst";
inline constexpr std::string_view kPolishLanguage = "pl";

class PrintLanguage {
public:
    PrintLanguage(TArkuszeDokLista& sheets, std::filesystem::path templatesFolder);
    ~PrintLanguage();
    PrintLanguage(const PrintLanguage&) = delete;
    PrintLanguage& operator=(const PrintLanguage&) = delete;

    // The first language of the kind's current sheet (the kind's entry and
    // standard sheet are made when missing); "pl" when it has none.
    std::string GetPrintLanguage(std::string_view kind);
    // The text itself for an empty or Polish language (the dictionary stays
    // closed); else its translation, or the text when the dictionary has
    // none.
    std::string TranslatePrintText(const std::string& text, std::string_view language);

    bool DictionaryOpen() const { return dictionary_ != nullptr; }

private:
    TArkuszeDokLista& sheets_;
    std::filesystem::path templatesFolder_;
    std::unique_ptr<store::TTextIniFile> dictionary_;
};

}  // namespace orv::output
