#include "util/list_routines/similar_text.h"

#include "platform/win1250.h"

#include <gtest/gtest.h>

using namespace orv::literals;
using namespace orv::util;

namespace {

TEST(SimilarText, FindSimilarString)
{
    const TStringList cities{"Gdynia", "Gdańsk"_w};
    EXPECT_EQ(FindSimilarString("Gdansk", cities, 50), "Gdańsk"_w);
    EXPECT_EQ(FindSimilarString("GDAŃSK"_w, cities, 50), "Gdańsk"_w);  // locale lower case
    const TStringList wroclaw{"Wrocław"_w};
    EXPECT_EQ(FindSimilarString("Wrocłw"_w, wroclaw, 50), "Wrocław"_w);    // 6 - 1 > 4
    EXPECT_EQ(FindSimilarString("Wrocłw"_w, wroclaw, 70), "");             // 5 is not > 5
    EXPECT_EQ(FindSimilarString("Wrocławw"_w, wroclaw, 50), "Wrocław"_w);  // extra character in the text
    EXPECT_EQ(FindSimilarString("Gdańsk"_w, TStringList{}, 50), "");
    EXPECT_EQ(FindSimilarString("", cities, 50), "");
    // Equal counts: the first item in list order.
    EXPECT_EQ(FindSimilarString("abcd", TStringList{"abcx", "abcy"}, 50), "abcx");
    EXPECT_EQ(FindSimilarString("xyz", TStringList{"abc"}, 50), "");
}

TEST(SimilarText, SimilarWords)
{
    EXPECT_TRUE(SimilarWords("Jan Kowalski Sp. z o.o.", "Jan Kowalski Sp. z o.o.", 100));
    EXPECT_FALSE(SimilarWords("", "Jan", 0));
    EXPECT_FALSE(SimilarWords("Jan", "", 0));
    // "Kowalski" meets "Kowalsky" both ways, "Jan" and "Adam" do not: 2 of 4
    // words, exactly 50 %.
    EXPECT_TRUE(SimilarWords("Jan Kowalski", "Adam Kowalsky", 50));
    EXPECT_FALSE(SimilarWords("Jan Kowalski", "Adam Kowalsky", 51));
    // "Kowalski" counts on both sides, "Jan" not: 2 of 3 words, 67 %.
    EXPECT_TRUE(SimilarWords("Kowalski", "Kowalski Jan", 67));
    EXPECT_FALSE(SimilarWords("Kowalski", "Kowalski Jan", 68));
}

}  // namespace
