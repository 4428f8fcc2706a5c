/*
 * Tests how a position takes its code, unit, rate, packaging and price from a goods card, and how
 * prices are renewed later. The cards lie in a real database in a temporary directory and are read
 * through ReadGoodsFacts, while prices come from a map beside it. Tests drive the entry in a fixed
 * order: set the context, add a row, complete it by name, change something, then reprice. Names
 * are Windows-1250 in the store and the rows, but the keys of the price map are UTF-8.
 */
#include "trade/positions/goods_facts.h"
#include "trade/positions/position_entry.h"
#include "trade/positions/price_mode_switch.h"

#include "model/packagings.h"
#include "platform/win1250.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "util/text/locale_compare.h"

#include "../common/test_env.h"
#include "positions/fake_positions_host.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

Currency Units(double value) { return Currency::FromDouble(value); }

// A goods store with a few cards; the host reads the facts from it, as the
// editor does, and adds the prices the deliveries would give.
class StoreGoodsHost : public test::FakePositionsHost {
public:
    StoreGoodsHost()
        : database_(std::make_unique<store::TSqliteFile>(dir_.Path() / "data.db")), goods(*database_, "towary")
    {}
    GoodsFacts GoodsOf(std::string_view name) const override
    {
        GoodsFacts facts = ReadGoodsFacts(goods, name);
        if (facts.Exists) {
            // The name is lower-cased while still in Windows-1250 and then converted, because the
            // map's keys are UTF-8. So both "Młotek" and "MŁOTEK" find the key "młotek".
            const auto price = prices.find(platform::Win1250ToUtf8(util::AnsiLowerCase(name)));
            // Goods without an entry in the map keep the prices ReadGoodsFacts gave them.
            if (price != prices.end())
                facts.SalePrice = facts.PurchasePrice = price->second;
        }
        return facts;
    }

private:
    // The order of these members matters: the directory must exist before the database opens in
    // it, and the store below is built on the database. Destruction runs the other way round.
    orv::test::TempDir dir_{"orv-goods"};
    std::unique_ptr<store::TSqliteFile> database_;

public:
    // Mutable because GoodsOf is const and would otherwise hand ReadGoodsFacts a const store. It
    // hides the base class's map of the same name, which this host does not read.
    mutable store::TSqliteBiggerIniFile goods;
    // Net prices by lower-case name.
    std::map<std::string, Currency> prices;
};

class GoodsCompletionTest : public testing::Test {
protected:
    void SetUp() override
    {
        store::TBiggerIniFile& goods = host_.goods;
        const std::string hammer = "Młotek"_w;
        goods.WriteString(hammer, "sww", "25.73.30-00.00");
        goods.WriteString(hammer, "jm", "szt");
        goods.WriteString(hammer, "vat", "8 %");
        goods.WriteString(hammer, "gtu", "GTU_06");
        goods.WriteString("Bez stawki", "jm", "kg");
        // The edit mask without any digits, which completion has to treat as no code.
        goods.WriteString("Bez stawki", "sww", "  .  .  -  .  ");
        model::TOpakowaniaLista owner;
        model::TOpakowanie box;
        box.Name = "Karton";
        box.PackageCount = Units(12);
        goods.WriteString("Wkręty"_w, "jm", "opak");
        goods.WriteString("Wkręty"_w, "vat", "23 %");
        goods.WriteString("Wkręty"_w, "opako", box.GetAsPackedString(owner));
        // Keys must be in lower case, since GoodsOf lower-cases the name before it looks here.
        host_.prices["młotek"] = Units(100);
        host_.prices["wkręty"] = Units(9.99);
        entry_.State().DocumentOpen = true;
    }

    // Changes the context but leaves the rows in place, so a test that opens several times clears
    // them itself or looks at the last row.
    void Open(SectionCode kind, PriceModes modes = {})
    {
        entry_.SetContext({.Kind = kind, .Calculation = CalculationFor(kind, modes)});
    }
    // Types the name as a new row and lets the goods complete it.
    void AddTyped(const std::string& name, double quantity = 1)
    {
        // The row is added while still empty and thereby selected; the name, the card's data and
        // the quantity then go straight into it.
        entry_.StartNewPosition({});
        entry_.AddRow();
        entry_.SetName(name);
        entry_.CompleteFromGoods();
        entry_.SetQuantity(Units(quantity));
    }

    StoreGoodsHost host_;
    VatRateList rates_;
    // Declared last because it is built from the rates and the host above.
    PositionEntry entry_{rates_, host_};
};

TEST_F(GoodsCompletionTest, NameTypedFillsThePositionFromItsCard)
{
    struct Case {
        SectionCode kind;
        const char* typed;
        bool exists;
        const char* pkwiu;
        const char* unit;
        const char* vat;
        const char* gtu;
    } const cases[] = {
        {SectionCode::kSalesInvoice, "Młotek", true, "25.73.30-00.00", "szt", "8 %", "GTU_06"},
        // Store names compare without regard to letter case.
        {SectionCode::kSalesInvoice, "MŁOTEK", true, "25.73.30-00.00", "szt", "8 %", "GTU_06"},
        // Export invoices price at "0 %" and the code does not describe the
        // goods there.
        {SectionCode::kExportInvoice, "Młotek", true, "", "szt", "0 %", "GTU_06"},
        {SectionCode::kEuInvoice, "Młotek", true, "", "szt", "0 %", "GTU_06"},
        // No rate stored: the default rate; a bare edit mask is no code.
        {SectionCode::kSalesInvoice, "Bez stawki", true, "", "kg", "23 %", ""},
        // Unknown goods leave what was typed.
        {SectionCode::kSalesInvoice, "Nieznany", false, "11.11", "m", "5 %", ""},
    };
    // The rows pile up from case to case, which is why the last one is checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Open(c.kind);
        entry_.StartNewPosition({});
        entry_.AddRow();
        // These three values differ from what the cards hold, so a field that completion missed
        // would show. For unknown goods they must survive; on export and EU invoices the typed
        // code must be cleared.
        entry_.SetPkwiu("11.11");
        entry_.SetUnit("m");
        entry_.SetVatLabel("5 %");
        entry_.SetName(platform::Utf8ToWin1250(c.typed));
        EXPECT_EQ(entry_.CompleteFromGoods(), c.exists);
        const PositionRow& row = entry_.Rows().back();
        EXPECT_EQ(row.Pkwiu, c.pkwiu);
        EXPECT_EQ(row.Unit, c.unit);
        EXPECT_EQ(row.VatLabel, c.vat);
        EXPECT_EQ(row.Gtu, c.gtu);
    }
}

TEST_F(GoodsCompletionTest, TheGoodsCardCompletesOnlyItsComponents)
{
    entry_.SetContext({.Kind = SectionCode::kSalesInvoice, .GoodsCard = true});
    AddTyped("Młotek"_w);
    // At component level 0 the row belongs to the goods card itself, so completion refuses and the
    // unit stays empty, although a card of that name exists.
    EXPECT_FALSE(entry_.CompleteFromGoods());
    EXPECT_EQ(entry_.Rows().back().Unit, "");
    // The same row and the same name, now inside the components, are completed.
    entry_.State().ComponentLevel = 1;
    EXPECT_TRUE(entry_.CompleteFromGoods());
    EXPECT_EQ(entry_.Rows().back().Unit, "szt");
}

TEST_F(GoodsCompletionTest, PackagesOfTheGoodsOnExportInvoices)
{
    Open(SectionCode::kExportInvoice);
    // 25 / 12 is a little over 2, and a package begun counts as a whole one, hence 3.
    AddTyped("Wkręty"_w, 25);
    // 25 units packed 12 to a package.
    EXPECT_EQ(entry_.Rows().back().Packaging.Count, Units(3));
    AddTyped("Młotek"_w, 25);
    // The hammer's card has no packaging, so the count is the quantity itself.
    EXPECT_EQ(entry_.Rows().back().Packaging.Count, Units(25));
}

TEST_F(GoodsCompletionTest, NewPricesFollowTheDocumentsPriceModes)
{
    struct Case {
        const char* name;
        PriceModes modes;
        const char* goods;
        // Expected values for a quantity of 2. The screws cost 9.99 net, so 9.99 × 1.23 = 12.2877
        // gives a gross price of 12.29. Computed from gross, 2 × 12.29 = 24.58 holds 24.58 × 23 /
        // 123 = 4.60 of VAT and leaves 19.98 net. Computed from net, 2 × 9.99 = 19.98 plus 4.60
        // gives the same 24.58.
        double price, net, vat, gross;
    } const cases[] = {
        {"net prices", {}, "Młotek", 100.00, 200.00, 16.00, 216.00},
        {"gross prices, gross calculation",
         {.SalePricesNet = false, .NetCalculation = false},
         "Młotek",
         108.00,
         200.00,
         16.00,
         216.00},
        {"gross prices, net calculation", {.SalePricesNet = false}, "Młotek", 108.00, 200.00, 16.00, 216.00},
        {"gross at 23 %", {.SalePricesNet = false, .NetCalculation = false}, "Wkręty", 12.29, 19.98, 4.60, 24.58},
        {"net at 23 %", {}, "Wkręty", 9.99, 19.98, 4.60, 24.58},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(SectionCode::kSalesInvoice, c.modes);
        // Opening does not clear the rows, and a stale row of the previous case would disturb
        // AllPricesCurrent.
        entry_.SetRows({});
        AddTyped(platform::Utf8ToWin1250(c.goods), 2);
        // A price other than the goods' own takes the row's current mark away, which is what makes
        // kStale pick the row up.
        entry_.SetPrice(Units(1));
        ASSERT_FALSE(entry_.Rows().back().PriceCurrent);
        EXPECT_FALSE(entry_.AllPricesCurrent());

        const RepriceResult result = entry_.Reprice(RepriceRows::kStale);
        EXPECT_TRUE(result.Changed);
        // The repriced row is the selected one, so the entry fields must take the new price too;
        // the comparison of Entry().Price below checks that.
        EXPECT_TRUE(result.EntryChanged);
        const PositionRow& row = entry_.Rows().back();
        EXPECT_EQ(row.Price, Units(c.price));
        EXPECT_EQ(row.Amounts.Net, Units(c.net));
        EXPECT_EQ(row.Amounts.Vat, Units(c.vat));
        EXPECT_EQ(row.Amounts.Gross, Units(c.gross));
        EXPECT_EQ(entry_.Entry().Price, row.Price);
        EXPECT_TRUE(entry_.AllPricesCurrent());
    }
}

TEST_F(GoodsCompletionTest, APriceTypedForOneRowMakesOtherRowsOfTheGoodsStale)
{
    Open(SectionCode::kSalesInvoice);
    AddTyped("Młotek"_w);
    // Typing exactly the goods' price leaves the row marked as current, as the ASSERT below
    // confirms.
    entry_.SetPrice(Units(100));
    // The same goods in capitals: rows are matched without regard to letter case.
    AddTyped("MŁOTEK"_w);
    entry_.SetPrice(Units(100));
    AddTyped("Wkręty"_w);
    entry_.SetPrice(Units(9.99));
    ASSERT_TRUE(entry_.AllPricesCurrent());

    // The second hammer gets another price: the first one no longer
    // follows its goods; the screws are another goods.
    entry_.SelectRow(1);
    // Row 1 differs from the goods' 100 and loses its mark, and so does row 0, although its price
    // was not touched, because it is the same goods.
    entry_.SetPrice(Units(90));
    EXPECT_FALSE(entry_.Rows()[0].PriceCurrent);
    EXPECT_FALSE(entry_.Rows()[1].PriceCurrent);
    EXPECT_TRUE(entry_.Rows()[2].PriceCurrent);
    // Another rate for the first hammer: the second loses its rate mark.
    entry_.SelectRow(0);
    entry_.SetVatLabel("23 %");
    EXPECT_FALSE(entry_.Rows()[1].VatCurrent);
    // The row that was given the new rate keeps its rate mark, even though the card says 8 %.
    EXPECT_TRUE(entry_.Rows()[0].VatCurrent);

    // Rows that still follow their goods are left alone; the others take
    // the goods' price and rate again.
    const RepriceResult result = entry_.Reprice(RepriceRows::kStale);
    EXPECT_TRUE(result.Changed);
    for (int row : {0, 1}) {
        EXPECT_EQ(entry_.Rows()[static_cast<size_t>(row)].Price, Units(100)) << row;
        EXPECT_EQ(entry_.Rows()[static_cast<size_t>(row)].VatLabel, "8 %") << row;
    }
    // The first pass marked the rows as current again, so a second one finds nothing to do.
    EXPECT_FALSE(entry_.Reprice(RepriceRows::kStale).Changed);
}

TEST_F(GoodsCompletionTest, NewPricesLeaveARowWhosePriceASectionSumSet)
{
    // An invoice made from a cost estimate: its hammer at 55.00 took the
    // sum of a section.  With or without a name in the entry fields, "Nowe
    // ceny" leaves it and renews only the other hammer.
    for (const bool typing : {false, true}) {
        SCOPED_TRACE(typing);
        Open(SectionCode::kSalesInvoice);
        entry_.SetRows({});
        AddTyped("Młotek"_w);
        entry_.SetPrice(Units(55));
        AddTyped("Młotek"_w);
        entry_.SetPrice(Units(70));
        // The test for a computed row looks at name and price together. The name alone would also
        // protect the hammer at 70, which has to be renewed to 100.
        entry_.SetComputedGoods(
            [](const std::string& name, Currency price) { return name == "Młotek"_w && price == Units(55); });
        if (typing) {
            // Begins a new position without adding it, so repricing runs while the entry fields
            // describe something other than a row.
            entry_.StartNewPosition({});
            entry_.SetName("Wkręty"_w);
        }
        // kAll renews rows whatever their marks say, so it is the function set above that keeps
        // the first row at 55.
        ASSERT_TRUE(entry_.Reprice(RepriceRows::kAll).Changed);
        EXPECT_EQ(entry_.Rows()[0].Price, Units(55));
        EXPECT_EQ(entry_.Rows()[1].Price, Units(100));
        // The entry is shared by both passes; an empty function takes the exception away before
        // the next one builds its rows.
        entry_.SetComputedGoods({});
    }
}

TEST_F(GoodsCompletionTest, NewPricesGiveADocumentInACurrencyTheGoodsPriceInIt)
{
    // The goods were bought and are sold at 100.00 zł: 25.00 at the rate 4.
    for (const SectionCode kind : {SectionCode::kOrder, SectionCode::kSalesInvoice}) {
        SCOPED_TRACE(model::ToInt(kind));
        entry_.SetRows({});
        entry_.SetContext({.Kind = kind, .Calculation = CalculationFor(kind, {}), .CurrencyRate = Units(4)});
        AddTyped("Młotek"_w, 2);
        if (kind == SectionCode::kOrder) {
            // An order is priced by its purchase price. The base price is kept in złoty: 30 × 4 =
            // 120.
            entry_.SetPurchasePrice(Units(30));
            EXPECT_EQ(entry_.Entry().BasePrice, Units(120));
        } else {
            entry_.SetPrice(Units(30));
        }
        // The mark is taken away by hand, so the kStale run is sure to include the row.
        entry_.SetPriceCurrent(false);
        ASSERT_TRUE(entry_.Reprice(RepriceRows::kStale).Changed);
        // The goods' 100 zł divided by the rate 4 gives 25 in the document's currency, the base
        // price returns to 100, and two units come to 50.
        EXPECT_EQ(entry_.Rows()[0].Price, Units(25));
        EXPECT_EQ(entry_.Rows()[0].BasePrice, Units(100));
        EXPECT_EQ(entry_.Rows()[0].Amounts.Net, Units(50));
    }
}

TEST_F(GoodsCompletionTest, SwitchingToGrossSalePricesRepricesEveryRow)
{
    Open(SectionCode::kSalesInvoice);
    AddTyped("Młotek"_w, 2);
    entry_.SetPrice(Units(100));
    // Starts with net sale prices, which is the default the switch below has to turn off.
    PriceModes modes;
    PriceModeOptions options;
    // One call changes both the document's modes and the stored options and reprices the rows. At
    // 8 % the price of 100 becomes 108, and two units come to 216 gross.
    const PriceModeSwitch gross = SwitchPriceModes(PriceMenuItem::kSaleGross, true, modes, options, entry_);
    EXPECT_TRUE(gross.Menu.ModesSwitched);
    EXPECT_FALSE(modes.SalePricesNet);
    EXPECT_FALSE(options.SaleNet);
    EXPECT_TRUE(gross.Reprice.Changed);
    EXPECT_EQ(entry_.Rows()[0].Price, Units(108));
    EXPECT_EQ(entry_.Rows()[0].Amounts.Gross, Units(216));

    // The same menu item with false leads back to net prices: 100 each and 2 × 100 = 200 net.
    SwitchPriceModes(PriceMenuItem::kSaleGross, false, modes, options, entry_);
    EXPECT_EQ(entry_.Rows()[0].Price, Units(100));
    EXPECT_EQ(entry_.Rows()[0].Amounts.Net, Units(200));
    EXPECT_TRUE(modes.SalePricesNet);
}

TEST_F(GoodsCompletionTest, CorrectionRowKeepsItsPlaceWithQuantityZero)
{
    Open(SectionCode::kCorrection);
    AddTyped("Młotek"_w, 3);
    // Row 0 corrects a source quantity of 3, so going down to zero counts as a return and fills in
    // the reason checked below.
    host_.sourceQuantities[0] = Units(3);
    EXPECT_TRUE(entry_.ZeroQuantity());
    // The row is emptied, not removed; rows are matched to their source quantities by index, so a
    // removal would shift the later ones.
    EXPECT_EQ(entry_.Rows().size(), 1u);
    EXPECT_EQ(entry_.Rows()[0].Quantity.Raw(), 0);
    EXPECT_EQ(host_.reason, "Zwrot towaru");
    // The quantity is zero already, so the call reports that it changed nothing.
    EXPECT_FALSE(entry_.ZeroQuantity());
}

TEST_F(GoodsCompletionTest, NewPositionCarriesTheDiscountAndOneUnit)
{
    Open(SectionCode::kSalesInvoice);
    AddTyped("Młotek"_w, 4);
    entry_.SetDiscount(Units(5));
    // The discount of the selected row has to be passed in; the braces read it before the call
    // moves the selection to the new row.
    entry_.AddEmptyRow({.OneUnit = true, .Discount = entry_.Entry().Discount});
    ASSERT_EQ(entry_.State().CurrentRow, 1);
    EXPECT_EQ(entry_.CellText(1, PositionColumn::kDiscount), "5");
    EXPECT_EQ(entry_.CellText(1, PositionColumn::kQuantity), "1");
    EXPECT_EQ(entry_.CellText(1, PositionColumn::kName), "");
    // Without a discount in the options none is carried over. Both cells are blank, because zero
    // is not shown as "0".
    entry_.AddEmptyRow({.OneUnit = false});
    EXPECT_EQ(entry_.CellText(2, PositionColumn::kQuantity), "");
    EXPECT_EQ(entry_.CellText(2, PositionColumn::kDiscount), "");
}

TEST_F(GoodsCompletionTest, QuantityColumnShowsThreeDecimalsWhenSet)
{
    // With the setting off, a whole quantity shows no decimals and a broken one shows two, so 2
    // gives "2" and 1.125 is rounded to "1,13". Zero stays blank even with three decimals.
    struct Case {
        bool three;
        double quantity;
        const char* cell;
    } const cases[] = {
        {false, 2.5, "2,50"}, {true, 2.5, "2,500"}, {false, 2, "2"}, {true, 0, ""}, {false, 1.125, "1,13"}};
    for (const Case& c : cases) {
        entry_.SetContext({.Kind = SectionCode::kSalesInvoice, .Quantity3 = c.three});
        entry_.SetRows({PositionRow{.Quantity = Units(c.quantity)}});
        EXPECT_EQ(entry_.CellText(0, PositionColumn::kQuantity), c.cell) << c.quantity << " " << c.three;
    }
}

TEST_F(GoodsCompletionTest, ACorrectionsFirstChangeNamesItsReason)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing and get the
        // entry as their argument.
        void (*change)(PositionEntry&);
        const char* reason;
    } const cases[] = {
        {"price", [](PositionEntry& e) { e.SetPrice(Units(80)); }, "Zmiana ceny"},
        {"rate", [](PositionEntry& e) { e.SetVatLabel("23 %"); }, "Zmiana stawki VAT"},
        {"discount", [](PositionEntry& e) { e.SetDiscount(Units(5)); }, "Udzielenie rabatu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(SectionCode::kCorrection);
        // Sets the finished row at once instead of typing it, since typing a price or a rate could
        // already name a reason.
        entry_.SetRows({PositionRow{.Name = "Młotek"_w, .VatLabel = "8 %", .Quantity = Units(1), .Price = Units(100)}});
        entry_.SelectRow(0);
        // A reason once given is not replaced, so the one from the previous case has to go first.
        host_.reason.clear();
        c.change(entry_);
        EXPECT_EQ(host_.reason, c.reason);
        // A later change keeps the reason given.
        entry_.SetPrice(Units(70));
        entry_.SetDiscount(Units(1));
        EXPECT_EQ(host_.reason, c.reason);
    }
    // Changes the program makes give none.
    host_.reason.clear();
    // A counter, so suppressions can nest; each increment needs its decrement. The context is
    // still a correction and the reason is empty, so without it this price change would name
    // "Zmiana ceny".
    ++entry_.State().SuppressCount;
    entry_.SetPrice(Units(60));
    --entry_.State().SuppressCount;
    EXPECT_EQ(host_.reason, "");
}

TEST_F(GoodsCompletionTest, KindAndExtraChoicesComeFromTheCard)
{
    store::TBiggerIniFile& goods = host_.goods;
    goods.WriteString("Montaż"_w, "usluga", "1");
    goods.WriteString("Montaż"_w, "zawzam", "1");
    // An explicit "0" is needed to keep goods out of the total: the hammer's card lacks this key
    // and is added.
    goods.WriteString("Montaż"_w, "dolicz", "0");
    goods.WriteString("Montaż"_w, "lunexa", "1");
    goods.WriteString("Montaż"_w, "promo", "1");
    const GoodsFacts service = ReadGoodsFacts(goods, "Montaż"_w);
    EXPECT_TRUE(service.IsService);
    EXPECT_TRUE(service.AlwaysOrder);
    EXPECT_FALSE(service.AddToTotal);
    EXPECT_EQ(MarketplaceChoiceOf(service), MarketplaceChoice::kPromoted);
    // This card has none of the keys written above, so it shows what a silent card means: goods,
    // added to the total and not sent to the marketplace.
    const GoodsFacts hammer = ReadGoodsFacts(goods, "Młotek"_w);
    EXPECT_FALSE(hammer.IsService);
    EXPECT_TRUE(hammer.AddToTotal);
    EXPECT_EQ(MarketplaceChoiceOf(hammer), MarketplaceChoice::kNotSent);
    // Without stock keeping a card that does not say is a service.
    EXPECT_TRUE(ReadGoodsFacts(goods, "Młotek"_w, {.StockKeeping = false}).IsService);

    Open(SectionCode::kSalesInvoice);
    AddTyped("Montaż"_w);
    entry_.UpdateKindFromGoods();
    EXPECT_EQ(entry_.Rows().back().Kind, PositionKind::kService);
    // Renaming the selected row and asking again must also turn a service back into goods.
    entry_.SetName("Młotek"_w);
    entry_.UpdateKindFromGoods();
    EXPECT_EQ(entry_.Rows().back().Kind, PositionKind::kGoods);
}

}  // namespace
}  // namespace orv::trade
