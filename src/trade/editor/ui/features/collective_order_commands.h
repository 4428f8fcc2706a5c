#pragma once

// The order commands of the document editor.  "Zamów" on a cost estimate
// saves it, finds the goods its reservations leave short (and those always
// ordered) and opens them in the editor as the collective order
// "Zamówienie Zbiorcze", where the user gives each row its supplier; its
// OK makes one order per supplier: each linked in the register
// as made from the estimate, its positions keeping their deliveries; all
// but the last saved, the last left open.  "Pomocniczy Zakup" on an order
// opens, or starts, the purchase of the supplier's invoice it names.

#include "trade/derived/register_keeper.h"
#include "trade/editor/ui/editor_document_commands.h"
#include "trade/orders/collective_order.h"
#include "trade/workspace/document_workspace.h"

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
};

class CollectiveOrderCommands {
public:
    CollectiveOrderCommands(DocumentWorkspace& workspace, EditorDocumentCommands& documents,
                            CollectiveOrderSetup setup);

    // The editors the document commands open get the buttons' services.
    void Attach(DocumentEditorServices& services);
    void SetParent(QWidget* parent) { parent_ = parent; }
    void SetPage(EditorPageHost* page) { setup_.Page = page; }
    // The entry list shows (or drops) the row of the document of the key.
    void SetRowChanged(app::DocumentCommands::RowChanged rowChanged) { rowChanged_ = std::move(rowChanged); }

    // What "Zamów" came to.
    struct Ordered {
        // The estimate was saved, under the key.
        bool Saved = false;
        std::string Key{};
        // Orders were made (the last one is open).
        bool OrdersMade = false;
        // The collective order was put before the user.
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
    // supplier of its delivery and the table its goods has in the
    // estimate's tables of goods (when the collector copied them).
    std::vector<CollectiveRow> RowsOf(const CollectiveOrderCollector& collector);
    // The collective order "Zamówienie Zbiorcze" of the estimate's rows,
    // opened in the editor; false when it could not be made or opened.
    bool OpenCollectiveOrder(const std::string& estimateKey, const std::vector<CollectiveRow>& rows);
    // The collective order's OK: its editing ends, then one order is made
    // per supplier of the rows.
    std::vector<std::string> OrderFromCollective(std::vector<CollectiveRow> rows,
                                                 std::optional<std::string> itemisedText = {});
    // One order per supplier; the keys of the orders made.  While the
    // orders show "Specyfikacja", each position takes its row's table and
    // every order the itemised list's text (when captured).
    std::vector<std::string> MakeOrders(const std::string& estimateKey, const std::vector<CollectiveRow>& rows,
                                        const std::optional<std::string>& itemisedText = {});
    // "Pomocniczy Zakup": the purchase of the order's invoice opens; when
    // there is none it is started with the invoice's date and number, the
    // order's delivery date as its sale date and the order's company.
    void OpenAuxiliaryPurchase(const AuxiliaryPurchaseRequest& request);

private:
    DocumentWorkspace& workspace_;
    EditorDocumentCommands& documents_;
    CollectiveOrderSetup setup_;
    QWidget* parent_ = nullptr;
    app::DocumentCommands::RowChanged rowChanged_{};
    // The estimate the open collective order was made from.
    std::string sourceKey_{};
};

}  // namespace orv::trade::ui
