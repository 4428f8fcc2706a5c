#pragma once

// RR invoices in the document editor: "<Nowa RR>" in the invoice-number
// field of an order turns it into an RR invoice with the next RR number;
// the "RR" button beside the number edits the farmer's identity document
// and the refund rate; the save keeps both with the document.

#include "trade/editor/ui/editor_feature.h"
#include "trade/orders/rr_utils.h"

#include <QObject>
#include <QPointer>

namespace orv::trade::ui {

class RrFeature final : public EditorFeature {
public:
    static constexpr EditorFeatureSlot kSlot = EditorFeatureSlot::kRr;
    // The last RR number, the refund rate and the farmer's data of the
    // company.
    explicit RrFeature(TRRUtils& rr) : rr_(rr) {}
    ~RrFeature() override;
    RrFeature(const RrFeature&) = delete;
    RrFeature& operator=(const RrFeature&) = delete;
    static EditorFeatureFactory Factory(TRRUtils& rr)
    {
        return [&rr] { return std::make_unique<RrFeature>(rr); };
    }

    EditorFeatureSlot Slot() const override { return kSlot; }
    void Attach(EditorHost& host) override;
    void DocumentLoaded() override;
    void StoreInto(DocumentRecord& record) const override;
    void PrepareSave(ConfirmRequest& request) override;
    void Saved() override;

private:
    // RR invoices are on for the company and the document is an order.
    bool RrInvoicesOn() const;
    // The "RR" button shows: the open document is an RR invoice.
    bool IsRrInvoice() const;
    // The invoice number's list offers "<Nowa RR>" while RR invoices are on.
    void UpdateInvoiceNumberField();
    void cbFakturaChange();
    void cbFakturaExit();
    void SetRrMode(bool on);
    // The "RR" button: the farmer's data and the refund rate.
    void EditRrDetails();

    TRRUtils& rr_;
    EditorHost* host_ = nullptr;
    // The context of the feature's connections: they end with it.
    QObject guard_;
    QPointer<QObject> exitHook_;
    // The refund rate of the open RR invoice.
    Currency rrRate_{};
    bool rrRateSet_ = false;
};

}  // namespace orv::trade::ui
