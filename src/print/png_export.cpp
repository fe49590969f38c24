#include "platform/units.h"
#include "print/card_export.h"
#include "print/painter_surface.h"
#include "print/png_encoder.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace plimo {

CardExport exportPng(Paper paper, int dotsPerInch, const PageDrawing& draw) {
    CardExport exported;
    const QSize size = pngPageSize(dotsPerInch, paper);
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
        PainterSurface surface(painter, dotsPerInch, dotsPerInch);
        exported.result = draw(surface);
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

} // namespace plimo
