#pragma once

// Turns an HTML file into an A4 PDF document with Qt WebEngine (vector PDF,
// text kept): the page's orientation and margins, and then with qpdf a
// footer line drawn below the bottom margin on every page and the
// document's author and subject.  A page qpdf cannot change keeps
// WebEngine's PDF as it is: the caller is told the footer was left out and
// tells the user.  Main thread only; waits for the page by running the
// event loop, so the caller needs a QApplication.  Texts are Windows-1250.

#include "output/print/pdf_stamp.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace orv::output {

struct PdfPageSetup {
    bool Portrait = true;
    // Centimetres.
    double MarginLeft = 1.0;
    double MarginTop = 1.0;
    double MarginRight = 1.0;
    double MarginBottom = 1.0;
    // The footer of a page (1-based) out of the page count; none when empty.
    std::function<PageBandText(int page, int pageCount)> Footer;
    std::optional<std::string> Author;
    std::optional<std::string> Subject;
};

// Whether the footer and the document information went into a PDF.
// kLeftOut: qpdf could not change the document, which holds WebEngine's
// pages alone (qpdf's reason is in the log).
enum class PdfFooter { kAdded, kLeftOut };

struct RenderedPdf {
    std::string Pdf;
    PdfFooter Footer = PdfFooter::kAdded;
};

// cm / 2.54 * 72.
constexpr double CmToPoints(double cm) { return cm / 2.54 * 72.0; }

// The PDF of the HTML file with its footer.  Raises an Error when the file
// cannot be loaded or laid out.
[[nodiscard]] RenderedPdf RenderHtmlToPdf(const std::filesystem::path& htmlFile, const PdfPageSetup& setup);

// The same file in WebEngine alone: loaded and printed to PDF with its
// orientation and margins, nothing added.
[[nodiscard]] std::string RenderHtmlToBarePdf(const std::filesystem::path& htmlFile, const PdfPageSetup& setup);

// WebEngine's PDF with the set-up's footer (9 pt, 9 points below the bottom
// margin, between the side margins) and document information; the PDF as
// it is when qpdf cannot change it.
[[nodiscard]] RenderedPdf AddPdfFooter(std::string barePdf, const PdfPageSetup& setup);

// A page-number text: the format (or "Page %d/%d" when empty) with its first
// "%d" filled with the page and the second with the page count.
std::string FormatPageNumber(const std::string& format, int page, int pageCount);

// The set-up of HtmlFileToPdf: A4, margins of 1 cm, "%d/%d" centred below
// the bottom margin, the author the application's title and the given
// subject; landscape pages when portrait is false.
PdfPageSetup HtmlFileSetup(const std::string& subject, bool portrait);

// Writes WebEngine's PDF with the set-up's footer as the PDF file, whole or
// not at all (a PDF qpdf cannot change is written as it is).  Raises an
// Error when the file cannot be written.
PdfFooter SavePdfWithFooter(std::string barePdf, const std::filesystem::path& pdfFile, const PdfPageSetup& setup);

// HtmlFileToPdf: the HTML file as a PDF file of HtmlFileSetup.
PdfFooter HtmlFileToPdf(const std::filesystem::path& htmlFile, const std::filesystem::path& pdfFile,
                        const std::string& subject, bool portrait);

}  // namespace orv::output
