// A seller opens an invoice from the list and closes it again: the
// categories button belongs to the chosen entry and leaves with the closed
// editor, and the buttons of the top bar stay where they were while the
// editor comes and goes.

#include "controls/lists/vst_list_box.h"
#include "shell/main_window/main_window.h"
#include "shell/main_window/main_window_look.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"
#include "saved_invoice_steps.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

namespace orv::test {
namespace {

using model::SectionCode;

// Where the top bar's buttons lie in the window, by name.
std::map<QString, QPoint> TopBarButtons(orv::shell::MainWindow& window)
{
    std::map<QString, QPoint> places;
    for (const char* name : {"btnTbBackup", "btnTbKosz"}) {
        auto* button = window.findChild<QToolButton*>(name);
        if (button && button->isVisible())
            places[name] = button->mapTo(&window, QPoint(0, 0));
    }
    return places;
}

// An invoice saved and listed, the empty page shown.
class MainWindowBarsRoad : public RoadTest {
protected:
    void SetUp() override
    {
        program = StartAndShow();
        ASSERT_TRUE(program);
        ASSERT_TRUE(Window().GoToSection(SectionCode::kSalesInvoice));
        key = SaveTypedInvoice(Window(), answers, "Worek jutowy");
        ASSERT_FALSE(key.empty());
        Settle();
        ASSERT_TRUE(Window().ShowsEmptyPage());
    }
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }
    orv::shell::MainWindow& Window() { return program->Window(); }
    void CloseWithCancel(trade::ui::TDocumentEditor& editor)
    {
        QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyAnuluj"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(Window()); }, 20000));
        Settle();
        ASSERT_TRUE(Window().ShowsEmptyPage());
    }

    std::unique_ptr<orv::shell::Program> program;
    std::string key;
};

TEST_F(MainWindowBarsRoad, TheCategoriesButtonLeavesWithTheClosedEditor)
{
    QToolButton* categories = Window().Look().CategoryButton();
    trade::ui::TDocumentEditor* editor = OpenListedEntry(Window(), key);
    ASSERT_TRUE(editor);
    Settle();
    EXPECT_TRUE(categories->isVisible()) << "the open invoice has its categories button";

    CloseWithCancel(*editor);
    EXPECT_FALSE(categories->isVisible()) << "\"Kategorie\" stayed on the empty page";

    // Opened again, the invoice brings its button back.
    ASSERT_TRUE(OpenListedEntry(Window(), key));
    Settle();
    EXPECT_TRUE(categories->isVisible());
    EXPECT_TRUE(answers.AllUsed());
}

TEST_F(MainWindowBarsRoad, TheTopBarStaysWhileTheEditorComesAndGoes)
{
    const std::map<QString, QPoint> before = TopBarButtons(Window());
    ASSERT_EQ(before.size(), 2U) << "the top bar shows \"Kopia zapasowa\" and \"Kosz\"";
    trade::ui::TDocumentEditor* editor = OpenListedEntry(Window(), key);
    ASSERT_TRUE(editor);
    Settle();
    EXPECT_EQ(TopBarButtons(Window()), before) << "the top bar moved when the invoice opened";

    CloseWithCancel(*editor);
    EXPECT_EQ(TopBarButtons(Window()), before) << "the top bar moved when the invoice closed";
    EXPECT_TRUE(answers.AllUsed());
}

}  // namespace
}  // namespace orv::test
