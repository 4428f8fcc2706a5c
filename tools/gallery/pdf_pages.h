#pragma once

// Pages of a PDF file drawn into images by poppler's pdftoppm, as the
// gallery pictures the printouts.

#include "output/render/print_renderer.h"

#include <QImage>
#include <QString>

#include <filesystem>
#include <string>

namespace orv::gallery {

// A page image, or the reason there is none.
struct PageImage {
    QImage image;
    QString problem;
};

// Page `page` (1-based) of the PDF as a PNG at 80 dpi, drawn by pdftoppm
// into the folder.
PageImage DrawPdfPage(const QString& pdf, int page, const QString& folder);

// Pictures the page under the name in a plain label ("lblStrona"), or why
// there is none.
void PresentPage(const PageImage& page, const QString& name);

// The renderer's host of the gallery's printouts: temporary files in one
// folder, the renderer's messages kept to be pictured in place of the
// page, the program's footer printed.
class GalleryRendererHost : public output::PrintRendererHost {
public:
    explicit GalleryRendererHost(std::filesystem::path folder) : folder_(std::move(folder)) {}

    void ShowInformation(const std::string& text) override;
    std::filesystem::path MakeTempFileName(const std::string& extension) override;
    std::filesystem::path TempFolder() const override { return folder_; }
    void DeleteAtExit(const std::filesystem::path&) override {}
    output::PrintFooterState FooterState() const override { return {}; }

    // UTF-8, one message a line.
    std::string messages;

private:
    std::filesystem::path folder_;
    int made_ = 0;
};

}  // namespace orv::gallery
