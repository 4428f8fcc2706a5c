#pragma once

// The plain panel the kit's containers are built on: a widget with a
// background colour of its own (unless it takes its parent's), a font
// colour, an optional bevel and an optional caption.

#include "controls/drawing/colors.h"

#include <QFrame>

namespace orv::controls {

class Panel : public QFrame {
    Q_OBJECT

public:
    enum class Bevel { None, Lowered, Raised };

    explicit Panel(QWidget* parent = nullptr);

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // Whether the panel shows its parent's background instead of its colour.
    bool ParentBackground() const { return parentBackground_; }
    void SetParentBackground(bool value);
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color);
    // Whether the panel takes its parent's font (and font colour).
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool value) { parentFont_ = value; }

    Bevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(Bevel bevel);
    Bevel BevelInner() const { return bevelInner_; }
    void SetBevelInner(Bevel bevel);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The standard painting: background, bevels and caption.
    void PaintPanel(QPainter& painter);

private:
    void ApplyPalette();

    TColor color_ = clBtnFace;
    TColor fontColor_ = clWindowText;
    bool parentBackground_ = false;
    bool parentFont_ = true;
    Bevel bevelOuter_ = Bevel::Raised;
    Bevel bevelInner_ = Bevel::None;
    int borderWidth_ = 0;
    QString caption_;
};

}  // namespace orv::controls
