#include "controls/drawing/image_list.h"

#include <QIcon>
#include <QPainter>

namespace orv::controls {

int TImageList::Add(const QPixmap& picture)
{
    if (picture.width() == width_ && picture.height() == height_)
        images_.push_back(picture);
    else
        images_.push_back(picture.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return Count() - 1;
}

QPixmap TImageList::Image(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return images_[static_cast<size_t>(index)];
}

void TImageList::Draw(QPainter& painter, int x, int y, int index, bool enabled) const
{
    if (index < 0 || index >= Count())
        return;
    const QPixmap& picture = images_[static_cast<size_t>(index)];
    if (enabled)
        painter.drawPixmap(x, y, picture);
    else
        painter.drawPixmap(x, y, QIcon(picture).pixmap(picture.size(), QIcon::Disabled));
}

}  // namespace orv::controls
