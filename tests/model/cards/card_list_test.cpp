/*
 * Exercises a list of organizer cards together with its filtered views, its change log and its
 * storage by company. Adding or removing a card logs it and refreshes the main view, while an
 * edited filter takes effect at the next Rebuild. The log also keeps removed cards alive until
 * ClearChanges and tells Save which companies to write. The parameterised tests build their own
 * fixture and list; the others share the members of CardListTest, and the store tests fill the
 * organizer store before they load.
 */
#include "model/cards/card_list.h"

#include "../../util/test_bytes.h"
#include "card_test_support.h"
#include "model/search/card_criteria.h"
#include "platform/win1250.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv::model;
using namespace orv::model::test;
using namespace orv::util;
using namespace orv::literals;
using orv::test::Bytes;

namespace {

using Strings = std::vector<std::string>;

// The fixture is declared before the list because the list is built on the fixture's services.
// Members are destroyed in reverse order, so the services also outlive the list.
class CardListTest : public ::testing::Test {
protected:
    CardServicesFixture fixture;
    TestCardList list{fixture.Services()};
};

TEST_F(CardListTest, ViewsShowTheOwnersCardsWhateverTheLetterCase)
{
    list.Add("ABC", "a1");
    list.Add("XYZ", "x1");
    list.Add("abc", "a2");

    EXPECT_EQ(Titles(list.MainView()), (Strings{"a1", "x1", "a2"}));
    // The list's own SetOwner refreshes the main view at once, so no Rebuild stands between it and
    // the check. Before it, with no owner set, the view shows the cards of all companies.
    list.SetOwner("ABC", false);
    EXPECT_EQ(Titles(list.MainView()), (Strings{"a1", "a2"}));

    TNotatnikFiltr& view = list.View2();
    view.SetOwner("xyz");
    view.Rebuild();
    EXPECT_EQ(Titles(view), Strings{"x1"});
}

TEST_F(CardListTest, CategoryFilterWantsAnyOfTheChosenCategories)
{
    list.Add("A", "both", "Dom\tPilne");
    list.Add("A", "home", "Dom");
    list.Add("A", "none");
    TNotatnikFiltr& view = list.View2();
    // One shared category is enough and letter case does not count: "pilne" matches the card with
    // "Dom" and "Pilne", although no card has "Praca". A card without categories drops out as soon
    // as the filter names one.
    view.Filter().Kategorie = TStringList{"pilne", "Praca"};
    view.Rebuild();
    EXPECT_EQ(Titles(view), Strings{"both"});
}

// One combination of the users function, the filter and the login. FilterUsers matters only with
// ChosenPeople set; otherwise the logged-in employee decides which cards show.
struct PeopleCase {
    const char* Name;
    bool UsersFunction;
    bool ChosenPeople;  // the filter's UsersOn
    Strings FilterUsers;
    bool LoggedIn;
    Strings Expected;
};

class CardPeopleFilter : public ::testing::TestWithParam<PeopleCase> {};

// The same four cards are filtered in each case. The card that names nobody passes every time, and
// a card with several people passes when one of them matches. In ChosenPeopleEwa Jan is logged in,
// yet his own card is hidden: the chosen people replace the logged-in employee instead of adding
// to him.
TEST_P(CardPeopleFilter, PeopleOfTheCardsAgainstTheFilter)
{
    const PeopleCase& c = GetParam();
    CardServicesFixture fixture;
    TestCardList list{fixture.Services()};
    TPracownik jan;
    jan.SetFullName("Jan Nowak");
    fixture.Users.On = c.UsersFunction;
    // A null employee means nobody is logged in, and then the filter lets all cards through even
    // with the users function on.
    fixture.Users.Employee = c.LoggedIn ? &jan : nullptr;
    list.Add("A", "jan", "", "Jan Nowak");
    list.Add("A", "ewa", "", "Ewa Lis");
    list.Add("A", "both", "", "Ewa Lis\tJan Nowak");
    list.Add("A", "nobody");

    TNotatnikFiltr& view = list.View2();
    view.Filter().UsersOn = c.ChosenPeople;
    for (const std::string& user : c.FilterUsers)
        view.Filter().Users.Add(user);
    view.Rebuild();
    EXPECT_EQ(Titles(view), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CardPeopleFilter,
    ::testing::Values(PeopleCase{"UsersOff", false, false, {}, true, {"jan", "ewa", "both", "nobody"}},
                      PeopleCase{"ChosenPeopleAny", true, true, {}, true, {"jan", "ewa", "both", "nobody"}},
                      PeopleCase{"ChosenPeopleEwa", true, true, {"ewa lis"}, true, {"ewa", "both", "nobody"}},
                      PeopleCase{"LoggedInJan", true, false, {}, true, {"jan", "both", "nobody"}},
                      PeopleCase{"NobodyLoggedIn", true, false, {}, false, {"jan", "ewa", "both", "nobody"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CardListTest, SearchWordsLookAtCachedSearchTextsUntilTheCardChanges)
{
    TestCard* nowak = list.Add("Alfa", "Spotkanie z Nowakiem", "Pilne");
    list.Add("Beta", "Spotkanie", "Dom");
    TNotatnikFiltr& view = list.View2();
    // The match has to ignore case, since both words differ in case from the card's "Nowakiem" and
    // "Pilne". A word may also be just a part of a longer one.
    view.Filter().Slowa.SetText("nowak, PILNE");
    view.Rebuild();
    EXPECT_EQ(Titles(view), Strings{"Spotkanie z Nowakiem"});
    // Rebuild has left the searched texts on the card, title first and then the categories, so
    // later searches can reuse them.
    ASSERT_NE(nowak->SearchTexts(), nullptr);
    EXPECT_EQ(nowak->SearchTexts()->ToVector(), (Strings{"Spotkanie z Nowakiem", "Pilne"}));

    // The company is searched only with the all-companies option.
    view.Filter().Slowa.SetText("beta");
    view.Rebuild();
    EXPECT_TRUE(view.Empty());
    view.Filter().FirmaAll = true;
    // The cached texts were made without the company, and changing the option does not touch them.
    // Marking each card as changed drops its cache; the next Rebuild then makes new texts that
    // include "Beta".
    for (int i = 0; i < list.Count(); ++i)
        list.MarkItemChanged(list.GetItem(i));
    EXPECT_EQ(nowak->SearchTexts(), nullptr);
    view.Rebuild();
    EXPECT_EQ(Titles(view), Strings{"Spotkanie"});
}

TEST_F(CardListTest, NewCompanyCardsKeepTheirCompanyOutOfTheSearchTexts)
{
    TestCard* card = list.Add(kNewCompany, "t");
    TSzukaczNotatnik filter;
    filter.FirmaAll = true;
    // The order is title, company, categories, and empty categories still give an entry. The
    // strings are made anew at each call, so the flag set below works without marking the card as
    // changed.
    EXPECT_EQ(card->CreateSearchStrings(filter)->ToVector(), (Strings{"t", std::string(kNewCompany), ""}));
    card->IsNewCompany = true;
    EXPECT_EQ(card->CreateSearchStrings(filter)->ToVector(), (Strings{"t", ""}));
}

TEST_F(CardListTest, OnChangeFiresOnlyWhenTheContentsChange)
{
    list.Add("A", "a");
    int calls = 0;
    // The handler is set after the first card is in the view, so the two rebuilds find the same
    // contents and stay silent. Adding "b" refreshes this view without a Rebuild and gives call 1.
    // The category "X" empties the view and gives call 2, and the repeated Rebuild adds nothing.
    list.View2().SetOnChange([&calls](TNotatnikFiltr&) { ++calls; });
    list.View2().Rebuild();
    list.View2().Rebuild();
    EXPECT_EQ(calls, 0);
    list.Add("A", "b");
    EXPECT_EQ(calls, 1);
    list.View2().Filter().Kategorie.Add("X");
    list.View2().Rebuild();
    list.View2().Rebuild();
    EXPECT_EQ(calls, 2);
}

// Adding already counts as a change, so one Add and two marks give three messages to the companies
// and to the page. The log still lists the card once, and the card keeps the later of the two
// times.
TEST_F(CardListTest, ChangesLogEachCardOnceAndTellTheCompanyListAndThePage)
{
    TestCard* card = list.Add("Alfa", "a");
    list.MarkItemChanged(card, 45000.5);
    list.MarkItemChanged(card, 45001.25);
    EXPECT_EQ(list.Changes(), (std::vector<TNotatnikStrClass*>{card}));
    EXPECT_EQ(card->ChangedAt, 45001.25);
    EXPECT_EQ(fixture.Companies.Changed, (Strings{"Alfa", "Alfa", "Alfa"}));
    EXPECT_EQ(fixture.Page.ChangedCards.size(), 3u);
    list.ClearChanges();
    EXPECT_TRUE(list.Changes().empty());
    EXPECT_EQ(list.Count(), 1);
}

// Views hold pointers to cards, and View3 keeps the removed one until it is refreshed. The card
// therefore has to survive RemoveItem, which is also why its fields can be read here. ClearChanges
// takes it out of View3 and ends that guarantee, so the test does not touch "gone" afterwards.
TEST_F(CardListTest, RemovedCardStaysInTheChangesUntilClearedAndLeavesEveryView)
{
    TestCard* kept = list.Add("A", "kept");
    TestCard* gone = list.Add("A", "gone");
    list.View3().Rebuild();  // View3 is not refreshed with the others
    list.ClearChanges();

    list.RemoveItem(gone);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(Titles(list.MainView()), Strings{"kept"});
    EXPECT_EQ(list.Changes(), (std::vector<TNotatnikStrClass*>{gone}));
    EXPECT_EQ(gone->ArchiveDeletions, 1);
    EXPECT_EQ(list.View3().Count(), 2);

    list.ClearChanges();
    EXPECT_TRUE(list.Changes().empty());
    EXPECT_EQ(list.View3().Count(), 1);
    EXPECT_EQ(list.View3().GetItem(0), kept);
}

// A kind of list, whether the organizer page knows the list as its own, and whether a removed card
// should then reach the recycle bin.
struct BinCase {
    SectionCode Kind;
    bool PageList;
    bool ToBin;
};

class CardRecycleBin : public ::testing::TestWithParam<BinCase> {};

TEST_P(CardRecycleBin, RemovedCardsOfThePageGoToTheBinExceptSingleCardKindsAndOrders)
{
    const BinCase& c = GetParam();
    CardServicesFixture fixture;
    TestCardList list{fixture.Services(), c.Kind};
    // The fake page recognises its lists by address, so the list has to be registered before the
    // card is removed.
    if (c.PageList)
        fixture.Page.Lists.push_back(&list);
    TestCard* card = list.Add("Alfa", "Zadanie");
    list.RemoveItem(card);
    if (!c.ToBin) {
        EXPECT_TRUE(fixture.RecycleBin.Entries.empty());
        return;
    }
    ASSERT_EQ(fixture.RecycleBin.Entries.size(), 1u);
    EXPECT_EQ(fixture.RecycleBin.Entries[0].Kind, c.Kind);
    EXPECT_EQ(fixture.RecycleBin.Entries[0].Caption, "Alfa — Zadanie"_w);
    // The removed card can still be read, because the change log has not been cleared.
    EXPECT_EQ(fixture.RecycleBin.Entries[0].Text, card->GetAsString());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CardRecycleBin,
    ::testing::Values(BinCase{SectionCode::kTask, true, true}, BinCase{SectionCode::kEmployee, true, true},
                      BinCase{SectionCode::kDescription, true, false}, BinCase{SectionCode::kMyEntries, true, false},
                      BinCase{SectionCode::kWorkOrders, true, false}, BinCase{SectionCode::kTask, false, false}),
    [](const ::testing::TestParamInfo<BinCase>& info) {
        // Test names must be unique and may hold only letters, digits and underscores. kTask
        // occurs twice, so the suffix tells the two cases apart.
        return "Kind" + std::to_string(static_cast<int>(info.param.Kind)) +
               (info.param.PageList ? "_OnThePage" : "_NotOnThePage");
    });

TEST_F(CardListTest, CaptionWithCompanyLeavesTheOwnCompanyOut)
{
    // The fake page's current company is "Moja firma". The comparison ignores letter case, so only
    // the title is left.
    EXPECT_EQ(list.Add("moja FIRMA", "t")->CaptionWithCompany(), "t");
    EXPECT_EQ(list.Add("Beta", "t")->CaptionWithCompany(), "Beta — t"_w);
}

TEST_F(CardListTest, CreateItemTakesANewKeyAndAnOwnerButIsNotAdded)
{
    list.SetOwner("Alfa", false);
    // With true the company comes from the owner of the main view, with false from the page's
    // current company. In both cases the caller owns the card and the list stays empty.
    std::unique_ptr<TNotatnikStrClass> fromView = list.CreateItem(true);
    EXPECT_EQ(fromView->Firma(), "Alfa");
    EXPECT_FALSE(fromView->IsNewCompany);
    ASSERT_EQ(fromView->Key.size(), 5u);
    // The loop variable is unsigned because key characters reach 131; as a signed char, those
    // above 127 would be negative and fail the lower bound.
    for (unsigned char c : fromView->Key)
        EXPECT_TRUE(c >= 32 && c <= 131) << int(c);
    EXPECT_EQ(fromView->Services(), fixture.Services());

    fixture.Page.Company = std::string(kNewCompany);
    std::unique_ptr<TNotatnikStrClass> fromPage = list.CreateItem(false);
    EXPECT_EQ(fromPage->Firma(), kNewCompany);
    // Taking the placeholder company from the page also sets the card's new-company flag, which an
    // ordinary company such as "Alfa" leaves unset.
    EXPECT_TRUE(fromPage->IsNewCompany);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(CardListTest, NewKeyIsFreeInTheWholeListNotOnlyInTheMainView)
{
    list.ScriptedKeys = {"AAAAA"};
    list.Add("Alfa", "a");
    list.SetOwner("Beta", false);
    ASSERT_TRUE(list.MainView().Empty());

    // The first key drawn belongs to a card that the owner "Beta" hides from the main view. NewKey
    // has to reject it and draw again; a check of the visible cards alone would return "AAAAA" and
    // give two cards one key.
    list.ScriptedKeys = {"AAAAA", "BBBBB"};
    EXPECT_EQ(list.NewKey(), "BBBBB");
}

TEST_F(CardListTest, FindByKeySearchesTheMainViewExactly)
{
    list.ScriptedKeys = {"Ab12x", "Zz999"};
    TestCard* alfa = list.Add("Alfa", "a");
    list.Add("Beta", "b");
    list.SetOwner("Alfa", false);
    EXPECT_EQ(list.FindByKey("Ab12x"), alfa);
    // Keys are case-sensitive, unlike company names, categories and people. The lookup of "Zz999"
    // fails for another reason: its card belongs to Beta and is not in the main view.
    EXPECT_EQ(list.FindByKey("AB12X"), nullptr);
    EXPECT_EQ(list.FindByKey("Zz999"), nullptr);
}

TEST_F(CardListTest, FirstForOwnerCreatesOneKeylessCardAndPutsTheOwnerBack)
{
    list.Add("Alfa", "a");
    list.SetOwner("Alfa", false);

    EXPECT_EQ(list.FirstForOwner(false, "Beta"), nullptr);
    EXPECT_EQ(list.Count(), 1);

    // With true a missing card is created and added to the list, but without a key. The main view
    // must be back on "Alfa" afterwards, whatever the lookup did with the owner.
    TNotatnikStrClass* created = list.FirstForOwner(true, "Beta");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Firma(), "Beta");
    EXPECT_TRUE(created->Key.empty());
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.MainView().Owner(), "Alfa");
    EXPECT_EQ(Titles(list.MainView()), Strings{"a"});

    // The second request finds the card made by the first, even with the company in lower case, so
    // the count stays at 2.
    EXPECT_EQ(list.FirstForOwner(true, "beta"), created);
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(CardListTest, SetOwnerRemembersAndRestores)
{
    list.Add("Alfa", "a");
    list.Add("Beta", "b");
    list.SetOwner("Alfa", false);
    // With true the previous owner is remembered first. An empty name together with true brings
    // the remembered owner back instead of showing all companies.
    list.SetOwner("Beta", true);
    EXPECT_EQ(list.SavedOwner(), "Alfa");
    EXPECT_EQ(Titles(list.MainView()), Strings{"b"});
    list.SetOwner("", true);
    EXPECT_EQ(list.MainView().Owner(), "Alfa");
    EXPECT_EQ(Titles(list.MainView()), Strings{"a"});
}

TEST_F(CardListTest, UserFilterRestrictsTheMainViewOnlyWithTheUsersFunction)
{
    TPracownik jan;
    jan.SetFullName("Jan Nowak");
    fixture.Users.Employee = &jan;
    list.Add("A", "mine", "", "Jan Nowak");
    list.Add("A", "theirs", "", "Ewa Lis");

    // While the users function is off this request leaves no trace: switching the function on and
    // refreshing still shows both cards. SetUserFilter has to be called again before the view
    // narrows to Jan's card.
    list.SetUserFilter(true);
    EXPECT_EQ(Titles(list.MainView()), (Strings{"mine", "theirs"}));

    fixture.Users.On = true;
    list.RefreshViews();
    EXPECT_EQ(Titles(list.MainView()), (Strings{"mine", "theirs"}));
    list.SetUserFilter(true);
    EXPECT_EQ(Titles(list.MainView()), Strings{"mine"});
    list.SetUserFilter(false);
    EXPECT_EQ(Titles(list.MainView()), (Strings{"mine", "theirs"}));
}

TEST_F(CardListTest, RenameOwnerMovesRemovesOrUnmarksCards)
{
    TestCard* a1 = list.Add("Alfa", "a1");
    TestCard* fresh = list.Add(kNewCompany, "n1");
    fresh->IsNewCompany = true;
    TestCard* a2 = list.Add("ALFA", "a2");
    list.Add("Beta", "b1");
    list.ClearChanges();

    // The old name matches in any letter case, so "Alfa" and "ALFA" both become "Gamma". The log
    // holds a2 before a1, which means the cards were handled from the end of the list to its
    // start.
    list.RenameOwner("alfa", "Gamma", true);
    EXPECT_EQ(a1->Firma(), "Gamma");
    EXPECT_EQ(a2->Firma(), "Gamma");
    EXPECT_EQ(list.Changes(), (std::vector<TNotatnikStrClass*>{a2, a1}));
    EXPECT_FALSE(list.HasItemForOwner("Alfa"));
    EXPECT_TRUE(list.HasItemForOwner("gamma"));

    list.ClearChanges();
    // This pair of markers renames nothing: it clears the flag of the new-company card, which
    // keeps its placeholder name and is logged as changed.
    list.RenameOwner(kMarker0, kMarker1, true);
    EXPECT_FALSE(fresh->IsNewCompany);
    EXPECT_EQ(fresh->Firma(), kNewCompany);
    EXPECT_EQ(list.Changes(), (std::vector<TNotatnikStrClass*>{fresh}));
    EXPECT_EQ(list.Count(), 4);

    // kMarker0 as the new name removes the company's cards. Both removed cards join the one
    // already logged, which makes three entries, and each has its archived texts deleted.
    list.RenameOwner("Gamma", kMarker0, true);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(Titles(list.MainView()), (Strings{"n1", "b1"}));
    EXPECT_EQ(a1->ArchiveDeletions, 1);
    EXPECT_EQ(list.Changes().size(), 3u);
}

TEST_F(CardListTest, RenameCategoryRenamesAndMergesAndLogsOnlyChangedCards)
{
    TestCard* both = list.Add("A", "both", "Stara\tNowa");
    TestCard* old = list.Add("A", "old", "Dom\tstara");
    TestCard* other = list.Add("A", "other", "Dom");
    list.ClearChanges();

    // "Stara" and "stara" are both replaced in place. Where the card already has "Nowa", the two
    // merge into one entry instead of leaving a duplicate. The result is true only if a card
    // changed, as the call with "Brak" shows.
    EXPECT_TRUE(list.RenameCategory(TStringList{"Stara"}, TStringList{"Nowa"}));
    EXPECT_EQ(both->Categories, "Nowa");
    EXPECT_EQ(old->Categories, "Dom\tNowa");
    EXPECT_EQ(other->Categories, "Dom");
    EXPECT_EQ(list.Changes(), (std::vector<TNotatnikStrClass*>{both, old}));
    EXPECT_FALSE(list.RenameCategory(TStringList{"Brak"}, TStringList{"Inna"}));
}

TEST_F(CardListTest, SearchStringsOfTheMainViewOrOfAllCards)
{
    list.Add("Alfa", "a", "K1");
    list.Add("Beta", "b");
    list.SetOwner("Alfa", false);
    TSzukaczNotatnik filter;
    TStringList strings{"start"};
    // The strings are appended, so "start" stays in front. With true only the cards in the main
    // view add theirs; with false all cards do, and a card without categories still adds an empty
    // entry.
    list.AddSearchStringsOfItems(strings, filter, true);
    EXPECT_EQ(strings.ToVector(), (Strings{"start", "a", "K1"}));
    strings.Clear();
    list.AddSearchStringsOfItems(strings, filter, false);
    EXPECT_EQ(strings.ToVector(), (Strings{"a", "K1", "b", ""}));
}

// ---- The organizer store ---------------------------------------------------------------

const std::string F = Bytes({0x95});
// Stands between the cards of one company's value, with none after the last card.
const std::string R = Bytes({0x96});

// Card texts as stored: Key, Title, Categories, People, ChangedAt.
std::string CardText(const std::string& key, const std::string& title, orv::DateTime changed = 0)
{
    // The three separators after the title enclose the empty categories and people. The field
    // order has to match TestCard::ExchangeFields.
    return key + F + title + F + F + F + DateTimeToPacked(changed);
}

// Fills the store with what Load must accept and what it must pass over. The list reads the value
// "153" of the known companies, so the text under "152" and the company Delta, which is not in
// Names, must not turn into cards. Gamma is a known company without a value.
class CardStoreTest : public CardListTest {
protected:
    void SetUp() override
    {
        fixture.Companies.Names = TStringList{"Alfa", "Beta", "Gamma"};
        fixture.Store().WriteString("Alfa", "153", CardText("k0001", "a1") + R + CardText("k0002", "a2", 45000.5));
        fixture.Store().WriteString("Beta", "153", CardText("k0003", "b1"));
        fixture.Store().WriteString("Beta", "152", "not a task");
        fixture.Store().WriteString("Delta", "153", CardText("k0009", "not a company"));
    }
};

TEST_F(CardStoreTest, LoadReadsEveryCompanyInCompanyOrder)
{
    list.Load();
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Card(0)->Firma(), "Alfa");
    EXPECT_EQ(list.Card(1)->ChangedAt, 45000.5);
    EXPECT_EQ(list.Card(2)->Firma(), "Beta");
    EXPECT_EQ(list.Card(2)->Title, "b1");
    EXPECT_EQ(list.Card(2)->Services(), fixture.Services());
    // Loaded cards do not count as changes, otherwise the next Save would write every company
    // again.
    EXPECT_TRUE(list.Changes().empty());
    EXPECT_TRUE(list.MainView().Empty());  // the caller refreshes the views
    list.RefreshViews();
    EXPECT_EQ(Titles(list.MainView()), (Strings{"a1", "a2", "b1"}));
}

TEST_F(CardStoreTest, SaveWritesOnlyCompaniesWithChangesByteForByte)
{
    list.Load();
    list.RefreshViews();
    list.Card(1)->Title = "a2 zmienione";
    list.MarkItemChanged(list.Card(1), 45100.25);
    // Written straight into the store, behind the list's back. If Save rewrote Beta, which has no
    // logged change, this text would be replaced by the loaded card.
    fixture.Store().WriteString("Beta", "153", "untouched");

    list.Save();
    EXPECT_EQ(fixture.Store().ReadString("Alfa", "153", ""),
              CardText("k0001", "a1") + R + CardText("k0002", "a2 zmienione", 45100.25));
    EXPECT_EQ(fixture.Store().ReadString("Beta", "153", ""), "untouched");
    EXPECT_FALSE(fixture.Store().ValueExists("Gamma", "153"));
    // Save does not clear the log; that remains the caller's step. It also leaves the main view on
    // the company it wrote.
    EXPECT_EQ(list.Changes().size(), 1u);
    EXPECT_EQ(list.MainView().Owner(), "Alfa");
}

TEST_F(CardStoreTest, RemovingTheLastCardOfACompanyWritesAnEmptyValue)
{
    list.Load();
    list.RefreshViews();
    list.RemoveItem(list.Card(2));
    list.Save();
    EXPECT_TRUE(fixture.Store().ValueExists("Beta", "153"));
    // The default "x" tells a stored empty value from a missing one. The old text has to be
    // overwritten, or the removed card would come back with the next Load.
    EXPECT_EQ(fixture.Store().ReadString("Beta", "153", "x"), "");

    list.ClearChanges();
    list.Load();
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(CardStoreTest, CardsAddedWhileUpdatesAreHeldAreSaved)
{
    list.Load();
    list.SetOwner("Alfa", false);
    // While updates are held, the new card does not reach the main view. Save still has to write
    // it, so it cannot rely on the view's contents as they stand.
    list.HoldUpdates = true;
    list.Add("Alfa", "a3");
    list.HoldUpdates = false;
    list.Save();
    list.Load();
    list.RefreshViews();
    EXPECT_EQ(Titles(list.MainView()), (Strings{"a1", "a2", "a3", "b1"}));
}

TEST_F(CardStoreTest, SaveAndLoadRoundTripsEveryCard)
{
    list.Load();
    list.RefreshViews();
    const std::string alfa = fixture.Store().ReadString("Alfa", "153", "");
    // Save writes only companies with logged changes, so each card is marked. Passing the card's
    // own time keeps ChangedAt as it was; a new time would alter the stored text and spoil the
    // comparison.
    for (int i = 0; i < list.Count(); ++i)
        list.MarkItemChanged(list.GetItem(i), list.GetItem(i)->ChangedAt);
    list.Save();
    EXPECT_EQ(fixture.Store().ReadString("Alfa", "153", ""), alfa);
    EXPECT_EQ(fixture.Store().ReadString("Beta", "153", ""), CardText("k0003", "b1"));
}

}  // namespace
