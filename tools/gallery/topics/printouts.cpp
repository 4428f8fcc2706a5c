// Sales invoices printed as the program prints them: typed into the
// program's own editor, confirmed, and saved from the output dialog as PDF
// files (saved_invoices.h) through the factory sheet "faktura.xsl", with
// the page footers "1/20" ... "20/20"; the pages drawn into images by
// poppler's pdftoppm.  Two invoices: one of a single page and one long
// enough for 20 pages, of which the first, a middle and the last page are
// pictured; and the quick view of the short invoice, as other windows show
// a stored document.  And a cost estimate of two sections, typed and saved
// the same way, printed through the factory sheet "kosztorys.xsl".

#include "gallery_scenes.h"
#include "pdf_pages.h"
#include "saved_invoices.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>

#include <map>
#include <string>
#include <vector>

namespace {

using orv::gallery::DrawPdfPage;
using orv::gallery::PageImage;
using orv::gallery::Present;
using orv::gallery::SavedPrintout;

// The pictures of one invoice: its name and the pages pictured.
struct PrintedInvoice {
    const char* name;
    const SavedPrintout& pdf;
    std::vector<int> pages;
};

// Draws the pages pictured of every saved invoice.  Made once: the pages
// look the same in both looks.
const std::map<QString, PageImage>& PrintedPages()
{
    static const std::map<QString, PageImage> pages = [] {
        const orv::gallery::SavedInvoices& saved = orv::gallery::SavedInvoicePrintouts();
        const std::vector<PrintedInvoice> invoices = {
            {.name = "printout-invoice-1", .pdf = saved.ShortPdf, .pages = {1}},
            {.name = "printout-invoice-20", .pdf = saved.LongPdf, .pages = {1, 10, 20}},
            {.name = "printout-quick-view", .pdf = saved.QuickViewPdf, .pages = {1}},
            {.name = "printout-estimate", .pdf = saved.EstimatePdf, .pages = {1}},
        };
        std::map<QString, PageImage> made;
        QTemporaryDir temp;
        for (const PrintedInvoice& invoice : invoices) {
            const QString folder = temp.path() + "/" + invoice.name;
            QDir().mkpath(folder);
            for (int page : invoice.pages) {
                const QString name = QString(invoice.name) + "-page-" + QString::number(page);
                made[name] = invoice.pdf.Problem.isEmpty()
                                 ? DrawPdfPage(QString::fromStdString(invoice.pdf.File.string()), page, folder)
                                 : PageImage{.image = {}, .problem = invoice.pdf.Problem};
            }
        }
        return made;
    }();
    return pages;
}

void Printouts()
{
    for (const auto& [name, page] : PrintedPages())
        orv::gallery::PresentPage(page, name);
}

}  // namespace

ORV_GALLERY_TOPIC(printouts, 6, Printouts);
