/*
 * Holds one default font for the process, a name and a height, and turns such pairs into QFont
 * objects. MakeFont gives each of them its family list, so measuring and drawing settle on the
 * same substitute for an absent face. SetProgramFont changes the stored pair first, then builds
 * the font from it and hands it to the main window, the application, menus and tool tips;
 * InstallProgramFont runs the same path with the values already stored. The other functions list
 * families, switch a style on a widget and convert sizes.
 */
#include "controls/text/fonts.h"

#include "util/amounts/amounts.h"
#include "util/amounts/format_settings.h"

#include "controls/main_form.h"
#include "controls/text/qt_text.h"

#include <QApplication>
#include <QFontDatabase>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace orv::controls {

namespace {
struct DefaultFont {
    std::string name = "Arial";
    int height = -12;
};
DefaultFont& Default()
{
    static DefaultFont font;
    return font;
}

// The Windows faces the program names and the installed faces with the same
// widths that draw them where they are missing.
struct Twin {
    const char* name;
    const char* twin;
};
constexpr Twin kTwins[] = {
    {"Arial", "Liberation Sans"},  {"MS Shell Dlg", "Liberation Sans"},         {"MS Shell Dlg 2", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"}, {"Microsoft Sans Serif", "Liberation Sans"},
};
const char* const kFallbacks[] = {"Liberation Sans", "DejaVu Sans"};

// Every QFont of the program, also one made outside MakeFont, finds the twin
// of a missing Windows face.
void RegisterTwins()
{
    static bool registered = false;
    if (registered)
        return;
    // Qt's substitution table is global to the process, so filling it once is enough however often
    // MakeFont runs.
    registered = true;
    for (const Twin& t : kTwins)
        QFont::insertSubstitutions(QString::fromLatin1(t.name),
                                   {QString::fromLatin1(t.twin), QString::fromLatin1(kFallbacks[1])});
    QFont::insertSubstitutions(QStringLiteral("Lato"),
                               {QString::fromLatin1(kFallbacks[0]), QString::fromLatin1(kFallbacks[1])});
}

// The requested name stays first, then its twin, then the fallbacks not yet listed: "tahoma" gives
// tahoma, Liberation Sans, DejaVu Sans, without repeating the twin.
QStringList FamiliesFor(const std::string& name)
{
    QStringList families{ToQString(name)};
    for (const Twin& t : kTwins)
        if (QString::fromLatin1(t.name).compare(families.front(), Qt::CaseInsensitive) == 0)
            families << QString::fromLatin1(t.twin);
    for (const char* face : kFallbacks)
        if (!families.contains(QString::fromLatin1(face), Qt::CaseInsensitive))
            families << QString::fromLatin1(face);
    return families;
}

}  // namespace

const std::string& ProgramFontName() { return Default().name; }

int ProgramFontHeight() { return Default().height; }

QFont MakeFont(const std::string& name, int height)
{
    RegisterTwins();
    QFont font;
    font.setFamilies(FamiliesFor(name));
    // Qt needs a pixel size above zero, so the sign is dropped and 0 becomes 12: -12 and 12 give
    // the same font.
    font.setPixelSize(height == 0 ? 12 : std::abs(height));
    return font;
}

QFont ProgramFont() { return MakeFont(Default().name, Default().height); }

// Only families and size are replaced; bold, italic and other attributes of the font stay.
void ApplyDefaultFont(QFont& font)
{
    const QFont def = ProgramFont();
    font.setFamilies(def.families());
    font.setPixelSize(def.pixelSize());
}

void ApplyDefaultFont(QWidget* widget)
{
    QFont font = widget->font();
    ApplyDefaultFont(font);
    widget->setFont(font);
}

void SetProgramFont(const std::string& name, int height)
{
    // InstallProgramFont passes the stored name itself by reference; substr builds a new string
    // before the assignment, so the source is not overwritten while it is read.
    Default().name = name.substr(0, 31);
    Default().height = height;
    const QFont font = ProgramFont();
    if (QWidget* main = MainForm())
        ApplyDefaultFont(main);
    QApplication::setFont(font);
    QApplication::setFont(font, "QMenu");
    QToolTip::setFont(font);
}

void InstallProgramFont()
{
    RegisterTwins();
    SetProgramFont(Default().name, Default().height);
}

std::vector<std::string> GetFontNames()
{
    std::vector<std::string> names;
    for (const QString& family : QFontDatabase::families()) {
        if (family.startsWith(QLatin1Char('@')))
            continue;
        // Different families can become the same text, because FromQString writes '?' for
        // characters outside Windows-1250; a repeat of the previous name is skipped.
        std::string name = FromQString(family);
        if (!names.empty() && names.back() == name)
            continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

void SetFontStyleFlag(QWidget* widget, bool add, FontStyle style)
{
    QFont font = widget->font();
    const QFont before = font;
    switch (style) {
    case FontStyle::Bold: font.setBold(add); break;
    case FontStyle::Italic: font.setItalic(add); break;
    case FontStyle::Underline: font.setUnderline(add); break;
    case FontStyle::StrikeOut: font.setStrikeOut(add); break;
    }
    if (font != before)
        widget->setFont(font);
}

double FontSizeForCode(int code)
{
    switch (code) {
    case 11: return 8;
    case 12: return 9;
    case 13: return 10;
    case 14: return 10.5;
    case 15: return 11;
    case 16: return 12;
    default: return 0;
    }
}

std::string FormatNumberWithDot(Currency value)
{
    // FormatAmount writes the separator of the format settings; with a comma there, 10.50 comes
    // out as "10,5" and leaves as "10.5".
    std::string text = util::FormatAmount(value, {.WholeIfInteger = true, .TrimZero = true});
    for (char& c : text)
        if (c == util::FormatSettings().DecimalSeparator)
            c = '.';
    return text;
}

}  // namespace orv::controls
