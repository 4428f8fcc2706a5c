// The sections of cost estimates in the editor: an estimate opens with its
// stored sections or the template's, hands the template's text back when
// its editing ends (nothing when the editor is merely taken apart), and
// without the feature keeps no sections.

#include "trade/editor/ui/features/estimate_feature.h"
#include "trade/estimates/estimate_sections.h"
#include "trade/estimates/ui/section_choice.h"

#include "feature_editor_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orv::trade::ui {
namespace {

using namespace orv::literals;
using namespace std::string_literals;
using model::SectionCode;

// "Ogólne" and "Robocizna", as the program's lists keep the template.
std::string TemplateText()
{
    TGrupyLista list(VatRateList().LabelsWithComponents());
    list.AddSection("Ogólne"_w);
    list.AddSection("Robocizna");
    return list.GetAsString();
}

class EstimateFeatureTest : public test::FeatureEditorTest {
protected:
    EstimateFeatureTest()
    {
        links_.Read = [this] {
            ++reads_;
            return TemplateText();
        };
        links_.Write = [this](const std::string& text) { written_.push_back(text); };
    }
    // A cost estimate; stored: its own "grupy" (none: stored without).
    void Store(const std::optional<std::string>& stored)
    {
        StoreDocument(SectionCode::kCostEstimate, {});
        if (stored)
            db_.header.WriteString(kKey, "grupy", *stored);
        else
            db_.header.DeleteKey(kKey, "grupy");
    }
    std::unique_ptr<TDocumentEditor> Open(bool withFeature)
    {
        std::vector<EditorFeatureFactory> features;
        if (withFeature)
            features.push_back(EstimateFeature::Factory(links_));
        return OpenWith(std::move(features));
    }

    EstimateSectionLinks links_;
    int reads_ = 0;
    std::vector<std::string> written_;
};

struct OpeningCase {
    const char* name;
    std::optional<std::string> stored;
    std::vector<std::string> sections;
    bool matchesTemplate;
};

class EstimateOpening : public EstimateFeatureTest, public testing::WithParamInterface<OpeningCase> {};

TEST_P(EstimateOpening, TheEstimateShowsItsSectionsAndItsEndHandsTheTemplateBack)
{
    const OpeningCase& c = GetParam();
    Store(c.stored);
    auto editor = Open(true);
    EstimateFeature* estimate = editor->FindFeature<EstimateFeature>();
    ASSERT_TRUE(estimate);
    ASSERT_TRUE(editor->Sections());
    EXPECT_EQ(editor->Sections(), estimate->Sections());
    EXPECT_EQ(editor->Sections()->CreateNameList(), c.sections);
    EXPECT_EQ(editor->SectionChoice()->Names(), c.sections);
    EXPECT_EQ(estimate->MatchesTemplate(), c.matchesTemplate);
    EXPECT_EQ(reads_, 1);
    EXPECT_EQ(editor->CurrentSection(), 0);
    EXPECT_TRUE(written_.empty());

    editor->EndEstimateEditing();
    EXPECT_EQ(editor->Sections(), nullptr);
    EXPECT_FALSE(links_.Template.IsOpen());
    ASSERT_EQ(written_.size(), 1U);
    EXPECT_EQ(written_[0], links_.Template.SettingsText());
    // An estimate that differs leaves the template as it was read.
    if (!c.matchesTemplate) {
        EXPECT_EQ(written_[0], TemplateText());
    }
    // A second end hands nothing more.
    editor->EndEstimateEditing();
    EXPECT_EQ(written_.size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(Stored, EstimateOpening,
                         testing::Values(OpeningCase{"WithoutSections", std::nullopt, {"Ogólne"_w, "Robocizna"}, true},
                                         OpeningCase{"WithItsOwn",
                                                     "Stary kosztorys\x95"
                                                     "0\x95"
                                                     "0\x95 \x95\x95"s,
                                                     {"Stary kosztorys"},
                                                     false}),
                         [](const testing::TestParamInfo<OpeningCase>& info) { return std::string(info.param.name); });

TEST_F(EstimateFeatureTest, AnEditorTakenApartGivesTheTemplateBackUnwritten)
{
    Store(std::nullopt);
    {
        auto editor = Open(true);
        ASSERT_TRUE(editor->Sections());
        ASSERT_TRUE(links_.Template.IsOpen());
    }
    EXPECT_FALSE(links_.Template.IsOpen());
    EXPECT_TRUE(written_.empty());
    // The next estimate takes the template read before.
    auto editor = Open(true);
    ASSERT_TRUE(editor->Sections());
    EXPECT_EQ(editor->Sections()->CreateNameList(), (std::vector<std::string>{"Ogólne"_w, "Robocizna"}));
    EXPECT_EQ(reads_, 1);
}

TEST_F(EstimateFeatureTest, WithoutTheFeatureAnEstimateKeepsNoSectionsAndLeavesTheTemplateAlone)
{
    Store(std::nullopt);
    auto editor = Open(false);
    EXPECT_EQ(editor->FindFeature<EstimateFeature>(), nullptr);
    EXPECT_EQ(editor->Sections(), nullptr);
    EXPECT_EQ(editor->CurrentSection(), -1);
    editor->EndEstimateEditing();
    EXPECT_EQ(reads_, 0);
    EXPECT_TRUE(written_.empty());
    EXPECT_FALSE(links_.Template.Loaded());
}

}  // namespace
}  // namespace orv::trade::ui
