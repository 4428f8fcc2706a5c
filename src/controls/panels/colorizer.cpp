/*
 * Applies the current look by walking a widget tree. ColorizeForm checks and registers the root,
 * gives a window its font, palette and stored background, and then ColorizeControl recurses
 * through the children. The registry decides whether the classic look is applied at all: a form
 * that is not in it is skipped while that look is on.
 */
#include "controls/panels/colorizer.h"

#include "controls/drawing/color_theme.h"
#include "controls/drawing/theme_hook.h"
#include "controls/panels/frame.h"
#include "controls/panels/panel.h"
#include "controls/text/fonts.h"
#include "platform/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace orv::controls {

namespace {

std::vector<QWidget*>& Registered()
{
    static std::vector<QWidget*> forms;
    return forms;
}

bool g_fontsLoaded = false;

// Resolves 255 to the current look first, so the range check covers that value too and callers get
// 0 or 1.
unsigned char ThemeOf(unsigned char theme)
{
    if (theme == 255)
        theme = ColorTheme();
    if (theme > 1)
        throw Error("Unknown enum value");
    return theme;
}

void LoadThemeFonts()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/colorfnt/");
    // A missing file is no error: the font then falls back to another face.
    QFontDatabase::addApplicationFont(folder + QStringLiteral("Lato-Regular.ttf"));
    QFontDatabase::addApplicationFont(folder + QStringLiteral("Lato-Bold.ttf"));
    // Set even when a file was missing, so loading is not tried again for the next form.
    g_fontsLoaded = true;
}

const char* const kFormColorProperty = "orvFormColor";

}  // namespace

TColor FormColor(const QWidget* form)
{
    const QVariant v = form->property(kFormColorProperty);
    return v.isValid() ? v.value<TColor>() : clBtnFace;
}

void TColorizer::ColorizeForm(QWidget* form)
{
    const bool isForm = form && form->isWindow();
    if (!isForm && !qobject_cast<Frame*>(form))
        throw Error("Use only with forms or frames");
    const bool registered = IsRegistered(form);
    if (ColorTheme() == 0 && !registered)
        return;
    if (!registered) {
        Registered().push_back(form);
        // Keeps dangling pointers out of the list. Forget merely compares the pointer, so it may
        // run while the form is being destroyed.
        QObject::connect(form, &QObject::destroyed, [form] { Forget(form); });
    }
    // Frames skip this block: they keep their palette and font, store no form colour and get just
    // the control walk below.
    if (isForm) {
        if (ColorTheme() == 0) {
            // The program font has to be switched before setFont reads it further down; the name
            // check avoids setting it again for each form.
            if (ProgramFontName() != "Arial")
                SetProgramFont("Arial", -12);
        } else {
            if (!g_fontsLoaded)
                LoadThemeFonts();
            if (ProgramFontName() != "Lato")
                SetProgramFont("Lato", -13);
        }
        form->setProperty(kFormColorProperty, QVariant::fromValue(BackColor()));
        QPalette pal = form->palette();
        pal.setColor(QPalette::Window, ToQColor(BackColor()));
        pal.setColor(QPalette::WindowText, ToQColor(TextColor()));
        form->setPalette(pal);
        form->setFont(ProgramFont());
    }
    ColorizeControl(form);
}

void TColorizer::Forget(QWidget* form)
{
    auto& forms = Registered();
    forms.erase(std::remove(forms.begin(), forms.end(), form), forms.end());
}

bool TColorizer::IsRegistered(const QWidget* form)
{
    const auto& forms = Registered();
    return std::find(forms.begin(), forms.end(), form) != forms.end();
}

void TColorizer::ColorizeControl(QWidget* control)
{
    if (auto* panel = qobject_cast<Panel*>(control)) {
        // Matches the standard colour of either look, so a panel coloured under the previous look
        // is switched while one with a colour of its own keeps it.
        if (!panel->ParentBackground() && IsBackColor(panel->Color()))
            panel->SetColor(BackColor());
        if (!panel->ParentFont() && IsTextColor(panel->FontColor()))
            panel->SetFontColor(TextColor());
    }
    // A cast across the class tree, since ThemeHook can be a second base beside the widget, as in
    // TMyGroupBox. It runs after the panel colours, so a hook has the last word.
    if (auto* hook = dynamic_cast<ThemeHook*>(control))
        hook->ApplyTheme();
    // Child windows are left out: they are forms themselves and go through ColorizeForm.
    for (QObject* child : control->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            ColorizeControl(widget);
}

TColor TColorizer::BackColor(unsigned char theme) { return ThemeOf(theme) == 0 ? clBtnFace : clThemeBack; }

TColor TColorizer::TextColor(unsigned char theme) { return ThemeOf(theme) == 0 ? clWindowText : clBlack; }

TColor TColorizer::LineColor(unsigned char theme) { return ThemeOf(theme) == 0 ? 0xA29680u : 0xFEDCA7u; }

bool TColorizer::IsBackColor(TColor color) { return color == BackColor(0) || color == BackColor(1); }

bool TColorizer::IsTextColor(TColor color) { return color == TextColor(0) || color == TextColor(1); }

}  // namespace orv::controls
