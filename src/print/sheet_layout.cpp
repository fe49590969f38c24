// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_layout.h"

#include <algorithm>
#include <cmath>

namespace plimo {

namespace {

// A line on the clip's edge is still drawn whole on every device.
constexpr double kClipSlackMm = kCropMarkOffsetMm / 2;

double cardWidthMm(const CardGeometry& card) {
    return card.rightMm - card.leftMm;
}

// Measured from the card's own top, so seal lines below the card lengthen the cell: with top 5,
// bottom 95 and ink down to 105 it is 100, not 90.
double cellHeightMm(const SheetCardExtent& extent) {
    return std::max(extent.card->bottomMm, extent.inkBottomMm) - extent.card->topMm;
}

// The folds are the frame's lines across the card between its top and bottom edges.
std::vector<double> foldRowsMm(const CardGeometry& card) {
    std::vector<double> rows;
    for (const SegmentMm& line : card.frameLines) {
        // The comparison is exact, so a slightly slanted line is no fold. The edges are left out
        // because cropMarksOf adds them itself.
        if (line.from.yMm == line.to.yMm && line.from.yMm > card.topMm &&
            line.from.yMm < card.bottomMm)
            rows.push_back(line.from.yMm);
    }
    std::sort(rows.begin(), rows.end());
    // std::unique drops only neighbouring equals, hence the sort; a fold drawn as several segments
    // gives one row.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::vector<CropMark> cropMarksOf(const SheetCardExtent& extent, QPointF origin, double roomX,
                                  double roomY) {
    const CardGeometry& card = *extent.card;
    const double left = origin.x() + card.leftMm;
    const double right = origin.x() + card.rightMm;
    const double top = origin.y() + card.topMm;
    const double bottom = origin.y() + card.bottomMm;
    const double inkBottom = origin.y() + std::max(card.bottomMm, extent.inkBottomMm);
    // The offset comes out of the room first, so a mark ends inside it: a room of 2.5 gives marks
    // of 2 mm, one of 3.5 the full 3.
    const double across = std::min(kCropMarkLengthMm, roomX - kCropMarkOffsetMm);
    const double down = std::min(kCropMarkLengthMm, roomY - kCropMarkOffsetMm);
    std::vector<CropMark> marks;
    std::vector<double> rows{top};
    for (double fold : foldRowsMm(card))
        rows.push_back(origin.y() + fold);
    rows.push_back(bottom);
    if (across > 0) {
        for (double y : rows) {
            marks.push_back(
                {{left - kCropMarkOffsetMm - across, y}, {left - kCropMarkOffsetMm, y}});
            marks.push_back(
                {{right + kCropMarkOffsetMm, y}, {right + kCropMarkOffsetMm + across, y}});
        }
    }
    if (down > 0) {
        // Below the card they start under its seal labels.
        for (double x : {left, right}) {
            marks.push_back({{x, top - kCropMarkOffsetMm - down}, {x, top - kCropMarkOffsetMm}});
            marks.push_back(
                {{x, inkBottom + kCropMarkOffsetMm}, {x, inkBottom + kCropMarkOffsetMm + down}});
        }
    }
    return marks;
}

} // namespace

SheetLayout layOutSheet(QSizeF paperMm, const std::vector<SheetCardExtent>& cards) {
    SheetLayout layout;
    layout.paperMm = paperMm;
    if (cards.empty())
        return layout;
    // Every kind is as wide as the others; the widest decides the columns all the same.
    double width = 0;
    for (const SheetCardExtent& extent : cards)
        width = std::max(width, cardWidthMm(*extent.card));
    // Each column needs the card and the least room on both sides. On 210 mm paper, 100 mm cards
    // take 103 each, which gives 2 columns; rounding down keeps the room shared out below from
    // falling under the minimum.
    const int columns = int(std::floor(paperMm.width() / (width + 2 * kMinCropMarkRoomMm)));
    if (columns < 1) {
        layout.placedAll = false;
        return layout;
    }
    // What the columns leave is split between both sides of each card, here (210 - 200) / 4 = 2.5
    // mm, and capped at a whole mark with its offset.
    const double roomX = std::min(kCropMarkOffsetMm + kCropMarkLengthMm,
                                  (paperMm.width() - columns * width) / (2.0 * columns));

    std::size_t next = 0;
    while (next < cards.size()) {
        // Rows, each of up to `columns` cards, as long as they fit with the least room.
        std::vector<std::pair<std::size_t, std::size_t>> rows; // first card, end
        std::vector<double> heights;
        double used = 0;
        std::size_t start = next;
        while (start < cards.size()) {
            const std::size_t end = std::min(cards.size(), start + std::size_t(columns));
            double height = 0;
            for (std::size_t i = start; i < end; ++i)
                height = std::max(height, cellHeightMm(cards[i]));
            // The test uses the least room, as the real one depends on how many rows fit. Rows of
            // 90 mm on 297 mm paper take 93 each: three fit (279), a fourth does not.
            if (used + height + 2 * kMinCropMarkRoomMm > paperMm.height())
                break;
            rows.push_back({start, end});
            heights.push_back(height);
            used += height + 2 * kMinCropMarkRoomMm;
            start = end;
        }
        // The row did not fit even on an empty page, so going on would loop forever. Pages already
        // filled stay in the layout.
        if (rows.empty()) {
            // A card taller than the paper: it and those after it are not placed.
            layout.placedAll = false;
            return layout;
        }
        double contents = 0;
        for (double h : heights)
            contents += h;
        const double roomY = std::min(kCropMarkOffsetMm + kCropMarkLengthMm,
                                      (paperMm.height() - contents) / (2.0 * double(rows.size())));
        // Paper left over once the room is capped is halved above and below: three 90 mm rows on
        // 297 mm get 3.5 mm of room and start at (297 - 270 - 21) / 2 = 3.
        double y = (paperMm.height() - contents - 2 * roomY * double(rows.size())) / 2;
        // The columns the page uses are centred: a page that holds one card has it in the middle.
        std::size_t pageColumns = 0;
        for (const auto& row : rows)
            pageColumns = std::max(pageColumns, row.second - row.first);
        const double gridLeft = (paperMm.width() - double(pageColumns) * (width + 2 * roomX)) / 2;
        SheetPage page;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const double top = y + roomY;
            for (std::size_t i = rows[r].first; i < rows[r].second; ++i) {
                const SheetCardExtent& extent = cards[i];
                const CardGeometry& card = *extent.card;
                // Slots are as wide as the widest card; a narrower one stands at the left of its
                // slot.
                const double left =
                    gridLeft + roomX + double(i - rows[r].first) * (width + 2 * roomX);
                SheetPlacement placed;
                placed.item = int(i);
                // A card's own coordinates need not start at zero: a left edge at 10 that must
                // land at 55 gives an origin of 45.
                placed.originMm = {left - card.leftMm, top - card.topMm};
                placed.clipMm =
                    QRectF(QPointF(card.leftMm - kClipSlackMm, card.topMm - kClipSlackMm),
                           QPointF(card.rightMm + kClipSlackMm,
                                   card.topMm + cellHeightMm(extent) + kClipSlackMm));
                placed.outlineMm = QRectF(left, top, cardWidthMm(card), card.bottomMm - card.topMm);
                placed.cropMarks = cropMarksOf(extent, placed.originMm, roomX, roomY);
                page.cards.push_back(std::move(placed));
            }
            y += heights[r] + 2 * roomY;
        }
        layout.pages.push_back(std::move(page));
        // The first card that did not fit opens the next page; at least one row was taken, so the
        // loop advances.
        next = start;
    }
    return layout;
}

} // namespace plimo
