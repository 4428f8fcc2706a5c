/*
 * Keeps, per position, the first text that each of three fields is given and ignores later ones.
 * The KeepOld methods find or append the position's entry and hand one field with its flag to
 * KeepText, the one place that sets changed_. Load and Save carry the whole list through a single
 * key.
 */
#include "trade/records/earlier_goods_texts.h"

#include "app/kinds/kind_maps.h"

#include <algorithm>
#include <utility>

namespace orv::trade {

using model::SectionCode;

namespace {

constexpr SectionCode kKeepingKinds[] = {SectionCode::kSalesInvoice,  SectionCode::kBill,
                                         SectionCode::kExportInvoice, SectionCode::kCorrection,
                                         SectionCode::kEuInvoice,     SectionCode::kAdvanceInvoice};

}  // namespace

void TStaraNazwa::ExchangeFields()
{
    // The order of these calls is the stored layout; moving one would make lists already stored
    // read into the wrong fields.
    FieldInt(Position);
    FieldStr(Name);
    FieldStr(Unit);
    FieldStr(Pkwiu);
    FieldBool(NameKept);
    FieldBool(UnitKept);
    FieldBool(PkwiuKept);
}

TStaraNazwa* TStaraNazwaTowaru::FindEntry(int position, bool create)
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Position == position)
            return Items(i);
    if (!create)
        return nullptr;
    TStaraNazwa* entry = AddNew();
    entry->Position = position;
    return entry;
}

void TStaraNazwaTowaru::KeepText(std::string& text, bool& kept, std::string value)
{
    // The flag decides and not the text, so an empty text counts as kept too: after "" is kept for
    // position 2, a later "szt." is ignored.
    if (kept)
        return;
    text = std::move(value);
    kept = true;
    changed_ = true;
}

void TStaraNazwaTowaru::KeepOldName(int position, std::string_view name)
{
    TStaraNazwa& entry = *FindEntry(position, true);
    KeepText(entry.Name, entry.NameKept, std::string(name));
}

void TStaraNazwaTowaru::KeepOldUnit(int position, std::string_view unit)
{
    TStaraNazwa& entry = *FindEntry(position, true);
    KeepText(entry.Unit, entry.UnitKept, std::string(unit));
}

void TStaraNazwaTowaru::KeepOldPkwiu(int position, std::string_view code)
{
    TStaraNazwa& entry = *FindEntry(position, true);
    KeepText(entry.Pkwiu, entry.PkwiuKept, app::ClearEmptyPkwiuMask(code));
}

void TStaraNazwaTowaru::Load(store::TBiggerIniFile& positions, std::string_view section)
{
    // Loading leaves changed_ as it was, so only the KeepOld methods can set it.
    SetAsString(positions.ReadString(section, "snaz", ""));
}

void TStaraNazwaTowaru::Save(store::TBiggerIniFile& positions, std::string_view section) const
{
    positions.WriteStringDefault(section, "snaz", Count() > 0 ? GetAsString() : std::string(), "");
}

bool KeepsEarlierGoodsTexts(SectionCode kind)
{
    return std::find(std::begin(kKeepingKinds), std::end(kKeepingKinds), kind) != std::end(kKeepingKinds);
}

}  // namespace orv::trade
