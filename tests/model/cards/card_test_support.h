/*
 * Stands in for the surroundings of a card list, so that lists run without a user interface.
 * CardServicesFixture owns the fakes and hands out one struct of plain pointers to them, so it has
 * to outlive the lists built on it. Tests set the fakes' public fields to decide what a list is
 * told, and read back the calls the fakes have recorded. TestCardList creates only TestCard
 * objects, which is what the unchecked casts to TestCard rely on.
 */
#pragma once

// Helpers of the card tests: fakes of what the main window and the
// organizer page give the card lists, a card kind of the tests' own and a
// company database with the organizer store.

#include "model/cards/card.h"
#include "model/cards/card_list.h"
#include "model/people/employees.h"
#include "model/services/card_services.h"
#include "model_test_support.h"
#include "store/sqlite_big_ini.h"
#include "util/records/packed_record.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace orv::model::test {

// On and Employee are independent, so a test can have an employee logged in while the users
// function is off. Employee is borrowed and may be null; its name is then empty.
class FakeUserSession : public TUserSession {
public:
    bool On = false;
    const TPracownik* Employee = nullptr;
    std::string Person;

    bool UsersOn() const override { return On; }
    const TPracownik* LoggedInEmployee() const override { return Employee; }
    std::string LoggedInEmployeeName() const override { return Employee ? Employee->FullName() : std::string(); }
    std::string PersonName() const override { return Person; }
};

class FakeOrganizerPage : public TOrganizerPage {
public:
    std::string Company = "Moja firma";
    std::vector<const TNotatnikStrList*> Lists;
    std::vector<const TNotatnikStrClass*> ChangedCards;
    TPracownicyLista* Employees = nullptr;

    std::string CurrentCompany() const override { return Company; }
    bool IsPageList(const TNotatnikStrList& list) const override
    {
        // Compares addresses, not contents. Lists starts empty, so a list belongs to the page only
        // after a test has added it.
        for (const TNotatnikStrList* l : Lists)
            if (l == &list)
                return true;
        return false;
    }
    // Keeps the address alone, once per call. The entries are good for counting, but must not be
    // followed once a card is gone.
    void CardChanged(const TNotatnikStrClass& card) override { ChangedCards.push_back(&card); }
    TPracownicyLista* EmployeeList() const override { return Employees; }
};

class FakeCompanyDirectory : public TCompanyDirectory {
public:
    util::TStringList Names;
    std::vector<std::string> Changed;

    util::TStringList CompanyNames() const override { return Names; }
    // Copies the name and keeps repeats, so a test can count the calls as well as see their order.
    void CompanyChanged(std::string_view name) override { Changed.emplace_back(name); }
    std::string CompanyDisplayName(std::string_view name) const override { return "Firma " + std::string(name); }
};

class FakeRecycleBin : public TRecycleBin {
public:
    struct Entry {
        SectionCode Kind;
        std::string Caption;
        std::string Text;
    };
    std::vector<Entry> Entries;

    void AddCard(SectionCode kind, const std::string& caption, const TNotatnikStrClass& card) override
    {
        // The text is taken at the moment of the call, so an entry does not depend on the card
        // living on.
        Entries.push_back({kind, caption, card.GetAsString()});
    }
};

// A card of the tests: a title and the people it names (TAB-joined; none
// when empty).  Stored: Key, Title, Categories, People, ChangedAt.
class TestCard : public TNotatnikStrClass {
public:
    std::string Title;
    std::string People;
    int ArchiveDeletions = 0;

    // The order of these calls is the stored field order. The store tests spell the same order out
    // by hand, so a change here has to be made there too.
    void ExchangeFields() override
    {
        FieldStr(Key);
        FieldStr(Title);
        FieldStr(Categories);
        FieldStr(People);
        FieldDateTime(ChangedAt);
    }
    std::string GetCaption() const override { return Title; }
    int GetImageIndex(CardImageList&) const override { return 7; }
    std::unique_ptr<util::TStringList> CreatePeopleList(const TSzukaczNotatnik&) const override
    {
        // Null, not an empty list, says that the card names nobody; the people filter lets such
        // cards through.
        if (People.empty())
            return nullptr;
        return std::make_unique<util::TStringList>(util::SplitToList(People, '\t'));
    }
    void DeleteArchivedTexts() override { ++ArchiveDeletions; }
};

// A list of test cards of a chosen kind, whose keys can be scripted.
class TestCardList : public TNotatnikStrList {
public:
    explicit TestCardList(const TCardServices* services, SectionCode kind = SectionCode::kTask)
        : TNotatnikStrList(services), kind_(kind)
    {}

    // Mutable because DrawKey is const and yet uses the keys up, one per draw.
    mutable std::deque<std::string> ScriptedKeys;

    std::unique_ptr<util::TStrObj> NewItem() const override { return std::make_unique<TestCard>(); }
    SectionCode GetKindCode() const override { return kind_; }
    TestCard* Card(int index) const { return static_cast<TestCard*>(GetItem(index)); }

    TestCard* Add(std::string_view firma, std::string_view title, std::string_view categories = {},
                  std::string_view people = {})
    {
        std::unique_ptr<TNotatnikStrClass> card = NewCard();
        // Taken before the card is moved into the list. The move hands over ownership but not the
        // object's place in memory, so the pointer stays good while the card lives.
        auto* test = static_cast<TestCard*>(card.get());
        // This can use up more than one scripted key, since a key already taken in the list is
        // drawn again.
        test->Key = NewKey();
        test->SetFirma(firma);
        test->Title = std::string(title);
        test->Categories = std::string(categories);
        test->People = std::string(people);
        // Comes last because adding refreshes views and reports the company, which need the fields
        // filled in.
        AddItem(std::move(card));
        return test;
    }

protected:
    std::string DrawKey() const override
    {
        // Once the script is used up, or if there never was one, keys come from the list's own
        // drawing.
        if (ScriptedKeys.empty())
            return TNotatnikStrList::DrawKey();
        std::string key = ScriptedKeys.front();
        ScriptedKeys.pop_front();
        return key;
    }

private:
    SectionCode kind_;
};

// The services of a company: fakes and the organizer store "notatnik" of a
// fresh company database.
class CardServicesFixture {
public:
    FakeUserSession Users;
    FakeOrganizerPage Page;
    FakeCompanyDirectory Companies;
    FakeRecycleBin RecycleBin;

    // The store opens on database_, which is already built because it is declared first. That
    // order of the members must stay.
    CardServicesFixture() : store_(std::make_unique<store::TSqliteBiggerIniFile>(database_.Database(), "notatnik"))
    {
        // These pointers lead into this object, so it must stay in place; the unique_ptr member
        // already rules out copying.
        services_ = {.Users = &Users,
                     .Page = &Page,
                     .Companies = &Companies,
                     .RecycleBin = &RecycleBin,
                     .OrganizerStore = store_.get()};
    }
    // Closes the store while its database still exists.
    ~CardServicesFixture() { store_.reset(); }

    const TCardServices* Services() const { return &services_; }
    store::TBiggerIniFile& Store() { return *store_; }

private:
    SettingsDatabase database_;
    std::unique_ptr<store::TSqliteBiggerIniFile> store_;
    TCardServices services_;
};

// The titles of a view's cards, in order.
inline std::vector<std::string> Titles(const TNotatnikFiltr& view)
{
    std::vector<std::string> titles;
    for (const TNotatnikStrClass* card : view)
        titles.push_back(static_cast<const TestCard*>(card)->Title);
    return titles;
}

}  // namespace orv::model::test
