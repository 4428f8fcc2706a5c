/*
 * Checks the text helpers behind the start-up messages: comparing version numbers, keeping a
 * number on the line of its mark, and fitting a title into a sentence.
 */
#include "app/message_text.h"
#include "app/startup/startup_checks.h"
#include "platform/win1250.h"

#include <gtest/gtest.h>

#include <optional>

TEST(CompareVersions, ComparesPartByPartAsNumbers)
{
    struct Case {
        const char* a;
        const char* b;
        std::optional<int> result;
    };
    const Case cases[] = {
        {"5.2.0.1", "5.1.9.9", 1},     {"5.1.0.0", "5.2.0.0", -1},  {"5.10", "5.9", 1},
        {"5.2", "5.2.0.0", 0},         {"", "0.0.0.0", 0},          {"", "5.1", -1},
        {"5,2,0,1", "5.2.0.1", 0},     {"5.2.0.1.7", "5.2.0.1", 0}, {"5.x", "5.1", std::nullopt},
        {"5..1", "5.1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orv::app::CompareVersions(c.a, c.b), c.result) << c.a << " vs " << c.b;
}

TEST(KeepNumberTogether, BindsEveryNumberToItsMark)
{
    // 0xA0 is the no-break space. The literal is split because a hex escape would swallow the
    // digit after it.
    EXPECT_EQ(orv::app::KeepNumberTogether("Faktura nr 1/2024 i nr 2"), "Faktura nr\xA0"
                                                                        "1/2024 i nr\xA0"
                                                                        "2");
    EXPECT_EQ(orv::app::KeepNumberTogether("bez numeru"), "bez numeru");
}

TEST(InSentence, LowersTheFirstLetterOfAWordButNotOfAnAbbreviation)
{
    using namespace orv::literals;
    EXPECT_EQ(orv::app::InSentence("Fakturę nr 1/12/2026"_w), "fakturę nr 1/12/2026"_w);
    EXPECT_EQ(orv::app::InSentence("Środek trwały"_w), "środek trwały"_w);
    EXPECT_EQ(orv::app::InSentence("WZ nr 3"), "WZ nr 3");
    EXPECT_EQ(orv::app::InSentence("VAT"), "VAT");
    EXPECT_EQ(orv::app::InSentence(""), "");
}
