#pragma once

// The number editor of a numbering scheme: one drop-down field per
// variable part (counter, date part, free text) and a label per fixed
// text, side by side in one row.  The scheme owns the editors (through
// TNumeracjaEditor adapters that free their controls); FillEditors,
// ComposeFromEditors, IsComplete and FocusFirstEmpty of the scheme work on
// them, and typing in a field fires the scheme's OnChange.

#include "model/document_numbering.h"

class QWidget;

namespace orv::controls {

class TPullMemo3;

// Replaces the scheme's editors with new ones inside the container, as
// high as `height` or as a field's one line needs when that is more (the
// container then grows to hold them); returns the first field (nullptr
// when the scheme has no variable part).  The fields take upper-case text
// without wrapping and have no arrow button; a counter or date part of a
// fixed width takes at most that many characters (a one-digit month two).
TPullMemo3* LayoutEditors(model::TNumeracja& scheme, QWidget* container, int height);

}  // namespace orv::controls
