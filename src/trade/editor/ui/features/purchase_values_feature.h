#pragma once

// The values frame of a purchase (a cost invoice received) in place of the
// positions: the amounts per rate and the "Niewymagane" frame that takes the
// optional header fields; the values are loaded and saved with the record,
// and the totals of the document are theirs.

#include "trade/amounts/vat_rates.h"
#include "trade/editor/ui/editor_feature.h"

#include <QObject>

namespace orv::trade::ui {

class TKosztFrame;
class TZakupOpcjonalneFrame;

class PurchaseValuesFeature final : public EditorFeature {
public:
    static constexpr EditorFeatureSlot kSlot = EditorFeatureSlot::kPurchaseValues;
    static EditorFeatureFactory Factory()
    {
        return [] { return std::make_unique<PurchaseValuesFeature>(); };
    }

    EditorFeatureSlot Slot() const override { return kSlot; }
    void Attach(EditorHost& host) override { host_ = &host; }
    // The frames below the positions where the kind's layout shows them.
    void BuildBelowPositions(EditorHost& host, QBoxLayout& layout) override;
    void PositionsLoaded() override;
    void PrepareSave(ConfirmRequest& request) override;
    std::optional<VatTotals> Totals() const override;
    const VatRateList* TotalsRates() const override;
    void CurrencyChanged(const PriceFieldFormats& formats) override;

private:
    EditorHost* host_ = nullptr;
    TKosztFrame* koszt_ = nullptr;
    TZakupOpcjonalneFrame* optional_ = nullptr;
    // The rates of the last totals: the company's and the kept labels
    // that are no longer rates.
    mutable VatRateList rates_;
    // The context of the feature's connections: they end with it.
    QObject guard_;
};

}  // namespace orv::trade::ui
