// The program's parts and their two phases: every part builds before any
// part meets the main window, and the parts go last to first.  A service
// not available yet answers "nothing" and says so in the log once.

#include "app/log_category.h"
#include "app/not_available.h"
#include "shell/parts/composition.h"
#include "shell/parts/program_part.h"
#include "shell/parts/program_parts.h"

#include "captured_warnings.h"
#include "recording_prompts.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace orv::shell;

namespace {

// Writes each stage of its life into a log shared by the parts, so one list shows the order across
// all of them. The destructor writes too, which makes the order of destruction visible.
class RecordingPart : public ProgramPart {
public:
    RecordingPart(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    ~RecordingPart() override { log_.push_back("gone " + name_); }
    void Build(Composition& /*composition*/) override { log_.push_back("build " + name_); }
    void WindowReady(Composition& /*composition*/) override { log_.push_back("window " + name_); }

private:
    std::string name_;
    // A reference, not a copy: the log must outlive the parts, whose last entries come from their
    // destructors.
    std::vector<std::string>& log_;
};

// Holds a composition into which no program part has been built, so apart from what it can do
// itself its services are the not-available ones.
class ProgramPartsTest : public ::testing::Test {
protected:
    Composition composition{ProgramOptions{},
                            [](orv::controls::TMyDialogs&) { return std::make_unique<orv::test::RecordingPrompts>(); }};
    std::vector<std::string> log;

    // The names go in as "stock", "documents", "files", which is the order the tests expect for
    // building. The parts are pushed one by one because a unique_ptr cannot be copied out of an
    // initializer list.
    ProgramParts ThreeParts()
    {
        std::vector<std::unique_ptr<ProgramPart>> parts;
        for (const char* name : {"stock", "documents", "files"})
            parts.push_back(std::make_unique<RecordingPart>(name, log));
        return ProgramParts(std::move(parts));
    }
};

TEST_F(ProgramPartsTest, EveryPartBuildsBeforeAnyMeetsTheWindowAndThePartsGoLastToFirst)
{
    {
        // The inner block destroys the parts before the log is compared, so the "gone" lines are
        // part of it.
        ProgramParts parts = ThreeParts();
        parts.Build(composition);
        parts.WindowReady(composition);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"build stock", "build documents", "build files", "window stock",
                                             "window documents", "window files", "gone files", "gone documents",
                                             "gone stock"}));
}

TEST_F(ProgramPartsTest, PartsReplacedGoLastToFirstBeforeTheirSuccessorsCome)
{
    ProgramParts parts = ThreeParts();
    parts.Build(composition);
    // A start stopped before the window: only the builds ran.
    parts = ProgramParts();
    // The variable parts is still alive here, so the "gone" lines come from the assignment itself.
    // A std::vector does not promise the order in which it destroys its elements, so last to first
    // has to be brought about on purpose.
    EXPECT_EQ(log, (std::vector<std::string>{"build stock", "build documents", "build files", "gone files",
                                             "gone documents", "gone stock"}));
}

TEST_F(ProgramPartsTest, ThePagesOfBooksNotBuiltAnswerNoneAndAreLoggedOnce)
{
    CapturedWarnings::Lines().clear();
    const CapturedWarnings warnings;
    EXPECT_TRUE(composition.pagedXml.LedgerMonthPages().empty());
    EXPECT_TRUE(composition.pagedXml.FixedAssetRegisterPages().empty());
    // A repeat after a call to the other method: the object must remember that it has spoken, not
    // just which method was called last.
    EXPECT_TRUE(composition.pagedXml.LedgerMonthPages().empty());
    ASSERT_EQ(CapturedWarnings::Lines().size(), 1U);
    EXPECT_NE(CapturedWarnings::Lines()[0].find("orv.output: not available"), std::string::npos)
        << CapturedWarnings::Lines()[0];
    // The line names what was asked for first, the ledger month, and not the fixed assets asked
    // for after it.
    EXPECT_NE(CapturedWarnings::Lines()[0].find("ledger month"), std::string::npos) << CapturedWarnings::Lines()[0];
}

// A part the program has answers for real and leaves no warning; the parts
// it lacks beside it answer "nothing" and are logged once between them.
TEST_F(ProgramPartsTest, AStartPartThatIsThereWorksSilentlyAndTheMissingOnesAreLoggedOnce)
{
    CapturedWarnings::Lines().clear();
    const CapturedWarnings warnings;
    // Set to the opposite first, so that the true below can only come from the call.
    composition.entrySetup.CompactGrid = false;
    composition.startParts.ApplyCompactLayout(true);
    EXPECT_TRUE(composition.entrySetup.CompactGrid);
    EXPECT_TRUE(CapturedWarnings::Lines().empty());

    // The first of the three missing steps, and so the one the single warning must name.
    composition.startParts.ReadOrganizerSettings();
    composition.startParts.CreateLedgerObjects();
    composition.startParts.SelectFiscalPrinter("posnet");
    ASSERT_EQ(CapturedWarnings::Lines().size(), 1U);
    EXPECT_NE(CapturedWarnings::Lines()[0].find("orv.app: not available"), std::string::npos)
        << CapturedWarnings::Lines()[0];
    EXPECT_NE(CapturedWarnings::Lines()[0].find("organizer"), std::string::npos) << CapturedWarnings::Lines()[0];
}

// The memory belongs to the object: two objects with the same category log one line each, so three
// calls give two lines.
TEST(NotAvailable, EachObjectLogsItsFirstCallOnly)
{
    CapturedWarnings::Lines().clear();
    const CapturedWarnings warnings;
    const orv::app::NotAvailable regon("the REGON lookup", &orv::app::Log);
    const orv::app::NotAvailable upload("the online upload", &orv::app::Log);
    EXPECT_FALSE(regon.Logged());
    regon.LogOnce("start");
    // Leaves no trace: the first line has to carry "(start)", the text given with the first call.
    regon.LogOnce("stop");
    upload.LogOnce("show");
    EXPECT_TRUE(regon.Logged());
    ASSERT_EQ(CapturedWarnings::Lines().size(), 2U);
    EXPECT_NE(CapturedWarnings::Lines()[0].find("orv.app: not available in this program yet: the REGON lookup (start)"),
              std::string::npos)
        << CapturedWarnings::Lines()[0];
    EXPECT_NE(CapturedWarnings::Lines()[1].find("the online upload"), std::string::npos);
}

}  // namespace
