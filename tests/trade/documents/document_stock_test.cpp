/*
 * These tests store documents and goods in memory, let DocumentStock apply or undo a document's
 * effect on deliveries, and compare the quantities left. A document is a header, its positions and
 * a packed record of the deliveries used; StoreDocument writes it and Stock() reads it back
 * through callbacks. An edit runs GiveBackAtLoad, ApplyDocumentStock and WriteBack in that order:
 * the first two work on the lists in utils_, and the last one puts them into the goods store.
 * Stored() reloads from that store, so a check on it sees written results, while a check on
 * Working() sees the open document's state.
 */
#include "trade/documents/document_stock.h"

#include "platform/win1250.h"
#include "store/text_ini_file.h"
#include "trade/composites/component_records.h"
#include "trade/composites/component_walks.h"
#include "trade/documents/stock_record_effects.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include "param_names.h"
#include "stock/stock_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace orv::trade {
namespace {

using model::SectionCode;
using test::Q;

constexpr const char* kGoods = "Kawa";

// Documents made from the listed ones.
class ListedDerived : public DerivedDocuments {
public:
    // Both conditions must hold: the key is listed in sources and the kind asked about is a
    // correction. Otherwise the answer is nullopt, which a caller can tell apart from an empty
    // list.
    std::optional<std::vector<DocumentRef>> MadeFrom(SectionCode kind, std::string_view key) const override
    {
        if (auto it = sources.find(std::string(key)); it != sources.end() && kind == SectionCode::kCorrection)
            return std::vector<DocumentRef>{it->second};
        return std::nullopt;
    }
    // The kind is ignored, so a key put in withDerived counts as having derived documents under
    // every kind. Tests that use it must keep their keys distinct.
    bool HasDerived(SectionCode, std::string_view key) const override { return withDerived.count(std::string(key)); }
    std::set<std::string> withDerived;
    std::map<std::string, DocumentRef> sources;
};

// The stores of each kind in memory, the goods "Kawa" with one delivery
// "AB" and the deliveries of one open company.
class DocumentStockTest : public testing::Test {
protected:
    // One pair per document kind. Header settings such as "Aktu" and the position records are
    // separate files, so a kind can be shown to DocumentStock with a header but no positions.
    struct KindStores {
        store::TTextIniFile header{""};
        store::TTextIniFile positions{""};
    };

    DocumentStockTest()
    {
        // The utilities receive the rules that stock_ holds at this moment. A test that replaces
        // stock_.rules afterwards has to build utils_ anew, as OrderDeliveries does.
        utils_ = std::make_unique<TDostawyUtils>(stock_.sources, stock_.rules, nullptr, &stock_.random);
        // Writing one value gives "Kawa" a goods record. The cost estimate test sets this against
        // "Usluga", which has none.
        stock_.goods.WriteString(kGoods, "vat", "23 %");
    }

    // Builds the object at the first call and returns the same one for the rest of the test. That
    // matters where one call must remember an earlier one, such as a deletion made here and its
    // record arriving later.
    DocumentStock& Stock()
    {
        // The callbacks capture the fixture and read its fields when called, so a test may change
        // ordersAtInvoice_, set components_ or replace utils_ even after this object exists. Now
        // is fixed at noon of one day, which keeps results independent of the real clock.
        if (!documents_)
            documents_ = std::make_unique<DocumentStock>(
                DocumentStockSetup{.Deliveries = [this] { return utils_.get(); },
                                   .StoresOfKind = [this](SectionCode kind) -> KindStorePair {
                                       // An empty pair stands for a kind that has no store at all;
                                       // the KindWithoutStore case expects such a document to
                                       // count as not updating the stock.
                                       if (kind == SectionCode::kReports)
                                           return {};
                                       // operator[] creates the pair when a kind is first asked
                                       // for, so a kind without documents shows empty stores
                                       // instead of missing ones.
                                       KindStores& stores = stores_[kind];
                                       // Purchases and transfers get a header but a null positions
                                       // pointer, so DocumentStock has to cope with documents
                                       // whose positions it cannot read.
                                       const bool positions =
                                           kind != SectionCode::kPurchase && kind != SectionCode::kTransfer;
                                       return {&stores.header, positions ? &stores.positions : nullptr};
                                   },
                                   .Derived = &derived_,
                                   .OrdersUpdateAtInvoice = [this] { return ordersAtInvoice_; },
                                   .Now = [] { return util::EncodeDate(2026, 12, 14) + 0.5; },
                                   .Components = [this] { return components_; }});
        return *documents_;
    }

    // The stored deliveries of "Kawa", each (id, stock).
    void StoreDeliveries(std::initializer_list<std::pair<const char*, double>> deliveries)
    {
        // The list is saved through the same class that the tested code loads with, so the tests
        // need not spell out the stored format.
        auto list = stock_.NewList(kGoods);
        for (const auto& [id, quantity] : deliveries)
            test::StockFixture::Add(*list, id, quantity);
        // A failed ASSERT leaves just this helper, not the calling test, which would go on with no
        // deliveries stored; the later quantity checks then fail as well.
        ASSERT_EQ(list->Zapisz(stock_.sources, false), DeliverySave::kWritten);
    }
    // Each call loads a new list, so changes still waiting in the working set do not show. Keep
    // the returned pointer only as a snapshot: later writes do not reach it.
    std::unique_ptr<TDostawyLista> Stored()
    {
        auto list = stock_.NewList(kGoods);
        list->Load(stock_.sources, kGoods);
        return list;
    }
    // Packs a record with one entry through TUzyteDostawyLista. The result serves both as stored
    // "uz" text and as the expected return value of ApplyDocumentStock, so a format change affects
    // both sides alike.
    static std::string Used(const char* id, double quantity, int warehouse = 0)
    {
        TUzyteDostawyLista list;
        list.AddNew()->AddQuantity(id, warehouse, Q(quantity));
        return list.GetAsString();
    }
    // A document of one position of "Kawa" whose record is used.
    void StoreDocument(SectionCode kind, const std::string& key, const std::string& used,
                       std::optional<bool> aktu = std::nullopt)
    {
        // An empty aktu leaves the "Aktu" key out, which is not the same as false: without the key
        // an invoice counts as updating the stock and an order does not, unless the invoice switch
        // is on.
        KindStores& stores = stores_[kind];
        stores.header.WriteString(key, "Odbior", "Alfa");
        if (aktu)
            stores.header.WriteBool(key, "Aktu", *aktu);
        stores.positions.WriteString(key, "naz", kGoods);
        stores.positions.WriteString(key, "uz", used);
    }
    store::TBiggerIniFile& Header(SectionCode kind) { return stores_[kind].header; }

    // Declared first because utils_ keeps using its sources and random generator. Members are
    // destroyed in reverse order, so stock_ goes last.
    test::StockFixture stock_;
    std::unique_ptr<TDostawyUtils> utils_;
    // A std::map keeps its elements in place when others are inserted. The store pointers handed
    // out by StoresOfKind therefore stay valid when a test touches another kind; a container that
    // moves its elements would break them.
    std::map<SectionCode, KindStores> stores_;
    ListedDerived derived_;
    bool ordersAtInvoice_ = false;
    // The company's components object; none: no goods is composite.
    TSkladnikiUtils* components_ = nullptr;
    // Declared last so that it is destroyed first, while the stores, derived_ and utils_ that its
    // callbacks reach still exist.
    std::unique_ptr<DocumentStock> documents_;
};

// The defaults let a case state just what differs from a document without flags. An empty Aktu
// means the key is not written, and Updated is the expected answer.
struct UpdatedCase {
    std::string Name;
    SectionCode Kind{};
    std::optional<bool> Aktu{};
    bool BezFaktAktu = false;
    bool OrdersAtInvoice = false;
    bool Derived = false;
    bool ExcludeDerived = false;
    bool Updated = false;
};

class StockUpdatedByDocument : public DocumentStockTest, public testing::WithParamInterface<UpdatedCase> {};

TEST_P(StockUpdatedByDocument, FollowsAktuItsDefaultsTheInvoiceSwitchAndDerivedDocuments)
{
    const UpdatedCase& c = GetParam();
    const std::string key = "2026121/12/2026";
    // StoreDocument writes to stores_ directly, past StoresOfKind, so it would accept a report.
    // Nothing is stored for that kind because DocumentStock could not reach it.
    if (c.Kind != SectionCode::kReports)
        StoreDocument(c.Kind, key, Used("AB", 1), c.Aktu);
    if (c.BezFaktAktu)
        Header(c.Kind).WriteBool(key, "BezFaktAktu", true);
    ordersAtInvoice_ = c.OrdersAtInvoice;
    if (c.Derived)
        derived_.withDerived.insert(key);
    // All settings are in place before this call. The derived document matters only together with
    // ExcludeDerived: with "Aktu" on, the answer is false when it is excluded and true when it is
    // not.
    EXPECT_EQ(Stock().IsStockUpdatedByDocument(key, c.Kind, c.ExcludeDerived), c.Updated);
}

// The order cases build on each other: no "Aktu" gives false, the invoice switch turns that into
// true, "Aktu" on gives true by itself, and "BezFaktAktu" beside it turns the answer back to
// false.
INSTANTIATE_TEST_SUITE_P(
    Cases, StockUpdatedByDocument,
    testing::Values(UpdatedCase{.Name = "InvoiceWithoutAktu", .Kind = SectionCode::kSalesInvoice, .Updated = true},
                    UpdatedCase{.Name = "InvoiceAktuOff", .Kind = SectionCode::kSalesInvoice, .Aktu = false},
                    UpdatedCase{.Name = "OrderWithoutAktu", .Kind = SectionCode::kOrder},
                    UpdatedCase{.Name = "OrderWithoutAktuUnderTheInvoiceSwitch",
                                .Kind = SectionCode::kOrder,
                                .OrdersAtInvoice = true,
                                .Updated = true},
                    UpdatedCase{.Name = "OrderAktuOn", .Kind = SectionCode::kOrder, .Aktu = true, .Updated = true},
                    UpdatedCase{.Name = "OrderWaitingForItsInvoice",
                                .Kind = SectionCode::kOrder,
                                .Aktu = true,
                                .BezFaktAktu = true},
                    UpdatedCase{.Name = "InvoiceWithDerivedExcluded",
                                .Kind = SectionCode::kSalesInvoice,
                                .Aktu = true,
                                .Derived = true,
                                .ExcludeDerived = true},
                    UpdatedCase{.Name = "InvoiceWithDerivedCounted",
                                .Kind = SectionCode::kSalesInvoice,
                                .Aktu = true,
                                .Derived = true,
                                .Updated = true},
                    UpdatedCase{.Name = "KindWithoutStore", .Kind = SectionCode::kReports}),
    [](const testing::TestParamInfo<UpdatedCase>& info) { return info.param.Name; });

// Remove chooses between undoing the document and applying it; Stock is the total expected in the
// goods store afterwards.
struct DerivedCase {
    std::string Name;
    SectionCode Kind{};
    bool Remove;
    double Stock;
};

class StockForDerived : public DocumentStockTest, public testing::WithParamInterface<DerivedCase> {};

TEST_P(StockForDerived, RemovingAnOrderSubtractsAndRemovingASaleAddsBack)
{
    const DerivedCase& c = GetParam();
    // Each case starts from 10 with a document of 3. An order brings goods in, so removing it
    // leaves 10 - 3 = 7 and applying it 13. A sale takes goods out, so the signs are reversed: 13
    // when removed, 7 when applied. A removed receipt acts like a sale.
    StoreDeliveries({{"AB", 10}});
    StoreDocument(c.Kind, "d", Used("AB", 3));
    Stock().UpdateStockForDerived(c.Kind, "d", c.Remove, false, false);
    EXPECT_EQ(Stored()->GetStock(-1), Q(c.Stock));
    // The open document's state is as it was.
    EXPECT_EQ(utils_->Working().Count(), 0);
    EXPECT_FALSE(utils_->HasSavedSets());
}

INSTANTIATE_TEST_SUITE_P(Cases, StockForDerived,
                         testing::Values(DerivedCase{"OrderRemoved", SectionCode::kOrder, true, 7},
                                         DerivedCase{"OrderApplied", SectionCode::kOrder, false, 13},
                                         DerivedCase{"InvoiceRemoved", SectionCode::kSalesInvoice, true, 13},
                                         DerivedCase{"InvoiceApplied", SectionCode::kSalesInvoice, false, 7},
                                         DerivedCase{"ReceiptRemoved", SectionCode::kReceipt, true, 13}),
                         [](const testing::TestParamInfo<DerivedCase>& info) { return info.param.Name; });

TEST_F(DocumentStockTest, WorkingAlsoInTheWorkingSetTouchesNoDeliveryThenWritesTheStoredLists)
{
    StoreDeliveries({{"AB", 10}});
    StoreDocument(SectionCode::kSalesInvoice, "f", Used("AB", 3));
    // Passing true puts the list of "Kawa" into the working set, as if a document using it were
    // open. The pointer is kept to see whether the call below changes this very object.
    TDostawyLista* open = utils_->Working().Get(kGoods, true);
    Stock().UpdateStockForDerived(SectionCode::kSalesInvoice, "f", true, true, false);
    // The list must still be the same object, since the checks below go through the old pointer.
    // This has to be an ASSERT: with a replaced list, going on could read freed memory.
    ASSERT_EQ(open, utils_->Working().Get(kGoods, false));
    // The 3 of the removed invoice are added to both copies, so the open list and the stored one
    // each show 10 + 3 = 13. The open delivery must not be marked as touched by that.
    EXPECT_EQ(open->FindById("AB")->GetLotStock(-1), Q(13));
    EXPECT_FALSE(open->FindById("AB")->Dotknieta);
    EXPECT_EQ(Stored()->GetStock(-1), Q(13));
    // Without the working set the open lists stay as they are.
    Stock().UpdateStockForDerived(SectionCode::kSalesInvoice, "f", true, false, false);
    EXPECT_EQ(open->FindById("AB")->GetLotStock(-1), Q(13));
    // The same document is removed a second time, so the store gains another 3 and reaches 16,
    // while the open list keeps its 13. The call itself does not notice repetition; callers must
    // not undo a document twice.
    EXPECT_EQ(Stored()->GetStock(-1), Q(16));
}

TEST_F(DocumentStockTest, CostEstimateReservesItsSectionsAndTakesTheReservationBack)
{
    StoreDeliveries({{"AB", 7}});
    // Two sections; the second one's goods has no record.
    Header(SectionCode::kCostEstimate).WriteString("k", "Odbior", "Alfa");
    store::TBiggerIniFile& positions = stores_[SectionCode::kCostEstimate].positions;
    // The sections in "grupy" and the records in "uz" are split by the same byte and matched by
    // position. The first record reserves 2 of "AB"; the second names no delivery and must be
    // passed over without disturbing the first.
    positions.WriteString("k", "grupy", std::string(kGoods) + "\x95" + "x\x98Usluga\x95" + "x");
    positions.WriteString("k", "uz", Used("AB", 2) + "\x98" + Used("", 1));
    Stock().UpdateStockOfCostEstimate("k", false, true, true);
    std::unique_ptr<TDostawyLista> stored = Stored();
    // A reservation leaves the stock alone and lowers what is available: 7 in stock, 2 reserved, 5
    // available.
    EXPECT_EQ(stored->GetReserved(-1), Q(2));
    EXPECT_EQ(stored->GetStock(-1), Q(7));
    EXPECT_EQ(stored->FindById("AB")->GetAvailable(-1), Q(5));
    // With the second argument true the same stored record is read again and subtracted, so the
    // document must still hold the text it was reserved with.
    Stock().UpdateStockOfCostEstimate("k", true, true, true);
    EXPECT_EQ(Stored()->GetReserved(-1), Q(0));
    EXPECT_FALSE(utils_->HasSavedSets());
}

// The replay of a saved estimate reports each position after its record
// was put in, with the deliveries as the positions before it left them,
// and changes nothing stored.
TEST_F(DocumentStockTest, ACostEstimateReplayedShowsTheStockEachPositionLeaves)
{
    StoreDeliveries({{"AB", 12}});
    store::TBiggerIniFile& positions = stores_[SectionCode::kCostEstimate].positions;
    // Both sections use the same goods, so the second position has to see what the first one left.
    // Together they ask for 15 of 12, which shows that a reservation may exceed the stock.
    positions.WriteString("k", "grupy", std::string(kGoods) + "\x95" + "x\x98" + kGoods + "\x95" + "x");
    positions.WriteString("k", "uz", Used("AB", 10) + "\x98" + Used("AB", 5));
    Stock().UpdateStockOfCostEstimate("k", false, true, true);
    ASSERT_EQ(Stored()->GetReserved(-1), Q(15));

    std::vector<std::string> seen;
    // Raw() counts ten-thousandths, so the division gives whole units. The quantities here are
    // whole, and nothing is lost in the text.
    Stock().ReplayCostEstimate("k", [&seen](TDostawyLista& lots, const TUzyteDostawy& record) {
        seen.push_back(lots.Towar + " " + record.GetEntryId(0) + " " +
                       std::to_string(record.GetQuantity(-1).Raw() / 10000) + " leaves " +
                       std::to_string(lots.FindById("AB")->GetAvailable(0).Raw() / 10000));
    });
    // The replay must start without the estimate's own stored reservation: from 12 the first
    // position leaves 2 and the second 2 - 5 = -3. Had the stored 15 still counted, the first line
    // would already be negative.
    EXPECT_EQ(seen, (std::vector<std::string>{std::string(kGoods) + " AB 10 leaves 2",
                                              std::string(kGoods) + " AB 5 leaves -3"}));
    EXPECT_EQ(Stored()->GetReserved(-1), Q(15));
    EXPECT_FALSE(utils_->HasSavedSets());
}

TEST_F(DocumentStockTest, LoadGivesTheEffectBackIntoTheWorkingSetAndTheSaveTakesItAgain)
{
    StoreDeliveries({{"AB", 10}});
    StoreDocument(SectionCode::kSalesInvoice, "f", Used("AB", 3, 1));
    // Returns one state per position, naming the delivery and warehouse it had used. The save
    // below needs it to take from the same place again.
    const std::vector<PositionStockState> states = Stock().GiveBackAtLoad(SectionCode::kSalesInvoice, "f", {});
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].DeliveryId, "AB");
    EXPECT_EQ(states[0].Warehouse, 1);
    TDostawyLista* open = utils_->Working().Get(kGoods, false);
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->Zachowana);
    // The 3 return to warehouse 1, the one the record names, and not to wherever the delivery
    // keeps its other stock.
    EXPECT_EQ(open->FindById("AB")->GetQuantity(1, false), Q(3));
    // Nothing is written at load. If the user closes the document without saving, the stored stock
    // still includes its effect.
    EXPECT_EQ(Stored()->GetStock(-1), Q(10));

    // The quantity became 5: the save takes 5 from the same delivery.
    // The editor's row keeps its delivery and warehouse with the new quantity.
    const std::string used = Used("AB", 5, 1);
    const std::string stored = Stock().ApplyDocumentStock({.Kind = SectionCode::kSalesInvoice,
                                                           .Key = "f",
                                                           .Positions = {{kGoods, Q(5), states[0]}},
                                                           .UsedDeliveries = used});
    Stock().WriteBack(false);
    EXPECT_EQ(stored, Used("AB", 5, 1));
    // Warehouse 1 got 3 back and then gave 5, so it ends at -2: the delivery is kept even though
    // that warehouse runs short. Over the whole delivery the result is 10 + 3 - 5 = 8.
    EXPECT_EQ(Stored()->FindById("AB")->GetQuantity(1, false), Q(-2));
    EXPECT_EQ(Stored()->GetStock(-1), Q(8));
}

// The waste register's lines lie outside any positions store: handed in
// at load they are given back (whatever the store holds under the key),
// and the save takes them again as edited.
TEST_F(DocumentStockTest, HandedInLinesStandForTheStoredPositions)
{
    StoreDeliveries({{"AB", 10}});
    // Something else under the key, with "Aktu" off: neither counts.
    StoreDocument(SectionCode::kWaste, "202612", Used("AB", 7), false);
    LoadedPrices loaded;
    // Goods and used deliveries are matched by position, as in a stored document, so both must
    // list the lines in the same order.
    loaded.Positions = LoadedPositions{.Goods = {kGoods}, .UsedDeliveries = Used("AB", 2)};
    const std::vector<PositionStockState> states = Stock().GiveBackAtLoad(SectionCode::kWaste, "202612", loaded);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].DeliveryId, "AB");
    // The 2 handed in are added to 10. Reading the stored record instead would give 17, and
    // obeying its "Aktu" would leave 10.
    EXPECT_EQ(utils_->Working().Get(kGoods, false)->GetStock(-1), Q(12));

    // Lowered to 1: one is given back for good.
    const std::string used = Stock().ApplyDocumentStock({.Kind = SectionCode::kWaste,
                                                         .Key = "202612",
                                                         .Positions = {{kGoods, Q(1), states[0]}},
                                                         .UsedDeliveries = Used("AB", 1)});
    Stock().WriteBack(false);
    EXPECT_EQ(used, Used("AB", 1));
    // From the working total of 12 the save takes 1, so 11 is written.
    EXPECT_EQ(Stored()->GetStock(-1), Q(11));
}

// Two orders of 10 from two suppliers.  In delivery mode (the company's
// stock rules, as its options read "towary"/"dostawa") each brings a
// delivery of its own under its supplier; without it both land on the
// goods' one delivery, which the later order names.
struct OrderDeliveriesCase {
    const char* Name;
    bool DeliveryMode;
    // Per stored delivery: its stock and supplier.
    std::vector<std::pair<double, std::string>> Expected;
};

class OrderDeliveries : public DocumentStockTest, public testing::WithParamInterface<OrderDeliveriesCase> {};

TEST_P(OrderDeliveries, EachOrderBringsItsOwnDeliveryOnlyInDeliveryMode)
{
    const OrderDeliveriesCase& c = GetParam();
    // The rules object is const and shared, so it is replaced whole instead of being changed. Both
    // this and the new utils_ must come before the first document is handled.
    stock_.rules = std::make_shared<const StockRules>(StockRules{.DeliveryMode = c.DeliveryMode});
    utils_ = std::make_unique<TDostawyUtils>(stock_.sources, stock_.rules, nullptr, &stock_.random);
    stock_.goods.WriteString(kGoods, "jm", "kg");
    const std::pair<const char*, const char*> orders[] = {{"z1", "Tartak Sosna"}, {"z2", "Hurtownia"}};
    for (const auto& [key, supplier] : orders) {
        SCOPED_TRACE(key);
        // A new order: nothing to give back; its record is written before
        // the stock side is asked.
        (void)Stock().GiveBackAtLoad(SectionCode::kOrder, key, {});
        // This record holds the quantity without a delivery, as none has been chosen yet.
        // ApplyDocumentStock returns the record with the delivery filled in.
        StoreDocument(SectionCode::kOrder, key, PackPositionQuantities({Q(10)}), true);
        const std::string used = Stock().ApplyDocumentStock({.Kind = SectionCode::kOrder,
                                                             .Key = key,
                                                             .Positions = {{kGoods, Q(10), {}}},
                                                             .UsedDeliveries = PackPositionQuantities({Q(10)}),
                                                             .DeliveryDate = util::EncodeDate(2026, 12, 1),
                                                             .Counterparty = supplier});
        Stock().WriteBack(false);
        // The completed record has to go back into the store. The repeated load of "z2" below
        // reads it to learn which delivery the order's 10 must be taken from.
        stores_[SectionCode::kOrder].positions.WriteString(key, "uz", used);
    }
    std::unique_ptr<TDostawyLista> stored = Stored();
    // An ASSERT, because the loop uses the number of stored deliveries to index Expected and would
    // run past its end if there were more.
    ASSERT_EQ(stored->Count(), static_cast<int>(c.Expected.size()));
    for (int i = 0; i < stored->Count(); ++i) {
        EXPECT_EQ(stored->GetDelivery(i)->GetLotStock(-1), Q(c.Expected[static_cast<size_t>(i)].first)) << i;
        EXPECT_EQ(stored->GetDelivery(i)->Dostawca, c.Expected[static_cast<size_t>(i)].second) << i;
    }
    // Saved again unchanged, the second order keeps its delivery.
    (void)Stock().GiveBackAtLoad(SectionCode::kOrder, "z2", {});
    // The last delivery belongs to the second order in both modes: it is the newer of two, or the
    // single one that both orders share.
    const std::string id = stored->GetDelivery(stored->Count() - 1)->Id;
    const std::string used = Stock().ApplyDocumentStock(
        {.Kind = SectionCode::kOrder,
         .Key = "z2",
         .Positions = {{kGoods, Q(10), {.DeliveryId = id}}},
         .UsedDeliveries = stores_[SectionCode::kOrder].positions.ReadString("z2", "uz", "")});
    Stock().WriteBack(false);
    // The record keeps this order's own 10 even where the shared delivery holds 20. The stock goes
    // from 20 to 10 at load and back to 20 at the save, and the equal count shows that no further
    // delivery was created.
    EXPECT_EQ(used, Used(id.c_str(), 10));
    EXPECT_EQ(Stored()->GetStock(-1), Q(20));
    EXPECT_EQ(Stored()->Count(), stored->Count());
}

// Expected follows the order in which the deliveries are stored. Without delivery mode the two
// orders add up to 10 + 10 = 20, and the second supplier replaces the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderDeliveries,
    testing::Values(OrderDeliveriesCase{"DeliveryMode", true, {{10, "Tartak Sosna"}, {10, "Hurtownia"}}},
                    OrderDeliveriesCase{"OneDelivery", false, {{20, "Hurtownia"}}}),
    [](const testing::TestParamInfo<OrderDeliveriesCase>& info) { return std::string(info.param.Name); });

// The save hands the stock an order's rows as they stand: a loaded row
// names the delivery of its record, a row whose delivery was chosen (or
// given by a collective order) that one, each with its warehouse.  Other
// kinds keep what they took at loading.
TEST_F(DocumentStockTest, SavedStatesOfAnOrderNameTheDeliveryOfEachRowAsItStands)
{
    // This row has its delivery only inside the packed UsedLots, so the state must be read out of
    // that record, warehouse included. The next row has no record and names its delivery in LotId.
    PositionRow loaded{.Name = kGoods, .Warehouse = 1};
    loaded.UsedLots = Used("AB", 2, 1);
    PositionRow chosen{.Name = kGoods};
    chosen.LotId = "CD";
    const std::vector<PositionStockState> before{{.DeliveryId = "XY"}};
    const std::vector<PositionStockState> states =
        SavedPositionStates(SectionCode::kOrder, before, {loaded, chosen, PositionRow{}});
    // The empty row still yields a state, with no delivery. States are matched to rows by
    // position, so dropping it would shift those that follow.
    ASSERT_EQ(states.size(), 3U);
    EXPECT_EQ(states[0].DeliveryId, "AB");
    EXPECT_EQ(states[0].Warehouse, 1);
    EXPECT_EQ(states[1].DeliveryId, "CD");
    EXPECT_EQ(states[2].DeliveryId, "");
    // For an invoice the row's own "CD" is passed over and the state from loading, "XY", is
    // returned.
    const std::vector<PositionStockState> invoice = SavedPositionStates(SectionCode::kSalesInvoice, before, {chosen});
    ASSERT_EQ(invoice.size(), 1U);
    EXPECT_EQ(invoice[0].DeliveryId, "XY");
}

TEST_F(DocumentStockTest, TransfersAndPurchasesChangeNoDelivery)
{
    StoreDeliveries({{"AB", 10}});
    for (const SectionCode kind : {SectionCode::kPurchase, SectionCode::kTransfer}) {
        // "Aktu" is switched on so that an unchanged stock comes from the kind of document and not
        // from a flag that is off.
        Header(kind).WriteBool("p", "Aktu", true);
        EXPECT_TRUE(Stock().GiveBackAtLoad(kind, "p", {}).empty());
        // The record passed in comes back as it was, although it names a real delivery and a
        // quantity of 4.
        EXPECT_EQ(Stock().ApplyDocumentStock(
                      {.Kind = kind, .Key = "p", .Positions = {{kGoods, Q(4), {}}}, .UsedDeliveries = Used("AB", 4)}),
                  Used("AB", 4));
        Stock().WriteBack(false);
        Stock().DocumentDeleted({.Kind = kind, .Key = "p"});
    }
    // Checked once after both kinds have been loaded, saved and deleted, so a change at any of
    // those steps would show here.
    EXPECT_EQ(Stored()->GetStock(-1), Q(10));
}

// The shared folder's records: a peer's deletion gives the document's stock
// back and a peer's document takes it; the record of a deletion made here,
// applied here too, does not give back a second time.
TEST_F(DocumentStockTest, RecordsOfPeersMoveTheStockOnceAndTheProgramsOwnDeletionIsNotCountedTwice)
{
    // The effects object works on the same DocumentStock that the test calls directly. That shared
    // object is how a deletion made through Stock() becomes known when its record arrives.
    StockRecordEffects effects(Stock());
    StoreDeliveries({{"AB", 10}});
    StoreDocument(SectionCode::kSalesInvoice, "peer", Used("AB", 3));
    effects.RemovingDocument(SectionCode::kSalesInvoice, "peer", true);
    EXPECT_EQ(Stored()->GetStock(-1), Q(13));
    // The change record carries just the kind and the name; the quantity of 3 comes from the
    // stored document. It therefore has to be in the store before DocumentApplied is called.
    app::ChangeRecord written;
    written.Kind = SectionCode::kSalesInvoice;
    written.Name = "peer";
    effects.DocumentApplied(written, false);
    EXPECT_EQ(Stored()->GetStock(-1), Q(10));

    StoreDocument(SectionCode::kSalesInvoice, "own", Used("AB", 2));
    Stock().DocumentDeleted({.Kind = SectionCode::kSalesInvoice, .Key = "own"});
    // The deletion gives back 2 at once, 10 + 2 = 12, without a separate WriteBack.
    EXPECT_EQ(Stored()->GetStock(-1), Q(12));
    effects.RemovingDocument(SectionCode::kSalesInvoice, "own", true);
    EXPECT_EQ(Stored()->GetStock(-1), Q(12));
    // Only that one record: the next deletion of the key by a peer counts.
    effects.RemovingDocument(SectionCode::kSalesInvoice, "own", true);
    // The test leaves the document in its store, so its record of 2 can be read again: 12 + 2 =
    // 14. The memory of the own deletion was used up by the call before.
    EXPECT_EQ(Stored()->GetStock(-1), Q(14));
}

// A peer learns a sold composite's stock through its components: the
// change record of the document carries their delivery lists too.
TEST_F(DocumentStockTest, TheChangeRecordOfACompositeCarriesItsComponentsDeliveries)
{
    StoreDeliveries({{"AB", 10}});
    // The second component needs a delivery list of its own to be carried, so it borrows the text
    // stored for "Kawa".
    stock_.goods.WriteString("Mleko", "dost", stock_.goods.ReadString(kGoods, "dost", ""));
    TSkladnikiLista components;
    for (const char* name : {kGoods, "Mleko"}) {
        TSkladnik* component = components.AddComponent();
        component->Name = name;
        component->Quantity = Q(1);
    }
    stock_.goods.WriteString("Zestaw", "sklad", components.SaveToString(ComponentForm::kGoods));
    // DocumentStock reaches this object through the plain pointer components_, which owns nothing,
    // so it has to live as long as the calls that walk components.
    TSkladnikiUtils utils(CompositeServices{.Goods = [this]() -> store::TBiggerIniFile* { return &stock_.goods; }});
    components_ = &utils;
    StockRecordEffects effects(Stock());

    app::ChangeRecord record;
    record.Kind = SectionCode::kSalesInvoice;
    record.Name = "sold";
    record.Positions.Add("naz=Zestaw");
    effects.AddDocumentData(record);
    // The composite has no delivery list at this point, so the two entries are those of its
    // components.
    EXPECT_EQ(record.Deliveries.Count(), 2);
    EXPECT_EQ(record.Deliveries.Values(kGoods), stock_.goods.ReadString(kGoods, "dost", ""));
    EXPECT_FALSE(record.Deliveries.Values("Mleko").empty());

    // Components that hold each other: the positions' own goods still go.
    TSkladnikiLista cycle;
    // "Mleko" now contains "Zestaw", which already contains "Mleko", so a walk through the
    // components would come back to its start.
    cycle.AddComponent()->Name = "Zestaw";
    cycle.Get(0)->Quantity = Q(1);
    stock_.goods.WriteString("Mleko", "sklad", cycle.SaveToString(ComponentForm::kGoods));
    stock_.goods.WriteString("Zestaw", "dost", stock_.goods.ReadString(kGoods, "dost", ""));
    app::ChangeRecord looped;
    looped.Kind = SectionCode::kSalesInvoice;
    looped.Name = "looped";
    looped.Positions.Add("naz=Zestaw");
    effects.AddDocumentData(looped);
    // "Kawa" and "Mleko" have delivery lists too, yet neither is carried: once the cycle is met,
    // the components are left out altogether and not kept up to the point where it closed.
    EXPECT_EQ(looped.Deliveries.Count(), 1);
    EXPECT_FALSE(looped.Deliveries.Values("Zestaw").empty());
}

}  // namespace
}  // namespace orv::trade
