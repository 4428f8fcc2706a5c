#pragma once

// The month set as the trade documents see it: the event field's choices,
// the current event, the event proposed for a new document, and the event
// name of a stored document (the main list's search, the quick view).

#include "app/queries/document_search.h"
#include "model/section_codes.h"
#include "trade/documents/event_choices.h"
#include "util/dates/date_time.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::store {
class TBiggerIniFile;
}

namespace orv::finance {

class MonthEventSet;
class TZdarzenie;

struct MonthEventChoicesSources {
    // The open company's month set; null while none is open.
    std::function<MonthEventSet*()> Set;
    // The company settings (section "ostatnie"); null: none.
    std::function<store::TBiggerIniFile*()> Settings;
    // The kind's header store; null: none.
    std::function<store::TBiggerIniFile*(model::SectionCode)> HeaderStore;
    // Today, for the month loaded when none is.
    std::function<DateTime()> Today;
};

class MonthEventChoices : public trade::EventChoices, public app::DocumentEventNames {
public:
    explicit MonthEventChoices(MonthEventChoicesSources sources);

    // BusinessEvents
    std::vector<trade::BusinessEvent> EventsOfMonth(DateTime date) const override;
    std::optional<trade::BusinessEvent> EventFromCopy(std::string_view text) const override;
    // EventChoices
    std::optional<trade::BusinessEvent> Current(DateTime date) const override;
    void SetCurrent(const std::optional<trade::BusinessEvent>& event, std::string_view copy) override;
    bool CurrentListed() const override;
    std::optional<trade::BusinessEvent> DefaultEvent(model::SectionCode kind, bool allowNone) override;
    std::optional<trade::BusinessEvent> FindByNamePart(std::string_view text) const override;
    trade::BusinessEvent AddCopy(const trade::BusinessEvent& of, std::string_view name, DateTime date) override;

    // DocumentEventNames: the display name of a stored document's event for
    // the document's month (from its key): the month's event with the
    // document's "Zdarz", else the copy in its "ZdarzK"; '' without one.
    // The loaded month is not switched: the document's month's events are
    // read beside it.
    std::string DocumentEventName(model::SectionCode kind, std::string_view key) override;

private:
    // The set with a month loaded (today's when none was); null without a
    // company.
    MonthEventSet* LoadedSet() const;
    // The first day of the loaded month (today without one).
    DateTime LoadedMonthDate() const;

    MonthEventChoicesSources s_;
};

// The event a packed record holds; none for the empty text and for a
// record that cannot be read (logged).
std::unique_ptr<TZdarzenie> EventFromRecord(std::string_view text);

}  // namespace orv::finance
