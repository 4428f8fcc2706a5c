#pragma once

// TMyGroupBox: a group box with a light frame of its own; in the colour
// theme a coloured caption band and background taken from one of four
// palettes (PaletteIndex mod 4).  In the classic look the frame is flat (one
// line) or classic (corners cut, with a light line inside); the theme hook
// picks it.

#include "controls/drawing/colors.h"
#include "controls/drawing/theme_hook.h"

#include <QGroupBox>

class QPainter;

#include <string>

namespace orv::controls {

class TMyGroupBox : public QGroupBox, public ThemeHook {
    Q_OBJECT

public:
    explicit TMyGroupBox(QWidget* parent = nullptr);
    TMyGroupBox(const std::string& caption, QWidget* parent);

    int PaletteIndex() const { return paletteIndex_; }
    void SetPaletteIndex(int index);
    // Flat frame or classic frame.  ApplyTheme sets it again from the look.
    bool FlatFrame() const { return flatFrame_; }
    void SetFlatFrame(bool flat);

    // Flat frame in the colour theme only; background GroupBoxBackColor.
    void ApplyTheme() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintFrame(QPainter& painter, int captionWidth, int top);

    int paletteIndex_ = 0;
    bool flatFrame_ = false;
};

// The group box's background and caption band colours in the current look
// (the caption band is 0 in the classic look).
TColor GroupBoxBackColor(const TMyGroupBox* box);
TColor GroupBoxCaptionColor(const TMyGroupBox* box);

}  // namespace orv::controls
