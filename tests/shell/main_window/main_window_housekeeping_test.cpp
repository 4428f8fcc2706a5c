/*
 * Tests the upkeep the main window does by itself: drawing current documents bold, freeing a frame
 * once its event is over, and bringing the program font back after a change from outside. Each
 * test builds its window on the fixture's session. Work the window puts off is awaited by running
 * the event loop until the result shows.
 */
#include "../app/app_test_support.h"
#include "app/modules/modules.h"
#include "app/session/session.h"
#include "controls/lists/vst_list_box.h"
#include "controls/text/fonts.h"
#include "qt_test_support.h"
#include "shell/main_window/main_window.h"
#include "util/dates/date_time.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace orv::shell;

namespace {

using orv::model::SectionCode;

class MainWindowHousekeeping : public ::testing::Test {
protected:
    MainWindowHousekeeping()
    {
        if (!session_.Started())
            return;
        auto& faktury = session_.Get().Faktury();
        // The key starts with year and month, 202403 for March 2024, and the document number
        // follows. Only the second invoice gets Biez, the mark of a current document.
        faktury.WriteString("202403FV 1/03/2024", "Odbior", "Alfa");
        faktury.WriteString("202403FV 2/03/2024", "Odbior", "Beta");
        faktury.WriteString("202403FV 2/03/2024", "Biez", "1");
    }
    orv::shell::MainWindowServices Services()
    {
        return {.Prompts = &session_.Prompts(),
                .Today = [] { return orv::util::EncodeDate(2024, 3, 10); },
                .Facts = &facts_};
    }
    orv::test::StartedSession session_;
    orv::test::PlainDocumentFacts facts_;
};

TEST_F(MainWindowHousekeeping, CurrentDocumentsAreDrawnBoldWhileTheMarkingIsOn)
{
    ASSERT_TRUE(session_.Started());
    // Current documents come with module 4.
    session_.Get().SetModules(orv::app::TModuly(orv::app::ParseModuleSelection("m4")));
    for (const bool marking : {true, false}) {
        // Written before the window is made, and each value gets a window of its own.
        session_.Get().Ovconfig().WriteBool("inne", "biezace", marking);
        {
            orv::app::OpenCompany company(session_.Get());
            orv::shell::MainWindow window(company, Services());
            ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
            auto* entries = window.findChild<orv::controls::TVSTListBox*>("ListBox");
            ASSERT_EQ(window.EntryKeys().size(), 2U);
            std::vector<bool> bold;
            for (int row = 0; row < 2; ++row) {
                QFont font;
                QColor colour;
                // Asks the list's paint hook for the font directly, so the window need not be
                // shown.
                entries->OnPaintText(row, 0, font, colour);
                bold.push_back(font.bold());
            }
            // Row 0 has no mark and stays plain; row 1 follows the setting, giving {false, true}
            // and then {false, false}.
            EXPECT_EQ(bold, (std::vector<bool>{false, marking})) << "marking " << marking;
        }
        // The window closed the databases when it went.
        session_.Get().OpenDatabases();
    }
}

TEST_F(MainWindowHousekeeping, AFrameFreedFromItsOwnEventGoesOnceTheEventIsOverAndNotDuringAReload)
{
    ASSERT_TRUE(session_.Started());
    orv::app::OpenCompany company(session_.Get());
    orv::shell::MainWindow window(company, Services());
    // A QPointer turns null when its widget is deleted, so the deletion can be seen without
    // touching a dead object.
    QPointer<QWidget> frame = new QWidget(&window);
    window.FreeFrameLater("tmFreeZdarz", frame);
    EXPECT_FALSE(frame.isNull()) << "freed only after the handler returned";
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.isNull(); }));

    QPointer<QWidget> other = new QWidget(&window);
    // The disabled window stands for a company reload in progress.
    window.setEnabled(false);
    window.FreeFrameLater("tmFreePrzelMarg", other);
    // The deferred job must have run first, or the frame would survive merely because its turn had
    // not come.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.Deferred().Pending("tmFreePrzelMarg"); }));
    orv::test::Settle();
    EXPECT_FALSE(other.isNull()) << "a company reload rebuilds its frames itself";
    window.setEnabled(true);
}

TEST_F(MainWindowHousekeeping, TheProgramFontComesBackAfterTheSystemFontChanged)
{
    ASSERT_TRUE(session_.Started());
    orv::app::OpenCompany company(session_.Get());
    orv::shell::MainWindow window(company, Services());
    window.show();
    const QFont program = orv::controls::ProgramFont();
    QFont system("DejaVu Serif");
    // Seven pixels more make the sizes differ. A font sized in points reports a pixel size of -1,
    // and then 21 is taken.
    system.setPixelSize(program.pixelSize() > 0 ? program.pixelSize() + 7 : 21);
    QApplication::setFont(system);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return QApplication::font().family() == program.family() &&
               QApplication::font().pixelSize() == program.pixelSize();
    })) << QApplication::font().family().toStdString();
}

}  // namespace
