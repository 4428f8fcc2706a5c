// The price menu "Ceny" of the positions frame, and the frame after its
// choices: gross sale prices repriced from the goods and the general prices
// kept (the price captions struck out).

#include "gallery_positions_host.h"
#include "gallery_scenes.h"

#include "platform/win1250.h"
#include "trade/amounts/vat_rates.h"
#include "trade/positions/position_entry.h"
#include "trade/positions/positions_host.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/positions/ui/price_menu.h"
#include "util/amounts/currency.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace orv;
using namespace orv::literals;
using orv::gallery::Present;

// Pictures the price menu opened over the positions frame, then the frame itself after a further
// choice in that menu. Two goods are put into the entry without prices and repriced from the facts
// the host gives for their names. The menu controller then works on the same frame, handlers,
// entry and price modes, so its choices add up: the second picture still has the gross prices and
// shown options chosen for the first.
void PositionsEditing()
{
    trade::VatRateList rates;
    // Goods are found by exact bytes, so the names here must equal those the rows get from
    // Utf8ToWin1250. The first name is plain ASCII and needs no _w; the second has a Polish letter
    // and does. Any other name gets default facts.
    gallery::GalleryPositionsHost host([](std::string_view name) -> trade::GoodsFacts {
        if (name == "Wiertarka udarowa 750 W")
            return {.Exists = true, .Unit = "szt", .VatLabel = "23 %", .SalePrice = Currency::FromDouble(289)};
        if (name == "Wiertło do betonu 8 mm"_w)
            return {.Exists = true, .Unit = "szt", .VatLabel = "23 %", .SalePrice = Currency::FromDouble(7.5)};
        return {};
    });
    trade::PositionEntry entry(rates, host);
    entry.State().DocumentOpen = true;
    trade::ui::TPozycje frame;
    trade::ui::PositionFieldHandlers handlers(frame, entry, rates);
    // The controller receives pointers to modes and options, so both are declared before it and
    // outlive it.
    trade::PriceModes modes;
    trade::PriceModeOptions options;
    handlers.SetDocument(model::SectionCode::kSalesInvoice, modes);
    std::vector<trade::PositionRow> rows;
    for (const char* name : {"Wiertarka udarowa 750 W", "Wiertło do betonu 8 mm"}) {
        trade::PositionRow row;
        row.Name = platform::Utf8ToWin1250(name);
        row.Unit = "szt";
        row.VatLabel = "23 %";
        row.Quantity = Currency::FromUnits(2);
        rows.push_back(row);
    }
    entry.SetRows(std::move(rows));
    entry.SelectRow(0);
    // The rows were given no price, so repricing has to follow SetRows and come before the rows
    // are shown. The host offers 289 and 7,50 as the sale prices.
    entry.Reprice(trade::RepriceRows::kAll);
    handlers.ShowRows();
    handlers.LoadFields();
    trade::ui::PriceMenuController controller(
        frame, handlers, entry, {.Modes = &modes, .Options = &options, .Context = [&frame] {
                                     return trade::PriceMenuContext{.Kind = model::SectionCode::kSalesInvoice,
                                                                    .OptionsShown = frame.cxInne()->isChecked()};
                                 }});
    frame.resize(980, 560);
    frame.show();
    // Handles the events pending after show(), so that the frame is laid out before the menu's
    // place is measured from it.
    QApplication::processEvents();

    controller.Choose(trade::PriceMenuItem::kSaleGross, true);
    controller.Choose(trade::PriceMenuItem::kShowOptions, true);
    trade::ui::TCenyMenu& menu = controller.Menu();
    // The state is put together by hand here; OptionsShown is true to agree with the kShowOptions
    // choice just made.
    menu.Prepare(
        trade::GetPriceMenuState({.Kind = model::SectionCode::kSalesInvoice, .OptionsShown = true}, modes, options));
    // Opens at the lower left corner of imSprzedaz. popup() returns at once, unlike exec(), so the
    // menu is still open when it is presented.
    menu.popup(frame.imSprzedaz()->mapToGlobal(QPoint(0, frame.imSprzedaz()->height())));
    Present(&menu, "positions-price-menu");
    menu.close();

    controller.Choose(trade::PriceMenuItem::kKeepGeneralPrices, true);
    Present(&frame, "positions-gross-kept-prices");
}

}  // namespace

ORV_GALLERY_TOPIC(positions_editing, 2, PositionsEditing);
