#include "controls/text/text_room.h"

#include "controls/text/fonts.h"

#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

using namespace orv::controls;

namespace {

TEST(TextRoom, AccentsOfLatoRiseAboveItsAscent)
{
    // The colour theme's face: the accents of Ż, Ś, Ć stand above the
    // ascent Qt places the line by.
    const QFont lato = MakeFont("Lato", -13);
    const QFontMetrics fm(lato);
    const QRect z = fm.tightBoundingRect(QString::fromUtf8("ŻŚĆ"));
    EXPECT_GT(-z.top(), fm.ascent());
    EXPECT_EQ(AccentOverhang(lato).top(), -z.top() - fm.ascent());
    EXPECT_GE(CenteredLineHeight(lato), fm.height() + 2 * AccentOverhang(lato).top());
}

TEST(TextRoom, LabelKeepsRoomAndGrowsWhenItsFontChanges)
{
    QWidget parent;
    parent.setFont(MakeFont("Arial", -12));
    auto* label = new QLabel(QString::fromUtf8("Żółw"), &parent);
    KeepTextRoom(label);
    label->adjustSize();
    const QSize before = label->size();

    parent.setFont(MakeFont("Lato", -20));
    const QMargins over = AccentOverhang(label->font());
    EXPECT_GT(over.top(), 0);
    EXPECT_EQ(label->contentsMargins().top(), over.top());
    EXPECT_EQ(label->contentsMargins().bottom(), over.bottom());
    EXPECT_GE(label->height(), QFontMetrics(label->font()).height() + over.top() + over.bottom());
    EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text()));

    // Back to the smaller face: the label never shrinks below what it had.
    parent.setFont(MakeFont("Arial", -12));
    EXPECT_GE(label->height(), before.height());
    EXPECT_EQ(label->contentsMargins().top(), AccentOverhang(label->font()).top());
}

}  // namespace
