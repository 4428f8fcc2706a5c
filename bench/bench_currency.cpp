// The conversion of a document's positions to a new rate (ApplyCurrencyRate
// with the rows taking their new prices and amounts, as the editor does),
// against a plain loop that divides the same base prices by the rate in
// doubles and rounds them, in the same run.  Reported: convert_us, loop_us
// and ratio (convert / loop), at 50, 500 and 5,000 positions so that a
// path growing faster than the rows shows.
#include "trade/amounts/vat_rates.h"
#include "trade/documents/document_currency.h"
#include "trade/positions/position_entry.h"
#include "trade/positions/positions_host.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace orv;
using Clock = std::chrono::steady_clock;

// Positions without goods: the host answers nothing.
class NoHost : public trade::PositionsHost {
public:
    void MarkChanged() override {}
    std::string CorrectionReason() const override { return {}; }
    void SetCorrectionReason(const std::string&) override {}
    std::vector<std::string> CorrectionReasons() const override { return {}; }
    std::optional<Currency> FindSourceQuantity(int) const override { return std::nullopt; }
    trade::GoodsFacts GoodsOf(std::string_view) const override { return {}; }
    std::optional<std::string> FindVatForPkwiu(std::string_view) const override { return std::nullopt; }
};

std::vector<trade::PositionRow> Rows(int count)
{
    std::vector<trade::PositionRow> rows;
    for (int i = 0; i < count; ++i) {
        trade::PositionRow row;
        row.Name = "Towar " + std::to_string(i);
        row.VatLabel = "23 %";
        row.Quantity = Currency::FromUnits(1 + i % 7);
        row.Price = Currency::FromRaw(10000 + 137 * i);
        row.BasePrice = row.Price;
        rows.push_back(std::move(row));
    }
    return rows;
}

void BM_ApplyCurrencyRate(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const trade::VatRateList rates;
    NoHost host;
    trade::PositionEntry entry(rates, host);
    entry.SetRows(Rows(count));
    const Currency one = Currency::FromUnits(1);
    const Currency euro = Currency::FromRaw(43000);
    double convertUs = 0;
    double loopUs = 0;
    bool toEuro = true;
    for (auto _ : state) {
        auto start = Clock::now();
        const auto prices =
            trade::ApplyCurrencyRate(entry.Rows(), {.PreviousRate = toEuro ? one : euro, .Rate = toEuro ? euro : one});
        entry.SetConvertedPrices(*prices, std::nullopt);
        convertUs += std::chrono::duration<double, std::micro>(Clock::now() - start).count();

        start = Clock::now();
        std::vector<double> plain;
        plain.reserve(entry.Rows().size());
        const double rate = (toEuro ? euro : one).ToDouble();
        for (const trade::PositionRow& row : entry.Rows())
            plain.push_back(std::round(row.BasePrice.ToDouble() / rate * 100) / 100);
        benchmark::DoNotOptimize(plain.data());
        loopUs += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        toEuro = !toEuro;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["convert_us"] = convertUs / n;
    state.counters["loop_us"] = loopUs / n;
    state.counters["ratio"] = convertUs / loopUs;
}
BENCHMARK(BM_ApplyCurrencyRate)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
