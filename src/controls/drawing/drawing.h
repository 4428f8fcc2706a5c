#pragma once

// Small pictures of the control kit: pictures built into the program,
// colour swatches of categories, solid and framed squares and the rounded
// frame of panels.

#include "controls/drawing/colors.h"
#include "controls/text/text_room.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <string>
#include <vector>

class QPainter;

namespace orv::controls {

// A picture built into the program ("Headline", "WarnLabel", "TagTab",
// "TagTab2"); a null pixmap for an unknown name.
QPixmap LoadPngResource(const std::string& name);
// The first picture of the list becomes the built-in picture `name`.
void SetFirstPngImage(std::vector<QIcon>& images, const std::string& name);

QImage CreateSolidBitmap(TColor color, int width, int height);
// A one-pixel frame in the colour along the edges; the inside transparent.
QImage CreateFrameBitmap(TColor color, int width, int height);
// A swatch: with a frame colour a rounded frame on a transparent ground;
// the top row in `top`, the bottom row in `bottom` and a vertical gradient
// between them; the text (shortened to fit) where ColorSwatchText places it
// unless text colour is clNone.  The height is the least height: a swatch
// with a text is at least ColorSwatchTextHeight() high.
QImage CreateColorSwatchBitmap(TColor frame, TColor top, TColor bottom, TColor textColor, int width, int height,
                               const std::string& text);
// Where a swatch of the width writes its text, in the application font: the
// text shortened to width - 9, from x = 7, its line 3 pixels below the top,
// lower where its accents need more room (they keep a pixel off the frame).
TextPlacement ColorSwatchText(int width, const std::string& text);
// The least height of a swatch with a text: the text's accents and tails
// keep a pixel off the frame.
int ColorSwatchTextHeight();
// The grey rounded frame of the kit's panels; the inside is not filled.
void DrawRoundedFrame(QPainter& painter, int width, int height);

}  // namespace orv::controls
