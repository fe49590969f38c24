// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview_widget.h"

#include "layout/preview_accessible.h"
#include "layout/preview_text.h"
#include "platform/line_style.h"
#include "platform/system_colors.h"
#include "platform/units.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace plimo {

namespace {

// Room for the lower seal label under the Normal card (0.5 mm below it, one line high), and a
// margin so the card's right and bottom edges never touch the window's.
constexpr double kLowerSealLabelRoomMm = 5;
constexpr double kMarginMm = 1;

// The card in the device's own pixels: dotsPerMm of them to a millimetre, from the widget's
// top-left corner.
struct DeviceGrid {
    double dotsPerMm;

    int edge(double mm) const { return int(std::lround(mm * dotsPerMm)); }
    // The pixel a point of the card lies in.
    int pixel(double mm) const { return int(std::floor(mm * dotsPerMm)); }

    // A box covers the pixels from its rounded top-left edges to its rounded bottom-right ones.
    QRect box(const RectMm& mm) const {
        const int left = edge(mm.leftMm);
        const int top = edge(mm.topMm);
        return QRect(left, top, std::max(0, edge(mm.rightMm()) - left),
                     std::max(0, edge(mm.bottomMm()) - top));
    }
};

// The card on screen is paper: its system colours resolve as they print (window text black,
// window background white), whatever the desktop's theme does to the window around it.
QColor cardColor(quint32 value) {
    return resolvePaperColor(value);
}

// A line of the card: one device pixel wide at every scale, each dash at least one pixel long,
// through the pixels its points lie in, so that the frame's corners meet. Its dashes keep their
// length on the card, as on paper.
void paintLine(QPainter& painter, const PreviewControl& control, const DeviceGrid& grid) {
    if (control.lineStyle == LineStyle::Invisible)
        return;
    const QColor color = cardColor(control.foreColor);
    const PointMm& from = control.line.from;
    const PointMm& to = control.line.to;
    // The card's lines run along one axis; a slanted one would be drawn as that axis's.
    const bool horizontal = std::abs(to.yMm - from.yMm) <= std::abs(to.xMm - from.xMm);
    const double startMm = horizontal ? std::min(from.xMm, to.xMm) : std::min(from.yMm, to.yMm);
    const double endMm = horizontal ? std::max(from.xMm, to.xMm) : std::max(from.yMm, to.yMm);
    const int across = horizontal ? grid.pixel(from.yMm) : grid.pixel(from.xMm);
    const auto run = [&](int first, int last) {
        if (horizontal)
            painter.fillRect(QRect(first, across, last - first + 1, 1), color);
        else
            painter.fillRect(QRect(across, first, 1, last - first + 1), color);
    };
    const std::span<const double> dashes = dashScreenDots(control.lineStyle);
    if (dashes.empty()) {
        run(grid.pixel(startMm), grid.pixel(endMm));
        return;
    }
    // The pattern starts on the pixel the line starts in, so that a dashed frame's corners meet
    // as a solid one's do; each dash takes the pixels whose middles it covers.
    const int first = grid.pixel(startMm);
    const int last = grid.pixel(endMm);
    const double lengthDots = (endMm - startMm) * grid.dotsPerMm;
    double done = 0;
    for (std::size_t i = 0; done < lengthDots; i = (i + 1) % dashes.size()) {
        const double next =
            std::min(lengthDots, done + units::screenDotsToMm(dashes[i]) * grid.dotsPerMm);
        if (i % 2 == 0) {
            const int from = first + int(std::lround(done));
            run(from, std::min(last, std::max(from, first + int(std::lround(next)) - 1)));
        }
        done = next;
    }
}

// Labels and text boxes are opaque: their background, then as many lines of their text as they
// hold, drawn as paper draws them.
void paintTextControl(QPainter& painter, const PreviewControl& control, int maxLines,
                      const DeviceGrid& grid) {
    const QRect box = grid.box(control.box);
    if (box.isEmpty())
        return;
    painter.fillRect(box, cardColor(control.backColor));
    if (control.text.isEmpty())
        return;
    const PreviewText text(control, maxLines);
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    text.draw(painter, grid.dotsPerMm, cardColor(control.foreColor));
    painter.restore();
}

// The picture at its own size, one image pixel to one 96 dpi dot of the card, from the box's
// top-left corner and cut off at its edges.
void paintPicture(QPainter& painter, const PreviewControl& control, const QImage& image,
                  const DeviceGrid& grid) {
    const QRect box = grid.box(control.box);
    if (box.isEmpty())
        return;
    painter.fillRect(box, cardColor(control.backColor));
    if (image.isNull())
        return;
    const double dotsPerImagePixel = units::screenDotsToMm(1) * grid.dotsPerMm;
    const QSizeF drawn = QSizeF(image.size()) * dotsPerImagePixel;
    const QSizeF shown(std::min<qreal>(drawn.width(), box.width()),
                       std::min<qreal>(drawn.height(), box.height()));
    const QRectF source(0, 0, shown.width() / dotsPerImagePixel,
                        shown.height() / dotsPerImagePixel);
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, std::abs(dotsPerImagePixel - 1) > 1e-9);
    painter.drawImage(QRectF(box.topLeft(), shown), image, source);
    painter.restore();
}

} // namespace

double paintInDevicePixels(QPainter& painter) {
    const QTransform device = painter.deviceTransform();
    const double ratio = device.m11() > 0 ? device.m11() : 1;
    const double shiftX = device.dx() - std::floor(device.dx());
    const double shiftY = device.dy() - std::floor(device.dy());
    painter.setWorldTransform(
        QTransform::fromTranslate(-shiftX / ratio, -shiftY / ratio).scale(1 / ratio, 1 / ratio),
        true);
    return ratio;
}

PreviewWidget::PreviewWidget(const PreviewModel& model, QWidget* parent)
    : QWidget(parent), model_(model), realSizeDotsPerMm_(units::mmToScreenDots(1)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Every part a click opens can be opened from the keyboard too.
    setFocusPolicy(Qt::StrongFocus);
    // Screen readers see the card's parts as its children.
    static const bool accessible = [] {
        QAccessible::installFactory(previewAccessibleFactory);
        return true;
    }();
    Q_UNUSED(accessible);
}

double PreviewWidget::cardScale() const {
    return dotsPerMm() / units::mmToScreenDots(1);
}

QSize PreviewWidget::sizeHint() const {
    const CardGeometry& card = cardGeometry(CaseKind::Normal);
    return QSize(int(std::ceil((card.rightMm + kMarginMm) * dotsPerMm())),
                 int(std::ceil((card.bottomMm + kLowerSealLabelRoomMm + kMarginMm) * dotsPerMm())));
}

void PreviewWidget::setZoom(double factor) {
    if (!(factor > 0) || factor == zoom_)
        return;
    zoom_ = factor;
    takeNewSize();
}

void PreviewWidget::setRealSizeDotsPerMm(double dotsPerMm) {
    if (!(dotsPerMm > 0) || !std::isfinite(dotsPerMm) || dotsPerMm == realSizeDotsPerMm_)
        return;
    realSizeDotsPerMm_ = dotsPerMm;
    takeNewSize();
}

void PreviewWidget::takeNewSize() {
    pressedControl_.clear();
    resize(sizeHint());
    updateGeometry();
    update();
}

QString PreviewWidget::controlAt(QPointF position) const {
    const double ratio = devicePixelRatioF();
    const DeviceGrid grid{dotsPerMm() * ratio};
    const QPoint pixel(int(std::floor(position.x() * ratio)),
                       int(std::floor(position.y() * ratio)));
    const auto controls = model_.controls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        const PreviewControl& control = **it;
        if (control.kind == PreviewControl::Kind::Line || !control.visible || !control.enabled)
            continue;
        if (grid.box(control.box).contains(pixel))
            return control.name;
    }
    return {};
}

void PreviewWidget::activateControl(const QString& name) {
    const PreviewControl* control = model_.find(name);
    if (control && control->kind != PreviewControl::Kind::Line && control->visible &&
        control->enabled)
        emit controlClicked(name);
}

void PreviewWidget::choosePart(const QString& name) {
    currentPart_ = name;
    update();
    const PreviewControl* control = model_.find(name);
    if (!control)
        return;
    // The scroll area around the card brings the part into view.
    for (QWidget* around = parentWidget(); around; around = around->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(around)) {
            const double dots = dotsPerMm();
            area->ensureVisible(int((control->box.leftMm + control->box.widthMm / 2) * dots),
                                int((control->box.topMm + control->box.heightMm / 2) * dots),
                                int(control->box.widthMm * dots / 2) + 2,
                                int(control->box.heightMm * dots / 2) + 2);
            break;
        }
    }
    if (QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(int(clickableParts(model_).indexOf(name)));
        QAccessible::updateAccessibility(&focus);
    }
}

void PreviewWidget::keyPressEvent(QKeyEvent* event) {
    const QStringList parts = clickableParts(model_);
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || parts.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const qsizetype at = parts.indexOf(currentPart_);
    const qsizetype last = parts.size() - 1;
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        choosePart(parts[at < 0 || at == last ? 0 : at + 1]);
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        choosePart(parts[at <= 0 ? last : at - 1]);
        break;
    case Qt::Key_Home:
        choosePart(parts.first());
        break;
    case Qt::Key_End:
        choosePart(parts.last());
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Before a key has chosen a part, Enter chooses the first rather than opening a dialog
        // the user cannot see coming.
        if (at < 0)
            choosePart(parts.first());
        else
            activateControl(currentPart_);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PreviewWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void PreviewWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void PreviewWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The form the controls stand on is white.
    painter.fillRect(event->rect(), Qt::white);
    const DeviceGrid grid{dotsPerMm() * paintInDevicePixels(painter)};
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PreviewControl* control : model_.controls()) {
        if (!control->visible)
            continue;
        switch (control->kind) {
        case PreviewControl::Kind::Line:
            break;
        case PreviewControl::Kind::Label:
            // A label shows one line; what does not fit in it is cut off.
            paintTextControl(painter, *control, 1, grid);
            break;
        case PreviewControl::Kind::TextBox:
            paintTextControl(painter, *control, std::numeric_limits<int>::max(), grid);
            break;
        case PreviewControl::Kind::Picture:
            paintPicture(painter, *control, model_.pictureImage(), grid);
            break;
        }
    }
    // The lines last: the boxes end a fraction of a millimetre short of the lines beside them, so
    // on the card nothing lies over a line, but at some scales a box's rounded edge reaches the
    // line's pixel, and the line must still show.
    for (const PreviewControl* control : model_.controls()) {
        if (control->visible && control->kind == PreviewControl::Kind::Line)
            paintLine(painter, *control, grid);
    }
    // The keyboard's part, as a dotted frame just inside its box, as a focused control shows.
    if (hasFocus() && clickableParts(model_).contains(currentPart_)) {
        const QRect box = grid.box(model_.find(currentPart_)->box);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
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
