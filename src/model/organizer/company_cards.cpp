/*
 * Gives the links, own fields and description of a company their storage, search texts and change
 * reporting. A list's NewItem makes an empty card bound to the list's services, and ExchangeFields
 * names the stored fields one after another. An edit ends in Changed, which goes through those
 * same services to the organizer's list of that kind.
 */
#include "model/organizer/company_cards.h"

#include "model/organizer/organizer_services.h"
#include "model/services/card_services.h"
#include "util/text/text_helpers.h"
#include "util/xml/xml_text.h"

namespace orv::model {

using namespace orv::util;

namespace {

// Marks the card changed in the organizer's list of its kind.
void MarkChangedIn(TNotatnikStrList* (TOrganizerCards::*list)() const, TNotatnikStrClass& card)
{
    // Without an organizer, or without a list of this kind in it, the call does nothing and the
    // change goes unreported.
    TOrganizerCards* organizer = OrganizerCards(card.Services());
    if (TNotatnikStrList* cards = organizer ? (organizer->*list)() : nullptr)
        cards->MarkItemChanged(&card, ClockNow(card.Services()));
}

template <class T> std::unique_ptr<TStrObj> NewCardOf(const TCardServices* services)
{
    auto card = std::make_unique<T>();
    // The services must be in place before the card is used, because Changed reaches the organizer
    // through them.
    card->SetServices(services);
    return card;
}

}  // namespace

void TPowiazanie::ExchangeFields()
{
    FieldStr(Key);
    FieldStr(LinkedCompany);
    FieldStr(Relation);
    FieldDateTime(ChangedAt);
}

std::string TPowiazanie::GetCaption() const { return JoinWithDash({LinkedCompany, Relation}); }

int TPowiazanie::GetImageIndex(CardImageList&) const { return 3; }

void TPowiazanie::Changed() { MarkChangedIn(&TOrganizerCards::LinkList, *this); }

std::unique_ptr<TStrObj> TPowiazaniaLista::NewItem() const { return NewCardOf<TPowiazanie>(Services()); }

void TMoje::ExchangeFields()
{
    // No Key is exchanged here, unlike for links. The order of the calls is the stored order.
    FieldStr(OwnFields);
    FieldDateTime(ChangedAt);
}

std::unique_ptr<TStringList> TMoje::CreateSearchStrings(const TSzukaczNotatnik& filter) const
{
    std::unique_ptr<TStringList> strings = TNotatnikStrClass::CreateSearchStrings(filter);
    strings->Add(OwnFields);
    return strings;
}

void TMoje::Changed() { MarkChangedIn(&TOrganizerCards::OwnFieldsList, *this); }

std::unique_ptr<TStrObj> TMojeLista::NewItem() const { return NewCardOf<TMoje>(Services()); }

void TOpis::ExchangeFields()
{
    FieldTStr(Description);
    FieldDateTime(ChangedAt);
}

std::unique_ptr<TStringList> TOpis::CreateSearchStrings(const TSzukaczNotatnik& filter) const
{
    std::unique_ptr<TStringList> strings = TNotatnikStrClass::CreateSearchStrings(filter);
    // Tags are stripped so that a search matches the readable text and not the markup around it.
    strings->Add(StripHtmlTags(Description.GetText()));
    return strings;
}

void TOpis::DeleteArchivedTexts() { Description.DeleteFromArchive(); }

void TOpis::Changed() { MarkChangedIn(&TOrganizerCards::DescriptionList, *this); }

std::unique_ptr<TStrObj> TOpisyLista::NewItem() const { return NewCardOf<TOpis>(Services()); }

}  // namespace orv::model
