/*
 * Searches one section's stored documents: the counterparties are read in one pass, an entry is
 * loaded for each document key, and those that pass a copy of the applied criteria become rows.
 * Entries and criteria ask back through service pointers that MainListItems aims at itself and
 * answers from the session, the callbacks and the parts set on it. An optional source that is not
 * set gets a neutral answer instead of a failure. The month shown is shared state, stored in the
 * main list before the first document is tested.
 */
#include "app/queries/document_search.h"

#include "app/session/session.h"
#include "model/items/documents.h"
#include "model/search/document_criteria.h"
#include "store/company_settings.h"
#include "util/dates/month_keys.h"
#include "util/records/packed_record.h"

#include <cctype>

namespace orv::app {

using model::SectionCode;

namespace {

constexpr size_t kMonthKeyLength = 6;

// A document key is six digits followed by at least one more character: "2024037" passes, while
// "202403" alone is too short and "config1" fails at its first letter.
bool IsDocumentKey(std::string_view key)
{
    if (key.size() <= kMonthKeyLength)
        return false;
    for (size_t i = 0; i < kMonthKeyLength; ++i)
        if (!std::isdigit(static_cast<unsigned char>(key[i])))
            return false;
    return true;
}

}  // namespace

// The service tables point back into this object, so they hold only while it stays at its address;
// copying is deleted for that reason. The session and the register in the sources are references
// and must outlive it.
MainListItems::MainListItems(Sources sources) : s_(std::move(sources))
{
    items_.MainList = this;
    items_.DocumentStores = this;
    items_.Trade = this;
    cards_.Items = &items_;
}

SectionCode MainListItems::CurrentSection() const { return s_.State.CurrentSection(); }

void MainListItems::SetCurrentSection(SectionCode section) { s_.State.SetCurrentSection(section); }

std::string MainListItems::GetCurrentMonthKey() const
{
    const DateTime month = s_.ShownMonth ? s_.ShownMonth() : 0;
    return month > 0 ? util::DateToYearMonthKey(month) : std::string();
}

const model::TSzukacz* MainListItems::AppliedCriteria() const { return s_.Applied ? s_.Applied() : nullptr; }

// With the databases closed the default options are returned before the settings are touched.
model::TItemOptions MainListItems::Options() const
{
    model::TItemOptions options;
    if (!s_.State.DatabasesOpen())
        return options;
    store::TBiggerIniFile& ov = s_.State.Ovconfig();
    options.TransferFolders = store::CompanySettings(ov).Folders().TransferFolders();
    options.GoodsFolders = store::CompanySettings(ov).Folders().GoodsFolders();
    options.CompanyFolders = store::CompanySettings(ov).Folders().CompanyFolders();
    return options;
}

store::TBiggerIniFile* MainListItems::GetKindStore(SectionCode kind)
{
    return s_.State.DatabasesOpen() ? s_.State.GetKindStore(kind) : nullptr;
}

store::TBiggerIniFile* MainListItems::GetKindItemStore(SectionCode kind)
{
    return s_.State.DatabasesOpen() ? s_.State.GetKindItemStore(kind) : nullptr;
}

util::TStringList MainListItems::CreateCompanyNameList() const
{
    return s_.CompanyNames ? s_.CompanyNames() : util::TStringList();
}

util::TStringList MainListItems::CreateGoodsNameList(bool sorted, SectionCode section) const
{
    return goods_ ? goods_->CreateGoodsNameList(sorted, section) : util::TStringList();
}

// Without a filter every name passes, the reverse of the yes/no questions below, which answer no
// when their source is not set.
bool MainListItems::MatchesFolderFilter(std::string_view name, const model::TSzukaczBase& criteria) const
{
    return !s_.FolderFilter || s_.FolderFilter(name, criteria);
}

bool MainListItems::IsService(std::string_view goods) const { return goods_ && goods_->IsService(goods); }

bool MainListItems::IsCompositeGoods(std::string_view goods) const { return goods_ && goods_->IsCompositeGoods(goods); }

std::unique_ptr<model::TGoodsLots> MainListItems::LoadLots(std::string_view goods) const
{
    return goods_ ? goods_->LoadLots(goods) : nullptr;
}

std::string MainListItems::GetDocumentEvent(SectionCode kind, std::string_view key) const
{
    return eventNames_ ? eventNames_->DocumentEventName(kind, key) : std::string();
}

std::string MainListItems::GetEstimateGroupsText(std::string_view key) const
{
    store::TBiggerIniFile* positions =
        s_.State.DatabasesOpen() ? s_.State.GetKindItemStore(SectionCode::kCostEstimate) : nullptr;
    return positions ? CostEstimatePositionNames(*positions, key) : std::string();
}

bool MainListItems::HasDerived(SectionCode kind, std::string_view key, bool) const
{
    return s_.Derived.HasDerived(kind, key);
}

bool MainListItems::HasDerivedRecord(SectionCode kind, std::string_view key) const
{
    return s_.Derived.FirstSourceKind(kind, key).has_value();
}

bool MainListItems::IsPayableDocument(SectionCode kind, std::string_view key) const
{
    return s_.IsPayable && s_.IsPayable(kind, key);
}

std::string CostEstimatePositionNames(store::TBiggerIniFile& positions, std::string_view key)
{
    constexpr char kSectionSeparator = '\x98';
    std::string text;
    for (const util::TStringItem& section :
         util::SplitToList(positions.ReadString(key, "grupy", ""), kSectionSeparator))
        for (const util::TStringItem& record : util::SplitToList(section.Str, util::kRecordSeparator)) {
            // The name is the record's first field. A record without a field separator still adds
            // its TAB but no name.
            const size_t end = record.Str.find(util::kFieldSeparator);
            text += '\t';
            if (end != std::string::npos)
                text += record.Str.substr(0, end);
        }
    return text;
}

std::vector<EntryRow> FindSectionDocuments(store::TBiggerIniFile& headers, SectionCode section,
                                           const model::TSzukacz& applied, const model::TCardServices& services)
{
    // The criteria are copied into an invoice filter made with the caller's services, so the
    // applied criteria stay unchanged.
    model::TSzukaczFaktura filter(&services);
    filter.Assign(applied);
    const model::TItemServices* items = services.Items;
    // The invoice criteria compare the month of the documents with the
    // month shown.
    if (items && items->MainList)
        items->MainList->SetCurrentMonthField(items->MainList->GetCurrentMonthKey());
    // An empty month leaves the reading below unrestricted; it is filled only when the criteria
    // ask for the month shown.
    const std::string month =
        filter.WybranyMiesiac && items && items->MainList ? items->MainList->CurrentMonthField() : std::string();
    const bool withWords = filter.Slowa.HasWords();
    std::vector<EntryRow> rows;
    // The counterparties in one reading.
    for (auto& [key, counterparty] : headers.ReadKeyOfSections(month, "Odbior", "")) {
        // Sections that are not documents are skipped here. The check also guarantees that cutting
        // off the month key further down stays within the key.
        if (!IsDocumentKey(key))
            continue;
        // Services, kind and key are set before LoadDetails, which has nothing else to tell it
        // which document to load.
        model::TDokument document;
        document.SetServices(&services);
        document.Kind = section;
        document.Key = key;
        document.SetFirma(counterparty);
        document.LoadDetails();
        if (!document.MatchesFilter(filter))
            continue;
        // The search texts are requested only when words were entered and the other criteria have
        // already passed.
        if (withWords && !filter.Slowa.Matches(document.CachedSearchTexts(filter).Text()))
            continue;
        // The row shows the number without its month key, "7" for "2024037", but carries the full
        // key so that the document can be found again.
        rows.push_back({DocumentRowText(std::string_view(key).substr(kMonthKeyLength), counterparty), key});
    }
    return rows;
}

}  // namespace orv::app
