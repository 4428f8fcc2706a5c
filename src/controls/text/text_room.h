#pragma once

// Room for the letters of a line of text.  Qt places a line by its font's
// ascent and descent, but in some faces the accents of the Polish capitals
// (Ż, Ś, Ć, Ó, Ń, Ź) rise above the ascent, or the tails of ą, ę, g, j, y
// reach below the descent: at 13 pixels Lato's accents stand 3 pixels above
// its ascent.  Controls whose text height comes from fixed sizes keep
// those sizes as the least and grow to this room.

#include <QFont>
#include <QMargins>
#include <QRect>
#include <QString>

class QLabel;

namespace orv::controls {

// How far the letters of Polish text reach above the font's ascent (top) and
// below its descent (bottom); 0 where they stay within.
QMargins AccentOverhang(const QFont& font);
// The height a control needs for one line of Polish text that it centres
// vertically (check boxes, buttons): the overhang on both sides.
int CenteredLineHeight(const QFont& font);

// Where a control that paints its own text draws one text: the text, the
// font, the rectangle and the Qt::AlignmentFlag / Qt::TextFlag flags given
// to QPainter::drawText.
struct TextPlacement {
    QString text;
    QFont font;
    QRect rect;
    int flags = 0;
};

// Gives the label the overhang of its font as contents margins above and
// below its text, so that its size hint, heightForWidth and its text leave
// room for every letter; after every change of its font the label also grows
// (never shrinks) to its text: as wide as a line (unless it wraps) and as
// tall as its lines.  Call it again after changing the text to grow now.
void KeepTextRoom(QLabel* label);

}  // namespace orv::controls
