#pragma once

// The composite goods of the document editor: the components object the
// positions are priced and drilled into through, and the document's
// composite copies (header key "sklad": every composite position's
// components as the document was saved with them), read at load and
// rebuilt at save.  Without it the document keeps no copies and its goods
// have no components.

#include "trade/composites/component_walks.h"
#include "trade/editor/ui/editor_feature.h"

#include <string>
#include <vector>

namespace orv::trade::ui {

class CompositesFeature final : public EditorFeature {
public:
    static constexpr EditorFeatureSlot kSlot = EditorFeatureSlot::kComposites;
    explicit CompositesFeature(TSkladnikiUtils& components) : components_(components) {}
    static EditorFeatureFactory Factory(TSkladnikiUtils& components)
    {
        return [&components] { return std::make_unique<CompositesFeature>(components); };
    }

    EditorFeatureSlot Slot() const override { return kSlot; }
    void Attach(EditorHost& host) override { host_ = &host; }

    TSkladnikiUtils& Components() const { return components_; }
    // The copies of the loaded document (its "sklad"); copies that cannot
    // be read are dropped and made again at the save.
    void LoadCopies(const std::string& text);
    // The copies the document is saved with: those read at load, and for
    // each of the named positions' goods without one a copy of its
    // components now (not for orders, purchases and waste records); none
    // where the kind keeps no copies.  A cycle in the components is told
    // and leaves its goods without copies.
    [[nodiscard]] std::optional<std::string> StoreCopies(const std::vector<std::string>& positionNames) const;

private:
    TSkladnikiUtils& components_;
    EditorHost* host_ = nullptr;
};

}  // namespace orv::trade::ui
