#pragma once

// The pictures of colour categories (model/categories.h): the swatches of
// the colour table, the image lists of the category menus and windows, the
// colour mark of a list row, an entry's categories as named bands and the
// background of a calendar event.
//
// The routines that draw an entry's categories raise util::AssertionFailed
// when the entry's names are bound to no program list.

#include "controls/text/text_room.h"
#include "model/categories/categories.h"

#include <QIcon>
#include <QImage>
#include <QRect>
#include <QSize>

#include <string>
#include <vector>

namespace orv::controls {

// A swatch in a row of the colour table: a framed, rounded vertical
// gradient on a transparent ground; a non-empty text is written on it in
// white on dark colours, black otherwise (ColorSwatchText).  The height is
// the least height: with a text the swatch is as high as its letters need.
QImage CreateCategorySwatch(int row, int width, int height, const std::string& text = {});

// Appends the swatches of colours 0..25 at the size, image index = colour
// number.
void FillColorImages(std::vector<QIcon>& images, QSize size);

// The category icon: four small swatches of different colours.
QImage CreateCategoryIcon(int size);

// The two image lists of the category menus, combos and windows.
class CategoryImageLists {
public:
    static constexpr int kSmallSize = 16;
    static constexpr int kLargeSize = 24;
    // The index of the category icon in the large list.
    static constexpr int kCategoryIconIndex = model::kNoKnownCategoryRow;

    CategoryImageLists();

    // 16 x 16: the swatches of colours 0..25.
    const std::vector<QIcon>& SmallImages() const { return small_; }
    // 24 x 24: the swatches of colours 0..25 and the category icon.
    const std::vector<QIcon>& LargeImages() const { return large_; }

private:
    std::vector<QIcon> small_;
    std::vector<QIcon> large_;
};

// The colour mark of a list row: a swatch in the colour of the entry's last
// name (colour 0 when that name is not in the program's list); a null image
// for an entry without categories.
QImage CreateColorBitmap(const model::TUzyteKategorie& categories, int width, int height);

// All the entry's categories as named bands (TUzyteKategorie::SplitWidth)
// on a transparent ground; names not in the program's list in colour 0.  The
// height is the least height: bands are as high as their names' letters
// need (ColorSwatchTextHeight).
QImage CreateBandsBitmap(const model::TUzyteKategorie& categories, int width, int height);
// The names CreateBandsBitmap writes: each band's rectangle and where its
// name stands, in the picture's coordinates.
struct CategoryBandText {
    QRect Band;
    TextPlacement Text;
};
std::vector<CategoryBandText> BandsTexts(const model::TUzyteKategorie& categories, int width, int height);

// The background of a calendar event: a frameless gradient in the colour of
// the entry's main category with the further categories as small marks
// (TUzyteKategorie::BackgroundLayout).  Dark: the caller draws its text in
// white.
struct CategoryBackgroundBitmap {
    QImage Image;
    bool Dark = false;
};
CategoryBackgroundBitmap CreateBackgroundBitmap(const model::TUzyteKategorie& categories, int width, int height);

}  // namespace orv::controls
