#include "trade/positions/position_entry.h"

#include "trade/positions/positions_host.h"
#include "util/amounts/amounts.h"

#include <algorithm>
#include <utility>

namespace orv::trade {

PositionEntry::PositionEntry(const VatRateList& rates, PositionsHost& host) : rates_(rates), host_(host) {}

void PositionEntry::SetContext(const PositionsContext& context)
{
    context_ = context;
    for (PositionRow& row : rows_)
        Recompute(row);
    Recompute(entry_);
}

void PositionEntry::Recompute(PositionRow& row) const
{
    PositionInput input{.Price = row.Price, .Quantity = row.Quantity, .Discount = row.Discount};
    input.GoodsName = row.Name;
    row.Amounts = CalcPositionAmountsByRate(rates_, std::move(input), row.VatLabel, context_.Calculation);
}

void PositionEntry::SelectRow(int row)
{
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
        state_.CurrentRow = -1;
        entry_ = PositionRow{};
        return;
    }
    state_.CurrentRow = row;
    entry_ = rows_[static_cast<size_t>(row)];
}

void PositionEntry::SetRows(std::vector<PositionRow> rows)
{
    rows_ = std::move(rows);
    for (PositionRow& row : rows_)
        Recompute(row);
    SelectRow(-1);
}

template <typename Fn> void PositionEntry::Change(Fn&& change)
{
    change(entry_);
    Recompute(entry_);
    if (state_.CurrentRow >= 0)
        rows_[static_cast<size_t>(state_.CurrentRow)] = entry_;
    if (state_.SuppressCount == 0)
        host_.MarkChanged();
}

void PositionEntry::SetName(const std::string& name)
{
    Change([&](PositionRow& row) {
        row.Name = name;
        // A new name is completed from its goods: the base price is not
        // known until the goods' prices are read.
        row.BasePrice = Currency::NoData();
    });
}

void PositionEntry::SetQuantity(Currency quantity)
{
    Change([&](PositionRow& row) { row.Quantity = quantity; });
    if (context_.UsesPackaging() && state_.ComponentLevel == 0)
        SetDefaultPackaging();
}

void PositionEntry::SetDiscount(Currency discount)
{
    const bool addsStock = context_.GoodsCard && state_.ComponentLevel == 0;
    if (!addsStock)
        discount = std::clamp(discount, Currency::FromUnits(-100), Currency::FromUnits(100));
    Change([&](PositionRow& row) { row.Discount = discount; });
}

void PositionEntry::SetPrice(Currency price)
{
    if (state_.PriceLocked)
        return;
    Change([&](PositionRow& row) {
        row.Price = price;
        row.PriceCurrent = true;
    });
}

void PositionEntry::SetPkwiu(const std::string& code)
{
    Change([&](PositionRow& row) { row.Pkwiu = code; });
}

void PositionEntry::SetUnit(const std::string& unit)
{
    Change([&](PositionRow& row) { row.Unit = unit; });
}

void PositionEntry::SetVatLabel(const std::string& label)
{
    Change([&](PositionRow& row) {
        row.VatLabel = label;
        row.VatCurrent = true;
    });
}

void PositionEntry::SetGtu(const std::string& gtu)
{
    Change([&](PositionRow& row) { row.Gtu = gtu; });
}

void PositionEntry::SetRemark(const std::string& remark)
{
    Change([&](PositionRow& row) { row.Remark = remark; });
}

void PositionEntry::SetKind(PositionKind kind)
{
    Change([&](PositionRow& row) { row.Kind = kind; });
}

void PositionEntry::SetPackaging(const PositionPackaging& packaging)
{
    Change([&](PositionRow& row) { row.Packaging = packaging; });
}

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
    const Currency source = host_.FindSourceQuantity(state_.CurrentRow).value_or(Currency{});
    ApplyReason(ReasonAfterQuantityExit(host_.CorrectionReason(), source, entry_.Quantity));
}

void PositionEntry::LeaveUnit()
{
    std::string unit = RemoveTrailingFullStop(entry_.Unit);
    if (unit != entry_.Unit)
        SetUnit(unit);
    KorektaChange();
}

std::optional<std::string> PositionEntry::LeavePkwiu(const VatProposalContext& proposal)
{
    std::optional<std::string> rate = ProposeVatForPkwiu(entry_.Pkwiu, proposal, host_);
    if (rate) {
        ++state_.SuppressCount;
        SetVatLabel(*rate);
        --state_.SuppressCount;
        host_.MarkChanged();
    }
    KorektaChange();
    return rate;
}

void PositionEntry::LeaveVat() { KorektaChange(); }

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
    SelectRow(std::min(row, static_cast<int>(rows_.size()) - 1));
    host_.MarkChanged();
    return true;
}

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
    case PositionColumn::kName: return position.Name;
    case PositionColumn::kPkwiu: return position.Pkwiu;
    case PositionColumn::kUnit: return position.Unit;
    case PositionColumn::kDiscount:
        return position.Discount.Raw() == 0 ? std::string()
                                            : util::FormatAmount(position.Discount, {.WholeIfInteger = true});
    case PositionColumn::kQuantity:
        return util::FormatAmount(position.Quantity, {.WholeIfInteger = true, .Decimals = 1});
    case PositionColumn::kPrice: return util::FormatAmount(position.Price);
    case PositionColumn::kNet: return util::FormatAmount(position.Amounts.Net);
    case PositionColumn::kVatRate: return position.VatLabel;
    case PositionColumn::kVat: return util::FormatAmount(position.Amounts.Vat);
    case PositionColumn::kGross: return util::FormatAmount(position.Amounts.Gross);
    }
    return {};
}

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
