// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording_surface.h"

namespace plimo {

namespace {

// Turns each drawing call into a SurfaceCall and appends it to one list, which keeps the order
// across all kinds. A method starts from callOf, fills in the fields its kind uses and leaves the
// others at their defaults. Calls that report success go through record, which decides the result;
// the two measures append directly and so do not shift the point of failure.
SurfaceCall callOf(SurfaceCall::Kind kind) {
    SurfaceCall call;
    call.kind = kind;
    return call;
}

} // namespace

// A failed call is kept in the list too. With failAt_ at 3, calls 1 and 2 succeed, and 3 and all
// later ones fail.
bool RecordingSurface::record(SurfaceCall call) {
    ++reportingCalls_;
    call.succeeded = failAt_ <= 0 || reportingCalls_ < failAt_;
    calls.append(call);
    return call.succeeded;
}

bool RecordingSurface::setUnit(Unit unit) {
    SurfaceCall call = callOf(SurfaceCall::Kind::SetUnit);
    call.unit = unit;
    return record(call);
}

bool RecordingSurface::setLineStyle(LineStyle style) {
    SurfaceCall call = callOf(SurfaceCall::Kind::SetLineStyle);
    call.lineStyle = style;
    return record(call);
}

bool RecordingSurface::drawSegment(QPointF from, QPointF to) {
    SurfaceCall call = callOf(SurfaceCall::Kind::DrawSegment);
    call.from = from;
    call.to = to;
    return record(call);
}

bool RecordingSurface::fillRectangle(QRectF corners, quint32 color) {
    SurfaceCall call = callOf(SurfaceCall::Kind::FillRectangle);
    call.corners = corners;
    call.color = color;
    return record(call);
}

bool RecordingSurface::setFont(const Font& font) {
    SurfaceCall call = callOf(SurfaceCall::Kind::SetFont);
    call.font = font;
    return record(call);
}

bool RecordingSurface::setTextColor(quint32 color) {
    SurfaceCall call = callOf(SurfaceCall::Kind::SetTextColor);
    call.color = color;
    return record(call);
}

// Counts UTF-16 units: "abc" at 2 mm gives 6, and a character outside the basic plane counts
// twice.
double RecordingSurface::textWidth(const QString& text) {
    SurfaceCall call = callOf(SurfaceCall::Kind::TextWidth);
    call.text = text;
    calls.append(call);
    return double(text.size()) * characterWidthMm_;
}

double RecordingSurface::lineHeight() {
    calls.append(callOf(SurfaceCall::Kind::LineHeight));
    return lineHeightMm_;
}

bool RecordingSurface::drawText(QPointF topLeft, const QString& text) {
    SurfaceCall call = callOf(SurfaceCall::Kind::DrawText);
    call.from = topLeft;
    call.text = text;
    return record(call);
}

// Keeps the picture's size, not its pixels, so tests can compare only dimensions and placement.
bool RecordingSurface::drawPicture(const QImage& picture, QRect devicePixels) {
    SurfaceCall call = callOf(SurfaceCall::Kind::DrawPicture);
    call.pixels = devicePixels;
    call.pictureSize = picture.size();
    return record(call);
}

bool RecordingSurface::endDocument() {
    return record(callOf(SurfaceCall::Kind::EndDocument));
}

QList<SurfaceCall> RecordingSurface::callsOf(SurfaceCall::Kind kind) const {
    QList<SurfaceCall> matching;
    for (const SurfaceCall& call : calls) {
        if (call.kind == kind)
            matching.append(call);
    }
    return matching;
}

} // namespace plimo
