// The editor's features: each attached feature hears the load, the record's
// build, OK and the save in the order of its slot, whatever the order it was
// handed in; a feature not given leaves no trace in the editor.

#include "controls/grids/vst_grid.h"
#include "controls/memos/memo2.h"
#include "store/bigger_ini_file.h"
#include "trade/documents/header_fields.h"
#include "trade/editor/ui/document_editor.h"
#include "trade/editor/ui/editor_feature.h"
#include "trade/editor/ui/features/preview_feature.h"
#include "trade/editor/ui/features/rr_feature.h"
#include "trade/editor/ui/frames/header_frame.h"
#include "trade/stock/used_deliveries.h"
#include "util/dates/date_time.h"

#include "editor_test_services.h"
#include "qt_test_support.h"
#include "trade_test_support.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace orv::trade::ui {
namespace {

using model::SectionCode;

// Writes down every moment it hears, under its name; its part of the
// record is its name after the remarks.
class RecordingFeature final : public EditorFeature {
public:
    RecordingFeature(EditorFeatureSlot slot, std::string name, std::vector<std::string>& heard)
        : slot_(slot), name_(std::move(name)), heard_(heard)
    {}
    static EditorFeatureFactory Factory(EditorFeatureSlot slot, std::string name, std::vector<std::string>& heard)
    {
        return [slot, name, &heard] { return std::make_unique<RecordingFeature>(slot, name, heard); };
    }
    EditorFeatureSlot Slot() const override { return slot_; }
    void Attach(EditorHost& host) override
    {
        heard_.push_back(name_ + " attach " + (host.Header().isVisibleTo(&host.Window()) ? "header" : "no header"));
    }
    void DocumentLoaded() override { heard_.push_back(name_ + " load"); }
    void StoreInto(DocumentRecord& record) const override { record.Remarks += " " + name_; }
    void PrepareSave(ConfirmRequest&) override { heard_.push_back(name_ + " prepare"); }
    void Saved() override { heard_.push_back(name_ + " saved"); }

private:
    EditorFeatureSlot slot_;
    std::string name_;
    std::vector<std::string>& heard_;
};

// Counts the document's totals itself; notes how many positions the
// document held at the load and once its positions are in.
class CountingFeature final : public EditorFeature {
public:
    explicit CountingFeature(std::vector<std::string>& heard) : heard_(heard) {}
    EditorFeatureSlot Slot() const override { return EditorFeatureSlot::kPurchaseValues; }
    void Attach(EditorHost& host) override { host_ = &host; }
    void DocumentLoaded() override { Heard("load"); }
    void PositionsLoaded() override { Heard("positions"); }
    std::optional<VatTotals> Totals() const override
    {
        VatTotals totals(host_->Rates().Count());
        totals.TotalNet = Currency::FromUnits(7);
        totals.TotalVat = Currency::FromUnits(2);
        return totals;
    }

private:
    void Heard(const std::string& moment)
    {
        heard_.push_back(moment + " " + std::to_string(host_->RecordShown().Positions.size()));
    }
    EditorHost* host_ = nullptr;
    std::vector<std::string>& heard_;
};

class EditorFeatureTest : public testing::Test {
protected:
    void Store(SectionCode kind)
    {
        // Orders take the invoice number RR invoices are made in.
        HeaderFieldSettings settings;
        settings.RrPurchases = true;
        fields_ = std::make_unique<HeaderFieldTable>(settings, [](SectionCode) { return true; });
        context_ = {};
        context_.Kind = kind;
        context_.Fields = fields_.get();
        context_.Rates = &rates_;
        context_.Options.RrInvoices = true;
        DocumentRecord record;
        record.IssueDate = util::EncodeDate(2024, 3, 5);
        record.SaleDate = record.IssueDate;
        record.InvoiceDate = record.IssueDate;
        record.Remarks = "Uwagi";
        record.Counterparty = "Hurt";
        db_.companies.WriteString("Hurt", "Nazwa", "Hurtownia Hurt");
        record.Positions = {{.Name = "Kawa", .Price = Currency::FromUnits(10), .VatLabel = "23 %"}};
        record.UsedDeliveries = PackPositionQuantities({Currency::FromUnits(1)});
        record.Write(context_, db_.header, &db_.positions, kKey);
    }
    std::unique_ptr<TDocumentEditor> Open(std::vector<EditorFeatureFactory> features)
    {
        prompts_.answer = util::kPromptYes;
        DocumentEditorServices services =
            test::StoredDocumentServices(db_, prompts_, rates_, *fields_, context_, kodInfo_);
        services.Features = std::move(features);
        return std::make_unique<TDocumentEditor>(std::move(services), kKey);
    }

    static constexpr const char* kKey = "2024031/2024";
    orv::test::TempDir dir_{"orv-features"};
    std::filesystem::path kodInfo_ = dir_.Path() / "kodinfo.lst";
    test::CompanyStores db_;
    test::RecordingPrompts prompts_;
    VatRateList rates_;
    std::unique_ptr<HeaderFieldTable> fields_;
    DocumentRecordContext context_;
    std::vector<std::string> heard_;
};

TEST_F(EditorFeatureTest, FeaturesHearTheLoadAndTheSaveInTheOrderOfTheirSlots)
{
    Store(SectionCode::kSalesInvoice);
    // Handed in last-first: the slots decide.
    auto editor = Open({RecordingFeature::Factory(EditorFeatureSlot::kPreview, "second", heard_),
                        RecordingFeature::Factory(EditorFeatureSlot::kRr, "first", heard_)});
    EXPECT_EQ(heard_,
              (std::vector<std::string>{"first attach header", "second attach header", "first load", "second load"}));
    heard_.clear();
    ASSERT_TRUE(editor->Confirm()) << (prompts_.shown.empty() ? std::string() : prompts_.shown[0].Text);
    EXPECT_EQ(heard_, (std::vector<std::string>{"first prepare", "second prepare", "first saved", "second saved"}));
    // Each feature's part of the record went into the stored document, in
    // the same order.
    EXPECT_EQ(db_.header.ReadString(kKey, "Uwagi", ""), "Uwagi first second");
    EXPECT_EQ(editor->RecordShown().Remarks, "Uwagi first second");
}

TEST_F(EditorFeatureTest, AFeatureThatCountsTheTotalsHearsThePositionsInAndItsTotalsAreShown)
{
    Store(SectionCode::kSalesInvoice);
    auto editor = Open({[this] { return std::make_unique<CountingFeature>(heard_); }});
    EXPECT_EQ(heard_, (std::vector<std::string>{"load 0", "positions 1"}));
    auto* grid = editor->findChild<controls::TVSTGrid*>("gridSumy");
    ASSERT_TRUE(grid);
    // Only "Razem": the feature's totals use no rate, the position's 23 %
    // is not counted.
    ASSERT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->GetCell(0, 1), "Razem");
    EXPECT_EQ(grid->GetCell(1, 1) + " " + grid->GetCell(2, 1) + " " + grid->GetCell(3, 1), "7,00 2,00 9,00");
}

TEST_F(EditorFeatureTest, TwoFeaturesOfOneSlotAreRefused)
{
    Store(SectionCode::kSalesInvoice);
    EXPECT_THROW((void)Open({RecordingFeature::Factory(EditorFeatureSlot::kRr, "one", heard_),
                             RecordingFeature::Factory(EditorFeatureSlot::kRr, "two", heard_)}),
                 std::logic_error);
}

TEST_F(EditorFeatureTest, AFeatureNotGivenLeavesNoTraceInTheEditor)
{
    TRRUtils rr({.Settings = &db_.settings, .Companies = &db_.companies}, {}, util::EncodeDate(2024, 3, 5));
    const struct {
        const char* name;
        bool withRr;
        bool withPreview;
    } cases[] = {
        {"none", false, false},
        {"RR invoices", true, false},
        {"the preview", false, true},
        {"both", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store(SectionCode::kOrder);
        std::vector<EditorFeatureFactory> features;
        if (c.withRr)
            features.push_back(RrFeature::Factory(rr));
        if (c.withPreview)
            features.push_back(PreviewFeature::Factory(
                [](const PreviewedDocument&, bool) { return std::filesystem::path("/tmp/podglad.html"); }));
        auto editor = Open(std::move(features));
        EXPECT_EQ(editor->FindFeature<RrFeature>() != nullptr, c.withRr);
        EXPECT_EQ(editor->FindFeature<PreviewFeature>() != nullptr, c.withPreview);
        // RR invoices are on for the company: only the RR feature offers
        // "<Nowa RR>" in the invoice number's list.
        EXPECT_EQ(editor->Ogolne()->cbFaktura()->Items().IndexOf(std::string(kNewRrItem)) == 0, c.withRr);
        EXPECT_FALSE(editor->IsRrInvoice());
        // Only the preview feature offers "Podgląd" and renders a file.
        auto* preview = editor->findChild<QPushButton*>("btnPodglad");
        ASSERT_TRUE(preview);
        EXPECT_EQ(!preview->isHidden(), c.withPreview);
        EXPECT_EQ(editor->PreviewDocument(true).empty(), !c.withPreview);
    }
}

}  // namespace
}  // namespace orv::trade::ui
