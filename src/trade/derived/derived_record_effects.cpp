#include "trade/derived/derived_record_effects.h"

namespace orv::trade {

using model::SectionCode;

void DerivedRecordEffects::AddDocumentData(app::ChangeRecord& record)
{
    record.Derived = keeper_.PackedRelated(record.Kind, record.Name);
}

void DerivedRecordEffects::RemovingDocument(SectionCode kind, const std::string& key, bool /*deleted*/)
{
    // A document the register knows nothing of (or already forgot, when
    // the deletion was this installation's own) changes nothing.
    if (keeper_.Register().RelatedRecords(kind, key).empty())
        return;
    const bool alsoInWorkingSet = AlsoInWorkingSet();
    keeper_.Change([&](TWynikoweLista& list) { list.RemoveDocument(kind, key, alsoInWorkingSet); });
}

void DerivedRecordEffects::DocumentApplied(const app::ChangeRecord& record, bool /*wasStored*/)
{
    if (record.Derived.empty())
        return;
    const bool alsoInWorkingSet = AlsoInWorkingSet();
    try {
        keeper_.Change([&](TWynikoweLista& list) {
            list.ImportRecords(record.Kind, record.Name, alsoInWorkingSet, record.Derived);
        });
    } catch (const EWynikoweImport& missing) {
        // The document stays; its links wait until its sources are back.
        (void)prompts_.Show(missing.what(), util::PromptKind::kWarning, util::PromptButtons::kOk);
    }
}

}  // namespace orv::trade
