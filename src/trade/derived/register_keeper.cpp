/*
 * Owns the parsed register, keeps it in step with its stored text and answers questions about the
 * links between documents. Reading goes through Register, which parses again only when needed;
 * changing goes through Change, which refreshes, edits, packs and stores. The text lives in the
 * settings store when settings_ gives one, otherwise in the attached object. Attach must come
 * before any call that reads or changes entries, because stored_ is used without a check.
 */
#include "trade/derived/register_keeper.h"

#include "app/kinds/kind_maps.h"
#include "app/message_text.h"
#include "model/document_kinds.h"
#include "platform/win1250.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"

namespace orv::trade {

using model::SectionCode;
using namespace orv::literals;

namespace {

constexpr std::string_view kSettingsSection = "inne";
constexpr std::string_view kSettingsKey = "wynikowe";

// Forms of a kind's name.
constexpr std::uint8_t kNominative = 0;
constexpr std::uint8_t kGenitive = 2;
constexpr std::uint8_t kAccusative = 6;

bool IsOrderOrCorrection(SectionCode kind) { return kind == SectionCode::kOrder || kind == SectionCode::kCorrection; }

}  // namespace

DerivedRegisterKeeper::DerivedRegisterKeeper(model::TKindStores& stores) : stores_(stores), register_(&stores) {}

void DerivedRegisterKeeper::Attach(app::DerivedDocumentsRegister& stored)
{
    stored_ = &stored;
    // Makes the next Register call parse, whatever text was parsed before.
    read_ = false;
    stored.SetEntries(this);
}

std::string DerivedRegisterKeeper::StoredText() const
{
    if (store::TBiggerIniFile* settings = settings_ ? settings_() : nullptr)
        return settings->ReadString(kSettingsSection, kSettingsKey, "");
    return stored_->Text();
}

// Pointers to records obtained from an earlier call do not survive a new parse here.
const TWynikoweLista& DerivedRegisterKeeper::Register() const
{
    std::string text = StoredText();
    // read_ is false after Attach or a failed change; the entries are then parsed even if the text
    // equals the one parsed last.
    if (!read_ || text != parsed_) {
        register_.SetAsString(text);
        parsed_ = std::move(text);
        read_ = true;
        // With a settings store the attached object only mirrors its text, so it is refreshed
        // without counting as modified.
        if (settings_ && stored_->Text() != parsed_) {
            stored_->SetText(parsed_);
            stored_->SetModified(false);
        }
    }
    return register_;
}

// The entries are refreshed first, so a text replaced since the last call is not overwritten with
// older links.
void DerivedRegisterKeeper::Change(const std::function<void(TWynikoweLista&)>& change)
{
    (void)Register();
    try {
        change(register_);
    } catch (...) {
        // The entries as stored, not the half-made change.
        read_ = false;
        throw;
    }
    std::string text = register_.GetAsString();
    register_.SetModified(false);
    if (store::TBiggerIniFile* settings = settings_ ? settings_() : nullptr) {
        try {
            settings->WriteString(kSettingsSection, kSettingsKey, text);
        } catch (...) {
            // The entries are now ahead of the store, so the next Register call must parse the
            // stored text again.
            read_ = false;
            throw;
        }
        stored_->SetText(text);
        stored_->SetModified(false);
    } else {
        stored_->SetText(text);
        // Nothing has written this text to a store yet, so the attached object stays marked.
        stored_->SetModified(true);
    }
    // The next Register call finds an equal text and keeps the entries without parsing.
    parsed_ = std::move(text);
}

std::string DerivedRegisterKeeper::PackedRelated(SectionCode kind, std::string_view key) const
{
    const std::vector<TWynikowy*> related = Register().RelatedRecords(kind, key);
    // Once a deletion has taken the records out, the entries kept by DocumentDeleted answer for
    // that one document, so its change record can still carry them.
    if (related.empty())
        return deleted_ == DocumentRef{kind, std::string(key)} ? deletedEntries_ : std::string();
    return util::JoinEach(related.size(), util::kRecordSeparator, [&](size_t i) { return related[i]->GetAsString(); });
}

std::string DerivedRegisterKeeper::LinksText(SectionCode kind, std::string_view key) const
{
    const TWynikoweLista& list = Register();
    const auto pick = [kind](std::string_view masculine, std::string_view feminine) {
        return app::PickByKindGender(kind, masculine, feminine);
    };
    std::string name = model::DocumentKindName(kind, kNominative);
    if (!name.empty())
        name = util::AnsiLowerCase(name.substr(0, 1)) + name.substr(1);
    std::string text;
    // The scope leaves out the origin sentence for an order or a correction.
    if (const TWynikowy* own = list.Find(kind, key, DerivedScope::kWithoutOrdersAndCorrections)) {
        text = pick("Ten", "Ta") + " " + name + " " + pick("powstał"_w, "powstała"_w) + " z akceptacji ";
        for (size_t i = 0; i < own->Sources.size(); ++i)
            text += DocumentInSentence(own->Sources[i].Kind, own->Sources[i].Key, kGenitive) +
                    (i + 1 < own->Sources.size() ? ", " : ".");
    }
    // Names only the first matching record. It scans the entries themselves and, unlike
    // DerivedDocumentName, does not depend on "Wyn".
    for (int i = 0; i < list.Count(); ++i) {
        const TWynikowy& made = list.Item(i);
        if (IsOrderOrCorrection(made.Kind) || made.IndexOfSource(kind, key) < 0)
            continue;
        if (!text.empty())
            text += "\r\n\r\n";
        text += pick("Ten", "Ta") + " " + name + " " + pick("został"_w, "została"_w) + " " +
                pick("zaakceptowany", "zaakceptowana") + " na " + DocumentInSentence(made.Kind, made.Key, kAccusative) +
                ".";
        break;
    }
    // Each number stays with its "nr".
    return app::KeepNumberTogether(text);
}

std::string DerivedRegisterKeeper::DerivedDocumentName(SectionCode kind, std::string_view key) const
{
    const TWynikowy* made = Register().FindDerived(kind, key, DerivedScope::kWithoutOrdersAndCorrections);
    return made ? DocumentInSentence(made->Kind, made->Key, kAccusative) : std::string();
}

bool DerivedRegisterKeeper::HasCorrection(SectionCode kind, std::string_view key) const
{
    for (const TWynikowy* record : Register().RelatedRecords(kind, key))
        if (record->Kind == SectionCode::kCorrection && record->IndexOfSource(kind, key) >= 0)
            return true;
    return false;
}

std::vector<model::TDocumentRef> DerivedRegisterKeeper::SourcesOf(SectionCode kind, std::string_view key) const
{
    std::vector<model::TDocumentRef> sources;
    if (const TWynikowy* own = Register().Find(kind, key, DerivedScope::kAll))
        for (const DocumentRef& source : own->Sources)
            sources.push_back({source.Kind, source.Key});
    return sources;
}

bool DerivedRegisterKeeper::DocumentExists(SectionCode kind, std::string_view key) const
{
    store::TBiggerIniFile* header = stores_.GetKindStore(kind);
    return header && header->SectionExists(key);
}

// No value means that the document has no record of its own, which differs from a record with an
// empty source list.
std::optional<std::vector<DocumentRef>> DerivedRegisterKeeper::MadeFrom(SectionCode kind, std::string_view key) const
{
    if (const TWynikowy* own = Register().Find(kind, key, DerivedScope::kAll))
        return own->Sources;
    return std::nullopt;
}

bool DerivedRegisterKeeper::HasDerived(SectionCode kind, std::string_view key) const
{
    // The document's "Wyn" answers; the entries are not read (a list asks
    // this of every row).
    return register_.HasDerived(kind, key, DerivedScope::kWithoutOrdersAndCorrections);
}

void DerivedRegisterKeeper::AddLink(const DocumentRef& source, const DocumentRef& made)
{
    Change([&](TWynikoweLista& list) { list.AddLink(source.Kind, made.Kind, source.Key, made.Key); });
}

void DerivedRegisterKeeper::DocumentSaved(const SavedDocument& document)
{
    deleted_ = {};
    deletedEntries_.clear();
    // A document without links is left out here, so that a new key for it does not rewrite the
    // stored register.
    if (document.OldKey.empty() || document.OldKey == document.Key ||
        Register().RelatedRecords(document.Kind, document.OldKey).empty())
        return;
    Change([&](TWynikoweLista& list) { list.ChangeDocumentKey(document.Kind, document.OldKey, document.Key); });
}

void DerivedRegisterKeeper::DocumentDeleted(const DeletedDocument& document)
{
    // Cleared before PackedRelated is asked, which could otherwise answer with the entries of the
    // previous deletion.
    deleted_ = {};
    deletedEntries_.clear();
    // Taken before RemoveDocument, which erases these very entries.
    const std::string entries = PackedRelated(document.Kind, document.Key);
    if (entries.empty())
        return;
    // An overwritten document is not remembered, so PackedRelated gives nothing for it after the
    // removal unless new links appear.
    if (!document.Overwritten) {
        deleted_ = {document.Kind, document.Key};
        deletedEntries_ = entries;
    }
    Change([&](TWynikoweLista& list) { list.RemoveDocument(document.Kind, document.Key, false); });
}

std::optional<SectionCode> DerivedRegisterKeeper::CorrectedKind(std::string_view correctionKey) const
{
    const TWynikowy* own = Register().Find(SectionCode::kCorrection, correctionKey, DerivedScope::kAll);
    if (!own || own->Sources.empty())
        return std::nullopt;
    // The source added first decides when there are several.
    return own->Sources.front().Kind;
}

std::optional<SectionCode> DerivedRegisterKeeper::FirstSourceKind(SectionCode kind, std::string_view key) const
{
    // An order or a correction gives no value even when it has sources, because the scope hides
    // its record.
    const TWynikowy* own = Register().Find(kind, key, DerivedScope::kWithoutOrdersAndCorrections);
    if (!own || own->Sources.empty())
        return std::nullopt;
    return own->Sources.front().Kind;
}

}  // namespace orv::trade
