// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/toolbar_icons.h"

#include <QImage>
#include <QPixmap>
#include <QTest>

using plimo::applicationIcon;
using plimo::toolbarIcon;

namespace {

// ARGB32 gives both helpers below an alpha channel to read, and gives compared images one common
// format, since QImages of different formats are never equal.
QImage imageOf(const QIcon& icon, int pixels, qreal devicePixelRatio = 1.0) {
    return icon.pixmap(QSize(pixels, pixels), devicePixelRatio)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// Expects a square image: the last index comes from the width and is used for rows too, so callers
// check the size first.
bool cornersAreClear(const QImage& image) {
    const int last = image.width() - 1;
    for (QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)}) {
        if (qAlpha(image.pixel(corner)) != 0)
            return false;
    }
    return true;
}

// Counts only alpha 255, so half-transparent edge pixels from smoothing don't help a drawing reach
// its threshold.
int opaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
    }
    return count;
}

} // namespace

class TestToolbarIcons : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the method of the same name once for each row added here, so a failure names
    // its picture.
    void eachPictureIsDrawnAtEverySize_data() {
        QTest::addColumn<int>("picture");
        for (int picture = 1; picture <= 11; ++picture)
            QTest::addRow("picture %d", picture) << picture;
    }

    void eachPictureIsDrawnAtEverySize() {
        QFETCH(int, picture);
        const QIcon icon = toolbarIcon(picture);
        QVERIFY(!icon.isNull());
        for (int pixels : {24, 32, 48, 64, 96}) {
            // The size check further down can't replace this one: QIcon scales a larger drawing
            // down on request, so a missing 24 px drawing would still give a 24 px image.
            QVERIFY2(icon.availableSizes().contains(QSize(pixels, pixels)),
                     qPrintable(QStringLiteral("no %1 px drawing").arg(pixels)));
            const QImage image = imageOf(icon, pixels);
            QCOMPARE(image.size(), QSize(pixels, pixels));
            QVERIFY(cornersAreClear(image));
            // A picture, not a speck: a fair part of the square carries solid colour.
            QVERIFY(opaquePixels(image) > pixels * pixels / 5);
        }
    }

    // A copied line in the picture table would give two buttons the same face.
    void picturesDiffer() {
        QList<QImage> images;
        for (int picture = 1; picture <= 11; ++picture)
            images << imageOf(toolbarIcon(picture), 32);
        // Compares each pair once, 55 pairs for 11 pictures; the list counts from 0 and pictures
        // from 1, hence the + 1 in the message.
        for (int first = 0; first < images.size(); ++first) {
            for (int second = first + 1; second < images.size(); ++second) {
                QVERIFY2(images[first] != images[second],
                         qPrintable(QStringLiteral("pictures %1 and %2 are the same")
                                        .arg(first + 1)
                                        .arg(second + 1)));
            }
        }
    }

    // Zero and 12 are the nearest numbers on either side of the valid range 1 to 11.
    void numbersOutsideTheToolbarGiveNoPicture_data() {
        QTest::addColumn<int>("picture");
        QTest::newRow("zero") << 0;
        QTest::newRow("the separator's position") << 12;
        QTest::newRow("negative") << -1;
    }

    void numbersOutsideTheToolbarGiveNoPicture() {
        QFETCH(int, picture);
        QVERIFY(toolbarIcon(picture).isNull());
    }

    // On a 2x screen the button shows the drawing made for its device pixels, not an enlarged
    // small one.
    void highDensityScreensGetTheirOwnDrawing() {
        const QIcon icon = toolbarIcon(2);
        const QPixmap pixmap = icon.pixmap(QSize(24, 24), 2.0);
        // The size asked for is in logical pixels: 24 at a ratio of 2.0 makes 48 device pixels.
        QCOMPARE(pixmap.size(), QSize(48, 48));
        QCOMPARE(pixmap.devicePixelRatio(), 2.0);
        QImage drawn = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        // QCOMPARE also compares the ratios of two images, so the 2.0 is reset; the pixels stay as
        // they are.
        drawn.setDevicePixelRatio(1.0);
        QCOMPARE(drawn, imageOf(icon, 48));
    }

    void applicationIconCoversSmallAndLargeSizes() {
        const QIcon icon = applicationIcon();
        for (int pixels : {16, 32, 48, 256}) {
            QVERIFY(icon.availableSizes().contains(QSize(pixels, pixels)));
            const QImage image = imageOf(icon, pixels);
            QCOMPARE(image.size(), QSize(pixels, pixels));
            QVERIFY(cornersAreClear(image));
            // Integer division: at 16 px, 256 / 3 is 85, so at least 86 pixels must be solid.
            QVERIFY(opaquePixels(image) > pixels * pixels / 3);
        }
        for (int picture = 1; picture <= 11; ++picture)
            QVERIFY(imageOf(icon, 32) != imageOf(toolbarIcon(picture), 32));
    }
};

// The main made here creates the application object that QPixmap needs before any test runs.
QTEST_MAIN(TestToolbarIcons)
#include "tst_toolbar_icons.moc"
