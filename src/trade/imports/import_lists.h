#pragma once

// What the import window lists: the months of a card and the rows of a
// month as the main entry list shows them, and the composite goods.

#include "model/section_codes.h"
#include "util/amounts/dynamic_arrays.h"
#include "util/dates/date_time.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::app {
class Session;
}

namespace orv::trade {

class ImportListSource {
public:
    virtual ~ImportListSource() = default;
    // The months (first days, ascending) that hold entries of the card.
    virtual util::TIntArr Months(model::SectionCode card) = 0;
    // The rows of the card's month, in the entry list's order.
    virtual std::vector<std::string> Rows(model::SectionCode card, DateTime month) = 0;
    // The names of the composite goods.
    virtual std::vector<std::string> CompositeGoods() = 0;
};

struct StoreImportListOptions {
    // Whether a goods item is composite; null: none is.
    std::function<bool(std::string_view name)> IsCompositeGoods{};
    // Today; null: the clock's.
    std::function<DateTime()> Today{};
};

// The lists read from the stores of the session's company: the months of
// a kind's header store (the ledgers' of the ledger store), the documents
// of a month and the goods that are composite.
class StoreImportListSource : public ImportListSource {
public:
    explicit StoreImportListSource(app::Session& session, StoreImportListOptions options = {});

    util::TIntArr Months(model::SectionCode card) override;
    std::vector<std::string> Rows(model::SectionCode card, DateTime month) override;
    std::vector<std::string> CompositeGoods() override;

private:
    DateTime Today() const;

    app::Session& session_;
    StoreImportListOptions options_;
};

}  // namespace orv::trade
