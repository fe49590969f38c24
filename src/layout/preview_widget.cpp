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

// Positions land on whole logical pixels, as the controls did, so that a label that ends just
// above a line never covers it.
int px(double mm) {
    return qRound(units::mmToScreenDots(mm));
}

QRect pixelRect(const RectMm& box) {
    const int left = px(box.leftMm);
    const int top = px(box.topMm);
    return QRect(left, top, std::max(0, px(box.rightMm()) - left),
                 std::max(0, px(box.bottomMm()) - top));
}

QPointF pixelPoint(PointMm point) {
    return QPointF(px(point.xMm), px(point.yMm));
}

// The card on screen is paper: its system colours resolve as they print (window text black,
// window background white), whatever the desktop's theme does to the window around it.
QColor cardColor(quint32 value) {
    return resolvePaperColor(value);
}

void paintLine(QPainter& painter, const PreviewControl& control) {
    if (control.lineStyle == LineStyle::Invisible)
        return;
    // One device pixel wide at any zoom, as the line controls were.
    QPen pen(cardColor(control.foreColor), 1);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    if (const std::span<const double> dashes = dashScreenDots(control.lineStyle); !dashes.empty())
        pen.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
    painter.setPen(pen);
    painter.drawLine(pixelPoint(control.line.from), pixelPoint(control.line.to));
}

// Labels and text boxes are opaque: their background, then as many lines of their text as they
// hold.
void paintTextControl(QPainter& painter, const PreviewControl& control, int maxLines) {
    const QRect box = pixelRect(control.box);
    if (box.isEmpty())
        return;
    painter.fillRect(box, cardColor(control.backColor));
    if (control.text.isEmpty())
        return;
    const PreviewText text(control, maxLines, painter.device());
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    text.draw(painter, cardColor(control.foreColor));
    painter.restore();
}

// The picture at its own size, one image pixel to one logical pixel, from the box's top-left
// corner and cut off at its edges.
void paintPicture(QPainter& painter, const PreviewControl& control, const QImage& image) {
    const QRect box = pixelRect(control.box);
    if (box.isEmpty())
        return;
    painter.fillRect(box, cardColor(control.backColor));
    if (image.isNull())
        return;
    const QSize shown = image.size().boundedTo(box.size());
    painter.drawImage(QRect(box.topLeft(), shown), image, QRect(QPoint(0, 0), shown));
}

} // namespace

PreviewWidget::PreviewWidget(const PreviewModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize PreviewWidget::sizeHint() const {
    const CardGeometry& card = cardGeometry(CaseKind::Normal);
    return QSize(px(card.rightMm + kMarginMm),
                 px(card.bottomMm + kLowerSealLabelRoomMm + kMarginMm));
}

QString PreviewWidget::controlAt(QPointF position) const {
    const QPoint pixel(int(std::floor(position.x())), int(std::floor(position.y())));
    const auto controls = model_.controls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        const PreviewControl& control = **it;
        if (control.kind == PreviewControl::Kind::Line || !control.visible || !control.enabled)
            continue;
        if (pixelRect(control.box).contains(pixel))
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
            paintLine(painter, *control);
            break;
        case PreviewControl::Kind::Label:
            // A label shows one line; what does not fit in it is cut off.
            paintTextControl(painter, *control, 1);
            break;
        case PreviewControl::Kind::TextBox:
            paintTextControl(painter, *control, std::numeric_limits<int>::max());
            break;
        case PreviewControl::Kind::Picture:
            paintPicture(painter, *control, model_.pictureImage());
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
