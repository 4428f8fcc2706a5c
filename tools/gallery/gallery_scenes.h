#pragma once

// The scenes of the control gallery: every control and dialog of the kit in
// the current look (orv::controls::ColorTheme), with Polish texts.

#include "controls/text/text_room.h"

#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace orv::gallery {

// Called for each picture with the shown window and the picture's name
// ("buttons", "dialog-info", ...); the scene closes after it returns.
using Visit = std::function<void(QWidget* window, const QString& name)>;

// The number of pictures one round of ShowScenes gives.
inline constexpr int kPictureCount = 57;

// Builds and shows every scene in the current look, one after another.
void ShowScenes(const Visit& visit);

// A text a scene wrote into a picture: where it stands and the part of the
// picture its letters must stay in, both in the picture's coordinates.
struct PictureText {
    controls::TextPlacement text;
    QRect room;
};
// The texts of the picture a label of a scene shows; none for other widgets.
std::vector<PictureText> PictureTexts(const QWidget* picture);

}  // namespace orv::gallery
