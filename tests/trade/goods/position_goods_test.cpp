/*
 * Fills a goods store with two records and checks, through a table of positions, which unit and
 * code are read for a name and whether the position's rate counts as following the goods.
 */
#include "trade/goods/position_goods.h"

#include "platform/win1250.h"
#include "store/text_ini_file.h"

#include <gtest/gtest.h>

namespace orv::trade {
namespace {

using namespace orv::literals;
using model::SectionCode;

class PositionGoodsTest : public testing::Test {
protected:
    store::TTextIniFile goods_{""};
};

TEST_F(PositionGoodsTest, LoadingReadsTheUnitAndCodeOfTheRecordAndWhetherTheRateFollowsIt)
{
    goods_.WriteString("Kawa", "jm", "kg");
    goods_.WriteString("Kawa", "sww", "10.83.11-");
    goods_.WriteString("Kawa", "vat", "8 %");
    // A code made of nothing but dots, a dash and blanks is read as empty.
    goods_.WriteString("Maska", "sww", "  .  .  -  .  ");
    const struct {
        const char* name;
        const char* rate;
        PositionGoodsRules rules;
        const char* unit;
        const char* code;
        bool follows;
    } cases[] = {
        {"Kawa", "8 %", {}, "kg", "10.83.11-", true},
        {" Kawa ", "23 %", {}, "kg", "10.83.11-", false},
        {"Kawa", "23 %", {.OwnSymbols = true}, "kg", "", false},
        {"Kawa", "0 %", {.Kind = SectionCode::kExportInvoice, .KindForcesRate = true}, "kg", "", true},
        {"Maska", "23 %", {}, "", "", true},
        {"Brak", "23 %", {}, "", "", true},
    };
    // Kawa is stored at 8 %, so 23 % does not follow it, yet 0 % does when the kind forces the
    // rate. Maska has no stored rate and Brak no record, and both count as following.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.rate);
        const PositionGoodsTexts texts = ReadPositionGoods(goods_, c.name, c.rate, c.rules);
        EXPECT_EQ(texts.Unit, c.unit);
        EXPECT_EQ(texts.Pkwiu, c.code);
        EXPECT_EQ(texts.RateFollowsGoods, c.follows);
    }
}

}  // namespace
}  // namespace orv::trade
