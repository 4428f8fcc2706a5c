#pragma once

// The register of documents made from other documents ("wynikowe"): for
// every document made from others (an invoice accepted from delivery notes,
// a correction of an invoice, orders from a cost estimate) the documents it
// was made from.  Each source document also carries the key "Wyn" in its
// header: the kinds made from it, each as two upper-case hexadecimal digits
// and ";", so that lists and payment rules can tell whether anything was
// made from it without the register.
//
// Stored form of one record, fields joined by byte 0x95: the derived
// document's kind (packed integer), its key, then for each source its kind
// (packed integer) and its key.  The register joins its records with byte
// 0x96; the empty text is the empty register.

#include "model/kind_stores.h"
#include "model/section_codes.h"
#include "platform/error.h"
#include "trade/documents/document_links.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace orv::trade {

// The header key of a source document listing the kinds made from it.
inline constexpr std::string_view kDerivedKindsKey = "Wyn";

// Whether orders and corrections made from a document count.  Most
// questions leave them out: an order or a correction does not make its
// source "accepted".
enum class DerivedScope : bool {
    kWithoutOrdersAndCorrections = false,
    kAll = true,
};

// A restored document names a source that is not there ("Najpierw przywróć
// %s.").
class EWynikoweImport : public Error {
public:
    using Error::Error;
};

// A document's title inside a sentence ("fakturę nr 1/2024"): the kind's
// name in the form, its first letter lower case, and the number.
std::string DocumentInSentence(model::SectionCode kind, std::string_view key, std::uint8_t form);

// One derived document with the documents it was made from, in the order
// they were added (the same source may stand twice).
class TWynikowy {
public:
    model::SectionCode Kind{};
    std::string Key{};
    std::vector<DocumentRef> Sources{};

    std::string GetAsString() const;
    // A last kind without its key is ignored.  False (the record unchanged)
    // for a text of fewer than two fields.
    [[nodiscard]] bool SetAsString(std::string_view text);

    model::SectionCode GetSourceKind(int index) const { return Sources.at(static_cast<size_t>(index)).Kind; }
    // The index of the source of this kind and key, -1 when there is none;
    // an empty key matches the first source of the kind.
    int IndexOfSource(model::SectionCode kind, std::string_view key) const;
    // The printout's line naming the sources: each source's heading and
    // " nr " (left out while the heading repeats the previous one, compared
    // trimmed and case ignored), its number (the key without its month key),
    // the sources separated by ", ".
    using HeadingOf = std::function<std::string(const DocumentRef& source)>;
    std::string SourcesText(const HeadingOf& heading) const;
    // A record without kind and key holding only the sources of the kinds.
    TWynikowy CopyOfKinds(const std::set<model::SectionCode>& kinds) const;
};

// The stock effects the register asks for when a link disappears or comes
// back; a missing one does nothing.
struct RegisterStockHooks {
    // The stored document changes the stock again (nothing is made from it
    // any more).
    std::function<void(const DocumentRef& document, bool alsoInWorkingSet)> ApplyStockEffect{};
    // The stored document has updated the stock, documents made from it
    // left out of the question.
    std::function<bool(const DocumentRef& document)> IsStockUpdated{};
    // The stored document's stock is given back (something is made from it
    // again).
    std::function<void(const DocumentRef& document, bool alsoInWorkingSet)> RemoveStockEffect{};
};

class TWynikoweLista {
public:
    // The header stores, where each source's "Wyn" is kept; null: the
    // register alone, no "Wyn" is read or written.
    explicit TWynikoweLista(model::TKindStores* stores = nullptr);
    ~TWynikoweLista();
    TWynikoweLista(const TWynikoweLista&) = delete;
    TWynikoweLista& operator=(const TWynikoweLista&) = delete;

    void SetStockHooks(RegisterStockHooks hooks) { hooks_ = std::move(hooks); }

    // Set by every change; the owner clears it when it has written the
    // register.
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

    int Count() const { return static_cast<int>(records_.size()); }
    const TWynikowy& Item(int index) const { return *records_.at(static_cast<size_t>(index)); }

    std::string GetAsString() const;
    // A record of fewer than two fields is skipped.
    void SetAsString(std::string_view text);

    // The record of the derived document (kind, key).
    [[nodiscard]] TWynikowy* Find(model::SectionCode kind, std::string_view key, DerivedScope scope) const;
    bool IsDerived(model::SectionCode kind, std::string_view key, DerivedScope scope) const
    {
        return Find(kind, key, scope) != nullptr;
    }
    // Whether anything was made from the document, by its "Wyn" key alone.
    bool HasDerived(model::SectionCode kind, std::string_view key, DerivedScope scope) const;
    // The same question of a "Wyn" text: the entries of the kinds the scope
    // leaves out count once per kind present, against all the entries.
    static bool MarksShowDerived(std::string_view marks, DerivedScope scope);
    // The first record (register order) listing the document as a source,
    // of a kind the scope counts; none while HasDerived says no.
    [[nodiscard]] TWynikowy* FindDerived(model::SectionCode kind, std::string_view key, DerivedScope scope) const;
    std::vector<TWynikowy*> ListDerived(model::SectionCode kind, std::string_view key, DerivedScope scope) const;
    // The document's own record and the records listing it, register order.
    std::vector<TWynikowy*> RelatedRecords(model::SectionCode kind, std::string_view key) const;

    // The derived document was made from the source (added again when it
    // is listed already); the source's "Wyn" is rewritten.
    void AddLink(model::SectionCode sourceKind, model::SectionCode derivedKind, std::string_view sourceKey,
                 std::string_view derivedKey);
    // The "Wyn" text of a document: the kinds of the records listing it,
    // each once, register order.
    std::string DerivedKindsText(model::SectionCode kind, std::string_view key) const;
    // Writes the document's "Wyn" (removed when empty).
    void UpdateDerivedKinds(model::SectionCode kind, std::string_view key);
    // Forgets a document removed or overwritten: a document made from it
    // now counts as made from its sources; without one, a source that had
    // updated the stock changes it again.  Every record listing it loses
    // it (and goes when it has no source left).
    void RemoveDocument(model::SectionCode kind, std::string_view key, bool alsoInWorkingSet);
    // Follows a change of a document's key: its own record and every
    // record listing it.
    void ChangeDocumentKey(model::SectionCode kind, std::string_view oldKey, std::string_view newKey);
    // Merges the register entries of a restored document (recycle bin,
    // network folder); EWynikoweImport when a source of its own record is
    // not there.
    void ImportRecords(model::SectionCode kind, std::string_view key, bool alsoInWorkingSet,
                       std::string_view packedRegister);
    // Rewrites "Wyn" of every stored document of the kinds 1 to 13.
    void RebuildDerivedKinds();

private:
    store::TBiggerIniFile* HeaderStore(model::SectionCode kind) const;
    bool DocumentExists(const DocumentRef& document) const;

    model::TKindStores* stores_;
    RegisterStockHooks hooks_;
    std::vector<std::unique_ptr<TWynikowy>> records_;
    bool modified_ = false;
};

}  // namespace orv::trade
