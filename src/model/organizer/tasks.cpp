/*
 * Keeps the organizer's tasks: their stored fields, reminders, repetition and their ties to
 * projects and to the scheduler. Changes are reported through TZadanie::Changed, which marks the
 * task in its list, restarts the reminder snooze and passes the new state to the scheduler event;
 * SyncSchedulerEvent also carries edits the other way. SetDone and Delete update the project a
 * task belongs to, which finds its tasks through TZadaniaLista::FindStageTask. Points in time
 * count days while durations are whole minutes, so kMinute converts between them. The organizer
 * and the calendar may be absent, and plain defaults then apply.
 */
#include "model/organizer/tasks.h"

#include "model/deleted_items.h"
#include "model/document_kinds.h"
#include "model/organizer/projects.h"
#include "model/people/employees.h"
#include "model/search/task_criteria.h"
#include "model/services/item_services.h"
#include "platform/win1250.h"
#include "util/amounts/amounts.h"
#include "util/dates/dates.h"
#include "util/dates/times.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"
#include "util/xml/xml_text.h"

#include <algorithm>
#include <cmath>

namespace orv::model {

using namespace orv::util;
using namespace orv::literals;

namespace {

constexpr double kMinute = 1.0 / 1440.0;
constexpr std::uint32_t kGrey = 0x7F7F7F;         // RGB 127, 127, 127
// Red is the low byte and blue the high one: 0x00116F07 is red 0x07, green 0x6F and blue 0x11.
constexpr std::uint32_t kDarkGreen = 0x00116F07;  // RGB 7, 111, 17
constexpr std::uint32_t kDarkRed = 0x000000C0;    // RGB 192, 0, 0
const std::string kCaptionSeparator = "\xA0\xA0";

// The whole minutes of a span of days (a hair of rounding error kept out).
std::int32_t WholeMinutes(DateTime span) { return static_cast<std::int32_t>(std::floor(span * 1440.0 + 1e-6)); }

// The name of an index in a name table; empty outside it.
template <size_t N> std::string NameAt(const std::array<std::string, N>& names, std::int32_t index)
{
    // ExchangeFields casts stored integers to the enums without a range check, so an index outside
    // the table can arrive here.
    return index >= 0 && static_cast<size_t>(index) < N ? names[static_cast<size_t>(index)] : std::string();
}

bool StateMatches(TriState state, bool value) { return state == TriState::kAny || value == (state == TriState::kYes); }

// The employee of the choice's name (made when missing) becomes its card.
void ResolveChoice(TWyborPracownika& choice, const TCardServices* services)
{
    if (TPracownik* employee = choice.FindEmployee(EmployeeList(services)))
        choice.EmployeeKey = employee->Key;
}

}  // namespace

// ---- TZadanie ---------------------------------------------------------------------------

TZadanie::TZadanie() = default;
TZadanie::~TZadanie() = default;

// The same calls read and write, so their order is the stored layout. The two enums pass through
// integers and are copied back only after reading. NoReminderBefore, CalendarEvent and Syncing are
// not exchanged here and so do not travel with the stored text.
void TZadanie::ExchangeFields()
{
    auto priority = static_cast<std::int32_t>(Priority);
    auto busy = static_cast<std::int32_t>(BusyState);
    FieldStr(Key);
    FieldStr(Title);
    FieldBool(Done);
    FieldInt(busy);
    FieldByte(DocKind);
    FieldInt(priority);
    FieldStr(OwnFields);
    FieldStr(ProjectKey);
    FieldStr(StageKey);
    FieldStr(Categories);
    FieldTStr(ClientEmployee);
    FieldTStr(Assignee);
    FieldTStr(Author);
    FieldInt(ReminderLead);
    FieldDateTime(Start);
    FieldTStr(Description);
    FieldStr(DocKey);
    FieldTStr(Recurrence);
    FieldBool(Reminder);
    FieldDateTime(RemindAt);
    FieldInt(Duration);
    FieldCurrency(Cost);
    FieldList(Participants);
    FieldList(Attachments);
    FieldList(Gifts);
    FieldStr(Comment);
    FieldBool(HasTime);
    FieldBool(Sms);
    FieldStr(ProjectKind);
    FieldStr(CalendarId);
    FieldDateTime(ChangedAt);
    FieldDateTime(CalendarStamp);
    FieldBool(SentToCalendar);
    if (!Writing()) {
        Priority = static_cast<TaskPriority>(priority);
        BusyState = static_cast<TaskBusyState>(busy);
    }
}

void TZadanie::SetServices(const TCardServices* services)
{
    TNotatnikStrClass::SetServices(services);
    Participants.SetServices(services);
    Attachments.SetServices(services);
    Gifts.SetServices(services);
}

std::string TZadanie::GetCaption() const
{
    std::string time;
    if (HasTime) {
        time = FormatHourMinute(Start);
        // The end is shown for 1 to 1439 minutes: 9:00 with 90 minutes gives 9:00 to 10:30. For a
        // day or more, an hour alone would say nothing of the days between.
        if (Duration > 0 && Duration < 1440)
            time += "-" + FormatHourMinute(Start + Duration * kMinute);
    }
    return JoinNonEmptyParts({DateToIsoEscaped(Start), time, Title}, kCaptionSeparator);
}

// A task tied to a document takes the picture of the document's kind, or -1 when no row look is
// available. Other tasks get 0, or 1 when they belong to a project.
int TZadanie::GetImageIndex(CardImageList& images) const
{
    if (DocKind != SectionCode{0}) {
        const TItemServices* items = Services() ? Services()->Items : nullptr;
        return items && items->RowLook ? items->RowLook->GetKindImageIndex(DocKind, images) : -1;
    }
    return ProjectKey.empty() ? 0 : 1;
}

// The first case that fits wins. The list's own colour is left for open tasks that start today or
// earlier and are not overdue.
void TZadanie::ApplyFontColor(CardFont& font) const
{
    const DateTime now = NowOfServices();
    if (Done)
        font.Color = kGrey;
    else if (DateOf(Start) > DateOf(now))
        font.Color = kDarkGreen;
    else if (IsOverdue(now))
        font.Color = kDarkRed;
    else if (Services() && Services()->ListLook)
        font.Color = Services()->ListLook->GetListFontColor();
}

void TZadanie::SetFirma(std::string_view name)
{
    TNotatnikStrClass::SetFirma(name);
    ClientEmployee.Firma = std::string(name);
    ClientEmployee.AltFirma = std::string(kMarker0);
    Attachments.SetFirmaAll(name);
    Gifts.SetFirmaAll(name);
}

std::unique_ptr<TStringList> TZadanie::CreatePeopleList(const TSzukaczNotatnik& filter) const
{
    TPracownicyLista* employees = EmployeeList(Services());
    auto people = std::make_unique<TStringList>();
    people->Add(Assignee.LookUpName(employees));
    // The reminder filter sets TylkoWykonawca, so just the assignee counts there, not the author
    // or the participants.
    const auto* criteria = dynamic_cast<const TSzukaczZadanie*>(&filter);
    if (criteria && criteria->TylkoWykonawca)
        return people;
    Participants.AddOwnCompanyNames(*people);
    people->Add(Author.LookUpName(employees));
    Attachments.AddOwnCompanyNames(*people);
    Gifts.AddOwnCompanyNames(*people);
    return people;
}

std::unique_ptr<TStringList> TZadanie::CreateSearchStrings(const TSzukaczNotatnik& filter) const
{
    std::unique_ptr<TStringList> strings = TNotatnikStrClass::CreateSearchStrings(filter);
    strings->Add(OwnFields);
    strings->Add(Comment);
    strings->Add(ProjectKind);
    strings->Add(ClientEmployee.LookUpName(EmployeeList(Services())));
    strings->Add(StripHtmlTags(Description.GetText()));
    strings->Add(FormatAmount(Cost));
    Participants.AddSearchStringsOfItems(*strings, filter, false);
    Attachments.AddSearchStringsOfItems(*strings, filter, false);
    Gifts.AddSearchStringsOfItems(*strings, filter, false);
    return strings;
}

void TZadanie::RenameCategory(const TStringList& oldNames, const TStringList& newNames)
{
    if (Attachments.RenameCategory(oldNames, newNames))
        Changed(false);
}

void TZadanie::DeleteArchivedTexts() { Description.DeleteFromArchive(); }

// Due once ReminderTime is reached and neither hold is in force; 0 means no hold. A start at 10:00
// with a lead of 15 is due from 9:45, but with RemindAt at 9:55 it waits until then. Done is not
// looked at here; the reminder view excludes done tasks through Wykonane.
bool TZadanie::IsReminderDue(DateTime now) const
{
    if (!Reminder)
        return false;
    if (RemindAt != 0 && now < RemindAt)
        return false;
    if (NoReminderBefore != 0 && now < NoReminderBefore)
        return false;
    return now >= ReminderTime();
}

// The comparisons mirror IsReminderDue: a time is dropped from the moment it stops holding the
// reminder back.
void TZadanie::ClearPassedReminderTimes(DateTime now)
{
    if (RemindAt != 0 && now >= RemindAt)
        RemindAt = 0;
    if (NoReminderBefore != 0 && now >= NoReminderBefore)
        NoReminderBefore = 0;
}

// Filters of another type stop at the base test. In reminder mode the due test takes the place of
// the future and overdue ones. The day bounds are inclusive and count from today: DoDnia of 0
// admits starts up to today.
bool TZadanie::MatchesFilter(const TSzukaczNotatnik& filter) const
{
    if (!TNotatnikStrClass::MatchesFilter(filter))
        return false;
    const auto* criteria = dynamic_cast<const TSzukaczZadanie*>(&filter);
    if (!criteria)
        return true;
    const DateTime now = NowOfServices();
    const DateTime today = DateOf(now);
    if (!StateMatches(criteria->Wykonane, Done))
        return false;
    if (criteria->ReminderMode) {
        // A snooze time that has passed no longer holds the reminder back;
        // the test leaves it in place (ClearPassedReminderTimes drops it).
        if (!IsReminderDue(now))
            return false;
    } else if (!StateMatches(criteria->Przyszle, IsFuture(now)) || !StateMatches(criteria->Zalegle, IsOverdue(now))) {
        return false;
    }
    if (!StateMatches(criteria->Zalaczniki, !Attachments.Empty()))
        return false;
    if (criteria->OdDniaOn && DateOf(Start) < today + criteria->OdDnia)
        return false;
    if (criteria->DoDniaOn && DateOf(Start) > today + criteria->DoDnia)
        return false;
    // The criteria list names rather than numbers, so the value is translated first; an empty list
    // sets no condition.
    if (!criteria->Priorytety.Empty() &&
        criteria->Priorytety.IndexOf(NameAt(PriorityNames(), static_cast<std::int32_t>(Priority))) < 0)
        return false;
    if (!criteria->Zajetosc.Empty() &&
        criteria->Zajetosc.IndexOf(NameAt(AvailabilityNames(), static_cast<std::int32_t>(BusyState))) < 0)
        return false;
    return true;
}

// A silent change skips the list's mark and keeps SentToCalendar. Either way the snooze restarts
// and RemindAt is zeroed, so a caller that wants to set RemindAt has to do it after this call. The
// scheduler event is updated only while the calendar page is shown.
void TZadanie::Changed(bool silent)
{
    if (!silent) {
        if (TNotatnikStrList* list = GetOwnerList())
            list->MarkItemChanged(this, NowOfServices());
        SentToCalendar = false;
    }
    SetDefaults({.Snooze = true});
    const TCardServices* services = Services();
    if (services && services->Calendar && services->Calendar->Shown() && CalendarEvent)
        SyncSchedulerEvent(true);
}

TNotatnikStrList* TZadanie::GetOwnerList() const
{
    TOrganizerCards* organizer = OrganizerCards(Services());
    return organizer ? organizer->TaskList() : nullptr;
}

std::string TZadanie::TitleWithCompany() const
{
    if (AnsiSameText(Firma(), kOwnCompany))
        return Title;
    return Firma() + " — "_w + Title;
}

bool TZadanie::IsFuture(DateTime now) const { return !Done && DateOf(Start) > DateOf(now); }

// Tests the last day the task touches. One from 23:00 yesterday for 60 minutes ends at 0:00 today;
// the minute taken off puts it at 23:59 yesterday, so it is overdue. Tasks that start today keep
// their end, as a zero-length one at 0:00 would otherwise slip into yesterday.
bool TZadanie::IsOverdue(DateTime now) const
{
    if (Done)
        return false;
    const DateTime today = DateOf(now);
    DateTime end = Start + Duration * kMinute;
    if (DateOf(Start) < today)
        end -= kMinute;
    // A hair below a whole day still belongs to that day.
    return DateOf(end + 1e-9) < today;
}

DateTime TZadanie::ReminderTime() const { return Start - ReminderLead * kMinute; }

DateTime TZadanie::DurationAsTime() const { return Duration * kMinute; }

// Part minutes are dropped: a span of 90.5 minutes gives 90. The small addition in WholeMinutes
// keeps 30 minutes, held as a fraction of a day, from coming out as 29.
void TZadanie::SetDuration(DateTime span) { Duration = WholeMinutes(span); }

// A done task gives -1, which is no busy state, so SyncSchedulerEvent leaves BusyState alone when
// it reads the event of a done task.
int TZadanie::CalendarState() const { return Done ? -1 : static_cast<int>(BusyState); }

// Fills just the groups named in parts, replacing what the task had there. Without an organizer
// the initial values of TTaskDefaults apply.
void TZadanie::SetDefaults(const TaskDefaultParts& parts)
{
    const TCardServices* services = Services();
    TOrganizerCards* organizer = OrganizerCards(services);
    const TCalendarView* calendar = services ? services->Calendar : nullptr;
    const bool calendarShown = calendar && calendar->Shown();
    const TTaskDefaults defaults = organizer ? organizer->TaskDefaults() : TTaskDefaults{};
    const DateTime now = NowOfServices();
    // With no calendar shown and a slot of 15 minutes, 10:07 becomes 10:00.
    if (parts.Start)
        Start = calendarShown ? calendar->SelectionStart() : RoundDownToTimeSlot(defaults.TimeSlotMinutes, now);
    if (parts.People) {
        // The author is settled first because a task typed straight into the calendar is assigned
        // to its author; others go to the organizer's default person.
        Author.SetName(PersonName(services));
        ResolveChoice(Author, services);
        if (calendarShown && calendar->InPlaceEditing())
            Assignee.SetName(Author.DisplayName(EmployeeList(services)));
        else
            Assignee.SetName(organizer ? organizer->DefaultPerson() : std::string());
        ResolveChoice(Assignee, services);
    }
    if (parts.Reminder) {
        Reminder = defaults.Reminder;
        if (Reminder)
            ReminderLead = defaults.ReminderLeadMinutes;
        Sms = defaults.Sms;
    }
    if (parts.Times) {
        if (calendarShown) {
            const DateTime from = calendar->SelectionStart();
            const DateTime to = calendar->SelectionEnd();
            // A selection from midnight to midnight means whole days: one day gives no time, 1440
            // minutes and the free state. From 9:00 to 10:30 gives a time, 90 minutes and busy.
            HasTime = !(TimeOf(from) == 0 && TimeOf(to) == 0);
            Duration = WholeMinutes(to - from);
        } else {
            HasTime = true;
            Duration = defaults.TimeSlotMinutes;
        }
        BusyState = HasTime ? TaskBusyState::kBusy : TaskBusyState::kFree;
    }
    if (parts.Snooze) {
        // Holds the reminder back for a minute, so a task just made or changed does not remind at
        // once.
        NoReminderBefore = now + kMinute;
        RemindAt = 0;
    }
    if (parts.Document && parts.Document->Kind != SectionCode{0}) {
        DocKind = parts.Document->Kind;
        DocKey = parts.Document->Key;
        Title = DocumentKindWithNumber(DocKind, DocKey, kNominative);
        Done = true;
    }
}

// Done is set first, since the project's UpdateState reads it. The next occurrence is copied while
// this task still carries its recurrence; only then is the recurrence removed.
void TZadanie::SetDone(bool value)
{
    Done = value;
    TNotatnikStrList* list = GetOwnerList();
    if (list)
        list->RefreshViews();
    Changed(false);
    TOrganizerCards* organizer = OrganizerCards(Services());
    if (!ProjectKey.empty() && organizer && organizer->IsKartotekaEnabled(SectionCode::kProject))
        if (TProjektyLista* projects = organizer->ProjectList())
            if (auto* project = dynamic_cast<TProjekt*>(projects->FindByKey(ProjectKey)))
                project->UpdateState();
    const bool repeats = Recurrence.Kind != RecurrenceKind::None;
    if (value && repeats && list && Recurrence.NextOccurrence({.Next = true, .CheckEnd = true}, NowOfServices()) != 0) {
        std::unique_ptr<TNotatnikStrClass> item = list->CreateItem(false);
        auto* next = dynamic_cast<TZadanie*>(item.get());
        if (next) {
            // The copy keeps its own key but takes over Done and the old date, so it is reopened
            // and moved on before it enters the list.
            next->AssignAsNew(*this);
            next->Done = false;
            next->AdvanceRecurrence();
            next->SetDefaults({.Snooze = true});
            list->AddItem(std::move(item));
        }
    }
    if (value && repeats) {
        // The new task carries the series on; a done task that still repeated would make another
        // one if ticked again.
        Recurrence.Kind = RecurrenceKind::None;
        Recurrence.EndKind = RecurrenceEnd::Never;
    }
}

void TZadanie::AdvanceRecurrence()
{
    Recurrence.Advance(NowOfServices());
    // Only the day changes: a 9:00 task stays at 9:00 on its next date.
    Start = CombineDateTime(DateOf(Recurrence.NextDate), TimeOf(Start));
}

// Copies by way of the packed text, which overwrites Key, hence the saved value. The calendar id
// and stamps are cleared so that the copy is not taken for the source's calendar entry.
void TZadanie::AssignAsNew(const TZadanie& source)
{
    const std::string key = Key;
    SetAsString(source.GetAsString());
    Key = key;
    SentToCalendar = false;
    CalendarId.clear();
    ChangedAt = 0;
    CalendarStamp = 0;
}

TUsunieteZadanie* TZadanie::Delete()
{
    TOrganizerCards* organizer = OrganizerCards(Services());
    if (!ProjectKey.empty() && organizer && organizer->IsKartotekaEnabled(SectionCode::kProject)) {
        TProjektyLista* projects = organizer->ProjectList();
        auto* project = projects ? dynamic_cast<TProjekt*>(projects->FindByKey(ProjectKey)) : nullptr;
        // Cleared while the task is still in the list: UpdateState searches there and would
        // otherwise count this task for its stage.
        ProjectKey.clear();
        if (project)
            project->UpdateState();
    }
    if (TNotatnikStrList* list = GetOwnerList())
        list->RemoveItem(this);
    TUsunieteKartoteki* deleted = organizer ? organizer->DeletedItems() : nullptr;
    if (!deleted)
        return nullptr;
    auto* record = static_cast<TUsunieteZadanie*>(deleted->ListFor(SectionCode::kTask).Add(Key, NowOfServices()));
    record->ExternalId = CalendarId;
    record->TaskTime = CalendarStamp;
    return record;
}

void TZadanie::SyncSchedulerEvent(bool toEvent)
{
    // Reading from the event ends in Changed, which calls this method again when the calendar is
    // shown; Syncing makes that inner call return at once.
    if (Syncing || !CalendarEvent)
        return;
    Syncing = true;
    TSchedulerEvent& event = *CalendarEvent;
    if (toEvent) {
        event.AllDay = !HasTime;
        event.Caption = TitleWithCompany();
        event.Start = Start;
        event.Duration = DurationAsTime();
        event.State = CalendarState();
    } else {
        HasTime = !event.AllDay;
        Start = event.Start;
        SetDuration(event.Duration);
        if (!Done)
            BusyState = static_cast<TaskBusyState>(event.State);
        if (TOrganizerCards* organizer = OrganizerCards(Services()))
            organizer->ItemChanged(SectionCode::kTask, *this);
        Changed(false);
    }
    Syncing = false;
}

DateTime TZadanie::NowOfServices() const { return ClockNow(Services()); }

// ---- TZadaniaLista ----------------------------------------------------------------------

TZadaniaLista::TZadaniaLista(const TCardServices* services) : TNotatnikStrList(services)
{
    // View 3 shows due reminders of open tasks for all companies, with people matched by the
    // assignee alone.
    auto reminders = std::make_unique<TSzukaczZadanie>(services);
    reminders->ReminderMode = true;
    reminders->Wykonane = TriState::kNo;
    reminders->TylkoWykonawca = true;
    reminders->FirmaAll = true;
    View3().SetFilter(std::move(reminders));
}

std::unique_ptr<TStrObj> TZadaniaLista::NewItem() const
{
    auto task = std::make_unique<TZadanie>();
    task->SetServices(Services());
    return task;
}

std::unique_ptr<TSzukaczNotatnik> TZadaniaLista::CreateSearchFilter() const
{
    return std::make_unique<TSzukaczZadanie>(Services());
}

TNotatnikStrClass* TZadaniaLista::FindByReference(SectionCode kind, std::string_view key) const
{
    // Looks through MainView, while FindByCalendarId goes by index over the list itself.
    for (TNotatnikStrClass* card : MainView()) {
        const auto* task = static_cast<const TZadanie*>(card);
        if (task->DocKind == kind && task->DocKey == key)
            return card;
    }
    return nullptr;
}

TZadanie* TZadaniaLista::FindByCalendarId(std::string_view id) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->CalendarId == id)
            return GetItem(i);
    return nullptr;
}

// A task counts as existing when both key and company match; with an empty key there is no search
// and a new key is made. Imported tasks are stored as done.
TZadanie* TZadaniaLista::ImportTask(std::string_view firma, std::string_view title, std::string_view comment,
                                    std::string_view description, std::string_view key)
{
    TZadanie* existing = nullptr;
    if (!key.empty())
        for (int i = 0; i < Count() && !existing; ++i)
            if (GetItem(i)->Key == key && AnsiSameText(GetItem(i)->Firma(), firma))
                existing = GetItem(i);
    std::unique_ptr<TNotatnikStrClass> made;
    TZadanie* task = existing;
    if (existing) {
        const std::unique_ptr<TStrObj> fresh = NewItem();
        // Loading a blank task keeps the key but clears the old contents, so nothing of an earlier
        // import mixes with the new values.
        existing->AssignAsNew(static_cast<const TZadanie&>(*fresh));
    } else {
        made = NewCard();
        task = static_cast<TZadanie*>(made.get());
        task->Key = key.empty() ? NewKey() : std::string(key);
    }
    task->SetFirma(firma);
    task->SetDefaults(TaskDefaultParts::All());
    task->Title = std::string(title);
    task->Comment = std::string(comment);
    task->Description.SetText(std::string(description));
    task->Done = true;
    if (existing) {
        existing->Changed(false);
        RefreshViews();
    } else {
        AddItem(std::move(made));
    }
    return task;
}

void TZadaniaLista::FillTitles(TStringList& strings) const
{
    std::vector<TZadanie*> tasks;
    for (int i = 0; i < Count(); ++i)
        if (!GetItem(i)->Title.empty())
            tasks.push_back(GetItem(i));
    // Sorting newest first decides which task a repeated title points to: the one with the latest
    // start. Equal starts keep the list's order.
    std::stable_sort(tasks.begin(), tasks.end(),
                     [](const TZadanie* a, const TZadanie* b) { return a->Start > b->Start; });
    strings.Clear();
    for (TZadanie* task : tasks) {
        if (strings.Count() >= 1000)
            break;
        if (strings.IndexOf(task->Title) < 0)
            strings.AddObject(task->Title, task);
    }
}

bool TZadaniaLista::HasTaskWithAttachments(std::string_view firma)
{
    auto anyWithAttachments = [this] {
        return std::any_of(MainView().begin(), MainView().end(), [](const TNotatnikStrClass* card) {
            return !static_cast<const TZadanie*>(card)->Attachments.Empty();
        });
    };
    bool result = false;
    // The list's own filters are set for the question and changed again afterwards, so the answer
    // has to be read in between.
    if (!firma.empty()) {
        SetOwner(firma, true);
        result = anyWithAttachments();
        SetOwner("", true);
    } else {
        SetUserFilter(true);
        result = anyWithAttachments();
        SetUserFilter(false);
    }
    return result;
}

void TZadaniaLista::ClearCalendarEvents()
{
    // Without an event, Changed and SyncSchedulerEvent leave the calendar alone for these tasks.
    for (int i = 0; i < Count(); ++i)
        GetItem(i)->CalendarEvent = nullptr;
}

// Both keys must match. ReleaseTasks relies on this to stop getting a task back once its
// ProjectKey is cleared.
TZadanie* TZadaniaLista::FindStageTask(const TProjekt& project, const TEtapProjektu& stage) const
{
    for (TNotatnikStrClass* card : MainView()) {
        auto* task = static_cast<TZadanie*>(card);
        if (task->ProjectKey == project.Key && task->StageKey == stage.Key)
            return task;
    }
    return nullptr;
}

// ---- Reminder lead times ----------------------------------------------------------------

void TCzasy::SetDefaults()
{
    // Appends minutes, then hours turned into minutes: 168 hours becomes 10080. Values is not
    // cleared, so an empty list is expected.
    for (std::int32_t minutes : {0, 5, 10, 15, 30})
        Values.push_back(minutes);
    for (std::int32_t hours : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 18, 24, 48, 72, 96, 168, 336})
        Values.push_back(hours * 60);
}

void TCzasy::Remember(std::int32_t minutes)
{
    // Removing the value first keeps it from appearing twice: 10 remembered in 5, 10, 15 gives 10,
    // 5, 15. Beyond kMaxCount the values at the end drop off.
    Values.erase(std::remove(Values.begin(), Values.end(), minutes), Values.end());
    Values.insert(Values.begin(), minutes);
    if (Values.size() > static_cast<size_t>(kMaxCount))
        Values.resize(kMaxCount);
}

void TCzasy::LoadFromText(std::string_view text)
{
    Values.clear();
    if (!text.empty())
        PackedTextToIntArray(Values, text, kFieldSeparator);
}

std::string TCzasy::SaveToText() const { return IntArrayToPackedText(Values, kFieldSeparator); }

void FillReminderTimes(const TCzasy& values, TStringList& strings, std::int32_t minimum)
{
    // Sorts a copy, so the order of use in values stays. The limit is exclusive: a minimum of 0
    // leaves out 0 itself.
    std::vector<std::int32_t> sorted;
    for (std::int32_t value : values.Values)
        if (value > minimum)
            sorted.push_back(value);
    std::sort(sorted.begin(), sorted.end());
    strings.Clear();
    for (std::int32_t value : sorted)
        strings.Add(DurationMinutesToText(value));
}

// Rounds up to the next step: 50 gives 60 and 181 gives 720. Values below 5 give 5, and those
// above 10080 are cut to 10080.
std::int32_t StandardReminderTimes(std::int32_t minutes)
{
    static constexpr std::int32_t kStandard[] = {5, 10, 15, 20, 25, 30, 45, 60, 120, 180, 720, 1440, 2880, 10080};
    for (std::int32_t standard : kStandard)
        if (minutes <= standard)
            return standard;
    return 10080;
}

}  // namespace orv::model
