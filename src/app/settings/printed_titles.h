#pragma once

// The printed titles of documents: the heading a printout of a kind gives
// (in the printout language, the full or the short form) and the user's own
// title in its place, kept in section "titles" of the company settings
// store under the language code, the kind's code and, for the short form,
// "short" ("pl1short").  A title equal to the printed heading leaves no key.

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace orv::app {

// What the titles ask of the print part of the program.
class PrintoutLanguages {
public:
    virtual ~PrintoutLanguages() = default;
    // The ISO 639 codes of the languages the print templates support.
    virtual std::vector<std::string> Languages() = 0;
    // The Polish text in the language; the text itself when it has no
    // translation.
    virtual std::string Translate(const std::string& text, std::string_view language) = 0;
};

inline constexpr std::string_view kTitlesSection = "titles";
inline constexpr std::string_view kPolishTitles = "pl";

// One title the user may change.
struct PrintedTitle {
    model::SectionCode Kind;
    bool Short = false;
    // The kind that must be on for the title to be edited.
    model::SectionCode Needs;
};

// The titles in their order: invoice, its short form, export invoice, EU
// invoice, pro forma, correction (while invoices are on), advance invoice.
const std::vector<PrintedTitle>& PrintedTitles();

std::string TitleKey(std::string_view language, const PrintedTitle& title);

// The languages offered: those of the templates, Polish first (also when
// no template names it); only Polish without the print part.
std::vector<std::string> TitleLanguages(PrintoutLanguages* languages);

// The heading a printout gives without an own title.
std::string DefaultTitle(const PrintedTitle& title, std::string_view language, PrintoutLanguages* languages);

// The title in force: the own title, else the printed heading.
std::string ReadTitle(store::TBiggerIniFile& settings, std::string_view language, const PrintedTitle& title,
                      PrintoutLanguages* languages);
// Stores the title; the printed heading removes the key.
void WriteTitle(store::TBiggerIniFile& settings, std::string_view language, const PrintedTitle& title,
                const std::string& text, PrintoutLanguages* languages);

// The name of a language for the list ("polski", "angielski"); the code
// itself for one without a name here.
std::string LanguageName(std::string_view code);

}  // namespace orv::app
