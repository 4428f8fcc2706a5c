/*
 * Holds pictures of one size by index and makes them only when they are needed. Reads check the
 * index and then go through At, which fills a slot on its first read and keeps the picture for
 * later ones. Pictures enter through Fitted, which scales those of another size.
 */
#include "controls/drawing/image_list.h"

#include <QIcon>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace orv::controls {

TImageList::TImageList(int width, int height, int count, std::function<QPixmap(int index)> draw)
    : width_(width), height_(height), images_(static_cast<size_t>(std::max(0, count))), drawn_(images_.size(), false),
      draw_(std::move(draw))
{}

QPixmap TImageList::Fitted(const QPixmap& picture) const
{
    if (picture.width() == width_ && picture.height() == height_)
        return picture;
    return picture.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

const QPixmap& TImageList::At(int index) const
{
    const auto i = static_cast<size_t>(index);
    // drawn_ covers only the slots counted at construction. With a count of 3, a picture added
    // later gets index 3, which is not below 3, so draw_ is not called for it.
    if (i < drawn_.size() && !drawn_[i]) {
        images_[i] = Fitted(draw_(index));
        drawn_[i] = true;
    }
    return images_[i];
}

int TImageList::Add(const QPixmap& picture)
{
    images_.push_back(Fitted(picture));
    return Count() - 1;
}

QPixmap TImageList::Image(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return At(index);
}

void TImageList::Draw(QPainter& painter, int x, int y, int index, bool enabled) const
{
    if (index < 0 || index >= Count())
        return;
    const QPixmap& picture = At(index);
    if (enabled)
        painter.drawPixmap(x, y, picture);
    else
        painter.drawPixmap(x, y, QIcon(picture).pixmap(picture.size(), QIcon::Disabled));
}

}  // namespace orv::controls
