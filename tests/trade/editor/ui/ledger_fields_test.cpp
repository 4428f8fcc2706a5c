// The ledger fields of the editor follow the go-to list: while the income
// book (200 or 205), the VAT sales (201) or the VAT purchase register (202)
// is in it, export invoices show their SAD fields, orders their invoice
// number and date, and the posted kinds their business event; the list is
// written as the settings page writes it and read again at the company's
// reload.

#include "app/sections/module_sections.h"
#include "app/settings/go_to_list.h"
#include "controls/fields/my_calc.h"
#include "controls/fields/my_combo_box.h"
#include "controls/fields/my_date_time_picker.h"
#include "controls/memos/memo2.h"
#include "platform/win1250.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/editor_services.h"
#include "trade/editor/ui/features/event_feature.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/stock/used_deliveries.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include "../app/app_test_support.h"
#include "fake_event_choices.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <ostream>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;
using model::SectionCode;

DateTime Today() { return util::EncodeDate(2026, 12, 14); }

struct GoToCase {
    const char* name;
    // The ledger sections left in the go-to list.
    std::vector<SectionCode> ledgers;
    bool ledgerOn;
};
void PrintTo(const GoToCase& c, std::ostream* out) { *out << c.name; }

class LedgerFieldsTest : public testing::TestWithParam<GoToCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session_.Started());
        workspace_ = std::make_unique<DocumentWorkspace>(session_.Get(), WorkspaceServices{.Prompts = &prompts_,
                                                                                           .Today = Today,
                                                                                           .BusinessEvents = &events_});
    }
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The settings page: each ledger section switched on or off in the
    // go-to list, the list saved; the company's reload follows.
    void SaveGoToList(const std::vector<SectionCode>& ledgers)
    {
        app::Session& session = session_.Get();
        const app::GoToSections sections = app::ModuleGoToSections(session.Modules());
        app::SectionList list = app::LoadGoToList(session.Ovconfig(), sections);
        for (SectionCode code : {SectionCode::kTaxBook, SectionCode::kVatSalesRegister,
                                 SectionCode::kVatPurchaseRegister, SectionCode::kLumpSumLedger})
            app::SetSectionOn(list, code, std::find(ledgers.begin(), ledgers.end(), code) != ledgers.end(),
                              sections.Reference);
        app::SaveGoToList(session.Ovconfig(), list, sections);
        workspace_->CompanyOpened();
    }
    // The editor of a stored document of the kind, made as the program
    // makes it.
    std::unique_ptr<TDocumentEditor> OpenStored(SectionCode kind)
    {
        const std::string key = "2026121/12/2026";
        session_.Get().GetKindStore(kind)->WriteString(key, "DWyst", util::DateToPacked(Today()));
        // One position: the position check has nothing to say.
        store::TBiggerIniFile& positions = *session_.Get().GetKindItemStore(kind);
        positions.WriteString(key, "naz", "Kawa");
        positions.WriteString(key, "cen", util::IntToPacked(2500));
        positions.WriteString(key, "vat", "23 %");
        positions.WriteString(key, "uz", PackPositionQuantities({Currency::FromUnits(1)}));
        session_.Get().Towary().WriteString("Kawa", "jm", "szt.");
        return std::make_unique<TDocumentEditor>(MakeEditorServices(*workspace_, kind, {}), key);
    }

    orv::test::StartedSession session_;
    orv::test::RecordingPrompts prompts_;
    test::FakeEvents events_;
    std::unique_ptr<DocumentWorkspace> workspace_;
};

TEST_P(LedgerFieldsTest, TheLedgerFieldsFollowTheGoToList)
{
    const GoToCase& c = GetParam();
    // From the opposite state: the reload follows the change.
    SaveGoToList(c.ledgerOn ? std::vector<SectionCode>{} : std::vector<SectionCode>{SectionCode::kTaxBook});
    ASSERT_EQ(workspace_->LedgerOn(), !c.ledgerOn);
    SaveGoToList(c.ledgers);

    EXPECT_EQ(workspace_->LedgerOn(), c.ledgerOn);
    EXPECT_EQ(workspace_->Fields().Settings().LedgerOn, c.ledgerOn);
    EXPECT_EQ(workspace_->LoadOptions().LedgerOn, c.ledgerOn);
    EXPECT_EQ(workspace_->LoadOptions().Events, &events_);
    EXPECT_EQ(MakeEditorServices(*workspace_, SectionCode::kSalesInvoice, {}).LedgerOn, c.ledgerOn);

    auto exportInvoice = OpenStored(SectionCode::kExportInvoice);
    const TOgolneFrame& header = *exportInvoice->Ogolne();
    for (QWidget* field : std::initializer_list<QWidget*>{header.cbSADNr(), header.edSADData(), header.edSADKurs()})
        EXPECT_EQ(field->isVisibleTo(exportInvoice.get()), c.ledgerOn) << field->objectName().toStdString();
    EXPECT_EQ(header.cbZdarzenie()->isVisibleTo(exportInvoice.get()), c.ledgerOn);
    EXPECT_EQ(exportInvoice->FindFeature<EventFeature>()->Offered(), c.ledgerOn);

    auto order = OpenStored(SectionCode::kOrder);
    EXPECT_EQ(order->Ogolne()->cbFaktura()->isVisibleTo(order.get()), c.ledgerOn);
    EXPECT_EQ(order->Ogolne()->edDataFaktury()->isVisibleTo(order.get()), c.ledgerOn);
}

TEST_P(LedgerFieldsTest, ANewInvoiceGetsTheProposedEventWhileALedgerIsOn)
{
    const GoToCase& c = GetParam();
    SaveGoToList(c.ledgers);
    const NewDocumentResult made =
        workspace_->NewDocument({.Kind = SectionCode::kSalesInvoice, .Date = Today(), .NoPrompt = true});
    ASSERT_TRUE(made.Created);
    EXPECT_EQ(session_.Get().Faktury().ReadString(made.Key, "Zdarz", "<none>"), c.ledgerOn ? "s" : "<none>");
}

TEST_P(LedgerFieldsTest, AnOrdersInvoiceNumberIsAskedForAndStoredAndAnExportInvoicesSadNumberStored)
{
    const GoToCase& c = GetParam();
    SaveGoToList(c.ledgers);
    auto order = OpenStored(SectionCode::kOrder);
    prompts_.answer = util::kPromptNo;
    EXPECT_FALSE(order->Confirm());
    ASSERT_FALSE(prompts_.shown.empty());
    EXPECT_EQ(prompts_.shown.back().Text.find("Nie określono numeru faktury. "_w) != std::string::npos, c.ledgerOn);

    // Typed and saved: the order keeps the number, an export invoice its
    // SAD number, while a ledger is on.
    prompts_.answer = util::kPromptYes;
    order->Ogolne()->cbFaktura()->SetWindowText("FZ/7/12/2026");
    ASSERT_TRUE(order->Confirm()) << platform::Win1250ToUtf8(prompts_.shown.back().Text);
    EXPECT_EQ(session_.Get().GetKindStore(SectionCode::kOrder)->ReadString("2026121/12/2026", "Fakt", "<none>"),
              c.ledgerOn ? "FZ/7/12/2026" : "<none>");
    auto exportInvoice = OpenStored(SectionCode::kExportInvoice);
    exportInvoice->Ogolne()->cbSADNr()->SetWindowText("PL301000-2026-0815");
    ASSERT_TRUE(exportInvoice->Confirm());
    EXPECT_EQ(
        session_.Get().GetKindStore(SectionCode::kExportInvoice)->ReadString("2026121/12/2026", "SADNr", "<none>"),
        c.ledgerOn ? "PL301000-2026-0815" : "<none>");
}

INSTANTIATE_TEST_SUITE_P(GoToLists, LedgerFieldsTest,
                         testing::Values(GoToCase{"TaxBook", {SectionCode::kTaxBook}, true},
                                         GoToCase{"LumpSumLedger", {SectionCode::kLumpSumLedger}, true},
                                         GoToCase{"VatSalesRegister", {SectionCode::kVatSalesRegister}, true},
                                         GoToCase{"VatPurchaseRegister", {SectionCode::kVatPurchaseRegister}, true},
                                         GoToCase{"NoLedger", {}, false}),
                         [](const testing::TestParamInfo<GoToCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv::trade::ui
