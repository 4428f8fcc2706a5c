#include "trade/editor/ui/features/composites_feature.h"

#include "model/document_kinds.h"
#include "platform/error.h"
#include "trade/log_category.h"

namespace orv::trade::ui {

using model::SectionCode;

void CompositesFeature::LoadCopies(const std::string& text)
{
    try {
        components_.LoadDocument(text);
    } catch (const orv::Error& error) {
        // The copies that could not be read are made again at the save.
        qCWarning(Log) << "document composites of" << host_->Key().c_str() << "not read:" << error.what();
        components_.ClearDocument();
    }
}

std::optional<std::string> CompositesFeature::StoreCopies(const std::vector<std::string>& positionNames) const
{
    const SectionCode kind = host_->Context().Kind;
    if (kind == SectionCode::kOrder || kind == SectionCode::kPurchase || kind == SectionCode::kWaste)
        return std::nullopt;
    TZlozoneLista& list = components_.Document();
    std::vector<std::string> missing;
    for (const std::string& name : positionNames)
        if (!name.empty() && !list.Find(name))
            missing.push_back(name);
    try {
        list.BuildFromPositions(components_, missing);
    } catch (const CompositeCycle& cycle) {
        // The document is saved without the copies of the goods in the
        // cycle; the user learns which goods to mend.
        if (util::UserPrompts* prompts = host_->Prompts())
            prompts->Show(cycle.what(), util::PromptKind::kWarning, util::PromptButtons::kOk);
    }
    return list.GetAsString();
}

}  // namespace orv::trade::ui
