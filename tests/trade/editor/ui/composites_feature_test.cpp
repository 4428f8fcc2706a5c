// The composite goods in the editor: the components object prices the
// editor's document while it is open, and the save keeps a copy of every
// composite position's components with the document (not for the kinds
// that keep none); without the feature no copies are kept.

#include "trade/editor/ui/features/composites_feature.h"

#include "composites/composites_test_support.h"
#include "feature_editor_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::trade::ui {
namespace {

using model::SectionCode;

struct CopiesCase {
    const char* name;
    SectionCode kind;
    bool withFeature;
    // A copy of "Zestaw"'s components is saved with the document.
    bool copied;
};

// A document with the composite "Zestaw" (two "Pioro") and the plain
// "Kawa", stored without copies.
class CompositesFeatureTest : public test::FeatureEditorTest, public testing::WithParamInterface<CopiesCase> {
protected:
    CompositesFeatureTest()
    {
        composites_.Goods("Pioro");
        composites_.Goods("Kawa");
        composites_.Composite("Zestaw", {{.Name = "Pioro", .Quantity = 2}});
        // No document until an editor prices its own.
        composites_.utils.Services().Document = {};
    }

    test::CompositeFixture composites_;
};

TEST_P(CompositesFeatureTest, TheSaveKeepsTheCopiesOfTheKindsThatKeepThem)
{
    const CopiesCase& c = GetParam();
    StoreDocument(c.kind, {{.Name = "Zestaw", .Price = Currency::FromUnits(30), .VatLabel = "23 %"},
                           {.Name = "Kawa", .Price = Currency::FromUnits(10), .VatLabel = "23 %"}});
    {
        std::vector<EditorFeatureFactory> features;
        if (c.withFeature)
            features.push_back(CompositesFeature::Factory(composites_.utils));
        auto editor = OpenWith(std::move(features));
        EXPECT_EQ(editor->FindFeature<CompositesFeature>() != nullptr, c.withFeature);
        // While the editor is open the components are priced for its
        // document.
        EXPECT_EQ(static_cast<bool>(composites_.utils.Services().Document), c.withFeature);
        // The record the editor builds carries them as well.
        const std::string shown = editor->RecordShown().Composites;
        EXPECT_EQ(shown.find("Pioro") != std::string::npos, c.copied) << shown;
        ASSERT_TRUE(editor->Confirm()) << (prompts_.shown.empty() ? std::string() : prompts_.shown[0].Text);
    }
    // The editor gone, the components object prices no document of it.
    EXPECT_FALSE(composites_.utils.Services().Document);
    EXPECT_FALSE(composites_.utils.Services().Levels.Apply);
    EXPECT_EQ(composites_.utils.Document().Count(), 0);
    const std::string copies = db_.positions.ReadString(kKey, "sklad", "");
    EXPECT_EQ(copies.find("Pioro") != std::string::npos, c.copied) << copies;
    EXPECT_EQ(copies.find("Kawa"), std::string::npos) << copies;
}

INSTANTIATE_TEST_SUITE_P(Kinds, CompositesFeatureTest,
                         testing::Values(CopiesCase{"SalesInvoice", SectionCode::kSalesInvoice, true, true},
                                         CopiesCase{"Order", SectionCode::kOrder, true, false},
                                         CopiesCase{"SalesInvoiceWithoutTheFeature", SectionCode::kSalesInvoice, false,
                                                    false}),
                         [](const testing::TestParamInfo<CopiesCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv::trade::ui
