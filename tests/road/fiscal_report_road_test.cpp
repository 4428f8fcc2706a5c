// The monthly fiscal report of receipts: a receipt saved this month marks
// the month; "Raport fiskalny" (Alt+F10) books the month asked at once and
// leaves the mark of the receipt's month; once the clock has moved into the
// next month the watch's timer hands the receipt's month to the ledger and
// the mark goes.

#include "app/lifecycle/fiscal_report_watch.h"
#include "app/session/session.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "store/company_settings.h"
#include "trade/editor/ui/document_editor.h"
#include "util/dates/date_time.h"
#include "util/dates/dates.h"
#include "util/records/packed_record.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orv::test {
namespace {

using model::SectionCode;

// The ledger's booking as the ledger part receives it.
class BookedMonths : public app::FiscalReportLedger {
public:
    void PostMonthFiscalReport(DateTime month) override { months.push_back(month); }
    std::vector<DateTime> months;
};

class FiscalReportRoad : public RoadTest {
protected:
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }
    static DateTime Mark(app::Session& session)
    {
        return util::PackedToDate(session.Ovconfig().ReadString("inne", "zalegrapfisk", ""), 0);
    }
};

TEST_F(FiscalReportRoad, AReceiptsMonthIsHandedToTheLedgerOnceTheNextMonthHasCome)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    // The offer of a fiscal printer was declined for good before.
    store::Write(session.Ovconfig(), store::FrameSettings::kFiscalPrintHelp, false);
    orv::shell::MainWindow& window = program->Window();
    BookedMonths ledger;
    window.SetFiscalLedger(&ledger);
    auto* timer = window.findChild<QTimer*>("tmRapFisk");
    ASSERT_TRUE(timer);
    ASSERT_TRUE(timer->isActive()) << "receipts and the tax book are kept on a new machine";

    // A receipt of today (a receipt asks no number) saved with OK, not
    // printed.
    ASSERT_TRUE(window.GoToSection(SectionCode::kReceipt));
    PressInWindow(window, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&window] { return ShownEditor(window) != nullptr; }, 20000));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    trade::ui::TDocumentEditor* editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    TypeHeaderFields(*editor);
    TypeLine(*editor, {"Taboret", "szt.", "", "23 %", "1", "120,00"});
    ASSERT_EQ(editor->Positions().Rows().size(), 1u);
    answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "Czy chcesz wydrukować?");
    QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&window] { return ShownEditor(window) == nullptr; }, 20000));
    const DateTime today = util::DateOf(util::Now());
    EXPECT_EQ(util::FirstDayOfMonth(Mark(session)), util::FirstDayOfMonth(today));
    EXPECT_TRUE(ledger.months.empty());

    // The clock moves on to the 2nd of the next month, ten in the morning.
    const DateTime nextMonth = util::LastDayOfMonth(today) + 2 + util::EncodeTime(10, 0, 0, 0);
    window.SetClock([nextMonth] { return nextMonth; });

    // "Raport fiskalny" for the month proposed (the clock's): booked at
    // once; the receipt's month stays marked.
    answers.Then(
        [](QWidget* question) {
            EXPECT_EQ(question->windowTitle(), "Raport fiskalny");
            ClickButton(question, "OK");
        },
        "Raport fiskalny");
    PressInWindow(window, Qt::Key_F10, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 10000));
    Settle();
    ASSERT_EQ(ledger.months, std::vector<DateTime>{util::FirstDayOfMonth(util::DateOf(nextMonth))});
    EXPECT_EQ(util::FirstDayOfMonth(Mark(session)), util::FirstDayOfMonth(today));
    EXPECT_FALSE(window.findChild<QAction*>("aRapFisk")->isChecked());

    // The timer's next tick finds the month turned: the receipt's month is
    // handed to the ledger and nothing waits any more.
    timer->setInterval(0);
    ASSERT_TRUE(QTest::qWaitFor([&ledger] { return ledger.months.size() == 2; }, 10000));
    EXPECT_EQ(ledger.months.back(), util::LastDayOfMonth(today));
    EXPECT_EQ(Mark(session), 0);
    EXPECT_TRUE(timer->isActive());
}

}  // namespace
}  // namespace orv::test
