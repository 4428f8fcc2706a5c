/*
 * Drives the price rules through the widgets of a real positions frame, with a fake host and
 * recorded prompts around it. A test opens a document, completes the goods name, types into price
 * fields and leaves them, then checks the fields, the position entry and the goods' delivery,
 * which have to agree. On invoices the sale price is the row's price; on orders and waste records
 * it is the purchase price, and the later tests cover that difference. Settings and price modes
 * are put in place before the document is opened, the exchange rate after it.
 */
#include "trade/prices/ui/position_prices.h"

#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/memos/memo2.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "positions/fake_positions_host.h"
#include "recording_prompts.h"
#include "stock/stock_test_support.h"
#include "trade/amounts/money_rounding.h"
#include "trade/positions/ui/position_field_handlers.h"
#include "trade/positions/ui/position_stock_controls.h"
#include "trade/positions/ui/positions_frame.h"

#include "qt_test_support.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;
using model::SectionCode;
using orv::test::Settle;
using orv::test::TypeOverAndLeave;
using test::Q;
using test::StockFixture;

// The positions frame of an invoice with its price rules over one goods
// item, "Polka": its delivery sells at 12.50 (named price 1 at 11.00) and
// was bought at 10.00.
class PositionPricesTest : public ::testing::Test {
protected:
    PositionPricesTest()
    {
        auto list = fixture_.NewList("Polka");
        TDostawa* lot = StockFixture::Add(*list, "AA", 5, 12.5, "DOST1");
        lot->SetPrice({.Purchase = true}, Q(10));
        lot->SetPrice({.PriceIndex = 1}, Q(11));
        lot->SetRemarks("Z wystawy");
        fixture_.goods.WriteString("Polka", "vat", "23 %");
        // The list is stored as text, so this has to follow the changes to the lot; a price set
        // later would not reach the stored goods.
        fixture_.goods.WriteString("Polka", "dost", list->GetAsString());
        host_.goods["Polka"] = GoodsFacts{.Exists = true, .Unit = "szt", .VatLabel = "23 %"};
    }

    void Open(SectionCode kind = SectionCode::kSalesInvoice)
    {
        entry_.State().DocumentOpen = true;
        handlers_.SetDocument(kind, modes_);
        // The stock side gives the position its delivery, as in the editor.
        stock_ = std::make_unique<PositionStockControls>(frame_, entry_, handlers_,
                                                         PositionStockServices{.Deliveries = &deliveries_,
                                                                               .Goods = &fixture_.goods});
        // The callback looks stock_ up when it runs, so stock_ must exist before a position is
        // shown; StartNewPosition comes only at the end of Open.
        handlers_.SetEntryShown([this] { stock_->UpdatePositionStock(); });
        prices_ = std::make_unique<PositionPrices>(frame_, entry_, handlers_, rates_,
                                                   PositionPricesServices{.Deliveries = &deliveries_,
                                                                          .Goods = &fixture_.goods,
                                                                          .Settings = &settings_,
                                                                          .Prompts = &prompts_,
                                                                          .Modes = &modes_,
                                                                          .MarkChanged = [this] { ++changes_; }});
        prices_->DocumentOpened();
        frame_.SetGroupShown(PositionGroup::kPurchaseRow, true);
        frame_.resize(1000, 500);
        // Qt reports a widget as visible only when its parents are shown too, so the visibility
        // checks in these tests depend on this call.
        frame_.show();
        handlers_.StartNewPosition();
        Settle();
    }

    // Leaving the field is part of typing here, because the derivations under test run on leaving,
    // not on each key.
    static void Type(QWidget* field, const char* text) { TypeOverAndLeave(field, QString::fromUtf8(text)); }

    bool Warns() const { return frame_.findChild<QLabel*>("lbInfoMarza")->isVisible(); }
    Currency DeliveryPrice(PriceAsked asked)
    {
        return deliveries_.Working().Get("Polka", true)->FindById("AA")->GetPrice(asked);
    }
    // The delivery the selected position prices: an order's new one while
    // it names none.
    Currency PositionDeliveryPrice(PriceAsked asked)
    {
        // An empty id or one that is not in the list leads to the list's template, which stands
        // for the delivery still to come. DeliveryPrice, in contrast, reads the existing delivery
        // AA.
        TDostawyLista* lots = deliveries_.Working().Get("Polka", true);
        const std::string id = PositionLotId(entry_.Entry(), entry_.Context().Kind == SectionCode::kOrder);
        TDostawa* lot = id.empty() ? nullptr : lots->FindById(id);
        return (lot ? *lot : lots->Template()).GetPrice(asked);
    }

    StockFixture fixture_;
    store::TTextIniFile settings_{""};
    TDostawyUtils deliveries_{fixture_.sources, fixture_.rules, nullptr, &fixture_.random};
    VatRateList rates_;
    PriceModes modes_{};
    orv::test::RecordingPrompts prompts_;
    test::FakePositionsHost host_;
    // The order of declaration matters from here on: the entry refers to rates_ and host_, the
    // handlers to the frame and the entry, and stock_ and prices_ to those. Being declared later,
    // these two are destroyed before the objects they use.
    PositionEntry entry_{rates_, host_};
    TPozycje frame_;
    PositionFieldHandlers handlers_{frame_, entry_, rates_};
    std::unique_ptr<PositionStockControls> stock_;
    std::unique_ptr<PositionPrices> prices_;
    int changes_ = 0;
};

TEST_F(PositionPricesTest, GoodsCompletionLoadsTheDeliverysPricesAndTheMargin)
{
    Open();
    Type(frame_.cbNazwa(), "Polka");
    EXPECT_EQ(frame_.edSprzedaz()->Value(), Q(12.5));
    EXPECT_EQ(entry_.Entry().Price, Q(12.5));
    EXPECT_EQ(frame_.edZakup()->Value(), Q(10));
    // (12.50 - 10.00) / 10.00 is 25 %. The kept margin is exact, while the field shows it rounded
    // to a whole percent, so the two can differ in other tests.
    EXPECT_EQ(prices_->KeptMargin(), Q(25));
    EXPECT_EQ(frame_.edMarza()->Value(), Q(25));
    EXPECT_FALSE(Warns());
}

TEST_F(PositionPricesTest, ATypedPurchasePriceAndMarginDeriveTheSalePriceAndTheDeliveryKeepsThem)
{
    Open();
    Type(frame_.cbNazwa(), "Polka");
    Type(frame_.edZakup(), "100");
    // The kept margin (25 %) derives 125.00 on leaving the purchase price.
    EXPECT_EQ(frame_.edSprzedaz()->Value(), Q(125));
    // The new margin applies to the purchase price typed before, not to the delivery's old one:
    // 100 × 1.30 = 130.
    Type(frame_.edMarza(), "30");
    EXPECT_EQ(frame_.edSprzedaz()->Value(), Q(130));
    EXPECT_EQ(entry_.Entry().Price, Q(130));
    EXPECT_EQ(entry_.Entry().BasePrice, Q(130));
    EXPECT_TRUE(entry_.Entry().PriceCurrent);
    // The goods' delivery takes both prices.
    EXPECT_EQ(DeliveryPrice({}), Q(130));
    EXPECT_EQ(DeliveryPrice({.Purchase = true}), Q(100));
    EXPECT_GT(changes_, 0);
}

TEST_F(PositionPricesTest, LeavingTheMarginAfterOnlyEnteringItLeavesTheSalePrice)
{
    // A derived price would end in 9,99.
    settings_.WriteString("zaokr", "1",
                          "1000,00\x95"
                          "9,99\x95"
                          "2");
    Open();
    Type(frame_.cbNazwa(), "Polka");
    // The typed 12,99 takes no ending, though the rule reaches it. The exact margin is 2.99 / 10 =
    // 29.9 %. Deriving from it, or from the 30 shown, would end in 19.99, so an unwanted
    // derivation cannot go unnoticed below.
    Type(frame_.edSprzedaz(), "12,99");
    ASSERT_EQ(prices_->KeptMargin(), Q(29.9));
    // The field shows 30; leaving it untouched keeps 12.99.
    frame_.edMarza()->setFocus();
    // Focus has to arrive before Tab is sent, so that the field is really entered and left with no
    // text typed.
    Settle();
    QTest::keyClick(frame_.edMarza(), Qt::Key_Tab);
    Settle();
    EXPECT_EQ(frame_.edSprzedaz()->Value(), Q(12.99));
}

TEST_F(PositionPricesTest, ASalePriceBelowThePurchasePriceWarnsAndTheWarningGoesWithAMargin)
{
    Open();
    Type(frame_.cbNazwa(), "Polka");
    Type(frame_.edSprzedaz(), "9,50");
    EXPECT_EQ(prices_->KeptMargin(), Q(-5));
    EXPECT_TRUE(Warns());
    Type(frame_.edSprzedaz(), "10,05");
    // 0.5 % rounds to 0: still no margin.
    EXPECT_TRUE(Warns());
    // 0.7 % rounds to 1, the first whole percent that does not warn.
    Type(frame_.edSprzedaz(), "10,07");
    EXPECT_FALSE(Warns());
}

TEST_F(PositionPricesTest, PriceEndingsApplyAndAnUnreadableRuleIsReportedOnceWhileTheOthersApply)
{
    settings_.WriteString("zaokr", "1",
                          "1.000,00\x95"
                          "9,99\x95"
                          "2");
    settings_.WriteString("zaokr", "2",
                          "100,00\x95"
                          "9\x95"
                          "x");
    Open();
    Type(frame_.cbNazwa(), "Polka");
    // The kept 25 % gives 125, which the readable rule turns into 129.99. A margin of 20 then
    // gives 120 and the same 129.99, and a margin of 40 gives 140 and so 149.99.
    Type(frame_.edZakup(), "100");
    EXPECT_EQ(frame_.edSprzedaz()->Value(), Q(129.99));
    Type(frame_.edMarza(), "20");
    EXPECT_EQ(frame_.edSprzedaz()->Value(), Q(129.99));
    Type(frame_.edMarza(), "40");
    EXPECT_EQ(frame_.edSprzedaz()->Value(), Q(149.99));
    // Three derivations have run by now, yet there is one prompt: the unreadable rule is not
    // reported again each time a price is derived.
    ASSERT_EQ(prompts_.shown.size(), 1u);
    EXPECT_NE(prompts_.shown[0].Text.find("tryb „x”"_w), std::string::npos);
}

TEST_F(PositionPricesTest, WithSprzzmzakLeavingTheSalePriceDerivesThePurchasePrice)
{
    settings_.WriteBool("towary", "sprzzmzak", true);
    Open();
    Type(frame_.cbNazwa(), "Polka");
    // With the setting on, the margin is the fixed part and the purchase price follows: 15 / 1.25
    // = 12. Without it the purchase price would stay at 10 and the margin would change, as the
    // warning test shows.
    Type(frame_.edSprzedaz(), "15");
    // The kept margin of 25 % gives 12.00; the margin stays 25.
    EXPECT_EQ(frame_.edZakup()->Value(), Q(12));
    EXPECT_EQ(prices_->KeptMargin(), Q(25));
}

TEST_F(PositionPricesTest, SeveralPricesShowTheirNamesAndTheChosenNamePricesTheRow)
{
    // This literal needs no split after the 0x95 byte, since H is not a hex digit and so ends the
    // escape.
    settings_.WriteString("towary", "cen", "Detal\x95Hurt");
    Open();
    EXPECT_TRUE(frame_.cbCena()->isVisible());
    ASSERT_EQ(frame_.cbCena()->count(), 2);
    EXPECT_EQ(controls::FromQString(frame_.cbCena()->itemText(1)), "Hurt");
    Type(frame_.cbNazwa(), "Polka");
    // The position becomes a row and is selected again, so that the choice of name has a stored
    // row to reprice, not just the entry being typed.
    handlers_.Add();
    handlers_.ShowRows();
    entry_.SelectRow(0);
    handlers_.LoadFields();
    frame_.cbCena()->setCurrentIndex(1);
    // The test raises the signal itself after moving the index. Name 1 then picks the delivery's
    // price of 11.00 for the entry, the row and the field alike.
    emit frame_.cbCena()->changed();
    EXPECT_EQ(entry_.Entry().PriceName, 1);
    EXPECT_EQ(entry_.Rows()[0].Price, Q(11));
    EXPECT_EQ(frame_.edSprzedaz()->Value(), Q(11));
}

TEST_F(PositionPricesTest, TheDeliverysOwnRemarksShowWithThePositionAndTypedOnesAreKeptThere)
{
    Open();
    Type(frame_.cbNazwa(), "Polka");
    EXPECT_EQ(frame_.cbMojeUwagi()->Text(), "Z wystawy");
    frame_.cbMojeUwagi()->SetWindowText("  Rysa na blacie ");
    // The text arrives without the spaces around it, and without the field being left: setting it
    // is enough.
    EXPECT_EQ(deliveries_.Working().Get("Polka", true)->FindById("AA")->MojeUwagi, "Rysa na blacie");
}

TEST_F(PositionPricesTest, AMarginBeyondAnAmountsRangeIsToldAndTheSalePriceStays)
{
    Open();
    Type(frame_.cbNazwa(), "Polka");
    Type(frame_.edZakup(), "1000000");
    // Taken after the purchase price is typed, because that already derives a new sale price from
    // the kept margin.
    const Currency before = frame_.edSprzedaz()->Value();
    // The sale price would be 1000000 × (1 + 9000000000), about 9 followed by 15 zeros, which is
    // more than an amount can hold. The derivation has to give up with a message and not store a
    // wrapped number.
    Type(frame_.edMarza(), "900000000000");
    EXPECT_EQ(frame_.edSprzedaz()->Value(), before);
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_NE(prompts_.shown.back().Text.find("Kwota jest zbyt duża"_w), std::string::npos);
}

TEST_F(PositionPricesTest, AnExportInvoiceAtZeroPercentDerivesWithTheGoodsOwnRate)
{
    // Gross purchase prices: 123,00 is 100,00 net at the goods' 23 %, not
    // at the invoice's 0 %.
    modes_.PurchasePricesNet = false;
    Open(SectionCode::kExportInvoice);
    Type(frame_.cbNazwa(), "Polka");
    // Makes sure that the position really carries the invoice's rate; otherwise the result below
    // would not show which rate was used.
    ASSERT_EQ(entry_.Entry().VatLabel, "0 %");
    Type(frame_.edZakup(), "123");
    Type(frame_.edMarza(), "10");
    // 123 / 1.23 = 100, and 100 × 1.10 = 110. At the position's 0 % the result would have been
    // 135.30.
    EXPECT_EQ(frame_.edSprzedaz()->Value(), Q(110));
    // The way back uses the goods' rate too: 110 against 100 net gives the 10 % that was typed.
    EXPECT_EQ(prices_->ComputeMargin(false), Q(10));
}

TEST_F(PositionPricesTest, OneNameHidesTheChoice)
{
    settings_.WriteString("towary", "cen", "Detal");
    Open();
    EXPECT_FALSE(frame_.cbCena()->isVisible());
}

// ---- Orders and waste records: the purchase price is the row's price -------

// The open document's exchange rate, as the currency choice sets it.
void SetRate(PositionEntry& entry, double rate)
{
    // A copy is changed and handed back whole, which keeps the rest of the context. It has to come
    // after Open, which sets up the document, and before prices are typed or shown.
    PositionsContext context = entry.Context();
    context.CurrencyRate = Q(rate);
    entry.SetContext(context);
}

struct TypedPurchaseCase {
    const char* Name;
    SectionCode Kind;
    double Rate;
    const char* Purchase;
    // Typed after the purchase price; none: the kept margin (25 %) derives.
    const char* Margin;
    // The three results are in different currencies: the sale price and the row's base price in
    // złoty, the row's price in the document's currency. They can be told apart only in the case
    // with the rate 4.
    double Sale;
    double RowPrice;
    double RowBase;
};

class PurchasePricedTest : public PositionPricesTest, public ::testing::WithParamInterface<TypedPurchaseCase> {};

TEST_P(PurchasePricedTest, ATypedPurchasePriceIsTheRowsPriceAndDerivesTheSalePriceInZloty)
{
    const TypedPurchaseCase& c = GetParam();
    Open(c.Kind);
    SetRate(entry_, c.Rate);
    EXPECT_TRUE(frame_.edZakup()->isEnabled());
    EXPECT_TRUE(frame_.edZakup()->toolTip().isEmpty());
    Type(frame_.cbNazwa(), "Polka");
    Type(frame_.edZakup(), c.Purchase);
    if (c.Margin)
        Type(frame_.edMarza(), c.Margin);
    EXPECT_EQ(frame_.edSprzedaz()->Value(), Q(c.Sale));
    EXPECT_EQ(entry_.Entry().Price, Q(c.RowPrice));
    EXPECT_EQ(entry_.Entry().BasePrice, Q(c.RowBase));
    EXPECT_TRUE(entry_.Entry().PriceCurrent);
    // The sale price does not write the row.
    Type(frame_.edSprzedaz(), "70");
    // On an invoice typing a sale price sets the row's price; here the row must still hold the
    // purchase price.
    EXPECT_EQ(entry_.Entry().Price, Q(c.RowPrice));
    // The goods' delivery keeps both prices in złoty.
    EXPECT_EQ(PositionDeliveryPrice({}), Q(70));
    EXPECT_EQ(PositionDeliveryPrice({.Purchase = true}), Q(c.RowBase));
    // The margin compares the two złoty amounts. For the order in euro that is (70 - 40) × 100 /
    // 40 = 75 %; using the row's price of 10 would mix currencies and give 600 %.
    EXPECT_EQ(prices_->ComputeMargin(false), MulDivKept(Q(70) - Q(c.RowBase), Q(100), Q(c.RowBase)));
}

// Where no margin is typed, the 25 % kept from completing the goods still applies: 8 × 1.25 = 10.
INSTANTIATE_TEST_SUITE_P(Kinds, PurchasePricedTest,
                         ::testing::Values(
                             // 10.00 in the order is 40.00 zł; at 50 % the goods sell at 60.00 zł.
                             TypedPurchaseCase{"OrderInEuro", SectionCode::kOrder, 4, "10", "50", 60, 10, 40},
                             TypedPurchaseCase{"OrderInZloty", SectionCode::kOrder, 1, "8", nullptr, 10, 8, 8},
                             // Waste records are kept in złoty.
                             TypedPurchaseCase{"Waste", SectionCode::kWaste, 1, "8", nullptr, 10, 8, 8}),
                         [](const ::testing::TestParamInfo<TypedPurchaseCase>& info) {
                             return std::string(info.param.Name);
                         });

struct SavedRowCase {
    const char* Name;
    bool Current;
    double Shown;
};

class SavedOrderRowTest : public PositionPricesTest, public ::testing::WithParamInterface<SavedRowCase> {};

// A saved order row at the rate 4: its price 9.00, its base price 40.00 zł.
TEST_P(SavedOrderRowTest, SelectingTheRowShowsItsPurchasePriceAndTheGoodsSalePrice)
{
    const SavedRowCase& c = GetParam();
    Open(SectionCode::kOrder);
    SetRate(entry_, 4);
    // The row's price of 9 differs on purpose from its base price at the rate, 40 / 4 = 10, so the
    // purchase field reveals which of the two was shown.
    PositionRow row{.Name = "Polka", .Unit = "szt", .VatLabel = "23 %", .Quantity = Q(1), .Price = Q(9)};
    row.BasePrice = Q(40);
    row.PriceCurrent = c.Current;
    entry_.SetRows({row});
    handlers_.ShowRows();
    entry_.SelectRow(0);
    handlers_.LoadFields();
    EXPECT_EQ(frame_.edZakup()->Value(), Q(c.Shown));
    EXPECT_EQ(frame_.edSprzedaz()->Value(), Q(12.5));
    // Selecting does not reprice the row.
    EXPECT_EQ(entry_.Rows()[0].Price, Q(9));
    // (12.50 - 40) / 40 is -68.75 %. The base price counts in both cases, even where the field
    // shows the row's own 9.
    EXPECT_EQ(prices_->ComputeMargin(false), Q(-68.75));
    // Only a current price becomes the goods' purchase price (of the new
    // delivery the order brings).
    EXPECT_EQ(PositionDeliveryPrice({.Purchase = true}) == Q(40), c.Current);
    // The existing delivery keeps its own purchase price in either case.
    EXPECT_EQ(DeliveryPrice({.Purchase = true}), Q(10));
}

INSTANTIATE_TEST_SUITE_P(Rows, SavedOrderRowTest,
                         ::testing::Values(
                             // Not the goods' current price: the row's own price.
                             SavedRowCase{"Own", false, 9},
                             // Current: its base price in the order's currency.
                             SavedRowCase{"Current", true, 10}),
                         [](const ::testing::TestParamInfo<SavedRowCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(PositionPricesTest, PurchasesKeepTheirPurchaseRowDisabledWithATooltip)
{
    Open(SectionCode::kPurchase);
    // Orders and waste records, tested above, leave this field enabled without a tooltip; a
    // purchase locks it and has to tell the user something about it.
    EXPECT_FALSE(frame_.edZakup()->isEnabled());
    EXPECT_FALSE(frame_.edZakup()->toolTip().isEmpty());
}

}  // namespace
}  // namespace orv::trade::ui
