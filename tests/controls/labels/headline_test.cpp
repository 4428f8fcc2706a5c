/*
 * Checks the headline widget through its draw counter, its title rectangle and its animation
 * state. Changes of text, marker and base colour lead to redraws, which an update block gathers
 * into one.
 */
#include "controls/labels/headline.h"

#include "look_fixture.h"

#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

using namespace orv::controls;

namespace {

using Labels = orv::test::LookRestoringTest;

TEST_F(Labels, HeadlineMarkerAndColon)
{
    THeadline headline;
    headline.resize(600, 40);
    // Without the slide the title stands at its final place at once, so its rectangle can be
    // measured right away.
    headline.SetAnimation(false);
    headline.SetText("Faktura:");
    headline.SetModified(true);
    EXPECT_GT(headline.DrawCount(), 0);
    EXPECT_FALSE(headline.isHidden());
    QFont f = headline.font();
    f.setPixelSize(14);
    // The marker goes before the closing colon: Faktura: becomes Faktura*:, measured at 14 pixels.
    EXPECT_EQ(headline.TitleRect().width(), QFontMetrics(f).horizontalAdvance("Faktura*:"));
    headline.SetText("");
    EXPECT_TRUE(headline.isHidden());
}

TEST_F(Labels, HeadlineDrawsOnceAfterAnUpdateAndAnimatesNewColours)
{
    THeadline headline;
    headline.resize(600, 40);
    headline.SetText("Towar:");
    // The slide must be over first, or its remaining steps would add to the counts compared below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !headline.Animating(); }, 2000));
    const int drawsAfterSlide = headline.DrawCount();
    EXPECT_EQ(drawsAfterSlide, 5);  // offsets 20, 16, 11, 4, 0

    headline.BeginUpdate();
    headline.SetModified(true);
    headline.SetText("Towar nowy:");
    headline.EndUpdate();
    EXPECT_EQ(headline.DrawCount(), drawsAfterSlide + 1);

    headline.SetBaseColor(0x3080C0);
    EXPECT_TRUE(headline.Animating());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !headline.Animating(); }, 2000));
    const int draws = headline.DrawCount();
    headline.SetBaseColor(0x3080C0);
    EXPECT_FALSE(headline.Animating());
    EXPECT_EQ(headline.DrawCount(), draws);
}

}  // namespace
