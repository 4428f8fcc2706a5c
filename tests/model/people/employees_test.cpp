/*
 * Checks employee records, the list that owns them, the pickers that turn a typed name into an
 * employee, and participants that carry such a picker. The first tests use a bare record and pin
 * name splitting, ordering, defaults and the exact stored bytes. The later ones fill a list built
 * on the fixture's services and keep raw pointers to its cards, so that a lookup can be checked
 * for returning the same card and not a copy. Lookups may add employees, stamp the time of use or
 * refresh a picker's name, so the order of the checks matters, and so do the counts taken after
 * them.
 */
#include "model/people/employees.h"

#include "../../common/param_names.h"
#include "../../util/test_bytes.h"
#include "../cards/card_test_support.h"
#include "model/people/participants.h"
#include "model/people/person_choice.h"
#include "model/search/employee_criteria.h"
#include "platform/win1250.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv::model;
using namespace orv::model::test;
using namespace orv::util;
using namespace orv::literals;
using orv::DateTime;
using orv::test::Bytes;

namespace {

using Strings = std::vector<std::string>;

// 0x95 separates the fields of one record. A record nested in a field uses 0x97 instead, and 0x96
// separates whole records in a list.
const std::string F = Bytes({0x95});
// Two no-break spaces in Windows-1250, the glue between the parts of a caption.
const std::string NBSP2 = Bytes({0xA0, 0xA0});

struct NameCase {
    const char* Text;
    const char* First;
    const char* Last;
};

class EmployeeFullName : public ::testing::TestWithParam<NameCase> {};

TEST_P(EmployeeFullName, SplitAtTheLastSpaceAfterCollapsingSpaces)
{
    TPracownik employee;
    // Spaces are collapsed before the split: "Jan  Maria   Kowalski" becomes "Jan Maria Kowalski",
    // and its last space leaves "Jan Maria" and "Kowalski". A single word has no space to split at
    // and goes to the surname whole.
    employee.SetFullName(GetParam().Text);
    EXPECT_EQ(employee.FirstName, GetParam().First);
    EXPECT_EQ(employee.LastName, GetParam().Last);
}

INSTANTIATE_TEST_SUITE_P(Cases, EmployeeFullName,
                         ::testing::Values(NameCase{"Jan  Maria   Kowalski", "Jan Maria", "Kowalski"},
                                           NameCase{"Kowalski", "", "Kowalski"},
                                           NameCase{" Jan Kowalski  ", "Jan", "Kowalski"}, NameCase{"", "", ""}),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                             // GoogleTest wants unique names made of letters, digits and
                             // underscores, so the raw text, with its spaces or empty, can't serve
                             // as a test name.
                             return orv::test::ParamName(info.param.Text);
                         });

TEST(Employee, CompareNamesBySurnameThenFirstName)
{
    // The surnames are equal when case is ignored, so the first names decide: "jan" comes after
    // "anna", giving 1.
    EXPECT_EQ(TPracownik::CompareNames("Jan Kowalski", "anna KOWALSKI"), 1);
    // Adamski before Nowak settles the order, although Zenon would come after Adam.
    EXPECT_EQ(TPracownik::CompareNames("Zenon Adamski", "Adam Nowak"), -1);
    EXPECT_EQ(TPracownik::CompareNames("Jan  Nowak", "jan nowak"), 0);
}

TEST(Employee, StoredRecordRoundTripsByteForByte)
{
    TPracownik employee;
    employee.Key = "k0001";
    employee.SetFullName("Anna Maria Nowak");
    employee.Position = "Księgowa"_w;
    employee.Description.SetText("<p>Opis</p>");
    employee.LastUsedAt = EncodeDate(2024, 3, 4) + EncodeTime(8, 30, 0, 0);
    employee.OwnFields = "own";
    employee.Categories = "K1\tK2";
    employee.Department = "Biuro";
    employee.Salutation = "Pani";
    employee.Address = "ul. Długa 1"_w;
    employee.Function = "Kierownik";
    employee.Consent = true;
    employee.Author.EmployeeKey = "k0002";
    employee.Author.Name = "Jan Lis";
    employee.Contacts = TStringList{"Telefon=123", "E-mail=a@b.pl"};
    employee.User.IsUser = true;
    // A new user holds all the rights, so the set is emptied first; otherwise the stored text
    // would list the other rights next to number 3.
    employee.User.Rights.reset().set(3);
    employee.ChangedAt = EncodeDate(2024, 3, 5);

    // The field order is the storage format, and moving one field would misread existing records.
    // An empty field stands just before the author and still needs its separator. The author is a
    // key, a TAB and a name; contacts are joined by TABs; the user's rights and check value are
    // parted by 0x97, which keeps them within one field of the outer record.
    const std::string text = "k0001" + F + "Anna Maria" + F + "Nowak" + F + "Księgowa"_w + F + "<p>Opis</p>" + F +
                             DateTimeToPacked(employee.LastUsedAt) + F + "own" + F + "K1\tK2" + F + "Biuro" + F +
                             "Pani" + F + "ul. Długa 1"_w + F + "Kierownik" + F + " " + F + F + "k0002\tJan Lis" + F +
                             "Telefon=123\tE-mail=a@b.pl" + F + IntToPacked(3) + Bytes({0x97}) + " " + F +
                             DateTimeToPacked(employee.ChangedAt);
    EXPECT_EQ(employee.GetAsString(), text);

    TPracownicyLista list;
    // Both records carry the key k0001, and reading keeps both instead of merging them.
    list.SetAsString(text + Bytes({0x96}) + text);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(1)->GetAsString(), text);
    EXPECT_EQ(list.GetItem(1)->FullName(), "Anna Maria Nowak");
    // The stored number 3 comes back as kGoods, while kUsers, number 0, stays off.
    EXPECT_TRUE(list.GetItem(1)->User.HasRight(UserRight::kGoods));
    EXPECT_FALSE(list.GetItem(1)->User.HasRight(UserRight::kUsers));
}

TEST(Employee, ANewEmployeeIsNoUserAndHasEveryRight)
{
    TPracownik employee;
    EXPECT_FALSE(employee.User.IsUser);
    // The full set of rights isn't written while the employee is no user: the whole nested record
    // is empty.
    EXPECT_EQ(employee.User.GetAsString(), "");
    EXPECT_TRUE(employee.Photo.AlwaysArchived());
    EXPECT_EQ(employee.Author.Firma, "Moja firma");
    // The marker as second company means there is none, so the author is looked up in "Moja firma"
    // alone.
    EXPECT_EQ(employee.Author.AltFirma, kMarker0);
    EXPECT_TRUE(employee.Author.OwnCompanyView);
}

TEST(Employee, CaptionAndSearchTexts)
{
    TPracownik employee;
    employee.SetFullName("Jan Nowak");
    employee.Position = "Szef";
    // The blank contact in the middle shows a difference: the caption skips it, the search texts
    // keep it.
    employee.Contacts = TStringList{"Telefon=123", " ", "E-mail=j@n.pl"};
    employee.Description.SetText("<b>Lubi</b> kawę"_w);
    employee.Department = "Dział A"_w;
    EXPECT_EQ(employee.GetCaption(),
              "Nowak" + NBSP2 + "Jan" + NBSP2 + "Szef" + NBSP2 + "Telefon=123" + NBSP2 + "E-mail=j@n.pl");
    CardImageList images = CardImageList::kOrganizer;
    EXPECT_EQ(employee.GetImageIndex(images), 2);
    EXPECT_EQ(images, CardImageList::kOrganizer);

    TSzukaczPracownik filter;
    const Strings texts = employee.CreateSearchStrings(filter)->ToVector();
    // Empty fields keep their places as empty strings. The description loses its HTML tags, and
    // each contact's "=" becomes a TAB, so "Telefon=123" turns into "Telefon\t123".
    EXPECT_EQ(texts, (Strings{employee.GetCaption(), "", "", "Dział A"_w, "", "", "", "Lubi kawę"_w, "Telefon\t123",
                              " ", "E-mail\tj@n.pl"}));
}

class EmployeeListTest : public ::testing::Test {
protected:
    // Declared before the list because members are built in this order and destroyed in reverse:
    // the list takes its services from the fixture, which therefore has to outlive it.
    CardServicesFixture fixture;
    TPracownicyLista employees{fixture.Services()};

    // Puts the list where code that is handed no list can reach it, such as the participant's
    // caption in the last test.
    void SetUp() override { fixture.Page.Employees = &employees; }

    // Fills the card before handing it over. The list then owns it, and the returned pointer is
    // only for looking at and changing the card while it stays in the list.
    TPracownik* Add(const std::string& firma, const std::string& name, DateTime lastUsed = 0)
    {
        std::unique_ptr<TNotatnikStrClass> card = employees.CreateItem(false);
        auto* employee = static_cast<TPracownik*>(card.get());
        employee->SetFirma(firma);
        employee->SetFullName(name);
        employee->LastUsedAt = lastUsed;
        employees.AddItem(std::move(card));
        return employee;
    }
};

TEST_F(EmployeeListTest, ChoosingAKnownNameTouchesTheEmployeeAndKeepsItsChangeTime)
{
    TPracownik* jan = Add("Alfa", "Jan Nowak", 45000);
    jan->ChangedAt = 44000;
    // Adding the card may itself count as a change; clearing here means that whatever is listed
    // later came from the lookup.
    employees.ClearChanges();
    employees.SetOwner("Beta", false);

    // Case, outer spaces and repeated spaces don't matter for the name, nor case for the company.
    // The view shows "Beta", so the match in "Alfa" has to be found outside it, and the view must
    // still show "Beta" afterwards.
    EXPECT_EQ(employees.FindOrCreate(" jan   NOWAK ", "alfa", kMarker0), jan);
    EXPECT_GT(jan->LastUsedAt, 45000);
    EXPECT_EQ(jan->ChangedAt, 44000);
    // The new time of use has to be saved, so the card is listed as changed although ChangedAt
    // stays at 44000.
    EXPECT_EQ(employees.Changes(), (std::vector<TNotatnikStrClass*>{jan}));
    EXPECT_EQ(employees.Count(), 1);
    EXPECT_EQ(employees.MainView().Owner(), "Beta");
}

TEST_F(EmployeeListTest, AnUnknownNameMakesOneEmployeeAuthoredByTheCurrentUser)
{
    // This person isn't in the list yet, so one call to FindOrCreate ends up adding two employees.
    fixture.Users.Person = "Anna Admin";
    TPracownik* ewa = employees.FindOrCreate("Ewa Lis", "Alfa", kMarker0);
    ASSERT_NE(ewa, nullptr);
    EXPECT_EQ(ewa->Firma(), "Alfa");
    EXPECT_EQ(ewa->Key.size(), 5u);
    EXPECT_EQ(ewa->Author.Name, "Anna Admin");
    // The current user was not an employee yet: the author lookup made one.
    ASSERT_EQ(employees.Count(), 2);
    EXPECT_EQ(employees.GetItem(1)->FullName(), "Anna Admin");
    EXPECT_EQ(employees.GetItem(1)->Firma(), "Moja firma");

    EXPECT_EQ(employees.FindOrCreate("Ewa Lis", "Alfa", kMarker0), ewa);
    // A name of spaces alone collapses to nothing: the result is null and no employee is made, so
    // the count stays at 2.
    EXPECT_EQ(employees.FindOrCreate("   ", "Alfa", kMarker0), nullptr);
    EXPECT_EQ(employees.Count(), 2);
}

TEST_F(EmployeeListTest, PickersSearchTheSecondCompanyOnlyWhenItIsNotTheMarker)
{
    TPracownik* jan = Add("Beta", "Jan Nowak");

    TWyborPracownika own;  // "Moja firma" only
    own.SetName("Jan Nowak");
    // Jan belongs to "Beta", which this picker doesn't search. FindEmployee then creates a
    // namesake, so even a lookup can make the list grow.
    EXPECT_NE(own.FindEmployee(&employees), jan);
    EXPECT_EQ(employees.Count(), 2);  // made in "Moja firma"

    // Naming the same company twice, compared without case, widens the second search: AltFirma
    // becomes empty, which stands for all companies, and Jan is found in "Beta".
    TWyborPracownika same("Alfa", "ALFA");
    EXPECT_EQ(same.AltFirma, "");  // all companies
    same.SetName("  Jan Nowak ");
    EXPECT_EQ(same.Name, "Jan Nowak");
    EXPECT_EQ(same.FindEmployee(&employees), jan);

    TWyborPracownika other("Alfa", "Beta");
    EXPECT_EQ(other.AltFirma, "Beta");
}

TEST_F(EmployeeListTest, PickerFollowsRenamesAndKeepsTheNameOfADeletedEmployee)
{
    TPracownik* jan = Add("Alfa", "Jan Nowak");
    TWyborPracownika choice("Alfa", std::string(kMarker0));
    choice.EmployeeKey = jan->Key;
    choice.Name = "Jan Nowak";
    jan->SetFullName("Jan Nowak-Lis");
    // The key finds the employee, and the current name is also written back into the picker, so
    // the text stored next carries the new name.
    EXPECT_EQ(choice.DisplayName(&employees), "Jan Nowak-Lis");
    EXPECT_EQ(choice.Name, "Jan Nowak-Lis");
    EXPECT_EQ(choice.GetAsString(), jan->Key + "\tJan Nowak-Lis");

    employees.RemoveItem(jan);
    // The key no longer leads to anyone, so the name remembered from the previous call is all that
    // is left to show.
    EXPECT_EQ(choice.DisplayName(&employees), "Jan Nowak-Lis");
    // Text without a TAB is taken as a bare name, and the key held before is cleared, not kept.
    choice.SetAsString("bez klucza");
    EXPECT_EQ(choice.EmployeeKey, "");
    EXPECT_EQ(choice.Name, "bez klucza");
}

TEST_F(EmployeeListTest, PeopleListMostRecentFirstEachPersonOnce)
{
    // The times 100, 300, 200 and 400 are out of order on purpose, so the expected lists can't
    // come from the order of adding.
    Add("Alfa", "Stary Pracownik", 100);
    Add("Alfa", "Nowy Pracownik", 300);
    Add("Beta", "Obcy Kontakt", 200);
    Add("Moja firma", "Własny Szef"_w, 400);
    employees.SetOwner("Beta", false);

    TWyborPracownika alfaOnly("Alfa", std::string(kMarker0));
    TStringList people;
    alfaOnly.ResolveInto(people, &employees);
    EXPECT_EQ(people.ToVector(), (Strings{"Nowy Pracownik", "Stary Pracownik"}));
    // Each name carries its employee as the attached object, which saves a caller a second lookup.
    EXPECT_EQ(static_cast<TPracownik*>(people.Objects(0))->LastUsedAt, 300);

    TWyborPracownika all("Alfa", "Alfa");  // then all companies
    // The same list is passed again without clearing it; the new result replaces the two old
    // names.
    all.ResolveInto(people, &employees);
    EXPECT_EQ(people.ToVector(), (Strings{"Własny Szef"_w, "Nowy Pracownik", "Obcy Kontakt", "Stary Pracownik"}));

    TWyborPracownika own;
    own.ResolveInto(people, &employees);
    EXPECT_EQ(people.ToVector(), Strings{"Własny Szef"_w});
    EXPECT_EQ(employees.MainView().Owner(), "Beta");
}

TEST_F(EmployeeListTest, FindByNamePartsInTheMainViewOrTheOwnCompanyUsers)
{
    TPracownik* first = Add("Moja firma", "Jan Nowak");
    TPracownik* second = Add("Moja firma", "jan nowak");
    employees.SetOwner("Moja firma", false);
    EXPECT_EQ(employees.FindByNameParts(" Jan", "NOWAK ", nullptr, false), first);
    // The third argument is the employee to continue after, so passing the first match yields the
    // next namesake.
    EXPECT_EQ(employees.FindByNameParts("Jan", "Nowak", first, false), second);
    // With the users function off, any employee of the own company qualifies. Once it is on, only
    // those marked as users do, and the search passes over the first Jan to the second.
    EXPECT_EQ(employees.FindByNameParts("Jan", "Nowak", nullptr, true), first);
    fixture.Users.On = true;
    EXPECT_EQ(employees.FindByNameParts("Jan", "Nowak", nullptr, true), nullptr);  // not users
    second->User.IsUser = true;
    EXPECT_EQ(employees.FindByNameParts("Jan", "Nowak", nullptr, true), second);
}

TEST_F(EmployeeListTest, EmployeeCriteriaTestConsentAndTheAuthorsPeople)
{
    TPracownik* author = Add("Moja firma", "Anna Admin");
    TPracownik* agreed = Add("Alfa", "Zgodny Klient");
    agreed->Consent = true;
    agreed->Author.EmployeeKey = author->Key;
    TPracownik* other = Add("Alfa", "Inny Klient");
    other->Author.Name = "Ktoś Inny"_w;

    auto& filter = static_cast<TSzukaczPracownik&>(employees.View2().Filter());
    filter.Zgoda = TriState::kYes;
    // Changing the filter doesn't touch the view's contents until the view is rebuilt.
    employees.View2().Rebuild();
    EXPECT_EQ(employees.View2().Count(), 1);
    EXPECT_EQ(employees.View2().GetItem(0), agreed);
    filter.Zgoda = TriState::kNo;
    employees.View2().Rebuild();
    EXPECT_EQ(employees.View2().Count(), 2);

    // With users on, a card passes for the logged-in employee it names.
    filter.Zgoda = TriState::kAny;
    fixture.Users.On = true;
    fixture.Users.Employee = author;
    // A new employee holds every right, kUsers included, and with that right her own card would
    // name her too. Taking the rights away leaves just the card that has her as its author.
    author->User.Rights.reset();
    employees.View2().Rebuild();
    ASSERT_EQ(employees.View2().Count(), 1);
    EXPECT_EQ(employees.View2().GetItem(0), agreed);
    // An own-company card also names a logged-in employee who may edit users.
    author->User.SetRight(UserRight::kUsers, true);
    const std::unique_ptr<TStringList> people = author->CreatePeopleList(filter);
    EXPECT_EQ(people->ToVector(), (Strings{"", "Anna Admin"}));
}

TEST_F(EmployeeListTest, NameWithCompanyAndHasItemForOwner)
{
    TPracownik* jan = Add("Alfa", "Jan Nowak");
    // The text shows the company's full name, "Firma Alfa", and not the stored "Alfa".
    EXPECT_EQ(jan->NameWithCompany(), "Jan Nowak - Firma Alfa");
    EXPECT_TRUE(employees.HasItemForOwner("ALFA"));
}

// ---- Participants ---------------------------------------------------------------------------

TEST_F(EmployeeListTest, ParticipantsStoreTheirCompanyBeforeThePerson)
{
    TPracownik* jan = Add("Moja firma", "Jan Nowak");
    TUczestnicyLista participants{fixture.Services()};
    std::unique_ptr<TNotatnikStrClass> card = participants.NewCard();
    auto* participant = static_cast<TUczestnik*>(card.get());
    EXPECT_EQ(participant->Person.Firma, " ");
    EXPECT_EQ(participant->Person.AltFirma, kMarker0);
    participant->Person.Firma = "Moja firma";
    participant->Person.EmployeeKey = jan->Key;
    // Deliberately not the employee's full name: the stored text keeps "Jan", while the caption
    // looks up the key and shows "Jan Nowak".
    participant->Person.Name = "Jan";
    participant->Role = "Prowadzący"_w;
    participants.AddItem(std::move(card));

    const std::string text = "Moja firma" + F + jan->Key + "\tJan" + F + "Prowadzący"_w;
    // Checked before the caption, since resolving a picker's name can overwrite the stored "Jan".
    EXPECT_EQ(participants.GetAsString(), text);
    EXPECT_EQ(participant->GetCaption(), "Moja firma" + NBSP2 + "Jan Nowak" + NBSP2 + "Prowadzący"_w);

    TUczestnicyLista read{fixture.Services()};
    // The second record has nothing before its TAB, so it names a person without a key, and its
    // role is empty.
    read.SetAsString(text + Bytes({0x96}) + "Beta" + F + "\tObcy" + F);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.GetItem(0)->Person.EmployeeKey, jan->Key);
    EXPECT_EQ(read.GetItem(0)->GetAsString(), text);
    TStringList names{"start"};
    // Names are appended after those already there. Only participants of the own company count, so
    // "Obcy" from "Beta" is left out.
    read.AddOwnCompanyNames(names);
    EXPECT_EQ(names.ToVector(), (Strings{"start", "Jan Nowak"}));
}

}  // namespace
