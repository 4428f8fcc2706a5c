#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/memos/memo2.h"
#include "platform/win1250.h"
#include "trade/documents/header_fields.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/header_frame.h"
#include "trade/stock/used_deliveries.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include "trade_test_support.h"

#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;
using model::SectionCode;

// A stored document of the kind, edited in the editor with the options given.
class EditorHeaderTest : public testing::Test {
protected:
    void Use(SectionCode kind, HeaderFieldSettings settings)
    {
        fields_ = std::make_unique<HeaderFieldTable>(settings, [](SectionCode) { return true; });
        context_ = {};
        context_.Kind = kind;
        context_.Fields = fields_.get();
        context_.Rates = &rates_;
        DocumentRecord record;
        record.IssueDate = util::EncodeDate(2024, 3, 5);
        record.SaleDate = record.IssueDate;
        record.InvoiceDate = record.IssueDate;
        record.PaymentMethod = "przelewem";
        record.Counterparty = "Firma";
        record.Positions = {{.Name = "Kawa", .Price = Currency::FromUnits(10), .VatLabel = "23 %"}};
        record.UsedDeliveries = PackPositionQuantities({Currency::FromUnits(1)});
        record.Write(context_, db_.header, &db_.positions, kKey);
    }
    std::unique_ptr<TDocumentEditor> Open()
    {
        prompts_.answer = util::kPromptYes;
        return std::make_unique<TDocumentEditor>(DocumentEditorServices{.Stores = {.Database = &db_.Database(),
                                                                                   .Header = &db_.header,
                                                                                   .Positions = &db_.positions,
                                                                                   .Settings = &db_.settings,
                                                                                   .Companies = &db_.companies},
                                                                        .Prompts = &prompts_,
                                                                        .Rates = &rates_,
                                                                        .Fields = fields_.get(),
                                                                        .Context = context_},
                                                 kKey);
    }
    std::string Stored(const char* key) { return db_.header.ReadString(kKey, key, "<none>"); }

    static constexpr const char* kKey = "2024031/2024";
    test::CompanyStores db_;
    test::RecordingPrompts prompts_;
    VatRateList rates_;
    std::unique_ptr<HeaderFieldTable> fields_;
    DocumentRecordContext context_;
};

TEST_F(EditorHeaderTest, DeliveryNoteFieldsAreSavedAndShownAgain)
{
    Use(SectionCode::kDeliveryNote, {.DeliveryNoteInvoiceNeeded = true,
                                     .DeliveryNoteHour = true,
                                     .DeliveryNoteDriver = true,
                                     .DeliveryNoteOwnRemarks = true});
    auto editor = Open();
    TOgolneFrame& o = *editor->Ogolne();
    o.cbGodzina()->SetWindowText("08:30 - 16:00");
    o.cbKierowca()->SetWindowText("Józef"_w);
    o.cbMojeUwagi()->SetWindowText("Pilne");
    o.cbDrukujCeny()->SetItemIndex(1);
    o.cbPotrzFakt()->SetItemIndex(2);
    ASSERT_TRUE(editor->Confirm());

    EXPECT_EQ(Stored("Godz"), util::TimeToPacked(util::EncodeTime(8, 30, 0, 0)));
    EXPECT_EQ(Stored("GodzDo"), util::TimeToPacked(util::EncodeTime(16, 0, 0, 0)));
    EXPECT_EQ(Stored("Kier"), "Józef"_w);
    EXPECT_EQ(Stored("MUwag"), "Pilne");
    EXPECT_EQ(Stored("DruCen"), "0");
    EXPECT_EQ(Stored("PotFa"), "2");

    auto again = Open();
    EXPECT_EQ(again->Ogolne()->cbGodzina()->Text(), "08:30 - 16:00");
    EXPECT_EQ(again->Ogolne()->cbKierowca()->Text(), "Józef"_w);
    EXPECT_EQ(again->Ogolne()->cbMojeUwagi()->Text(), "Pilne");
    EXPECT_EQ(again->Ogolne()->cbDrukujCeny()->ItemIndex(), 1);
    EXPECT_EQ(again->Ogolne()->cbPotrzFakt()->ItemIndex(), 2);
    EXPECT_FALSE(again->IsChanged());
}

TEST_F(EditorHeaderTest, OrderKeepsItsInvoiceNumberAndDate)
{
    Use(SectionCode::kOrder, {.LedgerOn = true});
    auto editor = Open();
    TOgolneFrame& o = *editor->Ogolne();
    EXPECT_FALSE(o.cbFaktura()->isHidden());
    o.cbFaktura()->SetWindowText("FZ/7/2024");
    o.edDataFaktury()->SetDate(util::EncodeDate(2024, 3, 9));
    ASSERT_TRUE(editor->Confirm());
    EXPECT_EQ(Stored("Fakt"), "FZ/7/2024");
    EXPECT_EQ(Stored("DFakt"), util::DateToPacked(util::EncodeDate(2024, 3, 9)));
    auto again = Open();
    EXPECT_EQ(again->Ogolne()->cbFaktura()->Text(), "FZ/7/2024");
    EXPECT_EQ(util::DateOf(again->Ogolne()->edDataFaktury()->Date()), util::EncodeDate(2024, 3, 9));
}

TEST_F(EditorHeaderTest, CurrentMarkIsKeptWhenClickedNotWithTheSave)
{
    Use(SectionCode::kSalesInvoice, {});
    auto editor = Open();
    QCheckBox* current = editor->Ogolne()->cxBiezacy();
    ASSERT_FALSE(current->isHidden());
    current->click();
    EXPECT_EQ(Stored("Biez"), "1");
    EXPECT_FALSE(editor->IsChanged());
    current->click();
    EXPECT_EQ(Stored("Biez"), "<none>");
}

}  // namespace
}  // namespace orv::trade::ui
