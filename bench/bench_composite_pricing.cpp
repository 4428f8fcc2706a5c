// The price of a composite goods item from its components (CalcComposite)
// on trees of 1,000 and 10,000 leaves, against a plain recursive walk that
// reads the same component records from the same goods store, looks up the
// same delivery lists and computes the same leaf amounts, in the same run.
// The tree: a root of 10 composites of 10 composites each, whose leaves are
// drawn from 100 goods items at 23 % and 8 %.  Reported: calc_us, walk_us
// and ratio (calc / walk).
#include "store/text_ini_file.h"
#include "trade/amounts/money_rounding.h"
#include "trade/composites/component_walks.h"
#include "trade/composites/composite_pricing.h"
#include "trade/stock/delivery_cache.h"
#include "trade/stock/delivery_list.h"
#include "util/random_bytes.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace orv;
using namespace orv::trade;
using Clock = std::chrono::steady_clock;

constexpr int kLeafGoods = 100;

// Wraps any number onto the 100 goods, so 437 gives "Leaf 37"; large trees use the same goods many
// times.
std::string LeafName(int i) { return "Leaf " + std::to_string(i % kLeafGoods); }

// Holds the goods, rates and deliveries that both the calculation and the plain walk read. The
// callbacks set in the constructor capture this object's address, so it must stay where it was
// made.
class Company {
public:
    explicit Company(int leaves)
    {
        // A fixed seed makes the random state start the same in each run.
        const unsigned char seed[] = {7, 7, 7, 7};
        random.Seed(seed);
        setup.Sources.Goods = [this]() -> store::TBiggerIniFile& { return goods; };
        setup.Sources.VatRate = [this](std::string_view label) { return rates.ValueByName(label); };
        setup.Random = &random;
        working = std::make_unique<TDostawyListaLista>(setup);
        for (int i = 0; i < kLeafGoods; ++i) {
            const std::string name = LeafName(i);
            // Goods 0, 3, 6 and so on to 99 get 8 %, which is 34 of the 100; the rest get 23 %.
            // Both rates therefore collect amounts in the sums.
            goods.WriteString(name, "vat", i % 3 == 0 ? "8 %" : "23 %");
            TDostawa* delivery = working->Get(name, true)->AddDelivery("", 0);
            // The same identifier stands in each component and in the walk's lookup; if they
            // differed, the leaf's price would not be found under it.
            delivery->Id = "AA";
            delivery->SetPrice({.Net = true}, Currency::FromRaw(10000 + 371 * i));
        }
        CompositeServices services;
        services.Goods = [this] { return &goods; };
        services.Rates = [this] { return &rates; };
        services.Deliveries = [this] { return working.get(); };
        utils = std::make_unique<TSkladnikiUtils>(services);
        // The calculator needs the utilities and the utilities need the calculator, so the
        // utilities are made first and get the pointer afterwards.
        pricing = std::make_unique<CompositeCalculator>(*utils);
        utils->Services().Pricing = pricing.get();

        // The 10 * 10 inner composites share the leaves evenly: 10 each for 1,000 and 100 each for
        // 10,000. A count that is no multiple of 100 is rounded down.
        const int perInner = leaves / 100;
        TSkladnikiLista root(utils->RateLabels());
        // Each list is stored once it is full, so the tree is written from the inside out and the
        // root last. With quantities 1 for a middle, 2 for an inner and 1 to 3 for a leaf, one
        // root needs 2, 4 or 6 of a leaf at each place it occurs.
        for (int i = 0; i < 10; ++i) {
            const std::string middle = "Middle " + std::to_string(i);
            Add(root, middle, 1);
            TSkladnikiLista middleList(utils->RateLabels());
            for (int j = 0; j < 10; ++j) {
                const std::string inner = middle + "/" + std::to_string(j);
                Add(middleList, inner, 2);
                TSkladnikiLista innerList(utils->RateLabels());
                // The factors 37 and 11 start each inner list at another item: i = 2, j = 3 begins
                // at 74 + 33 = 107, which is "Leaf 7".
                for (int k = 0; k < perInner; ++k)
                    Add(innerList, LeafName(i * 37 + j * 11 + k), 1 + k % 3);
                Store(inner, innerList);
            }
            Store(middle, middleList);
        }
        Store("Root", root);
    }

    static void Add(TSkladnikiLista& list, const std::string& name, int quantity)
    {
        TSkladnik* component = list.AddComponent();
        component->Name = name;
        component->Quantity = Currency::FromUnits(quantity);
        component->Delivery = "AA";
    }
    // A composite carries the components' label in place of a rate of its own, and its packed list
    // under "sklad". That key is what sets it apart from a leaf.
    void Store(const std::string& name, const TSkladnikiLista& list)
    {
        goods.WriteString(name, "vat", ComponentsRateLabel());
        goods.WriteString(name, "sklad", list.SaveToString(ComponentForm::kGoods));
    }

    // The baseline: the records read and split by hand, each leaf priced
    // from its delivery list and added at its rate.
    void Walk(const std::string& name, Currency quantity, PerRateAmounts& sums)
    {
        const std::string stored = goods.ReadString(name, "sklad", "");
        // No component list means a leaf, which ends the recursion. A tree in which an item
        // contained itself would never get here.
        if (stored.empty()) {
            // The false asks for the list without making one, unlike the call in the constructor;
            // an item without a list is priced at zero.
            TDostawyLista* lots = working->Get(name, false);
            const Currency price = lots ? lots->FindPrice(lots->FindById("AA"), {.Net = true}, -2) : Currency();
            const int rate = rates.IndexOf(goods.ReadString(name, "vat", ""));
            const PositionAmounts amounts =
                CalcPositionAmounts(rates, {.Price = price, .Quantity = quantity, .VatIndex = rate},
                                    {.PriceIsNet = true});
            // A label that is not among the rates gives a negative index and is counted under the
            // first rate, which keeps the index within the vectors.
            const auto i = static_cast<size_t>(rate < 0 ? 0 : rate);
            sums.Net[i] += amounts.Net;
            sums.Vat[i] += amounts.Vat;
            sums.Gross[i] += amounts.Gross;
            return;
        }
        const util::TStringList components = util::SplitToList(stored, util::kRecordSeparator);
        for (int c = 0; c < components.Count(); ++c) {
            // Field 0 is the component's name and field 1 its packed quantity for one piece of the
            // composite; the other fields are not needed here.
            const util::TStringList fields = util::SplitToList(components[c], util::kFieldSeparator);
            const Currency part = util::PackedToCurr(fields[1], {.ThreeDecimals = true});
            // Multiplies the quantities down the tree. Both are scaled values, so dividing by one
            // unit brings the product back to scale: 2 of an inner with 3 of a leaf each gives 6.
            Walk(fields[0], MulDivKept(quantity, part, Currency::FromUnits(1)), sums);
        }
    }

    store::TTextIniFile goods{""};
    VatRateList rates;
    util::TRandomState random;
    DeliverySetup setup;
    // These three build on one another and on the members above, so the order matters: pricing is
    // destroyed first, then utils, then the deliveries.
    std::unique_ptr<TDostawyListaLista> working;
    std::unique_ptr<TSkladnikiUtils> utils;
    std::unique_ptr<CompositeCalculator> pricing;
};

// The tree is built once per size, outside the loop. Each iteration then prices one root by both
// ways over the same data.
void BM_CalcComposite(benchmark::State& state)
{
    Company company(static_cast<int>(state.range(0)));
    const CompositeRequest request{.GoodsName = "Root", .Quantity = Currency::FromUnits(1)};
    double calcUs = 0;
    double walkUs = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        const PerRateAmounts sums = company.pricing->CalcComposite(request);
        benchmark::DoNotOptimize(sums.Net.data());
        calcUs += std::chrono::duration<double, std::micro>(Clock::now() - start).count();

        start = Clock::now();
        PerRateAmounts plain;
        const auto n = static_cast<size_t>(company.rates.Count());
        // The walk adds into these by rate index and never resizes them, so they need one zero
        // entry for each rate beforehand. This setup counts towards walk_us.
        plain.Net.assign(n, Currency());
        plain.Vat.assign(n, Currency());
        plain.Gross.assign(n, Currency());
        company.Walk("Root", Currency::FromUnits(1), plain);
        benchmark::DoNotOptimize(plain.Net.data());
        walkUs += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        // The net sums of each rate must be exactly equal, or the two sides did not price the same
        // tree and the ratio would mean nothing. VAT and gross are not compared.
        if (plain.Net != sums.Net)
            state.SkipWithError("the walk and the calculation disagree");
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["calc_us"] = calcUs / n;
    state.counters["walk_us"] = walkUs / n;
    state.counters["ratio"] = calcUs / walkUs;
}
// No manual time is set, so the time the library prints covers the calculation and the walk
// together; the separate figures are in the counters.
BENCHMARK(BM_CalcComposite)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
