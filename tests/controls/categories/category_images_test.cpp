/*
 * Checks the pictures drawn for categories by reading pixels back from the finished images and
 * comparing them with the colour row of the expected category. The fixture fills one category list
 * and binds a used-categories object to it; most drawing tests then load a tab-separated text into
 * that object and ask for a bitmap of a given size. The samples sit on frame edges, fill rows,
 * corners and gaps, so they pin the geometry as well as the colours. The last test covers objects
 * that were never bound to a list.
 */
#include "controls/categories/category_images.h"

#include "controls/categories/category_fields.h"
#include "controls/drawing/colors.h"
#include "controls/drawing/drawing.h"
#include "platform/win1250.h"
#include "util/errors.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace orv::controls;
using namespace orv::model;
using namespace orv::literals;

namespace {

// A fully transparent pixel comes back as clNone, so one comparison can tell "nothing drawn here"
// from a drawn colour.
TColor Pixel(const QImage& image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return c.alpha() == 0 ? clNone : FromQColor(c);
}

// Counts the pixels of a rectangle that have exactly the colour.
int CountPixels(const QImage& image, QRect area, TColor color)
{
    int count = 0;
    // QRect::bottom() and right() name the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += Pixel(image, x, y) == color ? 1 : 0;
    return count;
}

// Counts the pixels of a rectangle in the colour of a text: the letters are
// smoothed, so their fullest pixels may miss the colour by a few steps.
int CountTextPixels(const QImage& image, QRect area, TColor color)
{
    const QColor want = ToQColor(color);
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Takes opaque pixels with each channel at most 8 steps away: for a wanted red of 255,
            // 247 counts and 246 does not.
            count += c.alpha() == 255 && std::abs(c.red() - want.red()) <= 8 &&
                             std::abs(c.green() - want.green()) <= 8 && std::abs(c.blue() - want.blue()) <= 8
                         ? 1
                         : 0;
        }
    return count;
}

class CategoryPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Name and colour number of each category. Nieznana, used in the tests below, is left out
        // on purpose of being unknown to the list.
        for (const auto& [name, color] : std::vector<std::pair<std::string, int>>{
                 {"Pilne", 1}, {"Stal", 12}, {"Zielona", 5}, {"Czarna", 15}, {"Żółta"_w, 4}}) {
            auto category = std::make_unique<TKategoria>();
            category->Name = name;
            category->Color = static_cast<std::uint8_t>(color);
            list_.Add(std::move(category));
        }
        used_.SetCategories(&list_);
    }

    static const CategoryColorRow& RowOf(int color) { return CategoryColorRowOf(color); }

    // Declared before used_, which is given its address, so the list is destroyed after it.
    TKategorieLista list_;
    TUzyteKategorie used_;
};

}  // namespace

TEST_F(CategoryPictures, ImageListsHoldEverySwatchAndTheIcon)
{
    const CategoryImageLists lists;
    // The large list is one longer than the small one; the icon is read from it below.
    ASSERT_EQ(lists.SmallImages().size(), 26u);
    ASSERT_EQ(lists.LargeImages().size(), 27u);
    for (int color : {0, 1, 12, 25}) {
        const QImage small = lists.SmallImages()[static_cast<size_t>(color)].pixmap(16, 16).toImage();
        // Asserted, because the samples below read fixed positions inside 16 by 16.
        ASSERT_EQ(small.size(), QSize(16, 16));
        EXPECT_EQ(Pixel(small, 0, 0), clNone) << color;  // rounded corner
        EXPECT_EQ(Pixel(small, 0, 8), RowOf(color).Frame) << color;
        EXPECT_EQ(Pixel(small, 5, 1), RowOf(color).Top) << color;
        EXPECT_EQ(Pixel(small, 5, 14), RowOf(color).Bottom) << color;
        const QImage large = lists.LargeImages()[static_cast<size_t>(color)].pixmap(24, 24).toImage();
        EXPECT_EQ(large.size(), QSize(24, 24));
        EXPECT_EQ(Pixel(large, 23, 12), RowOf(color).Frame) << color;
    }
    const QImage icon = lists.LargeImages()[CategoryImageLists::kCategoryIconIndex].pixmap(24, 24).toImage();
    // Two samples from opposite sides of the icon: near the left edge the frame of colour 1, in
    // the last column the frame of colour 8.
    EXPECT_EQ(Pixel(icon, 1, 5), RowOf(1).Frame);
    EXPECT_EQ(Pixel(icon, 23, 17), RowOf(8).Frame);
}

// The image lists of the category windows (drawn as they are shown) hold
// the pictures of the lists above.
TEST_F(CategoryPictures, WindowImageListsHoldTheSamePictures)
{
    const CategoryImageLists lists;
    const CategoryImages images;
    ASSERT_EQ(images.Small().Count(), 26);
    ASSERT_EQ(images.Large().Count(), 27);
    // Counting down asks for the last picture first, so a result that leaned on earlier requests
    // would show. Index 26 exists in the large list only.
    for (int index = 26; index >= 0; --index) {
        if (index < 26) {
            EXPECT_EQ(images.Small().Image(index).toImage(),
                      lists.SmallImages()[static_cast<size_t>(index)].pixmap(16, 16).toImage())
                << index;
        }
        EXPECT_EQ(images.Large().Image(index).toImage(),
                  lists.LargeImages()[static_cast<size_t>(index)].pixmap(24, 24).toImage())
            << index;
    }
}

TEST_F(CategoryPictures, ColorBitmapTakesTheLastName)
{
    // A bound object without names gives a null image, not a transparent one.
    EXPECT_TRUE(CreateColorBitmap(used_, 10, 12).isNull());
    // The lower-case "stal" still finds Stal, and being last it decides the colour: 12, not
    // Pilne's 1.
    TextToCategories(used_, "Pilne\tstal");
    QImage mark = CreateColorBitmap(used_, 10, 12);
    ASSERT_EQ(mark.size(), QSize(10, 12));
    EXPECT_EQ(Pixel(mark, 0, 6), RowOf(12).Frame);
    // An unknown last name gets row 0; the bitmap does not fall back to the known Pilne before it.
    TextToCategories(used_, "Pilne\tNieznana");
    mark = CreateColorBitmap(used_, 10, 12);
    EXPECT_EQ(Pixel(mark, 0, 6), RowOf(0).Frame);
}

TEST_F(CategoryPictures, BandsShowEveryNameLastOneLeftmost)
{
    // Bands (0, 33), (34, 32), (67, 33): Stal, Nieznana, Pilne.
    TextToCategories(used_, "Pilne\tNieznana\tStal");
    // Two gaps of one pixel leave 100 - 2 = 98 pixels for three bands: 33 + 32 + 33, which gives
    // the starts 0, 34 and 67.
    const QImage bands = CreateBandsBitmap(used_, 100, 21);
    ASSERT_EQ(bands.size(), QSize(100, 21));
    EXPECT_EQ(Pixel(bands, 0, 10), RowOf(12).Frame);
    EXPECT_EQ(Pixel(bands, 32, 10), RowOf(12).Frame);
    EXPECT_EQ(Pixel(bands, 33, 10), clNone);  // one pixel between bands
    EXPECT_EQ(Pixel(bands, 34, 10), RowOf(0).Frame);
    EXPECT_EQ(Pixel(bands, 65, 10), RowOf(0).Frame);
    EXPECT_EQ(Pixel(bands, 66, 10), clNone);
    EXPECT_EQ(Pixel(bands, 67, 10), RowOf(1).Frame);
    EXPECT_EQ(Pixel(bands, 99, 10), RowOf(1).Frame);

    // The names are written from (7, 3): white on a dark colour, black on a
    // light one.
    const QRect stalText(7, 3, 20, 15);
    // The rectangle spans x 7 to 26, inside the first band (0 to 32) and clear of its frame.
    // Finding none of the opposite colour shows that just one text colour was used.
    EXPECT_GT(CountTextPixels(bands, stalText, clWhite), 0);
    EXPECT_EQ(CountTextPixels(bands, stalText, clBlack), 0);
    // The third band starts at 67, so its text starts at 67 + 7 = 74.
    const QRect pilneText(74, 3, 20, 15);
    EXPECT_GT(CountTextPixels(bands, pilneText, clBlack), 0);
    EXPECT_EQ(CountTextPixels(bands, pilneText, clWhite), 0);

    // Without names the bands bitmap keeps the asked size and is transparent throughout.
    TextToCategories(used_, "");
    const QImage empty = CreateBandsBitmap(used_, 50, 21);
    EXPECT_EQ(CountPixels(empty, empty.rect(), clNone), 50 * 21);
}

TEST_F(CategoryPictures, BandsAreAsHighAsTheirNamesNeed)
{
    TextToCategories(used_, "Pilne\tNieznana\tStal");
    // The height is the least height.
    const int needed = ColorSwatchTextHeight();
    // 8 is raised to the needed height, while needed + 5 is kept as asked.
    const QImage low = CreateBandsBitmap(used_, 100, 8);
    EXPECT_EQ(low.size(), QSize(100, needed));
    EXPECT_EQ(CreateBandsBitmap(used_, 100, needed + 5).height(), needed + 5);

    // The names where the bands write them.
    const std::vector<CategoryBandText> texts = BandsTexts(used_, 100, 8);
    // The loop below indexes three entries, so a wrong count must stop the test here.
    ASSERT_EQ(texts.size(), 3u);
    const char* const names[] = {"Stal", "Nieznana", "Pilne"};
    const int starts[] = {0, 34, 67};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(texts[i].Band.left(), starts[i]) << i;
        EXPECT_EQ(texts[i].Band.height(), needed) << i;
        EXPECT_EQ(texts[i].Text.rect.left(), starts[i] + 7) << i;
        // Comparing two letters leaves room for a name that is shortened to fit its band.
        EXPECT_TRUE(QString::fromUtf8(names[i]).startsWith(texts[i].Text.text.left(2))) << i;
    }
    EXPECT_EQ(texts[0].Band.width(), 33);
    // The swatches fill the grown height: their frames' bottom rows are the
    // last row.
    EXPECT_EQ(Pixel(low, 0, needed - 1), clNone);  // the rounded corner
    // Columns 16 and 80 lie well inside the first and third bands, away from the rounded corners.
    EXPECT_EQ(Pixel(low, 16, needed - 1), RowOf(12).Frame);
    EXPECT_EQ(Pixel(low, 80, needed - 1), RowOf(1).Frame);

    TextToCategories(used_, "");
    // With no names there is no text to make room for, so the height of 8 stays.
    EXPECT_TRUE(BandsTexts(used_, 100, 8).empty());
    EXPECT_EQ(CreateBandsBitmap(used_, 50, 8).height(), 8);
}

TEST_F(CategoryPictures, BackgroundInTheMainColourWithMarks)
{
    // Stal is the last name the list knows, so it gives the background even though Nieznana
    // follows it. The other four known names become marks and Nieznana gets none.
    TextToCategories(used_, "Pilne\tZielona\tCzarna\tŻółta\tStal\tNieznana"_w);
    const CategoryBackgroundBitmap background = CreateBackgroundBitmap(used_, 100, 40);
    ASSERT_EQ(background.Image.size(), QSize(100, 40));
    EXPECT_TRUE(background.Dark);
    EXPECT_EQ(Pixel(background.Image, 0, 0), RowOf(12).Top);  // no frame
    EXPECT_EQ(Pixel(background.Image, 0, 39), RowOf(12).Bottom);
    // Four marks at y = 25, the last collected (Pilne) at x = 86.
    const int colors[] = {4, 15, 5, 1};
    // The marks start at x = 50, 62, 74 and 86, and y = 30 crosses their left frames.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Pixel(background.Image, 50 + 12 * i, 30), RowOf(colors[i]).Frame) << i;
    // A fifth mark would start at 50 - 12 = 38; the pixel there matches the plain background.
    EXPECT_EQ(Pixel(background.Image, 38, 30), Pixel(background.Image, 20, 30));

    TextToCategories(used_, "Nieznana");
    const CategoryBackgroundBitmap unknown = CreateBackgroundBitmap(used_, 60, 20);
    EXPECT_FALSE(unknown.Dark);
    EXPECT_EQ(Pixel(unknown.Image, 10, 0), RowOf(kNoKnownCategoryRow).Top);
    EXPECT_EQ(Pixel(unknown.Image, 10, 19), RowOf(kNoKnownCategoryRow).Bottom);
}

TEST_F(CategoryPictures, DrawingWithoutAListIsAProgrammingError)
{
    // Names can be added without a list; it is the drawing that needs one.
    TUzyteKategorie unbound;
    unbound.Add("Pilne");
    EXPECT_THROW(CreateColorBitmap(unbound, 10, 10), orv::util::AssertionFailed);
    EXPECT_THROW(CreateBandsBitmap(unbound, 10, 10), orv::util::AssertionFailed);
    EXPECT_THROW(CreateBackgroundBitmap(unbound, 10, 10), orv::util::AssertionFailed);
    // The list is demanded even when there is no name to draw, unlike the bound empty object
    // above, which yields a null image.
    TUzyteKategorie empty;
    EXPECT_THROW(CreateColorBitmap(empty, 10, 10), orv::util::AssertionFailed);
}
