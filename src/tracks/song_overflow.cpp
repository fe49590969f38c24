// SPDX-License-Identifier: GPL-3.0-or-later
#include "song_overflow.h"

#include "layout/card_geometry.h"
#include "layout/paper_text.h"
#include "tracks/side_totals.h"

#include <cmath>

namespace plimo {

namespace {

// The song or title font as paper sets it. A size the print cannot draw leaves a fresh print
// context's size in place, as the print's surface does.
PaperFont paperFontOf(const QString& family, int sizePt, bool bold, bool italic) {
    return PaperFont(family, sizePt >= 1 ? sizePt : kFreshFontSizePt, bold, italic);
}

PaperFont songFontOf(const LabelDocument& document, QChar side) {
    const bool a = side == QLatin1Char('A');
    return paperFontOf(a ? document.sideAFont : document.sideBFont,
                       a ? document.sideASize : document.sideBSize,
                       (a ? document.sideABold : document.sideBBold) != 0,
                       (a ? document.sideAItalic : document.sideBItalic) != 0);
}

// Lines of a text whose printed ink runs out of [panelLeftMm, panelRightMm], among those whose
// top lies above bottomMm; the text placed as printMultiline places it.
int linesPastPanel(const QString& text, const PaperFont& font, const TextBoxMm& box, double topMm,
                   int alignment, double panelLeftMm, double panelRightMm, double bottomMm) {
    // A line that ends on the edge is on the panel; rounding of the measure keeps no line off.
    constexpr double kToleranceMm = 1e-6;
    // No printed page shows more of one line than this: the print cuts a line there.
    constexpr qsizetype kMaxPrintedLineLength = 8192;
    if (text.isEmpty() || alignment < 0 || alignment > 2)
        return 0;
    const double lineHeight = font.lineHeightMm();
    if (!(lineHeight > 0) || !std::isfinite(lineHeight))
        return 0;
    int wide = 0;
    qsizetype start = 0;
    for (int i = 0; topMm + i * lineHeight < bottomMm; ++i) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        QStringView line =
            QStringView(text).mid(start, end < 0 ? text.size() - start : end - start);
        if (end >= 0 && line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty()) {
            const QString shown = line.left(kMaxPrintedLineLength).toString();
            const double width = font.textWidthMm(shown);
            const std::optional<double> x = alignedX(box.leftMm, box.widthMm, width, alignment);
            if (x && std::isfinite(width) &&
                (*x < panelLeftMm - kToleranceMm || *x + width > panelRightMm + kToleranceMm))
                ++wide;
        }
        if (end < 0)
            break;
        start = end + 1;
    }
    return wide;
}

} // namespace

int songWideLines(const LabelDocument& document, QChar side) {
    const CardGeometry* geometry = findCardGeometry(document.caseKind);
    if (!geometry)
        return 0;
    const bool a = side == QLatin1Char('A');
    const TextBoxMm& box = a ? geometry->sideASongBox : geometry->sideBSongBox;
    return linesPastPanel(a ? document.sideASongs : document.sideBSongs, songFontOf(document, side),
                          box, box.topMm, a ? document.sideAAlign : document.sideBAlign,
                          a ? geometry->leftMm : geometry->sideDividerXMm,
                          a ? geometry->sideDividerXMm : geometry->rightMm, geometry->bottomMm);
}

int titleWideLines(const LabelDocument& document) {
    const CardGeometry* geometry = findCardGeometry(document.caseKind);
    if (!geometry)
        return 0;
    const double offset = std::isfinite(document.titleOffset) ? double(document.titleOffset) : 0;
    const PaperFont font = paperFontOf(document.titleFont, document.titleSize,
                                       document.titleBold != 0, document.titleItalic != 0);
    return linesPastPanel(document.title, font, geometry->titleBox,
                          geometry->titleBox.topMm + offset, document.titleAlign, geometry->leftMm,
                          geometry->rightMm, geometry->bottomMm);
}

double songLineHeightMm(const LabelDocument& document, QChar side) {
    return songFontOf(document, side).lineHeightMm();
}

int songOverflowLines(const LabelDocument& document, QChar side) {
    if (!findCardGeometry(document.caseKind))
        return 0;
    const bool a = side == QLatin1Char('A');
    return songOverflowLines(document.caseKind, side,
                             printedLineCount(a ? document.sideASongs : document.sideBSongs),
                             songLineHeightMm(document, side));
}

int songOverflowLines(const QString& caseKind, QChar side, int printedLines, double lineHeightMm) {
    const CardGeometry* geometry = findCardGeometry(caseKind);
    if (!geometry)
        return 0;
    const TextBoxMm& box =
        side == QLatin1Char('A') ? geometry->sideASongBox : geometry->sideBSongBox;
    return linesBelowPanel(printedLines, box.topMm, geometry->songPanel.bottomMm, lineHeightMm);
}

} // namespace plimo
