/*
 * Turns packaging entries into four-field records and back, and multiplies out their weights.
 * AddRecent relies on FindByName, so using a known name again replaces its old weights instead of
 * adding a second entry.
 */
#include "model/packagings.h"

#include "util/amounts/amounts.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"

namespace orv::model {

using namespace orv::util;

// The positions must match LoadFromStrings and kFieldCount.
void TOpakowanie::SaveToStrings(TStringList& fields) const
{
    fields.SetStrings(0, Name);
    fields.SetStrings(1, CurrToPacked(PackageWeight));
    fields.SetStrings(2, CurrToPacked(GoodsWeight));
    fields.SetStrings(3, CurrToPacked(PackageCount));
}

void TOpakowanie::LoadFromStrings(const TStringList& fields)
{
    Name = fields[0];
    PackageWeight = PackedToCurr(fields[1]);
    GoodsWeight = PackedToCurr(fields[2]);
    PackageCount = PackedToCurr(fields[3]);
}

Currency TOpakowanie::TotalPackageWeight() const
{
    // Only the product is rounded: 0.33 x 1.25 = 0.4125 gives 0.41.
    return RoundToDecimals(2, PackageWeight.ToDouble() * PackageCount.ToDouble());
}

Currency TOpakowanie::TotalGoodsWeight(Currency quantity) const
{
    return RoundToDecimals(2, GoodsWeight.ToDouble() * quantity.ToDouble());
}

std::unique_ptr<TStrClass> TOpakowaniaLista::NewItem() const { return std::make_unique<TOpakowanie>(); }

TStringList TOpakowaniaLista::NameList() const
{
    TStringList names;
    for (int i = 0; i < Count(); ++i)
        names.Add(GetItem(i)->Name);
    return names;
}

TOpakowanie* TOpakowaniaLista::FindByName(std::string_view name) const
{
    TOpakowanie* found = nullptr;
    // No early exit, so a later match replaces an earlier one.
    for (int i = 0; i < Count(); ++i)
        if (AnsiSameText(GetItem(i)->Name, name))
            found = GetItem(i);
    return found;
}

void TOpakowaniaLista::AddRecent(const TOpakowanie& item)
{
    // Copied before the deletion below, since item may itself be the entry that gets removed.
    std::unique_ptr<TStrClass2> copy = TStrClass2::Clone(item, *this);
    if (const TOpakowanie* same = FindByName(item.Name))
        DeleteItem(same);
    Insert(0, std::move(copy));
    // Index 20 is the first entry past the limit, so the oldest go.
    while (Count() > kRecentCount)
        DeleteAt(kRecentCount);
}

}  // namespace orv::model
