/*
 * Checks the mapping of raw bytes to printable and alphanumeric characters and the generators that
 * supply such bytes. Expectations with exact values use the converters or a TRandomState with a
 * fixed seed, which repeats its sequence. Results of the process-wide generator differ from run to
 * run, so for them the tests check length, character range and how rarely keys repeat.
 */
#include "util/random_bytes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace orv::util;

TEST(RandomBytes, ConvertersMapEveryByteAsDocumented)
{
    // Bytes below 32 gain 50, 32 to 131 stay, and higher ones drop by 100 or 200 until they fit:
    // 231 becomes 131, 232 becomes 32.
    const std::vector<std::pair<int, int>> printable = {{0, 50},   {31, 81},   {32, 32},  {131, 131},
                                                        {132, 32}, {231, 131}, {232, 32}, {255, 55}};
    for (const auto& [in, out] : printable)
        EXPECT_EQ(BytesToPrintable(std::string(1, char(in))), std::string(1, char(out))) << in;
    // The remainder modulo 62 selects from digits, capitals, then small letters: 255 leaves 7,
    // which is '7'.
    const std::vector<std::pair<int, char>> alnum = {{0, '0'}, {10, 'A'}, {36, 'a'}, {61, 'z'}, {62, '0'}, {255, '7'}};
    for (const auto& [in, out] : alnum)
        EXPECT_EQ(BytesToAlnum(std::string(1, char(in))), std::string(1, out)) << in;
    EXPECT_EQ(BytesToPrintable(""), "");
    EXPECT_EQ(BytesToAlnum(""), "");
    for (int b = 0; b < 256; ++b) {
        const auto p = static_cast<unsigned char>(BytesToPrintable(std::string(1, char(b)))[0]);
        EXPECT_GE(p, 32);
        EXPECT_LE(p, 131);
    }
}

TEST(RandomBytes, TheSameSeedGivesTheSameSequenceAndZeroBytesChangeNothing)
{
    const std::vector<unsigned char> seed = {1, 2, 3, 250};
    TRandomState a, b;
    a.Seed(seed);
    b.Seed(seed);
    // Made on a alone: if a request for zero bytes advanced the state, the next 100 bytes would
    // differ from those of b.
    EXPECT_EQ(a.GetRandomBytes(0), "");
    EXPECT_EQ(a.GetRandomBytes(100), b.GetRandomBytes(100));

    TRandomState c;
    c.Seed(std::vector<unsigned char>{1, 2, 3, 251});
    EXPECT_NE(c.GetRandomBytes(16), TRandomState().GetRandomBytes(16));
}

TEST(RandomBytes, OutputIsSpreadOverAllBytes)
{
    TRandomState st;
    st.Seed(std::vector<unsigned char>{42});
    // 16384 bytes over 256 values average 64 each. The bounds 20 and 120 are wide, and the fixed
    // seed makes the outcome repeatable.
    const std::string bytes = st.GetRandomBytes(256 * 64);
    std::vector<int> count(256);
    for (char c : bytes)
        ++count[static_cast<unsigned char>(c)];
    for (int n : count) {
        EXPECT_GT(n, 20);
        EXPECT_LT(n, 120);
    }
}

TEST(RandomBytes, KeysAndNamesFromTheProcessGenerator)
{
    std::set<std::string> keys;
    for (int n = 0; n < 200; ++n) {
        const std::string key = RandomPrintableString(5);
        ASSERT_EQ(key.size(), 5u);
        for (char c : key) {
            EXPECT_GE(static_cast<unsigned char>(c), 32);
            EXPECT_LE(static_cast<unsigned char>(c), 131);
        }
        keys.insert(key);
        const std::string name = RandomAlnumLower(8);
        ASSERT_EQ(name.size(), 8u);
        for (char c : name)
            EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) << c;
    }
    // Keys are random, so a few repeats among the 200 are tolerated.
    EXPECT_GT(keys.size(), 195u);
    std::string out = "x";
    // A request for nothing still overwrites the output, so the old "x" must vanish.
    EXPECT_EQ(GetRandomBytes(0, out), 0);
    EXPECT_EQ(out, "");
}
