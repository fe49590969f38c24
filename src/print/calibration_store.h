// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/print_calibration.h"

#include <QString>

#include <optional>

namespace plimo {

// What a calibration may hold: printers err by a few millimetres and a few percent, so anything
// far beyond that is a typing mistake, not a correction.
inline constexpr double kLargestOffsetMm = 30;
inline constexpr double kSmallestScalePercent = 50;
inline constexpr double kLargestScalePercent = 150;

// An offset or a scale typed as text ("-1.5", full-width digits too), when it is a number within
// the limits above.
std::optional<double> offsetMmFromText(const QString& text);
std::optional<double> scalePercentFromText(const QString& text);
// A value as the dialog shows it: "0", "-1.25", "100".
QString calibrationValueText(double value);

// The calibrations live in the program's only settings file (QSettings, user scope, "plimo" /
// "plimo": ~/.config/plimo/plimo.conf), one for each printer name. A printer never calibrated,
// a job into a file (no printer name) and a damaged value give no correction.
PrintCalibration loadCalibration(const QString& printerName);
// False, with nothing changed, when the settings file cannot be written.
bool storeCalibration(const QString& printerName, const PrintCalibration& calibration);

} // namespace plimo
