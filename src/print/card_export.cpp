// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_export.h"

#include "document/label_document.h"
#include "document/safe_save.h"
#include "platform/units.h"
#include "print/jpeg_embedding.h"
#include "print/painter_surface.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace plimo {

namespace {

// Fine enough that a one-dot line is a hairline and every millimetre lands on whole dots.
constexpr int kPdfDotsPerInch = 1200;

// A viewer shows the PDF's title as the document's name: the label's title on one line, cut where
// no name is that long. It is made in one pass, as QString::replace moves the rest of the text at
// every line break, which takes seconds on a title of many lines.
constexpr qsizetype kMaxPdfTitleLength = 1024;

} // namespace

QString exportTitleOf(const LabelDocument& document) {
    const QStringView all = QStringView(document.title).trimmed();
    QString title;
    title.reserve(std::min(all.size(), kMaxPdfTitleLength));
    for (qsizetype i = 0; i < all.size() && title.size() < kMaxPdfTitleLength; ++i) {
        const QChar c = all[i];
        // CR LF, and a lone LF, give one space.
        if (c == QLatin1Char('\r') && i + 1 < all.size() && all[i + 1] == QLatin1Char('\n'))
            continue;
        title.append(c == QLatin1Char('\n') ? QLatin1Char(' ') : c);
    }
    return title.trimmed();
}

std::optional<ExportFormat> exportFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return ExportFormat::Pdf;
    if (suffix == QLatin1String("png"))
        return ExportFormat::Png;
    if (suffix == QLatin1String("svg"))
        return ExportFormat::Svg;
    return std::nullopt;
}

QSize pngPageSize(int dotsPerInch, Paper paper) {
    const QSizeF mm = paperSizeMm(paper);
    return QSize(int(std::lround(units::mmToDots(mm.width(), dotsPerInch))),
                 int(std::lround(units::mmToDots(mm.height(), dotsPerInch))));
}

namespace {

// The PDF as Qt writes it, its pictures without loss; JPEG ones drawn as the stand-ins of
// jpegImages.
CardExport writePdf(Paper paper, const QString& title, const PageDrawing& draw,
                    PdfJpegImages* jpegImages) {
    CardExport exported;
    QBuffer buffer(&exported.bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        auto writer = std::make_unique<QPdfWriter>(&buffer);
        writer->setResolution(kPdfDotsPerInch);
        writer->setPageLayout(QPageLayout(QPageSize(pageSizeIdOf(paper)), QPageLayout::Portrait,
                                          QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        writer->setCreator(QStringLiteral("Plimo"));
        writer->setTitle(title);
        auto painter = std::make_unique<QPainter>();
        try {
            if (painter->begin(writer.get())) {
                PainterSurface surface(*painter, kPdfDotsPerInch, kPdfDotsPerInch);
                surface.setPdfJpegImages(jpegImages);
                exported.result = draw(surface);
            }
        } catch (const std::bad_alloc&) {
            // A painter still active when it goes ends the document, and the PDF writer needs
            // memory for that too: a second failure, thrown from the painter's destructor, would
            // abort the program. Such a painter and its writer are left undestroyed; what they
            // hold is not given back, and nothing touches them again.
            if (painter->isActive()) {
                static_cast<void>(painter.release());
                static_cast<void>(writer.release());
            }
            throw;
        }
    }
    if (exported.result != PrintCardResult::Printed)
        exported.bytes.clear();
    return exported;
}

} // namespace

CardExport exportPdf(Paper paper, const QString& title, const PageDrawing& draw) {
    // A JPEG picture goes in as its own file, neither decoded and encoded again nor inflated to
    // its pixels.
    PdfJpegImages jpegImages;
    CardExport exported = writePdf(paper, title, draw, &jpegImages);
    if (exported.result != PrintCardResult::Printed || jpegImages.putInto(exported.bytes))
        return exported;
    // Qt wrote its images otherwise than they are looked for: the pictures go in as pixels.
    PdfJpegImages pixelsOnly;
    pixelsOnly.drawNoStandIns();
    return writePdf(paper, title, draw, &pixelsOnly);
}

CardExport exportCardPdf(const LabelDocument& document, bool withPicture, const QImage& picture,
                         Paper paper) {
    return exportPdf(paper, exportTitleOf(document), [&](PageSurface& surface) {
        return printCard(surface, document, withPicture, picture);
    });
}

QString outOfMemoryMessage(const QString& shortage) {
    return shortage.isEmpty()
               ? QCoreApplication::translate("plimo::CardExport", "メモリが足りません")
               : QCoreApplication::translate("plimo::CardExport",
                                             "メモリが足りません: %1を確保できませんでした")
                     .arg(shortage);
}

CardExport exportCardPng(const LabelDocument& document, bool withPicture, const QImage& picture,
                         int dotsPerInch, Paper paper) {
    return exportPng(paper, dotsPerInch, [&](PageSurface& surface) {
        return printCard(surface, document, withPicture, picture);
    });
}

CardExport exportCardSvg(const LabelDocument& document, bool withPicture, const QImage& picture,
                         Paper paper) {
    return exportSvg(paper, exportTitleOf(document), [&](PageSurface& surface) {
        return printCard(surface, document, withPicture, picture);
    });
}

QString writeExportFile(const QString& path, const std::function<CardExport()>& make) {
    try {
        const CardExport exported = make();
        if (exported.result != PrintCardResult::Printed) {
            if (!exported.failure.isEmpty())
                return exported.failure;
            return exported.memoryShortage.isEmpty()
                       ? QCoreApplication::translate("plimo::CardExport",
                                                     "カードを描けませんでした")
                       : outOfMemoryMessage(exported.memoryShortage);
        }
        const SaveResult saved = replaceFileContents(path, exported.bytes);
        return saved.saved ? QString() : saved.reason;
    } catch (const std::bad_alloc&) {
        return outOfMemoryMessage({});
    }
}

QString exportCardFile(const QString& path, ExportFormat format, const LabelDocument& document,
                       bool withPicture, const QImage& picture, int dotsPerInch, Paper paper) {
    return writeExportFile(path, [&] {
        switch (format) {
        case ExportFormat::Png:
            return exportCardPng(document, withPicture, picture, dotsPerInch, paper);
        case ExportFormat::Svg:
            return exportCardSvg(document, withPicture, picture, paper);
        case ExportFormat::Pdf:
            break;
        }
        return exportCardPdf(document, withPicture, picture, paper);
    });
}

} // namespace plimo
