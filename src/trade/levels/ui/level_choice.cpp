/*
 * Fills a combo's drop-down list from a price level table and restyles its rows. The two share
 * positions: the fill puts level i in row i and the edit item after the levels, and
 * MarkTurnoverLevel relies on that order. The columns should be set up before the fill, which
 * shows or hides the turnover column only if the list already has it.
 */
#include "trade/levels/ui/level_choice.h"

#include "controls/grids/choice_combo.h"
#include "platform/win1250.h"
#include "util/amounts/amounts.h"

#include <algorithm>
#include <memory>

namespace orv::trade::ui {

using namespace orv::literals;

void SetupPriceLevelColumns(controls::TChoiceCombo& combo, const LevelColumnOptions& options)
{
    controls::TChoiceList& list = *combo.List();
    // TurnoverShown counts only on this first setup; afterwards FillPriceLevelChoices decides from
    // the thresholds.
    if (list.ColumnCount() > 0) {
        combo.SetColumnVisible(kLevelFoldersColumn, options.FoldersShown);
    } else {
        list.AddColumn(75, "Dolicz");
        list.AddColumn(77, "Uwagi");
        list.AddColumn(250, "Foldery", options.FoldersShown);
        list.AddColumn(92, "Od obrotów"_w, options.TurnoverShown);
    }
    combo.UpdateDropDownWidth(0);
}

std::string ThresholdText(Currency threshold) { return util::FormatAmount(threshold, {.BlankZero = true}); }

void MarkTurnoverLevel(controls::TChoiceCombo& combo, const PriceLevelTable& table, int level)
{
    // With 5 levels and 6 items the minimum is 5, so the edit item stays out of the loop.
    const int levels = std::min(table.Count(), combo.Items().Count());
    for (int i = 0; i < levels; ++i) {
        controls::TChoiceItem& item = *combo.Items().GetItem(i);
        // Only the bold bit changes. A level of -1 equals no i, so it clears every level row.
        item.FontStyle = i == level ? (item.FontStyle | controls::fsBold) : (item.FontStyle & ~controls::fsBold);
    }
    combo.update();
}

void FillPriceLevelChoices(controls::TChoiceCombo& combo, const PriceLevelTable& table, bool editItem,
                           const TPoziomOdObrotowLista* thresholds)
{
    // Read before Clear and restored by position, not by content: after a reorder the same row may
    // hold another level.
    const int chosen = combo.GetItemIndex();
    combo.Items().Clear();
    for (int level = 0; level < table.Count(); ++level) {
        auto item = std::make_unique<controls::TChoiceItem>();
        item->Texts[kLevelSurchargeColumn] = LevelSurchargeText(table.Percents[static_cast<size_t>(level)]);
        item->Texts[kLevelRemarkColumn] = table.Names.Strings(level);
        if (thresholds)
            item->Texts[kLevelTurnoverColumn] = ThresholdText(thresholds->Threshold(PriceLevelKeyAt(table, level)));
        item->Caption = LevelChoiceText(table, level);
        item->Data = level;
        combo.Items().Add(std::move(item));
    }
    if (editItem)
        combo.Items().Add({kEditLevelsItem}, kEditLevelsItem, -1);
    combo.SetDropDownCount(combo.Items().Count());
    if (combo.List()->ColumnCount() > kLevelTurnoverColumn) {
        combo.SetColumnVisible(kLevelTurnoverColumn, thresholds && thresholds->Count() > 0);
        combo.UpdateDropDownWidth(0);
    }
    if (chosen >= 0 && chosen < combo.Items().Count())
        combo.SetItemIndex(chosen);
}

}  // namespace orv::trade::ui
