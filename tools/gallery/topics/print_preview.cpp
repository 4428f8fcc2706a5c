// The preview window of a printout with the invoice typed into the program
// and saved (saved_invoices.h) loaded.

#include "gallery_scenes.h"
#include "saved_invoices.h"

#include "controls/html/my_browser.h"
#include "output/print/ui/preview_form.h"

#include <QEventLoop>
#include <QTimer>

namespace {

using orv::gallery::Present;

void PrintPreview()
{
    const orv::gallery::SavedInvoices& saved = orv::gallery::SavedInvoicePrintouts();
    if (saved.ShortHtml.File.empty()) {
        orv::gallery::PresentMissing(saved.ShortHtml, "print-preview");
        return;
    }
    orv::output::ui::TPodgladForm form(saved.ShortHtml.File, {});
    form.show();
    if (orv::controls::TMyBrowser* browser = form.Browser()) {
        QEventLoop loop;
        browser->SetOnDownloadComplete([&loop](orv::controls::TMyBrowser&) { loop.quit(); });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        browser->SetOnDownloadComplete({});
    }
    Present(&form, "print-preview");
}

}  // namespace

ORV_GALLERY_TOPIC(print_preview, 1, PrintPreview);
