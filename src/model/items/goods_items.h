#pragma once

// Goods as entries of the main list and the search: one entry per goods
// name of the goods folder tree, its Key the name (the section in the goods
// store "towary").

#include "model/items/searchable_items.h"

#include <memory>
#include <string>
#include <string_view>

namespace orv::model {

class TTowar : public TSzukaczStrClass {
public:
    // The base test and the goods folders; with a stock or reservation
    // bound a service fails; the stock, reservation, price and margin
    // bounds; the service, attachments, composite and distinct-lots states.
    bool MatchesFilter(const TSzukaczNotatnik& filter) const override;
    // The base texts; with deliveries or goods remarks on, the three
    // descriptive texts of each stock lot; with goods attachments on, the
    // attachments' texts; last the unit ("jm").
    std::unique_ptr<util::TStringList> CreateSearchStrings(const TSzukaczNotatnik& filter) const override;
    std::string GetCaption() const override { return Key; }
};

class TTowaryLista : public TElementyLista {
public:
    using TElementyLista::TElementyLista;

    std::unique_ptr<util::TStrObj> NewItem() const override;
    std::unique_ptr<TSzukaczNotatnik> CreateSearchFilter() const override;
    // All goods names of the goods folder tree, sorted, as seen from the
    // sales-invoice section.
    util::TStringList CreateNameList() const override;
    // Key "Kateg" of the goods record.
    std::string ReadCategories(std::string_view name) const override;
};

}  // namespace orv::model
