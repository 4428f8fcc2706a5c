// The counterparty block in the document editor: its place per kind, the
// company's header defaults, the name and NIP a document was issued with,
// a company typed into a document, and the supplier an order's first
// delivery names.

#include "controls/dropdown/pull_memo.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/memos/memo2.h"
#include "platform/win1250.h"
#include "stock/stock_test_support.h"
#include "trade/companies/ui/company_frame.h"
#include "trade/documents/header_fields.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/positions/ui/positions_frame.h"
#include "trade/stock/delivery_utils.h"
#include "trade/stock/used_deliveries.h"
#include "util/dates/date_time.h"
#include "util/folders/folder_tree.h"

#include "qt_test_support.h"
#include "trade_test_support.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;
using model::SectionCode;
using orv::test::BlockField;
using orv::test::Settle;
using orv::test::TypeOverAndLeave;

// A stored document of 1 March 2024 in an editor of its own; the companies
// store knows "Hurt" (its defaults kept by its last document) and "Nowy"
// (never on a document).
class EditorCompanyTest : public testing::Test {
protected:
    EditorCompanyTest()
    {
        Company("Hurt", "Hurtownia Hurt");
        db_.companies.WriteInteger("Hurt", "TZapl", 14);
        db_.companies.WriteString("Hurt", "SpZap", "przelew 14 dni");
        Company("Nowy", "Nowy Sklep");
    }
    void Company(const char* identifier, const char* name)
    {
        db_.companies.WriteString(identifier, "Nazwa", name);
        db_.companies.WriteString(identifier, "NIP", "725-18-01-126");
        db_.companies.WriteString(identifier, "Adr", "ul. Polna 1\t00-001\tWarszawa\t\t");
    }
    void Store(SectionCode kind, const std::string& counterparty = {}, const std::string& nameAndNip = {})
    {
        fields_ = std::make_unique<HeaderFieldTable>(HeaderFieldSettings{}, [](SectionCode) { return true; });
        context_ = {};
        context_.Kind = kind;
        context_.Fields = fields_.get();
        context_.Rates = &rates_;
        DocumentRecord record;
        record.IssueDate = util::EncodeDate(2024, 3, 1);
        record.SaleDate = record.IssueDate;
        record.InvoiceDate = record.IssueDate;
        record.PaymentMethod = "przelewem";
        record.Counterparty = counterparty;
        record.Positions = {{.Name = "Kawa", .Price = Currency::FromUnits(10), .VatLabel = "23 %"}};
        record.UsedDeliveries = PackPositionQuantities({Currency::FromUnits(1)});
        record.Write(context_, db_.header, &db_.positions, kKey);
        if (!nameAndNip.empty())
            db_.header.WriteString(kKey, "NazNIP", nameAndNip);
    }
    std::unique_ptr<TDocumentEditor> Open(TDostawyUtils* deliveries = nullptr)
    {
        prompts_.answer = util::kPromptYes;
        auto editor =
            std::make_unique<TDocumentEditor>(DocumentEditorServices{.Stores = {.Database = &db_.Database(),
                                                                                .Header = &db_.header,
                                                                                .Positions = &db_.positions,
                                                                                .Settings = &db_.settings,
                                                                                .Companies = &db_.companies},
                                                                     .Prompts = &prompts_,
                                                                     .Rates = &rates_,
                                                                     .Goods = deliveries ? &stock_.goods : nullptr,
                                                                     .Fields = fields_.get(),
                                                                     .Context = context_,
                                                                     .Deliveries = deliveries,
                                                                     .Counterparty = {.Folders = &folders_}},
                                              kKey);
        editor->resize(1200, 760);
        editor->show();
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        Settle();
        return editor;
    }
    // The user types the identifier into the block's field.
    static void TypeIdentifier(TDocumentEditor& editor, const char* identifier)
    {
        controls::TPullMemo* field = BlockField(&editor, "cbFirma");
        field->setFocus();
        Settle();
        field->selectAll();
        orv::test::TypeText(field, QString::fromUtf8(identifier));
        Settle();
    }
    static std::string Field(TDocumentEditor& editor, const char* name)
    {
        return platform::Win1250ToUtf8(util::Trim(BlockField(&editor, name)->Text()));
    }
    std::string Stored(const char* key) { return db_.header.ReadString(kKey, key, "<none>"); }

    static constexpr const char* kKey = "2024031/2024";
    test::CompanyStores db_;
    test::RecordingPrompts prompts_;
    VatRateList rates_;
    std::unique_ptr<HeaderFieldTable> fields_;
    DocumentRecordContext context_;
    util::TTrTree folders_;
    test::StockFixture stock_;
};

TEST_F(EditorCompanyTest, TheBlockIsTheSupplierOfOrdersAndWasteAndTheRecipientElseDisabledForWaste)
{
    const struct {
        SectionCode kind;
        const char* caption;
        bool enabled;
    } cases[] = {
        {SectionCode::kOrder, "Dostawca", true},
        {SectionCode::kSalesInvoice, "Odbiorca", true},
        {SectionCode::kWaste, "Dostawca", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        Store(c.kind);
        auto editor = Open();
        EXPECT_EQ(editor->Firma()->Caption(), c.caption);
        EXPECT_EQ(editor->Firma()->isEnabled(), c.enabled);
        EXPECT_EQ(editor->findChild<QWidget*>("gbFirma")->isAncestorOf(editor->Firma()), true);
        // With the block beside the header the editor still fits the
        // screen, the header row scrolling sideways when narrower.
        EXPECT_LE(editor->minimumSizeHint().width(), 1280);
        EXPECT_LE(editor->minimumSizeHint().height(), 800);
        // The counterparty is typed first, where there is one.
        editor->FocusFirstField();
        EXPECT_TRUE(QTest::qWaitFor([&] { return BlockField(editor.get(), "cbFirma")->hasFocus() == c.enabled; }));
    }
}

// The header takes the company's defaults when it is chosen; a company
// never on a document leaves what the user set in the open one.
TEST_F(EditorCompanyTest, ACompanyChosenFillsTheHeaderFromItsLastDocumentOrKeepsWhatWasTyped)
{
    const struct {
        const char* identifier;
        DateTime due;
        const char* payment;
    } cases[] = {
        // "TZapl" 14 on a document of 1 March.
        {"Hurt", util::EncodeDate(2024, 3, 15), "przelew 14 dni"},
        {"Nowy", util::EncodeDate(2024, 3, 20), "gotówką"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        Store(SectionCode::kSalesInvoice);
        auto editor = Open();
        TOgolneFrame& o = *editor->Ogolne();
        // What the user sets in the open document is remembered for the
        // company.
        o.edTermin()->SetDate(util::EncodeDate(2024, 3, 20));
        o.cbSposobZaplaty()->SetWindowText("gotówką"_w);
        editor->Pozycje()->edRabat()->setFocus();
        editor->Pozycje()->edRabat()->selectAll();
        QTest::keyClicks(editor->Pozycje()->edRabat(), "5");
        const RememberedHeaderValues& remembered = editor->Firma()->Remembered();
        EXPECT_EQ(remembered.PaymentDays, 19);
        EXPECT_EQ(remembered.PaymentMethod, std::optional<std::string>("gotówką"_w));
        EXPECT_EQ(remembered.Discount, std::optional<Currency>(Currency::FromUnits(5)));

        TypeIdentifier(*editor, c.identifier);
        EXPECT_EQ(util::DateOf(o.edTermin()->Date()), c.due);
        EXPECT_EQ(platform::Win1250ToUtf8(o.cbSposobZaplaty()->Text()), c.payment);
        EXPECT_TRUE(editor->IsChanged());
    }
}

TEST_F(EditorCompanyTest, AReopenedInvoiceShowsTheNameAndNipItWasIssuedWith)
{
    const struct {
        const char* nameAndNip;
        const char* name;
        const char* nip;
    } cases[] = {
        // Renamed after the invoice was issued: the invoice keeps its copy.
        {"Hurtownia Stara\t111-111-11-11", "Hurtownia Stara", "111-111-11-11"},
        // No copy: the company's current data.
        {"", "Hurtownia Hurt", "725-18-01-126"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store(SectionCode::kSalesInvoice, "Hurt", c.nameAndNip);
        auto editor = Open();
        EXPECT_EQ(Field(*editor, "cbFirma"), "Hurt");
        EXPECT_EQ(Field(*editor, "cbNazwa"), c.name);
        EXPECT_EQ(Field(*editor, "cbNIP"), c.nip);
        EXPECT_FALSE(editor->IsChanged());
        // Saved again, the invoice keeps its copy and the company its data.
        ASSERT_TRUE(editor->Confirm());
        EXPECT_EQ(Stored("NazNIP"), *c.nameAndNip ? std::string(c.nameAndNip) : "<none>");
        EXPECT_EQ(db_.companies.ReadString("Hurt", "Nazwa", ""), "Hurtownia Hurt");
        auto again = Open();
        EXPECT_EQ(Field(*again, "cbNazwa"), c.name);
    }
}

TEST_F(EditorCompanyTest, ANewCompanyTypedIntoTheInvoiceIsCreatedWithItUnlessItHasNoName)
{
    Store(SectionCode::kSalesInvoice);
    {
        // Its name emptied: the block's message, the name field focused,
        // nothing written.
        auto editor = Open();
        TypeIdentifier(*editor, "Hurtownia Żak");
        TypeOverAndLeave(BlockField(editor.get(), "cbNazwa"), "");
        prompts_.shown.clear();
        EXPECT_FALSE(editor->Confirm());
        ASSERT_FALSE(prompts_.shown.empty());
        EXPECT_EQ(prompts_.shown[0].Text, "Nie podano nazwy odbiorcy. ");
        EXPECT_TRUE(QTest::qWaitFor([&] { return BlockField(editor.get(), "cbNazwa")->hasFocus(); }));
        EXPECT_FALSE(db_.companies.SectionExists("Hurtownia Żak"_w));
        EXPECT_EQ(Stored("Odbior"), "");
        EXPECT_EQ(folders_.Root().Values().IndexOf("Hurtownia Żak"_w), -1);
    }
    auto editor = Open();
    TypeIdentifier(*editor, "Hurtownia Żak");
    EXPECT_EQ(Field(*editor, "cbNazwa"), "Hurtownia Żak");
    for (const auto& [field, text] : {std::pair{"cbUlica", "ul. Zgierska 9"}, std::pair{"cbKod", "91-002"},
                                      std::pair{"cbMiasto", "Łódź"}, std::pair{"cbNIP", "725-18-01-126"}})
        TypeOverAndLeave(BlockField(editor.get(), field), QString::fromUtf8(text));
    ASSERT_TRUE(editor->Confirm());
    EXPECT_EQ(Stored("Odbior"), "Hurtownia Żak"_w);
    EXPECT_EQ(db_.companies.ReadString("Hurtownia Żak"_w, "Nazwa", ""), "Hurtownia Żak"_w);
    EXPECT_EQ(db_.companies.ReadString("Hurtownia Żak"_w, "NIP", ""), "725-18-01-126");
    EXPECT_NE(db_.companies.ReadString("Hurtownia Żak"_w, "Adr", "").find("ul. Zgierska 9"), std::string::npos);
    EXPECT_GE(folders_.Root().Values().IndexOf("Hurtownia Żak"_w), 0);
    // The invoice keeps the buyer address it was issued with.
    EXPECT_NE(Stored("Adr").find("ul. Zgierska 9"), std::string::npos);
}

// An order's first position taken from a delivery of a known supplier makes
// the order that supplier's, unless the user typed the identifier or the
// position is not the first.
TEST_F(EditorCompanyTest, AnOrdersFirstDeliveryOfAKnownSupplierLoadsItIntoTheBlock)
{
    auto lots = stock_.NewList("Stol");
    test::StockFixture::Add(*lots, "AA", 2, 100, "Hurt");
    test::StockFixture::Add(*lots, "BB", 4, 120, "Obcy");
    stock_.goods.WriteString("Stol", "vat", "23 %");
    stock_.goods.WriteString("Stol", "dost", lots->GetAsString());
    const struct {
        const char* name;
        const char* typed;
        bool laterPosition;
        int delivery;
        const char* shown;
    } cases[] = {
        {"FirstPositionKnownSupplier", "", false, 0, "Hurt"},
        {"SupplierNotACompany", "", false, 1, ""},
        {"IdentifierTypedByHand", "Moja hurtownia", false, 0, "Moja hurtownia"},
        {"LaterPosition", "", true, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db_.header.EraseSection(kKey);
        db_.positions.EraseSection(kKey);
        // The order has its first position already, or none.
        Store(SectionCode::kOrder);
        if (!c.laterPosition)
            db_.positions.EraseSection(kKey);
        TDostawyUtils deliveries(stock_.sources, stock_.rules, nullptr, &stock_.random);
        auto editor = Open(&deliveries);
        if (*c.typed)
            TypeIdentifier(*editor, c.typed);
        TPozycje& frame = *editor->Pozycje();
        frame.cbNazwa()->setFocus();
        orv::test::TypeText(frame.cbNazwa(), "Stol");
        QTest::keyClick(frame.cbNazwa(), Qt::Key_Tab);
        Settle();
        ASSERT_GT(frame.cbDostawa()->count(), c.delivery);
        frame.cbDostawa()->setCurrentIndex(c.delivery);
        emit frame.cbDostawa()->activated(c.delivery);
        Settle();
        EXPECT_EQ(Field(*editor, "cbFirma"), c.shown);
    }
}

}  // namespace
}  // namespace orv::trade::ui
