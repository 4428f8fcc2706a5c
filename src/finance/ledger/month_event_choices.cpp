/*
 * Adapts the ledger's month event set to the plain id-and-name values that trade documents work
 * with. The set is fetched through the source callback in each call and not kept, so without a
 * company the calls return empty results, or in AddCopy just the given name. DefaultEvent,
 * FindByNamePart and AddCopy first make sure a month is loaded, while Current, SetCurrent and
 * CurrentListed take the set as it stands. An event the set does not list can still come from a
 * document's packed copy, which EventFromRecord decodes.
 */
#include "finance/ledger/month_event_choices.h"

#include "finance/ledger/business_events.h"
#include "finance/ledger/month_events.h"
#include "finance/log_category.h"
#include "platform/win1250.h"
#include "store/bigger_ini_file.h"
#include "trade/documents/last_used_values.h"
#include "util/dates/month_keys.h"

#include <QLoggingCategory>

#include <utility>

namespace orv::finance {

using namespace orv::literals;
using model::SectionCode;

namespace {

// The name is worked out for the date passed in, so one event can be shown differently for
// different months; the id does not depend on it.
trade::BusinessEvent Shown(const TZdarzenie& event, DateTime date)
{
    return {.Id = event.Id, .Name = event.GetDisplayName(date)};
}

// The word of the event proposed for a new document of the kind.
std::string DefaultWord(SectionCode kind, LedgerBook incomeBook)
{
    if (kind == SectionCode::kOrder)
        return "zakup towarów"_w;
    // A stem without its ending, so that it is part of both "zaliczka" and "zaliczki".
    if (kind == SectionCode::kAdvanceInvoice)
        return "zaliczk"_w;
    // Every other kind counts as a sale, and the income book decides the word.
    return incomeBook == LedgerBook::kTaxBook ? "sprzedaż towarów"_w : "ryczałt"_w;
}

}  // namespace

std::unique_ptr<TZdarzenie> EventFromRecord(std::string_view text)
{
    if (text.empty())
        return nullptr;
    auto event = std::make_unique<TZdarzenie>();
    // Only a damaged record is turned into null, the same answer as for the empty text; other
    // exceptions pass through to the caller.
    try {
        event->SetAsString(text);
    } catch (const DamagedLedgerRecord& error) {
        qCWarning(Log) << "a document's copy of its business event cannot be read:"
                       << platform::Win1250ToUtf8(error.what()).c_str();
        return nullptr;
    }
    return event;
}

MonthEventChoices::MonthEventChoices(MonthEventChoicesSources sources) : s_(std::move(sources)) {}

MonthEventSet* MonthEventChoices::LoadedSet() const
{
    MonthEventSet* set = s_.Set ? s_.Set() : nullptr;
    // A month that is already loaded stays, whatever today's date is.
    if (set && set->LoadedMonth().empty())
        (void)set->LoadMonthEvents(true, s_.Today());
    return set;
}

DateTime MonthEventChoices::LoadedMonthDate() const
{
    MonthEventSet* set = s_.Set ? s_.Set() : nullptr;
    const DateTime month = set ? util::TryYearMonthKeyToDate(set->LoadedMonth()) : 0;
    return month > 0 ? month : s_.Today();
}

// Unlike LoadedSet, this requests the month of the given date even when another one is loaded,
// then lists names for that date and the set's income book.
std::vector<trade::BusinessEvent> MonthEventChoices::EventsOfMonth(DateTime date) const
{
    MonthEventSet* set = s_.Set ? s_.Set() : nullptr;
    if (!set)
        return {};
    (void)set->LoadMonthEvents(true, date);
    std::vector<trade::BusinessEvent> events;
    for (const EventName& name : set->Events().CreateNameList(set->IncomeBook(), date))
        events.push_back({.Id = name.Event->Id, .Name = name.Name});
    return events;
}

std::optional<trade::BusinessEvent> MonthEventChoices::EventFromCopy(std::string_view text) const
{
    const std::unique_ptr<TZdarzenie> event = EventFromRecord(text);
    if (!event)
        return std::nullopt;
    return Shown(*event, LoadedMonthDate());
}

std::optional<trade::BusinessEvent> MonthEventChoices::Current(DateTime date) const
{
    MonthEventSet* set = s_.Set ? s_.Set() : nullptr;
    const TZdarzenie* current = set ? set->Current() : nullptr;
    if (!current)
        return std::nullopt;
    return Shown(*current, date);
}

// A listed event wins over the document's copy: the copy is decoded only when the id is not among
// the loaded month's events.
void MonthEventChoices::SetCurrent(const std::optional<trade::BusinessEvent>& event, std::string_view copy)
{
    MonthEventSet* set = s_.Set ? s_.Set() : nullptr;
    if (!set)
        return;
    if (!event) {
        set->SetCurrent(nullptr);
        return;
    }
    if (TZdarzenie* listed = set->Events().FindById(event->Id)) {
        set->SetCurrent(listed);
        return;
    }
    // The current copy itself (a copy chosen again).
    if (const TZdarzenie* current = set->Current();
        current && !set->CurrentListed() && current->Id == event->Id && copy.empty())
        return;
    // An empty or damaged copy gives null here and clears the current event, which is why a
    // current copy chosen again without its text has to return above.
    std::unique_ptr<TZdarzenie> rebuilt = EventFromRecord(copy);
    if (rebuilt)
        set->SetCurrentCopy(std::move(rebuilt));
    else
        set->SetCurrent(nullptr);
}

bool MonthEventChoices::CurrentListed() const
{
    MonthEventSet* set = s_.Set ? s_.Set() : nullptr;
    return set && set->CurrentListed();
}

std::optional<trade::BusinessEvent> MonthEventChoices::DefaultEvent(SectionCode kind, bool allowNone)
{
    MonthEventSet* set = LoadedSet();
    if (!set)
        return std::nullopt;
    const TZdarzeniaLista& events = set->Events();
    const DateTime month = LoadedMonthDate();
    if (store::TBiggerIniFile* settings = s_.Settings ? s_.Settings() : nullptr) {
        const trade::LastUsedKeyOptions options{.LumpSumLedger = set->IncomeBook() == LedgerBook::kLumpSum};
        // Set (possibly empty: the last document had no event) or never set.
        if (settings->ValueExists("ostatnie", trade::LastEventKey(kind, options))) {
            // The remembered id may belong to an event this month does not have, so it is looked
            // up before use.
            const TZdarzenie* last = events.FindById(trade::ReadLastUsedValues(*settings, kind, options).BusinessEvent);
            if (last)
                return Shown(*last, month);
            // With allowNone a remembered choice that is not found means no event. Without it the
            // search goes on: for an advance invoice, first a name with "zaliczk", then the
            // month's first event, and none only when the list is empty.
            if (allowNone)
                return std::nullopt;
        }
    }
    if (const TZdarzenie* named = events.FindByNamePart(DefaultWord(kind, set->IncomeBook())))
        return Shown(*named, month);
    if (events.Count() > 0)
        return Shown(*events.GetItem(0), month);
    return std::nullopt;
}

std::optional<trade::BusinessEvent> MonthEventChoices::FindByNamePart(std::string_view text) const
{
    MonthEventSet* set = LoadedSet();
    const TZdarzenie* event = set ? set->Events().FindByNamePart(text) : nullptr;
    if (!event)
        return std::nullopt;
    return Shown(*event, LoadedMonthDate());
}

trade::BusinessEvent MonthEventChoices::AddCopy(const trade::BusinessEvent& of, std::string_view name, DateTime date)
{
    MonthEventSet* set = LoadedSet();
    if (!set)
        return {.Id = {}, .Name = std::string(name)};
    const TZdarzenie* source = set->Events().FindById(of.Id);
    // The current event may be a document's copy that the list lacks, so it is tried by id as
    // well; failing both, the new event starts from a blank one.
    if (!source && set->Current() && set->Current()->Id == of.Id)
        source = set->Current();
    const TZdarzenie empty;
    TZdarzenie* copy = set->Events().AddCopy(source ? *source : empty, name);
    return Shown(*copy, date);
}

std::string MonthEventChoices::DocumentEventName(SectionCode kind, std::string_view key)
{
    MonthEventSet* set = s_.Set ? s_.Set() : nullptr;
    store::TBiggerIniFile* header = s_.HeaderStore ? s_.HeaderStore(kind) : nullptr;
    if (!set || !header)
        return {};
    const std::string id = header->ReadString(key, "Zdarz", "");
    if (id.empty())
        return {};
    // The key's first six characters give the month; if they yield no date, the loaded month is
    // used instead.
    DateTime month = util::TryYearMonthKeyToDate(key.substr(0, std::min<std::size_t>(key.size(), 6)));
    if (month <= 0)
        month = LoadedMonthDate();
    if (const TZdarzenie* event = set->EventsOf(LedgerMonthKey(month)).FindById(id))
        return event->GetDisplayName(month);
    // Reached when that month has no event with the stored id; a missing or unreadable copy ends
    // in an empty name.
    const std::unique_ptr<TZdarzenie> copy = EventFromRecord(header->ReadString(key, "ZdarzK", ""));
    return copy ? copy->GetDisplayName(month) : std::string();
}

}  // namespace orv::finance
