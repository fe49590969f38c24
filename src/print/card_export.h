#pragma once

#include "print/card_printer.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

class QImage;

namespace plimo {

struct LabelDocument;

enum class ExportFormat { Pdf, Png };

// By the name's extension, in any case: ".pdf" or ".png".
std::optional<ExportFormat> exportFormatOf(const QString& path);

inline constexpr int kMinPngDotsPerInch = 72;
inline constexpr int kMaxPngDotsPerInch = 1200;
inline constexpr int kDefaultPngDotsPerInch = 300;

// An A4 portrait page in pixels at the resolution.
QSize pngPageSize(int dotsPerInch);

struct CardExport {
    PrintCardResult result = PrintCardResult::Failed;
    QByteArray bytes; // the whole file, when the card was printed
    // When it failed for want of memory: what could not be had (the page, the file's bytes).
    QString memoryShortage;
};

// The message of an export or a print that ran out of memory, with what it could not get.
QString outOfMemoryMessage(const QString& shortage);

// The exports draw the page as printCard draws it, on an A4 portrait page without margins whose
// top-left corner is the origin of the card's millimetres, with no calibration: a one-page vector
// PDF with the fonts embedded and the text selectable, or a PNG on white at the resolution.
// Nothing is written: the caller puts the bytes where they belong.
CardExport exportCardPdf(const LabelDocument& document, bool withPicture, const QImage& picture);
CardExport exportCardPng(const LabelDocument& document, bool withPicture, const QImage& picture,
                         int dotsPerInch);

// The whole export of `plimo --export` and the window's 書き出し: draws the card in the format and
// puts the file at the path whole or not at all. An allocation that fails anywhere on the way
// ends it like a page that could not be had. Empty when the file was written, else the reason.
QString exportCardFile(const QString& path, ExportFormat format, const LabelDocument& document,
                       bool withPicture, const QImage& picture, int dotsPerInch);

} // namespace plimo
