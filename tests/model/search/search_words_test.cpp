/*
 * Checks how a search text is cut into words and how those words are matched against a text. Each
 * word has to occur somewhere in the text, in whatever order and case.
 */
#include "model/search/search_words.h"

#include "../../common/param_names.h"
#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orv::model;
using namespace orv::literals;

namespace {

using Strings = std::vector<std::string>;

TEST(SearchWords, PunctuationSeparatesWords)
{
    TSzukajSlow words;
    words.SetText(" a,b;c.d  ");
    // Each separator turns into one space and the outer spaces stay, so the text keeps its length.
    EXPECT_EQ(words.Text(), " a b c d  ");
    EXPECT_EQ(words.Words().ToVector(), (Strings{"a", "b", "c", "d"}));
    EXPECT_EQ(words.WordLengths(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_TRUE(words.HasWords());

    words.SetText("12.50 zł"_w);
    EXPECT_EQ(words.Words().ToVector(), (Strings{"12", "50", "zł"_w}));
    EXPECT_EQ(words.GetAsString(), "12 50 zł"_w);

    words.SetAsString("");
    EXPECT_FALSE(words.HasWords());
    EXPECT_TRUE(words.Words().Empty());
}

struct MatchCase {
    const char* Words;
    const char* Text;
    bool Matches;
};

class SearchWordsMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(SearchWordsMatch, EveryWordInTheTextIgnoringCase)
{
    TSzukajSlow words;
    words.SetText(orv::platform::Utf8ToWin1250(GetParam().Words));
    EXPECT_EQ(words.Matches(orv::platform::Utf8ToWin1250(GetParam().Text)), GetParam().Matches)
        << GetParam().Words << " / " << GetParam().Text;
}

// Without words everything matches, even an empty text. "nowak" is found inside "NOWAKOWSKI", so a
// part of a word is enough. "1.5" becomes the words 1 and 5, which "wersja 5 z 1" has in reverse
// order, while "wersja 2.1" has no 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchWordsMatch,
    ::testing::Values(MatchCase{"", "anything", true}, MatchCase{"   ", "", true},
                      MatchCase{"nowak", "Jan NOWAKOWSKI", true}, MatchCase{"łódź", "ul. Piotrkowska, ŁÓDŹ", true},
                      MatchCase{"jan nowak", "Jan Kowalski", false}, MatchCase{"1.5", "wersja 5 z 1", true},
                      MatchCase{"1,5", "wersja 2.1", false}),
    [](const ::testing::TestParamInfo<MatchCase>& info) {
        // GoogleTest needs a unique name of letters, digits and underscores for each case, so both
        // texts go through ParamName.
        return orv::test::ParamName(info.param.Words) + "_in_" + orv::test::ParamName(info.param.Text);
    });

}  // namespace
