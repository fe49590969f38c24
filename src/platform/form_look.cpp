// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_look.h"

#include "platform/system_colors.h"
#include "platform/units.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPalette>
#include <QWidget>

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
