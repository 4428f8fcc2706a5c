/*
 * Keeps in memory which documents were made from which others, and converts that list to and from
 * one packed text. The records are the source of truth: the "Wyn" text in a source's header is
 * computed from them, and adding or removing links rewrites it through UpdateDerivedKinds.
 * HasDerived and the searches built on it start from "Wyn", while Find and RelatedRecords scan the
 * records. Removing or importing a document also calls the stock hooks, so that links and stock
 * effects move together. Saving the packed text is left to the owner, who learns of changes from
 * the modified flag.
 */
#include "trade/derived/derived_register.h"

#include "model/document_kinds.h"
#include "platform/win1250.h"
#include "util/dates/month_keys.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace orv::trade {

using model::SectionCode;
using namespace orv::literals;

namespace {

bool IsOrderOrCorrection(SectionCode kind) { return kind == SectionCode::kOrder || kind == SectionCode::kCorrection; }

// The narrower scope leaves out just these two kinds; every other kind counts in both scopes.
bool Counts(SectionCode kind, DerivedScope scope) { return scope == DerivedScope::kAll || !IsOrderOrCorrection(kind); }

// A kind's entry in "Wyn": two upper-case hexadecimal digits and ";".
std::string KindMark(SectionCode kind)
{
    // A code up to 255 gives three characters, kind 13 for instance "0D;", and MarksShowDerived
    // counts entries by that width.
    char text[8];
    std::snprintf(text, sizeof text, "%02X;", model::ToInt(kind));
    return text;
}

SectionCode KindOfField(std::string_view field)
{
    // The cast keeps the low eight bits, so 257 would become 1.
    return model::SectionCodeFromInt(static_cast<std::uint8_t>(util::PackedToInt(field, 0)));
}

}  // namespace

std::string DocumentInSentence(SectionCode kind, std::string_view key, std::uint8_t form)
{
    std::string text = model::DocumentKindWithNumber(kind, key, form);
    // substr(1) throws on an empty string, so an empty title is returned as it is. Only the first
    // byte is lowered; the rest keeps its case.
    if (!text.empty())
        text = util::AnsiLowerCase(text.substr(0, 1)) + text.substr(1);
    return text;
}

std::string TWynikowy::GetAsString() const
{
    std::string text = util::IntToPacked(model::ToInt(Kind)) + util::kFieldSeparator + Key;
    for (const DocumentRef& source : Sources)
        text +=
            util::kFieldSeparator + util::IntToPacked(model::ToInt(source.Kind)) + util::kFieldSeparator + source.Key;
    return text;
}

bool TWynikowy::SetAsString(std::string_view text)
{
    const util::TStringList fields = util::SplitToList(text, util::kFieldSeparator);
    if (fields.Count() < 2)
        return false;
    Kind = KindOfField(fields[0]);
    Key = fields[1];
    Sources.clear();
    // With five fields the pair at 2 and 3 is taken, then i = 4 fails the test 5 < 5, so a kind
    // without a key is never read.
    for (int i = 2; i + 1 < fields.Count(); i += 2)
        Sources.push_back({KindOfField(fields[i]), fields[i + 1]});
    return true;
}

int TWynikowy::IndexOfSource(SectionCode kind, std::string_view key) const
{
    for (size_t i = 0; i < Sources.size(); ++i)
        if (Sources[i].Kind == kind && (key.empty() || Sources[i].Key == key))
            return static_cast<int>(i);
    return -1;
}

std::string TWynikowy::SourcesText(const HeadingOf& heading) const
{
    std::string text;
    std::string previous;
    bool first = true;
    for (const DocumentRef& source : Sources) {
        const std::string current = heading ? heading(source) : std::string();
        // The first source is tested separately because an empty first heading equals the initial
        // previous and would lose its " nr ". Headings "Faktura" and "faktura" with the numbers 1
        // and 2 give "Faktura nr 1, 2".
        if (first || !util::SameTextTrimmed(current, previous))
            text += current + " nr ";
        first = false;
        previous = current;
        text += util::StripMonthKey(source.Key) + ", ";
    }
    // Drops the last ", "; on an empty text the subtraction would wrap around.
    if (!text.empty())
        text.resize(text.size() - 2);
    return text;
}

TWynikowy TWynikowy::CopyOfKinds(const std::set<SectionCode>& kinds) const
{
    TWynikowy copy;
    for (const DocumentRef& source : Sources)
        if (kinds.count(source.Kind))
            copy.Sources.push_back(source);
    return copy;
}

TWynikoweLista::TWynikoweLista(model::TKindStores* stores) : stores_(stores) {}

TWynikoweLista::~TWynikoweLista() = default;

std::string TWynikoweLista::GetAsString() const
{
    return util::JoinEach(records_.size(), util::kRecordSeparator,
                          [&](size_t i) { return records_[i]->GetAsString(); });
}

void TWynikoweLista::SetAsString(std::string_view text)
{
    // Pointers handed out earlier by Find or ListDerived die here. Neither the "Wyn" keys nor the
    // modified flag is touched.
    records_.clear();
    if (text.empty())
        return;
    const util::TStringList parts = util::SplitToList(text, util::kRecordSeparator);
    for (int i = 0; i < parts.Count(); ++i) {
        auto record = std::make_unique<TWynikowy>();
        // Only this register writes the text; a damaged record is dropped
        // rather than stopping the program at every start.
        if (record->SetAsString(parts[i]))
            records_.push_back(std::move(record));
    }
}

// The pointer stays valid while other records come and go, since the vector holds unique_ptrs, but
// not after this record itself is erased.
TWynikowy* TWynikoweLista::Find(SectionCode kind, std::string_view key, DerivedScope scope) const
{
    if (!Counts(kind, scope))
        return nullptr;
    for (const auto& record : records_)
        if (record->Kind == kind && record->Key == key)
            return record.get();
    return nullptr;
}

bool TWynikoweLista::MarksShowDerived(std::string_view marks, DerivedScope scope)
{
    if (marks.empty())
        return false;
    // Six characters are two entries. If one of them is the order mark, the narrower scope
    // excludes 1 of 2 and the answer is yes; an order mark alone gives 1 < 1, which is no.
    const size_t entries = marks.size() / 3;
    size_t excluded = 0;
    if (scope == DerivedScope::kWithoutOrdersAndCorrections)
        for (const SectionCode kind : {SectionCode::kOrder, SectionCode::kCorrection})
            if (marks.find(KindMark(kind)) != std::string_view::npos)
                ++excluded;
    return excluded < entries;
}

bool TWynikoweLista::HasDerived(SectionCode kind, std::string_view key, DerivedScope scope) const
{
    // Without a store for the kind the answer is no, even if the records list the document.
    store::TBiggerIniFile* header = HeaderStore(kind);
    if (!header)
        return false;
    return MarksShowDerived(header->ReadString(key, kDerivedKindsKey, ""), scope);
}

TWynikowy* TWynikoweLista::FindDerived(SectionCode kind, std::string_view key, DerivedScope scope) const
{
    const std::vector<TWynikowy*> found = ListDerived(kind, key, scope);
    return found.empty() ? nullptr : found.front();
}

std::vector<TWynikowy*> TWynikoweLista::ListDerived(SectionCode kind, std::string_view key, DerivedScope scope) const
{
    std::vector<TWynikowy*> found;
    // The "Wyn" test spares the scan for a document with nothing made from it. It also means that
    // a list without stores finds nothing here.
    if (!HasDerived(kind, key, scope))
        return found;
    for (const auto& record : records_)
        if (Counts(record->Kind, scope) && record->IndexOfSource(kind, key) >= 0)
            found.push_back(record.get());
    return found;
}

// Asks neither a scope nor "Wyn", so it also works on a list without stores.
std::vector<TWynikowy*> TWynikoweLista::RelatedRecords(SectionCode kind, std::string_view key) const
{
    std::vector<TWynikowy*> found;
    for (const auto& record : records_)
        if ((record->Kind == kind && record->Key == key) || record->IndexOfSource(kind, key) >= 0)
            found.push_back(record.get());
    return found;
}

void TWynikoweLista::AddLink(SectionCode sourceKind, SectionCode derivedKind, std::string_view sourceKey,
                             std::string_view derivedKey)
{
    // The full scope is needed: the narrower one would never find the record of an order or a
    // correction, and each further source would start another record for it.
    TWynikowy* record = Find(derivedKind, derivedKey, DerivedScope::kAll);
    if (!record) {
        records_.push_back(std::make_unique<TWynikowy>());
        record = records_.back().get();
        record->Kind = derivedKind;
        record->Key = std::string(derivedKey);
    }
    record->Sources.push_back({sourceKind, std::string(sourceKey)});
    // Must follow the push, because the marks are computed from the records, the new link
    // included.
    UpdateDerivedKinds(sourceKind, sourceKey);
    modified_ = true;
}

std::string TWynikoweLista::DerivedKindsText(SectionCode kind, std::string_view key) const
{
    std::string text;
    for (const auto& record : records_) {
        if (record->IndexOfSource(kind, key) < 0)
            continue;
        const std::string mark = KindMark(record->Kind);
        // The closing ";" lets a match fall only on a whole entry. Records of the kinds 1, 2 and 1
        // give "01;02;".
        if (text.find(mark) == std::string::npos)
            text += mark;
    }
    return text;
}

void TWynikoweLista::UpdateDerivedKinds(SectionCode kind, std::string_view key)
{
    store::TBiggerIniFile* header = HeaderStore(kind);
    if (!header)
        return;
    const std::string text = DerivedKindsText(kind, key);
    if (text.empty())
        header->DeleteKey(key, kDerivedKindsKey);
    else
        header->WriteString(key, kDerivedKindsKey, text);
}

// Say B was made from A, and C from B, none an order or a correction. Removing B first adds A to
// the sources of C, then erases B's own record and rewrites A's "Wyn", and at last takes B out of
// C, which keeps A and so stays in the register. When B is an order or a correction, nothing is
// relinked and no stock hook is called.
void TWynikoweLista::RemoveDocument(SectionCode kind, std::string_view key, bool alsoInWorkingSet)
{
    // A copy, because key may point into a record that is changed or erased below.
    const std::string removedKey(key);
    if (TWynikowy* own = Find(kind, removedKey, DerivedScope::kAll)) {
        // Copied, since own is erased before the marks of its sources are rewritten.
        const std::vector<DocumentRef> sources = own->Sources;
        if (!IsOrderOrCorrection(kind)) {
            // FindDerived asks the document's "Wyn" first, so that key must still be stored for
            // the follower to be found. Only the first such record takes over the sources.
            TWynikowy* made = FindDerived(kind, removedKey, DerivedScope::kWithoutOrdersAndCorrections);
            const std::optional<DocumentRef> madeRef =
                made ? std::optional<DocumentRef>(DocumentRef{made->Kind, made->Key}) : std::nullopt;
            for (const DocumentRef& source : sources) {
                if (madeRef) {
                    AddLink(source.Kind, madeRef->Kind, source.Key, madeRef->Key);
                } else if (store::TBiggerIniFile* header = HeaderStore(source.Kind);
                           header && header->ReadBool(source.Key, "Aktu", false) && hooks_.ApplyStockEffect) {
                    // Reached only when no follower was found and the source's header has "Aktu"
                    // set.
                    hooks_.ApplyStockEffect(source, alsoInWorkingSet);
                }
            }
        }
        records_.erase(std::find_if(records_.begin(), records_.end(),
                                    [own](const std::unique_ptr<TWynikowy>& r) { return r.get() == own; }));
        // Runs after the erase, so the removed record no longer adds its kind to the marks.
        for (const DocumentRef& source : sources)
            UpdateDerivedKinds(source.Kind, source.Key);
    }
    // Every record listing the document loses it; a record left without
    // sources goes.  The document's "Wyn" is written once at the end.
    bool listed = false;
    for (auto record = records_.begin(); record != records_.end();) {
        std::vector<DocumentRef>& sources = (*record)->Sources;
        // Takes out every copy of a source listed twice. An unchanged end means that this record
        // did not list the document.
        const auto removed = std::remove(sources.begin(), sources.end(), DocumentRef{kind, removedKey});
        if (removed == sources.end()) {
            ++record;
            continue;
        }
        listed = true;
        sources.erase(removed, sources.end());
        record = sources.empty() ? records_.erase(record) : record + 1;
    }
    if (listed)
        UpdateDerivedKinds(kind, removedKey);
    modified_ = true;
}

void TWynikoweLista::ChangeDocumentKey(SectionCode kind, std::string_view oldKey, std::string_view newKey)
{
    // A copy, because oldKey may view the very Key that is overwritten next, and the loop still
    // compares with it.
    const std::string before(oldKey);
    if (TWynikowy* own = Find(kind, before, DerivedScope::kAll))
        own->Key = std::string(newKey);
    for (const auto& record : records_)
        for (DocumentRef& source : record->Sources)
            if (source.Kind == kind && source.Key == before)
                source.Key = std::string(newKey);
    // "Wyn" holds kinds and not keys, so its text is the same after the change and is not
    // rewritten.
    modified_ = true;
}

void TWynikoweLista::ImportRecords(SectionCode kind, std::string_view key, bool alsoInWorkingSet,
                                   std::string_view packedRegister)
{
    // Has no stores, so it serves only to parse the text and touches no header.
    TWynikoweLista incoming;
    incoming.SetAsString(packedRegister);
    const DocumentRef restored{kind, std::string(key)};
    // The restored document counts as present without asking its store.
    const auto existsOrRestored = [&](const DocumentRef& document) {
        return document == restored || DocumentExists(document);
    };
    // This pass only checks, so a missing source throws while the register, the marks and the
    // stock are still as they were.
    for (const auto& record : incoming.records_) {
        if (record->Kind != kind || record->Key != key)
            continue;
        for (const DocumentRef& source : record->Sources)
            if (!existsOrRestored(source))
                throw EWynikoweImport("Najpierw przywróć "_w + DocumentInSentence(source.Kind, source.Key, 6) + ".");
    }
    for (const auto& record : incoming.records_) {
        // A record whose derived document is not there is passed over, as are absent sources
        // below; neither stops the import.
        if (!existsOrRestored({record->Kind, record->Key}))
            continue;
        const TWynikowy* existing = Find(record->Kind, record->Key, DerivedScope::kAll);
        for (const DocumentRef& source : record->Sources) {
            // Keeps a repeated import from adding the same link to an existing record again.
            if (existing && existing->IndexOfSource(source.Kind, source.Key) >= 0)
                continue;
            if (!existsOrRestored(source))
                continue;
            // The stock is given back before the link is added, and only for kinds that count as
            // accepting the source. Without both hooks just the link is made.
            if (!IsOrderOrCorrection(record->Kind) && hooks_.IsStockUpdated && hooks_.IsStockUpdated(source) &&
                hooks_.RemoveStockEffect)
                hooks_.RemoveStockEffect(source, alsoInWorkingSet);
            AddLink(source.Kind, record->Kind, source.Key, record->Key);
        }
    }
    modified_ = true;
}

void TWynikoweLista::RebuildDerivedKinds()
{
    if (!stores_)
        return;
    for (int code = 1; code <= 13; ++code) {
        const SectionCode kind = model::SectionCodeFromInt(static_cast<std::uint8_t>(code));
        store::TBiggerIniFile* header = HeaderStore(kind);
        if (!header)
            continue;
        // The section names are collected before the loop, which writes to the same store.
        util::TStringList sections;
        header->ReadSections(sections);
        for (int i = 0; i < sections.Count(); ++i)
            UpdateDerivedKinds(kind, sections[i]);
    }
}

store::TBiggerIniFile* TWynikoweLista::HeaderStore(SectionCode kind) const
{
    return stores_ ? stores_->GetKindStore(kind) : nullptr;
}

bool TWynikoweLista::DocumentExists(const DocumentRef& document) const
{
    store::TBiggerIniFile* header = HeaderStore(document.Kind);
    return header && header->SectionExists(document.Key);
}

}  // namespace orv::trade
