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

// The number of pictures the kit's own scenes (gallery_scenes.cpp) give.
inline constexpr int kKitPictureCount = 55;

// A topic of scenes kept in a file of its own under topics/: it registers
// itself at start-up with ORV_GALLERY_TOPIC and is shown after the kit's
// scenes, topics in name order.  `show` pictures each window with Present.
struct Topic {
    const char* name;
    int pictures;
    void (*show)();
};
bool RegisterTopic(const Topic& topic);

// Pictures the shown widget under the name given (a scene's last step).
void Present(QWidget* widget, const QString& name);

// The number of pictures one round of ShowScenes gives.
int PictureCount();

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

// Registers a topic of scenes from its own file:
//   ORV_GALLERY_TOPIC(documents, 2, ShowDocumentScenes)
#define ORV_GALLERY_TOPIC(name, pictures, show)                                                                        \
    [[maybe_unused]] static const bool orv_gallery_topic_##name = orv::gallery::RegisterTopic({#name, pictures, show})
