// "Podgląd" of the document editor: the short invoice of the gallery's
// road typed in the program's own editor, pictured before its OK with the
// button, and the printout its "Podgląd" handed to the desktop (the
// invoice as typed, the program's footer under it) made into a PDF as the
// output dialog saves one, its page drawn by poppler's pdftoppm.

#include "gallery_scenes.h"
#include "pdf_pages.h"
#include "saved_invoices.h"

#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>

namespace {

using orv::gallery::DrawPdfPage;
using orv::gallery::PageImage;
using orv::gallery::Present;
using orv::gallery::PresentMissing;
using orv::gallery::SavedInvoicePrintouts;

void ShowImage(const QImage& image, const char* name)
{
    QLabel view;
    view.setObjectName("lblObraz");
    view.setPixmap(QPixmap::fromImage(image));
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.resize(view.sizeHint());
    view.show();
    Present(&view, name);
}

void Preview()
{
    const orv::gallery::SavedInvoices& made = SavedInvoicePrintouts();
    if (made.ShortEditor.isNull())
        PresentMissing({.File = {}, .Problem = made.ShortEditorProblem}, "document-editor-preview");
    else
        ShowImage(made.ShortEditor, "document-editor-preview");

    static const PageImage page = [&made] {
        if (made.ShortPreviewPdf.File.empty())
            return PageImage{.image = {}, .problem = made.ShortPreviewPdf.Problem};
        static QTemporaryDir folder;
        return DrawPdfPage(QString::fromStdString(made.ShortPreviewPdf.File.string()), 1, folder.path());
    }();
    if (page.image.isNull())
        PresentMissing({.File = {}, .Problem = page.problem}, "printout-invoice-preview");
    else
        ShowImage(page.image, "printout-invoice-preview");
}

}  // namespace

ORV_GALLERY_TOPIC(preview, 2, Preview);
