#pragma once

// The price fields of the positions panel kept consistent: the sale price
// ("edSprzedaz"), the purchase price ("edZakup") and the margin ("edMarza")
// of the selected position, the named prices of the goods ("Wiele cen:",
// "cbCena") and the margin warning ("Marża").  Selecting a position loads
// its prices from its goods' delivery; typing a purchase price or a margin
// and leaving the field derives the sale price (brought to a price ending);
// leaving the sale price measures the margin again (and, with
// "towary"/"sprzzmzak", derives the purchase price); prices typed or
// derived become the goods' prices in the position's delivery, and so do
// its own remarks ("Moje uwagi:") and, on the goods card, its producer.
//
// In sale-side documents and on the goods card the sale price is the row's
// price.  Orders and waste records price their rows by the purchase price:
// typing it writes the row, while the sale price shows the goods' price in
// złoty derived from it and the margin.  Purchases are not linked yet: there
// the purchase row stays disabled, with a tooltip saying so.

#include "store/bigger_ini_file.h"
#include "trade/amounts/price_modes.h"
#include "trade/amounts/vat_rates.h"
#include "trade/composites/composite_pricing.h"
#include "trade/positions/position_entry.h"
#include "trade/prices/price_rules.h"
#include "trade/stock/delivery_utils.h"
#include "util/prompts/user_prompts.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orv::trade::ui {

class PositionFieldHandlers;
class TPozycje;

struct PositionPricesServices {
    // The open company's deliveries the prices are read from and written
    // to; none: the goods' prices are not known.
    TDostawyUtils* Deliveries = nullptr;
    // The goods store (whether a goods record exists).
    store::TBiggerIniFile* Goods = nullptr;
    // The company settings: "towary"/"cen", "towary"/"sprzzmzak", "zaokr".
    store::TBiggerIniFile* Settings = nullptr;
    // Where rules that cannot be read are reported.
    util::UserPrompts* Prompts = nullptr;
    // The document's price modes as they are now; none: all net.
    const PriceModes* Modes = nullptr;
    // "towary"/"doklzak": the purchase price is the chosen delivery's own.
    bool ExactPurchasePrice = false;
    // The editor loads a document: the sale field keeps its value.
    std::function<bool()> Loading{};
    // A price field of the panel changed the document.
    std::function<void()> MarkChanged{};
};

// Who asked for the prices to be refreshed.
enum class PriceSender : std::uint8_t {
    kNone,
    kGrid,
    kGoods,
    kPurchaseField,
    kMarginField,
    kSaleField,
    kOkButton,
};

class PositionPrices : public QObject {
    Q_OBJECT

public:
    PositionPrices(TPozycje& frame, PositionEntry& entry, PositionFieldHandlers& handlers, const VatRateList& rates,
                   PositionPricesServices services);

    // The document (or the goods card) opened: the purchase row takes
    // input where the prices are linked.
    void DocumentOpened();

    void LoadPositionPrices();
    void RefreshPositionPrice(PriceSender sender);
    void StorePositionPrices();
    // The margin of the selected position, four decimals.
    Currency ComputeMargin(bool asSold) const;
    void UpdateMarginWarning();

    const std::vector<Currency>& BaseSalePrices() const { return baseSalePrices_; }
    Currency KeptMargin() const { return keptMargin_; }
    bool PricesEdited() const { return pricesEdited_; }
    // The names of "towary"/"cen" (at least one).
    const std::vector<std::string>& PriceNames() const { return priceNames_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs a step of the rules; a result beyond an amount's range is told
    // to the user instead of going on to the event loop.
    void Safely(const std::function<void()>& step);
    // The prices of the panel are linked for the open kind.
    bool Linked() const;
    // The row's price is the purchase price (orders, waste records).
    bool ByPurchase() const;
    PriceSide Side() const;
    Currency& CurrentBase();
    Currency CurrentBaseValue() const;
    // The VAT rate used to derive and measure: the chosen item's, or in a
    // document at "0 %" the goods' own.
    std::string RateUsedLabel() const;
    Currency RateUsed() const;
    Currency ChosenRate() const;
    const PriceEndingRules& Rules();
    TDostawyLista* Lots();
    void FillPriceChoices();
    // The handlers of the fields.
    // typed: the user changed the purchase field (the handlers wrote the
    // row already); otherwise the row takes the field's price.
    void edCenaChange(bool typed);
    void edZakupExit(PriceSender sender);
    void edMarzaChange(Currency typed);
    void edMarzaEnter();
    void EditTowNettoEnter();
    void EditTowNettoExit(PriceSender sender);
    void EditTowNettoChange();
    void cbCenyChange();
    void PurchaseFromSale();
    Currency SalePriceFromPurchase(PriceSender sender, bool fromPurchase);
    // The sale field set by the program; the row takes the price.
    void SetSaleField(Currency price, bool deriveBase);
    void ShowMargin();
    void SetField(QObject* field, Currency value);
    // The pricing of the entry's goods when they are composite; none for
    // other goods.
    const CompositePricing* Composite() const;
    CompositeMarginInput CompositeInput() const;
    // The goods card at its top level, its deliveries kept one by one.
    bool CardInDeliveryMode(const TDostawyLista* lots) const;

    TPozycje& frame_;
    PositionEntry& entry_;
    PositionFieldHandlers& handlers_;
    const VatRateList& rates_;
    PositionPricesServices services_;
    std::vector<std::string> priceNames_;
    std::vector<Currency> baseSalePrices_;
    Currency keptMargin_{};
    bool pricesEdited_ = false;
    bool fromPurchase_ = false;
    // Set while the program writes the sale field: whether the row's base
    // price follows it.
    std::optional<bool> programSale_{};
    // Set while the delivery's texts fill the fields.
    bool loadingTexts_ = false;
    // Set while another price name is chosen.
    bool nameSwitch_ = false;
    // 0 after entering the margin field, 1 after a change in it.
    int marginTag_ = 0;
    std::optional<PriceEndingRules> rules_{};
};

}  // namespace orv::trade::ui
