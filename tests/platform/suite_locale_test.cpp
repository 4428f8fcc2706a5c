// The test suite runs in the program's locale: CTest gives every test
// LANG and LC_ALL of pl_PL.UTF-8 (ORV_TEST_ENVIRONMENT in
// cmake/OrvTargets.cmake).  This test fails when the suite is run any other
// way, or when the locale is not installed (tools/setup.sh makes it).

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

TEST(TestSuite, RunsUnderThePolishLocale)
{
    EXPECT_STREQ(std::getenv("LC_ALL"), "pl_PL.UTF-8");
    EXPECT_STREQ(std::getenv("LANG"), "pl_PL.UTF-8");
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const char* set = std::setlocale(LC_ALL, "");
    EXPECT_STREQ(set, "pl_PL.UTF-8") << "the environment's locale cannot be set";
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
