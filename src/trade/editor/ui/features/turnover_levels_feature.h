#pragma once

// The price levels reached by the counterparty's turnover: the thresholds
// kept for the run are offered in the level choice and its editor, the
// turnover of the document's company is read anew when the company
// changes, and thresholds changed in the level editor go back to the
// program's lists.  Without it no level is reached by turnover.

#include "trade/editor/ui/editor_feature.h"
#include "trade/levels/turnover_levels.h"

#include <string>

namespace orv::trade::ui {

class TurnoverLevelsFeature final : public EditorFeature {
public:
    static constexpr EditorFeatureSlot kSlot = EditorFeatureSlot::kTurnoverLevels;
    explicit TurnoverLevelsFeature(const TurnoverLevelLinks& links) : links_(links) {}
    static EditorFeatureFactory Factory(const TurnoverLevelLinks& links)
    {
        return [&links] { return std::make_unique<TurnoverLevelsFeature>(links); };
    }

    EditorFeatureSlot Slot() const override { return kSlot; }
    void Attach(EditorHost& host) override { host_ = &host; }

    // The run's thresholds; null: none kept.
    TPoziomOdObrotowLista* Thresholds() const { return links_.Thresholds; }
    // A document loads: the company held before is forgotten.
    void ForgetCompany(const TurnoverScope& scope) const;
    // The company of the counterparty block: its turnover in the open
    // document's kind (the document itself left out) is read when the
    // scope is active and the company changed.  True: the reached level is
    // to be chosen.
    [[nodiscard]] bool TakeCompany(const std::string& identifier, const TurnoverScope& scope) const;
    // The level editor applied its thresholds: the program keeps them.
    void ThresholdsChanged() const;

private:
    const TurnoverLevelLinks& links_;
    EditorHost* host_ = nullptr;
};

}  // namespace orv::trade::ui
