#pragma once

// The font of a value field in the current look: 9 points in the colour
// theme, otherwise its parent's font.

class QWidget;

namespace orv::controls {

void ApplyFieldThemeFont(QWidget* field);

}  // namespace orv::controls
