// The sums of a cost estimate's sections (RecalcSectionSums) over 10, 100
// and 1,000 sections of 50 rows, each section passing its whole sum to the
// first row of the next, against a plain loop that adds up the same rows'
// amounts per VAT rate in the same run.  The chain must stay linear: the
// ratio (sums / loop) must not grow with the number of sections.
// Reported: sums_us, loop_us and ratio.
#include "trade/amounts/vat_rates.h"
#include "trade/estimates/estimate_sections.h"
#include "trade/positions/document_positions.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace orv;
using namespace orv::trade;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 50;

void BM_RecalcSectionSums(benchmark::State& state)
{
    const VatRateList rates;
    const PriceCalculation calculation{};
    SectionPricing pricing{.Calculation = calculation};
    pricing.Totals = [&](const std::vector<PositionRow>& rows) { return PositionTotals(rates, rows, calculation); };
    pricing.Recalculate = [&](PositionRow& row) {
        row.Amounts =
            CalcPositionAmountsByRate(rates, {.Price = row.Price, .Quantity = row.Quantity, .Discount = row.Discount},
                                      row.VatLabel, calculation);
    };
    TGrupyLista sections;
    const auto count = static_cast<int>(state.range(0));
    for (int s = 0; s < count; ++s) {
        TGrupa* section = sections.AddSection("Sekcja " + std::to_string(s));
        section->SumToNext = true;
        section->SumPercent = Currency::FromUnits(100);
        for (int r = 0; r < kRows; ++r) {
            PositionRow row;
            row.Name = "Towar " + std::to_string(r);
            row.Quantity = Currency::FromUnits(1 + r % 7);
            row.Price = Currency::FromRaw(10000 + 37 * r);
            row.VatLabel = r % 3 == 0 ? "8 %" : "23 %";
            pricing.Recalculate(row);
            section->Rows.push_back(std::move(row));
        }
    }
    double sumsUs = 0;
    double loopUs = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        const VatTotals totals = TGrupyUtils::RecalcSectionSums(sections, nullptr, pricing, rates.Count());
        benchmark::DoNotOptimize(totals.TotalNet);
        sumsUs += std::chrono::duration<double, std::micro>(Clock::now() - start).count();

        start = Clock::now();
        VatTotals plain(rates.Count());
        for (int s = 0; s < sections.Count(); ++s) {
            const VatTotals one = pricing.Totals(sections.GetItem(s)->Rows);
            plain.TotalNet += one.TotalNet;
            plain.TotalVat += one.TotalVat;
        }
        benchmark::DoNotOptimize(plain.TotalNet);
        loopUs += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        if (plain.TotalNet != totals.TotalNet)
            state.SkipWithError("the sums and the loop disagree");
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["sums_us"] = sumsUs / n;
    state.counters["loop_us"] = loopUs / n;
    state.counters["ratio"] = sumsUs / loopUs;
}

}  // namespace

BENCHMARK(BM_RecalcSectionSums)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
