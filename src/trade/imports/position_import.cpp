#include "trade/imports/position_import.h"

#include "trade/documents/document_loader.h"
#include "trade/editor/document_positions.h"

namespace orv::trade {

using model::SectionCode;

std::set<SectionCode> PositionImportCards(const std::function<bool(SectionCode)>& isSectionOn, bool compositeGoods)
{
    std::set<SectionCode> cards;
    for (int value = 1; value <= 13; ++value) {
        const SectionCode code = model::SectionCodeFromInt(static_cast<std::uint8_t>(value));
        if (code == SectionCode::kCorrection || code == SectionCode::kTransfer || code == SectionCode::kPurchase)
            continue;
        if (!isSectionOn || isSectionOn(code))
            cards.insert(code);
    }
    if (compositeGoods)
        cards.insert(SectionCode::kGoods);
    return cards;
}

std::vector<PositionRow> StoredPositionRows(const DocumentRecordContext& context, store::TBiggerIniFile& header,
                                            store::TBiggerIniFile* positions, const std::string& key)
{
    if (key.empty() || !header.SectionExists(key))
        return {};
    const LoadedDocument loaded = LoadDocument(context, header, positions, key, {});
    return PositionRowsOf(loaded.Record);
}

}  // namespace orv::trade
