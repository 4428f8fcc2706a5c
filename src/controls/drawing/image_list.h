#pragma once

// TImageList: pictures of one size, addressed by index, as the lists and
// menus of the kit take them.  Lists refer to an image list without owning
// it.  A list may also know how to draw its pictures: each is then drawn
// when it is first asked for, so a window that shows few of them draws few.

#include <QPixmap>

#include <functional>
#include <vector>

class QPainter;

namespace orv::controls {

class TImageList {
public:
    TImageList(int width, int height) : width_(width), height_(height) {}
    // A list of count pictures, picture i drawn by draw(i) when first asked
    // for (scaled to the list's size as Add does).
    TImageList(int width, int height, int count, std::function<QPixmap(int index)> draw);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return static_cast<int>(images_.size()); }
    // Adds a picture (scaled to the list's size when it differs); returns
    // its index.
    int Add(const QPixmap& picture);
    // The picture at index; a null pixmap outside the list.
    QPixmap Image(int index) const;
    // Draws picture index with its top left at (x, y); nothing outside the
    // list.  Disabled pictures are drawn greyed.
    void Draw(QPainter& painter, int x, int y, int index, bool enabled = true) const;

private:
    QPixmap Fitted(const QPixmap& picture) const;
    // The picture at a valid index, drawn now when it was not yet.
    const QPixmap& At(int index) const;

    int width_;
    int height_;
    mutable std::vector<QPixmap> images_;
    // Whether images_[i] is drawn; empty when every picture was added.
    mutable std::vector<bool> drawn_;
    std::function<QPixmap(int)> draw_;
};

}  // namespace orv::controls
