// The main window at the size of a 1280x800 desktop, its section list
// shown, with a new document of each kind open: three positions at three
// VAT rates typed (none in a purchase), the whole editor in view without
// a scroll bar, the totals down to "Razem" and OK with "Anuluj".

#include "gallery_scenes.h"
#include "saved_invoices.h"

#include <QLabel>
#include <QPixmap>

namespace {

using orv::gallery::Present;

void EditorFit()
{
    for (const orv::gallery::KindEditor& shown : orv::gallery::SavedInvoicePrintouts().KindEditors) {
        if (shown.Picture.isNull()) {
            orv::gallery::PresentMissing({.File = {}, .Problem = shown.Problem}, shown.Name);
            continue;
        }
        QLabel view;
        view.setObjectName("lblObraz");
        view.setPixmap(QPixmap::fromImage(shown.Picture));
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view.resize(view.sizeHint());
        view.show();
        Present(&view, shown.Name);
    }
}

}  // namespace

ORV_GALLERY_TOPIC(editor_fit, orv::gallery::kKindEditorCount, EditorFit);
