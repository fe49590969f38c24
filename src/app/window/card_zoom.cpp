// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_zoom.h"

#include "app/window/window_controls.h"
#include "layout/preview_widget.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

namespace plimo {

namespace {

// Scales within this of a step count as the step.
constexpr double kSameScale = 1e-6;

double smallest() {
    return CardZoom::kStepsPercent.front() / 100.0;
}

double largest() {
    return CardZoom::kStepsPercent.back() / 100.0;
}

} // namespace

CardZoom::CardZoom(PreviewWidget& preview, QScrollArea& area, QObject* parent)
    : QObject(parent), preview_(preview), area_(area) {
}

double CardZoom::factor() const {
    return preview_.zoom();
}

void CardZoom::setFactor(double factor) {
    const double clamped = std::clamp(factor, smallest(), largest());
    if (std::abs(clamped - preview_.zoom()) < kSameScale)
        return;
    preview_.setZoom(clamped);
    emit factorChanged(clamped);
}

void CardZoom::zoomIn() {
    for (int percent : kStepsPercent) {
        if (percent / 100.0 > factor() + kSameScale) {
            setFactor(percent / 100.0);
            return;
        }
    }
}

void CardZoom::zoomOut() {
    for (auto it = kStepsPercent.rbegin(); it != kStepsPercent.rend(); ++it) {
        if (*it / 100.0 < factor() - kSameScale) {
            setFactor(*it / 100.0);
            return;
        }
    }
}

void CardZoom::fitToWindow() {
    // The card's size at real size, from its size at the scale shown; the room is the viewport's
    // without scroll bars, which go away once the card fits.
    const QSizeF card = QSizeF(preview_.sizeHint()) / factor();
    const QSize room = area_.maximumViewportSize();
    if (card.isEmpty() || room.isEmpty())
        return;
    // Rounded down to a hundredth, so that rounding at the scale never makes it overflow.
    const double fits = std::min(room.width() / card.width(), room.height() / card.height());
    setFactor(std::floor(fits * 100) / 100);
}

void CardZoom::addItemsTo(QMenu* menu) {
    const auto add = [this, menu](const char16_t* name, const QString& caption,
                                  void (CardZoom::*run)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromUtf16(name));
        action->setShortcuts(menuShortcuts(action->objectName()));
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    add(u"mnuZoomIn", tr("&I/拡大"), &CardZoom::zoomIn);
    add(u"mnuZoomOut", tr("&O/縮小"), &CardZoom::zoomOut);
    add(u"mnuZoomActual", tr("&A/実寸"), &CardZoom::actualSize);
    add(u"mnuZoomFit", tr("&W/ウィンドウに合わせる"), &CardZoom::fitToWindow);
    menu->addSeparator();

    auto* steps = new QActionGroup(menu);
    for (int percent : kStepsPercent) {
        QAction* step = menu->addAction(QStringLiteral("%1 %").arg(percent));
        step->setObjectName(QStringLiteral("mnuZoom%1").arg(percent));
        step->setCheckable(true);
        step->setData(percent);
        steps->addAction(step);
        connect(step, &QAction::triggered, this, [this, percent] { setFactor(percent / 100.0); });
    }
    // After a fit between two steps none is checked.
    steps->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const auto follow = [this, steps] {
        for (QAction* step : steps->actions())
            step->setChecked(std::abs(step->data().toInt() / 100.0 - factor()) < kSameScale);
    };
    follow();
    connect(this, &CardZoom::factorChanged, menu, follow);
}

} // namespace plimo
