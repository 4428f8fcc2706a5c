/*
 * Turns the shortages of a cost estimate into supplier orders, and opens or starts the purchase
 * that belongs to an order's invoice. Attach hands these commands to the editors as callbacks. The
 * order path saves the estimate, replays it against the stock, turns what is missing into rows and
 * fills a collective order with them. Once the user confirms that order, its rows come back
 * through a callback, it closes, and one order is made per supplier group. sourceKey_ carries the
 * estimate's key between these two halves, so OpenCollectiveOrder has to run before
 * OrderFromCollective.
 */
#include "trade/editor/ui/features/collective_order_commands.h"

#include "platform/win1250.h"
#include "store/bigger_ini_file.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/editor/ui/features/collective_order_feature.h"
#include "trade/editor/ui/features/order_buttons_feature.h"
#include "trade/itemised_list/itemised_list.h"
#include "trade/log_category.h"
#include "util/records/packed_record.h"
#include "util/text/text_helpers.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace orv::trade::ui {

using model::SectionCode;
using namespace orv::literals;

CollectiveOrderCommands::CollectiveOrderCommands(DocumentWorkspace& workspace, EditorDocumentCommands& documents,
                                                 CollectiveOrderSetup setup)
    : workspace_(workspace), documents_(documents), setup_(std::move(setup))
{}

// The callbacks capture this, so this object must outlive the editors built from the services.
// Companies is copied here, while rowChanged_, parent_ and setup_.Page are read when a callback
// runs, so their setters may be called after Attach.
void CollectiveOrderCommands::Attach(DocumentEditorServices& services)
{
    services.Features.push_back(OrderButtonsFeature::Factory(
        {.OrderMissing =
             [this] {
                 // "Zamów" is clicked in the open editor.
                 if (TDocumentEditor* estimate = documents_.OpenEditor())
                     (void)OrderMissingGoods(*estimate, false);
             },
         .PurchaseExists =
             [this](const std::string& key) {
                 store::TBiggerIniFile* header = workspace_.Stores(SectionCode::kPurchase).Header;
                 return header && !key.empty() && header->SectionExists(key);
             },
         .AuxiliaryPurchase = [this](const AuxiliaryPurchaseRequest& request) { OpenAuxiliaryPurchase(request); }}));
    services.Features.push_back(
        CollectiveOrderFeature::Factory({.CompanyNames = setup_.Companies,
                                         .MakeOrders =
                                             [this](std::vector<CollectiveRow> rows, std::optional<std::string> text) {
                                                 (void)OrderFromCollective(std::move(rows), std::move(text));
                                             },
                                         .Erased =
                                             [this](const std::string& key) {
                                                 // The list drops the row once the editor has gone (the
                                                 // company may be closing: then there is no list to read).
                                                 if (!rowChanged_ || !parent_)
                                                     return;
                                                 // The zero delay moves the call to a later turn of
                                                 // the event loop, so key is copied. With parent_ as
                                                 // context, Qt drops the call if that widget is
                                                 // destroyed first. The header is looked up again
                                                 // because the stores may have closed in the
                                                 // meantime.
                                                 QTimer::singleShot(0, parent_, [this, key] {
                                                     if (workspace_.Stores(SectionCode::kOrder).Header)
                                                         rowChanged_(SectionCode::kOrder, key);
                                                 });
                                             }}));
}

// Saves the estimate first, because the replay finds it by its key. A result without Saved means
// either that documents were already made from it or that the save did not go through. Saved with
// an empty Key means the editor was gone after the save, and the search stops there. With quiet
// set, an estimate that lacks nothing returns Saved and Key without a message, which
// PrepareAcceptance takes as leave to accept.
CollectiveOrderCommands::Ordered CollectiveOrderCommands::OrderMissingGoods(TDocumentEditor& estimate, bool quiet)
{
    // An estimate documents were made from is read-only.
    if (setup_.Register && !estimate.IsNew() && setup_.Register->HasDerived(SectionCode::kCostEstimate, estimate.Key()))
        return {};
    // The estimate's tables of goods as it holds them (its save keeps
    // them only where the kind stores them).
    const std::string goodsTables = estimate.Record().GoodsSpecyfikacja;
    // The pointer turns null if the save deletes the editor, so after Confirm the editor is
    // reached through it and no longer through the reference.
    QPointer<TDocumentEditor> editor(&estimate);
    // The print offer is held back for this save only; the flag is reset below when the editor is
    // still there.
    estimate.SetWithoutPrintOffer(true);
    const bool saved = estimate.Confirm();
    if (editor)
        editor->SetWithoutPrintOffer(false);
    if (!saved)
        return {};
    Ordered ordered{.Saved = true, .Key = editor ? editor->Key() : std::string()};
    if (ordered.Key.empty())
        return ordered;
    store::TBiggerIniFile* goods = &workspace_.Session().Towary();
    // The callbacks refer to the local goodsTables, so the collector must not outlive this
    // function. Goods without a "zawzam" value count as not always ordered.
    CollectiveOrderCollector collector(
        {.GoodsExists = [goods](std::string_view name) { return goods->SectionExists(name); },
         .AlwaysOrder = [goods](std::string_view name) { return goods->ReadBool(name, "zawzam", false); },
         .GoodsItemised = [&goodsTables] { return goodsTables; }});
    if (DocumentStock* stock = workspace_.Stock())
        stock->ReplayCostEstimate(ordered.Key, [&collector](TDostawyLista& lots, const TUzyteDostawy& record) {
            collector.OnLotsUsed(lots, record);
        });
    if (!collector.HasItems()) {
        if (!quiet) {
            (void)workspace_.Prompts().Show("Ilości w magazynie towarów są wystarczające."_w,
                                            util::PromptKind::kInformation, util::PromptButtons::kOk);
            // The estimate comes back into the editor.
            if (!documents_.OpenEditor())
                (void)documents_.OpenDocument(SectionCode::kCostEstimate, ordered.Key, {});
        }
        return ordered;
    }
    ordered.CollectiveOpened = OpenCollectiveOrder(ordered.Key, RowsOf(collector));
    return ordered;
}

// Makes the entry, opens it and fills it through its feature, in that order, because the feature
// exists only in the opened editor and Fill works through the host it was attached to. An editor
// that will not close, an entry that is not made or one that does not open gives false; a section
// that cannot be shown is only logged.
bool CollectiveOrderCommands::OpenCollectiveOrder(const std::string& estimateKey,
                                                  const std::vector<CollectiveRow>& rows)
{
    if (!documents_.CloseOpenEditor())
        return false;
    // The fixed number is the text CollectiveOrderFeature::IsCollectiveOrder compares with. The
    // two literals must stay equal, or the new entry is not recognised and the check below fails.
    const NewDocumentResult created = workspace_.NewDocument({.Kind = SectionCode::kOrder,
                                                              .FixedNumber = "Zamówienie Zbiorcze"_w,
                                                              .NoPrompt = true,
                                                              .SkipNumberPrompt = true});
    if (!created.Created) {
        qCWarning(orv::trade::Log) << "the collective order was not made";
        return false;
    }
    sourceKey_ = estimateKey;
    // Its counterparty is a single space: no company of its own.
    if (store::TBiggerIniFile* header = workspace_.Stores(SectionCode::kOrder).Header)
        header->WriteString(created.Key, "Odbior", " ");
    if (setup_.Page && !setup_.Page->ShowSection(SectionCode::kOrder))
        qCWarning(orv::trade::Log) << "the orders section could not be shown";
    if (rowChanged_)
        rowChanged_(SectionCode::kOrder, created.Key);
    (void)documents_.OpenDocument(SectionCode::kOrder, created.Key, rowChanged_);
    // The result of OpenDocument is ignored; the editor found afterwards decides. It must hold the
    // new key and carry the feature, otherwise the rows could go into another document.
    TDocumentEditor* editor = documents_.OpenEditor();
    CollectiveOrderFeature* collective = editor ? editor->FindFeature<CollectiveOrderFeature>() : nullptr;
    if (!editor || editor->Key() != created.Key || !editor->IsCollectiveOrder() || !collective) {
        qCWarning(orv::trade::Log) << "the collective order did not open";
        return false;
    }
    collective->Fill(rows);
    return true;
}

// Takes the rows and the text by value, since closing the editor ends the state they were captured
// from. The estimate's key is not passed in but comes from sourceKey_.
std::vector<std::string> CollectiveOrderCommands::OrderFromCollective(std::vector<CollectiveRow> rows,
                                                                      std::optional<std::string> itemisedText)
{
    // The collective order's editing ends (its entry leaves the stores)
    // before the orders open in its place.
    documents_.CloseEditor();
    return MakeOrders(sourceKey_, rows, itemisedText);
}

// A returned key lets the acceptance go on and an empty optional stops it. The test for derived
// documents is repeated here because OrderMissingGoods returns such an estimate without Saved,
// which would look like a failed save and stop the acceptance.
std::optional<std::string> CollectiveOrderCommands::PrepareAcceptance(TDocumentEditor& editor)
{
    // isHidden tells whether the button itself was hidden, not whether a parent is off screen, so
    // the answer does not depend on the window being visible. With no button, or a hidden one,
    // there is nothing to order first.
    const auto* order = editor.findChild<QPushButton*>("btnZamow");
    if (!order || order->isHidden())
        return editor.Key();
    // An estimate documents were made from orders nothing ("Zamów" does
    // nothing on it): it is accepted as it is.
    if (setup_.Register && !editor.IsNew() && setup_.Register->HasDerived(SectionCode::kCostEstimate, editor.Key()))
        return editor.Key();
    const Ordered ordered = OrderMissingGoods(editor, /*quiet=*/true);
    // The collective order is before the user, or the estimate stays open
    // unsaved: it is not accepted now.
    if (ordered.CollectiveOpened || !ordered.Saved || ordered.Key.empty())
        return std::nullopt;
    return ordered.Key;
}

// Gives one row per lot entry of the collected goods. Goods with entries of 4 and 6 from two lots
// become two rows, with quantities 4 and 6, the same name and table, and each lot's own supplier.
// A record without entries gives no row.
std::vector<CollectiveRow> CollectiveOrderCommands::RowsOf(const CollectiveOrderCollector& collector)
{
    std::vector<CollectiveRow> rows;
    TTowSpecyfikacja tables;
    if (collector.GoodsItemised())
        tables.SetAsString(*collector.GoodsItemised());
    DocumentStock* stock = workspace_.Stock();
    TDostawyUtils* deliveries = stock ? stock->Deliveries() : nullptr;
    // Names and Lots run in parallel: the record at index i belongs to the name at index i.
    for (int i = 0; i < static_cast<int>(collector.Names().size()); ++i) {
        const std::string& name = collector.Names()[static_cast<size_t>(i)];
        const TUzyteDostawy& record = *collector.Lots().GetItem(i);
        TDostawyLista* lots = deliveries ? deliveries->Working().Get(name, true) : nullptr;
        // The goods' table, as one position's table.
        std::optional<std::string> table;
        if (const TTowSpecyfikacjaPozycja* found = tables.FindByGoods(name, false)) {
            // The goods' table is converted to the form of a position's table, because Fill and
            // MakeOrders read it back with a position's SetAsString.
            TSpecyfikacjaPozycja item;
            item.AssignRows(*found);
            table = item.GetAsString();
        }
        for (int j = 0; j < record.Count(); ++j) {
            // A lot that is not found still gives a row, with an empty supplier for the user to
            // fill in.
            const TDostawa* lot = lots ? lots->FindById(record.GetEntryId(j)) : nullptr;
            rows.push_back({.Name = name,
                            .LotKey = record.GetEntryId(j),
                            .Supplier = lot ? lot->Dostawca : std::string(),
                            .Remarks = {},
                            .Warehouse = record.GetEntryWarehouse(j),
                            .Quantity = record.GetEntryQuantity(j),
                            .Discount = {},
                            .Itemised = table});
        }
    }
    return rows;
}

// Makes, fills and links the orders one after another in the editor. A failure ends the loop but
// keeps the orders already made, so the result can be shorter than the number of suppliers.
// estimateKey may refer to sourceKey_ itself, so nothing in the loop may change that member while
// links are still to be added.
std::vector<std::string> CollectiveOrderCommands::MakeOrders(const std::string& estimateKey,
                                                             const std::vector<CollectiveRow>& rows,
                                                             const std::optional<std::string>& itemisedText)
{
    std::vector<std::string> made;
    const std::vector<SupplierOrder> orders = GroupRowsBySupplier(rows);
    if (orders.empty())
        return made;
    if (setup_.Page && !setup_.Page->ShowSection(SectionCode::kOrder))
        qCWarning(orv::trade::Log) << "the orders section could not be shown";
    // Needed for the "zawzam" flag. OrderMissingGoods reads it with a default of false, so
    // deleting the key below is enough to clear it.
    store::TBiggerIniFile& goods = workspace_.Session().Towary();
    for (size_t o = 0; o < orders.size(); ++o) {
        const SupplierOrder& order = orders[o];
        if (!documents_.CloseOpenEditor())
            break;
        const NewDocumentResult created =
            workspace_.NewDocument({.Kind = SectionCode::kOrder, .NoPrompt = true, .SkipNumberPrompt = true});
        if (!created.Created) {
            qCWarning(orv::trade::Log) << "an order of the collective order was not made";
            break;
        }
        (void)documents_.OpenDocument(SectionCode::kOrder, created.Key, {});
        TDocumentEditor* editor = documents_.OpenEditor();
        if (!editor || editor->Key() != created.Key) {
            qCWarning(orv::trade::Log) << "the order of the collective order did not open";
            break;
        }
        if (!order.Supplier.empty())
            (void)editor->Firma()->SetCompanyName(order.Supplier);
        // Each row entered as a typed position: its goods' rate and unit,
        // its delivery's price.
        std::vector<CollectiveRow> ordered;
        for (const int r : order.Rows) {
            const CollectiveRow& row = rows[static_cast<size_t>(r)];
            ordered.push_back(row);
            // Ordered now: no longer always ordered.
            if (goods.ValueExists(row.Name, "zawzam"))
                goods.DeleteKey(row.Name, "zawzam");
        }
        editor->AddOrderedRows(ordered, false);
        // The positions keep their rows' tables; the list's text goes with
        // every order.
        if (editor->ItemisedListShown()) {
            TSpecyfikacja& list = editor->ItemisedList().List();
            // Here k is the position within this order and order.Rows[k] the row it came from.
            // With order.Rows holding 1 and 3, position 0 takes the table of rows[1] and position
            // 1 that of rows[3]. This relies on the new order starting empty and on AddOrderedRows
            // adding one position per row in sequence.
            for (size_t k = 0; k < order.Rows.size(); ++k) {
                const std::optional<std::string>& table = rows[static_cast<size_t>(order.Rows[k])].Itemised;
                if (!table)
                    continue;
                TSpecyfikacjaPozycja& item = list.GetItem(static_cast<int>(k));
                item.ClearRows();
                item.SetAsString(*table);
            }
            if (itemisedText)
                list.SetRemarks(*itemisedText);
            editor->UpdateSpecificationButton();
        }
        editor->MarkMadeFromDeliveries();
        // The link carries the same kind and key with which OrderMissingGoods and
        // PrepareAcceptance ask HasDerived about the estimate.
        if (setup_.Register)
            setup_.Register->AddLink({.Kind = SectionCode::kCostEstimate, .Key = estimateKey},
                                     {.Kind = SectionCode::kOrder, .Key = created.Key});
        // Recorded before the save, so the result also names the last order, which is not saved
        // here, and one whose save fails.
        made.push_back(created.Key);
        // Every order but the last is saved; the last stays open.
        if (o + 1 < orders.size()) {
            // With three orders this runs for o = 0 and o = 1; at o = 2 the test 3 < 3 fails and
            // the editor stays open. A single order is therefore not saved here at all.
            editor->SetWithoutPrintOffer(true);
            if (!editor->Confirm()) {
                qCWarning(orv::trade::Log) << "an order of the collective order was not saved";
                break;
            }
            if (documents_.OpenEditor())
                documents_.CloseEditor();
        }
    }
    return made;
}

// Looks for the purchase under a key built from the invoice's date and number, and starts one only
// when none exists. Unlike the order commands, it stops when the section cannot be shown, before
// anything is created.
void CollectiveOrderCommands::OpenAuxiliaryPurchase(const AuxiliaryPurchaseRequest& request)
{
    store::TBiggerIniFile* header = workspace_.Stores(SectionCode::kPurchase).Header;
    if (!header)
        return;
    const std::string key = AuxiliaryPurchaseKey(request.InvoiceDate, request.InvoiceNumber);
    const bool exists = header->SectionExists(key);
    // The order passes its save-changes gate first.
    if (!documents_.CloseOpenEditor())
        return;
    if (setup_.Page && !setup_.Page->ShowSection(SectionCode::kPurchase))
        return;
    if (exists) {
        (void)documents_.OpenDocument(SectionCode::kPurchase, key, {});
        return;
    }
    const NewDocumentResult created = workspace_.NewDocument({.Kind = SectionCode::kPurchase,
                                                              .Date = request.InvoiceDate,
                                                              .FixedNumber = request.InvoiceNumber,
                                                              .NoPrompt = true});
    if (!created.Created) {
        qCWarning(orv::trade::Log) << "the purchase of the order's invoice was not made";
        return;
    }
    // Both values are written before the document opens, so that they are already in the header
    // the editor opens from.
    header->WriteString(created.Key, "DSprz", util::DateToPacked(request.DeliveryDate));
    header->WriteString(created.Key, "Odbior", util::ReplaceReservedChars(request.Company));
    (void)documents_.OpenDocument(SectionCode::kPurchase, created.Key, {});
}

}  // namespace orv::trade::ui
