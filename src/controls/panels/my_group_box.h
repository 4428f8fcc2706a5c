#pragma once

// TMyGroupBox: a group box with a flat, light frame; in the colour theme a
// coloured caption band and background taken from one of four palettes
// (PaletteIndex mod 4).

#include "controls/drawing/colors.h"
#include "controls/drawing/theme_hook.h"

#include <QGroupBox>

#include <string>

namespace orv::controls {

class TMyGroupBox : public QGroupBox, public ThemeHook {
    Q_OBJECT

public:
    explicit TMyGroupBox(QWidget* parent = nullptr);
    TMyGroupBox(const std::string& caption, QWidget* parent);

    int PaletteIndex() const { return paletteIndex_; }
    void SetPaletteIndex(int index);

    void ApplyTheme() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int paletteIndex_ = 0;
};

// The group box's background and caption band colours in the current look
// (the caption band is 0 in the classic look).
TColor GroupBoxBackColor(const TMyGroupBox* box);
TColor GroupBoxCaptionColor(const TMyGroupBox* box);

}  // namespace orv::controls
