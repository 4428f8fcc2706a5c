// The collective order "Zamówienie Zbiorcze" in the document editor: its
// layout, the supplier field over the rows, the OK question handing the
// captured rows over, and the entry leaving the stores as its editing ends.

#include "controls/fields/my_combo_box.h"
#include "controls/grids/vst_grid.h"
#include "platform/win1250.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/documents/header_fields.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/positions/ui/positions_frame.h"

#include "qt_test_support.h"
#include "recording_prompts.h"
#include "trade_test_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;
using model::SectionCode;
using orv::test::Settle;

const std::string kCollectiveKey = "202403Zamówienie Zbiorcze"_w;

class CollectiveOrderEditorTest : public testing::Test {
protected:
    std::unique_ptr<TDocumentEditor> Open(const std::string& key = kCollectiveKey)
    {
        context_.Kind = SectionCode::kOrder;
        context_.Fields = &fields_;
        context_.Rates = &rates_;
        // "Zamów" made the entry with a single space as counterparty.
        db_.header.WriteString(key, "Odbior", " ");
        auto editor = std::make_unique<TDocumentEditor>(
            DocumentEditorServices{
                .Stores = {.Database = &db_.Database(),
                           .Header = &db_.header,
                           .Positions = &db_.positions,
                           .Settings = &db_.settings,
                           .Companies = &db_.companies},
                .Prompts = &prompts_,
                .Rates = &rates_,
                .Fields = &fields_,
                .Context = context_,
                .CompanyNames =
                    [] {
                        return std::vector<std::string>{"Beta", "Gamma"};
                    },
                .MakeCollectiveOrders = [this](std::vector<CollectiveRow> rows) { handed_ = std::move(rows); },
                .CollectiveOrderErased = [this](const std::string& erased) { erased_.push_back(erased); }},
            key);
        editor->resize(1200, 760);
        editor->show();
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        Settle();
        return editor;
    }
    static std::vector<CollectiveRow> ThreeRows()
    {
        return {{.Name = "Cegła"_w, .LotKey = "A1", .Supplier = "", .Quantity = Currency::FromUnits(8)},
                {.Name = "Cement", .LotKey = "A2", .Supplier = "Alfa", .Quantity = Currency::FromUnits(3)},
                {.Name = "Klej", .LotKey = "A3", .Supplier = "", .Warehouse = 1, .Quantity = Currency()}};
    }
    static std::vector<std::string> Suppliers(const TDocumentEditor& editor)
    {
        std::vector<std::string> suppliers;
        for (const PositionRow& row : editor.Positions().Rows())
            suppliers.push_back(row.Supplier);
        return suppliers;
    }
    static void ClickRow(TDocumentEditor& editor, int row)
    {
        controls::TVSTGrid* grid = editor.Pozycje()->Grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
        Settle();
    }

    test::CompanyStores db_;
    test::RecordingPrompts prompts_;
    VatRateList rates_;
    HeaderFieldTable fields_{HeaderFieldSettings{}, [](SectionCode) { return true; }};
    DocumentRecordContext context_;
    std::optional<std::vector<CollectiveRow>> handed_;
    std::vector<std::string> erased_;
};

// Only the entry "Zamówienie Zbiorcze" of the orders is the collective
// order: without the company block, with the column "Dostawca" in place of
// the code and the values, the supplier field and OK making the orders.
TEST_F(CollectiveOrderEditorTest, TheCollectiveOrderHasItsOwnLayout)
{
    const struct {
        std::string key;
        bool collective;
    } cases[] = {{kCollectiveKey, true}, {"2024031/2024", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        std::unique_ptr<TDocumentEditor> editor = Open(c.key);
        EXPECT_EQ(editor->IsCollectiveOrder(), c.collective);
        EXPECT_EQ(editor->Firma()->isVisible(), !c.collective);
        EXPECT_EQ(editor->Pozycje()->cbDostawca()->isVisible(), c.collective);
        EXPECT_EQ(editor->findChild<QPushButton*>("btnFakturyOK")->text() == QString::fromUtf8("&OK - zrób zamówienia"),
                  c.collective);
        controls::TVSTGrid* grid = editor->Pozycje()->Grid();
        EXPECT_EQ(grid->ColumnCount() > kPositionColumnCount && grid->IsColumnVisible(kPositionColumnCount),
                  c.collective);
        for (const PositionColumn hidden :
             {PositionColumn::kPkwiu, PositionColumn::kNet, PositionColumn::kVatRate, PositionColumn::kVat})
            EXPECT_EQ(grid->IsColumnVisible(static_cast<int>(hidden)), !c.collective);
    }
}

// The collected goods are its rows, each with its supplier in the column;
// a choice from the list fills the rows without a supplier as well (marked
// by a trailing space), typing changes the selected row only, and a row
// shows its own supplier in the field.
TEST_F(CollectiveOrderEditorTest, TheSupplierFieldEditsTheRows)
{
    std::unique_ptr<TDocumentEditor> editor = Open();
    editor->FillCollectiveOrder(ThreeRows());
    ASSERT_EQ(editor->Positions().Rows().size(), 3U);
    EXPECT_EQ(editor->Positions().Rows()[2].Warehouse, 1);
    EXPECT_EQ(editor->Positions().Rows()[1].LotId, "A2");
    controls::TVSTGrid* grid = editor->Pozycje()->Grid();
    EXPECT_EQ(grid->GetCell(kPositionColumnCount, 2), "Alfa");
    controls::TMyComboBox* field = editor->Pozycje()->cbDostawca();
    ASSERT_EQ(field->count(), 2);

    ClickRow(*editor, 0);
    ASSERT_EQ(editor->Positions().State().CurrentRow, 0);
    emit field->activated(1);
    EXPECT_EQ(Suppliers(*editor), (std::vector<std::string>{"Gamma", "Alfa", "Gamma "}));
    EXPECT_EQ(grid->GetCell(kPositionColumnCount, 3), "Gamma ");
    EXPECT_TRUE(editor->IsChanged());

    ClickRow(*editor, 2);
    ASSERT_EQ(editor->Positions().State().CurrentRow, 2);
    EXPECT_EQ(field->currentText(), "Gamma");
    field->lineEdit()->setFocus();
    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), "Delta");
    EXPECT_EQ(Suppliers(*editor), (std::vector<std::string>{"Gamma", "Alfa", "Delta"}));
    EXPECT_EQ(grid->GetCell(kPositionColumnCount, 3), "Delta");

    // A later choice fills again only what an earlier choice filled.
    ClickRow(*editor, 1);
    emit field->activated(0);
    EXPECT_EQ(Suppliers(*editor), (std::vector<std::string>{"Gamma", "Beta", "Delta"}));
}

// OK asks first and saves nothing; "Nie" keeps the rows open, "Tak" hands
// them over captured: the suppliers trimmed, every row in order.
TEST_F(CollectiveOrderEditorTest, OkAsksThenHandsTheRowsOver)
{
    std::unique_ptr<TDocumentEditor> editor = Open();
    editor->FillCollectiveOrder(ThreeRows());
    ClickRow(*editor, 0);
    emit editor->Pozycje()->cbDostawca()->activated(0);
    const auto before = db_.Dump();

    prompts_.answers = {util::kPromptNo, util::kPromptYes};
    EXPECT_FALSE(editor->Confirm());
    EXPECT_FALSE(handed_);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->Confirm());
    ASSERT_EQ(prompts_.Texts().size(), 2U);
    EXPECT_EQ(prompts_.Texts()[0], "Czy na pewno chcesz zrobić zamówienia?"_w);
    ASSERT_TRUE(handed_);
    std::vector<std::string> captured;
    for (const CollectiveRow& row : *handed_)
        captured.push_back(row.Name + "|" + row.Supplier + "|" + row.LotKey + "|" + std::to_string(row.Warehouse));
    EXPECT_EQ(captured, (std::vector<std::string>{"Cegła|Beta|A1|0"_w, "Cement|Alfa|A2|0", "Klej|Beta|A3|1"}));
    // Nothing was saved as a document.
    EXPECT_EQ(db_.Dump(), before);
}

// However the editing ends, the entry's header and positions leave the
// stores, once.
TEST_F(CollectiveOrderEditorTest, EndingTheEditingErasesTheEntry)
{
    std::unique_ptr<TDocumentEditor> editor = Open();
    db_.positions.WriteString(kCollectiveKey, "nazwa", "x");
    editor->FillCollectiveOrder(ThreeRows());
    ASSERT_TRUE(db_.header.SectionExists(kCollectiveKey));
    // Anuluj asks nothing: there is nothing to keep.
    QTest::mouseClick(editor->findChild<QPushButton*>("btnFakturyAnuluj"), Qt::LeftButton);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(prompts_.Texts().empty());
    EXPECT_FALSE(db_.header.SectionExists(kCollectiveKey));
    EXPECT_FALSE(db_.positions.SectionExists(kCollectiveKey));
    editor->EndCollectiveOrder();
    EXPECT_EQ(erased_, (std::vector<std::string>{kCollectiveKey}));
}

}  // namespace
}  // namespace orv::trade::ui
