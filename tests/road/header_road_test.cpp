// A seller dates an invoice: the issue date typed two days on and back
// again carries the delivery date and the due date there and back, the
// invoice is saved with the dates it shows, and the place of issue typed
// on it is offered on the next invoice.

#include "app/session/session.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/memos/memo2.h"
#include "output/documents/document_printout.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QDateTimeEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;

class HeaderRoad : public RoadTest {};

DateTime DateIn(trade::ui::TDocumentEditor& editor, const char* name)
{
    auto* field = editor.findChild<controls::TMyDateTimePicker*>(name);
    EXPECT_TRUE(field) << name;
    return field ? util::DateOf(field->Date()) : 0;
}

TEST_F(HeaderRoad, TheDueDateFollowsTheIssueDateThereAndBackAndThePlaceIsOfferedNextTime)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    orv::shell::MainWindow& window = program->Window();
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));

    const std::string key = StartNewInvoice(window, answers);
    ASSERT_FALSE(key.empty()) << SeenWindows(answers);
    trade::ui::TDocumentEditor& editor = *ShownEditor(window);
    orv::test::TypeCompany(&editor, QString::fromUtf8("Hurtownia Beta"));
    TypeHeaderFields(editor);

    const DateTime issued = DateIn(editor, "edDataWystawienia");
    const DateTime due = DateIn(editor, "edTermin");
    ASSERT_EQ(DateIn(editor, "edDelyDate"), issued);
    ASSERT_GT(due, issued);
    // Two days on, within the invoice's month: typed, the dates follow.
    int year = 0, month = 0, day = 0;
    util::DecodeDate(issued, year, month, day);
    const int step = day <= 26 ? 1 : -1;
    const DateTime later = issued + 2 * step;
    auto* issue = editor.findChild<controls::TMyDateTimePicker*>("edDataWystawienia");
    TypeDate(issue, later);
    ASSERT_EQ(DateIn(editor, "edDataWystawienia"), later);
    EXPECT_EQ(DateIn(editor, "edDelyDate"), later);
    EXPECT_EQ(DateIn(editor, "edTermin"), due + (later - issued));
    TypeDate(issue, issued);
    ASSERT_EQ(DateIn(editor, "edDataWystawienia"), issued);
    EXPECT_EQ(DateIn(editor, "edDelyDate"), issued);
    EXPECT_EQ(DateIn(editor, "edTermin"), due);

    // Within one visit of the field: the day stepped on by the arrow keys
    // and back to where it was on entering; the dates come back too.
    const Qt::Key on = step > 0 ? Qt::Key_Up : Qt::Key_Down;
    const Qt::Key back = step > 0 ? Qt::Key_Down : Qt::Key_Up;
    issue->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(issue->currentSection(), QDateTimeEdit::DaySection);
    QTest::keyClick(issue, on);
    QTest::keyClick(issue, on);
    ASSERT_EQ(DateIn(editor, "edDataWystawienia"), later);
    EXPECT_EQ(DateIn(editor, "edTermin"), due + (later - issued));
    QTest::keyClick(issue, back);
    QTest::keyClick(issue, back);
    ASSERT_EQ(DateIn(editor, "edDataWystawienia"), issued);
    EXPECT_EQ(DateIn(editor, "edDelyDate"), issued);
    EXPECT_EQ(DateIn(editor, "edTermin"), due);
    QTest::keyClick(issue, Qt::Key_Tab);

    TypeLine(editor, {"Deska sosnowa", "szt.", "16.10.10", "23 %", "2", "25,00"});
    answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the print offer");
    QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed() && !ShownEditor(window); }, 20000))
        << SeenWindows(answers);

    store::TBiggerIniFile& faktury = session.Faktury();
    EXPECT_EQ(faktury.ReadString(key, "DWyst", ""), util::DateToPacked(issued));
    const std::optional<output::DocumentPrintData> printed =
        output::WorkspacePrintData(program->Workspace())(SectionCode::kSalesInvoice, key);
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->DueDate, due);

    // The next invoice offers the place typed on this one.
    ASSERT_FALSE(StartNewInvoice(window, answers).empty()) << SeenWindows(answers);
    trade::ui::TDocumentEditor& next = *ShownEditor(window);
    auto* place = next.findChild<controls::TMemo2*>("cbMiejsceWystawienia");
    ASSERT_TRUE(place);
    place->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([place] { return place->Items().IndexOf("Kraków"_w) >= 0; }, 5000));
}

}  // namespace
}  // namespace orv::test
