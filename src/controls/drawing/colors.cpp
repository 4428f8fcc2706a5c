/*
 * Turns stored colour numbers into QColor values and bytes, and reads colours from names, numbers
 * and HTML text. Drawing values pass through ToQColor, which sends system colours on to the
 * application's palette, so the byte and gradient helpers work on resolved colours. HTML text is
 * first rewritten as a colour name or a $ number and then looked up like any other name. Apart
 * from the palette no state is shared, and calls may come in any order.
 */
#include "controls/drawing/colors.h"

#include "controls/drawing/color_theme.h"
#include "controls/log_category.h"
#include "controls/text/small_conversions.h"
#include "platform/error.h"
#include "platform/win1250.h"
#include "util/records/packed_record.h"
#include "util/text/locale_compare.h"

#include <QGuiApplication>
#include <QPalette>

#include <cstdio>
#include <utility>

namespace orv::controls {

namespace {

// Picks the palette role that stands in for a Windows system colour index. The palette is fetched
// on each call, so a changed palette shows at the next lookup. Index 25 has no case and, like
// anything above 30, gets the window colour.
QColor SystemColor(unsigned index)
{
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    case 0: return pal.color(QPalette::Button);
    case 1: return pal.color(QPalette::Window);
    case 2: return pal.color(QPalette::Highlight);
    case 3: return pal.color(QPalette::Mid);
    case 4: return pal.color(QPalette::Window);
    case 5: return pal.color(QPalette::Base);
    case 6: return pal.color(QPalette::Shadow);
    case 7: return pal.color(QPalette::WindowText);
    case 8: return pal.color(QPalette::WindowText);
    case 9: return pal.color(QPalette::HighlightedText);
    case 10: return pal.color(QPalette::Window);
    case 11: return pal.color(QPalette::Window);
    case 12: return pal.color(QPalette::Dark);
    case 13: return pal.color(QPalette::Highlight);
    case 14: return pal.color(QPalette::HighlightedText);
    case 15: return pal.color(QPalette::Window);
    case 16: return pal.color(QPalette::Dark);
    // Grey text is the one entry that names a colour group, because the disabled look is not a
    // role of its own.
    case 17: return pal.color(QPalette::Disabled, QPalette::Text);
    case 18: return pal.color(QPalette::ButtonText);
    case 19: return pal.color(QPalette::WindowText);
    case 20: return pal.color(QPalette::Light);
    case 21: return pal.color(QPalette::Shadow);
    case 22: return pal.color(QPalette::Midlight);
    case 23: return pal.color(QPalette::ToolTipText);
    case 24: return pal.color(QPalette::ToolTipBase);
    case 26: return pal.color(QPalette::Link);
    case 27: return pal.color(QPalette::Highlight);
    case 28: return pal.color(QPalette::Mid);
    case 29: return pal.color(QPalette::Highlight);
    case 30: return pal.color(QPalette::Window);
    default: return pal.color(QPalette::Window);
    }
}

// The colour constants of the platform, by name.
const std::pair<const char*, TColor> kColorNames[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clActiveBorder", clActiveBorder},
    {"clActiveCaption", clActiveCaption},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clBackground", clBackground},
    {"clBtnFace", clBtnFace},
    {"clBtnHighlight", clBtnHighlight},
    {"clBtnShadow", clBtnShadow},
    {"clBtnText", clBtnText},
    {"clCaptionText", clCaptionText},
    {"clDefault", clDefault},
    {"clGradientActiveCaption", clSystemColor | 27},
    {"clGradientInactiveCaption", clSystemColor | 28},
    {"clGrayText", clGrayText},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clHotLight", clSystemColor | 26},
    {"clInactiveBorder", clInactiveBorder},
    {"clInactiveCaption", clInactiveCaption},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clInfoBk", clInfoBk},
    {"clInfoText", clInfoText},
    {"clMenu", clMenu},
    {"clMenuBar", clSystemColor | 30},
    {"clMenuHighlight", clSystemColor | 29},
    {"clMenuText", clMenuText},
    {"clNone", clNone},
    {"clScrollBar", clScrollBar},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clWindowText", clWindowText},
};

}  // namespace

QColor ToQColor(TColor color)
{
    // These two must be caught first. Their top byte is not 0xFF, so they would pass as plain
    // colours: clNone as white from its low bits 0xFFFFFF, clDefault as black.
    if (color == clNone || color == clDefault)
        return {};
    // clBtnFace is 0xFF00000F, so its low byte gives index 15. For any other top byte the lower 24
    // bits are read as blue, green and red.
    if ((color & 0xFF000000u) == clSystemColor)
        return SystemColor(color & 0xFFu);
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

// An invalid QColor has zero channels and comes back as black, so clNone does not survive a trip
// through ToQColor and back.
TColor FromQColor(const QColor& color) { return RgbToColor(color.red(), color.green(), color.blue()); }

// Only cuts off the top byte and resolves nothing: clBtnFace gives 0x00000F, not the button
// colour. Use ColorToRgbBytes for the colour as drawn.
TColor ColorToRgbOnly(TColor color) { return color & 0x00FFFFFFu; }

// Red comes first here, the reverse of the hexadecimal spelling: 0x0000FF gives {255, 0, 0}.
std::array<std::uint8_t, 3> ColorToRgbBytes(TColor color)
{
    const QColor c = ToQColor(color);
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

std::array<std::uint8_t, 3> SubtractByteArrays(const std::array<std::uint8_t, 3>& a,
                                               const std::array<std::uint8_t, 3>& b)
{
    std::array<std::uint8_t, 3> c{};
    // The difference is taken as int and cut back to a byte, so 10 - 20 gives 246.
    for (std::size_t i = 0; i < c.size(); ++i)
        c[i] = static_cast<std::uint8_t>(a[i] - b[i]);
    return c;
}

TColor GetSelectionColor(bool focused)
{
    // Qt always draws with a style, so the classic look is the one with
    // visual styles.
    if (ColorTheme() == 1)
        return focused ? clThemeShade : clThemeStripLine;
    // Both numbers are written blue first: 0xCCAE9A is red 9A, green AE and blue CC.
    return focused ? 0xCCAE9Au : 0xE8C8B3u;
}

// Position 0 gives color1 exactly, but 99 stops one step short of color2: from 0 to 200 it gives
// 198. The bytes are widened to int, so a falling channel works too, and the division cuts towards
// zero: from 255 to 0, position 1 gives 253.
TColor GradientColorAt(TColor color1, TColor color2, int position)
{
    if (position < 0 || position > 99)
        return clNone;
    const auto a = ColorToRgbBytes(color1);
    const auto b = ColorToRgbBytes(color2);
    int channel[3];
    for (int i = 0; i < 3; ++i)
        channel[i] = a[static_cast<std::size_t>(i)] +
                     (b[static_cast<std::size_t>(i)] - a[static_cast<std::size_t>(i)]) * position / 100;
    return RgbToColor(channel[0], channel[1], channel[2]);
}

std::string HtmlColorToColorName(const std::string& text)
{
    // The pairs change places because stored colours have blue on top: "#FF8000" becomes
    // "$000080FF". Whether they are hexadecimal digits is not checked here.
    if (text.size() == 7 && text[0] == '#')
        return "$00" + text.substr(5, 2) + text.substr(3, 2) + text.substr(1, 2);
    if (!text.empty() && text[0] == '#')
        return "clNone";
    return "cl" + text;
}

// Names are tried before numbers and compared without regard to case, so "CLRED" is found as
// clRed.
TColor StringToColor(const std::string& name)
{
    for (const auto& [ident, value] : kColorNames)
        if (util::AnsiSameText(ident, name))
            return value;
    const std::int64_t v = StrToInt64(name);
    // The range takes in both the signed and the unsigned spelling of 32 bits. clBtnFace may be
    // written as -16777201 or as 4278190095, and the cast gives 0xFF00000F for both.
    if (v < INT32_MIN || v > static_cast<std::int64_t>(UINT32_MAX))
        throw Error("'" + name + "' is not a valid integer value");
    return static_cast<TColor>(v);
}

// A "#" text of the wrong length, such as "#FFF", becomes "clNone", which is in the table, so it
// gives clNone without a warning. The warning is for texts that make StringToColor throw.
TColor HtmlColorToColor(const std::string& text)
{
    try {
        return StringToColor(HtmlColorToColorName(text));
    } catch (const Error& error) {
        qCWarning(controls::Log) << "reading the colour" << platform::Win1250ToUtf8(text).c_str() << ":"
                                 << platform::Win1250ToUtf8(error.what()).c_str();
        return clNone;
    }
}

void CustomColorsToStrings(const std::string& packedColors, util::TStringList& strings)
{
    strings.Clear();
    const util::TStringList colors = util::SplitToList(packedColors, '\x95');
    for (int i = 0; i < colors.Count(); ++i) {
        char hex[16];
        // Zeros are added on the left, so 255 is written as 0000FF. Six digits is a minimum: a
        // value above 0xFFFFFF takes up to eight, which the buffer still holds.
        std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(util::PackedToInt(colors[i], 0)));
        strings.Add("Color" + std::string(1, static_cast<char>('A' + i)) + "=" + hex);
    }
}

}  // namespace orv::controls
