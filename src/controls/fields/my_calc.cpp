/*
 * Presents a floating-point calculator field as an amount of four decimals. Value and SetValue
 * convert between the base field's long double and Currency, and the whole-number pair goes
 * through them. For display, FormatDisplayText rounds the number the same way before it builds the
 * text. Where ColorTheme() is 1, the constructor and resizeEvent hold the field to the height from
 * ThemedHeight.
 */
#include "controls/fields/my_calc.h"

#include "controls/drawing/color_theme.h"
#include "controls/fields/float_format.h"
#include "controls/labels/my_accessible.h"
#include "controls/text/text_height.h"

#include <QResizeEvent>

#include <cmath>

namespace orv::controls {

namespace {
// Marks the format's own blanks while the other blanks become dots; it turns into a plain space at
// the end, even where the format had a hard space.
constexpr char kProtectedBlank = '\x95';
}

TMyCalc::TMyCalc(QWidget* parent) : TCalcEdit(parent)
{
    setObjectName(QStringLiteral("MyCalc"));
    InstallAccessibleFactory();
    SetButtonFlat(true);
    SetNumGlyphs(2);
    SetImageKind(TCalcImageKind::ikCustom);
    SetEnablePopupChange(true);
    setMinimumHeight(ColorTheme() == 1 ? ThemedHeight() : PolishTextHeight(font()) + 6);
}

int TMyCalc::ThemedHeight() const { return std::max(23, PolishTextHeight(font()) + 6); }

Currency TMyCalc::Value() const
{
    // NaN, infinity and magnitudes above 9.2e14 read as the default Currency() instead of being
    // converted.
    const long double value = FloatValue();
    if (!std::isfinite(value) || std::fabs(value) > 9.2e14L)
        return Currency();
    return Currency::FromDouble(value);
}

void TMyCalc::SetValue(Currency value)
{
    // The comparison is between rounded amounts: a field holding 1.00001 reads as 1, so setting 1
    // leaves the finer digits in it.
    if (value != Value())
        SetFloatValue(static_cast<long double>(value.Raw()) / Currency::kScale);
}

int TMyCalc::ValueInt() const { return static_cast<int>(Value().Raw() / Currency::kScale); }

void TMyCalc::SetValueInt(int value) { SetValue(Currency::FromUnits(value)); }

std::string TMyCalc::FormatDisplayText(long double value) const
{
    // Blanks of the format itself are protected from the separator rule.
    std::string format = DisplayFormat();
    for (char& c : format)
        if (c == '\xA0' || c == ' ')
            c = kProtectedBlank;
    // Rounding comes first so that the text and the digit test below agree: 999.99999 counts as
    // 1000.
    const long double amount = static_cast<long double>(Currency::FromDouble(value).Raw()) / Currency::kScale;
    std::string text = FormatFloat(format, amount);
    for (char& c : text)
        if (c == '\xA0' || c == ' ')
            c = '.';
    for (char& c : text)
        if (c == kProtectedBlank)
            c = ' ';
    const long double whole = std::fabs(std::trunc(amount));
    if (whole >= 1000 && whole <= 9999) {
        // The dot of a four-digit number stands at 1 in "1.234,50" and at 2 in "-1.234,50"; a dot
        // elsewhere is kept.
        const size_t dot = text.find('.');
        if (dot == 1 || dot == 2)
            text.erase(dot, 1);
    }
    return text;
}

void TMyCalc::resizeEvent(QResizeEvent* event)
{
    TCalcEdit::resizeEvent(event);
    // The colour theme gives the field a fixed height (enough for its font),
    // which the layouts keep room for.
    const int themed = ThemedHeight();
    if (ColorTheme() == 1 && minimumHeight() < themed)
        setMinimumHeight(themed);
    // The resize brings another resizeEvent, which finds the height already right and stops there.
    if (ColorTheme() == 1 && height() != themed)
        resize(width(), themed);
}

}  // namespace orv::controls
