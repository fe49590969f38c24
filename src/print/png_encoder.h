#pragma once

#include <QByteArray>

class QImage;

namespace plimo {

// The PNG file of an opaque page (QImage::Format_RGB32): 8-bit RGB with the image's resolution,
// decoding to exactly its pixels. The rows go in unfiltered, through a fast deflate: choosing a
// filter for every row of an A4 page at 300 dpi took most of the export's time, and a card on
// white compresses nearly as well without one. Empty when the image is not such a page or the
// encoder fails; outOfMemory then says whether memory ran out.
QByteArray encodeOpaquePng(const QImage& image, bool* outOfMemory = nullptr);

} // namespace plimo
