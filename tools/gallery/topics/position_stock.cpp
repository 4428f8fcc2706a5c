// The stock side of the positions frame: an invoice position asking more
// than the stock holds, and the open delivery choice of an order.

#include "gallery_positions_host.h"
#include "gallery_scenes.h"

#include "controls/fields/my_combo_box.h"
#include "platform/win1250.h"
#include "store/text_ini_file.h"
#include "trade/amounts/vat_rates.h"
#include "trade/positions/position_entry.h"
#include "trade/positions/positions_host.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/position_stock_controls.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/delivery_utils.h"
#include "util/dates/dates.h"

#include <QAbstractItemView>
#include <QApplication>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace orv;
using orv::gallery::Present;

// Three deliveries of the shelf: sold out, 3 from one supplier, 2 from
// another.
void StoreShelf(store::TBiggerIniFile& goods, const trade::SharedStockRules& rules)
{
    // All deliveries of one article are gathered in this list and stored together as a single
    // string under the article's name.
    trade::TDostawyLista lots(rules);
    lots.Towar = platform::Utf8ToWin1250("Półka dębowa");
    const struct {
        const char* supplier;
        const char* producer;
        int month;
        double stock;
        double price;
    } deliveries[] = {{"TARTAK", "Meble Wójcik", 1, 0, 95},
                      {"TARTAK", "Meble Wójcik", 3, 3, 100},
                      {"DREWEX", "Drewex sp. z o.o.", 5, 2, 104.5}};
    for (const auto& d : deliveries) {
        // The returned delivery is filled in through the pointer within the same pass, before the
        // next one is added.
        trade::TDostawa* lot =
            lots.AddDelivery(platform::Utf8ToWin1250(d.producer), util::EncodeDateClampDay(2024, d.month, 12));
        lot->SetSupplier(d.supplier);
        // The quantities 0, 3 and 2 give 5 pieces in stock; the scenes below are chosen around
        // this sum.
        lot->SetQuantity(0, false, Currency::FromDouble(d.stock));
        lot->SetPrice({.Net = true}, Currency::FromDouble(d.price));
        // The purchase price is 70 % of the selling price, so 100 gives 70 and 104.50 gives 73.15.
        lot->SetPrice({.Net = true, .Purchase = true}, Currency::FromDouble(d.price * 0.7));
    }
    goods.WriteString(lots.Towar, "vat", "23 %");
    // The key is the article's name in Windows-1250. The position row in PositionStock must carry
    // exactly the same name to refer to this stock.
    goods.WriteString(lots.Towar, "dost", lots.GetAsString());
}

void PositionStock()
{
    store::TTextIniFile goods{""};
    // The goods are captured by reference, so the store has to outlive everything that uses these
    // sources. Every label gets the same rate, which is enough because the only article is at 23
    // %.
    trade::StockSources sources{.Goods = [&goods]() -> store::TBiggerIniFile& { return goods; },
                                .VatRate = [](std::string_view) { return Currency::FromRaw(2300); }};
    const trade::SharedStockRules rules = trade::DefaultStockRules();
    StoreShelf(goods, rules);
    // The invoice asks for 6 pieces against 5 in stock, one too many, which brings up the warning.
    // The order asks for 4, which the stock covers but no single delivery does, as the largest
    // holds 3.
    const struct {
        model::SectionCode kind;
        double quantity;
        const char* name;
    } scenes[] = {{model::SectionCode::kSalesInvoice, 6, "position-stock-warning"},
                  {model::SectionCode::kOrder, 4, "position-stock-deliveries"}};
    for (const auto& scene : scenes) {
        // Everything is built anew for each scene, so nothing from the invoice remains in the
        // order.
        trade::TDostawyUtils deliveries(sources, rules, nullptr);
        trade::VatRateList rates;
        gallery::GalleryPositionsHost host(
            [](std::string_view) { return trade::GoodsFacts{.Exists = true, .Unit = "szt", .VatLabel = "23 %"}; });
        trade::PositionEntry entry(rates, host);
        entry.State().DocumentOpen = true;
        trade::ui::TPozycje frame;
        trade::ui::PositionFieldHandlers handlers(frame, entry, rates);
        handlers.SetDocument(scene.kind, {});
        trade::ui::PositionStockControls stock(frame, entry, handlers, {.Deliveries = &deliveries, .Goods = &goods});
        // Registered before the rows and fields are filled below, so that showing the entry also
        // brings its stock side up to date.
        handlers.SetEntryShown([&stock] { stock.UpdatePositionStock(); });
        trade::PositionRow row;
        row.Name = platform::Utf8ToWin1250("Półka dębowa");
        row.Unit = "szt";
        row.VatLabel = "23 %";
        row.Quantity = Currency::FromDouble(scene.quantity);
        row.Price = Currency::FromDouble(100);
        entry.SetRows({row});
        // The row must be in the entry before it can be selected, and selected before LoadFields
        // fills the fields from it.
        entry.SelectRow(0);
        handlers.ShowRows();
        handlers.LoadFields();
        frame.resize(980, 420);
        frame.show();
        if (scene.kind == model::SectionCode::kOrder) {
            frame.cbDostawa()->showPopup();
            QApplication::processEvents();
            // An open combo box list is a window of its own, so the picture is taken of the window
            // around the list's view and not of the frame.
            Present(frame.cbDostawa()->view()->window(), scene.name);
            frame.cbDostawa()->hidePopup();
        } else {
            Present(&frame, scene.name);
        }
    }
}

}  // namespace

// The 2 matches the scenes, each of which gives one picture.
ORV_GALLERY_TOPIC(position_stock, 2, PositionStock);
