// SPDX-License-Identifier: GPL-3.0-or-later
#include "painter_surface.h"

#include "layout/paper_text.h"
#include "platform/font_catalogue.h"
#include "platform/system_colors.h"
#include "platform/units.h"
#include "print/jpeg_embedding.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace plimo {

namespace {

// The dashes the preview draws on a 96 dpi screen, on and off in turn, kept in millimetres so
// that paper shows the same pattern at any resolution.
std::vector<double> dashPatternMm(PrintSurface::LineStyle style) {
    std::vector<double> lengths;
    for (double dots : dashScreenDots(style))
        lengths.push_back(units::screenDotsToMm(dots));
    return lengths;
}

double positiveOr(double value, double fallback) {
    return std::isfinite(value) && value > 0 ? value : fallback;
}

// The slant of a synthesised italic, and how far a synthesised bold draws each glyph again (to
// the left), in line widths of the font: what Qt's PDF engine does.
constexpr double kSyntheticSlant = 0.3;
constexpr double kSyntheticBoldShift = -0.5;

// Ending a PDF takes a copy of each font file it embeds (some megabytes each) and its subset.
constexpr std::size_t kRoomToEndATextDocument = std::size_t(32) << 20;

// Engines that keep the text as text, and synthesise bold and italic faces themselves.
bool keepsText(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    return engine && (engine->type() == QPaintEngine::Pdf || engine->type() == QPaintEngine::SVG);
}

// How far the ink of a text row may reach above or below it: accents, descenders and tall
// glyphs run past the row's line height, never by two of them.
constexpr double kInkReachMm = 3;
constexpr double kInkReachLines = 2;

// One row of the picture as QImage::pixel gives its pixels.
void readPictureRow(const QImage& picture, int y, std::vector<QRgb>& row) {
    row.resize(std::size_t(picture.width()));
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    switch (picture.format()) {
    case QImage::Format_ARGB32:
        std::copy(line, line + picture.width(), row.begin());
        return;
    case QImage::Format_RGB32:
        for (int x = 0; x < picture.width(); ++x)
            row[std::size_t(x)] = 0xff000000 | line[x];
        return;
    default:
        for (int x = 0; x < picture.width(); ++x)
            row[std::size_t(x)] = picture.pixel(x, y);
        return;
    }
}

// Stretches the picture over target on the page, each dot mixed from the four pixels around it
// as a smooth transformation does, and laid over the page by the picture's alpha; only the dots of
// visible, which lies on the page, are touched. Each column's pixels and weights are found once,
// and each row of the picture is read once for all the dots it goes into.
void stretchOnto(QImage& page, const QImage& picture, const QRect& target, const QRect& visible) {
    const double sx = double(picture.width()) / target.width();
    const double sy = double(picture.height()) / target.height();
    const int lastX = picture.width() - 1;
    const int lastY = picture.height() - 1;
    struct Column {
        int x0;
        int x1;
        double fx;
    };
    std::vector<Column> columns;
    columns.reserve(std::size_t(visible.width()));
    for (int x = visible.left(); x <= visible.right(); ++x) {
        const double u = std::clamp((x - target.left() + 0.5) * sx - 0.5, 0.0, double(lastX));
        const int x0 = int(u);
        columns.push_back({x0, std::min(x0 + 1, lastX), u - x0});
    }
    std::vector<QRgb> upper, lower;
    int upperY = -1, lowerY = -1;
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const double v = std::clamp((y - target.top() + 0.5) * sy - 0.5, 0.0, double(lastY));
        const int y0 = int(v);
        const int y1 = std::min(y0 + 1, lastY);
        const double fy = v - y0;
        if (upperY != y0) {
            if (lowerY == y0) {
                std::swap(upper, lower);
                upperY = std::exchange(lowerY, -1);
            } else {
                readPictureRow(picture, y0, upper);
                upperY = y0;
            }
        }
        if (lowerY != y1) {
            readPictureRow(picture, y1, lower);
            lowerY = y1;
        }
        auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
        for (int x = visible.left(); x <= visible.right(); ++x) {
            const Column& column = columns[std::size_t(x - visible.left())];
            const double fx = column.fx;
            const QRgb a = upper[std::size_t(column.x0)], b = upper[std::size_t(column.x1)];
            const QRgb c = lower[std::size_t(column.x0)], d = lower[std::size_t(column.x1)];
            const auto mix = [&](int (*channel)(QRgb)) {
                const double top = channel(a) + (channel(b) - channel(a)) * fx;
                const double bottom = channel(c) + (channel(d) - channel(c)) * fx;
                return top + (bottom - top) * fy;
            };
            const double alpha = mix(qAlpha) / 255;
            const QRgb under = line[x];
            const auto over = [&](int (*channel)(QRgb)) {
                return int(std::lround(mix(channel) * alpha + channel(under) * (1 - alpha)));
            };
            line[x] = qRgb(over(qRed), over(qGreen), over(qBlue));
        }
    }
}

} // namespace

PainterSurface::PainterSurface(QPainter& painter, double dotsPerInchX, double dotsPerInchY,
                               PrintCalibration calibration)
    : painter_(painter), dotsPerMmX_(units::mmToDots(1, positiveOr(dotsPerInchX, 0))),
      dotsPerMmY_(units::mmToDots(1, positiveOr(dotsPerInchY, 0))),
      calibration_(calibrationTransform(calibration, dotsPerInchX, dotsPerInchY)),
      lineColor_(painter.isActive() ? painter.pen().color() : QColor(Qt::black)),
      font_(cardTextFont()), textScale_(textScaleOf(kFreshFontSizePt, dotsPerMmY_)) {
    if (usable()) {
        painter_.setWorldTransform(calibration_, true);
        base_ = painter_.worldTransform();
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setRenderHint(QPainter::TextAntialiasing, true);
        painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter_.setBackgroundMode(Qt::TransparentMode);
    }
}

bool PainterSurface::usable() const {
    return painter_.isActive() && painter_.device() && dotsPerMmX_ > 0 && dotsPerMmY_ > 0;
}

QPointF PainterSurface::toDots(QPointF point) const {
    if (unit_ == Unit::DevicePixels)
        return point;
    return {point.x() * dotsPerMmX_, point.y() * dotsPerMmY_};
}

// A zero-width pen is one device dot at any scale: on the raster a single pixel, in a PDF the
// thinnest line the printer or viewer can make.
QPen PainterSurface::linePen() const {
    QPen pen(lineColor_, 0);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

bool PainterSurface::setUnit(Unit unit) {
    if (!usable())
        return false;
    unit_ = unit;
    return true;
}

bool PainterSurface::setLineStyle(LineStyle style) {
    if (!usable())
        return false;
    lineStyle_ = style;
    return true;
}

bool PainterSurface::drawSegment(QPointF from, QPointF to) {
    if (!usable())
        return false;
    if (lineStyle_ == LineStyle::Invisible)
        return true;
    const QPointF start = toDots(from);
    const QPointF end = toDots(to);
    painter_.setPen(linePen());
    const std::vector<double> pattern = dashPatternMm(lineStyle_);
    if (pattern.empty()) {
        painter_.drawLine(QLineF(start, end));
        return true;
    }
    // Each dash is a segment of its own, so its length in millimetres does not depend on how a
    // device scales a pen's dash pattern.
    const QPointF along = end - start;
    const double lengthMm = std::hypot(along.x() / dotsPerMmX_, along.y() / dotsPerMmY_);
    double doneMm = 0;
    for (std::size_t i = 0; doneMm < lengthMm; i = (i + 1) % pattern.size()) {
        const double nextMm = std::min(lengthMm, doneMm + pattern[i]);
        if (i % 2 == 0)
            painter_.drawLine(
                QLineF(start + along * (doneMm / lengthMm), start + along * (nextMm / lengthMm)));
        doneMm = nextMm;
    }
    return true;
}

bool PainterSurface::fillRectangle(QRectF corners, quint32 color) {
    if (!usable())
        return false;
    const QRectF dots =
        QRectF(toDots(corners.topLeft()), toDots(corners.bottomRight())).normalized();
    const QColor paper = resolvePaperColor(color);
    // The page drawn whole would have the painter's transform without the band's shift.
    const QTransform page = origin_ * calibration_;
    if (bandPageDots_ && page.type() <= QTransform::TxTranslate) {
        // Outlined by the one-dot pen and filled, the rectangle covers the dots from the one its
        // top-left corner lies in to the one its bottom-right corner lies in; but where the
        // image's edge cuts its outline Qt leaves out a corner dot, so a band fills those dots
        // itself, found where the whole page has them.
        const QPointF from = page.map(dots.topLeft());
        const QPointF to = page.map(QPointF(dots.right(), dots.bottom()));
        const int shift = int(std::lround(bandPageDots_->top()));
        painter_.save();
        painter_.resetTransform();
        painter_.fillRect(
            QRect(QPoint(int(std::floor(from.x())), int(std::floor(from.y())) + shift),
                  QPoint(int(std::floor(to.x())), int(std::floor(to.y())) + shift)),
            paper);
        painter_.restore();
        return true;
    }
    painter_.setPen(QPen(paper, 0));
    painter_.setBrush(paper);
    painter_.drawRect(dots);
    painter_.setBrush(Qt::NoBrush);
    return true;
}

bool PainterSurface::setFont(const Font& font) {
    if (!usable())
        return false;
    const QString family = drawingFamily(font.name);
    font_.setFamily(family);
    // A size below one point cannot be drawn; the font keeps the size it had.
    if (font.sizePoints >= 1)
        textScale_ = textScaleOf(font.sizePoints, dotsPerMmY_);
    // A face the family lacks Qt's PDF engine synthesises, keeping the text once in the file; its
    // image engine draws it plain at the card's sizes. So on an image (and in the preview, which
    // an image shows) the surface synthesises it itself, the way the PDF engine does.
    const FontFaces faces = keepsText(painter_) ? FontFaces{true, true} : facesOf(family);
    font_.setBold(font.bold && faces.bold);
    font_.setItalic(font.italic && faces.italic);
    syntheticBold_ = font.bold && !faces.bold;
    syntheticItalic_ = font.italic && !faces.italic;
    return true;
}

bool PainterSurface::setTextColor(quint32 color) {
    if (!usable())
        return false;
    textColor_ = resolvePaperColor(color);
    return true;
}

QFontMetricsF PainterSurface::metrics() const {
    return QFontMetricsF(font_, painter_.device());
}

double PainterSurface::textWidth(const QString& text) {
    if (!usable())
        return 0;
    return metrics().horizontalAdvance(text) * textScale_ / dotsPerMmX_;
}

double PainterSurface::lineHeight() {
    if (!usable())
        return 0;
    return metrics().lineSpacing() * textScale_ / dotsPerMmY_;
}

bool PainterSurface::drawText(QPointF topLeft, const QString& text) {
    if (!usable())
        return false;
    const QPointF cell = toDots(topLeft);
    painter_.save();
    painter_.translate(cell.x(), cell.y() + metrics().ascent() * textScale_);
    painter_.scale(textScale_, textScale_);
    if (syntheticItalic_)
        painter_.shear(-kSyntheticSlant, 0);
    painter_.setFont(font_);
    painter_.setPen(textColor_);
    painter_.drawText(QPointF(0, 0), text);
    if (syntheticBold_)
        painter_.drawText(QPointF(kSyntheticBoldShift * metrics().lineWidth(), 0), text);
    painter_.restore();
    return true;
}

std::optional<QRectF> PainterSurface::pageMm() const {
    if (!usable())
        return std::nullopt;
    const QPaintDevice& device = *painter_.device();
    bool invertible = false;
    const QTransform toCard = painter_.worldTransform().inverted(&invertible);
    if (!invertible)
        return std::nullopt;
    QRectF area(0, 0, device.width(), device.height());
    if (bandPageDots_) {
        const double reach = std::max(kInkReachMm * dotsPerMmY_,
                                      kInkReachLines * metrics().lineSpacing() * textScale_);
        area = area.adjusted(0, -reach, 0, reach).intersected(QRectF(*bandPageDots_));
    }
    const QRectF dots = toCard.mapRect(area);
    const QRectF page(dots.left() / dotsPerMmX_, dots.top() / dotsPerMmY_,
                      dots.width() / dotsPerMmX_, dots.height() / dotsPerMmY_);
    return clipMm_ ? page.intersected(*clipMm_) : page;
}

void PainterSurface::setBandOf(QRect pageDots) {
    bandPageDots_ = pageDots;
}

double PainterSurface::twipsPerPixelX() const {
    return units::kTwipsPerInch / (dotsPerMmX_ * units::kMmPerInch);
}

double PainterSurface::twipsPerPixelY() const {
    return units::kTwipsPerInch / (dotsPerMmY_ * units::kMmPerInch);
}

bool PainterSurface::drawPicture(const QImage& picture, QRect devicePixels) {
    if (!usable() || picture.isNull())
        return false;
    if (devicePixels.width() <= 0 || devicePixels.height() <= 0)
        return true;
    // On an image Qt stretches a picture on worker threads and waits for them, forever when
    // none can be started because memory has run out; so a page of the PNG export gets it
    // stretched here, on this thread, straight into its dots.
    QImage* page = painter_.paintEngine() &&
                           painter_.paintEngine()->type() == QPaintEngine::Raster &&
                           painter_.device()->devType() == QInternal::Image
                       ? static_cast<QImage*>(painter_.device())
                       : nullptr;
    const QTransform& world = painter_.worldTransform();
    if (!page || page->format() != QImage::Format_RGB32 || world.type() > QTransform::TxScale) {
        if (jpegImages_) {
            // Qt's PDF engine stores a colour picture as a JPEG of its own unless told
            // otherwise, which smears line art and the text of a scanned cover: an exported PDF
            // takes the picture as it is. (A print keeps Qt's JPEG, which the spooler carries in
            // a fraction of the room.)
            painter_.setRenderHint(QPainter::LosslessImageRendering);
            const QImage standIn = jpegImages_->standInFor(picture);
            if (!standIn.isNull()) {
                painter_.drawImage(QRectF(devicePixels), standIn);
                return true;
            }
        }
        painter_.drawImage(QRectF(devicePixels), picture);
        return true;
    }
    const QRect target = world.mapRect(QRectF(devicePixels)).toAlignedRect();
    QRect visible = target.intersected(page->rect());
    if (clipMm_)
        visible = visible.intersected(clipDots_);
    if (!visible.isEmpty())
        stretchOnto(*page, picture, target, visible);
    return true;
}

bool PainterSurface::placeOrigin(QPointF originMm, std::optional<QRectF> clipMm) {
    if (!usable())
        return false;
    origin_ = QTransform::fromTranslate(originMm.x() * dotsPerMmX_, originMm.y() * dotsPerMmY_);
    painter_.setWorldTransform(origin_ * base_);
    clipMm_ = clipMm;
    if (!clipMm) {
        painter_.setClipping(false);
        clipDots_ = {};
        return true;
    }
    const QRectF dots(QPointF(clipMm->left() * dotsPerMmX_, clipMm->top() * dotsPerMmY_),
                      QPointF(clipMm->right() * dotsPerMmX_, clipMm->bottom() * dotsPerMmY_));
    painter_.setClipRect(dots);
    // The picture is stretched straight into an image's dots, past the painter's clip.
    clipDots_ = painter_.worldTransform().mapRect(dots).toAlignedRect();
    return true;
}

bool PainterSurface::newPage() {
    if (!usable())
        return false;
    auto* paged = dynamic_cast<QPagedPaintDevice*>(painter_.device());
    if (!paged || !paged->newPage())
        return false;
    return placeOrigin({0, 0}, std::nullopt);
}

bool PainterSurface::endDocument() {
    if (!painter_.isActive())
        return false;
    // A PDF embeds its fonts as it ends, in Qt code that writes through an allocation it never
    // checks: with memory nearly gone that is a crash, not a failure. So the room it takes is
    // made sure of first, and memory that is not there ends the document as a failed allocation
    // elsewhere does.
    if (keepsText(painter_)) {
        void* room = std::malloc(kRoomToEndATextDocument);
        if (!room)
            throw std::bad_alloc();
        std::free(room);
    }
    return painter_.end();
}

PrintCardResult printCardOn(QPainter& painter, double dotsPerInchX, double dotsPerInchY,
                            const LabelDocument& document, bool withPicture, const QImage& picture,
                            PrintCalibration calibration) {
    PainterSurface surface(painter, dotsPerInchX, dotsPerInchY, calibration);
    return printCard(surface, document, withPicture, picture);
}

} // namespace plimo
