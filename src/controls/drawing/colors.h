#pragma once

// Colours as the program stores and computes them: 32-bit values 0x00BBGGRR
// (blue in bits 16-23, red in bits 0-7), system colours 0xFF0000nn (nn the
// system colour index, resolved from the application's palette when drawn)
// and the two special values below.

#include "util/lists/string_list.h"

#include <QColor>

#include <array>
#include <cstdint>
#include <string>

namespace orv::controls {

using TColor = std::uint32_t;

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// System colours (0xFF000000 | index).
inline constexpr TColor clSystemColor = 0xFF000000;
inline constexpr TColor clScrollBar = clSystemColor | 0;
inline constexpr TColor clBackground = clSystemColor | 1;
inline constexpr TColor clActiveCaption = clSystemColor | 2;
inline constexpr TColor clInactiveCaption = clSystemColor | 3;
inline constexpr TColor clMenu = clSystemColor | 4;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowFrame = clSystemColor | 6;
inline constexpr TColor clMenuText = clSystemColor | 7;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clCaptionText = clSystemColor | 9;
inline constexpr TColor clActiveBorder = clSystemColor | 10;
inline constexpr TColor clInactiveBorder = clSystemColor | 11;
inline constexpr TColor clAppWorkSpace = clSystemColor | 12;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clInactiveCaptionText = clSystemColor | 19;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clInfoText = clSystemColor | 23;
inline constexpr TColor clInfoBk = clSystemColor | 24;

// Plain colours used by the kit.
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

// The fixed palette of the colour theme.
inline constexpr TColor clThemeBack = 0xFFEFD8;
inline constexpr TColor clThemeStrip = 0xFFE8C8;
inline constexpr TColor clThemeStripLine = 0xFFE0B3;
inline constexpr TColor clThemeFrame = 0xFEDCA7;
inline constexpr TColor clThemeShade = 0xFED597;
inline constexpr TColor clThemeAccent = 0x814E01;
inline constexpr TColor clThemeInfoText = 0x5A3701;
inline constexpr TColor clThemeHeading = 0x472B01;

// A colour value as a QColor; system colours are taken from the
// application's palette, clNone and clDefault give an invalid QColor.
QColor ToQColor(TColor color);
// A QColor as a plain colour value (alpha dropped).
TColor FromQColor(const QColor& color);
inline constexpr TColor RgbToColor(int red, int green, int blue)
{
    return static_cast<TColor>((blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF));
}

TColor ColorToRgbOnly(TColor color);
// Red, green and blue of the colour, system colours resolved.
std::array<std::uint8_t, 3> ColorToRgbBytes(TColor color);
// C[i] = A[i] - B[i] modulo 256.
std::array<std::uint8_t, 3> SubtractByteArrays(const std::array<std::uint8_t, 3>& a,
                                               const std::array<std::uint8_t, 3>& b);

// The highlight colour of the program's lists in the current look.
TColor GetSelectionColor(bool focused);

// The colour at Position (0..99) of a 100-step gradient from Color1 to
// Color2; clNone outside that range.
TColor GradientColorAt(TColor color1, TColor color2, int position);

// "#RRGGBB" -> "$00BBGGRR", any other "#..." -> "clNone", a word -> "cl" + word.
std::string HtmlColorToColorName(const std::string& text);
// The colour of HtmlColorToColorName; clNone when that names no colour.
TColor HtmlColorToColor(const std::string& text);
// Clears the strings, then adds "ColorA=..." , "ColorB=..." ... for the
// colours of a 0x95-separated list of packed integers, each as six
// hexadecimal digits (a colour dialog's custom colours).
void CustomColorsToStrings(const std::string& packedColors, util::TStringList& strings);
// A colour name ("clRed", "$00FF0000", a decimal number) as a colour; throws
// orv::Error when it names none.
TColor StringToColor(const std::string& name);

}  // namespace orv::controls
