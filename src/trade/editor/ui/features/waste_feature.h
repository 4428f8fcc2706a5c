#pragma once

// The waste register (section 204) in the document editor: the month
// record of the month chosen in the main window (the editor's key) shown as
// the positions, with no discounts and the goods' own VAT rates.  Its lines
// take part in the stock as a document's positions do: loading gives their
// deliveries back into the working set, OK takes them again as edited and
// writes the deliveries with the month record in one transaction, sends the
// goods' stock changes to the other computers of the shared folder, then
// offers its printout ("odpady").  The register is never saved as a
// document: an editor without this feature refuses its OK.

#include "trade/documents/document_saver.h"
#include "trade/editor/ui/editor_feature.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::trade {
class StockDeliveries;
class TDostawyUtils;
}  // namespace orv::trade

namespace orv::trade::ui {

struct WasteServices {
    // The goods store the lines take their unit, PKWiU and rate from;
    // null: none.
    store::TBiggerIniFile* Goods = nullptr;
    // The rate of a goods item without one of its own.
    std::string DefaultVat = "23 %";
    // The stock the lines take their deliveries from; null: no stock kept.
    StockDeliveries* Stock = nullptr;
    // The open company's deliveries the stock changes sent to the shared
    // folder are counted in; null: none are sent.
    TDostawyUtils* Deliveries = nullptr;
    // The printout offered after OK; null: none.
    DocumentOutputService* Output = nullptr;
    // The register was written: its list row shows it.
    std::function<void(const std::string& key)> Saved{};
};

class WasteFeature final : public EditorFeature {
public:
    static constexpr EditorFeatureSlot kSlot = EditorFeatureSlot::kWaste;
    explicit WasteFeature(WasteServices services) : services_(std::move(services)) {}
    static EditorFeatureFactory Factory(WasteServices services)
    {
        return [services = std::move(services)] { return std::make_unique<WasteFeature>(services); };
    }
    // The register is the document of the kind (it has no other).
    static bool IsWasteRegister(model::SectionCode kind) { return kind == model::SectionCode::kWaste; }

    EditorFeatureSlot Slot() const override { return kSlot; }
    void Attach(EditorHost& host) override { host_ = &host; }
    // The month record into the loaded document: its lines, no discounts,
    // the goods' own rates, their deliveries given back into the working
    // set.  A damaged record shows no lines and is never written back.
    bool ReadInstead(LoadedDocument& loaded) override;
    // The heading and the date of the register's month; a damaged record
    // is told (the message names the month).
    void PositionsLoaded() override;
    // OK of the register: the lines take their deliveries again, the month
    // record and the deliveries written in one transaction, the printout
    // offered.
    std::optional<bool> ConfirmInstead() override;

private:
    bool Active() const { return host_ && IsWasteRegister(host_->Context().Kind); }
    // After an OK that failed: the working set took the lines before the
    // transaction was rolled back; it starts again from the stored
    // deliveries and lines, so that the next OK takes them once.
    void RestartStock();
    // The lines' deliveries given back into the working set (the stock
    // without the register), as a document's positions are at load.
    void GiveStockBack(const DocumentRecord& lines);

    WasteServices services_;
    EditorHost* host_ = nullptr;
    std::optional<std::string> damaged_;
    // Per line, the delivery and warehouse its stock came from at load.
    std::vector<PositionStockState> stock_;
};

}  // namespace orv::trade::ui
