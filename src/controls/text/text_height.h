#pragma once

// The height a line of Polish text really takes in a font: accented
// capitals (Ż, Ś, Ć, Ł) and descenders together reach further than the
// line height the font reports for some faces.  Fields size themselves with
// it so that no accent is cut.

class QFont;

namespace orv::controls {

int PolishTextHeight(const QFont& font);

}  // namespace orv::controls
