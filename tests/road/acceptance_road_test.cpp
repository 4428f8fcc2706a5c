// A seller who delivers first and invoices later: two delivery notes typed
// for one buyer, the second accepted with both ticked into one invoice,
// which holds their goods as one position and takes the stock once; the
// invoice deleted, both notes can be accepted again and keep their stock.

#include "app/session/session.h"
#include "controls/lists/vst_check_list_box.h"
#include "controls/lists/vst_list_box.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/stock/delivery_list.h"
#include "trade/stock/used_deliveries.h"
#include "util/dates/month_keys.h"

#include "../output/print/pdf_tools.h"
#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;

class AcceptanceRoad : public RoadTest {
protected:
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }

    // The goods' stock over its deliveries as its record keeps them.
    static Currency Stock(app::Session& session, const std::string& name)
    {
        trade::TDostawyLista lots;
        lots.SetAsString(session.Towary().ReadString(name, "dost", ""));
        return lots.GetStock(-1);
    }

    // A new delivery note of chairs for the wholesaler, saved with
    // Ctrl+Enter and its printout declined; its key ("" when it failed).
    std::string SaveNote(orv::shell::MainWindow& window, const char* quantity)
    {
        const std::string key = StartNewInvoice(window, answers);
        trade::ui::TDocumentEditor* editor = ShownEditor(window);
        if (key.empty() || !editor) {
            ADD_FAILURE() << "no new delivery note";
            return {};
        }
        orv::test::TypeCompany(editor, QString::fromUtf8("Hurtownia Beta"));
        TypeHeaderFields(*editor);
        TypeLine(*editor, {"Krzesło", "szt.", "", "23 %", quantity, "100,00"});
        answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the printout offered after the save");
        PressInWindow(window, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed() && !ShownEditor(window); }, 20000));
        return key;
    }

    // The entry list's row of the key chosen.
    static void ChooseRow(orv::shell::MainWindow& window, const std::string& key)
    {
        const std::vector<std::string>& keys = window.EntryKeys();
        const auto row = std::find(keys.begin(), keys.end(), key);
        ASSERT_NE(row, keys.end()) << "the list does not name " << key;
        window.SelectEntry(static_cast<int>(row - keys.begin()));
        window.findChild<controls::TVSTListBox*>("ListBox")->setFocus();
    }
};

TEST_F(AcceptanceRoad, TwoDeliveryNotesBecomeOneInvoiceThatTakesTheirStockOnce)
{
    ORV_REQUIRE_POPPLER();
    const std::string chair = "Krzesło"_w;
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    orv::shell::MainWindow& window = program->Window();

    // "Nowy towar" asks the stock of the new name: 10.
    answers.Always("NowyTowar", [](QWidget* question) {
        auto* value = question->findChild<QLineEdit*>();
        ASSERT_TRUE(value);
        value->selectAll();
        QTest::keyClicks(value, "10");
        ClickButton(question, "OK");
    });
    ASSERT_TRUE(window.GoToSection(SectionCode::kDeliveryNote));
    const std::string first = SaveNote(window, "2");
    const std::string second = SaveNote(window, "3");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    store::TBiggerIniFile& notes = *session.GetKindStore(SectionCode::kDeliveryNote);
    ASSERT_TRUE(notes.SectionExists(first));
    ASSERT_TRUE(notes.SectionExists(second));
    // Both notes took their chairs out of the stock.
    const Currency noted = Stock(session, chair);
    EXPECT_EQ(noted, Currency::FromUnits(5));

    // The second note opened and accepted; the window offers both notes,
    // ticked.
    trade::ui::TDocumentEditor* editor = OpenListedEntry(window, second);
    ASSERT_TRUE(editor);
    auto* accept = editor->findChild<QPushButton*>("btnAkceptuj");
    ASSERT_TRUE(accept);
    ASSERT_TRUE(accept->isVisible());
    answers.Then(
        [](QWidget* acceptance) {
            auto* sources = acceptance->findChild<controls::TVSTCheckListBox*>("lxZrodla");
            ASSERT_TRUE(sources);
            EXPECT_TRUE(sources->isVisible());
            EXPECT_EQ(sources->CheckedCount(), 2);
            ClickButton(acceptance, "OK");
        },
        "the acceptance window");
    // The notes name no transport nor issuer, which the invoice asks for:
    // the user goes on.
    answers.Then([](QWidget* question) { ClickButton(question, "Tak"); }, "the invoice's missing header fields");
    QTest::mouseClick(accept, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return answers.AllUsed() && ShownEditor(window) &&
                   ShownEditor(window)->Kind() == SectionCode::kSalesInvoice;
        },
        20000));
    const std::string invoice = ShownEditor(window)->Key();
    // The invoices' section is current, the new invoice on its list.
    EXPECT_EQ(session.CurrentSection(), SectionCode::kSalesInvoice);
    EXPECT_NE(std::find(window.EntryKeys().begin(), window.EntryKeys().end(), invoice), window.EntryKeys().end());

    // The invoice: the buyer of the notes, their chairs as one position of
    // five, saved.
    ASSERT_TRUE(session.Faktury().SectionExists(invoice));
    EXPECT_EQ(session.Faktury().ReadString(invoice, "Odbior", ""), "Hurtownia Beta");
    EXPECT_EQ(session.Faktpoz().ReadString(invoice, "naz", ""), chair);
    EXPECT_EQ(trade::ReadPositionQuantities(session.Faktpoz().ReadString(invoice, "uz", "")),
              std::vector<Currency>{Currency::FromUnits(5)});
    // Both notes know the invoice made from them.
    EXPECT_EQ(notes.ReadString(first, "Wyn", ""), "01;");
    EXPECT_EQ(notes.ReadString(second, "Wyn", ""), "01;");
    // The notes gave their stock back and the invoice took it: once.
    EXPECT_EQ(Stock(session, chair), noted);

    // The invoice printed with its sources listed: the remarks name both
    // notes after the kind's heading.
    session.Ovconfig().WriteBool("inne", "drukzrodlo", true);
    answers.Then([](QWidget* question) { ClickButton(question, "Tak"); }, "the invoice's missing header fields");
    const std::filesystem::path pdf = ConfirmSavingPdf(window, answers, home.Path() / "faktura z dowodów");
    ASSERT_FALSE(pdf.empty()) << SeenWindows(answers);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); })) << SeenWindows(answers);
    const std::string printed = std::regex_replace(PdfText(pdf), std::regex(R"(\s+)"), " ");
    const std::string sources = "Dowód dostawy nr " + util::StripMonthKey(first) + ", " + util::StripMonthKey(second);
    EXPECT_NE(printed.find(sources), std::string::npos) << sources << "\n" << printed;

    // The invoice opened from its section's list, its row chosen and
    // deleted with Ctrl+Delete.
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    ASSERT_TRUE(OpenListedEntry(window, invoice));
    ASSERT_NO_FATAL_FAILURE(ChooseRow(window, invoice));
    answers.Then([](QWidget* question) { ClickButton(question, "Tak"); }, "the question of the deletion");
    auto* remove = window.findChild<QAction*>("aDelete");
    ASSERT_TRUE(remove);
    ASSERT_TRUE(remove->isEnabled());
    PressInWindow(window, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed() && !session.Faktury().SectionExists(invoice); }, 20000));

    // The notes have their stock again and can be accepted again.
    EXPECT_EQ(Stock(session, chair), noted);
    EXPECT_FALSE(notes.ValueExists(first, "Wyn"));
    EXPECT_FALSE(notes.ValueExists(second, "Wyn"));
    ASSERT_TRUE(window.GoToSection(SectionCode::kDeliveryNote));
    editor = OpenListedEntry(window, first);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->AcceptCaption(), "Akceptuj");
}

}  // namespace
}  // namespace orv::test
