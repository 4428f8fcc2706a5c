/*
 * Keeps the VAT rates as two parallel lists, labels and fractions, and translates between label,
 * index and value. Add is the one place that appends, which keeps the lists equally long. Indexes
 * from Count() on belong to an extended label list when there is one, and otherwise to the
 * components label. IndexOf, Name and Value must agree on this numbering, because positions carry
 * only the index.
 */
#include "trade/amounts/vat_rates.h"

#include "platform/win1250.h"
#include "util/amounts/amounts.h"
#include "util/list_routines/string_list_routines.h"
#include "util/lists/string_list.h"
#include "util/text/locale_compare.h"

#include <cmath>

namespace orv::trade {

using namespace orv::literals;

const std::string& ComponentsRateLabel()
{
    static const std::string label = "Składniki"_w;
    return label;
}

VatRateList::VatRateList()
{
    Add("zw.", Currency{});
    Add("0 %", Currency{});
    Add("5 %", Currency::FromUnits(5));
    Add("8 %", Currency::FromUnits(8));
    Add("23 %", Currency::FromUnits(23));
}

void VatRateList::Clear()
{
    labels_.clear();
    values_.clear();
}

// Takes a percent but stores a fraction: 23 % becomes raw 2300, the 0.2300 that the rounding
// functions multiply by.
void VatRateList::Add(std::string label, Currency percent)
{
    labels_.push_back(std::move(label));
    // percent / 100 to the nearest ten-thousandth, ties to even.
    values_.push_back(Currency::FromRaw(util::CurrToMinorUnits(percent, false)));
}

void VatRateList::Load(store::TBiggerIniFile& settings)
{
    util::TStringList keys;
    settings.ReadSection(kSection, keys);
    if (keys.Empty()) {
        *this = VatRateList();
        return;
    }
    Clear();
    for (int i = 0; i < keys.Count(); ++i) {
        const double percent = settings.ReadFloat(kSection, keys[i], 0);
        // A value that is not finite becomes rate 0, and its label stays in the list so that the
        // following indexes don't shift.
        Add(keys[i], std::isfinite(percent) ? Currency::FromDouble(percent) : Currency{});
    }
}

void VatRateList::Save(store::TBiggerIniFile& settings) const
{
    // Erasing first keeps removed rates from coming back on the next Load. An empty list leaves no
    // keys, and Load then gives the default rates.
    settings.EraseSection(kSection);
    for (size_t i = 0; i < labels_.size(); ++i)
        settings.WriteFloat(kSection, labels_[i], values_[i].ToDouble() * 100);
}

std::vector<std::string> VatRateList::LabelsWithComponents() const
{
    std::vector<std::string> labels = labels_;
    labels.push_back(ComponentsRateLabel());
    return labels;
}

int VatRateList::IndexOf(std::string_view label) const
{
    const int index = util::IndexOfText(label, labels_);
    if (index >= 0)
        return index;
    // The index found is used without adding Count(), so the extended list has to begin with the
    // list's own labels for Name to return the same label.
    if (extended_)
        return util::IndexOfText(label, *extended_);
    // Without an extended list the components label is one past the last rate: index 5 with the
    // five default rates.
    return util::AnsiSameText(label, ComponentsRateLabel()) ? Count() : -1;
}

std::string VatRateList::Name(int index) const
{
    if (index < 0)
        return {};
    if (index < Count())
        return labels_[static_cast<size_t>(index)];
    if (extended_ && index < static_cast<int>(extended_->size()))
        return (*extended_)[static_cast<size_t>(index)];
    return ComponentsRateLabel();
}

Currency VatRateList::Value(int index) const
{
    if (index < 0)
        return Currency{};
    if (index < Count())
        return values_[static_cast<size_t>(index)];
    // Extended labels have no stored value, so the rate is read from the label's text; the
    // components label has none and gives 0.
    if (extended_ && index < static_cast<int>(extended_->size())) {
        const std::string& label = (*extended_)[static_cast<size_t>(index)];
        if (!util::AnsiSameText(label, ComponentsRateLabel()))
            return util::ParseVatRatePercent(label, true);
    }
    return Currency{};
}

int VatRateList::FindZeroPercent() const { return util::IndexOfText("0 %", labels_); }

int VatRateList::ZeroRateIndex(model::SectionCode kind) const
{
    using model::SectionCode;
    return kind == SectionCode::kExportInvoice || kind == SectionCode::kEuInvoice ? FindZeroPercent() : -1;
}

// Searches by value, not by label: in the default list this finds "zw." at 0, while
// FindZeroPercent gives 1. Index 0 is also the answer when no rate is zero.
int VatRateList::FindFirstZeroRate() const
{
    for (size_t i = 0; i < values_.size(); ++i)
        if (values_[i].Raw() == 0)
            return static_cast<int>(i);
    return 0;
}

}  // namespace orv::trade
