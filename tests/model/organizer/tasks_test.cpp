/*
 * Checks a task from its stored record through captions, filtering, reminders and recurrence to
 * the exchange with a calendar event. Tests of plain fields use a bare TZadanie, while those that
 * need a clock, a user or neighbouring lists take OrganizerFixture and add tasks through it. Time
 * never passes by itself: a test sets the fake clock and asks again, which makes limits exact to
 * the minute. Completing a recurring task adds its successor to the same list, so those tests
 * follow the chain by list position. The end covers importing tasks, collecting titles and the
 * list of reminder times.
 */
#include "model/organizer/tasks.h"

#include "../../common/param_names.h"
#include "../../util/test_bytes.h"
#include "model/document_kinds.h"
#include "model/search/task_criteria.h"
#include "organizer_test_support.h"
#include "platform/win1250.h"
#include "util/dates/times.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace orv::model;
using namespace orv::model::test;
using namespace orv::util;
using namespace orv::literals;
using orv::DateTime;
using orv::test::Bytes;

namespace {

using Strings = std::vector<std::string>;

// The byte between the fields of a stored record.
const std::string F = Bytes({0x95});
// Two non-breaking spaces in Windows-1250, the gap between the parts of a caption.
const std::string NBSP2 = Bytes({0xA0, 0xA0});

TEST(Task, StoredRecordInFieldOrderByteForByte)
{
    // Nearly every field gets a value of its own, so two fields swapped in the record would show
    // up as a difference in the text.
    TZadanie task;
    task.Key = "k0001";
    task.Title = "Zadzwonić"_w;
    task.Done = true;
    task.BusyState = TaskBusyState::kOutOfOffice;
    task.DocKind = SectionCode::kSalesInvoice;
    task.Priority = TaskPriority::kImportant;
    task.OwnFields = "own";
    task.ProjectKey = "p0001";
    task.StageKey = "s0001";
    task.Categories = "K1\tK2";
    task.ClientEmployee.Name = "Ewa Kos";
    task.Assignee.EmployeeKey = "e0001";
    task.Assignee.Name = "Jan Lis";
    task.Author.Name = "Adam Mak";
    task.ReminderLead = 15;
    task.Start = Day(0, 10, 30);
    task.Description.SetText("<p>Opis</p>");
    task.DocKey = "202403001";
    task.Reminder = true;
    task.RemindAt = Day(0, 10, 20);
    task.Duration = 90;
    task.Cost = orv::Currency::FromUnits(12);
    task.Comment = "uwaga";
    task.HasTime = true;
    task.Sms = false;
    task.ProjectKind = "Sprzedaż"_w;
    task.CalendarId = "cal1";
    task.ChangedAt = Day(-1, 8);
    task.CalendarStamp = Day(-2);
    task.SentToCalendar = true;

    // Enumerations are written as packed numbers, flags as a space or nothing, and people as
    // employee key, tab and name. Unset fields remain as empty text between separators, because
    // reading goes by position.
    const std::string expected =
        "k0001" + F + "Zadzwonić"_w + F + " " + F + IntToPacked(3) + F + IntToPacked(1) + F + IntToPacked(2) + F +
        "own" + F + "p0001" + F + "s0001" + F + "K1\tK2" + F + "\tEwa Kos" + F + "e0001\tJan Lis" + F + "\tAdam Mak" +
        F + IntToPacked(15) + F + DateTimeToPacked(Day(0, 10, 30)) + F + "<p>Opis</p>" + F + "202403001" + F + "" + F +
        " " + F + DateTimeToPacked(Day(0, 10, 20)) + F + IntToPacked(90) + F +
        CurrToPacked(orv::Currency::FromUnits(12)) + F + "" + F + "" + F + "" + F + "uwaga" + F + " " + F + "" + F +
        "Sprzedaż"_w + F + "cal1" + F + DateTimeToPacked(Day(-1, 8)) + F + DateTimeToPacked(Day(-2)) + F + " ";
    EXPECT_EQ(task.GetAsString(), expected);

    TZadanie read;
    read.SetAsString(expected);
    EXPECT_EQ(read.GetAsString(), expected);
    // Equal text alone would not show that the numbers were turned back into the right enumeration
    // values, so three of them are checked directly.
    EXPECT_EQ(read.Priority, TaskPriority::kImportant);
    EXPECT_EQ(read.BusyState, TaskBusyState::kOutOfOffice);
    EXPECT_EQ(read.DocKind, SectionCode::kSalesInvoice);
}

TEST(Task, RoundTripsThroughTheOrganizerStoreWithItsSubLists)
{
    OrganizerFixture fixture;
    TZadanie* task = fixture.AddTask("ABC", "Spotkanie", Day(1, 9));
    // The recurrence rule and the three sub-lists are filled because they are nested inside the
    // task's own record and must survive being written within it.
    task->Recurrence.Kind = RecurrenceKind::EveryDays;
    task->Recurrence.DayValue = 2;
    auto* participant = static_cast<TUczestnik*>(task->Participants.AddNew());
    participant->Person.Name = "Ewa Kos";
    participant->Role = "Gość"_w;
    auto* attachment = static_cast<TZalacznik*>(task->Attachments.AddNew());
    attachment->Title = "Umowa";
    attachment->Address = "http://example.invalid/a";
    auto* gift = static_cast<TRzecz*>(task->Gifts.AddNew());
    gift->Thing = "Kwiaty";
    // Taken before Load(), after which the test works with the task fetched anew from the list and
    // no longer with the old pointer.
    const std::string text = task->GetAsString();

    fixture.Lists().Tasks.Save();
    // The company name is the section of the store, so tasks of different companies are kept
    // apart, and the value is exactly the task's record.
    EXPECT_EQ(fixture.Store().ReadString("ABC", "153", ""), text);
    fixture.Lists().Tasks.Load();
    ASSERT_EQ(fixture.Lists().Tasks.Count(), 1);
    TZadanie* read = fixture.Lists().Tasks.GetItem(0);
    EXPECT_EQ(read->GetAsString(), text);
    EXPECT_EQ(read->Firma(), "ABC");
    ASSERT_EQ(read->Attachments.Count(), 1);
    // The attachment was given no company of its own; after loading it answers with that of its
    // task.
    EXPECT_EQ(read->Attachments.GetItem(0)->Firma(), "ABC");
    EXPECT_EQ(read->Gifts.GetItem(0)->Thing, "Kwiaty");
    EXPECT_EQ(read->Recurrence.DayValue, 2);
}

TEST(Task, NewTaskDefaultsStoreEmptyFields)
{
    TZadanie task;
    const std::string zeroTime = DateTimeToPacked(0);
    const std::string zero = IntToPacked(0);
    // Even an untouched task writes its full set of separators. Numbers and times appear as packed
    // zeros, not as empty text, and each of the three people as a lone tab.
    EXPECT_EQ(task.GetAsString(), F + F + F + zero + F + zero + F + zero + F + F + F + F + F + "\t" + F + "\t" + F +
                                      "\t" + F + zero + F + zeroTime + F + F + F + F + F + zeroTime + F + zero + F +
                                      CurrToPacked({}) + F + F + F + F + F + F + F + F + F + zeroTime + F + zeroTime +
                                      F);
}

// One caption to check; an empty Time means that the caption has no time part at all.
struct CaptionCase {
    bool HasTime;
    int Duration;
    const char* Time;
};

class TaskCaption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(TaskCaption, ShowsTheEndTimeOnlyForADurationWithinADay)
{
    TZadanie task;
    task.Title = "T";
    task.Start = Day(0, 10);
    task.HasTime = GetParam().HasTime;
    task.Duration = GetParam().Duration;
    const std::string time = GetParam().Time;
    // Without a time the second gap disappears as well, leaving the date, one gap and the title.
    EXPECT_EQ(task.GetCaption(), "2024-03-15" + NBSP2 + (time.empty() ? "" : time + NBSP2) + "T");
}

// From 10:00, 90 minutes end at 11:30, and 1439 minutes still give an end, 09:59 on the next day.
// A length of 1440 is no longer within a day and 0 has no end to show, so both give the start
// alone. An untimed task ignores its duration.
INSTANTIATE_TEST_SUITE_P(Cases, TaskCaption,
                         ::testing::Values(CaptionCase{true, 90, "10:00-11:30"}, CaptionCase{true, 0, "10:00"},
                                           CaptionCase{true, 1440, "10:00"}, CaptionCase{true, 1439, "10:00-09:59"},
                                           CaptionCase{false, 90, ""}),
                         [](const ::testing::TestParamInfo<CaptionCase>& info) {
                             // Flag and duration together are unique among these cases, as
                             // GoogleTest requires of parameter names. The first case becomes
                             // Timed90.
                             return (info.param.HasTime ? "Timed" : "Untimed") + std::to_string(info.param.Duration);
                         });

// One task and whether it is overdue when asked at 10:07 on 2024-03-15.
struct OverdueCase {
    DateTime Start;
    int Duration;
    bool Done;
    bool Overdue;
};

class TaskOverdue : public ::testing::TestWithParam<OverdueCase> {};

TEST_P(TaskOverdue, CountsTheEndOfATaskStartedBeforeTodayOneMinuteEarlier)
{
    TZadanie task;
    task.Start = GetParam().Start;
    task.Duration = GetParam().Duration;
    task.Done = GetParam().Done;
    EXPECT_EQ(task.IsOverdue(Day(0, 10, 7)), GetParam().Overdue);
}

// A task is overdue once its end, less a minute, falls before today. Starting at 23:00 yesterday,
// 60 minutes end at midnight, which counts as 23:59 yesterday and is overdue; starting at 23:30
// they end at 00:30 today and are not. A task of 09:00 today is not overdue at 10:07, and a done
// one never is.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskOverdue,
    ::testing::Values(OverdueCase{Day(-1, 23), 60, false, true}, OverdueCase{Day(-1, 23, 30), 60, false, false},
                      OverdueCase{Day(0, 0), 0, false, false}, OverdueCase{Day(0, 9), 0, false, false},
                      OverdueCase{Day(-1, 10), 0, false, true}, OverdueCase{Day(-3, 10), 0, true, false}),
    [](const ::testing::TestParamInfo<OverdueCase>& info) {
        const OverdueCase& c = info.param;
        // Floor is needed because a negative offset must go to the earlier day. For 23:00
        // yesterday the offset is about -0.042, giving day -1 and a rest of 1380 minutes, so the
        // name reads DaysBefore1_At2300_For60. Cutting off the fraction would give day 0 and
        // negative minutes.
        const double fromToday = c.Start - Day(0);
        const int days = static_cast<int>(std::floor(fromToday));
        // Rounded because a minute has no exact binary fraction, and truncation could lose one.
        const int minutes = static_cast<int>(std::lround((fromToday - days) * 1440));
        auto twoDigits = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
        return (days < 0 ? "DaysBefore" + std::to_string(-days) : std::string("Today")) + "_At" +
               twoDigits(minutes / 60) + twoDigits(minutes % 60) + "_For" + std::to_string(c.Duration) +
               (c.Done ? "_Done" : "");
    });

TEST(Task, FontColourFollowsDoneFutureAndOverdue)
{
    OrganizerFixture fixture;
    TZadanie* task = fixture.AddTask("ABC", "T", Day(1, 9));
    CardFont font;
    task->ApplyFontColor(font);
    EXPECT_EQ(font.Color, 0x00116F07u);
    task->Start = Day(-2, 9);
    task->ApplyFontColor(font);
    EXPECT_EQ(font.Color, 0x000000C0u);
    // The start is still two days back, so this shows that done takes precedence over overdue.
    task->Done = true;
    task->ApplyFontColor(font);
    EXPECT_EQ(font.Color, 0x007F7F7Fu);
}

// Three tasks: A done yesterday; B tomorrow, urgent, busy, with an
// attachment; C open since three days (overdue).
class TaskFilter : public ::testing::Test {
protected:
    // Priority and busy state are set for B alone; A and C keep the defaults, which the cases for
    // no priority and free time rely on.
    TaskFilter()
    {
        a_ = fixture_.AddTask("ABC", "A", Day(-1, 9));
        a_->Done = true;
        b_ = fixture_.AddTask("ABC", "B", Day(1, 9));
        b_->Priority = TaskPriority::kUrgent;
        b_->BusyState = TaskBusyState::kBusy;
        b_->Attachments.AddNew();
        c_ = fixture_.AddTask("ABC", "C", Day(-3, 9));
    }

    Strings Passing(const TSzukaczZadanie& criteria) const
    {
        Strings titles;
        // The fixed order A, B, C lets the results be compared as lists, whatever order the task
        // list keeps.
        for (const TZadanie* task : {a_, b_, c_})
            if (task->MatchesFilter(criteria))
                titles.push_back(task->Title);
        return titles;
    }

    OrganizerFixture fixture_;
    TZadanie* a_;
    TZadanie* b_;
    TZadanie* c_;
};

TEST_F(TaskFilter, EachCriterionValueSelectsItsTasks)
{
    struct Case {
        const char* Name;
        std::function<void(TSzukaczZadanie&)> Set;
        Strings Expected;
    };
    // Day bounds are offsets from the clock's date and count only with their switch on: an offset
    // of 5 without it still lets all three through, though none starts that late. A is not overdue
    // despite yesterday's start, because it is done. Priorities and busy states are picked by
    // their displayed names, and a task passes if its own is among them.
    const std::vector<Case> cases = {
        {"none", [](TSzukaczZadanie&) {}, {"A", "B", "C"}},
        {"done", [](TSzukaczZadanie& c) { c.Wykonane = TriState::kYes; }, {"A"}},
        {"not done", [](TSzukaczZadanie& c) { c.Wykonane = TriState::kNo; }, {"B", "C"}},
        {"future", [](TSzukaczZadanie& c) { c.Przyszle = TriState::kYes; }, {"B"}},
        {"not future", [](TSzukaczZadanie& c) { c.Przyszle = TriState::kNo; }, {"A", "C"}},
        {"overdue", [](TSzukaczZadanie& c) { c.Zalegle = TriState::kYes; }, {"C"}},
        {"not overdue", [](TSzukaczZadanie& c) { c.Zalegle = TriState::kNo; }, {"A", "B"}},
        {"attachments", [](TSzukaczZadanie& c) { c.Zalaczniki = TriState::kYes; }, {"B"}},
        {"no attachments", [](TSzukaczZadanie& c) { c.Zalaczniki = TriState::kNo; }, {"A", "C"}},
        {"from today",
         [](TSzukaczZadanie& c) {
             c.OdDniaOn = true;
             c.OdDnia = 0;
         },
         {"B"}},
        {"a bound without its switch", [](TSzukaczZadanie& c) { c.OdDnia = 5; }, {"A", "B", "C"}},
        {"until yesterday",
         [](TSzukaczZadanie& c) {
             c.DoDniaOn = true;
             c.DoDnia = -1;
         },
         {"A", "C"}},
        {"from -3 until -1",
         [](TSzukaczZadanie& c) {
             c.OdDniaOn = c.DoDniaOn = true;
             c.OdDnia = -3;
             c.DoDnia = -1;
         },
         {"A", "C"}},
        {"priority", [](TSzukaczZadanie& c) { c.Priorytety = TStringList{"Pilne"}; }, {"B"}},
        {"priority none",
         [](TSzukaczZadanie& c) {
             c.Priorytety = TStringList{"Brak", "Ważne"_w};
         },
         {"A", "C"}},
        {"busy", [](TSzukaczZadanie& c) { c.Zajetosc = TStringList{"Zajęty"_w}; }, {"B"}},
        {"free", [](TSzukaczZadanie& c) { c.Zajetosc = TStringList{"Wolny"}; }, {"A", "C"}},
    };
    for (const Case& c : cases) {
        // Criteria are built anew for each case, so that no setting carries over to the next.
        TSzukaczZadanie criteria(fixture_.Services());
        c.Set(criteria);
        EXPECT_EQ(Passing(criteria), c.Expected) << c.Name;
    }
}

TEST_F(TaskFilter, OnlyThePerformerCountsAsThePersonWhenAsked)
{
    // The logged-in user is tied to Ewa Kos, who is author and participant of B but not its
    // assignee. That is the difference the two criteria below are meant to separate.
    fixture_.Users.On = true;
    TPracownik ewa;
    ewa.SetFullName("Ewa Kos");
    fixture_.Users.Employee = &ewa;
    b_->Assignee.Name = "Jan Lis";
    b_->Author.Name = "Ewa Kos";
    auto* participant = static_cast<TUczestnik*>(b_->Participants.AddNew());
    participant->Person.Firma = "Moja firma";
    participant->Person.Name = "Ewa Kos";

    TSzukaczZadanie everyone(fixture_.Services());
    EXPECT_TRUE(b_->MatchesFilter(everyone));
    TSzukaczZadanie performer(fixture_.Services());
    // With this switch the roles of author and participant no longer count. B is rejected until
    // its assignee is the user as well.
    performer.TylkoWykonawca = true;
    EXPECT_FALSE(b_->MatchesFilter(performer));
    b_->Assignee.Name = "Ewa Kos";
    EXPECT_TRUE(b_->MatchesFilter(performer));
}

TEST(TaskReminder, DueAtTheLeadTimeAndAskingChangesNothing)
{
    OrganizerFixture fixture;
    TZadaniaLista& tasks = fixture.Lists().Tasks;
    // Due reminders are read from this view, which is switched on before the task is added.
    tasks.View3Enabled = true;
    TZadanie* task = fixture.AddTask("ABC", "T", Day(0, 10, 30));
    task->Reminder = true;
    task->ReminderLead = 15;
    // Starts without a snooze, so that the lead time alone decides at first.
    task->NoReminderBefore = 0;
    // The view is rebuilt on every question because moving the fake clock does not refresh it.
    auto due = [&] {
        tasks.View3().Rebuild();
        return tasks.View3().IndexOf(task) >= 0;
    };

    // The lead time of 15 minutes before 10:30 gives 10:15, and that minute itself already counts.
    fixture.Clock.Moment = Day(0, 10, 14);
    EXPECT_FALSE(due());
    fixture.Clock.Moment = Day(0, 10, 15);
    EXPECT_TRUE(due());
    // Asked a second time at the same moment: being listed as due must not use the reminder up.
    EXPECT_TRUE(due());

    // An explicit reminder time replaces the one worked out from the lead time, so the task, due
    // since 10:15, falls silent until 10:40.
    task->RemindAt = Day(0, 10, 40);
    EXPECT_FALSE(due());
    fixture.Clock.Moment = Day(0, 10, 40);
    EXPECT_TRUE(due());
    EXPECT_TRUE(due());
    EXPECT_EQ(task->RemindAt, Day(0, 10, 40));

    // A second, independent hold: 10:40 has been reached, but nothing is due before 10:41.
    task->NoReminderBefore = Day(0, 10, 41);
    EXPECT_FALSE(due());
    fixture.Clock.Moment = Day(0, 10, 41);
    EXPECT_TRUE(due());
    EXPECT_EQ(task->NoReminderBefore, Day(0, 10, 41));

    // Both times are reached by 10:41 and are reset to zero. The lead time applies again, and
    // since 10:15 has passed the task remains due.
    task->ClearPassedReminderTimes(fixture.Clock.Moment);
    EXPECT_EQ(task->RemindAt, 0);
    EXPECT_EQ(task->NoReminderBefore, 0);
    EXPECT_TRUE(due());

    // Each condition is tested alone: done with the reminder on, then open with the reminder off.
    task->Done = true;
    EXPECT_FALSE(due());
    task->Done = false;
    task->Reminder = false;
    EXPECT_FALSE(due());
}

TEST(TaskReminder, AChangeSnoozesForAMinute)
{
    OrganizerFixture fixture;
    TZadanie* task = fixture.AddTask("ABC", "T", Day(0, 9));
    task->Reminder = true;
    task->RemindAt = Day(0, 9, 30);
    // Any change drops the explicit reminder time and holds reminders back for one minute from the
    // clock, here from 10:07 to 10:08. Without the hold, the 09:00 start would make the task due
    // at once.
    task->Changed(false);
    EXPECT_EQ(task->RemindAt, 0);
    // Compared with a tolerance because a minute is an inexact fraction of a day; 1e-9 day is
    // under a tenth of a millisecond.
    EXPECT_NEAR(task->NoReminderBefore, fixture.Clock.Moment + 1.0 / 1440, 1e-9);
    EXPECT_FALSE(task->IsReminderDue(fixture.Clock.Moment));
    EXPECT_TRUE(task->IsReminderDue(fixture.Clock.Moment + 1.0 / 1440));
}

// Rule sets up the recurrence of a task beginning at Start. Next lists the starts expected in
// turn, each reached by completing the task before it.
struct RecurrenceCase {
    const char* Name;
    std::function<void(TPowtarzanie&)> Rule;
    DateTime Start;
    std::vector<DateTime> Next;
};

class TaskRecurrence : public ::testing::TestWithParam<RecurrenceCase> {};

TEST_P(TaskRecurrence, CompletingHandsTheRuleToTheNextOccurrence)
{
    OrganizerFixture fixture;
    TZadaniaLista& tasks = fixture.Lists().Tasks;
    TZadanie* task = fixture.AddTask("Moja firma", "R", GetParam().Start);
    task->HasTime = true;
    GetParam().Rule(task->Recurrence);
    // Set after the rule, as dates without the time of day; the time of the next occurrence is
    // expected to match that of Start.
    task->Recurrence.StartDate = task->Recurrence.NextDate = DateOf(GetParam().Start);
    for (DateTime expected : GetParam().Next) {
        const int before = tasks.Count();
        task->SetDone(true);
        // The completed task gives its rule away. If it kept it, two tasks would carry the same
        // series on.
        EXPECT_EQ(task->Recurrence.Kind, RecurrenceKind::None);
        ASSERT_EQ(tasks.Count(), before + 1);
        // The successor is appended, so its index equals the count before completion.
        TZadanie* next = tasks.GetItem(before);
        EXPECT_EQ(next->Start, expected) << GetParam().Name;
        EXPECT_FALSE(next->Done);
        EXPECT_NE(next->Key, task->Key);
        EXPECT_EQ(next->Title, "R");
        // Continues from the successor, which carries the rule now, so a later step also proves
        // that the rule was handed on whole.
        task = next;
    }
}

// A day the month lacks is replaced by its last day, but the rule keeps the wanted one: 31 January
// leads to 29 February, then to 31 March and 30 April. Likewise 29 February falls on the 28th in
// 2025 and 2026. The working day after Friday 31 May 2024 is Monday 3 June.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskRecurrence,
    ::testing::Values(RecurrenceCase{"monthly on the 31st",
                                     [](TPowtarzanie& r) {
                                         r.Kind = RecurrenceKind::MonthlyOnDay;
                                         r.DayValue = 31;
                                         r.MonthValue = 1;
                                     },
                                     EncodeDate(2024, 1, 31) + EncodeTime(10, 30, 0, 0),
                                     {EncodeDate(2024, 2, 29) + EncodeTime(10, 30, 0, 0),
                                      EncodeDate(2024, 3, 31) + EncodeTime(10, 30, 0, 0),
                                      EncodeDate(2024, 4, 30) + EncodeTime(10, 30, 0, 0)}},
                      RecurrenceCase{"yearly on 29 February",
                                     [](TPowtarzanie& r) {
                                         r.Kind = RecurrenceKind::YearlyOnDay;
                                         r.DayValue = 29;
                                         r.MonthValue = 2;
                                     },
                                     EncodeDate(2024, 2, 29) + EncodeTime(8, 0, 0, 0),
                                     {EncodeDate(2025, 2, 28) + EncodeTime(8, 0, 0, 0),
                                      EncodeDate(2026, 2, 28) + EncodeTime(8, 0, 0, 0)}},
                      RecurrenceCase{"every working day over a month end",
                                     [](TPowtarzanie& r) { r.Kind = RecurrenceKind::EveryWorkingDay; },
                                     EncodeDate(2024, 5, 31) + EncodeTime(7, 15, 0, 0),
                                     {EncodeDate(2024, 6, 3) + EncodeTime(7, 15, 0, 0)}}),
    [](const ::testing::TestParamInfo<RecurrenceCase>& info) { return orv::test::ParamName(info.param.Name); });

TEST(TaskRecurrenceEnd, TheLastCountedOccurrenceMakesNoNewTaskButEndsTheRule)
{
    OrganizerFixture fixture;
    TZadanie* task = fixture.AddTask("Moja firma", "R", Day(0, 9));
    task->Recurrence.Kind = RecurrenceKind::EveryDays;
    task->Recurrence.DayValue = 1;
    task->Recurrence.NextDate = Day(0);
    task->Recurrence.EndKind = RecurrenceEnd::AfterCount;
    // The count includes the present task, so 2 means this one and one more. Completing the first
    // passes on a count of 1; completing the second finds nothing left to create.
    task->Recurrence.EndValue = 2;
    task->SetDone(true);
    ASSERT_EQ(fixture.Lists().Tasks.Count(), 2);
    TZadanie* next = fixture.Lists().Tasks.GetItem(1);
    EXPECT_EQ(next->Start, Day(1, 9));
    EXPECT_EQ(next->Recurrence.EndValue, 1);
    next->SetDone(true);
    EXPECT_EQ(fixture.Lists().Tasks.Count(), 2);
    // Although no task follows, the rule and its end condition are still reset, so the finished
    // series leaves nothing behind on its last task.
    EXPECT_EQ(next->Recurrence.Kind, RecurrenceKind::None);
    EXPECT_EQ(next->Recurrence.EndKind, RecurrenceEnd::Never);
}

TEST(Task, DefaultsFromTheOrganizerOrTheCalendar)
{
    OrganizerFixture fixture;
    fixture.Users.Person = "Adam Mak";
    // The organizer's own settings, used while no calendar is shown.
    fixture.Cards.Defaults = {.TimeSlotMinutes = 30, .Reminder = true, .ReminderLeadMinutes = 20, .Sms = true};
    TZadanie* task = fixture.AddTask("ABC", "T", 0);
    task->SetDefaults(TaskDefaultParts::All());
    // The clock's 10:07 is moved to the start of its half-hour slot.
    EXPECT_EQ(task->Start, Day(0, 10));
    EXPECT_TRUE(task->HasTime);
    EXPECT_EQ(task->Duration, 30);
    EXPECT_EQ(task->BusyState, TaskBusyState::kBusy);
    EXPECT_TRUE(task->Reminder);
    EXPECT_EQ(task->ReminderLead, 20);
    EXPECT_TRUE(task->Sms);
    // The author is the logged-in user, while the assignee is the organizer's default person.
    EXPECT_EQ(task->Author.Name, "Adam Mak");
    EXPECT_EQ(task->Assignee.Name, "Jan Lis");
    // Both people were made employees of the own company and are referred
    // to by key.
    EXPECT_EQ(fixture.Lists().Employees.Count(), 2);
    EXPECT_FALSE(task->Assignee.EmployeeKey.empty());

    // With a calendar on show its selection supplies the time. Midnight to midnight makes an
    // untimed task of 1440 minutes marked as free, and the assignee changes from the default
    // person to the user.
    fixture.Calendar.IsShown = true;
    fixture.Calendar.From = Day(2);
    fixture.Calendar.To = Day(3);
    fixture.Calendar.Editing = true;
    task->SetDefaults(TaskDefaultParts::All());
    EXPECT_EQ(task->Start, Day(2));
    EXPECT_FALSE(task->HasTime);
    EXPECT_EQ(task->Duration, 1440);
    EXPECT_EQ(task->BusyState, TaskBusyState::kFree);
    EXPECT_EQ(task->Assignee.Name, "Adam Mak");

    // Only the document part is named here, in contrast to All() above. A task made for a document
    // is done from the start and takes its title from the document's kind and number.
    task->SetDefaults({.Document = TDocumentRef{SectionCode::kSalesInvoice, "202403007"}});
    EXPECT_TRUE(task->Done);
    EXPECT_EQ(task->DocKind, SectionCode::kSalesInvoice);
    EXPECT_EQ(task->Title, DocumentKindWithNumber(SectionCode::kSalesInvoice, "202403007", kNominative));
}

TEST(Task, SchedulerEventFollowsTheTaskAndBack)
{
    OrganizerFixture fixture;
    fixture.Calendar.IsShown = true;
    TZadanie* task = fixture.AddTask("ABC", "Wizyta", Day(0, 9));
    task->HasTime = true;
    task->Duration = 45;
    TSchedulerEvent event;
    // The task refers to an event that lives on this test's stack, standing in for one held by a
    // scheduler.
    task->CalendarEvent = &event;
    // Task to event: Changed() writes the caption, times and state. Minutes become a fraction of a
    // day, so 45 is 45/1440.
    task->Changed(false);
    EXPECT_FALSE(event.AllDay);
    EXPECT_EQ(event.Caption, "ABC — Wizyta"_w);
    EXPECT_EQ(event.Start, Day(0, 9));
    EXPECT_NEAR(event.Duration, 45.0 / 1440, 1e-9);
    EXPECT_EQ(event.State, 0);

    // Now the other direction: the event is edited as a user would drag it, and the sync copies it
    // into the task. Two hours, 2/24 of a day, come back as 120 minutes, and an all-day event
    // takes the time off the task.
    event.Start = Day(1, 12);
    event.Duration = 2.0 / 24;
    event.State = 3;
    event.AllDay = true;
    task->SyncSchedulerEvent(false);
    EXPECT_EQ(task->Start, Day(1, 12));
    EXPECT_EQ(task->Duration, 120);
    EXPECT_FALSE(task->HasTime);
    EXPECT_EQ(task->BusyState, TaskBusyState::kOutOfOffice);
    // One report in total: the sync announces the card to the organizer, and the earlier
    // Changed(false) added no entry.
    ASSERT_EQ(fixture.Cards.ChangedItems.size(), 1u);
    EXPECT_EQ(fixture.Cards.ChangedItems[0].second, task);

    // The state of a done task is not taken from its event: 1 is ignored and the task stays out of
    // office.
    task->Done = true;
    event.State = 1;
    task->SyncSchedulerEvent(false);
    EXPECT_EQ(task->BusyState, TaskBusyState::kOutOfOffice);
    // The copy back to the event waits for the next change.
    EXPECT_EQ(event.State, 1);
    // The marker must be released when the sync ends, or the next change could be mistaken for
    // part of it.
    EXPECT_FALSE(task->Syncing);
    task->Changed(false);
    // A done task gives its event the state -1, whatever its own busy state is.
    EXPECT_EQ(event.State, -1);
}

TEST(Task, DeleteLeavesTheListAndRecordsTheDeletionForTheCalendar)
{
    OrganizerFixture fixture;
    TZadanie* task = fixture.AddTask("ABC", "T", Day(0, 9));
    task->CalendarId = "cal7";
    task->CalendarStamp = Day(-1);
    // Copied first, because the task leaves the list in Delete() and should not be read
    // afterwards.
    const std::string key = task->Key;
    // The returned record keeps what is needed to find the calendar's copy later: the task's key
    // as its name, the calendar id, and the calendar stamp as its time. The recycle bin gets a
    // separate entry.
    TUsunieteZadanie* record = task->Delete();
    EXPECT_EQ(fixture.Lists().Tasks.Count(), 0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Name, key);
    EXPECT_EQ(record->ExternalId, "cal7");
    EXPECT_EQ(record->TaskTime, Day(-1));
    ASSERT_EQ(fixture.RecycleBin.Entries.size(), 1u);
    EXPECT_EQ(fixture.RecycleBin.Entries[0].Kind, SectionCode::kTask);
}

TEST(TaskList, ImportTaskReusesTheCompanysTaskOfTheKey)
{
    OrganizerFixture fixture;
    TZadaniaLista& tasks = fixture.Lists().Tasks;
    // Import looks for a task by company and key together. None exists yet, so one is created with
    // the given key and marked done.
    TZadanie* first = tasks.ImportTask("ABC", "Wezwanie", "c", "<p>d</p>", "kk001");
    EXPECT_EQ(first->Key, "kk001");
    EXPECT_TRUE(first->Done);
    first->Comment = "changed";
    first->CalendarId = "x";
    // The same company and key return the same object. Title and comment are overwritten, even the
    // comment edited in between, and the calendar id is cleared.
    TZadanie* again = tasks.ImportTask("ABC", "Wezwanie 2", "c2", "", "kk001");
    EXPECT_EQ(again, first);
    EXPECT_EQ(tasks.Count(), 1);
    EXPECT_EQ(again->Title, "Wezwanie 2");
    EXPECT_EQ(again->Comment, "c2");
    EXPECT_TRUE(again->CalendarId.empty());
    // Another company may use the same key without touching the first task.
    TZadanie* other = tasks.ImportTask("XYZ", "W", "", "", "kk001");
    EXPECT_NE(other, first);
    EXPECT_EQ(tasks.Count(), 2);
    // An empty key matches nothing; the task is created with a generated key of five characters.
    TZadanie* fresh = tasks.ImportTask("ABC", "W", "", "", "");
    EXPECT_EQ(fresh->Key.size(), 5u);
}

TEST(TaskList, FillTitlesGivesDistinctTitlesLatestFirst)
{
    OrganizerFixture fixture;
    // Titles are compared without regard to case and the latest start wins: Nowy of Day(2)
    // displaces nowy of Day(-1), and Stary follows. The empty title is left out although its task
    // starts last of all.
    fixture.AddTask("ABC", "Stary", Day(-5));
    fixture.AddTask("ABC", "nowy", Day(-1));
    fixture.AddTask("ABC", "", Day(3));
    fixture.AddTask("ABC", "Nowy", Day(2));
    TStringList titles;
    fixture.Lists().Tasks.FillTitles(titles);
    EXPECT_EQ(titles.ToVector(), (Strings{"Nowy", "Stary"}));
    // Each title carries its task as the attached object, here the later of the two with that
    // name.
    EXPECT_EQ(static_cast<TZadanie*>(titles.Objects(0))->Start, Day(2));
}

TEST(ReminderTimes, DefaultsRememberAndText)
{
    TCzasy times;
    times.SetDefaults();
    ASSERT_EQ(times.Values.size(), 24u);
    EXPECT_EQ(times.Values.front(), 0);
    EXPECT_EQ(times.Values.back(), 336 * 60);
    // An hour is already among the defaults, so it moves to the front and the number of values
    // stays at 24.
    times.Remember(60);
    EXPECT_EQ(times.Values.size(), 24u);
    EXPECT_EQ(times.Values.front(), 60);
    // Seven new values would make 31, but 30 is the limit. The last one, 336 hours, is dropped,
    // which leaves 168 hours at the end and the newest value, 1007, in front.
    for (int i = 1; i <= 7; ++i)
        times.Remember(1000 + i);
    EXPECT_EQ(times.Values.size(), 30u);
    EXPECT_EQ(times.Values.front(), 1007);
    EXPECT_EQ(times.Values.back(), 168 * 60);

    TCzasy read;
    read.LoadFromText(times.SaveToText());
    EXPECT_EQ(read.Values, times.Values);
    // Loading an empty text clears the values read before and does not bring the defaults back.
    read.LoadFromText("");
    EXPECT_TRUE(read.Values.empty());

    TCzasy few;
    // The list for display is sorted by length, not by recent use, and the zero does not appear in
    // it.
    few.Values = {60, 5, 30, 0};
    TStringList texts;
    FillReminderTimes(few, texts, 0);
    EXPECT_EQ(texts.ToVector(),
              (Strings{DurationMinutesToText(5), DurationMinutesToText(30), DurationMinutesToText(60)}));
}

TEST(ReminderTimes, StandardValuesRoundUp)
{
    // A value goes up to the next standard step and an exact step stays: 5 gives 5, 7 gives 10, 61
    // gives 120. Below the smallest step the result is 5, and above the largest it stops at 10080,
    // so 12000 is the one case that goes down.
    const std::vector<std::pair<int, int>> cases = {{0, 5},     {5, 5},       {7, 10},       {46, 60},      {61, 120},
                                                    {181, 720}, {1441, 2880}, {3000, 10080}, {12000, 10080}};
    for (const auto& [minutes, expected] : cases)
        EXPECT_EQ(StandardReminderTimes(minutes), expected) << minutes;
}

}  // namespace
