/*
 * Turns a company's stored list of document keys and kinds into entries, attaches receivables to
 * them on demand, and writes the list back with a mark telling whether something in it is unpaid.
 * Changes to the list stay in memory until Save, and the unpaid mark comes from the documents' own
 * stores, not from loaded receivables. LinkDocument handles a single saved or deleted document and
 * appends to the stored text where it can; RebuildCompanyDocuments collects the lists again from
 * the header stores. Sums and grouping by tax number read the stores through the same
 * ReceivableContext.
 */
#include "finance/receivables/company_documents.h"

#include "app/kinds/kind_maps.h"
#include "model/kind_traits.h"
#include "util/company/document_numbers.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::finance {

namespace {

using model::SectionCode;

// The kinds that keep their counterparty's name and NIP.
bool IsStampedKind(SectionCode kind)
{
    // A kind not named here gets no "NazNIP" from StampCompanyData, so a new invoice kind that
    // needs one must be added to this list.
    switch (kind) {
    case SectionCode::kSalesInvoice:
    case SectionCode::kBill:
    case SectionCode::kExportInvoice:
    case SectionCode::kCorrection:
    case SectionCode::kEuInvoice:
    case SectionCode::kAdvanceInvoice: return true;
    default: return false;
    }
}

// Calls the function with each part of the text between field separators
// (an empty text is one empty part).
template <typename Function> void ForEachPart(std::string_view text, Function&& function)
{
    // Empty parts are passed on too: "a", separator, separator, "b" gives "a", "" and "b". The
    // callers rely on this to keep keys and kinds paired by position.
    size_t start = 0;
    while (true) {
        const size_t end = text.find(util::kFieldSeparator, start);
        function(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return;
        start = end + 1;
    }
}

// The entries of a stored index read in place, without copying its keys;
// none when the text would not be written back as it is read (a kind
// missing or beyond the keys, or a kind not in its plain packed form), so
// that a save through the whole list must write it.
struct IndexView {
    // Both halves are kept whole so that LinkDocument can append to them without joining the
    // entries again. They and the entries point into the text given to ReadIndexView, which must
    // outlive the view.
    std::string_view Keys;
    std::string_view Kinds;
    std::vector<std::pair<SectionCode, std::string_view>> Entries;
};

// Keys are listed first with a default kind, then the kinds are filled in by position. The result
// is for reading and appending; TDokiFirmy is the form to edit.
std::optional<IndexView> ReadIndexView(std::string_view text)
{
    IndexView view;
    // A company without an index yields an empty view, not a failure, so its first document can
    // also be appended directly.
    if (text.empty())
        return view;
    const size_t split = text.find(kDocumentKindsSeparator);
    // A separator at position 0 means no keys, yet ForEachPart would still report one empty key,
    // so such a text is left to the list.
    if (split == std::string_view::npos || split == 0)
        return std::nullopt;
    view.Keys = text.substr(0, split);
    view.Kinds = text.substr(split + 1);
    ForEachPart(view.Keys, [&view](std::string_view key) { view.Entries.emplace_back(SectionCode{}, key); });
    size_t index = 0;
    bool regular = true;
    ForEachPart(view.Kinds, [&](std::string_view part) {
        // One kind too many makes the whole text irregular; the check also keeps the index below
        // the number of entries.
        if (!regular || index >= view.Entries.size()) {
            regular = false;
            return;
        }
        const SectionCode kind = model::SectionCodeFromInt(static_cast<std::uint8_t>(util::PackedToInt(part, 0)));
        // Packing the kind again shows whether the text survives a round trip. A stored 257 is cut
        // to the byte 1, which packs to "!" and so differs from the part that was read.
        if (util::IntToPacked(model::ToInt(kind)) != part)
            regular = false;
        view.Entries[index++].first = kind;
    });
    // Too few kinds are caught here: three keys with two kinds end with index 2 against 3 entries.
    if (!regular || index != view.Entries.size())
        return std::nullopt;
    return view;
}

}  // namespace

// The record is read once, here; later changes to it do not reach this list. The context is held
// by pointer and must outlive the list.
TDokiFirmy::TDokiFirmy(std::string company, ReceivableContext& context)
    : company_(std::move(company)), context_(&context)
{
    SetText(context.Companies().ReadString(company_, "Dok", ""));
}

TDokiFirmy TDokiFirmy::CreateFromText(std::string company, std::string_view text, ReceivableContext& context)
{
    // The list is built with no company and named afterwards, so the constructor does not read the
    // stored index of the company; the given text alone decides the entries.
    TDokiFirmy list(std::string(), context);
    list.company_ = std::move(company);
    list.SetText(text);
    return list;
}

void TDokiFirmy::SetText(std::string_view text)
{
    // Loaded receivables are freed with the old entries, so pointers obtained from GetDlug are
    // dead after this call.
    entries_.clear();
    const size_t split = text.find(kDocumentKindsSeparator);
    // Without a kinds separator the split is npos and the whole text is taken as keys; the entries
    // then keep the default kind.
    const std::string_view keys = text.substr(0, split);
    // The parts are read in place: a counterparty's index may name
    // thousands of documents, and it is read at every save of one of them.
    if (!keys.empty()) {
        entries_.reserve(static_cast<size_t>(std::count(keys.begin(), keys.end(), util::kFieldSeparator)) + 1);
        ForEachPart(keys, [this](std::string_view key) {
            entries_.push_back({std::string(key), SectionCode{}, std::string(), nullptr, true});
        });
    }
    if (split == std::string_view::npos)
        return;
    const std::string_view kinds = text.substr(split + 1);
    if (kinds.empty())
        return;
    // Kinds beyond the keys have no entry to belong to.
    size_t index = 0;
    // Kinds are matched to keys by position. With three keys and two kinds, the third entry keeps
    // the default kind.
    ForEachPart(kinds, [this, &index](std::string_view part) {
        if (index < entries_.size())
            entries_[index++].Kind = model::SectionCodeFromInt(static_cast<std::uint8_t>(util::PackedToInt(part, 0)));
    });
}

std::string TDokiFirmy::GetText() const
{
    // Keys and kinds are joined in the same entry order, since position is the sole link between
    // them. Owners and receivables are not part of the text.
    return util::JoinEach(entries_.size(), util::kFieldSeparator, [this](size_t i) { return entries_[i].Key; }) +
           kDocumentKindsSeparator + util::JoinEach(entries_.size(), util::kFieldSeparator, [this](size_t i) {
               return util::IntToPacked(model::ToInt(entries_[i].Kind));
           });
}

void TDokiFirmy::Save()
{
    if (company_.empty())
        return;
    store::TBiggerIniFile& companies = context_->Companies();
    const std::string text = GetText();
    // With no entries GetText leaves just the separator, which is how an empty list is recognised.
    if (text == std::string(1, kDocumentKindsSeparator))
        companies.DeleteKey(company_, "Dok");
    else
        companies.WriteString(company_, "Dok", text);
    // The mark is computed from the stored "NieZapl" of the documents. A receivable changed in
    // memory has no effect on it until the change is in the document's store.
    companies.WriteBoolDefault(company_, "Dlu", HasUnpaid(), false);
    // Reported last, when both values of the record are already written.
    context_->CompanyIndexSaved(company_);
}

int TDokiFirmy::AddDocumentDlug(SectionCode kind, std::string key, std::unique_ptr<TDlug> dlug, std::string owner)
{
    // The company-owned flag stays false here, so the given owner is used as it is; for
    // AddDocument that is an empty name. Nothing checks whether the document is already listed.
    entries_.push_back({std::move(key), kind, std::move(owner), std::move(dlug)});
    return Count() - 1;
}

void TDokiFirmy::Delete(int index)
{
    (void)At(index);
    entries_.erase(entries_.begin() + index);
}

int TDokiFirmy::IndexOfDocument(SectionCode kind, std::string_view key) const
{
    // Kind and key must both match, because documents of different kinds may share a key.
    for (int i = 0; i < Count(); ++i) {
        if (entries_[static_cast<size_t>(i)].Kind == kind && entries_[static_cast<size_t>(i)].Key == key)
            return i;
    }
    return -1;
}

bool TDokiFirmy::RemoveDocument(SectionCode kind, std::string_view key)
{
    const int index = IndexOfDocument(kind, key);
    if (index < 0)
        return false;
    Delete(index);
    return true;
}

bool TDokiFirmy::ContainsKind(std::initializer_list<SectionCode> kinds) const
{
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        // A kind numbered 224 or higher does not match, even when it is among the kinds asked for.
        return model::ToInt(entry.Kind) < 224 && std::find(kinds.begin(), kinds.end(), entry.Kind) != kinds.end();
    });
}

TDlug* TDokiFirmy::GetDlug(int index, bool load, bool withRepayments)
{
    // The list owns the receivable. The pointer survives sorting and added entries, since the
    // object lies outside the vector, but not the unloading or deletion of its entry.
    Entry& entry = At(index);
    if (!entry.Dlug && load) {
        auto dlug = std::make_unique<TDlug>();
        // The receivable is attached to the entry after loading, so an exception during the load
        // leaves the entry unloaded instead of half filled.
        dlug->LoadFromDocument(entry.Kind, entry.Key, withRepayments, *context_);
        entry.Dlug = std::move(dlug);
    }
    return entry.Dlug.get();
}

Currency TDokiFirmy::GetRateFactor(int index)
{
    // Loading is requested, so the result is not null and can be used directly.
    return GetDlug(index, true, true)->GetRateFactor(GetKind(index), *context_);
}

void TDokiFirmy::SaveAllDlugs()
{
    // Entries without a loaded receivable are skipped: nothing in memory could differ from their
    // documents.
    for (const Entry& entry : entries_) {
        if (entry.Dlug)
            entry.Dlug->SaveToDocument(entry.Kind, entry.Key, true, *context_);
    }
}

void TDokiFirmy::UnloadDlug(SectionCode kind, std::string_view key)
{
    // Changes in the receivable that were not saved are dropped, and the next GetDlug with load
    // reads the document again. A document that is not listed is ignored.
    const int index = IndexOfDocument(kind, key);
    if (index >= 0)
        At(index).Dlug.reset();
}

void TDokiFirmy::UnloadDlugsOf(const TDokiFirmy& other)
{
    for (const Entry& entry : other.entries_)
        UnloadDlug(entry.Kind, entry.Key);
}

std::unique_ptr<TDlug> TDokiFirmy::CopyOf(const TDlug& dlug) const
{
    auto copy = std::make_unique<TDlug>();
    copy->Assign(dlug, context_->Currencies());
    return copy;
}

void TDokiFirmy::CopyDlugsFrom(const TDokiFirmy& other)
{
    // Entries that the other list lacks or has not loaded keep what they have. An already loaded
    // receivable is overwritten in place, so pointers to it stay valid.
    for (Entry& entry : entries_) {
        const int index = other.IndexOfDocument(entry.Kind, entry.Key);
        if (index < 0 || !other.At(index).Dlug)
            continue;
        if (!entry.Dlug)
            entry.Dlug = std::make_unique<TDlug>();
        entry.Dlug->Assign(*other.At(index).Dlug, context_->Currencies());
    }
}

void TDokiFirmy::AddAll(const TDokiFirmy& other)
{
    // OwnerOf turns the company-owned flag into the other list's company name; copying the flag
    // would make this list's company the owner. Documents listed in both appear twice afterwards.
    for (const Entry& entry : other.entries_)
        AddDocumentDlug(entry.Kind, entry.Key, entry.Dlug ? CopyOf(*entry.Dlug) : nullptr, other.OwnerOf(entry));
}

void TDokiFirmy::SortByDate()
{
    std::stable_sort(entries_.begin(), entries_.end(), [this](const Entry& a, const Entry& b) {
        // The date comes from the entry's key and kind, so no document header has to be read for
        // the sort.
        const DateTime monthA = app::DateFromEntryKey(a.Key, a.Kind, true);
        const DateTime monthB = app::DateFromEntryKey(b.Key, b.Kind, true);
        if (monthA != monthB)
            return monthA < monthB;
        return util::CompareNumberGroups(app::NumberFromEntryKey(a.Key, a.Kind), app::NumberFromEntryKey(b.Key, b.Kind),
                                         context_->NumbersCompareFromLast(a.Kind)) < 0;
    });
}

std::vector<DocumentEntry> TDokiFirmy::ListWithoutDerived(SectionCode kind)
{
    std::vector<DocumentEntry> documents;
    for (const Entry& entry : entries_) {
        if (entry.Kind == kind && !context_->HasDerived(entry.Kind, entry.Key))
            documents.push_back({entry.Kind, entry.Key});
    }
    return documents;
}

void TDokiFirmy::RemoveNonPayable()
{
    // The order of the remaining entries is kept. The stored index changes at the next Save.
    std::erase_if(entries_, [this](const Entry& entry) { return !context_->IsPayableDocument(entry.Kind, entry.Key); });
}

void TDokiFirmy::SetCompanyOfDocuments()
{
    // This writes to the documents alone; the company's own index needs a separate Save. Kinds
    // without a header store are passed over.
    for (const Entry& entry : entries_) {
        if (store::TBiggerIniFile* header = context_->HeaderStore(entry.Kind))
            header->WriteString(entry.Key, "Odbior", company_);
    }
}

void TDokiFirmy::StampCompanyData()
{
    // The name as printed: the record's full name (a company typed without
    // one is named by its identifier).
    store::TBiggerIniFile& companies = context_->Companies();
    std::string name = companies.ReadString(company_, "Nazwa", "");
    if (name.empty())
        name = company_;
    // A company "Abc" with NIP "123" gives "Abc", TAB, "123". Without a NIP the TAB still ends the
    // text, so the stamp is never empty.
    const std::string stamp = name + '\t' + companies.ReadString(company_, "NIP", "");
    for (const Entry& entry : entries_) {
        if (!IsStampedKind(entry.Kind))
            continue;
        store::TBiggerIniFile* header = context_->HeaderStore(entry.Kind);
        // An existing stamp is kept, so later changes to the company record do not alter documents
        // that already carry the old name.
        if (header && header->ReadString(entry.Key, "NazNIP", "").empty())
            header->WriteString(entry.Key, "NazNIP", stamp);
    }
}

bool TDokiFirmy::StoredUnpaid(const Entry& entry) { return StoredUnpaid(*context_, entry.Kind, entry.Key); }

bool TDokiFirmy::StoredUnpaid(ReceivableContext& context, SectionCode kind, std::string_view key)
{
    // The stored mark first: most documents are paid, and the mark is one
    // read where payability asks the kind's rules and the register.
    store::TBiggerIniFile* header = context.HeaderStore(kind);
    return header && header->ReadBool(key, "NieZapl", false) && context.IsPayableDocument(kind, key);
}

bool TDokiFirmy::HasUnpaid()
{
    // The newest documents first: the one just added is the likeliest to be
    // unpaid, and one unpaid document answers.
    return std::any_of(entries_.rbegin(), entries_.rend(), [this](const Entry& entry) { return StoredUnpaid(entry); });
}

Currency TDokiFirmy::GetBalance()
{
    Currency sum;
    for (const Entry& entry : entries_) {
        if (!StoredUnpaid(entry))
            continue;
        // A temporary receivable is read from the store even if the entry has one loaded, so
        // unsaved changes do not count and the list's loaded receivables stay untouched.
        // SumAmounts, in contrast, uses loaded ones.
        TDlug dlug;
        dlug.LoadFromDocument(entry.Kind, entry.Key, false, *context_);
        Currency unpaid = dlug.GetStoredRemaining();
        if (unpaid == Currency())
            continue;
        // Amounts in a foreign currency are converted at the document's own rate before they are
        // added, because the sum is in złoty.
        if (dlug.Waluta)
            unpaid = ToZloty(unpaid, dlug.GetRateFactor(entry.Kind, *context_));
        // The direction gives the sign: 100.00 counted as plus and 40.00 counted as minus leave
        // 60.00.
        sum += context_->SignedByDirection(entry.Kind, entry.Key, unpaid);
    }
    return sum;
}

Currency TDokiFirmy::SumAmounts(SumOptions options)
{
    Currency sum;
    for (int i = 0; i < Count(); ++i) {
        Entry& entry = At(i);
        store::TBiggerIniFile* header = context_->HeaderStore(entry.Kind);
        if (!header)
            continue;
        if (options.UnpaidOnly) {
            if (!context_->IsPayableDocument(entry.Kind, entry.Key))
                continue;
            // The mark's presence is tested to avoid loading documents that lack it; the remaining
            // amount decides later. A loaded receivable passes without the mark, since its amount
            // in memory may differ from the store.
            if (!entry.Dlug && !header->ValueExists(entry.Key, "NieZapl"))
                continue;
        } else if (context_->HasDerived(entry.Kind, entry.Key)) {
            // In a sum of full amounts, a document from which another was made is left out, as its
            // amount would otherwise count beside that of its successor.
            continue;
        }
        // The issue date is read just when a bound is set. With From 10 and To 0, a document of
        // day 10 is counted and one of day 9 is not.
        if (options.From != 0 || options.To != 0) {
            const DateTime issued = util::PackedToDate(header->ReadString(entry.Key, "DWyst", ""), 0);
            if ((options.From != 0 && issued < options.From) || (options.To != 0 && issued > options.To))
                continue;
        }
        // The receivable stays loaded after the sum, without repayments, unless it was loaded
        // before; later GetDlug calls return this same object.
        TDlug* dlug = GetDlug(i, true, false);
        Currency value = options.UnpaidOnly ? dlug->GetStoredRemaining() : dlug->Amount;
        if (value == Currency())
            continue;
        if (dlug->Waluta)
            value = ToZloty(value, dlug->GetRateFactor(entry.Kind, *context_));
        sum += context_->SignedByDirection(entry.Kind, entry.Key, value);
    }
    return sum;
}

void LinkDocument(ReceivableContext& context, const DocumentLink& link)
{
    store::TBiggerIniFile* header = context.HeaderStore(link.Kind);
    if (!header)
        return;
    // The default counterparty is read from the document itself, so the document must exist in its
    // store when this runs: after saving it, or before deleting it or changing its "Odbior".
    const std::string company = link.Company.empty() ? header->ReadString(link.Key, "Odbior", "") : link.Company;
    if (company.empty())
        return;
    store::TBiggerIniFile& companies = context.Companies();
    const std::string stored = companies.ReadString(company, "Dok", "");
    if (link.Add) {
        // A save adds one document to an index that may name thousands: it
        // is appended to the stored text, which is written back as the
        // whole list would write it.  An index that would not read back as
        // it is stored goes through the list.
        if (const std::optional<IndexView> view = ReadIndexView(stored)) {
            const auto listed = std::find_if(view->Entries.begin(), view->Entries.end(), [&link](const auto& entry) {
                return entry.first == link.Kind && entry.second == link.Key;
            });
            if (listed != view->Entries.end())
                return;
            // The listed documents are looked at only while the index is
            // marked unpaid: an index written without the mark held none,
            // and a document saved again stays paid once paid.
            const bool unpaid =
                TDokiFirmy::StoredUnpaid(context, link.Kind, link.Key) ||
                (companies.ReadBool(company, "Dlu", false) &&
                 std::any_of(view->Entries.rbegin(), view->Entries.rend(), [&context](const auto& entry) {
                     return TDokiFirmy::StoredUnpaid(context, entry.first, entry.second);
                 }));
            const std::string kind = util::IntToPacked(model::ToInt(link.Kind));
            std::string text;
            // The three extra bytes are the most separators that can be added: one between keys,
            // one between kinds and one between the two halves.
            text.reserve(stored.size() + link.Key.size() + kind.size() + 3);
            // With "A" of kind 1 stored, adding "B" of kind 1 gives A, 0x95, B, 0x96, "!", 0x95,
            // "!". In an empty index both field separators are left out.
            if (!view->Entries.empty())
                text.append(view->Keys).push_back(util::kFieldSeparator);
            text.append(link.Key).push_back(kDocumentKindsSeparator);
            if (!view->Entries.empty())
                text.append(view->Kinds).push_back(util::kFieldSeparator);
            text.append(kind);
            companies.WriteString(company, "Dok", text);
            companies.WriteBoolDefault(company, "Dlu", unpaid, false);
            context.CompanyIndexSaved(company);
            // The index now holds at least this document, so the check for an empty company below
            // does not apply.
            return;
        }
    }
    // Removals come here, as do additions to an index that could not be read in place.
    TDokiFirmy list = TDokiFirmy::CreateFromText(company, stored, context);
    const int index = list.IndexOfDocument(link.Kind, link.Key);
    if (link.Add && index < 0) {
        list.AddDocument(link.Kind, link.Key);
        list.Save();
    } else if (!link.Add && index >= 0) {
        list.Delete(index);
        list.Save();
    }
    // The count is taken after the removal. A company whose list was empty from the start
    // qualifies too, even if the document was not found in it.
    if (link.RemoveEmptyCompany && list.Count() == 0 && companies.SectionExists(company) &&
        !context.CompanyInFolderTree(company)) {
        companies.EraseSection(company);
        if (store::TBiggerIniFile* organizer = context.Organizer())
            organizer->EraseSection(company);
    }
}

void RebuildCompanyDocuments(ReceivableContext& context, const std::vector<std::string>& companies)
{
    // The documents of every counterparty, by its name in lower case.
    std::map<std::string, std::vector<std::pair<SectionCode, std::string>>> byCompany;
    // Each requested company gets a slot in advance, so documents of other counterparties can be
    // recognised and dropped below. Names differing just in case share one slot.
    for (const std::string& company : companies)
        byCompany.try_emplace(util::AnsiLowerCase(company));
    for (const SectionCode kind : model::kDocumentCodes) {
        // Receipts are left out of the company indexes.
        if (kind == SectionCode::kReceipt)
            continue;
        store::TBiggerIniFile* header = context.HeaderStore(kind);
        if (!header)
            continue;
        for (auto& [key, company] : header->ReadKeyOfSections("", "Odbior", "")) {
            const auto found = byCompany.find(util::AnsiLowerCase(company));
            if (found != byCompany.end())
                found->second.emplace_back(kind, std::move(key));
        }
    }
    for (const std::string& company : companies) {
        TDokiFirmy list(company, context);
        // The constructor has read the old index, which is discarded here. A company with no
        // documents is still saved, which deletes its stale "Dok" and clears "Dlu".
        list.Clear();
        // The entries are copied, not moved, because a second company name differing in case may
        // use the same slot.
        for (const auto& [kind, key] : byCompany[util::AnsiLowerCase(company)])
            list.AddDocument(kind, key);
        list.Save();
    }
}

bool CompanyHasOtherDebts(ReceivableContext& context, const std::string& company)
{
    store::TBiggerIniFile& companies = context.Companies();
    if (!companies.ReadBool(company, "Dlu", false))
        return false;
    const auto open = context.DocumentInEditor();
    // This is a quick search in the raw text. If the open document's key is absent, the mark must
    // stem from other documents. A hit proves nothing yet, as "12" is also found inside "112"; the
    // exact comparison follows below.
    if (!open || companies.ReadString(company, "Dok", "").find(open->Key) == std::string::npos)
        return true;
    TDokiFirmy list(company, context);
    // A document that is not payable can stay, since HasUnpaid passes over it. The list is a
    // working copy and is not saved, so the stored index keeps the open document.
    if (context.IsPayableDocument(open->Kind, open->Key))
        list.RemoveDocument(open->Kind, open->Key);
    return list.HasUnpaid();
}

std::vector<NipGroup> CreateNipGroups(ReceivableContext& context, const std::vector<std::string>& companies)
{
    std::vector<NipGroup> groups;
    // The group of each normalised number.
    std::map<std::string, size_t> byNip;
    for (const std::string& company : companies) {
        const std::string nip = context.Companies().ReadString(company, "NIP", "");
        // The current number of groups is the index a new group will get. "PL 123-45" opens group
        // 0 under "12345", and a later "12345" finds that same 0.
        const auto [found, added] = byNip.try_emplace(util::AnsiLowerCase(NormalizeNip(nip)), groups.size());
        if (added)
            groups.push_back({nip, {}});
        groups[found->second].Companies.push_back(company);
    }
    return groups;
}

std::string NormalizeNip(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        // The ranges are spelled out so that the result does not depend on the locale; accented
        // letters in any code page are dropped.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out += c;
    }
    // The prefix is tested after filtering, so separators cannot hide it: "pl 123-45" becomes
    // "pl12345", then "12345". The case of other letters is kept, and CreateNipGroups lowers it
    // itself.
    if (out.size() >= 2 && (out[0] == 'P' || out[0] == 'p') && (out[1] == 'L' || out[1] == 'l'))
        out.erase(0, 2);
    return out;
}

}  // namespace orv::finance
