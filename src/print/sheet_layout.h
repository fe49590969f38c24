// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/card_geometry.h"
#include "print/paper.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <vector>

namespace plimo {

// What a sheet must know of one card to place it, in the card's own millimetres.
struct SheetCardExtent {
    const CardGeometry* card = nullptr;
    // Where the last printed line of its seal labels ends; the card's bottom when it has none.
    double inkBottomMm = 0;
};

// Short hairlines outside the cards, in paper millimetres.
struct CropMark {
    QPointF from;
    QPointF to;
};

struct SheetPlacement {
    int item = 0; // index of the card among those laid out
    // Where the card's own millimetres start on the paper: the card is drawn exactly as alone,
    // moved by this much.
    QPointF originMm;
    // The part of the card that may take ink, in its own millimetres: the card and its seal
    // labels, so that a line running past the card's edge does not run onto its neighbour.
    QRectF clipMm;
    // The card's outline on the paper, seal labels excluded.
    QRectF outlineMm;
    std::vector<CropMark> cropMarks;
};

struct SheetPage {
    std::vector<SheetPlacement> cards;
};

struct SheetLayout {
    QSizeF paperMm;
    std::vector<SheetPage> pages;
    // False when a card was too big for the paper; it and those after it were left out.
    bool placedAll = true;
};

// The marks start this far from the card's edge, so that a cut a little off the line leaves
// none on the card, and are at most this long.
inline constexpr double kCropMarkOffsetMm = 0.5;
inline constexpr double kCropMarkLengthMm = 3;
// Room a mark needs at the least, offset included: a gap narrower than this holds no mark.
inline constexpr double kMinCropMarkRoomMm = 1.5;

// The cards in reading order, as many on a page as fit, further pages as needed. The rows of a
// page share their columns, the page's grid is centred on the paper, and around every card lies the
// same room (as much as the paper allows, up to a whole mark's), in which its crop marks stay:
// never on another card and never over its own seal labels. The marks are computed whether drawn or
// not.
SheetLayout layOutSheet(QSizeF paperMm, const std::vector<SheetCardExtent>& cards);

} // namespace plimo
