// A series of invoices owes money: the seller, whose shop takes new
// invoices as paid ("Nowe jako zapłacone", as a new machine has it),
// issues an invoice and then, from the invoice list's "Seria Faktur" over
// it, a series to two recipients.  Each copy's stored receivable holds the
// invoice's gross and no repayment, it keeps the unpaid mark, its list row
// shows the unpaid badge and its recipient owes it.

#include "app/queries/list_row_look.h"
#include "app/session/session.h"
#include "controls/lists/vst_list_box.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "util/dates/month_keys.h"
#include "util/lists/string_list.h"
#include "util/records/packed_record.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orv::test {
namespace {

using model::SectionCode;

class SeriesReceivablesRoad : public RoadTest {};

TEST_F(SeriesReceivablesRoad, EachCopyOwesTheInvoicesGrossAndShowsUnpaid)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    orv::shell::MainWindow& window = program->Window();
    app::Session& session = program->GetSession();
    const std::vector<std::string> recipients = {"Alfa Serwis", "Beta Handel"};
    for (const std::string& recipient : recipients) {
        session.Adresy().WriteString(recipient, "Nazwa", recipient + " Sp. z o.o.");
        session.Adresy().WriteString(recipient, "NIP", "526-000-12-46");
    }
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));

    // The template, saved with OK, the print offer declined: paid at once.
    const std::string templateKey = StartNewInvoice(window, answers);
    ASSERT_FALSE(templateKey.empty()) << SeenWindows(answers);
    trade::ui::TDocumentEditor& editor = *ShownEditor(window);
    TypeCompany(&editor, "Hurtownia Wzorzec");
    TypeHeaderFields(editor);
    TypeLine(editor, {"Abonament serwisowy", "mies.", "", "23 %", "1", "300,00"});
    answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the print offer");
    QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed() && !ShownEditor(window); }, 30000))
        << SeenWindows(answers);
    store::TBiggerIniFile& faktury = session.Faktury();
    ASSERT_FALSE(faktury.ValueExists(templateKey, "NieZapl"));

    // "Seria Faktur" over the template's row: the two recipients typed,
    // the template's OK, the series' output dialog declined.
    const std::vector<std::string>& listed = window.EntryKeys();
    const auto row = std::find(listed.begin(), listed.end(), templateKey);
    ASSERT_NE(row, listed.end());
    window.findChild<controls::TVSTListBox*>("ListBox")->SetItemIndex(static_cast<int>(row - listed.begin()));
    answers.Then(
        [&recipients](QWidget* series) {
            auto* field = series->findChild<QComboBox*>("cbOdbiorca");
            for (size_t i = 0; i < recipients.size(); ++i) {
                if (i > 0)
                    series->findChild<QPushButton*>("btnDodaj")->click();
                field->setEditText(QString::fromStdString(recipients[i]));
            }
            ClickButton(series, "OK");
        },
        "the series window");
    answers.Then([](QWidget* question) { ClickButton(question, "Tak"); }, "how many invoices");
    window.findChild<QAction*>("aSeria")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed() && ShownEditor(window); }, 30000))
        << SeenWindows(answers);
    answers.Then([](QWidget* dialog) { ClickButton(dialog, "Nie"); }, "the series' output dialog");
    QTest::mouseClick(ShownEditor(window)->findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllUsed() && !ShownEditor(window); }, 120000))
        << SeenWindows(answers);

    util::TStringList sections;
    faktury.ReadSections(sections);
    std::vector<std::string> copies;
    for (int i = 0; i < sections.Count(); ++i)
        if (faktury.ReadString(sections[i], "Odbior", "") != "Hurtownia Wzorzec")
            copies.push_back(sections[i]);
    ASSERT_EQ(copies.size(), recipients.size()) << SeenWindows(answers);
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    // The row shows the unpaid badge (by transfer or not; not the invoiced
    // picture).
    const auto unpaid = [&window](const std::string& key) {
        const std::vector<std::string>& keys = window.EntryKeys();
        const auto at = std::find(keys.begin(), keys.end(), key);
        EXPECT_NE(at, keys.end()) << "the list does not show " << key;
        const app::RowImage state =
            at == keys.end() ? app::RowImage{} : window.EntryRowLook(static_cast<int>(at - keys.begin())).State;
        return state.List == app::RowImageList::kDok2 && state.Index != 3;
    };
    // 300,00 + 23 % VAT, nothing repaid.
    const std::string owed = util::CurrToPacked(Currency::FromUnits(369));
    for (const std::string& copy : copies) {
        SCOPED_TRACE(copy);
        const std::string dlug = faktury.ReadString(copy, "Dlug", "");
        EXPECT_EQ(dlug.substr(0, dlug.find('\x95')), owed) << dlug;
        EXPECT_EQ(dlug.substr(dlug.rfind('\x95')), "\x95") << "no repayments: " << dlug;
        EXPECT_EQ(faktury.ReadString(copy, "NieZapl", ""), "1");
        EXPECT_TRUE(unpaid(copy));
        EXPECT_EQ(session.Adresy().ReadString(faktury.ReadString(copy, "Odbior", ""), "Dlu", ""), "1");
    }
    EXPECT_FALSE(unpaid(templateKey));
}

}  // namespace
}  // namespace orv::test
