#include "controls/system/application_setup.h"

#include <libxml/xpath.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <string>

using namespace orv::controls;

namespace {

// The number as libxml2's XPath writes it (string(1.5) in a print sheet).
std::string XPathText(double value)
{
    const std::unique_ptr<xmlChar, decltype(xmlFree)> text(xmlXPathCastNumberToString(value), xmlFree);
    return reinterpret_cast<const char*>(text.get());
}

std::string PrintfText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

TEST(ApplicationSetup, NumbersLeaveTheLocaleOnceTheApplicationIsMade)
{
    // The test main made its QApplication, as the program does, and then
    // ran the same setup.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");

    // What the QApplication constructor does, and the setup after it.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "pl_PL.UTF-8"), nullptr);
    EXPECT_EQ(PrintfText(1.5), "1,50");
    EXPECT_EQ(XPathText(1.5), "1,5");
    RestoreNumericLocale();
    EXPECT_EQ(PrintfText(1.5), "1.50");
    EXPECT_EQ(XPathText(1.5), "1.5");
    EXPECT_STREQ(std::setlocale(LC_COLLATE, nullptr), "pl_PL.UTF-8") << "the rest of the locale stays";
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
