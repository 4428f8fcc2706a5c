/*
 * Checks that the amounts, rate labels and remarks of a purchase survive storage in one section of
 * the header store, that the last chosen rates are kept in the settings, and that the lines add up
 * to VAT totals per rate. The write, choice and totals checks are table-driven: each row becomes
 * its own test through a parameterised fixture. Tests that touch storage build their own
 * CompanyStores and put in the keys they need. The totals checks need no store: PurchaseRateList
 * prepares the rates, and PurchaseTotals counts against that list.
 */
#include "trade/documents/purchase_values.h"

#include "platform/win1250.h"
#include "util/records/packed_record.h"

#include "trade_test_support.h"

#include <gtest/gtest.h>

#include <map>

namespace orv::trade {
namespace {

using namespace orv::literals;

// The raw unit is a ten-thousandth, so a hundredth is 100 raw units: C(10000) is raw 1000000, or
// 100.00. Finer amounts need FromRaw directly, as with the 99 below.
Currency C(std::int64_t hundredths) { return Currency::FromRaw(hundredths * 100); }

constexpr const char* kKey = "202405FV 12/05";

// The header keys of the purchase section, as stored.
std::map<std::string, std::string> StoredKeys(store::TBiggerIniFile& header)
{
    util::TStringList lines;
    // The whole section is read, not just the expected keys, so a key left behind by a save fails
    // the comparison. The order of the stored lines does not matter in a map.
    header.ReadSectionValues(kKey, lines);
    std::map<std::string, std::string> keys;
    for (int i = 0; i < lines.Count(); ++i)
        keys[lines.Names(i)] = lines.ValueFromIndex(i);
    return keys;
}

struct WriteCase {
    const char* Name;
    // What the section held before the save.
    std::map<std::string, std::string> Before;
    PurchaseValues Values;
    std::map<std::string, std::string> After;
};

class PurchaseValuesWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(PurchaseValuesWrite, WritesTheLinesWithAnAmountAndRemovesTheOthers)
{
    const WriteCase& c = GetParam();
    test::CompanyStores db;
    for (const auto& [key, value] : c.Before)
        db.header.WriteString(kKey, key, value);
    WritePurchaseValues(db.header, kKey, c.Values, true);
    EXPECT_EQ(StoredKeys(db.header), c.After);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PurchaseValuesWrite,
    testing::Values(
        WriteCase{"LineOneAloneWritesOnlyItsKeys",
                  {},
                  {.Lines = {{{.RateLabel = "23 %", .Amount = C(10000)}, {.RateLabel = "8 %"}, {.RateLabel = "5 %"}}},
                   .Remarks = "Paliwo"},
                  {{"Vat1", "23 %"}, {"Net1", util::CurrToPacked(C(10000))}, {"Uwagi", "Paliwo"}}},
        WriteCase{"ClearedLineLosesItsKeys",
                  {{"Vat1", "23 %"}, {"Net1", util::CurrToPacked(C(10000))}, {"Vat2", "8 %"}, {"Net2", "x"}},
                  {.Lines = {{{.RateLabel = "23 %"}, {.RateLabel = "8 %", .Amount = C(5000)}, {}}}},
                  {{"Vat2", "8 %"}, {"Net2", util::CurrToPacked(C(5000))}, {"Uwagi", ""}}},
        WriteCase{"NegativeAmountAndThirdLine",
                  {},
                  {.Lines = {{{}, {}, {.RateLabel = "zw.", .Amount = C(-1234)}}}},
                  {{"Vat3", "zw."}, {"Net3", util::CurrToPacked(C(-1234))}, {"Uwagi", ""}}},
        // An amount below a hundredth is not 0, and is stored cut to 0.00.
        WriteCase{"FractionOfAHundredthIsKeptAsLineButCut",
                  {},
                  {.Lines = {{{.RateLabel = "23 %", .Amount = Currency::FromRaw(99)}, {}, {}}}},
                  {{"Vat1", "23 %"}, {"Net1", util::CurrToPacked(Currency{})}, {"Uwagi", ""}}}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.Name); });

TEST(PurchaseValues, ReadGivesBackWhatWasWrittenAndMissingKeysStayUnknown)
{
    test::CompanyStores db;
    const PurchaseValues written{
        .Lines = {{{.RateLabel = "23 %", .Amount = C(10000)}, {.RateLabel = "8 %", .Amount = C(5000)}, {}}},
        .Remarks = "Faktura za paliwo | maj"};
    WritePurchaseValues(db.header, kKey, written, true);
    const ReadPurchaseValuesResult read = ReadPurchaseValues(db.header, kKey, true);
    EXPECT_TRUE(read.DamagedKeys.empty());
    EXPECT_EQ(read.Values.Lines[0], written.Lines[0]);
    EXPECT_EQ(read.Values.Lines[1], written.Lines[1]);
    // No key for line 3: its rate is left to the frame.
    EXPECT_EQ(read.Values.Lines[2], PurchaseLine{});
    EXPECT_EQ(read.Values.Remarks, "Faktura za paliwo | maj");
    // Without the remarks field the remarks are neither read nor written.
    EXPECT_EQ(ReadPurchaseValues(db.header, kKey, false).Values.Remarks, "");
    // The values passed here have empty remarks, yet the earlier text stays, because false keeps
    // the save away from Uwagi altogether.
    WritePurchaseValues(db.header, kKey, {}, false);
    EXPECT_EQ(db.header.ReadString(kKey, "Uwagi", ""), "Faktura za paliwo | maj");
}

TEST(PurchaseValues, DamagedAmountReadsAsZeroAndIsNamed)
{
    test::CompanyStores db;
    db.header.WriteString(kKey, "Vat2", "8 %");
    db.header.WriteString(kKey, "Net2", "\x01\x02 not packed");
    const ReadPurchaseValuesResult read = ReadPurchaseValues(db.header, kKey, true);
    // Net1 and Net3 are absent but not named: a missing amount is no damage, only a stored one
    // that cannot be unpacked.
    EXPECT_EQ(read.DamagedKeys, std::vector<std::string>{"Net2"});
    EXPECT_EQ(read.Values.Lines[1].Amount, Currency{});
    EXPECT_EQ(read.Values.Lines[1].RateLabel, "8 %");
    EXPECT_NE(DamagedPurchaseValuesMessage(read.DamagedKeys, "Zakup FV 12/05").find("Net2"), std::string::npos);
}

struct ChoiceCase {
    const char* Name;
    std::map<std::string, int> Stored;
    int LabelCount;
    std::array<int, kPurchaseLineCount> Expected;
};

class PurchaseRateChoices : public testing::TestWithParam<ChoiceCase> {};

TEST_P(PurchaseRateChoices, AreTheStoredIndexesWithinTheLabels)
{
    const ChoiceCase& c = GetParam();
    test::CompanyStores db;
    for (const auto& [key, value] : c.Stored)
        db.settings.WriteInteger("ostatnie", key, value);
    EXPECT_EQ(ReadPurchaseRateChoices(db.settings, c.LabelCount), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PurchaseRateChoices,
                         testing::Values(ChoiceCase{"DefaultsAreOneTwoThree", {}, 5, {1, 2, 3}},
                                         ChoiceCase{"FiveWithFourLabelsIsTheLast", {{"koszt-vat1", 5}}, 4, {3, 2, 3}},
                                         ChoiceCase{"TwoLabels", {}, 2, {1, 1, 1}},
                                         ChoiceCase{"NegativeIsTheFirst", {{"koszt-vat2", -4}}, 5, {1, 0, 3}},
                                         ChoiceCase{"NoLabelsNoChoice", {}, 0, {-1, -1, -1}}),
                         [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.Name); });

TEST(PurchaseValues, RateChoicesAreWrittenForTheNextPurchase)
{
    test::CompanyStores db;
    // Each value differs from its line's default of 1, 2 or 3, so a lost key would show, and 0
    // must not pass for a missing choice.
    WritePurchaseRateChoices(db.settings, {4, 0, 2});
    EXPECT_EQ(db.settings.ReadString("ostatnie", "koszt-vat1", ""), "4");
    EXPECT_EQ(ReadPurchaseRateChoices(db.settings, 5), (std::array<int, kPurchaseLineCount>{4, 0, 2}));
}

struct TotalsCase {
    const char* Name;
    std::array<std::string, kPurchaseLineCount> Labels;
    std::array<Currency, kPurchaseLineCount> Amounts;
    bool Net;
    // Per label: net, VAT, gross.
    std::map<std::string, std::array<Currency, 3>> PerRate;
};

class PurchaseTotalsTest : public testing::TestWithParam<TotalsCase> {};

TEST_P(PurchaseTotalsTest, CountEveryLineWithAnAmountUnderItsRate)
{
    const TotalsCase& c = GetParam();
    const VatRateList company;
    // The labels of the lines go in with the company's list so that one it no longer has, such as
    // "22 %", still gets an index. The totals are indexed by position in this same list, so the
    // names below must come from it too.
    const VatRateList rates = PurchaseRateList(company, c.Labels);
    const VatTotals totals = PurchaseTotals(rates, c.Labels, c.Amounts, {.PriceIsNet = c.Net, .NetCalculation = c.Net});
    std::map<std::string, std::array<Currency, 3>> perRate;
    Currency net;
    Currency vat;
    for (int i = 0; i < totals.RateCount(); ++i) {
        const auto n = static_cast<size_t>(i);
        if (totals.Used[n]) {
            perRate[rates.Name(i)] = {totals.Net[n], totals.Vat[n], totals.Gross[n]};
            net += totals.Net[n];
            vat += totals.Vat[n];
        }
    }
    EXPECT_EQ(perRate, c.PerRate);
    EXPECT_EQ(totals.TotalNet, net);
    EXPECT_EQ(totals.TotalVat, vat);
}

// GrossLineIsSplit takes 123.00 * 23 / 123 = 23.00 of VAT out of the amount, leaving 100.00 net.
// In the last row "Stara" holds no percentage, so its 3.00 bears no VAT, and the 7.00 under an
// empty label counts nowhere: the net total is 103.00, not 110.00.
INSTANTIATE_TEST_SUITE_P(
    Cases, PurchaseTotalsTest,
    testing::Values(TotalsCase{"NetLinesOfTwoRates",
                               {"23 %", "8 %", "5 %"},
                               {C(10000), C(5000), Currency{}},
                               true,
                               {{"23 %", {C(10000), C(2300), C(12300)}}, {"8 %", {C(5000), C(400), C(5400)}}}},
                    TotalsCase{"GrossLineIsSplit",
                               {"23 %", "8 %", "5 %"},
                               {C(12300), Currency{}, Currency{}},
                               false,
                               {{"23 %", {C(10000), C(2300), C(12300)}}}},
                    TotalsCase{"TwoLinesOfOneRateAddUp",
                               {"8 %", "8 %", "5 %"},
                               {C(1000), C(2000), Currency{}},
                               true,
                               {{"8 %", {C(3000), C(240), C(3240)}}}},
                    // A rate since removed from the list still counts, under
                    // its own label and at its own percentage.
                    TotalsCase{"KeptLabelCountsAtItsPercentage",
                               {"22 %", "", "Stara"},
                               {C(10000), C(700), C(300)},
                               true,
                               {{"22 %", {C(10000), C(2200), C(12200)}}, {"Stara", {C(300), Currency{}, C(300)}}}}),
    [](const testing::TestParamInfo<TotalsCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace orv::trade
