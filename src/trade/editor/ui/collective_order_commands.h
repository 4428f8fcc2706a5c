#pragma once

// The order commands of the document editor.  "Zamów" on a cost estimate
// saves it, finds the goods its reservations leave short (and those always
// ordered), lets the user give each row of the collective order its
// supplier and makes one order per supplier: each linked in the register
// as made from the estimate, its positions keeping their deliveries; all
// but the last saved, the last left open.  "Pomocniczy Zakup" on an order
// opens, or starts, the purchase of the supplier's invoice it names.

#include "trade/derived/register_keeper.h"
#include "trade/editor/document_workspace.h"
#include "trade/editor/ui/editor_document_commands.h"
#include "trade/orders/collective_order.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace orv::trade::ui {

struct CollectiveOrderSetup {
    // The register the orders are linked in; null: they are not linked.
    DerivedRegisterKeeper* Register = nullptr;
    // The page whose section follows the opened documents; null: none.
    EditorPageHost* Page = nullptr;
    // The identifiers the supplier field offers.
    std::function<std::vector<std::string>()> Companies{};
    // The rows with their suppliers given; none: cancelled.  Null: the
    // window "Zamówienie Zbiorcze" asks.
    std::function<std::optional<std::vector<CollectiveRow>>(std::vector<CollectiveRow> rows)> AskSuppliers{};
};

class CollectiveOrderCommands {
public:
    CollectiveOrderCommands(DocumentWorkspace& workspace, EditorDocumentCommands& documents,
                            CollectiveOrderSetup setup);

    // The editors the document commands open get the buttons' services.
    void Attach(DocumentEditorServices& services);
    void SetParent(QWidget* parent) { parent_ = parent; }
    void SetPage(EditorPageHost* page) { setup_.Page = page; }

    // What "Zamów" came to.
    struct Ordered {
        // The estimate was saved, under the key.
        bool Saved = false;
        std::string Key{};
        // Orders were made (the last one is open).
        bool OrdersMade = false;
        bool CollectiveOpened = false;
    };
    // "Zamów" on the open cost estimate; quiet: no message when nothing is
    // missing (the acceptance runs it first).
    Ordered OrderMissingGoods(TDocumentEditor& estimate, bool quiet);
    // The acceptance of the open document: a cost estimate showing "Zamów"
    // orders what it lacks first, quietly.  The key of the document to
    // accept; none when the acceptance stops (the collective order was put
    // before the user, or the estimate was not saved).  An estimate
    // documents were made from is accepted as it is.
    std::optional<std::string> PrepareAcceptance(TDocumentEditor& editor);
    // The collected goods as rows of the collective order, each with the
    // supplier of its delivery.
    std::vector<CollectiveRow> RowsOf(const CollectiveOrderCollector& collector);
    // One order per supplier; the keys of the orders made.
    std::vector<std::string> MakeOrders(const std::string& estimateKey, const std::vector<CollectiveRow>& rows);
    // "Pomocniczy Zakup": the purchase of the order's invoice opens; when
    // there is none it is started with the invoice's date and number, the
    // order's delivery date as its sale date and the order's company.
    void OpenAuxiliaryPurchase(const AuxiliaryPurchaseRequest& request);

private:
    DocumentWorkspace& workspace_;
    EditorDocumentCommands& documents_;
    CollectiveOrderSetup setup_;
    QWidget* parent_ = nullptr;
};

}  // namespace orv::trade::ui
