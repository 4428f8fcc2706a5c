/*
 * Types a one-position invoice, saves it from the keyboard while declining the printout, and
 * returns its key for later steps.
 */
#include "saved_invoice_steps.h"

#include "shell/main_window/main_window.h"
#include "trade/editor/ui/document_editor.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QTest>

#include <gtest/gtest.h>

namespace orv::test {

std::string SaveTypedInvoice(orv::shell::MainWindow& window, ModalAnswers& answers, const char* goods)
{
    const std::string key = StartNewInvoice(window, answers);
    EXPECT_FALSE(key.empty());
    // EXPECT_FALSE does not stop the function, so this return keeps the missing editor from being
    // dereferenced below.
    if (key.empty())
        return key;
    trade::ui::TDocumentEditor& typed = *ShownEditor(window);
    TypeCompany(&typed, QString::fromUtf8("Hurtownia Beta"));
    TypeHeaderFields(typed);
    TypeLine(typed, {goods, "szt.", "13.92.21", "23 %", "2", "10,00"});
    // Queued before the key press, since the offer appears during the save.
    answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the printout offered after the save");
    PressInWindow(window, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed() && !ShownEditor(window); }, 20000));
    return key;
}

}  // namespace orv::test
