#pragma once

// Pages of a PDF file drawn into images by poppler's pdftoppm, as the
// gallery pictures the printouts.

#include <QImage>
#include <QString>

namespace orv::gallery {

// A page image, or the reason there is none.
struct PageImage {
    QImage image;
    QString problem;
};

// Page `page` (1-based) of the PDF as a PNG at 80 dpi, drawn by pdftoppm
// into the folder.
PageImage DrawPdfPage(const QString& pdf, int page, const QString& folder);

}  // namespace orv::gallery
