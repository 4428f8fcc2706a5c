/*
 * Checks how a project derives its state from the tasks of its stages, and how it is filtered,
 * saved and deleted. Tasks point at their project and stage by key, so a test shapes a project by
 * adding linked tasks and then lets SetDone() or UpdateState() work out the current stage and the
 * finished flag. The Project fixture supplies one project with three stages that have no tasks
 * yet. A last test covers the list of project kinds, which keeps recently used names in front and
 * is limited in length.
 */
#include "model/organizer/projects.h"

#include "../../util/test_bytes.h"
#include "model/search/task_criteria.h"
#include "organizer_test_support.h"
#include "platform/win1250.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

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

// The byte that separates the fields in the stored records compared below.
const std::string F = Bytes({0x95});

// A project of "Moja firma" with the stages A, B, C.
class Project : public ::testing::Test {
protected:
    Project()
    {
        // The session user's name, which a project records as the person who finished it.
        fixture_.Users.Person = "Adam Mak";
        std::unique_ptr<TNotatnikStrClass> item = projects().CreateItem(false);
        project_ = static_cast<TProjekt*>(item.get());
        project_->Title = "Wdrożenie"_w;
        for (const char* name : {"A", "B", "C"})
            project_->Stages.AddStage(name, 10);
        projects().AddItem(std::move(item));
    }

    TProjektyLista& projects() { return fixture_.Lists().Projects; }
    // Looks the stage up through project_ on each call, so it needs that project to be still
    // alive.
    TEtapProjektu* stage(int index) { return project_->Stages.GetItem(index); }
    // A task for the stage, done or open.
    TZadanie* Task(int index, bool done)
    {
        // The two keys alone tie the task to the stage. Done is assigned directly instead of
        // through SetDone(), so a test that wants the project brought up to date calls
        // UpdateState() or SetDone() itself.
        TZadanie* task = fixture_.AddTask("Moja firma", "t", Day(0, 9));
        task->ProjectKey = project_->Key;
        task->StageKey = stage(index)->Key;
        task->Done = done;
        return task;
    }
    std::string Current()
    {
        const TEtapProjektu* current = project_->CurrentStage();
        // A null current stage shows as "-", which lets the cases below compare plain text.
        return current ? current->Name : "-";
    }

    OrganizerFixture fixture_;
    TProjekt* project_;
};

TEST_F(Project, CurrentStageFollowsTheStagesTasks)
{
    // Per stage: 0 no task, 1 an open task, 2 a done task.
    struct Case {
        std::vector<int> Tasks;
        const char* Current;
    };
    // The current stage is the first one that is not done, and a stage without tasks counts as not
    // done. So {0, 2, 2} stays at A although B and C are done, {2, 0, 2} stops at B, and {2, 2, 2}
    // leaves no current stage.
    const std::vector<Case> cases = {
        {{0, 0, 0}, "A"}, {{1, 0, 0}, "A"}, {{2, 0, 0}, "B"}, {{2, 1, 0}, "B"},
        {{2, 0, 2}, "B"}, {{0, 2, 2}, "A"}, {{2, 2, 2}, "-"}, {{2, 2, 1}, "C"},
    };
    for (const Case& c : cases) {
        // The project is reused, so tasks of the previous case have to go, and the key is cleared
        // below to keep the earlier current stage from influencing the result.
        fixture_.Lists().Tasks.ClearItems();
        for (int i = 0; i < 3; ++i)
            if (c.Tasks[i] != 0)
                Task(i, c.Tasks[i] == 2);
        project_->CurrentStageKey.clear();
        project_->UpdateState();
        EXPECT_EQ(Current(), c.Current) << c.Tasks[0] << c.Tasks[1] << c.Tasks[2];
        EXPECT_EQ(project_->Finished, std::string(c.Current) == "-");
    }
}

TEST_F(Project, FinishesWhenEveryStageIsDoneAndReopensWithTheEndDateKept)
{
    // Stage A holds the only open task, so completing it is what finishes the project.
    TZadanie* a = Task(0, false);
    Task(1, true);
    Task(2, true);
    a->SetDone(true);
    EXPECT_TRUE(project_->Finished);
    // The end date is the day alone: the clock stands at 10:07, yet the value equals midnight of
    // that day.
    EXPECT_EQ(project_->EndDate, Day(0));
    EXPECT_EQ(project_->WhoFinished.Name, "Adam Mak");
    EXPECT_FALSE(project_->WhoFinished.EmployeeKey.empty());
    EXPECT_TRUE(project_->CurrentStageKey.empty());

    // Three days later, reopening the task makes stage A current again, while the end date remains
    // that of the first finish and not Day(3).
    fixture_.Clock.Moment = Day(3, 9);
    a->SetDone(false);
    EXPECT_FALSE(project_->Finished);
    EXPECT_EQ(project_->CurrentStageKey, stage(0)->Key);
    EXPECT_EQ(project_->EndDate, Day(0));
    EXPECT_EQ(project_->TitleWithStage(), "Wdrożenie - A"_w);
}

TEST_F(Project, WithoutStagesItFinishesAtOnce)
{
    // With no stage left, none is undone, so the project counts as finished.
    project_->Stages.ClearItems();
    project_->UpdateState();
    EXPECT_TRUE(project_->Finished);
}

TEST_F(Project, OverdueAndColours)
{
    project_->PlannedEnd = Day(-1);
    EXPECT_TRUE(project_->IsOverdue(fixture_.Clock.Moment));
    CardFont font;
    project_->ApplyFontColor(font);
    EXPECT_EQ(font.Color, 0x000000C0u);
    // The planned end is still yesterday, so this shows that the finished state outranks being
    // overdue, both in the test and in the colour.
    project_->Finished = true;
    EXPECT_FALSE(project_->IsOverdue(fixture_.Clock.Moment));
    project_->ApplyFontColor(font);
    EXPECT_EQ(font.Color, 0x007F7F7Fu);
    // A planned end of today is midnight, already past at 10:07, but the project becomes overdue
    // only on a later day.
    project_->PlannedEnd = Day(0);
    project_->Finished = false;
    EXPECT_FALSE(project_->IsOverdue(fixture_.Clock.Moment));
}

TEST_F(Project, FilterByDatesFinishedAndOverdue)
{
    struct Case {
        const char* Name;
        DateTime Start, PlannedEnd, EndDate;
        bool Finished;
        std::function<void(TSzukaczProjekt&)> Set;
        bool Passes;
    };
    // Bounds are day offsets from the clock's date and have their own switch. Offset 0 means
    // 2024-03-15, so a start at 15:00 that day passes while one on the day before does not.
    auto from = [](int days) {
        return [days](TSzukaczProjekt& c) {
            c.OdDniaOn = true;
            c.OdDnia = days;
        };
    };
    auto until = [](int days) {
        return [days](TSzukaczProjekt& c) {
            c.DoDniaOn = true;
            c.DoDnia = days;
        };
    };
    // The until bound is inclusive: an end on day 30 passes and one on day 31 fails. For a
    // finished project the real end date counts instead of the planned one, so a plan of day 10
    // with an end on day 31 fails until 30.
    const std::vector<Case> cases = {
        {"starts today, from 0", Day(0, 15), Day(5), 0, false, from(0), true},
        {"started yesterday, from 0", Day(-1), Day(5), 0, false, from(0), false},
        {"ends in 30 days, until 30", Day(-9), Day(30), 0, false, until(30), true},
        {"ended long ago, until 30", Day(-90), Day(-60), 0, false, until(30), true},
        {"ends in 31 days, until 30", Day(0), Day(31), 0, false, until(30), false},
        {"finished later than planned", Day(0), Day(10), Day(31), true, until(30), false},
        {"finished earlier than planned", Day(0), Day(10), Day(2), true, until(10), true},
        {"open project, finished asked", Day(0), Day(10), 0, false,
         [](TSzukaczProjekt& c) { c.Zakonczone = TriState::kYes; }, false},
        {"finished, finished asked", Day(0), Day(10), 0, true,
         [](TSzukaczProjekt& c) { c.Zakonczone = TriState::kYes; }, true},
        {"overdue asked", Day(-9), Day(-1), 0, false, [](TSzukaczProjekt& c) { c.Zalegle = TriState::kYes; }, true},
        {"not overdue asked", Day(-9), Day(-1), 0, false, [](TSzukaczProjekt& c) { c.Zalegle = TriState::kNo; }, false},
    };
    for (const Case& c : cases) {
        // One project serves all the cases, so each of these four fields is overwritten every
        // time.
        project_->Start = c.Start;
        project_->PlannedEnd = c.PlannedEnd;
        project_->EndDate = c.EndDate;
        project_->Finished = c.Finished;
        // New criteria for each case keep a switch set by one case from acting in the next.
        TSzukaczProjekt criteria(fixture_.Services());
        c.Set(criteria);
        EXPECT_EQ(project_->MatchesFilter(criteria), c.Passes) << c.Name;
    }
}

TEST_F(Project, CreateTaskCopiesTheNearestOtherStagesTask)
{
    // With slots of 15 minutes the clock's 10:07 lies in the slot beginning at 10:00, which is the
    // start expected for the new task.
    fixture_.Cards.Defaults.TimeSlotMinutes = 15;
    // This task of stage A becomes the model for stage B, which has none. Assignee, reminder and
    // description are copied, but not the done flag, or the new task would be born completed.
    TZadanie* first = Task(0, true);
    first->Assignee.Name = "Ewa Kos";
    first->Reminder = true;
    first->ReminderLead = 30;
    first->Description.SetText("<p>x</p>");
    TZadanie* task = stage(1)->CreateTask(*project_);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->Title, "Wdrożenie - B"_w);
    EXPECT_EQ(task->StageKey, stage(1)->Key);
    EXPECT_EQ(task->ProjectKey, project_->Key);
    EXPECT_EQ(task->Assignee.Name, "Ewa Kos");
    EXPECT_TRUE(task->Reminder);
    EXPECT_EQ(task->ReminderLead, 30);
    EXPECT_EQ(task->Description.GetText(), "<p>x</p>");
    EXPECT_FALSE(task->Done);
    EXPECT_EQ(task->Start, Day(0, 10));
    // Creating the task also refreshes the project: A is done and B now has an open task, so B is
    // current.
    EXPECT_EQ(project_->CurrentStageKey, stage(1)->Key);
    EXPECT_EQ(fixture_.Cards.TabMarkerUpdates, 1);
}

TEST_F(Project, CreateTaskWithoutAModelTakesTheProjectsData)
{
    // No stage has a task to copy here. Kind, categories and client employee therefore come from
    // the project, and the assignee is the organizer's default person.
    project_->Kind = "Sprzedaż"_w;
    project_->Categories = "K1";
    project_->ClientEmployee.Name = "Ewa Kos";
    TZadanie* task = stage(0)->CreateTask(*project_);
    EXPECT_EQ(task->ProjectKind, "Sprzedaż"_w);
    EXPECT_EQ(task->Categories, "K1");
    EXPECT_EQ(task->ClientEmployee.Name, "Ewa Kos");
    EXPECT_EQ(task->Assignee.Name, "Jan Lis");
    CardFont font;
    // Stage A is the current stage of this project, and the project is made the open one before
    // the font is asked for.
    fixture_.Cards.Open = project_;
    stage(0)->ApplyFontColor(font);
    EXPECT_TRUE(font.Bold);
}

TEST_F(Project, DeletingReleasesOrDeletesTheStageTasks)
{
    Task(0, true);
    Task(1, false);
    EXPECT_TRUE(project_->HasStageTasks());
    // False keeps the tasks: they stay in the list with their project and stage keys emptied, so
    // no task refers to a removed project.
    project_->Delete(false);
    EXPECT_EQ(projects().Count(), 0);
    EXPECT_EQ(fixture_.Lists().Tasks.Count(), 2);
    EXPECT_TRUE(fixture_.Lists().Tasks.GetItem(0)->ProjectKey.empty());
    EXPECT_TRUE(fixture_.Lists().Tasks.GetItem(1)->StageKey.empty());
}

TEST_F(Project, DeletingWithTasksDeletesThem)
{
    Task(0, true);
    Task(2, false);
    // True removes done and open tasks alike, and each leaves an entry among the deleted items.
    project_->Delete(true);
    EXPECT_EQ(fixture_.Lists().Tasks.Count(), 0);
    EXPECT_EQ(fixture_.Deleted().ListFor(SectionCode::kTask).Count(), 2);
}

TEST_F(Project, RoundTripsThroughTheOrganizerStoreByteForByte)
{
    project_->Kind = "Sprzedaż"_w;
    project_->Start = Day(0);
    project_->PlannedEnd = Day(7);
    project_->Caretaker.Name = "Jan Lis";
    project_->Finished = true;
    project_->CurrentStageKey = stage(1)->Key;
    const std::string stages = project_->Stages.GetAsEscapedString();
    // Empty fields still take their separator, so a position never shifts. A person is written as
    // employee key, tab and name, which leaves a lone tab for an empty one, and a set flag is a
    // single space.
    const std::string expected = project_->Key + F + "Wdrożenie"_w + F + "Sprzedaż"_w + F + F + F + F + F +
                                 DateToPacked(Day(0)) + F + DateToPacked(Day(7)) + F + "\t" + F + "\tJan Lis" + F +
                                 stages + F + F + IntToPacked(0) + F + F + F + F + F + F + " " + F + DateToPacked(0) +
                                 F + "\t" + F + F + stage(1)->Key + F + DateTimeToPacked(project_->ChangedAt);
    EXPECT_EQ(project_->GetAsString(), expected);
    // Copied before Load(), so the later lookup needs neither stage() nor project_, which date
    // from before the reload.
    const std::string stageKey = stage(1)->Key;
    projects().Save();
    projects().Load();
    projects().RefreshViews();
    ASSERT_EQ(projects().Count(), 1);
    TProjekt* read = projects().GetItem(0);
    EXPECT_EQ(read->GetAsString(), expected);
    EXPECT_EQ(read->TitleWithStage(), "Wdrożenie - B"_w);
    EXPECT_EQ(read->Stages.FindByKey(stageKey), read->Stages.GetItem(1));
    // An unknown stage key leaves the bare project title, while an unknown project key gives an
    // empty text.
    EXPECT_EQ(projects().StageTitle(read->Key, "none!"), "Wdrożenie"_w);
    EXPECT_EQ(projects().StageTitle("none!", "x"), "");
}

TEST(ProjectKinds, DefaultsFindByNameAndRemember)
{
    TRodzajeProjektuLista kinds;
    kinds.SetDefaults();
    ASSERT_EQ(kinds.Count(), 1);
    TRodzajProjektu* sale = kinds.GetItem(0);
    EXPECT_EQ(sale->DurationDays, 7);
    ASSERT_EQ(sale->Stages.Count(), 5);
    EXPECT_EQ(sale->Stages.GetItem(3)->Name, "Zamówienie"_w);
    EXPECT_EQ(sale->Stages.GetItem(4)->Chance, 90);
    // The lookup ignores case, also for letters outside ASCII such as Ż.
    EXPECT_EQ(kinds.FindByName("SPRZEDAŻ"_w), sale);

    // Remember() puts the name in front whether it is new or known; IsNew tells which. A known
    // name moves its existing entry instead of adding a second one.
    const auto remembered = kinds.Remember("Serwis");
    EXPECT_TRUE(remembered.IsNew);
    EXPECT_EQ(kinds.GetItem(0), remembered.Kind);
    const auto again = kinds.Remember("sprzedaż"_w);
    EXPECT_FALSE(again.IsNew);
    EXPECT_EQ(kinds.GetItem(0), sale);
    // Two kinds plus 49 new ones would make 51, but the list holds 50. Serwis, last since the sale
    // kind was remembered again, drops out, and Sprzedaż ends at index 49 behind R48 down to R0.
    for (int i = 0; i < 49; ++i)
        kinds.Remember("R" + std::to_string(i));
    EXPECT_EQ(kinds.Count(), 50);
    EXPECT_EQ(kinds.GetItem(49)->Name, "Sprzedaż"_w);
    EXPECT_EQ(kinds.FindByName("Serwis"), nullptr);

    const std::string text = kinds.GetAsString();
    TRodzajeProjektuLista read;
    read.SetAsString(text);
    EXPECT_EQ(read.GetAsString(), text);
    TStringList names;
    read.FillNames(names);
    EXPECT_EQ(names[0], "R48");
}

}  // namespace
