#include "print/png_encoder.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTest>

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
