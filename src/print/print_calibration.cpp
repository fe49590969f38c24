// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_calibration.h"

#include "platform/units.h"

#include <QTransform>

#include <cmath>

namespace plimo {

namespace {

// Turns a printer's percentages and millimetre offsets into one scale-and-move transform, each
// value checked by itself so that a bad one leaves the others in force.
double usableScale(double percent) {
    return std::isfinite(percent) && percent > 0 ? percent / 100 : 1;
}

double usableOffset(double mm) {
    return std::isfinite(mm) ? mm : 0;
}

} // namespace

QTransform calibrationTransform(const PrintCalibration& calibration, double dotsPerInchX,
                                double dotsPerInchY) {
    const double scaleX = usableScale(calibration.scaleXPercent);
    const double scaleY = usableScale(calibration.scaleYPercent);
    const double offsetX = units::mmToDots(usableOffset(calibration.offsetXMm), dotsPerInchX);
    const double offsetY = units::mmToDots(usableOffset(calibration.offsetYMm), dotsPerInchY);
    // The offset is added after the scaling and not scaled itself: 102 % with 2 mm takes 100 mm to
    // 104 mm.
    return QTransform(scaleX, 0, 0, scaleY, offsetX, offsetY);
}

} // namespace plimo
