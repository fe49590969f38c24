// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

#include <optional>
#include <vector>

namespace plimo {

// What a PDF needs to know of a JPEG file to show it as it stands (DCTDecode).
struct JpegFacts {
    int width = 0;
    int height = 0;
    int components = 0; // 1: grey, 3: colour
};

// The facts of a JPEG file that every PDF reader and SVG viewer shows as its decoder would: 8 bits
// a sample, grey or three colour components, baseline or progressive Huffman coding. Nothing for
// anything else (CMYK, 12 bits, arithmetic or lossless coding, bytes that are no JPEG).
std::optional<JpegFacts> embeddableJpeg(QByteArrayView bytes);

// Qt's PDF engine embeds every picture as pixels it encodes itself; it cannot take a JPEG file's
// own bytes. So a JPEG picture is drawn as a small stand-in image of a size no picture has, and
// once the PDF is written the stand-in's image object is replaced by one that holds the file, the
// cross-reference table moved to match. Each picture has one stand-in however often it is drawn,
// as Qt writes an image once per picture.
class PdfJpegImages {
public:
    // The stand-in to draw for picture, or a null image when the picture is no JPEG file that
    // can go in as it is, or stand-ins are not to be drawn.
    QImage standInFor(const QImage& picture);
    // From now on no stand-in is drawn: every picture goes in as its pixels.
    void drawNoStandIns() { standIns_ = false; }
    // Puts the files in place of their stand-ins in the PDF. False, the bytes unchanged, when a
    // stand-in was drawn but cannot be found as expected.
    bool putInto(QByteArray& pdf) const;
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        qint64 pictureKey = 0;
        QByteArray jpeg;
        JpegFacts facts;
        QImage standIn;
    };
    std::vector<Entry> entries_;
    bool standIns_ = true;
};

} // namespace plimo
