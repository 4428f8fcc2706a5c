// The user's road through the remembered entries of the text fields and the
// search of the entry list: two invoices are written (the second saved with
// the main window's "Zapisz edytowany element"), and the payment method
// typed in the first is offered again in the second; the search is
// switched on in the settings, finds one invoice by a word of its goods, is
// saved under a name in the criteria editor and comes back, with the
// remembered entries, when the program starts anew.

#include "app/session/session.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/lists/vst_list_box.h"
#include "controls/memos/memo2.h"
#include "controls/search/search_memo.h"
#include "controls/text/qt_text.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/positions/ui/positions_frame.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

namespace orv::test {
namespace {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The rows of the entry list as the user reads them.
QStringList Rows(orv::shell::MainWindow& window)
{
    QStringList rows;
    for (const std::string& row : window.EntryRowTexts())
        rows << controls::ToQString(row);
    return rows;
}

// A click on the row of the go-to list that starts with the caption.
void ClickSection(orv::shell::MainWindow& window, const QString& caption)
{
    auto* list = window.findChild<controls::TVSTListBox*>("lxPrzejdzDo");
    ASSERT_NE(list, nullptr);
    for (int row = 0; row < list->GetCount(); ++row) {
        if (!controls::ToQString(list->Items()[row]).startsWith(caption))
            continue;
        list->scrollTo(list->GetNode(row));
        const QRect place = list->visualRect(list->GetNode(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
        return;
    }
    std::string all;
    for (int row = 0; row < list->GetCount(); ++row)
        all += list->Items()[row] + "|";
    FAIL() << "no section " << caption.toStdString() << " in " << all;
}

// Types into a field and leaves it with Tab.
void Type(QWidget* field, const QString& text)
{
    field->setFocus();
    TypeText(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
    Settle();
}

// Types a position into the entry panel of the editor and adds it.
void TypePosition(QWidget& editor, const char* name, const char* quantity, const char* price)
{
    // The positions' name field (the company block has one of its own).
    auto* positions = editor.findChild<trade::ui::TPozycje*>();
    ASSERT_NE(positions, nullptr);
    QWidget* goods = positions->cbNazwa();
    goods->setFocus();
    TypeText(goods, QString::fromUtf8(name));
    for (const auto& [field, text] : {std::pair{"edIlosc", quantity}, {"edSprzedaz", price}}) {
        QWidget* amount = editor.findChild<QWidget*>(field);
        ASSERT_NE(amount, nullptr);
        amount->setFocus();
        QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(amount, text);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // A new goods name asked "Nowy towar": the window under it is active
    // again, as the desktop makes it.
    editor.window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(editor.window()));
    Settle();
}

class SearchRoad : public RoadTest {
protected:
    // The number window of a new invoice, confirmed as proposed.
    void ConfirmNumber()
    {
        answers.Then([](QWidget* window) { ClickButton(window, "OK"); }, "the new invoice's number");
    }
    // Ctrl+Enter in the editor, or the main window's "Zapisz edytowany
    // element": the warnings about the fields left empty are answered "Tak",
    // the printout offered is not wanted.
    void Confirm(QWidget* editor, QAction* save = nullptr)
    {
        const QPointer<QWidget> open(editor);
        answers.Then([](QWidget* warning) { ClickButton(warning, "Tak"); }, "the empty fields' warning");
        answers.Then([](QWidget* question) { ClickButton(question, "Nie"); }, "the printouts offered");
        if (save) {
            ASSERT_TRUE(save->isEnabled());
            save->trigger();
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        }
        EXPECT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); })) << ::testing::PrintToString(answers.Seen());
        // Saved without a printout, the editor closes.
        EXPECT_TRUE(QTest::qWaitFor([&open] { return !open || !open->isVisible(); }));
        Settle();
    }
    // "Utwórz nową fakturę" in the invoices section; the editor of the new
    // invoice.
    QWidget* NewInvoice(orv::shell::MainWindow& window)
    {
        ConfirmNumber();
        QTest::mouseClick(window.findChild<QAbstractButton*>("btnNew"), Qt::LeftButton);
        QWidget* editor = nullptr;
        // The editor is laid on the main window's documents page.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            editor = window.findChild<QWidget*>("DocumentEditor");
            return editor && editor->isVisible();
        }));
        return editor;
    }
};

// The line of a key in the remembered entries' file, as stored.
std::string StoredLine(const std::string& file, const std::string& key)
{
    const size_t start = file.find("\r\n" + key + "=");
    if (start == std::string::npos)
        return {};
    const size_t end = file.find("\r\n", start + 2);
    return file.substr(start + 2, end == std::string::npos ? std::string::npos : end - start - 2);
}

TEST_F(SearchRoad, TheUserFindsAnInvoiceBySearchSavesTheSearchAndSeesATypedPaymentMethodOfferedAgain)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow* window = &program->Window();
    const fs::path memFile = window->GetSession().Folders().Data / "mem.lst";
    ClickSection(*window, "Faktura");
    ASSERT_EQ(window->GetSession().CurrentSection(), model::SectionCode::kSalesInvoice);

    // The first invoice: coffee for a wholesaler, paid "przelewem 21 dni".
    QWidget* editor = NewInvoice(*window);
    ASSERT_NE(editor, nullptr);
    orv::test::TypeCompany(editor, "Hurtownia Mokka");
    auto* payment = editor->findChild<controls::TMemo2*>("cbSposobZaplaty");
    ASSERT_NE(payment, nullptr);
    payment->setFocus();
    payment->selectAll();
    Type(payment, "przelewem 21 dni");
    TypePosition(*editor, "Kawa ziarnista", "2", "30");
    Confirm(editor);

    // The second invoice: its payment field offers what was typed before,
    // first, and completes it from a few letters.
    editor = NewInvoice(*window);
    ASSERT_NE(editor, nullptr);
    orv::test::TypeCompany(editor, "Biuro Rachunkowe");
    payment = editor->findChild<controls::TMemo2*>("cbSposobZaplaty");
    payment->setFocus();
    ASSERT_GT(payment->Items().Count(), 0);
    EXPECT_EQ(payment->Items()[0], "przelewem 21 dni");
    payment->selectAll();
    QTest::keyClicks(payment, "prz");
    Settle();
    EXPECT_EQ(payment->Text(), "przelewem 21 dni");
    QTest::keyClick(payment, Qt::Key_Tab);
    TypePosition(*editor, "Papier ksero", "5", "20");
    Confirm(editor, window->findChild<QAction*>("aSave"));
    ASSERT_EQ(window->EntryKeys().size(), 2u);

    // The search is off on a new machine: the user switches it on.
    SwitchSearchOn(*window, answers);
    ASSERT_TRUE(answers.AllUsed());
    auto* field = window->findChild<controls::TSzukaczMemo*>("cbSzukacz");
    ASSERT_NE(field, nullptr);
    ASSERT_FALSE(field->isHidden());

    // A word of the coffee invoice's goods finds it alone.
    field->GetMemo()->setFocus();
    TypeText(field->GetMemo(), "kawa");
    Settle();
    const QStringList coffee = Rows(*window);
    ASSERT_EQ(coffee.size(), 1) << coffee.join('|').toStdString();
    EXPECT_TRUE(coffee[0].endsWith("Hurtownia Mokka")) << coffee[0].toStdString();

    // The search saved under a name in the criteria editor, chosen from the
    // field's list.
    answers.Then(
        [](QWidget* criteria) {
            ClickButton(criteria, "Dodaj");
            auto* name = criteria->findChild<controls::TPullMemo3*>("cbNazwa");
            auto* words = criteria->findChild<controls::TPullMemo3*>("cbSzukaj");
            if (!name || !words) {
                ADD_FAILURE() << "no name or words field";
                criteria->close();
                return;
            }
            Type(name->GetMemo(), "Kawowe");
            Type(words->GetMemo(), "kawa");
            ClickButton(criteria, "OK");
        },
        "the criteria editor");
    field->SetText(std::string(controls::TSzukaczMemo::kEditItem));
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); })) << ::testing::PrintToString(answers.Seen());
    Settle();
    EXPECT_EQ(field->GetText(), "Kawowe");
    EXPECT_EQ(Rows(*window), coffee);

    // The next start shows the search as it was left, and the saved one
    // among the field's choices.
    program.reset();
    const std::string remembered = FileBytes(memFile);
    EXPECT_EQ(remembered.rfind("[Mem]\r\n", 0), 0u) << remembered;
    EXPECT_EQ(StoredLine(remembered, "sposzapl"), "sposzapl=przelewem 21 dni\x95got\xF3wk\xB9\x95"
                                                  "akredytyw\xB9\x95"
                                                  "czekiem\x95kart\xB9 kredytow\xB9\x95"
                                                  "kart\xB9 p\xB3"
                                                  "atnicz\xB9\x95przelewem\x95wekslem");
    EXPECT_EQ(StoredLine(remembered, "sznaz"), "sznaz=Kawowe");
    // The words field writes its first letter in capitals.
    EXPECT_EQ(StoredLine(remembered, "szszu"), "szszu=Kawa");

    program = StartProgram();
    ASSERT_TRUE(program);
    program->Show();
    window = &program->Window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ClickSection(*window, "Faktura");
    field = window->findChild<controls::TSzukaczMemo*>("cbSzukacz");
    EXPECT_EQ(field->GetText(), "Kawowe");
    EXPECT_EQ(Rows(*window), coffee);
    field->RefreshItems();
    EXPECT_GE(field->GetItems().IndexOf("Kawowe"), 0);
    EXPECT_TRUE(answers.AllUsed());
}

}  // namespace
}  // namespace orv::test
