#pragma once

// The pictures of list rows, drawn by the program: one image list per
// RowImageList of the row look (documents by kind, document and company
// states, companies, goods, organizer cards, ledgers and reports).

#include "app/queries/list_row_look.h"
#include "controls/drawing/image_list.h"

#include <QPixmap>

#include <array>

namespace orv::shell {

class RowPictures {
public:
    static constexpr int kSize = 16;

    RowPictures();

    // The image list of a kind of pictures; an empty list for kNone.
    const controls::TImageList& List(app::RowImageList list) const;
    // One picture; a null pixmap for none or an index outside its list.
    QPixmap Picture(app::RowImage image) const;

private:
    std::array<controls::TImageList, 7> lists_;
};

}  // namespace orv::shell
