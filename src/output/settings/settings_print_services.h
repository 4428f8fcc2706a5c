#pragma once

// The print part's answers to the settings windows: the printout languages
// of the print templates with the dictionary's translations (printed
// titles), and the settings' printouts (the shortcut list) handed to the
// output dialog.

#include "app/settings/printed_titles.h"
#include "app/settings/shortcuts_printout.h"
#include "output/dispatch/output_entry.h"
#include "output/language/print_language.h"
#include "output/sheets/print_sheets.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::app {
class Session;
}

namespace orv::output {

class TemplatePrintoutLanguages : public app::PrintoutLanguages {
public:
    // The sheets are read from the session's common store when asked.
    explicit TemplatePrintoutLanguages(app::Session& session);
    ~TemplatePrintoutLanguages() override;

    std::vector<std::string> Languages() override;
    std::string Translate(const std::string& text, std::string_view language) override;

private:
    app::Session& session_;
    TArkuszeDokLista sheets_;
    // Opened at the first translation; the dictionary is kept for the run.
    std::unique_ptr<PrintLanguage> language_;
};

// The settings' printouts through the output dialog: print, preview, save,
// e-mail or FTP, as every printout of the program.
class EntryPrintoutOutput : public app::PrintoutOutput {
public:
    explicit EntryPrintoutOutput(OutputEntry& entry) : entry_(entry) {}

    void OutputPrintout(const app::PrintoutDocument& printout) override;

private:
    OutputEntry& entry_;
};

}  // namespace orv::output
