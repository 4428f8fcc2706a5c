#pragma once

#include <QWidget>

namespace orv::controls {

// TMyBevel: light lines and boxes of the kit: a box, a frame, a line along
// one edge or an empty spacer, lowered or raised.
class TMyBevel : public QWidget {
    Q_OBJECT

public:
    enum class Shape { Box, Frame, TopLine, BottomLine, LeftLine, RightLine, Spacer };
    enum class Style { Lowered, Raised };

    explicit TMyBevel(QWidget* parent = nullptr);

    Shape GetShape() const { return shape_; }
    void SetShape(Shape shape);
    Style GetStyle() const { return style_; }
    void SetStyle(Style style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape shape_ = Shape::Box;
    Style style_ = Style::Lowered;
};

}  // namespace orv::controls
