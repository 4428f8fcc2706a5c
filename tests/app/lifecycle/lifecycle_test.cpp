/*
 * Autosave, temporary files, window activation and shutdown are run here without a window. Fakes
 * stand in for the timer and the window's steps and write each call into a list, so a test can
 * compare both what ran and in which order. What has to outlast the program is read back from the
 * session's settings, where a missing key is often the point: it shows that a cancelled or stopped
 * path wrote nothing. Activation and shutdown get their circumstances as plain structs, so one
 * session can go through several attempts in a row.
 */
#include "app/lifecycle/activation.h"
#include "app/lifecycle/autosave.h"
#include "app/lifecycle/shutdown.h"
#include "app/lifecycle/temp_files.h"
#include "app/session/session.h"
#include "app_test_support.h"
#include "util/dates/date_time.h"
#include "util/files/files.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>

using orv::app::Autosave;
using orv::app::TempFiles;

namespace {

// Never fires by itself; the tests call Run directly. `starts` tells a timer that was stopped and
// started again from one that was simply left on.
class FakeTimer : public orv::app::RepeatingTimer {
public:
    void Start() override
    {
        active = true;
        ++starts;
    }
    void Stop() override { active = false; }
    bool IsActive() const override { return active; }
    bool active = false;
    int starts = 0;
};

// Records what the autosave does in its order, the timer's state included.
class RecordingParticipants : public orv::app::AutosaveParticipants {
public:
    explicit RecordingParticipants(FakeTimer& timer) : timer_(timer) {}
    // Notes whether the timer was still running during the save. The plain "events" expected below
    // therefore proves that Run stops it before it saves, so no tick can fall into a save.
    void SaveMonthEvents() override { calls.push_back(timer_.active ? "events, timer on" : "events"); }
    void SaveFolderTrees() override { calls.push_back("trees"); }
    std::vector<std::string> calls;

private:
    FakeTimer& timer_;
};

// participants_ keeps a reference to timer_, so timer_ has to be declared first.
class AutosaveTest : public ::testing::Test {
protected:
    orv::test::StartedSession session_;
    orv::app::DerivedDocumentsRegister derived_;
    FakeTimer timer_;
    RecordingParticipants participants_{timer_};
};

TEST_F(AutosaveTest, RunsOnItsTimerAndStartsAgainLeavingTheRegisterToItsKeeper)
{
    ASSERT_TRUE(session_.Started());
    Autosave autosave(session_.Get(), timer_, participants_);
    autosave.Enable(true);
    ASSERT_TRUE(timer_.active);
    // The register's keeper writes it with each change; a text only the
    // main window holds is never written over the stored one.
    derived_.SetText("rejestr");
    derived_.SetModified(true);
    autosave.Run();
    EXPECT_EQ(participants_.calls, (std::vector<std::string>{"events", "trees"}));
    // derived_ was never handed to the autosave, and its changed text must leave no key behind.
    EXPECT_FALSE(session_.Get().Ovconfig().ValueExists("inne", "wynikowe"));
    EXPECT_TRUE(timer_.active);
    // One start from Enable and one from Run after its saves.
    EXPECT_EQ(timer_.starts, 2);
}

TEST_F(AutosaveTest, ASaveAtOnceWhileOffLeavesTheTimerOff)
{
    ASSERT_TRUE(session_.Started());
    Autosave autosave(session_.Get(), timer_, participants_);
    autosave.Enable(false);
    // A save asked for directly still does both parts, but it must not switch on a timer the user
    // has off.
    autosave.Run();
    EXPECT_FALSE(timer_.active);
    EXPECT_EQ(participants_.calls.size(), 2U);
}

TEST(TempFiles, NamesAreCreatedAtOnceRecordedAndDeletedAtExit)
{
    orv::test::TempDir temp;
    orv::test::TempDir templates;
    // Two separate folders, so the parent path shows which one a name was made in.
    TempFiles files(temp.Path(), templates.Path());
    const auto first = files.MakeTempFileName(".xml");
    const auto second = files.MakeTempFileName(".pdf", {.InTemplateFolder = true, .NoPrefix = true});
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_EQ(first.parent_path(), temp.Path());
    // The two characters after the prefix vary from run to run, so only the length and the prefix
    // are compared.
    EXPECT_EQ(first.filename().string().size(), std::string("orvanta~ab.xml").size());
    EXPECT_EQ(first.filename().string().rfind("orvanta~", 0), 0U);
    EXPECT_EQ(second.parent_path(), templates.Path());
    // Without the prefix the varying part is five characters long instead of two.
    EXPECT_EQ(second.filename().string().size(), std::string("abcde.pdf").size());
    EXPECT_EQ(files.Recorded(), (std::vector<std::filesystem::path>{first, second}));
    // Deleted ahead of time, as another program might do: DeleteRecorded has to cope with a
    // recorded file that is gone and still empty its list.
    std::filesystem::remove(second);
    files.DeleteRecorded();
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_TRUE(files.Recorded().empty());
}

TEST(TempFiles, TakenNamesAreSkippedAndTheNameGrowsAfterEvery201Collisions)
{
    orv::test::TempDir temp;
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // first name is tried.
    std::ofstream(temp.Path() / "orvanta~aa.txt") << "taken";
    std::vector<int> lengths;
    // Replaces the random part with n times "a" and records each length asked for. At length 2
    // this always gives the taken "aa", so each try collides until the name grows.
    TempFiles files(temp.Path(), temp.Path(), [&lengths](int n) {
        lengths.push_back(n);
        return std::string(static_cast<size_t>(n), 'a');
    });
    const auto name = files.MakeTempFileName(".txt");
    EXPECT_EQ(name.filename(), "orvanta~aaa.txt");
    // 201 tries at length 2, indexes 0 to 200, all collide. The 202nd asks for 3 and gives
    // "orvanta~aaa.txt", which is free.
    ASSERT_EQ(lengths.size(), 202U);
    EXPECT_EQ(lengths[200], 2);
    EXPECT_EQ(lengths[201], 3);
    // The taken file keeps its text, so a collision is noticed without opening that file for
    // writing.
    EXPECT_EQ(orv::util::LoadFileToString(temp.Path() / "orvanta~aa.txt"), "taken");
}

TEST(TempFiles, AFolderThatTakesNoFileIsAnError)
{
    // No name is taken here, yet no file can be made. The search has to end in an error instead of
    // growing the name forever.
    TempFiles files("/nonexistent/folder", "/nonexistent/folder");
    EXPECT_THROW(files.MakeTempFileName(".txt"), orv::Error);
}

// Implements both step interfaces in one object, which is why the tests pass it twice: calls
// through either land in the same list and their order can be compared. The const questions give
// their answers without leaving an entry.
class RecordingActivation : public orv::app::WindowActivationSteps, public orv::app::ActivationStepsNotAvailable {
public:
    void RelayoutRightPanel() override { calls.push_back("right panel"); }
    void RelayoutLeftPanel() override { calls.push_back("left panel"); }
    void Maximise() override { calls.push_back("maximise"); }
    void FocusNewButton() override { calls.push_back("focus new"); }
    void ScrollEntryListToLatest() override { calls.push_back("scroll"); }
    void RestartOneElementTimer() override { calls.push_back("one element"); }
    void SetBackgroundVisible(bool on) override { calls.push_back(on ? "background" : "no background"); }
    bool ShowsEmptyPage() const override { return true; }
    void BuildGoodsNameList() override { calls.push_back("goods names"); }
    void StartFolderMonitor() override { calls.push_back("folder monitor"); }
    void RunFolderChange() override { calls.push_back("folder change"); }
    void OpenReceivables() override { calls.push_back("receivables"); }
    void OpenFile(const std::string& file) override { calls.push_back("open " + file); }
    bool LoggedIn() const override { return false; }
    void OpenLogin() override { calls.push_back("login"); }
    void OpenCalendar() override { calls.push_back("calendar"); }
    void StartNetworkRecords() override { calls.push_back("network"); }
    void StartUpdateCheck() override { calls.push_back("update check"); }
    void CreateNamedMutex(const std::string& name) override { calls.push_back("mutex " + name); }
    void OpenRepairs() override { calls.push_back("repairs"); }
    void EnableRegonTimer() override { calls.push_back("regon"); }
    void ShowOwnCompanyWindow(bool bringToFront) override
    {
        calls.push_back(bringToFront ? "own company to front" : "own company");
    }
    void OpenOwnCompanyEntry() override { calls.push_back("own company asked for"); }
    bool OwnCompanyLacksAddress() const override { return lacksAddress; }
    bool lacksAddress = true;
    std::vector<std::string> calls;
};

TEST(Activation, FirstActivationRunsItsStepsInOrderAndOnlyOnce)
{
    orv::test::StartedSession session;
    ASSERT_TRUE(session.Started());
    // The key's presence asks for the receivables window. The run opens it once and removes the
    // key, which is checked below.
    session.Get().Ovconfig().WriteString("ostatnie", "nalezn", "");
    orv::app::ActivationState state{.MaximiseAtShow = true};
    RecordingActivation steps;
    const orv::app::ActivationContext context{.UsersOn = true, .Parameters = {"/REPAIRS", "b.xml"}};
    // Each parameter goes to OpenFile in the order given, "/REPAIRS" included, which is why it
    // shows up beside the separate "repairs" step.
    orv::app::RunActivation(session.Get(), state, steps, steps, context);
    // The own company's window comes before everything else.
    EXPECT_EQ(steps.calls,
              (std::vector<std::string>{"own company", "right panel", "maximise", "goods names", "folder monitor",
                                        "folder change", "login", "focus new", "receivables", "scroll", "one element",
                                        "network", "update check", "open /REPAIRS", "open b.xml", "mutex ov.exeSetup",
                                        "repairs", "regon", "background"}));
    EXPECT_FALSE(session.Get().Ovconfig().ValueExists("ostatnie", "nalezn"));
    steps.calls.clear();
    // The same state is passed again. It remembers that the first activation is done, so nothing
    // is repeated.
    orv::app::RunActivation(session.Get(), state, steps, steps, context);
    EXPECT_TRUE(steps.calls.empty());

    // Started by the installer: the window comes to the front.
    orv::app::ActivationState fresh;
    // A fresh state counts as a first activation again, although the session is the same.
    orv::app::RunActivation(session.Get(), fresh, steps, steps, {.Parameters = {"/afterinstallation"}});
    ASSERT_FALSE(steps.calls.empty());
    EXPECT_EQ(steps.calls.front(), "own company to front");
}

TEST(Activation, AfterAReloadTheLeftPanelAndOwnCompanyFollowInsteadOfTheFirstRunSteps)
{
    orv::test::StartedSession session;
    ASSERT_TRUE(session.Started());
    // Activated is already set, so steps such as maximise, folder monitor and update check must
    // stay out of the list below.
    orv::app::ActivationState state{.Activated = true, .ColourModeAtLastActivation = 0};
    RecordingActivation steps;
    orv::app::RunActivation(session.Get(), state, steps, steps, {.Reload = true, .ColourMode = 1});
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"goods names", "folder change", "scroll", "one element", "network",
                                                     "left panel", "own company", "background"}));
    EXPECT_EQ(state.ColourModeAtLastActivation, 1);

    // "Moja firma" of the settings asked for the card: shown once, by the
    // missing address or by the request.
    for (const bool lacks : {true, false}) {
        steps.calls.clear();
        // With true there are two reasons to show the card, the missing address and the request;
        // with false only the request. Both cases must end in one showing.
        steps.lacksAddress = lacks;
        state.OpenCompany = true;
        orv::app::RunActivation(session.Get(), state, steps, steps, {.Reload = true, .ColourMode = 1});
        // The prefix covers all three entries the fake can make for the own company, so a second
        // showing by another route would be counted too.
        const auto shown = std::count_if(steps.calls.begin(), steps.calls.end(),
                                         [](const std::string& call) { return call.starts_with("own company"); });
        EXPECT_EQ(shown, 1) << lacks;
        // The request is used up even when the missing address was what showed the card. Left set,
        // it would open the card again at the next activation.
        EXPECT_FALSE(state.OpenCompany);
    }
}

// Pending calendar tasks are always reported, so whether the warning comes up depends on
// InternetCalendarOn alone. The steps not overridden here come from the base.
class CancellingShutdown : public orv::app::ShutdownStepsNotAvailable {
public:
    bool FinishEditing() override { return mayFinish; }
    bool CalendarTasksPending() override { return true; }
    void RunBackup() override { ++backups; }
    bool mayFinish = true;
    int backups = 0;
};

TEST(Shutdown, ACancelledQuestionKeepsTheProgramAndTheAutosaveRunning)
{
    orv::test::StartedSession session;
    ASSERT_TRUE(session.Started());
    FakeTimer timer;
    orv::app::AutosaveParticipantsNotAvailable participants;
    Autosave autosave(session.Get(), timer, participants);
    autosave.Enable(true);
    CancellingShutdown steps;
    steps.mayFinish = false;
    orv::test::RecordingPrompts prompts;
    // Editing that can't be finished ends the close at once: the timer stays on and the window
    // placement is not written.
    EXPECT_FALSE(orv::app::RunCloseQuery(session.Get(), steps, autosave, prompts, {.PlacementText = "p"}));
    EXPECT_TRUE(timer.active);
    EXPECT_FALSE(session.Get().Ovconfig().ValueExists("ostatnie", "main"));

    // The internet-calendar warning answered No.
    steps.mayFinish = true;
    // This time editing may finish, and the warning is what stops the close. The backup must not
    // have run by then, though BackupAtExit is set.
    prompts.answers = {orv::util::kPromptNo};
    EXPECT_FALSE(orv::app::RunCloseQuery(session.Get(), steps, autosave, prompts,
                                         {.PlacementText = "p", .InternetCalendarOn = true, .BackupAtExit = true}));
    EXPECT_TRUE(timer.active);
    EXPECT_EQ(steps.backups, 0);

    // Only when nothing objects does the close stop the timer, run the backup once and store the
    // placement.
    prompts.answers = {orv::util::kPromptYes};
    EXPECT_TRUE(orv::app::RunCloseQuery(session.Get(), steps, autosave, prompts,
                                        {.PlacementText = "p", .InternetCalendarOn = true, .BackupAtExit = true}));
    EXPECT_FALSE(timer.active);
    EXPECT_EQ(steps.backups, 1);
    EXPECT_EQ(session.Get().Ovconfig().ReadString("ostatnie", "main", ""), "p");
}

TEST(Shutdown, DestroyRemembersAMonthOtherThanTheCurrentOneAndWritesTheLists)
{
    const orv::DateTime today = orv::util::EncodeDate(2024, 5, 17);
    // One month equal to today's and one earlier, each with a session of its own because
    // RunDestroy closes the databases.
    for (const orv::DateTime shown : {orv::util::EncodeDate(2024, 5, 1), orv::util::EncodeDate(2024, 2, 1)}) {
        orv::test::StartedSession session;
        ASSERT_TRUE(session.Started());
        orv::app::Session& s = session.Get();
        orv::app::LongLivedLists lists;
        orv::app::LoadLongLivedLists(s, lists, orv::app::OptionsMoment::kStart);
        lists.Derived.SetText("r");
        // An old value is put in first, so the current month has to remove the key; merely not
        // writing it would leave "stary" behind.
        s.Ovconfig().WriteString("ostatnie", "miesiac", "stary");
        orv::test::TempDir temp;
        TempFiles files(temp.Path(), temp.Path());
        const auto tempFile = files.MakeTempFileName(".tmp");
        orv::app::ShutdownStepsNotAvailable steps;
        orv::app::RunDestroy(s, lists, &files, steps,
                             {.ShownMonth = shown, .Today = today, .Section = orv::model::SectionCode::kBill});
        EXPECT_FALSE(s.DatabasesOpen());
        EXPECT_FALSE(std::filesystem::exists(tempFile));
        // RunDestroy has closed the databases, so they are opened again to read what was really
        // stored.
        s.OpenDatabases();
        // 1 May lies in the month of 17 May and needs no remembering, so the key goes. 1 February
        // differs and is stored packed.
        if (shown == orv::util::EncodeDate(2024, 5, 1))
            EXPECT_FALSE(s.Ovconfig().ValueExists("ostatnie", "miesiac"));
        else
            EXPECT_EQ(s.Ovconfig().ReadString("ostatnie", "miesiac", ""), orv::util::DateToPacked(shown));
        // The register is its keeper's: the main window's copy is not
        // written over it.
        EXPECT_FALSE(s.Ovconfig().ValueExists("inne", "wynikowe"));
        EXPECT_EQ(s.Ovconfig().ReadString("przejdzdo", "ostatni", ""), "5");
        EXPECT_FALSE(s.Ovconfig().ReadString("inne", "Kateg", "").empty());
    }
}

TEST(Shutdown, DestroyAfterAStoppedStartWritesNothing)
{
    orv::test::StartedSession session;
    ASSERT_TRUE(session.Started());
    orv::app::LongLivedLists lists;
    // Marks the session as closing before its lists were ever loaded. Writing them now would put
    // empty lists over the stored ones.
    session.Get().SetClosing();
    orv::app::ShutdownStepsNotAvailable steps;
    // The month is far from the current one and would normally be remembered, so a missing key
    // shows that the write was skipped. No TempFiles exists yet on this path, hence the null
    // pointer.
    orv::app::RunDestroy(session.Get(), lists, nullptr, steps, {.ShownMonth = orv::util::EncodeDate(2020, 1, 1)});
    // The databases stay open here, so the settings can be read without opening them again.
    EXPECT_TRUE(session.Get().DatabasesOpen());
    EXPECT_FALSE(session.Get().Ovconfig().ValueExists("ostatnie", "miesiac"));
    EXPECT_FALSE(session.Get().Ovconfig().ValueExists("inne", "Kateg"));
}

}  // namespace
