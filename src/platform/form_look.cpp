// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_look.h"

#include "platform/system_colors.h"
#include "platform/units.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace plimo {

QRect twipsRect(int leftTwips, int topTwips, int widthTwips, int heightTwips) {
    using units::twipsToScreenDots;
    return QRect(qRound(twipsToScreenDots(leftTwips)), qRound(twipsToScreenDots(topTwips)),
                 qRound(twipsToScreenDots(widthTwips)), qRound(twipsToScreenDots(heightTwips)));
}

void placeForm(QWidget& form, int leftTwips, int topTwips, int widthTwips, int heightTwips) {
    const QRect outer = twipsRect(leftTwips, topTwips, widthTwips, heightTwips);
    form.move(outer.topLeft());
    form.resize(outer.size());
}

void placeControl(QWidget& control, int leftTwips, int topTwips, int widthTwips, int heightTwips) {
    control.setGeometry(twipsRect(leftTwips, topTwips, widthTwips, heightTwips));
}

namespace {

// How many times larger a control must be, each way, to hold its text in its font: a label its
// caption, a check box or an option button its mark and caption, a push button its caption with
// a little room at each side, a text box a line of its font.
QSizeF neededScale(const QWidget& control) {
    const QSize has = control.size();
    if (has.isEmpty())
        return {1, 1};
    const QFontMetrics metrics = control.fontMetrics();
    QSize needs;
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull())
            return {1, 1};
        needs = label->sizeHint();
    } else if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        const QSize text = metrics.size(Qt::TextShowMnemonic, button->text());
        needs = QSize(button->text().isEmpty() ? 0 : text.width() + 8, text.height());
    } else if (qobject_cast<const QAbstractButton*>(&control)) {
        needs = QSize(control.sizeHint().width(), metrics.height());
    } else if (qobject_cast<const QLineEdit*>(&control) ||
               qobject_cast<const QComboBox*>(&control)) {
        needs = QSize(0, metrics.height() + 2);
    } else {
        return {1, 1};
    }
    return {double(needs.width()) / has.width(), double(needs.height()) / has.height()};
}

} // namespace

void fitFormToItsTexts(QWidget& form) {
    // At the size the forms were laid out for, they keep their places to the twip.
    if (QFontInfo(form.font()).pointSizeF() <= kFormDesignFontPt)
        return;
    const QList<QWidget*> controls = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    double factor = 1;
    for (const QWidget* control : controls) {
        if (control->isWindow())
            continue;
        const QSizeF needed = neededScale(*control);
        factor = std::max({factor, needed.width(), needed.height()});
    }
    if (factor <= 1)
        return;
    const auto scaled = [factor](int value) { return int(std::ceil(value * factor)); };
    for (QWidget* control : controls) {
        if (control->isWindow())
            continue;
        const QRect place = control->geometry();
        control->setGeometry(QRect(QPoint(scaled(place.left()), scaled(place.top())),
                                   QSize(scaled(place.width()), scaled(place.height()))));
    }
    const QSize grown(scaled(form.width()), scaled(form.height()));
    if (form.minimumSize() == form.maximumSize())
        form.setFixedSize(grown);
    else
        form.resize(grown);
}

void applyYellowLook(QWidget& form) {
    const QColor yellow = QColor::fromRgb(QRgb(kFormYellowRgb));
    QPalette formPalette = form.palette();
    formPalette.setColor(QPalette::Window, yellow);
    form.setPalette(formPalette);
    form.setAutoFillBackground(true);

    // The labels' window-text colour is the classic black: a dark desktop's light text would
    // not read on the yellow.
    const QColor labelText = resolvePaperColor(kSystemColorFlag + 8);
    for (QLabel* label : form.findChildren<QLabel*>()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, yellow);
        palette.setColor(QPalette::WindowText, labelText);
        label->setPalette(palette);
        label->setAutoFillBackground(true);
    }
    // Buttons, check boxes and option buttons stand on the desktop's window background colour
    // (the colour a label's own window-background reference shows), not on the form's yellow.
    const QColor windowBackground = resolveScreenColor(kSystemColorFlag + 5, QPalette());
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::Window, windowBackground);
        palette.setColor(QPalette::Button, windowBackground);
        button->setPalette(palette);
        button->setAutoFillBackground(true);
    }
}

} // namespace plimo
