#pragma once

// Writes onto the pages of a finished PDF document with qpdf: a footer line
// on every page (left, centre and right parts in Helvetica, the metrics of
// Arial) and the author and subject of the document.  The pages' own
// content streams are kept as they are (wrapped in a saved graphics state)
// and the footer is drawn by a content stream of its own after them, so the
// text, links and drawing stay untouched.  Numbers are read and written
// without the C library's locale.  Texts are Windows-1250.

#include "output/print/print_options.h"
#include "platform/error.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orv::output {

// A document qpdf cannot read, or whose pages it cannot change.  The
// message is Polish; Detail() is qpdf's own account (English), for the log.
class PdfStampError : public Error {
public:
    PdfStampError(const std::string& message, std::string detail) : Error(message), detail_(std::move(detail)) {}
    const std::string& Detail() const { return detail_; }

private:
    std::string detail_;
};

struct PdfPageSize {
    double Width = 0;  // points
    double Height = 0;
};

// The pages of a document in their order, with the size of each.  Raises
// PdfStampError when the document cannot be read.
[[nodiscard]] std::vector<PdfPageSize> ReadPdfPages(const std::string& pdf);

struct PdfFooterPlacement {
    // Points from the page's left and right edges between which the parts
    // are placed (left-aligned, centred, right-aligned).
    double Left = 0;
    double Right = 0;
    // The baseline's height above the page's bottom edge.
    double Baseline = 0;
    double FontSize = 9;
};

struct PdfStampOptions {
    // The footer of a page (1-based) out of the page count; none when empty.
    std::function<PageBandText(int page, int pageCount)> Footer;
    PdfFooterPlacement Placement;
    std::optional<std::string> Author;
    std::optional<std::string> Subject;
};

// The document with the changes made.  Raises PdfStampError when it cannot
// be read or written.
[[nodiscard]] std::string StampPdf(const std::string& pdf, const PdfStampOptions& options);

// The width of a text in the footer's font, in points.
double FooterTextWidth(const std::string& text, double fontSize);

// A number as a PDF writes it: a decimal point, at most two decimals,
// whatever the C library's locale ("9", "36.85", "-0.5").
std::string PdfNumber(double value);

}  // namespace orv::output
