#include "output/xml/print_xml_services.h"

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
    EXPECT_EQ(services.AmountInWords(test::Units(-12.50), "", true).rfind("minus ", 0), 0U);
}

TEST(KindContextPrintServices, TemplateKindsAndCopyMarksComeFromTheKindTexts)
{
    test::TestKindContext kinds;
    const KindContextPrintServices services(kinds);
    EXPECT_EQ(services.KindOfTemplate("faktura"), model::SectionCode::kSalesInvoice);
    EXPECT_EQ(services.KindOfTemplate("korekta"), model::SectionCode::kCorrection);
    EXPECT_EQ(model::ToInt(services.KindOfTemplate("nieznany")), 0);
    EXPECT_TRUE(services.HasOriginalCopyMark("faktura"));
    EXPECT_FALSE(services.HasOriginalCopyMark("zamowienie"));
    EXPECT_EQ(services.DocumentHeading(model::SectionCode::kCorrection, "2024021/2024", 0, "pl"),
              "Faktura korygująca nr 1/2024"_w);
}

}  // namespace
}  // namespace orv::output
