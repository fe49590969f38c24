// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

// The three units that meet in this program: twips for window and dialog layouts, millimetres for
// the card, and dots (screen pixels, printer dots) and points for what is drawn. Every conversion
// lives here, and every value carries its unit in its name.
namespace plimo::units {

inline constexpr double kMmPerInch = 25.4;
inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kPointsPerInch = 72.0;
// The screen is laid out at 96 logical dots per inch, as the program was, times the screen's
// device pixel ratio (which Qt applies).
inline constexpr double kScreenDotsPerInch = 96.0;
inline constexpr double kTwipsPerScreenDot = kTwipsPerInch / kScreenDotsPerInch; // 15

// The nearest whole number, halves to the even one, whatever the floating-point rounding mode: how
// the card rounds the places of aligned lines and of its picture's pixels.
inline double roundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5)
        return below;
    if (fraction > 0.5)
        return below + 1;
    return std::fmod(below, 2) == 0 ? below : below + 1;
}

constexpr double mmToScreenDots(double mm) {
    return mm * kScreenDotsPerInch / kMmPerInch;
}
constexpr double screenDotsToMm(double dots) {
    return dots * kMmPerInch / kScreenDotsPerInch;
}
constexpr double twipsToScreenDots(double twips) {
    return twips / kTwipsPerScreenDot;
}
constexpr double twipsToMm(double twips) {
    return twips * kMmPerInch / kTwipsPerInch;
}
constexpr double pointsToScreenDots(double points) {
    return points * kScreenDotsPerInch / kPointsPerInch;
}
constexpr double mmToDots(double mm, double dotsPerInch) {
    return mm * dotsPerInch / kMmPerInch;
}
constexpr double pointsToDots(double points, double dotsPerInch) {
    return points * dotsPerInch / kPointsPerInch;
}

} // namespace plimo::units
