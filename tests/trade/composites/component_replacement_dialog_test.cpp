/*
 * Drives the component replacement dialog with real mouse clicks and checks the answer it gives.
 * Each case sets the state of the boxes offered, the boxes to click and the closing button, and
 * compares the four fields of the answer. The answer is read after the window has closed, with the
 * result of exec() passed in.
 */
#include "trade/composites/ui/component_replacement_dialog.h"

#include "controls/buttons/my_check_box.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace orv::trade::ui {
namespace {

// The boxes as offered, the user's clicks, and how the window closes.
TEST(ComponentReplacementDialog, TheAnswerIsTheEnabledBoxesAndTheButton)
{
    // The defaults describe a dialog confirmed with OK and no other click, so a case names just
    // what differs from that.
    struct Case {
        const char* What = "";
        ReplacementQuestion Question{};
        bool ClickRecipient = false;
        bool ClickFolder = false;
        bool ClickDontShow = false;
        const char* Button = "btnOK";
        ReplacementAnswer Expected{};
    } const cases[] = {
        {.What = "a box offered checked but disabled answers no",
         .Question = {.RecipientEnabled = false, .RecipientChecked = true, .FolderEnabled = true},
         .ClickFolder = true,
         .Expected = {.Ok = true, .ForRecipient = false, .ForFolder = true}},
        {.What = "the remembered choice unchecked by the user, the dialog switched off",
         .Question = {.RecipientEnabled = true, .RecipientChecked = true},
         .ClickRecipient = true,
         .ClickDontShow = true,
         .Expected = {.Ok = true, .ForRecipient = false, .DontShowAgain = true}},
        {.What = "Anuluj",
         .Question = {.RecipientEnabled = true, .RecipientChecked = true, .FolderEnabled = true},
         .Button = "btnAnuluj",
         .Expected = {.Ok = false, .ForRecipient = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TZmianaSkladnika dialog(c.Question);
        EXPECT_EQ(dialog.cxOdb()->isEnabled(), c.Question.RecipientEnabled);
        EXPECT_EQ(dialog.cxFold()->isEnabled(), c.Question.FolderEnabled);
        // exec() does not return until the dialog closes, so the clicks are queued beforehand and
        // run once its event loop starts.
        QTimer::singleShot(0, &dialog, [&] {
            if (c.ClickRecipient)
                QTest::mouseClick(dialog.cxOdb(), Qt::LeftButton);
            if (c.ClickFolder)
                QTest::mouseClick(dialog.cxFold(), Qt::LeftButton);
            if (c.ClickDontShow)
                QTest::mouseClick(dialog.cxNiePokazuj(), Qt::LeftButton);
            // The closing button is found by its object name, so renaming it in the dialog breaks
            // this lookup.
            QTest::mouseClick(dialog.findChild<QPushButton*>(c.Button), Qt::LeftButton);
        });
        const bool ok = dialog.exec() == QDialog::Accepted;
        // Cancel clears Ok but leaves the box states in the answer, as the "Anuluj" case expects,
        // so a caller has to look at Ok first.
        const ReplacementAnswer answer = dialog.Answer(ok);
        EXPECT_EQ(answer.Ok, c.Expected.Ok);
        EXPECT_EQ(answer.ForRecipient, c.Expected.ForRecipient);
        EXPECT_EQ(answer.ForFolder, c.Expected.ForFolder);
        EXPECT_EQ(answer.DontShowAgain, c.Expected.DontShowAgain);
    }
}

}  // namespace
}  // namespace orv::trade::ui
