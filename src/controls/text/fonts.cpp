#include "controls/text/fonts.h"

#include "util/amounts/amounts.h"
#include "util/amounts/format_settings.h"

#include "controls/forms/main_form.h"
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
}  // namespace

const std::string& ProgramFontName() { return Default().name; }

int ProgramFontHeight() { return Default().height; }

QFont MakeFont(const std::string& name, int height)
{
    QFont font;
    font.setFamilies({ToQString(name), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(height == 0 ? 12 : std::abs(height));
    return font;
}

QFont ProgramFont() { return MakeFont(Default().name, Default().height); }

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
    Default().name = name.substr(0, 31);
    Default().height = height;
    const QFont font = ProgramFont();
    if (QWidget* main = MainForm())
        ApplyDefaultFont(main);
    QApplication::setFont(font);
    QApplication::setFont(font, "QMenu");
    QToolTip::setFont(font);
}

std::vector<std::string> GetFontNames()
{
    std::vector<std::string> names;
    for (const QString& family : QFontDatabase::families()) {
        if (family.startsWith(QLatin1Char('@')))
            continue;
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
    std::string text = util::FormatAmount(value, {.WholeIfInteger = true, .TrimZero = true});
    for (char& c : text)
        if (c == util::FormatSettings().DecimalSeparator)
            c = '.';
    return text;
}

}  // namespace orv::controls
