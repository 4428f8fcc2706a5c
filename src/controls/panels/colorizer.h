#pragma once

// TColorizer: applies the current look (classic or colour theme) to a form
// or frame and every control in it.  A form that never had the colour theme
// is left as designed while the classic look is on; once it had it, it is
// remembered and switched back to the classic colours and font.

#include "controls/drawing/colors.h"

class QWidget;

namespace orv::controls {

class TColorizer {
public:
    TColorizer() = delete;

    // Throws orv::Error "Use only with forms or frames" for anything else.
    static void ColorizeForm(QWidget* form);
    static void Forget(QWidget* form);
    static bool IsRegistered(const QWidget* form);
    static void ColorizeControl(QWidget* control);

    // Colours of a look: 0 classic, 1 colour theme, 255 the current one;
    // anything else throws orv::Error "Unknown enum value".
    static TColor BackColor(unsigned char theme = 255);
    static TColor TextColor(unsigned char theme = 255);
    static TColor LineColor(unsigned char theme = 255);
    static bool IsBackColor(TColor color);
    static bool IsTextColor(TColor color);
};

// The background of a form as the look set it (clBtnFace when never set).
TColor FormColor(const QWidget* form);

}  // namespace orv::controls
