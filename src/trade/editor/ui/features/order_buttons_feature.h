#pragma once

// The editor's order buttons: "Zamów" of a cost estimate orders the goods
// it lacks; "Pomocniczy Zakup" of an order opens (or starts) the purchase of
// its invoice, bold while that purchase exists.

#include "trade/editor/ui/editor_feature.h"
#include "trade/orders/collective_order.h"

#include <QObject>

namespace orv::trade::ui {

struct OrderButtonsServices {
    // "Zamów" of the open cost estimate.
    std::function<void()> OrderMissing{};
    // A purchase of the key is stored.
    std::function<bool(const std::string& key)> PurchaseExists{};
    // "Pomocniczy Zakup": the purchase opens, or is started.
    std::function<void(const AuxiliaryPurchaseRequest&)> AuxiliaryPurchase{};
};

class OrderButtonsFeature final : public EditorFeature {
public:
    static constexpr EditorFeatureSlot kSlot = EditorFeatureSlot::kOrderButtons;
    explicit OrderButtonsFeature(OrderButtonsServices services) : services_(std::move(services)) {}
    static EditorFeatureFactory Factory(OrderButtonsServices services)
    {
        return [services = std::move(services)] { return std::make_unique<OrderButtonsFeature>(services); };
    }

    EditorFeatureSlot Slot() const override { return kSlot; }
    // The buttons in the bottom bar where the kind has them.
    void Attach(EditorHost& host) override;
    void DocumentLoaded() override { UpdateAuxPurchaseButton(); }

private:
    void OrderMissingGoods();
    void OpenAuxiliaryPurchase();
    // "Pomocniczy Zakup" is bold while the purchase of its invoice exists.
    void UpdateAuxPurchaseButton();

    OrderButtonsServices services_;
    EditorHost* host_ = nullptr;
    QPushButton* order_ = nullptr;
    QPushButton* auxiliary_ = nullptr;
    // The context of the feature's connections: they end with it.
    QObject guard_;
};

}  // namespace orv::trade::ui
