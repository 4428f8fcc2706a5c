// An exporter's packaging: an export or EU invoice typed with two
// positions, each packed in its own way ("Opakowanie:", "Waga
// opakowania:", "Waga towaru:", "Ilość opakowań:"), saved and opened
// again; the positions keep their packaging in the stored invoice and the
// goods records, and the packagings typed are offered, with their weights,
// to the next invoice, also after a restart.

#include "app/session/session.h"
#include "controls/fields/my_calc.h"
#include "controls/grids/vst_grid.h"
#include "controls/memos/memo2.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "shell/program.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/positions/ui/positions_frame.h"
#include "util/records/packed_record.h"

#include "qt_test_support.h"
#include "road_steps.h"
#include "road_support.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orv::test {
namespace {

using namespace orv::literals;
using model::SectionCode;

Currency Amount(double value) { return Currency::FromDouble(value); }

// A position of an export or EU invoice as its user types it: the goods,
// then the packaging row.
struct PackedLine {
    const char* Name;
    const char* Quantity;
    const char* Price;
    const char* Packaging;
    const char* PackageWeight;
    const char* GoodsWeight;
    const char* Packages;
};

// The two positions of the road and what each stores.
constexpr PackedLine kTable{"Stół dębowy", "24", "800,00", "Skrzynia drewniana", "12,5", "30", "6"};
constexpr PackedLine kChairs{"Krzesło dębowe", "10", "150,00", "Karton", "1,25", "8", "3"};

// The stored record of a packaging: the name and three amounts in packed
// hundredths, joined by 0x95.
std::string Packed(const std::string& name, double packageWeight, double goodsWeight, double count)
{
    return name + "\x95" + util::CurrToPacked(Amount(packageWeight)) + "\x95" +
           util::CurrToPacked(Amount(goodsWeight)) + "\x95" + util::CurrToPacked(Amount(count));
}

class PackagingRoad : public RoadTest, public ::testing::WithParamInterface<SectionCode> {
protected:
    void TearDown() override
    {
        if (HasFailure())
            ADD_FAILURE() << "the windows the road saw:" << SeenWindows(answers);
    }

    // A new invoice of the kind for the counterparty, its header typed.
    trade::ui::TDocumentEditor* NewInvoice(orv::shell::MainWindow& window)
    {
        EXPECT_TRUE(window.GoToSection(GetParam()));
        if (StartNewInvoice(window, answers).empty())
            return nullptr;
        trade::ui::TDocumentEditor* editor = ShownEditor(window);
        if (!editor)
            return nullptr;
        TypeCompany(editor, QString::fromUtf8("Möbelhaus Berlin"));
        TypeHeaderFields(*editor);
        return editor;
    }

    // The goods and the packaging typed into the entry panel, the position
    // added with "Dodaj".
    static void TypePackedLine(trade::ui::TDocumentEditor& editor, const PackedLine& line)
    {
        trade::ui::TPozycje& panel = *editor.Pozycje();
        TypeOver(panel.cbNazwa(), QString::fromUtf8(line.Name));
        TypeOver(panel.cbJm(), "szt");
        TypeOver(panel.edIlosc(), line.Quantity);
        TypeOver(panel.edSprzedaz(), line.Price);
        QTest::keyClick(panel.edSprzedaz(), Qt::Key_Tab);
        TypeOver(panel.cbOpakowanie(), QString::fromUtf8(line.Packaging));
        TypeOver(panel.edWagaOpakowania(), line.PackageWeight);
        TypeOver(panel.edWagaTowaru(), line.GoodsWeight);
        TypeOver(panel.edIloscOpakowan(), line.Packages);
        QTest::keyClick(panel.edIloscOpakowan(), Qt::Key_Tab);
        Settle();
        QTest::mouseClick(panel.btnDodaj(), Qt::LeftButton);
        Settle();
        editor.window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.window()));
    }

    // OK, the print offer declined; the editor closes.
    void SaveWithoutPrinting(orv::shell::MainWindow& window, trade::ui::TDocumentEditor& editor)
    {
        answers.Then([](QWidget* offer) { ClickButton(offer, "Nie"); }, "the print offer");
        QTest::mouseClick(editor.findChild<QPushButton*>("btnFakturyOK"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000)) << SeenWindows(answers);
        ASSERT_TRUE(QTest::qWaitFor([&window] { return ShownEditor(window) == nullptr; }, 20000));
    }

    static void ClickRow(trade::ui::TPozycje& panel, int row)
    {
        controls::TVSTGrid* grid = panel.Grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
        Settle();
    }

    // The packaging row as the panel shows it.
    struct ShownPackaging {
        std::string Name;
        Currency PackageWeight;
        Currency GoodsWeight;
        Currency Packages;
        friend bool operator==(const ShownPackaging&, const ShownPackaging&) = default;
    };
    static ShownPackaging Shown(trade::ui::TPozycje& panel)
    {
        return {panel.cbOpakowanie()->Text(), panel.edWagaOpakowania()->Value(), panel.edWagaTowaru()->Value(),
                panel.edIloscOpakowan()->Value()};
    }
    friend void PrintTo(const ShownPackaging& shown, std::ostream* out)
    {
        *out << shown.Name << " / " << shown.PackageWeight.ToDouble() << " / " << shown.GoodsWeight.ToDouble() << " / "
             << shown.Packages.ToDouble();
    }

    // In a new invoice's entry panel: what "Opakowanie:" offers once the
    // user is in it, and the package weight that typing the beginning of
    // a name offered puts beside it.
    struct Offer {
        std::vector<std::string> Names;
        std::string Completed;
        Currency PackageWeight;
    };
    static Offer OfferedPackaging(trade::ui::TDocumentEditor& editor, const char* typed)
    {
        trade::ui::TPozycje& panel = *editor.Pozycje();
        TypeOver(panel.cbNazwa(), QString::fromUtf8("Ława dębowa"));
        panel.cbOpakowanie()->setFocus();
        Settle();
        Offer offer;
        offer.Names = panel.cbOpakowanie()->Items().ToVector();
        TypeOver(panel.cbOpakowanie(), QString::fromUtf8(typed));
        Settle();
        offer.Completed = panel.cbOpakowanie()->Text();
        offer.PackageWeight = panel.edWagaOpakowania()->Value();
        return offer;
    }
};

TEST_P(PackagingRoad, EachPositionKeepsItsPackagingAndTheTypedPackagingsAreOfferedAgainAfterARestart)
{
    const std::string table = platform::Utf8ToWin1250(kTable.Name);
    const std::string chairs = platform::Utf8ToWin1250(kChairs.Name);
    const std::string crate = platform::Utf8ToWin1250(kTable.Packaging);
    const std::string box = kChairs.Packaging;
    std::string key;
    {
        std::unique_ptr<orv::shell::Program> program = StartAndShow();
        ASSERT_TRUE(program);
        app::Session& session = program->GetSession();
        orv::shell::MainWindow& window = program->Window();
        // A new goods name asks its stock: none yet.
        answers.Always("NowyTowar", [](QWidget* question) { ClickButton(question, "OK"); });

        trade::ui::TDocumentEditor* editor = NewInvoice(window);
        ASSERT_TRUE(editor);
        key = editor->Key();
        trade::ui::TPozycje& panel = *editor->Pozycje();
        ASSERT_TRUE(panel.cbOpakowanie()->isVisible());
        TypePackedLine(*editor, kTable);
        TypePackedLine(*editor, kChairs);
        ASSERT_EQ(editor->Positions().Rows().size(), 2u);
        SaveWithoutPrinting(window, *editor);

        // The stored positions: one packaging record a position, with the
        // number of packages typed.
        store::TBiggerIniFile& positions = *session.GetKindItemStore(GetParam());
        EXPECT_EQ(positions.ReadString(key, "naz", ""), table + "\x95" + chairs);
        EXPECT_EQ(positions.ReadString(key, "opako", ""),
                  Packed(crate, 12.5, 30, 6) + "\x96" + Packed(box, 1.25, 8, 3));
        // The goods records: the units in one package (24 / 6; 10 / 3 to
        // two decimals).
        EXPECT_EQ(session.Towary().ReadString(table, "opako", ""), Packed(crate, 12.5, 30, 4));
        EXPECT_EQ(session.Towary().ReadString(chairs, "opako", ""), Packed(box, 1.25, 8, 3.33));
        // The recently used packagings: the last one first, without the
        // goods' own figures.
        EXPECT_EQ(window.Company().Lists().Packagings.GetAsString(),
                  Packed(box, 1.25, 0, 0) + "\x96" + Packed(crate, 12.5, 0, 0));

        // The settings confirmed with OK read the company's lists again:
        // the packagings used stay.
        answers.Then([](QWidget* settings) { ClickButton(settings, "OK"); }, "the settings");
        PressInWindow(window, Qt::Key_F5, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000));
        Settle();
        EXPECT_EQ(window.Company().Lists().Packagings.GetAsString(),
                  Packed(box, 1.25, 0, 0) + "\x96" + Packed(crate, 12.5, 0, 0));
        ASSERT_TRUE(window.GoToSection(GetParam()));

        // Opened again, each row shows its own packaging.
        editor = OpenListedEntry(window, key);
        ASSERT_TRUE(editor);
        trade::ui::TPozycje& again = *editor->Pozycje();
        ASSERT_EQ(editor->Positions().Rows().size(), 2u);
        ClickRow(again, 0);
        EXPECT_EQ(Shown(again), (ShownPackaging{crate, Amount(12.5), Amount(30), Amount(6)}));
        ClickRow(again, 1);
        EXPECT_EQ(Shown(again), (ShownPackaging{box, Amount(1.25), Amount(8), Amount(3)}));
        ClickRow(again, 0);
        EXPECT_EQ(Shown(again), (ShownPackaging{crate, Amount(12.5), Amount(30), Amount(6)}));
        EXPECT_FALSE(editor->IsChanged());
        QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyAnuluj"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&window] { return !ShownEditor(window); }));

        // The table typed into the next invoice brings its packaging; the
        // packages follow the quantity typed, 4 tables a crate.
        editor = NewInvoice(window);
        ASSERT_TRUE(editor);
        trade::ui::TPozycje& next = *editor->Pozycje();
        TypeOver(next.cbNazwa(), QString::fromUtf8(kTable.Name));
        TypeOver(next.edIlosc(), "10");
        QTest::keyClick(next.edIlosc(), Qt::Key_Tab);
        Settle();
        EXPECT_EQ(Shown(next), (ShownPackaging{crate, Amount(12.5), Amount(30), Amount(3)}));

        // A new name: "Opakowanie:" offers both packagings, the last used
        // first; the beginning of a name typed completes it and brings its
        // package weight.
        const Offer offer = OfferedPackaging(*editor, "Skrz");
        EXPECT_EQ(offer.Names, (std::vector<std::string>{box, crate}));
        EXPECT_EQ(offer.Completed, crate);
        EXPECT_EQ(offer.PackageWeight, Amount(12.5));
        answers.Then([](QWidget* question) { ClickButton(question, "Nie"); }, "the question of the unsaved invoice");
        QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyAnuluj"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&window] { return !ShownEditor(window); }));
    }

    // After a restart the list is read back and still offered.
    std::unique_ptr<orv::shell::Program> again = StartAndShow();
    ASSERT_TRUE(again);
    orv::shell::MainWindow& window = again->Window();
    EXPECT_EQ(again->GetSession().Parametry().ReadString("inne", "opako", ""),
              Packed(box, 1.25, 0, 0) + "\x96" + Packed(crate, 12.5, 0, 0));
    trade::ui::TDocumentEditor* editor = NewInvoice(window);
    ASSERT_TRUE(editor);
    const Offer offer = OfferedPackaging(*editor, "kar");
    EXPECT_EQ(offer.Names, (std::vector<std::string>{box, crate}));
    EXPECT_EQ(offer.Completed, "Karton");
    EXPECT_EQ(offer.PackageWeight, Amount(1.25));
}

TEST_P(PackagingRoad, ThePackagingChangedBeforeTheSaveIsStoredAndTheRemovedPositionTakesItsPackagingAlong)
{
    const std::string chairs = platform::Utf8ToWin1250(kChairs.Name);
    const std::string crate = platform::Utf8ToWin1250(kTable.Packaging);
    const std::string box = kChairs.Packaging;
    std::unique_ptr<orv::shell::Program> program = StartAndShow();
    ASSERT_TRUE(program);
    app::Session& session = program->GetSession();
    orv::shell::MainWindow& window = program->Window();
    answers.Always("NowyTowar", [](QWidget* question) { ClickButton(question, "OK"); });

    trade::ui::TDocumentEditor* editor = NewInvoice(window);
    ASSERT_TRUE(editor);
    const std::string key = editor->Key();
    TypePackedLine(*editor, kTable);
    TypePackedLine(*editor, kChairs);
    SaveWithoutPrinting(window, *editor);

    // Opened again: the table's row removed with Delete, the chairs' row
    // packed on a pallet instead, and OK at once.
    editor = OpenListedEntry(window, key);
    ASSERT_TRUE(editor);
    trade::ui::TPozycje& panel = *editor->Pozycje();
    ClickRow(panel, 0);
    answers.Then([](QWidget* question) { ClickButton(question, "Tak"); }, "the question of the removal");
    panel.Grid()->setFocus();
    QTest::keyClick(panel.Grid(), Qt::Key_Delete);
    ASSERT_TRUE(QTest::qWaitFor([this] { return answers.AllUsed(); }, 20000));
    ASSERT_EQ(editor->Positions().Rows().size(), 1u);
    // The question closed, the editor's window is active again.
    editor->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor->window()));
    ClickRow(panel, 0);
    ASSERT_EQ(editor->Positions().Entry().Name, chairs);
    TypeOver(panel.cbOpakowanie(), "Paleta");
    TypeOver(panel.edWagaOpakowania(), "20");
    QTest::keyClick(panel.edWagaOpakowania(), Qt::Key_Tab);
    SaveWithoutPrinting(window, *editor);

    store::TBiggerIniFile& positions = *session.GetKindItemStore(GetParam());
    EXPECT_EQ(positions.ReadString(key, "naz", ""), chairs);
    EXPECT_EQ(positions.ReadString(key, "opako", ""), Packed("Paleta", 20, 8, 3));
    EXPECT_EQ(session.Towary().ReadString(chairs, "opako", ""), Packed("Paleta", 20, 8, 3.33));
    EXPECT_EQ(window.Company().Lists().Packagings.GetAsString(),
              Packed("Paleta", 20, 0, 0) + "\x96" + Packed(box, 1.25, 0, 0) + "\x96" + Packed(crate, 12.5, 0, 0));

    // A sales invoice has no packaging row.
    ASSERT_TRUE(window.GoToSection(SectionCode::kSalesInvoice));
    ASSERT_FALSE(StartNewInvoice(window, answers).empty());
    editor = ShownEditor(window);
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->Pozycje()->cbOpakowanie()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(ExportAndEu, PackagingRoad,
                         ::testing::Values(SectionCode::kExportInvoice, SectionCode::kEuInvoice),
                         [](const ::testing::TestParamInfo<SectionCode>& kind) {
                             return kind.param == SectionCode::kExportInvoice ? "Export" : "Eu";
                         });

}  // namespace
}  // namespace orv::test
