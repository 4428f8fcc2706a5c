#include "output/xml/pkwiu_vat_memory.h"

#include "test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace orv::output {
namespace {

// The stored text of groups: byte 0 and the label, byte 1 before every
// code, one closing byte 1.
std::string Stored(const std::vector<std::pair<std::string, std::vector<std::string>>>& groups)
{
    std::string text;
    for (const auto& [label, codes] : groups) {
        text += '\0' + label;
        for (const std::string& code : codes)
            text += '\1' + code;
        text += '\1';
    }
    return text;
}

// The default list: "zw." 0, "0 %" 1, "5 %" 2, "8 %" 3, "23 %" 4.
class PkwiuVatMemoryTest : public ::testing::Test {
protected:
    trade::VatRateList rates;
    PkwiuVatMemory memory{rates};
};

TEST_F(PkwiuVatMemoryTest, RemembersCodesPerRateInTheStoredForm)
{
    memory.RememberVatRate("10.71.11", 3);
    memory.RememberVatRate(" 10.72 ", 3);
    memory.RememberVatRate("62.01", 4);
    // A new code goes in right after its rate's label.
    EXPECT_EQ(memory.Text(), Stored({{"8 %", {"10.72", "10.71.11"}}, {"23 %", {"62.01"}}}));
    EXPECT_EQ(memory.GetRememberedVatRate("10.72"), 3);
    EXPECT_EQ(memory.GetRememberedVatRate("  62.01"), 4);
    EXPECT_EQ(memory.FindVatForPkwiu("10.71.11"), "8 %");
    EXPECT_EQ(memory.GetRememberedVatRate("10.7"), -1);  // a part of a code is no code
    EXPECT_EQ(memory.FindVatForPkwiu("99.99"), std::nullopt);
}

TEST_F(PkwiuVatMemoryTest, ACodeAcceptedWithAnotherRateMovesToThatRate)
{
    memory.RememberVatRate("10.71.11", 3);
    memory.RememberVatRate("10.72", 3);
    memory.RememberVatRate("10.71.11", 4);
    EXPECT_EQ(memory.Text(), Stored({{"8 %", {"10.72"}}, {"23 %", {"10.71.11"}}}));
    EXPECT_EQ(memory.GetRememberedVatRate("10.71.11"), 4);
    // And back into the group that is now empty of it.
    memory.RememberVatRate("10.72", 4);
    EXPECT_EQ(memory.Text(), Stored({{"8 %", {}}, {"23 %", {"10.72", "10.71.11"}}}));
    memory.RememberVatRate("10.71.11", 3);
    EXPECT_EQ(memory.GetRememberedVatRate("10.71.11"), 3);
    EXPECT_EQ(memory.GetRememberedVatRate("10.72"), 4);
}

TEST_F(PkwiuVatMemoryTest, IgnoresWhatCannotBeRemembered)
{
    struct Case {
        const char* code;
        int index;
    };
    const Case cases[] = {
        {"", 4},        // an empty code (a PKWiU field holding only its mask, once cleared)
        {"   ", 4},     //
        {"10.71", -1},  // no rate
        {"10.71", 5},   // beyond the list ("Składniki")
        {"10\1"
         "71",
         4},  // a separator byte would break the text
    };
    for (const Case& c : cases) {
        memory.RememberVatRate(c.code, c.index);
        EXPECT_EQ(memory.Text(), "") << c.code;
    }
}

TEST_F(PkwiuVatMemoryTest, ALabelThatBeginsAnotherKeepsItsOwnGroup)
{
    rates.Clear();
    rates.Add("5 %", Currency::FromUnits(5));
    rates.Add("5 % rolny", Currency::FromUnits(5));
    memory.RememberVatRate("01.11", 1);
    memory.RememberVatRate("01.12", 0);
    EXPECT_EQ(memory.GetRememberedVatRate("01.11"), 1);
    EXPECT_EQ(memory.GetRememberedVatRate("01.12"), 0);
}

TEST_F(PkwiuVatMemoryTest, AStoredLabelNoLongerInTheListGivesNoRate)
{
    memory.SetText(Stored({{"7 %", {"10.71"}}}));
    EXPECT_EQ(memory.GetRememberedVatRate("10.71"), -1);
}

TEST_F(PkwiuVatMemoryTest, TheFileKeepsTheTextAcrossSessions)
{
    orv::test::TempDir folder;
    memory.Load(folder.Path());  // no file yet
    EXPECT_EQ(memory.Text(), "");
    memory.RememberVatRate("10.71.11", 3);
    ASSERT_TRUE(memory.Save(folder.Path()));
    EXPECT_EQ(orv::test::ReadFileBytes(folder.Path() / "vatinfo.lst"), memory.Text());

    PkwiuVatMemory next(rates);
    next.Load(folder.Path());
    EXPECT_EQ(next.GetRememberedVatRate("10.71.11"), 3);
}

TEST_F(PkwiuVatMemoryTest, WithTheOptionOffNothingIsReadRememberedOrWritten)
{
    orv::test::TempDir folder;
    memory.RememberVatRate("10.71.11", 3);
    ASSERT_TRUE(memory.Save(folder.Path()));

    PkwiuVatMemory off(rates, {.Enabled = false});
    off.Load(folder.Path());
    EXPECT_EQ(off.Text(), "");
    off.RememberVatRate("62.01", 4);
    EXPECT_EQ(off.Text(), "");
    EXPECT_EQ(off.GetRememberedVatRate("10.71.11"), -1);
    off.SetText("changed");
    EXPECT_TRUE(off.Save(folder.Path()));
    EXPECT_EQ(orv::test::ReadFileBytes(folder.Path() / "vatinfo.lst"), memory.Text());
}

TEST_F(PkwiuVatMemoryTest, ADamagedFileNeitherCrashesNorInventsRates)
{
    // "#" stands for byte 0, "|" for byte 1.
    auto bytes = [](std::string text) {
        std::replace(text.begin(), text.end(), '#', '\0');
        std::replace(text.begin(), text.end(), '|', '\1');
        return text;
    };
    struct Case {
        std::string text;
        int before;  // the rate found before anything is remembered
    };
    const Case cases[] = {
        {bytes("|10.71|"), -1},                // a code without a group
        {bytes("#8 %"), -1},                   // a label without codes
        {bytes("#8 %|10.71"), -1},             // no closing byte
        {bytes("||##|"), -1},                  //
        {bytes("#|10.71|"), -1},               // an empty label
        {bytes("#8 %|10.71#"), -1},            // a group mark where the closing byte belongs
        {bytes("#5 %|10.71|#0 %|10.71|"), 2},  // the code in two groups: every copy moves
    };
    for (const Case& c : cases) {
        memory.SetText(c.text);
        EXPECT_EQ(memory.GetRememberedVatRate("10.71"), c.before) << c.text.size();
        memory.RememberVatRate("10.71", 3);
        EXPECT_EQ(memory.GetRememberedVatRate("10.71"), 3) << c.text.size();
        memory.RememberVatRate("10.71", 1);
        EXPECT_EQ(memory.GetRememberedVatRate("10.71"), 1) << c.text.size();
    }
}

}  // namespace
}  // namespace orv::output
