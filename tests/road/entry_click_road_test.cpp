// A seller goes through the invoices of the month with the mouse and the
// keys: a click on a row opens its invoice (the empty page asks for just
// that), the arrow keys open the next and the previous one while the list
// keeps the cursor, and a changed invoice is asked about first, with its
// own row chosen: "Anuluj" keeps it open there, "Nie" drops the change and
// opens the clicked one.

#include "controls/lists/vst_list_box.h"
#include "controls/memos/memo2.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/frames/header_frame.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"
#include "saved_invoice_steps.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace orv::test {
namespace {

using model::SectionCode;

class EntryClickRoad : public RoadTest {
protected:
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }
};

int RowOf(orv::shell::MainWindow& window, const std::string& key)
{
    const std::vector<std::string>& keys = window.EntryKeys();
    const auto row = std::find(keys.begin(), keys.end(), key);
    return row == keys.end() ? -1 : static_cast<int>(row - keys.begin());
}

// The row of the key clicked once with the mouse (the click gives the
// list the cursor, as the desktop's click does).
void ClickRow(orv::shell::MainWindow& window, const std::string& key)
{
    auto* list = window.findChild<controls::TVSTListBox*>("ListBox");
    const int row = RowOf(window, key);
    ASSERT_TRUE(list && row >= 0) << key;
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    list->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
}

bool Shows(orv::shell::MainWindow& window, const std::string& key)
{
    return QTest::qWaitFor([&] { return ShownEditor(window) && ShownEditor(window)->Key() == key; }, 20000);
}

TEST_F(EntryClickRoad, AClickOnARowOpensItsInvoiceAndTheKeysWalkTheList)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    std::vector<std::string> keys;
    for (const char* goods : {"Worek jutowy", "Sznurek"}) {
        keys.push_back(SaveTypedInvoice(window, answers, goods));
        ASSERT_FALSE(keys.back().empty());
    }
    // The empty page asks for a choice from the list.
    auto* hint = window.findChild<QLabel*>("lbZacheta");
    ASSERT_TRUE(hint && hint->isVisible());
    EXPECT_TRUE(hint->text().contains(QString::fromUtf8("Wybierz z listy fakturę")));

    // One click opens the invoice of the row.
    ClickRow(window, keys[0]);
    ASSERT_TRUE(Shows(window, keys[0])) << "a click opened nothing";
    auto* list = window.findChild<controls::TVSTListBox*>("ListBox");
    EXPECT_EQ(QApplication::focusWidget(), list);

    // Down opens the next invoice, Up the one before; the list keeps the
    // cursor.
    QTest::keyClick(list, RowOf(window, keys[1]) > RowOf(window, keys[0]) ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_TRUE(Shows(window, keys[1])) << "the keys moved the choice but opened nothing";
    EXPECT_EQ(QApplication::focusWidget(), list);

    // A change typed into the open invoice: a click on another row asks
    // about it with the open invoice's row chosen.
    trade::ui::TDocumentEditor* changed = ShownEditor(window);
    TypeOver(changed->Ogolne()->cbUwagi(), QString::fromUtf8("Pilne"));
    ASSERT_TRUE(changed->IsChanged());
    int chosenWhileAsked = -1;
    answers.Then(
        [&](QWidget* question) {
            chosenWhileAsked = list->ItemIndex();
            ClickButton(question, "Anuluj");
        },
        "whether to keep the changes, cancelled");
    ClickRow(window, keys[0]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed(); }, 20000));
    Settle();
    EXPECT_EQ(chosenWhileAsked, RowOf(window, keys[1]));
    EXPECT_EQ(ShownEditor(window), changed);
    EXPECT_TRUE(changed->IsChanged());
    EXPECT_EQ(list->ItemIndex(), RowOf(window, keys[1]));

    // Asked again, "Nie" drops the change and the clicked invoice opens.
    answers.Then([](QWidget* question) { ClickButton(question, "Nie"); }, "whether to keep the changes, dropped");
    ClickRow(window, keys[0]);
    ASSERT_TRUE(Shows(window, keys[0]));
    EXPECT_EQ(list->ItemIndex(), RowOf(window, keys[0]));
    EXPECT_TRUE(answers.AllUsed());
}

// An invoice closed with "Anuluj" keeps its row chosen: a click on that
// row opens it again.
TEST_F(EntryClickRoad, AClickOnTheChosenRowOfAClosedInvoiceOpensItAgain)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    const std::string key = SaveTypedInvoice(window, answers, "Worek jutowy");
    ASSERT_FALSE(key.empty());

    ClickRow(window, key);
    ASSERT_TRUE(Shows(window, key)) << "a click opened nothing";
    QTest::mouseClick(ShownEditor(window)->findChild<QPushButton*>("btnFakturyAnuluj"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000));
    ASSERT_EQ(window.findChild<controls::TVSTListBox*>("ListBox")->ItemIndex(), RowOf(window, key));

    ClickRow(window, key);
    EXPECT_TRUE(Shows(window, key)) << "a click on the chosen row opened nothing";
    EXPECT_TRUE(answers.AllUsed());
}

}  // namespace
}  // namespace orv::test
