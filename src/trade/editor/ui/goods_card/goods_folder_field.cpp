/*
 * Turns the folder field of a position entry into a picker working on the goods tree, and drops
 * the goods filter cache when the picker signals a change.
 */
#include "trade/editor/ui/goods_card/goods_folder_field.h"

#include "controls/dropdown/pull_memo3.h"
#include "controls/folders/combo_down.h"
#include "controls/folders/tree_combo.h"
#include "trade/goods/goods_queries.h"
#include "trade/positions/ui/positions_frame.h"

namespace orv::trade::ui {

controls::TTreeCombo* BindGoodsFolderField(QObject& owner, TPozycje& frame, const GoodsSaveLinks& links,
                                           util::UserPrompts& prompts, controls::TFolderChangeSink* sink)
{
    // Queries is checked here because the handler below uses it without asking.
    if (!links.Tree || !links.Queries)
        return nullptr;
    auto* field = new controls::TTreeCombo(prompts, &owner);
    field->setObjectName("FCombo");
    field->SetMemo(frame.cbFolder());
    field->SetTree(links.Tree);
    field->SetChangeSink(sink);
    GoodsQueries* queries = links.Queries;
    // The lambda holds the bare pointer, so the queries must outlive the picker or the owner.
    QObject::connect(field, &controls::TTreeCombo::przenZaw, &owner, [queries] { queries->DropGoodsFilterCache(); });
    return field;
}

}  // namespace orv::trade::ui
