/*
 * Checks the answers the print services give to the XML writer: amounts in words, the section
 * behind a template name, copy marks and document headings. The first two tests run on the fixed
 * kind context of the fixtures. The last one puts a real settings database behind the kinds, so
 * that titles written there can be followed into the printed heading.
 */
#include "output/xml/print_xml_services.h"

#include "output/xml/company_print_kinds.h"
#include "store/sqlite_big_ini.h"
#include "store/sqlite_file.h"
#include "test_env.h"
#include "util/dates/date_time.h"
#include "xml/print_xml_fixtures.h"

#include <gtest/gtest.h>

namespace orv::output {
namespace {

using namespace orv::literals;

TEST(KindContextPrintServices, AmountsInWordsByCurrencyLanguageAndSign)
{
    test::TestKindContext kinds;
    const KindContextPrintServices services(kinds);
    struct Case {
        double amount;
        const char* currency;
        bool foreign;
        std::string words;
    };
    // An empty currency code means złoty. EUR has words of its own for the unit and the cents,
    // whereas CHF is written as its code with the cents as a fraction: 15.05 ends in "5/100",
    // without a leading zero.
    const Case cases[] = {
        {12.50, "", false, "dwanaście złotych pięćdziesiąt groszy"_w},
        {-12.50, "", false, "minus dwanaście złotych pięćdziesiąt groszy"_w},
        {1.00, "EUR", false, "jedno euro zero centów"_w},
        {15.05, "CHF", false, "piętnaście CHF 5/100"_w},
        {-3.00, "CHF", false, "minus trzy CHF 0/100"_w},
    };
    for (const Case& c : cases)
        EXPECT_EQ(services.AmountInWords(test::Units(c.amount), c.currency, c.foreign), c.words) << c.amount;
    // English words for a foreign printout, negative ones too.
    EXPECT_NE(services.AmountInWords(test::Units(12.50), "", true).find("twelve"), std::string::npos);
    // rfind from position 0 matches only at the start, so this demands the prefix and leaves the
    // English wording open.
    EXPECT_EQ(services.AmountInWords(test::Units(-12.50), "", true).rfind("minus ", 0), 0U);
}

TEST(KindContextPrintServices, TemplateKindsAndCopyMarksComeFromTheKindTexts)
{
    test::TestKindContext kinds;
    const KindContextPrintServices services(kinds);
    EXPECT_EQ(services.KindOfTemplate("faktura"), model::SectionCode::kSalesInvoice);
    EXPECT_EQ(services.KindOfTemplate("korekta"), model::SectionCode::kCorrection);
    // An unknown template name gives section 0 and no error.
    EXPECT_EQ(model::ToInt(services.KindOfTemplate("nieznany")), 0);
    EXPECT_TRUE(services.HasOriginalCopyMark("faktura"));
    EXPECT_FALSE(services.HasOriginalCopyMark("zamowienie"));
    // The number is taken from the key, which puts year and month before it: 2024 02 1/2024 prints
    // as 1/2024. The issue date is 0 here.
    EXPECT_EQ(services.DocumentHeading(model::SectionCode::kCorrection, "2024021/2024", 0, "pl"),
              "Faktura korygująca nr 1/2024"_w);
}

// The titles the user set in the settings are what the printout is headed
// with: the full and the short form, per language; an invoice of 2012 keeps
// its "Faktura VAT".
TEST(CompanyPrintKinds, PrintedHeadingsFollowTheTitlesSettings)
{
    // The order of these locals matters: they are destroyed in reverse, so the settings and the
    // database go before the folder that holds the file.
    orv::test::TempDir dir("orv-titles");
    store::TSqliteFile db(dir.Path() / "data.db");
    store::TSqliteBiggerIniFile settings(db, "ovconfig");
    // The settings come through a callback that may return null. Titles written after this line
    // still show up in the next heading, so none may be kept from an earlier call.
    CompanyPrintKinds kinds([&settings] { return &settings; });
    const KindContextPrintServices services(kinds);
    const DateTime issued2024 = util::EncodeDate(2024, 3, 5);
    const std::string key = "2024031/2024";
    EXPECT_EQ(services.DocumentHeading(model::SectionCode::kSalesInvoice, key, issued2024, "pl"), "Faktura nr 1/2024");

    // The entry name is the language followed by a number for the kind: 1 for the sales invoice,
    // 12 for the pro forma.
    settings.WriteString("titles", "pl1", "Faktura VAT");
    settings.WriteString("titles", "en1", "VAT Invoice");
    settings.WriteString("titles", "pl12", "Oferta PRO FORMA");
    EXPECT_EQ(services.DocumentHeading(model::SectionCode::kSalesInvoice, key, issued2024, "pl"),
              "Faktura VAT nr 1/2024");
    EXPECT_EQ(services.DocumentHeading(model::SectionCode::kSalesInvoice, key, issued2024, "en"),
              "VAT Invoice nr 1/2024");
    EXPECT_EQ(services.DocumentHeading(model::SectionCode::kProforma, key, issued2024, "pl"),
              "Oferta PRO FORMA nr 1/2024");
    // The changed title must not reach the invoice of 2012.
    settings.WriteString("titles", "pl1", "Rachunek");
    EXPECT_EQ(services.DocumentHeading(model::SectionCode::kSalesInvoice, "2012031/2012", util::EncodeDate(2012, 3, 5),
                                       "pl"),
              "Faktura VAT nr 1/2012");

    // No company open: the program's own heading.
    CompanyPrintKinds closed([] { return nullptr; });
    EXPECT_EQ(KindContextPrintServices(closed).DocumentHeading(model::SectionCode::kSalesInvoice, key, issued2024,
                                                               "pl"),
              "Faktura nr 1/2024");
}

}  // namespace
}  // namespace orv::output
