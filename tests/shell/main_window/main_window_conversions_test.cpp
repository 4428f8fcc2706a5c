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

    orv::app::OpenCompany company(session);
    orv::shell::MainWindow window(company, {.Prompts = &started.Prompts()});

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

// The flags of the conversions each test makes due.
const std::vector<std::string> kDueFlags = {"imp.dostdlug", "imp.kursy", "imp.dlu", "imp.wyn"};

// One log of the company's start: the parts set up around the options and
// the conversions, each with the section current while it ran and the due
// flags already set then.
class StartLog : public orv::app::CompanyStartPartsNotAvailable {
public:
    explicit StartLog(orv::test::StartedSession& started) : started_(started) {}
    void ReadOrganizerSettings() override { calls.push_back("organizer" + Done()); }
    void SelectFiscalPrinter(const std::string&) override { calls.push_back("fisprint" + Done()); }
    std::vector<std::string> calls;

private:
    std::string Done()
    {
        orv::app::Session& session = started_.Get();
        std::string text = "@" + std::to_string(orv::model::ToInt(session.CurrentSection())) + ":";
        for (const std::string& flag : kDueFlags)
            if (session.Ovconfig().ReadBool("inne", flag, false))
                text += " " + flag.substr(4);
        return text;
    }
    orv::test::StartedSession& started_;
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
    // The import of old deliveries and debts, the rates step of the chain
    // and the two conversions on their own flags are due; the import brings
    // a document of this month (an invoice still named by its bare number)
    // and links its correction in the register of derived documents.
    void DueAgain()
    {
        for (const std::string& flag : kDueFlags)
            Company().Ovconfig().WriteBool("inne", flag, false);
        Company().Faktury().WriteString(kOldInvoice, "DWyst", "2024-03-07");
        Company().Faktury().WriteString(kOldInvoice, "Odbior", "Gamma");
        orv::store::TBiggerIniFile& corrections = *Company().GetKindStore(SectionCode::kCorrection);
        corrections.WriteString(kOldCorrection, "DWyst", "2024-03-08");
        corrections.WriteString(kOldCorrection, "Fakt", kOldInvoice);
    }
    orv::shell::MainWindowServices Services()
    {
        return {.Prompts = &started_.Prompts(),
                .Today = [] { return orv::util::EncodeDate(2024, 3, 10); },
                .StartParts = &log_};
    }
    std::string Register() { return Company().Ovconfig().ReadString("inne", "wynikowe", ""); }

    static constexpr const char* kOldInvoice = "FV 7/03/2024";
    static constexpr const char* kOldCorrection = "K 1/03/2024";
    static constexpr const char* kInvoice = "202403FV 7/03/2024";
    static constexpr const char* kCorrection = "202403K 1/03/2024";
    orv::test::StartedSession started_;
    StartLog log_{started_};
};

// The import and the chain before the company's parts and the first
// section, the balances and derived marks before the company's start ends.
const std::vector<std::string> kStartLog = {"organizer@0: dostdlug kursy", "fisprint@1: dostdlug kursy dlu wyn"};

TEST_F(MainWindowConversionPlaces, AtStartTheChainRunsBeforeTheListsAndTheOwnFlagsAfterTheOptions)
{
    std::string linked;
    {
        orv::app::OpenCompany company(Company());
        orv::shell::MainWindow window(company, Services());
        EXPECT_EQ(log_.calls, kStartLog);
        // The first fill of the entry list holds what the chain brought.
        EXPECT_EQ(window.EntryKeys(), std::vector<std::string>{kInvoice});
        for (const std::string& flag : kDueFlags)
            EXPECT_TRUE(Company().Ovconfig().ReadBool("inne", flag, false)) << flag;
        // The invoice's mark was rebuilt from the register.
        EXPECT_EQ(Company().Faktury().ReadString(kInvoice, "Wyn", ""), "08;");
        linked = Register();
        EXPECT_NE(linked.find(kInvoice), std::string::npos) << linked;
    }
    // The window's register of derived documents did not write its old text
    // back over the converted one.
    ASSERT_FALSE(Company().DatabasesOpen());
    Company().OpenDatabases();
    EXPECT_EQ(Register(), linked);
}

TEST_F(MainWindowConversionPlaces, AReloadOfTheCompanyRunsThemAtTheSamePlaces)
{
    orv::app::OpenCompany company(Company());
    orv::shell::MainWindow window(company, Services());
    window.ReleaseCompany();
    Company().OpenDatabases();
    Company().Faktury().EraseSection(kInvoice);
    Company().GetKindStore(SectionCode::kCorrection)->EraseSection(kCorrection);
    DueAgain();
    log_.calls.clear();

    window.LoadCompany();

    EXPECT_EQ(log_.calls, kStartLog);
    EXPECT_TRUE(Company().Faktury().SectionExists(kInvoice));
    EXPECT_EQ(Company().Faktury().ReadString(kInvoice, "Wyn", ""), "08;");
}

// Flags already set: nothing runs again.
TEST_F(MainWindowConversionPlaces, ADoneConversionDoesNotRunAgain)
{
    {
        orv::app::OpenCompany firstCompany(Company());
        orv::shell::MainWindow first(firstCompany, Services());
    }
    Company().OpenDatabases();
    log_.calls.clear();
    // An invoice named by its bare number stays so.
    Company().Faktury().WriteString(kOldInvoice, "DWyst", "2024-03-07");
    orv::app::OpenCompany againCompany(Company());
    orv::shell::MainWindow again(againCompany, Services());
    EXPECT_FALSE(again.EmployeesConverted());
    const std::vector<std::string> expected = {"organizer@0: dostdlug kursy dlu wyn",
                                               "fisprint@1: dostdlug kursy dlu wyn"};
    EXPECT_EQ(log_.calls, expected);
    EXPECT_TRUE(Company().Faktury().SectionExists(kOldInvoice));
}

}  // namespace
