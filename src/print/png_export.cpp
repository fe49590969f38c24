// SPDX-License-Identifier: GPL-3.0-or-later
#include "png_export.h"

#include "platform/units.h"
#include "print/painter_surface.h"
#include "print/png_encoder.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <system_error>

namespace plimo {

namespace {

QString bandShortage(int dotsPerInch, QSize band) {
    return QCoreApplication::translate("plimo::PngExport",
                                       "%1 dpi のページを描く帯 (%2 × %3 ドット、%4 MiB) ")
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

QString encoderShortage() {
    return QCoreApplication::translate("plimo::PngExport", "PNG ファイルを組み立てる領域");
}

} // namespace

CardExport exportPngInBands(Paper paper, int dotsPerInch, const PageDrawing& draw,
                            qsizetype bandBytes) {
    CardExport exported;
    const QSize size = pngPageSize(dotsPerInch, paper);
    const qsizetype rowBytes = qsizetype(size.width()) * 4;
    const int bandRows = int(std::clamp<qsizetype>(bandBytes / std::max<qsizetype>(rowBytes, 1), 1,
                                                   std::max(size.height(), 1)));
    // Two images take the bands in turn, each band with overlap rows above and below it: one is
    // drawn while the other is compressed. The last band may leave some of its rows unused.
    const int overlap = kBandOverlapRows;
    const int dotsPerMetre = int(std::lround(dotsPerInch * 1000 / units::kMmPerInch));
    const int bandCount = (size.height() + bandRows - 1) / bandRows;
    QImage bands[2];
    for (int i = 0; i < std::min(bandCount, 2); ++i) {
        const QSize bandSize(size.width(), bandRows + 2 * overlap);
        bands[i] = QImage(bandSize, QImage::Format_RGB32);
        if (bands[i].isNull()) {
            exported.memoryShortage = bandShortage(dotsPerInch, bandSize);
            return exported;
        }
        bands[i].setDotsPerMeterX(dotsPerMetre);
        bands[i].setDotsPerMeterY(dotsPerMetre);
    }
    // The result stays a failure until the whole file is made.
    PngRowEncoder encoder;
    const auto encoderFailed = [&] {
        if (encoder.outOfMemory())
            exported.memoryShortage = encoderShortage();
        return exported;
    };
    if (!encoder.begin(size, dotsPerMetre, dotsPerMetre))
        return encoderFailed();
    // The band handed to the encoder, which a thread of its own compresses while the next is
    // drawn. Declared after the images and the encoder, so that it is waited for before they go,
    // whichever way this ends.
    std::future<bool> compressed;
    const auto compressedWell = [&] { return !compressed.valid() || compressed.get(); };
    const QRect page(QPoint(0, 0), size);
    for (int band = 0; band < bandCount; ++band) {
        const int top = band * bandRows;
        QImage& image = bands[band % 2];
        if (!roomToDraw()) {
            exported.memoryShortage =
                QCoreApplication::translate("plimo::PngExport", "%1 dpi のページを描く領域")
                    .arg(dotsPerInch);
            return exported;
        }
        image.fill(Qt::white);
        PrintCardResult drawn = PrintCardResult::Failed;
        {
            QPainter painter(&image);
            painter.translate(0, overlap - top);
            PainterSurface surface(painter, dotsPerInch, dotsPerInch);
            surface.setBandOf(page.translated(0, overlap - top));
            drawn = draw(surface);
        }
        if (drawn != PrintCardResult::Printed) {
            exported.result = drawn;
            return exported;
        }
        if (!compressedWell())
            return encoderFailed();
        const int rows = std::min(bandRows, size.height() - top);
        const auto compress = [&encoder, &image, overlap, rows] {
            return encoder.writeRows(image, overlap, rows);
        };
        try {
            compressed = std::async(std::launch::async, compress);
        } catch (const std::system_error&) {
            // No thread to be had: this one compresses the band.
            if (!compress())
                return encoderFailed();
        }
    }
    if (!compressedWell())
        return encoderFailed();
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
