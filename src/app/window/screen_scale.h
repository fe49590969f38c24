// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/screen_report.h"

#include <QString>

#include <optional>

namespace plimo {

// A screen's resolution, in its own pixels per millimetre of glass, is believed between these:
// 50 to 600 dots per inch.
inline constexpr double kFewestScreenDotsPerInch = 50;
inline constexpr double kMostScreenDotsPerInch = 600;

// The screen's own pixels per millimetre from the size it reports, when that size is plausible:
// not zero, not an aspect ratio (160 × 90 mm), both ways within the range above and alike.
std::optional<double> reportedDevicePixelsPerMm(const ScreenReport& screen);

// Where the card's real size comes from on a screen.
enum class RealSizeSource { Calibration, Reported, Assumed };

struct RealSize {
    // The widget's logical pixels for each millimetre of card.
    double dotsPerMm;
    RealSizeSource source;
};

// The one answer to "how large is a millimetre on this screen": the user's calibration of it,
// else the size it reports where plausible, else 96 logical dots per inch as the program has
// always assumed.
RealSize realSizeOn(const ScreenReport& screen, std::optional<double> calibratedDevicePixelsPerMm);

// The users' calibrations, one for each screen (its name and its size in pixels), kept in the
// program's settings file beside the recent labels and the printers' calibrations. A value a hand
// edited out of the range above counts as none.
class ScreenCalibrations {
public:
    // The program's settings file unless a test names another.
    explicit ScreenCalibrations(QString settingsPath = {});

    std::optional<double> devicePixelsPerMm(const ScreenReport& screen) const;
    // False, with nothing changed, when the settings file cannot be written or the value lies
    // outside the range.
    bool store(const ScreenReport& screen, double devicePixelsPerMm);
    bool forget(const ScreenReport& screen);

private:
    QString settingsPath_;
};

} // namespace plimo
