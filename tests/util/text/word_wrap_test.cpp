#include "util/text/word_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv::util;

namespace {

TEST(WordWrap, BreaksAfterSpacesHyphensAndTabs)
{
    struct Case {
        std::string text;
        int maxCol;
        std::string want;
    };
    for (const Case& c : std::vector<Case>{
             {"aaa bbb", 4, "aaa \r\nbbb"},
             {"aaa bbb", 7, "aaa bbb"},
             {"ab-cd-ef", 3, "ab-\r\ncd-\r\nef"},
             {"ab\tcd", 3, "ab\t\r\ncd"},
             {"aaa b", 4, "aaa \r\nb"},  // a last single character goes to its own line too
             {"aa bb cc dd", 6, "aa bb \r\ncc dd"},
             {"", 5, ""},
             // A word longer than the line is not split; the line ends at the
             // first break after it.
             {"abcdefgh ij", 3, "abcdefgh \r\nij"},
             {"abcdefgh", 3, "abcdefgh"},
             // Line breaks in the text end lines where they stand.
             {"ab\r\ncd ef", 10, "ab\r\ncd ef"},
             {"abc de\r\nfg", 4, "abc \r\nde\r\nfg"},
             // A break character at the start of a line is no break point, and
             // spaces after a break point begin the next line.
             {"aaa  bbb", 4, "aaa \r\n bbb"},
             // Quotes do not hold words together.
             {"a \"b c\" d", 3, "a \r\n\"b \r\nc\" \r\nd"},
         })
        EXPECT_EQ(WrapText(c.text, c.maxCol), c.want) << c.text << " at " << c.maxCol;
}

TEST(WordWrap, OwnBreakTextAndCharacters)
{
    EXPECT_EQ(WrapText("a;b;c", "|", ";", 2), "a;|b;|c");
    EXPECT_EQ(WrapText("ab|cd", "|", " ", 10), "ab|cd");
}

}  // namespace
