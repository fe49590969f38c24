// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/window/screen_scale.h"
#include "platform/screen_report.h"

#include <QObject>
#include <QPointer>

class QScreen;
class QWidget;

namespace plimo {

class MessageSink;
class PreviewWidget;

// Keeps the preview at real size on the screen the window is on: reads that screen when the
// window is shown, when it moves to another screen and when the screen's size or scale changes,
// and tells the preview how many of its pixels a millimetre takes there.
class ScreenRealSize final : public QObject {
    Q_OBJECT

public:
    ScreenRealSize(QWidget& window, PreviewWidget& preview, ScreenCalibrations& calibrations,
                   MessageSink& messages);

    // Tests give the screens the sizes they need here, and keep the measures in a file of their
    // own; both must outlive this object.
    void setReader(const ScreenReader& reader);
    void setCalibrations(ScreenCalibrations& calibrations);

    ScreenReport screenReport() const;
    RealSize realSize() const { return realSize_; }
    ScreenCalibrations& calibrations() { return *calibrations_; }

    // The card at 96 dots per inch from now on, whatever the screen, for a picture of the window
    // that promises that resolution.
    void holdAtNominalSize();

    // Reads the window's screen again.
    void update();
    // 画面の実寸合わせ…: the user's own measure of the window's screen, kept for it. A measure
    // that cannot be kept is said so and not taken.
    void calibrate();

signals:
    void realSizeChanged(RealSize realSize);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QScreen* screen);

    QWidget& window_;
    PreviewWidget& preview_;
    ScreenCalibrations* calibrations_;
    MessageSink& messages_;
    ScreenReader ownReader_;
    const ScreenReader* reader_ = &ownReader_;
    QPointer<QScreen> followed_;
    RealSize realSize_;
    bool held_ = false;
};

} // namespace plimo
