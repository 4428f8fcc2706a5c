/*
 * Paints the small pictures of list rows with QPainter and serves them by list and index.
 * PictureMakers collects one function per picture, sorted into lists by the value of RowImageList;
 * LazyList wraps such a list in a controls::TImageList, and MakeLists builds the array that
 * RowPictures keeps. The painting helpers go through Draw, which supplies the blank canvas. A
 * picture's index is its place in the push_back order, so a new picture belongs at the end of its
 * list: one put in the middle shifts the index of those after it.
 */
#include "shell/main_window/row_pictures.h"

#include <QFont>
#include <QPainter>
#include <QPolygonF>

#include <array>
#include <functional>
#include <utility>
#include <vector>

using namespace orv::app;

namespace orv::shell {

namespace {

constexpr int kSize = RowPictures::kSize;

// The callback runs before Draw returns, so callers may capture their arguments by reference.
// Outlines mostly lie on half coordinates: a pen of width 1 at 2.5 covers the pixel from 2 to 3,
// while at 2 antialiasing would spread it over two pale columns. QPixmap needs a running
// QGuiApplication.
QPixmap Draw(const std::function<void(QPainter&)>& paint)
{
    QPixmap picture(kSize, kSize);
    // A new QPixmap has undefined content, so it is cleared first; the transparent ground lets the
    // row's background show around the shape.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return picture;
}

// A sheet of paper with a folded corner and a letter in the kind's colour.
QPixmap DocumentPicture(const QColor& colour, const QString& letter)
{
    return Draw([&](QPainter& p) {
        QPolygonF sheet;
        sheet << QPointF(2.5, 0.5) << QPointF(10.5, 0.5) << QPointF(13.5, 3.5) << QPointF(13.5, 15.5)
              << QPointF(2.5, 15.5);
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(Qt::white);
        p.drawPolygon(sheet);
        p.drawLine(QPointF(10.5, 0.5), QPointF(10.5, 3.5));
        p.drawLine(QPointF(10.5, 3.5), QPointF(13.5, 3.5));
        p.fillRect(QRectF(3, 12, 10, 3), colour);
        QFont font;
        // A size in pixels keeps the letter within its 12 by 10 box at any screen DPI; a size in
        // points would grow with the DPI.
        font.setPixelSize(9);
        font.setBold(true);
        p.setFont(font);
        p.setPen(colour);
        p.drawText(QRectF(2, 2, 12, 10), Qt::AlignCenter, letter);
    });
}

// `mark` paints last, over the disc, and finds a white round pen of width 2 and no brush already
// set, so it need only give its lines. The rim is the fill made 1.5 times darker: a fill of
// brightness 210 gets a rim of 140.
QPixmap DotPicture(const QColor& fill, const std::function<void(QPainter&)>& mark)
{
    return Draw([&](QPainter& p) {
        p.setPen(QPen(fill.darker(150), 1));
        p.setBrush(fill);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        mark(p);
    });
}

QPixmap BuildingPicture(const QColor& wall, bool star)
{
    return Draw([&](QPainter& p) {
        p.setPen(QPen(wall.darker(160), 1));
        p.setBrush(wall);
        p.drawRect(QRectF(2.5, 4.5, 11, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The windows start at x 4, 7.3 and 10.6 and at y 6, 9 and 12. The last one ends at 12.6
        // and 14, inside the wall's outline, whose inner edges are 13 and 15.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                p.drawRect(QRectF(4 + column * 3.3, 6 + row * 3, 2, 2));
        // Painted after the wall because the gold disc overlaps its upper right corner.
        if (star) {
            p.setBrush(QColor(240, 190, 30));
            p.setPen(QPen(QColor(160, 110, 0), 1));
            p.drawEllipse(QRectF(9.5, 0.5, 6, 6));
        }
    });
}

QPixmap PersonPicture()
{
    return Draw([](QPainter& p) {
        p.setPen(QPen(QColor(60, 90, 140), 1));
        p.setBrush(QColor(120, 160, 220));
        p.drawEllipse(QRectF(5, 1.5, 6, 6));
        p.drawRoundedRect(QRectF(2.5, 8.5, 11, 7), 3, 3);
    });
}

// A box; `second` gives it a front of another colour (deliveries that
// differ), `empty` shows it without goods.
QPixmap BoxPicture(const QColor& colour, const QColor& second, bool empty)
{
    return Draw([&](QPainter& p) {
        p.setPen(QPen(colour.darker(170), 1, empty ? Qt::DashLine : Qt::SolidLine));
        p.setBrush(empty ? QColor(Qt::white) : colour);
        p.drawRect(QRectF(1.5, 5.5, 13, 10));
        p.setBrush(empty ? QColor(Qt::white) : colour.lighter(125));
        QPolygonF lid;
        lid << QPointF(1.5, 5.5) << QPointF(4.5, 1.5) << QPointF(14.5, 1.5) << QPointF(14.5, 5.5);
        p.drawPolygon(lid);
        // Equal colours mean a plain box. Otherwise the second colour fills the right part of the
        // front, x 8 to 14 and y 6 to 15, up to the outline but not over it. The test ignores
        // `empty`, so the empty box is made with the same colour twice.
        if (second != colour)
            p.fillRect(QRectF(8, 6, 6, 9), second);
    });
}

QPixmap StackPicture(const QColor& colour, bool services)
{
    return Draw([&](QPainter& p) {
        p.setPen(QPen(colour.darker(170), 1));
        p.setBrush(colour.lighter(130));
        p.drawRect(QRectF(5.5, 0.5, 9, 7));
        p.setBrush(colour);
        p.drawRect(QRectF(1.5, 7.5, 9, 8));
        // The brush still holds the box's colour, so the circle shows as a white ring on the front
        // box.
        if (services) {
            p.setPen(QPen(Qt::white, 1.5));
            p.drawEllipse(QRectF(4, 9.5, 4, 4));
        }
    });
}

QPixmap ServicePicture()
{
    return Draw([](QPainter& p) {
        // A gear: a ring with six teeth.
        p.setPen(QPen(QColor(70, 110, 70), 2.5, Qt::SolidLine, Qt::FlatCap));
        // Each tooth is the same upright line turned about the centre (8, 8) by a multiple of 60
        // degrees. save and restore undo the shift and the turn; without them both would add up
        // from tooth to tooth.
        for (int tooth = 0; tooth < 6; ++tooth) {
            p.save();
            p.translate(8, 8);
            p.rotate(tooth * 60.0);
            // The tooth reaches from radius 7.5 down to 5, under the ring painted later, whose pen
            // covers radius 3.5 to 5.5. The flat cap ends it at 7.5; a square cap would add 1.25
            // and run off the picture.
            p.drawLine(QPointF(0, -7.5), QPointF(0, -5));
            p.restore();
        }
        p.setPen(QPen(QColor(70, 110, 70), 2));
        p.setBrush(QColor(140, 200, 140));
        p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(6.5, 6.5, 3, 3));
    });
}

QPixmap CardPicture(const QColor& colour)
{
    return Draw([&](QPainter& p) {
        p.setPen(QPen(colour.darker(160), 1));
        p.setBrush(QColor(255, 252, 220));
        p.drawRect(QRectF(1.5, 2.5, 13, 12));
        p.fillRect(QRectF(2, 3, 12, 3), colour);
        p.setPen(QPen(QColor(150, 150, 150), 1));
        for (int line = 0; line < 3; ++line)
            p.drawLine(QPointF(4, 8.5 + line * 2), QPointF(12, 8.5 + line * 2));
    });
}

QPixmap BookPicture(const QColor& colour)
{
    return Draw([&](QPainter& p) {
        p.setPen(QPen(colour.darker(170), 1));
        p.setBrush(colour);
        p.drawRoundedRect(QRectF(2.5, 0.5, 11, 15), 1.5, 1.5);
        p.fillRect(QRectF(5, 3, 6, 3), Qt::white);
    });
}

QPixmap RegisterPicture(const QColor& colour)
{
    return Draw([&](QPainter& p) {
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.5, 1.5, 15, 13));
        p.fillRect(QRectF(1, 2, 15, 3), colour);
        for (int line = 0; line < 3; ++line)
            p.drawLine(QPointF(1, 7.5 + line * 2.5), QPointF(15, 7.5 + line * 2.5));
        // The column line starts at y 5, the lower edge of the coloured heading, so it divides the
        // rows and not the heading.
        p.drawLine(QPointF(6.5, 5), QPointF(6.5, 14.5));
    });
}

QPixmap ChartPicture()
{
    return Draw([](QPainter& p) {
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.drawLine(QPointF(1.5, 0.5), QPointF(1.5, 15.5));
        p.drawLine(QPointF(1.5, 15.5), QPointF(15.5, 15.5));
        // The bars stand on the axis: top plus height is 15 for all three (9 + 6, 4 + 11, 7 + 8),
        // and the axis line covers 15 to 16.
        p.fillRect(QRectF(3, 9, 3, 6), QColor(70, 130, 200));
        p.fillRect(QRectF(7, 4, 3, 11), QColor(230, 140, 40));
        p.fillRect(QRectF(11, 7, 3, 8), QColor(90, 170, 90));
    });
}

QPixmap BinPicture()
{
    return Draw([](QPainter& p) {
        p.setPen(QPen(QColor(80, 80, 80), 1));
        p.setBrush(QColor(170, 170, 170));
        p.drawRect(QRectF(1.5, 2.5, 13, 2));
        QPolygonF body;
        body << QPointF(3, 5.5) << QPointF(13, 5.5) << QPointF(12, 15.5) << QPointF(4, 15.5);
        p.drawPolygon(body);
        p.drawLine(QPointF(6.5, 7), QPointF(6.5, 14));
        p.drawLine(QPointF(9.5, 7), QPointF(9.5, 14));
    });
}

QPixmap AssetPicture()
{
    return Draw([](QPainter& p) {
        p.setPen(QPen(QColor(110, 70, 30), 1));
        p.setBrush(QColor(190, 140, 80));
        p.drawRect(QRectF(1.5, 6.5, 13, 4));
        p.drawRect(QRectF(2.5, 10.5, 2, 5));
        p.drawRect(QRectF(11.5, 10.5, 2, 5));
        p.setBrush(QColor(120, 160, 220));
        p.setPen(QPen(QColor(60, 90, 140), 1));
        p.drawRect(QRectF(4.5, 0.5, 7, 5));
    });
}

}  // namespace

namespace {

// The pictures of each image list, each drawn when first shown.
using Makers = std::vector<std::function<QPixmap()>>;

// Fills six of the seven lists; the one left empty serves as the empty list that RowPictures::List
// gives for kNone. The makers run after this function has returned, so they must hold copies of
// its locals, not references.
std::array<Makers, 7> PictureMakers()
{
    std::array<Makers, 7> makers;
    // Documents by kind: index = section code - 1; 12 also for the
    // collective order.
    const struct {
        QColor colour;
        const char* letter;
    } documents[] = {
        {QColor(30, 90, 180), "F"},    // invoice
        {QColor(40, 140, 60), "P"},    // receipt
        {QColor(210, 110, 20), "W"},   // delivery note
        {QColor(120, 60, 160), "K"},   // cost estimate
        {QColor(0, 130, 130), "R"},    // bill
        {QColor(140, 90, 40), "Z"},    // order
        {QColor(20, 40, 120), "E"},    // export invoice
        {QColor(200, 30, 30), "K"},    // correction
        {QColor(20, 110, 80), "P"},    // transfer
        {QColor(40, 70, 200), "U"},    // EU invoice
        {QColor(150, 30, 60), "Z"},    // purchase
        {QColor(110, 110, 110), "P"},  // pro forma
        {QColor(190, 120, 0), "+"},    // advance invoice, collective order
    };
    // The table's order gives the index, so the first entry, "F", becomes picture 0. Colour and
    // letter are copied into the maker because the table is gone when it runs.
    for (const auto& document : documents)
        makers[static_cast<size_t>(RowImageList::kDok)].push_back(
            [colour = document.colour, letter = QString(document.letter)] { return DocumentPicture(colour, letter); });

    Makers& states = makers[static_cast<size_t>(RowImageList::kDok2)];
    // 0 unpaid by bank transfer: an arrow to the bank.
    states.push_back([] {
        return DotPicture(QColor(40, 100, 200), [](QPainter& p) {
            p.drawLine(QPointF(4, 8), QPointF(11, 8));
            p.drawLine(QPointF(8.5, 5), QPointF(11.5, 8));
            p.drawLine(QPointF(8.5, 11), QPointF(11.5, 8));
        });
    });
    // 1 partly paid: half a coin.
    states.push_back([] {
        return Draw([](QPainter& p) {
            p.setPen(QPen(QColor(160, 100, 0), 1));
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            p.setBrush(QColor(240, 170, 30));
            // Qt counts pie angles in sixteenths of a degree, counter-clockwise from three
            // o'clock. Starting at 90 and spanning 180 degrees, the pie runs from the top over the
            // left side to the bottom.
            p.drawPie(QRectF(1.5, 1.5, 13, 13), 90 * 16, 180 * 16);
        });
    });
    // 2 unpaid: an exclamation mark.
    states.push_back([] {
        return DotPicture(QColor(210, 40, 40), [](QPainter& p) {
            p.drawLine(QPointF(8, 4), QPointF(8, 9));
            // With the round cap set by DotPicture a single point becomes a dot 2 pixels wide.
            p.drawPoint(QPointF(8, 12));
        });
    });
    // 3 invoiced, stock updated or with derived documents: a tick.
    states.push_back([] {
        return DotPicture(QColor(40, 150, 60), [](QPainter& p) {
            p.drawLine(QPointF(4.5, 8), QPointF(7, 10.5));
            p.drawLine(QPointF(7, 10.5), QPointF(11.5, 5));
        });
    });

    // By index: 0 a person, 1 a grey building, 2 a blue building with the gold disc.
    Makers& companies = makers[static_cast<size_t>(RowImageList::kFirma)];
    companies.push_back([] { return PersonPicture(); });
    companies.push_back([] { return BuildingPicture(QColor(150, 160, 175), false); });
    companies.push_back([] { return BuildingPicture(QColor(60, 110, 190), true); });

    // By index: 0 a stack, 1 a stack with a ring, 2 the gear, 3 a box with a front of another
    // colour, 4 a plain box, 5 an empty dashed box.
    Makers& goods = makers[static_cast<size_t>(RowImageList::kTowar)];
    const QColor brown(190, 140, 80);
    goods.push_back([brown] { return StackPicture(brown, false); });
    goods.push_back([] { return StackPicture(QColor(110, 170, 110), true); });
    goods.push_back([] { return ServicePicture(); });
    goods.push_back([brown] { return BoxPicture(brown, QColor(120, 160, 220), false); });
    goods.push_back([brown] { return BoxPicture(brown, brown, false); });
    goods.push_back([] { return BoxPicture(QColor(150, 150, 150), QColor(150, 150, 150), true); });

    Makers& cards = makers[static_cast<size_t>(RowImageList::kNotatnik)];
    // The colours are temporaries of this loop, so each maker captures its colour by value.
    for (const QColor& colour : {QColor(90, 130, 200), QColor(200, 120, 40), QColor(60, 150, 80), QColor(160, 60, 160),
                                 QColor(200, 60, 60), QColor(120, 120, 120)})
        cards.push_back([colour] { return CardPicture(colour); });

    // By index: 0 a book, 1 a green and 2 a red register, 3 the asset, 4 the bin, 5 the chart.
    Makers& reports = makers[static_cast<size_t>(RowImageList::kRaporty)];
    reports.push_back([] { return BookPicture(QColor(40, 90, 160)); });
    reports.push_back([] { return RegisterPicture(QColor(60, 160, 80)); });
    reports.push_back([] { return RegisterPicture(QColor(200, 70, 60)); });
    reports.push_back([] { return AssetPicture(); });
    reports.push_back([] { return BinPicture(); });
    reports.push_back([] { return ChartPicture(); });
    return makers;
}

controls::TImageList LazyList(Makers makers)
{
    // The count must be read before the makers are moved into the callback. The callback does not
    // check its index, so it needs one from 0 to count - 1.
    const int count = static_cast<int>(makers.size());
    return controls::TImageList(kSize, kSize, count, [makers = std::move(makers)](int index) {
        return makers[static_cast<size_t>(index)]();
    });
}

// List i is made from makers[i], which keeps the numbering of RowImageList. The size 7 stands
// here, in PictureMakers and in the type of lists_, and has to change in all of them together.
std::array<controls::TImageList, 7> MakeLists()
{
    std::array<Makers, 7> makers = PictureMakers();
    return {LazyList(std::move(makers[0])), LazyList(std::move(makers[1])), LazyList(std::move(makers[2])),
            LazyList(std::move(makers[3])), LazyList(std::move(makers[4])), LazyList(std::move(makers[5])),
            LazyList(std::move(makers[6]))};
}

}  // namespace

RowPictures::RowPictures() : lists_(MakeLists()) {}

// The enumerator's value is the array index and is not checked, so the values of RowImageList must
// stay within 0 to 6.
const controls::TImageList& RowPictures::List(RowImageList list) const { return lists_[static_cast<size_t>(list)]; }

// The list is found first; an index outside it is left for the image list's Image to handle.
QPixmap RowPictures::Picture(RowImage image) const { return List(image.List).Image(image.Index); }

}  // namespace orv::shell
