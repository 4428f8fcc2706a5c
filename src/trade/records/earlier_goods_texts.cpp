#include "trade/records/earlier_goods_texts.h"

#include "app/kinds/kind_maps.h"
#include "platform/log.h"
#include "platform/win1250.h"
#include "util/lists/string_list.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace orv::trade {

using model::SectionCode;
using namespace orv::literals;

namespace {

constexpr SectionCode kKeepingKinds[] = {SectionCode::kSalesInvoice,  SectionCode::kBill,
                                         SectionCode::kExportInvoice, SectionCode::kCorrection,
                                         SectionCode::kEuInvoice,     SectionCode::kAdvanceInvoice};

bool SameTrimmedText(std::string_view a, std::string_view b)
{
    return util::AnsiSameText(util::Trim(a), util::Trim(b));
}

// Keeps the texts in one stored document that names the goods.
void KeepInDocument(store::TBiggerIniFile& positions, const std::string& key, const KeepOldUnitsRequest& request,
                    const std::string& oldUnit, const std::string& oldCode, bool unitChanged, bool codeChanged)
{
    const std::string names = positions.ReadString(key, "naz", "");
    if (util::AnsiUpperCase(names).find(util::AnsiUpperCase(request.Name)) == std::string::npos)
        return;
    const util::TStringList list = util::SplitToList(names, util::kFieldSeparator);
    bool named = false;
    for (int i = 0; i < list.Count() && !named; ++i)
        named = util::AnsiSameText(list[i], request.Name);
    if (!named)
        return;
    TStaraNazwaTowaru kept;
    try {
        kept.SetAsString(positions.ReadString(key, "snaz", ""));
    } catch (const std::exception& error) {
        platform::LogLine("Nie zachowano dawnych jednostek w dokumencie "_w + key + ": " + error.what());
        return;
    }
    kept.ClearChanged();
    for (int i = 0; i < list.Count(); ++i) {
        if (!util::AnsiSameText(list[i], request.Name))
            continue;
        if (unitChanged)
            kept.KeepOldUnit(i, oldUnit);
        if (codeChanged)
            kept.KeepOldPkwiu(i, oldCode);
    }
    if (kept.Changed())
        positions.WriteString(key, "snaz", kept.GetAsString());
}

}  // namespace

void TStaraNazwa::ExchangeFields()
{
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
    if (kept)
        return;
    text = std::move(value);
    kept = true;
    changed_ = true;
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

bool KeepsEarlierGoodsTexts(SectionCode kind)
{
    return std::find(std::begin(kKeepingKinds), std::end(kKeepingKinds), kind) != std::end(kKeepingKinds);
}

void KeepOldUnitsInDocuments(const KeepOldUnitsRequest& request)
{
    store::TBiggerIniFile& goods = request.Goods;
    if (request.Name.empty() || !request.PositionsOf || !goods.ValueExists(request.Name, "dost"))
        return;
    const std::string oldUnit = goods.ReadString(request.Name, "jm", "");
    const std::string oldCode = goods.ReadString(request.Name, "sww", "");
    const bool unitChanged = !SameTrimmedText(oldUnit, request.NewUnit);
    const bool codeChanged = !request.OwnSymbols && !SameTrimmedText(oldCode, request.NewCode);
    if (!unitChanged && !codeChanged)
        return;
    for (const SectionCode kind : kKeepingKinds) {
        store::TBiggerIniFile* positions = request.PositionsOf(kind);
        if (!positions)
            continue;
        util::TStringList keys;
        positions->ReadSections(keys);
        for (int i = 0; i < keys.Count(); ++i) {
            const std::string& key = keys[i];
            if (request.IsOpenInEditor && request.IsOpenInEditor(kind, key))
                continue;
            KeepInDocument(*positions, key, request, oldUnit, oldCode, unitChanged, codeChanged);
        }
    }
}

}  // namespace orv::trade
