// The printout of an RR invoice shows the farmer's identity document and
// the refund rate the invoice was issued with; an invoice with a
// reverse-charge position asks for its second printout.

#include "output/documents/document_printout.h"
#include "output/documents/rr_print_data.h"

#include "app/session/session.h"
#include "platform/win1250.h"
#include "trade/amounts/vat_rates.h"
#include "trade/workspace/document_workspace.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include "../app/app_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace orv::output {
namespace {

using namespace orv::literals;
using model::SectionCode;

class RrPrintDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session_.Started());
        store::TBiggerIniFile& settings = session_.Get().Ovconfig();
        settings.WriteBool("inne", "rr", true);
        settings.WriteFloat("ostatnie", "stawka-rr", 7.0);
        // The rate list with reverse charge, as the company's data are
        // brought up to date.
        trade::VatRateList rates;
        rates.Load(settings);
        rates.Add("odwr.\xA0obc.", Currency{});
        rates.Save(settings);
        workspace_ =
            std::make_unique<trade::DocumentWorkspace>(session_.Get(),
                                                       trade::WorkspaceServices{.Prompts = &session_.Prompts()});
        store::TBiggerIniFile& companies = session_.Get().Adresy();
        companies.WriteString("Rolnik", "Nazwa", "Jan Rolnik");
        companies.WriteString("Rolnik", "rr-seria", "ABC");
        companies.WriteString("Rolnik", "rr-nr", "123456");
        companies.WriteString("Rolnik", "rr-data", util::DateToPacked(util::EncodeDate(2020, 5, 4)));
        companies.WriteString("Rolnik", "rr-przez", "Prezydent Łodzi"_w);
    }

    void Store(SectionCode kind, const std::string& key, const std::string& counterparty, bool rr,
               std::vector<std::string> labels = {"23 %"})
    {
        trade::DocumentRecord record;
        record.IssueDate = util::EncodeDate(2026, 3, 9);
        record.Counterparty = counterparty;
        record.RrInvoice = rr;
        record.InvoiceNumber = rr ? "8/2026" : "";
        for (const std::string& label : labels)
            record.Positions.push_back({.Name = "Pszenica", .Price = Currency::FromUnits(100), .VatLabel = label});
        const trade::DocumentStores stores = workspace_->Stores(kind);
        record.Write(workspace_->Context(kind), *stores.Header, stores.Positions, key);
    }

    std::optional<DocumentPrintData> Printed(SectionCode kind, const std::string& key)
    {
        return WorkspacePrintData(*workspace_)(kind, key);
    }

    orv::test::StartedSession session_;
    std::unique_ptr<trade::DocumentWorkspace> workspace_;
};

TEST_F(RrPrintDataTest, RrInvoicePrintsTheFarmersDocumentAndItsOwnRate)
{
    Store(SectionCode::kOrder, "2026031/2026", "Rolnik", true);
    workspace_->Stores(SectionCode::kOrder).Header->WriteFloat("2026031/2026", "StawkaRR", 6.5);
    // Saved before the rate was kept with the document.
    Store(SectionCode::kOrder, "2026032/2026", "Rolnik", true);
    Store(SectionCode::kOrder, "2026033/2026", "Rolnik", false);

    const std::optional<DocumentPrintData> rr = Printed(SectionCode::kOrder, "2026031/2026");
    ASSERT_TRUE(rr);
    ASSERT_TRUE(rr->Rr);
    EXPECT_EQ(rr->Rr->RefundRate, Currency::FromRaw(65000));
    EXPECT_EQ(rr->Rr->IdSeries, "ABC");
    EXPECT_EQ(rr->Rr->IdNumber, "123456");
    EXPECT_EQ(rr->Rr->IdIssueDate, util::EncodeDate(2020, 5, 4));
    EXPECT_EQ(rr->Rr->IdIssuedBy, "Prezydent Łodzi"_w);
    EXPECT_EQ(rr->Number, "8/2026");
    EXPECT_EQ(DocumentTemplateKind(*rr, "zamowienie"), "rr");

    const std::optional<DocumentPrintData> older = Printed(SectionCode::kOrder, "2026032/2026");
    ASSERT_TRUE(older && older->Rr);
    EXPECT_EQ(older->Rr->RefundRate, Currency::FromUnits(7));

    const std::optional<DocumentPrintData> plain = Printed(SectionCode::kOrder, "2026033/2026");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->Rr);
    EXPECT_EQ(DocumentTemplateKind(*plain, "zamowienie"), "zamowienie");
}

// A damaged date of the farmer's document leaves the rest of the printout.
TEST_F(RrPrintDataTest, DamagedIssueDateStillPrintsTheDocument)
{
    session_.Get().Adresy().WriteString("Rolnik", "rr-data", "\x01");
    Store(SectionCode::kOrder, "2026031/2026", "Rolnik", true);
    const std::optional<DocumentPrintData> rr = Printed(SectionCode::kOrder, "2026031/2026");
    ASSERT_TRUE(rr && rr->Rr);
    EXPECT_EQ(rr->Rr->IdNumber, "123456");
}

TEST_F(RrPrintDataTest, OnlyASalesInvoiceWithAReverseChargePositionGetsTheSecondPrintout)
{
    const std::string reverse = "odwr.\xA0obc.";
    struct Case {
        SectionCode kind;
        const char* key;
        std::vector<std::string> labels;
        bool second;
    };
    const Case cases[] = {
        {SectionCode::kSalesInvoice, "2026031/2026", {"23 %", reverse}, true},
        {SectionCode::kSalesInvoice, "2026032/2026", {"23 %", "zw."}, false},
        // The label with an ordinary space is another rate.
        {SectionCode::kSalesInvoice, "2026033/2026", {"odwr. obc."}, false},
        {SectionCode::kOrder, "2026034/2026", {reverse}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Store(c.kind, c.key, "Rolnik", false, c.labels);
        const std::optional<DocumentPrintData> printed = Printed(c.kind, c.key);
        ASSERT_TRUE(printed);
        EXPECT_EQ(NeedsReverseChargePrintout(c.kind, *printed), c.second);
    }
}

}  // namespace
}  // namespace orv::output
