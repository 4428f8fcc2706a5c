/*
 * Tests how work orders are made from a company's documents and kept in step with them. A refresh
 * goes through the companies waiting in PendingNames, gives a qualifying document an order, and
 * files its source documents in the order's attachment lists by kind. The fixture starts with a
 * pro-forma and an invoice made from it; the tests then change the fake registers and refresh
 * again to see which orders and cards stay, go or come back.
 */
#include "model/organizer/orders.h"

#include "../../util/test_bytes.h"
#include "organizer_test_support.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv::model;
using namespace orv::model::test;
using namespace orv::util;
using orv::test::Bytes;

namespace {

const std::string F = Bytes({0x95});

// The orders depend on the kind and the key here; the other fields stay empty.
FakeCompanyDocument Doc(SectionCode kind, std::string key) { return {kind, std::move(key), 0, {}, {}}; }

// The company "ABC" with a pro-forma and an invoice made from it.
class Orders : public ::testing::Test {
protected:
    Orders()
    {
        fixture_.Finance.Documents["ABC"] = {Doc(SectionCode::kProforma, kProforma),
                                             Doc(SectionCode::kSalesInvoice, kInvoice)};
        // A document in DerivedRecords gets no order of its own, which leaves the invoice as the
        // one that does.
        fixture_.Trade.DerivedRecords.insert({SectionCode::kProforma, kProforma});
        // The key is the made document and the value lists what it was made from, so the invoice
        // leads to the pro-forma.
        fixture_.Links.Sources[{SectionCode::kSalesInvoice, kInvoice}] = {{SectionCode::kProforma, kProforma}};
        // A card attached by hand is dropped on a refresh when its document is not in this set.
        fixture_.Links.Existing = {{SectionCode::kProforma, kProforma}, {SectionCode::kSalesInvoice, kInvoice}};
    }

    // A refresh empties PendingNames, so the company is queued again each time; without that a
    // second call would have nothing to do.
    void Refresh()
    {
        orders().PendingNames.Add("ABC");
        orders().Refresh();
    }
    TZleceniaLista& orders() { return fixture_.Lists().Orders; }

    static constexpr const char* kProforma = "202403001";
    static constexpr const char* kInvoice = "202403002";
    OrganizerFixture fixture_;
};

TEST_F(Orders, AnInvoiceMadeFromAProformaGetsTheOrderWithTheProformaAmongItsDeliveries)
{
    Refresh();
    ASSERT_EQ(orders().Count(), 1);
    TZlecenie* order = orders().GetItem(0);
    EXPECT_EQ(order->DocKind, SectionCode::kSalesInvoice);
    EXPECT_EQ(order->DocKey, kInvoice);
    EXPECT_TRUE(order->Done);
    EXPECT_EQ(order->Firma(), "ABC");
    ASSERT_EQ(order->DeliveryDocs.Count(), 1);
    EXPECT_EQ(order->DeliveryDocs.GetItem(0)->DocKind, SectionCode::kProforma);
    // The flag tells the program's own cards from those attached by hand: the former go when the
    // source link goes, the latter stay.
    EXPECT_TRUE(order->DeliveryDocs.GetItem(0)->AutoAdded);
    EXPECT_TRUE(order->OrderDocs.Empty());
    EXPECT_TRUE(order->SalesDocs.Empty());
    EXPECT_TRUE(orders().PendingNames.Empty());

    // A second refresh keeps the order and its list as they are.
    Refresh();
    ASSERT_EQ(orders().Count(), 1);
    // The same pointer means that the order was kept and not built anew, so what a user wrote in
    // it is not lost.
    EXPECT_EQ(orders().GetItem(0), order);
    EXPECT_EQ(order->DeliveryDocs.Count(), 1);
}

TEST_F(Orders, StoredRecordIsTheTaskFollowedByTheFiveLists)
{
    Refresh();
    TZlecenie* order = orders().GetItem(0);
    TZadanie task;
    // A plain task reads just the leading fields of the record and ignores the lists after them,
    // which gives the first part of the expected text.
    task.SetAsString(order->GetAsString());
    const std::string deliveries = order->DeliveryDocs.GetAsEscapedString();
    // Three empty lists lie between the four separators, the deliveries are the fourth list, and
    // the last separator stands before the empty fifth. The deliveries are escaped because
    // attachment records use the same separator inside.
    EXPECT_EQ(order->GetAsString(), task.GetAsString() + F + F + F + F + deliveries + F);
    orders().Save();
    orders().Load();
    ASSERT_EQ(orders().Count(), 1);
    EXPECT_EQ(orders().GetItem(0)->DeliveryDocs.Count(), 1);
}

TEST_F(Orders, AnOrderWaitsInTheDocumentWhileItDoesNotQualifyAndReturns)
{
    Refresh();
    TZlecenie* order = orders().GetItem(0);
    order->Comment = "pilne";
    const std::string oldKey = order->Key;
    // The text is taken now because the next refresh removes the order.
    const std::string waiting = order->GetAsString();

    // The invoice now counts as a document that something else was made from, so it no longer
    // qualifies. Its order leaves the list, and its text is kept in the invoice's header under
    // "ZlecB".
    fixture_.Trade.DerivedRecords.insert({SectionCode::kSalesInvoice, kInvoice});
    Refresh();
    EXPECT_EQ(orders().Count(), 0);
    EXPECT_EQ(fixture_.Header(SectionCode::kSalesInvoice).ReadString(kInvoice, "ZlecB", ""), waiting);

    fixture_.Trade.DerivedRecords.erase({SectionCode::kSalesInvoice, kInvoice});
    Refresh();
    ASSERT_EQ(orders().Count(), 1);
    TZlecenie* back = orders().GetItem(0);
    EXPECT_EQ(back->Comment, "pilne");
    // The order comes back with its comment but under a new key, so a key noted earlier no longer
    // finds it.
    EXPECT_NE(back->Key, oldKey);
    // The waiting text is removed once the order is back, so the order is not held in two places.
    EXPECT_FALSE(fixture_.Header(SectionCode::kSalesInvoice).ValueExists(kInvoice, "ZlecB"));
}

TEST_F(Orders, DocumentsOfAnotherOrderOrdersAndTransfersGetNoOrder)
{
    fixture_.Finance.Documents["ABC"].push_back(Doc(SectionCode::kOrder, "202403003"));
    fixture_.Finance.Documents["ABC"].push_back(Doc(SectionCode::kTransfer, "P/1"));
    // Even as a named source of the invoice, the transfer must not reach any of the five lists.
    fixture_.Links.Sources[{SectionCode::kSalesInvoice, kInvoice}].push_back({SectionCode::kTransfer, "P/1"});
    Refresh();
    ASSERT_EQ(orders().Count(), 1);
    TZlecenie* order = orders().GetItem(0);
    for (TZalacznikiLista* list :
         {&order->ProjectDocs, &order->ContractDocs, &order->OrderDocs, &order->DeliveryDocs, &order->SalesDocs})
        EXPECT_EQ(list->FindByReference(SectionCode::kTransfer, "P/1"), nullptr);
    // OrderDocs accepts documents of kind kOrder, but this one is not a source of the invoice, so
    // belonging to the same company is not enough.
    EXPECT_EQ(order->OrderDocs.Count(), 0);
}

TEST_F(Orders, ACorrectionListedByTheInvoicesOrderHasNoOrderOfItsOwn)
{
    fixture_.Finance.Documents["ABC"].push_back(Doc(SectionCode::kCorrection, "202403009"));
    fixture_.Links.Sources[{SectionCode::kSalesInvoice, kInvoice}].push_back({SectionCode::kCorrection, "202403009"});
    Refresh();
    // The first refresh still gives the correction its own order. By the second it stands among
    // the SalesDocs of the invoice's order, so its own one is removed.
    EXPECT_EQ(orders().Count(), 2);
    Refresh();
    ASSERT_EQ(orders().Count(), 1);
    orders().SetOwner("ABC", false);
    EXPECT_TRUE(orders().IsInOtherOrder(SectionCode::kCorrection, "202403009"));
    // The document that an order was made for does not count as listed in another order.
    EXPECT_FALSE(orders().IsInOtherOrder(SectionCode::kSalesInvoice, kInvoice));
    EXPECT_EQ(orders().GetItem(0)->SalesDocs.Count(), 1);
}

TEST_F(Orders, ListsAcceptTheirKinds)
{
    TZlecenie order;
    struct Case {
        SectionCode Kind;
        const TZalacznikiLista* List;
    };
    // A null list means that no list takes the kind. None of these kinds belongs in ProjectDocs or
    // ContractDocs.
    const std::vector<Case> cases = {
        {SectionCode::kOrder, &order.OrderDocs},
        {SectionCode::kPurchase, &order.OrderDocs},
        {SectionCode::kWaste, &order.OrderDocs},
        {SectionCode::kSalesInvoice, &order.SalesDocs},
        {SectionCode::kReceipt, &order.SalesDocs},
        {SectionCode::kAdvanceInvoice, &order.SalesDocs},
        {SectionCode::kCorrection, &order.SalesDocs},
        {SectionCode::kDeliveryNote, &order.DeliveryDocs},
        {SectionCode::kProforma, &order.DeliveryDocs},
        {SectionCode::kCostEstimate, &order.DeliveryDocs},
        {SectionCode::kTransfer, nullptr},
    };
    // Each of the 11 kinds is tried against the five lists, so a kind accepted by a second list
    // fails as well as one refused by its own.
    for (const Case& c : cases)
        for (const TZalacznikiLista* list :
             {&order.ProjectDocs, &order.ContractDocs, &order.OrderDocs, &order.DeliveryDocs, &order.SalesDocs})
            EXPECT_EQ(order.ListAcceptsKind(*list, c.Kind), list == c.List) << int(ToInt(c.Kind));
}

TEST_F(Orders, SourcesRunningInACircleAreCollectedOnce)
{
    // The pro-forma was made from a delivery note that names the invoice as
    // its own source.
    fixture_.Links.Sources[{SectionCode::kProforma, kProforma}] = {{SectionCode::kDeliveryNote, "202403004"}};
    // This closes the circle from invoice to pro-forma to delivery note and back to the invoice.
    fixture_.Links.Sources[{SectionCode::kDeliveryNote, "202403004"}] = {{SectionCode::kSalesInvoice, kInvoice}};
    Refresh();
    ASSERT_EQ(orders().Count(), 1);
    TZlecenie* order = orders().GetItem(0);
    EXPECT_EQ(order->DeliveryDocs.Count(), 2);
    // The circle brings the invoice into its own order as a source, but just once.
    EXPECT_EQ(order->SalesDocs.Count(), 1);
    // The limit shows that documents already visited are not followed again; otherwise the walk
    // would never end.
    EXPECT_LE(fixture_.Links.SourceQueries, 4);
}

TEST_F(Orders, HandAttachedCardsStayWhileTheirDocumentExists)
{
    Refresh();
    TZlecenie* order = orders().GetItem(0);
    auto add = [&](SectionCode kind, const char* key) {
        auto* card = static_cast<TZalacznik*>(order->DeliveryDocs.AddItem(order->DeliveryDocs.CreateItem(true)));
        card->DocKind = kind;
        card->DocKey = key;
        return card;
    };
    add(SectionCode::kDeliveryNote, "202403004");
    // The first delivery note is registered as existing and the next one is not, so the refresh
    // keeps the first and drops the second.
    fixture_.Links.Existing.insert({SectionCode::kDeliveryNote, "202403004"});
    add(SectionCode::kDeliveryNote, "202403005");
    // A card for a file has no document to look for, so it stays. It is the empty key at the end
    // of the expected list.
    auto* file = static_cast<TZalacznik*>(order->DeliveryDocs.AddItem(order->DeliveryDocs.CreateItem(true)));
    file->FileName.SetFileName("/tmp/plan.pdf");
    order->RefreshDocuments();
    std::vector<std::string> keys;
    for (int i = 0; i < order->DeliveryDocs.Count(); ++i)
        keys.push_back(order->DeliveryDocs.GetItem(i)->DocKey);
    EXPECT_EQ(keys, (std::vector<std::string>{kProforma, "202403004", ""}));

    // The source leaves the register: the card the program added goes.
    fixture_.Links.Sources.clear();
    order->RefreshDocuments();
    EXPECT_EQ(order->DeliveryDocs.Count(), 2);
    EXPECT_EQ(fixture_.Cards.ChangedItems.back().first, SectionCode::kWorkOrders);
}

TEST_F(Orders, AnOrderWhoseDocumentLeftTheIndexIsRemovedWithoutTheRecycleBin)
{
    Refresh();
    // The invoice is the last entry of the index. The pro-forma that stays behind is in
    // DerivedRecords, so it gets no order in its place.
    fixture_.Finance.Documents["ABC"].pop_back();
    Refresh();
    EXPECT_EQ(orders().Count(), 0);
    EXPECT_TRUE(fixture_.RecycleBin.Entries.empty());
}

}  // namespace
