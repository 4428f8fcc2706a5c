// A shop takes the money at the counter: with "Nowe jako zapłacone" on, as
// a new machine has it, the invoice it saves is paid at once: the entry
// list shows no unpaid badge, the stored receivable holds one repayment of
// the whole amount on the issue date, and its buyer owes nothing.  The
// shop starts invoicing a wholesaler who pays later: the box cleared in
// the settings, the next invoice waits for its money, with the unpaid
// badge, the unpaid mark and the buyer's debt.

#include "app/queries/list_row_look.h"
#include "app/session/session.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "util/records/packed_record.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace orv::test {
namespace {

using model::SectionCode;

class NewDocumentsPaidRoad : public RoadTest {
protected:
    // A new invoice for the buyer, one position typed, saved with OK and
    // the print offer declined: its key.
    std::string SaveInvoiceFor(orv::shell::MainWindow& window, const char* buyer)
    {
        const std::string key = StartNewInvoice(window, answers);
        trade::ui::TDocumentEditor* editor = ShownEditor(window);
        if (key.empty() || !editor) {
            ADD_FAILURE() << "no new invoice: " << SeenWindows(answers);
            return {};
        }
        TypeCompany(editor, buyer);
        TypeHeaderFields(*editor);
        TypeLine(*editor, {"Deska sosnowa", "szt", "", "23 %", "4", "25,00"});
        answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the print offer");
        QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000)) << SeenWindows(answers);
        EXPECT_TRUE(QTest::qWaitFor([&window] { return ShownEditor(window) == nullptr; }, 20000))
            << SeenWindows(answers);
        return key;
    }
    // The unpaid badge of the key's row in the entry list.
    static bool UnpaidBadge(orv::shell::MainWindow& window, const std::string& key)
    {
        const auto& keys = window.EntryKeys();
        const auto row = std::find(keys.begin(), keys.end(), key);
        if (row == keys.end()) {
            ADD_FAILURE() << "the list does not show " << key;
            return false;
        }
        const app::RowImage state = window.EntryRowLook(static_cast<int>(row - keys.begin())).State;
        return state.List == app::RowImageList::kDok2 && state.Index != 3;
    }
};

TEST_F(NewDocumentsPaidRoad, ANewInvoiceIsPaidWhileTheSettingIsOnAndWaitsForItsMoneyOnceItIsOff)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    app::Session& session = program->GetSession();
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));

    // A new machine has the box checked; OK keeps it so.
    EXPECT_TRUE(SwitchNewDocumentsPaid(window, answers, true));
    EXPECT_FALSE(session.Ovconfig().ValueExists("inne", "nowezapl"));
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    const std::string paid = SaveInvoiceFor(window, "Sklep Osiedlowy");
    ASSERT_FALSE(paid.empty());
    store::TBiggerIniFile& faktury = session.Faktury();
    EXPECT_FALSE(faktury.ValueExists(paid, "NieZapl"));
    const DateTime issue = util::PackedToDate(faktury.ReadString(paid, "DWyst", ""), 0);
    // 4 × 25,00 + 23 % VAT: one repayment of 123,00 on the issue date.
    const std::string dlug = faktury.ReadString(paid, "Dlug", "");
    EXPECT_NE(dlug.find(util::DateToPacked(issue) + "\x97" + util::CurrToPacked(Currency::FromUnits(123)) + "\x97"),
              std::string::npos)
        << dlug;
    EXPECT_EQ(faktury.ReadString(paid, "OstSpl", ""), util::DateToPacked(issue));
    EXPECT_FALSE(UnpaidBadge(window, paid));
    EXPECT_FALSE(session.Adresy().ValueExists("Sklep Osiedlowy", "Dlu"));

    // The wholesaler pays later: the box cleared.
    EXPECT_TRUE(SwitchNewDocumentsPaid(window, answers, false));
    EXPECT_EQ(session.Ovconfig().ReadString("inne", "nowezapl", ""), "0");
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    const std::string unpaid = SaveInvoiceFor(window, "Hurtownia Beta");
    ASSERT_FALSE(unpaid.empty());
    store::TBiggerIniFile& later = session.Faktury();
    EXPECT_EQ(later.ReadString(unpaid, "NieZapl", ""), "1");
    EXPECT_FALSE(later.ValueExists(unpaid, "OstSpl"));
    EXPECT_TRUE(UnpaidBadge(window, unpaid));
    EXPECT_FALSE(UnpaidBadge(window, paid));
    EXPECT_EQ(session.Adresy().ReadString("Hurtownia Beta", "Dlu", ""), "1");
}

}  // namespace
}  // namespace orv::test
