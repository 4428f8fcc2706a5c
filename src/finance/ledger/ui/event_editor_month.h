#pragma once

// What the business-event editor works on and whom it tells: the loaded
// month's column trees and events (edited in place), the date the names are
// shown for, the stored definitions the editor restores from, and the
// program around it (the open entry, the removal of an event from the
// stored documents).  The composition implements it over the month set.

#include "finance/ledger/business_events.h"
#include "finance/ledger/ledger_columns.h"
#include "util/dates/date_time.h"

#include <string>
#include <vector>

namespace orv::finance::ui {

// The definitions a book is restored from: the stored column tree of the
// book and the stored events ("zdarz"), both as their stored texts.
struct StoredDefinitions {
    std::string TreeText;
    std::string EventsText;
};

class EventEditorMonth {
public:
    virtual ~EventEditorMonth() = default;

    // The income book the company keeps: the tax book or the lump-sum ledger.
    virtual LedgerBook IncomeBook() const = 0;
    // The month's column tree of the income book, 201 or 202.
    virtual TKolumna& Tree(LedgerBook book) = 0;
    // The month's events.
    virtual TZdarzeniaLista& Events() = 0;
    // The date of the main window's date field: the names are shown for it.
    virtual DateTime Date() const = 0;
    // The id of the event the list selects first: the open document's event,
    // else the event proposed for a new document; empty: none.
    virtual std::string PreferredEventId() const = 0;
    // The program's VAT-rate labels, sorted as the main window sorts them.
    virtual std::vector<std::string> VatRateLabels() const = 0;
    // The book's definitions of the month before the loaded one, or the
    // defaults ("domyslne") when that month has none stored.
    virtual StoredDefinitions OriginalDefinitions(LedgerBook book) = 0;
    // The event leaves the month (it is freed right after): the stored
    // documents that use it keep a copy of it, and the open document stops
    // taking it as its event.
    virtual void EventRemoved(const TZdarzenie& event) = 0;
    // The month's definitions changed: the open entry is marked changed.
    virtual void MarkChanged() = 0;
};

}  // namespace orv::finance::ui
