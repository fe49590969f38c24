#include "png_encoder.h"

#include <QImage>

#include <png.h>

#include <csetjmp>

namespace plimo {

namespace {

// zlib's fastest settings that still look for repeats across a row; higher levels take twice as
// long on a page for a tenth less size.
constexpr int kCompressionLevel = 3;

void appendToBytes(png_structp png, png_bytep data, std::size_t length) {
    auto* bytes = static_cast<QByteArray*>(png_get_io_ptr(png));
    bytes->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

void flushNothing(png_structp) {
}

// libpng reports a failure by a long jump back here, so this frame holds nothing that needs its
// destructor run.
bool writeImage(png_structp png, png_infop info, const QImage& image) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, png_uint_32(image.dotsPerMeterX()), png_uint_32(image.dotsPerMeterY()),
                 PNG_RESOLUTION_METER);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, kCompressionLevel);
    png_write_info(png, info);
    // A pixel of Format_RGB32 is the word 0xffRRGGBB in the machine's byte order.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, image.constScanLine(y));
    png_write_end(png, info);
    return true;
}

} // namespace

QByteArray encodeOpaquePng(const QImage& image) {
    if (image.isNull() || image.format() != QImage::Format_RGB32)
        return {};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return {};
    png_infop info = png_create_info_struct(png);
    QByteArray bytes;
    png_set_write_fn(png, &bytes, appendToBytes, flushNothing);
    const bool written = info && writeImage(png, info, image);
    png_destroy_write_struct(&png, &info);
    if (!written)
        return {};
    return bytes;
}

} // namespace plimo
