// Price levels: the level choice "Poziom:" of an invoice's position open
// (each level's surcharge and remark, "Edytuj" last), and the level editor
// laid over the header box, once for a document with its own level table
// and once over the settings' table with turnover thresholds ("Od
// obrotów").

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
#include "trade/editor/ui/features/currency_feature.h"
#include "trade/editor/ui/features/turnover_levels_feature.h"
#include "trade/levels/price_levels.h"
#include "trade/levels/turnover_levels.h"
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

trade::PriceLevelTable Levels()
{
    trade::PriceLevelTable levels;
    levels.Percents = {Currency::FromUnits(10), Currency::FromUnits(5), Currency{}, Currency::FromUnits(-15)};
    levels.Names = util::TStringList{"Hurt", "Stały klient"_w, "", "Detal"};
    return levels;
}

// An invoice of two positions priced at the levels "Hurt" and the base
// level, its level table stored with it; the settings' table is
// settingsLevels.
struct LevelInvoice {
    explicit LevelInvoice(const std::string& settingsLevels)
        : fields(trade::HeaderFieldSettings{}, [](model::SectionCode) { return true; })
    {
        stores.Settings.WriteBool("towary", "wlpoz", true);
        context.Kind = model::SectionCode::kSalesInvoice;
        context.Fields = &fields;
        context.Rates = &rates;
        context.Options.PriceLevels = true;
        const trade::PriceLevelTable levels = Levels();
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
        record.Write(context, stores.Header, &*stores.Positions, key);
        services = {
            .Stores = stores.Stores(), .Prompts = &prompts, .Rates = &rates, .Fields = &fields, .Context = context};
        services.Load.OptionPriceLevels = settingsLevels;
        services.Features.push_back(trade::ui::CurrencyFeature::Factory());
    }

    gallery::EditorScene stores{"faktury", "faktpoz"};
    trade::VatRateList rates;
    trade::HeaderFieldTable fields;
    trade::DocumentRecordContext context;
    const std::string key = "2026127/12/2026";
    gallery::QuietPrompts prompts;
    trade::ui::DocumentEditorServices services;
};

// "Edytuj" of the level choice: the level editor in the header's place,
// the given level chosen.
void OpenLevelEditor(trade::ui::TDocumentEditor& editor, int level)
{
    controls::TChoiceCombo& choice = *editor.Pozycje()->cbPoziom();
    choice.setFocus();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(&choice, &end);
    QApplication::processEvents();
    if (trade::ui::TPoziomy* frame = editor.LevelEditor())
        frame->SelectLevel(level);
    QApplication::processEvents();
}

void PriceLevels()
{
    {
        // The document keeps a level table of its own: the run's
        // thresholds are shown, not changed.
        LevelInvoice invoice("");
        trade::TPoziomOdObrotowLista thresholds;
        const trade::TurnoverLevelLinks links{.Thresholds = &thresholds};
        invoice.services.Features.push_back(trade::ui::TurnoverLevelsFeature::Factory(links));
        trade::ui::TDocumentEditor editor(invoice.services, invoice.key);
        gallery::ShowEditor(editor);
        controls::TChoiceCombo& choice = *editor.Pozycje()->cbPoziom();
        choice.setFocus();
        QKeyEvent open(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
        QApplication::sendEvent(&choice, &open);
        QApplication::processEvents();
        Present(choice.Panel(), "price-level-choice");
        choice.CloseUp();
        OpenLevelEditor(editor, 1);
        Present(&editor, "price-level-editor");
    }
    {
        // The settings' table with turnover thresholds: "Stały klient"
        // from 1 000 zł, "Hurt" from 5 000 zł.
        const trade::PriceLevelTable levels = Levels();
        LevelInvoice invoice(trade::PackPriceLevels(levels));
        trade::TPoziomOdObrotowLista thresholds;
        thresholds.SetThreshold(trade::PriceLevelKeyAt(levels, 0), Currency::FromUnits(5000));
        thresholds.SetThreshold(trade::PriceLevelKeyAt(levels, 1), Currency::FromUnits(1000));
        const trade::TurnoverLevelLinks links{.Thresholds = &thresholds};
        invoice.services.Features.push_back(trade::ui::TurnoverLevelsFeature::Factory(links));
        trade::ui::TDocumentEditor editor(invoice.services, invoice.key);
        gallery::ShowEditor(editor);
        OpenLevelEditor(editor, 0);
        Present(&editor, "price-level-editor-turnover");
    }
}

}  // namespace

ORV_GALLERY_TOPIC(price_levels, 3, PriceLevels);
