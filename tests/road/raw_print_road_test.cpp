// A text printer chosen in the settings: on a machine with a text printer
// and a laser printer (the default one), the user picks the text printer in
// the printing chapter of the settings.  A text printout the program sends
// reaches that printer byte for byte, as one job titled with the program's
// name; once the text printer is removed from the system, the same printout
// goes to the default printer.

#include "app/session/session.h"
#include "controls/fields/my_combo_box.h"
#include "output/dispatch/output_entry.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "store/bigger_ini_file.h"

#include "../output/private_cups.h"
#include "road_support.h"

#include <QAction>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orv::test {
namespace {

namespace fs = std::filesystem;

class RawPrintRoad : public RoadTest {};

TEST_F(RawPrintRoad, TheTextPrinterChosenInTheSettingsGetsTheTextAndTheDefaultOneOnceItIsGone)
{
    if (!fs::exists("/usr/sbin/cupsd"))
        GTEST_SKIP() << "cupsd is not installed";
    PrivateCups cups;
    ASSERT_TRUE(cups.Started()) << cups.Problem();
    RawPrinterListener* text = cups.AddRawQueue("Tekstowa");
    RawPrinterListener* laser = cups.AddRawQueue("Laserowa");
    ASSERT_TRUE(text && laser);
    ASSERT_TRUE(cups.SetDefault("Laserowa"));

    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();

    // Settings, "8: Drukowanie", the printer "Tekstowa", OK.
    answers.Then(
        [](QWidget* settings) {
            auto* chapters = settings->findChild<QListWidget*>("lxSpis");
            ASSERT_TRUE(chapters);
            const QList<QListWidgetItem*> found = chapters->findItems("8: Drukowanie", Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            QTest::mouseClick(chapters->viewport(), Qt::LeftButton, {},
                              chapters->visualItemRect(found.front()).center());
            auto* printer = settings->findChild<controls::TMyComboBox*>("cbDrukarka");
            ASSERT_TRUE(printer);
            EXPECT_TRUE(QTest::qWaitFor([printer] { return printer->isVisible(); }));
            const int index = printer->Items().IndexOf("Tekstowa");
            ASSERT_GT(index, 0);
            printer->SetItemIndex(index);
            ClickButton(settings, "OK");
        },
        "the settings, the printer of the printing chapter");
    window.findChild<QAction*>("aKonfiguracja")->trigger();
    ASSERT_TRUE(answers.AllUsed()) << ::testing::PrintToString(answers.Seen());
    ASSERT_EQ(program->GetSession().Ovconfig().ReadString("drukowanie", "drukarka", ""), "Tekstowa");

    // A receipt in printer codes: double width, a Mazovia "ł" (0x92), a
    // no-break space and a form feed.
    const std::string receipt = "\x1b@\x1bW1PARAGON\x1bW0\r\nRazem:\xa0 12,50 z\x92\r\n\x0c";
    program->Output().PrintRawText(receipt);
    std::vector<std::string> received = text->WaitForJobs(1);
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0], receipt);
    EXPECT_EQ(PrivateCups::JobTitles("Tekstowa"), std::vector<std::string>{"Orvanta"});
    EXPECT_TRUE(PrivateCups::JobTitles("Laserowa").empty());

    ASSERT_TRUE(cups.Remove("Tekstowa"));
    program->Output().PrintRawText(receipt);
    received = laser->WaitForJobs(1);
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0], receipt);
    EXPECT_EQ(PrivateCups::JobTitles("Laserowa"), std::vector<std::string>{"Orvanta"});
    // The choice stays in the settings for when the printer comes back.
    EXPECT_EQ(program->GetSession().Ovconfig().ReadString("drukowanie", "drukarka", ""), "Tekstowa");
}

}  // namespace
}  // namespace orv::test
