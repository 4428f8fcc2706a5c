// The printouts of the tax forms of an invoice: an RR invoice bought from a
// flat-rate farmer and an invoice with a reverse-charge line.  The
// hand-made print XML of the sheets' tests transformed by the factory
// sheets "rr.xsl" and "revvat.xsl" with the program's renderer, made into
// a PDF file as the output dialog saves one, and its first page drawn into
// an image by poppler's pdftoppm.

#include "gallery_scenes.h"
#include "pdf_pages.h"
#include "saved_invoices.h"

#include "output/print/html_to_pdf.h"
#include "output/render/print_renderer.h"
#include "output/render/print_xml_writers.h"
#include "output/sheets/print_sheets.h"
#include "platform/win1250.h"

#include <QDebug>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using orv::gallery::DrawPdfPage;
using orv::gallery::GalleryRendererHost;
using orv::gallery::PageImage;
using orv::gallery::Present;

struct TaxPrintout {
    const char* name;
    // The template kind, whose factory sheet prints it.
    const char* kind;
    // The print XML of the sheets' tests.
    const char* fixture;
    // The PDF's subject, Windows-1250 as the output gives it.
    std::string subject;
};

// The first page of the printout, or why there is none.
PageImage PrintFirstPage(const TaxPrintout& printout, const fs::path& folder)
{
    const fs::path source(ORV_GALLERY_SOURCE_DIR);
    GalleryRendererHost host(folder);
    orv::output::TArkuszeDokLista sheets;
    sheets.GetCurrentSheet(printout.kind)->Languages = {"pl"};
    const orv::output::PrintXmlWriters writers;
    orv::output::PrintRenderer renderer(host, sheets, writers, source / "defaults" / "szablony");
    const fs::path xml = source / "tests" / "output" / "data" / "sheets" / (std::string(printout.fixture) + ".xml");
    const fs::path html = renderer.RenderHtml({.Kind = printout.kind,
                                               .Source = orv::platform::PathToWin1250(xml),
                                               .HtmlFile = folder / (std::string(printout.fixture) + ".html"),
                                               .BuildXml = false});
    if (html.empty())
        return {.image = {}, .problem = "Wydruk nie powstał: " + QString::fromStdString(host.messages).trimmed()};
    const fs::path pdf = folder / (std::string(printout.fixture) + ".pdf");
    try {
        if (orv::output::HtmlFileToPdf(html, pdf, printout.subject, true) == orv::output::PdfFooter::kLeftOut)
            qWarning() << "Stopka wydruku" << printout.name << "pominięta.";
    } catch (const std::exception& error) {
        return {.image = {}, .problem = QString::fromStdString(orv::platform::Win1250ToUtf8(error.what()))};
    }
    return DrawPdfPage(QString::fromStdString(pdf.string()), 1, QString::fromStdString(folder.string()));
}

// The first pages of both printouts under their pictures' names.  Made
// once: the pages look the same in both looks.
const std::vector<std::pair<QString, PageImage>>& TaxPages()
{
    static const std::vector<std::pair<QString, PageImage>> pages = [] {
        using namespace orv::literals;
        const std::vector<TaxPrintout> printouts = {
            {.name = "printout-rr-page-1", .kind = "rr", .fixture = "rr", .subject = "Faktura VAT RR nr 8/2026"_w},
            {.name = "printout-revvat-page-1",
             .kind = "revvat",
             .fixture = "revvat",
             .subject = "Faktura nr 12/2026"_w},
        };
        std::vector<std::pair<QString, PageImage>> made;
        QTemporaryDir temp;
        for (const TaxPrintout& printout : printouts) {
            const fs::path folder = fs::path(temp.path().toStdString()) / printout.fixture;
            fs::create_directories(folder);
            made.emplace_back(printout.name, PrintFirstPage(printout, folder));
        }
        return made;
    }();
    return pages;
}

void TaxPrintouts()
{
    for (const auto& [name, page] : TaxPages())
        orv::gallery::PresentPage(page, name);
}

}  // namespace

ORV_GALLERY_TOPIC(tax_printouts, 2, TaxPrintouts);
