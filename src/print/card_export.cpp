#include "card_export.h"

#include "document/label_document.h"
#include "document/safe_save.h"
#include "platform/units.h"
#include "print/painter_surface.h"
#include "print/png_encoder.h"

#include <QBuffer>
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
constexpr double kA4WidthMm = 210;
constexpr double kA4HeightMm = 297;

// A viewer shows the PDF's title as the document's name: the label's title on one line, cut where
// no name is that long. It is made in one pass, as QString::replace moves the rest of the text at
// every line break, which takes seconds on a title of many lines.
constexpr qsizetype kMaxPdfTitleLength = 1024;

QString pdfTitleOf(const LabelDocument& document) {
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

} // namespace

std::optional<ExportFormat> exportFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return ExportFormat::Pdf;
    if (suffix == QLatin1String("png"))
        return ExportFormat::Png;
    return std::nullopt;
}

QSize pngPageSize(int dotsPerInch) {
    return QSize(int(std::lround(units::mmToDots(kA4WidthMm, dotsPerInch))),
                 int(std::lround(units::mmToDots(kA4HeightMm, dotsPerInch))));
}

CardExport exportCardPdf(const LabelDocument& document, bool withPicture, const QImage& picture) {
    CardExport exported;
    QBuffer buffer(&exported.bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        auto writer = std::make_unique<QPdfWriter>(&buffer);
        writer->setResolution(kPdfDotsPerInch);
        writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        writer->setCreator(QStringLiteral("Plimo"));
        writer->setTitle(pdfTitleOf(document));
        auto painter = std::make_unique<QPainter>();
        try {
            if (painter->begin(writer.get())) {
                exported.result = printCardOn(*painter, kPdfDotsPerInch, kPdfDotsPerInch, document,
                                              withPicture, picture);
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

QString outOfMemoryMessage(const QString& shortage) {
    return shortage.isEmpty()
               ? QStringLiteral("メモリが足りません")
               : QStringLiteral("メモリが足りません: %1を確保できませんでした").arg(shortage);
}

CardExport exportCardPng(const LabelDocument& document, bool withPicture, const QImage& picture,
                         int dotsPerInch) {
    CardExport exported;
    const QSize size = pngPageSize(dotsPerInch);
    QImage page(size, QImage::Format_RGB32);
    if (page.isNull()) {
        exported.memoryShortage = QStringLiteral("%1 dpi のページ (%2 × %3 ドット、%4 MiB) ")
                                      .arg(dotsPerInch)
                                      .arg(size.width())
                                      .arg(size.height())
                                      .arg(qsizetype(size.width()) * size.height() * 4 >> 20);
        return exported;
    }
    const int dotsPerMetre = int(std::lround(dotsPerInch * 1000 / units::kMmPerInch));
    page.setDotsPerMeterX(dotsPerMetre);
    page.setDotsPerMeterY(dotsPerMetre);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        exported.result =
            printCardOn(painter, dotsPerInch, dotsPerInch, document, withPicture, picture);
    }
    if (exported.result != PrintCardResult::Printed)
        return exported;
    bool outOfMemory = false;
    exported.bytes = encodeOpaquePng(page, &outOfMemory);
    if (exported.bytes.isEmpty()) {
        exported.result = PrintCardResult::Failed;
        if (outOfMemory)
            exported.memoryShortage = QStringLiteral("PNG ファイルを組み立てる領域");
    }
    return exported;
}

QString exportCardFile(const QString& path, ExportFormat format, const LabelDocument& document,
                       bool withPicture, const QImage& picture, int dotsPerInch) {
    try {
        const CardExport exported =
            format == ExportFormat::Pdf
                ? exportCardPdf(document, withPicture, picture)
                : exportCardPng(document, withPicture, picture, dotsPerInch);
        if (exported.result != PrintCardResult::Printed)
            return exported.memoryShortage.isEmpty() ? QStringLiteral("カードを描けませんでした")
                                                     : outOfMemoryMessage(exported.memoryShortage);
        const SaveResult saved = replaceFileContents(path, exported.bytes);
        return saved.saved ? QString() : saved.reason;
    } catch (const std::bad_alloc&) {
        return outOfMemoryMessage({});
    }
}

} // namespace plimo
