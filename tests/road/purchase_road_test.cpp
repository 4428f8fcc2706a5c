// A bookkeeper's purchase: a fuel invoice received, typed in the purchases
// section as two amounts of two VAT rates, saved, and opened again from
// the list; then a purchase saved while the rate list still had a rate
// since removed, opened and saved again without losing its rate.

#include "app/session/session.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/grids/vst_grid.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/frames/cost_frame.h"
#include "util/records/packed_record.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;
using trade::ui::TDocumentEditor;
using trade::ui::TKosztFrame;

Currency Zl(std::int64_t units) { return Currency::FromUnits(units); }

class PurchaseRoad : public RoadTest {
protected:
    void SetUp() override
    {
        program_ = StartAndShow();
        ASSERT_TRUE(program_);
        ASSERT_TRUE(Window().GoToSection(SectionCode::kPurchase));
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    }
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:\n" << SeenWindows(answers);
        program_.reset();
    }
    orv::shell::MainWindow& Window() { return program_->Window(); }
    store::TBiggerIniFile& Koszty() { return *program_->GetSession().GetKindStore(SectionCode::kPurchase); }
    TDocumentEditor* Editor() { return ShownEditor(Window()); }
    TKosztFrame& Values() { return *Editor()->findChild<TKosztFrame*>(); }

    // Ctrl+N; the purchase's number is the supplier's invoice number, typed
    // into the number window.
    std::string NewPurchase(const char* number)
    {
        answers.Then(
            [number](QWidget* window) {
                if (auto* field = window->findChild<QPlainTextEdit*>())
                    TypeOver(field, QString::fromUtf8(number));
                // The field reports its change on a short timer.
                auto* ok = window->findChild<QPushButton*>("BtnOk");
                const bool mayConfirm = ok && QTest::qWaitFor([ok] { return ok->isEnabled(); }, 5000);
                EXPECT_TRUE(mayConfirm) << "the typed number is refused";
                ClickButton(window, mayConfirm ? "OK" : "Anuluj");
            },
            "the number of the new purchase");
        PressInWindow(Window(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([this] { return Editor() != nullptr; }, 20000));
        Window().activateWindow();
        return Editor() ? Editor()->Key() : std::string();
    }
    // The rate of a line chosen with the keys: Home, then Down.
    void ChooseRate(int line, int downs)
    {
        controls::TMyComboBox* rates = Values().cbStawkaVAT(line);
        rates->setFocus();
        QTest::keyClick(rates, Qt::Key_Home);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(rates, Qt::Key_Down);
    }
    void TypeAmount(int line, const char* text)
    {
        controls::TMyCalc* amount = Values().edNetto(line);
        TypeOver(amount, QString::fromUtf8(text));
        QTest::keyClick(amount, Qt::Key_Tab);
    }
    void ClickOk()
    {
        // No event: a new supplier proposes none.
        GoOnDespiteTheLedgersWarning(answers);
        QTest::mouseClick(Editor()->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([this] { return Editor() == nullptr; }, 20000)) << SeenWindows(answers);
    }
    void OpenFromList(const std::string& key)
    {
        TDocumentEditor* editor = OpenListedEntry(Window(), key);
        ASSERT_TRUE(editor) << key;
        ASSERT_EQ(editor->Key(), key);
    }
    // The totals grid's rate rows, "label: net VAT gross" each.
    std::vector<std::string> TotalsRows()
    {
        auto* grid = Editor()->findChild<controls::TVSTGrid*>("gridSumy");
        std::vector<std::string> rows;
        for (int row = 1; row < grid->RowCount(); ++row)
            rows.push_back(grid->GetCell(0, row) + ": " + grid->GetCell(1, row) + " " + grid->GetCell(2, row) + " " +
                           grid->GetCell(3, row));
        return rows;
    }
    std::string Stored(const std::string& key, const char* name) { return Koszty().ReadString(key, name, "<none>"); }

    std::unique_ptr<orv::shell::Program> program_;
};

TEST_F(PurchaseRoad, TwoAmountsOfTwoRatesAreSavedAndShownAgain)
{
    const std::string key = NewPurchase("FV 12/05");
    ASSERT_FALSE(key.empty());
    TypeCompany(Editor(), QString::fromUtf8("Stacja Paliw Orzeł"));
    // The amounts are net: "Rodzaj wartości:" set to "Netto".
    Values().cbNettoBrutto()->setFocus();
    QTest::keyClick(Values().cbNettoBrutto(), Qt::Key_Home);
    ASSERT_TRUE(Values().PricesNet());
    ChooseRate(0, 4);  // zw., 0 %, 5 %, 8 %, 23 %
    TypeAmount(0, "100,00");
    ChooseRate(1, 3);
    TypeAmount(1, "50,00");
    EXPECT_EQ(Values().lbNetto(0)->text(), "Netto &23 %:");
    EXPECT_EQ(Values().lbNetto(1)->text(), "Netto &8 %:");
    EXPECT_EQ(TotalsRows(), (std::vector<std::string>{"8 %: 50,00 4,00 54,00", "23 %: 100,00 23,00 123,00",
                                                      "Razem: 150,00 27,00 177,00"}));
    ClickOk();

    // Stored: the two lines and nothing of the third.
    EXPECT_EQ(Stored(key, "Vat1"), "23 %");
    EXPECT_EQ(Stored(key, "Net1"), util::CurrToPacked(Zl(100)));
    EXPECT_EQ(Stored(key, "Vat2"), "8 %");
    EXPECT_EQ(Stored(key, "Net2"), util::CurrToPacked(Zl(50)));
    EXPECT_EQ(Stored(key, "Vat3"), "<none>");
    EXPECT_EQ(Stored(key, "Net3"), "<none>");

    // Opened again from the list: both lines as typed, unchanged.
    OpenFromList(key);
    EXPECT_EQ(Values().RateLabel(0), "23 %");
    EXPECT_EQ(Values().Amount(0), Zl(100));
    EXPECT_EQ(Values().RateLabel(1), "8 %");
    EXPECT_EQ(Values().Amount(1), Zl(50));
    EXPECT_TRUE(Values().PricesNet());
    EXPECT_EQ(TotalsRows().back(), "Razem: 150,00 27,00 177,00");
    EXPECT_FALSE(Editor()->IsChanged());
}

TEST_F(PurchaseRoad, RateNoLongerInTheListIsShownAndKeptAtSave)
{
    const std::string key = NewPurchase("FV 7/2011");
    ASSERT_FALSE(key.empty());
    TypeCompany(Editor(), QString::fromUtf8("Hurtownia Beta"));
    ChooseRate(0, 4);
    TypeAmount(0, "100,00");
    ClickOk();
    // The purchase as saved while the rate list still had "7 %".
    Koszty().WriteString(key, "Vat1", "7 %");

    OpenFromList(key);
    EXPECT_EQ(Values().cbStawkaVAT(0)->Text(), "7 %");
    // A new purchase takes gross amounts: 100,00 at 7 % is 93,46 net.
    EXPECT_EQ(TotalsRows().front(), "7 %: 93,46 6,54 100,00");
    // Another amount typed; the old line is saved as it stands.
    ChooseRate(1, 3);
    TypeAmount(1, "10,00");
    ClickOk();
    EXPECT_EQ(Stored(key, "Vat1"), "7 %");
    EXPECT_EQ(Stored(key, "Net1"), util::CurrToPacked(Zl(100)));
    EXPECT_EQ(Stored(key, "Vat2"), "8 %");
}

}  // namespace
}  // namespace orv::test
