// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_real_size.h"

#include "app/window/screen_calibration_dialog.h"
#include "layout/preview_widget.h"
#include "platform/message_sink.h"
#include "platform/units.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace plimo {

// Keeps the preview's dots per millimetre in step with the window's screen. The window's events,
// the followed screen's signals, a new reader or new calibrations, and a finished calibration all
// lead to update(). That reads the screen, takes a plausible kept measure before the reported
// size, passes the result to the preview and emits a signal if it differs. Until the first update
// the size is the assumed one.
ScreenRealSize::ScreenRealSize(QWidget& window, PreviewWidget& preview,
                               ScreenCalibrations& calibrations, MessageSink& messages)
    : QObject(&window), window_(window), preview_(preview), calibrations_(&calibrations),
      messages_(messages), realSize_{units::mmToScreenDots(1), RealSizeSource::Assumed} {
    window_.installEventFilter(this);
}

void ScreenRealSize::setReader(const ScreenReader& reader) {
    reader_ = &reader;
    update();
}

void ScreenRealSize::setCalibrations(ScreenCalibrations& calibrations) {
    calibrations_ = &calibrations;
    update();
}

ScreenReport ScreenRealSize::screenReport() const {
    const QScreen* screen = window_.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? reader_->report(*screen) : ScreenReport{};
}

void ScreenRealSize::holdAtNominalSize() {
    // Nothing in this class clears this again; a later calibration is still stored but doesn't
    // alter the size.
    held_ = true;
    update();
}

void ScreenRealSize::update() {
    follow(window_.screen());
    const ScreenReport report = screenReport();
    const RealSize found = held_ ? RealSize{units::mmToScreenDots(1), RealSizeSource::Assumed}
                                 : realSizeOn(report, calibrations_->devicePixelsPerMm(report));
    // The source counts too: a measure equal to the reported size still changes where the figure
    // comes from.
    const bool changed = found.dotsPerMm != realSize_.dotsPerMm || found.source != realSize_.source;
    realSize_ = found;
    preview_.setRealSizeDotsPerMm(found.dotsPerMm);
    if (changed)
        emit realSizeChanged(found);
}

// The screen's own signals say when its size or scale changes; a move to another screen comes
// to the window as an event.
void ScreenRealSize::follow(QScreen* screen) {
    if (screen == followed_)
        return;
    // Otherwise changes to a screen the window has left would still trigger updates.
    if (followed_)
        disconnect(followed_, nullptr, this, nullptr);
    followed_ = screen;
    if (!screen)
        return;
    connect(screen, &QScreen::geometryChanged, this, &ScreenRealSize::update);
    connect(screen, &QScreen::physicalSizeChanged, this, &ScreenRealSize::update);
    connect(screen, &QScreen::physicalDotsPerInchChanged, this, &ScreenRealSize::update);
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, &ScreenRealSize::update);
}

// Only watches: the base class returns false, so the window still gets the event.
bool ScreenRealSize::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ &&
        (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show))
        update();
    return QObject::eventFilter(watched, event);
}

void ScreenRealSize::calibrate() {
    // One report serves both dialog and storing, so the measure is kept for the screen it began
    // on.
    const ScreenReport report = screenReport();
    ScreenCalibrationDialog dialog(&window_, report, calibrations_->devicePixelsPerMm(report));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::optional<double> chosen = dialog.calibratedDevicePixelsPerMm();
    // No value means going back to the reported size. If the file can't be written, the return
    // below skips update().
    if (!(chosen ? calibrations_->store(report, *chosen) : calibrations_->forget(report))) {
        messages_.show({kApplicationTitle,
                        tr("画面の実寸合わせを設定ファイルに保存できませんでした。"),
                        MessageIcon::Exclamation, MessageButtons::Ok});
        return;
    }
    update();
}

} // namespace plimo
