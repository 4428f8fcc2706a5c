/*
 * Exercises saved search criteria: a list with its current search, recent texts and optional
 * secondary criterion, then the criteria of cards, their exchange with an editor, and a register
 * that stores several lists as one text. SetSearchText looks for a criterion with the typed name,
 * otherwise takes the text as words, and the result appears in Current(). The order of calls
 * matters, since ChooseSecondary clears the last text and an unchanged text is not applied again.
 * Dates of use are mostly passed in as fixed values, so the expected order by last use does not
 * depend on the clock.
 */
#include "model/search/criteria.h"

#include "../../util/test_bytes.h"
#include "../cards/card_test_support.h"
#include "model/search/card_criteria.h"
#include "model/search/criteria_register.h"
#include "model/search/employee_criteria.h"
#include "platform/win1250.h"
#include "util/dates/date_time.h"
#include "util/records/packed_record.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace orv::model;
using namespace orv::util;
using namespace orv::literals;
using orv::DateTime;
using orv::test::Bytes;

namespace {

using Strings = std::vector<std::string>;

// Stored texts nest: F separates fields, R separates records, and X separates the items inside one
// field of the register.
const std::string F = Bytes({0x95});
const std::string R = Bytes({0x96});
const std::string X = Bytes({0x97});

const DateTime kMonday = EncodeDate(2024, 3, 4) + EncodeTime(10, 0, 0, 0);

// The list keeps the criterion, and the pointer serves for further edits. Tests go on using it
// after adding more criteria, so growing the list must not move the existing ones.
TSzukacz* AddNamed(TSzukaczeLista& list, const std::string& name, const std::string& words, DateTime data)
{
    TSzukacz* criterion = list.AddCriterion(data);
    criterion->Nazwa = name;
    criterion->Slowa.SetText(words);
    return criterion;
}

// ---- One list -----------------------------------------------------------------------

TEST(CriteriaList, TypingANameAppliesTheSavedCriterionAnyOtherTextIsWords)
{
    TSzukaczeLista list;
    TSzukacz* pilne = AddNamed(list, "Pilne", "termin", kMonday);

    // The name matches after trimming and without regard to case, yet LastText keeps the text
    // exactly as typed.
    list.SetSearchText("  pilne ");
    EXPECT_EQ(list.Current().Nazwa, "Pilne");
    EXPECT_EQ(list.Current().Slowa.Text(), "termin");
    EXPECT_EQ(list.LastText(), "  pilne ");

    list.SetSearchText(" faktura  ");
    EXPECT_EQ(list.Current().Nazwa, "");
    EXPECT_EQ(list.Current().Slowa.Text(), "faktura");

    // With a secondary criterion the words combine with it, unless blank.
    list.ChooseSecondary(pilne, kMonday + 1);
    EXPECT_EQ(pilne->Data, kMonday + 1);
    EXPECT_EQ(list.LastText(), "");
    // The typed words take the place of the secondary's own: Current has the name Pilne but the
    // words "faktura", not "termin".
    list.SetSearchText("faktura");
    EXPECT_EQ(list.Current().Nazwa, "Pilne");
    EXPECT_EQ(list.Current().Slowa.Text(), "faktura");
    // Blank text gives the blank criterion, without the name or words of the secondary chosen
    // above.
    list.SetSearchText("   ");
    EXPECT_TRUE(list.Current().IsEqual(list.Blank()));
}

TEST(CriteriaList, SameTextIsNotAppliedAgainUnlessReapplied)
{
    TSzukaczeLista list;
    TSzukacz* named = AddNamed(list, "Moje", "a", kMonday);
    list.SetSearchText("Moje");
    // Current holds a copy made when the text was applied, so this edit does not reach it. The
    // next SetSearchText sees the same text and leaves "a" in place; ReapplySearchText skips that
    // shortcut and picks up "b".
    named->Slowa.SetText("b");
    list.SetSearchText("Moje");
    EXPECT_EQ(list.Current().Slowa.Text(), "a");
    list.ReapplySearchText("Moje");
    EXPECT_EQ(list.Current().Slowa.Text(), "b");
}

TEST(CriteriaList, FindOtherWithNameSkipsTheExceptedAndTheAllPassing)
{
    orv::model::test::CardServicesFixture fixture;
    TSzukaczeListaNotatnik list{fixture.Services()};
    // The list creates its own class of criterion, which is what makes this downcast valid.
    auto* all = static_cast<TSzukaczNotatnik*>(AddNamed(list, "Wszystko", "", kMonday));
    all->All = true;
    TSzukacz* first = AddNamed(list, "Dom", "", kMonday);
    TSzukacz* second = AddNamed(list, " DOM ", "", kMonday);

    // Without an exception the first match in list order wins. Excepting it moves the search on to
    // " DOM ", because stored names are compared trimmed and without case.
    EXPECT_EQ(list.FindOtherWithName("dom", nullptr), first);
    EXPECT_EQ(list.FindOtherWithName("dom", first), second);
    EXPECT_EQ(list.FindOtherWithName("   ", nullptr), nullptr);
    // While users are off, a criterion with All set lets everything pass and is left out of the
    // lookup. Switching users on makes the same name findable without touching the list.
    EXPECT_EQ(list.FindOtherWithName("wszystko", nullptr), nullptr);
    fixture.Users.On = true;
    EXPECT_EQ(list.FindOtherWithName("wszystko", nullptr), all);
}

TEST(CriteriaList, CaptionsListNamedCriteriaAndRecentTextsNewestFirst)
{
    TSzukaczeLista list;
    TSzukacz* older = AddNamed(list, "Starsze", "", kMonday - 2);
    // This has the newest date of all but no name, so it gets no caption below.
    AddNamed(list, "", "bez nazwy", kMonday + 5);
    TSzukacz* newer = AddNamed(list, "Nowsze", "", kMonday);
    list.RememberSearch("  tekst  ", kMonday - 1);
    list.RememberSearch("Starsze", kMonday - 3);  // a criterion's name only touches it
    // Touching takes the date as given, even when it is earlier: here it goes back from kMonday -
    // 2 to kMonday - 3.
    EXPECT_EQ(older->Data, kMonday - 3);
    EXPECT_EQ(list.Recent().ToVector(), Strings{"tekst"});

    const TStringList captions = list.GetCaptions(true);
    // Ordered by date: Nowsze at kMonday, tekst one day earlier, Starsze three days earlier. The
    // attached object is the criterion, or null for a recent text, and this is how the two can be
    // told apart.
    EXPECT_EQ(captions.ToVector(), (Strings{"Nowsze", "tekst", "Starsze"}));
    EXPECT_EQ(captions.Objects(0), newer);
    EXPECT_EQ(captions.Objects(1), nullptr);
    EXPECT_EQ(list.GetCaptions(false).ToVector(), (Strings{"Nowsze", "Starsze"}));
}

TEST(CriteriaList, RecentTextsKeepFiftyAndMoveARepeatedTextToTheTop)
{
    TSzukaczeLista list;
    for (int i = 1; i <= 51; ++i)
        list.RememberSearch("tekst " + std::to_string(i), kMonday + i / 1000.0);
    // The 51st text pushes out the oldest, "tekst 1", which leaves 51 at index 0 and 2 at index
    // 49.
    ASSERT_EQ(list.Recent().Count(), TSzukaczeLista::kMaxRecent);
    EXPECT_EQ(list.Recent()[0], "tekst 51");
    EXPECT_EQ(list.Recent()[49], "tekst 2");

    // The text matches "tekst 30" without regard to case, so the old entry goes, the new spelling
    // takes the top and the count stays at 50.
    list.RememberSearch("TEKST 30", kMonday + 1);
    EXPECT_EQ(list.Recent().Count(), 50);
    EXPECT_EQ(list.Recent()[0], "TEKST 30");
    // The time of use is kept in the object slot of the string list as a DOS file date, so it has
    // to be compared in that form and not as a DateTime.
    EXPECT_EQ(list.Recent().IntObjects(0), static_cast<std::intptr_t>(DateToDosFileDate(kMonday + 1)));
    EXPECT_EQ(list.Recent().IndexOf("tekst 30"), 0);
    // Blank text is not remembered, so the top entry stays.
    list.RememberSearch("   ", kMonday);
    EXPECT_EQ(list.Recent()[0], "TEKST 30");
}

TEST(CriteriaList, CancelledEditRestoresCriteriaAndSecondaryChoice)
{
    TSzukaczeLista list;
    AddNamed(list, "A", "a", kMonday);
    list.ChooseSecondary(AddNamed(list, "B", "b", kMonday), kMonday);
    // The snapshot holds its own values rather than pointers to the live criteria: the deletion
    // and the rename that follow are both undone.
    const TSzukaczeListaSnapshot snapshot = list.TakeSnapshot();

    // Deleting the chosen criterion must also clear the choice, or Secondary() would point to a
    // criterion that is gone.
    list.DeleteCriterion(list.Secondary());
    EXPECT_EQ(list.Secondary(), nullptr);
    list.Criterion(0)->Nazwa = "zmienione";
    list.RestoreSnapshot(snapshot);
    // Criteria are fetched through the list again after the restore; do not rely on pointers
    // obtained before it.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Criterion(0)->Nazwa, "A");
    ASSERT_NE(list.Secondary(), nullptr);
    EXPECT_EQ(list.Secondary()->Nazwa, "B");
}

TEST(CriteriaList, AcceptedEditDropsRecentTextsThatNowNameACriterion)
{
    TSzukaczeLista list;
    // The texts are remembered before a criterion named Dom exists. Afterwards the same call would
    // only touch that criterion and leave nothing for AcceptEdit to drop.
    list.RememberSearch("dom", kMonday);
    list.RememberSearch("praca", kMonday);
    AddNamed(list, "Dom", "", kMonday);
    list.AcceptEdit();
    EXPECT_EQ(list.Recent().ToVector(), Strings{"praca"});
}

TEST(CriteriaList, ValidationWarnsOfMissingOrRepeatedNamesAndEmptyCriteria)
{
    TSzukaczeLista list;
    TSzukacz* dom = AddNamed(list, "Dom", "okno", kMonday);
    TSzukacz* repeated = AddNamed(list, "dom", "drzwi", kMonday);
    TSzukacz* empty = AddNamed(list, "Pusty", "", kMonday);
    TSzukacz* nameless = AddNamed(list, "", "", kMonday);
    // Both holders of a repeated name are warned. Each part of the message ends with a space, so
    // parts can simply be appended, as for the nameless empty criterion, which gets two.
    EXPECT_EQ(list.ValidationMessage(*dom), "Nazwa kryteriów powtarza się. "_w);
    EXPECT_EQ(list.ValidationMessage(*repeated), "Nazwa kryteriów powtarza się. "_w);
    EXPECT_EQ(list.ValidationMessage(*empty), "Nie sprecyzowano kryteriów. "_w);
    EXPECT_EQ(list.ValidationMessage(*nameless), "Nie podano nazwy kryteriów. Nie sprecyzowano kryteriów. "_w);
    // The message is worked out from the names as they are at the call, so renaming the other
    // criterion clears the warning on this one.
    repeated->Nazwa = "Okna";
    EXPECT_EQ(list.ValidationMessage(*dom), "");
}

TEST(CriteriaList, EqualityIgnoresTheDateOfLastUse)
{
    TSzukacz a;
    TSzukacz b;
    a.Nazwa = b.Nazwa = "X";
    // Only one side gets this date, so equality here shows that the date is left out of the
    // comparison.
    a.Data = kMonday;
    EXPECT_TRUE(a.IsEqual(b));
    b.Slowa.SetText("y");
    EXPECT_FALSE(a.IsEqual(b));
}

// ---- Criteria of organizer cards -------------------------------------------------------------

// An editor that keeps the values by control name.
class FakeEditor : public TCriteriaEditor {
public:
    // The std::less<> comparer lets the maps be searched with a string_view without building a
    // std::string first.
    std::map<std::string, std::string, std::less<>> Texts;
    std::map<std::string, bool, std::less<>> Checks;
    std::map<std::string, int, std::less<>> Indexes;
    std::map<std::string, TStringList, std::less<>> Lists;

    std::string Text(std::string_view c) const override { return Find(Texts, c, std::string()); }
    void SetText(std::string_view c, std::string_view t) override { Texts[std::string(c)] = std::string(t); }
    bool Checked(std::string_view c) const override { return Find(Checks, c, false); }
    void SetChecked(std::string_view c, bool v) override { Checks[std::string(c)] = v; }
    int ItemIndex(std::string_view c) const override { return Find(Indexes, c, -1); }
    void SetItemIndex(std::string_view c, int i) override { Indexes[std::string(c)] = i; }
    TStringList Values(std::string_view c) const override { return Find(Lists, c, TStringList()); }
    void SetValues(std::string_view c, const TStringList& v) override { Lists[std::string(c)] = v; }
    // Amounts and dates are not kept: reads give zero and writes are dropped, so this editor suits
    // only criteria without such controls.
    orv::Currency Amount(std::string_view) const override { return {}; }
    void SetAmount(std::string_view, orv::Currency) override {}
    DateTime Date(std::string_view) const override { return 0; }
    void SetDate(std::string_view, DateTime) override {}

private:
    // The third argument is the result for a control that was never set, and its type is the
    // return type: an empty text, false, or -1 for no selection. Using find instead of operator[]
    // keeps reads from adding entries, which a const map would not allow.
    template <class M, class V> static V Find(const M& map, std::string_view key, V empty)
    {
        const auto found = map.find(key);
        return found == map.end() ? empty : found->second;
    }
};

TEST(CardCriteria, StoredFieldsInOrderAndReadBackFromOlderTexts)
{
    TSzukaczPracownik criterion;
    criterion.Nazwa = "Zgoda";
    criterion.Slowa.SetText("kowal");
    criterion.Data = EncodeDate(2024, 3, 5);
    criterion.Kategorie = TStringList{"K1", "K2"};
    criterion.FolderyOn = false;
    criterion.FirmaAll = true;
    criterion.Users = TStringList{"Jan Nowak"};
    criterion.All = true;
    criterion.Zgoda = TriState::kYes;
    // A true flag is stored as one space and a false one as an empty field. The empty fields
    // between separators must be written too, or the later fields would shift. Categories share
    // one field, joined by tabs, and kYes is packed as 1.
    const std::string text = "Zgoda" + F + "kowal" + F + DateTimeToPacked(criterion.Data) + F + "K1\tK2" + F + F + F +
                             " " + F + F + "Jan Nowak" + F + " " + F + IntToPacked(1);
    EXPECT_EQ(criterion.GetAsString(), text);

    TSzukaczeListaPracownik list;
    list.SetAsString(text + R + "Stare" + F + "x");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.Criterion(0)->IsEqual(criterion));
    auto* old = static_cast<TSzukaczPracownik*>(list.Criterion(1));
    EXPECT_EQ(old->Nazwa, "Stare");
    // A field missing from an older text reads as false, not as the initial value of a new
    // criterion, which the editor test below sees as checked.
    EXPECT_FALSE(old->FolderyOn);
    EXPECT_EQ(old->Zgoda, TriState::kAny);
}

TEST(CardCriteria, EditorExchangeBothWays)
{
    TSzukaczPracownik criterion;
    criterion.Nazwa = "N";
    criterion.Slowa.SetText("w");
    criterion.Kategorie = TStringList{"K"};
    criterion.FirmaAll = true;
    criterion.UsersOn = true;
    criterion.Users = TStringList{"U"};
    criterion.Zgoda = TriState::kNo;
    FakeEditor editor;
    criterion.SyncWithForm(editor, SyncDirection::kToForm);
    EXPECT_EQ(editor.Texts["cbNazwa"], "N");
    // Choices travel as list positions: 1 in cbFirmy stands for FirmaAll, and 2 in cbZgoda for
    // kNo.
    EXPECT_EQ(editor.Indexes["cbFirmy"], 1);
    EXPECT_EQ(editor.Indexes["cbZgoda"], 2);
    EXPECT_TRUE(editor.Checks["cxFoldery"]);

    // Only four controls are changed. Categories, users and their switch stay as the first
    // exchange left them, so reading them into a fresh criterion checks both directions.
    editor.Texts["cbNazwa"] = "  Nowa  ";
    editor.Texts["cbSzukaj"] = " a, b ";
    editor.Indexes["cbFirmy"] = 0;
    // No selection reads as kAny, not as an error.
    editor.Indexes["cbZgoda"] = -1;
    TSzukaczPracownik read;
    read.SyncWithForm(editor, SyncDirection::kFromForm);
    EXPECT_EQ(read.Nazwa, "Nowa");
    // The search text is split at the comma and each word is trimmed.
    EXPECT_EQ(read.Slowa.Words().ToVector(), (Strings{"a", "b"}));
    EXPECT_EQ(read.Kategorie.ToVector(), Strings{"K"});
    EXPECT_FALSE(read.FirmaAll);
    EXPECT_TRUE(read.UsersOn);
    EXPECT_EQ(read.Users.ToVector(), Strings{"U"});
    EXPECT_EQ(read.Zgoda, TriState::kAny);
}

TEST(CardCriteria, DefaultsOfAnOrganizerListAndWhichOfThemTestEntries)
{
    orv::model::test::CardServicesFixture fixture;
    TSzukaczeListaPracownik list{fixture.Services()};
    // This gives ResetToDefaults a recent text to clear.
    list.RememberSearch("coś", kMonday);
    list.ResetToDefaults();
    EXPECT_TRUE(list.Recent().Empty());
    ASSERT_EQ(list.Count(), 3);
    Strings names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list.Criterion(i)->Nazwa);
    EXPECT_EQ(names, (Strings{"Wszystkie Firmy", "Wszyscy Użytkownicy"_w, "Wszystko"}));
    // With users off, the last two defaults restrict nothing and are hidden from the captions.
    // With users on they count as real criteria and all three are listed. The setting is asked for
    // at each call, so the list need not be made again.
    EXPECT_FALSE(list.Criterion(0)->MatchesAll());
    EXPECT_TRUE(list.Criterion(1)->MatchesAll());
    EXPECT_TRUE(list.Criterion(2)->MatchesAll());
    EXPECT_EQ(list.GetCaptions(false).ToVector(), Strings{"Wszystkie Firmy"});
    fixture.Users.On = true;
    EXPECT_FALSE(list.Criterion(2)->MatchesAll());
    EXPECT_EQ(list.GetCaptions(false).Count(), 3);

    TSzukaczeListaNotatnik documents{fixture.Services(), {.WithCompanies = true}};
    documents.ResetToDefaults();
    ASSERT_EQ(documents.Count(), 1);
    EXPECT_TRUE(static_cast<TSzukaczNotatnik*>(documents.Criterion(0))->FirmaAll);
}

TEST(CardCriteria, ControlsOfTheEditorByListAndUsersFunction)
{
    orv::model::test::CardServicesFixture fixture;
    TSzukaczeListaPracownik employees{fixture.Services()};
    EXPECT_EQ(employees.CreateControlList(), (Strings{"lbNazwa", "lbSzukaj", "lbKategorie", "lbFirmy", "lbZgoda"}));
    // The users setting is read when the controls are listed, so the same list object now offers
    // cxUzytkownicy, just before lbZgoda.
    fixture.Users.On = true;
    EXPECT_EQ(employees.CreateControlList(),
              (Strings{"lbNazwa", "lbSzukaj", "lbKategorie", "lbFirmy", "cxUzytkownicy", "lbZgoda"}));
    TSzukaczeListaBase goods{fixture.Services()};
    EXPECT_EQ(goods.CreateControlList(), (Strings{"lbNazwa", "lbSzukaj", "lbKategorie", "cxFoldery"}));
    EXPECT_EQ(goods.GetHelpContext(true), 1150);
    EXPECT_EQ(goods.GetHelpContext(false), 6500);
}

// ---- The register --------------------------------------------------------------------------

TEST(CriteriaRegister, StoredFormRoundTripsByteForByte)
{
    TSzukaczeListaLista criteria;
    TSzukaczeLista* employees = criteria.Register(std::make_unique<TSzukaczeListaPracownik>());
    TSzukacz* dom = AddNamed(*employees, "Dom", "okno", kMonday);
    employees->RememberSearch("nowak", kMonday);
    employees->RememberSearch("lis", kMonday + 1);
    // The secondary has to be chosen before the search text is set, because choosing it clears the
    // last text, and the stored form below expects both.
    employees->ChooseSecondary(dom, kMonday);
    employees->SetSearchText("kowal");

    // The dates form a field parallel to the texts, newest first, so a date belongs to the text at
    // the same position.
    const std::string dates = IntToPacked(static_cast<std::int32_t>(DateToDosFileDate(kMonday + 1))) + X +
                              IntToPacked(static_cast<std::int32_t>(DateToDosFileDate(kMonday)));
    // Each list takes six fields: kind, recent texts, their dates, criteria, secondary name and
    // last text. The kind 152 packs into digits 1 and 52, bytes 33 and 84. The criteria contain F
    // themselves, so they are stored escaped.
    const std::string text = IntToPacked(152) + F + "lis" + X + "nowak" + F + dates + F +
                             employees->GetAsEscapedString() + F + "Dom" + F + "kowal";
    EXPECT_EQ(criteria.SaveToText(), text);

    TSzukaczeListaLista loaded;
    // Loading fills lists that are already registered, so this must come before LoadFromText.
    TSzukaczeLista* list = loaded.Register(std::make_unique<TSzukaczeListaPracownik>());
    loaded.LoadFromText(text);
    EXPECT_EQ(loaded.SaveToText(), text);
    // The secondary is stored by name only and is found again among the loaded criteria.
    ASSERT_NE(list->Secondary(), nullptr);
    EXPECT_EQ(list->Secondary()->Nazwa, "Dom");
    EXPECT_EQ(list->Recent().IntObjects(1), static_cast<std::intptr_t>(DateToDosFileDate(kMonday)));
    // The search applied at exit is applied again: words with the secondary.
    EXPECT_EQ(list->Current().Nazwa, "Dom");
    EXPECT_EQ(list->Current().Slowa.Text(), "kowal");
}

TEST(CriteriaRegister, UnknownKindsAreSkippedAndUnnamedListsReset)
{
    TSzukaczeListaLista criteria;
    TSzukaczeLista* employees = criteria.Register(std::make_unique<TSzukaczeListaPracownik>());
    TSzukaczeLista* plain = criteria.Register(std::make_unique<TSzukaczeLista>());
    AddNamed(*plain, "Zostanie usunięte"_w, "", kMonday);
    EXPECT_EQ(criteria.FindByKind(SectionCode::kEmployee), employees);
    EXPECT_EQ(criteria.FindByKind(SectionCode::kTask), nullptr);

    TSzukaczeListaPracownik source;
    AddNamed(source, "Z pliku", "", kMonday);
    // The group for the unregistered kind 153 also has six fields, three of them empty. The reader
    // has to step over exactly that many to find 152 as the next kind.
    const std::string text = IntToPacked(153) + F + "x" + F + F + F + F + "y" + F + IntToPacked(152) + F + F + F +
                             source.GetAsEscapedString() + F + "Nieznane" + F + "Z pliku";
    criteria.LoadFromText(text);
    ASSERT_EQ(employees->Count(), 1);
    EXPECT_EQ(employees->Criterion(0)->Nazwa, "Z pliku");
    // No criterion is called Nieznane, so there is no secondary. The last text does name a
    // criterion, so it is applied as that criterion rather than as words.
    EXPECT_EQ(employees->Secondary(), nullptr);
    EXPECT_EQ(employees->Current().Nazwa, "Z pliku");
    // A registered list that the text does not mention is reset instead of keeping its contents,
    // and a plain list resets to no criteria.
    EXPECT_TRUE(plain->Empty());
}

TEST(CriteriaRegister, SettingsKeepTheRegisterUnderOstatnie)
{
    orv::model::test::SettingsDatabase database;
    TSzukaczeListaLista criteria;
    TSzukaczeLista* list = criteria.Register(std::make_unique<TSzukaczeListaPracownik>());
    list->RememberSearch("abc", kMonday);
    criteria.SaveToSettings(database.Settings());
    EXPECT_EQ(database.Settings().ReadString("ostatnie", "szukacze2", ""), criteria.SaveToText());
    // Clears the recent text, so that it can only come back from the settings.
    list->ResetToDefaults();
    criteria.LoadFromSettings(database.Settings());
    EXPECT_EQ(list->Recent().ToVector(), Strings{"abc"});
}

}  // namespace
