/*
 * Runs a print job item by item: the handler fills a page, WebEngine and qpdf make its PDF, the
 * file goes to the temporary folder and then to the spool. The printer is settled once before the
 * loop, and SetOnPreparePage must have been called before PrintHtml. The first stop or failure
 * ends the job at that item; items submitted earlier are not called back. Layout and write errors
 * become a Failed result, while a job without pages raises an Error.
 */
#include "output/print/my_print.h"

#include "output/print/html_to_pdf.h"
#include "platform/error.h"
#include "platform/win1250.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace orv::output {

using namespace orv::literals;

namespace {

constexpr double kMmPerCm = 10.0;
// The footer line needs room below the page's text: at least this bottom
// margin when a footer is printed.
constexpr double kFooterMarginCm = 1.0;

// Options hold millimetres and the set-up centimetres: 15 becomes 1.5. A bottom margin of 5 mm
// stays 0.5 cm without a footer and is raised to 1.0 cm with one.
PdfPageSetup SetupOf(const TPrintOptions& options)
{
    PdfPageSetup setup;
    setup.Portrait = options.Portrait;
    setup.MarginLeft = options.MarginLeft.ToDouble() / kMmPerCm;
    setup.MarginTop = options.MarginTop.ToDouble() / kMmPerCm;
    setup.MarginRight = options.MarginRight.ToDouble() / kMmPerCm;
    setup.MarginBottom = options.MarginBottom.ToDouble() / kMmPerCm;
    if (!options.Footer.empty()) {
        setup.MarginBottom = std::max(setup.MarginBottom, kFooterMarginCm);
        // The footer text is copied into the lambda, so the set-up does not depend on the options
        // living on.
        setup.Footer = [footer = options.Footer](int page, int pageCount) {
            return ExpandPageBand(footer, page, pageCount);
        };
    }
    return setup;
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw Error("Nie można zapisać pliku wydruku."_w);
}

}  // namespace

TMyPrint::TMyPrint(platform::TPrintSpool& spool, PrinterChoice printers) : spool_(spool), printers_(std::move(printers))
{}

TMyPrint::~TMyPrint()
{
    if (tempFolder_) {
        std::error_code ignored;
        std::filesystem::remove_all(*tempFolder_, ignored);
    }
}

const std::filesystem::path& TMyPrint::TempFolder()
{
    if (!tempFolder_)
        tempFolder_ = platform::MakePrivateTempFolder("orvanta-print-");
    return *tempFolder_;
}

TPrintResult TMyPrint::PrintHtml(int count, const std::string& printer)
{
    if (!onPreparePage_ || count <= 0)
        throw Error("Wydruk bez stron."_w);
    std::string target = printer;
    if (target.empty())
        target = printers_.DefaultName ? printers_.DefaultName() : std::string();
    else if (printers_.Names) {
        // A name that is not in the list gives NoPrinter rather than falling back on the default;
        // without a Names function the name is taken as given.
        const auto names = printers_.Names();
        if (std::find(names.begin(), names.end(), target) == names.end())
            target.clear();
    }
    if (target.empty())
        return {TPrintOutcome::NoPrinter, "Aby można było drukować, należy zainstalować drukarkę."_w};

    TPrintResult printed;
    for (int index = 0; index < count; ++index) {
        TPreparedPage page;
        onPreparePage_(index, page);
        // Tested before Skip, so an item with Continue false ends the job even when it is also
        // marked to skip.
        if (!page.Continue)
            return {TPrintOutcome::Stopped, {}};
        if (page.Skip)
            continue;
        // Positions count skipped items too: with the second of three left out, the handler gets 1
        // and 3 of 3.
        if (onProgress_ && !onProgress_(index + 1, count, page.Caption))
            return {TPrintOutcome::Stopped, {}};
        std::filesystem::path pdfFile = TempFolder() / ("wydruk" + std::to_string(index + 1) + ".pdf");
        try {
            const RenderedPdf pdf = RenderHtmlToPdf(page.HtmlFile, SetupOf(page.Options));
            WriteFile(pdfFile, pdf.Pdf);
            if (pdf.Footer == PdfFooter::kLeftOut)
                printed.WithoutFooter.push_back(page.Caption);
        } catch (const Error& error) {
            return {TPrintOutcome::Failed, error.what()};
        }
        const platform::PrintJobResult sent = spool_.Submit(
            {.Printer = target, .File = pdfFile, .Title = page.Caption, .Copies = std::max(1, page.Options.Copies)});
        if (!sent.Ok)
            return {TPrintOutcome::Failed, sent.Message.empty() ? "Drukarka nie przyjęła wydruku."_w : sent.Message};
    }
    return printed;
}

}  // namespace orv::output
