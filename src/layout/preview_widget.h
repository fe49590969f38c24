// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/preview_model.h"

#include <QWidget>

class QPainter;

namespace plimo {

// Paints the preview's controls at real size, or zoomed, with millimetre (0, 0) at its top-left
// corner, and names the control under a click. Real size is what the window's screen is told to
// measure (setRealSizeDotsPerMm); the zoom is the view's alone: nothing printed or saved follows
// either. Everything is placed on the device's own pixels, whatever the desktop's scale, so that
// no line falls between two of them or under a label that ends just above it.
// Makes the painter's coordinates the device's pixels, whatever scale the desktop gives the
// window, with whole numbers on the pixels' corners even where the widget itself stands between
// two of them. The device's pixels per logical one come back.
double paintInDevicePixels(QPainter& painter);

class PreviewWidget : public QWidget {
    Q_OBJECT

public:
    explicit PreviewWidget(const PreviewModel& model, QWidget* parent = nullptr);

    const PreviewModel& model() const { return model_; }

    // 1 is real size; the widget takes the size of the zoomed card.
    void setZoom(double factor);
    double zoom() const { return zoom_; }

    // How many of the widget's logical pixels one millimetre of the card takes at real size on
    // the screen it is shown on; 96 dots per inch until it is told.
    void setRealSizeDotsPerMm(double dotsPerMm);
    double realSizeDotsPerMm() const { return realSizeDotsPerMm_; }
    // Logical pixels per millimetre of the card as it is shown: real size times the zoom.
    double dotsPerMm() const { return realSizeDotsPerMm_ * zoom_; }
    // How much larger the card is shown than on a 96 dpi screen at real size, for what stands on
    // the card in 96 dpi dots (the picture at its own size, the marks over the song lists).
    double cardScale() const;

    // The whole Normal card with both seal labels, and a margin, at the scale shown.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The visible, enabled control that takes a click at this point (in widget coordinates), or
    // an empty name. Lines take no clicks.
    QString controlAt(QPointF position) const;

    // What a click on the control does, for a screen reader's press or the keyboard: nothing
    // unless it shows and takes clicks.
    void activateControl(const QString& name);

    // The part the arrow keys have chosen, which Enter or Space opens as a click does; none
    // until a key chooses one, so the card shows no mark until the keyboard is used on it.
    QString currentPart() const { return currentPart_; }

signals:
    void controlClicked(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void takeNewSize();
    void choosePart(const QString& name);

    const PreviewModel& model_;
    QString pressedControl_;
    QString currentPart_;
    double zoom_ = 1;
    double realSizeDotsPerMm_;
};

} // namespace plimo
