// The levels reached by turnover in the editor: the document's company's
// turnover is asked (the open document left out), the level it reaches with
// the document's value is marked in the level choice, which shows the
// thresholds' column; without the feature none of it happens.

#include "controls/grids/choice_combo.h"
#include "trade/editor/ui/features/turnover_levels_feature.h"
#include "trade/levels/company_turnover.h"
#include "trade/levels/price_levels.h"
#include "trade/levels/turnover_levels.h"
#include "trade/levels/ui/level_choice.h"
#include "trade/positions/ui/positions_frame.h"

#include "feature_editor_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::trade::ui {
namespace {

using model::SectionCode;

// Every company asked for, with the document left out; 20 zł each.
class RecordingTurnover final : public CompanyTurnover {
public:
    Currency Turnover(const std::string& company, SectionCode openKind, const std::string& openKey) override
    {
        asked.push_back(company + " " + std::to_string(model::ToInt(openKind)) + " " + openKey);
        return Currency::FromUnits(20);
    }
    std::vector<std::string> asked;
};

struct TurnoverCase {
    const char* name;
    bool withFeature;
    // "Hurt"'s threshold: reached by 20 zł of turnover and the invoice's
    // 123 zł gross, or not.
    int threshold;
};

// A sales invoice of "Hurt" with one position of 100 zł net; the levels
// "Hurt" (-10 %) and "Stały" (-5 %) with price levels on.
class TurnoverLevelsFeatureTest : public test::FeatureEditorTest, public testing::WithParamInterface<TurnoverCase> {
protected:
    TurnoverLevelsFeatureTest()
    {
        table_.Percents = {Currency::FromUnits(10), Currency::FromUnits(5), Currency()};
        table_.Names = util::TStringList{"Hurt", "Stały", ""};
        db_.settings.WriteBool("towary", "wlpoz", true);
        StoreDocument(SectionCode::kSalesInvoice,
                      {{.Name = "Kawa", .Price = Currency::FromUnits(100), .VatLabel = "23 %"}});
    }
    std::unique_ptr<TDocumentEditor> Open(bool withFeature)
    {
        std::vector<EditorFeatureFactory> features;
        if (withFeature)
            features.push_back(TurnoverLevelsFeature::Factory(links_));
        return OpenWith(std::move(features), [this](DocumentEditorServices& services) {
            services.Load.OptionPriceLevels = PackPriceLevels(table_);
        });
    }

    PriceLevelTable table_;
    TPoziomOdObrotowLista thresholds_;
    RecordingTurnover turnover_;
    int changes_ = 0;
    TurnoverLevelLinks links_{.Thresholds = &thresholds_, .Turnover = &turnover_, .Changed = [this] { ++changes_; }};
};

TEST_P(TurnoverLevelsFeatureTest, TheLoadedCompanysTurnoverMarksTheLevelItReaches)
{
    const TurnoverCase& c = GetParam();
    const int hurt = 0;
    thresholds_.SetThreshold(PriceLevelKeyAt(table_, hurt), Currency::FromUnits(c.threshold));
    auto editor = Open(c.withFeature);
    EXPECT_EQ(editor->FindFeature<TurnoverLevelsFeature>() != nullptr, c.withFeature);
    const std::vector<std::string> asked =
        c.withFeature
            ? std::vector<std::string>{"Hurt " + std::to_string(model::ToInt(SectionCode::kSalesInvoice)) + " " + kKey}
            : std::vector<std::string>{};
    EXPECT_EQ(turnover_.asked, asked);
    controls::TChoiceCombo& choice = *editor->Pozycje()->cbPoziom();
    EXPECT_EQ(choice.IsColumnVisible(kLevelTurnoverColumn), c.withFeature);
    const bool reached = c.withFeature && c.threshold <= 143;
    EXPECT_EQ((choice.Items().GetItem(hurt)->FontStyle & controls::fsBold) != 0, reached);
    EXPECT_EQ(choice.Items().GetItem(1)->FontStyle & controls::fsBold, 0U);
    // Only marked at the load: the stored position keeps its price.
    ASSERT_EQ(editor->Positions().Rows().size(), 1U);
    EXPECT_EQ(editor->Positions().Rows()[0].Price, Currency::FromUnits(100));
    EXPECT_EQ(changes_, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, TurnoverLevelsFeatureTest,
                         testing::Values(TurnoverCase{"Reached", true, 100}, TurnoverCase{"NotReached", true, 500},
                                         TurnoverCase{"WithoutTheFeature", false, 100}),
                         [](const testing::TestParamInfo<TurnoverCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv::trade::ui
