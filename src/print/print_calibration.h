// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QTransform;

namespace plimo {

// How much a printer moves and stretches what it is sent, measured by the user and corrected
// here: everything is scaled about the page's origin, then moved. The defaults change nothing.
struct PrintCalibration {
    double offsetXMm = 0;
    double offsetYMm = 0;
    double scaleXPercent = 100;
    double scaleYPercent = 100;
};

// The correction in device dots. A scale that is not a positive number, or an offset that is not
// a finite one, counts as no correction on that axis, so a damaged setting never folds the page
// to nothing or off the paper.
QTransform calibrationTransform(const PrintCalibration& calibration, double dotsPerInchX,
                                double dotsPerInchY);

} // namespace plimo
