#pragma once

// Tasks (kind 153): something to do for a company at a date and time, with a
// duration, reminder, priority, busy state, people, a description, an
// optional link to a project stage or to a stored document, a repetition
// and three sub-lists (participants, attachments, gifts).  The calendar
// page shows a task as a scheduler event; the organizer's reminder timer
// finds due tasks through View3 of the task list.
//
// Stored fields of a task, in this order: Key, Title, Done, BusyState,
// DocKind, Priority, OwnFields, ProjectKey, StageKey, Categories,
// ClientEmployee, Assignee, Author, ReminderLead, Start, Description
// (compressed text), DocKey, Recurrence, Reminder, RemindAt, Duration, Cost,
// Participants, Attachments, Gifts (nested lists), Comment, HasTime, Sms,
// ProjectKind, CalendarId, ChangedAt, CalendarStamp, SentToCalendar.
//
// Date tests (overdue, future, reminders, date criteria) take the current
// moment from the services' clock.

#include "model/cards/card.h"
#include "model/cards/card_list.h"
#include "model/organizer/attachments.h"
#include "model/organizer/gifts.h"
#include "model/organizer/organizer_services.h"
#include "model/people/participants.h"
#include "model/people/person_choice.h"
#include "model/recurrence.h"
#include "model/section_codes.h"
#include "util/amounts/currency.h"
#include "util/archive/compressed_text.h"
#include "util/dates/date_time.h"
#include "util/lists/string_list.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::model {

class TEtapProjektu;
class TProjekt;
class TUsunieteZadanie;

// "Brak", "Pilne", "Ważne", "Ważne + Pilne" (PriorityNames).
enum class TaskPriority : std::int32_t { kNone = 0, kUrgent = 1, kImportant = 2, kImportantUrgent = 3 };
// "Wolny", "Propozycja", "Zajęty", "Na zewnątrz" (AvailabilityNames).
enum class TaskBusyState : std::int32_t { kFree = 0, kTentative = 1, kBusy = 2, kOutOfOffice = 3 };

// The calendar page's event showing a task: what the scheduler draws.
struct TSchedulerEvent {
    bool AllDay = false;
    std::string Caption;
    DateTime Start = 0;
    // A span of days.
    DateTime Duration = 0;
    // The busy state, or -1 for a done task.
    int State = 0;
};

// Which parts of a task SetDefaults fills.
struct TaskDefaultParts {
    bool Start = false;
    bool People = false;
    bool Reminder = false;
    bool Times = false;
    bool Snooze = false;
    // The stored document the task is made for: it titles the task and marks
    // it done.
    std::optional<TDocumentRef> Document = std::nullopt;

    static TaskDefaultParts All()
    {
        return {.Start = true, .People = true, .Reminder = true, .Times = true, .Snooze = true};
    }
};

class TZadanie : public TNotatnikStrClass {
public:
    // Set while the task and its calendar event are copied into each other.
    bool Syncing = false;
    std::string Title;  // "Zadanie"
    // The project and its stage the task was made for; empty when none.
    std::string ProjectKey;
    std::string StageKey;
    std::string OwnFields;    // the own fields' values as their packed text
    std::string DocKey;       // a linked stored document, with DocKind
    std::string Comment;      // "Komentarz"
    std::string ProjectKind;  // "Rodzaj projektu"
    std::string CalendarId;   // the task in the internet calendar
    // The client's employee: its company follows the task's owner.
    TWyborPracownika ClientEmployee{"", ""};
    // Who carries the task out ("Wykonawca") and who made it: people of
    // "Moja firma".
    TWyborPracownika Assignee;
    TWyborPracownika Author;
    DateTime Start = 0;
    // When to remind again (a snooze); 0 when none.
    DateTime RemindAt = 0;
    // Not stored: no reminder before this moment.
    DateTime NoReminderBefore = 0;
    // The task's change stamp in the internet calendar.
    DateTime CalendarStamp = 0;
    // The formatted description (HTML).
    util::TTextZip Description;
    TaskPriority Priority = TaskPriority::kNone;
    TaskBusyState BusyState = TaskBusyState::kFree;
    // Minutes before Start at which to remind.
    std::int32_t ReminderLead = 0;
    // Minutes.
    std::int32_t Duration = 0;
    TPowtarzanie Recurrence;
    // Start has a time of day (false: the task takes the whole day).
    bool HasTime = false;
    bool Reminder = false;
    bool Done = false;  // "Wykonano"
    bool Sms = false;
    // The current state was handed to the internet-calendar exchange.
    bool SentToCalendar = false;
    // Not stored, not owned: the calendar page's event of the task.
    TSchedulerEvent* CalendarEvent = nullptr;
    orv::Currency Cost;  // "Koszt"
    TUczestnicyLista Participants;
    TZalacznikiLista Attachments;
    TRzeczyLista Gifts;  // "Prezenty"
    // The kind of a linked stored document; 0 when none.
    SectionCode DocKind = SectionCode{0};

    TZadanie();
    ~TZadanie() override;

    void ExchangeFields() override;
    void SetServices(const TCardServices* services) override;

    // The start date; with a time of day the start time and, for a duration
    // of more than 0 and less than a day, "-" and the end time; the title;
    // the non-empty parts joined with two no-break spaces.
    std::string GetCaption() const override;
    // With a linked document the row look's picture of its kind; otherwise
    // 1 for a project's task, else 0, in the list that comes in.
    int GetImageIndex(CardImageList& images) const override;
    // Done grey, future dark green, overdue dark red, else the list colour.
    void ApplyFontColor(CardFont& font) const override;
    // The base, then ClientEmployee's companies become the name and none;
    // the attachments and gifts follow.
    void SetFirma(std::string_view name) override;
    // The assignee; unless the criteria ask for the performer only, also the
    // own company's participants, the author and the own company's people
    // of the attachments and the gifts.
    std::unique_ptr<util::TStringList> CreatePeopleList(const TSzukaczNotatnik& filter) const override;
    // The base texts, own fields, comment, project kind, client employee,
    // the description without tags, the cost, then the texts of the
    // participants, attachments and gifts.
    std::unique_ptr<util::TStringList> CreateSearchStrings(const TSzukaczNotatnik& filter) const override;
    void RenameCategory(const util::TStringList& oldNames, const util::TStringList& newNames) override;
    void DeleteArchivedTexts() override;
    // The base test, then the task criteria (done, reminder mode or future
    // and overdue, attachments, date bounds, priorities, busy states).
    // Asking changes nothing.
    bool MatchesFilter(const TSzukaczNotatnik& filter) const override;

    // Unless silent: marked changed in its list and no longer sent to the
    // calendar.  Then the snooze is reset, and the calendar event follows
    // while the calendar page is shown.
    virtual void Changed(bool silent);
    // The organizer's task list (orders: the order list).
    virtual TNotatnikStrList* GetOwnerList() const;

    // Title, preceded by the company and " — " unless it is "Moja firma".
    std::string TitleWithCompany() const;
    bool IsFuture(DateTime now) const;
    // Not done and the end's day before today; the end is one minute
    // earlier for a task that started before today.
    bool IsOverdue(DateTime now) const;
    DateTime ReminderTime() const;
    DateTime DurationAsTime() const;
    void SetDuration(DateTime span);
    // -1 when done, else the busy state.
    int CalendarState() const;
    // Whether the reminder view would show the task at now.
    bool IsReminderDue(DateTime now) const;
    // Clears the snooze times that have passed; the reminder window calls it
    // when it shows the task.  IsReminderDue answers the same before and
    // after.
    void ClearPassedReminderTimes(DateTime now);

    void SetDefaults(const TaskDefaultParts& parts);
    // Done or not; the project recomputes its state; completing a repeating
    // task makes its next occurrence a new task and ends this one's rule.
    void SetDone(bool value);
    // The rule moves on; Start takes its next date, keeping the time of day.
    void AdvanceRecurrence();
    // Every stored field of source except the key; the calendar fields and
    // the change time are cleared: a new task for the internet calendar.
    void AssignAsNew(const TZadanie& source);
    // Leaves its project, is removed from its list and is recorded as a
    // deleted task (returned; none without a register).
    TUsunieteZadanie* Delete();
    // Copies the task to its calendar event or back.
    void SyncSchedulerEvent(bool toEvent);

protected:
    DateTime NowOfServices() const;
};

class TZadaniaLista : public TNotatnikStrList {
public:
    // View3 is the reminder view: reminder mode, not done, the assignee
    // only, all companies.
    explicit TZadaniaLista(const TCardServices* services = nullptr);

    std::unique_ptr<util::TStrObj> NewItem() const override;
    // Task criteria (TSzukaczZadanie).
    std::unique_ptr<TSzukaczNotatnik> CreateSearchFilter() const override;
    SectionCode GetKindCode() const override { return SectionCode::kTask; }
    // The first task of the main view linked to the document.
    [[nodiscard]] TNotatnikStrClass* FindByReference(SectionCode kind, std::string_view key) const override;

    TZadanie* GetItem(int index) const { return static_cast<TZadanie*>(TNotatnikStrList::GetItem(index)); }

    [[nodiscard]] TZadanie* FindByCalendarId(std::string_view id) const;
    // Records a finished task for another part of the program; a task of
    // the company with that key is reset and reused.
    TZadanie* ImportTask(std::string_view firma, std::string_view title, std::string_view comment,
                         std::string_view description, std::string_view key);
    // The distinct non-empty titles, latest start first, at most 1000, each
    // with its task.
    void FillTitles(util::TStringList& strings) const;
    // Whether a task of the company (empty: of the logged-in user) has
    // attachments.
    bool HasTaskWithAttachments(std::string_view firma);
    void ClearCalendarEvents();
    // The first task of the main view made for the project's stage.
    [[nodiscard]] TZadanie* FindStageTask(const TProjekt& project, const TEtapProjektu& stage) const;
};

// The reminder lead times offered in the reminder, snooze and duration
// fields, in minutes.  Stored as packed integers joined with 0x95.
class TCzasy {
public:
    static constexpr int kMaxCount = 30;

    std::vector<std::int32_t> Values;

    // 0, 5, 10, 15 and 30 minutes, 1 to 12, 18, 24, 48, 72, 96, 168 and 336
    // hours.
    void SetDefaults();
    // The value moves (or comes) to the front; at most 30 are kept.
    void Remember(std::int32_t minutes);
    void LoadFromText(std::string_view text);
    std::string SaveToText() const;
};

// The values greater than minimum, ascending, as Polish durations.
void FillReminderTimes(const TCzasy& values, util::TStringList& strings, std::int32_t minimum);
// The lead time rounded up to 5, 10, 15, 20, 25, 30 or 45 minutes or 1, 2,
// 3, 12, 24, 48 or 168 hours; anything longer is 168 hours.
std::int32_t StandardReminderTimes(std::int32_t minutes);

}  // namespace orv::model
