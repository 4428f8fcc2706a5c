#pragma once

// The index of the documents of one counterparty, kept in its company
// record (companies store "adresy", section = company name):
//
//   "Dok"  the document keys joined by 0x95, one 0x96, then their kinds as
//          packed integers joined by 0x95 (kind 1 is "!").  The empty list
//          (a lone 0x96) is never stored: the key is deleted.
//   "Dlu"  "1" while some listed payable document is unpaid ("NieZapl");
//          deleted otherwise.
//
// Each document names its counterparty in its own "Odbior"; LinkDocument
// keeps the index in step with it and RebuildCompanyDocuments makes it anew.

#include "finance/receivables/receivable.h"
#include "finance/receivables/receivable_context.h"
#include "model/section_codes.h"
#include "store/bigger_ini_file.h"
#include "util/amounts/currency.h"
#include "util/dates/date_time.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv::finance {

inline constexpr char kDocumentKindsSeparator = '\x96';

// A document of the index.
struct DocumentEntry {
    model::SectionCode Kind{};
    std::string Key;
};

class TDokiFirmy {
public:
    // The index of the company as its record stores it (empty when absent).
    TDokiFirmy(std::string company, ReceivableContext& context);
    // The index of the company read from a "Dok" text.
    static TDokiFirmy CreateFromText(std::string company, std::string_view text, ReceivableContext& context);

    const std::string& Company() const { return company_; }
    ReceivableContext& Context() const { return *context_; }
    int Count() const { return static_cast<int>(entries_.size()); }
    const std::string& Key(int index) const { return At(index).Key; }
    model::SectionCode GetKind(int index) const { return At(index).Kind; }
    const std::string& GetOwner(int index) const { return OwnerOf(At(index)); }
    // The header store of the entry's kind.
    store::TBiggerIniFile* GetStore(int index) const { return context_->HeaderStore(GetKind(index)); }

    // Replaces the entries by those of a "Dok" text, each owned by the
    // company and with no receivable loaded.
    void SetText(std::string_view text);
    std::string GetText() const;
    // Writes "Dok" and "Dlu" of the company (nothing for no company); the
    // receivables are not written.
    void Save();

    void Clear() { entries_.clear(); }
    int AddDocument(model::SectionCode kind, std::string key) { return AddDocumentDlug(kind, std::move(key), {}, {}); }
    // Appends an entry; returns its index.
    int AddDocumentDlug(model::SectionCode kind, std::string key, std::unique_ptr<TDlug> dlug, std::string owner);
    void Delete(int index);
    // The first entry of the document (key compared exactly); -1 when none.
    int IndexOfDocument(model::SectionCode kind, std::string_view key) const;
    // Deletes the first entry of the document; false when it is not listed.
    bool RemoveDocument(model::SectionCode kind, std::string_view key);
    bool ContainsKind(std::initializer_list<model::SectionCode> kinds) const;

    // The entry's receivable.  Not loaded yet: with load it is read from the
    // document (with or without its repayments, as this first call asks)
    // and kept; without load null.
    TDlug* GetDlug(int index, bool load, bool withRepayments);
    Currency GetRateFactor(int index);
    // Every loaded receivable written back to its document (notifying).
    void SaveAllDlugs();
    void UnloadDlug(model::SectionCode kind, std::string_view key);
    void UnloadDlugsOf(const TDokiFirmy& other);
    // The receivables the other list has loaded copied into the same
    // documents here.
    void CopyDlugsFrom(const TDokiFirmy& other);
    // Every entry of the other list appended (its loaded receivables
    // copied).
    void AddAll(const TDokiFirmy& other);
    // Oldest month first, within a month by number as the kind's numbering
    // compares numbers; equal ones keep their order.
    void SortByDate();
    // The documents of the kind from which no document was made, in list
    // order.
    std::vector<DocumentEntry> ListWithoutDerived(model::SectionCode kind);
    // Drops the entries of documents that are not payable.
    void RemoveNonPayable();
    // Writes "Odbior" = the company into every listed document.
    void SetCompanyOfDocuments();
    // Writes "NazNIP" (the company's full name "Nazwa", else its
    // identifier, TAB, its "NIP") into every listed document of kinds 1, 5,
    // 7, 8, 10 and 13 that has none.
    void StampCompanyData();

    // Some listed payable document has "NieZapl" set in its store.
    bool HasUnpaid();
    // The payable document has "NieZapl" set in its store.
    static bool StoredUnpaid(ReceivableContext& context, model::SectionCode kind, std::string_view key);
    // The signed złoty balance of the unpaid documents.
    Currency GetBalance();
    struct SumOptions {
        bool UnpaidOnly = false;
        // 0: no bound; both bounds are inclusive.
        DateTime From = 0;
        DateTime To = 0;
    };
    // The signed złoty sum of the documents issued within the dates.
    Currency SumAmounts(SumOptions options);

private:
    struct Entry {
        std::string Key;
        model::SectionCode Kind{};
        std::string Owner;
        std::unique_ptr<TDlug> Dlug;
        // Read from the list's own text: owned by the list's company (which
        // is not copied into each of thousands of entries).
        bool OwnedByCompany = false;
    };
    const std::string& OwnerOf(const Entry& entry) const { return entry.OwnedByCompany ? company_ : entry.Owner; }
    const Entry& At(int index) const { return entries_.at(static_cast<size_t>(index)); }
    Entry& At(int index) { return entries_.at(static_cast<size_t>(index)); }
    bool StoredUnpaid(const Entry& entry);
    std::unique_ptr<TDlug> CopyOf(const TDlug& dlug) const;

    std::string company_;
    ReceivableContext* context_;
    std::vector<Entry> entries_;
};

struct DocumentLink {
    // Listed (after saving the document) or not (before deleting it or
    // changing its counterparty).
    bool Add = true;
    model::SectionCode Kind{};
    std::string Key;
    // A company left without documents that is not in the companies folder
    // tree is erased from the companies and the organizer stores.
    bool RemoveEmptyCompany = false;
    // The counterparty whose index is meant; empty: the one the document's
    // "Odbior" names (a renumbered document leaves the index of the one its
    // old record named).
    std::string Company = {};
};
// Brings the document's entry in the index of its counterparty ("Odbior")
// in line; writes nothing when it already is.
void LinkDocument(ReceivableContext& context, const DocumentLink& link);

// The indexes of the companies made anew from the documents whose "Odbior"
// names them (case ignored): kinds 1 and 3 to 13, each in its store's order.
void RebuildCompanyDocuments(ReceivableContext& context, const std::vector<std::string>& companies);

// Whether the company has unpaid documents ("Dlu") apart from the one
// open in the editor.
bool CompanyHasOtherDebts(ReceivableContext& context, const std::string& company);

// The companies that share a tax number.
struct NipGroup {
    // The number as the first company of the group spells it.
    std::string Nip;
    std::vector<std::string> Companies;
};
// The companies, in the given order, grouped by their "NIP" normalised
// (NormalizeNip, case ignored); those without one form one group.
std::vector<NipGroup> CreateNipGroups(ReceivableContext& context, const std::vector<std::string>& companies);

// The text with every character other than an ASCII letter or digit
// removed, then a leading "PL" (any case).
std::string NormalizeNip(std::string_view text);

}  // namespace orv::finance
