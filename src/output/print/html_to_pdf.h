#pragma once

// Turns an HTML file into an A4 PDF document with Qt WebEngine (vector PDF,
// text kept): the page's orientation and margins, a footer line drawn below
// the bottom margin on every page, and the document's author and subject.
// Main thread only; waits for the page by running the event loop, so the
// caller needs a QApplication.  Texts are Windows-1250.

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

// cm / 2.54 * 72.
constexpr double CmToPoints(double cm) { return cm / 2.54 * 72.0; }

// The PDF of the HTML file.  Raises an Error when the file cannot be loaded
// or laid out.
[[nodiscard]] std::string RenderHtmlToPdf(const std::filesystem::path& htmlFile, const PdfPageSetup& setup);

// The same file in WebEngine alone: loaded and printed to PDF with its
// orientation and margins, nothing added.
[[nodiscard]] std::string RenderHtmlToBarePdf(const std::filesystem::path& htmlFile, const PdfPageSetup& setup);

// A page-number text: the format (or "Page %d/%d" when empty) with its first
// "%d" filled with the page and the second with the page count.
std::string FormatPageNumber(const std::string& format, int page, int pageCount);

// HtmlFileToPdf: A4, margins of 1 cm, "%d/%d" centred below the bottom
// margin, the author the application's title and the given subject;
// landscape pages when portrait is false.  The PDF file is written whole or
// not at all.
void HtmlFileToPdf(const std::filesystem::path& htmlFile, const std::filesystem::path& pdfFile,
                   const std::string& subject, bool portrait);

}  // namespace orv::output
