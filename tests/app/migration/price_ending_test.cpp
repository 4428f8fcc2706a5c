#include "app/migration/price_ending.h"

#include "../../common/param_names.h"
#include "comma_locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct PriceEndingCase {
    const char* Pattern;
    std::uint8_t Mode;
    std::int64_t PriceCents;
    std::int64_t ExpectedCents;
};

class PriceEndingTest : public ::testing::TestWithParam<PriceEndingCase> {};

TEST_P(PriceEndingTest, GivesThePriceWithItsEnding)
{
    const orv::test::CommaLocale comma;
    const PriceEndingCase& c = GetParam();
    orv::model::TZaokraglajItem rule;
    rule.Text = c.Pattern;
    rule.Value = c.Mode;
    const orv::Currency result = orv::app::ApplyPriceEnding(rule, orv::Currency::FromRaw(c.PriceCents * 100));
    EXPECT_EQ(result.Raw(), c.ExpectedCents * 100) << c.Pattern << " mode " << int(c.Mode) << " " << c.PriceCents;
}

INSTANTIATE_TEST_SUITE_P(Cases, PriceEndingTest,
                         ::testing::Values(
                             // To the nearest ending: the first digit under the pattern decides.
                             PriceEndingCase{"9,99", 1, 12345, 11999}, PriceEndingCase{"9,99", 1, 12789, 12999},
                             PriceEndingCase{"9", 1, 12345, 12349}, PriceEndingCase{"9", 1, 12342, 12339},
                             // The first digit rounded by the next; down across the decimal comma.
                             PriceEndingCase{"99", 1, 12345, 12399}, PriceEndingCase{"99", 1, 12335, 12299},
                             // Always up; a price that already ends so stays.
                             PriceEndingCase{"9,99", 2, 12000, 12999}, PriceEndingCase{"9,99", 2, 12345, 12999},
                             PriceEndingCase{"9,99", 2, 12999, 12999},
                             // Off rounds down.
                             PriceEndingCase{"9,99", 0, 12789, 11999},
                             // A pattern longer than the price stops at the price's first digit.
                             PriceEndingCase{"99,99", 2, 500, 9999},
                             // A negative price as its absolute value.
                             PriceEndingCase{"9,99", 1, -12789, -12999}),
                         [](const ::testing::TestParamInfo<PriceEndingCase>& info) {
                             const PriceEndingCase& c = info.param;
                             return "Ending" + orv::test::ParamName(c.Pattern) + "_Mode" + std::to_string(c.Mode) +
                                    (c.PriceCents < 0 ? "_Minus" : "_") + std::to_string(std::abs(c.PriceCents));
                         });

}  // namespace
