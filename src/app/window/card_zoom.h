// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <array>

class QActionGroup;
class QMenu;
class QScrollArea;

namespace plimo {

class PreviewWidget;

// The scale the card is shown at: a view setting of the window, in steps, real size by default.
// The preview lays the card out at the scale itself, so that clicks reach the same parts and no
// line disappears under a label at any of them; the window scrolls when the card is larger.
class CardZoom final : public QObject {
    Q_OBJECT

public:
    static constexpr std::array<int, 8> kStepsPercent = {50, 75, 100, 125, 150, 200, 300, 400};

    CardZoom(PreviewWidget& preview, QScrollArea& area, QObject* parent = nullptr);

    double factor() const;
    void setFactor(double factor);
    // The next step above or below the scale shown, which may lie between steps after a fit.
    void zoomIn();
    void zoomOut();
    void actualSize() { setFactor(1); }
    // The largest scale, within the steps' range, at which the whole card fits the window.
    void fitToWindow();

    // 表示's zoom: 拡大, 縮小, 実寸, ウィンドウに合わせる and each step, the one shown checked.
    void addItemsTo(QMenu* menu);

signals:
    void factorChanged(double factor);

private:
    PreviewWidget& preview_;
    QScrollArea& area_;
};

} // namespace plimo
