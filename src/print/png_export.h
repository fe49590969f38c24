// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/card_export.h"

#include <QtGlobal>

namespace plimo {

// How much of the page a PNG export holds in each of its two bands: rows of this many bytes at
// most. Small enough that the peak does not grow with the resolution, large enough that drawing
// the page once for every band costs little.
inline constexpr qsizetype kPngBandBytes = qsizetype(3) << 20;

// exportPng, its page drawn and compressed in bands of at most bandBytes (one row at the least),
// from the top down, one band compressed while the next is drawn. Each band is an image of the
// page's width, drawn by the whole drawing with the page moved up over it, so every dot comes
// out as on a page drawn whole.
CardExport exportPngInBands(Paper paper, int dotsPerInch, const PageDrawing& draw,
                            qsizetype bandBytes);

} // namespace plimo
