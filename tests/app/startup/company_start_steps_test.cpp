/*
 * Exercises the steps run when a company is opened, the steps that finish the opening, and the
 * rules they use for layout, monthly clean-up, last folders and categories. The fixture tests pass
 * a context with a fixed date and screen height to the step functions, then look at the recorded
 * calls, the prompts and the stored settings. The rule tests call single functions, mostly on a
 * session of their own. Throughout, settings are written first, because the functions read them at
 * the time of the call.
 */
#include "app/startup/company_start_steps.h"

#include "app/options/long_lived_lists.h"
#include "app/session/session.h"
#include "app_test_support.h"
#include "test_env.h"
#include "util/dates/date_time.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace {

using orv::DateTime;
using orv::util::EncodeDate;

// Records what start-up asked of the other parts.
class RecordingParts : public orv::app::CompanyStartParts {
public:
    void SetUpMarketplaceTracking() override { calls.push_back("tracking"); }
    void ReadOrganizerSettings() override { calls.push_back("organizer"); }
    void CreateLedgerObjects() override { calls.push_back("ledger"); }
    // The argument is joined to the name, so one comparison of the list checks both the order of
    // the calls and what they were given.
    void SelectFiscalPrinter(const std::string& setting) override { calls.push_back("fisprint:" + setting); }
    void ApplyCompactLayout(bool compact) override { calls.push_back(compact ? "compact" : "normal"); }
    void CreateMarksAndJpkProcedures() override { calls.push_back("marks"); }
    void OpenStockLog(const std::filesystem::path& file) override { calls.push_back("log:" + file.string()); }
    std::vector<std::string> calls;
};

// Holds what the context refers to. googletest builds a new fixture for each test, so settings and
// recorded calls do not carry over from one test to the next.
class CompanyStart : public ::testing::Test {
protected:
    // Builds a new context per call around the same session and recorder, so calls from several
    // runs collect in parts_.calls. The date is fixed to keep the results independent of the
    // clock, and the log path lies in a temporary folder where no file exists until a test creates
    // one.
    orv::app::CompanyStartContext Context()
    {
        return {.Company = session_.Get(),
                .Options = options_,
                .Prompts = session_.Prompts(),
                .Parts = parts_,
                .Today = EncodeDate(2024, 6, 12),
                .ScreenHeight = 1080,
                .StockLog = folder_.Path() / "dziennik_magazynu_orvanta.txt"};
    }
    orv::test::StartedSession session_;
    orv::test::TempDir folder_{"orv-stock-log"};
    orv::app::CompanyOptions options_;
    RecordingParts parts_;
};

TEST_F(CompanyStart, ThePartsAreSetUpInOrderAndTheTrackingOnlyWithAMarketplaceAddress)
{
    ASSERT_TRUE(session_.Started());
    auto& ovconfig = session_.Get().Ovconfig();
    orv::app::CompanyStartState state;
    orv::app::RunCompanyStartSteps(Context(), state);
    EXPECT_EQ(parts_.calls, (std::vector<std::string>{"organizer", "ledger"}));

    // The recorder appends, so the first run's calls must go before the second run is compared.
    // With the address stored, the tracking comes ahead of the two other parts.
    parts_.calls.clear();
    ovconfig.WriteString("lunexa", "adres", "https://sklep.example");
    orv::app::RunCompanyStartSteps(Context(), state);
    EXPECT_EQ(parts_.calls, (std::vector<std::string>{"tracking", "organizer", "ledger"}));
}

TEST_F(CompanyStart, FolderTreesAreLoadedAndAnEmptyCompanyTreeIsWrittenAnew)
{
    ASSERT_TRUE(session_.Started());
    auto& company = session_.Get();
    company.Adresy().WriteString("Alfa", "Nazwa", "Alfa");
    // Zestaw gets a "sklad" key and Mydlo just a price, so Zestaw alone is expected among the
    // goods with components.
    company.Towary().WriteString("Zestaw", "sklad", "x");
    company.Towary().WriteString("Mydlo", "cena", "1");
    // Removes any stored company tree, so the key found after the run must have been written by
    // the steps.
    company.Ovconfig().DeleteKey("firmy", "foldat");
    orv::app::CompanyStartState state;
    orv::app::RunCompanyStartSteps(Context(), state);

    EXPECT_TRUE(company.Ovconfig().ValueExists("firmy", "foldat"));
    EXPECT_TRUE(company.Ovconfig().ValueExists("towary", "foldat"));
    EXPECT_GT(state.CompanyTree.Root().Values().Count(), 0);
    ASSERT_NE(state.GoodsComponents, nullptr);
    // The lower-case spelling finds the record stored as "Zestaw", so the lookup ignores case.
    EXPECT_TRUE(state.GoodsComponents->Contains("zestaw"));
    EXPECT_FALSE(state.GoodsComponents->Contains("Mydlo"));
}

TEST_F(CompanyStart, AnUnreadableGoodsTreeIsReportedAndRebuilt)
{
    ASSERT_TRUE(session_.Started());
    auto& company = session_.Get();
    // A tag that is never closed cannot be read as a tree. The run must show a prompt and replace
    // the text, so that the same bad value is not met at the next start.
    company.Ovconfig().WriteString("towary", "foldat", "<nie drzewo");
    orv::app::CompanyStartState state;
    orv::app::RunCompanyStartSteps(Context(), state);
    EXPECT_FALSE(session_.Prompts().shown.empty());
    EXPECT_NE(company.Ovconfig().ReadString("towary", "foldat", ""), "<nie drzewo");
}

TEST_F(CompanyStart, TheFinishStepsHandTheFiscalPrinterAndOpenTheStockLogOnlyWhenItExists)
{
    ASSERT_TRUE(session_.Started());
    session_.Get().Ovconfig().WriteString("drukowanie", "fisprint", "Posnet Thermal");
    orv::app::RunCompanyFinishSteps(Context());
    // No log entry appears because the file does not exist yet. "normal" fits a height of 1080, at
    // which the layout would be compact only with the option set to 1.
    EXPECT_EQ(parts_.calls, (std::vector<std::string>{"fisprint:Posnet Thermal", "normal", "marks"}));

    parts_.calls.clear();
    const auto log = folder_.Path() / "dziennik_magazynu_orvanta.txt";
    // An empty file is enough: its existence decides, not its content. The log is opened last,
    // after the marks, hence the check of back().
    std::ofstream(log) << "";
    orv::app::RunCompanyFinishSteps(Context());
    EXPECT_EQ(parts_.calls.back(), "log:" + log.string());
}

TEST(CompanyStartRules, CompactLayoutFollowsTheOptionAndTheScreenHeight)
{
    struct Case {
        int compact;
        int screenHeight;
        bool expected;
    };
    // Option 1 gives the compact layout even at 1200. Option 0 leaves it to the height, with 800
    // still compact and 801 not. The other values tried, 2 and -1, give the normal layout even at
    // 600.
    for (const Case& c :
         {Case{1, 1200, true}, Case{0, 800, true}, Case{0, 801, false}, Case{2, 600, false}, Case{-1, 600, false}}) {
        EXPECT_EQ(orv::app::CompactLayoutOn(c.compact, c.screenHeight), c.expected)
            << c.compact << " " << c.screenHeight;
    }
}

TEST(CompanyStartRules, TheModulesLabelTakesTheDescriptionAndTheVersion)
{
    EXPECT_EQ(orv::app::ModulesVersionText("Faktury, Magazyn", "5.2.0.1"), "Faktury, Magazyn\r\nwersja 5.2.0.1");
    EXPECT_EQ(orv::app::StockLogFile().filename(), "dziennik_magazynu_orvanta.txt");
}

TEST(CompanyStartRules, TheMonthlyCleanUpRunsOnceAMonthAndWritesNextMonth)
{
    struct Case {
        const char* stored;  // nullptr: no key
        DateTime today;
        bool runs;
        const char* written;
    };
    // The stored text is the month of the next clean-up, but its first day does not count yet:
    // with "202406" nothing runs on 1 June, while 2 June runs and writes "202407". The new value
    // comes from today and not from the old one, so "202401" met in December 2024 becomes
    // "202501", across the year's end. A missing key or the unreadable "xx" counts as due.
    const Case cases[] = {
        {nullptr, EncodeDate(2024, 6, 12), true, "202407"},  {"202406", EncodeDate(2024, 6, 1), false, "202406"},
        {"202406", EncodeDate(2024, 6, 2), true, "202407"},  {"202407", EncodeDate(2024, 6, 30), false, "202407"},
        {"202401", EncodeDate(2024, 12, 5), true, "202501"}, {"xx", EncodeDate(2024, 3, 5), true, "202404"},
    };
    for (const Case& c : cases) {
        // A session per case keeps the month written by one case from deciding the next.
        orv::test::StartedSession session;
        ASSERT_TRUE(session.Started());
        auto& ovconfig = session.Get().Ovconfig();
        if (c.stored)
            ovconfig.WriteString("ostatnie", "zdarzost-usun", c.stored);
        EXPECT_EQ(orv::app::CleanRecentEventsWhenDue(ovconfig, session.Get().Skarb(), c.today), c.runs)
            << (c.stored ? c.stored : "-");
        EXPECT_EQ(ovconfig.ReadString("ostatnie", "zdarzost-usun", ""), c.written) << (c.stored ? c.stored : "-");
    }
}

TEST(CompanyStartRules, TheCleanUpKeepsTheEventsOfThreeMonthsEitherSide)
{
    orv::test::StartedSession session;
    ASSERT_TRUE(session.Started());
    auto& ledger = session.Get().Skarb();
    // With today in June 2024 the months 202403 to 202409 stay; 202402 and 202410 are the nearest
    // ones outside. "uwagi" is no month and must be left alone. The "zdarz" key shows that just
    // the two event keys are removed, not the whole section.
    for (const char* month : {"202401", "202402", "202403", "202404", "202406", "202409", "202410", "uwagi"}) {
        ledger.WriteString(month, "zdarzost", "a");
        ledger.WriteString(month, "izdarzost", "b");
        ledger.WriteString(month, "zdarz", "c");
    }
    // Nothing is stored about an earlier clean-up, so it is due. The checks below mean nothing
    // unless it ran, hence the assertion.
    ASSERT_TRUE(
        orv::app::CleanRecentEventsWhenDue(session.Get().Ovconfig(), ledger, orv::util::EncodeDate(2024, 6, 20)));
    struct Case {
        const char* month;
        bool kept;
    };
    for (const Case& c : {Case{"202401", false}, Case{"202402", false}, Case{"202403", true}, Case{"202404", true},
                          Case{"202406", true}, Case{"202409", true}, Case{"202410", false}, Case{"uwagi", true}}) {
        EXPECT_EQ(ledger.KeyExists(c.month, "zdarzost"), c.kept) << c.month;
        EXPECT_EQ(ledger.KeyExists(c.month, "izdarzost"), c.kept) << c.month;
        EXPECT_TRUE(ledger.KeyExists(c.month, "zdarz")) << c.month;
    }
}

TEST(CompanyStartRules, TheLastFoldersAreReadOnlyWhileTheirListHasFolders)
{
    orv::test::StartedSession session;
    ASSERT_TRUE(session.Started());
    auto& ov = session.Get().Ovconfig();
    ov.WriteString("ostatnie", "towfold", "Edytor");
    ov.WriteString("ostatnie", "towfoldtow", "Chemia");
    ov.WriteString("ostatnie", "firfold", "Klienci");
    ov.WriteString("ostatnie", "przfold", "ZUS");
    auto off = orv::app::LoadCompanyOptions(session.Get(), orv::app::OptionsMoment::kStart);
    // The joined text is empty only if all four names are, although the four values are in the
    // store.
    EXPECT_EQ(off.LastEditorGoodsFolder + off.LastGoodsFolder + off.LastCompanyFolder + off.LastTransferFolder, "");

    // The "towary" switch governs both goods folders; companies and transfers have their own. The
    // names were not written again, so they had stayed stored while the switches were off.
    ov.WriteBool("towary", "foldery", true);
    ov.WriteBool("firmy", "foldery", true);
    ov.WriteBool("przelewy", "foldery", true);
    auto on = orv::app::LoadCompanyOptions(session.Get(), orv::app::OptionsMoment::kStart);
    EXPECT_EQ(on.LastEditorGoodsFolder, "Edytor");
    EXPECT_EQ(on.LastGoodsFolder, "Chemia");
    EXPECT_EQ(on.LastCompanyFolder, "Klienci");
    EXPECT_EQ(on.LastTransferFolder, "ZUS");
}

TEST(CompanyStartRules, TheDefaultCategoriesOnlyWhileNoListIsStored)
{
    orv::test::StartedSession session;
    ASSERT_TRUE(session.Started());
    auto& ov = session.Get().Ovconfig();
    // A missing key and an empty value differ here: the first gives the six defaults, the second
    // an empty list.
    ov.DeleteKey("inne", "Kateg");
    orv::app::LongLivedLists lists;
    orv::app::LoadLongLivedLists(session.Get(), lists, orv::app::OptionsMoment::kStart);
    EXPECT_EQ(lists.Categories.Count(), 6);

    // A list the user emptied stays empty.
    ov.WriteString("inne", "Kateg", "");
    // The same lists object is loaded again, so the count of 0 also shows that loading replaces
    // the six earlier entries.
    orv::app::LoadLongLivedLists(session.Get(), lists, orv::app::OptionsMoment::kStart);
    EXPECT_EQ(lists.Categories.Count(), 0);
}

}  // namespace
