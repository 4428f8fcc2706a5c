/*
 * Drives the window that marks or deletes many documents at once, from the key or click that opens
 * it to the stores and the main window's list afterwards. The fixture wires the real workspace,
 * commands, selection and main window together, with recorded prompts and a progress reporter that
 * can press Stop. Each test queues the prompt answers and the expected step count first, then arms
 * a SelectionWindowAnswer, and only then opens the modal window, since the opening call returns
 * after the window is closed. Texts with Polish letters are compared as Windows-1250 bytes, which
 * the _w literals give.
 */
#include "controls/lists/vst_list_box.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/main_window/main_window_selection.h"
#include "trade/editor/ui/editor_document_commands.h"
#include "trade/selection/ui/multiple_selection_window.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/date_time.h"

#include "../app/app_test_support.h"
#include "../trade/modal_answer.h"
#include "qt_test_support.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orv::shell;

namespace orv::trade::ui {
namespace {

using namespace orv::literals;
using model::SectionCode;

// A plain function, so the workspace and the main window share one fixed day in the month of the
// stored invoices.
DateTime Today() { return util::EncodeDate(2026, 12, 14); }

// The progress window of a run; "Stop" is pressed when the step given
// (from 0) is shown.
class PressStopAt : public util::ProgressReporter {
public:
    // The texts go to a vector owned by the fixture, because the reporter itself is given away and
    // may be gone when they are checked.
    PressStopAt(int step, std::vector<std::string>& shown) : step_(step), shown_(shown) {}
    void Report(const std::string& text, int position) override
    {
        // The text is recorded before the stop is noted, so the document at which the run stops is
        // listed too.
        shown_.push_back(text);
        if (position == step_)
            stopped_ = true;
    }
    // Once set, the stop stays set, however many reports follow.
    bool StopRequested() const override { return stopped_; }

private:
    int step_;
    std::vector<std::string>& shown_;
    bool stopped_ = false;
};

// Answers the window, then closes it.
class SelectionWindowAnswer : public test::ModalAnswer<TZaznaczWieleForm> {
public:
    // The answer is moved into the handler, so it lives as long as this object. The reject() after
    // it ends the modal run; without it the call that opened the window would not return.
    explicit SelectionWindowAnswer(std::function<void(TZaznaczWieleForm&)> answer)
        : ModalAnswer([answer = std::move(answer)](TZaznaczWieleForm& window) {
              answer(window);
              window.reject();
          })
    {}
};

// The parts refer to one another: commands to the workspace, selection to both, and the main
// window to commands and selection. They are held by pointer so that SetUp can build them in that
// order and TearDown can release the window early.
class MultipleSelectionWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT works here because SetUp returns void, and its failure keeps the test body from
        // running.
        ASSERT_TRUE(session_.Started());
        for (const char* key : kKeys)
            session_.Get().Faktury().WriteString(key, "Odbior", "Alfa");
        // Every module but bills (which keep the invoices off until switched
        // on): current documents are marked.
        app::ModuleSet modules;
        // All modules go on first and one is then taken off, so a module added later is on as
        // well.
        modules.set();
        modules.reset(static_cast<size_t>(app::Module::kBills));
        session_.Get().SetModules(app::TModuly(modules));
        workspace_ = std::make_unique<DocumentWorkspace>(session_.Get(),
                                                         WorkspaceServices{.Prompts = &prompts_, .Today = Today});
        // Takes the workspace by reference, so the workspace has to exist before it.
        commands_ = std::make_unique<EditorDocumentCommands>(*workspace_);
        selection_ = std::make_unique<MainWindowMultipleSelection>(*workspace_, *commands_, prompts_);
        company_ = std::make_unique<app::OpenCompany>(session_.Get());
        window_ = std::make_unique<orv::shell::MainWindow>(*company_,
                                                           orv::shell::MainWindowServices{.Prompts = &prompts_,
                                                                                          .Documents = commands_.get(),
                                                                                          .Today = Today,
                                                                                          .MultipleSelection =
                                                                                              selection_.get()});
        // The window needed the commands and the selection for its construction, so they learn of
        // the window only afterwards.
        commands_->SetParent(window_.get());
        selection_->SetWindow(window_.get());
        // The factory runs when a marking or deleting run begins, not here. It reads stopAt_ and
        // expectedSteps_ at that moment, so a test may set them after SetUp.
        selection_->SetProgress([this](const std::string& title, int steps) {
            titles_.push_back(title);
            EXPECT_EQ(steps, expectedSteps_);
            return std::make_unique<PressStopAt>(stopAt_, progressShown_);
        });
        window_->show();
        ASSERT_TRUE(window_->GoToSection(SectionCode::kSalesInvoice));
        // The rows are addressed by index in the tests, so all four documents must be listed
        // first.
        ASSERT_EQ(window_->EntryRowTexts().size(), 4U);
    }
    void TearDown() override
    {
        // The window first: it hands the commands its headline's hook.
        window_.reset();
        // What is left goes in reverse order of declaration: company, selection, workspace, then
        // prompts and session.
        commands_.reset();
    }
    controls::TVSTListBox* EntryList() { return window_->findChild<controls::TVSTListBox*>("ListBox"); }
    // The presence of the key is the mark; its value is not looked at.
    bool Marked(const char* key) { return session_.Get().Faktury().KeyExists(key, "Biez"); }

    // Month and number are written together: 2026121/12/2026 is 202612 followed by document
    // 1/12/2026.
    static constexpr const char* kKeys[] = {"2026121/12/2026", "2026122/12/2026", "2026123/12/2026", "2026124/12/2026"};
    orv::test::StartedSession session_;
    orv::test::RecordingPrompts prompts_;
    std::unique_ptr<DocumentWorkspace> workspace_;
    std::unique_ptr<EditorDocumentCommands> commands_;
    std::unique_ptr<MainWindowMultipleSelection> selection_;
    std::unique_ptr<app::OpenCompany> company_;
    std::unique_ptr<orv::shell::MainWindow> window_;
    std::vector<std::string> titles_;
    std::vector<std::string> progressShown_;
    // Steps count from 0, so -1 matches none and the run goes to its end.
    int stopAt_ = -1;
    int expectedSteps_ = 0;
};

TEST_F(MultipleSelectionWindow, CtrlASelectsEveryRowAndAStopLeavesTheRestUntouched)
{
    // Answers are used in order, one for each prompt the test expects.
    prompts_.answers = {util::kPromptYes};
    expectedSteps_ = 4;
    // "Stop" pressed while the third document is shown: two are marked.
    stopAt_ = 2;
    SelectionWindowAnswer answer([](TZaznaczWieleForm& window) {
        EXPECT_EQ(window.windowTitle(), "Zaznacz wiele Faktur");
        EXPECT_EQ(window.SelectedRows().size(), 4U);
        EXPECT_FALSE(window.findChild<QPushButton*>("btnBiezace")->isHidden());
        // The click returns when the run is over, so LastRun() can be read on the next line.
        QTest::mouseClick(window.findChild<QPushButton*>("btnBiezace"), Qt::LeftButton);
        EXPECT_TRUE(window.LastRun().Stopped);
        // Steps 0 and 1 were completed; the stop noted at step 2 leaves that document and the next
        // one alone.
        EXPECT_EQ(window.LastRun().Done, 2);
        // The list is refilled, nothing selected.
        EXPECT_TRUE(window.SelectedRows().empty());
    });
    EntryList()->setFocus();
    // Opens the modal window and returns after the answer has closed it, which is why seen can be
    // checked at once.
    QTest::keyClick(EntryList(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(answer.seen);

    EXPECT_EQ(titles_, std::vector<std::string>{"Oznacz zaznaczone Faktury jako bieżące"_w});
    ASSERT_EQ(prompts_.shown.size(), 1U);
    EXPECT_EQ(prompts_.shown[0].Text,
              "Czy na pewno chcesz oznaczyć wszystkie zaznaczone Faktury (łącznie 4) jako bieżące?"_w);
    EXPECT_TRUE(Marked(kKeys[0]));
    EXPECT_TRUE(Marked(kKeys[1]));
    EXPECT_FALSE(Marked(kKeys[2]));
    EXPECT_FALSE(Marked(kKeys[3]));
    // Marking works through the commands but must leave no editor open behind it.
    EXPECT_EQ(commands_->OpenEditor(), nullptr);
    EXPECT_FALSE(EntryList()->AlwaysHideSelection());
}

TEST_F(MultipleSelectionWindow, DeletingAsksTwiceAndRemovesTheSelectedDocuments)
{
    prompts_.answers = {util::kPromptYes, util::kPromptYes};
    expectedSteps_ = 3;
    // The answer must be armed before the click further down, which does not return while the
    // window is open.
    SelectionWindowAnswer answer([](TZaznaczWieleForm& window) {
        // Opened by a click with Shift: nothing selected yet.
        EXPECT_TRUE(window.SelectedRows().empty());
        // Rows 0, 1 and 3 are documents 1, 2 and 4. The gap shows that the selected rows are
        // removed and not simply the first three.
        for (int row : {0, 1, 3})
            window.findChild<orv::controls::TVSTListBox*>("lxLista")->SetSelected(row, true);
        QTest::mouseClick(window.findChild<QPushButton*>("btnUsun"), Qt::LeftButton);
        EXPECT_EQ(window.LastRun().Done, 3);
        // The list is refilled while the window is still open, leaving document 3.
        EXPECT_EQ(window.findChild<orv::controls::TVSTListBox*>("lxLista")->Items().Count(), 1);
    });
    // Item views take mouse events on their viewport, so the click needs the first row's rectangle
    // in viewport coordinates.
    const QRect first = EntryList()->visualRect(EntryList()->model()->index(0, 0));
    QTest::mouseClick(EntryList()->viewport(), Qt::LeftButton, Qt::ShiftModifier, first.center());
    EXPECT_TRUE(answer.seen);

    ASSERT_EQ(prompts_.shown.size(), 2U);
    // Byte 0x95 parts the question from its details. The literals are split before "Alfa" because
    // A is a hex digit and would otherwise be read as part of the \xA0 escape.
    EXPECT_EQ(prompts_.shown[0].Text, "Czy na pewno chcesz usunąć wszystkie zaznaczone Faktury?"_w +
                                          "\x95Zaznaczone Faktury: nr 1/12/2026\xA0\xA0" +
                                          "Alfa, nr 2/12/2026\xA0\xA0" + "Alfa, nr 4/12/2026\xA0\xA0" + "Alfa");
    EXPECT_EQ(prompts_.shown[1].Text,
              "Spowoduje to usunięcie wszystkich zaznaczonych Faktur (łącznie 3).\nCzy na pewno chcesz kontynuować?"_w);
    // No is the default answer of the second question.
    EXPECT_EQ(prompts_.shown[0].DefaultIndex, 0);
    EXPECT_EQ(prompts_.shown[1].DefaultIndex, 1);
    EXPECT_FALSE(session_.Get().Faktury().SectionExists(kKeys[0]));
    EXPECT_FALSE(session_.Get().Faktury().SectionExists(kKeys[1]));
    EXPECT_TRUE(session_.Get().Faktury().SectionExists(kKeys[2]));
    EXPECT_FALSE(session_.Get().Faktury().SectionExists(kKeys[3]));
    // The main window's own list has to follow the deletion too.
    EXPECT_EQ(window_->EntryRowTexts().size(), 1U);
}

TEST_F(MultipleSelectionWindow, NothingSelectedOrNoAnswerChangesNothing)
{
    // OK closes the notice about the empty selection, Yes passes the first question and No turns
    // down the second.
    prompts_.answers = {util::kPromptOk, util::kPromptYes, util::kPromptNo};
    SelectionWindowAnswer answer([](TZaznaczWieleForm& window) {
        // Nothing is selected at this point, so the button leads to the notice and not to a run.
        QTest::mouseClick(window.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        window.findChild<orv::controls::TVSTListBox*>("lxLista")->SetSelected(2, true);
        QTest::mouseClick(window.findChild<QPushButton*>("btnUsun"), Qt::LeftButton);
    });
    // With false the window opens without a selection, which the first prompt depends on.
    selection_->Show(false);
    EXPECT_TRUE(answer.seen);
    ASSERT_EQ(prompts_.shown.size(), 3U);
    EXPECT_EQ(prompts_.shown[0].Text, "Niczego nie zaznaczono.");
    // A title is recorded when the progress is created, so an empty list proves that no run began.
    EXPECT_TRUE(titles_.empty());
    EXPECT_EQ(window_->EntryRowTexts().size(), 4U);
}

TEST_F(MultipleSelectionWindow, WithoutTheOptionTheMarkButtonIsHidden)
{
    // Section and option decide together: an invoice shows the button with the option on, while a
    // transfer hides it even then.
    TZaznaczWieleForm shown({.Section = SectionCode::kSalesInvoice, .CurrentDocumentsOption = true});
    TZaznaczWieleForm hidden({.Section = SectionCode::kSalesInvoice, .CurrentDocumentsOption = false});
    TZaznaczWieleForm transfers({.Section = SectionCode::kTransfer, .CurrentDocumentsOption = true});
    EXPECT_FALSE(shown.findChild<QPushButton*>("btnBiezace")->isHidden());
    EXPECT_TRUE(hidden.findChild<QPushButton*>("btnBiezace")->isHidden());
    EXPECT_TRUE(transfers.findChild<QPushButton*>("btnBiezace")->isHidden());
    // Both windows start from their minimum size, so the difference in list height comes from the
    // hidden row and not from a larger default.
    shown.resize(shown.minimumSize());
    hidden.resize(hidden.minimumSize());
    shown.show();
    hidden.show();
    // Heights are read after Settle(), since layouts get their final geometry only once the
    // windows are shown.
    orv::test::Settle();
    // The list keeps its full height without the button's row.
    EXPECT_GT(hidden.findChild<orv::controls::TVSTListBox*>("lxLista")->height(),
              shown.findChild<orv::controls::TVSTListBox*>("lxLista")->height());
    // A button caption becomes a title by losing its shortcut mark and the closing colon.
    EXPECT_EQ(ProgressTitle("&Ponownie zapisz:"), "Ponownie zapisz");
}

}  // namespace
}  // namespace orv::trade::ui
