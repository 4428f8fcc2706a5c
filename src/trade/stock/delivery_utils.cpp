/*
 * Builds the working and view sets a company's documents use and swaps them through a one-level
 * save slot. Both sets share one setup; the used deliveries are swapped along with them, or alone
 * when the sets are kept. Starting a company discards the previous object with everything it
 * holds.
 */
#include "trade/stock/delivery_utils.h"

#include "util/errors.h"

namespace orv::trade {

// The sets are built from setup_, which points at reports_, so the header must keep declaring
// reports_, setup_ and the sets in that order.
TDostawyUtils::TDostawyUtils(StockSources sources, SharedStockRules rules, util::UserPrompts* prompts,
                             util::TRandomState* random)
    : reports_(prompts), setup_{.Sources = std::move(sources),
                                .Rules = std::move(rules),
                                .Random = random,
                                .Reports = &reports_},
      working_(NewSet()), view_(NewSet()), used_(std::make_unique<TUzyteDostawyLista>())
{}

void TDostawyUtils::PushState(bool save, bool copy, bool keepSets)
{
    if (save) {
        if (!keepSets) {
            if (savedWorking_)
                throw util::AssertionFailed();
            savedWorking_ = std::exchange(working_, NewSet());
            savedView_ = std::exchange(view_, NewSet());
            if (copy) {
                working_->Assign(*savedWorking_);
                view_->Assign(*savedView_);
            }
        }
        savedUsed_ = std::exchange(used_, std::make_unique<TUzyteDostawyLista>());
        if (copy)
            used_->Assign(*savedUsed_);
        return;
    }
    // Moving out empties the slot, so a second restore changes nothing and the sets can be saved
    // again.
    if (!keepSets && savedWorking_) {
        working_ = std::move(savedWorking_);
        view_ = std::move(savedView_);
    }
    if (savedUsed_)
        used_ = std::move(savedUsed_);
}

TDostawyUtils& CompanyDeliveries::Start(StockSources sources, SharedStockRules rules, util::UserPrompts* prompts,
                                        util::TRandomState* random)
{
    // The old object is destroyed before the new one is built, which ends all references into it.
    current_.reset();
    current_ = std::make_unique<TDostawyUtils>(std::move(sources), std::move(rules), prompts, random);
    return *current_;
}

}  // namespace orv::trade
