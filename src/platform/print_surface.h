// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/line_style.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

#include <optional>

namespace plimo {

// What the card drawing needs of a printer, a PDF or an image: the card is drawn in millimetres
// from the top-left corner of the printable area, the illustration in device pixels. Every
// operation that can fail on a real device reports false; the drawing stops at the first one.
class PrintSurface {
public:
    enum class Unit { Millimetres, DevicePixels };
    using LineStyle = plimo::LineStyle;
    // The point of a line that its alignment fixes: its start, its middle or its end.
    enum class TextAnchor { Start, Middle, End };
    struct Font {
        QString name;
        int sizePoints = 0;
        bool bold = false;
        bool italic = false;
    };

    virtual ~PrintSurface() = default;

    virtual bool setUnit(Unit unit) = 0;
    virtual bool setLineStyle(LineStyle style) = 0;
    // A segment in the current unit, style and drawing colour, one device dot wide.
    virtual bool drawSegment(QPointF from, QPointF to) = 0;
    // A rectangle between two corners, filled and outlined in one colour value.
    virtual bool fillRectangle(QRectF corners, quint32 color) = 0;
    virtual bool setFont(const Font& font) = 0;
    virtual bool setTextColor(quint32 color) = 0;
    // In millimetres, in the current font.
    virtual double textWidth(const QString& text) = 0;
    virtual double lineHeight() = 0;
    // topLeft is the top-left corner of the first character cell; nothing is painted behind it.
    virtual bool drawText(QPointF topLeft, const QString& text) = 0;
    // The same line, placed where drawText places it, for a surface that keeps it as text: its
    // alignment fixes the anchor of the line, widthMm (measured in the current font) from its
    // start, so that a renderer drawing it in another font keeps it centred or ending there.
    virtual bool drawAlignedText(QPointF topLeft, const QString& text, double widthMm,
                                 TextAnchor anchor) {
        static_cast<void>(widthMm);
        static_cast<void>(anchor);
        return drawText(topLeft, text);
    }
    // The part of the page that takes ink, in millimetres from the origin, so that text lying
    // wholly outside it need not be sent; none when the surface has no edge.
    virtual std::optional<QRectF> pageMm() const { return std::nullopt; }
    // 1440 divided by the device's dots per inch.
    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;
    // The whole picture stretched into a rectangle of device pixels.
    virtual bool drawPicture(const QImage& picture, QRect devicePixels) = 0;
    // Releases the page; the next drawing starts a new document.
    virtual bool endDocument() = 0;
};

} // namespace plimo
