#pragma once

// The level choice of the positions panel ("cbPoziom"): a choice combo
// whose list shows each level's surcharge ("Dolicz"), remark ("Uwagi"),
// the folders the company's folder levels give it ("Foldery") and its
// turnover threshold ("Od obrotów"), with "Edytuj" after the levels.

#include "trade/levels/price_levels.h"
#include "trade/levels/turnover_levels.h"

namespace orv::controls {
class TChoiceCombo;
}

namespace orv::trade::ui {

// The list's column numbers.
enum LevelChoiceColumn : int {
    kLevelSurchargeColumn = 0,
    kLevelRemarkColumn = 1,
    kLevelFoldersColumn = 2,
    kLevelTurnoverColumn = 3,
};

struct LevelColumnOptions {
    // "towary"/"foldpoz" on and not in price-list mode.
    bool FoldersShown = false;
    // Turnover levels exist.
    bool TurnoverShown = false;
};
// The four columns added once; on a combo that has them only the folders
// column's visibility is set.  The drop-down width follows.
void SetupPriceLevelColumns(controls::TChoiceCombo& combo, const LevelColumnOptions& options);

// How "Foldery" names the company's default level (no folder): the goods
// folder filter's text of all folders.
inline constexpr const char* kLevelAllFolders = "Wszystkie";

// The text of the item after the levels that opens the level editor.
inline constexpr const char* kEditLevelsItem = "Edytuj";

// The levels of the table in its order, each item's key its index; with
// editItem the item "Edytuj" follows (key -1).  The chosen index is kept
// without counting as the user's choice; the list shows every item.  With
// thresholds each level shows its threshold (none: empty), and the column
// "Od obrotów" is shown while some threshold exists.
void FillPriceLevelChoices(controls::TChoiceCombo& combo, const PriceLevelTable& table, bool editItem,
                           const TPoziomOdObrotowLista* thresholds = nullptr);
// The level the turnover reaches is marked (bold); -1 marks none.  The
// item "Edytuj" is never marked.
void MarkTurnoverLevel(controls::TChoiceCombo& combo, const PriceLevelTable& table, int level);
// A threshold as the level lists show it: empty for 0.
std::string ThresholdText(Currency threshold);

}  // namespace orv::trade::ui
