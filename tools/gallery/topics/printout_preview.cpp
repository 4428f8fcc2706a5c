// The preview a saved document's printout opens in, with the printout of
// the invoice typed into the program and saved (saved_invoices.h).

#include "gallery_scenes.h"
#include "saved_invoices.h"

#include "output/documents/ui/printout_preview.h"

namespace {

using orv::gallery::Present;

void PrintoutPreview()
{
    const orv::gallery::SavedInvoices& saved = orv::gallery::SavedInvoicePrintouts();
    if (saved.ShortHtml.File.empty()) {
        orv::gallery::PresentMissing(saved.ShortHtml, "printout-preview");
        return;
    }
    orv::output::ui::TPrintoutPreview preview;
    preview.LoadHtml(saved.ShortHtml.File, saved.ShortTitle);
    preview.resize(720, 520);
    preview.show();
    Present(&preview, "printout-preview");
}

}  // namespace

ORV_GALLERY_TOPIC(printout_preview, 1, PrintoutPreview);
