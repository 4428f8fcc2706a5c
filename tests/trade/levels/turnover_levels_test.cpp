/*
 * Tests two lists that are keyed by price level: one assigns levels to goods folders, the other
 * gives levels a turnover threshold. Folder levels are stored, looked up and averaged into one
 * percent. For thresholds, the list first learns the company and its turnover, then adds the value
 * of the document and picks the level that the sum reaches. A level picked by hand is passed in by
 * pointer, because the choice may clear it.
 */
#include "trade/levels/folder_levels.h"
#include "trade/levels/turnover_levels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::trade {
namespace {

using model::SectionCode;

Currency U(double value) { return Currency::FromDouble(value); }

// Levels "B" 5 % (factor 0.95), "" 0 % (the base level), "A" 2 %.
PriceLevelTable Levels()
{
    PriceLevelTable table;
    table.Percents = {U(5), U(0), U(2)};
    table.Names = util::TStringList{"B", "", "A"};
    return table;
}

// Indexes into the table above; they have to change together with the order of its levels.
constexpr int kB = 0;
constexpr int kBase = 1;
constexpr int kA = 2;

const TurnoverScope kInvoice{.PriceLevels = true, .Positions = true, .Kind = SectionCode::kSalesInvoice};

TEST(FolderLevels, StoredFormIsByteForByte)
{
    TFolderPoziomLista list;
    list.SetLevel("", MakePriceLevelKey("A", U(2)));
    list.SetLevel("Farby", MakePriceLevelKey("B", U(5)));
    // 0x96 parts the records and 0x95 parts a folder from its level key. The key has a 0x95 of its
    // own, written as 0x97 so that it isn't taken for the end of a field. The empty folder name
    // stands for the default level.
    const std::string stored = "\x95"
                               "A\x97\x22\x20\x96"
                               "Farby\x95"
                               "B\x97\x25\x20";
    EXPECT_EQ(list.GetAsString(), stored);

    TFolderPoziomLista read;
    read.SetAsString(stored);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.GetLevel("farby"), MakePriceLevelKey("B", U(5)));
    EXPECT_EQ(read.GetLevel(""), MakePriceLevelKey("A", U(2)));
    EXPECT_EQ(read.GetAsString(), stored);
}

TEST(FolderLevels, LastMatchingRecordWinsAndTakesTheNewLevel)
{
    TFolderPoziomLista list;
    // Reading keeps both records although the folder names differ only in case. Lookup and change
    // both use the last one, so setting "farby" adds no third record and leaves the first as it
    // was.
    list.SetAsString("Farby\x95"
                     "A\x97\x22\x20\x96"
                     "FARBY\x95"
                     "B\x97\x25\x20");
    EXPECT_EQ(list.GetLevel("Farby"), MakePriceLevelKey("B", U(5)));
    list.SetLevel("farby", MakePriceLevelKey("C", U(1)));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(0)->Key, MakePriceLevelKey("A", U(2)));
    EXPECT_EQ(list.Get(1)->Key, MakePriceLevelKey("C", U(1)));
    // A folder without a record gives an empty key, not the default level; falling back is left to
    // the caller.
    EXPECT_EQ(list.GetLevel("Kleje"), "");
    EXPECT_EQ(list.FoldersWithLevel(MakePriceLevelKey("A", U(2))).Count(), 1);
}

TEST(FolderLevels, TheLevelChoiceListsTheFoldersOfALevelSortedWithTheDefaultAsAllFolders)
{
    TFolderPoziomLista list;
    const std::string hurt = MakePriceLevelKey("Hurt", U(10));
    list.SetLevel("kleje", hurt);
    list.SetLevel("Farby", MakePriceLevelKey("B", U(5)));
    list.SetLevel("", hurt);
    list.SetLevel("Blachy", hurt);
    // "kleje" was set before "Blachy" but is listed after it. The default record has no folder
    // name, so it shows the text passed in, in last place.
    EXPECT_EQ(list.FoldersText(hurt, "Wszystkie"), "Blachy, kleje, Wszystkie");
    EXPECT_EQ(list.FoldersText(MakePriceLevelKey("B", U(5)), "Wszystkie"), "Farby");
    // The whole key has to match: "Hurt" with 5 % is another level than "Hurt" with 10 %.
    EXPECT_EQ(list.FoldersText(MakePriceLevelKey("Hurt", U(5)), "Wszystkie"), "");
}

TEST(FolderLevels, AverageCountsTheLevelsThatApply)
{
    TFolderPoziomLista list;
    list.SetLevel("", MakePriceLevelKey("", U(1)));
    list.SetLevel("Farby", MakePriceLevelKey("B", U(5)));
    list.SetLevel("Kleje", MakePriceLevelKey("A", U(2)));
    list.SetLevel("Usunięty", MakePriceLevelKey("C", U(7)));
    // A folder with an empty key must not count as 0 %: with it the last average below would be 15
    // / 5 = 3 instead of 15 / 4 = 3.75.
    list.SetLevel("Bez", "");
    const auto inTree = [](const std::string& folder) { return folder != "Usunięty"; };
    struct Case {
        const char* name;
        FolderLevelAverageOptions options;
        Currency expected;
    };
    // With "Usunięty" outside the tree the average is (1 + 5 + 2) / 3, rounded to 2.67. Without a
    // predicate, each folder that has a level counts.
    const std::vector<Case> cases = {
        {"folder levels off: the default alone", {.FolderLevels = false}, U(1)},
        {"folders outside the tree skipped", {.FolderLevels = true, .FolderExists = inTree}, U(2.67)},
        {"every folder in the tree", {.FolderLevels = true}, U(3.75)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.AverageLevelPercent(c.options), c.expected) << c.name;
    // An empty list has nothing to divide by and gives 0.
    EXPECT_EQ(TFolderPoziomLista().AverageLevelPercent({.FolderLevels = true}), Currency());
}

TEST(TurnoverLevels, StoredFormIsByteForByteAndSortedByThreshold)
{
    const PriceLevelTable table = Levels();
    TPoziomOdObrotowLista list;
    // The higher threshold is set first, so the expected text shows that the records are ordered
    // by threshold and not by insertion.
    list.SetThreshold(PriceLevelKeyAt(table, kB), U(5000));
    list.SetThreshold(PriceLevelKeyAt(table, kA), U(1000));
    const std::string stored = "A\x97\x22\x20\x95\x2A\x20\x20\x96"
                               "B\x97\x25\x20\x95\x52\x20\x20";
    EXPECT_EQ(list.GetAsString(), stored);

    TPoziomOdObrotowLista read;
    read.SetAsString(stored);
    EXPECT_EQ(read.Threshold(PriceLevelKeyAt(table, kA)), U(1000));
    EXPECT_EQ(read.Threshold(PriceLevelKeyAt(table, kB)), U(5000));
    EXPECT_EQ(read.Threshold(PriceLevelKeyAt(table, kBase)), Currency());
    EXPECT_EQ(read.GetAsString(), stored);
}

TEST(TurnoverLevels, ZeroThresholdDeletesTheRecord)
{
    TPoziomOdObrotowLista list;
    // Zero means "no threshold", the same value that is read for a level without a record. Setting
    // it therefore creates nothing for an unknown key and removes a known one.
    list.SetThreshold("X", Currency());
    EXPECT_EQ(list.Count(), 0);
    list.SetThreshold("X", U(10));
    list.SetThreshold("Y", U(20));
    list.SetThreshold("X", Currency());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0)->Key, "Y");
}

class TurnoverChoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.SetThreshold(PriceLevelKeyAt(table, kA), U(1000));
        list.SetThreshold(PriceLevelKeyAt(table, kB), U(5000));
        // The turnover has to be known before a level is chosen, so each test starts with a
        // company that has reached 800.
        ASSERT_TRUE(list.SetCompany("Kowalski", kInvoice, [](const std::string&) { return U(800); }));
    }
    TurnoverChoice Choose(Currency value, int chosen, bool markOnly = false)
    {
        return list.ChooseLevel({.Table = &table,
                                 .DocumentValue = value,
                                 .ChosenLevel = chosen,
                                 .ManualLevel = &manual,
                                 .MarkOnly = markOnly});
    }

    PriceLevelTable table = Levels();
    TPoziomOdObrotowLista list;
    // -1 means that no level was picked by hand. It is kept between calls, so the order of the
    // calls within a test matters.
    int manual = -1;
};

TEST_F(TurnoverChoiceTest, TurnoverAndTheDocumentReachALevel)
{
    struct Case {
        double value;
        int expected;
    };
    // 800 + 300 = 1100 reaches A; 800 + 4300 = 5100 reaches B; 800 + 100
    // reaches nothing: the base level.
    for (const Case c : {Case{300, kA}, Case{4300, kB}, Case{100, kBase}}) {
        TPoziomOdObrotowLista copy;
        copy.Assign(list);
        // Setting the same company again would return false, so this also shows that Assign copies
        // the thresholds without the company.
        ASSERT_TRUE(copy.SetCompany("Kowalski", kInvoice, [](const std::string&) { return U(800); }));
        const TurnoverChoice choice =
            copy.ChooseLevel({.Table = &table, .DocumentValue = U(c.value), .ChosenLevel = kB == c.expected ? kA : kB});
        EXPECT_EQ(choice.Apply, c.expected) << c.value;
        // When no threshold is reached the base level is applied, but nothing is marked, since no
        // turnover level was earned.
        EXPECT_EQ(choice.Marked, c.expected == kBase ? -1 : c.expected) << c.value;
    }
    const TurnoverChoice marked = Choose(U(300), kBase, true);
    EXPECT_EQ(marked.Marked, kA);
    // Marking alone reports the level reached, A for 1100, and asks for no change.
    EXPECT_EQ(marked.Apply, -1);
}

TEST_F(TurnoverChoiceTest, HandPickedLevelWinsUntilTheTurnoverReachesIt)
{
    manual = kBase;
    EXPECT_EQ(Choose(U(300), kBase).Apply, -1);  // A reached, the hand pick stays
    EXPECT_EQ(manual, kBase);
    // The pick is B; once turnover reaches B the pick is forgotten and the
    // turnover decides again.
    manual = kB;
    // The document stands on the base level while the pick is B, so B is applied again. At 5100
    // turnover reaches B as well: nothing needs changing, but the pick is cleared, and the last
    // call can go down to A.
    EXPECT_EQ(Choose(U(300), kBase).Apply, kB);
    EXPECT_EQ(manual, kB);
    EXPECT_EQ(Choose(U(4300), kB).Apply, -1);
    EXPECT_EQ(manual, -1);
    EXPECT_EQ(Choose(U(300), kB).Apply, kA);
}

TEST(TurnoverLevels, KindsWithoutTurnoverLevels)
{
    TPoziomOdObrotowLista list;
    // The list has a threshold, so only the kind in the scope can make it inactive.
    list.SetThreshold("A\x95 ", U(1000));
    for (SectionCode kind : {SectionCode::kOrder, SectionCode::kCorrection, SectionCode::kPurchase, SectionCode::kGoods,
                             SectionCode::kWaste}) {
        const TurnoverScope scope{.PriceLevels = true, .Positions = true, .Kind = kind};
        EXPECT_FALSE(list.IsActive(scope)) << static_cast<int>(kind);
        // An inactive scope refuses the company and leaves the turnover at 0, although the
        // callback offers 800.
        EXPECT_FALSE(list.SetCompany("Kowalski", scope, [](const std::string&) { return U(800); }));
        EXPECT_EQ(list.Turnover(), Currency());
    }
    EXPECT_TRUE(list.IsActive(kInvoice));
    EXPECT_FALSE(list.IsActive({.PriceLevels = false, .Positions = true}));
    EXPECT_FALSE(TPoziomOdObrotowLista().IsActive(kInvoice));
}

TEST(TurnoverLevels, CompanyTurnoverIsReadOncePerCompanyAndNeverBelowZero)
{
    TPoziomOdObrotowLista list;
    list.SetThreshold("A\x95 ", U(1000));
    int reads = 0;
    const auto turnover = [&reads](const std::string&) {
        ++reads;
        return U(-50);
    };
    EXPECT_TRUE(list.SetCompany("Kowalski", kInvoice, turnover));
    // The same company again returns false without calling the callback, which may be costly. A
    // negative turnover is kept as 0, so it can't take away from the value of the document.
    EXPECT_FALSE(list.SetCompany("Kowalski", kInvoice, turnover));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(list.Turnover(), Currency());
    // Clearing the company is a change and returns true, but there is nobody to read a turnover
    // for, so the count stays at 1.
    EXPECT_TRUE(list.SetCompany("", kInvoice, turnover));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(list.Company(), "");
}

}  // namespace
}  // namespace orv::trade
