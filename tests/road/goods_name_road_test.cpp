// A seller types the goods of an earlier invoice again: the name field of a
// new invoice's position greets its first user with the grey hint
// "Wpisz tutaj nazwę towaru lub usługi", which goes once the first invoice
// is saved; on the next invoice "Ksi" is completed to "Książka" and the
// field's list offers the goods typed before, and the goods chosen there
// fill the price, the unit and the VAT rate of the position.

#include "app/session/session.h"
#include "controls/buttons/speed_buttons.h"
#include "controls/dropdown/pull_memo.h"
#include "controls/dropdown/pull_memo3.h"
#include "controls/dropdown/screen_panel.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/positions/ui/positions_frame.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;

class GoodsNameRoad : public RoadTest {
protected:
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }
    // OK in the editor, the printout declined.
    void SaveWithoutPrinting(orv::shell::MainWindow& window, trade::ui::TDocumentEditor& editor)
    {
        answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the print offer");
        QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&window] { return ShownEditor(window) == nullptr; }, 20000));
    }
    static std::string Utf8(const std::string& text) { return platform::Win1250ToUtf8(text); }
};

TEST_F(GoodsNameRoad, TheNextInvoiceOffersTheGoodsTypedBeforeAndTheirChoiceFillsThePosition)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));

    // The first invoice: the empty name field shows the hint.
    ASSERT_FALSE(StartNewInvoice(window, answers).empty());
    trade::ui::TDocumentEditor* editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->Pozycje()->cbNazwa()->placeholderText().toStdString(), "Wpisz tutaj nazwę towaru lub usługi");
    TypeCompany(editor, "Księgarnia Alfa");
    TypeHeaderFields(*editor);
    TypeLine(*editor, {"Usługa projektowa", "godz", "", "23 %", "12", "150,00"});
    TypeLine(*editor, {"Książka", "szt", "", "5 %", "4", "45,50"});
    SaveWithoutPrinting(window, *editor);
    // The hint is gone for good.
    EXPECT_FALSE(program->GetSession().Parametry().ReadBool("last", "nameprompt", true));

    ASSERT_FALSE(StartNewInvoice(window, answers).empty());
    editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    trade::ui::TPozycje& panel = *editor->Pozycje();
    controls::TPullMemo* name = panel.pnlNazwa()->GetMemo();
    EXPECT_TRUE(name->placeholderText().isEmpty());
    TypeCompany(editor, "Księgarnia Alfa");

    // "Ksi": the field completes the name, and the goods fill the position.
    name->setFocus();
    Settle();
    TypeText(name, "Ksi");
    Settle();
    EXPECT_EQ(Utf8(name->Text()), "Książka");
    EXPECT_EQ(panel.cbJm()->Text(), "szt");
    EXPECT_EQ(panel.cbStawkaVAT()->currentText().toStdString(), "5 %");
    EXPECT_EQ(panel.edSprzedaz()->Value(), Currency::FromDouble(45.5));

    // The list offers both goods typed before; the service chosen there
    // takes its own price, unit and rate.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(name, Qt::Key_Delete);
    QTest::mouseClick(panel.pnlNazwa()->Button(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([name] { return name->IsDroppedDown(); }));
    controls::TrmCustomScreenListBox* list = name->GetList();
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(Utf8(list->Items()[0]), "Książka");
    EXPECT_EQ(Utf8(list->Items()[1]), "Usługa projektowa");
    // It opens on its first name; Down moves to the service.
    EXPECT_EQ(Utf8(name->Text()), "Książka");
    QTest::keyClick(name, Qt::Key_Down);
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([name] { return !name->IsDroppedDown(); }));
    Settle();
    EXPECT_EQ(Utf8(name->Text()), "Usługa projektowa");
    EXPECT_EQ(panel.cbJm()->Text(), "godz");
    EXPECT_EQ(panel.cbStawkaVAT()->currentText().toStdString(), "23 %");
    EXPECT_EQ(panel.edSprzedaz()->Value(), Currency::FromUnits(150));

    // Added, the position is the service's.
    TypeOver(panel.edIlosc(), "2");
    QTest::keyClick(panel.edIlosc(), Qt::Key_Return);
    Settle();
    ASSERT_EQ(editor->Positions().Rows().size(), 1u);
    EXPECT_EQ(Utf8(editor->Positions().CellText(0, trade::PositionColumn::kGross)), "369,00");
}

}  // namespace
}  // namespace orv::test
