/*
 * Keeps one search entry per company document, filters the entries and hands the matching keys to
 * the caller. LoadCompany sets an entry's services, kind and key, and LoadDetails then caches the
 * issue date and categories; amounts, payment state and other texts are read through the services
 * when asked for. Refresh fills the list once and afterwards replaces only the companies named in
 * pendingNames_. CollectKeysWithMonths refreshes first, then sets the filter and the main window's
 * month, and rebuilds View3 last, because MatchesFilter depends on both.
 */
#include "model/items/documents.h"

#include "model/document_kinds.h"
#include "model/search/document_criteria.h"
#include "platform/log.h"
#include "util/amounts/amounts.h"
#include "util/dates/dates.h"
#include "util/dates/month_keys.h"
#include "util/errors.h"
#include "util/records/packed_record.h"
#include "util/system/desktop_services.h"
#include "util/text/text_helpers.h"

#include <cstdio>

namespace orv::model {

using namespace orv::util;

namespace {

// Two no-break spaces between the parts of a caption.
constexpr std::string_view kCaptionSeparator = "\xA0\xA0";
constexpr size_t kMonthKeyLength = 6;

// The result has text for any date, 0 included, so a caption's date part is never left out; 5
// March 2024 gives 2024-03-05.
std::string FormatIsoDate(DateTime date)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

}  // namespace

// ---- TDokument -------------------------------------------------------------------

std::string TDokument::ReadHeader(std::string_view key) const
{
    const TItemServices* services = ItemServices();
    if (!services || !services->DocumentStores)
        return {};
    store::TBiggerIniFile* store = services->DocumentStores->GetKindStore(Kind);
    return store ? store->ReadString(Key, key, "") : std::string();
}

void TDokument::LoadDetails()
{
    // Reset first, so that a missing store leaves no values from an earlier load.
    IssueDate = 0;
    Categories.clear();
    const TItemServices* services = ItemServices();
    store::TBiggerIniFile* store =
        services && services->DocumentStores ? services->DocumentStores->GetKindStore(Kind) : nullptr;
    if (!store)
        return;
    // An unreadable date is logged and becomes 0, and the categories are still read; one damaged
    // date does not stop the loading of a whole company.
    try {
        IssueDate = PackedToDate(store->ReadString(Key, "DWyst", ""), 0);
    } catch (const ConvertError& error) {
        platform::LogLine("reading the issue date of the document \"" + Key + "\": " + error.what());
        IssueDate = 0;
    }
    Categories = store->ReadString(Key, "Kateg", "");
}

bool TDokument::MatchesFilter(const TSzukaczNotatnik& filter) const
{
    if (!TSzukaczStrClass::MatchesFilter(filter))
        return false;
    const auto* criteria = dynamic_cast<const TSzukaczDokument*>(&filter);
    if (!criteria)
        return true;
    const TItemServices* services = ItemServices();
    TMainListState* mainList = services ? services->MainList : nullptr;
    TTradeServices* trade = services ? services->Trade : nullptr;

    // Only invoice criteria, as View3 uses them, tie the result to the main window. Without a main
    // list they let nothing through.
    if (const auto* invoice = dynamic_cast<const TSzukaczFaktura*>(criteria)) {
        if (!mainList || Kind != mainList->CurrentSection())
            return false;
        if (invoice->WybranyMiesiac && Key.substr(0, kMonthKeyLength) != mainList->CurrentMonthField())
            return false;
        if (Kind == SectionCode::kTransfer && mainList->Options().TransferFolders)
            if (!trade || !trade->MatchesFolderFilter(Key, *criteria))
                return false;
    }

    // Both bounds are offsets from today and inclusive: on the 15th, -7 and 0 let through the 8th
    // to the 15th. An IssueDate of 0 gets no special treatment and is compared as it stands.
    if (criteria->OdDniaOn || criteria->DoDniaOn) {
        const DateTime today = DateOf(Now());
        const DateTime issued = DateOf(IssueDate);
        if (criteria->OdDniaOn && issued < today + criteria->OdDnia)
            return false;
        if (criteria->DoDniaOn && issued > today + criteria->DoDnia)
            return false;
    }

    if (criteria->OdKwotyOn || criteria->DoKwotyOn) {
        TDocumentReceivable receivable;
        if (services && services->Finance)
            receivable = services->Finance->LoadReceivable(Kind, Key);
        Currency amount = receivable.Amount;
        // The converted amount is rounded before the comparison: 100.00 at a factor of 4.32149 is
        // 432.149, becomes 432.15 and so passes a lower bound of 432.15.
        if (receivable.HasRate)
            amount = RoundToDecimals(2, static_cast<double>(receivable.Amount.ToLongDouble() *
                                                            receivable.RateFactor.ToLongDouble()));
        if (criteria->OdKwotyOn && amount < criteria->OdKwoty)
            return false;
        if (criteria->DoKwotyOn && amount > criteria->DoKwoty)
            return false;
    }

    if (criteria->Zaplacone != TriState::kAny) {
        // A document that is not payable fails for either answer, paid or unpaid.
        if (!trade || !trade->IsPayableDocument(Kind, Key))
            return false;
        // services is not null here, since trade was taken from it and has passed the test above.
        store::TBiggerIniFile* store =
            services->DocumentStores ? services->DocumentStores->GetKindStore(Kind) : nullptr;
        // The mere presence of "NieZapl" marks a document unpaid; without a store it counts as
        // paid. kNo keeps the unpaid ones, the other state the paid ones.
        const bool unpaid = store && store->KeyExists(Key, "NieZapl");
        if (unpaid != (criteria->Zaplacone == TriState::kNo))
            return false;
    }
    if (criteria->Zaakceptowane != TriState::kAny)
        if (!StateAllows(criteria->Zaakceptowane, trade && trade->HasDerived(Kind, Key, false)))
            return false;
    if (criteria->ZAkceptacji != TriState::kAny)
        if (!StateAllows(criteria->ZAkceptacji, trade && trade->HasDerivedRecord(Kind, Key)))
            return false;
    return true;
}

std::unique_ptr<TStringList> TDokument::CreateSearchStrings(const TSzukaczNotatnik& filter) const
{
    std::unique_ptr<TStringList> strings = TSzukaczStrClass::CreateSearchStrings(filter);
    const TItemServices* services = ItemServices();
    TTradeServices* trade = services ? services->Trade : nullptr;
    switch (Kind) {
    case SectionCode::kTransfer: strings->Add(ReadHeader("Tytul")); break;
    case SectionCode::kPurchase: strings->Add(trade ? trade->GetDocumentEvent(Kind, Key) : std::string()); break;
    case SectionCode::kCostEstimate: strings->Add(trade ? trade->GetEstimateGroupsText(Key) : std::string()); break;
    default: {
        store::TBiggerIniFile* positions =
            services && services->DocumentStores ? services->DocumentStores->GetKindItemStore(Kind) : nullptr;
        strings->Add(positions ? positions->ReadString(Key, "naz", "") : std::string());
        break;
    }
    }
    if (Kind == SectionCode::kOrder)
        strings->Add(ReadHeader("Fakt"));
    return strings;
}

std::string TDokument::GetCaption() const
{
    return JoinNonEmptyParts({FormatIsoDate(IssueDate), DocumentKindWithNumber(Kind, Key, kNominative)},
                             kCaptionSeparator);
}

int TDokument::GetImageIndex(CardImageList& images) const
{
    const TItemServices* services = ItemServices();
    return services && services->RowLook ? services->RowLook->GetImageIndex(*this, images) : -1;
}

// ---- TDokumentyLista ----------------------------------------------------------------

TDokumentyLista::TDokumentyLista(const TCardServices* services)
    : TSzukaczStrList(services), pendingNames_(MakePendingNames())
{
    // CollectKeysWithMonths assigns the applied criteria into this filter, and its class switches
    // on the window-bound tests of MatchesFilter.
    View3().SetFilter(std::make_unique<TSzukaczFaktura>(services));
}

std::unique_ptr<TSzukaczNotatnik> TDokumentyLista::CreateSearchFilter() const
{
    return std::make_unique<TSzukaczDokument>(Services());
}

void TDokumentyLista::Refresh()
{
    TBusyCursor busy;
    bool changed = false;
    if (loaded_) {
        // A copy: removing a company's entries tells the company list, whose
        // owner may add names here meanwhile.
        const TStringList pending = pendingNames_;
        for (const TStringItem& name : pending) {
            // The company's old entries must go before LoadCompany appends the new ones, or its
            // documents would appear twice. A company with no documents left simply disappears.
            RenameOwner(name.Str, kMarker0, false);
            LoadCompany(name.Str);
            changed = true;
        }
    } else {
        ClearItems();
        const TItemServices* services = ItemServices();
        if (services && services->Trade)
            for (const TStringItem& name : services->Trade->CreateCompanyNameList())
                LoadCompany(name.Str);
        // Set only after the loop: if loading ends in an exception, the next call clears the list
        // and starts again.
        loaded_ = true;
        changed = true;
    }
    if (changed) {
        pendingNames_.Clear();
        RefreshViews();
    }
}

// Does not look for entries already present and does not rebuild the views; Refresh takes care of
// both.
void TDokumentyLista::LoadCompany(std::string_view name)
{
    const TItemServices* services = ItemServices();
    if (!services || !services->Finance)
        return;
    const std::unique_ptr<TCompanyDocuments> documents = services->Finance->OpenCompanyDocuments(name);
    if (!documents)
        return;
    SetCapacity(Count() + documents->Count());
    for (int i = 0; i < documents->Count(); ++i) {
        auto document = std::make_unique<TDokument>();
        // Services, key and kind must be set before LoadDetails, which uses them to find the store
        // and section.
        document->SetServices(Services());
        document->Key = documents->Key(i);
        document->Kind = documents->Kind(i);
        document->SetFirma(name);
        document->LoadDetails();
        Add(std::move(document));
    }
}

void TDokumentyLista::CollectKeysWithMonths(TStringList& strings)
{
    Refresh();
    const TItemServices* services = ItemServices();
    TMainListState* mainList = services ? services->MainList : nullptr;
    if (mainList) {
        if (const TSzukacz* applied = mainList->AppliedCriteria())
            View3().Filter().Assign(*applied);
        // MatchesFilter compares with this field, so it must be set before the rebuild.
        mainList->SetCurrentMonthField(mainList->GetCurrentMonthKey());
    }
    View3().Rebuild();
    strings.Clear();
    for (const TNotatnikStrClass* entry : View3()) {
        const auto* document = static_cast<const TDokument*>(entry);
        // The month comes from the issue date, not from the key that is stripped: a document
        // issued on 17 March carries 1 March as its integer object.
        if (document->Kind == SectionCode::kTransfer)
            strings.Add(document->Key);
        else
            strings.AddIntObject(StripMonthKey(document->Key),
                                 static_cast<std::intptr_t>(FirstDayOfMonth(document->IssueDate)));
    }
}

TStringList TDokumentyLista::CollectKeysWithMonths()
{
    TStringList strings;
    CollectKeysWithMonths(strings);
    return strings;
}

}  // namespace orv::model
