/*
 * Runs company records and settings through the discount lookup and compares the results with
 * expected percents. With price levels off the discount comes from "Rab"; with them on it is the
 * average of the levels in "FPoz" and "Rab" is ignored. The first test calls the lookup directly,
 * the second reaches the same rules through the defaults a company brings to a document header.
 * Both fill their stores through the helpers before the lookup runs.
 */
#include "trade/levels/company_discount.h"

#include "trade/companies/company_defaults.h"
#include "util/dates/date_time.h"

#include "trade_test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orv::trade::test {
namespace {

Currency U(double value) { return Currency::FromDouble(value); }

// The company's default level "A" 2 % and the level "B" 5 % for the goods
// of the folder "Farby", as the record keeps them: the level keys' own
// separator 0x95 escaped as 0x97.
const std::string kTwoFolderLevels = "\x95"
                                     "A\x97\x22\x20\x96"
                                     "Farby\x95"
                                     "B\x97\x25\x20";

struct Settings {
    bool levels = false;      // "towary"/"wlpoz"
    bool perFolder = false;   // "towary"/"foldery" and "towary"/"foldpoz"
    bool farbyInTree = true;  // the goods folder tree holds "Farby"
};

struct Record {
    std::optional<std::string> rab{};
    std::optional<std::string> fpoz{};
};

// Both folder switches get the same value, so the cases cover them on together or off together.
// The predicate copies the flag instead of referring to a local, so it stays valid if the options
// call it after this function returns.
CompanyDiscountOptions Options(CompanyStores& stores, const Settings& s)
{
    stores.settings.WriteBool("towary", "wlpoz", s.levels);
    stores.settings.WriteBool("towary", "foldery", s.perFolder);
    stores.settings.WriteBool("towary", "foldpoz", s.perFolder);
    const bool farby = s.farbyInTree;
    return ReadCompanyDiscountOptions(stores.settings,
                                      [farby](const std::string& folder) { return farby || folder != "Farby"; });
}

// An empty optional writes no key, which keeps a value that was not stored apart from a stored
// empty text. The name is written in each case, so a company without a discount still has a
// record.
void Write(CompanyStores& stores, const std::string& company, const Record& r)
{
    stores.companies.WriteString(company, "Nazwa", company);
    if (r.rab)
        stores.companies.WriteString(company, "Rab", *r.rab);
    if (r.fpoz)
        stores.companies.WriteString(company, "FPoz", *r.fpoz);
}

TEST(CompanyDiscount, RabOrWithPriceLevelsTheAverageOfTheFolderLevels)
{
    struct Case {
        const char* name;
        Settings settings;
        Record record;
        // The percent to use, against what the company really holds below: where nothing usable is
        // kept, this one is 0 and the stored one is nullopt, so a caller can tell "no discount
        // kept" from a number.
        Currency discount;
        std::optional<Currency> stored;
    };
    // With both levels counted the average is (2 + 5) / 2 = 3.5. A folder outside the tree leaves
    // the divisor as well as the sum: 2 / 1 = 2, not 2 / 2 = 1.
    const std::vector<Case> cases = {
        {"Rab alone, as the document save writes it", {}, {.rab = "5,5"}, U(5.5), U(5.5)},
        {"levels off: the folder levels are not read", {}, {.rab = "7", .fpoz = kTwoFolderLevels}, U(7), U(7)},
        {"levels on: the average of both levels, Rab not read",
         {.levels = true, .perFolder = true},
         {.rab = "7", .fpoz = kTwoFolderLevels},
         U(3.5),
         U(3.5)},
        {"levels per folder off: the default level alone",
         {.levels = true},
         {.rab = "7", .fpoz = kTwoFolderLevels},
         U(2),
         U(2)},
        {"a folder gone from the goods tree does not count",
         {.levels = true, .perFolder = true, .farbyInTree = false},
         {.fpoz = kTwoFolderLevels},
         U(2),
         U(2)},
        {"levels on and no folder levels: 0, not Rab", {.levels = true}, {.rab = "7"}, U(0), std::nullopt},
        {"nothing kept", {}, {}, U(0), std::nullopt},
        {"an unreadable Rab is no discount", {}, {.rab = "7%"}, U(0), std::nullopt},
    };
    for (const Case& c : cases) {
        CompanyStores stores;
        const CompanyDiscountOptions options = Options(stores, c.settings);
        Write(stores, "Alfa", c.record);
        EXPECT_EQ(GetCompanyDiscount(stores.companies, "Alfa", options), c.discount) << c.name;
        EXPECT_EQ(StoredCompanyDiscount(stores.companies, "Alfa", options), c.stored) << c.name;
    }
}

// The header a company fills, its discount recorded.
struct DiscountHeader : CompanyHeaderTarget {
    model::SectionCode Kind() const override { return model::SectionCode::kSalesInvoice; }
    bool IsHeaderFieldUsed(HeaderField) const override { return true; }
    bool PositionsShown() const override { return true; }
    DateTime DocumentDate() const override { return util::EncodeDate(2026, 3, 1); }
    void SetDiscount(Currency percent) override { discounts.push_back(percent); }
    void SetPaymentMethod(const std::string&) override {}
    void SetDriver(const std::string&) override {}
    void SetHour(const std::string&) override {}
    void SetDueDate(DateTime) override {}
    void SetInvoiceNeeded(int) override {}
    void SetCurrency(const std::string&) override {}
    void SetBusinessEvent(const std::string&) override {}
    void SetPriceLevel(int) override {}
    // A list and not a single value, so the comparison also fails when the discount is set twice
    // or not at all.
    std::vector<Currency> discounts;
};

TEST(CompanyDiscount, TheCompanyChosenInADocumentBringsItsDiscountTheSameWay)
{
    CompanyStores stores;
    const CompanyDiscountOptions levelsOn = Options(stores, {.levels = true, .perFolder = true});
    Write(stores, "Alfa", {.rab = "7", .fpoz = kTwoFolderLevels});
    Write(stores, "Nowa", {.rab = "7"});
    RememberedHeaderValues remembered;
    // Differs from 7, 3.5 and 0, so the result shows which source the discount came from.
    remembered.Discount = U(4);
    const auto apply = [&](const char* company, const CompanyDiscountOptions& options) {
        DiscountHeader header;
        ApplyCompanyDefaults({.Companies = &stores.companies,
                              .Identifier = company,
                              .Flags = kDefaultDiscount,
                              .Remembered = &remembered,
                              .PriceLevels = options.PriceLevels,
                              .Discount = options},
                             header);
        return header.discounts;
    };
    EXPECT_EQ(apply("Alfa", levelsOn), std::vector<Currency>{U(3.5)});
    // Default options leave price levels off, so the same record now gives its "Rab".
    EXPECT_EQ(apply("Alfa", {}), std::vector<Currency>{U(7)});
    // Without folder levels the company keeps none: the discount typed in
    // the document stays.
    EXPECT_EQ(apply("Nowa", levelsOn), std::vector<Currency>{U(4)});
}

}  // namespace
}  // namespace orv::trade::test
