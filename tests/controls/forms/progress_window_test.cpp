/*
 * Checks the progress window together with the long work that reports to it. The work calls
 * Report, which updates the window and lets waiting events run; a stop noticed there comes back as
 * SilentAbort, unwinds the work and closes the window through the session's destructor. The other
 * tests drive the same shared dialogs object directly with ShowProgress, UpdateProgress,
 * CheckStopped and CloseProgress. Since that object outlives each test, the fixture closes any
 * window left open.
 */
#include "controls/buttons/fit_button.h"
#include "controls/drawing/color_theme.h"
#include "controls/forms/modal_form.h"
#include "controls/forms/my_dialogs.h"
#include "controls/forms/progress_session.h"
#include "controls/labels/my_label.h"
#include "controls/text/qt_text.h"
#include "util/progress.h"

#include "look_fixture.h"

#include "dialog_test_support.h"

#include <QApplication>
#include <QFontMetrics>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace orv::controls;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps line endings as written, so results compare byte for byte. A file that cannot
// be opened gives an empty string.
std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Long work that rewrites a file: the numbers 1 to count, one a line,
// written to a temporary file beside the target that replaces the target
// only once every line is there.  Each line is reported first.
struct FakeExport {
    // A member, not a local of Run, so the count can still be read after an exception has ended
    // the work.
    int written = 0;
    // Runs after each line (the test acts as the user here).
    std::function<void(int line)> afterLine;

    // Report may throw SilentAbort, and it comes before the line is written, so a stop never
    // leaves that line counted. The exception first closes the stream and then runs the guard,
    // which removes the temporary file; the target is untouched until the rename.
    void Run(const fs::path& target, int count, orv::util::ProgressReporter& progress)
    {
        // In the target's own folder, so the rename stays within one file system: eksport.txt is
        // built as eksport.txt.tmp.
        const fs::path temp = target.parent_path() / (target.filename().string() + ".tmp");
        // Removes the temporary file unless it became the target.
        struct TempGuard {
            fs::path path;
            bool kept = false;
            ~TempGuard()
            {
                // The destructor may run while SilentAbort is passing through; a second exception
                // from remove would end the program, so the error code overload is used.
                std::error_code ignored;
                if (!kept)
                    fs::remove(path, ignored);
            }
        } guard{temp};
        {
            // The enclosing block closes and flushes the stream before the rename.
            std::ofstream out(temp, std::ios::binary);
            for (int line = 1; line <= count; ++line) {
                // The position is the number of lines already finished: a count of 3 reports 0, 1
                // and 2, never 3.
                progress.Report("Wiersz " + std::to_string(line), line - 1);
                out << line << '\n';
                ++written;
                if (afterLine)
                    afterLine(line);
            }
        }
        fs::rename(temp, target);
        // Set only after the rename succeeded; if it throws, the guard still removes the temporary
        // file.
        guard.kept = true;
    }
};

// Looked up anew on each call, because a window opened after closing is another object. A window
// must be open: ProgressForm() is null after CloseProgress.
TFitButton* StopButton() { return orv::test::TestDialogs().ProgressForm()->findChild<TFitButton*>("btnStop"); }
QProgressBar* Bar() { return orv::test::TestDialogs().ProgressForm()->findChild<QProgressBar*>("pbProgress"); }

class ProgressWindow : public orv::test::LookRestoringTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        target_ = fs::path(dir_.path().toStdString()) / "eksport.txt";
        // The unnamed stream closes at the end of the statement, so the old content is on disk
        // before the work starts.
        std::ofstream(target_, std::ios::binary) << "stare dane\n";
    }
    void TearDown() override
    {
        // Closes a window that a failed test left open, before the base class restores the look.
        orv::test::TestDialogs().CloseProgress();
        orv::test::LookRestoringTest::TearDown();
    }

    QTemporaryDir dir_;
    fs::path target_;
};

TEST_F(ProgressWindow, StopEndsTheWorkAtItsNextReportAndNothingHalfWrittenStays)
{
    FakeExport job;
    bool fifthLineWritten = false;
    job.afterLine = [&](int line) {
        if (line == 4) {
            // The user's click arrives through the event loop, which the
            // next report lets run.
            QTimer::singleShot(0, [] { QTest::mouseClick(StopButton(), Qt::LeftButton); });
        }
        if (line == 5)
            fifthLineWritten = true;
    };
    bool stopped = false;
    try {
        // Declared inside the try block, so its destructor has closed the window before the checks
        // below.
        TProgressSession progress(orv::test::TestDialogs(), "Eksport", 10);
        EXPECT_TRUE(orv::test::TestDialogs().ProgressForm()->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), orv::test::TestDialogs().ProgressForm());
        job.Run(target_, 10, progress);
    } catch (const orv::util::SilentAbort&) {
        stopped = true;
    }
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(fifthLineWritten);
    EXPECT_EQ(job.written, 4);
    EXPECT_EQ(ReadFile(target_), "stare dane\n");
    EXPECT_FALSE(fs::exists(target_.string() + ".tmp"));
    // The window is gone and blocks nothing.
    EXPECT_EQ(orv::test::TestDialogs().ProgressForm(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ProgressWindow, WorkThatRunsToTheEndReplacesTheFile)
{
    FakeExport job;
    int lastPosition = -1;
    job.afterLine = [&](int) { lastPosition = orv::test::TestDialogs().GetProgressPosition(); };
    {
        TProgressSession progress(orv::test::TestDialogs(), "Eksport", 3);
        job.Run(target_, 3, progress);
        EXPECT_FALSE(progress.StopRequested());
    }
    EXPECT_EQ(lastPosition, 2);
    EXPECT_EQ(ReadFile(target_), "1\n2\n3\n");
    EXPECT_FALSE(fs::exists(target_.string() + ".tmp"));
    EXPECT_EQ(orv::test::TestDialogs().ProgressForm(), nullptr);

    // An error of the work itself closes the window too.
    EXPECT_THROW(
        {
            TProgressSession progress(orv::test::TestDialogs(), "Eksport", 3);
            throw std::runtime_error("dysk pełny");
        },
        std::runtime_error);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ProgressWindow, StopWithCloseOnStopClosesAtOnce)
{
    orv::test::TestDialogs().ShowProgress("Import", 5, {.CloseOnStop = true});
    TModalForm* form = orv::test::TestDialogs().ProgressForm();
    ASSERT_NE(form, nullptr);
    orv::test::TestDialogs().UpdateProgress("Pozycja 1", 1);
    QTest::mouseClick(StopButton(), Qt::LeftButton);
    // The form is still read after it closed itself, so closing must not delete it on the spot.
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(orv::test::TestDialogs().ProgressForm(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The stop outlives the window: work that asks later is still ended.
    EXPECT_THROW(orv::test::TestDialogs().CheckStopped(), orv::util::SilentAbort);
    // The caller's closing finds nothing more to do.
    orv::test::TestDialogs().CloseProgress();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(ProgressWindow, WithoutCloseOnStopTheWindowWaitsForTheCaller)
{
    // Every way a user can stop must have the same effect. Enter goes to the form and reaches Stop
    // as its default button; Space goes to the button itself.
    const std::pair<const char*, std::function<void(TModalForm*)>> stops[] = {
        {"click", [](TModalForm*) { QTest::mouseClick(StopButton(), Qt::LeftButton); }},
        {"Esc", [](TModalForm* f) { QTest::keyClick(f, Qt::Key_Escape); }},
        {"Enter", [](TModalForm* f) { QTest::keyClick(f, Qt::Key_Return); }},
        {"Space on the button", [](TModalForm*) { QTest::keyClick(StopButton(), Qt::Key_Space); }},
    };
    for (const auto& [what, stop] : stops) {
        orv::test::TestDialogs().ShowProgress("Import", 5);
        TModalForm* form = orv::test::TestDialogs().ProgressForm();
        // Alt+F4 and the system menu cannot close it while the work runs.
        form->close();
        EXPECT_TRUE(form->isVisible()) << what;
        // In later rounds this also proves that ShowProgress clears the stop left by the round
        // before.
        EXPECT_FALSE(orv::test::TestDialogs().Stopped) << what;
        EXPECT_NO_THROW(orv::test::TestDialogs().CheckStopped()) << what;
        stop(form);
        EXPECT_TRUE(orv::test::TestDialogs().Stopped) << what;
        // Without CloseOnStop a stop only sets the flag; the window stays up until the caller has
        // unwound and closes it.
        EXPECT_TRUE(form->isVisible()) << what;
        EXPECT_THROW(orv::test::TestDialogs().CheckStopped(), orv::util::SilentAbort) << what;
        orv::test::TestDialogs().CloseProgress();
        EXPECT_FALSE(form->isVisible()) << what;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << what;
    }
    // Once stopped it may be closed by the user.
    orv::test::TestDialogs().ShowProgress("Import", 5);
    TModalForm* form = orv::test::TestDialogs().ProgressForm();
    QTest::mouseClick(StopButton(), Qt::LeftButton);
    form->close();
    EXPECT_FALSE(form->isVisible());
    // And opened again by the next work.
    orv::test::TestDialogs().ShowProgress("Import", 5);
    EXPECT_TRUE(orv::test::TestDialogs().ProgressForm()->isVisible());
    EXPECT_FALSE(orv::test::TestDialogs().Stopped);
}

TEST_F(ProgressWindow, ACallerAsksForTheStop)
{
    // Asked for by the caller with CloseOnStop: the window still closes.
    orv::test::TestDialogs().ShowProgress("Import", 5, {.CloseOnStop = true});
    TModalForm* form = orv::test::TestDialogs().ProgressForm();
    orv::test::TestDialogs().Stopped = true;
    EXPECT_THROW(orv::test::TestDialogs().CheckStopped(), orv::util::SilentAbort);
    orv::test::TestDialogs().CloseProgress();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    TProgressSession progress(orv::test::TestDialogs(), "Import", 5);
    orv::test::TestDialogs().Stopped = true;
    // StopRequested only answers, for work that wants to finish in its own way; Report throws for
    // the same stop.
    EXPECT_TRUE(progress.StopRequested());
    EXPECT_THROW(progress.Report("Pozycja 2", 2), orv::util::SilentAbort);
}

TEST_F(ProgressWindow, TextBarAndPlaces)
{
    struct Case {
        unsigned char theme;
        // Extra pixels the colour theme puts above the button and bar: with d = 3 the height grows
        // from 68 to 71, the button's top from 34 to 37 and the bar's from 39 to 42.
        int d;
    };
    for (const Case c : {Case{0, 0}, Case{1, 3}}) {
        SetColorTheme(c.theme);
        orv::test::TestDialogs().ShowProgress("Eksport", 40, {.Place = ProgressPlace::kFixedPlace});
        TModalForm* form = orv::test::TestDialogs().ProgressForm();
        EXPECT_EQ(form->pos(), QPoint(100, 100));
        EXPECT_EQ(form->size(), QSize(419, 68 + c.d));
        EXPECT_EQ(StopButton()->geometry().topLeft(), QPoint(324, 34 + c.d));
        EXPECT_EQ(Bar()->geometry(), QRect(13, 39 + c.d, 306, 18));
        EXPECT_TRUE(StopButton()->isDefault());
        EXPECT_EQ(StopButton()->text(), QStringLiteral("Stop"));
        // No title-bar buttons.
        EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);

        // Far too wide for the window, so the label must hold a shortened text of less than 396
        // pixels.
        const std::string text(200, 'W');
        orv::test::TestDialogs().UpdateProgress(text, 17);
        auto* label = form->findChild<TMainLabel*>("lbText");
        const QString shown = label->text();
        EXPECT_LT(shown.size(), 200);
        EXPECT_LT(QFontMetrics(label->font()).horizontalAdvance(shown), 396);
        EXPECT_EQ(orv::test::TestDialogs().GetProgressPosition(), 17);
        // Positions beyond the bar's range stop at its ends.
        orv::test::TestDialogs().UpdateProgress("Koniec", 55);
        EXPECT_EQ(orv::test::TestDialogs().GetProgressPosition(), 40);
        orv::test::TestDialogs().CloseProgress();
    }
    // The checks below run in the classic look again.
    SetColorTheme(0);

    orv::test::TestDialogs().ShowProgress("Eksport", 10, {.Place = ProgressPlace::kOffScreen});
    EXPECT_EQ(orv::test::TestDialogs().ProgressForm()->x(), -5000);
    // Out of sight, the window still blocks the others as a modal one.
    EXPECT_EQ(QApplication::activeModalWidget(), orv::test::TestDialogs().ProgressForm());
    orv::test::TestDialogs().UpdateProgress("Pozycja", 7);
    // ShowProgress re-uses the open window; after closing a new one starts
    // with an empty bar.
    TModalForm* open = orv::test::TestDialogs().ProgressForm();
    orv::test::TestDialogs().ShowProgress("Eksport", 10);
    EXPECT_EQ(orv::test::TestDialogs().ProgressForm(), open);
    // The second ShowProgress keeps the position 7 as well as the window.
    EXPECT_EQ(orv::test::TestDialogs().GetProgressPosition(), 7);
    orv::test::TestDialogs().CloseProgress();
    EXPECT_EQ(orv::test::TestDialogs().GetProgressPosition(), 0);
    // GetProgressForm makes a window when there is none, without showing it, whereas ProgressForm
    // only returns the one that exists. This call must therefore come before the next line uses
    // the pointer.
    EXPECT_NE(orv::test::TestDialogs().GetProgressForm(), open);
    EXPECT_FALSE(orv::test::TestDialogs().ProgressForm()->isVisible());
    EXPECT_EQ(orv::test::TestDialogs().GetProgressPosition(), 0);
}

}  // namespace
