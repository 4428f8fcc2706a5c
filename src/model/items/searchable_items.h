#pragma once

// The entries of the main list and of the search: documents, goods and
// companies as cards that the saved search criteria filter, that are
// searched by words and listed with a caption.  They are not records of
// their own: each list builds its entries from the stores the trade and
// finance parts write and rebuilds the changed ones on Refresh; nothing
// here is ever saved.
//
// TSzukaczStrClass and TSzukaczStrList are the bases of these entries and
// their lists; TElementyLista is the list of goods or companies, whose
// entries carry only a name (their Key) and categories.

#include "model/cards/card.h"
#include "model/cards/card_list.h"
#include "model/search/card_criteria.h"
#include "model/services/item_services.h"
#include "util/amounts/currency.h"
#include "util/lists/string_list.h"

#include <memory>
#include <string>
#include <string_view>

namespace orv::model {

class TSzukaczStrClass : public TNotatnikStrClass {
public:
    // The entry's services of the main list; none when none.
    const TItemServices* ItemServices() const { return Services() ? Services()->Items : nullptr; }
};

class TSzukaczStrList : public TNotatnikStrList {
public:
    using TNotatnikStrList::TNotatnikStrList;

    const TItemServices* ItemServices() const { return Services() ? Services()->Items : nullptr; }
};

// Whether a yes/no state of the criteria lets an entry with (fact) or
// without the fact through.
inline bool StateAllows(TriState state, bool fact)
{
    return state == TriState::kAny || fact == (state == TriState::kYes);
}

// Whether a value lies within the bounds that are on (both inclusive).
inline bool WithinBounds(Currency value, bool fromOn, Currency from, bool toOn, Currency to)
{
    return !(fromOn && value < from) && !(toOn && value > to);
}

// A pending-names list: sorted, each name once (letter case ignored).
util::TStringList MakePendingNames();

class TElementyLista : public TSzukaczStrList {
public:
    explicit TElementyLista(const TCardServices* services = nullptr);

    // The list was filled once.
    bool Loaded() const { return loaded_; }
    // Names of elements changed since the last refresh; other parts add
    // names to it.
    util::TStringList& PendingNames() { return pendingNames_; }

    // All element names.
    virtual util::TStringList CreateNameList() const = 0;
    // The stored category text of a named element.
    virtual std::string ReadCategories(std::string_view name) const = 0;

    // The first call fills the list with every name; later ones take out
    // the pending names' entries and make again those whose name still
    // exists.  Views are not rebuilt.
    void Refresh();
    // A new entry for the name, appended (not logged, views not rebuilt).
    TNotatnikStrClass* AddElement(std::string_view name);
    // Refresh, then the keys of the entries that the main list's applied
    // criteria let through (View3), in list order; strings is emptied
    // first.
    void CollectKeys(util::TStringList& strings);

private:
    bool loaded_ = false;
    util::TStringList pendingNames_;
};

}  // namespace orv::model
