/*
 * Works out which title a document kind prints under, combining the user's own text with the
 * heading the program would give. ReadTitle and WriteTitle share one key, from TitleKey, and one
 * default, from DefaultTitle, which is computed anew on each call. A title that was not changed
 * therefore has no stored text and follows the heading and its translation. The print part may be
 * null, in which case headings stay untranslated and Polish is the one language offered.
 */
#include "app/settings/printed_titles.h"

#include "app/kinds/kind_maps.h"
#include "model/document_kinds.h"
#include "platform/win1250.h"

#include <algorithm>
#include <array>
#include <utility>

namespace orv::app {

using model::SectionCode;

namespace {

// The kind texts as a printout outside any open document sees them,
// translated by the print part.
class TitleContext : public KindContext {
public:
    explicit TitleContext(PrintoutLanguages* languages) : languages_(languages) {}
    std::string TranslatePrintText(const std::string& text, std::string_view language) const override
    {
        // The pointer is borrowed and may be null; the text then passes through unchanged.
        return languages_ ? languages_->Translate(text, language) : text;
    }

private:
    PrintoutLanguages* languages_;
};

}  // namespace

const std::vector<PrintedTitle>& PrintedTitles()
{
    // Kind and Short together form the key, so no two rows may share both. The correction is the
    // row whose Needs differs from its Kind.
    static const std::vector<PrintedTitle> titles = {
        {SectionCode::kSalesInvoice, false, SectionCode::kSalesInvoice},
        {SectionCode::kSalesInvoice, true, SectionCode::kSalesInvoice},
        {SectionCode::kExportInvoice, false, SectionCode::kExportInvoice},
        {SectionCode::kEuInvoice, false, SectionCode::kEuInvoice},
        {SectionCode::kProforma, false, SectionCode::kProforma},
        {SectionCode::kCorrection, false, SectionCode::kSalesInvoice},
        {SectionCode::kAdvanceInvoice, false, SectionCode::kAdvanceInvoice},
    };
    return titles;
}

std::string TitleKey(std::string_view language, const PrintedTitle& title)
{
    return std::string(language) + model::DocumentKindKey(title.Kind) + (title.Short ? "short" : "");
}

std::vector<std::string> TitleLanguages(PrintoutLanguages* languages)
{
    std::vector<std::string> codes = {std::string(kPolishTitles)};
    if (!languages)
        return codes;
    // Languages() returns its own vector, so the codes can be moved out of it. Empty and repeated
    // codes are dropped: "en", "pl", "", "en" ends as "pl", "en".
    for (std::string& code : languages->Languages())
        if (!code.empty() && std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(std::move(code));
    return codes;
}

std::string DefaultTitle(const PrintedTitle& title, std::string_view language, PrintoutLanguages* languages)
{
    TitleContext context(languages);
    // No document is open here, so the heading is asked for by kind alone, as the name without
    // document data.
    return GetDocumentHeading(
        title.Kind, {}, context,
        {.NameOnly = true, .ForPrint = true, .Short = title.Short, .Language = std::string(language), .AsIs = true});
}

std::string ReadTitle(store::TBiggerIniFile& settings, std::string_view language, const PrintedTitle& title,
                      PrintoutLanguages* languages)
{
    return settings.ReadString(kTitlesSection, TitleKey(language, title), DefaultTitle(title, language, languages));
}

void WriteTitle(store::TBiggerIniFile& settings, std::string_view language, const PrintedTitle& title,
                const std::string& text, PrintoutLanguages* languages)
{
    // The default must be computed with the same language and print part as in ReadTitle;
    // otherwise a text equal to the heading would be stored as the user's own.
    settings.WriteStringDefault(kTitlesSection, TitleKey(language, title), text,
                                DefaultTitle(title, language, languages));
}

std::string LanguageName(std::string_view code)
{
    static const std::array<std::pair<std::string_view, const char*>, 16> names = {{
        {"pl", "polski"},
        {"en", "angielski"},
        {"de", "niemiecki"},
        {"fr", "francuski"},
        {"es", "hiszpański"},
        {"it", "włoski"},
        {"ru", "rosyjski"},
        {"uk", "ukraiński"},
        {"cs", "czeski"},
        {"sk", "słowacki"},
        {"lt", "litewski"},
        {"lv", "łotewski"},
        {"et", "estoński"},
        {"hu", "węgierski"},
        {"nl", "niderlandzki"},
        {"sv", "szwedzki"},
    }};
    // The match is exact, so "EN" would come back as "EN". The names are UTF-8 literals and are
    // converted to Windows-1250 before they are returned.
    for (const auto& [known, name] : names)
        if (known == code)
            return platform::Utf8ToWin1250(name);
    return std::string(code);
}

}  // namespace orv::app
