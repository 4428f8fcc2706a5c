/*
 * Pins down the exact text that goes into the print XML, first for single values (amounts, rates,
 * quantities, dates) and then for elements put together by the builder. Numbers enter as raw
 * Currency integers counting ten-thousandths, so 12345000 is 1234.50 and no floating point step
 * blurs an expected digit. The last test writes one small document and compares the whole result.
 */
#include "output/xml/print_xml_builder.h"

#include "platform/win1250.h"
#include "util/dates/date_time.h"

#include <gtest/gtest.h>

namespace orv::output {
namespace {

using namespace orv::literals;

Currency Raw(std::int64_t raw) { return Currency::FromRaw(raw); }

TEST(PrintXmlNumbers, AmountsRatesAndQuantitiesHaveTheirFixedForms)
{
    struct Case {
        std::int64_t raw;
        const char* amount;
        const char* rate;
        const char* shortForm;
    };
    // -50 is -0.0050 and rounds away from zero to -0.01, while -49 rounds to zero and must lose
    // its sign. The last row has more digits than a double can hold, so a rate or short form
    // computed in floating point would fail here.
    const Case cases[] = {
        {12345000, "1234.50", "1234.5000", "1234.5"},
        {-123000, "-12.30", "-12.3000", "-12.3"},
        {1005, "0.10", "0.1005", "0.1005"},
        {-50, "-0.01", "-0.0050", "-0.005"},
        {-49, "0.00", "-0.0049", "-0.0049"},  // no "-0.00"
        {43215, "4.32", "4.3215", "4.3215"},
        {20000, "2.00", "2.0000", "2"},
        {0, "0.00", "0.0000", "0"},
        {123456789012345678, "12345678901234.57", "12345678901234.5678", "12345678901234.5678"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XmlAmount(Raw(c.raw)), c.amount) << c.raw;
        EXPECT_EQ(XmlRate(Raw(c.raw)), c.rate) << c.raw;
        EXPECT_EQ(XmlShortNumber(Raw(c.raw)), c.shortForm) << c.raw;
    }
    EXPECT_EQ(XmlNumber(Raw(12345), 3), "1.235");
    // Cuts instead of rounding: 3.9999 gives 3, not 4.
    EXPECT_EQ(XmlWhole(Raw(39999)), "3");
}

TEST(PrintXmlNumbers, GridQuantitiesLoseThousandsDotsAndTakeAPoint)
{
    // An empty cell counts as zero. \xA0 is the no-break space of Windows-1250; its literal is
    // split because the hex escape would otherwise swallow the zeros that follow.
    const std::pair<const char*, const char*> cases[] = {{"1.234,5", "1234.5"},
                                                         {"", "0.00"},
                                                         {"2", "2"},
                                                         {"1\xA0"
                                                          "000,25",
                                                          "1000.25"},
                                                         {"-3,5", "-3.5"}};
    for (const auto& [shown, written] : cases)
        EXPECT_EQ(XmlQuantityFromGrid(shown), written) << shown;
}

TEST(PrintXmlNumbers, DatesAreDottedOrEnglishByLanguage)
{
    const DateTime date = util::EncodeDate(2024, 1, 5);
    EXPECT_EQ(XmlDate(date), "05.01.2024");
    EXPECT_EQ(XmlMonthYear(date), "01.2024");
    EXPECT_EQ(XmlDateByLanguage(date, false), "05.01.2024");
    EXPECT_EQ(XmlDateByLanguage(date, true), "05 Jan 2024");
}

TEST(PrintXmlBuilder, EscapesEveryValueAndAttribute)
{
    PrintXmlBuilder xml;
    XmlAttributes attributes;
    attributes.Add("Numer", "1\"<&>");
    xml.Open("Dokument", attributes);
    // Quotes stay as they are in element text but become &quot; in an attribute. Byte 1 is not
    // allowed in XML 1.0 and is written as a space.
    xml.Text("Nazwa", "a<b & \"c\"\x01");
    xml.Text("Pusty", "");
    // Markup goes in unescaped, so the caller must pass well-formed content.
    xml.Markup("Uwagi", "x<br/>y");
    xml.Empty("Stawka", XmlAttributes().Add("Symbol", "zw.").AddAmount("WartośćNetto"_w, Raw(10000)));
    xml.Close("Dokument");
    const std::string expected = "<Dokument Numer=\"1&quot;&lt;&amp;&gt;\"><Nazwa>a&lt;b &amp; \"c\" </Nazwa>"
                                 "<Pusty></Pusty><Uwagi>x<br/>y</Uwagi>"
                                 "<Stawka Symbol=\"zw.\" WartośćNetto=\"1.00\"/></Dokument>"_w;
    EXPECT_EQ(xml.Result(), expected);
}

}  // namespace
}  // namespace orv::output
