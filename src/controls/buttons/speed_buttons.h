#pragma once

// THotSpeedButton: a flat button whose text turns black under the mouse; as
// tall as its caption's letters need at least.
// TrmSpeedButton2: the drop-down arrow button of the kit's memos and picture
// combo boxes.  MarlettGlyph: a small arrow picture.

#include "controls/drawing/colors.h"

#include <QImage>
#include <QPixmap>
#include <QStyleOptionComboBox>
#include <QToolButton>

namespace orv::controls {

class THotSpeedButton : public QToolButton {
    Q_OBJECT

public:
    explicit THotSpeedButton(QWidget* parent = nullptr);

    bool Hot() const { return hot_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void KeepCaptionRoom();

    bool hot_ = false;
    TColor savedColor_ = clNone;
};

class TrmSpeedButton2 : public QToolButton {
    Q_OBJECT

public:
    explicit TrmSpeedButton2(QWidget* parent = nullptr);

    void SetGlyph(const QPixmap& glyph);
    void SetPressedGlyph(const QPixmap& glyph);
    bool DroppedDown() const { return droppedDown_; }
    void SetDroppedDown(bool dropped);
    // The mouse-inside state: on, off, or taken from the cursor position.
    enum class MouseState { Inside, Outside, FromCursor };
    void ResetState(MouseState state);
    // The width the button wants: the scroll bar's width (the style's arrow
    // where that is wider), or the glyph's width + 2.
    int WantedWidth() const { return wantedWidth_; }
    // Where the drop-down arrow is drawn (without a glyph of its own).
    QRect ArrowRect() const;

signals:
    // A click while the list is dropped down: the owner closes its list.
    void CloseListRequested();
    // The wanted width changed: the owner lays out again.
    void WantedWidthChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QStyleOptionComboBox ArrowOption() const;
    int ArrowWidth() const;

    QPixmap glyph_;
    QPixmap pressedGlyph_;
    bool mouseInside_ = false;
    bool pressed_ = false;
    bool droppedDown_ = false;
    int wantedWidth_ = 0;
};

// An arrow picture: Kind 0 up, 1 down, 2 small down, 3 chevron down, 4 left,
// 5 right; Size 0 means the scroll bar's width.  Drawn at (X, Y) in the
// colour, cut to its extent, on a transparent ground.
QImage MarlettGlyph(int kind, TColor color, int size, int x, int y);

}  // namespace orv::controls
