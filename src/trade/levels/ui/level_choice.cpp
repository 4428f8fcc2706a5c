#include "trade/levels/ui/level_choice.h"

#include "controls/grids/choice_combo.h"
#include "platform/win1250.h"

#include <memory>

namespace orv::trade::ui {

using namespace orv::literals;

void SetupPriceLevelColumns(controls::TChoiceCombo& combo, const LevelColumnOptions& options)
{
    controls::TChoiceList& list = *combo.List();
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

void FillPriceLevelChoices(controls::TChoiceCombo& combo, const PriceLevelTable& table, bool editItem)
{
    const int chosen = combo.GetItemIndex();
    combo.Items().Clear();
    for (int level = 0; level < table.Count(); ++level) {
        auto item = std::make_unique<controls::TChoiceItem>();
        item->Texts[kLevelSurchargeColumn] = LevelSurchargeText(table.Percents[static_cast<size_t>(level)]);
        item->Texts[kLevelRemarkColumn] = table.Names.Strings(level);
        item->Caption = LevelChoiceText(table, level);
        item->Data = level;
        combo.Items().Add(std::move(item));
    }
    if (editItem)
        combo.Items().Add({kEditLevelsItem}, kEditLevelsItem, -1);
    combo.SetDropDownCount(combo.Items().Count());
    if (chosen >= 0 && chosen < combo.Items().Count())
        combo.SetItemIndex(chosen);
}

}  // namespace orv::trade::ui
