#include "trade/series/series_issue.h"

#include "trade/documents/document_loader.h"
#include "trade/documents/header_fields.h"

#include "platform/win1250.h"
#include "util/dates/date_time.h"

#include "trade_test_support.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

struct AllFields : HeaderFieldRules {
    bool IsHeaderFieldUsed(SectionCode, HeaderField) const override { return true; }
};

class SeriesIssueTest : public testing::Test {
protected:
    SeriesIssueTest()
    {
        db_.header.WriteString("2024031/3/2024", "Odbior", "Wzorzec");
        context_.Kind = SectionCode::kSalesInvoice;
        context_.Fields = &fields_;
        context_.Rates = &rates_;
        context_.Options.PriceNameCount = 3;
    }
    SeriesIssueServices Services()
    {
        return {.Maker = &maker_,
                .Stores = {.Database = &db_.Database(),
                           .Header = &db_.header,
                           .Positions = &db_.positions,
                           .Settings = &db_.settings,
                           .Companies = &db_.companies},
                .Save = {.Events = &events_, .Prompts = &prompts_},
                .Context = context_,
                .CompanyAddress = [](std::string_view name) { return "ul. " + std::string(name) + " 1"; }};
    }
    static DocumentRecord Model()
    {
        DocumentRecord r;
        r.PlaceOfIssue = "Kraków"_w;
        r.IssueDate = util::EncodeDate(2024, 3, 1);
        r.SaleDate = r.IssueDate;
        r.PaymentMethod = "przelewem";
        r.Counterparty = "Wzorzec";
        r.Positions = {{.Name = "Abonament", .Price = Currency::FromRaw(1000000), .VatLabel = "23 %"},
                       {.Name = "Serwis", .Price = Currency::FromRaw(250000), .VatLabel = "8 %"}};
        return r;
    }

    test::CompanyStores db_;
    test::FixedDate date_;
    model::TNumberingOptions options_;
    model::TNumeracjaKartotek schemes_{{.Settings = db_.settings, .Options = options_, .Services = date_}};
    test::OneStore stores_{db_.header};
    AllFields fields_;
    VatRateList rates_;
    DocumentRecordContext context_;
    DocumentEvents events_;
    test::RecordingPrompts prompts_;
    NewDocumentMaker maker_{{.Schemes = &schemes_,
                             .Stores = &stores_,
                             .Settings = &db_.settings,
                             .Fields = &fields_,
                             .Prompts = &prompts_,
                             .NewDocumentDate = [this](SectionCode kind) { return date_.GetNewDocumentDate(kind); }}};
};

TEST_F(SeriesIssueTest, FiftyInvoicesAreIssuedInNumberOrderEachAWholeDocument)
{
    std::vector<std::string> recipients;
    for (int i = 1; i <= 50; ++i)
        recipients.push_back("Odbiorca " + std::to_string(i));
    const SeriesIssueResult result = IssueInvoiceSeries(Services(), Model(), recipients);
    ASSERT_TRUE(result.Complete);
    ASSERT_EQ(result.Issued.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        const IssuedInvoice& issued = result.Issued[static_cast<size_t>(i)];
        // The stored invoice 1/3/2024 comes first; the series follows it.
        const std::string number = std::to_string(i + 2) + "/3/2024";
        EXPECT_EQ(issued.Number, number);
        EXPECT_EQ(issued.Key, "202403" + number);
        EXPECT_EQ(issued.Counterparty, recipients[static_cast<size_t>(i)]);

        const LoadedDocument loaded = LoadDocument(context_, db_.header, &db_.positions, issued.Key, {});
        EXPECT_FALSE(loaded.IsNew);
        const DocumentRecord& r = loaded.Record;
        EXPECT_EQ(r.Counterparty, recipients[static_cast<size_t>(i)]);
        EXPECT_EQ(r.BuyerAddress, "ul. " + recipients[static_cast<size_t>(i)] + " 1");
        EXPECT_EQ(r.IssueDate, util::EncodeDate(2024, 3, 15));
        EXPECT_EQ(r.PlaceOfIssue, "Kraków"_w);
        ASSERT_EQ(r.Positions.size(), 2u);
        EXPECT_EQ(r.Positions[0].Name, "Abonament");
        EXPECT_EQ(r.Positions[1].Price, Currency::FromRaw(250000));
    }
    EXPECT_EQ(db_.header.ReadString("2024031/3/2024", "Odbior", ""), "Wzorzec");
    EXPECT_TRUE(prompts_.shown.empty());
}

TEST_F(SeriesIssueTest, AFailedSaveStopsTheSeriesAndLeavesNoHalfMadeInvoice)
{
    test::RecordingListener failing;
    failing.failSaved = true;
    events_.Subscribe(failing);
    const SeriesIssueResult result = IssueInvoiceSeries(Services(), Model(), {"Alfa", "Beta"});
    EXPECT_FALSE(result.Complete);
    EXPECT_TRUE(result.Issued.empty());
    EXPECT_FALSE(db_.header.SectionExists("2024032/3/2024"));
    EXPECT_FALSE(db_.positions.SectionExists("2024032/3/2024"));
    EXPECT_EQ(prompts_.shown.size(), 1u);
}

}  // namespace
}  // namespace orv::trade
