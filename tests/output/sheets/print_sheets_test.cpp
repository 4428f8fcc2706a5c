/*
 * Covers the lists of print sheets kept for each printout kind: how they are made on first use,
 * which sheet counts as current, their languages and their stored text. The top list holds one
 * entry per kind, and each entry holds its sheets. Asking for a kind's current sheet creates a
 * missing entry, while a plain lookup returns null. The tests build lists through these calls or
 * from stored text and compare the sheets or the text written back.
 */
#include "output/sheets/print_sheets.h"

#include "store/text_ini_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using orv::output::TArkusz;
using orv::output::TArkuszeDok;
using orv::output::TArkuszeDokLista;

namespace {

using Languages = std::vector<std::string>;

TEST(PrintSheets, FirstUseOfAKindMakesItsStandardSheetWithTheDefaultLanguages)
{
    const struct {
        const char* kind;
        Languages languages;
    } cases[] = {
        {"faktura", {"pl"}}, {"eksportowa", {"pl", "en"}}, {"mojafirma", {}}, {"utils", {}}, {"zeszyt", {"pl"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        TArkuszeDokLista lists;
        // A plain lookup must leave the list empty. If it added an entry, the count of 1 below
        // would no longer show that GetCurrentSheet made it.
        EXPECT_EQ(lists.FindOrAdd(c.kind, {}), nullptr);
        const TArkusz* sheet = lists.GetCurrentSheet(c.kind);
        ASSERT_EQ(lists.Count(), 1);
        ASSERT_EQ(lists.GetItem(0)->Sheets.Count(), 1);
        EXPECT_EQ(sheet, lists.GetItem(0)->Sheets.GetItem(0));
        EXPECT_EQ(sheet->FileName, c.kind);
        EXPECT_EQ(sheet->Name, "Standardowy");
        EXPECT_TRUE(sheet->Current);
        EXPECT_EQ(sheet->Languages, c.languages);
        EXPECT_EQ(sheet->GetFileName("/sz"), std::filesystem::path("/sz") / (std::string(c.kind) + ".xsl"));
        // Asking again finds the same entry.
        EXPECT_EQ(lists.GetCurrentSheet(c.kind), sheet);
        EXPECT_EQ(lists.Count(), 1);
    }
}

TEST(PrintSheets, StoredFormIsFourFieldsPerSheetNestedInTheKindRecord)
{
    TArkuszeDokLista lists;
    TArkusz* invoice = lists.GetCurrentSheet("faktura");
    (void)lists.GetCurrentSheet("eksportowa");
    TArkuszeDok* invoices = lists.FindOrAdd("faktura", {});
    TArkusz* own = invoices->Sheets.Append("faktura2", "Moja", {"en", "de"});
    // Choosing the new sheet clears the flag of the standard one, which is why the stored text has
    // 0 for the first sheet and 1 for the second.
    invoices->Sheets.SetCurrent(own);
    const std::string stored = lists.GetAsString();
    // Byte 95 follows the kind, 97 parts the fields, 98 the sheets and 96 the kinds, with a tab
    // between languages. The literals are split after many of the escapes because a hex escape
    // takes in each hex digit that follows: written in one piece, the f and a of faktura would
    // become part of the number.
    EXPECT_EQ(stored, "faktura\x95"
                      "faktura\x97Standardowy\x97"
                      "0\x97pl\x98"
                      "faktura2\x97Moja\x97"
                      "1\x97"
                      "en\tde\x96"
                      "eksportowa\x95"
                      "eksportowa\x97Standardowy\x97"
                      "1\x97pl\ten");
    EXPECT_FALSE(invoice->Current);

    TArkuszeDokLista loaded;
    loaded.SetAsString(stored);
    EXPECT_EQ(loaded.GetAsString(), stored);
    EXPECT_EQ(loaded.GetCurrentSheet("faktura")->FileName, "faktura2");
    EXPECT_EQ(loaded.GetCurrentSheet("faktura")->Languages, (Languages{"en", "de"}));
}

TEST(PrintSheets, RecordsFromBeforeLanguagesGetTheDefaultsAndTrueReadsAsCurrent)
{
    TArkuszeDokLista lists;
    // Three fields per sheet; "True" in any case counts as current.
    lists.SetAsString("eksportowa\x95"
                      "eksportowa\x97Standardowy\x97TRUE\x98"
                      "mojafirma\x97Logo\x97"
                      "0");
    const TArkuszeDok* entry = lists.FindOrAdd("eksportowa", {});
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->Sheets.Count(), 2);
    EXPECT_TRUE(entry->Sheets.GetItem(0)->Current);
    EXPECT_EQ(entry->Sheets.GetItem(0)->Languages, (Languages{"pl", "en"}));
    EXPECT_FALSE(entry->Sheets.GetItem(1)->Current);
    EXPECT_EQ(entry->Sheets.GetItem(1)->Languages, Languages{});
}

TEST(PrintSheets, TheLaterOfTwoCurrentSheetsCountsAndChoosingOneClearsTheOther)
{
    TArkuszeDokLista lists;
    TArkuszeDok* entry = lists.FindOrAdd("faktura", {.Create = true});
    TArkusz* first = entry->Sheets.GetItem(0);
    TArkusz* second = entry->Sheets.Append("faktura-b", "B", {"pl"});
    // Setting the flag directly does not clear it on the other sheet, so two sheets are now
    // current. SetCurrent is the call that leaves just one.
    second->Current = true;
    EXPECT_EQ(entry->Sheets.GetCurrent(), second);
    entry->Sheets.SetCurrent(first);
    EXPECT_TRUE(first->Current);
    EXPECT_FALSE(second->Current);
    EXPECT_EQ(lists.GetCurrentSheet("faktura"), first);
}

TEST(PrintSheets, AListWithNoCurrentSheetPrintsWithItsFirst)
{
    TArkuszeDokLista lists;
    lists.SetAsString("dowod\x95"
                      "dowod-a\x97"
                      "A\x97"
                      "0\x97pl\x98"
                      "dowod-b\x97"
                      "B\x97"
                      "0\x97pl");
    // Both flags are 0, so the order in the list decides.
    EXPECT_EQ(lists.GetCurrentSheet("dowod")->FileName, "dowod-a");
}

TEST(PrintSheets, KindsCompareExactlyAndTheLastEntryOfAKindIsFound)
{
    TArkuszeDokLista lists;
    // Two records of the same kind are both read in. The lookup takes the later one, so its sheet
    // b is found and not a.
    lists.SetAsString("faktura\x95"
                      "a\x97"
                      "A\x97"
                      "1\x97pl\x96"
                      "faktura\x95"
                      "b\x97"
                      "B\x97"
                      "1\x97pl");
    EXPECT_EQ(lists.GetCurrentSheet("faktura")->FileName, "b");
    EXPECT_EQ(lists.FindOrAdd("Faktura", {}), nullptr);
}

TEST(PrintSheets, ResettingMakesTheStandardSheetCurrentAddingItWhereMissing)
{
    TArkuszeDokLista lists;
    TArkuszeDok* invoices = lists.FindOrAdd("faktura", {.Create = true});
    invoices->Sheets.SetCurrent(invoices->Sheets.Append("moja", "Moja", {"pl"}));
    TArkuszeDok* orders = lists.FindOrAdd("zamowienie", {.Create = true});
    // With the standard sheet gone, the reset has to add one. It is appended after the existing
    // sheet, which stays at index 0 but loses its flag.
    orders->Sheets.Clear();
    orders->Sheets.Append("zam-wlasne", "Własne", {"pl"})->Current = true;
    // The standard sheet's file is found without regard to case.
    TArkuszeDok* notes = lists.FindOrAdd("dowod", {.Create = true});
    notes->Sheets.GetItem(0)->FileName = "DOWOD";
    notes->Sheets.SetCurrent(notes->Sheets.Append("inny", "Inny", {"pl"}));

    lists.ResetToStandardSheets();
    EXPECT_EQ(lists.GetCurrentSheet("faktura")->FileName, "faktura");
    // Still two sheets: the standard one was there already, so it became current without a second
    // being added.
    EXPECT_EQ(invoices->Sheets.Count(), 2);
    EXPECT_EQ(lists.GetCurrentSheet("zamowienie")->FileName, "zamowienie");
    EXPECT_EQ(lists.GetCurrentSheet("zamowienie")->Name, "Standardowy");
    EXPECT_EQ(orders->Sheets.Count(), 2);
    EXPECT_FALSE(orders->Sheets.GetItem(0)->Current);
    // The existing sheet keeps its own spelling. A case-sensitive search would have added a new
    // sheet named dowod and made that current.
    EXPECT_EQ(lists.GetCurrentSheet("dowod")->FileName, "DOWOD");
}

TEST(PrintSheets, AllLanguagesSortedWithoutDuplicates)
{
    TArkuszeDokLista lists;
    (void)lists.GetCurrentSheet("eksportowa");
    (void)lists.GetCurrentSheet("mojafirma");
    // The new entry holds pl from its standard sheet and all three languages from the second, so
    // pl and en occur several times across the lists, while mojafirma adds none.
    lists.FindOrAdd("faktura", {.Create = true})->Sheets.Append("f2", "F2", {"de", "en", "pl"});
    EXPECT_EQ(lists.GetAllLanguages(), (Languages{"de", "en", "pl"}));
}

TEST(PrintSheets, ListsAreKeptInTheCommonStore)
{
    orv::store::TTextIniFile parametry({});
    TArkuszeDokLista lists;
    (void)lists.GetCurrentSheet("eksportowa");
    lists.Save(parametry);
    // The whole set of lists is stored as one value, the same text that GetAsString returns, so
    // loading needs nothing but this key.
    EXPECT_EQ(parametry.ReadString("inne", "arkusze", ""), lists.GetAsString());
    TArkuszeDokLista loaded;
    loaded.Load(parametry);
    EXPECT_EQ(loaded.GetAsString(), lists.GetAsString());
}

}  // namespace
