// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/screen_report.h"

#include <QDialog>
#include <QWidget>

#include <optional>

class QLabel;

namespace plimo {

// The outline of an ID-1 card (a bank or credit card, 85.60 × 53.98 mm) with a millimetre rule
// along its top, drawn at a trial resolution in the screen's own pixels. The user stretches it
// with the mouse (its right edge follows a drag) or the arrow keys (a pixel a press, ten with
// Shift; right and up make it larger) until it matches the card in hand.
class CalibrationCard final : public QWidget {
    Q_OBJECT

public:
    static constexpr double kWidthMm = 85.60;
    static constexpr double kHeightMm = 53.98;

    explicit CalibrationCard(double devicePixelsPerMm, QWidget* parent = nullptr);

    double devicePixelsPerMm() const { return devicePixelsPerMm_; }
    void setDevicePixelsPerMm(double devicePixelsPerMm);

    QSize sizeHint() const override;

signals:
    void devicePixelsPerMmChanged(double devicePixelsPerMm);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void stretchTo(QPointF position);

    double devicePixelsPerMm_;
};

// 画面の実寸合わせ: the window's screen measured by the user against a real card. 了解 keeps
// the measure for that screen; "報告された大きさに戻す" shows the screen's reported size again
// and, confirmed, drops the measure kept.
class ScreenCalibrationDialog final : public QDialog {
    Q_OBJECT

public:
    ScreenCalibrationDialog(QWidget* parent, const ScreenReport& screen,
                            std::optional<double> calibratedDevicePixelsPerMm);

    // What 了解 confirmed: the user's measure, or none to go back to the reported size.
    std::optional<double> calibratedDevicePixelsPerMm() const { return calibrated_; }

private:
    void showValue();

    ScreenReport screen_;
    std::optional<double> calibrated_;
    CalibrationCard* card_;
    QLabel* value_;
};

} // namespace plimo
