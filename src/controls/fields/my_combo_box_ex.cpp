/*
 * Keeps each item's picture number beside its caption, so that the icons can be made again
 * whenever the image list changes. AddItem stores the number and SetImages reads it back, so items
 * may be added before there are any pictures.
 */
#include "controls/fields/my_combo_box_ex.h"

#include "controls/drawing/image_list.h"
#include "controls/labels/my_accessible.h"
#include "controls/text/qt_text.h"
#include "controls/text/text_height.h"

namespace orv::controls {

namespace {
// One past Qt::UserRole, which stays free for the items' ordinary data.
constexpr int kImageIndexRole = Qt::UserRole + 1;
}

TMyComboBoxEx::TMyComboBoxEx(QWidget* parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("MyComboBoxEx"));
    InstallAccessibleFactory();
    setMinimumHeight(PolishTextHeight(font()) + 6);
}

void TMyComboBoxEx::SetImages(const TImageList* images)
{
    // Only the pointer is kept and AddItem reads through it later, so the list must live as long
    // as it is set here.
    images_ = images;
    if (images_ && images_->Count() > 0)
        setIconSize(QSize(images_->Width(), images_->Image(0).height()));
    for (int i = 0; i < count(); ++i) {
        const int index = itemData(i, kImageIndexRole).toInt();
        setItemIcon(i, images_ && index >= 0 && index < images_->Count() ? QIcon(images_->Image(index)) : QIcon());
    }
}

void TMyComboBoxEx::AddItem(const std::string& caption, int imageIndex)
{
    // A number outside the list, -1 included, gives an empty icon but is still stored; a later,
    // longer list can supply the picture.
    const QIcon icon =
        images_ && imageIndex >= 0 && imageIndex < images_->Count() ? QIcon(images_->Image(imageIndex)) : QIcon();
    addItem(icon, ToQString(caption));
    setItemData(count() - 1, imageIndex, kImageIndexRole);
}

std::string TMyComboBoxEx::Text() const { return FromQString(currentText()); }

}  // namespace orv::controls
