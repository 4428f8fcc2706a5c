/*
 * Checks the XML text that CompositeToXml writes for a composite product and its components. The
 * first test compares the whole element byte for byte, so element order, two-decimal amounts and
 * escaping are all fixed by it; the second parses the text back to see that quotes survive.
 */
#include "output/xml/composite_xml.h"

#include "platform/win1250.h"
#include "util/xml/xml_document.h"

#include <gtest/gtest.h>

namespace orv::output {
namespace {

using namespace orv::literals;

Currency Amount(double value) { return Currency::FromDouble(value); }

// Sample component with a 14.5 % discount: a price of 10 gives 10 * 0.855 = 8.55 after it.
// Quantity, net and VAT are independent figures, and 1234.5 pieces beside a net of 20 show that
// the writer prints the amounts it is given and does not recompute them.
trade::PrintedComponent Line(std::string name, std::string rate, double price, double net, double vat)
{
    return {.Name = std::move(name),
            .Pkwiu = "26.20",
            .Unit = "szt.",
            .Discount = Amount(14.5),
            .Quantity = Amount(1234.5),
            .Price = Amount(price),
            .DiscountedPrice = Amount(price * 0.855),
            .RateLabel = std::move(rate),
            .Amounts = {Amount(net), Amount(vat), Amount(net + vat)}};
}

TEST(CompositeToXml, WritesTheElementByteForByte)
{
    const trade::VatRateList rates;
    const trade::PrintedComposite composite{.Name = "Zestaw <A&B>",
                                            .Unit = "kpl.",
                                            .Quantity = Amount(2),
                                            .Components = {Line("Długopis"_w, "23 %", 10, 20, 4.6)}};
    EXPECT_EQ(CompositeToXml(composite, true, rates),
              "<Złożony Nazwa=\"Zestaw &lt;A&amp;B&gt;\" Ilość=\"2.00\" Jm=\"kpl.\">"
              "<Towar><Nazwa>Długopis</Nazwa><PKWiU>26.20</PKWiU><Jm>szt.</Jm><Rabat>14.50</Rabat>"
              "<Ilość>1234.50</Ilość><CenaNetto>10.00</CenaNetto><CenaRabatowa>8.55</CenaRabatowa>"
              "<WartośćNetto>20.00</WartośćNetto><StawkaVAT>23</StawkaVAT><WartośćVAT>4.60</WartośćVAT>"
              "<WartośćBrutto>24.60</WartośćBrutto></Towar></Złożony>"_w);
    // Without the flag the same 10.00 goes out as CenaBrutto, so the flag picks the element name
    // and does not convert the price.
    EXPECT_NE(CompositeToXml(composite, false, rates).find("<CenaBrutto>10.00</CenaBrutto>"), std::string::npos);
}

// A double quote in the composite's name or unit used to end the attribute
// early and break the whole printout.
TEST(CompositeToXml, QuotesInNamesStayInsideTheirAttributes)
{
    const trade::VatRateList rates;
    const trade::PrintedComposite composite{.Name = "Monitor 24\"",
                                            .Unit = "\"kpl\"",
                                            .Quantity = Amount(1),
                                            .Components = {Line("Kabel 2\"", "8 %", 3, 3, 0.24)}};
    const std::string xml = CompositeToXml(composite, true, rates);
    // The fragment carries no XML declaration, so the encoding has to be handed to the parser.
    const util::xml::XmlDocument parsed = util::xml::XmlDocument::Parse(xml, "windows-1250");
    const util::xml::XmlNode root = parsed.Root();
    EXPECT_EQ(root.Attribute("Nazwa"), "Monitor 24\"");
    EXPECT_EQ(root.Attribute("Jm"), "\"kpl\"");
    EXPECT_EQ(root.ChildElement("Towar").ChildElement("Nazwa").Text(), "Kabel 2\"");
}

}  // namespace
}  // namespace orv::output
