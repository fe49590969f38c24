// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpeg_embedding.h"

#include "platform/picture_loader.h"

#include <algorithm>
#include <new>
#include <optional>

namespace plimo {

namespace {

// Stand-ins are one pixel wide and this tall and more: no picture of a card has that shape, so
// the image object found by its size is the stand-in's.
constexpr int kStandInHeight = 99991;

int byteAt(QByteArrayView bytes, qsizetype at) {
    return static_cast<unsigned char>(bytes[at]);
}

int wordAt(QByteArrayView bytes, qsizetype at) {
    return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
}

QByteArray imageObjectNeedle(int height) {
    return QByteArrayLiteral("\n/Subtype /Image\n/Width 1\n/Height ") + QByteArray::number(height) +
           '\n';
}

struct Replacement {
    qsizetype start = 0; // of the object's first line
    qsizetype end = 0;   // just past its "endobj" line
    QByteArray object;
};

// Where the image object whose dictionary holds needle lies: exactly one such object, written
// as Qt writes every image ("N 0 obj", its dictionary, its stream, "endobj").
std::optional<Replacement> findImageObject(const QByteArray& pdf, const QByteArray& needle) {
    const qsizetype at = pdf.indexOf(needle);
    if (at < 0 || pdf.indexOf(needle, at + 1) >= 0)
        return std::nullopt;
    const qsizetype objLine = pdf.lastIndexOf(" 0 obj\n", at);
    if (objLine < 0 || pdf.lastIndexOf("endobj", at) > objLine)
        return std::nullopt;
    const qsizetype start = pdf.lastIndexOf('\n', objLine) + 1;
    bool number = false;
    const int object = pdf.mid(start, objLine - start).toInt(&number);
    if (!number || object <= 0)
        return std::nullopt;
    const qsizetype streamEnd = pdf.indexOf("\nendstream\nendobj\n", at);
    const qsizetype nextObject = pdf.indexOf(" 0 obj\n", at);
    if (streamEnd < 0 || (nextObject >= 0 && nextObject < streamEnd))
        return std::nullopt;
    Replacement found;
    found.start = start;
    found.end = streamEnd + qsizetype(sizeof("\nendstream\nendobj\n") - 1);
    found.object = QByteArray::number(object);
    return found;
}

QByteArray jpegImageObject(const QByteArray& number, const QByteArray& jpeg,
                           const JpegFacts& facts) {
    QByteArray object = number + " 0 obj\n<<\n/Type /XObject\n/Subtype /Image\n/Width " +
                        QByteArray::number(facts.width) + "\n/Height " +
                        QByteArray::number(facts.height) + "\n/BitsPerComponent 8\n/ColorSpace " +
                        (facts.components == 1 ? "/DeviceGray" : "/DeviceRGB") +
                        "\n/Filter /DCTDecode\n/Length " + QByteArray::number(jpeg.size()) +
                        "\n>>\nstream\n";
    object += jpeg;
    object += "\nendstream\nendobj\n";
    return object;
}

// The cross-reference table and startxref moved by the replacements: every offset past a
// replaced object moves by what the objects before it grew or shrank.
bool moveCrossReferences(QByteArray& pdf, const std::vector<Replacement>& done,
                         const std::vector<qsizetype>& growth) {
    auto moved = [&](qsizetype offset) {
        qsizetype shift = 0;
        for (std::size_t i = 0; i < done.size(); ++i)
            if (done[i].start < offset)
                shift += growth[i];
        return offset + shift;
    };
    const qsizetype startxref = pdf.lastIndexOf("\nstartxref\n");
    if (startxref < 0)
        return false;
    const qsizetype valueAt = startxref + qsizetype(sizeof("\nstartxref\n") - 1);
    qsizetype valueEnd = valueAt;
    while (valueEnd < pdf.size() && pdf[valueEnd] >= '0' && pdf[valueEnd] <= '9')
        ++valueEnd;
    bool number = false;
    const qsizetype oldTable = pdf.mid(valueAt, valueEnd - valueAt).toLongLong(&number);
    if (!number)
        return false;
    // The table itself lies after every object, so its offset in the new bytes is the old one
    // moved by all of them.
    const qsizetype table = moved(oldTable);
    if (!pdf.mid(table).startsWith("xref\n"))
        return false;
    qsizetype line = table + 5;
    const qsizetype headerEnd = pdf.indexOf('\n', line);
    const QList<QByteArray> header = pdf.mid(line, headerEnd - line).trimmed().split(' ');
    if (headerEnd < 0 || header.size() != 2)
        return false;
    const qsizetype count = header[1].toLongLong(&number);
    if (!number)
        return false;
    line = headerEnd + 1;
    constexpr qsizetype kEntry = 20; // "oooooooooo ggggg n \n"
    if (line + count * kEntry > pdf.size())
        return false;
    for (qsizetype i = 0; i < count; ++i, line += kEntry) {
        if (pdf[line + 17] != 'n')
            continue;
        const qsizetype offset = pdf.mid(line, 10).toLongLong(&number);
        if (!number)
            return false;
        const QByteArray entry = QByteArray::number(moved(offset)).rightJustified(10, '0');
        if (entry.size() != 10)
            return false;
        pdf.replace(line, 10, entry);
    }
    pdf.replace(valueAt, valueEnd - valueAt, QByteArray::number(table));
    return true;
}

} // namespace

std::optional<JpegFacts> embeddableJpeg(QByteArrayView bytes) {
    if (bytes.size() < 4 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8)
        return std::nullopt;
    qsizetype at = 2;
    while (at + 4 <= bytes.size()) {
        if (byteAt(bytes, at) != 0xFF)
            return std::nullopt;
        const int marker = byteAt(bytes, at + 1);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0xD9 || marker == 0x01 ||
            (marker >= 0xD0 && marker <= 0xD7))
            return std::nullopt; // no frame before the data or the end
        const int length = wordAt(bytes, at + 2);
        if (length < 2 || at + 2 + length > bytes.size())
            return std::nullopt;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Huffman coded, baseline, extended or progressive; 8 bits; grey or colour.
            if (marker > 0xC2 || length < 8)
                return std::nullopt;
            JpegFacts facts;
            const int precision = byteAt(bytes, at + 4);
            facts.height = wordAt(bytes, at + 5);
            facts.width = wordAt(bytes, at + 7);
            facts.components = byteAt(bytes, at + 9);
            if (precision != 8 || facts.width == 0 || facts.height == 0 ||
                (facts.components != 1 && facts.components != 3))
                return std::nullopt;
            return facts;
        }
        if (marker == 0xDA)
            return std::nullopt; // scan data before any frame
        at += 2 + length;
    }
    return std::nullopt;
}

QImage PdfJpegImages::standInFor(const QImage& picture) {
    if (!standIns_)
        return {};
    const qint64 key = picture.cacheKey();
    for (const Entry& entry : entries_)
        if (entry.pictureKey == key)
            return entry.standIn;
    const QByteArray jpeg = pictureJpegBytes(picture);
    if (jpeg.isEmpty())
        return {};
    const std::optional<JpegFacts> facts = embeddableJpeg(jpeg);
    // The file's picture is what the loader decoded; a file whose frame says otherwise is left to
    // Qt.
    if (!facts || facts->width != picture.width() || facts->height != picture.height())
        return {};
    QImage standIn(1, kStandInHeight + int(entries_.size()), QImage::Format_Grayscale8);
    if (standIn.isNull())
        throw std::bad_alloc();
    standIn.fill(0x80);
    entries_.push_back({key, jpeg, *facts, standIn});
    return standIn;
}

bool PdfJpegImages::putInto(QByteArray& pdf) const {
    if (entries_.empty())
        return true;
    std::vector<Replacement> replacements;
    for (const Entry& entry : entries_) {
        std::optional<Replacement> found =
            findImageObject(pdf, imageObjectNeedle(entry.standIn.height()));
        if (!found)
            return false;
        found->object = jpegImageObject(found->object, entry.jpeg, entry.facts);
        replacements.push_back(std::move(*found));
    }
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement& a, const Replacement& b) { return a.start < b.start; });
    QByteArray result;
    std::vector<qsizetype> growth;
    qsizetype copied = 0;
    for (const Replacement& replacement : replacements) {
        if (replacement.start < copied)
            return false;
        result += QByteArrayView(pdf).sliced(copied, replacement.start - copied);
        result += replacement.object;
        growth.push_back(replacement.object.size() - (replacement.end - replacement.start));
        copied = replacement.end;
    }
    result += QByteArrayView(pdf).sliced(copied);
    if (!moveCrossReferences(result, replacements, growth))
        return false;
    pdf = std::move(result);
    return true;
}

} // namespace plimo
