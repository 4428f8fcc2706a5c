// A seller looks at an invoice, clicks into the position's name and then
// starts the next invoice with Ctrl+N, confirming the number with Enter:
// the new invoice opens without a word about the invoice left, and takes
// the clicks that follow.

#include "app/session/session.h"
#include "controls/grids/vst_grid.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/positions/ui/positions_frame.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"
#include "saved_invoice_steps.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

using model::SectionCode;

class LeavingEditorRoad : public RoadTest {
protected:
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }
};

TEST_F(LeavingEditorRoad, EnterAfterCtrlNFromAnInvoiceLeftInItsPositionNameReachesOnlyTheNewInvoice)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));

    // Two invoices typed and saved: the third is made without the number
    // question.
    const std::string first = SaveTypedInvoice(window, answers, "Worek jutowy");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(SaveTypedInvoice(window, answers, "Sznurek").empty());

    for (const bool rowChosen : {false, true}) {
        SCOPED_TRACE(rowChosen ? "its row chosen" : "the empty position");
        // The first invoice opened again, the position's row clicked or
        // not, and the cursor put into the position's name.
        trade::ui::TDocumentEditor* shown = OpenListedEntry(window, first);
        ASSERT_TRUE(shown);
        trade::ui::TPozycje& positions = *shown->Pozycje();
        if (rowChosen) {
            controls::TVSTGrid* grid = positions.Grid();
            const QRect cell = grid->visualRect(grid->model()->index(1, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            Settle();
            ASSERT_EQ(shown->Positions().State().CurrentRow, 0);
        }
        QTest::mouseClick(positions.cbNazwa(), Qt::LeftButton);
        Settle();

        // Ctrl+N opens the new invoice at once; the user's Enter, meant for
        // a number question, goes where the new invoice put the cursor.
        PressInWindow(window, Qt::Key_N, Qt::ControlModifier);
        trade::ui::TDocumentEditor* made = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                made = ShownEditor(window);
                return made && made->Key() != first;
            },
            20000));
        EXPECT_TRUE(made->isAncestorOf(QApplication::focusWidget())) << "the cursor is outside the new invoice";
        PressInWindow(window, Qt::Key_Return, Qt::NoModifier);
        Settle();
        EXPECT_FALSE(QApplication::activeModalWidget()) << SeenWindows(answers);
        ASSERT_TRUE(answers.AllUsed());
    }
}

}  // namespace
}  // namespace orv::test
