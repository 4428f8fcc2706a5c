#pragma once

// The look of the program: 0 the classic look, 1 the colour theme.  One
// value for the whole program, read by every control that paints itself.

namespace orv::controls {

unsigned char ColorTheme();
void SetColorTheme(unsigned char theme);

}  // namespace orv::controls
