/*
 * Tests how the rows of an estimate's sections get their deliveries and the prices that follow
 * from them. AssignSectionLots picks deliveries for the rows, writes the packed records to the
 * rows and to the section, and reserves the quantities in the view set, so later rows see what
 * earlier ones took. Those records then decide which delivery's price RenewRowsFromLots divides by
 * the currency rate. The conversion tests at the end use no deliveries: they recompute prices from
 * the base price when the rate changes.
 */
#include "trade/estimates/section_lots.h"

#include "composites/composites_test_support.h"
#include "stock/stock_test_support.h"
#include "trade/amounts/money_rounding.h"
#include "trade/amounts/position_amounts.h"
#include "trade/amounts/vat_rates.h"
#include "trade/estimates/estimate_reading.h"
#include "trade/estimates/estimate_sections.h"
#include "trade/stock/used_deliveries.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using test::Q;
using test::StockFixture;

const VatRateList kRates;

// Builds a row without a UsedLots record, which AssignSectionLots takes for one still to be
// served. An empty lotKey means that the row asks for no delivery of its own.
PositionRow Row(std::string name, double quantity, std::string lotKey = {})
{
    PositionRow row;
    row.Name = std::move(name);
    row.Quantity = Q(quantity);
    row.VatLabel = "23 %";
    row.LotId = std::move(lotKey);
    return row;
}

// The entries of a packed record as "id:quantity" joined by spaces.
std::string Entries(const std::string& packed)
{
    TUzyteDostawy record;
    record.SetAsString(packed);
    std::string text;
    // Raw() counts ten-thousandths, so a quantity of 5 is 50000 and prints as 5. The integer
    // division drops fractions: 2.5 would print as 2, so use whole quantities with this helper.
    for (int i = 0; i < record.Count(); ++i)
        text += (i ? " " : "") + record.GetEntryId(i) + ":" + std::to_string(record.GetEntryQuantity(i).Raw() / 10000);
    return text;
}

// ---- The first deliveries of a section ----------------------------------------

// Cegła has three deliveries, AA, BB and CC, with the stock each case
// gives (warehouse 0), and the view set holds the list.
class SectionLots : public ::testing::Test {
protected:
    SectionLots() : view_(stock_.SetupWith()) {}

    TDostawyLista& Bricks(double aa, double bb, double cc)
    {
        // The literal is split after \xB3 because a hex escape takes in the hex digits that follow
        // it, and the letter a is one of them. The byte B3 is ł in Windows-1250.
        TDostawyLista& lots = *view_.Get("Ceg\xB3"
                                         "a",
                                         true);
        StockFixture::Add(lots, "AA", aa, 10);
        StockFixture::Add(lots, "BB", bb, 12.5);
        StockFixture::Add(lots, "CC", cc, 14);
        return lots;
    }
    // Without an argument Renew stays unset. With one, it appends a copy of the rows as they stand
    // during the call, so a test sees both how often a renewal ran and what it was given. The
    // lambda keeps the pointer, so the vector must outlive the links.
    SectionLotLinks Links(std::vector<std::vector<PositionRow>>* renewed = nullptr)
    {
        SectionLotLinks links{.View = &view_, .Date = 0};
        if (renewed)
            links.Renew = [renewed](std::vector<PositionRow>& rows) { renewed->push_back(rows); };
        return links;
    }

    // The stock has to be declared before the view set, which is built from it: members are
    // constructed in the order of declaration and destroyed in reverse.
    StockFixture stock_;
    TDostawyListaLista view_;
    TGrupyLista sections_;
};

// A negative Aa leaves the list without deliveries, and Bb and Cc are then ignored. Zero is a
// different case: the delivery exists but has nothing in stock.
struct FirstLotCase {
    const char* Name;
    double Aa, Bb, Cc;
    const char* Key;
    const char* Expected;  // "" for none
};

class FirstLot : public ::testing::TestWithParam<FirstLotCase> {};

TEST_P(FirstLot, PrefersTheKeyWithStockThenAnyStockThenTheKey)
{
    const FirstLotCase& c = GetParam();
    StockFixture stock;
    std::unique_ptr<TDostawyLista> lots = stock.NewList();
    if (c.Aa >= 0) {
        StockFixture::Add(*lots, "AA", c.Aa);
        StockFixture::Add(*lots, "BB", c.Bb);
        StockFixture::Add(*lots, "CC", c.Cc);
    }
    // The result is null for a list without deliveries, which the comparison below turns into the
    // empty string.
    const TDostawa* found = FirstSectionLot(*lots, c.Key);
    EXPECT_EQ(found ? found->Id : std::string(), c.Expected);
}

// A template's content keeps the row's whole record as its key.
std::string PackedKey(const char* id)
{
    // The entry has a fixed quantity of 2 in warehouse 0, whatever row the record is put on, which
    // is why a row of 3 further down still shows AA:2.
    TUzyteDostawy record;
    record.AddQuantity(id, 0, Q(2));
    return record.GetAsString();
}

// Kept at namespace scope because FirstLotCase stores the bare pointer from c_str(): the string
// must live until the parameterized tests have run.
const std::string kPackedCc = PackedKey("CC");

// With 5 everywhere AA would be the first in stock, so CC in the first and last case shows that
// the key was read, once as a plain id and once out of a packed record. A key that matches no
// delivery counts as no key: for ZZ the first with stock is BB with 4.
INSTANTIATE_TEST_SUITE_P(Cases, FirstLot,
                         ::testing::Values(FirstLotCase{"KeyWithStock", 5, 5, 5, "CC", "CC"},
                                           FirstLotCase{"KeySoldOutFirstWithStock", 0, 3, 0, "CC", "BB"},
                                           FirstLotCase{"NoKeyFirstWithStock", 0, 0, 2, "", "CC"},
                                           FirstLotCase{"NothingInStockTheKey", 0, 0, 0, "BB", "BB"},
                                           FirstLotCase{"NothingInStockNoKeyTheFirst", 0, 0, 0, "", "AA"},
                                           FirstLotCase{"UnknownKeyFirstWithStock", 0, 4, 0, "ZZ", "BB"},
                                           FirstLotCase{"AnEmptyListNone", -1, 0, 0, "", ""},
                                           FirstLotCase{"PackedRecordKey", 5, 5, 5, kPackedCc.c_str(), "CC"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SectionLots, ATemplateSectionTakesStockInOrderAndReservesItInTheView)
{
    TDostawyLista& lots = Bricks(0, 5, 10);
    TGrupa& section = *sections_.AddSection("Materia\xB3y");
    // Its own delivery AA is sold out: BB gives its 5, then the second
    // row of the goods finds BB reserved and starts on CC.
    section.Rows = {Row("Ceg\xB3"
                        "a",
                        5, "AA"),
                    Row("", 1),
                    Row("Ceg\xB3"
                        "a",
                        2)};
    std::vector<std::vector<PositionRow>> renewed;
    TGrupyUtils::AssignSectionLots(sections_, true, Links(&renewed));

    EXPECT_EQ(Entries(section.Rows[0].UsedLots), "BB:5");
    EXPECT_EQ(Entries(section.Rows[2].UsedLots), "CC:2");
    // The row without a name has a record, without entries.
    ASSERT_EQ(section.UsedLots.Count(), 3);
    // The empty record holds the place of row 1, so that item i of UsedLots still belongs to row
    // i.
    EXPECT_EQ(section.UsedLots.GetItem(1)->Count(), 0);
    EXPECT_EQ(section.UsedLots.GetItem(2)->GetAsString(), section.Rows[2].UsedLots);
    // With true, GetQuantity gives what is reserved and not what is left: CC had 10 and gave 2,
    // and the value is 2, not 8.
    EXPECT_EQ(lots.FindById("BB")->GetQuantity(0, true), Q(5));
    EXPECT_EQ(lots.FindById("CC")->GetQuantity(0, true), Q(2));
    EXPECT_EQ(lots.FindById("AA")->GetQuantity(0, true), Q(0));
    EXPECT_TRUE(section.LotsMarked);
    // The renewal saw the rows with their records.
    ASSERT_EQ(renewed.size(), 1u);
    EXPECT_EQ(renewed[0][0].UsedLots, section.Rows[0].UsedLots);
}

TEST_F(SectionLots, ASectionWithRecordsIsLeftAloneAndOnlyTheOtherIsGivenLots)
{
    TDostawyLista& lots = Bricks(0, 5, 0);
    TGrupa& stored = *sections_.AddSection("Zapisana");
    stored.Rows = {Row("Ceg\xB3"
                       "a",
                       3)};
    // The record says 2 from AA while the row asks for 3 and AA has no stock, so picking
    // deliveries again for this row would show up in the checks.
    stored.Rows[0].UsedLots = PackedKey("AA");
    stored.UsedLots.AddNew()->SetAsString(stored.Rows[0].UsedLots);
    TGrupa& fresh = *sections_.AddSection("Nowa");
    fresh.Rows = {Row("Ceg\xB3"
                      "a",
                      1)};
    std::vector<std::vector<PositionRow>> renewed;
    // Switching sections does not mark.
    TGrupyUtils::AssignSectionLots(sections_, false, Links(&renewed));

    EXPECT_EQ(Entries(stored.Rows[0].UsedLots), "AA:2");
    EXPECT_EQ(stored.UsedLots.Count(), 1);
    EXPECT_EQ(Entries(fresh.Rows[0].UsedLots), "BB:1");
    EXPECT_EQ(lots.FindById("BB")->GetQuantity(0, true), Q(1));
    // A record that is kept is not reserved in the view: AA stays at 0 although the stored section
    // uses 2 of it.
    EXPECT_EQ(lots.FindById("AA")->GetQuantity(0, true), Q(0));
    ASSERT_EQ(renewed.size(), 1u);
    EXPECT_EQ(renewed[0][0].Quantity, Q(1));
    EXPECT_FALSE(fresh.LotsMarked);

    // A second pass finds records everywhere: nothing is taken twice.
    TGrupyUtils::AssignSectionLots(sections_, false, Links(&renewed));
    EXPECT_EQ(lots.FindById("BB")->GetQuantity(0, true), Q(1));
    EXPECT_EQ(renewed.size(), 1u);
}

// A stored estimate read back: its first section was written with its
// deliveries, the second without ("uz" stops after the first).
class StoredSectionLots : public SectionLots, public test::CompositeFixture {};

TEST_F(StoredSectionLots, OnlyTheSectionReadWithoutDeliveriesTakesFirstOnes)
{
    const std::string brick = "Ceg\xB3"
                              "a";
    TDostawyLista& lots = Bricks(0, 5, 10);
    Goods(brick);
    const VatRateList rates;
    TGrupyLista sections(rates.LabelsWithComponents());
    sections.AddSection("Materia\xB3y");
    sections.AddSection("Robocizna");
    const auto components = [&](double quantity) {
        TSkladnikiLista list(sections.Labels());
        TSkladnik* item = list.AddComponent();
        item->Name = brick;
        item->Quantity = Q(quantity);
        item->Price = Q(2.5);
        item->VatRate = rates.IndexOf("23 %");
        return list.SaveToString(ComponentForm::kDocument);
    };
    TUzyteDostawyLista stored;
    stored.AddNew()->AddQuantity("AA", 0, Q(3));
    // The byte 98 hex separates the contents of the two sections, 3 bricks in the first and 2 in
    // the second. UsedDeliveries holds a single record, so the second section is read without one.
    const EstimatePositionTexts texts{.Positions = components(3) + "\x98" + components(2),
                                      .UsedDeliveries = stored.GetAsString()};
    FillEstimateSections(utils, sections, texts, {});
    // AssignSectionLots works on Rows, so the rows are taken from the grid first, and the records
    // that were read come along with them.
    for (int i = 0; i < sections.Count(); ++i)
        sections.GetItem(i)->Rows = RowsOfSectionGrid(*sections.GetItem(i));
    TGrupyUtils::AssignSectionLots(sections, true, Links());

    const TGrupa& first = *sections.GetItem(0);
    const TGrupa& second = *sections.GetItem(1);
    ASSERT_EQ(first.Rows.size(), 1u);
    ASSERT_EQ(second.Rows.size(), 1u);
    EXPECT_EQ(Entries(first.Rows[0].UsedLots), "AA:3");
    // Marking was asked for, but a section that already has its records is skipped and keeps
    // LotsMarked off.
    EXPECT_FALSE(first.LotsMarked);
    EXPECT_EQ(Entries(second.Rows[0].UsedLots), "BB:2");
    EXPECT_TRUE(second.LotsMarked);
    EXPECT_EQ(lots.FindById("AA")->GetQuantity(0, true), Q(0));
    EXPECT_EQ(lots.FindById("BB")->GetQuantity(0, true), Q(2));
}

// ---- Prices from the deliveries used ------------------------------------------

TEST_F(SectionLots, RowsTakeThePriceOfTheDeliveryTheyUseOverTheRate)
{
    StockFixture working;
    TDostawyListaLista set(working.SetupWith());
    TDostawyLista& lots = *set.Get("Ceg\xB3"
                                   "a",
                                   true);
    // The template's 9 differs from AA's 10, so 4.5 in the second row can come only from the
    // template: the first delivery would give 5.
    lots.Template().SetPrice({}, Q(9));
    StockFixture::Add(lots, "AA", 5, 10);
    StockFixture::Add(lots, "BB", 5, 12.5);
    std::vector<PositionRow> rows = {Row("Ceg\xB3"
                                         "a",
                                         2),
                                     Row("Ceg\xB3"
                                         "a",
                                         1),
                                     Row("Pustak", 1)};
    rows[0].UsedLots = PackedKey("BB");
    // No record: the template delivery's price.
    rows[1].Price = Q(1);
    // No price anywhere: left as it is.
    rows[2].Price = Q(7);
    rows[2].PriceCurrent = false;
    const PriceCalculation calculation{.PriceIsNet = true, .NetCalculation = true};
    // Rate 2 halves the zloty prices: BB's 12.5 becomes 6.25 while BasePrice keeps 12.5. Two
    // pieces at 6.25 then give a net of 12.5, which equals the base price only because quantity
    // and rate are both 2.
    SectionRenewal renewal{.Deliveries = &set, .Rates = &kRates, .Rate = Q(2)};
    renewal.VatLabel = [](const std::string&) { return std::string("8 %"); };
    renewal.Recalculate = [calculation](PositionRow& row) {
        row.Amounts =
            CalcPositionAmountsByRate(kRates, {.Price = row.Price, .Quantity = row.Quantity, .Discount = row.Discount},
                                      row.VatLabel, calculation);
    };
    EXPECT_TRUE(RenewRowsFromLots(rows, renewal));

    EXPECT_EQ(rows[0].Price, Q(6.25));
    EXPECT_EQ(rows[0].BasePrice, Q(12.5));
    EXPECT_EQ(rows[0].VatLabel, "8 %");
    EXPECT_EQ(rows[0].Amounts.Net, Q(12.5));
    EXPECT_TRUE(rows[0].PriceCurrent && rows[0].VatCurrent);
    EXPECT_EQ(rows[1].Price, Q(4.5));
    EXPECT_EQ(rows[2].Price, Q(7));
    EXPECT_FALSE(rows[2].PriceCurrent);
}

// ---- Prices of a section out of sight after a new rate ------------------------

struct ConversionCase {
    const char* Name;
    double Base;  // < 0: none
    double Price;
    // Rates are zloty for one unit of the currency, and 1 stands for zloty itself, so going from 1
    // to 4 turns 100 into 25.
    double Previous, Rate;
    int Level;
    double Expected;
};

class SectionConversionTest : public ::testing::TestWithParam<ConversionCase> {};

// A row with a base price gets the base divided by the new rate, and its present price plays no
// part. Without one the zloty price is first worked back: 25 at the old rate of 4 is 100, and 100
// at rate 5 gives 20.
TEST_P(SectionConversionTest, PricesFollowTheRateFromTheirZlotyBase)
{
    const ConversionCase& c = GetParam();
    TGrupyLista sections;
    TGrupa& section = *sections.AddSection("Materia\xB3y");
    PositionRow row = Row("Ceg\xB3"
                          "a",
                          2);
    row.Price = Q(c.Price);
    row.BasePrice = c.Base < 0 ? Currency::NoData() : Q(c.Base);
    row.PriceLevel = c.Level;
    section.Rows = {row};
    // Level 1 adds 10 %.
    PriceLevelTable table;
    // The percents are reductions, so -10 raises the price: 100 / 4 is 25, and level 1 makes it
    // 27.5. Level 0 leaves the price as it is.
    table.Percents = {Currency{}, Q(-10)};
    table.Names = util::TStringList{"", "Hurt"};
    const SectionConversion conversion{.PreviousRate = Q(c.Previous),
                                       .Rate = Q(c.Rate),
                                       .Levels = {.Table = &table,
                                                  .Scope = {.Kind = model::SectionCode::kCostEstimate}}};
    SectionPricing pricing;
    pricing.Recalculate = [](PositionRow& r) { r.Amounts.Net = MultiplyRounded(r.Price, r.Quantity); };
    TGrupyUtils::ConvertSectionPrices(sections, 0, conversion, pricing);
    EXPECT_EQ(section.Rows[0].Price, Q(c.Expected));
    EXPECT_EQ(section.Rows[0].Amounts.Net, MultiplyRounded(Q(c.Expected), Q(2)));
}

INSTANTIATE_TEST_SUITE_P(Cases, SectionConversionTest,
                         ::testing::Values(ConversionCase{"BaseOverTheRate", 100, 100, 1, 4, 0, 25},
                                           ConversionCase{"BackToZloty", 100, 25, 4, 1, 0, 100},
                                           ConversionCase{"RoundedHalfUp", 10, 10, 1, 3, 0, 3.33},
                                           ConversionCase{"NoBaseThePriceAtThePreviousRate", -1, 25, 4, 5, 0, 20},
                                           ConversionCase{"WithTheRowsLevel", 100, 100, 1, 4, 1, 27.5}),
                         [](const auto& info) { return std::string(info.param.Name); });

// With no sum goods named, the first row below the link is the sum line. Its name is cleared while
// Recalculate runs and put back afterwards, so the callback records an empty string though the row
// ends as Robocizna. Its price is converted all the same: 80 / 4 is 20.
TEST(SectionConversion, TheSumLineIsComputedWithoutItsGoodsButKeepsItsName)
{
    TGrupyLista sections;
    TGrupa& above = *sections.AddSection("Materia\xB3y");
    above.SumToNext = true;
    above.SumPercent = Q(100);
    TGrupa& below = *sections.AddSection("Robocizna");
    below.Rows = {Row("Robocizna", 1), Row("Transport", 1)};
    below.Rows[0].BasePrice = Q(80);
    below.Rows[1].BasePrice = Q(40);
    std::vector<std::string> computedFor;
    SectionPricing pricing;
    pricing.Recalculate = [&computedFor](PositionRow& r) { computedFor.push_back(r.Name); };
    TGrupyUtils::ConvertSectionPrices(sections, 1, {.PreviousRate = Q(1), .Rate = Q(4)}, pricing);

    EXPECT_EQ(computedFor, (std::vector<std::string>{"", "Transport"}));
    EXPECT_EQ(below.Rows[0].Name, "Robocizna");
    EXPECT_EQ(below.Rows[0].Price, Q(20));
    EXPECT_EQ(below.Rows[1].Price, Q(10));
}

TEST(SectionConversion, TheSameRateOrNoRateChangesNothing)
{
    TGrupyLista sections;
    TGrupa& section = *sections.AddSection("Materia\xB3y");
    section.Rows = {Row("Ceg\xB3"
                        "a",
                        1)};
    section.Rows[0].Price = Q(7);
    section.Rows[0].BasePrice = Q(100);
    SectionPricing pricing;
    // Base 100 at rate 4 would give 25, so a price that stays 7 shows that the row was not
    // converted. Rate 0 has to be turned away because the base price is divided by the rate.
    for (const double rate : {4.0, 0.0}) {
        TGrupyUtils::ConvertSectionPrices(sections, 0, {.PreviousRate = Q(4), .Rate = Q(rate)}, pricing);
        EXPECT_EQ(section.Rows[0].Price, Q(7)) << rate;
    }
}

}  // namespace
}  // namespace orv::trade
