#pragma once

// The print part's answers to the settings windows: the printout languages
// of the print templates with the dictionary's translations (printed
// titles), and the settings' printouts (the shortcut list), which are shown
// in the preview until the output dialog takes them.

#include "app/lifecycle/temp_files.h"
#include "app/settings/printed_titles.h"
#include "app/settings/shortcuts_printout.h"
#include "output/documents/document_printout.h"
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

class PreviewPrintoutOutput : public app::PrintoutOutput {
public:
    PreviewPrintoutOutput(PrintoutViewer& viewer, std::filesystem::path templatesFolder);
    // The pages written are deleted.
    ~PreviewPrintoutOutput() override;

    void OutputPrintout(const app::PrintoutDocument& printout) override;

private:
    PrintoutViewer& viewer_;
    app::TempFiles files_;
};

}  // namespace orv::output
