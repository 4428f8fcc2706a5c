// A company that keeps the tax book posts its documents by business events:
// the tax book switched on in the settings, a new invoice offers the
// factory events in "Opis zdarzenia"; the event typed in part is found by
// its name; "<Edytuj zdarzenia>" lays the event editor over the editor,
// where a column added to the VAT sales register takes half the net amount
// of the chosen event; the invoice saved keeps the event, the month keeps
// its trees and events, and the buyer proposes the event on the next
// invoice.  The event removed, the invoice keeps a copy of it and still
// shows its name; after a restart the month reads back the same.  An
// export invoice shows its SAD fields, an order its invoice number, and a
// purchase is found in the list by its event's name.

#include "app/modules/modules.h"
#include "app/session/session.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/lists/vst_list_box.h"
#include "controls/search/search_memo.h"
#include "controls/text/qt_text.h"
#include "finance/ledger/ui/column_frame.h"
#include "finance/ledger/ui/event_columns_frame.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "store/ref_ini.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/frames/cost_frame.h"
#include "util/dates/date_time.h"
#include "util/dates/month_keys.h"
#include "util/records/packed_record.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;

class LedgerEventsRoad : public RoadTest {
protected:
    LedgerEventsRoad()
    {
        // The installation has the tax book and the trade modules.
        app::WriteSelectedModules(app::ParseModuleSelection("m0,m2,m3,m4,m6,m7,m11,m13"));
    }
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }
};

controls::TMyComboBox* EventField(trade::ui::TDocumentEditor& editor)
{
    return editor.findChild<controls::TMyComboBox*>("cbZdarzenie");
}

// "Anuluj" of the editor.
void CancelEditor(trade::ui::TDocumentEditor& editor)
{
    QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyAnuluj"), Qt::LeftButton);
}

std::string Shown(controls::TMyComboBox* field) { return field ? field->Text() : std::string("<no field>"); }

// Types into the event field and leaves it; the field settles its event
// after its short delay.
void TypeEvent(trade::ui::TDocumentEditor& editor, const char* text)
{
    controls::TMyComboBox* field = EventField(editor);
    ASSERT_TRUE(field);
    field->setFocus();
    field->lineEdit()->selectAll();
    TypeText(field->lineEdit(), QString::fromUtf8(text));
    QTest::keyClick(field, Qt::Key_Tab);
    QTest::qWait(400);
    Settle();
}

// The choice of the field picked as the user picks it from its list.
void ChooseEvent(trade::ui::TDocumentEditor& editor, const std::string& choice)
{
    controls::TMyComboBox* field = EventField(editor);
    ASSERT_TRUE(field);
    const int index = field->Items().IndexOf(choice);
    ASSERT_GE(index, 0) << platform::Win1250ToUtf8(choice);
    field->setFocus();
    field->setCurrentIndex(index);
    emit field->activated(index);
    Settle();
}

// The event editor laid over the editor page; null when none is.
finance::ui::TZdarzKolFrame* EventEditor(orv::shell::MainWindow& window)
{
    for (auto* frame : window.findChildren<finance::ui::TZdarzKolFrame*>())
        if (frame->isVisible())
            return frame;
    return nullptr;
}

QAction* ActionNamed(QMenu* menu, const std::string& text)
{
    for (QAction* action : menu->actions())
        if (action->text().remove('&') == controls::ToQString(text))
            return action;
    ADD_FAILURE() << "no action " << platform::Win1250ToUtf8(text);
    return nullptr;
}

// The month's ledger values as stored ("skarb" of the month section).
std::map<std::string, std::string> MonthValues(app::Session& session, const std::string& month)
{
    std::map<std::string, std::string> values;
    for (const char* key : {"200", "201", "202", "zdarz", "zdarzost"})
        values[key] = session.Skarb().ReadString(month, key, "");
    return values;
}

TEST_F(LedgerEventsRoad, TheInvoiceTakesTheEventEditedOverItAndKeepsItsNameAfterTheEventGoes)
{
    std::string key;
    std::string month;
    std::map<std::string, std::string> stored;
    std::string copy;
    {
        std::unique_ptr<orv::shell::Program> program = StartAndShow();
        ASSERT_TRUE(program);
        app::Session& session = program->GetSession();
        orv::shell::MainWindow& window = program->Window();
        SwitchLedgerSectionOn(window, answers, "cxKsiazka");
        ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));

        // 1. A new invoice offers the factory events, the sale of goods
        // proposed.
        key = StartNewInvoice(window, answers);
        ASSERT_FALSE(key.empty()) << SeenWindows(answers);
        month = util::MonthKeyOf(key);
        trade::ui::TDocumentEditor& editor = *ShownEditor(window);
        controls::TMyComboBox* field = EventField(editor);
        ASSERT_TRUE(field);
        ASSERT_TRUE(field->isVisible()) << "the tax book is on: the invoice shows its event";
        const util::TStringList choices = field->Items();
        ASSERT_GE(choices.Count(), 3);
        EXPECT_EQ(choices[0], "Brak zdarzenia");
        EXPECT_EQ(choices[choices.Count() - 1], "<Edytuj zdarzenia>");
        EXPECT_GE(choices.IndexOf("Sprzedaż towarów"_w), 0);
        EXPECT_GE(choices.IndexOf("Pozostałe przychody"_w), 0);
        EXPECT_EQ(Shown(field), "Sprzedaż towarów"_w);
        orv::test::TypeCompany(&editor, QString::fromUtf8("Hurtownia Beta"));
        TypeHeaderFields(editor);
        TypeLine(editor, {"Deska sosnowa", "szt.", "16.10.10", "23 %", "2", "25,00"});

        // A part of a name finds the first event that holds it.
        TypeEvent(editor, "pozostałe");
        EXPECT_EQ(Shown(field), "Pozostałe przychody"_w);

        // 2. "<Edytuj zdarzenia>": the editor lies over the document.
        ChooseEvent(editor, "<Edytuj zdarzenia>");
        finance::ui::TZdarzKolFrame* events = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (events = EventEditor(window)) != nullptr; }, 5000));
        EXPECT_TRUE(window.EventEditorOpen());
        auto* sales = events->findChild<finance::ui::TKolFrame*>("frKol201");
        ASSERT_TRUE(sales);
        // A column added after the register's last one, a value column.
        QTreeView* tree = sales->TreeView();
        tree->setFocus();
        const QModelIndex last = tree->model()->index(tree->model()->rowCount() - 1, 0);
        tree->setCurrentIndex(last);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(last).center());
        Settle();
        QTest::mouseClick(events->findChild<QPushButton*>("btnDodaj"), Qt::LeftButton);
        auto* addMenu = events->findChild<QMenu*>("pmDodaj");
        ASSERT_TRUE(QTest::qWaitFor([&] { return addMenu->isVisible(); }, 5000));
        addMenu->actions().first()->trigger();
        addMenu->hide();
        Settle();
        TypeOver(events->findChild<QLineEdit*>("edNazwa"), QString::fromUtf8("Połowa netto"));
        auto* type = events->findChild<QComboBox*>("cbRodzaj");
        ASSERT_TRUE(type);
        type->setCurrentIndex(type->findText(QString::fromUtf8("<Wartość>")));
        Settle();
        // Its name clicked: the posting menu; "Netto", then half of it.
        const QModelIndex made = tree->currentIndex();
        ASSERT_EQ(made.data().toString(), QString::fromUtf8("Połowa netto"));
        auto* postings = sales->findChild<QMenu*>("pmKwota");
        const auto openPostings = [&] {
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(made).topLeft() + QPoint(8, 4));
            return QTest::qWaitFor([&] { return postings->isVisible(); }, 5000);
        };
        ASSERT_TRUE(openPostings());
        ActionNamed(postings, "Netto")->trigger();
        postings->hide();
        answers.Then(
            [](QWidget* question) {
                auto* value = question->findChild<QLineEdit*>();
                ASSERT_TRUE(value);
                value->selectAll();
                QTest::keyClicks(value, "50");
                ClickButton(question, "OK");
            },
            "the percent of the amount");
        ASSERT_TRUE(openPostings());
        postings->findChild<QMenu*>("pmUstawienia")->actions().first()->trigger();
        postings->hide();
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed(); }, 5000)) << SeenWindows(answers);
        // OK gives the page back to the invoice with the chosen event.
        QTest::mouseClick(events->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return EventEditor(window) == nullptr && editor.isVisible(); }, 5000));
        EXPECT_EQ(Shown(field), "Pozostałe przychody"_w);

        answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the print offer");
        QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed() && !ShownEditor(window); }, 20000))
            << SeenWindows(answers);

        // 3. The invoice keeps its event (the month keeps its tree and the
        // posting: see after the restart).
        EXPECT_EQ(session.Faktury().ReadString(key, "Zdarz", ""), "PP");
        EXPECT_EQ(session.Adresy().ReadString("Hurtownia Beta", "Zdarz1", "<none>"), "PP");
        EXPECT_EQ(session.Ovconfig().ReadString("ostatnie", "Zdarz1", "<none>"), "PP");
        // Reopened, it shows the event it was saved with.
        trade::ui::TDocumentEditor* reopened = OpenListedEntry(window, key);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(Shown(EventField(*reopened)), "Pozostałe przychody"_w);
        CancelEditor(*reopened);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000)) << SeenWindows(answers);

        // The next invoice, its event cleared, takes the buyer's event with
        // the buyer.
        ASSERT_FALSE(StartNewInvoice(window, answers).empty()) << SeenWindows(answers);
        trade::ui::TDocumentEditor& next = *ShownEditor(window);
        ChooseEvent(next, "Brak zdarzenia");
        QTest::keyClick(EventField(next), Qt::Key_Tab);
        QTest::qWait(400);
        Settle();
        ASSERT_EQ(Shown(EventField(next)), "Brak zdarzenia");
        orv::test::TypeCompany(&next, QString::fromUtf8("Hurtownia Beta"));
        EXPECT_EQ(Shown(EventField(next)), "Pozostałe przychody"_w);

        // 4. The event removed in the event editor: the saved invoice gets
        // its copy.
        ChooseEvent(next, "<Edytuj zdarzenia>");
        ASSERT_TRUE(QTest::qWaitFor([&] { return (events = EventEditor(window)) != nullptr; }, 5000));
        auto* list = events->findChild<QTreeWidget*>("lvZdarzenia");
        ASSERT_TRUE(list);
        const QList<QTreeWidgetItem*> found =
            list->findItems(QString::fromUtf8("Pozostałe przychody"), Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.first());
        Settle();
        answers.Then([](QWidget* question) { ClickButton(question, "Tak"); }, "the removal of the event");
        QTest::mouseClick(events->findChild<QPushButton*>("btnUsunZdarzenie"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed(); }, 5000)) << SeenWindows(answers);
        QTest::mouseClick(events->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return EventEditor(window) == nullptr; }, 5000));
        answers.Then([](QWidget* question) { ClickButton(question, "Nie"); }, "the save of the new invoice");
        CancelEditor(next);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000)) << SeenWindows(answers);

        // Opening an entry waits for the removal: the invoice shows the
        // name from its copy.
        reopened = OpenListedEntry(window, key);
        ASSERT_TRUE(reopened);
        copy = session.Faktury().ReadString(key, "ZdarzK", "");
        EXPECT_NE(copy.find("Pozostałe przychody"_w), std::string::npos) << platform::Win1250ToUtf8(copy);
        EXPECT_EQ(Shown(EventField(*reopened)), "Pozostałe przychody"_w);
        EXPECT_EQ(session.Skarb().ReadString(month, "zdarz", "").find("PP\x95"), std::string::npos);
        CancelEditor(*reopened);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000)) << SeenWindows(answers);

        // 6. The program closed as the user closes it.
        EXPECT_TRUE(window.close());
    }
    // The month as the exit stored it: the new column in the VAT sales
    // register's tree, the event gone from the events; read back the same
    // after a restart.
    std::unique_ptr<orv::shell::Program> again = StartAndShow();
    ASSERT_TRUE(again);
    stored = MonthValues(again->GetSession(), month);
    const std::string& tree201 = stored["201"];
    const std::size_t column = tree201.find("\" n=\"Połowa netto\""_w);
    ASSERT_NE(column, std::string::npos) << tree201;
    const std::size_t id = tree201.rfind("i=\"", column) + 3;
    const std::string madeId = tree201.substr(id, column - id);
    // The invoice's copy of the removed event holds the posting made in
    // the editor: the VAT sales register, the new column, the net amount
    // (0) at 50 % packed.
    const std::string halfNet = "201\x9A" + madeId +
                                "\x9A"
                                "0\x9A" +
                                util::CurrToPacked(Currency::FromUnits(50));
    EXPECT_NE(copy.find(halfNet), std::string::npos) << platform::Win1250ToUtf8(copy) << " / " << madeId;
    EXPECT_EQ(stored["zdarz"].find("PP\x95"), std::string::npos);
    EXPECT_NE(stored["zdarz"].find("ST\x95"), std::string::npos);
    // Opened again, the invoice shows its event from its copy; the month
    // loaded and saved again by the next close stays as it was.
    ASSERT_TRUE(again->Window().GoToSection(SectionCode::kSalesInvoice));
    trade::ui::TDocumentEditor* reopened = OpenListedEntry(again->Window(), key);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(Shown(EventField(*reopened)), "Pozostałe przychody"_w);
    CancelEditor(*reopened);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(again->Window()); }, 20000)) << SeenWindows(answers);
    EXPECT_TRUE(again->Window().close());
    again.reset();
    std::unique_ptr<orv::shell::Program> third = StartAndShow();
    ASSERT_TRUE(third);
    EXPECT_EQ(MonthValues(third->GetSession(), month), stored);
}

TEST_F(LedgerEventsRoad, TheExportOrderAndPurchaseShowTheirLedgerFieldsAndThePurchaseIsFoundByItsEvent)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    SwitchLedgerSectionOn(window, answers, "cxVAT");

    // An export invoice shows its SAD number, date and rate.
    ASSERT_TRUE(window.GoToSection(SectionCode::kExportInvoice));
    ASSERT_FALSE(StartNewInvoice(window, answers).empty()) << SeenWindows(answers);
    trade::ui::TDocumentEditor* editor = ShownEditor(window);
    for (const char* name : {"cbSADNr", "edSADData", "edSADKurs", "cbZdarzenie"}) {
        auto* shown = editor->findChild<QWidget*>(name);
        ASSERT_TRUE(shown) << name;
        EXPECT_TRUE(shown->isVisible()) << name;
    }
    CancelEditor(*editor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000)) << SeenWindows(answers);

    // An order shows the supplier's invoice number and its date.
    ASSERT_TRUE(window.GoToSection(SectionCode::kOrder));
    ASSERT_FALSE(StartNewInvoice(window, answers).empty()) << SeenWindows(answers);
    editor = ShownEditor(window);
    for (const char* name : {"cbFaktura", "edDataFaktury"}) {
        auto* shown = editor->findChild<QWidget*>(name);
        ASSERT_TRUE(shown) << name;
        EXPECT_TRUE(shown->isVisible()) << name;
    }
    CancelEditor(*editor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000)) << SeenWindows(answers);

    // A purchase is found in the list by its event's name.
    ASSERT_TRUE(window.GoToSection(SectionCode::kPurchase));
    answers.Then(
        [](QWidget* number) {
            if (auto* field = number->findChild<QPlainTextEdit*>())
                TypeOver(field, QString::fromUtf8("FV 7/12"));
            auto* ok = number->findChild<QPushButton*>("BtnOk");
            const bool mayConfirm = ok && QTest::qWaitFor([ok] { return ok->isEnabled(); }, 5000);
            EXPECT_TRUE(mayConfirm) << "the typed number is refused";
            ClickButton(number, mayConfirm ? "OK" : "Anuluj");
        },
        "the number of the new purchase");
    PressInWindow(window, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShownEditor(window) != nullptr; }, 20000)) << SeenWindows(answers);
    editor = ShownEditor(window);
    window.activateWindow();
    const std::string purchase = editor->Key();
    // A purchase takes its supplier's event; a new supplier has none: the
    // event is typed in part.
    orv::test::TypeCompany(editor, QString::fromUtf8("Stacja Paliw Orzeł"));
    EXPECT_EQ(Shown(EventField(*editor)), "Brak zdarzenia");
    TypeEvent(*editor, "zakup tow");
    EXPECT_EQ(Shown(EventField(*editor)), "Zakup towarów handlowych i materiałów"_w);
    auto& values = *editor->findChild<trade::ui::TKosztFrame*>();
    TypeOver(values.edNetto(0), QString::fromUtf8("100,00"));
    QTest::keyClick(values.edNetto(0), Qt::Key_Tab);
    QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShownEditor(window); }, 20000)) << SeenWindows(answers);
    EXPECT_EQ(program->GetSession().GetKindStore(SectionCode::kPurchase)->ReadString(purchase, "Zdarz", ""), "ZT");

    SwitchSearchOn(window, answers);
    auto* search = window.findChild<controls::TSzukaczMemo*>("cbSzukacz");
    ASSERT_TRUE(search);
    search->GetMemo()->setFocus();
    TypeText(search->GetMemo(), QString::fromUtf8("handlowych i mat"));
    Settle();
    ASSERT_EQ(window.EntryKeys(), std::vector<std::string>{purchase});
}

}  // namespace
}  // namespace orv::test
