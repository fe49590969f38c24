#include "preview_widget.h"

#include "platform/line_style.h"
#include "platform/system_colors.h"
#include "platform/units.h"

#include <QMouseEvent>

#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QTextLayout>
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

// Sized in pixels, so that a 9 point text is 12 pixels high at real size whatever DPI the screen
// reports.
QFont fontOf(const PreviewControl& control, double zoom) {
    QFont font(control.fontName);
    font.setPixelSize(std::max(1, qRound(units::pointsToScreenDots(control.fontSizePt) * zoom)));
    font.setBold(control.bold);
    font.setItalic(control.italic);
    return font;
}

Qt::Alignment alignmentOf(TextAlign align) {
    switch (align) {
    case TextAlign::Left:
        return Qt::AlignLeft;
    case TextAlign::Center:
        return Qt::AlignHCenter;
    case TextAlign::Right:
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

bool isLineBreak(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Lays out and draws the lines of text that fall inside the box, top to bottom, wrapping at its
// width, and stops at the first line below it (or after maxLines). Only what can show is ever
// scanned or laid out, so a song list of any length paints as fast as a short one.
void paintText(QPainter& painter, const QRect& box, const PreviewControl& control, QColor color,
               int maxLines, double zoom) {
    const QFont font = fontOf(control, zoom);
    const QFontMetricsF metrics(font, painter.device());
    const qreal emptyLineHeight = std::max<qreal>(1, metrics.height());
    // No line holds more characters than this, unless they draw narrower than a quarter pixel;
    // a paragraph without a break is cut here rather than laid out whole.
    const int linesThatFit = int(std::ceil(box.height() / emptyLineHeight)) + 1;
    const qsizetype budget = qsizetype(box.width() * 4 + 64) * std::min(linesThatFit, maxLines);

    QTextOption option(alignmentOf(control.align));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    const QString& text = control.text;
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setPen(color);
    qreal y = 0;
    int lines = 0;
    qsizetype from = 0;
    while (lines < maxLines && y < box.height()) {
        const qsizetype limit = std::min(text.size(), from + budget);
        qsizetype end = from;
        while (end < limit && !isLineBreak(text[end]))
            ++end;

        QTextLayout layout(text.mid(from, end - from), font, painter.device());
        layout.setTextOption(option);
        layout.beginLayout();
        const qreal paragraphTop = y;
        while (lines < maxLines && y < box.height()) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(box.width());
            line.setPosition(QPointF(0, y));
            y += std::max<qreal>(1, line.height());
            ++lines;
        }
        layout.endLayout();
        layout.draw(&painter, box.topLeft());
        if (y == paragraphTop) {
            y += emptyLineHeight;
            ++lines;
        }

        if (end >= text.size() || !isLineBreak(text[end]))
            break;
        const bool crLf = text[end] == QLatin1Char('\r') && end + 1 < text.size() &&
                          text[end + 1] == QLatin1Char('\n');
        from = end + (crLf ? 2 : 1);
    }
    painter.restore();
}

void paintLine(QPainter& painter, const PreviewControl& control, const QPalette& colors,
               double zoom) {
    if (control.lineStyle == LineStyle::Invisible)
        return;
    // One device pixel wide at any zoom, as the line controls were.
    QPen pen(resolveScreenColor(control.foreColor, colors), 1);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    if (const std::span<const double> dashes = dashScreenDots(control.lineStyle); !dashes.empty())
        pen.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
    painter.setPen(pen);
    painter.drawLine(pixelPoint(control.line.from, zoom), pixelPoint(control.line.to, zoom));
}

// Labels and text boxes are opaque: their background, then as many lines of their text as they
// hold.
void paintTextControl(QPainter& painter, const PreviewControl& control, const QPalette& colors,
                      int maxLines, double zoom) {
    const QRect box = pixelRect(control.box, zoom);
    if (box.isEmpty())
        return;
    painter.fillRect(box, resolveScreenColor(control.backColor, colors));
    if (!control.text.isEmpty())
        paintText(painter, box, control, resolveScreenColor(control.foreColor, colors), maxLines,
                  zoom);
}

// The picture at its own size, one image pixel to one logical pixel at real size, from the box's
// top-left corner and cut off at its edges.
void paintPicture(QPainter& painter, const PreviewControl& control, const QImage& image,
                  const QPalette& colors, double zoom) {
    const QRect box = pixelRect(control.box, zoom);
    if (box.isEmpty())
        return;
    painter.fillRect(box, resolveScreenColor(control.backColor, colors));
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
    const QPalette& colors = palette();
    for (const PreviewControl* control : model_.controls()) {
        if (!control->visible)
            continue;
        switch (control->kind) {
        case PreviewControl::Kind::Line:
            paintLine(painter, *control, colors, zoom_);
            break;
        case PreviewControl::Kind::Label:
            // A label shows one line; what does not fit in it is cut off.
            paintTextControl(painter, *control, colors, 1, zoom_);
            break;
        case PreviewControl::Kind::TextBox:
            paintTextControl(painter, *control, colors, std::numeric_limits<int>::max(), zoom_);
            break;
        case PreviewControl::Kind::Picture:
            paintPicture(painter, *control, model_.pictureImage(), colors, zoom_);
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
