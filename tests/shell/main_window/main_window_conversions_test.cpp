#include "../app/app_test_support.h"
#include "app/session/session.h"
#include "shell/main_window/main_window.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv::shell;

// The main window converts an older company before it reads the options:
// the go-to rows it shows are those of the converted settings.
TEST(MainWindowConversions, AnOlderCompanyIsConvertedWhenTheWindowOpensIt)
{
    orv::test::StartedSession started;
    ASSERT_TRUE(started.Started());
    orv::app::Session& session = started.Get();
    session.Adresy().WriteString("Moja firma", "Nazwa", "x");
    session.Ovconfig().WriteBool("inne", "imp.goto", false);
    session.Ovconfig().WriteString("przejdzdo", "pokaz", "12");
    session.Ovconfig().WriteBool("inne", "imp.newinv", false);
    session.Ovconfig().WriteBool("inne", "imp.adrwystmem", false);
    session.Faktury().WriteString("202401FV/1", "DWyst", "x");
    // The questions of the 2013 rules come through the window's prompts.
    started.Prompts().answers = {orv::util::kPromptYes, orv::util::kPromptNo};

    orv::shell::MainWindow window(session, {.Prompts = &started.Prompts()});

    EXPECT_TRUE(session.Ovconfig().ReadBool("inne", "imp.goto", false));
    EXPECT_EQ(orv::util::PackedToCurr(session.Ovconfig().ReadString("przejdzdo", "pokaz", "")).Raw(), 125000);
    EXPECT_EQ(started.Prompts().shown.size(), 2u);
    EXPECT_FALSE(session.Ovconfig().SectionExists("titles"));
    EXPECT_TRUE(session.Ovconfig().ReadBool("drukowanie", "origcopy", false));
    // The old issuers' list may have become employees.
    EXPECT_TRUE(window.EmployeesConverted());
}

namespace {

using orv::model::SectionCode;

// One log of the company's start: the parts set up around the options and
// the conversions, each with the section current while it ran.
class StartLog : public orv::app::CompanyStartParts {
public:
    void ReadOrganizerSettings() override { calls.push_back("organizer"); }
    void SelectFiscalPrinter(const std::string&) override { calls.push_back("fisprint"); }
    std::vector<std::string> calls;
};

class MainWindowConversionPlaces : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(started_.Started());
        Company().Adresy().WriteString("Moja firma", "Nazwa", "x");
        DueAgain();
    }
    orv::app::Session& Company() { return started_.Get(); }
    // The rates step of the chain and the two conversions on their own
    // flags are due.
    void DueAgain()
    {
        for (const char* flag : {"imp.kursy", "imp.dlu", "imp.wyn"})
            Company().Ovconfig().WriteBool("inne", flag, false);
    }
    orv::shell::MainWindowServices Services()
    {
        orv::app::UpperLayerConversions upper;
        // The chain's step brings a document of this month, as an import
        // of old data would.
        upper.MoveRatesIntoReceivables = [this](orv::app::Session& session) {
            Record(session, "kursy");
            session.Faktury().WriteString("202403FV 7/03/2024", "Odbior", "Gamma");
        };
        upper.ComputeCompanyBalances = [this](orv::app::Session& session) { Record(session, "dlu"); };
        upper.RebuildDerivedMarks = [this](orv::app::Session& session) {
            Record(session, "wyn");
            session.Ovconfig().WriteString("inne", "wynikowe", "rebuilt");
        };
        return {.Prompts = &started_.Prompts(),
                .Today = [] { return orv::util::EncodeDate(2024, 3, 10); },
                .Conversions = upper,
                .StartParts = &log_};
    }
    void Record(orv::app::Session& session, const std::string& what)
    {
        log_.calls.push_back(what + "@" + std::to_string(orv::model::ToInt(session.CurrentSection())));
    }

    orv::test::StartedSession started_;
    StartLog log_;
};

TEST_F(MainWindowConversionPlaces, AtStartTheChainRunsBeforeTheListsAndTheOwnFlagsAfterTheOptions)
{
    {
        orv::shell::MainWindow window(Company(), Services());
        // The chain before the company's parts and the first section, the
        // balances and derived marks once the first section is shown.
        const std::vector<std::string> expected = {"kursy@0", "organizer", "dlu@1", "wyn@1", "fisprint"};
        EXPECT_EQ(log_.calls, expected);
        // The first fill of the entry list holds what the chain brought.
        EXPECT_EQ(window.EntryKeys(), std::vector<std::string>{"202403FV 7/03/2024"});
        for (const char* flag : {"imp.kursy", "imp.dlu", "imp.wyn"})
            EXPECT_TRUE(Company().Ovconfig().ReadBool("inne", flag, false)) << flag;
    }
    // The window's register of derived documents did not write its old text
    // back over the rebuilt one.
    ASSERT_FALSE(Company().DatabasesOpen());
    Company().OpenDatabases();
    EXPECT_EQ(Company().Ovconfig().ReadString("inne", "wynikowe", ""), "rebuilt");
}

TEST_F(MainWindowConversionPlaces, AReloadOfTheCompanyRunsThemAtTheSamePlaces)
{
    orv::shell::MainWindow window(Company(), Services());
    window.ReleaseCompany();
    Company().OpenDatabases();
    DueAgain();
    Company().Faktury().EraseSection("202403FV 7/03/2024");
    log_.calls.clear();

    window.LoadCompany();

    const std::vector<std::string> expected = {"kursy@0", "organizer", "dlu@1", "wyn@1", "fisprint"};
    EXPECT_EQ(log_.calls, expected);
    EXPECT_TRUE(Company().Faktury().SectionExists("202403FV 7/03/2024"));
    EXPECT_EQ(Company().Ovconfig().ReadString("inne", "wynikowe", ""), "rebuilt");
}

// Flags already set: nothing runs again.
TEST_F(MainWindowConversionPlaces, ADoneConversionDoesNotRunAgain)
{
    {
        orv::shell::MainWindow first(Company(), Services());
    }
    Company().OpenDatabases();
    log_.calls.clear();
    orv::shell::MainWindow again(Company(), Services());
    EXPECT_FALSE(again.EmployeesConverted());
    const std::vector<std::string> expected = {"organizer", "fisprint"};
    EXPECT_EQ(log_.calls, expected);
}

}  // namespace
