// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/preview_model.h"

#include <QWidget>

namespace plimo {

// Paints the preview's controls at real size (96 logical dots per inch times the device pixel
// ratio), or zoomed, with millimetre (0, 0) at its top-left corner, and names the control under a
// click. The zoom is the view's alone: nothing printed or saved follows it.
class PreviewWidget : public QWidget {
    Q_OBJECT

public:
    explicit PreviewWidget(const PreviewModel& model, QWidget* parent = nullptr);

    // 1 is real size; the widget takes the size of the zoomed card.
    void setZoom(double factor);
    double zoom() const { return zoom_; }

    // The whole Normal card with both seal labels, and a margin, at the zoom.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The visible, enabled control that takes a click at this point (in widget coordinates), or
    // an empty name. Lines take no clicks.
    QString controlAt(QPointF position) const;

signals:
    void controlClicked(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const PreviewModel& model_;
    QString pressedControl_;
    double zoom_ = 1;
};

} // namespace plimo
