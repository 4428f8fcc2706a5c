// The positions frame of the document editor with a few typed positions.

#include "gallery_positions_host.h"
#include "gallery_scenes.h"

#include "platform/win1250.h"
#include "trade/amounts/vat_rates.h"
#include "trade/positions/position_entry.h"
#include "trade/positions/positions_host.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/positions_frame.h"
#include "util/amounts/currency.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace orv;
using orv::gallery::Present;

// Pictures the positions frame twice, once for a sales invoice and once for an export invoice.
// Each pass builds its own rates, host, entry, frame and handlers, so no state is carried from one
// scene to the next. The typed rows go into the entry first, and the handlers then bring them to
// the frame. The scene's extra groups are turned on after that, and the finished frame is
// presented under the scene's name.
void Positions()
{
    using trade::PositionGroup;
    const struct {
        model::SectionCode kind;
        std::vector<PositionGroup> groups;
        const char* name;
    } scenes[] = {
        {model::SectionCode::kSalesInvoice,
         {PositionGroup::kPurchaseRow, PositionGroup::kDeliveryChoice, PositionGroup::kWarehouse,
          PositionGroup::kMarginWarning, PositionGroup::kReservationInfo},
         "positions-invoice"},
        {model::SectionCode::kExportInvoice,
         {PositionGroup::kPackagingRow, PositionGroup::kAttachments, PositionGroup::kMyRemarks,
          PositionGroup::kAddToTotal, PositionGroup::kAlwaysOrder, PositionGroup::kProducer},
         "positions-export"},
    };
    for (const auto& scene : scenes) {
        trade::VatRateList rates;
        gallery::GalleryPositionsHost host;
        trade::PositionEntry entry(rates, host);
        trade::ui::TPozycje frame;
        trade::ui::PositionFieldHandlers handlers(frame, entry, rates);
        handlers.SetDocument(scene.kind, {});
        const struct {
            const char* name;
            const char* unit;
            double quantity;
            double price;
            double discount;
            const char* vat;
        } rows[] = {{"Kabel miedziany żółto-zielony 3x2,5 mm", "metr", 125, 4.85, 5, "23 %"},
                    {"Gniazdo podwójne z uziemieniem", "szt", 12, 18.4, 0, "23 %"},
                    {"Montaż instalacji – usługa", "szt", 1, 650, 0, "8 %"}};
        std::vector<trade::PositionRow> positions;
        for (const auto& row : rows) {
            trade::PositionRow position;
            // The literal is UTF-8 while the row takes Windows-1250 text. Unit and VAT label hold
            // only ASCII characters, which are the same in both, so they are copied unconverted.
            position.Name = platform::Utf8ToWin1250(row.name);
            position.Unit = row.unit;
            position.Quantity = Currency::FromDouble(row.quantity);
            position.Price = Currency::FromDouble(row.price);
            position.Discount = Currency::FromDouble(row.discount);
            position.VatLabel = row.vat;
            positions.push_back(position);
        }
        entry.SetRows(std::move(positions));
        // Rows count from 0, so this chooses the cable: 125 metr at 4,85 with discount 5. It comes
        // after SetRows, which supplies the row, and before LoadFields.
        entry.SelectRow(0);
        handlers.ShowRows();
        handlers.LoadFields();
        for (PositionGroup group : scene.groups)
            frame.SetGroupShown(group, true);
        // These are fixed texts, not worked out from the rows, and both scenes get the same ones.
        frame.ShowStockInfo("125 metr", "100 metr", "0");
        frame.resize(980, 560);
        frame.show();
        Present(&frame, scene.name);
    }
}

}  // namespace

// The 2 equals the number of pictures presented, one for each entry of scenes; a further scene
// changes both.
ORV_GALLERY_TOPIC(positions, 2, Positions);
