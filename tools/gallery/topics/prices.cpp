// The positions panel of an invoice priced by its purchase price and
// margin: the purchase row under "Opcje »", a sale price below the
// purchase price with the warning "Marża", and "Wiele cen:" with the
// goods' two price names.

#include "gallery_positions_host.h"
#include "gallery_scenes.h"
#include "quiet_prompts.h"

#include "controls/fields/my_calc.h"
#include "platform/win1250.h"
#include "store/text_ini_file.h"
#include "trade/amounts/price_modes.h"
#include "trade/amounts/vat_rates.h"
#include "trade/positions/position_entry.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/prices/ui/position_prices.h"
#include "util/amounts/currency.h"

#include <QCheckBox>

namespace {

using namespace orv;
using orv::gallery::Present;

void Prices()
{
    trade::VatRateList rates;
    gallery::GalleryPositionsHost host;
    trade::PositionEntry entry(rates, host);
    trade::ui::TPozycje frame;
    trade::ui::PositionFieldHandlers handlers(frame, entry, rates);
    store::TTextIniFile settings("");
    settings.WriteString("towary", "cen", "Detal\x95Hurt");
    const trade::PriceModes modes{};
    gallery::QuietPrompts prompts;
    entry.SetDocumentOpen(true);
    handlers.SetDocument(model::SectionCode::kSalesInvoice, modes);
    trade::ui::PositionPrices prices(frame, entry, handlers, rates,
                                     {.Settings = &settings, .Prompts = &prompts, .Modes = &modes});
    prices.DocumentOpened();
    trade::PositionRow row;
    row.Name = platform::Utf8ToWin1250("Krzesło bukowe tapicerowane");
    row.Unit = "szt";
    row.Quantity = Currency::FromUnits(4);
    row.VatLabel = "23 %";
    entry.SetRows({row});
    entry.SelectRow(0);
    handlers.ShowRows();
    handlers.LoadFields();
    // Bought at 100,00 and sold at 90,00: a loss.
    frame.edZakup()->SetValue(Currency::FromUnits(100));
    frame.edSprzedaz()->SetValue(Currency::FromUnits(90));
    prices.RefreshPositionPrice(trade::ui::PriceSender::kGrid);
    frame.cxInne()->setChecked(true);
    frame.SetGroupShown(trade::PositionGroup::kPurchaseRow, true);
    frame.ShowStockInfo("12 szt", "12 szt", "0");
    frame.resize(980, 520);
    frame.show();
    Present(&frame, "prices-positions-margin");
}

}  // namespace

ORV_GALLERY_TOPIC(prices, 1, Prices);
