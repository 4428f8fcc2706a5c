/*
 * Checks how a company's stored defaults reach a document header, how its price level is found for
 * given goods and which level a saved document leaves behind, and then the rules of the company
 * block that need no window. Records written to CompanyStores go through ApplyCompanyDefaults into
 * RecordingHeader, which keeps the due date and the currency apart from its ordered list of calls.
 * The level tests build small tables in which percents and names are parallel lists, so an index
 * means the same level in both. Levels are passed around as keys made of name and percent, and
 * several tests turn on a key that no longer fits the table.
 */
#include "trade/companies/company_defaults.h"

#include "trade/companies/company_frame_rules.h"
#include "trade/levels/folder_levels.h"
#include "util/dates/date_time.h"

#include "trade_test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orv::trade::test {
namespace {

using model::SectionCode;

// The header fields as the company defaults set them, recorded.
struct RecordingHeader : CompanyHeaderTarget {
    SectionCode Kind() const override { return SectionCode::kSalesInvoice; }
    // Every field counts as used, so a call missing from the recording is due to the defaults
    // themselves and not to a hidden field.
    bool IsHeaderFieldUsed(HeaderField) const override { return true; }
    bool PositionsShown() const override { return true; }
    // Payment terms count from this day: 14 days give 15 March and 7 days give 8 March.
    DateTime DocumentDate() const override { return util::EncodeDate(2026, 3, 1); }
    // std::to_string prints a double with six decimals, hence "discount 5.000000" in the expected
    // calls.
    void SetDiscount(Currency percent) override { calls.push_back("discount " + std::to_string(percent.ToDouble())); }
    void SetPaymentMethod(const std::string& text) override { calls.push_back("method " + text); }
    void SetDriver(const std::string& text) override { calls.push_back("driver " + text); }
    void SetHour(const std::string& text) override { calls.push_back("hour " + text); }
    void SetDueDate(DateTime date) override { due = date; }
    void SetInvoiceNeeded(int index) override { calls.push_back("invoice " + std::to_string(index)); }
    // Kept out of the common list because it is also called with an empty code, for a company that
    // has no currency.
    void SetCurrency(const std::string& code) override { currency.push_back(code); }
    void SetBusinessEvent(const std::string& id) override { calls.push_back("event " + id); }
    void SetPriceLevel(int index) override { calls.push_back("level " + std::to_string(index)); }
    const PriceLevelTable* PriceLevels() const override { return levels; }
    // Borrowed, not owned: the table must outlive the header. It stays null unless a test sets it.
    const PriceLevelTable* levels = nullptr;
    std::vector<std::string> calls, currency;
    // Empty until a date is set, so a header left alone can be told from one given some date.
    std::optional<DateTime> due;
};

TEST(CompanyDefaults, APaymentTermOfFourteenDaysFromTheFirstOfMarchFallsOnTheFifteenth)
{
    CompanyStores stores;
    stores.companies.WriteInteger("Alfa", "TZapl", 14);
    stores.companies.WriteString("Alfa", "SpZap", "przelew");
    stores.companies.WriteString("Alfa", "Walu", "EUR");
    RecordingHeader header;
    ApplyCompanyDefaults({.Companies = &stores.companies, .Identifier = "Alfa"}, header);
    // Stops the test here if no date was set, since the next line dereferences the optional.
    ASSERT_TRUE(header.due);
    EXPECT_EQ(*header.due, util::EncodeDate(2026, 3, 15));
    EXPECT_EQ(header.calls, std::vector<std::string>{"method przelew"});
    EXPECT_EQ(header.currency, std::vector<std::string>{"EUR"});
}

TEST(CompanyDefaults, ACompanyNeverUsedKeepsWhatWasTypedInTheDocument)
{
    CompanyStores stores;
    stores.companies.WriteString("Nowa", "Nazwa", "Nowa");
    RecordingHeader header;
    // Neither source offers a default in this test: the record holds a name only, and nothing is
    // remembered.
    const RememberedHeaderValues none;
    ApplyCompanyDefaults({.Companies = &stores.companies, .Identifier = "Nowa", .Remembered = &none}, header);
    EXPECT_TRUE(header.calls.empty());
    EXPECT_FALSE(header.due);
    // The currency choice is told that the company has no currency.
    EXPECT_EQ(header.currency, std::vector<std::string>{""});
}

TEST(CompanyDefaults, TheValuesSetInTheOpenDocumentStandInForMissingKeys)
{
    CompanyStores stores;
    // Both sources name a driver, and the stored "Jan" must win over the remembered "Piotr".
    // Method, days and discount have no stored key and therefore come from the remembered values.
    stores.companies.WriteString("Alfa", "Kier", "Jan");
    RememberedHeaderValues remembered;
    remembered.Driver = "Piotr";
    remembered.PaymentMethod = "gotówka";
    remembered.PaymentDays = 7;
    remembered.InvoiceNeeded = 2;
    remembered.Discount = Currency::FromUnits(5);
    RecordingHeader header;
    // The remembered InvoiceNeeded of 2 is held back by its missing flag alone, so no "invoice 2"
    // may show up among the calls.
    ApplyCompanyDefaults({.Companies = &stores.companies,
                          .Identifier = "Alfa",
                          .Flags = kAllCompanyDefaults & ~kDefaultInvoiceNeeded,
                          .Remembered = &remembered},
                         header);
    EXPECT_EQ(header.calls, (std::vector<std::string>{"discount 5.000000", "method gotówka", "driver Jan"}));
    // Compares the optional itself, so a date never set fails the check without being
    // dereferenced.
    EXPECT_EQ(header.due, util::EncodeDate(2026, 3, 8));
    // No level of that key in the default table.
    EXPECT_EQ(CompanyLevelForGoods("Stół", "", MakePriceLevelKey("Hurt", Currency::FromUnits(10)), {}), -1);
}

// A company's levels: "Hurt" for the folder "Meble", "Detal" for all other
// goods (no folder).  The folder's level wins, a level missing from the
// table falls back to the default, and without goods folders the
// company's default record counts.
TEST(CompanyDefaults, TheGoodsFolderPicksTheCompanysLevel)
{
    PriceLevelTable table;
    table.Percents = {Currency(), Currency::FromUnits(10), Currency::FromUnits(5)};
    // Add appends, so the list is emptied first to keep each name at the index of its percent: 0
    // unnamed, 1 "Hurt", 2 "Detal".
    table.Names.Clear();
    table.Names.Add("");
    table.Names.Add("Hurt");
    table.Names.Add("Detal");
    TFolderPoziomLista perFolder;
    perFolder.SetLevel("", MakePriceLevelKey("Detal", Currency::FromUnits(5)));
    perFolder.SetLevel("Meble", MakePriceLevelKey("Hurt", Currency::FromUnits(10)));
    // Neither this name nor its 7 % is in the table, so no match by name or by percent can rescue
    // it and the default key has to decide.
    perFolder.SetLevel("Stare", MakePriceLevelKey("Znikniety", Currency::FromUnits(7)));
    const std::string packed = perFolder.GetAsString();
    const auto folderOf = [](const std::string& goods) -> std::string {
        if (goods == "Stół")
            return "meble";  // the case of a folder name does not matter
        if (goods == "Lampa")
            return "Stare";
        // "Krzesło" ends here. With no folder, the record kept under the empty name decides:
        // "Detal", index 2.
        return "";
    };
    // The key of the unnamed 0 % level, index 0. It differs from an empty key, which offers no
    // level and leaves -1 when no levels are kept either.
    const std::string remembered = MakePriceLevelKey("", Currency());
    struct Case {
        const char* goods;
        std::string folders;
        bool goodsFolders;
        std::string defaultKey;
        int level;
    } const cases[] = {
        {"Stół", packed, true, remembered, 1},     // the folder's level
        {"Krzesło", packed, true, remembered, 2},  // no folder: the company's default
        {"Lampa", packed, true, remembered, 0},    // a level not in the table: the remembered one
        {"Stół", packed, false, "", 2},            // folders off: the company's default
        {"Stół", "", true, remembered, 0},         // no levels kept: the remembered one
        {"Stół", "", true, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.goods) + (c.goodsFolders ? " with folders" : " without folders"));
        // An empty function stands for goods folders switched off. "Stół" then gets the company's
        // default "Detal", index 2, although its folder would give "Hurt", index 1.
        EXPECT_EQ(CompanyLevelForGoods(c.goods, c.folders, c.defaultKey, table,
                                       c.goodsFolders ? std::function<std::string(const std::string&)>(folderOf)
                                                      : std::function<std::string(const std::string&)>()),
                  c.level);
    }
}

// ---- The counterparty's usual level, left by a saved document ----

struct UsualLevelCase {
    const char* Name;
    // The level index of each position; -1 means that none was chosen and counts as the base
    // level.
    std::vector<int> Positions;
    // The level key expected; none: nothing is kept.
    std::optional<std::string> Key;
};

class CounterpartyLevel : public ::testing::TestWithParam<UsualLevelCase> {};

// The levels 0 %, "Hurt" -10 % (p = 10), "Stali" -10 % (p = 10) and
// "Detal" +5 % (p = -5): the percent met most often among the positions
// (the first met on a tie) names the first level of that percent.
TEST_P(CounterpartyLevel, IsTheLevelOfTheMostFrequentPercent)
{
    PriceLevelTable table;
    table.Percents = {Currency(), Currency::FromUnits(10), Currency::FromUnits(10), Currency::FromUnits(-5)};
    // "Stali" repeats the percent of "Hurt", which makes counting by percent differ from counting
    // by index. For {2, 3} both percents occur once, 10 is met first, and the first level with 10
    // is "Hurt" at index 1, not "Stali" at 2.
    table.Names = util::TStringList{"", "Hurt", "Stali", "Detal"};
    // With no positions the result is nullopt, which is not the same as the key of the unnamed
    // level that {-1, -1, 1} gives.
    EXPECT_EQ(CounterpartyLevelKey(table, GetParam().Positions), GetParam().Key);
}

// The case names become parts of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Positions, CounterpartyLevel,
    ::testing::Values(
        UsualLevelCase{"NoPositions", {}, std::nullopt},
        UsualLevelCase{"OneAtHurt", {1}, MakePriceLevelKey("Hurt", Currency::FromUnits(10))},
        // "Stali" has the percent of "Hurt": the first level of it.
        UsualLevelCase{"SamePercentAnotherName", {2, 3}, MakePriceLevelKey("Hurt", Currency::FromUnits(10))},
        UsualLevelCase{"MostFrequent", {3, 1, 3}, MakePriceLevelKey("Detal", Currency::FromUnits(-5))},
        UsualLevelCase{"TieGoesToTheFirstMet", {0, 3, 3, 0}, MakePriceLevelKey("", Currency())},
        // No level chosen: the base level, 0 %.
        UsualLevelCase{"NoneIsTheBase", {-1, -1, 1}, MakePriceLevelKey("", Currency())}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CompanyDefaults, TheCompanysDefaultLevelIsSetAndItsFolderLevelsStay)
{
    const std::string hurt = MakePriceLevelKey("Hurt", Currency::FromUnits(10));
    // Nothing kept yet: the record without a folder, its key escaped.
    EXPECT_EQ(WithCompanyDefaultLevel("", hurt), "\x95Hurt\x97\x2A\x20");
    TFolderPoziomLista kept;
    kept.SetLevel("Meble", MakePriceLevelKey("Detal", Currency::FromUnits(-5)));
    // A default record is already there and has to be replaced; a second one without a folder must
    // not appear.
    kept.SetLevel("", MakePriceLevelKey("", Currency()));
    TFolderPoziomLista expected;
    expected.SetLevel("Meble", MakePriceLevelKey("Detal", Currency::FromUnits(-5)));
    expected.SetLevel("", hurt);
    // Compared as packed text, so a record lost, moved or doubled would show as well as a wrong
    // level.
    EXPECT_EQ(WithCompanyDefaultLevel(kept.GetAsString(), hurt), expected.GetAsString());
}

// ---- The block's rules apart from its window ----

TEST(CompanyFrameRules, TheNipAskedIsDigitsAndLettersWithoutThePolishPrefix)
{
    // Spaces and hyphens are dropped, and PL goes in either letter case. DE stays, because it
    // belongs to a foreign number.
    EXPECT_EQ(NipForLookup("PL 526-025-02-74"), "5260250274");
    EXPECT_EQ(NipForLookup("pl5260250274"), "5260250274");
    EXPECT_EQ(NipForLookup("DE 123 456"), "DE123456");
}

TEST(CompanyFrameRules, ARegisterAnswerFillsOnlyTheSameEmptyBlock)
{
    // The name ends with the byte 0x95, which separates packed records; the accepted name must
    // carry an asterisk in its place.
    const std::vector<std::string> four = {"Alfa\x95", "Długa 1", "00-950", "Warszawa"};
    // NipNow keeps its hyphens while NipAsked is bare digits. The answer is accepted all the same,
    // so the two cannot be compared as raw text.
    RegonAnswerContext context{.BlockEmpty = true,
                               .NipNow = "526-025-02-74",
                               .NipAsked = "5260250274",
                               .EntryOpen = true};
    const auto fields = AcceptRegonAnswer(context, four);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->Name, "Alfa*");
    // From here each refusal breaks a single condition and keeps the others: too few lines, a
    // block already filled, another NIP, and an entry no longer open.
    EXPECT_FALSE(AcceptRegonAnswer(context, {"Alfa", "Długa 1", "00-950"}));
    EXPECT_FALSE(
        AcceptRegonAnswer({.BlockEmpty = false, .NipNow = "5260250274", .NipAsked = "5260250274", .EntryOpen = true},
                          four));
    EXPECT_FALSE(
        AcceptRegonAnswer({.BlockEmpty = true, .NipNow = "5260250275", .NipAsked = "5260250274", .EntryOpen = true},
                          four));
    EXPECT_FALSE(
        AcceptRegonAnswer({.BlockEmpty = true, .NipNow = "5260250274", .NipAsked = "5260250274", .EntryOpen = false},
                          four));
}

TEST(CompanyFrameRules, PriceListChoicesAreDistinctSortedWithTheOwnIdentifierFirst)
{
    CompanyStores stores;
    stores.companies.WriteString("A", "Ceny", "Hurt");
    stores.companies.WriteString("B", "Ceny", " detal ");
    stores.companies.WriteString("C", "Ceny", "hurt");
    stores.companies.WriteString("D", "Ceny", "");
    stores.companies.WriteString("Zeta", "Ceny", "Zeta");
    // " detal " is trimmed, "hurt" counts as the "Hurt" met before it, and the empty name is left
    // out. Sorting ignores case, as plain byte order would put "Hurt" before "detal". "Zeta" is a
    // stored list too but is offered once, in front.
    EXPECT_EQ(PriceListChoices(stores.companies, "Zeta"), (std::vector<std::string>{"Zeta", "detal", "Hurt"}));
    // An identifier that no company uses as a price list still leads the choices, and "Zeta" now
    // takes its sorted place.
    EXPECT_EQ(PriceListChoices(stores.companies, "Nowa"), (std::vector<std::string>{"Nowa", "detal", "Hurt", "Zeta"}));
}

TEST(CompanyFrameRules, LayoutModeFromTheSettings)
{
    CompanyStores stores;
    EXPECT_EQ(ConfiguredLayoutMode(stores.settings), 0);
    stores.settings.WriteBool("firmy", "wysylkanip", true);
    EXPECT_EQ(ConfiguredLayoutMode(stores.settings), 2);
    stores.settings.WriteBool("firmy", "ceny", true);
    // Both switches are on at this point, so "ceny" outranks "wysylkanip": mode 1, not 2.
    EXPECT_EQ(ConfiguredLayoutMode(stores.settings), 1);
}

TEST(CompanyDefaults, TheRememberedLevelKeyChoosesItsLevelWhenLevelsAreOn)
{
    CompanyStores stores;
    stores.companies.WriteString("Alfa", "Nazwa", "Alfa");
    PriceLevelTable table = UnpackPriceLevels(PackPriceLevels(PriceLevelTable{}));
    // "Hurt" at index 0 and "Stali" at index 2 share 10 %, with the unnamed level between them. A
    // match by name and percent gives 2 for "Stali", while a match by percent alone gives 0.
    table.Percents = {Currency::FromUnits(10), Currency{}, Currency::FromUnits(10)};
    table.Names = util::TStringList{"Hurt", "", "Stali"};
    struct Case {
        std::string key;
        bool levelsOn;
        std::vector<std::string> calls;
    };
    for (const Case& c : std::vector<Case>{
             {MakePriceLevelKey("Stali", Currency::FromUnits(10)), true, {"level 2"}},
             // Renamed since: the first level of its percent.
             {MakePriceLevelKey("Dawny", Currency::FromUnits(10)), true, {"level 0"}},
             {MakePriceLevelKey("Dawny", Currency::FromUnits(3)), true, {}},
             {"", true, {}},
             {MakePriceLevelKey("Stali", Currency::FromUnits(10)), false, {}},
         }) {
        RecordingHeader header;
        header.levels = &table;
        RememberedHeaderValues remembered;
        remembered.LevelName = c.key;
        // With the price level flag alone, no other default can add a call. Switching the levels
        // off suppresses even a key that fits the table exactly.
        ApplyCompanyDefaults({.Companies = &stores.companies,
                              .Identifier = "Alfa",
                              .Flags = kDefaultPriceLevel,
                              .Remembered = &remembered,
                              .PriceLevels = c.levelsOn},
                             header);
        EXPECT_EQ(header.calls, c.calls) << c.key;
    }
}

}  // namespace
}  // namespace orv::trade::test
