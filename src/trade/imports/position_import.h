#pragma once

// The import of positions into the open document: the cards it offers and
// the positions of the chosen stored document as the editor's rows.  The
// question the editor asks through its import button is PositionImporter
// (trade/positions/position_importer.h).

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "trade/imports/position_merge.h"
#include "trade/positions/position_entry.h"
#include "trade/records/document_record.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace orv::trade {

class TSkladnikiUtils;

// The cards of the import into a document: the trade documents 1 to 13
// less corrections, transfers and purchases, each while its section is on;
// the composite goods with the option for importing them.
std::set<model::SectionCode> PositionImportCards(const std::function<bool(model::SectionCode)>& isSectionOn,
                                                 bool compositeGoods);

// The positions of the stored document of the key as the editor's rows;
// none for a key that is not stored.
std::vector<PositionRow> StoredPositionRows(const DocumentRecordContext& context, store::TBiggerIniFile& header,
                                            store::TBiggerIniFile* positions, const std::string& key);

// The positions of the stored document of the key as the import reads
// them: its levels through its own table (targetLevels when it keeps
// none, or the same), its prices in its own form, its quantities from its
// used deliveries.  A position for which a column (prices, discounts,
// rates, used deliveries) holds no field is left out and counted.  None
// for a key that is not stored.
ImportSource ReadImportSource(const DocumentRecordContext& context, store::TBiggerIniFile& header,
                              store::TBiggerIniFile* positions, const std::string& key,
                              const PriceLevelTable& targetLevels);

// A stored cost estimate's positions added to source (read as
// ReadImportSource reads the header): every section's named rows in order,
// each with its section, quantity, first delivery and level; the section
// names and the sum lines' goods with them.  An estimate stored without
// its sections is read in the sections named targetSections (the open
// estimate's; empty: nothing is read).
void ReadEstimateImportSource(TSkladnikiUtils& utils, store::TBiggerIniFile& header, store::TBiggerIniFile& positions,
                              const std::string& key, ImportSource& source,
                              const std::vector<std::string>& targetSections = {});

// The prices of the kind are net: the purchase prices' mode for the kinds
// priced by purchase prices, else the sale prices'.
bool NetPricesOf(model::SectionCode kind, const PriceModes& modes);

}  // namespace orv::trade
