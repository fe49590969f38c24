// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

namespace plimo {

// Fonts come in whole pixels: a 9 point font at 300 dpi, 37.5 dots, would be drawn at 38 and
// every width would be off by more than a percent. So the card's texts are always shaped in a
// font this many pixels tall, and scaled to the size asked for.
inline constexpr int kTextPixels = 4096;

// What a fresh print context draws in before the card sets a size.
inline constexpr int kFreshFontSizePt = 9;

// The font every text of the card is measured and shaped in: kTextPixels tall, unhinted, as
// hinting would fit the glyphs to the huge pixel grid rather than to the device's.
QFont cardTextFont();

// Device dots for each pixel of cardTextFont() in a text of sizePoints, at dotsPerMmY.
double textScaleOf(double sizePoints, double dotsPerMmY);

} // namespace plimo
