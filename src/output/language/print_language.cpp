/*
 * Takes a printout's language from its sheet and translates texts through a dictionary that is
 * held in a null pointer until the first foreign text asks for it.
 */
#include "output/language/print_language.h"

#include "output/sheets/print_sheets.h"
#include "store/text_ini_file.h"
#include "util/system/system_services.h"

namespace orv::output {

PrintLanguage::PrintLanguage(TArkuszeDokLista& sheets, std::filesystem::path templatesFolder)
    : sheets_(sheets), templatesFolder_(std::move(templatesFolder))
{}

// Defined here because unique_ptr needs the complete TTextIniFile to delete it.
PrintLanguage::~PrintLanguage() = default;

std::string PrintLanguage::GetPrintLanguage(std::string_view kind)
{
    const TArkusz* sheet = sheets_.GetCurrentSheet(kind);
    // An empty first entry counts as no language; front() may run only after the empty() test.
    if (sheet->Languages.empty() || sheet->Languages.front().empty())
        return std::string(kPolishLanguage);
    return sheet->Languages.front();
}

std::string PrintLanguage::TranslatePrintText(const std::string& text, std::string_view language)
{
    if (!util::IsNonPolishLanguage(language))
        return text;
    if (!dictionary_) {
        // Read only: the dictionary is never written back.
        auto dictionary = std::make_unique<store::TTextIniFile>(templatesFolder_ / kDictionaryFileName);
        dictionary_ = std::move(dictionary);
    }
    if (!dictionary_->ValueExists(language, text))
        return text;
    return dictionary_->ReadString(language, text, text);
}

}  // namespace orv::output
