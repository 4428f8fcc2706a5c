#pragma once

// THeadline: the big title bar of the editors: a gradient from the base
// colour to white with a pattern, the title (with "*" while modified), the
// headline's own speed buttons laid out from the right and an optional extra
// control after the title.  A new base colour slides the pattern in.

#include "controls/drawing/colors.h"
#include "controls/drawing/theme_hook.h"
#include "controls/panels/my_panel.h"
#include "controls/text/text_room.h"

#include <QPointer>
#include <QTimer>

#include <string>
#include <vector>

namespace orv::controls {

class THotSpeedButton;

class THeadline : public TMyPanel, public ThemeHook {
    Q_OBJECT

public:
    explicit THeadline(QWidget* parent = nullptr);

    std::string Text() const { return text_; }
    // An empty title hides the headline.
    void SetText(const std::string& text);
    TColor BaseColor() const { return baseColor_; }
    void SetBaseColor(TColor color);
    TColor DarkShade() const { return dark_; }
    TColor LightShade() const { return light_; }
    bool Modified() const { return modified_; }
    void SetModified(bool modified);
    QWidget* Control() const { return control_; }
    void SetControl(QWidget* control);
    // The main window's name for the same: the control beside the title
    // (the categories panel) for which the headline keeps room; none (null)
    // gives the room back.
    void SetSideControl(QWidget* control) { SetControl(control); }
    bool Animation() const { return animation_; }
    void SetAnimation(bool on) { animation_ = on; }

    void BeginUpdate();
    void EndUpdate();
    // Draws again (or animates a new base colour), unless an update is open.
    void Changed();

    int DrawCount() const { return drawCount_; }
    bool Animating() const { return timer_.isActive(); }
    QRect TitleRect() const { return titleRect_; }
    // The title as last drawn: its shown text, font and place.
    TextPlacement TitlePlacement() const { return titlePlacement_; }

    void ApplyTheme() override;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    // A new width lays the title, the buttons and the side control out again.
    void resizeEvent(QResizeEvent* event) override;

private:
    void Draw();
    void Tick();
    std::string TitleWithMarker() const;

    std::string text_;
    TColor baseColor_ = 0xE0A060;
    TColor dark_ = 0;
    TColor light_ = 0;
    bool modified_ = false;
    QPointer<QWidget> control_;
    bool animation_ = true;
    int offset_ = 0;
    QTimer timer_;
    TColor lastAnimated_ = clNone;
    int updateCount_ = 0;
    bool pending_ = false;
    QRect titleRect_;
    TextPlacement titlePlacement_;
    std::vector<QPointer<THotSpeedButton>> buttons_;
    bool buttonsCollected_ = false;
    int drawCount_ = 0;
    int drawnWidth_ = -1;
};

}  // namespace orv::controls
