/*
 * Exercises the price level table from its packed text to the prices it produces. A table is two
 * parallel lists, percents and names, and a percent is a discount: -10 raises the price by 10 %,
 * and texts and sorting show it as a surcharge with the sign turned round. Keys identify a level
 * by name and percent, so it can be found again after its index changes. The keeper holds the
 * table of the settings while an open document works on its own.
 */
#include "trade/levels/price_levels.h"

#include "trade/amounts/money_rounding.h"
#include "util/errors.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace orv::trade {
namespace {

using model::SectionCode;

Currency U(double value) { return Currency::FromDouble(value); }

// A default table already holds one unnamed 0 % level, so both lists are emptied before filling.
// Missing names are added as empty texts, which keeps the names parallel to the percents.
PriceLevelTable Table(std::initializer_list<double> percents, std::vector<std::string> names = {})
{
    PriceLevelTable table;
    table.Percents.clear();
    table.Names.Clear();
    size_t i = 0;
    for (double p : percents) {
        table.Percents.push_back(U(p));
        table.Names.Add(i < names.size() ? names[i] : std::string());
        ++i;
    }
    return table;
}

TEST(PriceLevelTable, PacksByteForByteAndReadsBack)
{
    // The part before 0x96 holds the percents, the part after it the names. One unnamed level
    // leaves the names part empty, yet it must read back as one name and not as none.
    EXPECT_EQ(PackPriceLevels(PriceLevelTable{}), std::string("\x20\x96"));
    const PriceLevelTable unpacked = UnpackPriceLevels("\x20\x96");
    ASSERT_EQ(unpacked.Count(), 1);
    EXPECT_EQ(unpacked.Percents[0], Currency{});
    ASSERT_EQ(unpacked.Names.Count(), 1);
    EXPECT_EQ(unpacked.Names[0], "");

    // Three unnamed levels: the names part is two separators.
    const std::string three = PackPriceLevels(Table({0, 5, -10}));
    EXPECT_EQ(three.substr(three.find('\x96')), std::string("\x96\x95\x95"));
    const PriceLevelTable back = UnpackPriceLevels(three);
    EXPECT_EQ(back.Percents, Table({0, 5, -10}).Percents);
    EXPECT_EQ(back.Names.Count(), 3);

    const PriceLevelTable named = Table({0, 12.5, -10}, {"", "Hurt", "Detal"});
    const PriceLevelTable again = UnpackPriceLevels(PackPriceLevels(named));
    EXPECT_EQ(again.Percents, named.Percents);
    EXPECT_EQ(again.Names[1], "Hurt");
    EXPECT_EQ(again.Names[2], "Detal");
    EXPECT_EQ(PackPriceLevels(again), PackPriceLevels(named));
}

TEST(PriceLevelTable, DamagedTextsStayParallelOrRaise)
{
    // Fewer names than percents: padded; more: cut.
    const PriceLevelTable padded = UnpackPriceLevels(util::CurrArrayToPackedText({U(0), U(5)}) + "\x96" + "a");
    // The percents decide how many levels there are; the names are fitted to them. A percents part
    // that can't be read raises an error instead of giving a shortened table.
    EXPECT_EQ(padded.Names.Count(), 2);
    const PriceLevelTable cut = UnpackPriceLevels(util::CurrArrayToPackedText({U(0)}) + "\x96" + "a\x95" + "b");
    EXPECT_EQ(cut.Names.Count(), 1);
    EXPECT_THROW(UnpackPriceLevels("\x01\x02\x03\x96"), util::ConvertError);
}

TEST(PriceLevelKeys, KeysNameALevelApartFromItsIndex)
{
    const std::string key = MakePriceLevelKey("Hurt", U(-10));
    EXPECT_EQ(key, "Hurt\x95" + util::CurrToPacked(U(-10)));
    const PriceLevelKey parsed = ParsePriceLevelKey(key);
    EXPECT_EQ(parsed.Name, "Hurt");
    EXPECT_EQ(parsed.Percent, U(-10));
    // An empty key parses to a huge percent and not to 0, so it can't pass for a 0 % level. The
    // lookup below therefore gives -1 for it, although level 0 is unnamed with 0 %.
    EXPECT_EQ(ParsePriceLevelKey("").Percent, Currency::FromUnits(2147483647));
    EXPECT_EQ(ParsePriceLevelKey("").Name, "");

    // Names are compared without case, so "a" and "A" are one name held twice. A key with that
    // name and 5 % is then decided by percent alone and finds level 3, even though that level is
    // named "b".
    const PriceLevelTable table = Table({0, 10, 10, 5}, {"", "a", "A", "b"});
    struct Case {
        std::string key;
        int level;
    };
    for (const Case& c : std::vector<Case>{
             {MakePriceLevelKey("b", U(99)), 3},  // a unique name wins over its percent
             {MakePriceLevelKey("a", U(5)), 3},   // a name twice (case aside): by percent
             {MakePriceLevelKey("x", U(10)), 1},  // the first level of the percent
             {MakePriceLevelKey("x", U(7)), -1},
             {"", -1},
         })
        EXPECT_EQ(FindLevelOfKey(table, c.key), c.level) << c.key;
    EXPECT_EQ(PriceLevelKeyAt(table, 3), MakePriceLevelKey("b", U(5)));
    // An index past the end gives the empty key, which in turn matches no level.
    EXPECT_EQ(PriceLevelKeyAt(table, 4), "");
}

TEST(PriceLevelBase, NearestToZeroTiesToTheLevelAboveZero)
{
    struct Case {
        std::vector<double> percents;
        int base;
    };
    // In the first row 5 and -5 are equally near to zero and the positive one wins, index 1. In
    // the third, -5 is nearer than 7, so its sign does not matter. Of two equal zeros the first is
    // taken.
    for (const Case& c : std::vector<Case>{
             {{10, 5, -5, -10}, 1},
             {{10, 3, -5}, 1},
             {{10, 7, -5}, 2},
             {{10, 5}, 1},
             {{-5, -10}, 0},
             {{5, 0, 0}, 1},
         }) {
        // Just the percents are replaced and the names keep their single default entry, so the
        // base level has to be found from the percents alone.
        PriceLevelTable table;
        table.Percents.clear();
        for (double p : c.percents)
            table.Percents.push_back(U(p));
        EXPECT_EQ(GetBasePriceLevel(table), c.base) << c.percents.size();
    }
}

TEST(PriceLevelApply, FactorsAtFourDecimalsPricesAtTwo)
{
    const PriceLevelTable table = Table({0, -10, 10, 100, 33.325});
    const PriceLevelScope invoice{};
    struct Case {
        // True multiplies the price by the factor 1 - percent / 100; false divides by it, to get
        // back the price before the level.
        bool apply;
        int level;
        double price;
        double result;
    };
    for (const Case& c : std::vector<Case>{
             {true, 1, 9.99, 10.99},    // 9.99 × 1.1 = 10.989
             {false, 2, 9.00, 10.00},   // 9.00 / 0.9
             {true, 2, 9.99, 8.99},     // 8.991
             {true, 0, 1.005, 1.01},    // no level still rounds, halves away from zero
             {true, 3, 50, 0},          // a level of 100 %
             {false, 3, 50, 50},        // taken off: F = 0 leaves the price
             {true, 4, 100, 66.68},     // F = 1 − 0.33325 kept as 0.6668 (ties to even)
             {false, 1, 11.00, 10.00},  // 11 / 1.1
             {true, -1, 9.99, 10.99},   // the current position's level (1)
             {true, 7, 9.99, 9.99},     // past the table: the base level
         })
        EXPECT_EQ(ApplyPriceLevel(table, invoice, {.Apply = c.apply, .Level = c.level, .CurrentLevel = 1},
                                  Currency::FromDouble(c.price)),
                  Currency::FromDouble(c.result))
            << c.level << " " << c.price;
    // No current level either: the base level.
    EXPECT_EQ(ApplyPriceLevel(table, invoice, {.Level = -1}, U(9.99)), U(9.99));
    EXPECT_EQ(PriceLevelFactor(table, invoice, {.Level = 4}), U(0.6668));
}

TEST(PriceLevelApply, NotAppliedOnPurchaseSideGoodsPageOrInComponentsUnlessForced)
{
    const PriceLevelTable table = Table({0, -10});
    for (const PriceLevelScope scope :
         {PriceLevelScope{.Kind = SectionCode::kOrder}, PriceLevelScope{.Kind = SectionCode::kPurchase},
          PriceLevelScope{.Kind = SectionCode::kWaste}, PriceLevelScope{.Kind = SectionCode::kGoods},
          PriceLevelScope{.Kind = SectionCode::kSalesInvoice, .InComponents = true}}) {
        // Skipping the level does not skip the rounding: 9.994 becomes 9.99. The forced call gives
        // 9.99 × 1.1 = 10.989, rounded to 10.99.
        EXPECT_EQ(ApplyPriceLevel(table, scope, {.Level = 1}, U(9.994)), U(9.99));
        EXPECT_EQ(ApplyPriceLevel(table, scope, {.Level = 1, .Force = true}, U(9.99)), U(10.99));
    }
    EXPECT_EQ(ApplyPriceLevel(table, {.Kind = SectionCode::kReceipt}, {.Level = 1}, U(9.99)), U(10.99));
}

TEST(PriceLevelTexts, SurchargeAndChoiceText)
{
    const PriceLevelTable table = Table({0, -10, 2.5, 12.25}, {"", "Hurt", "", "Stali"});
    // The text shows the surcharge, so a percent of 2.5 reads "-2,5%", with a decimal comma and no
    // trailing zero. The two no-break spaces appear only when a name follows.
    EXPECT_EQ(LevelChoiceText(table, 0), "0%");
    EXPECT_EQ(LevelChoiceText(table, 1), "10%\xA0\xA0Hurt");
    EXPECT_EQ(LevelChoiceText(table, 2), "-2,5%");
    EXPECT_EQ(LevelChoiceText(table, 3), "-12,25%\xA0\xA0Stali");
}

TEST(PriceLevelSort, BySurchargeThenName)
{
    // Surcharges 5 %, −3 % and 0 % come back as −3 %, 0 %, 5 %; two 0 %
    // levels named b and a as a, b.
    PriceLevelTable table = Table({-5, 3, 0}, {"x", "y", "z"});
    SortPriceLevels(table);
    // Rising surcharges mean falling percents. The names have to move along with their percents,
    // or a level would take over another one's name.
    EXPECT_EQ(table.Percents, Table({3, 0, -5}).Percents);
    EXPECT_EQ(table.Names[0], "y");
    EXPECT_EQ(table.Names[2], "x");
    PriceLevelTable ties = Table({0, 0}, {"b", "a"});
    SortPriceLevels(ties);
    EXPECT_EQ(ties.Names[0], "a");
    EXPECT_EQ(ties.Names[1], "b");
}

TEST(PriceLevelKeeper, DocumentTableIsKeptAsideAndTheSettingsComeBack)
{
    PriceLevelKeeper keeper;
    const std::string settings = PackPriceLevels(Table({0, 5}, {"", "Stali"}));
    const std::string own = PackPriceLevels(Table({10, 0}, {"Hurt", ""}));
    struct Case {
        std::string document;
        bool own;
        int count;
    };
    // A document counts as having its own table only if its text is neither empty nor equal to the
    // settings. The one keeper serves all rows, so each starts by setting the settings table
    // again.
    for (const Case& c : std::vector<Case>{{"", false, 2}, {settings, false, 2}, {own, true, 2}}) {
        keeper.SetSettingsTable(settings);
        EXPECT_EQ(keeper.LoadDocumentTable(c.document), c.own);
        EXPECT_EQ(keeper.OwnTable(), c.own);
        EXPECT_EQ(PackPriceLevels(keeper.Table()), c.own ? own : settings);
        // An edit while the document is open stays with the document.
        keeper.Table().Names.SetStrings(0, "zmieniony");
        // Restoring succeeds even after a document without its own table, because the edit above
        // has to be undone there too. A second call finds nothing set aside and returns false.
        EXPECT_TRUE(keeper.RestoreGlobalPriceLevels());
        EXPECT_EQ(PackPriceLevels(keeper.Table()), settings);
        EXPECT_FALSE(keeper.RestoreGlobalPriceLevels());
    }
    keeper.SetSettingsTable("");
    EXPECT_EQ(PackPriceLevels(keeper.Table()), std::string("\x20\x96"));
    // Takes a copy of the current one-level table; replacing the table afterwards must not change
    // what was remembered.
    keeper.RememberPrevious();
    keeper.Table() = Table({0, 1});
    EXPECT_EQ(keeper.Previous().Count(), 1);
}

}  // namespace
}  // namespace orv::trade
