// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/print_surface.h"

#include <QList>

namespace plimo {

// One call made on a RecordingSurface, with the arguments it was given.
struct SurfaceCall {
    enum class Kind {
        SetUnit,
        SetLineStyle,
        DrawSegment,
        FillRectangle,
        SetFont,
        SetTextColor,
        TextWidth,
        LineHeight,
        DrawText,
        DrawPicture,
        EndDocument,
    };

    Kind kind = Kind::SetUnit;
    PrintSurface::Unit unit = PrintSurface::Unit::Millimetres;          // SetUnit
    PrintSurface::LineStyle lineStyle = PrintSurface::LineStyle::Solid; // SetLineStyle
    QPointF from;            // DrawSegment; DrawText: the top-left of the first character cell
    QPointF to;              // DrawSegment
    QRectF corners;          // FillRectangle
    quint32 color = 0;       // FillRectangle, SetTextColor
    PrintSurface::Font font; // SetFont
    QString text;            // TextWidth, DrawText
    QRect pixels;            // DrawPicture
    QSize pictureSize;       // DrawPicture
    bool succeeded = true;   // false for the call that was made to fail
};

// A print surface for tests: it records every call in order, measures with a fixed metric (each
// character the same width, every line the same height, whatever the font), and can be made to
// fail at one call to follow the failure path.
class RecordingSurface final : public PrintSurface {
public:
    bool setUnit(Unit unit) override;
    bool setLineStyle(LineStyle style) override;
    bool drawSegment(QPointF from, QPointF to) override;
    bool fillRectangle(QRectF corners, quint32 color) override;
    bool setFont(const Font& font) override;
    bool setTextColor(quint32 color) override;
    double textWidth(const QString& text) override;
    double lineHeight() override;
    bool drawText(QPointF topLeft, const QString& text) override;
    std::optional<QRectF> pageMm() const override { return pageMm_; }
    double twipsPerPixelX() const override { return twipsPerPixelX_; }
    double twipsPerPixelY() const override { return twipsPerPixelY_; }
    bool drawPicture(const QImage& picture, QRect devicePixels) override;
    bool endDocument() override;

    void setCharacterWidthMm(double mm) { characterWidthMm_ = mm; }
    void setLineHeightMm(double mm) { lineHeightMm_ = mm; }
    void setTwipsPerPixel(double x, double y) {
        twipsPerPixelX_ = x;
        twipsPerPixelY_ = y;
    }
    void setPageMm(std::optional<QRectF> page) { pageMm_ = page; }
    // The n-th call (from 1) of those that report success fails, and so does every later one;
    // the measures do not count. 0 never fails.
    void failAtCall(int n) { failAt_ = n; }

    QList<SurfaceCall> calls;
    // Only the calls of one kind, in order.
    QList<SurfaceCall> callsOf(SurfaceCall::Kind kind) const;

private:
    bool record(SurfaceCall call);

    double characterWidthMm_ = 2;
    double lineHeightMm_ = 4;
    // A 600 dpi printer.
    double twipsPerPixelX_ = 2.4;
    double twipsPerPixelY_ = 2.4;
    std::optional<QRectF> pageMm_;
    int failAt_ = 0;
    int reportingCalls_ = 0;
};

} // namespace plimo
