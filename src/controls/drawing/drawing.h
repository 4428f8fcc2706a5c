#pragma once

// Small pictures of the control kit: pictures built into the program,
// colour swatches of categories, solid and framed squares and the rounded
// frame of panels.

#include "controls/drawing/colors.h"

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
// between them; the text (shortened to fit) at (7, 3) unless text colour is
// clNone.
QImage CreateColorSwatchBitmap(TColor frame, TColor top, TColor bottom, TColor textColor, int width, int height,
                               const std::string& text);
// The grey rounded frame of the kit's panels; the inside is not filled.
void DrawRoundedFrame(QPainter& painter, int width, int height);

}  // namespace orv::controls
