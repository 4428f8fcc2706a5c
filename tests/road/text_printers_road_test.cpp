// Text and fiscal printers as a user meets them.  With "Drukarka igłowa"
// ticked and the dot-matrix queue chosen in the settings, a sales invoice
// typed and saved comes out of that queue as the invoice's text template
// filled in, in the printer's code page.

#include "app/session/session.h"
#include "controls/buttons/my_check_box.h"
#include "controls/fields/my_combo_box.h"
#include "controls/labels/desc_rows.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "util/text/text_printer_template.h"

#include "../output/private_cups.h"
#include "qt_test_support.h"
#include "road_hand.h"
#include "road_steps.h"
#include "road_support.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using model::SectionCode;

class TextPrintersRoad : public RoadTest {
protected:
    // Settings, "8: Drukowanie": "Drukarka igłowa" ticked, the queue
    // chosen, OK.
    void ChooseTheTextPrinter(orv::shell::MainWindow& window, const char* queue)
    {
        answers.Then(
            [queue](QWidget* settings) {
                OpenSettingsChapter(settings, "8: Drukowanie");
                auto* dotMatrix = settings->findChild<controls::TDescCheck*>("cxIglowa");
                ASSERT_TRUE(dotMatrix);
                if (!dotMatrix->CheckBox()->isChecked())
                    QTest::mouseClick(dotMatrix->CheckBox(), Qt::LeftButton);
                auto* printer = settings->findChild<controls::TMyComboBox*>("cbDrukarka");
                ASSERT_TRUE(printer);
                const int index = printer->Items().IndexOf(queue);
                ASSERT_GT(index, 0);
                printer->SetItemIndex(index);
                ClickButton(settings, "OK");
            },
            "the settings: the dot-matrix printer");
        window.findChild<QAction*>("aKonfiguracja")->trigger();
        ASSERT_TRUE(answers.AllUsed()) << SeenWindows(answers);
    }
};

// The bytes of a Windows-1250 text (given in UTF-8) as the printer gets them.
std::string Printed(const char* utf8) { return util::ConvertToMazovia(platform::Utf8ToWin1250(utf8)); }

TEST_F(TextPrintersRoad, ASavedInvoiceComesOutOfTheDotMatrixQueueInItsCodePage)
{
    if (!fs::exists("/usr/sbin/cupsd"))
        GTEST_SKIP() << "cupsd is not installed";
    PrivateCups cups;
    ASSERT_TRUE(cups.Started()) << cups.Problem();
    RawPrinterListener* dotMatrix = cups.AddRawQueue("Iglowa");
    ASSERT_TRUE(dotMatrix && cups.AddRawQueue("Laserowa"));
    ASSERT_TRUE(cups.SetDefault("Laserowa"));

    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    ChooseTheTextPrinter(window, "Iglowa");
    EXPECT_EQ(program->GetSession().Ovconfig().ReadString("drukowanie", "tekstowo", ""), "1");
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));

    const std::string key = StartNewInvoice(window, answers);
    ASSERT_FALSE(key.empty()) << SeenWindows(answers);
    trade::ui::TDocumentEditor& editor = *ShownEditor(window);
    TypeCompany(&editor, QString::fromUtf8("Hurtownia Łąka"));
    TypeOver(BlockField(&editor, "cbUlica"), QString::fromUtf8("ul. Zgierska 9"));
    TypeOver(BlockField(&editor, "cbKod"), QString::fromUtf8("91-002"));
    TypeOver(BlockField(&editor, "cbMiasto"), QString::fromUtf8("Łódź"));
    TypeHeaderFields(editor);
    TypeLine(editor, {"Usługa montażu", "godz.", "43.21.10-00.00", "23 %", "8", "150,00"});
    // OK saves; "Tak" in the output dialog prints.
    answers.Then([](QWidget* dialog) { ClickButton(dialog, "Tak"); }, "the output dialog: Tak");
    QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window) && answers.AllUsed(); })) << SeenWindows(answers);

    const std::vector<std::string> jobs = dotMatrix->WaitForJobs(1);
    ASSERT_EQ(jobs.size(), 1U);
    EXPECT_EQ(PrivateCups::JobTitles("Laserowa"), std::vector<std::string>{});
    const std::string& text = jobs[0];
    for (const char* expected : {"Hurtownia Łąka", "Łódź", "Usługa montażu", "1200,00", "1476,00", "Anna Nowak",
                                 "przelewem", "jeden tysiąc czterysta siedemdziesiąt sześć"})
        EXPECT_NE(text.find(Printed(expected)), std::string::npos) << expected << "\n" << text;
    // Printer codes, no tags: the footer's condensed pitch and the form feed.
    EXPECT_EQ(text.find("<"), std::string::npos) << text;
    EXPECT_NE(text.find("\x0F"), std::string::npos);
    EXPECT_EQ(text.back(), '\x0C');
}

}  // namespace
}  // namespace orv::test
