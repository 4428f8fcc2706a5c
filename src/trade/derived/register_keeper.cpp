#include "trade/derived/register_keeper.h"

namespace orv::trade {

using model::SectionCode;

DerivedRegisterKeeper::DerivedRegisterKeeper(model::TKindStores& stores) : register_(&stores) {}

void DerivedRegisterKeeper::Attach(app::DerivedDocumentsRegister& stored)
{
    stored_ = &stored;
    read_ = false;
    stored.SetEntries(this);
}

const TWynikoweLista& DerivedRegisterKeeper::Register() const
{
    if (!read_ || stored_->Text() != parsed_) {
        register_.SetAsString(stored_->Text());
        parsed_ = stored_->Text();
        read_ = true;
    }
    return register_;
}

void DerivedRegisterKeeper::Change(const std::function<void(TWynikoweLista&)>& change)
{
    (void)Register();
    change(register_);
    parsed_ = register_.GetAsString();
    stored_->SetText(parsed_);
    stored_->SetModified(true);
    register_.SetModified(false);
}

std::optional<std::vector<DocumentRef>> DerivedRegisterKeeper::MadeFrom(SectionCode kind, std::string_view key) const
{
    if (const TWynikowy* own = Register().Find(kind, key, DerivedScope::kAll))
        return own->Sources;
    return std::nullopt;
}

bool DerivedRegisterKeeper::HasDerived(SectionCode kind, std::string_view key) const
{
    return Register().HasDerived(kind, key, DerivedScope::kWithoutOrdersAndCorrections);
}

void DerivedRegisterKeeper::AddLink(const DocumentRef& source, const DocumentRef& made)
{
    Change([&](TWynikoweLista& list) { list.AddLink(source.Kind, made.Kind, source.Key, made.Key); });
}

void DerivedRegisterKeeper::DocumentSaved(const SavedDocument& document)
{
    if (document.OldKey.empty() || document.OldKey == document.Key ||
        Register().RelatedRecords(document.Kind, document.OldKey).empty())
        return;
    Change([&](TWynikoweLista& list) { list.ChangeDocumentKey(document.Kind, document.OldKey, document.Key); });
}

void DerivedRegisterKeeper::DocumentDeleted(const DeletedDocument& document)
{
    if (Register().RelatedRecords(document.Kind, document.Key).empty())
        return;
    Change([&](TWynikoweLista& list) { list.RemoveDocument(document.Kind, document.Key, false); });
}

std::optional<SectionCode> DerivedRegisterKeeper::CorrectedKind(std::string_view correctionKey) const
{
    const TWynikowy* own = Register().Find(SectionCode::kCorrection, correctionKey, DerivedScope::kAll);
    if (!own || own->Sources.empty())
        return std::nullopt;
    return own->Sources.front().Kind;
}

std::optional<SectionCode> DerivedRegisterKeeper::FirstSourceKind(SectionCode kind, std::string_view key) const
{
    const TWynikowy* own = Register().Find(kind, key, DerivedScope::kWithoutOrdersAndCorrections);
    if (!own || own->Sources.empty())
        return std::nullopt;
    return own->Sources.front().Kind;
}

}  // namespace orv::trade
