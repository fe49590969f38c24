// SPDX-License-Identifier: GPL-3.0-or-later
#include "png_encoder.h"

#include <QImage>

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>
#include <utility>

namespace plimo {

namespace {

// zlib's fastest settings that still look for repeats across a row; higher levels take twice as
// long on a page for a tenth less size.
constexpr int kCompressionLevel = 3;

void warnNothing(png_structp, png_const_charp) {
}

void flushNothing(png_structp) {
}

} // namespace

// libpng calls these from its C frames, which no C++ exception may cross.
struct PngRowEncoderAccess {
    // A failed allocation is caught here and becomes libpng's own failure, a long jump back to
    // the encoder's step once nothing of this frame is left to destroy.
    static void append(png_structp png, png_bytep data, std::size_t length) {
        auto* encoder = static_cast<PngRowEncoder*>(png_get_io_ptr(png));
        try {
            encoder->bytes_.append(reinterpret_cast<const char*>(data), qsizetype(length));
        } catch (const std::bad_alloc&) {
            encoder->outOfMemory_ = true;
        }
        if (encoder->outOfMemory_)
            png_error(png, "out of memory");
    }

    // libpng's own allocations that fail end here too; it must not return.
    static void fail(png_structp png, png_const_charp message) {
        auto* encoder = static_cast<PngRowEncoder*>(png_get_error_ptr(png));
        if (encoder && message && std::strstr(message, "emory"))
            encoder->outOfMemory_ = true;
        png_longjmp(png, 1);
    }
};

PngRowEncoder::PngRowEncoder() = default;

PngRowEncoder::~PngRowEncoder() {
    if (png_)
        png_destroy_write_struct(&png_, &info_);
}

bool PngRowEncoder::fail() {
    failed_ = true;
    // What libpng holds (its deflate state among it) goes at once, not with the encoder.
    if (png_)
        png_destroy_write_struct(&png_, &info_);
    bytes_ = {};
    return false;
}

// libpng reports a failure by a long jump back into the step that called it, so these steps hold
// no local that needs its destructor run.
bool PngRowEncoder::begin(QSize size, int dotsPerMeterX, int dotsPerMeterY) {
    if (failed_ || !size_.isEmpty() || size.isEmpty())
        return fail();
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, PngRowEncoderAccess::fail,
                                   warnNothing);
    if (png_)
        info_ = png_create_info_struct(png_);
    if (!png_ || !info_) {
        outOfMemory_ = true;
        return fail();
    }
    png_set_write_fn(png_, this, PngRowEncoderAccess::append, flushNothing);
    if (setjmp(png_jmpbuf(png_)))
        return fail();
    png_set_IHDR(png_, info_, png_uint_32(size.width()), png_uint_32(size.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png_, info_, png_uint_32(dotsPerMeterX), png_uint_32(dotsPerMeterY),
                 PNG_RESOLUTION_METER);
    png_set_filter(png_, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png_, kCompressionLevel);
    png_write_info(png_, info_);
    // A pixel of Format_RGB32 is the word 0xffRRGGBB in the machine's byte order.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png_);
    png_set_filler(png_, 0, PNG_FILLER_AFTER);
#else
    png_set_filler(png_, 0, PNG_FILLER_BEFORE);
#endif
    size_ = size;
    return true;
}

bool PngRowEncoder::writeRows(const QImage& band, int from, int count) {
    if (failed_ || !png_ || band.format() != QImage::Format_RGB32 ||
        band.width() != size_.width() || from < 0 || count < 0 || from > band.height() ||
        count > band.height() - from || count > size_.height() - rowsWritten_)
        return fail();
    if (setjmp(png_jmpbuf(png_)))
        return fail();
    for (int y = from; y < from + count; ++y)
        png_write_row(png_, band.constScanLine(y));
    rowsWritten_ += count;
    return true;
}

QByteArray PngRowEncoder::finish() {
    if (failed_ || !png_ || rowsWritten_ != size_.height()) {
        fail();
        return {};
    }
    if (setjmp(png_jmpbuf(png_))) {
        fail();
        return {};
    }
    png_write_end(png_, info_);
    png_destroy_write_struct(&png_, &info_);
    return std::exchange(bytes_, {});
}

QByteArray encodeOpaquePng(const QImage& image, bool* outOfMemory) {
    if (outOfMemory)
        *outOfMemory = false;
    if (image.isNull() || image.format() != QImage::Format_RGB32)
        return {};
    PngRowEncoder encoder;
    QByteArray bytes;
    if (encoder.begin(image.size(), image.dotsPerMeterX(), image.dotsPerMeterY()) &&
        encoder.writeRows(image, 0, image.height()))
        bytes = encoder.finish();
    if (outOfMemory)
        *outOfMemory = encoder.outOfMemory();
    return bytes;
}

} // namespace plimo
