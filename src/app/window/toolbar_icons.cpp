// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolbar_icons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QtMath>

#include <array>
#include <initializer_list>

namespace plimo {

namespace {

// Every picture is drawn on a 32-unit square and scaled, so one drawing serves every size and
// every device pixel ratio; a pixmap per size keeps each one sharp instead of resampled.
constexpr qreal kGrid = 32.0;
// Pixmap sizes in device pixels; toolbarIcon redraws its picture once for each entry. QIcon
// shrinks a pixmap to fit a request but does not enlarge one, so the largest entry caps the size
// at which a picture can be shown.
constexpr std::initializer_list<int> kToolbarPixels = {24, 32, 48, 64, 96};
constexpr std::initializer_list<int> kApplicationPixels = {16, 24, 32, 48, 64, 128, 256};

// One small palette for all pictures, so the toolbar reads as one set.
const QColor kInk(0x26, 0x34, 0x45);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kBlue(0x2F, 0x6F, 0xD0);
const QColor kPaleBlue(0xBC, 0xD4, 0xF5);
const QColor kAmber(0xF7, 0xC5, 0x48);
const QColor kDarkAmber(0xE0, 0x9A, 0x1E);
const QColor kSteel(0x8D, 0x9B, 0xAE);
const QColor kPaleSteel(0xDD, 0xE3, 0xEA);
const QColor kRed(0xD6, 0x45, 0x41);
const QColor kGreen(0x2F, 0xA0, 0x5A);
const QColor kWood(0xC9, 0x8A, 0x4B);
const QColor kShadow(0x3A, 0x48, 0x5A);

// In grid units, so it scales with the picture: 1.2 pixels wide at 24 pixels, 4.8 at 96.
constexpr qreal kOutline = 1.6;

// The width is in grid units too, since the painter's scale applies to it. Round caps reach half
// the width past a line's ends, which drawStyle has to undo for its dashes.
QPen outline(qreal width = kOutline, const QColor& color = kInk) {
    QPen pen(color, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Sets pen and brush and leaves them set, as the helpers below do, so drawing code that follows a
// helper must choose its own. The stroke is centred on the path: at the default width it spills
// 0.8 units outside the shape.
void fillShape(QPainter& painter, const QPainterPath& path, const QColor& fill,
               qreal width = kOutline) {
    painter.setPen(outline(width));
    painter.setBrush(fill);
    painter.drawPath(path);
}

// drawPolygon joins the last point to the first, so the lists passed here need not repeat their
// first corner.
void fillPolygon(QPainter& painter, const QPolygonF& polygon, const QColor& fill) {
    painter.setPen(outline());
    painter.setBrush(fill);
    painter.drawPolygon(polygon);
}

void fillRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill) {
    painter.setPen(outline());
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, radius, radius);
}

void strokeLine(QPainter& painter, QPointF from, QPointF to, qreal width, const QColor& color) {
    painter.setPen(outline(width, color));
    painter.drawLine(from, to);
}

// Leaves the painter without a pen; a shape outlined after a dot needs its pen set again.
void fillDot(QPainter& painter, QPointF centre, qreal radius, const QColor& fill) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(centre, radius, radius);
}

void drawLoad(QPainter& painter) {
    QPainterPath back;
    back.moveTo(3, 7);
    back.lineTo(11.5, 7);
    back.lineTo(14, 10);
    back.lineTo(26, 10);
    back.lineTo(26, 26);
    back.lineTo(3, 26);
    back.closeSubpath();
    fillShape(painter, back, kDarkAmber);
    fillRoundedRect(painter, QRectF(6.5, 12, 16, 8), 0.5, kPaper);
    // Drawn last, over the sheet that spans y 12 to 20, so that mainly the strip from 12 to 15
    // stays in view.
    fillPolygon(painter, QPolygonF({{8, 15}, {30, 15}, {26, 26}, {3, 26}}), kAmber);
}

void drawSave(QPainter& painter) {
    fillPolygon(painter, QPolygonF({{4, 4}, {25, 4}, {28, 7}, {28, 28}, {4, 28}}), kBlue);
    fillRoundedRect(painter, QRectF(9, 4, 13, 8), 0.5, kPaleSteel);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    painter.drawRect(QRectF(16.5, 5.75, 3, 4.5));
    fillRoundedRect(painter, QRectF(8, 16, 16, 12), 1, kPaper);
    strokeLine(painter, {11, 20}, {21, 20}, 1.4, kPaleBlue);
    strokeLine(painter, {11, 24}, {21, 24}, 1.4, kPaleBlue);
}

void drawFont(QPainter& painter) {
    // A hand-drawn letter rather than a font's glyph, so it looks the same on every machine.
    QPainterPath letter;
    // With the odd-even rule the inner triangle becomes a hole whichever way its points run.
    letter.setFillRule(Qt::OddEvenFill);
    // addPolygon leaves a subpath open, so both lists end on their first point; without that the
    // outline would miss one side.
    letter.addPolygon(QPolygonF({{3.5, 24.5},
                                 {12.5, 3.5},
                                 {19.5, 3.5},
                                 {28.5, 24.5},
                                 {23, 24.5},
                                 {21, 19},
                                 {11, 19},
                                 {9, 24.5},
                                 {3.5, 24.5}}));
    letter.addPolygon(QPolygonF({{12.6, 14.5}, {19.4, 14.5}, {16, 7}, {12.6, 14.5}}));
    fillShape(painter, letter, kBlue, 1.3);
    fillRoundedRect(painter, QRectF(3.5, 26.5, 25, 3.5), 1, kAmber);
}

// A cassette case seen from the front: the card's spine at its left edge, the tape's reels
// behind the clear lid, and a fold line in one of the frame styles.
void drawStyle(QPainter& painter) {
    fillRoundedRect(painter, QRectF(3, 5, 26, 22), 2, kPaleSteel);
    fillRoundedRect(painter, QRectF(6, 8, 20, 16), 0.5, kPaper);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBlue);
    // Inset by 0.8, half the outline's width, from the panel that starts at (6, 8), so the strip
    // meets the inner edge of that outline without covering it.
    painter.drawRect(QRectF(6.8, 8.8, 4.2, 14.4));
    QPen dashed = outline(1.2, kSteel);
    // Dash lengths count in pen widths: 1.5 × 1.2 gives dashes and gaps of 1.8 units.
    dashed.setDashPattern({1.5, 1.5});
    // Round caps would lengthen each dash by 0.6 at both ends and shrink the gaps from 1.8 units
    // to 0.6.
    dashed.setCapStyle(Qt::FlatCap);
    painter.setPen(dashed);
    painter.drawLine(QPointF(12, 8.8), QPointF(12, 23.2));
    for (qreal x : {16.0, 22.2}) {
        // Set inside the loop because fillDot drops the pen; set before it, the second reel would
        // have no ring.
        painter.setPen(outline(1.4));
        painter.setBrush(kPaper);
        painter.drawEllipse(QPointF(x, 16), 2.4, 2.4);
        fillDot(painter, {x, 16}, 0.9, kInk);
    }
}

void drawTapeTime(QPainter& painter) {
    const QPointF centre(16, 16);
    painter.setPen(outline());
    painter.setBrush(kBlue);
    painter.drawEllipse(centre, 13.5, 13.5);
    painter.setBrush(kPaper);
    painter.drawEllipse(centre, 10.5, 10.5);
    for (int hour = 0; hour < 12; hour += 3) {
        const qreal angle = qDegreesToRadians(hour * 30.0);
        // Zero points to twelve o'clock and angles run clockwise, with y growing downwards: hour 3
        // is 90 degrees, direction (1, 0), and its tick runs from (23.5, 16) to (25, 16).
        const QPointF direction(qSin(angle), -qCos(angle));
        strokeLine(painter, centre + direction * 7.5, centre + direction * 9, 1.5, kSteel);
    }
    strokeLine(painter, centre, {16, 8.5}, 2, kInk);
    strokeLine(painter, centre, {21, 19}, 2, kInk);
    fillDot(painter, centre, 1.8, kRed);
}

// The printer that the three print pictures share; the sheet it feeds out is left to each.
void drawPrinterBody(QPainter& painter) {
    // Drawn before the body, which covers it from y 11 down, so the paper seems to stand behind
    // the printer.
    fillRoundedRect(painter, QRectF(9, 3, 14, 10), 0.5, kPaper);
    fillRoundedRect(painter, QRectF(3, 11, 26, 13), 2.5, kSteel);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kShadow);
    painter.drawRoundedRect(QRectF(7, 18.5, 18, 2.5), 1, 1);
    fillDot(painter, {25, 14.5}, 1.3, kGreen);
}

// The top edge, y 20, lies inside the dark slot that drawPrinterBody paints from 18.5 to 21, so
// the sheet seems to come out of it. The body must therefore be drawn first.
QRectF printedSheet() {
    return QRectF(8.5, 20, 15, 9.5);
}

void drawPrint(QPainter& painter) {
    drawPrinterBody(painter);
    fillRoundedRect(painter, printedSheet(), 0.5, kPaper);
    strokeLine(painter, {11.5, 23.5}, {20.5, 23.5}, 1.4, kBlue);
    strokeLine(painter, {11.5, 26.5}, {17.5, 26.5}, 1.4, kBlue);
}

void drawPrintPicture(QPainter& painter) {
    drawPrinterBody(painter);
    const QRectF sheet = printedSheet();
    fillRoundedRect(painter, sheet, 0.5, kPaper);
    fillDot(painter, {19.5, 23.2}, 1.6, kAmber);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGreen);
    painter.drawPolygon(QPolygonF({{9.5, 28.7}, {14, 23}, {17.5, 27}, {19.5, 25.5}, {22.5, 28.7}}));
    // Strokes the sheet's edge again above the picture. The green brush is still set at this
    // point, so without NoBrush this pass would fill the whole sheet and hide the picture.
    painter.setPen(outline());
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(sheet, 0.5, 0.5);
}

// Builds the rim from four corners for each tooth, then cuts the hole. Teeth stand 45 degrees
// apart; one spans 18.9 degrees either side of its middle at the inner radius and 9 at the outer,
// leaving a 7.2 degree gap to the next. The 0.42 must stay below 0.5, or neighbouring teeth would
// overlap.
QPainterPath gear(QPointF centre, qreal outer, qreal inner, qreal hole) {
    constexpr int kTeeth = 8;
    constexpr qreal kStep = 360.0 / kTeeth;
    QPolygonF rim;
    for (int tooth = 0; tooth < kTeeth; ++tooth) {
        const qreal middle = tooth * kStep;
        const std::array<std::pair<qreal, qreal>, 4> corners = {{{middle - kStep * 0.42, inner},
                                                                 {middle - kStep * 0.2, outer},
                                                                 {middle + kStep * 0.2, outer},
                                                                 {middle + kStep * 0.42, inner}}};
        for (const auto& [degrees, radius] : corners) {
            const qreal angle = qDegreesToRadians(degrees);
            rim << centre + QPointF(qCos(angle), qSin(angle)) * radius;
        }
    }
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(rim);
    // The rim does not repeat its first corner, so its last side comes from this call.
    path.closeSubpath();
    path.addEllipse(centre, hole, hole);
    return path;
}

void drawPrintSetup(QPainter& painter) {
    drawPrinterBody(painter);
    // Moves the right edge from 23.5 to 18.5; at full width the sheet would show through the
    // gear's hole, which starts at x 21.3.
    fillRoundedRect(painter, printedSheet().adjusted(0, 0, -5, 0), 0.5, kPaper);
    fillShape(painter, gear({23.5, 23.5}, 7.5, 5.5, 2.2), kAmber, 1.4);
}

void drawDatabase(QPainter& painter) {
    const qreal left = 5;
    const qreal right = 27;
    const qreal radiusY = 4;
    const QRectF topCap(left, 3, right - left, 2 * radiusY);
    const QRectF bottomCap(left, 25 - radiusY, right - left, 2 * radiusY);
    QPainterPath body;
    body.moveTo(left, 7);
    body.lineTo(left, 25);
    // Qt's angles run anticlockwise from three o'clock: 180 is the left end, and a sweep of 180
    // passes through the bottom to the right end. The arc starts at the current point, so no
    // joining line appears.
    body.arcTo(bottomCap, 180, 180);
    body.lineTo(right, 7);
    body.closeSubpath();
    fillShape(painter, body, kBlue);
    for (qreal y : {13.0, 19.0}) {
        QPainterPath band;
        band.moveTo(left, y);
        band.arcTo(QRectF(left, y - radiusY, right - left, 2 * radiusY), 180, 180);
        painter.setPen(outline(1.4, kPaleBlue));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(band);
    }
    painter.setPen(outline());
    painter.setBrush(kPaleBlue);
    // Comes last to cover the straight edge that closes the body at y 7.
    painter.drawEllipse(topCap);
}

void drawHelp(QPainter& painter) {
    painter.setPen(outline());
    painter.setBrush(kBlue);
    painter.drawEllipse(QPointF(16, 16), 13.5, 13.5);
    QPainterPath mark;
    mark.moveTo(11.6, 12.2);
    // The negative sweep runs clockwise from the left, over the top, to -55 degrees, near (18.5,
    // 15.6). The curve after it has its control point straight above its end, so it arrives
    // vertically over the dot.
    mark.arcTo(QRectF(11.6, 7.6, 8.8, 8.8), 180, -235);
    mark.quadTo(16, 16.5, 16, 19);
    painter.setPen(outline(3.2, kPaper));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(mark);
    fillDot(painter, {16, 23.6}, 2, kPaper);
}

void drawQuit(QPainter& painter) {
    fillRoundedRect(painter, QRectF(5, 4, 15, 24), 0.5, kShadow);
    fillPolygon(painter, QPolygonF({{5, 4}, {13, 6.5}, {13, 30}, {5, 28}}), kWood);
    fillDot(painter, {11, 17.5}, 1.1, kInk);
    strokeLine(painter, {16, 16.5}, {24, 16.5}, 3.4, kRed);
    painter.setPen(outline(1.2, kRed));
    painter.setBrush(kRed);
    painter.drawPolygon(QPolygonF({{22.5, 11}, {29.5, 16.5}, {22.5, 22}}));
}

void drawCassette(QPainter& painter) {
    fillRoundedRect(painter, QRectF(2, 6, 28, 20), 2.5, kShadow);
    fillRoundedRect(painter, QRectF(4.5, 8.5, 23, 12), 1, kAmber);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kRed);
    painter.drawRect(QRectF(4.5, 10, 23, 1.5));
    // A radius of 3 on a height of 6 makes both ends full half circles.
    fillRoundedRect(painter, QRectF(9, 12.5, 14, 6), 3, kInk);
    for (qreal x : {12.5, 19.5}) {
        fillDot(painter, {x, 15.5}, 2.2, kPaper);
        fillDot(painter, {x, 15.5}, 1, kInk);
    }
    fillPolygon(painter, QPolygonF({{8.5, 26}, {10.5, 22}, {21.5, 22}, {23.5, 26}}), kSteel);
    for (qreal x : {13, 19})
        fillDot(painter, {x, 24.2}, 0.9, kInk);
}

using Drawing = void (*)(QPainter&);

// Draws one picture at one size, scaling the grid to the image: at 48 pixels the factor is 1.5. It
// makes a QPixmap, so the QGuiApplication must already exist.
QPixmap render(Drawing draw, int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels; without this the background would be garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixels / kGrid, pixels / kGrid);
    draw(painter);
    painter.end();
    return QPixmap::fromImage(image);
}

// Nothing is cached: every call draws all the sizes again.
QIcon iconOf(Drawing draw, std::initializer_list<int> sizes) {
    QIcon icon;
    for (int pixels : sizes)
        icon.addPixmap(render(draw, pixels));
    return icon;
}

} // namespace

QIcon toolbarIcon(int picture) {
    // The order is the numbering callers use. If the array's size grew without a matching entry,
    // the spare slot would be a null pointer that passes the range check below and is then called.
    static constexpr std::array<Drawing, 11> kPictures = {
        drawLoad,         drawSave,       drawFont,     drawStyle, drawTapeTime, drawPrint,
        drawPrintPicture, drawPrintSetup, drawDatabase, drawHelp,  drawQuit};
    if (picture < 1 || picture > static_cast<int>(kPictures.size()))
        return {};
    // Numbers start at 1: picture 1 takes entry 0, picture 11 entry 10.
    return iconOf(kPictures[picture - 1], kToolbarPixels);
}

QIcon applicationIcon() {
    return iconOf(drawCassette, kApplicationPixels);
}

} // namespace plimo
