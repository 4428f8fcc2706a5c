// The counterparty's price list in the document editor: a new position
// takes its delivery's price kept under the list's key (the general price
// when the list has none, or the company no list), and another list chosen
// in the company block reprices every row.

#include "controls/dropdown/pull_memo.h"
#include "controls/fields/my_calc.h"
#include "controls/memos/memo2.h"
#include "model/named_addresses.h"
#include "stock/stock_test_support.h"
#include "trade/documents/header_fields.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/delivery_utils.h"
#include "util/dates/date_time.h"
#include "util/folders/folder_tree.h"
#include "util/records/packed_record.h"

#include "qt_test_support.h"
#include "trade_test_support.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace orv::trade::ui {
namespace {

using model::SectionCode;
using orv::test::BlockField;
using orv::test::Settle;

// Stored and expected prices both go through this conversion, so the comparisons below are between
// equally built Currency values.
Currency Zl(double value) { return Currency::FromDouble(value); }

// Sales invoices of 1 March 2024 without positions.  "Kawa" has one
// delivery: 10.00 zł net in general, 8.00 zł under the price list
// "Hurtowa"; "Hurt" buys at "Hurtowa", "Detal" at a list "Detaliczna" the
// delivery has no price under, "Nowy" at none.
class EditorPriceListTest : public testing::Test {
protected:
    // Prepares what the tests share: price lists switched on, three companies and one good with
    // one delivery. The documents come later, from Store.
    EditorPriceListTest()
    {
        db_.settings.WriteBool("firmy", "ceny", true);
        Company("Hurt", "Hurtowa");
        Company("Detal", "Detaliczna");
        Company("Nowy", "");
        auto lots = stock_.NewList("Kawa");
        TDostawa* delivery = test::StockFixture::Add(*lots, "AA", 50, 10);
        // The delivery keeps the price under a hash of the list's name, while the company stores
        // the name itself. Both must be spelled alike, or the lookup would miss and give the
        // general 10.00.
        delivery->SetPrice({.Net = true, .Purchase = false, .Kind = util::ShortHashKey("Hurtowa")}, Zl(8));
        stock_.goods.WriteString("Kawa", "vat", "23 %");
        // The deliveries are stored as text, so this has to follow SetPrice; a price set on the
        // object afterwards would not be in the stored good.
        stock_.goods.WriteString("Kawa", "dost", lots->GetAsString());
    }
    // Writes a company under its identifier with a name, a tax number and one address. An empty
    // price list leaves "Ceny" unwritten, which is how "Nowy" comes to have no list.
    void Company(const char* identifier, const char* priceList)
    {
        db_.companies.WriteString(identifier, "Nazwa", identifier);
        db_.companies.WriteString(identifier, "NIP", "725-18-01-126");
        model::TAdresyLista addresses;
        auto address = std::make_unique<model::TAdres>();
        address->Street = "ul. Polna 1";
        address->PostalCode = "00-001";
        address->City = "Warszawa";
        addresses.Add(std::move(address));
        db_.companies.WriteString(identifier, "Adr", addresses.GetAsString());
        if (*priceList)
            db_.companies.WriteString(identifier, "Ceny", priceList);
    }
    // Writes a fresh invoice for the counterparty under kKey. It must run before Open, which uses
    // the field table and the context prepared here.
    void Store(const std::string& counterparty)
    {
        // The cases reuse one key, so the header and positions of an earlier case are cleared
        // first; leftover rows would upset the row counts.
        db_.header.EraseSection(kKey);
        db_.positions.EraseSection(kKey);
        // Frees the previous table, so no editor opened on it may still be alive at this point.
        fields_ = std::make_unique<HeaderFieldTable>(HeaderFieldSettings{}, [](SectionCode) { return true; });
        context_ = {};
        context_.Kind = SectionCode::kSalesInvoice;
        context_.Fields = fields_.get();
        context_.Rates = &rates_;
        DocumentRecord record;
        record.IssueDate = util::EncodeDate(2024, 3, 1);
        record.SaleDate = record.IssueDate;
        record.InvoiceDate = record.IssueDate;
        record.PaymentMethod = "przelewem";
        record.Counterparty = counterparty;
        record.Write(context_, db_.header, &db_.positions, kKey);
    }
    // Opens the stored invoice in an active window, ready for typed input. Goods and deliveries
    // come from stock_, the document and the companies from db_.
    std::unique_ptr<TDocumentEditor> Open()
    {
        prompts_.answer = util::kPromptYes;
        // The editor receives a bare pointer to this object, so the fixture owns it and keeps it
        // until the next Open or the end of the test.
        deliveries_ = std::make_unique<TDostawyUtils>(stock_.sources, stock_.rules, nullptr, &stock_.random);
        auto editor = std::make_unique<TDocumentEditor>(DocumentEditorServices{.Stores = {.Database = &db_.Database(),
                                                                                          .Header = &db_.header,
                                                                                          .Positions = &db_.positions,
                                                                                          .Settings = &db_.settings,
                                                                                          .Companies = &db_.companies},
                                                                               .Prompts = &prompts_,
                                                                               .Rates = &rates_,
                                                                               .Goods = &stock_.goods,
                                                                               .Fields = fields_.get(),
                                                                               .Context = context_,
                                                                               .Deliveries = deliveries_.get(),
                                                                               .Counterparty = {.Folders = &folders_}},
                                                        kKey);
        editor->resize(1200, 760);
        editor->show();
        editor->activateWindow();
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // function has to return the editor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        Settle();
        return editor;
    }
    // The user types the goods name into a new position and adds it; the
    // price the sale price field showed before the position was added.
    static Currency AddPosition(TDocumentEditor& editor, const char* name)
    {
        TPozycje& frame = *editor.Pozycje();
        frame.cbNazwa()->setFocus();
        orv::test::TypeText(frame.cbNazwa(), name);
        // Leaving the name field with Tab ends the typing as a user would, and the price proposed
        // for the good can then be read.
        QTest::keyClick(frame.cbNazwa(), Qt::Key_Tab);
        Settle();
        // Taken before the click, so the caller can check the proposed price separately from the
        // price of the row that is added.
        const Currency shown = frame.edSprzedaz()->Value();
        QTest::mouseClick(frame.btnDodaj(), Qt::LeftButton);
        Settle();
        return shown;
    }
    // The user types another price list into the company block.
    static void TypePriceList(TDocumentEditor& editor, const char* priceList)
    {
        controls::TPullMemo* field = BlockField(&editor, "cbCeny");
        field->setFocus();
        Settle();
        // The selection makes the typed text replace the old list name instead of being added to
        // it.
        field->selectAll();
        // Typing an empty text would press no key and leave the old name in place, so an empty
        // list is entered by deleting the selection.
        if (*priceList)
            orv::test::TypeText(field, priceList);
        else
            QTest::keyClick(field, Qt::Key_Delete);
        Settle();
    }

    static constexpr const char* kKey = "2024031/2024";
    test::CompanyStores db_;
    test::RecordingPrompts prompts_;
    VatRateList rates_;
    std::unique_ptr<HeaderFieldTable> fields_;
    DocumentRecordContext context_;
    util::TTrTree folders_;
    // Declared before deliveries_, which is built on its sources, rules and random generator;
    // members are destroyed in reverse order, so deliveries_ goes first.
    test::StockFixture stock_;
    std::unique_ptr<TDostawyUtils> deliveries_;
};

TEST_F(EditorPriceListTest, ANewPositionTakesThePriceOfTheCounterpartysPriceList)
{
    // "Hurt" appears twice with the same list: 8.00 with price lists on and 10.00 with them off.
    // "Detal" has a list, but the delivery holds a price under "Hurtowa" alone, so its position
    // falls back to 10.00.
    const struct {
        const char* name;
        const char* counterparty;
        bool perCompany;
        Currency price;
    } cases[] = {
        {"OwnPriceList", "Hurt", true, Zl(8)},
        {"NoPriceList", "Nowy", true, Zl(10)},
        {"ListWithoutAPriceTakesTheGeneral", "Detal", true, Zl(10)},
        {"PriceListsOff", "Hurt", false, Zl(10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Overrides the value set by the constructor, and is written before Open so that the
        // editor starts with it.
        db_.settings.WriteBool("firmy", "ceny", c.perCompany);
        Store(c.counterparty);
        auto editor = Open();
        // The price is checked twice: as proposed in the sale price field and, below, as kept in
        // the added row.
        EXPECT_EQ(AddPosition(*editor, "Kawa"), c.price);
        ASSERT_EQ(editor->Positions().Rows().size(), 1u);
        EXPECT_EQ(editor->Positions().Rows()[0].Price, c.price);
    }
}

TEST_F(EditorPriceListTest, AnotherPriceListChosenInTheBlockRepricesEveryRow)
{
    Store("Hurt");
    auto editor = Open();
    // The same good added twice makes two rows rather than one merged row, so the steps below can
    // show that repricing goes beyond a single row.
    AddPosition(*editor, "Kawa");
    AddPosition(*editor, "Kawa");
    ASSERT_EQ(editor->Positions().Rows().size(), 2u);
    EXPECT_EQ(editor->Positions().Rows()[0].Price, Zl(8));

    // Starting from 8.00, the prices go to 10.00, back to 8.00 and to 10.00 again. Neighbouring
    // values differ, so a row that was not repriced fails its step.
    const struct {
        const char* typed;
        Currency price;
    } steps[] = {{"Detaliczna", Zl(10)}, {"Hurtowa", Zl(8)}, {"", Zl(10)}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed);
        TypePriceList(*editor, step.typed);
        for (const PositionRow& row : editor->Positions().Rows()) {
            EXPECT_EQ(row.Price, step.price);
            // Besides the amount, the row must be marked as having a current price after the
            // change of list.
            EXPECT_TRUE(row.PriceCurrent);
        }
    }
    EXPECT_TRUE(editor->IsChanged());
}

}  // namespace
}  // namespace orv::trade::ui
