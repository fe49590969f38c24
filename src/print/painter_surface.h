// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/card_printer.h"
#include "print/page_surface.h"
#include "print/print_calibration.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPen>
#include <QTransform>

class QPainter;

namespace plimo {

class PdfJpegImages;

// The card on anything a QPainter paints: a printer, a PDF, an image. Millimetres become device
// dots at the resolution given (which need not be what the device reports), lines are one device
// dot wide with their dashes sized in millimetres, so a dotted frame looks alike on screen, on a
// 600 dpi printer and in a PDF; colours are resolved as on paper. The calibration is applied to
// everything drawn, the illustration included. Every operation fails while the painter is not
// active, so a printer that could not be opened fails at the first step.
class PainterSurface final : public PageSurface {
public:
    PainterSurface(QPainter& painter, double dotsPerInchX, double dotsPerInchY,
                   PrintCalibration calibration = {});

    bool setUnit(Unit unit) override;
    bool setLineStyle(LineStyle style) override;
    bool drawSegment(QPointF from, QPointF to) override;
    bool fillRectangle(QRectF corners, quint32 color) override;
    bool setFont(const Font& font) override;
    bool setTextColor(quint32 color) override;
    double textWidth(const QString& text) override;
    double lineHeight() override;
    bool drawText(QPointF topLeft, const QString& text) override;
    std::optional<QRectF> pageMm() const override;
    double twipsPerPixelX() const override;
    double twipsPerPixelY() const override;
    bool drawPicture(const QImage& picture, QRect devicePixels) override;
    // Ends the painter: a printer's job goes to the spooler, a PDF is written out.
    bool endDocument() override;
    bool placeOrigin(QPointF originMm, std::optional<QRectF> clipMm) override;
    // A printer's or a PDF's next page; an image has one.
    bool newPage() override;
    // For a device that holds one band of a taller page, the painter moved so that the page
    // lies over it: the whole page in the device's dots. pageMm() then reports the band and, above
    // and below it, the reach of the ink of a text row that lies outside it, within the page; so
    // the text drawn into the band is the text a page drawn whole has there.
    void setBandOf(QRect pageDots);
    // For a PDF export: pictures go in without loss, and JPEG ones are drawn as the stand-ins of
    // images, which put the files into the PDF once it is written.
    void setPdfJpegImages(PdfJpegImages* images) { jpegImages_ = images; }

private:
    bool usable() const;
    // From the current unit to device dots, before the calibration.
    QPointF toDots(QPointF point) const;
    QPen linePen() const;
    QFontMetricsF metrics() const;

    QPainter& painter_;
    double dotsPerMmX_;
    double dotsPerMmY_;
    QTransform calibration_;
    // The painter's transform once the calibration is applied: the origin {0, 0}.
    QTransform base_;
    // What placeOrigin clipped to: in the moved millimetres, and in the device's own dots.
    std::optional<QRectF> clipMm_;
    QRect clipDots_;
    std::optional<QRect> bandPageDots_;
    PdfJpegImages* jpegImages_ = nullptr;
    // Where placeOrigin moved the origin to, in dots.
    QTransform origin_;
    Unit unit_ = Unit::Millimetres;
    LineStyle lineStyle_ = LineStyle::Solid;
    // A fresh print context draws lines in its own pen's colour, black; nothing the card sets
    // changes it.
    QColor lineColor_;
    QColor textColor_ = Qt::black;
    QFont font_;
    // Device dots for each of the font's pixels.
    double textScale_ = 1;
    // Bold or italic asked for of a family without such a face.
    bool syntheticBold_ = false;
    bool syntheticItalic_ = false;
};

// Draws the whole card on the painter's device at the resolution given, moved and scaled by the
// calibration, and ends the painter once all of it is drawn; on any other result the painter is
// left as it stands.
PrintCardResult printCardOn(QPainter& painter, double dotsPerInchX, double dotsPerInchY,
                            const LabelDocument& document, bool withPicture, const QImage& picture,
                            PrintCalibration calibration = {});

} // namespace plimo
