#pragma once

// The scenes of the control gallery: every control and dialog of the kit in
// the current look (orv::controls::ColorTheme), with Polish texts.

#include <QString>

#include <functional>

class QWidget;

namespace orv::gallery {

// Called for each picture with the shown window and the picture's name
// ("buttons", "dialog-info", ...); the scene closes after it returns.
using Visit = std::function<void(QWidget* window, const QString& name)>;

// The number of pictures one round of ShowScenes gives.
inline constexpr int kPictureCount = 10;

// Builds and shows every scene in the current look, one after another.
void ShowScenes(const Visit& visit);

}  // namespace orv::gallery
