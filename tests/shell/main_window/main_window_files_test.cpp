// The headline of the main window as a drag source: which open entries are
// dragged out and whether the drag carries the open document's preview, the
// files handed to the drag (all of the fresh folder's), and a click that
// drags nothing but closes the calendar laid over the editor.

#include "../app/app_test_support.h"
#include "app/integrations/main_window_integrations.h"
#include "app/modules/modules.h"
#include "app/session/session.h"
#include "controls/labels/headline.h"
#include "fake_event_editor.h"
#include "shell/main_window/main_window.h"
#include "shell/main_window/main_window_files.h"

#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using orv::model::SectionCode;

class OpenEntryEditor : public orv::app::DocumentCommands {
public:
    bool NewDocument(SectionCode, RowChanged) override { return false; }
    bool OpenDocument(SectionCode, const std::string&, RowChanged) override { return false; }
    bool DeleteDocument(SectionCode, const std::string&) override { return false; }
    bool FinishEditing() override { return true; }
    void CloseEditor() override {}
    OpenEntryFacts OpenEntry() const override { return facts; }
    void Tell()
    {
        if (EntryStateChanged)
            EntryStateChanged();
    }
    OpenEntryFacts facts;
};

class FakeCalendar : public orv::app::MainWindowIntegrationsNotAvailable {
public:
    bool TaskCardsOn() const override { return true; }
    bool CalendarShown() const override { return shown; }
    void OpenCalendar() override { shown = true; }
    void CloseCalendar() override { shown = false; }
    bool shown = false;
};

class HeadlineDrag : public ::testing::Test {
protected:
    HeadlineDrag()
    {
        if (!session_.Started())
            return;
        session_.Get().Modules() = orv::app::TModuly(orv::app::ParseModuleSelection("m0,m1,m2,m3,m4,m6,m7,m11,m13"));
        services_ = {.Prompts = &session_.Prompts(), .Documents = &editor_, .Integrations = &calendar_};
    }

    // The window with the headline's drag going to the recording desktop;
    // the printout is a file and a picture beside it.
    std::unique_ptr<orv::shell::MainWindow> MakeWindow()
    {
        companies_.emplace_back(session_.Get());
        auto window = std::make_unique<orv::shell::MainWindow>(companies_.back(), services_);
        files_ = new orv::shell::MainWindowFiles(
            *window, {.OpenEntry = [this] { return editor_.facts; },
                      .MakeDragFile = [this](const orv::shell::HeadlineDragRequest& request) -> fs::path {
                          requests_.push_back(request);
                          if (failRender_)
                              return {};
                          std::ofstream(request.Folder / "logo.png") << "png";
                          const fs::path file = request.Folder / "Faktura VAT.html";
                          std::ofstream(file) << "<html/>";
                          return file;
                      }});
        files_->SetDragRunner([this](std::unique_ptr<QMimeData> data, const QPixmap&, QPoint) {
            std::vector<std::string> names;
            for (const QUrl& url : data->urls())
                names.push_back(fs::path(url.toLocalFile().toStdString()).filename().string());
            std::sort(names.begin(), names.end());
            drags_.push_back(names);
        });
        return window;
    }

    orv::test::StartedSession session_;
    // Each window's company, kept until the test ends (a window opened again
    // while the last one is still there gets one of its own).
    std::list<orv::app::OpenCompany> companies_;
    OpenEntryEditor editor_;
    FakeCalendar calendar_;
    orv::shell::MainWindowServices services_;
    orv::shell::MainWindowFiles* files_ = nullptr;
    std::vector<orv::shell::HeadlineDragRequest> requests_;
    std::vector<std::vector<std::string>> drags_;
    bool failRender_ = false;
};

struct DragCase {
    std::string Name;
    SectionCode Section;
    // The key the open entry is stored under ("" while new).
    std::string SavedKey;
    bool FailRender;
    bool Dragged;
    bool Document;
};

class HeadlineDragCases : public HeadlineDrag, public ::testing::WithParamInterface<DragCase> {};

TEST_P(HeadlineDragCases, TheOpenEntrysPrintoutIsDraggedWithTheFilesBesideIt)
{
    ASSERT_TRUE(session_.Started());
    const DragCase& c = GetParam();
    failRender_ = c.FailRender;
    std::unique_ptr<orv::shell::MainWindow> window = MakeWindow();
    ASSERT_TRUE(window->GoToSection(c.Section));
    editor_.facts = {.Open = true, .Kind = c.Section, .Key = "202410FV 1/2024", .SavedKey = c.SavedKey};

    EXPECT_EQ(files_->StartHeadlineDrag(), c.Dragged);
    EXPECT_EQ(files_->DocumentDrag(), c.Document);
    if (!c.Dragged) {
        EXPECT_TRUE(drags_.empty());
        return;
    }
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].Section, c.Section);
    EXPECT_EQ(requests_[0].Key, c.SavedKey);
    ASSERT_EQ(drags_.size(), 1u);
    EXPECT_EQ(drags_[0], (std::vector<std::string>{"Faktura VAT.html", "logo.png"}));

    // Every drag has a fresh folder.
    ASSERT_TRUE(files_->StartHeadlineDrag());
    ASSERT_EQ(requests_.size(), 2u);
    EXPECT_NE(requests_[1].Folder, requests_[0].Folder);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, HeadlineDragCases,
    ::testing::Values(DragCase{"Invoice", SectionCode::kSalesInvoice, "202410FV 1/2024", false, true, true},
                      DragCase{"NewInvoiceNotSaved", SectionCode::kSalesInvoice, "", false, false, false},
                      DragCase{"PrintoutFailed", SectionCode::kSalesInvoice, "202410FV 1/2024", true, false, false},
                      DragCase{"PurchaseWaitsForItsTransfer", SectionCode::kPurchase, "202410Z 1", false, false, false},
                      DragCase{"Company", SectionCode::kCompanies, "Alfa", false, true, false},
                      DragCase{"WasteRecord", SectionCode::kWaste, "202410", false, true, false},
                      DragCase{"GoodsHaveNoPrintout", SectionCode::kGoods, "Mąka", false, false, false}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.Name; });

// A click on the headline without a move drags nothing and the calendar
// gives way; a press moved past the drag distance drags and leaves it.
TEST_F(HeadlineDrag, AClickClosesTheCalendarAMoveDrags)
{
    ASSERT_TRUE(session_.Started());
    std::unique_ptr<orv::shell::MainWindow> window = MakeWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(window->GoToSection(SectionCode::kSalesInvoice));
    editor_.facts = {.Open = true, .Kind = SectionCode::kSalesInvoice, .Key = "K", .SavedKey = "K"};
    editor_.Tell();
    orv::controls::THeadline& headline = window->Headline();
    ASSERT_TRUE(headline.isVisible());

    calendar_.shown = true;
    QTest::mouseClick(&headline, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_FALSE(calendar_.shown);
    EXPECT_TRUE(drags_.empty());

    calendar_.shown = true;
    QTest::mousePress(&headline, Qt::LeftButton, {}, QPoint(20, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 10), headline.mapToGlobal(QPointF(60, 10)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&headline, &move);
    QTest::mouseRelease(&headline, Qt::LeftButton, {}, QPoint(60, 10));
    EXPECT_EQ(drags_.size(), 1u);
    EXPECT_TRUE(calendar_.shown);
}

// The business-event editor lying over the editor page: the headline drags
// no document under it, and a click on the headline accepts it first.
TEST_F(HeadlineDrag, AnEventEditorOverThePageIsAcceptedByAClickAndDragsNothing)
{
    ASSERT_TRUE(session_.Started());
    std::unique_ptr<orv::shell::MainWindow> window = MakeWindow();
    orv::test::FakeEventEditor eventEditor;
    eventEditor.closeOnAccept = true;
    window->SetEventEditor(&eventEditor);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(window->GoToSection(SectionCode::kSalesInvoice));
    editor_.facts = {.Open = true, .Kind = SectionCode::kSalesInvoice, .Key = "K", .SavedKey = "K"};
    editor_.Tell();

    EXPECT_FALSE(files_->StartHeadlineDrag());
    EXPECT_TRUE(drags_.empty());
    QTest::mouseClick(&window->Headline(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(eventEditor.accepts, 1);
    EXPECT_TRUE(files_->StartHeadlineDrag());
}

}  // namespace
