/*
 * Pins down how a company's category list is stored, searched, ticked and copied, and how one
 * entry's categories are drawn. The list tests fill a TKategorieLista, which owns its TKategoria
 * objects, and take it through text, settings and lookups. The entry tests put names into a
 * TUzyteKategorie, bind it to a list with SetCategories and read back bands, colours and marks.
 * Names match without regard to case, Polish letters included.
 */
#include "model/categories/categories.h"

#include "../../util/test_bytes.h"
#include "../model_test_support.h"
#include "platform/log.h"
#include "platform/win1250.h"
#include "util/dates/date_time.h"
#include "util/errors.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

using namespace orv::model;
using namespace orv::util;
using namespace orv::literals;
using orv::DateTime;
using orv::test::Bytes;

namespace {

// Stands between the fields of a stored record, as the byte below stands between records; neither
// is written at the end.
const std::string F = Bytes({0x95});
const std::string R = Bytes({0x96});

// The raw pointer is taken before the move, which leaves the unique_ptr empty. The list owns the
// object from then on, so the result is good only while the category stays in the list.
TKategoria* AddCategory(TKategorieLista& list, const std::string& name, int color, int shortcut = 0)
{
    auto category = std::make_unique<TKategoria>();
    category->Name = name;
    category->Color = static_cast<std::uint8_t>(color);
    category->Shortcut = shortcut;
    TKategoria* added = category.get();
    list.Add(std::move(category));
    return added;
}

std::vector<std::string> Names(const TStringList& list) { return list.ToVector(); }

std::vector<std::string> CategoryNames(const std::vector<TKategoria*>& categories)
{
    std::vector<std::string> names;
    for (const TKategoria* c : categories)
        names.push_back(c->Name);
    return names;
}

}  // namespace

// ---- The colour table ---------------------------------------------------------------

TEST(CategoryColors, TableRowsAsProgramColours)
{
    const auto& table = CategoryColorTable();
    EXPECT_EQ(table[0].Name, "");
    // Colours are held with red in the lowest byte, the reverse of the web notation: #A71D23 has
    // red A7, green 1D and blue 23 and becomes 0x231DA7.
    EXPECT_EQ(table[0].Frame, 0x99A8ACu);  // #ACA899
    EXPECT_EQ(table[1].Name, "Czerwony");
    EXPECT_EQ(table[1].Frame, 0x231DA7u);  // #A71D23
    EXPECT_EQ(table[1].Top, 0xB2B1F2u);
    EXPECT_EQ(table[1].Bottom, 0x7069E5u);
    EXPECT_EQ(table[17].Name, "Ciemnopomarańczowy"_w);
    EXPECT_TRUE(table[17].Dark);
    EXPECT_FALSE(table[19].Dark);  // "Ciemnożółty" takes black text
    EXPECT_EQ(table[25].Name, "Ciemnokasztanowy");
    EXPECT_EQ(table[26].Name, "");
    EXPECT_EQ(table[26].Bottom, 0xEAD3C0u);  // #C0D3EA
    EXPECT_EQ(table[19].Top, 0x00C4CAu);     // #CAC400
    // Addresses are compared, so the function must return a reference into the shared table. 99
    // and -1 fall back to row 0, while 26 still has a row of its own.
    EXPECT_EQ(&CategoryColorRowOf(99), &table[0]);
    EXPECT_EQ(&CategoryColorRowOf(-1), &table[0]);
    EXPECT_EQ(&CategoryColorRowOf(26), &table[26]);
}

// ---- The program's list ---------------------------------------------------------------

TEST(Categories, StoredFormIsByteExact)
{
    TKategorieLista list;
    TKategoria* urgent = AddCategory(list, "Pilne", 16, 3);
    urgent->LastUsed = EncodeDate(2024, 3, 5) + EncodeTime(13, 45, 9, 0);
    urgent->ClickCategory = true;
    urgent->Used = true;  // not stored
    TKategoria* yellow = AddCategory(list, "Żółta Kategoria"_w, 4);
    yellow->FirstUse = true;

    // 2024-03-05 13:45:09 packed "48#%" "-M)"; the date-time 0 is
    // 1899-12-30 00:00:00, "2" 0x83 ",>" and three spaces.
    const std::string expected = "Pilne" + F + "16" + F + "3" + F + "0" + F + "48#%-M)" + F + "1" + R +
                                 "Żółta Kategoria"_w + F + "4" + F + "0" + F + "1" + F + "2" + Bytes({0x83}) + ",>   " +
                                 F + "0";
    EXPECT_EQ(list.GetAsString(), expected);

    // Reading the expected text and writing it again must give the same bytes. The six fields are
    // name, colour, shortcut, first use, last use and click mark; Used has no place among them and
    // comes back false.
    TKategorieLista back;
    back.SetAsString(expected);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.GetItem(0)->Name, "Pilne");
    EXPECT_EQ(back.GetItem(0)->Color, 16);
    EXPECT_EQ(back.GetItem(0)->Shortcut, 3);
    EXPECT_FALSE(back.GetItem(0)->FirstUse);
    EXPECT_EQ(back.GetItem(0)->LastUsed, urgent->LastUsed);
    EXPECT_TRUE(back.GetItem(0)->ClickCategory);
    EXPECT_FALSE(back.GetItem(0)->Used);
    EXPECT_TRUE(back.GetItem(1)->FirstUse);
    EXPECT_EQ(back.GetItem(1)->LastUsed, 0);
    EXPECT_EQ(back.GetAsString(), expected);
}

// A damaged or older record still yields a category: a field that cannot be read takes its default
// and the others are kept.
TEST(Categories, LenientReading)
{
    struct Case {
        std::string text;
        int color;
        int shortcut;
        bool firstUse;
        bool click;
    };
    // Colour 25 is still accepted from text, but 26 and -1 turn into 0, although the table has a
    // row 26. A shortcut that is no number becomes 0. Flags take "true" in each of the three
    // spellings here, while "tak" and an empty field read as false.
    const std::vector<Case> cases = {
        {"a" + F + "25" + F + "12" + F + "true" + F + F + "TRUE", 25, 12, true, true},
        {"a" + F + "26" + F + "x" + F + "True" + F + F + "0", 0, 0, true, false},
        {"a" + F + "-1" + F + "" + F + "tak" + F + F + "", 0, 0, false, false},
        {"a" + F + " 7", 7, 0, false, false},  // an older record with fewer fields
        {"a", 0, 0, false, false},
    };
    for (const Case& c : cases) {
        TKategorieLista list;
        list.SetAsString(c.text);
        ASSERT_EQ(list.Count(), 1);
        const TKategoria* category = list.GetItem(0);
        EXPECT_EQ(category->Name, "a");
        EXPECT_EQ(category->Color, c.color) << c.text;
        EXPECT_EQ(category->Shortcut, c.shortcut) << c.text;
        EXPECT_EQ(category->FirstUse, c.firstUse) << c.text;
        EXPECT_EQ(category->ClickCategory, c.click) << c.text;
    }

    // A last use that does not decode reads as never, and the log names it.
    std::vector<std::string> logged;
    // The sink refers to the local vector, so the old one is put back before the first ASSERT,
    // which could leave the test early and let later log lines reach a destroyed object.
    const auto oldSink = orv::platform::SetLogSink([&](std::string_view line) { logged.emplace_back(line); });
    TKategorieLista list;
    list.SetAsString("a" + F + "1" + F + "0" + F + "0" + F + "4" + Bytes({0x10}) + "#%" + F + "0");
    orv::platform::SetLogSink(oldSink);
    ASSERT_EQ(list.Count(), 1);
    ASSERT_EQ(logged.size(), 1U);
    EXPECT_TRUE(logged[0].starts_with("reading the last use of the category \"a\": ")) << logged[0];
    EXPECT_GT(logged[0].size(), std::string_view("reading the last use of the category \"a\": ").size());
    // The failed field costs only itself: the category stays in the list with the colour from the
    // same record.
    EXPECT_EQ(list.GetItem(0)->LastUsed, 0);
    EXPECT_EQ(list.GetItem(0)->Color, 1);
}

// Settings without a stored list give the six defaults. Loading replaces what the list held, so
// "stale" must be gone.
TEST(Categories, NewCompanyGetsTheDefaults)
{
    test::SettingsDatabase db;
    TKategorieLista list;
    AddCategory(list, "stale", 3);
    list.LoadFromSettings(db.Settings());

    EXPECT_EQ(Names(list.GetNames()),
              (std::vector<std::string>{"Czerwona Kategoria", "Fioletowa Kategoria", "Niebieska Kategoria",
                                        "Pomarańczowa Kategoria"_w, "Zielona Kategoria", "Żółta Kategoria"_w}));
    // Runs parallel to the names above: index 2 is Niebieska Kategoria with colour 8, which is
    // also the default click category.
    const std::vector<int> colors = {1, 9, 8, 2, 5, 4};
    for (int i = 0; i < list.Count(); ++i) {
        const TKategoria* c = list.GetItem(i);
        EXPECT_EQ(c->Color, colors[static_cast<size_t>(i)]);
        EXPECT_TRUE(c->FirstUse);
        EXPECT_EQ(c->Shortcut, 0);
        EXPECT_EQ(c->LastUsed, 0);
        EXPECT_EQ(c->ClickCategory, i == 2);
    }
    EXPECT_EQ(list.GetClickCategory(), list.GetItem(2));

    // Written back and read again; a stored empty list stays empty.
    list.GetItem(0)->Name = "Pilne";
    list.SaveToSettings(db.Settings());
    EXPECT_EQ(db.Settings().ReadString("inne", "Kateg", ""), list.GetAsString());
    TKategorieLista again;
    again.LoadFromSettings(db.Settings());
    EXPECT_EQ(again.GetAsString(), list.GetAsString());
    // The key now exists with an empty value. A missing key would bring the defaults back; this
    // one must clear the six categories read before.
    db.Settings().WriteString("inne", "Kateg", "");
    again.LoadFromSettings(db.Settings());
    EXPECT_EQ(again.Count(), 0);
}

// Names and shortcuts may occur twice in the list, and a search returns the one added last. When
// that is deleted, the earlier one is found again. Whole names are compared, so "Inn" does not
// find "Inna".
TEST(Categories, FindByNameAndShortcutTakeTheLast)
{
    TKategorieLista list;
    TKategoria* first = AddCategory(list, "Żółta"_w, 4, 2);
    TKategoria* second = AddCategory(list, "ŻÓŁTA"_w, 5, 2);
    TKategoria* other = AddCategory(list, "Inna", 6, 0);
    EXPECT_EQ(list.FindByName("żółta"_w), second);
    EXPECT_EQ(list.FindByName("Inna"), other);
    EXPECT_EQ(list.FindByName("Inn"), nullptr);
    EXPECT_EQ(list.FindByShortcut(2), second);
    EXPECT_EQ(list.FindByShortcut(0), nullptr);  // no shortcut is never found
    EXPECT_EQ(list.FindByShortcut(3), nullptr);
    list.DeleteItem(second);
    EXPECT_EQ(list.FindByName("żółta"_w), first);
}

// SetClickCategory marks the category it is given and clears the others; nullptr clears them all.
// Writing the field directly, as at the end, skips that clearing.
TEST(Categories, ClickCategory)
{
    TKategorieLista list;
    TKategoria* a = AddCategory(list, "A", 1);
    TKategoria* b = AddCategory(list, "B", 2);
    EXPECT_EQ(list.GetClickCategory(), nullptr);
    list.SetClickCategory(b);
    EXPECT_EQ(list.GetClickCategory(), b);
    EXPECT_FALSE(a->ClickCategory);
    list.SetClickCategory(a);
    EXPECT_TRUE(a->ClickCategory);
    EXPECT_FALSE(b->ClickCategory);
    list.SetClickCategory(nullptr);
    EXPECT_EQ(list.GetClickCategory(), nullptr);

    // Two marked in stored data: the last one counts.
    a->ClickCategory = true;
    b->ClickCategory = true;
    EXPECT_EQ(list.GetClickCategory(), b);
}

// Ticking with a time sets Used, writes the time to LastUsed and UseOrder and ends FirstUse.
// GetUsedInOrder goes by the time of ticking: C, ticked a second before A, comes first although A
// leads the list.
TEST(Categories, TickingStampsAndOrders)
{
    TKategorieLista list;
    TKategoria* a = AddCategory(list, "A", 1);
    TKategoria* b = AddCategory(list, "B", 2);
    TKategoria* c = AddCategory(list, "C", 3);
    TKategoria* extra = AddCategory(list, "Spoza", 0);
    extra->Extra = true;
    a->FirstUse = true;

    const DateTime t1 = EncodeDate(2024, 3, 5) + EncodeTime(10, 0, 0, 0);
    const DateTime t2 = t1 + EncodeTime(0, 0, 1, 0);
    c->SetUsed(true, t1);
    a->SetUsed(true, t2);
    EXPECT_TRUE(a->Used);
    EXPECT_FALSE(a->FirstUse);
    EXPECT_EQ(a->LastUsed, t2);
    EXPECT_EQ(a->UseOrder, t2);
    EXPECT_EQ(CategoryNames(list.GetUsedInOrder()), (std::vector<std::string>{"C", "A"}));

    // Unticking keeps the stamps.
    c->SetUsed(false, t2);
    EXPECT_FALSE(c->Used);
    EXPECT_EQ(c->LastUsed, t1);
    EXPECT_EQ(CategoryNames(list.GetUsedInOrder()), (std::vector<std::string>{"A"}));

    // A ticked Extra category stays until it is unticked.
    extra->SetUsed(true, t2);
    // Only a category that is both Extra and unticked is removed. The first call leaves Spoza
    // alone; after ClearUsed the second one takes it out, and the three ordinary categories keep
    // their places.
    list.DeleteUnusedExtras();
    EXPECT_EQ(list.FindByName("Spoza"), extra);
    list.ClearUsed();
    EXPECT_TRUE(list.GetUsedInOrder().empty());
    list.DeleteUnusedExtras();
    EXPECT_EQ(list.FindByName("Spoza"), nullptr);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetItem(1), b);
}

// Assign replaces the contents with copies of its own, so the lists share no objects. Used, Extra
// and UseOrder are carried over too, though the stored text leaves them out.
TEST(Categories, AssignCopiesEverythingButTheEvents)
{
    TKategorieLista source;
    TKategoria* a = AddCategory(source, "A", 7, 4);
    a->Used = true;
    a->Extra = true;
    a->UseOrder = 12.5;
    a->ClickCategory = true;
    source.HelpContextAll = 7400;
    source.HelpContextClick = 1;
    source.HelpContextAdd = 7500;
    int changes = 0;
    // Set on the source so that the last check means something: without a handler here, the copy
    // would have none in either case.
    source.OnChange = [&changes] { ++changes; };

    TKategorieLista copy;
    AddCategory(copy, "old", 1);
    copy.Assign(source);
    ASSERT_EQ(copy.Count(), 1);
    const TKategoria* c = copy.GetItem(0);
    EXPECT_NE(c, a);
    EXPECT_EQ(c->Name, "A");
    EXPECT_EQ(c->Color, 7);
    EXPECT_EQ(c->Shortcut, 4);
    EXPECT_TRUE(c->Used);
    EXPECT_TRUE(c->Extra);
    EXPECT_EQ(c->UseOrder, 12.5);
    EXPECT_TRUE(c->ClickCategory);
    EXPECT_EQ(copy.HelpContextAll, 7400);
    EXPECT_EQ(copy.HelpContextClick, 1);
    EXPECT_EQ(copy.HelpContextAdd, 7500);
    EXPECT_FALSE(copy.OnChange);
}

// ---- One entry's categories --------------------------------------------------------------

TEST(UsedCategories, SplitWidthAndCategoryAt)
{
    struct Case {
        int names;
        int width;
        std::vector<std::pair<int, int>> bands;  // (start, width), left to right
    };
    // The figures follow one scheme: a name gets width / count whole pixels, counted from the
    // right edge, and the leftmost band takes the rest. Bands other than the rightmost give up one
    // pixel as a gap. For 4 names in 10 pixels the share is 2, so bands start at 8, 6 and 4 with
    // widths 2, 1 and 1, and the leftmost gets 4 - 1 = 3.
    const std::vector<Case> cases = {
        {0, 100, {}},
        {1, 100, {{0, 100}}},
        {2, 100, {{0, 49}, {50, 50}}},
        {3, 100, {{0, 33}, {34, 32}, {67, 33}}},
        {4, 10, {{0, 3}, {4, 1}, {6, 1}, {8, 2}}},
    };
    for (const Case& c : cases) {
        TUzyteKategorie used;
        for (int i = 0; i < c.names; ++i)
            used.Add("n" + std::to_string(i));
        const std::vector<CategoryBand> bands = used.SplitWidth(c.width);
        ASSERT_EQ(bands.size(), c.bands.size()) << c.names;
        for (size_t k = 0; k < bands.size(); ++k) {
            EXPECT_EQ(bands[k].Start, c.bands[k].first) << c.names << " band " << k;
            EXPECT_EQ(bands[k].Width, c.bands[k].second) << c.names << " band " << k;
            EXPECT_EQ(bands[k].NameIndex, c.names - 1 - static_cast<int>(k));  // the last name leftmost
        }
    }

    TUzyteKategorie used;
    TextToCategories(used, "A\tB\tC");
    // Three names in 100 pixels start at 0, 34 and 67. The gap pixel 33 counts for the band on its
    // left, and x = 100, one past the last pixel, still hits the rightmost name.
    const std::vector<std::pair<int, std::string>> hits = {{-1, ""},  {0, "C"},  {33, "C"},  {34, "B"},
                                                           {66, "B"}, {67, "A"}, {100, "A"}, {101, ""}};
    for (const auto& [x, name] : hits)
        EXPECT_EQ(used.CategoryAt(x, 100), name) << x;
}

TEST(UsedCategories, ColoursAndBackgroundLayout)
{
    TKategorieLista list;
    const std::vector<std::pair<std::string, int>> known = {{"A", 1}, {"B", 2}, {"C", 3},
                                                            {"D", 4}, {"E", 5}, {"Stal", 12}};
    for (const auto& [name, color] : known)
        AddCategory(list, name, color);

    TUzyteKategorie used;
    used.SetCategories(&list);
    EXPECT_EQ(used.LastNameColor(), std::nullopt);
    CategoryBackground none = used.BackgroundLayout(100, 40);
    EXPECT_EQ(none.MainRow, kNoKnownCategoryRow);
    EXPECT_FALSE(none.Dark);
    EXPECT_TRUE(none.Marks.empty());

    // The main category is the last known name; four marks fit into 100
    // pixels (100 - 12 * 5 < 51), collected from the end, the first one
    // collected leftmost.
    TextToCategories(used, "a\tB\tC\tD\tE\tStal\tNieznana");
    EXPECT_EQ(used.ColorOf("stal"), 12);
    EXPECT_EQ(used.ColorOf("Nieznana"), 0);
    // Looks at the last name alone, which the list does not know, and gives 0. BackgroundLayout
    // passes over unknown names and takes row 12 from Stal. With no names at all the result was
    // nullopt, not 0.
    EXPECT_EQ(used.LastNameColor(), 0);
    const CategoryBackground background = used.BackgroundLayout(100, 40);
    EXPECT_EQ(background.MainRow, 12);
    EXPECT_TRUE(background.Dark);
    std::vector<std::tuple<int, int, int>> marks;
    for (const CategoryMark& m : background.Marks)
        marks.emplace_back(m.Color, m.X, m.Y);
    // Marks stand 12 pixels apart, the rightmost at 100 - 14 = 86, and 15 above the bottom, 40 -
    // 15 = 25. With room for four, A, the earliest name, is left out.
    EXPECT_EQ(marks, (std::vector<std::tuple<int, int, int>>{{5, 50, 25}, {4, 62, 25}, {3, 74, 25}, {2, 86, 25}}));

    struct WidthCase {
        int width;
        size_t marks;
    };
    // A mark fits while width - 12 * marks is at least 51: 62 - 12 = 50 allows none, 63 - 12 = 51
    // one, 75 - 24 = 51 two. At 1000 pixels the limit is the five known names besides the main
    // one.
    for (const WidthCase& c : {WidthCase{62, 0}, WidthCase{63, 1}, WidthCase{75, 2}, WidthCase{1000, 5}})
        EXPECT_EQ(used.BackgroundLayout(c.width, 30).Marks.size(), c.marks) << c.width;

    // One category of an entry named twice makes no mark of itself.
    TextToCategories(used, "b\tB");
    EXPECT_EQ(used.BackgroundLayout(300, 30).Marks.size(), 0u);
    EXPECT_FALSE(used.BackgroundLayout(300, 30).Dark);
}

// Colour lookups need the list bound by SetCategories and throw without it. CategoryAt works from
// the names and the width alone, so it still answers.
TEST(UsedCategories, LookingUpWithoutAListIsAProgrammingError)
{
    TUzyteKategorie used;
    used.Add("A");
    EXPECT_THROW((void)used.ColorOf("A"), AssertionFailed);
    EXPECT_THROW((void)used.LastNameColor(), AssertionFailed);
    EXPECT_THROW((void)used.BackgroundLayout(100, 20), AssertionFailed);
    EXPECT_EQ(used.CategoryAt(5, 100), "A");
}

// ---- Free routines -----------------------------------------------------------------

TEST(CategoryNames, TextForm)
{
    // Names are joined with tabs. TextToCategories replaces what the list held, and an empty text
    // gives no names, not one empty name.
    TStringList names;
    EXPECT_EQ(CategoriesToText(names), "");
    names.Add("x");
    TextToCategories(names, "");
    EXPECT_EQ(names.Count(), 0);
    TextToCategories(names, "Pilne\tŻółta Kategoria"_w);
    EXPECT_EQ(Names(names), (std::vector<std::string>{"Pilne", "Żółta Kategoria"_w}));
    EXPECT_EQ(CategoriesToText(names), "Pilne\tŻółta Kategoria"_w);
}

TEST(CategoryNames, Rename)
{
    struct Case {
        const char* what;
        std::string names;
        TStringList oldNames;
        TStringList newNames;
        std::string expected;
        bool touched;
    };
    // Pairs are applied in order, oldNames[i] to newNames[i]: in the chain "A" becomes "B", which
    // the second pair turns into "C". In the merge the entry already has the new name, so "A" is
    // dropped and the entry's spelling "B" stays, not the "b" of the pair.
    const std::vector<Case> cases = {
        {"plain rename", "A\tB", {"a"}, {"X"}, "X\tB", true},
        {"chain", "A\tD", {"A", "B"}, {"B", "C"}, "C\tD", true},
        {"merge into a name the entry has", "A\tB\tC", {"A"}, {"b"}, "B\tC", true},
        {"not named", "A\tB", {"Z"}, {"Y"}, "A\tB", false},
        {"no pairs", "A", {}, {}, "A", false},
        {"Polish letters", "żółta"_w, {"ŻÓŁTA"_w}, {"Pilne"}, "Pilne", true},
    };
    for (const Case& c : cases) {
        TStringList names;
        names.SetCaseSensitive(true);  // the routine ignores case whatever the list says
        TextToCategories(names, c.names);
        EXPECT_EQ(RenameCategories(names, c.oldNames, c.newNames), c.touched) << c.what;
        EXPECT_EQ(CategoriesToText(names), c.expected) << c.what;
    }
}
