// The ledger's part of the composition: it makes the month set of the open
// company and fills the hooks that save it (the autosave, the exit), and
// the documents' view of the events.

#include "../app/app_test_support.h"
#include "finance/ledger/month_events.h"
#include "platform/win1250.h"
#include "shell/parts/composition.h"
#include "shell/parts/program_parts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace orv::literals;
using orv::util::EncodeDate;

// Starts a session on factory data and builds the ledger's part alone into a composition, so the
// tests reach the hooks just as the program would, through c_.
class LedgerPartTest : public ::testing::Test {
protected:
    // The order matters: the factory files must be there before the session starts on them, and
    // the session and exit steps must be in the composition before Build, which hooks the part
    // into them. A constructor cannot use ASSERT, so the outcome is kept in started_ for each test
    // to check first.
    LedgerPartTest()
    {
        orv::test::WriteFactoryData(program_.Path() / "defaults" / "data");
        orv::test::WriteFactoryLedgerFile(program_.Path());
        c_.session = std::make_unique<orv::app::Session>(
            orv::app::SessionOptions{.VersionText = "5.2.0.1", .ProgramFolder = program_.Path()});
        started_ = orv::app::RunStartup(*c_.session, {.Prompts = &prompts_, .LanguageId = [] {
                                                          return orv::platform::kPolishLanguageId;
                                                      }}) == orv::app::StartupOutcome::kStarted;
        c_.exitSteps = std::make_unique<orv::shell::ProgramExitSteps>(*c_.session);
        part_ = orv::shell::MakeLedgerPart();
        part_->Build(c_);
    }

    orv::store::TRefIni& Ledger() { return c_.session->Skarb(); }

    orv::test::TempHome home_;
    orv::test::TempDir program_{"orv-program"};
    orv::test::RecordingPrompts prompts_;
    orv::shell::Composition c_{orv::shell::ProgramOptions{}, [](orv::controls::TMyDialogs&) {
                                   return std::make_unique<orv::test::RecordingPrompts>();
                               }};
    bool started_ = false;
    // Declared after c_, so the part is destroyed while the composition it was built into still
    // exists.
    std::unique_ptr<orv::shell::ProgramPart> part_;
};

TEST_F(LedgerPartTest, TheAutosaveAndTheExitWriteTheLoadedMonth)
{
    ASSERT_TRUE(started_);
    c_.startParts.CreateLedgerObjects();
    ASSERT_NE(c_.ledger->Set(), nullptr);
    // The documents load the month of their date through the choices.
    (void)c_.eventChoices->EventsOfMonth(EncodeDate(2024, 3, 9));
    orv::finance::MonthEventSet& set = *c_.ledger->Set();
    // A month is named by year and two-digit month: 9 March 2024 falls in "202403", which is also
    // the section it is stored under.
    ASSERT_EQ(set.LoadedMonth(), "202403");
    set.Events().AddCopy(orv::finance::TZdarzenie(), "Autozapis"_w);
    // Adding an event changes only the set in memory; the section appears with the first save.
    EXPECT_FALSE(Ledger().HasSection("202403"));

    c_.autosave.SaveMonthEvents();
    EXPECT_NE(Ledger().ReadString("202403", "zdarz", "").find("Autozapis"_w), std::string::npos);
    EXPECT_EQ(c_.session->Skarbpoz().ReadString("202403", "201-len", ""), "0");

    // Added after the autosave, so only the exit's save can have put this text into the file.
    set.Events().AddCopy(orv::finance::TZdarzenie(), "Zamknięcie"_w);
    c_.exitSteps->SaveOtherParts();
    EXPECT_NE(Ledger().ReadString("202403", "zdarz", "").find("Zamknięcie"_w), std::string::npos);
}

TEST_F(LedgerPartTest, ADamagedMonthIsToldAndLeftAsStoredByTheExit)
{
    ASSERT_TRUE(started_);
    Ledger().WriteString("202403", "201", R"(<k><k i="sk" n="Sprzedaż" t="x"/></k>)"_w);
    Ledger().WriteString("202403", "zdarz", "S1\x95Sprzeda\x95");
    orv::util::TStringList stored;
    // A copy of the section before anything loads it, to compare with what the saves leave behind.
    Ledger().ReadSectionValues("202403", stored);

    EXPECT_TRUE(c_.eventChoices->EventsOfMonth(EncodeDate(2024, 3, 9)).empty());
    // These are the composition's own prompts, made by the function given to c_, not prompts_,
    // which served the start. The cast relies on that function returning RecordingPrompts.
    auto& shown = static_cast<orv::test::RecordingPrompts&>(c_.prompts).shown;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].Text.find("marzec 2024"), std::string::npos);
    EXPECT_NE(shown[0].Text.find("Ewidencja Sprzedaży VAT"_w), std::string::npos);

    // Both ways of saving are tried, since either could replace the unreadable month with the
    // empty list answered above.
    c_.autosave.SaveMonthEvents();
    c_.exitSteps->SaveOtherParts();
    orv::util::TStringList after;
    Ledger().ReadSectionValues("202403", after);
    EXPECT_EQ(after.Text(), stored.Text());
}

}  // namespace
