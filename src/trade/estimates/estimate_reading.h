#pragma once

// Reading the positions of a stored cost estimate section by section.
//
// The positions store keeps, per section and in section order:
//   "grupy"  the component list in the document form, sections joined by 0x98
//   "uz"     the deliveries-used list, one record per row, joined by 0x98
//   "pzm"    one hexadecimal digit per row (its price level), sections
//            joined by 0x95
//   "pds"    the rows' base prices as packed amounts joined by 0x95,
//            sections joined by 0x96
//
// A section's rows are priced from its component list by TGrid::Fill; a
// section after one whose sum goes to the next gets that sum as its sum
// line (the row named as the sum goods, or the first row when they are
// empty).  Without the positions' "grupy" a section's rows come from its
// template content.
//
// Not done here: the deliveries of sections without used-deliveries
// records and the recomputation of the section sums; the caller assigns
// them after reading.

#include "store/bigger_ini_file.h"
#include "trade/estimates/computed_goods.h"
#include "trade/estimates/estimate_sections.h"
#include "trade/records/document_record.h"
#include "util/amounts/currency.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

class TSkladnikiUtils;
class VatRateList;

// The stored texts the reading needs; a missing key is none.
struct EstimatePositionTexts {
    std::optional<std::string> Sections{};    // header "grupy"
    std::optional<std::string> Positions{};   // positions "grupy"
    std::string UsedDeliveries{};             // positions "uz"
    std::optional<std::string> Levels{};      // positions "pzm"
    std::optional<std::string> BasePrices{};  // positions "pds"

    // From a read record: an empty text counts as a missing key.
    static EstimatePositionTexts FromRecord(const CostEstimateSections& record);
    // From the stores (a key's existence asked of the store).
    static EstimatePositionTexts FromStores(store::TBiggerIniFile& header, store::TBiggerIniFile& positions,
                                            std::string_view key);
};

struct EstimateReadOptions {
    // The stored prices are net (the document's net flag).
    bool NetPrices = true;
    // The stored prices are multiplied by this.
    Currency RateFactor = Currency::FromUnits(1);
};

// Fills every section's grid and deliveries-used list from the texts.
// Raises util::ConvertError for a damaged base price.
void FillEstimateSections(TSkladnikiUtils& utils, TGrupyLista& sections, const EstimatePositionTexts& texts,
                          const EstimateReadOptions& options);

// One named row of a section, as the import and the acceptance take it.
struct EstimateRow {
    int Section = 0;
    std::string Name{};
    Currency Discount{};  // percent
    Currency Quantity{};
    Currency Price{};  // unit price, as shown
    // Into the VAT-rate labels followed by "Składniki"; -1: unknown.
    int VatIndex = -1;
    int Level = 0;
    // Only when the store had "pds".
    std::optional<Currency> BasePrice{};
    int PriceVariant = 0;
    // The packed deliveries-used record of the row; empty: none.
    std::string LotsUsed{};
    // The row carries the sum of the section above.
    bool SumLine = false;
};

// The rows of every section in order (rows without a name left out), and
// the sum lines among them in computed (each pair of name and price once).
// withBasePrices: the store had "pds".
std::vector<EstimateRow> FlattenEstimateRows(const TGrupyLista& sections, const VatRateList& rates, bool withBasePrices,
                                             TObliczoneTowaryLista* computed);

// A stored cost estimate read whole.
struct EstimateRead {
    // The sections the rows were read into; null when there were none
    // (no header "grupy" and no editor's sections).
    std::unique_ptr<TGrupyLista> Sections{};
    std::vector<EstimateRow> Rows{};
    std::unique_ptr<TObliczoneTowaryLista> ComputedGoods = std::make_unique<TObliczoneTowaryLista>();
    // The stored sections were damaged (DamagedSectionsMessage).
    bool Damaged = false;
};

// The sections are the header's "grupy", else a copy of editorSections,
// else nothing is read.
EstimateRead ReadCostEstimatePositions(TSkladnikiUtils& utils, const EstimatePositionTexts& texts,
                                       const TGrupyLista* editorSections, const EstimateReadOptions& options);

// The texts a save writes, in the order a save needs them: first every
// section's content is stored (TGrupa::StoreContent), then header "grupy"
// (without contents) and "grupa" (the shown section), and per section of
// the positions "grupy" (the named rows as components in the document
// form, with their delivery keys), "uz", "pzm" (a level outside 0..15 as
// "0") and "pds".  Only named rows are written, their records and levels
// with them, so that reading gives back the same rows.  The base prices are
// written while some named row's level has a percentage other than 0 (a
// level beyond levelPercentages counts as 0); else "pds" is empty.
CostEstimateSections PackCostEstimateSections(TGrupyLista& sections, int shown, const VatRateList& rates,
                                              const std::vector<Currency>& levelPercentages);

}  // namespace orv::trade
