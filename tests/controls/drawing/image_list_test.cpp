#include "controls/drawing/image_list.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <vector>

namespace {

using orv::controls::TImageList;

QPixmap Filled(int size, const QColor& colour)
{
    QPixmap picture(size, size);
    picture.fill(colour);
    return picture;
}

const std::vector<QColor> kColours = {Qt::red, Qt::green, Qt::blue};

}  // namespace

// A list that draws its pictures when first asked for holds the same
// pictures as one they were added to, scaled alike, each drawn once.
TEST(ImageList, PicturesDrawnWhenFirstAskedForMatchAddedOnes)
{
    for (const int drawnSize : {16, 32}) {
        TImageList added(16, 16);
        for (const QColor& colour : kColours)
            added.Add(Filled(drawnSize, colour));
        std::vector<int> drawn;
        TImageList lazy(16, 16, static_cast<int>(kColours.size()), [&](int index) {
            drawn.push_back(index);
            return Filled(drawnSize, kColours[static_cast<size_t>(index)]);
        });
        EXPECT_EQ(lazy.Count(), added.Count());
        EXPECT_TRUE(drawn.empty()) << "nothing is drawn before it is asked for";
        for (const int index : {2, 0, 2, 1, 0})
            EXPECT_EQ(lazy.Image(index).toImage(), added.Image(index).toImage()) << drawnSize << " " << index;
        EXPECT_EQ(drawn, (std::vector<int>{2, 0, 1})) << "each picture drawn once";
        EXPECT_TRUE(lazy.Image(-1).isNull());
        EXPECT_TRUE(lazy.Image(3).isNull());
        EXPECT_EQ(drawn.size(), 3U) << "no drawing outside the list";
    }
}

TEST(ImageList, DrawPaintsAPictureNotYetDrawnAndAddAppendsAfterTheDrawnOnes)
{
    int calls = 0;
    TImageList lazy(4, 4, 2, [&](int index) {
        ++calls;
        return Filled(4, index == 0 ? QColor(Qt::red) : QColor(Qt::blue));
    });
    QImage target(8, 4, QImage::Format_ARGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        lazy.Draw(painter, 4, 0, 1);
        lazy.Draw(painter, 0, 0, 5);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(QColor(target.pixel(5, 1)), QColor(Qt::blue));
    EXPECT_EQ(QColor(target.pixel(1, 1)), QColor(Qt::white)) << "an index outside the list draws nothing";

    EXPECT_EQ(lazy.Add(Filled(4, Qt::green)), 2);
    EXPECT_EQ(lazy.Count(), 3);
    EXPECT_EQ(QColor(lazy.Image(2).toImage().pixel(0, 0)), QColor(Qt::green));
    EXPECT_EQ(QColor(lazy.Image(0).toImage().pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(calls, 2);
}
