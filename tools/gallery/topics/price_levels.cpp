// Price levels: the level choice "Poziom:" of an invoice's position open
// (each level's surcharge and remark, "Edytuj" last), and the level editor
// laid over the header box.

#include "gallery_company.h"
#include "gallery_editor.h"
#include "gallery_scenes.h"
#include "quiet_prompts.h"

#include "controls/dropdown/screen_panel.h"
#include "controls/grids/choice_combo.h"
#include "platform/win1250.h"
#include "trade/amounts/vat_rates.h"
#include "trade/documents/header_fields.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/levels/price_levels.h"
#include "trade/levels/ui/level_editor.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/records/document_record.h"
#include "trade/stock/used_deliveries.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

using namespace orv;
using namespace orv::literals;
using orv::gallery::Present;

void PriceLevels()
{
    gallery::EditorScene stores("faktury", "faktpoz");
    stores.Settings.WriteBool("towary", "wlpoz", true);
    trade::VatRateList rates;
    trade::HeaderFieldTable fields(trade::HeaderFieldSettings{}, [](model::SectionCode) { return true; });
    trade::DocumentRecordContext context;
    context.Kind = model::SectionCode::kSalesInvoice;
    context.Fields = &fields;
    context.Rates = &rates;
    context.Options.PriceLevels = true;

    trade::PriceLevelTable levels;
    levels.Percents = {Currency::FromUnits(10), Currency::FromUnits(5), Currency{}, Currency::FromUnits(-15)};
    levels.Names = util::TStringList{"Hurt", "Stały klient"_w, "", "Detal"};
    context.Options.LevelPercentages = levels.Percents;

    trade::DocumentRecord record = gallery::ElektroMaxInvoice(stores.Companies);
    record.PriceLevels = trade::PackPriceLevels(levels);
    record.Positions = {
        {.Name = "Kawa ziarnista"_w,
         .Price = Currency::FromUnits(45),
         .VatLabel = "23 %",
         .PriceLevel = 0,
         .BasePrice = Currency::FromUnits(50)},
        {.Name = "Herbata zielona", .Price = Currency::FromUnits(20), .VatLabel = "23 %", .PriceLevel = 2}};
    record.UsedDeliveries = trade::PackPositionQuantities({Currency::FromUnits(2), Currency::FromUnits(5)});
    const std::string key = "2026127/12/2026";
    record.Write(context, stores.Header, &*stores.Positions, key);

    gallery::QuietPrompts prompts;
    trade::ui::TDocumentEditor editor(
        {.Stores = stores.Stores(), .Prompts = &prompts, .Rates = &rates, .Fields = &fields, .Context = context}, key);
    gallery::ShowEditor(editor);
    controls::TChoiceCombo& choice = *editor.Pozycje()->cbPoziom();
    choice.setFocus();
    QKeyEvent open(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QApplication::sendEvent(&choice, &open);
    QApplication::processEvents();
    Present(choice.Panel(), "price-level-choice");
    choice.CloseUp();

    // "Edytuj": the level editor in the header's place.
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(&choice, &end);
    QApplication::processEvents();
    if (trade::ui::TPoziomy* frame = editor.LevelEditor())
        frame->SelectLevel(1);
    QApplication::processEvents();
    Present(&editor, "price-level-editor");
}

}  // namespace

ORV_GALLERY_TOPIC(price_levels, 2, PriceLevels);
