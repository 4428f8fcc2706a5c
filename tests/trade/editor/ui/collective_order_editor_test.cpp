// The collective order "Zamówienie Zbiorcze" in the document editor: its
// layout, the supplier field over the rows, the OK question handing the
// captured rows over, and the entry leaving the stores as its editing ends.

#include "controls/fields/my_combo_box.h"
#include "controls/grids/vst_grid.h"
#include "platform/win1250.h"
#include "stock/stock_test_support.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/documents/header_fields.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/features/collective_order_feature.h"
#include "trade/itemised_list/itemised_list.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/delivery_utils.h"
#include "util/text/text_helpers.h"

#include "qt_test_support.h"
#include "recording_prompts.h"
#include "trade_test_support.h"

#include <QLabel>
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
    // The collective order's feature over the fixture's records.
    EditorFeatureFactory Collective()
    {
        return CollectiveOrderFeature::Factory(
            {.CompanyNames =
                 [] {
                     return std::vector<std::string>{"Beta", "Gamma"};
                 },
             .MakeOrders =
                 [this](std::vector<CollectiveRow> rows, std::optional<std::string> text) {
                     handed_ = std::move(rows);
                     handedText_ = std::move(text);
                 },
             .Erased = [this](const std::string& erased) { erased_.push_back(erased); }});
    }
    // tables: the orders show "Specyfikacja"; deliveries: the company's
    // deliveries (none: the stock controls are hidden); features: the
    // editor's (none: the collective order's alone).
    std::unique_ptr<TDocumentEditor> Open(const std::string& key = kCollectiveKey, bool tables = false,
                                          TDostawyUtils* deliveries = nullptr,
                                          std::optional<std::vector<EditorFeatureFactory>> features = std::nullopt)
    {
        HeaderFieldTable& fields = tables ? fieldsWithTables_ : fields_;
        context_.Kind = SectionCode::kOrder;
        context_.Fields = &fields;
        context_.Rates = &rates_;
        // "Zamów" made the entry with a single space as counterparty.
        db_.header.WriteString(key, "Odbior", " ");
        auto editor = std::make_unique<TDocumentEditor>(
            DocumentEditorServices{.Stores = {.Database = &db_.Database(),
                                              .Header = &db_.header,
                                              .Positions = &db_.positions,
                                              .Settings = &db_.settings,
                                              .Companies = &db_.companies},
                                   .Prompts = &prompts_,
                                   .Rates = &rates_,
                                   .Goods = deliveries ? &stock_.goods : nullptr,
                                   .Fields = &fields,
                                   .Context = context_,
                                   .Deliveries = deliveries,
                                   .Features = features ? std::move(*features)
                                                        : std::vector<EditorFeatureFactory>{Collective()}},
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
    // The collected goods as the collective order's rows.
    static void Fill(TDocumentEditor& editor, const std::vector<CollectiveRow>& rows)
    {
        CollectiveOrderFeature* collective = editor.FindFeature<CollectiveOrderFeature>();
        ASSERT_NE(collective, nullptr);
        collective->Fill(rows);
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
    HeaderFieldTable fieldsWithTables_{HeaderFieldSettings{.OrderSpecyfikacje = true},
                                       [](SectionCode) { return true; }};
    test::StockFixture stock_;
    DocumentRecordContext context_;
    std::optional<std::vector<CollectiveRow>> handed_;
    std::optional<std::string> handedText_;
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
        // Opened from the list as well (a crash left it behind): titled by
        // its name alone.
        EXPECT_EQ(editor->findChild<QLabel*>("lbNaglowek")->text() == QString::fromUtf8("Zamówienie Zbiorcze"),
                  c.collective);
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
    Fill(*editor, ThreeRows());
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
    Fill(*editor, ThreeRows());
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
    Fill(*editor, ThreeRows());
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

// Without its feature the collective order is never saved as an order: OK
// asks nothing and writes nothing.
TEST_F(CollectiveOrderEditorTest, WithoutItsFeatureOkSavesNothing)
{
    std::unique_ptr<TDocumentEditor> editor = Open(kCollectiveKey, false, nullptr, std::vector<EditorFeatureFactory>{});
    ASSERT_TRUE(editor->IsCollectiveOrder());
    editor->MarkModified();
    const auto before = db_.Dump();
    EXPECT_FALSE(editor->Confirm());
    EXPECT_TRUE(prompts_.Texts().empty());
    EXPECT_EQ(db_.Dump(), before);
}

// A table in its one-position text form.
std::string Table(std::string_view cell)
{
    TSpecyfikacjaPozycja table;
    table.SetCell(0, 0, cell);
    table.SetCell(1, 0, "2");
    return table.GetAsString();
}

// While the orders show "Specyfikacja", a row given its goods' table keeps
// it: the row's item holds it, and OK hands it over with the row, together
// with the itemised list's own text.  Without the button the tables are
// neither taken nor captured.
TEST_F(CollectiveOrderEditorTest, TheRowsKeepTheirTablesUntilTheOrdersAreMade)
{
    for (const bool tables : {true, false}) {
        SCOPED_TRACE(tables ? "Specyfikacja shown" : "no Specyfikacja");
        handed_.reset();
        handedText_.reset();
        std::unique_ptr<TDocumentEditor> editor = Open(kCollectiveKey, tables);
        ASSERT_EQ(editor->ItemisedListShown(), tables);
        std::vector<CollectiveRow> rows = ThreeRows();
        rows[1].Itemised = Table("Cement 25 kg");
        rows[2].Itemised = Table("Klej 5 kg");
        Fill(*editor, rows);
        TSpecyfikacja& list = editor->ItemisedList().List();
        if (tables) {
            EXPECT_EQ(list.GetItem(0).RowCount(), 0);
            EXPECT_EQ(list.GetItem(1).GetCell(0, 0), "Cement 25 kg");
            EXPECT_EQ(list.GetItem(2).GetCell(0, 0), "Klej 5 kg");
            EXPECT_TRUE(editor->findChild<QPushButton*>("btnSpecyfikacja")->font().bold());
        } else {
            EXPECT_FALSE(list.HasAnyRows());
        }
        list.SetRemarks("Dostawa na plac budowy");

        prompts_.answers = {util::kPromptYes};
        ASSERT_TRUE(editor->Confirm());
        ASSERT_TRUE(handed_);
        ASSERT_EQ(handed_->size(), 3U);
        if (tables) {
            EXPECT_EQ((*handed_)[0].Itemised, TSpecyfikacjaPozycja().GetAsString());
            EXPECT_EQ((*handed_)[1].Itemised, Table("Cement 25 kg"));
            EXPECT_EQ((*handed_)[2].Itemised, Table("Klej 5 kg"));
            EXPECT_EQ(handedText_, std::optional<std::string>("Dostawa na plac budowy"));
        } else {
            for (const CollectiveRow& row : *handed_)
                EXPECT_FALSE(row.Itemised) << row.Name;
            EXPECT_FALSE(handedText_);
        }
    }
}

// "Tak" remembers the itemised list's options as the last used only when
// the list's window changed them and they have a text form (an empty list
// has none); "Nie" and unchanged options leave the settings alone.
TEST_F(CollectiveOrderEditorTest, TakRemembersTheOptionsChangedForTheList)
{
    const struct {
        const char* title;
        bool changed;
        bool filled;
        int answer;
        bool remembered;
    } cases[] = {
        {"changed, Tak", true, true, util::kPromptYes, true},
        {"unchanged", false, true, util::kPromptYes, false},
        {"changed but the list is empty", true, false, util::kPromptYes, false},
        {"changed, Nie", true, true, util::kPromptNo, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        db_.settings.DeleteKey("ostatnie", "Specyfikacja");
        std::unique_ptr<TDocumentEditor> editor = Open(kCollectiveKey, true);
        std::vector<CollectiveRow> rows = ThreeRows();
        if (c.filled)
            rows[0].Itemised = Table("Cegła pełna"_w);
        Fill(*editor, rows);
        EditorItemisedList& itemised = editor->ItemisedList();
        itemised.Options().SetColumns(3);
        itemised.Options().SetTitle("Zestawienie");
        if (c.changed)
            itemised.MarkOptionsChanged();
        const std::string options = itemised.Options().GetAsString();
        ASSERT_EQ(options.empty(), !c.filled);

        prompts_.answers = {c.answer};
        (void)editor->Confirm();
        EXPECT_EQ(db_.settings.ReadString("ostatnie", "Specyfikacja", "<none>"),
                  c.remembered ? options : std::string("<none>"));
    }
}

// The delivery chosen on a row names its supplier; a choice emptied (no
// delivery) leaves the row and the supplier field without one.
TEST_F(CollectiveOrderEditorTest, TheRowsSupplierFollowsItsDeliveryAndGoesWithNone)
{
    auto lots = stock_.NewList("Stol");
    test::StockFixture::Add(*lots, "AA", 2, 100, "Hurt");
    test::StockFixture::Add(*lots, "BB", 4, 120, "Obcy");
    stock_.goods.WriteString("Stol", "vat", "23 %");
    stock_.goods.WriteString("Stol", "dost", lots->GetAsString());
    const struct {
        const char* title;
        int delivery;
        const char* supplier;
    } cases[] = {
        {"another delivery", 1, "Obcy"},
        {"no delivery", -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TDostawyUtils deliveries(stock_.sources, stock_.rules, nullptr, &stock_.random);
        std::unique_ptr<TDocumentEditor> editor = Open(kCollectiveKey, false, &deliveries);
        Fill(*editor, {{.Name = "Stol", .LotKey = "AA", .Supplier = "Hurt", .Quantity = Currency::FromUnits(2)}});
        ClickRow(*editor, 0);
        ASSERT_EQ(editor->Positions().State().CurrentRow, 0);
        TPozycje& frame = *editor->Pozycje();
        ASSERT_EQ(frame.cbDostawa()->count(), 2);
        ASSERT_EQ(frame.cbDostawca()->Text(), "Hurt");
        frame.cbDostawa()->setCurrentIndex(c.delivery);
        emit frame.cbDostawa()->activated(c.delivery);
        Settle();
        EXPECT_EQ(Suppliers(*editor), (std::vector<std::string>{c.supplier}));
        EXPECT_EQ(frame.Grid()->GetCell(kPositionColumnCount, 1), c.supplier);
        EXPECT_EQ(util::Trim(frame.cbDostawca()->Text()), c.supplier);
    }
}

}  // namespace
}  // namespace orv::trade::ui
