// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/print_calibration.h"

namespace plimo {

class PrintSurface;
struct CardGeometry;

// The test page of the calibration: the card's frame at its place, a ruler along the inside of
// each edge (a mark every millimetre, a longer one every 5, and every 10 numbered with its
// distance from the page's origin), and a few lines naming the frame's true size and the
// correction in force, so that the user can measure the paper with a ruler of their own. Ends
// the document; false at the first step the surface fails.
bool printCalibrationPage(PrintSurface& surface, const CardGeometry& card,
                          const PrintCalibration& calibration);

} // namespace plimo
