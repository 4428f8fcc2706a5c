// The summary of a stored document: its sums per VAT rate in the order the
// rates first appear, its positions, the paths of purchases, transfers and
// cost estimates, the conversion to złoty, and composite positions priced
// from the document's own copies without touching the edited document's.

#include "finance/summary/invoice_summary.h"

#include "finance/receivables/receivable.h"
#include "finance/receivables/session_receivables.h"
#include "trade/composites/component_records.h"
#include "trade/composites/component_walks.h"
#include "trade/levels/price_levels.h"
#include "trade/records/document_record.h"
#include "trade/stock/used_deliveries.h"
#include "trade/workspace/document_workspace.h"
#include "util/records/packed_record.h"

#include "app_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orv::finance {
namespace {

using model::SectionCode;
using trade::DocumentRecord;

Currency Amount(double value) { return Currency::FromDouble(value); }

// A position or a composite's component in test form. The discount is a percentage: 2 × 10.00 with
// Discount 10 gives 18.00 net.
struct Line {
    std::string Name;
    double Price;
    std::string Rate;
    double Quantity = 1;
    double Discount = 0;
};

// Puts documents into a started session's stores and builds their summaries from there. Store and
// StoreReceivable write, Build reads back through the same receivables and workspace, and Copies
// produces the packed composites that Store accepts as its last argument.
class InvoiceSummaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here returns before the pointers are set; GoogleTest then skips the
        // test body, so the helpers don't run with null pointers.
        ASSERT_TRUE(session_.Started());
        receivables_ = std::make_unique<SessionReceivables>(session_.Get());
        workspace_ =
            std::make_unique<trade::DocumentWorkspace>(session_.Get(),
                                                       trade::WorkspaceServices{.Prompts = &session_.Prompts()});
    }

    // A stored document of the kind with the lines, its counterparty and
    // its receivable of the amount.
    void Store(SectionCode kind, const std::string& key, const std::vector<Line>& lines, double amount = 0,
               const std::string& composites = "")
    {
        DocumentRecord record;
        record.IssueDate = util::EncodeDate(2026, 3, 2);
        record.Counterparty = "Alfa";
        // Quantities are not a field of the position. They are packed separately, one per line in
        // line order, so the two lists must stay the same length.
        std::vector<Currency> quantities;
        for (const Line& line : lines) {
            record.Positions.push_back({.Name = line.Name,
                                        .Discount = Amount(line.Discount),
                                        .Price = Amount(line.Price),
                                        .VatLabel = line.Rate});
            quantities.push_back(Amount(line.Quantity));
        }
        record.UsedDeliveries = trade::PackPositionQuantities(quantities);
        record.Composites = composites;
        const trade::DocumentStores stores = workspace_->Stores(kind);
        record.Write(workspace_->Context(kind), *stores.Header, stores.Positions, key);
        // The receivable's amount is independent of the positions. Tests pass a figure that
        // differs from the positions' gross to show which of the two a summary took.
        TDlug dlug;
        dlug.Amount = Amount(amount);
        dlug.SaveToDocument(kind, key, false, *receivables_);
    }
    // A document of a kind without positions: its counterparty and its
    // receivable.
    void StoreReceivable(SectionCode kind, const std::string& key, double amount)
    {
        // Written straight to the header store, since these kinds don't go through DocumentRecord
        // here; the field is the counterparty's.
        session_.Get().GetKindStore(kind)->WriteString(key, "Odbior", "Alfa");
        TDlug dlug;
        dlug.Amount = Amount(amount);
        dlug.SaveToDocument(kind, key, false, *receivables_);
    }
    TFakturaInfo Build(SectionCode kind, const std::string& key, FakturaInfoParts parts, bool home = false)
    {
        // With home set, amounts come out in złoty; otherwise they stay in the document's
        // currency.
        return BuildFakturaInfo(kind, key, parts, home, WorkspaceSummaryServices(*receivables_, *workspace_));
    }
    // The document's copy of a composite: its components at kept net
    // prices.
    std::string Copies(const std::vector<std::pair<std::string, std::vector<Line>>>& composites)
    {
        // A component keeps its VAT rate as an index, so the labels have to be looked up in the
        // same workspace rate list that the summary uses.
        const trade::VatRateList& rates = workspace_->Rates();
        trade::TZlozoneLista list(rates.LabelsWithComponents());
        for (const auto& [name, components] : composites) {
            trade::TZlozony* entry = list.AddEntry(name, true);
            for (const Line& line : components) {
                trade::TSkladnik* component = entry->Components.AddComponent();
                component->Name = line.Name;
                component->Quantity = Amount(line.Quantity);
                component->Price = Amount(line.Price);
                component->VatRate = rates.IndexOf(line.Rate);
            }
        }
        return list.GetAsString();
    }

    // Declared first and so destroyed last: the receivables and the workspace are both built on
    // this session.
    test::StartedSession session_;
    std::unique_ptr<SessionReceivables> receivables_;
    std::unique_ptr<trade::DocumentWorkspace> workspace_;
};

TEST_F(InvoiceSummaryTest, RatesComeInTheOrderTheyFirstAppearAndItemsOnlyWhenAsked)
{
    // Bread and rolls share 8 %: 3 × 5.00 + 4 × 1.00 = 19.00 net and 1.52 VAT. Flour is 2 × 10.00
    // less 10 % = 18.00 net and 4.14 VAT. The 8 % entry comes first because bread is the first
    // line, and the rolls join it although flour stands between them.
    Store(SectionCode::kSalesInvoice, "2026031/03/2026",
          {{"Chleb", 5.00, "8 %", 3}, {"Mąka", 10.00, "23 %", 2, 10}, {"Bułka", 1.00, "8 %", 4}}, 46.98);
    const TFakturaInfo rates = Build(SectionCode::kSalesInvoice, "2026031/03/2026", {.Rates = true});
    ASSERT_EQ(rates.Rates.size(), 2U);
    EXPECT_EQ(rates.Rates[0].Name, "8 %");
    EXPECT_EQ(rates.Rates[0].Net, Amount(19.00));
    EXPECT_EQ(rates.Rates[0].Vat, Amount(1.52));
    EXPECT_EQ(rates.Rates[1].Name, "23 %");
    EXPECT_EQ(rates.Rates[1].Net, Amount(18.00));
    EXPECT_EQ(rates.Rates[1].Vat, Amount(4.14));
    EXPECT_EQ(rates.Net, Amount(37.00));
    EXPECT_EQ(rates.Vat, Amount(5.66));
    EXPECT_EQ(rates.Gross, Amount(42.66));
    EXPECT_TRUE(rates.Items.empty());
    EXPECT_EQ(rates.Recipient, "Alfa");
    EXPECT_EQ(rates.Key, "2026031/03/2026");
    // The stored receivable is passed on as it is, not recomputed: 46.98 against the 42.66 gross
    // of the positions.
    EXPECT_EQ(rates.Dlug.Amount, Amount(46.98));
    Currency net;
    Currency vat;
    // A rate the document doesn't use gives zero amounts rather than an error.
    rates.GetRateAmounts("5 %", net, vat);
    EXPECT_EQ(std::pair(net, vat), std::pair(Currency(), Currency()));

    const TFakturaInfo items = Build(SectionCode::kSalesInvoice, "2026031/03/2026", {.Items = true});
    EXPECT_TRUE(items.Rates.empty());
    // The totals are gathered along with the rates, so asking for items alone leaves the gross at
    // zero even though a receivable of 46.98 is stored.
    EXPECT_EQ(items.Gross, Currency());
    ASSERT_EQ(items.Items.size(), 3U);
    const TFakturaTowar& flour = items.Items[1];
    EXPECT_EQ(flour.Name, "Mąka");
    EXPECT_EQ(flour.RateName, "23 %");
    EXPECT_EQ(flour.Quantity, Amount(2));
    EXPECT_EQ(flour.Discount, Amount(10));
    EXPECT_EQ(flour.Price, Amount(10.00));
    EXPECT_EQ(std::vector({flour.Net, flour.Vat, flour.Gross}),
              std::vector({Amount(18.00), Amount(4.14), Amount(22.14)}));
    // Unit prices are after the discount: 10.00 less 10 % is 9.00 net, and with 23 % VAT 11.07
    // gross.
    EXPECT_EQ(std::pair(flour.UnitNet, flour.UnitGross), std::pair(Amount(9.00), Amount(11.07)));
}

TEST_F(InvoiceSummaryTest, ACompositePositionAddsItsComponentsUnderTheirOwnRates)
{
    const std::string set = "Zestaw";
    // The set's own price is 0; its value comes from the components, multiplied by the position's
    // quantity of 2. Pens give 2 × 2 × 4.00 = 16.00 at 23 %, calendars 2 × 1 × 30.00 = 60.00 at 8
    // %.
    Store(SectionCode::kSalesInvoice, "2026031/03/2026",
          {{set, 0, trade::ComponentsRateLabel(), 2}, {"Mąka", 10.00, "23 %"}}, 0,
          Copies({{set, {{"Długopis", 4.00, "23 %", 2}, {"Kalendarz", 30.00, "8 %", 1}}}}));
    const TFakturaInfo info = Build(SectionCode::kSalesInvoice, "2026031/03/2026", {.Rates = true, .Items = true});
    // The set's shares in the order of the rate list, the flour's joining
    // its 23 % share.
    ASSERT_EQ(info.Rates.size(), 2U);
    EXPECT_EQ(info.Rates[0].Name, "8 %");
    EXPECT_EQ(info.Rates[1].Name, "23 %");
    Currency net;
    Currency vat;
    info.GetRateAmounts("23 %", net, vat);
    EXPECT_EQ(std::pair(net, vat), std::pair(Amount(16.00 + 10.00), Amount(3.68 + 2.30)));
    info.GetRateAmounts("8 %", net, vat);
    EXPECT_EQ(std::pair(net, vat), std::pair(Amount(60.00), Amount(4.80)));
    // The components label marks the position only. Its amounts have been split among the real
    // rates, so no sum is kept under the label itself.
    info.GetRateAmounts(trade::ComponentsRateLabel(), net, vat);
    EXPECT_EQ(std::pair(net, vat), std::pair(Currency(), Currency()));
    // Net 76.00 + 10.00 = 86.00 and VAT 3.68 + 4.80 + 2.30 = 10.78.
    EXPECT_EQ(info.Gross, Amount(86.00 + 10.78));
    ASSERT_EQ(info.Items.size(), 2U);
    EXPECT_EQ(info.Items[0].RateName, trade::ComponentsRateLabel());
    // As an item the set stays one line: 16.00 + 60.00 = 76.00 net, plus 8.48 VAT of both rates,
    // and half of the net for one set.
    EXPECT_EQ(std::pair(info.Items[0].Net, info.Items[0].Gross), std::pair(Amount(76.00), Amount(84.48)));
    EXPECT_EQ(info.Items[0].UnitNet, Amount(38.00));
}

// A composite position at a price level of the document's own table: its
// components are priced at that level, whatever the program's table holds.
TEST_F(InvoiceSummaryTest, ACompositeIsPricedAtTheLevelOfTheDocumentsOwnTable)
{
    const std::string set = "Zestaw";
    const std::string key = "2026031/03/2026";
    Store(SectionCode::kSalesInvoice, key, {{set, 0, trade::ComponentsRateLabel()}}, 0,
          Copies({{set, {{"Długopis", 10.00, "23 %", 2}}}}));
    trade::PriceLevelTable table;
    // Indexed by level: level 0 changes nothing, level 1 takes 10 % off.
    table.Percents = {Currency(), Amount(10)};
    table.Names.Add("rabat");
    // The same field name is used in two stores: in the header it holds the document's level
    // table, in the item store the level of its positions, here level 1 for the only one. The
    // program's own table is left alone, so a summary that used it would not arrive at 18.00.
    session_.Get().Faktury().WriteString(key, "pzm", trade::PackPriceLevels(table));
    session_.Get().GetKindItemStore(SectionCode::kSalesInvoice)->WriteString(key, "pzm", "1");
    const TFakturaInfo info = Build(SectionCode::kSalesInvoice, key, {.Rates = true});
    // 2 × 10,00 less 10 %.
    EXPECT_EQ(info.Net, Amount(18.00));
    // 23 % of the reduced 18.00; the full 20.00 would give 4.60.
    EXPECT_EQ(info.Vat, Amount(4.14));
}

// The kinds whose summary does not come from positions.
struct PathCase {
    const char* Name;
    SectionCode Kind;
    FakturaInfoParts Parts;
    // Rate entries as label=net/vat, and the three totals.
    std::vector<std::string> Rates;
    double Net, Vat, Gross;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.Name; }

// Keeps the order of the entries, so comparing the lists also checks the order and number of
// rates. Entry must build exactly the same text.
std::vector<std::string> RateEntries(const TFakturaInfo& info)
{
    std::vector<std::string> entries;
    for (const TFakturaStawka& rate : info.Rates)
        entries.push_back(rate.Name + "=" + util::CurrToPacked(rate.Net) + "/" + util::CurrToPacked(rate.Vat));
    return entries;
}

std::string Entry(const std::string& label, double net, double vat)
{
    return label + "=" + util::CurrToPacked(Amount(net)) + "/" + util::CurrToPacked(Amount(vat));
}

class SummaryPaths : public InvoiceSummaryTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(SummaryPaths, TakeTheirOwnAmounts)
{
    const PathCase& c = GetParam();
    const std::string key = c.Kind == SectionCode::kTransfer ? "02.03.2026 1" : "2026031/03/2026";
    // The invoice's position is worth only 12.30 gross, so the 500 expected for it when no parts
    // are asked for must come from the receivable.
    if (c.Kind == SectionCode::kSalesInvoice)
        Store(c.Kind, key, {{"Mąka", 10.00, "23 %"}}, 500);
    else
        StoreReceivable(c.Kind, key, 500);
    if (c.Kind == SectionCode::kPurchase) {
        store::TBiggerIniFile& header = *session_.Get().GetKindStore(c.Kind);
        header.WriteString(key, "Net1", util::CurrToPacked(Amount(100)));
        header.WriteString(key, "Vat1", "23 %");
        header.WriteString(key, "Net3", util::CurrToPacked(Amount(50)));
        header.WriteString(key, "Vat3", "8 %");
    }
    const TFakturaInfo info = Build(c.Kind, key, c.Parts);
    EXPECT_EQ(RateEntries(info), c.Rates);
    EXPECT_EQ(std::vector({info.Net, info.Vat, info.Gross}),
              std::vector({Amount(c.Net), Amount(c.Vat), Amount(c.Gross)}));
    // Holds for the cost estimate too, which does ask for items.
    EXPECT_TRUE(info.Items.empty());
}

// The last argument names each test after its case. GoogleTest accepts only letters, digits and
// underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SummaryPaths,
    ::testing::Values(
        // The whole receivable as net at the first rate of 0.
        PathCase{
            "TransferAtTheFirstZeroRate", SectionCode::kTransfer, {.Rates = true}, {Entry("zw.", 500, 0)}, 500, 0, 500},
        PathCase{
            "CostEstimateGivesOnlyTheGross", SectionCode::kCostEstimate, {.Rates = true, .Items = true}, {}, 0, 0, 500},
        // The three amount lines, the empty one too.
        PathCase{"PurchaseLines",
                 SectionCode::kPurchase,
                 {.Rates = true},
                 {Entry("23 %", 100, 23), Entry("", 0, 0), Entry("8 %", 50, 4)},
                 150,
                 27,
                 177},
        PathCase{"NothingAskedGivesTheGross", SectionCode::kSalesInvoice, {}, {}, 0, 0, 500}),
    [](const auto& info) { return std::string(info.param.Name); });

// In euro at 4,1234: with the conversion each unit price is converted
// before the amounts are computed (1,11 € is 4,58 zł; three of them 13,74,
// not 3,33 × 4,1234 = 13,73); the receivable's path converts its totals.
TEST_F(InvoiceSummaryTest, EuroConvertsEachUnitPriceOnThePositionsPathAndTheTotalsOtherwise)
{
    Store(SectionCode::kSalesInvoice, "2026031/03/2026", {{"Mąka", 1.11, "23 %", 3}});
    // Gives both documents the same euro rate. The invoice is already stored; the cost estimate is
    // stored at the start of its own turn, so that there is a receivable to load.
    for (const auto& [kind, key] : {std::pair{SectionCode::kSalesInvoice, std::string("2026031/03/2026")},
                                    std::pair{SectionCode::kCostEstimate, std::string("2026032/03/2026")}}) {
        if (kind == SectionCode::kCostEstimate)
            StoreReceivable(kind, key, 100);
        TDlug dlug;
        // Loaded, changed and saved again, so the amount already stored is kept while the currency
        // and rate are added.
        dlug.LoadFromDocument(kind, key, true, *receivables_);
        dlug.Waluta = receivables_->Currencies().FindOrAdd("EUR", true);
        dlug.Rate.Date = util::EncodeDate(2026, 3, 2);
        dlug.Rate.Multiplier = Currency::FromUnits(1);
        // Raw values count ten-thousandths: 41234 is 4.1234 złoty for the one euro set as the
        // multiplier.
        dlug.Rate.SellRate = Currency::FromRaw(41234);
        dlug.SaveToDocument(kind, key, false, *receivables_);
    }
    const TFakturaInfo euro = Build(SectionCode::kSalesInvoice, "2026031/03/2026", {.Rates = true, .Items = true});
    // The factor is reported even without conversion, while the net stays in euro: 3 × 1.11 =
    // 3.33.
    EXPECT_EQ(euro.RateFactor, Currency::FromRaw(41234));
    EXPECT_EQ(euro.Net, Amount(3.33));
    const TFakturaInfo zloty =
        Build(SectionCode::kSalesInvoice, "2026031/03/2026", {.Rates = true, .Items = true}, true);
    EXPECT_EQ(zloty.Net, Amount(13.74));
    // Computed from the converted net: 23 % of 13.74 is 3.1602, rounded to 3.16.
    EXPECT_EQ(zloty.Vat, Amount(3.16));
    EXPECT_EQ(zloty.Items.at(0).Price, Amount(4.58));
    const TFakturaInfo estimate = Build(SectionCode::kCostEstimate, "2026032/03/2026", {.Rates = true}, true);
    // The whole receivable is converted at once: 100 × 4.1234. The net stays zero because a cost
    // estimate gives only a gross.
    EXPECT_EQ(estimate.Gross, Amount(412.34));
    EXPECT_EQ(estimate.Net, Currency());
}

// A composite that contains itself fails the build; the composite copies
// of the document being edited are the same afterwards.
TEST_F(InvoiceSummaryTest, AFailedBuildLeavesTheEditedDocumentsCompositesAsTheyWere)
{
    // This is the workspace's own object, the one Build works with, so the checks after the
    // failure see whatever the build left in it.
    trade::TSkladnikiUtils& composites = workspace_->Composites();
    composites.LoadDocument(Copies({{"Kosz", {{"Jabłko", 2.00, "5 %", 3}}}}));
    const std::string edited = composites.Document().GetAsString();
    // Pudło contains Wkład and Wkład contains Pudło, so expanding either one would not end. The
    // build fails while pricing the components, at a point where this document's copies are in
    // use.
    Store(SectionCode::kSalesInvoice, "2026031/03/2026", {{"Pudło", 0, trade::ComponentsRateLabel()}}, 0,
          Copies({{"Pudło", {{"Wkład", 1.00, "23 %"}}}, {"Wkład", {{"Pudło", 1.00, "23 %"}}}}));
    EXPECT_THROW(Build(SectionCode::kSalesInvoice, "2026031/03/2026", {.Rates = true}), trade::CompositeCycle);
    EXPECT_EQ(composites.Document().GetAsString(), edited);
    // The edited document's copy still prices its composite.
    const trade::PerRateAmounts sums = workspace_->CompositePrices().CalcComposite(
        {.GoodsName = "Kosz", .Quantity = Currency::FromUnits(1), .Level = -1});
    // Three apples at 2.00 in one basket. This shows that the edited copy still works for pricing,
    // beyond having the same text.
    EXPECT_EQ(trade::Sum(sums.Net), Amount(6.00));
}

}  // namespace
}  // namespace orv::finance
