#pragma once

// The collective order "Zamówienie Zbiorcze" in the document editor: the
// goods a cost estimate leaves short, one row per goods, delivery and
// warehouse, each with the supplier it is to be ordered from.  The company
// block is hidden; the grid shows the column "Dostawca" and the entry the
// supplier field.  OK asks, then the rows are handed over to make one order
// per supplier; the entry itself is never saved and leaves the stores
// however its editing ends.

#include "trade/editor/ui/editor_feature.h"
#include "trade/orders/collective_order.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orv::trade::ui {

struct CollectiveOrderServices {
    // The names the supplier field offers; null: none.
    std::function<std::vector<std::string>()> CompanyNames{};
    // OK answered "Tak": the rows captured and, while "Specyfikacja" is
    // shown, the itemised list's own text (the editing ends, the orders are
    // made); null: OK makes nothing.
    std::function<void(std::vector<CollectiveRow> rows, std::optional<std::string> itemisedText)> MakeOrders{};
    // The entry was erased from the stores as its editing ended.
    std::function<void(const std::string& key)> Erased{};
};

class CollectiveOrderFeature final : public EditorFeature {
public:
    static constexpr EditorFeatureSlot kSlot = EditorFeatureSlot::kCollectiveOrder;
    explicit CollectiveOrderFeature(CollectiveOrderServices services) : services_(std::move(services)) {}
    static EditorFeatureFactory Factory(CollectiveOrderServices services)
    {
        return [services = std::move(services)] { return std::make_unique<CollectiveOrderFeature>(services); };
    }
    // The entry of the kind and key is the collective order.
    static bool IsCollectiveOrder(model::SectionCode kind, const std::string& key);

    EditorFeatureSlot Slot() const override { return kSlot; }
    // No company block, the "Dostawca" column and field.
    void Attach(EditorHost& host) override;
    // "Czy na pewno chcesz zrobić zamówienia?"; true when the orders were
    // made.
    std::optional<bool> ConfirmInstead() override;

    // The collected goods as rows, each with its delivery's supplier (and
    // its goods' table while "Specyfikacja" is shown).
    void Fill(const std::vector<CollectiveRow>& rows);
    // The rows with their suppliers (and their tables while "Specyfikacja"
    // is shown), the position in the entry last.
    std::vector<CollectiveRow> CaptureRows() const;
    // The supplier field typed (this row only) or chosen (also the rows
    // without a supplier or with one filled in by a choice); a delivery
    // chosen names its supplier as typed.
    void SupplierChanged(const std::string& text, bool chosen);
    // The editing ends: the entry leaves the stores (once).
    void End();

private:
    bool Active() const;

    CollectiveOrderServices services_;
    EditorHost* host_ = nullptr;
    bool ended_ = false;
    // The context of the feature's connections: they end with it.
    QObject guard_;
};

}  // namespace orv::trade::ui
