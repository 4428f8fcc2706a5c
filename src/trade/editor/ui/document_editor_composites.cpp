/*
 * Hands the position entry the composites feature's pricing and its test for composite goods;
 * without either, nothing is bound.
 */
#include "trade/editor/ui/document_editor.h"

namespace orv::trade::ui {

void TDocumentEditor::BindComposites()
{
    TSkladnikiUtils* composites = Composites();
    if (!composites || !composites->Services().Pricing)
        return;
    // The lambda holds a bare pointer, so the components must outlive its last call.
    entry_.SetComposites(composites->Services().Pricing,
                         [composites](std::string_view name) { return composites->IsCompositeGoods(name); });
}

}  // namespace orv::trade::ui
