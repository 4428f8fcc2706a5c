/*
 * Keeps an order for each qualifying document of a company and fills it with the documents that
 * led to it. Refresh takes the companies queued in PendingNames one at a time: it makes, restores
 * or parks orders against the company's document index, deletes those whose document has left the
 * index, and then has the remaining ones run RefreshDocuments. That call follows the document
 * links back to the sources and sorts them into three attachment lists. IsInOtherOrder reads two
 * of these lists, so the contents of one order decide whether another document gets its own.
 */
#include "model/organizer/orders.h"

#include "model/kind_traits.h"
#include "model/organizer/organizer_services.h"
#include "model/search/task_criteria.h"
#include "model/services/item_services.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace orv::model {

using namespace orv::util;

namespace {

// The key of a document's header that keeps its order while the document
// does not qualify for one.
constexpr std::string_view kWaitingOrderKey = "ZlecB";

using kind_traits_detail::IsOneOf;

bool IsOrderListKind(SectionCode kind)
{
    return IsOneOf(kind, {SectionCode::kOrder, SectionCode::kPurchase, SectionCode::kWaste});
}

bool IsSalesListKind(SectionCode kind)
{
    return IsOneOf(kind,
                   {SectionCode::kSalesInvoice, SectionCode::kReceipt, SectionCode::kBill, SectionCode::kExportInvoice,
                    SectionCode::kCorrection, SectionCode::kEuInvoice, SectionCode::kAdvanceInvoice});
}

int IndexOfDocument(const TCompanyDocuments& index, SectionCode kind, std::string_view key)
{
    // A linear scan that compares kind and key together, since a key alone is not taken to
    // identify a document. The result is -1 when nothing matches.
    for (int i = 0; i < index.Count(); ++i)
        if (index.Kind(i) == kind && index.Key(i) == key)
            return i;
    return -1;
}

const TItemServices* ItemServicesOf(const TCardServices* services) { return services ? services->Items : nullptr; }

}  // namespace

// ---- TZlecenie --------------------------------------------------------------------------

TZlecenie::TZlecenie() = default;
TZlecenie::~TZlecenie() = default;

void TZlecenie::ExchangeFields()
{
    // The task's fields come first and the five lists follow in a fixed order. Reordering these
    // calls would change the stored layout.
    TZadanie::ExchangeFields();
    FieldList(ProjectDocs);
    FieldList(ContractDocs);
    FieldList(OrderDocs);
    FieldList(DeliveryDocs);
    FieldList(SalesDocs);
}

void TZlecenie::SetServices(const TCardServices* services)
{
    TZadanie::SetServices(services);
    // The nested lists are members with services of their own, so they are passed on here; cards
    // the lists create later depend on them.
    for (TZalacznikiLista* list : {&ProjectDocs, &ContractDocs, &OrderDocs, &DeliveryDocs, &SalesDocs})
        list->SetServices(services);
}

TNotatnikStrList* TZlecenie::GetOwnerList() const
{
    TOrganizerCards* organizer = OrganizerCards(Services());
    return organizer ? organizer->OrderList() : nullptr;
}

bool TZlecenie::ListAcceptsKind(const TZalacznikiLista& list, SectionCode kind) const
{
    // Transfers are refused before the lists are compared, because the delivery test below takes
    // whatever is neither an order nor a sales kind and would let them in.
    if (kind == SectionCode::kTransfer)
        return false;
    if (&list == &OrderDocs)
        return IsOrderListKind(kind);
    if (&list == &SalesDocs)
        return IsSalesListKind(kind);
    if (&list == &DeliveryDocs)
        return !IsOrderListKind(kind) && !IsSalesListKind(kind);
    // Project and contract lists end here: they accept no kind, so the automatic collection never
    // fills them.
    return false;
}

void TZlecenie::RefreshDocuments()
{
    const TCardServices* services = Services();
    const TDocumentLinks* links = services ? services->DocumentLinks : nullptr;
    // Cards confirmed as sources in this run, whether found or newly made. The clean-up at the end
    // spares exactly these.
    std::vector<const TNotatnikStrClass*> seen;
    TZalacznikiLista* const lists[] = {&OrderDocs, &DeliveryDocs, &SalesDocs};

    auto offer = [&](TZalacznikiLista& list, const TDocumentRef& document) {
        if (!ListAcceptsKind(list, document.Kind))
            return;
        // A card already standing for the document is reused, so repeated runs add no second card
        // and the user's changes to it survive.
        TNotatnikStrClass* card = list.FindByReference(document.Kind, document.Key);
        if (!card) {
            std::unique_ptr<TNotatnikStrClass> item = list.CreateItem(true);
            auto* attachment = static_cast<TZalacznik*>(item.get());
            attachment->SetDocument(document.Kind, document.Key);
            // The mark lets a later run take the card away once the document is no longer a
            // source.
            attachment->AutoAdded = true;
            card = list.AddItem(std::move(item));
        }
        seen.push_back(card);
    };

    if (links) {
        // Sources of sources, each document's sources collected once: a
        // register that runs in a circle ends where it started.
        std::set<std::pair<SectionCode, std::string>> collected{{DocKind, DocKey}};
        // The walk starts from the order's own document, which is already in the collected set and
        // so is not expanded twice.
        std::vector<TDocumentRef> pending{{DocKind, DocKey}};
        while (!pending.empty()) {
            const TDocumentRef document = std::move(pending.back());
            pending.pop_back();
            for (const TDocumentRef& source : links->SourcesOf(document.Kind, document.Key)) {
                // The source is offered to all three lists, but the kind tests exclude one
                // another, so at most one takes it.
                for (TZalacznikiLista* list : lists)
                    offer(*list, source);
                // Only the expansion is limited to once, not the offer. If A has source B and B
                // has source A, then B is queued, A is offered but not queued again, and the loop
                // ends.
                if (collected.insert({source.Kind, source.Key}).second)
                    pending.push_back(source);
            }
        }
    }

    for (TZalacznikiLista* list : lists) {
        // Cards are gathered first and removed afterwards, because removing them inside the loop
        // would shift the indexes it counts with.
        std::vector<TZalacznik*> leaving;
        for (int i = 0; i < list->Count(); ++i) {
            TZalacznik* card = list->GetItem(i);
            if (std::find(seen.begin(), seen.end(), card) != seen.end())
                continue;
            // A file or an address the user attached is no document: it
            // stays.
            const bool documentGone =
                card->DocKind != SectionCode{0} && !(links && links->DocumentExists(card->DocKind, card->DocKey));
            // A document card the user added stays while its document exists, even if it is no
            // source. Without document links no document can be confirmed, so every card that
            // stands for one leaves.
            if (card->AutoAdded || documentGone)
                leaving.push_back(card);
        }
        for (TZalacznik* card : leaving)
            list->Remove(card);
    }
    if (TOrganizerCards* organizer = OrganizerCards(services))
        organizer->ItemChanged(SectionCode::kWorkOrders, *this);
}

// ---- TZleceniaLista ---------------------------------------------------------------------

TZleceniaLista::TZleceniaLista(const TCardServices* services) : TZadaniaLista(services)
{
    PendingNames.SetSorted(true);
    // A company queued several times before a refresh is then handled once.
    PendingNames.SetDuplicates(TDuplicates::dupIgnore);
}

std::unique_ptr<TStrObj> TZleceniaLista::NewItem() const
{
    auto order = std::make_unique<TZlecenie>();
    order->SetServices(Services());
    return order;
}

std::unique_ptr<TSzukaczNotatnik> TZleceniaLista::CreateSearchFilter() const
{
    return std::make_unique<TSzukaczZlecenie>(Services());
}

bool TZleceniaLista::IsInOtherOrder(SectionCode kind, std::string_view key)
{
    const TItemServices* items = ItemServicesOf(Services());
    if (!items || !items->Finance)
        return false;
    // The index is opened for the owner the main view currently shows, so the answer holds for
    // that company only.
    const std::unique_ptr<TCompanyDocuments> index = items->Finance->OpenCompanyDocuments(MainView().Owner());
    return index && IsInOtherOrder(kind, key, *index);
}

bool TZleceniaLista::IsInOtherOrder(SectionCode kind, std::string_view key, const TCompanyDocuments& index) const
{
    // An order counts only while its own document is in the index; one left over from a vanished
    // document must not keep others from qualifying.
    for (TNotatnikStrClass* card : MainView()) {
        const auto* order = static_cast<const TZlecenie*>(card);
        if ((order->DeliveryDocs.FindByReference(kind, key) || order->SalesDocs.FindByReference(kind, key)) &&
            IndexOfDocument(index, order->DocKind, order->DocKey) >= 0)
            return true;
    }
    return false;
}

void TZleceniaLista::Refresh()
{
    const TItemServices* items = ItemServicesOf(Services());
    // Returning here leaves PendingNames filled, so the queued companies are still waiting at the
    // next call.
    if (PendingNames.Empty() || !items || !items->Finance)
        return;
    for (int n = 0; n < PendingNames.Count(); ++n) {
        SetOwner(PendingNames[n], n == 0);
        const std::unique_ptr<TCompanyDocuments> index = items->Finance->OpenCompanyDocuments(MainView().Owner());
        // Without an index nothing can be judged, so this company's orders are left as they are
        // instead of being taken for orphans.
        if (!index)
            continue;
        for (int i = 0; i < index->Count(); ++i) {
            const SectionCode kind = index->Kind(i);
            const std::string key = index->Key(i);
            auto* order = static_cast<TZlecenie*>(FindByReference(kind, key));
            // A document qualifies when it is not one of these four kinds, no record was derived
            // from it and no other order lists it. An invoice made from a delivery document thus
            // ends the delivery's order and can have one itself.
            const bool orderDocument =
                !IsOneOf(kind,
                         {SectionCode::kOrder, SectionCode::kTransfer, SectionCode::kPurchase, SectionCode::kWaste}) &&
                !(items->Trade && items->Trade->HasDerivedRecord(kind, key)) && !IsInOtherOrder(kind, key, *index);
            store::TBiggerIniFile* header = items->DocumentStores ? items->DocumentStores->GetKindStore(kind) : nullptr;
            if (!orderDocument) {
                if (order) {
                    // The whole order is written to the document's header before the deletion,
                    // since afterwards its contents could not be read.
                    if (header)
                        header->WriteString(key, kWaitingOrderKey, order->GetAsString());
                    order->Delete();
                }
            } else if (!order) {
                std::unique_ptr<TNotatnikStrClass> item = CreateItem(true);
                auto* made = static_cast<TZlecenie*>(item.get());
                // An empty text means that nothing was parked, or that there is no header store;
                // the order then starts from defaults.
                const std::string waiting = header ? header->ReadString(key, kWaitingOrderKey, "") : std::string();
                if (!waiting.empty()) {
                    // The parked text carries the key of the deleted order, and SetAsString would
                    // bring it back, so the new card's key is saved and put back afterwards.
                    const std::string newKey = made->Key;
                    made->SetAsString(waiting);
                    made->Key = newKey;
                    // The parked text is dropped once used, so that a later pass cannot restore
                    // outdated contents.
                    header->DeleteKey(key, kWaitingOrderKey);
                } else {
                    made->SetDefaults({.Start = true,
                                       .People = true,
                                       .Reminder = true,
                                       .Times = true,
                                       .Snooze = true,
                                       .Document = TDocumentRef{kind, key}});
                }
                AddItem(std::move(item));
            }
        }
        // Orders whose document is no longer in the index are deleted without being parked. They
        // are collected first so that the view is not changed while it is being walked.
        std::vector<TZlecenie*> gone;
        for (TNotatnikStrClass* card : MainView()) {
            auto* order = static_cast<TZlecenie*>(card);
            if (IndexOfDocument(*index, order->DocKind, order->DocKey) < 0)
                gone.push_back(order);
        }
        for (TZlecenie* order : gone)
            order->Delete();
        // Works on a copy of the view, taken after the additions and deletions, so the loop holds
        // even if the view changes while the organizer is told of each order.
        const std::vector<TNotatnikStrClass*> orders(MainView().begin(), MainView().end());
        for (TNotatnikStrClass* card : orders)
            static_cast<TZlecenie*>(card)->RefreshDocuments();
    }
    // The owner set for the last company is cleared again, and the queue is emptied only after all
    // companies were handled.
    SetOwner("", true);
    PendingNames.Clear();
}

}  // namespace orv::model
