// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/picture_loader.h"
#include "print/card_export.h"
#include "print/jpeg_embedding.h"
#include "print/page_surface.h"
#include "test_support.h"

#include <QBuffer>
#include <QImageWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace plimo;
using namespace plimo::test;

namespace {

// Paints a colour gradient and encodes it with Qt's JPEG writer, so the tests get real files with
// known sizes. Returns an empty array when encoding fails.
QByteArray jpegOf(QImage::Format format, bool progressive, QSize size = {48, 32}) {
    // At 48 by 32 the largest channel value is 47 * 5 = 235. Wider pictures wrap around, because
    // qRgb keeps the low 8 bits of each channel.
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 5, y * 7, (x + y) * 3));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    // The pixel format decides the component count in the file: Grayscale8 gives 1, RGB32 gives 3.
    return writer.write(picture.convertToFormat(format)) ? bytes : QByteArray();
}

// The start of a file with one frame header: marker, precision, height, width, components.
QByteArray frameOnly(int marker, int precision, int height, int width, int components) {
    // The last 0xFF is the first half of the frame marker; the next line adds the second half.
    QByteArray bytes("\xFF\xD8\xFF", 3);
    bytes += char(marker);
    // The segment length counts its own two bytes, precision (1), height (2), width (2) and the
    // component count (1), then three bytes per component. Three components give 17.
    const int length = 8 + 3 * components;
    bytes += char(length >> 8);
    bytes += char(length & 0xFF);
    bytes += char(precision);
    bytes += char(height >> 8);
    bytes += char(height & 0xFF);
    bytes += char(width >> 8);
    bytes += char(width & 0xFF);
    bytes += char(components);
    // Each component has an id, 1x1 sampling and quantisation table 0. The zero byte is built with
    // an explicit size, since a "\0" literal would append nothing.
    for (int i = 1; i <= components; ++i)
        bytes += QByteArray(1, char(i)) + "\x11" + QByteArray(1, '\0');
    return bytes + "\xFF\xD9";
}

// Every object the cross-reference table names starts where it says.
QStringList crossReferenceFaults(const QByteArray& pdf) {
    // Follows startxref to the table, then checks each entry in use against the bytes at its
    // offset. An empty list means the table is right.
    QStringList faults;
    // Latin-1 maps each byte to one character, so binary streams in the PDF cannot upset the
    // conversion.
    const QRegularExpressionMatch start =
        QRegularExpression(QStringLiteral("startxref\\n(\\d+)")).match(QString::fromLatin1(pdf));
    if (!start.hasMatch())
        return {QStringLiteral("no startxref")};
    const qsizetype table = start.captured(1).toLongLong();
    if (!pdf.mid(table).startsWith("xref\n0 "))
        return {QStringLiteral("startxref points elsewhere")};
    // Searching from table + 5 skips the newline that ends "xref". For "xref\n0 12\n" the header
    // ends at table + 9, and the two characters from table + 7 give the count 12.
    const qsizetype headerEnd = pdf.indexOf('\n', table + 5);
    const int count = pdf.mid(table + 7, headerEnd - table - 7).trimmed().toInt();
    for (int i = 0; i < count; ++i) {
        // Entries have a fixed 20 bytes: a 10-digit offset, a space, a 5-digit generation, a
        // space, then at index 17 'n' for in use or 'f' for free.
        const QByteArray entry = pdf.mid(headerEnd + 1 + 20 * i, 20);
        if (entry.at(17) != 'n')
            continue;
        const qsizetype offset = entry.left(10).toLongLong();
        if (!pdf.mid(offset).startsWith(QByteArray::number(i) + " 0 obj"))
            faults << QStringLiteral("object %1 not at %2").arg(i).arg(offset);
    }
    return faults;
}

} // namespace

// Qt Test runs the private slots as tests, with initTestCase first and facts once for each row of
// facts_data. The scratch directory is shared, so the tests give their files different names.
class TestJpegEmbedding : public QObject {
    Q_OBJECT

    QTemporaryDir scratch;

    // The picture as the program loads it from a file.
    QImage loaded(const QString& name, const QByteArray& bytes) {
        // The picture has to go through a real file and loadPicture, because an image decoded
        // directly from the same bytes carries no JPEG file.
        const QString file = scratch.filePath(name);
        if (!writeBytes(file, bytes))
            return {};
        return loadPicture(file).image;
    }

private slots:
    void initTestCase() { QVERIFY(scratch.isValid()); }

    void facts_data() {
        // Rows must stream their values in this column order. Rejected rows fill the last three
        // with zeros, which facts() does not compare.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("embeddable");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("components");

        QTest::newRow("baseline colour")
            << jpegOf(QImage::Format_RGB32, false) << true << 48 << 32 << 3;
        QTest::newRow("grey") << jpegOf(QImage::Format_Grayscale8, false) << true << 48 << 32 << 1;
        // A width of 300 is 0x012C, so both bytes of the field must be read.
        QTest::newRow("progressive")
            << jpegOf(QImage::Format_RGB32, true, {300, 2}) << true << 300 << 2 << 3;
        // frameOnly takes height before width, as the frame header stores them, while the row
        // lists width first.
        QTest::newRow("extended Huffman frame")
            << frameOnly(0xC1, 8, 600, 800, 3) << true << 800 << 600 << 3;
        // mid(3) drops the helper's own first three bytes, so the result begins FF D8 FF FF C0,
        // with one extra 0xFF before the marker.
        QTest::newRow("fill bytes before a marker")
            << QByteArray("\xFF\xD8\xFF\xFF", 4) + frameOnly(0xC0, 8, 5, 7, 1).mid(3) << true << 7
            << 5 << 1;
        QTest::newRow("CMYK") << readBytes(fixturePath(QStringLiteral("cmyk.jpg"))) << false << 0
                              << 0 << 0;
        // The marker is the one accepted above with 8 bits, so the precision makes the difference
        // here.
        QTest::newRow("12 bits") << frameOnly(0xC1, 12, 5, 7, 3) << false << 0 << 0 << 0;
        QTest::newRow("lossless") << frameOnly(0xC3, 8, 5, 7, 3) << false << 0 << 0 << 0;
        QTest::newRow("arithmetic") << frameOnly(0xC9, 8, 5, 7, 3) << false << 0 << 0 << 0;
        // A height of zero in the frame means that a later marker supplies it.
        QTest::newRow("height given later") << frameOnly(0xC0, 8, 0, 7, 3) << false << 0 << 0 << 0;
        QTest::newRow("two components") << frameOnly(0xC0, 8, 5, 7, 2) << false << 0 << 0 << 0;
        // The explicit size keeps the bytes after the embedded zero.
        QTest::newRow("scan before any frame")
            << QByteArray("\xFF\xD8\xFF\xDA\x00\x02\xFF\xD9", 8) << false << 0 << 0 << 0;
        QTest::newRow("cut inside a segment")
            << jpegOf(QImage::Format_RGB32, false).left(30) << false << 0 << 0 << 0;
        QTest::newRow("a PNG") << QByteArray("\x89PNG\r\n\x1A\n", 8) << false << 0 << 0 << 0;
        QTest::newRow("nothing") << QByteArray() << false << 0 << 0 << 0;
    }
    void facts() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, embeddable);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, components);
        const std::optional<JpegFacts> facts = embeddableJpeg(bytes);
        QCOMPARE(facts.has_value(), embeddable);
        if (!facts)
            return;
        QCOMPARE(facts->width, width);
        QCOMPARE(facts->height, height);
        QCOMPARE(facts->components, components);
    }

    // A file's bytes come from anywhere: every cut and many damaged copies of a real file are read
    // within their bounds (the sanitizer build checks each access), and whatever is accepted says
    // a size and a colour model a PDF can take.
    void damagedFilesAreReadSafely() {
        const QByteArray jpeg = jpegOf(QImage::Format_RGB32, true);
        // The cuts below go up to 600 bytes, so a shorter file would make the longest ones no cuts
        // at all.
        QVERIFY(jpeg.size() > 600);
        // Rejection is always fine here; the size and component rules apply to accepted input.
        auto verifyFacts = [](QByteArrayView bytes) {
            const std::optional<JpegFacts> facts = embeddableJpeg(bytes);
            return !facts || (facts->width > 0 && facts->height > 0 &&
                              (facts->components == 1 || facts->components == 3));
        };
        for (qsizetype size = 0; size <= 600; ++size) {
            // The cut is a separate array, not a view into jpeg, so that reading past its end does
            // not land on the rest of the file.
            const QByteArray cut = jpeg.left(size);
            QVERIFY2(verifyFacts(cut), qPrintable(QString::number(size)));
        }
        // A fixed seed gives the same damaged files on each run, so a failure can be repeated.
        quint32 seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            // The low bits of such a generator repeat soonest, so they are dropped.
            return seed >> 8;
        };
        for (int i = 0; i < 3000; ++i) {
            QByteArray damaged = jpeg.left(qsizetype(next() % 600));
            // Up to four bytes are overwritten. The empty check also prevents a modulo by zero.
            for (int flips = 0; flips < 4 && !damaged.isEmpty(); ++flips)
                damaged[qsizetype(next() % damaged.size())] = char(next() & 0xFF);
            QVERIFY(verifyFacts(damaged));
        }
    }

    // Only the very image the loader decoded from a JPEG file carries the file: a copy does, a
    // changed one or another image does not.
    void onlyTheFilesOwnPicture() {
        const QByteArray jpeg = jpegOf(QImage::Format_RGB32, false);
        const QImage picture = loaded(QStringLiteral("own.jpg"), jpeg);
        QVERIFY(!picture.isNull());
        QCOMPARE(pictureJpegBytes(picture), jpeg);
        const QImage copy = picture;
        QCOMPARE(pictureJpegBytes(copy), jpeg);
        QImage changed = picture;
        // setPixel detaches the shared pixel data, so picture itself stays unchanged for the
        // checks below.
        changed.setPixel(0, 0, qRgb(1, 2, 3));
        QCOMPARE(pictureJpegBytes(changed), QByteArray());
        QCOMPARE(pictureJpegBytes(picture.convertToFormat(QImage::Format_ARGB32)), QByteArray());
        // Same bytes, but decoded without the loader, so there is no file to return.
        QCOMPARE(pictureJpegBytes(QImage::fromData(jpeg)), QByteArray());
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&buffer, "PNG"));
        QCOMPARE(pictureJpegBytes(loaded(QStringLiteral("own.png"), png)), QByteArray());
    }

    // Two JPEG pictures on two pages, one of them drawn twice: each file is in the PDF once,
    // byte for byte, and the cross-reference table still finds every object.
    void filesReplaceTheirStandIns() {
        const QByteArray first = jpegOf(QImage::Format_RGB32, false);
        const QByteArray second = jpegOf(QImage::Format_Grayscale8, true, {20, 10});
        const QImage a = loaded(QStringLiteral("a.jpg"), first);
        const QImage b = loaded(QStringLiteral("b.jpg"), second);
        const CardExport exported =
            exportPdf(Paper::A4, QStringLiteral("t"), [&](PageSurface& surface) {
                if (!surface.drawPicture(a, {100, 100, 2000, 1500}) ||
                    !surface.drawPicture(b, {100, 2000, 500, 500}) || !surface.newPage() ||
                    !surface.drawPicture(a, {300, 300, 1000, 1000}))
                    return PrintCardResult::Failed;
                return surface.endDocument() ? PrintCardResult::Printed : PrintCardResult::Failed;
            });
        QCOMPARE(exported.result, PrintCardResult::Printed);
        const QByteArray& pdf = exported.bytes;
        QCOMPARE(pdf.count(first), 1);
        QCOMPARE(pdf.count(second), 1);
        // One filter entry per file: neither picture is encoded again or stored twice.
        QCOMPARE(pdf.count("/Filter /DCTDecode"), 2);
        // The newline ends the number, so a width such as 10 would not match.
        QVERIFY(!pdf.contains("/Width 1\n"));
        const QStringList faults = crossReferenceFaults(pdf);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // A stand-in that cannot be found leaves the bytes as they were and says so.
    void aMissingStandInChangesNothing() {
        PdfJpegImages images;
        QVERIFY(
            !images.standInFor(loaded(QStringLiteral("c.jpg"), jpegOf(QImage::Format_RGB32, false)))
                 .isNull());
        QByteArray pdf("%PDF-1.4\nnot a PDF of Qt's\n");
        const QByteArray before = pdf;
        QVERIFY(!images.putInto(pdf));
        QCOMPARE(pdf, before);
        // The PDF is then made again with the pictures as pixels.
        PdfJpegImages pixelsOnly;
        pixelsOnly.drawNoStandIns();
        QVERIFY(
            pixelsOnly
                .standInFor(loaded(QStringLiteral("d.jpg"), jpegOf(QImage::Format_RGB32, false)))
                .isNull());
        QVERIFY(pixelsOnly.putInto(pdf));
        QCOMPARE(pdf, before);
    }
};

// The test class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestJpegEmbedding)
#include "tst_jpeg_embedding.moc"
