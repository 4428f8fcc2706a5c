#pragma once

// TMyComboBoxEx: a choice list whose items carry pictures.  Nd ("no data")
// is the field switched off.

#include <QComboBox>

#include <string>

namespace orv::controls {

class TImageList;

class TMyComboBoxEx : public QComboBox {
    Q_OBJECT

public:
    explicit TMyComboBoxEx(QWidget* parent = nullptr);

    bool Nd() const { return !isEnabled(); }
    void SetNd(bool nd) { setEnabled(!nd); }

    // The pictures the items name by index.
    const TImageList* Images() const { return images_; }
    void SetImages(const TImageList* images);
    // An item with the picture of the image list (-1: none).
    void AddItem(const std::string& caption, int imageIndex);
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index) { setCurrentIndex(index); }
    std::string Text() const;

private:
    const TImageList* images_ = nullptr;
};

}  // namespace orv::controls
