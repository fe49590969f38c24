// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/page_surface.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QXmlStreamWriter>

namespace plimo {

// The card as one SVG page in millimetres, for editing and for cutting machines: the user units
// are millimetres from the paper's top-left corner, lines stay paths with their dash patterns,
// texts stay text (in the family the PDF draws them in, the label's own name after it) and the
// illustration is embedded as a PNG, or as its own file where that is a JPEG. Texts are measured
// exactly as the PDF export measures them, so the card is laid out alike in both. Each placed card
// is a group of its own, moved (and clipped) as a whole. The page is written into the byte array;
// endDocument closes it.
class SvgSurface final : public PageSurface {
public:
    SvgSurface(QByteArray& out, QSizeF paperMm, const QString& title);

    bool setUnit(Unit unit) override;
    bool setLineStyle(LineStyle style) override;
    bool drawSegment(QPointF from, QPointF to) override;
    bool fillRectangle(QRectF corners, quint32 color) override;
    bool setFont(const Font& font) override;
    bool setTextColor(quint32 color) override;
    double textWidth(const QString& text) override;
    double lineHeight() override;
    bool drawText(QPointF topLeft, const QString& text) override;
    // Anchored (text-anchor) at the middle or the end the PDF gives the line.
    bool drawAlignedText(QPointF topLeft, const QString& text, double widthMm,
                         TextAnchor anchor) override;
    std::optional<QRectF> pageMm() const override;
    double twipsPerPixelX() const override;
    double twipsPerPixelY() const override;
    bool drawPicture(const QImage& picture, QRect devicePixels) override;
    // Closes the page; nothing is drawn after it.
    bool endDocument() override;
    bool placeOrigin(QPointF originMm, std::optional<QRectF> clipMm) override;
    // An SVG holds one page.
    bool newPage() override;

    // The resolution the illustration's device pixels are given in: the PDF export's.
    static constexpr double kDotsPerInch = 1200;

private:
    bool usable() const;
    QPointF toMm(QPointF point) const;
    void closeGroup();
    void writeStroke();

    QXmlStreamWriter xml_;
    QSizeF paperMm_;
    bool ended_ = false;
    bool groupOpen_ = false;
    int clipCount_ = 0;
    QPointF originMm_;
    std::optional<QRectF> clipMm_;
    Unit unit_ = Unit::Millimetres;
    LineStyle lineStyle_ = LineStyle::Solid;
    QColor textColor_ = Qt::black;
    QFont font_;
    // The label's family, named after the one that draws it, and a generic family last.
    QString fontFamilies_;
    // Bold or italic asked for of a family that has no such face: drawn as the PDF draws it (the
    // text drawn again a little to the left, a slant), not by naming a face that is not there.
    bool syntheticBold_ = false;
    bool syntheticItalic_ = false;
    // The bold texts so far, which name each its clone.
    int boldCount_ = 0;
    double textScale_ = 1;
    // The last picture embedded, so that a sheet of one label encodes it once.
    qint64 pictureKey_ = 0;
    QByteArray pictureData_;
};

} // namespace plimo
