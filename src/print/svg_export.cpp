// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/card_export.h"
#include "print/svg_surface.h"

#include <QCoreApplication>

#include <new>

namespace plimo {

// Runs the given drawing on an SVG surface that writes into the result's own bytes, turns
// exhausted memory into a failed result with a message, and empties the bytes unless the drawing
// reports Printed.
CardExport exportSvg(Paper paper, const QString& title, const PageDrawing& draw) {
    CardExport exported;
    try {
        SvgSurface surface(exported.bytes, paperSizeMm(paper), title);
        exported.result = draw(surface);
    } catch (const std::bad_alloc&) {
        exported.result = PrintCardResult::Failed;
        exported.memoryShortage =
            QCoreApplication::translate("plimo::SvgExport", "SVG ファイルを組み立てる領域");
    }
    if (exported.result != PrintCardResult::Printed)
        exported.bytes.clear();
    return exported;
}

} // namespace plimo
