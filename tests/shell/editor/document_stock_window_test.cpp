// The stock of goods through the editor's save and the delete command: an
// order brings its quantity in, an invoice takes its quantity out and
// gives it back when deleted, a cost estimate reserves.

#include "editor_window_fixture.h"

#include "controls/memos/memo2.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/stock/delivery_list.h"
#include "util/text/locale_compare.h"

#include <QCheckBox>

namespace orv::trade::ui {
namespace {

const QString kGoodsName = QString::fromUtf8("Kawa ziarnista");
const std::string kGoods = "Kawa ziarnista";

class DocumentStockWindow : public EditorWindowTest {
protected:
    bool WithStock() const override { return true; }
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        session_.Get().Towary().WriteString(kGoods, "jm", "kg");
        session_.Get().Towary().WriteString(kGoods, "vat", "23 %");
    }

    std::unique_ptr<TDostawyLista> StoredDeliveries()
    {
        auto list = std::make_unique<TDostawyLista>();
        list->Load(deliveries_.Current()->Setup().Sources, kGoods);
        return list;
    }
    Currency Stock() { return StoredDeliveries()->GetStock(-1); }

    // The stored document opened from the entry list of its section.
    TDocumentEditor* OpenListed(SectionCode kind, int row = 0)
    {
        EXPECT_TRUE(window_->GoToSection(kind));
        controls::TVSTListBox* list = EntryList();
        list->SetItemIndex(row);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        TDocumentEditor* editor = commands_->OpenEditor();
        if (editor) {
            editor->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
        }
        return editor;
    }
    // A new order of the supplier, made as the order section's new entry
    // is stored before it opens.
    void StoreNewOrder(const std::string& key, std::initializer_list<std::pair<const char*, const char*>> keys)
    {
        store::TBiggerIniFile& orders = *session_.Get().GetKindStore(SectionCode::kOrder);
        orders.WriteString(key, "Odbior", "Hurtownia");
        orders.WriteString(key, "DWyst", util::DateToPacked(Today()));
        for (const auto& [name, value] : keys)
            orders.WriteString(key, name, value);
    }
    void Confirm()
    {
        prompts_.answers = {util::kPromptYes, util::kPromptYes, util::kPromptYes};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([this] { return commands_->OpenEditor() == nullptr; }));
    }

    static constexpr const char* kOrder = "2026121/12/2026";
};

TEST_F(DocumentStockWindow, AnOrderBringsStockAnInvoiceTakesItAReservationHoldsItAndDeletingGivesItBack)
{
    // The order of 10, its stock box checked.
    StoreNewOrder(kOrder, {{"Aktu", "1"}});
    TDocumentEditor* order = OpenListed(SectionCode::kOrder);
    ASSERT_NE(order, nullptr);
    EXPECT_TRUE(order->Ogolne()->cxAktualizuj()->isChecked());
    TypePosition(*order, kGoodsName, "10", "20");
    Confirm();
    EXPECT_EQ(Stock(), Currency::FromUnits(10));
    EXPECT_EQ(session_.Get().GetKindStore(SectionCode::kOrder)->ReadString(kOrder, "Aktu", ""), "1");
    // The entry list: the order updated the stock.
    EXPECT_TRUE(stock_->IsStockUpdatedByDocument(kOrder, SectionCode::kOrder, false));

    // An invoice of 3: its stock box is checked for a new invoice.
    ASSERT_TRUE(window_->GoToSection(SectionCode::kSalesInvoice));
    TDocumentEditor* invoice = NewInvoice();
    ASSERT_NE(invoice, nullptr);
    EXPECT_TRUE(invoice->Ogolne()->cxAktualizuj()->isChecked());
    TypePosition(*invoice, kGoodsName, "3", "25");
    Confirm();
    std::unique_ptr<TDostawyLista> stored = StoredDeliveries();
    EXPECT_EQ(stored->GetStock(-1), Currency::FromUnits(7));
    ASSERT_EQ(stored->Count(), 1);
    const std::string id = stored->GetDelivery(0)->Id;
    // The invoice names the order's delivery.
    TUzyteDostawyLista used;
    used.SetAsString(session_.Get().Faktpoz().ReadString("2026122/12/2026", "uz", ""));
    ASSERT_EQ(used.Count(), 1);
    EXPECT_EQ(used.GetItem(0)->FirstId(), id);

    // Opened and saved again unchanged, the invoice takes nothing more.
    ASSERT_NE(OpenListed(SectionCode::kSalesInvoice, 1), nullptr);
    Confirm();
    EXPECT_EQ(Stock(), Currency::FromUnits(7));

    // A cost estimate of 2 reserves them.
    const std::string estimate = "2026121/12/2026";
    session_.Get().GetKindStore(SectionCode::kCostEstimate)->WriteString(estimate, "Odbior", "Alfa");
    store::TBiggerIniFile& rows = *session_.Get().GetKindItemStore(SectionCode::kCostEstimate);
    rows.WriteString(estimate, "grupy", kGoods + "\x95" + util::IntToPacked(2000));
    TUzyteDostawyLista reserved;
    reserved.AddNew()->AddQuantity(id, 0, Currency::FromUnits(2));
    rows.WriteString(estimate, "uz", reserved.GetAsString());
    stock_->UpdateStockOfCostEstimate(estimate, false, true, true);
    stored = StoredDeliveries();
    EXPECT_EQ(stored->GetReserved(-1), Currency::FromUnits(2));
    EXPECT_EQ(stored->GetDelivery(0)->GetAvailable(-1), Currency::FromUnits(5));

    // Deleting the invoice gives its 3 back.
    ASSERT_TRUE(window_->GoToSection(SectionCode::kSalesInvoice));
    controls::TVSTListBox* list = EntryList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    prompts_.answers = {util::kPromptYes};
    window_->findChild<QAction*>("aDelete")->trigger();
    EXPECT_FALSE(session_.Get().Faktury().SectionExists("2026122/12/2026"));
    EXPECT_EQ(Stock(), Currency::FromUnits(10));
    EXPECT_EQ(StoredDeliveries()->GetReserved(-1), Currency::FromUnits(2));
}

// The producer typed into an order's position and its price reach the
// delivery the order brings its quantity into; a list separator typed into
// the producer is stored replaced.
TEST_F(DocumentStockWindow, AnOrdersNewDeliveryTakesTheProducerAndPurchasePriceOfItsPosition)
{
    StoreNewOrder(kOrder, {{"Aktu", "1"}});
    TDocumentEditor* order = OpenListed(SectionCode::kOrder);
    ASSERT_NE(order, nullptr);
    TypePurchasePosition(*order, kGoodsName, "10", "20");
    ClickPosition(*order, 0);
    controls::TMemo2* producer = order->Pozycje()->cbProducent();
    ASSERT_TRUE(producer->isVisible());
    producer->setFocus();
    // U+2022 is byte 0x95 in Windows-1250.
    TypeText(producer, QString::fromUtf8("Zakład") + QChar(0x2022) + "Nowak");
    Confirm();
    std::unique_ptr<TDostawyLista> stored = StoredDeliveries();
    ASSERT_EQ(stored->Count(), 1);
    const TDostawa& delivery = *stored->GetDelivery(0);
    EXPECT_EQ(delivery.GetLotStock(-1), Currency::FromUnits(10));
    EXPECT_EQ(delivery.Producent, "Zakład*Nowak"_w);
    EXPECT_EQ(delivery.GetPrice({.Net = true, .Purchase = true}), Currency::FromUnits(20));

    // Opened again, the position shows its delivery's producer; another
    // one and another price go to the same delivery.
    order = OpenListed(SectionCode::kOrder);
    ASSERT_NE(order, nullptr);
    ClickPosition(*order, 0);
    producer = order->Pozycje()->cbProducent();
    EXPECT_EQ(producer->Text(), "Zakład*Nowak"_w);
    ChangeAmount(order->Pozycje()->edZakup(), "25");
    producer->setFocus();
    producer->SetWindowText("");
    TypeText(producer, QString::fromUtf8("Młyn"));
    Confirm();
    stored = StoredDeliveries();
    ASSERT_EQ(stored->Count(), 1);
    EXPECT_EQ(stored->GetDelivery(0)->Producent, "Młyn"_w);
    EXPECT_EQ(stored->GetDelivery(0)->GetPrice({.Net = true, .Purchase = true}), Currency::FromUnits(25));
    EXPECT_EQ(stored->GetStock(-1), Currency::FromUnits(10));
}

// A quantity beyond what a delivery stores is refused with a Polish
// message naming it; the save is undone and the stock stays.
TEST_F(DocumentStockWindow, AQuantityBeyondTheStoredRangeIsRefusedAndTheStockStays)
{
    StoreNewOrder(kOrder, {{"Aktu", "1"}});
    ASSERT_NE(OpenListed(SectionCode::kOrder), nullptr);
    TypePosition(*commands_->OpenEditor(), kGoodsName, "10", "20");
    Confirm();
    ASSERT_EQ(Stock(), Currency::FromUnits(10));

    ASSERT_TRUE(window_->GoToSection(SectionCode::kSalesInvoice));
    TDocumentEditor* invoice = NewInvoice();
    ASSERT_NE(invoice, nullptr);
    TypePosition(*invoice, kGoodsName, "3000000", "1");
    prompts_.shown.clear();
    prompts_.answers = {util::kPromptYes, util::kPromptYes, util::kPromptYes, util::kPromptOk};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    bool refused = false;
    for (const auto& shown : prompts_.shown)
        refused = refused || shown.Text.find("wykracza poza zakres"_w) != std::string::npos;
    EXPECT_TRUE(refused);
    EXPECT_EQ(Stock(), Currency::FromUnits(10));
    EXPECT_TRUE(session_.Get().Faktpoz().ReadString("2026122/12/2026", "uz", "").empty());
}

TEST_F(DocumentStockWindow, AnOrderWaitingForItsInvoiceNumberChangesNoStockUntilTheNumberIsEntered)
{
    // Orders carry the supplier's invoice (RR purchases on) and update the
    // stock only once its number is given.
    session_.Get().Ovconfig().WriteBool("inne", "zam-aktu-po-fakt", true);
    session_.Get().Ovconfig().WriteBool("inne", "rr", true);
    workspace_->CompanyOpened();
    StoreNewOrder(kOrder, {{"Aktu", "1"}, {"BezFaktAktu", "1"}});
    TDocumentEditor* order = OpenListed(SectionCode::kOrder);
    ASSERT_NE(order, nullptr);
    EXPECT_TRUE(order->Ogolne()->cxAktualizuj()->isChecked());
    // The invoice field shows "n/d" (capitalised by the field): no number.
    EXPECT_EQ(util::AnsiLowerCase(order->Ogolne()->cbFaktura()->Text()), "n/d");
    TypePosition(*order, kGoodsName, "10", "20");
    Confirm();
    store::TBiggerIniFile& orders = *session_.Get().GetKindStore(SectionCode::kOrder);
    EXPECT_EQ(orders.ReadString(kOrder, "Fakt", ""), "");
    EXPECT_TRUE(orders.ValueExists(kOrder, "BezFaktAktu"));
    EXPECT_EQ(Stock(), Currency());
    EXPECT_FALSE(stock_->IsStockUpdatedByDocument(kOrder, SectionCode::kOrder, false));

    order = OpenListed(SectionCode::kOrder);
    ASSERT_NE(order, nullptr);
    order->Ogolne()->cbFaktura()->SetWindowText("FV 7/12/2026");
    order->Ogolne()->cbFaktura()->setFocus();
    Confirm();
    EXPECT_FALSE(orders.ValueExists(kOrder, "BezFaktAktu"));
    EXPECT_EQ(Stock(), Currency::FromUnits(10));
}

}  // namespace
}  // namespace orv::trade::ui
