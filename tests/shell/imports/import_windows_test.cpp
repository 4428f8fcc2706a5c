/*
 * Tests two modal windows: one imports positions from stored documents into the document open in
 * the editor, the other accepts a document as a new document of another kind. The fixtures fill a
 * started session's stores with small documents, then build the workspace, the editor commands and
 * the importer or acceptor over them. A test either constructs a window from its setup struct and
 * reads its widgets by object name, or clicks a button or calls TryAccept with a ModalAnswer in
 * place to play the user. Results are read from editor rows, stores, settings and recorded
 * prompts. The objects are linked by plain pointers, so the order of building and releasing them
 * matters.
 */
#include "controls/fields/my_combo_box.h"
#include "controls/lists/vst_check_list_box.h"
#include "controls/lists/vst_list_box.h"
#include "controls/pickers/month_combo.h"
#include "controls/text/qt_text.h"
#include "platform/win1250.h"
#include "shell/main_window/main_window.h"
#include "trade/derived/register_keeper.h"
#include "trade/documents/document_stock.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/editor_document_commands.h"
#include "trade/imports/import_lists.h"
#include "trade/imports/ui/acceptance_window.h"
#include "trade/imports/ui/document_acceptor.h"
#include "trade/imports/ui/import_window.h"
#include "trade/imports/ui/position_importer.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/delivery_list.h"
#include "trade/stock/delivery_utils.h"
#include "trade/stock/stock_rules.h"
#include "trade/stock/used_deliveries.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/date_time.h"
#include "util/dates/month_keys.h"
#include "util/lists/string_list.h"
#include "util/records/packed_record.h"

#include "../app/app_test_support.h"
#include "../trade/modal_answer.h"
#include "qt_test_support.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace orv::shell;

namespace orv::trade::ui {
namespace {

using namespace orv::literals;
using model::SectionCode;

// Falls in the month of kTarget, December 2026, so the month offered for a card without documents
// equals the month of the latest stored invoice.
DateTime Today() { return util::EncodeDate(2026, 12, 14); }
// The first day of the month, because the month combo keeps its months as first days: the tests
// compare this value directly with an entry of GetMonths().
DateTime March2024() { return util::EncodeDate(2024, 3, 1); }

using ImportWindowAnswer = test::ModalAnswer<TImportujForm>;
using AcceptanceAnswer = test::ModalAnswer<TImportuj>;

// The go-to list decides which cards the windows offer and in what order. The importer and
// acceptor get a pointer to this object, so a test can set sections without building them again.
class FixedGoTo : public GoToListView {
public:
    SectionCodes GoToSections() const override { return sections; }
    SectionCodes sections;
};

// Base of all the fixtures here. It holds one session and the import side; the derived fixtures
// add stock or acceptance on top, after calling this SetUp.
class ImportWindows : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT leaves only this function, not the SetUp of a derived class that called
        // it. Nothing below may run without a started session, since every store comes from it.
        ASSERT_TRUE(session_.Started());
        app::Session& session = session_.Get();
        // Two invoices of March 2024 with their positions, a receipt of
        // February, and the invoice of December 2026 that imports.
        StoreDocument(session.Faktury(), session.Faktpoz(), "20240312/2024", "Alfa", {"Kawa", "Cukier"});
        // A store key is the month as six digits followed by the document number: "20240313/2024"
        // is "202403" and "13/2024". The windows group documents by the first part and show the
        // second.
        StoreDocument(session.Faktury(), session.Faktpoz(), "20240313/2024", "Beta", {"Herbata"});
        StoreDocument(*session.GetKindStore(SectionCode::kReceipt), *session.GetKindItemStore(SectionCode::kReceipt),
                      "202402BON 1", "", {"Woda"});
        StoreDocument(session.Faktury(), session.Faktpoz(), kTarget, "Gamma", {"Mleko"});
        // The order here is the order of the cards: index 0 is the receipt, 1 the invoice, 2 the
        // pro-forma. The tests that choose a card by index rely on it.
        goTo_.sections = {SectionCode::kReceipt, SectionCode::kSalesInvoice, SectionCode::kProforma};
        workspace_ =
            std::make_unique<DocumentWorkspace>(session, WorkspaceServices{.Prompts = &prompts_, .Today = Today});
        commands_ = std::make_unique<EditorDocumentCommands>(*workspace_);
        lists_ = std::make_unique<StoreImportListSource>(session, StoreImportListOptions{.Today = Today});
        // The importer works on the same workspace as commands_ and is given plain pointers to
        // goTo_ and lists_, so both must outlive it.
        importer_ = std::make_unique<WindowPositionImporter>(
            *workspace_, WindowPositionImporterSetup{.GoTo = &goTo_, .Lists = lists_.get(), .Today = Today});
        commands_->SetImporter(importer_.get());
    }
    // Members are destroyed in reverse order of declaration, which would release importer_ before
    // commands_, though commands_ was given a plain pointer to it. Resetting commands_ here,
    // before any destructor runs, lets the user of the pointer go first. The same holds for the
    // acceptor of the derived fixture.
    void TearDown() override { commands_.reset(); }

    // Writes a document as two records under one key: the counterparty in the header store, the
    // positions in the other. Prices and quantities follow from the index alone: for {"Kawa",
    // "Cukier"} the prices are 1000 and 2000 and the quantities 2 and 3, so a test can tell the
    // positions apart by quantity.
    static void StoreDocument(store::TBiggerIniFile& header, store::TBiggerIniFile& positions, const std::string& key,
                              const std::string& counterparty, const std::vector<std::string>& names)
    {
        header.WriteString(key, "Odbior", counterparty);
        std::string prices;
        std::string rates;
        std::vector<Currency> quantities;
        std::string joinedNames;
        for (size_t i = 0; i < names.size(); ++i) {
            // The positions of a document share one record. Each field joins the values of all
            // positions with the byte 0x95, so the separator goes between values only and all
            // fields must have the same number of parts.
            if (i > 0) {
                joinedNames += '\x95';
                prices += '\x95';
                rates += '\x95';
            }
            joinedNames += names[i];
            prices += util::IntToPacked(static_cast<int>(1000 * (i + 1)));
            rates += "23 %";
            quantities.push_back(Currency::FromUnits(static_cast<std::int64_t>(i + 2)));
        }
        positions.WriteString(key, "naz", joinedNames);
        positions.WriteString(key, "cen", prices);
        positions.WriteString(key, "vat", rates);
        // The field "uz" carries plain quantities here. Tests that need quantities taken from
        // deliveries overwrite it afterwards with the text of a TUzyteDostawyLista, so that write
        // must come after this call.
        positions.WriteString(key, "uz", PackPositionQuantities(quantities));
    }
    // The go-to list is copied at the call, so a test that changes goTo_.sections must do it
    // before. Lists and Settings are pointers into the fixture; RememberedKey names the entry of
    // section "ostatnie" that holds the last card chosen.
    ImportWindowSetup Setup(std::set<SectionCode> offered)
    {
        return {.Offered = std::move(offered),
                .GoToList = goTo_.sections,
                .RememberedKey = "importuj1",
                .Settings = &session_.Get().Ovconfig(),
                .Lists = lists_.get(),
                .Today = Today()};
    }
    // The card captions in the order shown, which lets a test check the choice of cards and their
    // order in one comparison.
    static QStringList Cards(const TImportujForm& window)
    {
        QStringList cards;
        for (int i = 0; i < window.findChild<orv::controls::TMyComboBox*>("cbKartoteka")->count(); ++i)
            cards << window.findChild<orv::controls::TMyComboBox*>("cbKartoteka")->itemText(i);
        return cards;
    }
    // The row texts as displayed, in Windows-1250 bytes. The store keys behind them are read with
    // GetNumberAt instead.
    static std::vector<std::string> Rows(const TImportujForm& window)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < window.findChild<orv::controls::TVSTListBox*>("lxNumer")->Items().Count(); ++i)
            rows.push_back(window.findChild<orv::controls::TVSTListBox*>("lxNumer")->Items()[i]);
        return rows;
    }

    // Month "202612" and number "1/12/2026". The stock fixture stores an order under the same key,
    // which does not clash because each kind has its own stores.
    static constexpr const char* kTarget = "2026121/12/2026";
    // Declared first and therefore destroyed last: the workspace and the list source below are
    // built over this session.
    orv::test::StartedSession session_;
    orv::test::RecordingPrompts prompts_;
    FixedGoTo goTo_;
    std::unique_ptr<DocumentWorkspace> workspace_;
    std::unique_ptr<EditorDocumentCommands> commands_;
    std::unique_ptr<StoreImportListSource> lists_;
    std::unique_ptr<WindowPositionImporter> importer_;
};

// The whole path of an import: button, window, chosen document, rows added to the open editor,
// card remembered.
TEST_F(ImportWindows, ChosenPositionsReachTheOpenDocument)
{
    ASSERT_TRUE(commands_->OpenDocument(SectionCode::kSalesInvoice, kTarget, {}));
    TDocumentEditor* editor = commands_->OpenEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->Positions().Rows().size(), 1U);

    // The answer must exist before the click further down. That click opens a modal window and
    // returns only when the window has closed, so everything done inside it has to be prepared
    // here.
    ImportWindowAnswer answer([](TImportujForm& window) {
        // The invoice card opens on its latest month; March 2024 is chosen
        // and its first row.
        window.findChild<orv::controls::TMyComboBox*>("cbKartoteka")->SetItemIndex(1);
        EXPECT_EQ(window.GetSelectedKind(), SectionCode::kSalesInvoice);
        // December 2026 comes from the fixture's own target invoice, the latest one stored.
        EXPECT_EQ(window.GetMonth(), util::EncodeDate(2026, 12, 1));
        window.findChild<orv::controls::TMonthCombo*>("cbMiesiac")->SetDate(March2024());
        EXPECT_EQ(window.RowCount(), 2);
        window.findChild<orv::controls::TVSTListBox*>("lxNumer")->SetItemIndex(0);
        // The argument -1 asks for the selected row, and the result is the full store key with its
        // month, not the displayed text.
        EXPECT_EQ(window.GetNumberAt(-1), "20240312/2024");
        QTest::mouseClick(window.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    QTest::mouseClick(editor->Pozycje()->btnImportuj(), Qt::LeftButton);
    // Without this check a window that did not open would leave the expectations inside the
    // handler unrun, and they would pass unnoticed.
    EXPECT_TRUE(answer.seen);

    const std::vector<PositionRow>& rows = editor->Positions().Rows();
    // One row was there and two are added. They follow the existing row and keep the order of the
    // source document.
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].Name, "Mleko");
    EXPECT_EQ(rows[1].Name, "Kawa");
    EXPECT_EQ(rows[2].Name, "Cukier");
    // StoreDocument gives position i the quantity i + 2, so "Cukier", the second one, has 3.
    EXPECT_EQ(rows[2].Quantity, Currency::FromUnits(3));
    // An import changes the open document only in the editor; it still has to be saved.
    EXPECT_TRUE(editor->IsChanged());
    // The card chosen is remembered for the next import into an invoice.
    EXPECT_EQ(session_.Get().Ovconfig().ReadInteger("ostatnie", "importuj1", 0), 1);
}

// Covers a second import that is added to an existing row, and the limit on the quantity a
// delivery record can store. The row's total may exceed that limit, but its delivery record may
// not.
TEST_F(ImportWindows, AQuantityNoDeliveryRecordHoldsIsToldOnceAndTheRowKeepsNoDeliveries)
{
    // An invoice of April 2024 with 1 500 000 kg of coffee from delivery
    // D1: imported twice the row would need 3 000 000, more than a record
    // can hold.
    app::Session& session = session_.Get();
    const Currency half = Currency::FromUnits(1500000);
    StoreDocument(session.Faktury(), session.Faktpoz(), "2024045/2024", "Alfa", {"Kawa"});
    TUzyteDostawyLista used;
    // One entry of the list stands for one position of the document, so a document with a single
    // position needs a single AddNew.
    used.AddNew()->AddQuantity("D1", 0, half);
    session.Faktpoz().WriteString("2024045/2024", "uz", used.GetAsString());
    ASSERT_TRUE(commands_->OpenDocument(SectionCode::kSalesInvoice, kTarget, {}));
    TDocumentEditor* editor = commands_->OpenEditor();
    ASSERT_NE(editor, nullptr);
    // Each round has its own answer, because each click opens a new window and its seen flag must
    // be checked separately.
    for (int i = 0; i < 2; ++i) {
        ImportWindowAnswer answer([](TImportujForm& window) {
            window.findChild<orv::controls::TMyComboBox*>("cbKartoteka")->SetItemIndex(1);
            window.findChild<orv::controls::TMonthCombo*>("cbMiesiac")->SetDate(util::EncodeDate(2024, 4, 1));
            window.findChild<orv::controls::TVSTListBox*>("lxNumer")->SetItemIndex(0);
            EXPECT_EQ(window.GetNumberAt(-1), "2024045/2024");
            QTest::mouseClick(window.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        });
        QTest::mouseClick(editor->Pozycje()->btnImportuj(), Qt::LeftButton);
        EXPECT_TRUE(answer.seen);
        // The first import is told nothing.
        if (i == 0) {
            // 1 500 000 still fits in a record, so a prompt after the first round would be wrong.
            // Checking here also ties the one prompt expected at the end to the second round.
            EXPECT_TRUE(prompts_.Texts().empty());
        }
    }
    const std::vector<PositionRow>& rows = editor->Positions().Rows();
    // Still two rows: the second import raised the quantity of the "Kawa" row from 1 500 000 to 3
    // 000 000 instead of adding a third row.
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[1].Name, "Kawa");
    EXPECT_EQ(rows[1].Quantity, half + half);
    EXPECT_TRUE(rows[1].UsedLots.empty());
    std::string expected;
    // The expected message is taken from the conversion itself, so the test compares what the user
    // was told with the actual error text and does not depend on its wording.
    try {
        (void)QuantityToStored(half + half);
    } catch (const StockRangeError& error) {
        expected = error.what();
    }
    // Makes sure the conversion really threw. Otherwise the expected text would be empty and the
    // comparison below would not check the message.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{expected});
}

// The same with the company's deliveries: coffee has delivery D1 of
// producer "Prod A", sold out, and D2 of "Prod B" with 20; the invoice of
// April 2024 sold 5 from D1.
class ImportWindowsWithStock : public ImportWindows {
protected:
    void SetUp() override
    {
        ImportWindows::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // tested here before the session is used.
        if (HasFatalFailure())
            return;
        app::Session& session = session_.Get();
        TDostawyLista lots(rules_);
        // D1 has nothing left and D2 has 20. The different producers let a test tell from a copied
        // delivery which of the two it came from.
        for (const auto& [id, producer, stock] : {std::tuple{"D1", "Prod A", 0}, std::tuple{"D2", "Prod B", 20}}) {
            TDostawa* lot = lots.AddDelivery(producer, util::EncodeDate(2024, 1, 1));
            lot->Id = id;
            lot->SetQuantity(0, false, Currency::FromUnits(stock));
        }
        session.Towary().WriteString("Kawa", "jm", "kg");
        session.Towary().WriteString("Kawa", "vat", "23 %");
        session.Towary().WriteString("Kawa", "dost", lots.GetAsString());
        StoreDocument(session.Faktury(), session.Faktpoz(), kSource, "Alfa", {"Kawa"});
        TUzyteDostawyLista used;
        used.AddNew()->AddQuantity("D1", 0, Currency::FromUnits(5));
        // Replaces the plain quantity written by StoreDocument with 5 taken from D1, the delivery
        // that is now sold out.
        session.Faktpoz().WriteString(kSource, "uz", used.GetAsString());
        StoreDocument(*session.GetKindStore(SectionCode::kOrder), *session.GetKindItemStore(SectionCode::kOrder),
                      kTarget, "Gamma", {"Mleko"});

        // The local session is itself a reference, so the lambda refers to the Session object
        // owned by session_ and stays valid after SetUp returns. VatRate ignores its argument and
        // gives the same rate for every goods item.
        company_.Start({.Goods = [&session]() -> store::TBiggerIniFile& { return session.Towary(); },
                        .VatRate = [](std::string_view) { return Currency::FromRaw(2300); }},
                       rules_, &prompts_);
        // The deliveries are asked for through a callable, so the stock gets what company_ holds
        // at the moment of use and not a pointer taken during SetUp.
        stock_ = std::make_unique<DocumentStock>(DocumentStockSetup{
            .Deliveries = [this] { return company_.Current(); },
            .StoresOfKind =
                [&session](SectionCode kind) {
                    return KindStorePair{session.GetKindStore(kind), session.GetKindItemStore(kind)};
                },
        });
        // The workspace receives its stock at construction, so the base fixture's workspace has to
        // be replaced. Assigning workspace_ destroys the old one, and both commands_ and importer_
        // were built over it: they must go first, commands_ before the importer it points to.
        // lists_ depends only on the session and can stay.
        commands_.reset();
        importer_.reset();
        workspace_ = std::make_unique<DocumentWorkspace>(session, WorkspaceServices{.Prompts = &prompts_,
                                                                                    .Today = Today,
                                                                                    .Stock = stock_.get()});
        commands_ = std::make_unique<EditorDocumentCommands>(*workspace_);
        importer_ = std::make_unique<WindowPositionImporter>(
            *workspace_, WindowPositionImporterSetup{.GoTo = &goTo_, .Lists = lists_.get(), .Today = Today});
        commands_->SetImporter(importer_.get());
    }
    // "Importuj" on the open editor, the invoice of April 2024 chosen.
    void ImportSource(TDocumentEditor& editor)
    {
        ImportWindowAnswer answer([](TImportujForm& window) {
            auto* cards = window.findChild<orv::controls::TMyComboBox*>("cbKartoteka");
            // The card is found by its data, the section number, so the helper works wherever the
            // invoice stands in the list. The tests call it from an invoice and from an order.
            cards->SetItemIndex(cards->findData(static_cast<int>(model::ToInt(SectionCode::kSalesInvoice))));
            window.findChild<orv::controls::TMonthCombo*>("cbMiesiac")->SetDate(util::EncodeDate(2024, 4, 1));
            window.findChild<orv::controls::TVSTListBox*>("lxNumer")->SetItemIndex(0);
            EXPECT_EQ(window.GetNumberAt(-1), kSource);
            QTest::mouseClick(window.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        });
        QTest::mouseClick(editor.Pozycje()->btnImportuj(), Qt::LeftButton);
        EXPECT_TRUE(answer.seen);
    }

    static constexpr const char* kSource = "2024045/2024";
    // Declared before company_, which is started with these rules, and so destroyed after it.
    SharedStockRules rules_ = DefaultStockRules();
    CompanyDeliveries company_;
    std::unique_ptr<DocumentStock> stock_;
};

// The source invoice records 5 from D1, yet the imported row must be supplied from what is in
// stock now.
TEST_F(ImportWindowsWithStock, AnInvoiceRowTakesTheDeliveryWithStock)
{
    // The 5 come from D2, D1 being sold out.
    ASSERT_TRUE(commands_->OpenDocument(SectionCode::kSalesInvoice, kTarget, {}));
    TDocumentEditor* editor = commands_->OpenEditor();
    ASSERT_NE(editor, nullptr);
    ImportSource(*editor);
    ASSERT_EQ(editor->Positions().Rows().size(), 2U);
    TUzyteDostawy used;
    // A row keeps its used deliveries as text for one position, hence TUzyteDostawy and not the
    // list type, which covers all positions of a document.
    used.SetAsString(editor->Positions().Rows()[1].UsedLots);
    ASSERT_EQ(used.Count(), 1);
    EXPECT_EQ(used.GetEntryId(0), "D2");
    EXPECT_EQ(used.GetEntryQuantity(0), Currency::FromUnits(5));
}

// An order reserves nothing, so its row only names the delivery of the source and leaves UsedLots
// empty, even though D1 has no stock.
TEST_F(ImportWindowsWithStock, AnOrderRowNamesItsDeliveryAndGetsItsPriceCopy)
{
    // The row names D1, takes nothing, and its price copy is D1's (its
    // producer), not the goods' last delivery's.
    ASSERT_TRUE(commands_->OpenDocument(SectionCode::kOrder, kTarget, {}));
    TDocumentEditor* editor = commands_->OpenEditor();
    ASSERT_NE(editor, nullptr);
    ImportSource(*editor);
    ASSERT_EQ(editor->Positions().Rows().size(), 2U);
    const PositionRow& row = editor->Positions().Rows()[1];
    EXPECT_EQ(row.Name, "Kawa");
    EXPECT_EQ(row.LotId, "D1");
    EXPECT_TRUE(row.UsedLots.empty());
    // The 1 is the zero-based index of the imported row, the same as in Rows()[1]. "Prod A" proves
    // that the copy is from D1, since D2 would give "Prod B".
    const TDostawa* copy = company_.Current()->Prices().FindForPosition(1, "Kawa");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Producent, "Prod A");
}

TEST_F(ImportWindows, CancelOrNoChosenRowImportsNothing)
{
    ASSERT_TRUE(commands_->OpenDocument(SectionCode::kSalesInvoice, kTarget, {}));
    TDocumentEditor* editor = commands_->OpenEditor();
    ASSERT_NE(editor, nullptr);
    // The first round closes the window with the cancel button, the second presses OK with no row
    // to choose. Both must leave the editor unchanged, so the same checks serve both.
    for (bool cancel : {true, false}) {
        ImportWindowAnswer answer([cancel](TImportujForm& window) {
            if (cancel) {
                QTest::mouseClick(window.findChild<QPushButton*>("btnAnuluj"), Qt::LeftButton);
                return;
            }
            // A proforma card has no documents: OK does nothing, then Escape.
            window.findChild<orv::controls::TMyComboBox*>("cbKartoteka")->SetItemIndex(2);
            EXPECT_EQ(window.RowCount(), 0);
            EXPECT_FALSE(window.findChild<QPushButton*>("btnOK")->isDefault());
            QTest::mouseClick(window.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
            // OK without a row must leave the window open. It is then closed with reject(),
            // because the click that opened it returns only after the window ends.
            EXPECT_TRUE(window.isVisible());
            window.reject();
        });
        QTest::mouseClick(editor->Pozycje()->btnImportuj(), Qt::LeftButton);
        EXPECT_TRUE(answer.seen);
        // The one row is the target's own "Mleko".
        EXPECT_EQ(editor->Positions().Rows().size(), 1U);
        EXPECT_FALSE(editor->IsChanged());
    }
    EXPECT_EQ(session_.Get().Ovconfig().ReadInteger("ostatnie", "importuj1", 0), 0);
}

TEST_F(ImportWindows, CardsMonthsRowsAndTheRememberedCard)
{
    // Set before Setup copies the list. The bill is in the go-to list but not offered, while the
    // pro-forma is offered but not in the list; the two cases are treated differently.
    goTo_.sections = {SectionCode::kDeliveryNote, SectionCode::kBill, SectionCode::kSalesInvoice};
    {
        TImportujForm window(Setup({SectionCode::kSalesInvoice, SectionCode::kDeliveryNote, SectionCode::kProforma}));
        // Cards of the go-to list come first in its order, here the note and the invoice. The bill
        // drops out because it is not offered, and the pro-forma is added at the end because it
        // is.
        EXPECT_EQ(Cards(window), (QStringList{"Dowód", "Faktura", "Proforma"}));
        // Nothing remembered: the first card, with today's month alone.
        EXPECT_EQ(window.GetSelectedKind(), SectionCode::kDeliveryNote);
        EXPECT_EQ(window.findChild<orv::controls::TMonthCombo*>("cbMiesiac")->GetMonths(),
                  util::TIntArr{static_cast<std::int32_t>(util::EncodeDate(2026, 12, 1))});
        EXPECT_EQ(window.RowCount(), 0);
        EXPECT_EQ(window.findChild<QLabel*>("lbNumer")->text(), "&Numer:");
    }
    // The 1 is the section number of the invoice. In the next window the invoice is also at index
    // 1, so only the last window of this test tells number and index apart.
    session_.Get().Ovconfig().WriteInteger("ostatnie", "importuj1", 1);
    {
        TImportujForm window(Setup({SectionCode::kSalesInvoice, SectionCode::kDeliveryNote}));
        EXPECT_EQ(window.GetSelectedKind(), SectionCode::kSalesInvoice);
        // The months of the stored invoices, the latest chosen, its first
        // row selected.
        const util::TIntArr months = window.findChild<orv::controls::TMonthCombo*>("cbMiesiac")->GetMonths();
        // The earliest month is March 2024: the February receipt does not count, since only
        // documents of the chosen card give months.
        EXPECT_EQ(months.front(), static_cast<std::int32_t>(March2024()));
        EXPECT_EQ(window.GetMonth(), util::EncodeDate(2026, 12, 1));
        window.findChild<orv::controls::TMonthCombo*>("cbMiesiac")->SetDate(March2024());
        // The month prefix is cut from the key and two no-break spaces separate number and
        // counterparty. The literals are split because a hex escape takes in every hex digit that
        // follows: "\xA0" directly before "Alfa" or "Beta" would swallow the A or the B.
        EXPECT_EQ(Rows(window), (std::vector<std::string>{"nr 12/2024\xA0\xA0"
                                                          "Alfa",
                                                          "nr 13/2024\xA0\xA0"
                                                          "Beta"}));
        EXPECT_EQ(window.findChild<orv::controls::TVSTListBox*>("lxNumer")->ItemIndex(), 0);
        // OK is the default button only while there is a row to choose; with an empty list it is
        // not.
        EXPECT_TRUE(window.findChild<QPushButton*>("btnOK")->isDefault());
        EXPECT_EQ(window.GetNumberAt(1), "20240313/2024");
    }
    // A remembered card no longer offered: the first one.
    TImportujForm window(Setup({SectionCode::kDeliveryNote, SectionCode::kProforma}));
    // The remembered value is still 1. As an index it would give the pro-forma, the second card;
    // as a section number it means the invoice, which is not offered, so the first card is chosen.
    EXPECT_EQ(window.GetSelectedKind(), SectionCode::kDeliveryNote);
}

TEST_F(ImportWindows, TheGoodsCardListsNamesWithoutMonths)
{
    // A list source of its own, because the fixture's one has no IsCompositeGoods. It is declared
    // before the window that points to it and so outlives it.
    StoreImportListSource lists(session_.Get(),
                                {.IsCompositeGoods = [](std::string_view name) { return name == "Zestaw"; },
                                 .Today = Today});
    session_.Get().Towary().WriteString("Zestaw", "cena", "1");
    session_.Get().Towary().WriteString("Kawa", "cena", "1");
    ImportWindowSetup setup = Setup({SectionCode::kGoods});
    setup.Lists = &lists;
    TImportujForm window(std::move(setup));
    EXPECT_FALSE(window.findChild<orv::controls::TMonthCombo*>("cbMiesiac")->isEnabled());
    EXPECT_EQ(window.findChild<QLabel*>("lbNumer")->text(), "&Nazwa:");
    EXPECT_EQ(Cards(window), QStringList{controls::ToQString("Towar złożony"_w)});
    // "Kawa" is stored too but is not composite, so it is left out. A goods key has no month
    // prefix, which is why the row text and the key are the same.
    EXPECT_EQ(Rows(window), std::vector<std::string>{"Zestaw"});
    EXPECT_EQ(window.GetNumberAt(-1), "Zestaw");
}

TEST_F(ImportWindows, RowsTheFilterRejectsAreLeftOut)
{
    ImportWindowSetup setup = Setup({SectionCode::kSalesInvoice});
    // The filter receives the full store key including the month, not the number shown in the row.
    setup.Filter = [](SectionCode, const std::string& key) { return key != "20240312/2024"; };
    TImportujForm window(std::move(setup));
    window.findChild<orv::controls::TMonthCombo*>("cbMiesiac")->SetDate(March2024());
    EXPECT_EQ(Rows(window), std::vector<std::string>{"nr 13/2024\xA0\xA0"
                                                     "Beta"});
}

// Tests of the acceptance window alone: it is constructed directly and not run modally, so its
// state can be checked step by step without a ModalAnswer. Its Setup hides the one of the base
// fixture.
class AcceptanceWindow : public ImportWindows {
protected:
    AcceptanceWindowSetup Setup(SectionCode current, std::vector<std::string> sources = {})
    {
        // Numbers are proposed by a fixed lambda, while taken numbers are looked up in the real
        // stores. The date gives the month: with 20 March 2024 a proposed number is looked for
        // among the keys beginning with "202403".
        return {.GoToList = {SectionCode::kOrder, SectionCode::kReceipt, SectionCode::kSalesInvoice,
                             SectionCode::kAdvanceInvoice},
                .Current = current,
                .Sources = std::move(sources),
                .SourcesLabel = "&Zamówienia"_w,
                .Date = util::EncodeDate(2024, 3, 20),
                .Settings = &session_.Get().Ovconfig(),
                .Schemes = &workspace_->Schemes(),
                .HeaderStore = [this](SectionCode kind) { return session_.Get().GetKindStore(kind); },
                .NextNumber = [](SectionCode, DateTime) { return std::string("14/03/2024"); }};
    }
};

TEST_F(AcceptanceWindow, KindsNumberAndSources)
{
    TImportuj window(Setup(SectionCode::kOrder, {"2024035/Z/2024", "2024036/Z/2024"}));
    EXPECT_EQ(window.windowTitle(), "Akceptuj");
    EXPECT_EQ(window.findChild<QLabel*>("LabelPolecenie")->text(), "&Akceptuj na:");
    // The order cannot be accepted into an order, so three of the four go-to kinds remain: the
    // receipt first, the invoice second.
    ASSERT_EQ(window.findChild<orv::controls::TMyComboBox*>("ComboBox")->count(), 3);
    EXPECT_EQ(window.findChild<orv::controls::TMyComboBox*>("ComboBox")->itemText(0), "Paragon");
    EXPECT_EQ(window.GetSelectedKind(), SectionCode::kReceipt);
    // isHidden is used because the window has not been shown. isVisible would be false for every
    // child of such a window, whether it was hidden on purpose or not.
    EXPECT_FALSE(window.findChild<orv::controls::TVSTCheckListBox*>("lxZrodla")->isHidden());
    EXPECT_EQ(window.findChild<orv::controls::TVSTCheckListBox*>("lxZrodla")->Items()[0], "nr 5/Z/2024");
    // All sources start checked; the user takes away what should not be accepted.
    EXPECT_EQ(window.findChild<orv::controls::TVSTCheckListBox*>("lxZrodla")->CheckedCount(), 2);

    // The invoice: the proposed number is free.
    window.findChild<orv::controls::TMyComboBox*>("ComboBox")->SetItemIndex(1);
    EXPECT_EQ(window.GetSelectedKind(), SectionCode::kSalesInvoice);
    EXPECT_EQ(window.Number(), "14/03/2024");
    EXPECT_TRUE(window.MayConfirm());
    // No source checked: OK does nothing.
    window.findChild<orv::controls::TVSTCheckListBox*>("lxZrodla")->CheckAll(false);
    // The signal is emitted by hand in place of the user's click on a box, so that the window
    // looks at the checked sources again.
    emit window.findChild<orv::controls::TVSTCheckListBox*>("lxZrodla")->checkClicked();
    EXPECT_FALSE(window.MayConfirm());
    window.findChild<orv::controls::TVSTCheckListBox*>("lxZrodla")->SetChecked(1, true);
    emit window.findChild<orv::controls::TVSTCheckListBox*>("lxZrodla")->checkClicked();
    QTest::mouseClick(window.findChild<QPushButton*>("BtnOk"), Qt::LeftButton);
    EXPECT_TRUE(window.Chosen());
    // Only checked sources are returned, and as store keys, although the list shows them as "nr
    // 6/Z/2024".
    EXPECT_EQ(window.Sources(), std::vector<std::string>{"2024036/Z/2024"});
    // The number in "akceptuj6" is the section of the accepted document, the order, and the value
    // is the section of the kind chosen, the invoice.
    EXPECT_EQ(session_.Get().Ovconfig().ReadInteger("ostatnie", "akceptuj6", 0), 1);
}

TEST_F(AcceptanceWindow, ATakenNumberKeepsOkWithoutEffect)
{
    AcceptanceWindowSetup setup = Setup(SectionCode::kOrder);
    // Month "202403" and number "1/03/2024": exactly the key that the number proposed below has on
    // the setup's date of 20 March 2024.
    session_.Get().Faktury().WriteString("2024031/03/2024", "Odbior", "Alfa");
    setup.NextNumber = [](SectionCode, DateTime) { return std::string("1/03/2024"); };
    setup.DirectAcceptance = true;
    TImportuj window(std::move(setup));
    // Direct acceptance chooses the invoice, whose 1/03/2024 is stored.
    EXPECT_EQ(window.GetSelectedKind(), SectionCode::kSalesInvoice);
    EXPECT_TRUE(window.findChild<orv::controls::TVSTCheckListBox*>("lxZrodla")->isHidden());
    EXPECT_EQ(window.Number(), "2024031/03/2024");
    EXPECT_FALSE(window.MayConfirm());
    QTest::mouseClick(window.findChild<QPushButton*>("BtnOk"), Qt::LeftButton);
    EXPECT_FALSE(window.Chosen());
}

TEST_F(AcceptanceWindow, AnAdvanceInvoiceIsAcceptedIntoItsFinalInvoice)
{
    // The remembered 2 is the receipt. It must have no effect, since an advance invoice can only
    // go into an invoice.
    session_.Get().Ovconfig().WriteInteger("ostatnie", "akceptuj13", 2);
    TImportuj window(Setup(SectionCode::kAdvanceInvoice));
    EXPECT_EQ(window.windowTitle(), controls::ToQString("Końcowa"_w));
    ASSERT_EQ(window.findChild<orv::controls::TMyComboBox*>("ComboBox")->count(), 1);
    EXPECT_EQ(window.GetSelectedKind(), SectionCode::kSalesInvoice);
}

// The receipt of February 2024 is accepted; the new invoice takes the
// number the invoice scheme proposes for the date of a new invoice.
class DocumentAcceptance : public ImportWindows {
protected:
    void SetUp() override
    {
        ImportWindows::SetUp();
        app::Session& session = session_.Get();
        session.GetKindStore(SectionCode::kReceipt)->WriteString(kReceipt, "Adr", "Ul. Polna 1"_w);
        // Replaces the empty counterparty written by the base fixture, so that the tests can see
        // it arrive in the new invoice.
        session.GetKindStore(SectionCode::kReceipt)->WriteString(kReceipt, "Odbior", "Delta");
        derived_ = std::make_unique<DerivedRegisterKeeper>(session);
        acceptor_ =
            std::make_unique<WindowDocumentAcceptor>(*workspace_, WindowDocumentAcceptorSetup{.GoTo = &goTo_,
                                                                                              .Links = derived_.get()});
        // commands_ gets a plain pointer to a member of this derived class. The base TearDown
        // resets commands_ before this member is destroyed.
        commands_->SetAcceptor(acceptor_.get());
    }
    // The invoices stored besides those the fixture wrote.
    std::vector<std::string> NewInvoices()
    {
        util::TStringList keys;
        session_.Get().Faktury().ReadSections(keys);
        std::vector<std::string> made;
        for (int i = 0; i < keys.Count(); ++i)
            if (keys[i] != "20240312/2024" && keys[i] != "20240313/2024" && keys[i] != kTarget)
                made.push_back(keys[i]);
        return made;
    }
    void ExpectInvoiceTookOverTheReceipt(const std::string& key)
    {
        app::Session& session = session_.Get();
        EXPECT_EQ(session.Faktpoz().ReadString(key, "naz", ""), "Woda");
        EXPECT_EQ(session.Faktury().ReadString(key, "Odbior", ""), "Delta");
        // The buyer address as the company block keeps a document's.
        EXPECT_EQ(session.Faktury().ReadString(key, "Adr", ""), "Ul. Polna 1\t\t\t\t"_w);
    }

    static constexpr const char* kReceipt = "202402BON 1";
    std::unique_ptr<DerivedRegisterKeeper> derived_;
    std::unique_ptr<WindowDocumentAcceptor> acceptor_;
};

TEST_F(DocumentAcceptance, TheAcceptButtonMakesTheChosenKindWithThePositions)
{
    ASSERT_TRUE(commands_->OpenDocument(SectionCode::kReceipt, kReceipt, {}));
    TDocumentEditor* editor = commands_->OpenEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_FALSE(editor->findChild<QPushButton*>("btnAkceptuj")->isHidden());
    EXPECT_EQ(editor->findChild<QPushButton*>("btnAkceptuj")->text(), "Akceptuj");

    // The new invoice lacks its payment method and the like: the save's
    // warnings are answered Yes.
    prompts_.answers = {util::kPromptYes};
    std::string number;
    AcceptanceAnswer answer([&number](TImportuj& window) {
        // Receipts are accepted into invoices and pro-formas of the go-to list.
        ASSERT_EQ(window.findChild<orv::controls::TMyComboBox*>("ComboBox")->count(), 2);
        window.findChild<orv::controls::TMyComboBox*>("ComboBox")->SetItemIndex(0);
        EXPECT_EQ(window.GetSelectedKind(), SectionCode::kSalesInvoice);
        EXPECT_TRUE(window.MayConfirm());
        // The number has to be copied out before OK is pressed, because the window is gone when
        // the test compares it.
        number = window.Number();
        QTest::mouseClick(window.findChild<QPushButton*>("BtnOk"), Qt::LeftButton);
    });
    QTest::mouseClick(editor->findChild<QPushButton*>("btnAkceptuj"), Qt::LeftButton);
    ASSERT_TRUE(answer.seen);

    const std::vector<std::string> made = NewInvoices();
    ASSERT_EQ(made.size(), 1U);
    // The store key begins with the month, so it is stripped before the comparison with the number
    // seen in the window.
    EXPECT_EQ(util::StripMonthKey(made[0]), number);
    ExpectInvoiceTookOverTheReceipt(made[0]);
    // The accepted receipt keeps its positions; the kind chosen is
    // remembered for the next acceptance of a receipt.
    EXPECT_EQ(session_.Get().GetKindItemStore(SectionCode::kReceipt)->ReadString(kReceipt, "naz", ""), "Woda");
    // The invoice was at index 0 but 1 is stored: the remembered value is the section number.
    EXPECT_EQ(session_.Get().Ovconfig().ReadInteger("ostatnie", "akceptuj2", 0), 1);
    // The new invoice opens in the editor.
    TDocumentEditor* opened = commands_->OpenEditor();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Key(), made[0]);
    ASSERT_EQ(opened->Positions().Rows().size(), 1U);
    EXPECT_EQ(opened->Positions().Rows()[0].Name, "Woda");
}

TEST_F(DocumentAcceptance, CancellingTheWindowOrTheSaveMakesNothing)
{
    AcceptanceAnswer answer(
        [](TImportuj& window) { QTest::mouseClick(window.findChild<QPushButton*>("BtnAnuluj"), Qt::LeftButton); });
    // An empty result means that no document was made. TryAccept is called directly here, so no
    // editor has to be open.
    EXPECT_FALSE(acceptor_->TryAccept({.Kind = SectionCode::kReceipt, .Key = kReceipt}));
    EXPECT_TRUE(answer.seen);
    EXPECT_TRUE(NewInvoices().empty());
    EXPECT_EQ(session_.Get().Ovconfig().ReadInteger("ostatnie", "akceptuj2", 0), 0);
    EXPECT_EQ(derived_->Register().Count(), 0);

    // The save's warnings answered No: the new invoice does not stay empty.
    prompts_.answers = {util::kPromptNo};
    EXPECT_FALSE(acceptor_->TryAccept({.Kind = SectionCode::kReceipt, .Key = kReceipt, .DirectAcceptance = true}));
    // Proves that the save got as far as its warnings. Without that, an empty list of new invoices
    // would say nothing about what answering No does.
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_TRUE(NewInvoices().empty());
    EXPECT_EQ(derived_->Register().Count(), 0);
    // The mark "Wyn" on the receipt is written only when a document was really made from it.
    EXPECT_FALSE(session_.Get().GetKindStore(SectionCode::kReceipt)->ValueExists(kReceipt, "Wyn"));
}

TEST_F(DocumentAcceptance, DirectAcceptanceAsksOnlyForADocumentWithoutPositions)
{
    // With positions: the invoice is made without a window, and nothing is
    // remembered.
    prompts_.answers = {util::kPromptYes};
    const std::optional<AcceptedDocument> made =
        acceptor_->TryAccept({.Kind = SectionCode::kReceipt, .Key = kReceipt, .DirectAcceptance = true});
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Kind, SectionCode::kSalesInvoice);
    EXPECT_EQ(NewInvoices(), std::vector<std::string>{made->Key});
    ExpectInvoiceTookOverTheReceipt(made->Key);
    // ValueExists tells an absent entry from a stored one, which ReadInteger with a default of 0
    // would not.
    EXPECT_FALSE(session_.Get().Ovconfig().ValueExists("ostatnie", "akceptuj2"));
    // The invoice is recorded as made from the receipt, which is marked so.
    ASSERT_TRUE(derived_->MadeFrom(SectionCode::kSalesInvoice, made->Key));
    EXPECT_EQ(*derived_->MadeFrom(SectionCode::kSalesInvoice, made->Key),
              (std::vector<DocumentRef>{{SectionCode::kReceipt, kReceipt}}));
    // The invoice's section number, 1, written with two digits and closed by a semicolon.
    EXPECT_EQ(session_.Get().GetKindStore(SectionCode::kReceipt)->ReadString(kReceipt, "Wyn", ""), "01;");
    EXPECT_TRUE(derived_->HasDerived(SectionCode::kReceipt, kReceipt));

    // Without positions the window is shown.
    session_.Get().GetKindStore(SectionCode::kReceipt)->WriteString("202402BON 2", "Odbior", "Delta");
    // Created only now, so the acceptance above ran with no answer waiting for a window.
    AcceptanceAnswer answer(
        [](TImportuj& window) { QTest::mouseClick(window.findChild<QPushButton*>("BtnAnuluj"), Qt::LeftButton); });
    EXPECT_FALSE(acceptor_->TryAccept({.Kind = SectionCode::kReceipt, .Key = "202402BON 2", .DirectAcceptance = true}));
    EXPECT_TRUE(answer.seen);
}

// A delivery note that wants no invoice ("Bez") is not accepted: the button
// tells why, the batch operations pass it by without a word.  The field
// counts as the editor shows it, on with module 4 unless switched off.
TEST_F(DocumentAcceptance, ADeliveryNoteWantingNoInvoiceIsNotAcceptedAndTheUserIsTold)
{
    app::Session& session = session_.Get();
    const std::string note = "202402DOW 1";
    StoreDocument(*session.GetKindStore(SectionCode::kDeliveryNote),
                  *session.GetKindItemStore(SectionCode::kDeliveryNote), note, "Delta", {"Woda"});
    // The value 2 is the mark "Bez".
    session.GetKindStore(SectionCode::kDeliveryNote)->WriteInteger(note, "PotFa", 2);
    ASSERT_TRUE(session.Modules().IsModuleOn(4));
    // Together with the module check this fixes the starting point: no setting is stored, so the
    // field counts as on by default.
    ASSERT_FALSE(session.Ovconfig().ValueExists("inne", "PotrzFakt-dow"));

    for (const bool direct : {false, true}) {
        SCOPED_TRACE(direct ? "batch" : "button");
        // The recorded prompts are cleared in every round, so that the counts below belong to that
        // round alone.
        prompts_.shown.clear();
        // No window is expected. If one did open, this answer would cancel it and seen would
        // report it, instead of the test waiting in a modal window.
        AcceptanceAnswer answer(
            [](TImportuj& window) { QTest::mouseClick(window.findChild<QPushButton*>("BtnAnuluj"), Qt::LeftButton); });
        EXPECT_FALSE(
            acceptor_->TryAccept({.Kind = SectionCode::kDeliveryNote, .Key = note, .DirectAcceptance = direct}));
        EXPECT_FALSE(answer.seen);
        EXPECT_TRUE(NewInvoices().empty());
        if (direct) {
            EXPECT_TRUE(prompts_.shown.empty());
        } else {
            ASSERT_EQ(prompts_.shown.size(), 1U);
            EXPECT_EQ(prompts_.shown[0].Text, WindowDocumentAcceptor::kNoInvoiceWanted);
        }
    }

    // With the field switched off the mark is not read: the window offers
    // the note.
    session.Ovconfig().WriteBool("inne", "PotrzFakt-dow", false);
    // The workspace was built before the setting changed; this call makes it take up the new
    // value.
    workspace_->CompanyOpened();
    prompts_.shown.clear();
    AcceptanceAnswer answer(
        [](TImportuj& window) { QTest::mouseClick(window.findChild<QPushButton*>("BtnAnuluj"), Qt::LeftButton); });
    EXPECT_FALSE(acceptor_->TryAccept({.Kind = SectionCode::kDeliveryNote, .Key = note}));
    // TryAccept returns nothing here as well, because the window is cancelled. Only seen shows
    // that the note was offered and not turned away.
    EXPECT_TRUE(answer.seen);
    EXPECT_TRUE(prompts_.shown.empty());
}

// With module 4 the "Potrzebna faktura" field is on unless switched off, so
// the buyer's notes marked "Faktura" stay out of a collective acceptance.
TEST_F(DocumentAcceptance, ACollectiveAcceptanceLeavesOutTheNotesWantingAnInvoiceOfTheirOwn)
{
    // A fixed answer in place of the real index: three delivery notes for "Delta", and no answer
    // for any other company or kind.
    class Index : public CompanyDocumentIndex {
    public:
        std::optional<std::vector<std::string>> DocumentsOfKind(const std::string& company,
                                                                SectionCode kind) const override
        {
            if (company != "Delta" || kind != SectionCode::kDeliveryNote)
                return std::nullopt;
            return std::vector<std::string>{"202402DOW 2", "202402DOW 3", "202402DOW 4"};
        }
    } index;
    app::Session& session = session_.Get();
    // Of the marks, 0 is the one for an invoice of its own, so "202402DOW 2" must be left out,
    // while the two notes with 1 may share an invoice.
    for (const auto& [key, needed] : {std::pair{"202402DOW 2", 0}, {"202402DOW 3", 1}, {"202402DOW 4", 1}}) {
        StoreDocument(*session.GetKindStore(SectionCode::kDeliveryNote),
                      *session.GetKindItemStore(SectionCode::kDeliveryNote), key, "Delta", {"Woda"});
        session.GetKindStore(SectionCode::kDeliveryNote)->WriteInteger(key, "PotFa", needed);
    }
    ASSERT_FALSE(session.Ovconfig().ValueExists("inne", "PotrzFakt-dow"));
    // An acceptor of its own, because the fixture's one is built without a company index and so
    // has nowhere to find the buyer's other notes.
    WindowDocumentAcceptor acceptor(*workspace_, {.GoTo = &goTo_, .Companies = &index});
    std::vector<std::string> listed;
    AcceptanceAnswer answer([&listed](TImportuj& window) {
        // Copied while the window exists. Nothing has been unchecked, so the list holds all the
        // sources that were offered.
        listed = window.Sources();
        QTest::mouseClick(window.findChild<QPushButton*>("BtnAnuluj"), Qt::LeftButton);
    });
    EXPECT_FALSE(acceptor.TryAccept({.Kind = SectionCode::kDeliveryNote, .Key = "202402DOW 3"}));
    ASSERT_TRUE(answer.seen);
    // The accepted note comes with the buyer's other note that has the same mark; "202402DOW 2" is
    // missing although the index names it.
    EXPECT_EQ(listed, (std::vector<std::string>{"202402DOW 3", "202402DOW 4"}));
}

}  // namespace
}  // namespace orv::trade::ui
