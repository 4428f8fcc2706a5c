// Cost-estimate sections: the section choice over the header of a cost
// estimate with two sections ("Materiały", "Robocizna") and the document's
// totals, and the section editor on "Robocizna", which gets the whole sum
// of "Materiały" as its first position.  And the document editor of such
// an estimate as the program's user types it (saved_invoices.h): the
// section choice beside the header, "Robocizna" shown.

#include "gallery_scenes.h"
#include "quiet_prompts.h"
#include "saved_invoices.h"

#include "platform/win1250.h"
#include "trade/amounts/vat_rates.h"
#include "trade/estimates/estimate_sections.h"
#include "trade/estimates/ui/section_choice.h"
#include "trade/estimates/ui/section_editor.h"
#include "util/amounts/currency.h"

#include <QLabel>
#include <QPixmap>

namespace {

using namespace orv;
using namespace orv::literals;
using orv::gallery::Present;

void EstimateSections()
{
    trade::TGrupyLista sections(trade::VatRateList().LabelsWithComponents());
    trade::TGrupa* materials = sections.AddSection("Materiały"_w);
    materials->PrintTitle = true;
    materials->SumToNext = true;
    materials->SumPercent = Currency::FromUnits(100);
    trade::TGrupa* labour = sections.AddSection("Robocizna");
    labour->PrintTitle = true;

    trade::ui::TSekcjaWyborFrame choice;
    choice.SetNames(sections.CreateNameList());
    choice.Select(0);
    choice.RefreshTotals(Currency::FromDouble(12480.5), Currency::FromDouble(2870.52), Currency::FromDouble(15351.02),
                         {});
    choice.resize(420, choice.sizeHint().height());
    choice.show();
    Present(&choice, "estimate-section-choice");

    gallery::QuietPrompts prompts;
    trade::ui::TSekcje editor(prompts);
    editor.Load(sections, 1, true, true, {"Cegła pełna"_w, "Montaż okien"_w, "Robocizna", "Transport"});
    editor.resize(460, editor.sizeHint().height());
    Present(&editor, "estimate-section-editor");

    const gallery::SavedInvoices& saved = gallery::SavedInvoicePrintouts();
    if (saved.EstimateEditor.isNull()) {
        gallery::PresentMissing({.File = {}, .Problem = saved.EstimateEditorProblem}, "estimate-editor");
        return;
    }
    QLabel typed;
    typed.setObjectName("lblEdytor");
    typed.setPixmap(QPixmap::fromImage(saved.EstimateEditor));
    typed.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    typed.resize(typed.sizeHint());
    typed.show();
    Present(&typed, "estimate-editor");
}

}  // namespace

ORV_GALLERY_TOPIC(estimate_sections, 3, EstimateSections);
