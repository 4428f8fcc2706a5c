/*
 * Draws categories from the colour table: plain swatches first, and from them the icon, the icon
 * lists, the named bands and the marks on an event's background. TUzyteKategorie decides colours
 * and positions, and the code here turns that layout into images. CreateBandsBitmap and BandsTexts
 * use the same split and the same height rule, so their results match only when both get the same
 * names, width and height.
 */
#include "controls/categories/category_images.h"

#include "controls/drawing/colors.h"
#include "controls/drawing/drawing.h"
#include "util/errors.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <optional>

namespace orv::controls {

using model::CategoryColorRowOf;
using model::TUzyteKategorie;

namespace {

QImage TransparentImage(int width, int height)
{
    // Negative sizes become 0, which yields a null image. QImage leaves new pixels uninitialised,
    // so the fill is needed before anything is painted on part of it.
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

QImage CreateCategorySwatch(int row, int width, int height, const std::string& text)
{
    const model::CategoryColorRow& colors = CategoryColorRowOf(row);
    const TColor textColor = text.empty() ? clNone : colors.Dark ? clWhite : clBlack;
    return CreateColorSwatchBitmap(colors.Frame, colors.Top, colors.Bottom, textColor, width, height, text);
}

// The vector is not cleared, so image index equals colour number only when it comes in empty.
void FillColorImages(std::vector<QIcon>& images, QSize size)
{
    for (int color = model::kNoCategoryColor; color <= model::kLastCategoryColor; ++color)
        images.emplace_back(QPixmap::fromImage(CreateCategorySwatch(color, size.width(), size.height())));
}

QImage CreateCategoryIcon(int size)
{
    QImage icon = TransparentImage(size, size);
    const int half = size / 2;
    // One pixel less than half leaves a gap between the swatches. At size 24, half is 12 and side
    // is 11, so they cover pixels 1 to 11 and 13 to 23 each way; i = 2, the green one, lands at
    // (1, 13).
    const int side = half - 1;
    QPainter painter(&icon);
    const int colors[4] = {1, 4, 5, 8};  // red, yellow, green, blue
    for (int i = 0; i < 4; ++i)
        painter.drawImage(1 + (i % 2) * half, 1 + (i / 2) * half, CreateCategorySwatch(colors[i], side, side));
    return icon;
}

CategoryImageLists::CategoryImageLists()
{
    FillColorImages(small_, QSize(kSmallSize, kSmallSize));
    FillColorImages(large_, QSize(kLargeSize, kLargeSize));
    // Must come after the colours to get the index kCategoryIconIndex.
    large_.emplace_back(QPixmap::fromImage(CreateCategoryIcon(kLargeSize)));
}

QImage CreateColorBitmap(const TUzyteKategorie& categories, int width, int height)
{
    const std::optional<int> color = categories.LastNameColor();
    // Tests for a missing value, not for 0: colour 0 is a valid result and still gets a swatch.
    if (!color)
        return {};
    return CreateCategorySwatch(*color, width, height);
}

namespace {

int BandsHeight(const TUzyteKategorie& categories, int height)
{
    // Only names need room for letters. With letters 24 high, a height of 21 becomes 24 when there
    // are categories and stays 21 when there are none.
    return categories.Count() > 0 ? std::max(height, ColorSwatchTextHeight()) : height;
}

}  // namespace

QImage CreateBandsBitmap(const TUzyteKategorie& categories, int width, int height)
{
    if (categories.Categories() == nullptr)
        throw util::AssertionFailed();
    height = BandsHeight(categories, height);
    QImage image = TransparentImage(width, height);
    // A painter cannot work on a null image, so a zero width or height ends here.
    if (image.isNull())
        return image;
    QPainter painter(&image);
    for (const model::CategoryBand& band : categories.SplitWidth(width)) {
        const std::string& name = categories[band.NameIndex];
        painter.drawImage(band.Start, 0, CreateCategorySwatch(categories.ColorOf(name), band.Width, height, name));
    }
    return image;
}

std::vector<CategoryBandText> BandsTexts(const TUzyteKategorie& categories, int width, int height)
{
    if (categories.Categories() == nullptr)
        throw util::AssertionFailed();
    height = BandsHeight(categories, height);
    std::vector<CategoryBandText> texts;
    // Matches the null picture of CreateBandsBitmap: where nothing is drawn, no texts are
    // reported.
    if (width <= 0 || height <= 0)
        return texts;
    for (const model::CategoryBand& band : categories.SplitWidth(width)) {
        TextPlacement text = ColorSwatchText(band.Width, categories[band.NameIndex]);
        // The placement is relative to its own band, so it is moved to the picture's coordinates:
        // x = 4 in a band starting at 50 becomes 54.
        text.rect.translate(band.Start, 0);
        texts.push_back({QRect(band.Start, 0, band.Width, height), text});
    }
    return texts;
}

CategoryBackgroundBitmap CreateBackgroundBitmap(const TUzyteKategorie& categories, int width, int height)
{
    const model::CategoryBackground layout = categories.BackgroundLayout(width, height);
    const model::CategoryColorRow& main = CategoryColorRowOf(layout.MainRow);
    CategoryBackgroundBitmap result;
    result.Dark = layout.Dark;
    result.Image = CreateColorSwatchBitmap(clNone, main.Top, main.Bottom, clNone, width, height, {});
    // Dark is already set, so the caller gets a valid flag even without an image.
    if (result.Image.isNull())
        return result;
    QPainter painter(&result.Image);
    for (const model::CategoryMark& mark : layout.Marks)
        painter.drawImage(mark.X, mark.Y,
                          CreateCategorySwatch(mark.Color, TUzyteKategorie::kMarkWidth, TUzyteKategorie::kMarkHeight));
    return result;
}

}  // namespace orv::controls
