/*
 * Checks how e-mail and web addresses are recognised in free text. SplitWordRuns cuts a text into
 * words and the gaps between them; FindLinkInText returns a single address ready to open, and
 * LinkifyText puts anchors around addresses while keeping the rest of the text as it was.
 */
#include "util/text/text_links.h"

#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv::literals;
using namespace orv::util;

namespace {

TEST(TextLinks, WordRunsKeepGapsAndCommasBeforeLetters)
{
    // The runs joined together give the input again. A comma belongs to a word only if a letter
    // follows: "a,b" is one run, but "d,1" makes three.
    EXPECT_EQ(SplitWordRuns("a,b  c, d,1,"), (std::vector<std::string>{"a,b", "  ", "c", ", ", "d", ",", "1", ","}));
    EXPECT_TRUE(SplitWordRuns("").empty());
    EXPECT_EQ(SplitWordRuns(" x"), (std::vector<std::string>{" ", "x"}));
}

TEST(TextLinks, FindLinkInText)
{
    struct Case {
        const char* text;
        bool addMailto, bareDomain;
        const char* want;
    };
    const Case cases[] = {
        // An e-mail address wins over a web address wherever it stands.
        {"www.firma.pl biuro@firma.pl", true, false, "mailto:biuro@firma.pl"},
        {"biuro@firma.pl www.firma.pl", true, false, "mailto:biuro@firma.pl"},
        {"biuro@firma.pl www.firma.pl", false, false, "biuro@firma.pl"},
        {"mailto:biuro@firma.pl", true, false, "mailto:biuro@firma.pl"},
        {"strona: www.firma.pl", false, false, "http://www.firma.pl"},
        {"http://www.firma.pl", false, false, "http://www.firma.pl"},
        {"ftp://serwer/plik", true, true, "ftp://serwer/plik"},
        // Bare domains only when allowed; a leading digit makes an address.
        {"tel 5 firma.pl", false, true, "http://www.firma.pl"},
        {"firma..pl", false, true, "http://www.firma.pl"},
        {"192.168.1.10", false, true, "http://192.168.1.10"},
        {"firma.pl", false, false, ""},
        // Line breaks separate words; a comma before a letter stays inside.
        {"tel.\r\nwww.a.pl", false, false, "http://www.a.pl"},
        {"jan,kowalski@x.pl, inne", true, false, "mailto:jan,kowalski@x.pl"},
        {"jan, kowalski@x.pl", true, false, "mailto:kowalski@x.pl"},
        {"", true, true, ""},
        {"bez adresu", true, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindLinkInText(c.text, {.AddMailto = c.addMailto, .AllowBareDomain = c.bareDomain}), c.want)
            << c.text;
}

TEST(TextLinks, LinkifyText)
{
    // Only the href receives the added scheme; the visible text stays as written.
    EXPECT_EQ(LinkifyText("tel 5 www.firma.pl"), "tel 5 <a href=\"http://www.firma.pl\">www.firma.pl</a>");
    EXPECT_EQ(LinkifyText("a@b.pl, x"), "<a href=\"mailto:a@b.pl\">a@b.pl</a>, x");
    EXPECT_EQ(LinkifyText("mailto:a@b.pl"), "<a href=\"mailto:a@b.pl\">mailto:a@b.pl</a>");
    EXPECT_EQ(LinkifyText("https://x.pl/?a=<b>"), "<a href=\"https://x.pl/?a=<b>\">https://x.pl/?a=<b></a>");
    EXPECT_EQ(LinkifyText("linia 1\r\nlinia a"), "linia 1\r\nlinia a");
    EXPECT_EQ(LinkifyText(""), "");
}

}  // namespace
