/*
 * Tests company entries against search criteria, collects the texts a search looks through, and
 * supplies the names and categories from which the company list builds its entries. Company data
 * is read through the item services at each call; this code keeps none of it in the entry. A
 * missing service reads as empty text, a zero sum or no card, except that the folder test then
 * rejects the entry. Building the name list briefly switches the main window's section, a shared
 * state that must be put back.
 */
#include "model/items/company_items.h"

#include "model/search/company_criteria.h"
#include "util/text/text_helpers.h"

namespace orv::model {

using namespace orv::util;

namespace {

// A missing store and a missing key both give empty text, so callers need no null test but cannot
// tell the two apart.
std::string ReadCompany(const TItemServices* services, std::string_view name, std::string_view key)
{
    return services && services->CompanyStore ? services->CompanyStore->ReadString(name, key, "") : std::string();
}

Currency Abs(Currency value) { return value < Currency() ? -value : value; }

// The main window's current section, set for the life of the object.
class SectionSwitch {
public:
    SectionSwitch(TMainListState* state, SectionCode section) : state_(state)
    {
        if (state_) {
            // The old section is saved before the new one is set; the destructor puts it back on
            // every way out, an exception included.
            saved_ = state_->CurrentSection();
            state_->SetCurrentSection(section);
        }
    }
    ~SectionSwitch()
    {
        if (state_)
            state_->SetCurrentSection(saved_);
    }
    SectionSwitch(const SectionSwitch&) = delete;
    SectionSwitch& operator=(const SectionSwitch&) = delete;

private:
    TMainListState* state_;
    SectionCode saved_ = SectionCodeFromInt(0);
};

}  // namespace

bool TFirmaItem::MatchesFilter(const TSzukaczNotatnik& filter) const
{
    if (!TSzukaczStrClass::MatchesFilter(filter))
        return false;
    const auto* criteria = dynamic_cast<const TSzukaczFirma*>(&filter);
    if (!criteria)
        return true;
    const TItemServices* services = ItemServices();
    TTradeServices* trade = services ? services->Trade : nullptr;
    if (ItemOptions(services).CompanyFolders && (!trade || !trade->MatchesFolderFilter(Key, *criteria)))
        return false;

    // The documents are opened once, and only when AnyAmountOption holds, then shared by the sums
    // below.
    if (criteria->AnyAmountOption()) {
        std::unique_ptr<TCompanyDocuments> documents;
        if (services && services->Finance)
            documents = services->Finance->OpenCompanyDocuments(Key);
        // Abs acts on the returned total: -250.00 is compared as 250.00. Without documents the
        // total is zero and is still held against the bounds.
        auto sum = [&](bool unpaid, DateTime from, DateTime to) {
            return documents ? Abs(documents->SumAmounts(unpaid, from, to)) : Currency();
        };
        if (criteria->OdDluguOn || criteria->DoDluguOn)
            if (!WithinBounds(sum(true, 0, 0), criteria->OdDluguOn, criteria->OdDlugu, criteria->DoDluguOn,
                              criteria->DoDlugu))
                return false;
        const DateTime today = DateOf(Now());
        // The day criteria are offsets from today, so -30 starts the period thirty days ago; 0 is
        // passed for a side that is switched off.
        const DateTime from = criteria->ObrotyOdDniaOn ? today + criteria->ObrotyOdDnia : 0;
        const DateTime to = criteria->ObrotyDoDniaOn ? today + criteria->ObrotyDoDnia : 0;
        if (criteria->OdObrotowOn || criteria->DoObrotowOn) {
            if (!WithinBounds(sum(false, from, to), criteria->OdObrotowOn, criteria->OdObrotow, criteria->DoObrotowOn,
                              criteria->DoObrotow))
                return false;
        } else if (criteria->ObrotyOdDniaOn || criteria->ObrotyDoDniaOn) {
            // With days but no amount bounds, the company needs a turnover other than zero in the
            // period; amounts that cancel out count as none.
            if (sum(false, from, to) == Currency())
                return false;
        }
    }

    if (criteria->Kontakty != TriState::kAny) {
        const bool phone = services && services->CompanyStore && services->CompanyStore->KeyExists(Key, "Tel");
        if (!StateAllows(criteria->Kontakty, phone))
            return false;
    }
    TOrganizerServices* organizer = services ? services->Organizer : nullptr;
    auto hasCards = [&](SectionCode kind) { return organizer && organizer->HasCompanyCard(kind, Key); };
    const std::pair<TriState, SectionCode> cardStates[] = {
        {criteria->Zadania, SectionCode::kTask},
        {criteria->Projekty, SectionCode::kProject},
        {criteria->Pracownicy, SectionCode::kEmployee},
        {criteria->Powiazania, SectionCode::kLinks},
    };
    for (const auto& [state, kind] : cardStates)
        if (state != TriState::kAny && !StateAllows(state, hasCards(kind)))
            return false;
    if (criteria->Zalaczniki != TriState::kAny &&
        !StateAllows(criteria->Zalaczniki, organizer && organizer->HasCompanyAttachments(Key)))
        return false;
    if (criteria->Moje != TriState::kAny && !StateAllows(criteria->Moje, hasCards(SectionCode::kMyEntries)))
        return false;
    if (criteria->Opis != TriState::kAny && !StateAllows(criteria->Opis, hasCards(SectionCode::kDescription)))
        return false;
    // An empty "Ceny" value counts as no prices, unlike "Tel" above, where the key's existence is
    // enough.
    if (criteria->Ceny != TriState::kAny && !StateAllows(criteria->Ceny, !ReadCompany(services, Key, "Ceny").empty()))
        return false;
    return true;
}

std::unique_ptr<TStringList> TFirmaItem::CreateSearchStrings(const TSzukaczNotatnik& filter) const
{
    std::unique_ptr<TStringList> strings = TSzukaczStrClass::CreateSearchStrings(filter);
    const TItemServices* services = ItemServices();
    for (std::string_view key : {"Nazwa", "NIP", "Adr", "Ceny"})
        strings->Add(ReadCompany(services, Key, key));
    strings->Add(ReplaceAll(ReadCompany(services, Key, "Tel"), "=", "\t"));
    if (services && services->Organizer) {
        services->Organizer->RefreshDocuments();
        services->Organizer->AddCompanyTexts(*strings, Key);
    }
    return strings;
}

// ---- TFirmyLista -----------------------------------------------------------------------

std::unique_ptr<TStrObj> TFirmyLista::NewItem() const { return std::make_unique<TFirmaItem>(); }

std::unique_ptr<TSzukaczNotatnik> TFirmyLista::CreateSearchFilter() const
{
    // MatchesFilter looks for this class; with other criteria it stops after the base test.
    return std::make_unique<TSzukaczFirma>(Services());
}

TStringList TFirmyLista::CreateNameList() const
{
    const TItemServices* services = ItemServices();
    if (!services || !services->Trade)
        return {};
    // The switch outlives the building of the return value, so the names are listed under the
    // sales-invoice section before the old one returns. Without a main list nothing is switched.
    const SectionSwitch section(services->MainList, SectionCode::kSalesInvoice);
    return services->Trade->CreateCompanyNameList();
}

std::string TFirmyLista::ReadCategories(std::string_view name) const
{
    return ReadCompany(ItemServices(), name, "Kateg");
}

}  // namespace orv::model
