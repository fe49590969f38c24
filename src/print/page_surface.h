// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/print_surface.h"

#include <QPointF>
#include <QRectF>

#include <optional>

namespace plimo {

// A print surface that can hold several cards on a page and several pages in a document: what a
// sheet of cards is drawn on. A card is placed by moving the surface's origin, so that it is drawn
// by the very calls that draw it alone.
class PageSurface : public PrintSurface {
public:
    // From now on millimetres (and the device pixels of the picture) are taken from originMm on
    // the page, and nothing is inked outside clipMm (in the moved millimetres); pageMm() reports
    // the page clipped to it, so that text outside it is not sent. The origin {0, 0} without a
    // clip is the surface as it began. Calibration, where the surface has one, applies on top.
    virtual bool placeOrigin(QPointF originMm, std::optional<QRectF> clipMm) = 0;
    // Ends the page and starts the next; the origin goes back to where it began. False when the
    // surface has one page only, or the device failed.
    virtual bool newPage() = 0;
};

} // namespace plimo
