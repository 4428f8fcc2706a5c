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
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/editor_services.h"
#include "trade/editor/ui/features/event_feature.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include "../app/app_test_support.h"
#include "fake_event_choices.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace orv::trade::ui {
namespace {

using model::SectionCode;

DateTime Today() { return util::EncodeDate(2026, 12, 14); }

struct GoToCase {
    const char* name;
    // The ledger sections left in the go-to list.
    std::vector<SectionCode> ledgers;
    bool ledgerOn;
};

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

INSTANTIATE_TEST_SUITE_P(GoToLists, LedgerFieldsTest,
                         testing::Values(GoToCase{"TaxBook", {SectionCode::kTaxBook}, true},
                                         GoToCase{"LumpSumLedger", {SectionCode::kLumpSumLedger}, true},
                                         GoToCase{"VatSalesRegister", {SectionCode::kVatSalesRegister}, true},
                                         GoToCase{"VatPurchaseRegister", {SectionCode::kVatPurchaseRegister}, true},
                                         GoToCase{"NoLedger", {}, false}),
                         [](const testing::TestParamInfo<GoToCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv::trade::ui
