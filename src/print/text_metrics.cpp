// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_metrics.h"

#include "platform/units.h"

namespace plimo {

// Shapes text in one oversized font and supplies the factor that shrinks it to a requested point
// size.
QFont cardTextFont() {
    QFont font;
    font.setPixelSize(kTextPixels);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double textScaleOf(double sizePoints, double dotsPerMmY) {
    return units::pointsToDots(sizePoints, dotsPerMmY * units::kMmPerInch) / kTextPixels;
}

} // namespace plimo
