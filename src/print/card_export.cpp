#include "card_export.h"

#include "document/label_document.h"
#include "platform/units.h"
#include "print/painter_surface.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace plimo {

namespace {

// Fine enough that a one-dot line is a hairline and every millimetre lands on whole dots.
constexpr int kPdfDotsPerInch = 1200;
constexpr double kA4WidthMm = 210;
constexpr double kA4HeightMm = 297;

QString pdfTitleOf(const LabelDocument& document) {
    QString title = document.title;
    title.replace(QLatin1String("\r\n"), QLatin1String(" "));
    title.replace(QLatin1Char('\n'), QLatin1Char(' '));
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
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfDotsPerInch);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        writer.setCreator(QStringLiteral("Plimo"));
        writer.setTitle(pdfTitleOf(document));
        QPainter painter;
        if (painter.begin(&writer)) {
            exported.result = printCardOn(painter, kPdfDotsPerInch, kPdfDotsPerInch, document,
                                          withPicture, picture);
        }
    }
    if (exported.result != PrintCardResult::Printed)
        exported.bytes.clear();
    return exported;
}

CardExport exportCardPng(const LabelDocument& document, bool withPicture, const QImage& picture,
                         int dotsPerInch) {
    CardExport exported;
    QImage page(pngPageSize(dotsPerInch), QImage::Format_RGB32);
    if (page.isNull())
        return exported;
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
    QBuffer buffer(&exported.bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!page.save(&buffer, "PNG")) {
        exported.result = PrintCardResult::Failed;
        exported.bytes.clear();
    }
    return exported;
}

} // namespace plimo
