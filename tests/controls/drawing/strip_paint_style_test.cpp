#include "controls/drawing/strip_paint_style.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QStyleOption>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

using orv::controls::PaintInStrips;
using orv::controls::StripPaintStyle;

namespace {

// The picture of a drawing on a transparent image of the given size, the
// painter clipped first when a clip is given.
QImage Drawn(QSize size, std::optional<QRect> clip, const std::function<void(QPainter&)>& draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (clip)
        painter.setClipRect(*clip);
    draw(painter);
    return image;
}

struct MainWindowWithToolbar {
    QMainWindow window;
    QToolBar* toolbar = new QToolBar(&window);

    MainWindowWithToolbar()
    {
        toolbar->addAction(new QAction("Ustawienia", toolbar));
        toolbar->addAction(new QAction("Kalendarz", toolbar));
        window.addToolBar(Qt::TopToolBarArea, toolbar);
        window.setCentralWidget(new QWidget(&window));
        window.resize(1003, 500);
        window.show();
    }
};

}  // namespace

// A main window's toolbar at the top, bottom or side, as the only line and
// as one of several, long or shorter than a strip, on a clipped painter or
// not, looks exactly as the base style draws it.
TEST(StripPaintStyle, ToolbarLooksAsTheBaseStyleDrawsIt)
{
    ASSERT_EQ(QApplication::style()->name(), "fusion");
    MainWindowWithToolbar main;
    QStyle* base = QApplication::style();
    StripPaintStyle strips;
    struct Case {
        Qt::ToolBarArea Area;
        int Length;
        std::optional<QRect> Clip;
    };
    const Case cases[] = {
        {Qt::TopToolBarArea, 1003, std::nullopt}, {Qt::TopToolBarArea, 1003, QRect(100, 3, 500, 20)},
        {Qt::TopToolBarArea, 50, std::nullopt},   {Qt::BottomToolBarArea, 640, std::nullopt},
        {Qt::LeftToolBarArea, 467, std::nullopt}, {Qt::RightToolBarArea, 467, QRect(2, 70, 20, 300)},
    };
    for (const Case& c : cases) {
        for (const auto line :
             {QStyleOptionToolBar::OnlyOne, QStyleOptionToolBar::Beginning, QStyleOptionToolBar::End}) {
            SCOPED_TRACE("area " + std::to_string(c.Area) + ", length " + std::to_string(c.Length) + ", line " +
                         std::to_string(line) + (c.Clip ? ", clipped" : ""));
            const bool across = c.Area == Qt::TopToolBarArea || c.Area == Qt::BottomToolBarArea;
            const QSize size = across ? QSize(c.Length, 35) : QSize(35, c.Length);
            QStyleOptionToolBar option;
            option.initFrom(main.toolbar);
            option.rect = QRect(QPoint(0, 0), size);
            option.state = QStyle::State_Enabled;
            if (across)
                option.state |= QStyle::State_Horizontal;
            option.toolBarArea = c.Area;
            option.positionOfLine = line;
            const auto draw = [&](const QStyle& style) {
                return Drawn(size, c.Clip,
                             [&](QPainter& p) { style.drawControl(QStyle::CE_ToolBar, &option, &p, main.toolbar); });
            };
            EXPECT_TRUE(draw(strips) == draw(*base));
        }
    }
}

// The window's own toolbar takes the strip style and keeps its picture.
TEST(StripPaintStyle, WindowToolbarKeepsItsPicture)
{
    MainWindowWithToolbar main;
    const QImage plain = main.toolbar->grab().toImage();
    PaintInStrips(*main.toolbar);
    ASSERT_TRUE(qobject_cast<StripPaintStyle*>(main.toolbar->style()));
    EXPECT_TRUE(main.toolbar->grab().toImage() == plain);
    // Gone with the toolbar's children, the style leaves the application's.
    delete main.toolbar->style();
    EXPECT_EQ(main.toolbar->style(), QApplication::style());
}
