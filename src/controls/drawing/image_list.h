#pragma once

// TImageList: pictures of one size, addressed by index, as the lists and
// menus of the kit take them.  Lists refer to an image list without owning
// it.

#include <QPixmap>

#include <vector>

class QPainter;

namespace orv::controls {

class TImageList {
public:
    TImageList(int width, int height) : width_(width), height_(height) {}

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
    int width_;
    int height_;
    std::vector<QPixmap> images_;
};

}  // namespace orv::controls
