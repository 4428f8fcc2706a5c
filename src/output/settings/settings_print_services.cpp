#include "output/settings/settings_print_services.h"

#include "app/session/session.h"

#include <fstream>

namespace orv::output {

TemplatePrintoutLanguages::TemplatePrintoutLanguages(app::Session& session) : session_(session) {}

TemplatePrintoutLanguages::~TemplatePrintoutLanguages() = default;

std::vector<std::string> TemplatePrintoutLanguages::Languages()
{
    if (session_.DatabasesOpen())
        sheets_.Load(session_.Parametry());
    return sheets_.GetAllLanguages();
}

std::string TemplatePrintoutLanguages::Translate(const std::string& text, std::string_view language)
{
    if (!language_)
        language_ = std::make_unique<PrintLanguage>(sheets_, session_.Folders().Templates);
    return language_->TranslatePrintText(text, language);
}

PreviewPrintoutOutput::PreviewPrintoutOutput(PrintoutViewer& viewer, std::filesystem::path templatesFolder)
    : viewer_(viewer), files_(app::TempFiles::UserTempFolder(), std::move(templatesFolder))
{}

PreviewPrintoutOutput::~PreviewPrintoutOutput() { files_.DeleteRecorded(); }

void PreviewPrintoutOutput::OutputPrintout(const app::PrintoutDocument& printout)
{
    const std::filesystem::path page = files_.MakeTempFileName(".html");
    {
        std::ofstream out(page, std::ios::binary | std::ios::trunc);
        out << printout.Html;
    }
    viewer_.ShowPrintout(page, printout.Title);
}

}  // namespace orv::output
