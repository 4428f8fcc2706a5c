/*
 * Keeps one theme number, 0 until set; setting it repaints nothing by itself.
 */
#include "controls/drawing/color_theme.h"

namespace orv::controls {

namespace {
unsigned char g_colorTheme = 0;
}

unsigned char ColorTheme() { return g_colorTheme; }

void SetColorTheme(unsigned char theme) { g_colorTheme = theme; }

}  // namespace orv::controls
