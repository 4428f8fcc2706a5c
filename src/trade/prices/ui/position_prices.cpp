/*
 * Ties the sale price, purchase price and margin fields of the positions frame to the row being
 * edited and to the deliveries of its goods. Loading fills one base sale price per price name and
 * the purchase field; a refresh then shows the sale price and measures the margin. Typed prices
 * reach the row through the field handlers first and arrive here as signals, and leaving a field
 * recalculates the others. keptMargin_ holds the exact margin behind the whole percent shown.
 * Several flags mark values set by the program, so that they are not taken for typing.
 */
#include "trade/prices/ui/position_prices.h"

#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/memos/memo2.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "store/company_settings.h"
#include "trade/amounts/money_rounding.h"
#include "trade/composites/composite_pricing.h"
#include "trade/log_category.h"
#include "trade/positions/position_groups.h"
#include "trade/positions/position_stock.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/prices/price_ending_rules.h"
#include "util/lists/string_list.h"
#include "util/records/packed_record.h"
#include "util/text/text_helpers.h"

#include <QEvent>
#include <QSignalBlocker>

#include <algorithm>

namespace orv::trade::ui {

using namespace orv::literals;
using model::SectionCode;

namespace {}  // namespace

// The price choices are filled before any signal is connected, because the handlers index
// baseSalePrices_ and need at least one element in it.
PositionPrices::PositionPrices(TPozycje& frame, PositionEntry& entry, PositionFieldHandlers& handlers,
                               const VatRateList& rates, PositionPricesServices services)
    : QObject(&frame), frame_(frame), entry_(entry), handlers_(handlers), rates_(rates), services_(std::move(services))
{
    FillPriceChoices();
    // Loading must come before the refresh, which reads the base prices just loaded. kGrid lets a
    // sale-side row keep its own price, whereas kGoods below lets the row take the price of its
    // goods.
    connect(&handlers_, &PositionFieldHandlers::entryLoaded, this, [this] {
        if (Linked())
            Safely([this] {
                LoadPositionPrices();
                RefreshPositionPrice(PriceSender::kGrid);
            });
    });
    connect(&handlers_, &PositionFieldHandlers::goodsCompleted, this, [this] {
        if (Linked())
            Safely([this] {
                LoadPositionPrices();
                RefreshPositionPrice(PriceSender::kGoods);
            });
    });
    // The sale and purchase prices come through their owner, the field
    // handlers, once the row has taken them; the margin, the named price and
    // the own remarks are these rules' own fields.
    connect(&handlers_, &PositionFieldHandlers::salePriceEdited, this,
            [this] { Safely([this] { EditTowNettoChange(); }); });
    connect(&handlers_, &PositionFieldHandlers::purchasePriceEdited, this, [this] { edCenaChange(true); });
    connect(&frame_, &TPozycje::marginEdited, this, [this](Currency margin) { edMarzaChange(margin); });
    connect(&frame_, &TPozycje::namedPriceChosen, this, [this] { Safely([this] { cbCenyChange(); }); });
    // The delivery's own remarks, and on the goods card its producer (in an
    // order the stock controls keep the producer instead: never both).
    connect(&frame_, &TPozycje::ownRemarksEdited, this, [this] {
        if (!loadingTexts_ && Linked())
            StorePositionPrices();
    });
    connect(&frame_, &TPozycje::producerEdited, this, [this] {
        if (!loadingTexts_ && Linked() && entry_.Context().GoodsCard)
            StorePositionPrices();
    });
    // Only focus events are of interest here: entering a field takes the warning down, leaving it
    // recalculates the others.
    for (QObject* field : std::initializer_list<QObject*>{frame_.edSprzedaz(), frame_.edZakup(), frame_.edMarza()})
        field->installEventFilter(this);
}

// Runs a step called from a signal or an event, where an exception must not travel on through Qt.
// Only amounts out of range are caught; other exceptions pass.
void PositionPrices::Safely(const std::function<void()>& step)
{
    try {
        step();
    } catch (const AmountOutOfRange& tooLarge) {
        // A price or margin whose result no amount holds: the user hears
        // why and the fields keep what they show.
        qCWarning(trade::Log) << "prices:" << platform::Win1250ToUtf8(tooLarge.what()).c_str();
        if (services_.Prompts)
            services_.Prompts->Show(tooLarge.what(), util::PromptKind::kWarning, util::PromptButtons::kOk);
    }
}

// Reads the price names and sizes baseSalePrices_ to match, with all bases at zero until a row is
// loaded. With fewer than two names there is nothing to choose, so the box stays empty and its
// group hidden.
void PositionPrices::FillPriceChoices()
{
    priceNames_.clear();
    if (services_.Settings) {
        const util::TStringList names =
            util::SplitToList(store::CompanySettings(*services_.Settings).Prices().PriceNames(), util::kFieldSeparator);
        for (int i = 0; i < names.Count(); ++i)
            priceNames_.push_back(names[i]);
    }
    const bool several = priceNames_.size() >= 2;
    // An unnamed price stands in when no names are set. CurrentBase clamps to size − 1 and needs
    // the list not to be empty.
    if (priceNames_.empty())
        priceNames_.emplace_back();
    baseSalePrices_.assign(priceNames_.size(), Currency{});
    {
        // Clearing and refilling the box must not count as the user choosing a price name.
        const QSignalBlocker blocker(frame_.cbCena());
        frame_.cbCena()->clear();
        if (several)
            for (const std::string& name : priceNames_)
                frame_.cbCena()->AddItem(name);
    }
    frame_.SetGroupShown(PositionGroup::kSeveralPrices, several);
}

// Decides whether prices and margin are tied together for this document. The signal handlers and
// the event filter do nothing when it is false.
bool PositionPrices::Linked() const { return Side().SaleSide() || ByPurchase(); }

bool PositionPrices::ByPurchase() const { return entry_.PricedByPurchase(); }

// Needs the entry's context to be that of the new document, since Linked reads it. The tooltip
// tells the user why the fields are disabled.
void PositionPrices::DocumentOpened()
{
    const bool linked = Linked();
    for (controls::TMyCalc* field : {frame_.edZakup(), frame_.edMarza()}) {
        field->setEnabled(linked);
        field->setToolTip(linked ? QString()
                                 : controls::ToQString("Niedostępne: w zakupach cena zakupu i marża pozycji "
                                                       "nie są jeszcze obsługiwane"_w));
    }
    frame_.cbCena()->setEnabled(linked);
    if (!linked)
        frame_.SetGroupShown(PositionGroup::kMarginWarning, false);
}

// Built afresh on each call, so a switch of modes counts at once. The goods card ignores the
// document: its prices are net, its rate is 1 and its kind is kGoods, which also keeps the
// discount out of the margin as sold.
PriceSide PositionPrices::Side() const
{
    const PositionsContext& context = entry_.Context();
    const PriceModes modes = services_.Modes ? *services_.Modes : PriceModes{};
    return {.Kind = context.GoodsCard ? SectionCode::kGoods : context.Kind,
            .SalePricesNet = context.GoodsCard ? true : modes.SalePricesNet,
            .PurchasePricesNet = context.GoodsCard ? true : modes.PurchasePricesNet,
            .ExchangeRate = context.GoodsCard ? Currency::FromUnits(1) : context.CurrencyRate};
}

// The base price of the row's price name. An index beyond the list falls back to its last element:
// with three names, index 4 uses the third.
Currency& PositionPrices::CurrentBase()
{
    const auto index = static_cast<size_t>(std::clamp(entry_.Entry().PriceName, 0, int(baseSalePrices_.size()) - 1));
    return baseSalePrices_[index];
}

Currency PositionPrices::CurrentBaseValue() const
{
    const auto index = static_cast<size_t>(std::clamp(entry_.Entry().PriceName, 0, int(baseSalePrices_.size()) - 1));
    return baseSalePrices_[index];
}

// The rate of the label chosen in the row, even when the document forces zero. PurchaseFromSale
// and the composite calculations take this one; RateUsed serves the others.
Currency PositionPrices::ChosenRate() const { return rates_.ValueByName(entry_.Entry().VatLabel); }

// Gives the label and not the rate because ComputeMargin needs both the fraction and the index,
// and the two must come from the same label. If the goods are gone or carry no label, the row's
// own label stands.
std::string PositionPrices::RateUsedLabel() const
{
    // A document at "0 %" measures with the goods' own rate.
    if (entry_.ForcesZeroRate()) {
        const GoodsFacts goods = entry_.GoodsOfEntry();
        if (goods.Exists && !goods.VatLabel.empty())
            return goods.VatLabel;
    }
    return entry_.Entry().VatLabel;
}

Currency PositionPrices::RateUsed() const { return rates_.ValueByName(RateUsedLabel()); }

// Reads the rules at the first use and keeps them, so the message about skipped rules appears once
// and not at every calculation.
const PriceEndingRules& PositionPrices::Rules()
{
    if (!rules_) {
        // An empty list is set first: without settings the return below still has a value, and a
        // call arriving while the prompt is open finds the rules present.
        rules_.emplace();
        if (services_.Settings) {
            PriceEndingRead read = LoadPriceRoundingRules(*services_.Settings);
            rules_ = std::move(read.Rules);
            if (!read.Skipped.empty()) {
                const std::string message = SkippedRulesMessage(read.Skipped);
                qCWarning(trade::Log) << "price endings:" << platform::Win1250ToUtf8(message).c_str();
                if (services_.Prompts)
                    services_.Prompts->Show(message, util::PromptKind::kWarning, util::PromptButtons::kOk);
            }
        }
    }
    return *rules_;
}

// The deliveries of the row's goods, or null when a service is absent, the row has no name or the
// goods do not exist. Callers then take stored prices as zero and store none.
TDostawyLista* PositionPrices::Lots()
{
    const PositionRow& row = entry_.Entry();
    if (!services_.Deliveries || !services_.Goods || row.Name.empty() || !services_.Goods->SectionExists(row.Name))
        return nullptr;
    return services_.Deliveries->Working().Get(row.Name, true);
}

// Shows a value without running the change handlers. The field must be a TMyCalc, as the cast is
// not checked. The sale price goes through SetSaleField instead when the row has to take it.
void PositionPrices::SetField(QObject* field, Currency value)
{
    auto* calc = static_cast<controls::TMyCalc*>(field);
    const QSignalBlocker blocker(calc);
    calc->SetValue(value);
}

// Fills the base prices, the purchase field and the delivery's texts from the row and its goods.
// It does not show the sale price or margin; RefreshPositionPrice does that and has to follow.
void PositionPrices::LoadPositionPrices()
{
    const PositionRow& row = entry_.Entry();
    const PriceSide side = Side();
    TDostawyLista* lots = Lots();
    // The sale prices of the counterparty's price list; purchase prices
    // have none.
    const std::string kind = entry_.PriceKind();
    const auto saleKind = [&kind](bool purchase) { return purchase ? std::string() : kind; };
    const auto lotPrice = [&](bool purchase, bool net, int index) {
        if (!lots)
            return Currency{};
        return GetPositionPrice(
                   *lots, row,
                   {.Price = {.Net = net, .Purchase = purchase, .Kind = saleKind(purchase), .PriceIndex = index},
                    .Orders = side.Orders(),
                    .DeliveryMode = lots->Rules()->DeliveryMode,
                    .ExactPurchasePrice = services_.ExactPurchasePrice})
            .Price;
    };
    // A composite is priced by its components, on both sides.
    const CompositePricing* composite = Composite();
    // Takes no price index: a composite has the same component price under every price name. Call
    // it only with a composite at hand.
    const auto compositePrice = [&](bool purchase, bool net) {
        return GetGoodsPrice(*composite, row.Name,
                             {.NetWanted = net,
                              .NetCalculation = entry_.Context().Calculation.NetCalculation,
                              .Purchase = purchase});
    };
    for (int k = 0; k < static_cast<int>(baseSalePrices_.size()); ++k) {
        Currency& base = baseSalePrices_[static_cast<size_t>(k)];
        // The row's own base price wins for the price name it uses, so a price agreed in the
        // document is not replaced by the goods' current one. The other names come from the goods.
        if (side.SaleSide() && k == row.PriceName && !row.BasePrice.IsNoData())
            base = row.BasePrice;
        else
            base = composite ? compositePrice(false, side.SalePricesNet) : lotPrice(false, side.SalePricesNet, k);
    }
    if (ByPurchase()) {
        // The row's own purchase price: its price as shown while it is not
        // the goods' current one, else its base price in the document's
        // currency.
        if (row.BasePrice.IsNoData())
            entry_.SetBasePrice(lotPrice(true, side.PurchasePricesNet, 0));
        // Read after the step above, so a base price just taken from the delivery counts.
        const Currency base = entry_.Entry().BasePrice;
        // A current row with a base of 400.00 at a purchase rate of 4 shows 100.00; a row that no
        // longer follows its goods shows its own price unchanged.
        SetField(frame_.edZakup(), entry_.Entry().PriceCurrent
                                       ? MulDivRounded(base, Currency::FromUnits(1), entry_.PurchaseRate())
                                       : entry_.Entry().Price);
    } else {
        SetField(frame_.edZakup(),
                 composite ? compositePrice(true, side.PurchasePricesNet) : lotPrice(true, side.PurchasePricesNet, 0));
    }
    // The delivery's texts, with the loading mark up: nothing is stored
    // meanwhile.
    loadingTexts_ = true;
    // Without deliveries the texts are blank, which clears what the previous row left in the
    // boxes.
    const PositionLotValue texts =
        lots ? GetPositionPrice(*lots, row, {.DeliveryMode = lots->Rules()->DeliveryMode}) : PositionLotValue{};
    frame_.cbMojeUwagi()->SetWindowText(texts.Remarks);
    if (CardInDeliveryMode(lots))
        frame_.cbProducent()->SetWindowText(texts.Producer);
    loadingTexts_ = false;
    if (frame_.cbCena()->count() > 0) {
        // Selecting the row's price name here must not arrive as a choice by the user.
        const QSignalBlocker blocker(frame_.cbCena());
        frame_.cbCena()->SetItemIndex(std::clamp(row.PriceName, 0, frame_.cbCena()->count() - 1));
    }
    // Loaded prices are no edit: until something changes, StorePositionPrices writes no prices for
    // a sale-side row.
    pricesEdited_ = false;
}

// Brings the sale field and the margin in line with the base price. The sender decides how much
// may change: the grid and the OK button leave the row's price alone where others replace it.
void PositionPrices::RefreshPositionPrice(PriceSender sender)
{
    // The steps below can raise pricesEdited_ through the change handlers. The mark is put back at
    // the end, so that a refresh alone does not count as an edit.
    const bool edited = pricesEdited_;
    const Currency price =
        ApplyPriceLevel(entry_.Entry(), DocumentSalePrice(Side(), CurrentBaseValue()), entry_.Levels());
    const bool loading = services_.Loading && services_.Loading();
    // A sale-side row keeps the price it was loaded with; orders and waste
    // records show the sale price of their goods.
    const bool rowKeeps = sender == PriceSender::kGrid && !ByPurchase();
    if (price != frame_.edSprzedaz()->Value() && !rowKeeps && sender != PriceSender::kOkButton && !loading &&
        !entry_.State().PriceLocked)
        // The row keeps the base price it was loaded with.
        SetSaleField(price, false);
    // Without a base sale price there is no margin to measure, so the price is derived from the
    // purchase price at margin 0: a purchase of 80.00 gives 80.00 before VAT, endings and exchange
    // rate.
    if (CurrentBaseValue().Raw() == 0) {
        SetField(frame_.edMarza(), Currency{});
        keptMargin_ = Currency{};
        edZakupExit(PriceSender::kNone);
    } else {
        EditTowNettoExit(PriceSender::kNone);
    }
    // A price asked for by other than the grid or the OK button renews the
    // row from the purchase price.
    if (ByPurchase() && sender != PriceSender::kGrid && sender != PriceSender::kOkButton)
        edCenaChange(false);
    pricesEdited_ = edited;
}

// Sets the sale field with its signals on, so that the field handlers write the price into the
// row. programSale_ is empty for typing; when set, it marks a program's price and says whether the
// base price follows. It is valid only during this call, so the handlers must run inside SetValue.
void PositionPrices::SetSaleField(Currency price, bool deriveBase)
{
    programSale_ = deriveBase;
    frame_.edSprzedaz()->SetValue(price);
    programSale_.reset();
}

void PositionPrices::EditTowNettoChange()
{
    if (!Linked() || entry_.State().SuppressCount > 0 || entry_.State().PriceLocked)
        return;
    // An empty programSale_ means the user typed the price, and only then do the prices count as
    // edited here.
    const bool typed = !programSale_.has_value();
    if (typed)
        pricesEdited_ = true;
    // The handlers wrote the field into the row; its base price in złoty
    // follows, unless the price came from the purchase side; the row's
    // price level is taken off it.
    if (!fromPurchase_ && (typed || *programSale_))
        CurrentBase() = BasePriceOfTyped(Side(), ApplyLevelOf(entry_.Levels(), entry_.Entry().PriceLevel,
                                                              frame_.edSprzedaz()->Value(), false));
    // Orders and waste records keep the purchase price in the row.
    if (!ByPurchase()) {
        // While cbCenyChange switches the price name, the row takes the new base price but its
        // PriceCurrent mark is left as it was.
        entry_.SetBasePrice(CurrentBaseValue());
        if (!nameSwitch_)
            entry_.SetPriceCurrent(true);
    }
    StorePositionPrices();
}

// Called with typed false when the program or the margin changed the purchase side. The sale price
// is not derived here; that waits until the field is left.
void PositionPrices::edCenaChange(bool typed)
{
    if (!Linked() || entry_.State().SuppressCount > 0)
        return;
    // The handlers wrote a typed purchase price into the row; otherwise the
    // row takes it now and becomes the goods' current price.
    if (ByPurchase() && !typed) {
        entry_.SetPurchasePrice(frame_.edZakup()->Value());
        handlers_.ShowCurrentRow();
    }
    pricesEdited_ = true;
    if (services_.MarkChanged)
        services_.MarkChanged();
}

// Keeps the margin as typed and raises marginTag_, which tells edZakupExit that the field was
// changed and not merely visited. The sale price follows on leaving the field.
void PositionPrices::edMarzaChange(Currency typed)
{
    if (!Linked() || entry_.State().SuppressCount > 0)
        return;
    keptMargin_ = typed;
    edCenaChange(false);
    marginTag_ = 1;
}

// Clears the tag at each entry, so that only typing during this visit can raise it.
void PositionPrices::edMarzaEnter()
{
    EditTowNettoEnter();
    marginTag_ = 0;
}

// The entered field has the focus by now, so the update hides the warning while the user types.
void PositionPrices::EditTowNettoEnter() { UpdateMarginWarning(); }

// Null for plain goods and when no composite pricing is available. Callers use the answer to
// choose between component prices and the row's own.
const CompositePricing* PositionPrices::Composite() const
{
    const CompositePricing* pricing = entry_.Composites();
    return pricing && entry_.IsComposite(entry_.Entry().Name) ? pricing : nullptr;
}

// Shared by the sale price and the margin of a composite, so that both are worked out with the
// same modes and rate.
CompositeMarginInput PositionPrices::CompositeInput() const
{
    const PriceSide side = Side();
    return {.GoodsName = entry_.Entry().Name,
            .SalePricesNet = side.SalePricesNet,
            .PurchasePricesNet = side.PurchasePricesNet,
            .NetCalculation = entry_.Context().Calculation.NetCalculation,
            .ChosenRate = ChosenRate()};
}

// The sale price for the purchase field and the kept margin, or zero when the sale price is to
// stay. With fromPurchase it is the base price in złoty, otherwise the price in the document's
// currency.
Currency PositionPrices::SalePriceFromPurchase(PriceSender sender, bool fromPurchase)
{
    if (const CompositePricing* composite = Composite()) {
        // The purchase value is the components'; the margin raises each
        // rate's part and the whole follows from the purchase-priced part.
        const PriceSide side = Side();
        // The same three cases in which the plain calculation gives zero; the two must be kept
        // alike.
        const bool leave = frame_.edZakup()->Value().Raw() == 0 || frame_.edMarza()->Nd() ||
                           (keptMargin_.Raw() == 0 && sender == PriceSender::kPurchaseField &&
                            frame_.edSprzedaz()->Value().Raw() != 0);
        if (leave)
            return {};
        Currency sale = RoundMoney(CompositeSaleForMargin(*composite, CompositeInput(), rates_, keptMargin_));
        sale = ApplyPriceEndings(Rules(), sale);
        if (side.Orders() || fromPurchase)
            return sale;
        // 200.00 at a rate of 4 gives 50.00; a rate of 0 or below counts as 1.
        return MulDivRounded(sale, Currency::FromUnits(1),
                             side.ExchangeRate.Raw() > 0 ? side.ExchangeRate : Currency::FromUnits(1));
    }
    // Uses keptMargin_, not the percent shown. A purchase of 90.00 sold at 120.00 has a margin of
    // 33.3333, which leads back to 120.00; the 33 in the field would give 119.70.
    return trade::SalePriceFromPurchase({.Side = Side(),
                                         .Purchase = frame_.edZakup()->Value(),
                                         .MarginHasValue = !frame_.edMarza()->Nd(),
                                         .Margin = keptMargin_,
                                         .VatRate = RateUsed(),
                                         .SenderIsPurchase = sender == PriceSender::kPurchaseField,
                                         .SaleField = frame_.edSprzedaz()->Value(),
                                         .FromPurchase = fromPurchase},
                                        Rules());
}

// Derives the sale price after the purchase or margin field was left. The margin is not measured
// again, so it stays as typed even when a price ending moved the sale price.
void PositionPrices::edZakupExit(PriceSender sender)
{
    const Currency derived = SalePriceFromPurchase(sender, false);
    // Passing through the margin field without typing must not reprice the row. A margin of 0 is
    // exempt: leaving the field then does apply it.
    const bool onlyEntered = sender == PriceSender::kMarginField && marginTag_ == 0 && keptMargin_.Raw() != 0;
    if (derived.Raw() != 0 && !onlyEntered && !entry_.State().PriceLocked) {
        fromPurchase_ = true;
        // The base price is calculated separately in złoty, not from the rounded price shown: with
        // 120.00 at a rate of 7 the field shows 17.14, which would lead back to 119.98. It must be
        // set before the field, whose handlers copy it into the row, and fromPurchase_ keeps them
        // from overwriting it.
        CurrentBase() = SalePriceFromPurchase(sender, true);
        SetSaleField(ApplyPriceLevel(entry_.Entry(), derived, entry_.Levels()), false);
        // The same price shown already: the row and the delivery still take
        // the new base and purchase price.
        StorePositionPrices();
        if (!ByPurchase())
            entry_.SetBasePrice(CurrentBaseValue());
        fromPurchase_ = false;
    }
    UpdateMarginWarning();
}

// Measures the margin again after the sale price changed. A locked price stops only the user's
// leaving of the sale field; a refresh still gets its margin.
void PositionPrices::EditTowNettoExit(PriceSender sender)
{
    if (entry_.State().PriceLocked && sender == PriceSender::kSaleField)
        return;
    // Must run before the margin is measured, since it needs the old one. With margin 25 and a
    // sale price raised to 150.00, the purchase price becomes 120.00 and the margin stays 25;
    // without the setting, the purchase price stays and the margin moves.
    if (sender == PriceSender::kSaleField && services_.Settings &&
        store::CompanySettings(*services_.Settings).Goods().PurchaseFromSale())
        PurchaseFromSale();
    keptMargin_ = ComputeMargin(false);
    ShowMargin();
    UpdateMarginWarning();
}

// Rounds for display only. SetField is silent, so the rounded percent does not come back through
// edMarzaChange and replace the exact margin.
void PositionPrices::ShowMargin() { SetField(frame_.edMarza(), WholePercent(keptMargin_)); }

void PositionPrices::PurchaseFromSale()
{
    const std::optional<Currency> purchase = trade::PurchaseFromSale({.Side = Side(),
                                                                      .BaseSale = CurrentBaseValue(),
                                                                      .SaleField = frame_.edSprzedaz()->Value(),
                                                                      .Margin = keptMargin_,
                                                                      .VatRate = ChosenRate()});
    // At margin 0 there is no result, and the purchase field and the delivery stay untouched.
    if (purchase) {
        // The field is set silently, so the change is marked here and, for rows priced by
        // purchase, passed on by hand.
        SetField(frame_.edZakup(), *purchase);
        pricesEdited_ = true;
        // Orders and waste records: the row takes the derived price.
        if (ByPurchase())
            edCenaChange(false);
        StorePositionPrices();
    }
}

// Measured in two ways: with asSold false from the base price for the margin field, with asSold
// true after discount for the warning.
Currency PositionPrices::ComputeMargin(bool asSold) const
{
    const PositionRow& row = entry_.Entry();
    const PriceSide side = Side();
    if (const CompositePricing* composite = Composite()) {
        // The composite's sale value: its base price, or as sold with the
        // discount from its components.
        Currency sale = CurrentBaseValue();
        if (asSold) {
            // The goods card's own item and rows priced by purchase are measured without a
            // discount.
            const bool noDiscount = (entry_.Context().GoodsCard && entry_.State().ComponentLevel == 0) || ByPurchase();
            // A quantity of 1 gives the value of one unit. Net calculation follows the sale price
            // mode, so the figure read below is in the same terms as the price passed in.
            const PositionAmounts amounts =
                CalcPositionAmounts(rates_,
                                    {.Price = sale,
                                     .Quantity = Currency::FromUnits(1),
                                     .Discount = noDiscount ? Currency{} : row.Discount,
                                     .VatIndex = rates_.IndexOf(RateUsedLabel()),
                                     .GoodsName = row.Name,
                                     .Level = -1},
                                    {.PriceIsNet = side.SalePricesNet, .NetCalculation = side.SalePricesNet},
                                    composite);
            sale = MulDivKept(side.SalePricesNet ? amounts.Net : amounts.Gross,
                              side.ExchangeRate.Raw() > 0 ? side.ExchangeRate : Currency::FromUnits(1),
                              Currency::FromUnits(1));
        }
        return CompositeMargin(*composite, CompositeInput(), sale, asSold);
    }
    // For rows priced by purchase the row's base price is taken, as the purchase field may show
    // the document's currency; a base without data counts as 0. The row's price level is applied
    // to the sale price first.
    return trade::ComputeMargin({.Side = side,
                                 .BaseSale = ApplyPriceLevel(entry_.Entry(), CurrentBaseValue(), entry_.Levels()),
                                 .Purchase = ByPurchase() ? (row.BasePrice.IsNoData() ? Currency{} : row.BasePrice)
                                                          : frame_.edZakup()->Value(),
                                 .VatRate = RateUsed(),
                                 .VatIndex = rates_.IndexOf(RateUsedLabel()),
                                 .AsSold = asSold,
                                 .Discount = row.Discount,
                                 .NetCalculation = entry_.Context().Calculation.NetCalculation},
                                rates_);
}

void PositionPrices::UpdateMarginWarning()
{
    bool warns = false;
    const bool typing = frame_.edSprzedaz()->hasFocus() || frame_.edZakup()->hasFocus() || frame_.edMarza()->hasFocus();
    if (Linked() && !entry_.State().PriceLocked && !typing)
        warns = MarginWarns(ComputeMargin(true));
    frame_.SetGroupShown(PositionGroup::kMarginWarning, warns);
}

// Writes the prices and the texts of the row to the goods' deliveries; the two parts have separate
// conditions, so remarks are stored even when no price is.
void PositionPrices::StorePositionPrices()
{
    const PositionRow& row = entry_.Entry();
    const PriceSide side = Side();
    TDostawyLista* lots = Lots();
    // Caught here and not left to Safely, because the remarks and producer signals call this
    // method directly.
    try {
        const bool byPurchase = ByPurchase();
        // A sale-side row changes the goods' prices only if it follows them and something was
        // edited; a price made for this document alone stays in the row. Rows priced by purchase
        // pass regardless of both marks.
        if (!frame_.edSprzedaz()->Nd() && !entry_.State().PriceLocked &&
            ((row.PriceCurrent && pricesEdited_) || byPurchase)) {
            if (lots) {
                const auto store = [&](PriceAsked asked, Currency value) {
                    const PositionPriceInput input{.Price = asked,
                                                   .Orders = side.Orders(),
                                                   .DeliveryMode = lots->Rules()->DeliveryMode,
                                                   .ExactPurchasePrice = services_.ExactPurchasePrice};
                    // The stored price is read with the same question first, and an equal one is
                    // not written.
                    if (GetPositionPrice(*lots, row, input).Price != value)
                        SetPositionLotValue(*lots, row, input, {.Price = value});
                };
                // Goes through all price names, not just the row's. Names left alone still hold
                // what was loaded and normally compare equal.
                for (int k = 0; k < static_cast<int>(baseSalePrices_.size()); ++k)
                    store({.Net = side.SalePricesNet, .Purchase = false, .Kind = entry_.PriceKind(), .PriceIndex = k},
                          baseSalePrices_[static_cast<size_t>(k)]);
                // Orders and waste records: the row's purchase price in
                // złoty, once it is the goods' current price.
                const PriceAsked purchase{.Net = side.PurchasePricesNet, .Purchase = true, .Kind = {}, .PriceIndex = 0};
                if (!byPurchase)
                    store(purchase, frame_.edZakup()->Value());
                else if (row.PriceCurrent && !row.BasePrice.IsNoData())
                    store(purchase, row.BasePrice);
            }
            // Outside the check for deliveries, so the row keeps its base price even if there is
            // nowhere to store it.
            if (!byPurchase)
                entry_.SetBasePrice(CurrentBaseValue());
        }
        // The delivery's own remarks, and the goods card's producer.
        if (lots && entry_.State().DocumentOpen && !loadingTexts_) {
            // A row with no delivery of its own, or whose delivery is not found, writes its texts
            // to the template.
            const std::string id = PositionLotId(row, false);
            TDostawa* found = id.empty() ? nullptr : lots->FindById(id);
            TDostawa& lot = found ? *found : lots->Template();
            // Trimmed before the comparison, so blanks typed around the text do not count as a
            // change.
            const std::string remarks = util::Trim(frame_.cbMojeUwagi()->Text());
            if (lot.MojeUwagi != remarks)
                lot.SetRemarks(remarks);
            if (CardInDeliveryMode(lots)) {
                const std::string producer = util::Trim(frame_.cbProducent()->Text());
                if (lot.Producent != producer)
                    lot.SetProducent(producer);
            }
        }
    } catch (const Error& error) {
        // A price the delivery cannot hold: the user hears why; the
        // delivery keeps its last prices.
        qCWarning(trade::Log) << "storing prices:" << platform::Win1250ToUtf8(error.what()).c_str();
        if (services_.Prompts)
            services_.Prompts->Show(error.what(), util::PromptKind::kWarning, util::PromptButtons::kOk);
    }
}

// Used for both loading and storing the producer, so the box is read back only where this class
// also filled it. Null deliveries give false.
bool PositionPrices::CardInDeliveryMode(const TDostawyLista* lots) const
{
    return lots && entry_.Context().GoodsCard && entry_.State().ComponentLevel == 0 && lots->Rules()->DeliveryMode;
}

// Shows another of the prices already loaded for the row and leaves the row with that name and
// base price.
void PositionPrices::cbCenyChange()
{
    if (!Linked())
        return;
    // No selection counts as the first name. Choosing the name in use again ends here, before
    // anything is repriced.
    const int chosen = std::max(frame_.cbCena()->ItemIndex(), 0);
    if (chosen == entry_.Entry().PriceName)
        return;
    // A row that does not follow its goods is renewed first.
    if (entry_.State().CurrentRow >= 0 && !entry_.Entry().PriceCurrent)
        handlers_.Reprice(RepriceRows::kSelected);
    // The name must be set before the refresh, because the base price is looked up by it.
    entry_.SetPriceName(chosen);
    // The named prices were loaded with the row: the new name's shows.
    nameSwitch_ = true;
    RefreshPositionPrice(PriceSender::kNone);
    nameSwitch_ = false;
    handlers_.ShowCurrentRow();
}

bool PositionPrices::eventFilter(QObject* watched, QEvent* event)
{
    // A field being taken apart is a TMyCalc no more: its last events are
    // left alone.
    auto* calc = qobject_cast<controls::TMyCalc*>(watched);
    // While SuppressCount is up, the program is changing the entry and focus moves are ignored.
    if (calc && Linked() && entry_.State().SuppressCount == 0) {
        if (event->type() == QEvent::FocusIn) {
            if (watched == frame_.edMarza())
                edMarzaEnter();
            else
                EditTowNettoEnter();
        } else if (event->type() == QEvent::FocusOut && calc->isEnabled()) {
            Safely([this, calc, watched] {
                // The field commits its typed text only after this event:
                // it is taken now (its change handlers run), so that leaving
                // the field works on the value the user left.
                if (calc->isModified()) {
                    calc->setModified(false);
                    calc->SetFloatValue(calc->FloatValue());
                }
                // The sender matters: the purchase field at margin 0 keeps an existing sale price,
                // and the margin field counts only if it was typed in or holds 0.
                if (watched == frame_.edZakup())
                    edZakupExit(PriceSender::kPurchaseField);
                else if (watched == frame_.edMarza())
                    edZakupExit(PriceSender::kMarginField);
                else
                    EditTowNettoExit(PriceSender::kSaleField);
            });
        }
    }
    // The focus events are not consumed, so the field still does its own work on them afterwards.
    return QObject::eventFilter(watched, event);
}

}  // namespace orv::trade::ui
