// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSize>

class QImage;

struct png_struct_def;
struct png_info_def;

namespace plimo {

// The PNG file of an opaque page (QImage::Format_RGB32): 8-bit RGB with the image's resolution,
// decoding to exactly its pixels. The rows go in unfiltered, through a fast deflate: choosing a
// filter for every row of an A4 page at 300 dpi took most of the export's time, and a card on
// white compresses nearly as well without one. Empty when the image is not such a page or the
// encoder fails; outOfMemory then says whether memory ran out.
QByteArray encodeOpaquePng(const QImage& image, bool* outOfMemory = nullptr);

// The same file written a few rows at a time, so that a page need never be held whole: begin
// with the page's size, hand over every row from top to bottom, then finish. Only the compressed
// file is kept. Once a step fails, every later one fails too and finish gives nothing.
class PngRowEncoder {
public:
    PngRowEncoder();
    ~PngRowEncoder();
    PngRowEncoder(const PngRowEncoder&) = delete;
    PngRowEncoder& operator=(const PngRowEncoder&) = delete;

    // An image of size at the resolution in dots per metre; false for an empty size, or when
    // it has begun already.
    bool begin(QSize size, int dotsPerMeterX, int dotsPerMeterY);
    // The image's next `count` rows: those of band from its row `from` on, an opaque image
    // (QImage::Format_RGB32) as wide as the image. False for a band of another width or format,
    // rows the band does not have, or rows beyond the image's last.
    bool writeRows(const QImage& band, int from, int count);
    // The whole file, once every row has been written; else empty.
    QByteArray finish();

    bool failed() const { return failed_; }
    // Whether the failure was memory running out.
    bool outOfMemory() const { return outOfMemory_; }

private:
    friend struct PngRowEncoderAccess;
    // Marks the encoder failed and lets go of libpng's state; false.
    bool fail();

    png_struct_def* png_ = nullptr;
    png_info_def* info_ = nullptr;
    QSize size_;
    int rowsWritten_ = 0;
    QByteArray bytes_;
    bool failed_ = false;
    bool outOfMemory_ = false;
};

} // namespace plimo
