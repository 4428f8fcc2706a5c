/*
 * Checks that selling a set made of components moves the right stock when an invoice is saved,
 * saved again and deleted. The fixture wires the document stock to in-memory stores through
 * callbacks, and Sell runs the steps of a save in order. The record of used deliveries returned by
 * one save is stored with the invoice and feeds the next one. Stock is then read back from the
 * stores.
 */
#include "trade/composites/component_records.h"
#include "trade/composites/component_walks.h"
#include "trade/documents/document_stock.h"

#include "store/text_ini_file.h"
#include "util/dates/date_time.h"

#include "stock/stock_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace orv::trade {
namespace {

using model::SectionCode;
using test::Q;

// A sales invoice selling the set "Zestaw" (2 × "Kabel", 1 × "Wtyk", 2 of
// its own in stock) through the stock side of documents, with the
// company's components object reading the goods records.
class CompositeDocumentStockTest : public testing::Test {
protected:
    CompositeDocumentStockTest()
    {
        utils_ = std::make_unique<TDostawyUtils>(stock_.sources, stock_.rules, nullptr, &stock_.random);
        components_ = std::make_unique<TSkladnikiUtils>(
            CompositeServices{.Goods = [this]() -> store::TBiggerIniFile* { return &stock_.goods; }});
        Store("Zestaw", 2);
        Store("Kabel", 20);
        Store("Wtyk", 20);
        TSkladnikiLista list;
        TSkladnik* cable = list.AddComponent();
        cable->Name = "Kabel";
        cable->Quantity = Q(2);
        TSkladnik* plug = list.AddComponent();
        plug->Name = "Wtyk";
        plug->Quantity = Q(1);
        // This list is what makes "Zestaw" a set: one piece needs 2 "Kabel" and 1 "Wtyk".
        stock_.goods.WriteString("Zestaw", "sklad", list.SaveToString(ComponentForm::kGoods));
        stock_.goods.WriteString("Zestaw", "vat", "23 %");
        stock_.goods.WriteString("Kabel", "vat", "23 %");
        stock_.goods.WriteString("Wtyk", "vat", "23 %");
        stock_.goods.WriteString("Montaz", "usluga", "1");
        // The callbacks look the objects up when called, and Now is fixed so that the result does
        // not depend on the day of the run.
        documents_ = std::make_unique<DocumentStock>(
            DocumentStockSetup{.Deliveries = [this] { return utils_.get(); },
                               .StoresOfKind = [this](SectionCode kind) -> KindStorePair {
                                   return {&Of(headers_, kind), &Of(positions_, kind)};
                               },
                               .Now = [] { return util::EncodeDate(2026, 12, 14) + 0.5; },
                               .Components = [this] { return components_.get(); }});
    }

    using Stores = std::map<SectionCode, std::unique_ptr<store::TTextIniFile>>;
    // Creates a kind's store on first use. The map holds pointers, so the addresses handed to
    // DocumentStock stay valid when other kinds are added.
    static store::TTextIniFile& Of(Stores& stores, SectionCode kind)
    {
        std::unique_ptr<store::TTextIniFile>& at = stores[kind];
        if (!at)
            at = std::make_unique<store::TTextIniFile>("");
        return *at;
    }
    store::TTextIniFile& Invoices() { return Of(positions_, SectionCode::kSalesInvoice); }

    void Store(const std::string& goods, double stock)
    {
        auto list = stock_.NewList(goods);
        // The delivery is named after the first letter, as "dZ" for "Zestaw", so goods used here
        // need different initials. The test below relies on that name.
        test::StockFixture::Add(*list, "d" + goods.substr(0, 1), stock);
        stock_.goods.WriteString(goods, "jm", "szt.");
        // A failed assertion leaves only this helper; the constructor calling it goes on.
        ASSERT_EQ(list->Zapisz(stock_.sources, false), DeliverySave::kWritten);
    }
    // Loads a new list each time, so the checks see what was written to the sources and not a list
    // still in memory.
    Currency Stored(const std::string& goods)
    {
        auto list = stock_.NewList(goods);
        list->Load(stock_.sources, goods);
        return list->GetStock(-1);
    }
    // Sells quantity of "Zestaw" on invoice key and stores its positions.
    void Sell(const std::string& key, Currency quantity, const std::string& editorUsed)
    {
        (void)documents_->GiveBackAtLoad(SectionCode::kSalesInvoice, key, {});
        // What the invoice took before is given back first, otherwise a second save would take the
        // goods twice. The new record returned here, not the editor's, is the one stored under
        // "uz".
        const std::string used = documents_->ApplyDocumentStock({.Kind = SectionCode::kSalesInvoice,
                                                                 .Key = key,
                                                                 .Positions = {{"Zestaw", quantity, {}}},
                                                                 .UsedDeliveries = editorUsed});
        documents_->WriteBack(false);
        Invoices().WriteString(key, "naz", "Zestaw");
        Invoices().WriteString(key, "uz", used);
    }

    // Must stay first: the objects below hold references into it, so it has to be built before
    // them and destroyed after them.
    test::StockFixture stock_;
    std::unique_ptr<TDostawyUtils> utils_;
    std::unique_ptr<TSkladnikiUtils> components_;
    Stores headers_, positions_;
    std::unique_ptr<DocumentStock> documents_;
};

TEST_F(CompositeDocumentStockTest, SavingLoadingAndDeletingGoThroughTheComponents)
{
    // The editor's record names the set's own delivery for the whole 5.
    TUzyteDostawy editor;
    // The delivery holds just 2, so the record asks for more than it can give.
    editor.AddQuantity("dZ", 0, Q(5));
    Sell("f1", Q(5), editor.GetAsString());
    // Of the 5 sets sold, 2 come from stock and 3 are made up from components: 3 × 2 = 6 "Kabel"
    // leaves 14 of 20, and 3 × 1 = 3 "Wtyk" leaves 17.
    EXPECT_EQ(Stored("Zestaw"), Q(0));
    EXPECT_EQ(Stored("Kabel"), Q(14));
    EXPECT_EQ(Stored("Wtyk"), Q(17));
    // Its record still holds the position's quantity.
    TUzyteDostawy record;
    record.SetAsString(Invoices().ReadString("f1", "uz", ""));
    EXPECT_EQ(record.GetQuantity(-1), Q(5));

    // Loaded and saved again unchanged: the stock stays.
    Sell("f1", Q(5), Invoices().ReadString("f1", "uz", ""));
    EXPECT_EQ(Stored("Zestaw"), Q(0));
    EXPECT_EQ(Stored("Kabel"), Q(14));
    EXPECT_EQ(Stored("Wtyk"), Q(17));

    // Deleted: everything comes back where it was taken from.
    documents_->DocumentDeleted({.Kind = SectionCode::kSalesInvoice, .Key = "f1"});
    EXPECT_EQ(Stored("Zestaw"), Q(2));
    EXPECT_EQ(Stored("Kabel"), Q(20));
    EXPECT_EQ(Stored("Wtyk"), Q(20));
}

}  // namespace
}  // namespace orv::trade
