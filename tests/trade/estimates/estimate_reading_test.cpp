/*
 * These tests turn the packed texts of a cost estimate into sections and rows and pack them back.
 * ReadCostEstimatePositions takes the section header, positions, levels and base prices, and falls
 * back on the editor's sections when the header has none. It returns the filled sections, a flat
 * list of the named rows and the goods that are sum lines of a section above.
 * PackCostEstimateSections goes the other way and may first change the sections it is given, by
 * storing the content of the marked ones.
 */
#include "trade/estimates/estimate_reading.h"

#include "platform/win1250.h"
#include "store/text_ini_file.h"
#include "trade/amounts/vat_rates.h"

#include "composites/composites_test_support.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;
using namespace std::string_literals;
using test::C;

// Header "grupy": "Ogólne" gives 100 % of its sum to the next section as
// "Robocizna"; "Robocizna" has no link.
const std::string kHeader = "Og\xF3lne\x95"
                            "1\x95"
                            "1\x95!  \x95Robocizna\x95\x96Robocizna\x95"
                            "0\x95"
                            "0\x95 \x95\x95"s;
// Positions "grupy": 10 × "Cegla" at 2.50 (23 %) and 2 × "Zaprawa" at 15.00
// (8 %); then 1 × "Robocizna" at 55.00 (23 %) after an unnamed row.
const std::string kPositions = "Cegla\x95!  \x95 \x95\x95\"R\x95"
                               "23 %\x96Zaprawa\x95"
                               "4 \x95 \x95\x95/ \x95"
                               "8 %"
                               "\x98\x95 \x95 \x95\x95 \x95\x96Robocizna\x95* \x95 \x95\x95W \x95"
                               "23 %"s;

// Numbers in the texts are packed two decimal digits to a character, the character code being the
// pair plus 32. Prices have two decimals, so "\"R" is 02 50, or 2.50; quantities have three, so "!
// " is 01 00 00, or 10.000. In the positions 0x98 divides sections, 0x96 rows and 0x95 fields.
class EstimateReading : public ::testing::Test, public test::CompositeFixture {
protected:
    // Levels have one digit per row and 0x95 between sections; base prices have 0x95 between rows
    // and 0x96 between sections. The unnamed row has its place in both, as the digit 0 and as an
    // empty price.
    EstimatePositionTexts Texts() const
    {
        return {.Sections = kHeader,
                .Positions = kPositions,
                .Levels = "12\x95"
                          "03"s,
                .BasePrices = "\"R\x95/ \x96\x95W "s};
    }
};

TEST_F(EstimateReading, TwoSectionsReadInSectionOrderWithTheirLevelsAndBasePrices)
{
    // No editor sections are passed, so all that is read here comes from the texts.
    const EstimateRead read = ReadCostEstimatePositions(utils, Texts(), nullptr, {});
    ASSERT_TRUE(read.Sections);
    EXPECT_FALSE(read.Damaged);
    ASSERT_EQ(read.Sections->Count(), 2);
    EXPECT_EQ(read.Sections->GetItem(1)->Grid.RowCount(), 2) << "the unnamed row stays in its section";

    const VatRateList rates;
    struct Expected {
        int section;
        std::string name;
        Currency quantity, price;
        std::string vat;
        int level;
        Currency base;
    };
    // The unnamed row gives no entry but uses up its level and base price. If it were skipped too
    // early, "Robocizna" would get level 0 and no base price instead of 3 and 55.00.
    const std::vector<Expected> expected = {{0, "Cegla", C(10), C(2.5), "23 %", 1, C(2.5)},
                                            {0, "Zaprawa", C(2), C(15), "8 %", 2, C(15)},
                                            {1, "Robocizna", C(1), C(55), "23 %", 3, C(55)}};
    // Checked before the loop, which indexes both lists with the same counter.
    ASSERT_EQ(read.Rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const EstimateRow& row = read.Rows[i];
        EXPECT_EQ(row.Section, expected[i].section);
        EXPECT_EQ(row.Name, expected[i].name);
        EXPECT_EQ(row.Quantity, expected[i].quantity);
        EXPECT_EQ(row.Price, expected[i].price);
        EXPECT_EQ(row.VatIndex, rates.IndexOf(expected[i].vat));
        EXPECT_EQ(row.Level, expected[i].level);
        // An assertion, because the next line dereferences the optional.
        ASSERT_TRUE(row.BasePrice.has_value());
        EXPECT_EQ(*row.BasePrice, expected[i].base);
    }
    // The row named as the sum goods of the section above is its sum line.
    EXPECT_EQ(read.ComputedGoods->GetAsString(), "Robocizna\x95W "s);
}

TEST_F(EstimateReading, WithoutStoredLevelsAndBasePricesTheRowsHaveNone)
{
    EstimatePositionTexts texts = Texts();
    // A missing text differs from an empty one. Rows without stored levels get the base level, and
    // rows without stored base prices hold no value rather than zero.
    texts.Levels.reset();
    texts.BasePrices.reset();
    const EstimateRead read = ReadCostEstimatePositions(utils, texts, nullptr, {});
    ASSERT_EQ(read.Rows.size(), 3u);
    for (const EstimateRow& row : read.Rows) {
        EXPECT_EQ(row.Level, utils.Services().Levels.Base());
        EXPECT_FALSE(row.BasePrice.has_value());
    }
}

TEST_F(EstimateReading, TwoSumLinesOfEqualGoodsAndPriceGiveOneComputedEntry)
{
    // Three sections, each of the first two summing to the next as
    // "Robocizna", whose rows are both 55.00; the third's link names no goods
    // and its first row is taken.
    const std::string link = "\x95"
                             "0\x95"
                             "1\x95!  \x95Robocizna\x95"s;
    // The links of A and B name "Robocizna" as the sum goods in the section below. C also gives
    // 100 % of its sum on but names no goods, and D has no link.
    const std::string header = "A"s + link + "\x96" + "B" + link + "\x96" +
                               "C\x95"
                               "0\x95"
                               "1\x95!  \x95\x95" +
                               "\x96" +
                               "D\x95"
                               "0\x95"
                               "0\x95 \x95\x95";
    // The same text serves for both rows, so name and price (55.00) agree exactly.
    const std::string robocizna = "Robocizna\x95* \x95 \x95\x95W \x95"
                                  "23 %"s;
    const std::string positions = "Cegla\x95!  \x95 \x95\x95\"R\x95"
                                  "23 %\x98"s +
                                  robocizna + "\x98" + robocizna + "\x98" +
                                  "Transport\x95* \x95 \x95\x95* \x95"
                                  "23 %";
    const EstimateRead read =
        ReadCostEstimatePositions(utils, {.Sections = header, .Positions = positions}, nullptr, {});
    ASSERT_EQ(read.Rows.size(), 4u);
    // Both "Robocizna" rows are sum lines but share one entry. "Transport" at 10.00 is taken
    // because it is the first row beneath C, whose link has no name to search for.
    EXPECT_EQ(read.ComputedGoods->GetAsString(), "Robocizna\x95W \x96Transport\x95* "s);
}

// With no texts at all, the sections come from the editor and the rows from the components in
// their content.
TEST_F(EstimateReading, SectionsComeFromTheEditorWhenTheHeaderHasNoneAndRowsFromTheirContent)
{
    const VatRateList rates;
    TGrupyLista editor(rates.LabelsWithComponents());
    TGrupa* only = editor.AddSection("Ogólne"_w);
    TSkladnik* brick = only->Content.AddComponent();
    brick->Name = "Cegla";
    brick->Quantity = C(4);
    brick->Price = C(2.5);
    brick->VatRate = rates.IndexOf("23 %");

    // Without header text and editor there are no sections, and callers have to test for that
    // before using them.
    EXPECT_FALSE(ReadCostEstimatePositions(utils, {}, nullptr, {}).Sections) << "nothing to read";
    // No positions are stored, so the one component of "Ogólne" becomes the one row.
    const EstimateRead read = ReadCostEstimatePositions(utils, {}, &editor, {});
    ASSERT_EQ(read.Rows.size(), 1u);
    EXPECT_EQ(read.Rows[0].Name, "Cegla");
    EXPECT_EQ(read.Rows[0].Quantity, C(4));
    EXPECT_EQ(read.Rows[0].Price, C(2.5));
    // Filling the grid happens in the copy. If the editor's own section were filled, reading would
    // change what is being edited.
    EXPECT_EQ(editor.GetItem(0)->Grid.RowCount(), 0) << "the editor's sections are copied, not filled";
}

TEST_F(EstimateReading, TheStoresGiveMissingKeysAsNone)
{
    store::TTextIniFile header{""};
    store::TTextIniFile positions{""};
    header.WriteString("k", "grupy", kHeader);
    positions.WriteString("k", "grupy", kPositions);
    // Written empty on purpose: the key exists, so BasePrices must come back as "", whereas
    // Levels, whose key was not written, has no value.
    positions.WriteString("k", "pds", "");
    const EstimatePositionTexts texts = EstimatePositionTexts::FromStores(header, positions, "k");
    EXPECT_EQ(texts.Sections, kHeader);
    EXPECT_EQ(texts.Positions, kPositions);
    EXPECT_FALSE(texts.Levels.has_value());
    EXPECT_EQ(texts.BasePrices, "");
}

// Reads the texts and packs the result again, expecting the same bytes.
TEST_F(EstimateReading, ASavedEstimateReadsBackToTheSameTexts)
{
    // The fixture without its unnamed row, which a save leaves out.
    const std::string positions = "Cegla\x95!  \x95 \x95\x95\"R\x95"
                                  "23 %\x96Zaprawa\x95"
                                  "4 \x95 \x95\x95/ \x95"
                                  "8 %"
                                  "\x98Robocizna\x95* \x95 \x95\x95W \x95"
                                  "23 %"s;
    const EstimatePositionTexts texts{.Sections = kHeader,
                                      .Positions = positions,
                                      .Levels = "12\x95"
                                                "3"s,
                                      .BasePrices = "\"R\x95/ \x96W "s};
    // Not const, because packing takes the sections as changeable.
    EstimateRead read = ReadCostEstimatePositions(utils, texts, nullptr, {});
    ASSERT_TRUE(read.Sections);
    const VatRateList rates;

    // Arguments are the sections, the selected index, the VAT rates and the percentages of the
    // levels. The 5 and the 10 are what makes the base prices worth keeping, as the last check
    // shows with an empty list.
    const CostEstimateSections saved =
        PackCostEstimateSections(*read.Sections, 1, rates, {Currency(), C(5), Currency(), C(10)});
    EXPECT_EQ(saved.Sections, kHeader);
    EXPECT_EQ(saved.Selected, 1);
    // Byte equality also fixes the separators: 0x96 between the two rows of the first section and
    // 0x98 before the second.
    EXPECT_EQ(saved.Positions, positions);
    EXPECT_EQ(saved.Levels, *texts.Levels);
    EXPECT_EQ(saved.BasePrices, *texts.BasePrices);
    // One empty deliveries-used record per row (no ids, 0x9A, no
    // quantities): two in the first section.
    EXPECT_EQ(saved.UsedDeliveries, "\x9A\x96\x9A\x98\x9A"s);

    // Without a level that has a percentage no base prices are kept.
    EXPECT_EQ(PackCostEstimateSections(*read.Sections, 0, rates, {}).BasePrices, "");
}

// ContentInNew marks a section whose rows are to become its content. Packing has to handle the
// mark itself, since no one calls StoreContent here.
TEST_F(EstimateReading, SavingStoresTheContentOfAMarkedSectionFirst)
{
    EstimateRead read = ReadCostEstimatePositions(utils, Texts(), nullptr, {});
    ASSERT_TRUE(read.Sections);
    // Reading filled the section's grid with "Cegla" and "Zaprawa"; these two rows become the
    // content during packing.
    read.Sections->GetItem(0)->ContentInNew = true;
    const CostEstimateSections saved = PackCostEstimateSections(*read.Sections, 0, VatRateList(), {});
    ASSERT_EQ(read.Sections->GetItem(0)->Content.Count(), 2);
    EXPECT_EQ(read.Sections->GetItem(0)->Content.Get(1)->Name, "Zaprawa");
    EXPECT_EQ(saved.Sections, kHeader) << "the header keeps no content";
}

}  // namespace
}  // namespace orv::trade
