#pragma once

// The stored documents' side of a goods item that changes: documents name
// their goods by text, so a rename is carried into every stored document,
// and the sales-side kinds keep the name, unit and PKWiU code their
// positions printed ("snaz", see trade/records/earlier_goods_texts.h), so
// that they go on printing them.  When a peer deletes a document, the goods
// records only that document kept alive go with it.

#include "model/section_codes.h"
#include "store/bigger_ini_file.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

// The positions store of a kind; null for a kind without one.
using PositionStoreOf = std::function<store::TBiggerIniFile*(model::SectionCode kind)>;

struct KeepOldUnitsRequest {
    // The goods store "towary".
    store::TBiggerIniFile& Goods;
    // The goods name, and the unit and code it is about to get.
    std::string Name;
    std::string NewUnit;
    std::string NewCode;
    // "inne"/"symb-wlasny": the code field holds the user's own symbol, so
    // codes are not kept.
    bool OwnSymbols = false;
    PositionStoreOf PositionsOf{};
    // The document open in the editor keeps its own texts in memory.
    std::function<bool(model::SectionCode kind, std::string_view key)> IsOpenInEditor{};
};

// Before a goods item that has stock deliveries ("dost") gets another unit
// or code (compared trimmed and without regard to case): every stored
// document of the keeping kinds that names it, except the one open in the
// editor, keeps the unit and code its positions of that goods had.
void KeepOldUnitsInDocuments(const KeepOldUnitsRequest& request);

struct RenameOptions {
    // Only answer whether any stored document names the goods.
    bool CheckOnly = false;
};

// Renames the goods in every stored document of the kinds 1 to 13 that have
// positions (names compared without regard to case): the positions' names
// ("naz"; for cost estimates the records of every section in "grupy") get
// the new name, and the keeping kinds keep the name each position had
// (never overwriting a name kept by an earlier rename).  Other bytes of the
// stored values stay as they were.  With CheckOnly nothing is written and the
// answer is whether a document names the goods; otherwise whether any
// document was renamed.
bool RenameGoodsInDocuments(const PositionStoreOf& positionsOf, std::string_view oldName, std::string_view newName,
                            RenameOptions options = {});

// The goods names of a stored document's positions, in position order: the
// names of "naz", for cost estimates those of every section's records.
std::vector<std::string> StoredPositionNames(store::TBiggerIniFile& positions, model::SectionCode kind,
                                             std::string_view key);

// What the removal of a deleted document's goods asks of the program.
struct DocumentGoodsCleanup {
    // The goods item is in the offer (the root of the goods folder tree).
    std::function<bool(const std::string& name)> InOffer{};
    // The goods item is on the ordered-only list ("towary"/"towzam").
    std::function<bool(const std::string& name)> OrderedOnly{};
    // Removes the goods item: its record, its name in every folder and on
    // the ordered-only list; the goods list shows it.
    std::function<void(const std::string& name)> RemoveGoods{};
};

// Erases the positions of the stored document of the kind and key.  With a
// cleanup, every goods item it named that is not in the offer (for cost
// estimates and orders also one on the ordered-only list) and that no other
// stored document names is removed; the names of the removed goods are
// answered.
std::vector<std::string> DeleteDocumentPositions(const PositionStoreOf& positionsOf, model::SectionCode kind,
                                                 std::string_view key, const DocumentGoodsCleanup* cleanup);

}  // namespace orv::trade
