// The collective order in the editor: the goods a cost estimate leaves
// short, each row with its supplier in the column "Dostawca", before one
// order per supplier is made.  No company block; the supplier field under
// the grid edits the selected row's supplier.

#include "gallery_editor.h"
#include "gallery_scenes.h"
#include "quiet_prompts.h"

#include "controls/fields/my_combo_box.h"
#include "controls/grids/vst_grid.h"
#include "platform/win1250.h"
#include "trade/amounts/vat_rates.h"
#include "trade/documents/header_fields.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/features/collective_order_feature.h"
#include "trade/positions/ui/positions_frame.h"
#include "util/amounts/currency.h"

#include <QApplication>
#include <QTest>

#include <string>
#include <vector>

namespace {

using namespace orv;
using namespace orv::literals;
using model::SectionCode;
using orv::gallery::Present;

// Opens a document editor on an order record with the collective-order feature attached, hands the
// feature its rows through Fill, picks one row with a simulated mouse click and passes the window
// to Present. The stores, rates, field table and prompts are locals declared before the editor,
// because the editor receives pointers to them and locals are destroyed in reverse order. The
// editor has to be shown before the click, since the click is aimed at a place in the laid-out
// grid.
void CollectiveOrder()
{
    gallery::EditorScene stores("zamowienia", "zamowieniapoz");
    trade::VatRateList rates;
    gallery::QuietPrompts prompts;
    trade::HeaderFieldSettings fieldSettings;
    trade::HeaderFieldTable fields(fieldSettings, [](SectionCode) { return true; });
    trade::DocumentRecordContext context;
    context.Kind = SectionCode::kOrder;
    context.Fields = &fields;
    context.Rates = &rates;
    // The same constant serves the write below and the editor, so that both refer to one record.
    const std::string key = "202612Zamówienie Zbiorcze"_w;
    // The only value this function itself writes under the key. The goods arrive later through
    // Fill.
    stores.Header.WriteString(key, "Odbior", " ");

    trade::ui::TDocumentEditor editor({.Stores = stores.Stores(),
                                       .Prompts = &prompts,
                                       .Rates = &rates,
                                       .Fields = &fields,
                                       .Context = context,
                                       .Features = {trade::ui::CollectiveOrderFeature::Factory(
                                           {.CompanyNames =
                                                [] {
                                                    return std::vector<std::string>{"Hurtownia Łódź"_w,
                                                                                    "Skład Budowlany Mazur"_w,
                                                                                    "Żwirownia Śląsk"_w};
                                                }})}},
                                      key);
    // FindFeature is dereferenced unchecked, which works because the feature's factory was listed
    // in Features above. The rows differ on purpose of coverage: the cement's supplier ends in a
    // space and so differs as a string from the brick's, the glue has a fractional 7.5 and a
    // warehouse, and the grout has a default quantity.
    editor.FindFeature<trade::ui::CollectiveOrderFeature>()->Fill({
        {.Name = "Cegła pełna 25x12x6,5"_w,
         .LotKey = "AA",
         .Supplier = "Hurtownia Łódź"_w,
         .Quantity = Currency::FromUnits(340)},
        {.Name = "Cement portlandzki 25 kg"_w,
         .LotKey = "AB",
         .Supplier = "Hurtownia Łódź "_w,
         .Quantity = Currency::FromUnits(12)},
        {.Name = "Klej do płytek elastyczny"_w,
         .LotKey = "AC",
         .Supplier = "Żwirownia Śląsk"_w,
         .Warehouse = 1,
         .Quantity = Currency::FromDouble(7.5)},
        {.Name = "Fuga szara 2 kg"_w, .LotKey = "AD", .Supplier = {}, .Quantity = Currency()},
    });
    gallery::ShowEditor(editor);
    // The cement's row chosen: its supplier shows in the field.
    controls::TVSTGrid* grid = editor.Pozycje()->Grid();
    // Model rows count from zero, so row 1 is the second one. visualRect gives viewport
    // coordinates, which is why the click goes to the viewport and not to the grid itself.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
    // Lets events posted by the click run before the picture is taken.
    QApplication::processEvents();
    Present(&editor, "collective-order");
}

}  // namespace

// The number equals the count of pictures the topic presents, here one.
ORV_GALLERY_TOPIC(collective_order, 1, CollectiveOrder);
