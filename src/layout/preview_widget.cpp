// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview_widget.h"

#include "layout/preview_text.h"
#include "platform/line_style.h"
#include "platform/system_colors.h"
#include "platform/units.h"

#include <QMouseEvent>

#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <utility>

#include <algorithm>
#include <cmath>
#include <limits>

namespace plimo {

namespace {

// Room for the lower seal label under the Normal card (0.5 mm below it, one line high), and a
// margin so the card's right and bottom edges never touch the window's.
constexpr double kLowerSealLabelRoomMm = 5;
constexpr double kMarginMm = 1;

// Positions land on whole logical pixels of the zoomed card, as the controls did, so that a
// label that ends just above a line never covers it: rounding at the zoom itself, rather than
// scaling what was rounded at real size, keeps that order at every zoom.
int px(double mm, double zoom) {
    return qRound(units::mmToScreenDots(mm) * zoom);
}

QRect pixelRect(const RectMm& box, double zoom) {
    const int left = px(box.leftMm, zoom);
    const int top = px(box.topMm, zoom);
    return QRect(left, top, std::max(0, px(box.rightMm(), zoom) - left),
                 std::max(0, px(box.bottomMm(), zoom) - top));
}

QPointF pixelPoint(PointMm point, double zoom) {
    return QPointF(px(point.xMm, zoom), px(point.yMm, zoom));
}

// The card on screen is paper: its system colours resolve as they print (window text black,
// window background white), whatever the desktop's theme does to the window around it.
QColor cardColor(quint32 value) {
    return resolvePaperColor(value);
}

void paintLine(QPainter& painter, const PreviewControl& control, double zoom) {
    if (control.lineStyle == LineStyle::Invisible)
        return;
    // One device pixel wide at any zoom, as the line controls were.
    QPen pen(cardColor(control.foreColor), 1);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    if (const std::span<const double> dashes = dashScreenDots(control.lineStyle); !dashes.empty())
        pen.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
    painter.setPen(pen);
    painter.drawLine(pixelPoint(control.line.from, zoom), pixelPoint(control.line.to, zoom));
}

// Labels and text boxes are opaque: their background, then as many lines of their text as they
// hold. The text is laid out at real size and drawn scaled, so that it breaks into the same lines
// at every zoom.
void paintTextControl(QPainter& painter, const PreviewControl& control, int maxLines, double zoom) {
    const QRect box = pixelRect(control.box, zoom);
    if (box.isEmpty())
        return;
    painter.fillRect(box, cardColor(control.backColor));
    if (control.text.isEmpty())
        return;
    const PreviewText text(control, maxLines, painter.device());
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.scale(zoom, zoom);
    text.draw(painter, cardColor(control.foreColor));
    painter.restore();
}

// The picture at its own size, one image pixel to one logical pixel at real size, from the box's
// top-left corner and cut off at its edges.
void paintPicture(QPainter& painter, const PreviewControl& control, const QImage& image,
                  double zoom) {
    const QRect box = pixelRect(control.box, zoom);
    if (box.isEmpty())
        return;
    painter.fillRect(box, cardColor(control.backColor));
    if (image.isNull())
        return;
    const QSizeF zoomed = QSizeF(image.size()) * zoom;
    const QSizeF shown(std::min<qreal>(zoomed.width(), box.width()),
                       std::min<qreal>(zoomed.height(), box.height()));
    const QRectF source(0, 0, shown.width() / zoom, shown.height() / zoom);
    painter.drawImage(QRectF(box.topLeft(), shown), image, source);
}

} // namespace

PreviewWidget::PreviewWidget(const PreviewModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize PreviewWidget::sizeHint() const {
    const CardGeometry& card = cardGeometry(CaseKind::Normal);
    return QSize(px(card.rightMm + kMarginMm, zoom_),
                 px(card.bottomMm + kLowerSealLabelRoomMm + kMarginMm, zoom_));
}

void PreviewWidget::setZoom(double factor) {
    if (factor <= 0 || factor == zoom_)
        return;
    zoom_ = factor;
    pressedControl_.clear();
    resize(sizeHint());
    updateGeometry();
    update();
}

QString PreviewWidget::controlAt(QPointF position) const {
    const QPoint pixel(int(std::floor(position.x())), int(std::floor(position.y())));
    const auto controls = model_.controls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        const PreviewControl& control = **it;
        if (control.kind == PreviewControl::Kind::Line || !control.visible || !control.enabled)
            continue;
        if (pixelRect(control.box, zoom_).contains(pixel))
            return control.name;
    }
    return {};
}

void PreviewWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The form the controls stand on is white.
    painter.fillRect(event->rect(), Qt::white);
    for (const PreviewControl* control : model_.controls()) {
        if (!control->visible)
            continue;
        switch (control->kind) {
        case PreviewControl::Kind::Line:
            paintLine(painter, *control, zoom_);
            break;
        case PreviewControl::Kind::Label:
            // A label shows one line; what does not fit in it is cut off.
            paintTextControl(painter, *control, 1, zoom_);
            break;
        case PreviewControl::Kind::TextBox:
            paintTextControl(painter, *control, std::numeric_limits<int>::max(), zoom_);
            break;
        case PreviewControl::Kind::Picture:
            paintPicture(painter, *control, model_.pictureImage(), zoom_);
            break;
        }
    }
}

void PreviewWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressedControl_ = controlAt(event->position());
}

// A click is a press and a release on the same control, as with any button.
void PreviewWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QString pressed = std::exchange(pressedControl_, QString());
    const QString name = controlAt(event->position());
    if (!name.isEmpty() && name == pressed)
        emit controlClicked(name);
}

} // namespace plimo
