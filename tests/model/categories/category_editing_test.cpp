/*
 * Exercises ticking categories for an entry and changing the list itself. CategoryTicks works in a
 * cycle: SetCategories binds a list, SetText gives the entry's names, MarkUsedInList ticks them
 * there, and TakeUsedFromList turns the ticks back into text. CategoryEdits renames, merges,
 * deletes and sorts, and records old and new names in pairs that RenameCategories can apply to
 * entries. Both work on a list owned elsewhere and share its Used flags.
 */
#include "model/categories/categories.h"
#include "model/categories/category_edits.h"
#include "model/categories/category_ticks.h"

#include "platform/win1250.h"
#include "util/dates/date_time.h"
#include "util/errors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace orv::model;
using namespace orv::util;
using namespace orv::literals;
using orv::DateTime;

namespace {

// Sets LastUsed directly and not through SetUsed, so FirstUse and UseOrder keep their defaults.
// The list owns the object behind the returned pointer.
TKategoria* Add(TKategorieLista& list, const std::string& name, int color = 1, int shortcut = 0, DateTime lastUsed = 0)
{
    auto category = std::make_unique<TKategoria>();
    category->Name = name;
    category->Color = static_cast<std::uint8_t>(color);
    category->Shortcut = shortcut;
    category->LastUsed = lastUsed;
    TKategoria* added = category.get();
    list.Add(std::move(category));
    return added;
}

std::vector<std::string> ListNames(const TKategorieLista& list) { return list.GetNames().ToVector(); }

// A fixed time is passed where stamps are checked, so they can be compared exactly. The unit is a
// day: + 0.1 is later the same day, + 1 the next.
const DateTime kMonday = EncodeDate(2024, 3, 11);

// ticks works on the list through a pointer, so list is declared first and thereby destroyed last.
class TicksTest : public ::testing::Test {
protected:
    TicksTest()
    {
        Add(list, "Czerwona", 1);
        Add(list, "Zielona", 5, 2);
        Add(list, "Niebieska", 8);
        ticks.SetCategories(&list);
    }

    TKategorieLista list;
    CategoryTicks ticks;
};

}  // namespace

// ---- Ticking an entry's categories ------------------------------------------------------

TEST_F(TicksTest, MarkedNamesComeBackInEntryOrderFollowedByNewTicksInTickOrder)
{
    ticks.SetText("Niebieska\tczerwona");
    ticks.MarkUsedInList(kMonday);
    EXPECT_TRUE(list.FindByName("Niebieska")->Used);
    EXPECT_TRUE(list.FindByName("Czerwona")->Used);
    EXPECT_FALSE(list.FindByName("Zielona")->Used);

    // Ticking a category directly does not reach ticks, so Changed is set by hand. The later time
    // puts Zielona behind the entry's own names.
    list.FindByName("Zielona")->SetUsed(true, kMonday + 0.1);
    ticks.Changed = true;
    EXPECT_TRUE(ticks.TakeUsedFromList());
    // The list's spelling replaces the entry's.
    EXPECT_EQ(ticks.GetText(), "Niebieska\tCzerwona\tZielona");
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_FALSE(list.GetItem(i)->Used) << i;
}

TEST_F(TicksTest, MarkingStampsTheEntrysCategoriesAndEndsTheirFirstUse)
{
    list.FindByName("Czerwona")->FirstUse = true;
    ticks.SetText("Czerwona");
    ticks.MarkUsedInList(kMonday);
    EXPECT_EQ(list.FindByName("Czerwona")->LastUsed, kMonday);
    EXPECT_FALSE(list.FindByName("Czerwona")->FirstUse);
    EXPECT_EQ(list.FindByName("Zielona")->LastUsed, 0);
}

TEST_F(TicksTest, NameOutsideTheListLivesOnlyWhileTicking)
{
    ticks.SetText("Spoza\tZielona");
    ticks.MarkUsedInList(kMonday);
    // MarkUsedInList adds a category for a name the list lacks, so that there is an object to
    // tick. It is flagged Extra.
    const TKategoria* extra = list.FindByName("Spoza");
    ASSERT_NE(extra, nullptr);
    EXPECT_TRUE(extra->Extra);
    EXPECT_EQ(extra->Color, kNoCategoryColor);
    EXPECT_EQ(extra->Shortcut, 0);

    // Taken back still ticked: the entry keeps the name, the list drops it.
    EXPECT_FALSE(ticks.TakeUsedFromList());
    // The call returned false because Changed was never set, yet the Extra is dropped all the
    // same.
    EXPECT_EQ(ticks.GetText(), "Spoza\tZielona");
    EXPECT_EQ(list.FindByName("Spoza"), nullptr);

    // Unticked: the entry loses it too.
    ticks.MarkUsedInList(kMonday);
    // Marking has added a new Spoza, so it is looked up again; extra pointed to the one already
    // removed.
    list.FindByName("Spoza")->SetUsed(false);
    ticks.Changed = true;
    EXPECT_TRUE(ticks.TakeUsedFromList());
    EXPECT_EQ(ticks.GetText(), "Zielona");
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(TicksTest, StaleTicksAreNotTakenAndResetClearsTheList)
{
    ticks.SetText("Zielona");
    ticks.MarkUsedInList(kMonday);
    ticks.SetText("Czerwona");  // another entry: the ticks are reset
    EXPECT_FALSE(list.FindByName("Zielona")->Used);
    list.FindByName("Niebieska")->SetUsed(true);
    // Changed alone is not enough: ticks are taken only after MarkUsedInList, and SetText has
    // ended that state. Otherwise Niebieska would slip into the new entry.
    ticks.Changed = true;
    EXPECT_FALSE(ticks.TakeUsedFromList());
    EXPECT_EQ(ticks.GetText(), "Czerwona");
}

TEST_F(TicksTest, ToggleTicksAndUnticksWithTheRenameBeforeTheToggle)
{
    TKategoria& green = *list.FindByName("Zielona");
    ticks.SetText("Czerwona");
    std::vector<std::string> renamed;
    const auto rename = [&](TKategoria& c) { renamed.push_back(c.Name); };
    // Toggle needs no marking by the caller and brings the text up to date itself. The callback
    // runs on ticking and on unticking alike, hence the two names recorded.
    EXPECT_TRUE(ticks.Toggle(green, rename, kMonday));
    EXPECT_EQ(ticks.GetText(), "Czerwona\tZielona");
    EXPECT_EQ(green.LastUsed, kMonday);
    EXPECT_TRUE(ticks.Toggle(green, rename, kMonday + 1));
    EXPECT_EQ(ticks.GetText(), "Czerwona");
    EXPECT_EQ(renamed, (std::vector<std::string>{"Zielona", "Zielona"}));
}

TEST(CategoryTicks, UnboundListIsAProgrammingError)
{
    CategoryTicks ticks;
    EXPECT_THROW(ticks.SetText("A"), AssertionFailed);
    EXPECT_THROW((void)ticks.GetText(), AssertionFailed);
    EXPECT_THROW(ticks.MarkUsedInList(), AssertionFailed);
}

// 7 and 20 have no common factor, so (day * 7) % 20 gives twenty different letters: day 1 becomes
// "h1", day 20 "a20". The Extra is used last but must not take one of the fifteen places.
TEST(RecentCategories, TheFifteenLastUsedWithoutExtrasByName)
{
    TKategorieLista list;
    // 20 categories used on days 1..20, named so that name order differs
    // from use order; one Extra used last.
    for (int day = 1; day <= 20; ++day)
        Add(list, std::string(1, static_cast<char>('a' + (day * 7) % 20)) + std::to_string(day), 1, 0, kMonday + day);
    Add(list, "Extra", 0, 0, kMonday + 30)->Extra = true;
    // Sorts the list itself by last use, oldest first, so positions noted before the call no
    // longer hold.
    const std::vector<TKategoria*> recent = RecentCategories(list);
    ASSERT_EQ(recent.size(), 15u);
    // Fifteen categories from day 6 on, none of them Extra, can only be days 6 to 20; the strict
    // name order below rules out repeats.
    for (const TKategoria* c : recent) {
        EXPECT_FALSE(c->Extra);
        EXPECT_GE(c->LastUsed, kMonday + 6) << c->Name;
    }
    for (size_t i = 1; i < recent.size(); ++i)
        EXPECT_LT(recent[i - 1]->Name, recent[i]->Name);
    // The list itself is now in the order of use.
    EXPECT_EQ(list.GetItem(0)->LastUsed, kMonday + 1);
}

TEST(ShortcutText, NoneAndNumbers)
{
    EXPECT_EQ(ShortcutText(0), "");
    EXPECT_EQ(ShortcutText(1), "CTRL+F1");
    EXPECT_EQ(ShortcutText(12), "CTRL+F12");
}

// ---- The all-categories window's changes -------------------------------------------------

namespace {

// edits is built on list, so list must be declared before it. a and b belong to the list and
// dangle once a merge or deletion frees them.
class EditsTest : public ::testing::Test {
protected:
    EditsTest() : edits(list)
    {
        a = Add(list, "Alfa", 3, 4);
        b = Add(list, "Beta", 7, 0);
        Add(list, "Gamma", 9, 1);
    }

    TKategorieLista list;
    CategoryEdits edits;
    TKategoria* a;
    TKategoria* b;
};

}  // namespace

TEST_F(EditsTest, RenameTrimsCapitalisesAndRecordsThePair)
{
    const struct {
        const char* text;
        CategoryEdits::RenameResult result;
        const char* name;
    } cases[] = {
        {"", CategoryEdits::RenameResult::kUnchanged, "Alfa"},
        {"  ALFA ", CategoryEdits::RenameResult::kUnchanged, "Alfa"},
        {"  ósma kategoria ", CategoryEdits::RenameResult::kRenamed, "Ósma kategoria"},
    };
    // Each row gets a fresh list and editor, or Modified and the recorded pairs would carry over.
    // Empty text, or text differing from the name only in outer blanks and case, counts as
    // unchanged.
    for (const auto& c : cases) {
        TKategorieLista l;
        CategoryEdits e(l);
        TKategoria* alfa = Add(l, "Alfa");
        EXPECT_EQ(e.Rename(*alfa, orv::platform::Utf8ToWin1250(c.text), {}), c.result) << c.text;
        EXPECT_EQ(alfa->Name, orv::platform::Utf8ToWin1250(c.name)) << c.text;
        const bool renamed = c.result == CategoryEdits::RenameResult::kRenamed;
        EXPECT_EQ(e.Modified, renamed) << c.text;
        EXPECT_EQ(e.OldNames.Count(), renamed ? 1 : 0) << c.text;
    }
    // Two renames leave two pairs, Alfa to Delta and Delta to Epsilon. Applied in this order they
    // take an old Alfa to Epsilon; reversed, it would stop at Delta.
    EXPECT_EQ(edits.Rename(*a, "Delta", {}), CategoryEdits::RenameResult::kRenamed);
    EXPECT_EQ(edits.Rename(*a, "Epsilon", {}), CategoryEdits::RenameResult::kRenamed);
    EXPECT_EQ(edits.OldNames.ToVector(), (std::vector<std::string>{"Alfa", "Delta"}));
    EXPECT_EQ(edits.NewNames.ToVector(), (std::vector<std::string>{"Delta", "Epsilon"}));
}

TEST_F(EditsTest, RenameToAnExistingNameMergesOnlyWhenConfirmed)
{
    std::vector<std::string> asked;
    // Builds a callback with a fixed answer that also records the question. yes is captured by
    // value because the returned lambda outlives the call.
    const auto answer = [&asked](bool yes) {
        return [&asked, yes](const TKategoria& existing, const TKategoria& current) {
            asked.push_back(MergeQuestion(existing.Name, current.Name));
            return yes;
        };
    };
    EXPECT_EQ(edits.Rename(*a, "beta", answer(false)), CategoryEdits::RenameResult::kRefused);
    EXPECT_EQ(ListNames(list), (std::vector<std::string>{"Alfa", "Beta", "Gamma"}));
    EXPECT_FALSE(edits.Modified);

    b->Used = true;  // the entry holds Beta
    // The renamed object a survives and b leaves the list, so b must not be used from here on. a
    // takes the spelling "Beta", not the typed "beta".
    EXPECT_EQ(edits.Rename(*a, "beta", answer(true)), CategoryEdits::RenameResult::kMerged);
    // One category named Beta with Alfa's colour and shortcut, ticked as Beta was.
    EXPECT_EQ(ListNames(list), (std::vector<std::string>{"Beta", "Gamma"}));
    EXPECT_EQ(a->Name, "Beta");
    EXPECT_EQ(a->Color, 3);
    EXPECT_EQ(a->Shortcut, 4);
    EXPECT_TRUE(a->Used);
    EXPECT_EQ(edits.OldNames.ToVector(), std::vector<std::string>{"Alfa"});
    EXPECT_EQ(edits.NewNames.ToVector(), std::vector<std::string>{"Beta"});
    EXPECT_EQ(asked, (std::vector<std::string>(2, "Kategoria „Beta” już istnieje. Czy chcesz połączyć kategorie "
                                                  "„Alfa” i „Beta”?"_w)));

    // The entries holding both names end up with Beta once.
    TStringList entry{"Beta", "Alfa"};
    EXPECT_TRUE(RenameCategories(entry, edits.OldNames, edits.NewNames));
    EXPECT_EQ(entry.ToVector(), std::vector<std::string>{"Beta"});
}

// Delete takes a position in the list. A ticked category has to stay until the ticks are taken
// back, so it only becomes Extra and gives up its colour and shortcut.
TEST_F(EditsTest, DeleteFreesAnUntickedCategoryAndKeepsATickedOneAsExtra)
{
    EXPECT_EQ(edits.Delete(1), CategoryEdits::DeleteResult::kFreed);
    EXPECT_EQ(ListNames(list), (std::vector<std::string>{"Alfa", "Gamma"}));
    a->Used = true;
    EXPECT_EQ(edits.Delete(0), CategoryEdits::DeleteResult::kMadeExtra);
    EXPECT_TRUE(a->Extra);
    EXPECT_EQ(a->Color, kNoCategoryColor);
    EXPECT_EQ(a->Shortcut, 0);
    EXPECT_TRUE(edits.Modified);
    // It leaves the list when the ticks are taken back.
    CategoryTicks ticks;
    ticks.SetCategories(&list);
    ticks.MarkUsedInList();  // an entry without names
    // Ticked after the marking, because ticks are taken only once MarkUsedInList has run.
    a->Used = true;
    ticks.Changed = true;
    EXPECT_TRUE(ticks.TakeUsedFromList());
    EXPECT_EQ(ticks.GetText(), "Alfa");
    EXPECT_EQ(ListNames(list), std::vector<std::string>{"Gamma"});
}

// The category being edited is left out of the search, so keeping its own shortcut is no conflict;
// 0 means none and has no holder.
TEST_F(EditsTest, ShortcutHolderIsAnotherCategory)
{
    EXPECT_EQ(edits.FindShortcutHolder(*b, 4), a);
    EXPECT_EQ(edits.FindShortcutHolder(*a, 4), nullptr);
    EXPECT_EQ(edits.FindShortcutHolder(*b, 0), nullptr);
}

TEST_F(EditsTest, SortByNameOrByShortcutWithTheNameBreakingTies)
{
    Add(list, "alef", 1, 0);
    // The second argument asks for descending order. Case is ignored, so alef comes before Alfa by
    // its "e". Descending also reverses ties: Beta and alef, both with shortcut 0, swap places.
    edits.Sort(CategorySortColumn::kName, true);
    EXPECT_EQ(ListNames(list), (std::vector<std::string>{"Gamma", "Beta", "Alfa", "alef"}));
    edits.Sort(CategorySortColumn::kShortcut, false);
    EXPECT_EQ(ListNames(list), (std::vector<std::string>{"alef", "Beta", "Gamma", "Alfa"}));
    edits.Sort(CategorySortColumn::kShortcut, true);
    EXPECT_EQ(ListNames(list), (std::vector<std::string>{"Alfa", "Gamma", "Beta", "alef"}));
}

// Gives the lowest colour from 1 up that no category has: with 1, 2, 4, 5, 8 and 9 taken that is
// 3. When none is free it returns 1, so colours may repeat.
TEST(FirstFreeCategoryColor, FirstUnusedColourOrOneWhenAllAreTaken)
{
    TKategorieLista list;
    EXPECT_EQ(FirstFreeCategoryColor(list), 1);
    list.SetDefaults();  // colours 1, 9, 8, 2, 5, 4
    EXPECT_EQ(FirstFreeCategoryColor(list), 3);
    for (int color = 1; color <= kLastCategoryColor; ++color)
        Add(list, "K" + std::to_string(color), color);
    EXPECT_EQ(FirstFreeCategoryColor(list), 1);
}

TEST(CategoryQuestions, Texts)
{
    EXPECT_EQ(DeleteQuestion("Pilne"), "Czy na pewno chcesz usunąć kategorię „Pilne”?"_w + "\x95" +
                                           "Usuwając tę kategorię usuniesz ją z głównej listy "
                                           "kategorii ale nie wpłynie to na poprzednio skategoryzowane elementy."_w);
    // The present holder of the shortcut comes first, the category that would receive it second.
    EXPECT_EQ(ShortcutQuestion("Pilne", "Nowa"),
              "Kategoria „Pilne” już używa tego skrótu klawiszowego. Czy na pewno chcesz przepisać go do kategorii "
              "„Nowa”?"_w);
}
