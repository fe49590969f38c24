// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/label_document.h"
#include "print/card_export.h"
#include "print/sheet_layout.h"

#include <QImage>
#include <QPointF>

#include <vector>

namespace plimo {

class PageSurface;

// One card of a sheet: the label as it prints alone, and the picture it prints with.
struct SheetLabel {
    LabelDocument document;
    QImage picture;
};

// What a sheet needs of a label of a known kind to place it: its card, and where its seal labels
// end as its standard font prints them. Seal labels of very many lines are given at most a few
// labels' room; the rest of them is cut off at the card's cell.
SheetCardExtent sheetExtentOf(const LabelDocument& document);

// The labels in their order, each `copies` times, laid out on the paper. Every label must be of a
// known case kind.
SheetLayout layOutLabels(QSizeF paperMm, const std::vector<SheetLabel>& labels);
std::vector<SheetLabel> withCopies(std::vector<SheetLabel> labels, int copies);

// Draws every page of the layout, a new page between two, and ends the document. Each card is
// drawn as printCard draws it alone, moved to its place; the crop marks are drawn when asked.
// surfaceOriginMm is where the surface's own origin lies on the paper (a printer's printable
// area starts inside the sheet; an export's at its corner).
PrintCardResult printSheet(PageSurface& surface, const SheetLayout& layout,
                           const std::vector<SheetLabel>& labels, bool withPicture, bool cropMarks,
                           QPointF surfaceOriginMm = {});

// The reason a layout cannot be written in the format, or empty: a card too large for the
// paper, or more than one page for a PNG or an SVG, which hold one.
QString sheetLayoutProblem(const SheetLayout& layout, ExportFormat format);

// The whole sheet export, written as writeExportFile does. Empty when the file was written,
// else the reason.
QString exportSheetFile(const QString& path, ExportFormat format,
                        const std::vector<SheetLabel>& labels, bool withPicture, bool cropMarks,
                        Paper paper, int dotsPerInch);

} // namespace plimo
