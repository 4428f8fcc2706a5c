#pragma once

// TCenyLista: the price deliveries of the open document, one per position:
// an owned copy of a delivery of the position's goods and the goods name
// it was made for.  An order's position reads and writes its producer,
// remarks and purchase price here; the save hands a changed copy on to the
// delivery the position brings its quantity into.
//
// One per open company, kept by its TDostawyUtils: emptied when a document
// is loaded and built position by position on demand.

#include "trade/stock/delivery.h"
#include "trade/stock/used_deliveries.h"
#include "util/amounts/currency.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

class TDostawyUtils;

class TCenyLista {
public:
    // deliveries: the working set and the used deliveries the copies are
    // made from; it owns this list.
    explicit TCenyLista(TDostawyUtils& deliveries) : deliveries_(deliveries) {}
    TCenyLista(const TCenyLista&) = delete;
    TCenyLista& operator=(const TCenyLista&) = delete;

    // The copy of position i for the goods and delivery id (both without
    // regard to case).  A missing or other copy is made anew from, in this
    // order: the copy of another position of the goods with that id; the
    // working set's list of the goods (not loaded here): the delivery of
    // the id, else the last; the stored list (read for the purpose)
    // likewise; else an empty delivery of the goods.  A copy made for an id
    // its source did not have keeps answering for that id.
    TDostawa& GetForPosition(int i, std::string_view goods, std::string_view id);
    // The copy of position i when one was made for the goods; else none.
    [[nodiscard]] TDostawa* FindForPosition(int i, std::string_view goods) const;
    // A loaded order's position i: a copy of the working set's delivery of
    // the id (its list loaded on demand) when the position's used
    // deliveries have entries, else an empty delivery of the goods.
    // Returns the copy's purchase price in the document's form (net or
    // gross); when it differs from the document's price, the copy takes
    // the document's price as its purchase price.
    Currency AddForPosition(std::string_view goods, std::string_view id, bool net, Currency price, int i);
    // When the position's record has entries, the working delivery of its
    // first id takes the copy's texts, date and prices.
    void ApplyToLot(std::string_view goods, int i, const TUzyteDostawy& record);
    void Clear() { entries_.clear(); }
    void DeleteAt(int i);
    int Count() const { return static_cast<int>(entries_.size()); }

    // The position's copy was changed (its producer or purchase price): the
    // save hands it on.
    [[nodiscard]] bool Changed(int i) const;
    void SetChanged(int i, bool changed);

private:
    struct Entry {
        std::string Goods{};
        // The id the copy was made for.
        std::string Id{};
        std::unique_ptr<TDostawa> Lot{};
        bool Changed = false;
    };
    // The entry of position i, empty entries filling the gap.
    Entry& Slot(int i);
    std::unique_ptr<TDostawa> NewCopy(std::string_view goods, std::string_view id) const;
    std::unique_ptr<TDostawa> Empty(std::string_view goods) const;

    TDostawyUtils& deliveries_;
    std::vector<Entry> entries_;
};

}  // namespace orv::trade
