// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

// What the sheet tests share: a card's frame found on a rendered page near where it should be.
namespace plimo::test {

// A rectangle in a failure's words.
inline QString describe(const QRectF& rect) {
    return QStringLiteral("[%1,%2 %3x%4]")
        .arg(rect.left())
        .arg(rect.top())
        .arg(rect.width())
        .arg(rect.height());
}

inline int dotsAt(double mm, int dotsPerInch) {
    return int(std::lround(mm * dotsPerInch / 25.4));
}

// A dot of a line: darker than mid-grey, so that a hairline's anti-aliased dots count.
inline bool isLineDot(const QImage& page, int x, int y) {
    return x >= 0 && y >= 0 && x < page.width() && y < page.height() &&
           qGray(page.pixel(x, y)) < 160;
}

// The centre of the longest straight run of ink across a band: the column (vertical) or the row
// in it, in millimetres on the page; -1 when no run reaches minimumMm.
inline double lineInBand(const QImage& page, const QRectF& bandMm, bool vertical, double minimumMm,
                         int dotsPerInch) {
    const int from = dotsAt(vertical ? bandMm.left() : bandMm.top(), dotsPerInch);
    const int to = dotsAt(vertical ? bandMm.right() : bandMm.bottom(), dotsPerInch);
    const int alongFrom = dotsAt(vertical ? bandMm.top() : bandMm.left(), dotsPerInch);
    const int alongTo = dotsAt(vertical ? bandMm.bottom() : bandMm.right(), dotsPerInch);
    std::vector<int> counts;
    for (int i = from; i < to; ++i) {
        int ink = 0;
        for (int j = alongFrom; j < alongTo; ++j)
            ink += (vertical ? isLineDot(page, i, j) : isLineDot(page, j, i)) ? 1 : 0;
        counts.push_back(ink);
    }
    const int best = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
    if (best < dotsAt(minimumMm, dotsPerInch))
        return -1;
    double sum = 0;
    int lines = 0;
    for (std::size_t k = 0; k < counts.size(); ++k) {
        if (counts[k] >= best * 0.6) {
            sum += from + int(k) + 0.5;
            ++lines;
        }
    }
    return sum / lines * 25.4 / dotsPerInch;
}

// The frame's left and top lines within 2 mm of where the outline (in millimetres on the page)
// says they are; -1 for a line that is not there. A dashed line inks three quarters of its
// length; text never runs half as long.
inline QPointF frameCornerNear(const QImage& page, const QRectF& outline, int dotsPerInch) {
    const QRectF leftBand(QPointF(outline.left() - 2, outline.top() + 2),
                          QPointF(outline.left() + 2, outline.bottom() - 2));
    const QRectF topBand(QPointF(outline.left() + 2, outline.top() - 2),
                         QPointF(outline.right() - 2, outline.top() + 2));
    return {lineInBand(page, leftBand, true, leftBand.height() / 2, dotsPerInch),
            lineInBand(page, topBand, false, topBand.width() / 2, dotsPerInch)};
}

} // namespace plimo::test
