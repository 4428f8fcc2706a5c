// The goods card's "Odpad": a quantity of the card's delivery booked as
// waste into the waste register of the current month.  The booking is kept
// pending and written with the card's save, in its transaction; the card's
// quantity falls by it now, and the delivery's stock with the save.

#include "trade/editor/ui/goods_card/goods_card.h"

#include "controls/fields/my_calc.h"
#include "controls/text/qt_text.h"
#include "store/company_settings.h"
#include "trade/amounts/position_amounts.h"
#include "trade/composites/component_walks.h"
#include "trade/editor/ui/goods_card/component_drill_down.h"
#include "trade/positions/ui/position_stock_controls.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/delivery_utils.h"
#include "util/dates/date_time.h"
#include "util/prompts/user_prompts.h"
#include "util/records/packed_record.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>

namespace orv::trade::ui {

using namespace orv::literals;

void TGoodsCard::BuildWasteButton(QBoxLayout& buttons)
{
    btnTowaryOdpad_ = new QPushButton("Odpad", this);
    btnTowaryOdpad_->setObjectName("btnTowaryOdpad");
    buttons.addWidget(btnTowaryOdpad_);
    connect(btnTowaryOdpad_, &QPushButton::clicked, this, [this] { btnTowaryOdpadClick(); });
}

Currency TGoodsCard::CardAddition() const { return Pozycje_->edRabat()->Value() + wasteCarried_; }

void TGoodsCard::btnTowaryOdpadClick()
{
    if (!services_.Prompts || !services_.LedgerPositions)
        return;
    // Not for a composite, a service, nor inside a component.
    const PositionRow& row = entry_.Entry();
    if (services_.Composites && services_.Composites->IsCompositeGoods(name_))
        return;
    if (row.Kind == PositionKind::kService || (drill_ && drill_->IsOpen()))
        return;
    util::UserPrompts& prompts = *services_.Prompts;
    const Currency typedPrice = Pozycje_->edZakup()->Value();
    if (typedPrice == Currency()) {
        const util::PromptResult answer =
            prompts.Ask("Nie podano ceny zakupu. "_w + "\n\nCzy mimo wszystko chcesz kontynuować?"_w,
                        util::PromptKind::kWarning, util::PromptButtons::kYesNo);
        if (answer.Button != util::kPromptYes) {
            Pozycje_->edZakup()->setFocus();
            return;
        }
    }
    const bool threeDecimals =
        services_.Settings && store::CompanySettings(*services_.Settings).Goods().ThreeDecimals();
    // The delivery's quantity with what earlier bookings took, and "Dodaj:".
    const TDostawa* card = CardDelivery();
    const Currency quantity = (card ? card->GetQuantity(row.Warehouse, false) : Currency()) + wasteCarried_;
    const Currency add = Pozycje_->edRabat()->Value();
    const std::optional<std::string> typed =
        prompts.AskValue({.Caption = "Odpad",
                          .Prompt = "Podaj ilość odpadu:"_w,
                          .Value = util::CurrToPacked(Currency(), {.ThreeDecimals = threeDecimals}),
                          .Kind = util::ValueKind::kNumber,
                          .Accepts =
                              [quantity, add, threeDecimals](const std::string& value) {
                                  return IsValidWasteQuantity(value, quantity, add, threeDecimals).has_value();
                              },
                          .Decimals = threeDecimals ? 3 : 2,
                          .FormName = "dlgOdpad"});
    if (!typed)
        return;
    const std::optional<Currency> wasted = IsValidWasteQuantity(*typed, quantity, add, threeDecimals);
    if (!wasted)
        return;
    // The net purchase price.
    Currency price = typedPrice;
    if (!modes_.PurchasePricesNet)
        price = ConvertNetGross(price, {.ToGross = false, .AmountIsGross = true},
                                services_.Rates->ValueByName(row.VatLabel));
    WasteBooking booking{.Goods = name_,
                         .DeliveryId = card ? card->Id : std::string(),
                         .Warehouse = row.Warehouse,
                         .Quantity = *wasted,
                         .Price = price,
                         .Date = services_.Today ? services_.Today() : util::Now()};
    const TDostawyLista* lots = services_.Deliveries ? services_.Deliveries->Working().Get(name_, true) : nullptr;
    TakeWasteFromLots(booking, lots);
    pendingWaste_.Add(std::move(booking));
    // The card's quantity takes the waste off, "Dodaj:" is emptied; the
    // save changes the delivery's stock by both.
    const Currency left = quantity + add - *wasted;
    wasteCarried_ += add - *wasted;
    {
        const QSignalBlocker blocker(Pozycje_->edRabat());
        Pozycje_->edRabat()->SetValue(Currency());
    }
    stock_->SetPendingAddition(CardAddition());
    entry_.SetQuantity(left);
    {
        const QSignalBlocker blocker(Pozycje_->edIlosc());
        Pozycje_->edIlosc()->SetValue(left);
    }
    MarkChanged();
    btnTowaryOK_->setFocus();
}

}  // namespace orv::trade::ui
