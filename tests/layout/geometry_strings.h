// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/card_geometry.h"

#include <QByteArray>
#include <QTest>

// Readable millimetre values in the messages of failed comparisons.
namespace plimo {

// QCOMPARE finds these overloads by argument-dependent lookup, so they must stay in the namespace
// of their types. The test library frees the returned text with delete[], which is why qstrdup
// copies it out of the temporary QByteArray.
inline char* toString(const PointMm& p) {
    return qstrdup(
        QByteArray("(" + QByteArray::number(p.xMm) + ", " + QByteArray::number(p.yMm) + ")")
            .constData());
}

inline char* toString(const SegmentMm& s) {
    // A card's top edge reads "10, 5 to 112, 5".
    return qstrdup(QByteArray(QByteArray::number(s.from.xMm) + ", " +
                              QByteArray::number(s.from.yMm) + " to " +
                              QByteArray::number(s.to.xMm) + ", " + QByteArray::number(s.to.yMm))
                       .constData());
}

// Shows the stored sizes, not the right and bottom edges.
inline char* toString(const RectMm& r) {
    return qstrdup(QByteArray("left " + QByteArray::number(r.leftMm) + " top " +
                              QByteArray::number(r.topMm) + " width " +
                              QByteArray::number(r.widthMm) + " height " +
                              QByteArray::number(r.heightMm))
                       .constData());
}

} // namespace plimo
