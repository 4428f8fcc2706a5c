// The collective order: the goods a cost estimate leaves short, each row
// with its supplier, before one order per supplier is made.

#include "gallery_scenes.h"
#include "quiet_prompts.h"

#include "platform/win1250.h"
#include "trade/orders/ui/collective_order_window.h"

#include <string>
#include <vector>

namespace {

using namespace orv;
using namespace orv::literals;
using orv::gallery::Present;

void CollectiveOrder()
{
    gallery::QuietPrompts prompts;
    std::vector<trade::CollectiveRow> rows = {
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
    };
    trade::ui::TCollectiveOrderWindow window(std::move(rows),
                                             {"Hurtownia Łódź"_w, "Skład Budowlany Mazur"_w, "Żwirownia Śląsk"_w},
                                             prompts);
    window.show();
    window.SelectRow(1);
    Present(&window, "collective-order");
}

}  // namespace

ORV_GALLERY_TOPIC(collective_order, 1, CollectiveOrder);
