/*
 * Tests how the total of one section is carried into a row of the section below it, the sum line.
 * Pricing supplies the callbacks for totals, amounts and the normal price, Fill and Link set up
 * the sections and their links, and RecalcSectionSums works from the top down, so a price set in
 * one section counts in the total passed to the next. The last test leaves sums aside and sends
 * rows through a section's grid and back.
 */
#include "trade/amounts/vat_rates.h"
#include "trade/estimates/computed_goods.h"
#include "trade/estimates/estimate_sections.h"
#include "trade/positions/document_positions.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

Currency C(double value) { return Currency::FromDouble(value); }

const VatRateList kRates;

// Price and BasePrice start equal. A sum line overwrites Price alone, so BasePrice still holds
// what NormalPrice has to bring back.
PositionRow Row(std::string name, double quantity, double price, std::string label = "23 %")
{
    PositionRow row;
    row.Name = std::move(name);
    row.Quantity = C(quantity);
    row.Price = C(price);
    row.VatLabel = std::move(label);
    row.BasePrice = C(price);
    return row;
}

// One switch chooses net prices with net calculation or gross with gross. The lambdas hold their
// own copy of the settings because they outlive this function inside the returned object.
SectionPricing Pricing(bool netPrices)
{
    const PriceCalculation calculation{.PriceIsNet = netPrices, .NetCalculation = netPrices};
    SectionPricing pricing{.Calculation = calculation};
    pricing.Totals = [calculation](const std::vector<PositionRow>& rows) {
        return PositionTotals(kRates, rows, calculation);
    };
    pricing.Recalculate = [calculation](PositionRow& row) {
        row.Amounts =
            CalcPositionAmountsByRate(kRates, {.Price = row.Price, .Quantity = row.Quantity, .Discount = row.Discount},
                                      row.VatLabel, calculation);
    };
    pricing.NormalPrice = [](PositionRow& row) {
        row.Price = row.BasePrice;
        row.PriceCurrent = true;
    };
    return pricing;
}

// Sections with the given rows; each row's amounts computed.
void Fill(TGrupyLista& list, const std::vector<std::vector<PositionRow>>& sections, const SectionPricing& pricing)
{
    for (size_t i = 0; i < sections.size(); ++i) {
        TGrupa* section = list.AddSection("Sekcja " + std::to_string(i));
        section->Rows = sections[i];
        for (PositionRow& row : section->Rows)
            pricing.Recalculate(row);
    }
}

// The link is stored on the upper section and acts on the one after it. Empty goods mean the first
// row there; a name means the rows with that name.
void Link(TGrupyLista& list, int above, double percent, std::string goods = {})
{
    TGrupa& section = *list.GetItem(above);
    section.SumToNext = true;
    section.SumPercent = C(percent);
    section.SetSumGoods(goods);
}

struct SumCase {
    const char* what;
    bool netPrices;
    double percent;
    const char* sumGoods;
    // The prices of section 1's rows after the recomputation.
    std::vector<double> expected;
};

class SectionSumLines : public ::testing::TestWithParam<SumCase> {};

// Section 0: 2 × 50 at 23 % (net 100, VAT 23); section 1: Robocizna,
// Transport, Robocizna.
TEST_P(SectionSumLines, TakeTheSumOfTheSectionAbove)
{
    const SumCase& c = GetParam();
    const SectionPricing pricing = Pricing(c.netPrices);
    TGrupyLista list;
    Fill(list, {{Row("Cegła", 2, 50)}, {Row("Robocizna", 1, 5), Row("Transport", 1, 7), Row("Robocizna", 2, 5)}},
         pricing);
    Link(list, 0, c.percent, c.sumGoods);
    const VatTotals totals = TGrupyUtils::RecalcSectionSums(list, nullptr, pricing, kRates.Count());
    const std::vector<PositionRow>& rows = list.GetItem(1)->Rows;
    ASSERT_EQ(rows.size(), c.expected.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].Price, C(c.expected[i])) << c.what << ", row " << i;
    // The document's totals are the sum of the sections' totals.
    EXPECT_EQ(totals.TotalNet, list.GetItem(0)->NetTotal + list.GetItem(1)->NetTotal) << c.what;
    EXPECT_EQ(totals.TotalVat, list.GetItem(0)->VatTotal + list.GetItem(1)->VatTotal) << c.what;
}

// The sum is 100, so 33.333 percent gives 33.333, stored as 33.33. With sum goods named, rows 0
// and 2 both get the full 100, not a share of it. Beton matches no row, so 5, 7 and 5 stay. Tests
// are named by index because googletest does not accept the spaces in the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Cases, SectionSumLines,
    ::testing::Values(SumCase{"net prices pass the net total", true, 100, "", {100, 7, 5}},
                      // Gross prices: 2 × 50 gross is 81.30 net + 18.70 VAT.
                      SumCase{"gross prices pass net + VAT", false, 100, "", {100, 7, 5}},
                      SumCase{"a part of the sum, rounded to grosz", true, 12.5, "", {12.5, 7, 5}},
                      SumCase{"a third", true, 33.333, "", {33.33, 7, 5}},
                      SumCase{"every row of the sum goods, case ignored", true, 100, "ROBOCIZNA", {100, 7, 100}},
                      SumCase{"a sum goods the section lacks", true, 100, "Beton", {5, 7, 5}}),
    [](const ::testing::TestParamInfo<SumCase>& info) { return "Case" + std::to_string(info.index); });

TEST(SectionSums, AChainOfLinksIsCarriedToTheLowestSectionInOnePass)
{
    const SectionPricing pricing = Pricing(true);
    TGrupyLista list;
    Fill(list, {{Row("Cegła", 1, 10)}, {Row("A", 1, 0)}, {Row("B", 1, 0)}, {Row("C", 1, 0)}}, pricing);
    Link(list, 0, 100);
    Link(list, 1, 50);
    Link(list, 2, 200);
    // The top changes: one pass renews every link below it.
    list.GetItem(0)->Rows[0].Quantity = C(4);
    pricing.Recalculate(list.GetItem(0)->Rows[0]);
    (void)TGrupyUtils::RecalcSectionSums(list, nullptr, pricing, kRates.Count());
    // 4 × 10 is 40: all of it goes to A, half of A's 40 to B, and twice B's 20 to C. Each section
    // must be totalled anew before its own link is followed; with the old totals of 0, B and C
    // would get 0.
    EXPECT_EQ(list.GetItem(1)->Rows[0].Price, C(40));
    EXPECT_EQ(list.GetItem(2)->Rows[0].Price, C(20));
    EXPECT_EQ(list.GetItem(3)->Rows[0].Price, C(40));
    EXPECT_EQ(list.GetItem(3)->NetTotal, C(40));
}

TEST(SectionSums, ALinkSwitchedOffGivesTheFormerSumLineItsNormalPriceBack)
{
    const SectionPricing pricing = Pricing(true);
    TGrupyLista list;
    Fill(list, {{Row("Cegła", 1, 10)}, {Row("Robocizna", 1, 3)}}, pricing);
    Link(list, 0, 100);
    (void)TGrupyUtils::RecalcSectionSums(list, nullptr, pricing, kRates.Count());
    ASSERT_EQ(list.GetItem(1)->Rows[0].Price, C(10));
    TGrupyLista snapshot;
    // The copy is taken while the link is on. Once SumToNext is cleared, the list itself no longer
    // tells that row 0 was a sum line, and the snapshot does.
    snapshot.CopyFrom(list);
    list.GetItem(0)->SumToNext = false;
    list.GetItem(1)->Rows[0].PriceCurrent = false;
    (void)TGrupyUtils::RecalcSectionSums(list, &snapshot, pricing, kRates.Count());
    EXPECT_EQ(list.GetItem(1)->Rows[0].Price, C(3));
    EXPECT_TRUE(list.GetItem(1)->Rows[0].PriceCurrent);
}

TEST(SectionSums, TheSectionWhoseEntryHoldsATypedNameKeepsItsSumLine)
{
    SectionPricing pricing = Pricing(true);
    TGrupyLista list;
    Fill(list, {{Row("Cegła", 1, 10)}, {Row("Robocizna", 1, 3)}}, pricing);
    Link(list, 0, 100);
    // Section 1 is left out of the update, so its price stays 3 instead of becoming 10. The link
    // itself remains: IsSumLine, given the section and then the row, still finds the line.
    pricing.BusySection = 1;
    (void)TGrupyUtils::RecalcSectionSums(list, nullptr, pricing, kRates.Count());
    EXPECT_EQ(list.GetItem(1)->Rows[0].Price, C(3));
    EXPECT_FALSE(TGrupyUtils::IsSumLine(list, 0, 0));
    EXPECT_TRUE(TGrupyUtils::IsSumLine(list, 1, 0));
}

TEST(SectionSums, SumLinesOfEqualGoodsAndPriceAreOneComputedGoods)
{
    const SectionPricing pricing = Pricing(true);
    TGrupyLista list;
    Fill(list, {{Row("Cegła", 1, 10)}, {Row("Robocizna", 1, 0), Row("Robocizna", 2, 0), Row("Inne", 1, 4)}}, pricing);
    // Both Robocizna rows get the full 10 despite quantities of 1 and 2, so they agree in name and
    // price and give one entry. Inne is no sum line and is not collected.
    Link(list, 0, 100, "Robocizna");
    (void)TGrupyUtils::RecalcSectionSums(list, nullptr, pricing, kRates.Count());
    TObliczoneTowaryLista computed;
    CollectComputedGoods(list, computed);
    ASSERT_EQ(computed.Count(), 1);
    EXPECT_EQ(computed.GetItem(0)->Name, "Robocizna");
    EXPECT_EQ(computed.GetItem(0)->Price, C(10));
}

TEST(SectionRows, RowsGoThroughTheGridAsTheSaveAndTheReadingKeepThem)
{
    TGrupa section;
    PositionRow row = Row("Cegła", 2.125, 13.4567);
    row.Discount = C(5);
    row.PriceLevel = 3;
    row.UsedLots = "";
    const std::vector<PositionRow> rows{row, Row("", 0, 0), Row("Piasek", 1, 2)};
    // The row without a name is dropped from the grid and from UsedLots alike, so the two stay in
    // step and Piasek moves from index 2 to 1.
    StoreSectionRows(section, rows, 0);
    ASSERT_EQ(section.Grid.RowCount(), 2);
    ASSERT_EQ(section.UsedLots.Count(), 2);
    const std::vector<PositionRow> back = RowsOfSectionGrid(section);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].Name, "Cegła");
    EXPECT_EQ(back[0].Quantity, C(2.125));
    EXPECT_EQ(back[0].Price, C(13.4567));
    EXPECT_EQ(back[0].Discount, C(5));
    EXPECT_EQ(back[0].PriceLevel, 3);
    EXPECT_EQ(back[1].Name, "Piasek");
}

}  // namespace
}  // namespace orv::trade
