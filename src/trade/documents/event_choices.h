#pragma once

// The business events as the document editor's event field works with them.
// The events and the column trees of the ledger books are kept per month;
// one month is loaded at a time, and beside it the current event: the open
// document's, possibly a copy that is not among the month's events (read
// from the document's "ZdarzK", or carried over from another month).  The
// ledger keeps them; the editor reaches them through these interfaces.

#include "model/section_codes.h"
#include "trade/documents/document_links.h"
#include "util/dates/date_time.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

class EventChoices : public BusinessEvents {
public:
    // EventsOfMonth (from BusinessEvents): the month of the date becomes the
    // loaded one (the month loaded before is saved first); the events in
    // list order, hidden ones left out, each with its display name for that
    // month.

    // The current event shown for the month of the date; none: no event.
    virtual std::optional<BusinessEvent> Current(DateTime date) const = 0;
    // The event becomes the current one: looked up by its id among the
    // loaded month's events, else rebuilt from the copy text ("ZdarzK")
    // when that is not empty; none (or neither found): no current event.
    virtual void SetCurrent(const std::optional<BusinessEvent>& event, std::string_view copy) = 0;
    // The current event is one of the loaded month's events (a document
    // saved with it remembers it as the kind's last event).
    virtual bool CurrentListed() const = 0;
    // The event proposed for a new document of the kind: the kind's last
    // event, else the first whose name holds the kind's word, else the
    // first event; with allowNone a last document without an event gives
    // none.
    virtual std::optional<BusinessEvent> DefaultEvent(model::SectionCode kind, bool allowNone) = 0;
    // The first event of the loaded month whose name holds the text,
    // ignoring letter case; none when no name holds it.
    virtual std::optional<BusinessEvent> FindByNamePart(std::string_view text) const = 0;
    // A copy of the event under the name with a fresh id, sorted into the
    // loaded month's events; the copy (with its display name for the month
    // of the date).
    virtual BusinessEvent AddCopy(const BusinessEvent& of, std::string_view name, DateTime date) = 0;
};

// The event editor laid over the editor page.  The ledger makes it; the
// editor only asks for it.
class EventEditorView {
public:
    virtual ~EventEditorView() = default;
    // Opens the editor on the tab of the kind (documents: the events);
    // `accepted` runs when its OK closes it, with the event it chose (none:
    // no event chosen).
    virtual void Open(model::SectionCode kind, std::function<void(std::optional<BusinessEvent>)> accepted) = 0;
    virtual bool IsOpen() const = 0;
    // An open editor is asked to accept and close; false when it stays open
    // (something in it is refused).  True when none is open.
    virtual bool Accept() = 0;
};

}  // namespace orv::trade
