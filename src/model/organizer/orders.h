#pragma once

// Orders (kind 160): a task that the program keeps for every final document
// of a company and that gathers the documents which led to it.  The order
// list builds and removes orders by itself from each company's document
// index whenever that company's documents changed; each order lists the
// source documents found through the derived-documents register.  While its
// document does not qualify (it was made into another document, or another
// order lists it), an order waits in the key "ZlecB" of the document's
// header section and returns with its contents when the document qualifies
// again.
//
// Stored fields: those of a task, then ProjectDocs, ContractDocs,
// OrderDocs, DeliveryDocs, SalesDocs (nested lists).

#include "model/organizer/attachments.h"
#include "model/organizer/tasks.h"
#include "model/section_codes.h"
#include "util/lists/string_list.h"

#include <memory>
#include <string>
#include <string_view>

namespace orv::model {

class TCompanyDocuments;

class TZlecenie : public TZadanie {
public:
    TZalacznikiLista ProjectDocs;   // "Projekty"
    TZalacznikiLista ContractDocs;  // "Umowa"
    // Orders, purchases and waste records.
    TZalacznikiLista OrderDocs;
    // Every kind the other lists do not take, except transfers.
    TZalacznikiLista DeliveryDocs;
    // "Sprzedaż": invoices, receipts, bills, export, EU and advance
    // invoices, corrections.
    TZalacznikiLista SalesDocs;

    TZlecenie();
    ~TZlecenie() override;

    void ExchangeFields() override;
    void SetServices(const TCardServices* services) override;
    // The organizer's order list.
    TNotatnikStrList* GetOwnerList() const override;

    // Whether the list is the order's list for documents of the kind (never
    // for transfers).
    bool ListAcceptsKind(const TZalacznikiLista& list, SectionCode kind) const;
    // Collects the source documents of the order's document, through
    // sources of sources, into the order, purchase, delivery and sales
    // lists; cards the program added that are no source any more, and cards
    // whose document is gone, leave.  The organizer page is told.
    void RefreshDocuments();
};

class TZleceniaLista : public TZadaniaLista {
public:
    // The companies whose documents changed since the last refresh (sorted,
    // each once).
    util::TStringList PendingNames;

    explicit TZleceniaLista(const TCardServices* services = nullptr);

    std::unique_ptr<util::TStrObj> NewItem() const override;
    // Order criteria (TSzukaczZlecenie).
    std::unique_ptr<TSzukaczNotatnik> CreateSearchFilter() const override;
    SectionCode GetKindCode() const override { return SectionCode::kWorkOrders; }

    TZlecenie* GetItem(int index) const { return static_cast<TZlecenie*>(TNotatnikStrList::GetItem(index)); }

    // Builds, restores, keeps away and removes the orders of the pending
    // companies, then empties PendingNames.
    void Refresh();
    // Whether an order of the main view lists the document among its
    // deliveries or sales while that order's own document is still in the
    // company's document index.
    bool IsInOtherOrder(SectionCode kind, std::string_view key);

private:
    bool IsInOtherOrder(SectionCode kind, std::string_view key, const TCompanyDocuments& index) const;
};

}  // namespace orv::model
