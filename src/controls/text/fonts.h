#pragma once

// The program-wide default font and small font services.
//
// The default font is a name (at most 31 characters) and a height in pixels,
// negative for the character height as the stored settings give it.  At
// start it is "Arial", -12.  The Windows faces the program names ("Arial",
// "MS Shell Dlg", "Tahoma") are drawn with their metric twin Liberation Sans
// where they are not installed, "Lato" with the installed Lato; a face still
// missing falls back to Liberation Sans, then DejaVu Sans.  The same face
// serves the application font, measuring and painting.

#include "util/amounts/currency.h"

#include <QFont>

#include <string>
#include <vector>

class QWidget;

namespace orv::controls {

const std::string& ProgramFontName();
int ProgramFontHeight();
// A QFont of the given family name and height (pixels, negative = character
// height), with the fallback faces.
QFont MakeFont(const std::string& name, int height);
// The program default font as a QFont.
QFont ProgramFont();
// Maps the Windows face names to the installed twins for every QFont of the
// program and makes the program default font the application font.  Called
// once the QApplication exists.
void InstallProgramFont();

// The font takes the program default font's name and height.
void ApplyDefaultFont(QFont& font);
void ApplyDefaultFont(QWidget* widget);
// Sets the program default font; the main window, tool tips and menus and
// every widget that has no font of its own take it.
void SetProgramFont(const std::string& name, int height);

// The font families of the display, sorted, without vertical ("@") faces.
std::vector<std::string> GetFontNames();

enum class FontStyle { Bold, Italic, Underline, StrikeOut };
// Adds or removes one style; the font is assigned only when it changes.
void SetFontStyleFlag(QWidget* widget, bool add, FontStyle style);

// The point size of a font size code of the document lists editor: 11 -> 8,
// 12 -> 9, 13 -> 10, 14 -> 10.5, 15 -> 11, 16 -> 12, others 0.
double FontSizeForCode(int code);

// FormatAmount of the amount with whole numbers without decimals and
// trailing zeros trimmed, the decimal separator a "." ("10.5" for a size).
std::string FormatNumberWithDot(Currency value);

}  // namespace orv::controls
