// SPDX-License-Identifier: GPL-3.0-or-later
#include "song_overflow.h"

#include "layout/card_geometry.h"
#include "print/painter_surface.h"
#include "tracks/side_totals.h"

#include <QImage>
#include <QPainter>

namespace plimo {

namespace {

// The resolution of the PDF export; the surface sizes its fonts so that a line is as high at any
// resolution, this one only has to be fine.
constexpr double kMeasureDotsPerInch = 1200;

} // namespace

// Measures one line in the side's font without printing anything. The one-pixel image is there
// only because QPainter needs a device; the scale comes from the resolution given to the surface.
// Any side other than 'A' is measured as side B.
double songLineHeightMm(const LabelDocument& document, QChar side) {
    const bool a = side == QLatin1Char('A');
    QImage device(1, 1, QImage::Format_RGB32);
    QPainter painter(&device);
    PainterSurface surface(painter, kMeasureDotsPerInch, kMeasureDotsPerInch);
    surface.setUnit(PrintSurface::Unit::Millimetres);
    surface.setFont({a ? document.sideAFont : document.sideBFont,
                     a ? document.sideASize : document.sideBSize,
                     (a ? document.sideABold : document.sideBBold) != 0,
                     (a ? document.sideAItalic : document.sideBItalic) != 0});
    return surface.lineHeight();
}

// Takes list and font from the document as stored. The geometry is looked up here too, so that a
// case without one returns before the costlier measuring.
int songOverflowLines(const LabelDocument& document, QChar side) {
    if (!findCardGeometry(document.caseKind))
        return 0;
    const bool a = side == QLatin1Char('A');
    return songOverflowLines(document.caseKind, side,
                             printedLineCount(a ? document.sideASongs : document.sideBSongs),
                             songLineHeightMm(document, side));
}

// Takes the line count and height ready made, so the song dialog can pass the ones it keeps
// between edits. A case without geometry gives 0.
int songOverflowLines(const QString& caseKind, QChar side, int printedLines, double lineHeightMm) {
    const CardGeometry* geometry = findCardGeometry(caseKind);
    if (!geometry)
        return 0;
    const TextBoxMm& box =
        side == QLatin1Char('A') ? geometry->sideASongBox : geometry->sideBSongBox;
    // The lines start at the top of the side's song box, but the limit is the bottom of the song
    // panel, not of that box.
    return linesBelowPanel(printedLines, box.topMm, geometry->songPanel.bottomMm, lineHeightMm);
}

} // namespace plimo
