#pragma once

// TDostawyUtils: the deliveries of one open company while documents and
// goods cards are edited.  It holds the working set (the delivery lists the
// open document changes, written back when it is saved), the view set
// (copies that show stock as if the open document were saved), the used
// deliveries of the open document and its positions' price deliveries
// (TCenyLista), a one-level save slot for working on another document
// meanwhile, and the register of received deliveries.
//
// One object per open company: CompanyDeliveries makes it when a company
// starts and drops it when the company closes or another one is opened, so
// no list read from one company's goods ever reaches another's.

#include "trade/stock/delivery_cache.h"
#include "trade/stock/price_deliveries.h"
#include "trade/stock/received_deliveries.h"
#include "trade/stock/stock_rules.h"
#include "trade/stock/used_deliveries.h"

#include <memory>
#include <string_view>

namespace orv::trade {

class TDostawyUtils {
public:
    // prompts: where a delivery list that cannot be read is reported (none:
    // the log); random: the generator of new delivery ids (none: the
    // process-wide one).  Both outlive the object.
    TDostawyUtils(StockSources sources, SharedStockRules rules, util::UserPrompts* prompts,
                  util::TRandomState* random = nullptr);
    TDostawyUtils(const TDostawyUtils&) = delete;
    TDostawyUtils& operator=(const TDostawyUtils&) = delete;

    TDostawyListaLista& Working() { return *working_; }
    TDostawyListaLista& View() { return *view_; }
    TUzyteDostawyLista& Used() { return *used_; }
    ReceivedDeliveries& Received() { return received_; }
    // The price deliveries of the open document's positions.
    TCenyLista& Prices() { return prices_; }
    const DeliverySetup& Setup() const { return setup_; }

    // Saving: the sets (unless kept) and the used deliveries go into the
    // slot and empty ones (copies with copy) take their place; saving the
    // sets twice raises AssertionFailed and moves nothing.  Restoring: the
    // saved sets (unless kept) and used deliveries come back.
    void PushState(bool save, bool copy, bool keepSets);
    [[nodiscard]] bool HasSavedSets() const { return savedWorking_ != nullptr; }
    [[nodiscard]] bool HasSavedUsed() const { return savedUsed_ != nullptr; }

    bool IsReceivedLot(std::string_view goods, std::string_view id, bool clear, bool add)
    {
        return received_.IsReceivedLot(goods, id, clear, add);
    }

private:
    std::unique_ptr<TDostawyListaLista> NewSet() const { return std::make_unique<TDostawyListaLista>(setup_); }

    DeliveryReadReports reports_;
    DeliverySetup setup_;
    std::unique_ptr<TDostawyListaLista> savedWorking_, savedView_;
    std::unique_ptr<TUzyteDostawyLista> savedUsed_;
    std::unique_ptr<TDostawyListaLista> working_, view_;
    std::unique_ptr<TUzyteDostawyLista> used_;
    ReceivedDeliveries received_;
    TCenyLista prices_{*this};
};

// The one TDostawyUtils of the open company.  The program's composition
// calls Start when a company's stores are open (at start, after a switch
// or a reload) and Close before they close; Current is none in between.
class CompanyDeliveries {
public:
    // Drops the previous company's object and makes a new one.
    TDostawyUtils& Start(StockSources sources, SharedStockRules rules, util::UserPrompts* prompts,
                         util::TRandomState* random = nullptr);
    void Close() { current_.reset(); }
    [[nodiscard]] TDostawyUtils* Current() const { return current_.get(); }

private:
    std::unique_ptr<TDostawyUtils> current_;
};

}  // namespace orv::trade
