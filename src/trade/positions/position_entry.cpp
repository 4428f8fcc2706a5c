/*
 * Holds a document's position rows together with one entry, which is a copy of the selected row or
 * a position not yet added. Field edits generally run through Change: it alters a copy of the
 * entry, recomputes its amounts, writes it back to the selected row and tells the host that the
 * document changed, unless SuppressCount is raised. Selecting a row only copies it into the entry,
 * so code that writes to the rows directly must refresh the entry too, or the next edit would
 * bring back the old values. Repricing and level changes work on the rows and then bring the entry
 * into line.
 */
#include "trade/positions/position_entry.h"

#include "app/kinds/kind_maps.h"
#include "trade/amounts/money_rounding.h"
#include "trade/amounts/price_modes.h"
#include "trade/positions/positions_host.h"
#include "util/amounts/amounts.h"
#include "util/list_routines/string_list_routines.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <utility>

namespace orv::trade {

namespace {

constexpr std::string_view kZeroRateLabel = "0 %";

}  // namespace

PositionEntry::PositionEntry(const VatRateList& rates, PositionsHost& host) : rates_(rates), host_(host) {}

// The calculation mode and currency rate in the context feed the amounts, so the rows and the
// entry are all recomputed. The document is not marked as changed.
void PositionEntry::SetContext(const PositionsContext& context)
{
    context_ = context;
    for (PositionRow& row : rows_)
        Recompute(row);
    Recompute(entry_);
}

// Writes only the row's Amounts, from its price, quantity, discount, level and VAT label; the
// inputs stay as they are. It can throw when an amount does not fit, so callers that must keep the
// old state work on a copy.
void PositionEntry::Recompute(PositionRow& row) const
{
    PositionInput input{.Price = row.Price, .Quantity = row.Quantity, .Discount = row.Discount};
    input.GoodsName = row.Name;
    input.Level = row.PriceLevel;
    row.Amounts = CalcPositionAmountsByRate(rates_, std::move(input), row.VatLabel, context_.Calculation, composite_,
                                            context_.CurrencyRate);
}

// The pricing is kept as a pointer and not copied, so it must stay alive until it is replaced
// here. A null pointer makes FindCurrentPrice take prices from the goods facts alone.
void PositionEntry::SetComposites(const CompositePricing* pricing,
                                  std::function<bool(std::string_view name)> isComposite)
{
    composite_ = pricing;
    isComposite_ = std::move(isComposite);
    for (PositionRow& row : rows_)
        Recompute(row);
    Recompute(entry_);
}

// Any index outside the rows, -1 included, clears the selection and starts a blank entry of the
// kind for new positions. The old entry is simply overwritten, so a typed position that was not
// added is lost.
void PositionEntry::SelectRow(int row)
{
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
        state_.CurrentRow = -1;
        entry_ = PositionRow{};
        entry_.Kind = newKind_;
        return;
    }
    state_.CurrentRow = row;
    entry_ = rows_[static_cast<size_t>(row)];
}

// Amounts carried by the given rows are replaced by fresh ones. The selection is dropped because
// the old index could point to another position.
void PositionEntry::SetRows(std::vector<PositionRow> rows)
{
    rows_ = std::move(rows);
    for (PositionRow& row : rows_)
        Recompute(row);
    SelectRow(-1);
}

// Replaces shown prices only; base prices and current marks stay. Rows past the end of the price
// list keep their price and surplus prices are ignored. The typed price counts only when no row is
// selected, as otherwise the entry takes its row's new price. All is computed on copies, so an
// amount out of range leaves rows and entry untouched.
void PositionEntry::SetConvertedPrices(const std::vector<Currency>& rowPrices, std::optional<Currency> typedPrice)
{
    std::vector<PositionRow> rows = rows_;
    for (size_t i = 0; i < rows.size() && i < rowPrices.size(); ++i) {
        rows[i].Price = rowPrices[i];
        Recompute(rows[i]);
    }
    PositionRow entry = state_.CurrentRow >= 0 ? rows[static_cast<size_t>(state_.CurrentRow)] : entry_;
    if (state_.CurrentRow < 0 && typedPrice) {
        entry.Price = *typedPrice;
        Recompute(entry);
    }
    rows_ = std::move(rows);
    entry_ = std::move(entry);
}

template <typename Fn> void PositionEntry::Change(Fn&& change)
{
    // A change whose amounts cannot be computed (AmountOutOfRange) is not
    // taken: the entry keeps its last values.
    PositionRow changed = entry_;
    change(changed);
    Recompute(changed);
    entry_ = std::move(changed);
    if (state_.CurrentRow >= 0)
        rows_[static_cast<size_t>(state_.CurrentRow)] = entry_;
    // A count and not a flag, so a suppressed step may call another that suppresses for itself.
    if (state_.SuppressCount == 0)
        host_.MarkChanged();
}

void PositionEntry::SetName(const std::string& name)
{
    Change([&](PositionRow& row) {
        row.Name = name;
        // CellText prefers a kept name, so leaving it would hide the new one.
        row.KeptName.reset();
        // A new name is completed from its goods: the base price is not
        // known until the goods' prices are read.
        row.BasePrice = Currency::NoData();
    });
}

// Drops the asked texts that the document keeps in place of the goods' own, for the selected row
// only. Returns true only if one was really there.
bool PositionEntry::ForgetOld(KeptTexts which)
{
    if (state_.ComponentLevel != 0 || state_.CurrentRow < 0)
        return false;
    bool dropped = false;
    const auto forget = [&dropped](bool asked, std::optional<std::string>& kept) {
        if (asked && kept) {
            kept.reset();
            dropped = true;
        }
    };
    forget(which.Name, entry_.KeptName);
    forget(which.Unit, entry_.KeptUnit);
    forget(which.Pkwiu, entry_.KeptPkwiu);
    if (!dropped)
        return false;
    // Kept texts do not enter the amounts, so the entry is written back without Change and nothing
    // is recomputed.
    rows_[static_cast<size_t>(state_.CurrentRow)] = entry_;
    host_.MarkChanged();
    return true;
}

bool PositionEntry::ForgetAllOld()
{
    if (state_.ComponentLevel != 0 || !KeepsOldTexts())
        return false;
    for (PositionRow& row : rows_) {
        row.KeptName.reset();
        row.KeptUnit.reset();
        row.KeptPkwiu.reset();
    }
    // The entry is copied again from its row; otherwise the next edit would write the forgotten
    // texts back.
    if (state_.CurrentRow >= 0)
        entry_ = rows_[static_cast<size_t>(state_.CurrentRow)];
    host_.MarkChanged();
    return true;
}

bool PositionEntry::KeepsOldTexts() const
{
    return std::ranges::any_of(rows_,
                               [](const PositionRow& row) { return row.KeptName || row.KeptUnit || row.KeptPkwiu; });
}

void PositionEntry::SetQuantity(Currency quantity)
{
    Change([&](PositionRow& row) { row.Quantity = quantity; });
    // Must follow the change above, since the default package count is worked out from the entry's
    // new quantity.
    if (context_.UsesPackaging() && state_.ComponentLevel == 0)
        SetDefaultPackaging();
}

void PositionEntry::SetDiscount(Currency discount)
{
    // On the goods card itself, outside its components, the number is taken unlimited. Elsewhere
    // it is held between -100 and 100, so 150 becomes 100.
    const bool addsStock = context_.GoodsCard && state_.ComponentLevel == 0;
    if (!addsStock)
        discount = std::clamp(discount, Currency::FromUnits(-100), Currency::FromUnits(100));
    Change([&](PositionRow& row) { row.Discount = discount; });
    FillReasonOnChange("Udzielenie rabatu");
}

void PositionEntry::FillReasonOnChange(std::string_view reason)
{
    // Only a change the user makes to a row of the corrected invoice names
    // the reason, and only while none is given.
    if (IsCorrection() && state_.CurrentRow >= 0 && state_.SuppressCount == 0 && host_.CorrectionReason().empty())
        host_.SetCorrectionReason(std::string(reason));
}

void PositionEntry::SetPrice(Currency price)
{
    if (state_.PriceLocked)
        return;
    // The goods' current price is looked up before the edit, to tell whether the typed price
    // equals it. With a current price of 12, typing 10 clears PriceCurrent and typing 12 sets it.
    const GoodsFacts goods = host_.GoodsOf(entry_.Name);
    const std::optional<Currency> current = goods.Exists ? FindCurrentPrice(goods, entry_.Name) : std::nullopt;
    Change([&](PositionRow& row) {
        row.Price = price;
        row.BasePrice = price;
        // A price of goods the store does not know, or does not price, is
        // the current one by definition.
        row.PriceCurrent = !current || *current == price;
    });
    // Other rows of the same goods whose base price differs from the typed one stop counting as
    // current. The empty label keeps their VAT marks out of it.
    ClearCurrentMarks(entry_.Name, {}, price);
    FillReasonOnChange("Zmiana ceny");
}

// Changes the entry and its row but does not mark the document as changed.
void PositionEntry::SetBasePrice(Currency basePrice)
{
    ++state_.SuppressCount;
    Change([&](PositionRow& row) { row.BasePrice = basePrice; });
    --state_.SuppressCount;
}

void PositionEntry::SetPriceName(int index)
{
    Change([&](PositionRow& row) { row.PriceName = std::max(index, 0); });
}

void PositionEntry::SetPriceCurrent(bool current)
{
    ++state_.SuppressCount;
    Change([&](PositionRow& row) { row.PriceCurrent = current; });
    --state_.SuppressCount;
}

// Reprice and ReapplyLevels use this to choose between PurchaseRate and the document's own rate.
bool PositionEntry::PricedByPurchase() const
{
    return !context_.GoodsCard &&
           (context_.Kind == model::SectionCode::kOrder || context_.Kind == model::SectionCode::kWaste);
}

// The result is always above zero: a missing or negative rate, or a kind other than an order,
// gives 1. Callers can therefore divide by it.
Currency PositionEntry::PurchaseRate() const
{
    const Currency one = Currency::FromUnits(1);
    return context_.Kind == model::SectionCode::kOrder && context_.CurrencyRate > Currency() ? context_.CurrencyRate
                                                                                             : one;
}

// The row shows the price in the document's currency while the base price is in złoty: 10 at a
// rate of 4 on an order gives a base price of 40. The price counts as current without asking the
// goods, and other rows keep their marks.
void PositionEntry::SetPurchasePrice(Currency price)
{
    if (state_.PriceLocked)
        return;
    const Currency base = MulDivRounded(price, PurchaseRate(), Currency::FromUnits(1));
    Change([&](PositionRow& row) {
        row.Price = price;
        row.BasePrice = base;
        row.PriceCurrent = true;
    });
}

void PositionEntry::SetPkwiu(const std::string& code)
{
    Change([&](PositionRow& row) {
        row.Pkwiu = code;
        // A kept code would go on showing in CellText in place of the new one.
        row.KeptPkwiu.reset();
    });
}

void PositionEntry::SetUnit(const std::string& unit)
{
    Change([&](PositionRow& row) {
        row.Unit = unit;
        row.KeptUnit.reset();
    });
}

void PositionEntry::SetVatLabel(const std::string& label)
{
    Change([&](PositionRow& row) {
        row.VatLabel = label;
        row.VatCurrent = true;
    });
    // A zero price means that prices are not compared, so only the VAT marks of other rows can be
    // cleared.
    ClearCurrentMarks(entry_.Name, label, Currency{});
    FillReasonOnChange("Zmiana stawki VAT");
}

// Clears marks on the other rows of the same goods and never sets one. A zero base price or an
// empty label leaves that side out. With a base price of 12, a row of these goods based on 10
// loses PriceCurrent and one based on 12 keeps it. An empty name matches nothing, so unnamed rows
// do not affect one another.
void ClearRowMarks(std::vector<PositionRow>& rows, int skip, const std::string& name, const std::string& label,
                   Currency basePrice)
{
    if (util::Trim(name).empty())
        return;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        PositionRow& row = rows[static_cast<size_t>(i)];
        if (i == skip || !util::AnsiSameText(row.Name, name))
            continue;
        if (row.PriceCurrent && basePrice.Raw() != 0 && row.BasePrice != basePrice)
            row.PriceCurrent = false;
        if (row.VatCurrent && !label.empty() && row.VatLabel != label)
            row.VatCurrent = false;
    }
}

// The selected row is skipped because the edit has already set its marks. The optional callback
// carries the same news to rows held elsewhere.
void PositionEntry::ClearCurrentMarks(const std::string& name, const std::string& label, Currency basePrice)
{
    ClearRowMarks(rows_, state_.CurrentRow, name, label, basePrice);
    if (clearOtherMarks_)
        clearOtherMarks_(name, label, basePrice);
}

void PositionEntry::SetGtu(const std::string& gtu)
{
    Change([&](PositionRow& row) { row.Gtu = gtu; });
}

void PositionEntry::SetRemark(const std::string& remark)
{
    Change([&](PositionRow& row) { row.Remark = remark; });
}

void PositionEntry::SetOrderAs(const std::string& orderAs)
{
    Change([&](PositionRow& row) { row.OrderAs = orderAs; });
}

void PositionEntry::SetAlwaysOrder(std::optional<bool> alwaysOrder)
{
    Change([&](PositionRow& row) { row.AlwaysOrder = alwaysOrder; });
}

void PositionEntry::SetSupplier(const std::string& supplier)
{
    Change([&](PositionRow& row) { row.Supplier = supplier; });
}

// Works on any row, selected or not. Giving the supplier already stored does nothing, so the
// document is not marked as changed for it.
void PositionEntry::SetRowSupplier(int row, const std::string& supplier)
{
    if (row < 0 || row >= static_cast<int>(rows_.size()) || rows_[static_cast<size_t>(row)].Supplier == supplier)
        return;
    rows_[static_cast<size_t>(row)].Supplier = supplier;
    // Without this copy the next edit of the selected row would write the old supplier back.
    if (row == state_.CurrentRow)
        entry_.Supplier = supplier;
    if (state_.SuppressCount == 0)
        host_.MarkChanged();
}

void PositionEntry::SetWarehouse(int warehouse)
{
    Change([&](PositionRow& row) { row.Warehouse = warehouse; });
}

void PositionEntry::SetLots(const std::string& usedLots, const std::string& lotId)
{
    // The deliveries follow the fields: no change of the document by
    // themselves.
    ++state_.SuppressCount;
    Change([&](PositionRow& row) {
        row.UsedLots = usedLots;
        row.LotId = lotId;
    });
    --state_.SuppressCount;
}

void PositionEntry::SetKind(PositionKind kind)
{
    Change([&](PositionRow& row) { row.Kind = kind; });
}

void PositionEntry::SetPackaging(const PositionPackaging& packaging)
{
    Change([&](PositionRow& row) { row.Packaging = packaging; });
}

// No value leaves the correction reason alone; an empty text is still a value and is passed on.
void PositionEntry::ApplyReason(const std::optional<std::string>& reason)
{
    if (reason)
        host_.SetCorrectionReason(*reason);
}

void PositionEntry::KorektaChange()
{
    if (IsCorrection())
        ApplyReason(ReasonAfterPositionChange(host_.CorrectionReason(), host_.CorrectionReasons()));
}

void PositionEntry::LeaveQuantity()
{
    if (!IsCorrection() || state_.CurrentRow < 0)
        return;
    // A row with no source quantity counts as 0 there, so a position added by the correction is
    // compared with nothing sold.
    const Currency source = host_.FindSourceQuantity(state_.CurrentRow).value_or(Currency{});
    ApplyReason(ReasonAfterQuantityExit(host_.CorrectionReason(), source, entry_.Quantity));
}

void PositionEntry::LeaveUnit()
{
    std::string unit = RemoveTrailingFullStop(entry_.Unit);
    // SetUnit also drops the kept unit and marks the document, so it runs only when a full stop
    // was really removed.
    if (unit != entry_.Unit)
        SetUnit(unit);
    KorektaChange();
}

std::optional<std::string> PositionEntry::LeavePkwiu(const VatProposalContext& proposal)
{
    std::optional<std::string> rate = ProposeVatForPkwiu(entry_.Pkwiu, proposal, host_);
    if (rate) {
        // Suppression keeps SetVatLabel from filling in the VAT change as the reason, since this
        // rate was proposed and not typed. It also silences the change mark, which is why the host
        // is told directly afterwards. KorektaChange then settles the reason.
        ++state_.SuppressCount;
        SetVatLabel(*rate);
        --state_.SuppressCount;
        host_.MarkChanged();
    }
    KorektaChange();
    return rate;
}

void PositionEntry::LeaveVat() { KorektaChange(); }

// Appends a copy of the entry and selects it. With a row already selected this duplicates that row
// at the end.
int PositionEntry::AddRow()
{
    rows_.push_back(entry_);
    state_.CurrentRow = static_cast<int>(rows_.size()) - 1;
    host_.MarkChanged();
    return state_.CurrentRow;
}

bool PositionEntry::RemoveRow()
{
    const int row = state_.CurrentRow;
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return false;
    rows_.erase(rows_.begin() + row);
    // The selection goes to the row that moved into the gap, or to the new last one. Removing row
    // 2 of three selects row 1; removing the only row gives -1 and so a blank entry.
    SelectRow(std::min(row, static_cast<int>(rows_.size()) - 1));
    host_.MarkChanged();
    return true;
}

void PositionEntry::StartNewPosition(const NewPositionOptions& options)
{
    // Price name and level carry over from the previous position, and must be read before
    // SelectRow replaces the entry.
    const int priceName = entry_.PriceName;
    const int level = entry_.PriceLevel;
    SelectRow(-1);
    entry_.PriceName = priceName;
    entry_.PriceLevel = level;
    entry_.PriceCurrent = true;
    entry_.VatCurrent = true;
    entry_.Discount = options.Discount;
    if (options.OneUnit)
        entry_.Quantity = Currency::FromUnits(1);
    // No row is selected here, so the amounts are computed without Change and the document is not
    // yet marked; AddRow does that.
    Recompute(entry_);
}

int PositionEntry::AddEmptyRow(const NewPositionOptions& options)
{
    StartNewPosition(options);
    return AddRow();
}

bool PositionEntry::ZeroQuantity()
{
    if (state_.CurrentRow < 0 || entry_.Quantity.Raw() == 0)
        return false;
    SetQuantity(Currency{});
    // Has to follow the new quantity, because the reason is judged by comparing the entry's
    // quantity with the source's.
    LeaveQuantity();
    return true;
}

// Export and EU invoices use "0 %" only if the rate list contains it; otherwise the goods' own
// rate stays in force.
bool PositionEntry::ForcesZeroRate() const
{
    const bool zeroListed = std::ranges::find(rates_.Labels(), kZeroRateLabel) != rates_.Labels().end();
    return zeroListed &&
           (context_.Kind == model::SectionCode::kExportInvoice || context_.Kind == model::SectionCode::kEuInvoice);
}

// An empty result means the card stores no rate; Reprice then leaves a row that has a rate as it
// is.
std::string PositionEntry::CurrentVatLabel(const GoodsFacts& goods) const
{
    if (ForcesZeroRate())
        return std::string(kZeroRateLabel);
    return goods.VatLabel;
}

std::optional<Currency> PositionEntry::FindCurrentPrice(const GoodsFacts& goods, std::string_view name) const
{
    // A composite's price is its components', in the document's form (an
    // order's on the purchase side).
    if (composite_ && IsComposite(name)) {
        const Currency price =
            GetGoodsPrice(*composite_, name,
                          {.NetWanted = context_.Calculation.PriceIsNet,
                           .NetCalculation = context_.Calculation.NetCalculation,
                           .Purchase = !context_.GoodsCard && context_.Kind == model::SectionCode::kOrder});
        return price.Raw() == 0 ? std::nullopt : std::optional<Currency>(price);
    }
    // The kind of document decides which of the two net prices is meant; an unknown one gives no
    // value, not zero.
    const std::optional<Currency> net = IsPurchaseSide(context_.Kind) ? goods.PurchasePrice : goods.SalePrice;
    if (!net)
        return std::nullopt;
    if (context_.Calculation.PriceIsNet)
        return net;
    // Delivery prices are net, so a document with gross prices needs the tax added, at the goods'
    // current rate and not the row's: 100 net at 23 % is compared as 123.
    return ConvertNetGross(*net, {.ToGross = true, .AmountIsGross = false}, rates_.ValueByName(CurrentVatLabel(goods)));
}

GoodsFacts PositionEntry::GoodsOfEntry() const { return host_.GoodsOf(entry_.Name); }

std::string PositionEntry::PriceKind() const { return host_.PriceKind(); }

void PositionEntry::UpdateKindFromGoods()
{
    const GoodsFacts goods = GoodsOfEntry();
    // The service check is left out on the goods card itself but applies inside its components,
    // where the names are those of other goods.
    const PositionKind kind =
        DeterminePositionKind({.GoodsExists = goods.Exists,
                               .GoodsIsService = goods.IsService,
                               .ServiceCheckApplies = !context_.GoodsCard || state_.ComponentLevel > 0,
                               .Shown = entry_.Kind,
                               .NameOutsideOffer = goods.OutsideOffer,
                               .Name = entry_.Name});
    // Change would mark the document, so an unchanged kind must not reach it.
    if (kind != entry_.Kind)
        Change([&](PositionRow& row) { row.Kind = kind; });
}

// Copies the card's codes, unit and VAT rate into the entry, and its packaging where the document
// uses it. The price is not filled in: the base price is only reset to unknown. Returns false,
// with nothing changed, when the goods are not in the store.
bool PositionEntry::CompleteFromGoods()
{
    // On the goods card itself the name is the card's own.
    if (context_.GoodsCard && state_.ComponentLevel == 0)
        return false;
    const GoodsFacts goods = host_.GoodsOf(entry_.Name);
    if (!goods.Exists)
        return false;
    const bool forcedZero = ForcesZeroRate();
    // A forced "0 %" comes first, then the card's rate, then the document's default.
    const std::string vat =
        forcedZero ? std::string(kZeroRateLabel) : (goods.VatLabel.empty() ? context_.DefaultVat : goods.VatLabel);
    Change([&](PositionRow& row) {
        // A code that is only its edit mask is none; a rate forced to "0 %"
        // does not describe the goods, nor does their code.
        row.Pkwiu = forcedZero ? std::string() : app::ClearEmptyPkwiuMask(goods.Pkwiu);
        row.Gtu = goods.Gtu;
        row.Unit = goods.Unit;
        row.KeptPkwiu.reset();
        row.KeptUnit.reset();
        row.VatLabel = vat;
        row.VatCurrent = true;
        // Component entries keep their base price.
        if (state_.ComponentLevel == 0)
            row.BasePrice = Currency::NoData();
    });
    if (context_.UsesPackaging() && state_.ComponentLevel == 0) {
        // The goods come in the packaging they were last sold in.
        if (goods.UnitsPerPackage) {
            // The change above has already informed the host, so the packaging is filled in
            // quietly.
            ++state_.SuppressCount;
            Change([&](PositionRow& row) {
                row.Packaging.Name = goods.PackagingName;
                row.Packaging.PackageWeight = goods.PackageWeight;
                row.Packaging.GoodsWeight = goods.GoodsWeight;
            });
            --state_.SuppressCount;
        }
        // Runs even when the card has no packaging, so the count still follows the quantity.
        SetDefaultPackaging();
    }
    return true;
}

// Brings the chosen rows to their goods' current price and VAT rate, keeping each row's level and
// discount. Rows are skipped when their price is computed, their goods are not in the store, or
// the price or rate is unknown.
RepriceResult PositionEntry::Reprice(RepriceRows which)
{
    RepriceResult result;
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        PositionRow& row = rows_[static_cast<size_t>(i)];
        // Both marks are needed: a row with a current price but an old VAT rate counts as stale.
        const bool current = row.PriceCurrent && row.VatCurrent;
        switch (which) {
        case RepriceRows::kStale:
            if (current)
                continue;
            break;
        case RepriceRows::kOnlyCurrent:
            if (!current)
                continue;
            break;
        case RepriceRows::kSelected:
            // With nothing selected the index is -1, so no row matches.
            if (i != state_.CurrentRow)
                continue;
            break;
        case RepriceRows::kAll: break;
        }
        if (isComputed_ && isComputed_(row.Name, row.Price))
            continue;
        const GoodsFacts goods = host_.GoodsOf(row.Name);
        if (!goods.Exists)
            continue;
        const std::string label = CurrentVatLabel(goods);
        const Currency price = FindCurrentPrice(goods, row.Name).value_or(Currency{});
        // An unknown price or rate leaves the row as it is.
        if (price.Raw() == 0 || (label.empty() && !row.VatLabel.empty()))
            continue;
        const bool same = price == row.BasePrice && row.PriceCurrent && label == row.VatLabel && row.VatCurrent;
        // Repricing all rows goes on even for a row that already matches, since its shown price
        // may differ from its base price through the level or the currency rate.
        if (same && which != RepriceRows::kAll)
            continue;
        // The goods' price is in złoty; the row shows it in the document's
        // currency (an order's purchase price at its rate, a waste record's
        // as it is).
        const Currency rate = PricedByPurchase() ? PurchaseRate() : context_.CurrencyRate;
        // A goods price of 100 at a rate of 4 is shown as 25, while the base price below stays
        // 100. A rate of zero or less leaves the price unconverted.
        const Currency converted = rate > Currency() ? MulDivRounded(price, Currency::FromUnits(1), rate) : price;
        row.Price = ApplyLevelOf(Levels(), row.PriceLevel, converted);
        row.BasePrice = price;
        row.VatLabel = label;
        row.PriceCurrent = true;
        row.VatCurrent = true;
        Recompute(row);
        result.Changed = true;
        if (i == state_.CurrentRow) {
            // The entry must take the new row, or the next edit would restore the old price.
            entry_ = row;
            result.EntryChanged = true;
        }
    }
    if (result.Changed && state_.SuppressCount == 0)
        host_.MarkChanged();
    return result;
}

// True for a document without rows.
bool PositionEntry::AllPricesCurrent() const
{
    return std::ranges::all_of(rows_, [](const PositionRow& row) { return row.PriceCurrent && row.VatCurrent; });
}

// The current level is the entry's, not that of a row being repriced; Reprice passes the row's
// level separately.
PriceLevelContext PositionEntry::Levels() const
{
    return {.Table = levels_,
            .Scope = {.Kind = context_.GoodsCard ? model::SectionCode::kGoods : context_.Kind,
                      .InComponents = state_.ComponentLevel > 0},
            .CurrentLevel = entry_.PriceLevel};
}

// Stores the level and recomputes the amounts, but the price itself stays until it is repriced.
void PositionEntry::SetPriceLevel(int level)
{
    Change([&](PositionRow& row) { row.PriceLevel = level; });
}

// Moves rows from the previous level table to the one now in levels_, so the new table must be set
// before the call. A forcedLevel of -1 forces none; any other goes to the selected row or the
// typed entry, and with forceAll to every row. Base prices and current marks are not touched.
bool PositionEntry::ReapplyLevels(const PriceLevelTable& previous, int forcedLevel, bool forceAll)
{
    if (!levels_)
        return false;
    const PriceLevelTable& table = *levels_;
    const PriceLevelScope scope = Levels().Scope;
    const Currency one = Currency::FromUnits(1);
    const Currency rate = PricedByPurchase() ? PurchaseRate() : context_.CurrencyRate;
    const int forced = forcedLevel == -1 ? -1 : EffectiveLevel(table, forcedLevel, -1);
    bool changed = false;
    // A level outside the previous table counts as its base level.
    const auto remap = [&](PositionRow& row, bool current) {
        const int old = EffectiveLevel(previous, row.PriceLevel, -1);
        const std::string& name = previous.Names.Strings(old);
        const Currency oldPercent = previous.Percents[static_cast<size_t>(old)];
        int level = -1;
        // The forced level comes first. Next a level is followed by name, but only if that name
        // occurs exactly once in both tables, as a repeated name could mean either level. Failing
        // that, the level with the nearest percentage is taken.
        if ((current || forceAll) && forced != -1)
            level = forced;
        else if (util::CountTextInList(previous.Names, name) == 1 && util::CountTextInList(table.Names, name) == 1)
            level = util::IndexOfText(name, table.Names);
        else
            level = EffectiveLevel(table, util::NearestCurrIndex(table.Percents, true, oldPercent), -1);
        row.PriceLevel = level;
        const Currency before = PriceLevelFactor(previous, scope, {.Level = old});
        // A level that only moved to another index with the same factor gets its new index and
        // keeps its price, and does not count as a change.
        if (before == PriceLevelFactor(table, scope, {.Level = level}))
            return;
        // The base price in złoty; a row that has none takes its price with
        // the old level taken off.
        const Currency base =
            row.BasePrice.IsNoData()
                ? MulDivRounded(ApplyPriceLevel(previous, scope, {.Apply = false, .Level = old}, row.Price),
                                rate > Currency() ? rate : one, one)
                : row.BasePrice;
        const Currency shown = rate > Currency() ? MulDivRounded(base, one, rate) : base;
        row.Price = ApplyPriceLevel(table, scope, {.Level = level}, shown);
        Recompute(row);
        changed = true;
    };
    // Remapping works on copies that replace the members only at the end, so an amount out of
    // range leaves the rows and entry as they were.
    std::vector<PositionRow> rows = rows_;
    for (size_t i = 0; i < rows.size(); ++i)
        remap(rows[i], static_cast<int>(i) == state_.CurrentRow);
    PositionRow entry = state_.CurrentRow >= 0 ? rows[static_cast<size_t>(state_.CurrentRow)] : entry_;
    // A position not yet added counts as the current one, so a forced level reaches it even
    // without forceAll.
    if (state_.CurrentRow < 0)
        remap(entry, true);
    rows_ = std::move(rows);
    entry_ = std::move(entry);
    if (changed && state_.SuppressCount == 0)
        host_.MarkChanged();
    return changed;
}

// Replaces only the package count and keeps the packaging's name and weights. The document is not
// marked, since the count merely follows a quantity or goods change.
void PositionEntry::SetDefaultPackaging()
{
    const GoodsFacts goods = host_.GoodsOf(entry_.Name);
    PositionPackaging packaging = entry_.Packaging;
    packaging.Count = DefaultPackageCount(entry_.Quantity, goods.UnitsPerPackage);
    ++state_.SuppressCount;
    SetPackaging(packaging);
    --state_.SuppressCount;
}

std::string PositionEntry::CellText(int row, PositionColumn column) const
{
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return {};
    const PositionRow& position = rows_[static_cast<size_t>(row)];
    switch (column) {
    case PositionColumn::kNumber: return std::to_string(row + 1);
    // For the name, code and unit, the text kept by the document wins over the row's own, as long
    // as one is kept.
    case PositionColumn::kName: return position.KeptName.value_or(position.Name);
    case PositionColumn::kPkwiu: return position.KeptPkwiu.value_or(position.Pkwiu);
    case PositionColumn::kUnit: return position.KeptUnit.value_or(position.Unit);
    case PositionColumn::kDiscount:
        return util::FormatAmount(position.Discount, {.WholeIfInteger = true, .BlankZero = true, .TrimZero = true});
    case PositionColumn::kQuantity:
        return util::FormatAmount(position.Quantity, {.WholeIfInteger = true,
                                                      .BlankZero = true,
                                                      .Decimals = std::uint8_t(context_.Quantity3 ? 1 : 0)});
    case PositionColumn::kPrice: return util::FormatAmount(position.Price);
    case PositionColumn::kNet: return util::FormatAmount(position.Amounts.Net);
    case PositionColumn::kVatRate: return position.VatLabel;
    case PositionColumn::kVat: return util::FormatAmount(position.Amounts.Vat);
    case PositionColumn::kGross: return util::FormatAmount(position.Amounts.Gross);
    }
    return {};
}

// Adds up the amounts already computed for the rows. A typed position does not count until AddRow
// has taken it in.
PositionAmounts PositionEntry::Totals() const
{
    PositionAmounts total;
    for (const PositionRow& row : rows_) {
        total.Net = total.Net + row.Amounts.Net;
        total.Vat = total.Vat + row.Amounts.Vat;
        total.Gross = total.Gross + row.Amounts.Gross;
    }
    return total;
}

}  // namespace orv::trade
