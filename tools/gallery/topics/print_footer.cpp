// A previewed invoice with the program's footer: the hand-made print XML
// of the sheets' tests transformed by the factory sheet "faktura.xsl" with
// the program's renderer, its footer on as for every printout, made into a
// PDF file as the output dialog saves one, and its last page (the footer
// closes the printout) drawn into an image by poppler's pdftoppm.

#include "gallery_scenes.h"
#include "pdf_pages.h"
#include "saved_invoices.h"

#include "output/print/html_to_pdf.h"
#include "output/render/print_footer.h"
#include "output/render/print_renderer.h"
#include "output/render/print_xml_writers.h"
#include "output/sheets/print_sheets.h"
#include "platform/win1250.h"

#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using orv::gallery::DrawPdfPage;
using orv::gallery::PageImage;
using orv::gallery::Present;

PageImage InvoiceWithFooter(const fs::path& folder)
{
    const fs::path source(ORV_GALLERY_SOURCE_DIR);
    orv::gallery::GalleryRendererHost host(folder);
    orv::output::TArkuszeDokLista sheets;
    sheets.GetCurrentSheet("faktura")->Languages = {"pl"};
    const orv::output::PrintXmlWriters writers;
    orv::output::PrintRenderer renderer(host, sheets, writers, source / "defaults" / "szablony");
    const fs::path xml = source / "tests" / "output" / "data" / "sheets" / "faktura.xml";
    const fs::path html = renderer.RenderHtml({.Kind = "faktura",
                                               .Source = orv::platform::PathToWin1250(xml),
                                               .HtmlFile = folder / "faktura.html",
                                               .BuildXml = false,
                                               .ForViewer = true});
    if (html.empty())
        return {.image = {}, .problem = "Wydruk nie powstał: " + QString::fromStdString(host.messages).trimmed()};
    const fs::path pdf = folder / "faktura.pdf";
    try {
        (void)orv::output::HtmlFileToPdf(html, pdf, "Faktura", true);
    } catch (const std::exception& error) {
        return {.image = {}, .problem = QString::fromStdString(orv::platform::Win1250ToUtf8(error.what()))};
    }
    // The footer closes the printout: its last page.
    const QString file = QString::fromStdString(pdf.string());
    const QString into = QString::fromStdString(folder.string());
    PageImage last = DrawPdfPage(file, 2, into);
    return last.image.isNull() ? DrawPdfPage(file, 1, into) : last;
}

void PrintFooter()
{
    static const PageImage page = [] {
        QTemporaryDir temp;
        return InvoiceWithFooter(fs::path(temp.path().toStdString()));
    }();
    orv::gallery::PresentPage(page, "printout-invoice-footer");
}

}  // namespace

ORV_GALLERY_TOPIC(print_footer, 1, PrintFooter);
