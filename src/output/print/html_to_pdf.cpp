/*
 * Loads an HTML page in WebEngine, prints it to PDF bytes in memory and passes these through qpdf
 * for the footer and the document information. PrintPage does the first half and AddPdfFooter the
 * second; the Render functions return the result, while SavePdfWithFooter puts it on disk. One
 * PdfPageSetup must serve both halves, because the footer's position is worked out from the
 * margins the page was printed with. A failed load, print or write raises an Error, but a failed
 * stamp only changes the PdfFooter value.
 */
#include "output/print/html_to_pdf.h"

#include "platform/error.h"
#include "platform/log.h"
#include "platform/win1250.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineSettings>

#include <fstream>
#include <system_error>
#include <utility>

namespace orv::output {

using namespace orv::literals;

namespace {

// Long enough for a printout of hundreds of pages on a loaded machine.
constexpr int kRenderTimeoutMs = 120000;

std::string PathText(const std::filesystem::path& path) { return platform::PathToWin1250(path); }

// Turns two asynchronous calls into one blocking one: the same loop runs once for the load and
// once for the print, and the exit code says how each ended, 0 for success, 1 for a failed load, 2
// for a timeout.
std::string PrintPage(const std::filesystem::path& htmlFile, const PdfPageSetup& setup)
{
    QWebEnginePage page;
    page.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    page.settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);

    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&loop] { loop.exit(2); });

    QObject::connect(&page, &QWebEnginePage::loadFinished, &loop, [&loop](bool ok) { loop.exit(ok ? 0 : 1); });
    page.load(QUrl::fromLocalFile(QString::fromStdString(htmlFile.string())));
    timeout.start(kRenderTimeoutMs);
    if (loop.exec() != 0)
        throw Error("Nie można wczytać pliku "_w + PathText(htmlFile) + ".");

    const QMarginsF margins(setup.MarginLeft * 10, setup.MarginTop * 10, setup.MarginRight * 10,
                            setup.MarginBottom * 10);
    const QPageLayout layout(QPageSize(QPageSize::A4), setup.Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                             margins, QPageLayout::Millimeter);
    // WebEngine delivers an empty array when printing fails, so the exit code 0 alone does not
    // prove success.
    QByteArray result;
    page.printToPdf(
        [&loop, &result](const QByteArray& pdf) {
            result = pdf;
            loop.exit(0);
        },
        layout);
    // Starting the timer again gives the print its own full 120 seconds, whatever the load used
    // up.
    timeout.start(kRenderTimeoutMs);
    if (loop.exec() != 0 || result.isEmpty())
        throw Error("Nie można utworzyć dokumentu PDF z pliku "_w + PathText(htmlFile) + ".");
    return result.toStdString();
}

}  // namespace

std::string RenderHtmlToBarePdf(const std::filesystem::path& htmlFile, const PdfPageSetup& setup)
{
    return PrintPage(htmlFile, setup);
}

RenderedPdf AddPdfFooter(std::string barePdf, const PdfPageSetup& setup)
{
    // With nothing to add nothing is left out, so the answer is kAdded and qpdf is not run.
    if (!setup.Footer && !setup.Author && !setup.Subject)
        return {std::move(barePdf), PdfFooter::kAdded};
    PdfStampOptions stamp;
    stamp.Footer = setup.Footer;
    // Measured in points from the page's edges: a bottom margin of 1 cm is 28.35 points, so the
    // baseline lies at 19.35.
    stamp.Placement = {.Left = CmToPoints(setup.MarginLeft),
                       .Right = CmToPoints(setup.MarginRight),
                       .Baseline = CmToPoints(setup.MarginBottom) - 9,
                       .FontSize = 9};
    stamp.Author = setup.Author;
    stamp.Subject = setup.Subject;
    try {
        // StampPdf only reads barePdf, so it is still whole for the catch branch to return.
        return {StampPdf(barePdf, stamp), PdfFooter::kAdded};
    } catch (const PdfStampError& error) {
        platform::LogLine("Dokument PDF bez stopki: "_w + error.what() +
                          " (qpdf: " + platform::Utf8ToWin1250(error.Detail()) + ")");
        return {std::move(barePdf), PdfFooter::kLeftOut};
    }
}

RenderedPdf RenderHtmlToPdf(const std::filesystem::path& htmlFile, const PdfPageSetup& setup)
{
    return AddPdfFooter(PrintPage(htmlFile, setup), setup);
}

std::string FormatPageNumber(const std::string& format, int page, int pageCount)
{
    std::string text = format.empty() ? std::string("Page %d/%d") : format;
    const int values[] = {page, pageCount};
    size_t from = 0;
    for (int value : values) {
        const size_t at = text.find("%d", from);
        if (at == std::string::npos)
            break;
        const std::string number = std::to_string(value);
        text.replace(at, 2, number);
        // The search goes on behind the inserted number: for page 3 of 12, "Page %d/%d" becomes
        // "Page 3/%d" with from at 6, then "Page 3/12".
        from = at + number.size();
    }
    return text;
}

PdfPageSetup HtmlFileSetup(const std::string& subject, bool portrait)
{
    PdfPageSetup setup;
    setup.Portrait = portrait;
    setup.Footer = [](int page, int pageCount) {
        PageBandText band;
        band.Centre = FormatPageNumber("%d/%d", page, pageCount);
        return band;
    };
    setup.Author = platform::Utf8ToWin1250(QGuiApplication::applicationDisplayName().toStdString());
    setup.Subject = subject;
    return setup;
}

PdfFooter SavePdfWithFooter(std::string barePdf, const std::filesystem::path& pdfFile, const PdfPageSetup& setup)
{
    const RenderedPdf pdf = AddPdfFooter(std::move(barePdf), setup);
    // Written beside the target and then renamed over it, so a failed write leaves an earlier PDF
    // as it was.
    std::filesystem::path temporary = pdfFile;
    temporary += ".tmp";
    std::error_code error;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(pdf.Pdf.data(), static_cast<std::streamsize>(pdf.Pdf.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            throw Error("Nie można zapisać pliku "_w + PathText(pdfFile) + ".");
        }
    }
    std::filesystem::rename(temporary, pdfFile, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw Error("Nie można zapisać pliku "_w + PathText(pdfFile) + ".");
    }
    return pdf.Footer;
}

PdfFooter HtmlFileToPdf(const std::filesystem::path& htmlFile, const std::filesystem::path& pdfFile,
                        const std::string& subject, bool portrait)
{
    const PdfPageSetup setup = HtmlFileSetup(subject, portrait);
    return SavePdfWithFooter(PrintPage(htmlFile, setup), pdfFile, setup);
}

}  // namespace orv::output
