// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_printer.h"

#include "layout/card_geometry.h"
#include "print/page_surface.h"
#include "print/painter_surface.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>

namespace plimo {

namespace {

// Seal labels are given at most this much room below the card (three of them, at their pitch).
constexpr double kMaxSealRoomMm = 30;

// The standard font's line as the print surfaces measure it, device-independent.
double standardLineHeightMm(const LabelDocument& d) {
    // QPainter needs a device to paint on; one pixel will do, since only the font's metrics are
    // asked for and nothing is drawn.
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    PainterSurface surface(painter, 1200, 1200);
    surface.setFont({d.standardFont, d.standardSize, d.standardBold != 0, d.standardItalic != 0});
    return surface.lineHeight();
}

QString sheetTitleOf(const std::vector<SheetLabel>& labels) {
    QStringList titles;
    for (const SheetLabel& label : labels) {
        const QString title = exportTitleOf(label.document);
        // Copies and labels of the same title name it once, and untitled ones add no empty entry
        // between the separators.
        if (!title.isEmpty() && !titles.contains(title))
            titles.append(title);
        if (titles.size() >= 8)
            break;
    }
    return titles.join(QStringLiteral(" / ")).left(1024);
}

} // namespace

SheetCardExtent sheetExtentOf(const LabelDocument& document) {
    SheetCardExtent extent;
    // An unknown kind leaves the card null. layOutSheet dereferences it unchecked, so such labels
    // must be dropped before they are laid out.
    extent.card = findCardGeometry(document.caseKind);
    if (!extent.card)
        return extent;
    const CardGeometry& card = *extent.card;
    extent.inkBottomMm = card.bottomMm;
    if (document.sealCount != 1 && document.sealCount != 2)
        return extent;
    const double top = document.sealCount == 2 ? card.sealLabelB.yMm : card.sealLabelA.yMm;
    // Line breaks plus one, so an empty title still counts as one line.
    const double lines = double(document.title.count(QLatin1Char('\n')) + 1);
    const double bottom = top + lines * standardLineHeightMm(document);
    // Seal labels that end above the card's bottom never shorten the cell. With the bottom at 100
    // and the seal text starting at 102, three lines of 4 mm end at 114, while twenty would reach
    // 182 and are held at 130.
    extent.inkBottomMm = std::clamp(bottom, card.bottomMm, card.bottomMm + kMaxSealRoomMm);
    return extent;
}

SheetLayout layOutLabels(QSizeF paperMm, const std::vector<SheetLabel>& labels) {
    std::vector<SheetCardExtent> extents;
    extents.reserve(labels.size());
    // One extent per label in the same order, because a placement's item is later used as an index
    // into these labels. Copies must already be in the list, and printSheet needs the same list.
    for (const SheetLabel& label : labels)
        extents.push_back(sheetExtentOf(label.document));
    return layOutSheet(paperMm, extents);
}

std::vector<SheetLabel> withCopies(std::vector<SheetLabel> labels, int copies) {
    if (copies <= 1)
        return labels;
    std::vector<SheetLabel> repeated;
    repeated.reserve(labels.size() * std::size_t(copies));
    // Copies of one label stay together: A and B twice give A A B B. QImage shares its pixels
    // between copies, so repeats do not multiply the picture's memory.
    for (const SheetLabel& label : labels)
        repeated.insert(repeated.end(), std::size_t(copies), label);
    return repeated;
}

PrintCardResult printSheet(PageSurface& surface, const SheetLayout& layout,
                           const std::vector<SheetLabel>& labels, bool withPicture, bool cropMarks,
                           QPointF surfaceOriginMm) {
    for (std::size_t p = 0; p < layout.pages.size(); ++p) {
        // The surface already stands on its first page, so a new one is asked for only between
        // pages. SvgSurface always refuses, which is why sheetLayoutProblem turns down several
        // pages beforehand.
        if (p > 0 && !surface.newPage())
            return PrintCardResult::Failed;
        const SheetPage& page = layout.pages[p];
        for (const SheetPlacement& placed : page.cards) {
            const SheetLabel& label = labels.at(std::size_t(placed.item));
            // Placements are in paper millimetres and the surface counts from its own origin: with
            // a printable area starting 4 mm in, a card at 55 goes to 51. The clip stays in the
            // card's millimetres.
            if (!surface.placeOrigin(placed.originMm - surfaceOriginMm, placed.clipMm))
                return PrintCardResult::Failed;
            const PrintCardResult drawn =
                printCardContent(surface, label.document, withPicture, label.picture);
            if (drawn != PrintCardResult::Printed)
                return drawn;
        }
        // Crop marks are in paper millimetres and lie outside the cards' clips, so both the last
        // card's shift and its clip must go first.
        if (!surface.placeOrigin(-surfaceOriginMm, std::nullopt))
            return PrintCardResult::Failed;
        if (cropMarks) {
            // The card drawn last may have left another unit or a dashed or invisible line style
            // set.
            if (!surface.setUnit(PrintSurface::Unit::Millimetres) ||
                !surface.setLineStyle(PrintSurface::LineStyle::Solid))
                return PrintCardResult::Failed;
            for (const SheetPlacement& placed : page.cards) {
                for (const CropMark& mark : placed.cropMarks) {
                    if (!surface.drawSegment(mark.from, mark.to))
                        return PrintCardResult::Failed;
                }
            }
        }
    }
    // Reached only when every page succeeded; the early returns above leave the document unended.
    return surface.placeOrigin({}, std::nullopt) && surface.endDocument() ? PrintCardResult::Printed
                                                                          : PrintCardResult::Failed;
}

QString sheetLayoutProblem(const SheetLayout& layout, ExportFormat format) {
    if (!layout.placedAll)
        return QCoreApplication::translate("plimo::SheetPrinter",
                                           "カードが用紙より大きいので、シートに並べられません");
    if (format != ExportFormat::Pdf && layout.pages.size() > 1) {
        // The total over all pages goes into %n, copies included, as each is a placement of its
        // own.
        std::size_t cards = 0;
        for (const SheetPage& page : layout.pages)
            cards += page.cards.size();
        return QCoreApplication::translate(
                   "plimo::SheetPrinter",
                   "カード %n 枚は用紙 %1 枚に分かれますが、%2 ファイルには用紙 1 枚"
                   "しか入りません。PDF に書き出すか、ラベルを減らしてください",
                   nullptr, int(cards))
            .arg(layout.pages.size())
            .arg(format == ExportFormat::Png ? QStringLiteral("PNG") : QStringLiteral("SVG"));
    }
    return {};
}

QString exportSheetFile(const QString& path, ExportFormat format,
                        const std::vector<SheetLabel>& labels, bool withPicture, bool cropMarks,
                        Paper paper, int dotsPerInch) {
    return writeExportFile(path, [&] {
        const SheetLayout layout = layOutLabels(paperSizeMm(paper), labels);
        const QString problem = sheetLayoutProblem(layout, format);
        CardExport refused;
        if (!problem.isEmpty()) {
            refused.failure = problem;
            return refused;
        }
        // The drawing refers to the layout and labels by reference, so it must run before this
        // lambda returns.
        const PageDrawing draw = [&](PageSurface& surface) {
            return printSheet(surface, layout, labels, withPicture, cropMarks);
        };
        // Only the PNG depends on the resolution, and only the SVG and PDF take a title.
        switch (format) {
        case ExportFormat::Png:
            return exportPng(paper, dotsPerInch, draw);
        case ExportFormat::Svg:
            return exportSvg(paper, sheetTitleOf(labels), draw);
        case ExportFormat::Pdf:
            break;
        }
        return exportPdf(paper, sheetTitleOf(labels), draw);
    });
}

} // namespace plimo
