#include "png_export.h"

#include "platform/units.h"
#include "print/painter_surface.h"
#include "print/png_encoder.h"

#include <QImage>
#include <QPainter>

#include <sys/mman.h>

#include <algorithm>
#include <cmath>

namespace plimo {

namespace {

QString bandShortage(int dotsPerInch, QSize band) {
    return QStringLiteral("%1 dpi のページを描く帯 (%2 × %3 ドット、%4 MiB) ")
        .arg(dotsPerInch)
        .arg(band.width())
        .arg(band.height())
        .arg(std::max<qsizetype>((qsizetype(band.width()) * band.height() * 4 + (1 << 19)) >> 20,
                                 1));
}

// Qt's text drawing does not survive an allocation that fails (it follows the null outline it
// got), so each band is drawn only once there is room for what drawing it may take: glyphs and
// their outlines, the painter's state. The room is taken and given back at once, address space
// for a moment and no memory.
constexpr std::size_t kRoomToDraw = std::size_t(16) << 20;

bool roomToDraw() {
    void* room = mmap(nullptr, kRoomToDraw, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED)
        return false;
    munmap(room, kRoomToDraw);
    return true;
}

// Qt's raster engine blends the antialiased edge of a glyph cut by the image's edge a little
// differently within a row or two of that edge; so each band is drawn with this many rows more
// above and below it, and only its own rows are kept.
constexpr int kBandOverlapRows = 16;

const QString& encoderShortage() {
    static const QString shortage = QStringLiteral("PNG ファイルを組み立てる領域");
    return shortage;
}

} // namespace

CardExport exportPngInBands(Paper paper, int dotsPerInch, const PageDrawing& draw,
                            qsizetype bandBytes) {
    CardExport exported;
    const QSize size = pngPageSize(dotsPerInch, paper);
    const qsizetype rowBytes = qsizetype(size.width()) * 4;
    const int bandRows = int(std::clamp<qsizetype>(bandBytes / std::max<qsizetype>(rowBytes, 1), 1,
                                                   std::max(size.height(), 1)));
    // One image takes every band in turn, with overlap rows above and below it; the last band may
    // leave some of its rows unused.
    const int overlap = kBandOverlapRows;
    QImage band(size.width(), bandRows + 2 * overlap, QImage::Format_RGB32);
    if (band.isNull()) {
        exported.memoryShortage = bandShortage(dotsPerInch, {size.width(), bandRows});
        return exported;
    }
    const int dotsPerMetre = int(std::lround(dotsPerInch * 1000 / units::kMmPerInch));
    band.setDotsPerMeterX(dotsPerMetre);
    band.setDotsPerMeterY(dotsPerMetre);
    // The result stays a failure until the whole file is made.
    PngRowEncoder encoder;
    const auto encoderFailed = [&] {
        if (encoder.outOfMemory())
            exported.memoryShortage = encoderShortage();
        return exported;
    };
    if (!encoder.begin(size, dotsPerMetre, dotsPerMetre))
        return encoderFailed();
    const QRect page(QPoint(0, 0), size);
    for (int top = 0; top < size.height(); top += bandRows) {
        if (!roomToDraw()) {
            exported.memoryShortage = QStringLiteral("%1 dpi のページを描く領域").arg(dotsPerInch);
            return exported;
        }
        band.fill(Qt::white);
        PrintCardResult drawn = PrintCardResult::Failed;
        {
            QPainter painter(&band);
            painter.translate(0, overlap - top);
            PainterSurface surface(painter, dotsPerInch, dotsPerInch);
            surface.setBandOf(page.translated(0, overlap - top));
            drawn = draw(surface);
        }
        if (drawn != PrintCardResult::Printed) {
            exported.result = drawn;
            return exported;
        }
        if (!encoder.writeRows(band, overlap, std::min(bandRows, size.height() - top)))
            return encoderFailed();
    }
    exported.bytes = encoder.finish();
    if (exported.bytes.isEmpty())
        return encoderFailed();
    exported.result = PrintCardResult::Printed;
    return exported;
}

CardExport exportPng(Paper paper, int dotsPerInch, const PageDrawing& draw) {
    return exportPngInBands(paper, dotsPerInch, draw, kPngBandBytes);
}

} // namespace plimo
