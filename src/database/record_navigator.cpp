// SPDX-License-Identifier: GPL-3.0-or-later
#include "record_navigator.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace plimo {

namespace {

// Builds a framed row with two step buttons on the left, a caption and a position text in the
// middle, and two step buttons on the right, with arrows painted in code. A click is only handed
// on to the matching requested member. No record or count is kept here, so both texts show
// whatever was last set from outside.
enum class Step { First, Previous, Next, Last };

// The navigator's pictures: a triangle toward the way it moves, with a bar before it for the
// first and the last record.
QIcon stepIcon(Step step, const QColor& color) {
    constexpr int kSize = 12;
    QPixmap picture(kSize, kSize);
    // A new QPixmap has undefined content, so it is cleared first; transparency lets the button's
    // face show around the arrow.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const bool left = step == Step::First || step == Step::Previous;
    const bool toEnd = step == Step::First || step == Step::Last;
    // The two directions mirror each other in the 12 pixel square: pointing left, the tip is at
    // 2.5 and the base at 8.5; pointing right, the tip is at 9.5 and the base at 3.5.
    const qreal tip = left ? 2.5 : kSize - 2.5;
    const qreal base = left ? kSize - 3.5 : 3.5;
    QPainterPath triangle;
    triangle.moveTo(tip, kSize / 2.0);
    triangle.lineTo(base, 2);
    triangle.lineTo(base, kSize - 2);
    triangle.closeSubpath();
    painter.drawPath(triangle);
    // The bar touches the tip: it spans 1 to 2.5 on the left, or 9.5 to 11 on the right, and is as
    // high as the triangle.
    if (toEnd)
        painter.drawRect(QRectF(left ? 1 : kSize - 2.5, 2, 1.5, kSize - 4));
    return QIcon(picture);
}

} // namespace

RecordNavigator::RecordNavigator(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);

    const QColor arrowColor = palette().color(QPalette::ButtonText);
    // Each call appends to the row, so the order of the calls and of the labels between them is
    // the order on screen from left to right.
    const auto addButton = [&](Step step, const char* name, const QString& toolTip,
                               void (RecordNavigator::*requested)()) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setToolTip(toolTip);
        button->setIcon(stepIcon(step, arrowColor));
        button->setAutoRaise(false);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        connect(button, &QToolButton::clicked, this, requested);
        row->addWidget(button);
        return button;
    };
    addButton(Step::First, "DataLabelFirst", tr("最初のレコード"),
              &RecordNavigator::firstRequested);
    addButton(Step::Previous, "DataLabelPrevious", tr("前のレコード"),
              &RecordNavigator::previousRequested);

    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("DataLabelCaption"));
    // Plain text keeps a caption with characters such as < or & from being read as markup.
    caption_->setTextFormat(Qt::PlainText);
    // A long file name is cut off at the right rather than pushing the buttons away.
    caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    caption_->setContentsMargins(4, 0, 4, 0);
    row->addWidget(caption_, 1);
    position_ = new QLabel(this);
    position_->setObjectName(QStringLiteral("DataLabelPosition"));
    position_->setTextFormat(Qt::PlainText);
    position_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    position_->setContentsMargins(0, 0, 4, 0);
    row->addWidget(position_);

    addButton(Step::Next, "DataLabelNext", tr("次のレコード"), &RecordNavigator::nextRequested);
    addButton(Step::Last, "DataLabelLast", tr("最後のレコード"), &RecordNavigator::lastRequested);
}

void RecordNavigator::setCaption(const QString& caption) {
    caption_->setText(caption);
    // The label may be cut off, so the tooltip carries the whole caption.
    caption_->setToolTip(caption);
}

QString RecordNavigator::caption() const {
    return caption_->text();
}

void RecordNavigator::setPositionText(const QString& text) {
    position_->setText(text);
}

QString RecordNavigator::positionText() const {
    return position_->text();
}

} // namespace plimo
