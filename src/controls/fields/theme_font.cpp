/*
 * Changes just the point size of the field's current font, or sets an empty QFont to restore
 * inheritance.
 */
#include "controls/fields/theme_font.h"

#include "controls/drawing/color_theme.h"

#include <QWidget>

namespace orv::controls {

void ApplyFieldThemeFont(QWidget* field)
{
    if (ColorTheme() == 1) {
        QFont font = field->font();
        font.setPointSize(9);
        field->setFont(font);
    } else {
        field->setFont(QFont());
    }
}

}  // namespace orv::controls
