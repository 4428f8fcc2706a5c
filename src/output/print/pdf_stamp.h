#pragma once

// Writes onto the pages of a finished PDF document: a footer line on every
// page (left, centre and right parts in Helvetica, the metrics of Arial) and
// the author and subject of the document.  The document is kept as it is and
// the changes are appended as an incremental update, so its text, links and
// drawing stay untouched.  Reads documents with a classic cross-reference
// table (as Chromium and most writers make them); others raise an Error.
// Texts are Windows-1250.

#include "output/print/print_options.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orv::output {

struct PdfPageSize {
    double Width = 0;  // points
    double Height = 0;
};

// The pages of a document in their order, with the size of each.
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

// The document with the changes appended.
[[nodiscard]] std::string StampPdf(const std::string& pdf, const PdfStampOptions& options);

// The width of a text in the footer's font, in points.
double FooterTextWidth(const std::string& text, double fontSize);

}  // namespace orv::output
