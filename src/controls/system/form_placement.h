#pragma once

// Where windows open and how they fit their screen.

#include "controls/drawing/colors.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <string>

class QScreen;
class QScrollArea;
class QWidget;

namespace orv::controls {

// The screen of the active window, or the primary screen when no window is
// active.
QScreen* GetActiveMonitor();

// The top-left corner of a window of the given size on a monitor: centred
// horizontally; vertically its centre at about 43 % of the monitor's height
// for a window at least half as high as the monitor, 34 % for a smaller one,
// never closer than 30 pixels to the top.
QPoint FormPositionOnMonitor(const QRect& monitor, const QSize& formSize);
// Places the window so on the screen of GetActiveMonitor.
void PlaceFormOnMonitor(QWidget* form);

// The window state digit (0 normal or minimised, 2 maximised) followed by
// RectToPackedText of the normal-position rectangle.
std::string WindowPlacementToText(const QWidget* form);
// Gives the window the normal-position rectangle of the text (after its
// first character) without showing it, then the state of the first
// character.  An empty text leaves the form unchanged.
void RestoreWindowPlacement(const std::string& text, QWidget* form);
// At most the height of its screen less 60 and the width of its screen.
void FitFormToMonitor(QWidget* form);
// The vertical range of the scroll area becomes its visible height, and the
// bar tracks while dragged.
void SetScrollRangeToClientHeight(QScrollArea* area);

// The container's height becomes the lowest bottom edge of its visible
// children (0 when none is visible).
void FitHeightToChildren(QWidget* container);
bool HasVisibleChild(const QWidget* container);

// How many rows of the given height a drop-down list under (or above) the
// control can show on the screen.
int DropDownRowsForScreen(const QWidget* control, int rowHeight);

// A balloon tip at the window: a title with an icon (0 none, 1..3
// information, warning, error, 4..6 their large forms; taken modulo 7), the
// text and a close button.  Colours other than clDefault replace the tip's
// background and text colours.  The tip shows at once; the caller owns it.
QWidget* ShowBalloonTip(QWidget* window, const std::string& title, const QString& text, int icon, TColor backColor,
                        TColor textColor);

}  // namespace orv::controls
