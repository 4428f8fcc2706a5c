// The units a composite's components allow (CompositeStock::GetCompositeStock)
// on trees of 1 000 and 10 000 leaves, against a plain recursive walk over
// the same tree and delivery lists (needs summed per leaf, then the least
// stock / need).  The ratio of the two is the cost of the guards, the
// services, the intermediate composites' own stock and the exact amounts.

#include "store/text_ini_file.h"
#include "trade/composites/composite_stock.h"
#include "util/text/locale_compare.h"

#include <benchmark/benchmark.h>

#include <map>
#include <unordered_map>

namespace {

using orv::Currency;
using namespace orv::trade;

// A composite of 10 sub-composites, each of leaves/10 leaves.
class BenchTree : public ComponentTree {
public:
    explicit BenchTree(int leaves)
    {
        const int groups = 10;
        std::vector<StockComponent> top;
        for (int g = 0; g < groups; ++g) {
            const std::string group = "grupa" + std::to_string(g);
            top.push_back({.Name = group, .Quantity = Currency::FromUnits(1 + g % 3)});
            std::vector<StockComponent>& list = tree[group];
            for (int i = 0; i < leaves / groups; ++i)
                list.push_back({.Name = "lisc" + std::to_string(g) + "_" + std::to_string(i),
                                .Quantity = Currency::FromRaw(10000 + 2500 * (i % 4))});
        }
        tree["zestaw"] = std::move(top);
    }
    bool IsComposite(std::string_view name) override { return tree.contains(std::string(name)); }
    bool IsService(std::string_view) override { return false; }
    std::vector<StockComponent> Components(std::string_view name) override
    {
        const auto found = tree.find(std::string(name));
        return found == tree.end() ? std::vector<StockComponent>{} : found->second;
    }
    std::unordered_map<std::string, std::vector<StockComponent>> tree;
};

struct Scene {
    explicit Scene(int leaves) : tree(leaves)
    {
        sources.Goods = [this]() -> orv::store::TBiggerIniFile& { return goods; };
        sources.VatRate = [](std::string_view) { return Currency::FromRaw(2300); };
        lots = std::make_unique<TDostawyListaLista>(DeliverySetup{.Sources = sources});
        for (const auto& [name, components] : tree.tree) {
            lots->Get(name, true);
            for (const StockComponent& component : components) {
                TDostawyLista& list = *lots->Get(component.Name, true);
                TDostawa* delivery = list.AddDelivery("", 0);
                delivery->SetQuantity(0, false, Currency::FromUnits(1000));
            }
        }
    }
    orv::store::TTextIniFile goods{""};
    StockSources sources;
    BenchTree tree;
    std::unique_ptr<TDostawyListaLista> lots;
};

// The plain walk: needs per leaf, then the least stock / need.
void PlainNeeds(BenchTree& tree, const std::string& name, double quantity, std::map<std::string, double>& needs)
{
    const std::vector<StockComponent> components = tree.Components(name);
    if (components.empty()) {
        needs[name] += quantity;
        return;
    }
    for (const StockComponent& component : components)
        PlainNeeds(tree, component.Name, quantity * component.Quantity.ToDouble(), needs);
}

double PlainStock(BenchTree& tree, TDostawyListaLista& lots, const std::string& name)
{
    std::map<std::string, double> needs;
    PlainNeeds(tree, name, 1, needs);
    double least = 2147483647;
    for (const auto& [leaf, need] : needs)
        least = std::min(least, lots.Get(leaf, true)->GetStock(-1).ToDouble() / need);
    return least;
}

void BM_GetCompositeStock(benchmark::State& state)
{
    Scene scene(static_cast<int>(state.range(0)));
    const CompositeStock stock(scene.tree);
    for (auto _ : state)
        benchmark::DoNotOptimize(stock.GetCompositeStock("zestaw", *scene.lots, false));
}

void BM_PlainRecursiveWalk(benchmark::State& state)
{
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainStock(scene.tree, *scene.lots, "zestaw"));
}

BENCHMARK(BM_GetCompositeStock)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRecursiveWalk)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
