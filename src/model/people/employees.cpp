/*
 * Stores employee cards and finds them again by name, by key or by right. Look-ups by company scan
 * the whole list through FindInCompanies, while the questions about users and rights go through
 * View3, set up once in the constructor and rebuilt before each use. FindOrCreate and
 * SetAuthorToCurrentUser call each other by way of the Author choice, so a new card has to be in
 * the list before its author is set. UserMay stands on top: it asks the session first, then the
 * list, then the rights of the logged-in employee.
 */
#include "model/people/employees.h"

#include "model/search/employee_criteria.h"
#include "util/text/locale_compare.h"
#include "util/text/text_helpers.h"
#include "util/xml/xml_text.h"

#include <algorithm>
#include <vector>

namespace orv::model {

using namespace orv::util;

namespace {

const std::string kCaptionSeparator = "\xA0\xA0";

struct NameParts {
    std::string First;
    std::string Last;
};

// "  Jan  Maria Nowak " gives First "Jan Maria" and Last "Nowak"; "Nowak" alone gives an empty
// First, and a blank text gives two empty parts.
NameParts SplitFullName(std::string_view text)
{
    std::string name = Trim(text);
    // One pass only halves a run of spaces (four become two), so it repeats until no pair is left.
    while (name.find("  ") != std::string::npos)
        name = ReplaceAll(name, "  ", " ");
    const size_t space = name.rfind(' ');
    if (space == std::string::npos)
        return {std::string(), name};
    // The second piece still begins with the space it was cut at; Trim takes it off.
    return {Trim(std::string_view(name).substr(0, space)), Trim(std::string_view(name).substr(space))};
}

}  // namespace

// The look-ups by company below scan the list itself rather than switching
// the main view's owner: the main view lets every card of its owner through,
// and a look-up also runs while a view is being rebuilt (a card's people are
// looked up by key), where switching the owner would rebuild the view again.

namespace {

// Whether the card is one of the company's; the empty company stands for
// all companies.
bool OfCompany(const TNotatnikStrClass& card, std::string_view company)
{
    return company.empty() || AnsiSameText(card.Firma(), company);
}

// The test comes in as a reference, so one that gathers cards keeps its state when FindInCompanies
// runs it over a second company.
template <class Test> TPracownik* FindInCompany(const TPracownicyLista& list, std::string_view company, Test& test)
{
    for (int i = 0; i < list.Count(); ++i) {
        TPracownik* card = list.GetItem(i);
        if (OfCompany(*card, company) && test(*card))
            return card;
    }
    return nullptr;
}

// The first card of the company, else of the second company (unless that is
// the marker), for which the test holds.
template <class Test>
TPracownik* FindInCompanies(const TPracownicyLista& list, std::string_view firma, std::string_view altFirma,
                            Test&& test)
{
    TPracownik* found = FindInCompany(list, firma, test);
    // An empty altFirma is not the marker, so the second scan then runs over the cards of all
    // companies.
    if (!found && altFirma != kMarker0)
        found = FindInCompany(list, altFirma, test);
    return found;
}

}  // namespace

// ---- TPracownik ------------------------------------------------------------------------

TPracownik::TPracownik() { Photo.SetAlwaysArchived(true); }

// The order of these calls is the stored format: moving or inserting a field would make existing
// records read into the wrong members.
void TPracownik::ExchangeFields()
{
    FieldStr(Key);
    FieldStr(FirstName);
    FieldStr(LastName);
    FieldStr(Position);
    FieldTStr(Description);
    FieldDateTime(LastUsedAt);
    FieldStr(OwnFields);
    FieldStr(Categories);
    FieldStr(Department);
    FieldStr(Salutation);
    FieldStr(Address);
    FieldStr(Function);
    FieldBool(Consent);
    FieldTStr(Photo);
    FieldTStr(Author);
    FieldStrings(Contacts);
    FieldTStr(User);
    FieldDateTime(ChangedAt);
}

// With one part empty, Trim removes the joining space: "" and "Nowak" give "Nowak".
std::string TPracownik::FullName() const { return Trim(FirstName + ' ' + LastName); }

// Both parts are overwritten, so a one-word name also clears an earlier FirstName.
void TPracownik::SetFullName(std::string_view text)
{
    NameParts parts = SplitFullName(text);
    FirstName = std::move(parts.First);
    LastName = std::move(parts.Last);
}

// Without services or a company list the card's own Firma text stands in for the display name.
std::string TPracownik::NameWithCompany() const
{
    const TCardServices* services = Services();
    const std::string company =
        services && services->Companies ? services->Companies->CompanyDisplayName(Firma()) : Firma();
    return JoinWithDash({FullName(), company});
}

// FindEmployee is called for its effect: it touches the user's card or creates one. Without a user
// service the name is empty, and FindOrCreate then makes nothing.
void TPracownik::SetAuthorToCurrentUser()
{
    const TCardServices* services = Services();
    Author.SetName(services && services->Users ? services->Users->PersonName() : std::string());
    Author.FindEmployee(EmployeeList(services));
}

void TPracownik::Touch(TNotatnikStrList& list, DateTime now)
{
    LastUsedAt = now;
    list.MarkItemChanged(this, now);
}

std::string TPracownik::GetCaption() const
{
    // The contacts are joined first, so a card without any gives one empty part, which the outer
    // join drops.
    return JoinNonEmptyParts({LastName, FirstName, Position, JoinNonEmptyParts(Contacts.ToVector(), kCaptionSeparator)},
                             kCaptionSeparator);
}

int TPracownik::GetImageIndex(CardImageList&) const { return 2; }

std::unique_ptr<TStringList> TPracownik::CreateSearchStrings(const TSzukaczNotatnik& filter) const
{
    std::unique_ptr<TStringList> strings = TNotatnikStrClass::CreateSearchStrings(filter);
    strings->Add(OwnFields);
    strings->Add(Department);
    strings->Add(Address);
    strings->Add(Salutation);
    strings->Add(Function);
    strings->Add(StripHtmlTags(Description.GetText()));
    for (const TStringItem& line : Contacts)
        strings->Add(ReplaceAll(line.Str, "=", "\t"));
    return strings;
}

std::unique_ptr<TStringList> TPracownik::CreatePeopleList(const TSzukaczNotatnik& filter) const
{
    // A card that has no services of its own borrows those of the filter.
    const TCardServices* services = Services() ? Services() : filter.Services();
    auto people = std::make_unique<TStringList>();
    people->Add(Author.LookUpName(EmployeeList(services)));
    // Whoever may manage users counts among the people of an own-company card, even when somebody
    // else is its author.
    if (AnsiSameText(Firma(), kOwnCompany))
        if (const TPracownik* employee = LoggedInEmployee(services))
            if (employee->User.HasRight(UserRight::kUsers))
                people->Add(employee->FullName());
    return people;
}

void TPracownik::DeleteArchivedTexts()
{
    Description.DeleteFromArchive();
    Photo.DeleteFromArchive();
}

bool TPracownik::MatchesFilter(const TSzukaczNotatnik& filter) const
{
    if (!TNotatnikStrClass::MatchesFilter(filter))
        return false;
    // Criteria of another kind know nothing of users or consent, so the base test alone decides.
    const auto* criteria = dynamic_cast<const TSzukaczPracownik*>(&filter);
    if (!criteria)
        return true;
    const TCardServices* services = Services() ? Services() : filter.Services();
    // UsersOnly has no effect while the users function is off: employees who are not users pass
    // too.
    if (UsersOn(services) && criteria->UsersOnly && !User.IsUser)
        return false;
    // Any state of Zgoda other than kYes and kNo lets cards through with or without consent.
    if (criteria->Zgoda == TriState::kYes && !Consent)
        return false;
    if (criteria->Zgoda == TriState::kNo && Consent)
        return false;
    return true;
}

// The surname decides first: "Jan Kowalski" comes before "Adam Nowak", giving -1. The first names
// count only when the surnames are equal.
int TPracownik::CompareNames(std::string_view a, std::string_view b)
{
    const NameParts first = SplitFullName(a);
    const NameParts second = SplitFullName(b);
    int result = AnsiCompareText(first.Last, second.Last);
    if (result == 0)
        result = AnsiCompareText(first.First, second.First);
    return result < 0 ? -1 : result > 0 ? 1 : 0;
}

// ---- TPracownicyLista -------------------------------------------------------------------

TPracownicyLista::TPracownicyLista(const TCardServices* services) : TNotatnikStrList(services)
{
    // All the own company's users, whoever is logged in: the rights check
    // asks this view who holds a right.
    View3().SetOwner(kOwnCompany);
    // The cast needs the view's filter to be the type CreateSearchFilter makes. HasRightHolder and
    // HasUsers rely on the options set here.
    auto& users = static_cast<TSzukaczPracownik&>(View3().Filter());
    users.UsersOnly = true;
    users.UsersOn = true;
}

std::unique_ptr<TStrObj> TPracownicyLista::NewItem() const
{
    // The services are set at once, because the author, the company name and the users check are
    // all looked up through them.
    auto card = std::make_unique<TPracownik>();
    card->SetServices(Services());
    return card;
}

std::unique_ptr<TSzukaczNotatnik> TPracownicyLista::CreateSearchFilter() const
{
    return std::make_unique<TSzukaczPracownik>(Services());
}

// The returned card belongs to the list. A new card goes into firma even when altFirma was
// searched as well.
TPracownik* TPracownicyLista::FindOrCreate(std::string_view fullName, std::string_view firma, std::string_view altFirma)
{
    const NameParts name = SplitFullName(fullName);
    if (name.First.empty() && name.Last.empty())
        return nullptr;
    // The parts of the wanted name are trimmed already; the card's own are trimmed here, so "jan
    // nowak" finds "Jan Nowak" stored with stray spaces.
    TPracownik* found = FindInCompanies(*this, firma, altFirma, [&name](const TPracownik& card) {
        return AnsiSameText(Trim(card.FirstName), name.First) && AnsiSameText(Trim(card.LastName), name.Last);
    });
    if (found) {
        // Touch marks the card changed, which may move ChangedAt. Putting the old time back keeps
        // a mere choice from looking like an edit, while LastUsedAt still rises.
        const DateTime changedAt = found->ChangedAt;
        found->Touch(*this);
        found->ChangedAt = changedAt;
        return found;
    }
    std::unique_ptr<TNotatnikStrClass> card = NewCard();
    auto* employee = static_cast<TPracownik*>(card.get());
    // Name, key and company are filled in before AddItem, so the list receives a card that can
    // already be found. The plain pointer stays usable after the move, as the card itself does not
    // move.
    employee->FirstName = name.First;
    employee->LastName = name.Last;
    employee->Key = NewKey();
    employee->SetFirma(firma);
    AddItem(std::move(card));
    // This must follow AddItem. Setting the author leads back into FindOrCreate with the current
    // user's name; if that is the person just added, the scan finds this card, whereas before
    // AddItem it would create another one without end.
    employee->SetAuthorToCurrentUser();
    return employee;
}

TPracownik* TPracownicyLista::FindByNameParts(std::string_view firstName, std::string_view lastName,
                                              const TPracownik* except, bool fromView3)
{
    TNotatnikFiltr& view = fromView3 ? View3() : MainView();
    // Only View3 is rebuilt; the main view is searched as it stands, so its owner and filter limit
    // what can be found.
    if (fromView3)
        view.Rebuild();
    const std::string first = Trim(firstName);
    const std::string last = Trim(lastName);
    for (TNotatnikStrClass* card : view) {
        auto* employee = static_cast<TPracownik*>(card);
        if (employee != except && AnsiSameText(Trim(employee->FirstName), first) &&
            AnsiSameText(Trim(employee->LastName), last))
            return employee;
    }
    return nullptr;
}

TPracownik* TPracownicyLista::FindByKeyInCompany(std::string_view key, std::string_view firma,
                                                 std::string_view altFirma)
{
    // Keys must match exactly, unlike names and companies. If both companies have the key, the
    // card of the first one wins.
    return FindInCompanies(*this, firma, altFirma, [key](const TPracownik& card) { return card.Key == key; });
}

TStringList TPracownicyLista::CreatePeopleListFor(std::string_view firma, std::string_view altFirma, bool fromView3)
{
    std::vector<TPracownik*> cards;
    if (fromView3) {
        View3().Rebuild();
        for (TNotatnikStrClass* card : View3())
            cards.push_back(static_cast<TPracownik*>(card));
    } else {
        // Each person once, also when the second company is all companies.
        FindInCompanies(*this, firma, altFirma, [&cards](TPracownik& card) {
            // With firma "A" and an empty altFirma the first scan gathers A's cards and the second
            // meets them again among all cards; this check drops the repeats.
            if (std::find(cards.begin(), cards.end(), &card) == cards.end())
                cards.push_back(&card);
            // Never reporting a match keeps each scan going to the end and makes FindInCompanies
            // go on to the second company.
            return false;
        });
    }
    // The key settles equal times, so the order does not hang on the cards' places in the list.
    std::stable_sort(cards.begin(), cards.end(), [](const TPracownik* a, const TPracownik* b) {
        if (a->LastUsedAt != b->LastUsedAt)
            return a->LastUsedAt > b->LastUsedAt;
        return a->Key < b->Key;
    });
    TStringList people;
    people.SetCapacity(static_cast<int>(cards.size()));
    // The entries only point at the cards, which the employee list owns.
    for (TPracownik* card : cards)
        people.AddObject(card->FullName(), card);
    return people;
}

// Each call rebuilds the view, so one UserMay call can rebuild it up to four times.
bool TPracownicyLista::HasRightHolder(UserRight right)
{
    View3().Rebuild();
    for (const TNotatnikStrClass* card : View3())
        if (static_cast<const TPracownik*>(card)->User.HasRight(right))
            return true;
    return false;
}

// While the users function is off View3 holds all own employees, so the answer means users only
// while it is on; UserMay returns before asking otherwise.
bool TPracownicyLista::HasUsers()
{
    View3().Rebuild();
    return View3().Count() > 0;
}

PasswordCheck TPracownicyLista::CheckUserPassword(TPracownik& employee, std::string_view password)
{
    const PasswordCheck result = employee.User.CheckPassword(password);
    // Only this outcome has replaced the stored check value; without the mark the new hash could
    // be lost and the old value read again next time.
    if (result == PasswordCheck::kAcceptedAndUpgraded)
        MarkItemChanged(&employee);
    return result;
}

// Example: if somebody holds kUsers and kSettings but nobody kCompanies, all three are open to
// every logged-in employee. Other rights, such as editing documents, are never opened this way.
bool UserMay(UserRight right, const TUserSession& session, TPracownicyLista& employees)
{
    if (!session.UsersOn())
        return true;
    const TPracownik* employee = session.LoggedInEmployee();
    // While nobody holds one of the rights that manage users, settings and
    // companies, those rights stay open so that nobody is locked out: to the
    // logged-in user, or to anybody while the company has no user at all.
    // With users but nobody logged in they stay closed.
    if ((right == UserRight::kUsers || right == UserRight::kSettings || right == UserRight::kCompanies) &&
        (!employees.HasRightHolder(UserRight::kUsers) || !employees.HasRightHolder(UserRight::kCompanies) ||
         !employees.HasRightHolder(UserRight::kSettings)))
        return employee != nullptr || !employees.HasUsers();
    return employee && employee->User.HasRight(right);
}

}  // namespace orv::model
