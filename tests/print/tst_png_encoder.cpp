// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/png_encoder.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTest>

#include <algorithm>
#include <cstring>

using namespace plimo;

namespace {

// Every channel of every pixel differs from its neighbours', so a swapped channel, a shifted row
// or a lost column shows.
QImage patterned(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37 + y) % 256, (y * 53 + 7) % 256, (x * y + 201) % 256));
    return image;
}

QImage decoded(const QByteArray& bytes, QByteArray* format = nullptr) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    if (format)
        *format = reader.format();
    return reader.read();
}

} // namespace

// The export's PNG writer: what it writes reads back as the page it was given.
class TestPngEncoder : public QObject {
    Q_OBJECT

private slots:
    void readsBackAsThePage_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("dotsPerMeter");
        QTest::newRow("one pixel") << QSize(1, 1) << 2835;
        QTest::newRow("odd width") << QSize(333, 7) << 11811;
        QTest::newRow("tall") << QSize(3, 500) << 5906;
    }
    void readsBackAsThePage() {
        QFETCH(QSize, size);
        QFETCH(int, dotsPerMeter);
        QImage page = patterned(size);
        page.setDotsPerMeterX(dotsPerMeter);
        page.setDotsPerMeterY(dotsPerMeter + 1);

        const QByteArray bytes = encodeOpaquePng(page);
        QByteArray format;
        const QImage back = decoded(bytes, &format);
        QCOMPARE(format, QByteArray("png"));
        QCOMPARE(back.size(), size);
        QCOMPARE(back.convertToFormat(QImage::Format_RGB32), page);
        QCOMPARE(back.dotsPerMeterX(), dotsPerMeter);
        QCOMPARE(back.dotsPerMeterY(), dotsPerMeter + 1);
        QVERIFY(!back.hasAlphaChannel());
    }

    // Rows handed over a band at a time, from bands taller than what is taken of them, make the
    // same image as the page handed over whole.
    void rowsInBandsReadBackAsThePage_data() {
        QTest::addColumn<int>("bandRows");
        QTest::newRow("one row a band") << 1;
        QTest::newRow("7 rows, the last band short") << 7;
        QTest::newRow("the whole page in one band") << 40;
    }
    void rowsInBandsReadBackAsThePage() {
        QFETCH(int, bandRows);
        const QImage page = patterned({29, 40});
        PngRowEncoder encoder;
        QVERIFY(encoder.begin(page.size(), 3780, 3780));
        for (int top = 0; top < page.height(); top += bandRows) {
            const int rows = std::min(bandRows, page.height() - top);
            // The band's own rows sit between two rows that are not the page's.
            QImage band(page.width(), rows + 2, QImage::Format_RGB32);
            band.fill(Qt::black);
            for (int y = 0; y < rows; ++y)
                std::memcpy(band.scanLine(y + 1), page.constScanLine(top + y),
                            size_t(page.bytesPerLine()));
            QVERIFY(encoder.writeRows(band, 1, rows));
        }
        const QImage back = decoded(encoder.finish());
        QCOMPARE(back.convertToFormat(QImage::Format_RGB32), page);
        QCOMPARE(back.dotsPerMeterX(), 3780);
        QVERIFY(!encoder.failed());
    }

    // A step out of order, or rows that do not fit, fail the whole file: nothing comes of it,
    // even once the rest is right, and it is no shortage of memory.
    void stepsThatDoNotFitFailTheFile_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("rows before the start") << "early rows";
        QTest::newRow("started twice") << "twice";
        QTest::newRow("a band of another width") << "width";
        QTest::newRow("a band of another format") << "format";
        QTest::newRow("more rows than the band has") << "band rows";
        QTest::newRow("rows below the image") << "beyond";
        QTest::newRow("finished before the last row") << "short";
        QTest::newRow("wider than PNG readers take") << "huge";
    }
    void stepsThatDoNotFitFailTheFile() {
        QFETCH(QString, step);
        const QImage page = patterned({12, 10});
        PngRowEncoder encoder;
        if (step == QLatin1String("early rows"))
            QVERIFY(!encoder.writeRows(page, 0, 1));
        if (step == QLatin1String("huge")) {
            // libpng refuses images wider than a million dots.
            QVERIFY(!encoder.begin({2'000'000, 1}, 2835, 2835));
            QVERIFY(encoder.failed());
            QVERIFY(!encoder.outOfMemory());
            return;
        }
        const bool begun = encoder.begin(page.size(), 2835, 2835);
        QCOMPARE(begun, step != QLatin1String("early rows"));
        if (step == QLatin1String("twice"))
            QVERIFY(!encoder.begin(page.size(), 2835, 2835));
        if (step == QLatin1String("width"))
            QVERIFY(!encoder.writeRows(patterned({13, 10}), 0, 10));
        if (step == QLatin1String("format"))
            QVERIFY(!encoder.writeRows(page.convertToFormat(QImage::Format_ARGB32), 0, 10));
        if (step == QLatin1String("band rows"))
            QVERIFY(!encoder.writeRows(page, 4, 7));
        if (step == QLatin1String("beyond")) {
            QVERIFY(encoder.writeRows(page, 0, 10));
            QVERIFY(!encoder.writeRows(page, 0, 1));
        }
        if (step == QLatin1String("short")) {
            QVERIFY(encoder.writeRows(page, 0, 9));
            QVERIFY(encoder.finish().isEmpty());
        }
        QVERIFY(encoder.failed());
        QVERIFY(!encoder.writeRows(page, 0, 10));
        QVERIFY(encoder.finish().isEmpty());
        QVERIFY(!encoder.outOfMemory());
    }

    // Only an opaque page is written; anything else gives nothing, which the export reports.
    void refusesWhatIsNoOpaquePage_data() {
        QTest::addColumn<QImage>("image");
        QTest::newRow("null") << QImage();
        QTest::newRow("with alpha") << patterned({4, 4}).convertToFormat(QImage::Format_ARGB32);
        QTest::newRow("grey") << patterned({4, 4}).convertToFormat(QImage::Format_Grayscale8);
    }
    void refusesWhatIsNoOpaquePage() {
        QFETCH(QImage, image);
        QVERIFY(encodeOpaquePng(image).isEmpty());
    }
};

QTEST_MAIN(TestPngEncoder)
#include "tst_png_encoder.moc"
