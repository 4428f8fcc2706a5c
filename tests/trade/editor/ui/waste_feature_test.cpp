// The waste register in the document editor is its feature's: with it the
// month record is the editor's lines and OK writes them back (the list row
// and the printout follow); an editor without it never saves the register
// as a document: OK is refused, told, and nothing is written.

#include "trade/documents/document_confirmation.h"
#include "trade/editor/ui/features/waste_feature.h"
#include "trade/stock/used_deliveries.h"
#include "trade/stock/waste_register.h"
#include "util/dates/dates.h"
#include "util/dates/month_keys.h"

#include "feature_editor_fixture.h"

#include <string>
#include <vector>

namespace orv::trade::test {
namespace {

using namespace orv::literals;
using model::SectionCode;

class RecordingOutput : public DocumentOutputService {
public:
    OutputOutcome OutputDocument(SectionCode kind, std::string_view key) override
    {
        offered.push_back(std::to_string(model::ToInt(kind)) + "/" + std::string(key));
        return OutputOutcome::kNotOffered;
    }
    OutputOutcome OutputDuplicate(SectionCode, std::string_view) override { return OutputOutcome::kNotOffered; }
    std::vector<std::string> offered;
};

// March 2024's register holds one line: a table booked from no delivery.
class WasteFeatureTest : public FeatureEditorTest {
protected:
    WasteFeatureTest()
    {
        fields_ = std::make_unique<HeaderFieldTable>(HeaderFieldSettings{}, [](SectionCode) { return true; });
        context_.Kind = SectionCode::kWaste;
        context_.Fields = fields_.get();
        context_.Rates = &rates_;
        TUzyteDostawy used;
        used.AddQuantity("", 0, Currency::FromUnits(2));
        stored_.Lines.push_back({.Goods = "Stół"_w, .Used = used.GetAsString(), .Price = Currency::FromUnits(7)});
        stored_.Write(db_.positions, kMonth);
    }
    std::unique_ptr<ui::TDocumentEditor> Open(bool withFeature)
    {
        prompts_.answer = util::kPromptYes;
        ui::DocumentEditorServices services =
            StoredDocumentServices(db_, prompts_, rates_, *fields_, context_, kodInfo_);
        if (withFeature)
            services.Features.push_back(ui::WasteFeature::Factory(
                {.Output = &output_, .Saved = [this](const std::string& key) { saved_.push_back(key); }}));
        return std::make_unique<ui::TDocumentEditor>(std::move(services), kMonth);
    }

    static constexpr const char* kMonth = "202403";
    WasteMonthRecord stored_;
    RecordingOutput output_;
    std::vector<std::string> saved_;
};

TEST_F(WasteFeatureTest, TheMonthRecordIsTheEditorsLinesAndOkWritesThemBack)
{
    auto editor = Open(true);
    ASSERT_EQ(editor->Positions().Rows().size(), 1U);
    EXPECT_EQ(editor->Positions().Rows()[0].Name, "Stół"_w);
    EXPECT_EQ(editor->Positions().Rows()[0].Quantity, Currency::FromUnits(2));
    EXPECT_EQ(editor->windowTitle().toStdString(), "Odpady – marzec 2024");
    // The month's date is part of the loading: the register opens
    // unchanged.
    EXPECT_EQ(editor->IssueDateShown(), util::TodayOrMonthEnd(util::EncodeDate(2024, 3, 1)));
    EXPECT_FALSE(editor->IsChanged());

    ASSERT_TRUE(editor->Confirm());
    EXPECT_EQ(WasteMonthRecord::Read(db_.positions, kMonth), stored_);
    EXPECT_FALSE(db_.header.SectionExists(kMonth));
    EXPECT_EQ(saved_, std::vector<std::string>{kMonth});
    EXPECT_EQ(output_.offered, std::vector<std::string>{"204/202403"});
    EXPECT_TRUE(prompts_.Texts().empty());
}

TEST_F(WasteFeatureTest, WithoutItsFeatureTheEditorRefusesTheRegistersOkAndWritesNothing)
{
    auto editor = Open(false);
    // A change that a save would write.
    editor->MarkModified();
    EXPECT_FALSE(editor->Confirm());
    EXPECT_EQ(prompts_.Texts(),
              std::vector<std::string>{"To okno nie obsługuje rejestru odpadów: nie można go zapisać."_w});
    EXPECT_EQ(WasteMonthRecord::Read(db_.positions, kMonth), stored_);
    EXPECT_FALSE(db_.header.SectionExists(kMonth));
}

}  // namespace
}  // namespace orv::trade::test
