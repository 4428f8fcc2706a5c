#pragma once

// TGlyphComboBox: a field drawn like a combo box, showing a picture or a
// text (or both), whose drop-down a descendant supplies (the choice combo,
// the address picker) in DoPullDown.  Nd ("no data") is the field switched
// off.
//
// The drop-down opens on a press on the field or its arrow, on Alt+Up,
// Alt+Down (with Freeze: Up and Down with any modifiers) and F4, and with
// Freeze on the mouse wheel.  The descendant calls CloseUp when its
// drop-down has closed; for 10 ms after that a press does not open it again
// (the press that closed it).  With Freeze the field does not repaint while
// dropped down and opening waits 10 ms for the loop.

#include "controls/drawing/colors.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

namespace orv::controls {

class TrmSpeedButton2;

class TGlyphComboBox : public QWidget {
    Q_OBJECT

public:
    explicit TGlyphComboBox(QWidget* parent = nullptr);

    const QPixmap& Glyph() const { return glyph_; }
    void SetGlyph(const QPixmap& glyph);
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    bool Freeze() const { return freeze_; }
    void SetFreeze(bool on) { freeze_ = on; }
    bool DrawFocusRect() const { return drawFocusRect_; }
    void SetDrawFocusRect(bool on) { drawFocusRect_ = on; }
    bool ImageAndText() const { return imageAndText_; }
    void SetImageAndText(bool on);
    TColor TextBackColor() const { return textBackColor_; }
    void SetTextBackColor(TColor color);

    bool Nd() const { return !isEnabled(); }
    void SetNd(bool nd) { setEnabled(!nd); }

    bool DroppedDown() const { return droppedDown_; }
    bool Focused() const { return focused_; }
    // Running for 10 ms after the drop-down closed.
    bool ClosedRecently() const { return closedTimer_.isActive(); }
    TrmSpeedButton2* Button() const { return button_; }

signals:
    void pulledDown();

public:
    // Runs before the field's own key handling; a key set to 0 is dropped.
    std::function<void(int& key, Qt::KeyboardModifiers modifiers)> OnKeyDown;

    // The drop-down request: DoPullDown, then a repaint unless Freeze.
    virtual void RequestDropDown();
    // Emits pulledDown(); descendants show their drop-down here.
    virtual void DoPullDown();
    // Called by the descendant when its drop-down has closed.
    virtual void CloseUp();

protected:
    // The field took or lost the focus: repaints it.
    virtual void FocusChanged();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

    // A press on the field: `real` for a click of the mouse (a key opening
    // the drop-down presses it unreally).
    void PressField(bool real);

private:
    void ButtonMouseDown();

    TrmSpeedButton2* button_;
    QPixmap glyph_;
    std::string text_;
    bool freeze_ = true;
    bool drawFocusRect_ = true;
    bool imageAndText_ = false;
    TColor textBackColor_ = clNone;
    bool droppedDown_ = false;
    bool focused_ = false;
    bool hot_ = false;
    QTimer pullTimer_;
    QTimer closedTimer_;
};

}  // namespace orv::controls
