#pragma once

// A receipt opened while no fiscal printer is installed: the program offers
// to install one (the main window asks a moment later, once).

#include "trade/editor/ui/editor_feature.h"

#include <functional>

namespace orv::trade::ui {

class FiscalOfferFeature final : public EditorFeature {
public:
    static constexpr EditorFeatureSlot kSlot = EditorFeatureSlot::kFiscalPrinterOffer;
    explicit FiscalOfferFeature(std::function<void()> offer) : offer_(std::move(offer)) {}
    static EditorFeatureFactory Factory(std::function<void()> offer)
    {
        return [offer = std::move(offer)] { return std::make_unique<FiscalOfferFeature>(offer); };
    }

    EditorFeatureSlot Slot() const override { return kSlot; }
    // Asks for the offer when the editor's layout holds the hint.
    void Attach(EditorHost& host) override;

private:
    std::function<void()> offer_;
};

}  // namespace orv::trade::ui
