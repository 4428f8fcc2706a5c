/*
 * Gives cards their default behaviour: filter tests, search texts and captions, plus hooks that do
 * nothing or throw until a kind overrides them. MatchesFilter and CreateSearchStrings both take
 * the people from CreatePeopleList, so a kind that overrides it affects filtering and word search
 * together. The search texts are built once and kept until DropSearchTexts, which must follow a
 * change to anything they contain.
 */
#include "model/cards/card.h"

#include "model/categories/categories.h"
#include "model/search/card_criteria.h"
#include "platform/win1250.h"
#include "util/text/locale_compare.h"

namespace orv::model {

using namespace orv::util;
using namespace orv::literals;

TNotatnikStrClass::~TNotatnikStrClass() = default;

void TNotatnikStrClass::ExchangeFields() { throw AbstractError(); }

void TNotatnikStrClass::SetFirma(std::string_view name) { firma_ = std::string(name); }

std::unique_ptr<TStringList> TNotatnikStrClass::CreatePeopleList(const TSzukaczNotatnik&) const { return nullptr; }

void TNotatnikStrClass::DeleteArchivedTexts() {}

void TNotatnikStrClass::RenameCategory(const TStringList&, const TStringList&) {}

bool TNotatnikStrClass::MatchesFilter(const TSzukaczNotatnik& filter) const
{
    bool result = true;
    // An empty category filter lets the card through; otherwise one shared name is enough.
    if (!filter.Kategorie.Empty()) {
        TStringList names;
        TextToCategories(names, Categories);
        result = false;
        for (const TStringItem& name : names)
            if (filter.Kategorie.IndexOf(name.Str) >= 0) {
                result = true;
                break;
            }
    }
    // The card's own services come first; the filter's serve a card that was given none.
    const TCardServices* services = services_ ? services_ : filter.Services();
    if (result && UsersOn(services)) {
        const std::unique_ptr<TStringList> people = CreatePeopleList(filter);
        // A null list means there are no people to test, so the card passes. An empty list is
        // still tested, and fails when the filter names somebody.
        if (people) {
            // UsersOn with an empty Users list accepts everyone. UsersOn off narrows to the
            // logged-in employee, and with nobody logged in the test is dropped.
            if (filter.UsersOn) {
                if (!filter.Users.Empty()) {
                    result = false;
                    for (const TStringItem& person : *people)
                        if (filter.Users.IndexOf(person.Str) >= 0) {
                            result = true;
                            break;
                        }
                }
            } else if (LoggedInEmployee(services)) {
                result = people->IndexOf(services->Users->LoggedInEmployeeName()) >= 0;
            }
        }
    }
    return result;
}

std::unique_ptr<TStringList> TNotatnikStrClass::CreateSearchStrings(const TSzukaczNotatnik& filter) const
{
    auto strings = std::make_unique<TStringList>();
    strings->Add(GetCaption());
    if (filter.FirmaAll && !IsNewCompany)
        strings->Add(firma_);
    const TCardServices* services = services_ ? services_ : filter.Services();
    if (UsersOn(services))
        if (const std::unique_ptr<TStringList> people = CreatePeopleList(filter))
            strings->AddStrings(*people);
    strings->Add(Categories);
    return strings;
}

std::string TNotatnikStrClass::GetCaption() const { return {}; }

int TNotatnikStrClass::GetImageIndex(CardImageList&) const { throw AbstractError(); }

void TNotatnikStrClass::ApplyFontColor(CardFont&) const {}

std::string TNotatnikStrClass::CaptionWithCompany() const
{
    if (AnsiSameText(firma_, kOwnCompany))
        return GetCaption();
    return firma_ + " — "_w + GetCaption();
}

const TStringList& TNotatnikStrClass::CachedSearchTexts(const TSzukaczNotatnik& filter) const
{
    if (!searchTexts_)
        searchTexts_ = CreateSearchStrings(filter);
    return *searchTexts_;
}

}  // namespace orv::model
