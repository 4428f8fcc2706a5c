/*
 * Checks which language a printout gets and how its texts are looked up in slownik.lst. The
 * fixture joins a sheet list and a temporary dictionary folder under one PrintLanguage. The sheet
 * list decides the language of a kind, and that language picks the section of the dictionary. A
 * text without an entry comes back unchanged. A dictionary has to be written before the first
 * foreign lookup, because the file is read once and then kept.
 */
#include "output/language/print_language.h"

#include "output/sheets/print_sheets.h"
#include "output_test_support.h"
#include "platform/win1250.h"
#include "util/files/files.h"

#include <gtest/gtest.h>

using namespace orv::literals;
using orv::output::PrintLanguage;
using orv::output::TArkuszeDokLista;

namespace {

class PrintLanguageTest : public ::testing::Test {
protected:
    void WriteDictionary(const std::string& utf8)
    {
        // The tests write the dictionary in UTF-8 and it is stored in Windows-1250, so keys with
        // Polish letters match only texts in the same encoding, such as "gotówka"_w.
        orv::test::WriteTextFile(folder_.Path() / "slownik.lst", orv::platform::Utf8ToWin1250(utf8));
    }

    orv::test::TempDir folder_{"orv-language"};
    TArkuszeDokLista sheets_;
    // Declared last because it is built from the two members above.
    PrintLanguage language_{sheets_, folder_.Path()};
};

TEST_F(PrintLanguageTest, PolishAndNoLanguageKeepTheTextWithoutOpeningTheDictionary)
{
    // The [pl] entry is bait: a lookup that consulted the file for Polish would return "coś
    // innego".
    WriteDictionary("[pl]\r\nprzelew=coś innego\r\n");
    EXPECT_EQ(language_.TranslatePrintText("przelew", "pl"), "przelew");
    EXPECT_EQ(language_.TranslatePrintText("przelew", "PL"), "przelew");
    EXPECT_EQ(language_.TranslatePrintText("przelew", ""), "przelew");
    EXPECT_FALSE(language_.DictionaryOpen());
}

TEST_F(PrintLanguageTest, ForeignTextsComeFromTheirLanguagesSectionElseStayPolish)
{
    // "szt." is missing from [de], so the German lookup below must return it as it is and not
    // borrow "pcs" from [en].
    WriteDictionary("[en]\r\ngotówka=cash\r\nszt.=pcs\r\n[de]\r\ngotówka=Bargeld\r\n");
    EXPECT_EQ(language_.TranslatePrintText("gotówka"_w, "en"), "cash");
    EXPECT_EQ(language_.TranslatePrintText("gotówka"_w, "de"), "Bargeld");
    EXPECT_EQ(language_.TranslatePrintText("szt."_w, "en"), "pcs");
    EXPECT_EQ(language_.TranslatePrintText("szt."_w, "de"), "szt.");
    EXPECT_EQ(language_.TranslatePrintText("kompensata"_w, "en"), "kompensata");
    EXPECT_TRUE(language_.DictionaryOpen());
    // Read once for the run: a later edit is not seen.
    WriteDictionary("[en]\r\ngotówka=money\r\n");
    EXPECT_EQ(language_.TranslatePrintText("gotówka"_w, "en"), "cash");
}

TEST_F(PrintLanguageTest, AMissingDictionaryLeavesTheTextsPolish)
{
    // No dictionary was written here, and the lookup must not create one.
    EXPECT_EQ(language_.TranslatePrintText("przelew", "en"), "przelew");
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "slownik.lst"));
}

TEST_F(PrintLanguageTest, TheLanguageOfAKindIsTheFirstOfItsCurrentSheet)
{
    // Export sheets offer English after Polish: Polish until the user puts
    // English first.
    EXPECT_EQ(language_.GetPrintLanguage("eksportowa"), "pl");
    EXPECT_EQ(language_.GetPrintLanguage("faktura"), "pl");
    // A sheet without languages prints Polish.
    EXPECT_EQ(language_.GetPrintLanguage("mojafirma"), "pl");
    sheets_.FindOrAdd("faktura", {})->Sheets.GetItem(0)->Languages = {"en", "pl"};
    EXPECT_EQ(language_.GetPrintLanguage("faktura"), "en");
    // "faktura" was looked up three times, yet only the three different kinds are counted: a
    // repeated lookup adds no second entry.
    EXPECT_EQ(sheets_.Count(), 3);
}

// The factory dictionary knows the texts an English export invoice carries.
TEST(FactoryDictionary, TranslatesTheTextsOfAnEnglishPrintout)
{
    orv::test::TempDir folder("orv-dictionary");
    // Made the way the build makes it: Windows-1250, CR LF.
    const std::string source = orv::util::LoadFileToString(orv::test::FactoryTemplatesFolder() / "slownik.txt");
    orv::test::WriteTextFile(folder.Path() / "slownik.lst", orv::platform::Utf8ToWin1250(source));
    TArkuszeDokLista sheets;
    PrintLanguage language(sheets, folder.Path());
    sheets.FindOrAdd("eksportowa", {.Create = true})->Sheets.GetItem(0)->Languages = {"en", "pl"};
    const std::string english = language.GetPrintLanguage("eksportowa");
    // Stops here on any other language, since with "pl" the texts would come back untranslated and
    // every row below would fail for the same reason.
    ASSERT_EQ(english, "en");
    const struct {
        const char* polish;
        const char* english;
    } cases[] = {
        {"Faktura EXP", "Export invoice"},
        {"Faktura", "Invoice"},
        {"Faktura korygująca", "Corrective invoice"},
        {"przelew", "bank transfer"},
        {"gotówka", "cash"},
        {"szt.", "pcs"},
        {"kpl.", "set"},
        {"karton", "carton"},
        {"samochód dostawcy", "supplier's vehicle"},
    };
    // The table is UTF-8 source text, so each key is converted before the lookup; the English
    // results are plain ASCII and compare directly.
    for (const auto& c : cases)
        EXPECT_EQ(language.TranslatePrintText(orv::platform::Utf8ToWin1250(c.polish), english), c.english) << c.polish;
}

}  // namespace
