#include "png_encoder.h"

#include <QImage>

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

namespace plimo {

namespace {

// zlib's fastest settings that still look for repeats across a row; higher levels take twice as
// long on a page for a tenth less size.
constexpr int kCompressionLevel = 3;

struct PngOutput {
    QByteArray bytes;
    bool outOfMemory = false;
};

// libpng calls this from its C frames, which no C++ exception may cross: a failed allocation is
// caught here and becomes libpng's own failure, a long jump back to writeImage once nothing of
// this frame is left to destroy.
void appendToBytes(png_structp png, png_bytep data, std::size_t length) {
    auto* output = static_cast<PngOutput*>(png_get_io_ptr(png));
    try {
        output->bytes.append(reinterpret_cast<const char*>(data), qsizetype(length));
    } catch (const std::bad_alloc&) {
        output->outOfMemory = true;
    }
    if (output->outOfMemory)
        png_error(png, "out of memory");
}

// libpng's own allocations that fail end here too; it must not return.
void failWith(png_structp png, png_const_charp message) {
    auto* output = static_cast<PngOutput*>(png_get_error_ptr(png));
    if (output && message && std::strstr(message, "emory"))
        output->outOfMemory = true;
    png_longjmp(png, 1);
}

void warnNothing(png_structp, png_const_charp) {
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

QByteArray encodeOpaquePng(const QImage& image, bool* outOfMemory) {
    if (outOfMemory)
        *outOfMemory = false;
    if (image.isNull() || image.format() != QImage::Format_RGB32)
        return {};
    PngOutput output;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, failWith, warnNothing);
    if (!png) {
        if (outOfMemory)
            *outOfMemory = true;
        return {};
    }
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &output, appendToBytes, flushNothing);
    const bool written = info && writeImage(png, info, image);
    png_destroy_write_struct(&png, &info);
    if (outOfMemory)
        *outOfMemory = output.outOfMemory || !info;
    if (!written)
        return {};
    return std::move(output.bytes);
}

} // namespace plimo
