// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_calibration_dialog.h"

#include "app/window/screen_scale.h"
#include "layout/preview_widget.h"
#include "platform/units.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace plimo {

namespace {

// The card stands this far from the canvas's top-left corner, leaving room for the rule's figures.
constexpr double kMarginMm = 8;

// Lets the user find a screen's resolution by fitting a drawn card to a real one. The card holds
// the trial value in device pixels per millimetre; mouse, keys and the reset button all change it
// through one clamping setter. Its signal makes the dialog take the value as the user's measure
// and rewrite the text line. Reset moves the card with that signal blocked and empties the measure
// instead. The measure changes during the trial, so it counts only once the dialog has been
// accepted.
double clampedPerMm(double perMm) {
    return std::clamp(perMm, kFewestScreenDotsPerInch / units::kMmPerInch,
                      kMostScreenDotsPerInch / units::kMmPerInch);
}

// One decimal: 4 pixels per millimetre give "101.6".
QString dpiText(double devicePixelsPerMm) {
    return QString::number(devicePixelsPerMm * units::kMmPerInch, 'f', 1);
}

} // namespace

CalibrationCard::CalibrationCard(double devicePixelsPerMm, QWidget* parent)
    : QWidget(parent), devicePixelsPerMm_(clampedPerMm(devicePixelsPerMm)) {
    setObjectName(QStringLiteral("cardOutline"));
    setAccessibleName(tr("実寸合わせのカード枠"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::SizeHorCursor);
}

void CalibrationCard::setDevicePixelsPerMm(double devicePixelsPerMm) {
    const double clamped = clampedPerMm(devicePixelsPerMm);
    // Both sides are already clamped, so pulling on beyond a limit neither repaints nor emits
    // again.
    if (clamped == devicePixelsPerMm_)
        return;
    devicePixelsPerMm_ = clamped;
    // sizeHint() grows with the resolution, so the layout has to be told as well as the painter.
    updateGeometry();
    update();
    emit devicePixelsPerMmChanged(clamped);
}

QSize CalibrationCard::sizeHint() const {
    // Room to stretch the card by a quarter.
    const double ratio = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1;
    // Widget sizes are in logical pixels, the resolution in device pixels. At 8 per millimetre and
    // a ratio of 2 this is 4, and the hint is about 492 wide: (16 + 107) × 4.
    const double perMm = devicePixelsPerMm_ / ratio;
    return QSize(int(std::ceil((kMarginMm * 2 + kWidthMm * 1.25) * perMm)),
                 int(std::ceil((kMarginMm * 2 + kHeightMm * 1.1) * perMm)));
}

void CalibrationCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The fill above uses rect(), which is in logical pixels, so it comes before this call; the
    // lengths below are in device pixels.
    paintInDevicePixels(painter);
    const double perMm = devicePixelsPerMm_;
    const QPointF origin(kMarginMm * perMm, kMarginMm * perMm);
    const QRectF card(origin, QSizeF(kWidthMm * perMm, kHeightMm * perMm));
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The corners of an ID-1 card are rounded with a radius of about 3 mm.
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(0xe8, 0xf0, 0xff));
    painter.drawRoundedRect(card, 3.18 * perMm, 3.18 * perMm);
    painter.setRenderHint(QPainter::Antialiasing, false);

    // The rule: a mark each millimetre, longer each five, figures each ten.
    QFont figures = font();
    figures.setPixelSize(std::max(6, int(std::lround(2.5 * perMm))));
    painter.setFont(figures);
    for (int mm = 0; mm <= int(kWidthMm); ++mm) {
        // Each mark is placed from the origin and then rounded down to a whole pixel, so the
        // rounding doesn't add up along the rule.
        const double x = std::floor(origin.x() + mm * perMm);
        // Tens are tested before fives, as they are multiples of both: 30 gets 3 mm, 35 gets 2 mm,
        // 36 gets 1 mm.
        const double length = (mm % 10 == 0 ? 3.0 : mm % 5 == 0 ? 2.0 : 1.0) * perMm;
        painter.fillRect(QRectF(x, origin.y(), 1, length), Qt::black);
        if (mm % 10 == 0)
            painter.drawText(QPointF(x + 2, origin.y() - 0.8 * perMm), QString::number(mm / 10));
    }
    // Starts 4 mm down, below the longest marks of the rule.
    painter.drawText(QRectF(card.adjusted(0, 4 * perMm, 0, 0)), Qt::AlignCenter,
                     QStringLiteral("85.60 × 53.98 mm"));
}

// The card's right edge lies at margin plus width, 93.6 mm from the left, so dividing the
// pointer's device x by that puts the edge under the pointer: x = 374.4 at ratio 1 gives 4 per
// millimetre.
void CalibrationCard::stretchTo(QPointF position) {
    const double ratio = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1;
    const double fromCardMm = position.x() * ratio / devicePixelsPerMm_ - kMarginMm;
    // A pointer in the card's left quarter or further left is ignored, so that a press there
    // doesn't collapse the card.
    if (fromCardMm > kWidthMm / 4)
        setDevicePixelsPerMm((position.x() * ratio) / (kMarginMm + kWidthMm));
}

void CalibrationCard::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        stretchTo(event->position());
}

void CalibrationCard::mouseMoveEvent(QMouseEvent* event) {
    // A move event names no single button, so the held ones are asked for.
    if (event->buttons() & Qt::LeftButton)
        stretchTo(event->position());
}

void CalibrationCard::keyPressEvent(QKeyEvent* event) {
    const int pixels = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Up:
        step = pixels;
        break;
    case Qt::Key_Left:
    case Qt::Key_Down:
        step = -pixels;
        break;
    default:
        // Other keys go on to the base class, which lets Enter and Escape reach the dialog.
        QWidget::keyPressEvent(event);
        return;
    }
    // The step is added to the card's width in device pixels: at 5 per millimetre the card is 428
    // wide, and one press makes it 429, or about 5.012.
    setDevicePixelsPerMm((kWidthMm * devicePixelsPerMm_ + step) / kWidthMm);
}

ScreenCalibrationDialog::ScreenCalibrationDialog(QWidget* parent, const ScreenReport& screen,
                                                 std::optional<double> calibratedDevicePixelsPerMm)
    : QDialog(parent), screen_(screen), calibrated_(calibratedDevicePixelsPerMm) {
    setObjectName(QStringLiteral("frmScreenCalibration"));
    setWindowTitle(tr("画面の実寸合わせ"));

    auto* layout = new QVBoxLayout(this);
    auto* help =
        new QLabel(tr("クレジットカードなどの ID-1 のカード（85.60 × 53.98 mm）を画面に当て、"
                      "枠がカードと重なるまで、枠の右端をマウスで引くか矢印キーで合わせて"
                      "ください（Shift で 10 画素ずつ）。"),
                   this);
    help->setObjectName(QStringLiteral("lblHelp"));
    help->setWordWrap(true);
    layout->addWidget(help);

    const double ratio = screen.devicePixelRatio > 0 ? screen.devicePixelRatio : 1;
    // realSizeOn() answers in logical dots; multiplying by the ratio gives the device pixels the
    // card works in.
    card_ = new CalibrationCard(realSizeOn(screen, calibrated_).dotsPerMm * ratio, this);
    layout->addWidget(card_, 1);

    value_ = new QLabel(this);
    value_->setObjectName(QStringLiteral("lblValue"));
    layout->addWidget(value_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* reported =
        buttons->addButton(tr("報告された大きさに戻す"), QDialogButtonBox::ResetRole);
    reported->setObjectName(QStringLiteral("cmdReported"));
    QPushButton* ok = buttons->addButton(tr("了解"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdNG"));
    layout->addWidget(buttons);

    connect(card_, &CalibrationCard::devicePixelsPerMmChanged, this, [this](double perMm) {
        calibrated_ = perMm;
        showValue();
    });
    connect(reported, &QPushButton::clicked, this, [this] {
        const double ratioOf = screen_.devicePixelRatio > 0 ? screen_.devicePixelRatio : 1;
        const double back = realSizeOn(screen_, std::nullopt).dotsPerMm * ratioOf;
        // Unblocked, the signal would record the reported size as the user's own measure. An empty
        // calibrated_ is what tells the caller to drop the kept one.
        card_->blockSignals(true);
        card_->setDevicePixelsPerMm(back);
        card_->blockSignals(false);
        calibrated_.reset();
        showValue();
        card_->setFocus();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    showValue();
    card_->setFocus();
}

// The source comes from calibrated_ and the figure from the card, so both must be up to date
// before this is called.
void ScreenCalibrationDialog::showValue() {
    const RealSize size = realSizeOn(screen_, calibrated_);
    QString source;
    switch (size.source) {
    case RealSizeSource::Calibration:
        source = tr("合わせた値");
        break;
    case RealSizeSource::Reported:
        source = tr("画面が報告する大きさ");
        break;
    case RealSizeSource::Assumed:
        source = tr("画面が大きさを報告しないため 96 dpi とみなした値");
        break;
    }
    value_->setText(
        tr("%1: %2 dpi（%3）").arg(screen_.name, dpiText(card_->devicePixelsPerMm()), source));
}

} // namespace plimo
