#pragma once

// TDostawyListaLista: a cache of delivery lists, at most one per goods name
// (names compared without regard to case), loaded on demand from the goods
// store.  The stock effect of an open document works on such a set and
// writes it back when the document is saved.
//
// A list whose stored value cannot be read is reported once per goods item
// (through the reports the set is given) and is never written back.

#include "trade/stock/delivery_list.h"
#include "trade/stock/stock_rules.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orv::util {
class TRandomState;
class UserPrompts;
}  // namespace orv::util

namespace orv::trade {

// Tells the user once per goods item that its deliveries could not be read
// (by the prompts when there are any, else in the log).
class DeliveryReadReports {
public:
    explicit DeliveryReadReports(util::UserPrompts* prompts) : prompts_(prompts) {}
    // Shows the list's problem unless its goods item was reported already.
    void Report(const TDostawyLista& list);

private:
    util::UserPrompts* prompts_;
    std::set<std::string> reported_;
};

// What every list of a set is made with.
struct DeliverySetup {
    StockSources Sources{};
    SharedStockRules Rules = DefaultStockRules();
    // The generator of new delivery ids; none: the process-wide one.
    util::TRandomState* Random = nullptr;
    // None: problems go to the log only.
    DeliveryReadReports* Reports = nullptr;
};

class TDostawyListaLista {
public:
    explicit TDostawyListaLista(DeliverySetup setup) : setup_(std::move(setup)) {}
    TDostawyListaLista(const TDostawyListaLista&) = delete;
    TDostawyListaLista& operator=(const TDostawyListaLista&) = delete;

    // The cached list of the goods name; with create a missing one is added
    // and loaded; else none.
    TDostawyLista* Get(std::string_view goodsName, bool create);
    // With keepGeneralPrices (the price menu's "Nie zmieniaj ogólnych
    // cen") every list first takes back its stored prices; then every list
    // is written with cleanup.  Returns the goods whose lists were refused.
    std::vector<std::string> SaveAll(bool keepGeneralPrices);
    void RefreshAllPrices();
    // Copies of the source's lists.
    void Assign(const TDostawyListaLista& source);
    void Clear() { lists_.clear(); }
    // An empty list made with the set's rules, added to the set.
    TDostawyLista* AddNew();
    // Removes list i; freed with free, else handed back.
    std::unique_ptr<TDostawyLista> Delete(int i, bool free);
    void MarkAllKept();
    // The cached list of a renamed goods item takes the new name.
    void Rename(std::string_view oldName, std::string_view newName);

    int Count() const { return static_cast<int>(lists_.size()); }
    TDostawyLista* GetItem(int i) const { return lists_.at(static_cast<size_t>(i)).get(); }
    const DeliverySetup& Setup() const { return setup_; }

private:
    [[nodiscard]] int IndexOfName(std::string_view goodsName) const;

    DeliverySetup setup_;
    std::vector<std::unique_ptr<TDostawyLista>> lists_;
};

}  // namespace orv::trade
