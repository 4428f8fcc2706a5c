// The preview window of a printout with the invoice typed into the program
// and saved (saved_invoices.h) loaded.

#include "gallery_scenes.h"
#include "saved_invoices.h"

#include "controls/html/my_browser.h"
#include "output/print/ui/preview_form.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <QWebEngineView>

namespace {

using orv::gallery::Present;

// Long enough for the loaded page to be drawn.
constexpr qint64 kDrawnMs = 10000;

// Something is drawn on the white page: a pixel that is not white.
bool HasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200)
                return true;
    return false;
}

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
    // The page is drawn a while after it has loaded.
    if (auto* view = form.findChild<QWebEngineView*>()) {
        QElapsedTimer waited;
        waited.start();
        while (!HasInk(view->grab().toImage()) && waited.elapsed() < kDrawnMs) {
            QEventLoop loop;
            QTimer::singleShot(50, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }
    Present(&form, "print-preview");
}

}  // namespace

ORV_GALLERY_TOPIC(print_preview, 1, PrintPreview);
