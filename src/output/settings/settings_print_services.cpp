/*
 * Serves the settings windows from the print part. One class reloads the sheet lists to answer
 * which languages exist and translates through a dictionary object made on first use. The other
 * wraps a finished printout as a source, so that the output dialog can ask it for a page as it
 * would ask any other source.
 */
#include "output/settings/settings_print_services.h"

#include "app/session/session.h"

#include <fstream>

namespace orv::output {

TemplatePrintoutLanguages::TemplatePrintoutLanguages(app::Session& session) : session_(session) {}

TemplatePrintoutLanguages::~TemplatePrintoutLanguages() = default;

std::vector<std::string> TemplatePrintoutLanguages::Languages()
{
    // With the databases closed, the answer comes from whatever the list already holds.
    if (session_.DatabasesOpen())
        sheets_.Load(session_.Parametry());
    return sheets_.GetAllLanguages();
}

std::string TemplatePrintoutLanguages::Translate(const std::string& text, std::string_view language)
{
    // The templates folder is passed only here, at the first translation; later calls reuse the
    // object.
    if (!language_)
        language_ = std::make_unique<PrintLanguage>(sheets_, session_.Folders().Templates);
    return language_->TranslatePrintText(text, language);
}

namespace {

// A printout made beforehand: its page and print XML as they stand.
class MadePrintout : public PrintoutSource {
public:
    MadePrintout(OutputEntry& entry, const app::PrintoutDocument& printout) : entry_(entry), printout_(printout) {}

    std::filesystem::path RenderHtml(const PrintoutRender& render) override
    {
        const std::filesystem::path page = render.HtmlFile.empty() ? entry_.MakeTempFileName(".html") : render.HtmlFile;
        std::ofstream out(page, std::ios::binary | std::ios::trunc);
        // Finished as the renderer finishes its pages: with the program's
        // footer where the rules want it.
        const PrintFooterRules* footer = entry_.Services().Footer;
        // Without footer rules the page is written exactly as it was made.
        out << (footer ? AppendPrintFooter(printout_.Html, printout_.PrintKind, footer->State(), render.ForViewer)
                       : printout_.Html);
        // Closing flushes the buffer, so the test below also catches a write that fails only now;
        // a failed open shows there too.
        out.close();
        return out ? page : std::filesystem::path{};
    }
    std::string BuildXml(std::string_view, bool) override { return printout_.Xml; }
    std::string Title(std::string_view) const override { return printout_.Title; }
    bool HasOriginalCopyMark(std::string_view) const override { return false; }

private:
    OutputEntry& entry_;
    // Held by reference: the printout must outlive this object.
    const app::PrintoutDocument& printout_;
};

}  // namespace

void EntryPrintoutOutput::OutputPrintout(const app::PrintoutDocument& printout)
{
    MadePrintout source(entry_, printout);
    (void)entry_.OutputDocument(source, printout.PrintKind, printout.Title);
}

}  // namespace orv::output
