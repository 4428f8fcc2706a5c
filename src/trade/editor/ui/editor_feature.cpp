/*
 * Collects the features of one editor, ordered by slot with no slot held twice, so that a lookup
 * by slot has one answer at most.
 */
#include "trade/editor/ui/editor_feature.h"

#include <algorithm>
#include <stdexcept>

namespace orv::trade::ui {

EditorFeatures::EditorFeatures(const std::vector<EditorFeatureFactory>& factories)
{
    // Calling an empty std::function would throw, so each factory is tested before it is called.
    for (const EditorFeatureFactory& factory : factories)
        if (factory)
            if (std::unique_ptr<EditorFeature> feature = factory())
                features_.push_back(std::move(feature));
    std::stable_sort(features_.begin(), features_.end(),
                     [](const auto& a, const auto& b) { return a->Slot() < b->Slot(); });
    // The sort has put equal slots side by side, so comparing neighbours is enough: kWaste,
    // kCurrency, kWaste becomes kCurrency, kWaste, kWaste, and the last pair throws.
    const auto same = std::adjacent_find(features_.begin(), features_.end(),
                                         [](const auto& a, const auto& b) { return a->Slot() == b->Slot(); });
    if (same != features_.end())
        throw std::logic_error("The document editor was given two features of one slot.");
}

EditorFeature* EditorFeatures::Find(EditorFeatureSlot slot) const
{
    const auto found = std::find_if(features_.begin(), features_.end(),
                                    [slot](const auto& feature) { return feature->Slot() == slot; });
    return found == features_.end() ? nullptr : found->get();
}

}  // namespace orv::trade::ui
