// A seller's day: with "Nowe jako zapłacone" cleared, as the seller's
// buyers pay later, a new invoice typed in the invoices section with two
// positions of two VAT rates and a due date of its own, saved, and found
// again in the entry list, in its stored record, in its printout and in the
// change record the other computers of the shared folder receive.

#include "app/network/change_records.h"
#include "app/queries/list_row_look.h"
#include "app/session/session.h"
#include "controls/fields/my_date_time_picker.h"
#include "output/documents/document_printout.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/date_time.h"
#include "util/files/files.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"
#include "trade/editor/ui/document_editor.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using namespace orv::literals;
using model::SectionCode;

template <typename T> T* Find(QWidget* parent, const char* name)
{
    T* widget = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(widget) << name;
    return widget;
}

// The editor, laid on the main window's documents page.
QWidget* OpenEditor()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->objectName() == "DocumentEditor" && widget->isVisible())
            return widget;
    return nullptr;
}

class InvoiceRoad : public RoadTest {
protected:
    TempDir shared{"orv-road-shared"};
};

TEST_F(InvoiceRoad, ATypedInvoiceIsStoredWithItsUnitsCodesDueDateReceivableBadgeAndChangeRecord)
{
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    orv::shell::MainWindow& window = program->Window();
    // The seller's buyers pay later: new invoices wait for their money
    // ("Nowe jako zapłacone" cleared in the settings).
    SwitchNewDocumentsPaid(window, answers, false);

    // The shared network folder for two computers, set up as the settings
    // window's page does it (the page is not reachable from the road yet).
    ASSERT_TRUE(session.Network());
    session.Network()->SetFolder(platform::PathToWin1250(shared.Path()), 2);
    session.Network()->Save(session.Ovconfig());
    session.StartNetwork();
    ASSERT_TRUE(session.Network()->IsNetworkFolderActive());

    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Ctrl+N: the number question is answered with the proposal.
    answers.Then([](QWidget* numberWindow) { ClickButton(numberWindow, "OK"); }, "the number of the new invoice");
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return OpenEditor() != nullptr; }, 20000));
    auto* editor = qobject_cast<trade::ui::TDocumentEditor*>(OpenEditor());
    ASSERT_TRUE(editor);

    orv::test::TypeCompany(editor, "Hurtownia Beta");
    // The header fields the invoice asks for.
    TypeHeaderFields(*editor);
    auto* due = Find<controls::TMyDateTimePicker>(editor, "edTermin");
    const DateTime defaultDue = util::DateOf(due->Date());
    const DateTime typedDue = defaultDue + 14;
    due->setFocus();
    due->SetDate(typedDue);
    TypeLine(*editor, {"Mąka żytnia", "kg", "10.61.21", "8 %", "12", "3,50"});
    TypeLine(*editor, {"Worek jutowy", "opak.", "13.92.21", "23 %", "2", "10,00"});

    // OK; the print offer is declined.
    answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the print offer");
    QTest::mouseClick(Find<QPushButton>(editor, "btnFakturyOK"), Qt::LeftButton);
    const auto seen = [this] {
        std::string texts;
        for (const std::string& text : answers.Seen())
            texts += text + "\n";
        return texts;
    };
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000)) << seen();

    // The stored record.
    store::TBiggerIniFile& faktury = session.Faktury();
    std::string key;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            util::TStringList sections;
            faktury.ReadSections(sections);
            for (int i = 0; i < sections.Count(); ++i)
                if (faktury.ReadString(sections[i], "Odbior", "") == "Hurtownia Beta")
                    key = sections[i];
            return !key.empty();
        },
        20000))
        << seen();
    store::TBiggerIniFile& faktpoz = *session.GetKindItemStore(SectionCode::kSalesInvoice);
    EXPECT_EQ(faktpoz.ReadString(key, "naz", ""), "Mąka żytnia"_w + "\x95" + "Worek jutowy");
    // The positions name their goods; the units and codes went to the goods
    // records, and an invoice whose goods kept their texts stores no
    // earlier ones.  Leaving the unit field drops one trailing full stop;
    // the code is typed through its mask, which adds the next literal.
    EXPECT_EQ(faktpoz.ReadString(key, "snaz", "<none>"), "<none>");
    store::TBiggerIniFile& towary = session.Towary();
    EXPECT_EQ(towary.ReadString("Mąka żytnia"_w, "jm", ""), "kg");
    EXPECT_EQ(towary.ReadString("Mąka żytnia"_w, "sww", ""), "10.61.21-");
    EXPECT_EQ(towary.ReadString("Worek jutowy", "jm", ""), "opak");
    EXPECT_EQ(towary.ReadString("Worek jutowy", "sww", ""), "13.92.21-");

    // The printout: the J.m. and PKWiU columns from the goods records, and
    // the due date typed.
    const std::optional<output::DocumentPrintData> printed =
        output::WorkspacePrintData(program->Workspace())(SectionCode::kSalesInvoice, key);
    ASSERT_TRUE(printed);
    ASSERT_EQ(printed->Positions.size(), 2u);
    EXPECT_EQ(printed->Positions[0].Unit, "kg");
    EXPECT_EQ(printed->Positions[1].Unit, "opak");
    EXPECT_EQ(printed->Positions[0].Pkwiu, "10.61.21-");
    EXPECT_EQ(printed->Positions[1].Pkwiu, "13.92.21-");
    EXPECT_EQ(printed->DueDate, typedDue);

    // The receivable: the total to pay, due on the typed date, nothing
    // repaid.
    EXPECT_NE(printed->Totals.TotalGross(), Currency{});
    EXPECT_EQ(faktury.ReadString(key, "Dlug", ""), util::CurrToPacked(printed->Totals.TotalGross()) + "\x95\x95" +
                                                       util::DateToPacked(typedDue) + "\x95" +
                                                       util::CurrToPacked(Currency{}) + "\x95");
    EXPECT_EQ(faktury.ReadString(key, "NieZapl", ""), "1");
    // The counterparty's index lists the invoice (kind 1) and is unpaid.
    EXPECT_EQ(session.Adresy().ReadString("Hurtownia Beta", "Dok", ""), key + "\x96" + util::IntToPacked(1));
    EXPECT_EQ(session.Adresy().ReadString("Hurtownia Beta", "Dlu", ""), "1");

    // The entry list shows the invoice with its unpaid badge.
    const auto& keys = window.EntryKeys();
    const auto row = std::find(keys.begin(), keys.end(), key);
    ASSERT_NE(row, keys.end());
    const app::RowLook look = window.EntryRowLook(static_cast<int>(row - keys.begin()));
    const bool byTransfer =
        util::AnsiUpperCase(faktury.ReadString(key, "SpZap", "")).find("PRZEL") != std::string::npos;
    EXPECT_EQ(look.State, (app::RowImage{app::RowImageList::kDok2, byTransfer ? 0 : 2}));

    // The change records for the other computer: the goods typed as new
    // names, and the invoice with its whole card.
    const std::vector<fs::path> files = ChangeRecordFiles(home.BaseFolder() / "offline");
    std::vector<fs::path> all = files;
    for (const fs::path& file : ChangeRecordFiles(shared.Path()))
        all.push_back(file);
    // The newest first (the names begin with the time they were made): the
    // saved invoice's record after the one that took its number.
    std::sort(all.begin(), all.end(), [](const fs::path& a, const fs::path& b) { return a.filename() > b.filename(); });
    const auto invoice = std::find_if(all.begin(), all.end(), [](const fs::path& file) {
        return app::ReadChangeRecord(file).Kind == SectionCode::kSalesInvoice;
    });
    ASSERT_NE(invoice, all.end()) << "no change record of the invoice";
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const fs::path& file) {
        return app::ReadChangeRecord(file).Kind == SectionCode::kGoods;
    })) << "no change record of the new goods";
    const std::string text = util::LoadFileToString(*invoice);
    EXPECT_EQ(text.rfind("[Info]\r\nKart=1\r\nNazwa=" + key + "\r\n\r\n[Główna]\r\n"_w, 0), 0u) << text;
    const app::ChangeRecord record = app::ReadChangeRecord(*invoice);
    EXPECT_EQ(record.Name, key);
    EXPECT_TRUE(record.OldName.empty());
    util::TStringList header;
    faktury.ReadSectionValues(key, header);
    EXPECT_EQ(record.Main.ToVector(), header.ToVector());
    util::TStringList positions;
    faktpoz.ReadSectionValues(key, positions);
    EXPECT_EQ(record.Positions.ToVector(), positions.ToVector());
}

}  // namespace
}  // namespace orv::test
