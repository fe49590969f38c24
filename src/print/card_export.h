// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/card_printer.h"
#include "print/paper.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QImage;

namespace plimo {

struct LabelDocument;
class PageSurface;

enum class ExportFormat { Pdf, Png, Svg };

// By the name's extension, in any case: ".pdf", ".png" or ".svg".
std::optional<ExportFormat> exportFormatOf(const QString& path);

inline constexpr int kMinPngDotsPerInch = 72;
inline constexpr int kMaxPngDotsPerInch = 1200;
inline constexpr int kDefaultPngDotsPerInch = 300;

// A portrait page in pixels at the resolution.
QSize pngPageSize(int dotsPerInch, Paper paper = kDefaultPaper);

struct CardExport {
    PrintCardResult result = PrintCardResult::Failed;
    QByteArray bytes; // the whole file, when the card was printed
    // When it failed for want of memory: what could not be had (the page, the file's bytes).
    QString memoryShortage;
    // When it was refused before anything was drawn: why.
    QString failure;
};

// The message of an export or a print that ran out of memory, with what it could not get.
QString outOfMemoryMessage(const QString& shortage);

// What an export draws: the whole document on the surface, ended. The surface's origin is the
// top-left corner of the paper, with no margins and no calibration. A PNG or an SVG holds one
// page, so newPage fails on theirs; a PNG may be drawn more than once, a band of it at a time.
using PageDrawing = std::function<PrintCardResult(PageSurface&)>;

// A vector PDF with the fonts embedded and the text selectable, the title shown by viewers.
CardExport exportPdf(Paper paper, const QString& title, const PageDrawing& draw);
// A PNG on white at the resolution.
CardExport exportPng(Paper paper, int dotsPerInch, const PageDrawing& draw);
// An SVG page in millimetres, its texts kept as text.
CardExport exportSvg(Paper paper, const QString& title, const PageDrawing& draw);

// The title a viewer shows for the label: its title on one line, cut where no name is that long.
QString exportTitleOf(const LabelDocument& document);

// The exports draw the page as printCard draws it, on a portrait page without margins whose
// top-left corner is the origin of the card's millimetres, with no calibration. Nothing is
// written: the caller puts the bytes where they belong.
CardExport exportCardPdf(const LabelDocument& document, bool withPicture, const QImage& picture,
                         Paper paper = kDefaultPaper);
CardExport exportCardPng(const LabelDocument& document, bool withPicture, const QImage& picture,
                         int dotsPerInch, Paper paper = kDefaultPaper);
CardExport exportCardSvg(const LabelDocument& document, bool withPicture, const QImage& picture,
                         Paper paper = kDefaultPaper);

// Makes the export and puts the file at the path whole or not at all. An allocation that fails
// anywhere on the way ends it like a page that could not be had. Empty when the file was
// written, else the reason.
QString writeExportFile(const QString& path, const std::function<CardExport()>& make);

// The whole export of `plimo --export` and the window's 書き出し: draws the card in the format and
// writes it as writeExportFile does.
QString exportCardFile(const QString& path, ExportFormat format, const LabelDocument& document,
                       bool withPicture, const QImage& picture, int dotsPerInch,
                       Paper paper = kDefaultPaper);

} // namespace plimo
