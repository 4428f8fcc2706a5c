/*
 * Checks the main window from outside: its title and labels without a company, the month and entry
 * lists as sections change, and the state carried from one run to the next. The fixture stores two
 * invoices of February and one of March 2024 and fixes the day in March, so the month shown tells
 * whether a choice was kept or fell back to the default. Child widgets are found by object name,
 * which makes those names part of what the tests rely on.
 */
#include "../app/app_test_support.h"
#include "app/session/session.h"
#include "controls/lists/vst_list_box.h"
#include "controls/pickers/month_combo.h"
#include "controls/text/qt_text.h"
#include "model/document_kinds.h"
#include "shell/main_window/main_window.h"
#include "util/dates/date_time.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace orv::shell;

TEST(MainWindow, OpensWithTheProgramTitleAndModules)
{
    // This session is never started and its program folder does not exist, so the window has to
    // open without databases or factory files.
    orv::app::Session session({.VersionText = "5.2.0.1", .ProgramFolder = "/nonexistent"});
    orv::test::RecordingPrompts prompts;
    orv::app::OpenCompany company(session);
    orv::shell::MainWindow window(company, {.Prompts = &prompts});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), "Orvanta");
    EXPECT_EQ(QApplication::applicationName(), "Orvanta");
    auto* label = window.findChild<QLabel*>("lbModulyWersja");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().endsWith("wersja 5.2.0.1"));
    // grab() paints the window into a pixmap, so the whole paint path runs once as well.
    EXPECT_FALSE(window.grab().isNull());
}

namespace {

using orv::model::SectionCode;

class MainWindowSections : public ::testing::Test {
protected:
    // A failed start leaves the constructor early without touching the stores; the tests then stop
    // at their own ASSERT on Started().
    MainWindowSections()
    {
        if (!session_.Started())
            return;
        auto& faktury = session_.Get().Faktury();
        faktury.WriteString("202402FV 1/02/2024", "Odbior", "Alfa");
        faktury.WriteString("202402FV 2/02/2024", "Odbior", "Beta");
        faktury.WriteString("202403FV 1/03/2024", "Odbior", "Gamma");
    }
    orv::shell::MainWindowServices Services()
    {
        return {.Prompts = &session_.Prompts(), .Today = [] { return orv::util::EncodeDate(2024, 3, 10); }};
    }
    // Reads the texts the list holds, not what is painted, and converts them for comparison with
    // QString literals.
    QStringList Rows(orv::controls::TVSTListBox* list)
    {
        QStringList rows;
        for (int i = 0; i < list->Items().Count(); ++i)
            rows << orv::controls::ToQString(list->Items()[i]);
        return rows;
    }
    orv::test::StartedSession session_;
};

TEST_F(MainWindowSections, SwitchingFillsTheMonthAndEntryListsAndAMonthChangeRefillsThem)
{
    ASSERT_TRUE(session_.Started());
    orv::app::OpenCompany company(session_.Get());
    orv::shell::MainWindow window(company, Services());
    window.show();
    auto* entries = window.findChild<orv::controls::TVSTListBox*>("ListBox");
    auto* months = window.findChild<orv::controls::TMonthCombo*>("cbMiesiac");
    // Both pointers are used unchecked afterwards, so a renamed widget must end the test here.
    ASSERT_TRUE(entries && months);
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    // One entry for each month with invoices, given as its first day: two February invoices still
    // make one month.
    EXPECT_EQ(months->GetMonths(), (orv::util::TIntArr{static_cast<int>(orv::util::EncodeDate(2024, 2, 1)),
                                                       static_cast<int>(orv::util::EncodeDate(2024, 3, 1))}));
    EXPECT_EQ(window.ShownMonth(), orv::util::EncodeDate(2024, 3, 1));
    // The row drops the month part of the key: 202403FV 1/03/2024 is shown as FV 1/03/2024, then
    // two no-break spaces and the buyer.
    EXPECT_EQ(Rows(entries), QStringList{QString("nr FV 1/03/2024") + QChar(0xA0) + QChar(0xA0) + "Gamma"});
    window.ShowMonth(orv::util::EncodeDate(2024, 2, 1));
    EXPECT_EQ(window.EntryKeys(), (std::vector<std::string>{"202402FV 1/02/2024", "202402FV 2/02/2024"}));
    // isVisibleTo() asks about the widget's own state relative to the window, whether or not the
    // window is on screen.
    EXPECT_TRUE(window.findChild<QPushButton*>("btnNew")->isVisibleTo(&window));

    // Other sections: the month list gives way to the list label; no new
    // or delete in the reports.
    ASSERT_TRUE(window.GoToSection(SectionCode::kReports));
    EXPECT_FALSE(months->isVisibleTo(&window));
    EXPECT_FALSE(window.findChild<QPushButton*>("btnNew")->isVisibleTo(&window));
    EXPECT_FALSE(window.findChild<QAction*>("aNew")->isEnabled());
    // The reports lose the month list and the new button, but their list is still filled.
    EXPECT_GT(entries->Items().Count(), 0);

    // Back to the invoices: the month chosen before is kept.
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    EXPECT_EQ(window.ShownMonth(), orv::util::EncodeDate(2024, 2, 1));
    EXPECT_EQ(entries->Items().Count(), 2);
}

TEST_F(MainWindowSections, ClickingTheCurrentSectionChangesNothingAndAnUnknownCodeLeavesNoSwitchUnderWay)
{
    ASSERT_TRUE(session_.Started());
    orv::app::OpenCompany company(session_.Get());
    orv::shell::MainWindow window(company, Services());
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    // February differs from the default month, so a needless refill by the next call would show as
    // March.
    window.ShowMonth(orv::util::EncodeDate(2024, 2, 1));
    window.SwitchSection(orv::shell::MainWindow::SwitchMode::kSelected);
    EXPECT_EQ(window.ShownMonth(), orv::util::EncodeDate(2024, 2, 1));

    auto* goTo = window.findChild<orv::controls::TVSTListBox*>("lxPrzejdzDo");
    // Adds a row whose code the switch has no section for; the last index below is this row.
    goTo->Items().AddIntObject("Kalendarz", orv::model::ToInt(SectionCode::kCalendar));
    goTo->SetItems(goTo->Items());
    goTo->BeginSelectOnly();
    goTo->SetItemIndex(goTo->Items().Count() - 1);
    goTo->EndSelectOnly();
    EXPECT_THROW(window.SwitchSection(orv::shell::MainWindow::SwitchMode::kSelected), orv::model::UnexpectedRegister);
    // A switch flag left set by the exception would show here, and the GoToSection() below proves
    // that a later switch still works.
    EXPECT_FALSE(window.Switching());
    EXPECT_EQ(session_.Get().CurrentSection(), SectionCode::kSalesInvoice);
    EXPECT_TRUE(window.GoToSection(SectionCode::kGoods));
}

TEST_F(MainWindowSections, ClosingWritesTheStateBackForTheNextStart)
{
    ASSERT_TRUE(session_.Started());
    {
        orv::app::OpenCompany company(session_.Get());
        orv::shell::MainWindow window(company, Services());
        window.show();
        ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
        window.ShowMonth(orv::util::EncodeDate(2024, 2, 1));
        // The scope ends right after closing, so window and company are both gone before the
        // stored state is read.
        EXPECT_TRUE(window.close());
    }
    auto& s = session_.Get();
    EXPECT_FALSE(s.DatabasesOpen());
    // The settings can be read again only with the databases reopened.
    s.OpenDatabases();
    EXPECT_FALSE(s.Ovconfig().ReadString("ostatnie", "main", "").empty());
    // The section is stored as its number in text form; 1 is the sales invoice.
    EXPECT_EQ(s.Ovconfig().ReadString("przejdzdo", "ostatni", ""), "1");
    orv::app::OpenCompany againCompany(s);
    orv::shell::MainWindow again(againCompany, Services());
    // The month is already restored with the company, before a section is opened.
    EXPECT_EQ(again.Company().Options().RememberedMonth, orv::util::EncodeDate(2024, 2, 1));
    ASSERT_TRUE(again.GoToSection(SectionCode::kSalesInvoice));
    EXPECT_EQ(again.findChild<orv::controls::TMonthCombo*>("cbMiesiac")->GetMonths().size(), 2U);
    EXPECT_EQ(again.ShownMonth(), orv::util::EncodeDate(2024, 2, 1));
}

}  // namespace
