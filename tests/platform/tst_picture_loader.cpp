// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os_error.h"
#include "platform/picture_loader.h"

#include "test_support.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace plimo;
using namespace plimo::test;

namespace {

// Low byte first, as bitmap headers need on any host: 40 becomes 28 00.
void appendLe16(QByteArray& bytes, quint16 value) {
    bytes.append(char(value & 0xFF)).append(char(value >> 8));
}

// Takes the lowest byte first, four times: 2835, which is 0x0B13, becomes 13 0B 00 00.
void appendLe32(QByteArray& bytes, quint32 value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((value >> shift) & 0xFF));
}

// A Windows bitmap as the old paint programs wrote them, with a palette of blue-green-red
// entries; compression 1 is RLE8, 2 is RLE4.
QByteArray windowsBitmap(int width, int height, int bitCount, int compression,
                         const QList<QRgb>& palette, const QByteArray& pixels) {
    // The info header counts its own length in its first field: nine fields of 4 bytes and two of
    // 2 make 40. The order of the calls is the layout of the file, so none may move.
    QByteArray info;
    appendLe32(info, 40);
    appendLe32(info, quint32(width));
    // A positive height means that the rows are stored bottom-up.
    appendLe32(info, quint32(height));
    appendLe16(info, 1);
    appendLe16(info, quint16(bitCount));
    appendLe32(info, quint32(compression));
    appendLe32(info, quint32(pixels.size()));
    appendLe32(info, 2835);
    appendLe32(info, 2835);
    // The number of entries really present. A reader that assumed the full 16 or 256 colours of
    // the depth would look for the pixels in the wrong place.
    appendLe32(info, quint32(palette.size()));
    appendLe32(info, 0);
    for (const QRgb entry : palette)
        info.append(char(qBlue(entry)))
            .append(char(qGreen(entry)))
            .append(char(qRed(entry)))
            .append('\0');

    QByteArray file("BM");
    appendLe32(file, quint32(14 + info.size() + pixels.size()));
    appendLe32(file, 0);
    // Where the pixels start: 14 bytes of file header, then the info header with its palette. With
    // the three colours of kPalette that is 14 + 40 + 12 = 66.
    appendLe32(file, quint32(14 + info.size()));
    return file + info + pixels;
}

// The digits in the pixel data of loadsWindowsBitmaps_data() are indexes into this list: 0 black,
// 1 red, 2 green.
const QList<QRgb> kPalette{qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0)};

// Writes into memory through Qt's own writer for the named format, so a test can check, cut or
// misname the bytes before they reach the disk.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Three colours placed so that an image read upside down or mirrored shows. Qt writes an indexed
// picture of up to 16 colours as a 4-bit bitmap, a larger one as 8-bit.
QImage twoColourPicture(QImage::Format format, int paletteSize = 3) {
    // The top row becomes blue, red, red, green and the other two blue, red, red, red, so turning
    // the picture over or mirroring it moves a colour.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < image.height(); ++y)
        image.setPixel(0, y, qRgb(0, 0, 255));
    image.setPixel(3, 0, qRgb(0, 255, 0));
    if (format == QImage::Format_Indexed8) {
        QList<QRgb> palette{qRgb(0, 0, 255), qRgb(255, 0, 0), qRgb(0, 255, 0)};
        // The fillers are near-black greys, (3, 3, 3) and up, which match none of the three
        // colours in use. They only raise the count: 40 entries are too many for a 4-bit bitmap.
        while (palette.size() < paletteSize)
            palette << qRgb(palette.size(), palette.size(), palette.size());
        return image.convertToFormat(format, palette);
    }
    // With Format_Mono the colours are reduced to two here, so a test has to compare with this
    // result and not with the coloured picture.
    return image.convertToFormat(format);
}

// Two pictures of different colours give bitmaps of the same length, which
// decodesAgainOnlyWhenTheFileChanges() relies on.
QImage solidPicture(QColor color) {
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The depth stands 14 bytes into the info header, after three 4-byte fields and one 2-byte field,
// and the file header takes 14 more. There is no length check, so the caller must pass at least 30
// bytes.
quint16 bitCountOf(const QByteArray& bmp) {
    return qFromLittleEndian<quint16>(bmp.constData() + 28);
}

} // namespace

// Runs loadPicture() against real files: pictures that must load, files that must be refused with
// an exact message, the search for the default picture, and the reuse of a picture already
// decoded. The files to be refused are made once in initTestCase(); the other tests write their
// own under names of their own, because the loader remembers pictures between calls. Several tests
// change the working directory, which belongs to the whole process.
class TestPictureLoader : public QObject {
    Q_OBJECT

private:
    ScratchWorkingDirectory scratch_;

    QString path(const QString& name) const { return scratch_.filePath(name); }

    // The files that refuses() meets, made once.
    void prepareRefusedFiles() {
        // A symbolic link with a harmless name, so judging the link instead of its target would
        // miss the device.
        QVERIFY(QFile::link("/dev/zero", path("zero-link.bmp")));
        // Nothing writes to this pipe, so a plain blocking open for reading would wait forever.
        QCOMPARE(::mkfifo(QFile::encodeName(path("pipe.bmp")).constData(), 0600), 0);
        // Growing an empty file by resize() gives it a length without writing the data. One file
        // is a single byte over the limit, the other exactly at it, so the pair pins down the
        // comparison in the loader.
        for (const auto& [name, size] : {std::pair{"huge.bmp", kMaxPictureBytes + 1},
                                         std::pair{"limit.bmp", kMaxPictureBytes}}) {
            QFile sparse(path(name));
            QVERIFY(sparse.open(QIODevice::WriteOnly));
            QVERIFY(sparse.resize(size));
        }
        QVERIFY(writeBytes(path("empty.bmp"), {}));
        QVERIFY(writeBytes(path("garbage.bmp"), QByteArray(5000, '\x5a')));
        const QByteArray bmp = encoded(twoColourPicture(QImage::Format_RGB32), "BMP");
        // Ends 26 bytes into the 40-byte info header, so not even the header is whole.
        QVERIFY(writeBytes(path("truncated.bmp"), bmp.left(40)));
        const QByteArray png = encoded(twoColourPicture(QImage::Format_RGB32), "PNG");
        // Half the file still holds the PNG signature: the format can be recognised, but the
        // picture cannot be completed.
        QVERIFY(writeBytes(path("truncated.png"), png.left(png.size() / 2)));
        // 54 bytes of headers that claim 50000 × 50000 pixels, 7.5 GB at 3 bytes each. The size of
        // the file gives no hint of the memory a decoder would ask for.
        QVERIFY(writeBytes(path("bomb.bmp"), windowsBitmap(50000, 50000, 24, 0, {}, {})));
        // An SVG's reader opens whatever its <image> names; here the pipe, which has no writer.
        QVERIFY(writeBytes(path("pipe-image.svg"),
                           "<svg xmlns='http://www.w3.org/2000/svg' "
                           "xmlns:xlink='http://www.w3.org/1999/xlink' width='40' height='40'>"
                           "<image x='0' y='0' width='40' height='40' xlink:href='" +
                               QFile::encodeName(path("pipe.bmp")) + "'/></svg>"));
        // Text of an SVG under a bitmap's name. It opens with an XML declaration, so looking for
        // the svg tag in the very first bytes would miss it.
        QVERIFY(writeBytes(path("plain.bmp"),
                           "<?xml version='1.0'?>\n<svg xmlns='http://www.w3.org/2000/svg' "
                           "width='4' height='4'><rect width='4' height='4' fill='red'/></svg>"));
    }

private slots:
    void initTestCase() {
        QVERIFY(scratch_.isValid());
        // A check that fails in the helper returns only from the helper, but it marks
        // initTestCase() as failed, and Qt Test then runs none of the tests.
        prepareRefusedFiles();
    }
    // Runs after each test function and each data row, so that a changed working directory does
    // not reach the next one.
    void cleanup() { scratch_.leave(); }

    // The palette size matters only for the indexed format, and the bit count is checked only for
    // bitmaps; the zeros elsewhere are not used as values.
    void loadsQtWrittenPictures_data() {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<QByteArray>("fileFormat");
        QTest::addColumn<int>("paletteSize");
        QTest::addColumn<int>("bitCount");

        const QByteArray bmp("BMP");
        QTest::newRow("BMP 24-bit") << QImage::Format_RGB32 << bmp << 0 << 24;
        QTest::newRow("BMP 8-bit") << QImage::Format_Indexed8 << bmp << 40 << 8;
        QTest::newRow("BMP 4-bit") << QImage::Format_Indexed8 << bmp << 3 << 4;
        QTest::newRow("BMP 1-bit") << QImage::Format_Mono << bmp << 0 << 1;
        QTest::newRow("PNG") << QImage::Format_RGB32 << QByteArray("PNG") << 0 << 0;
    }
    void loadsQtWrittenPictures() {
        QFETCH(QImage::Format, format);
        QFETCH(QByteArray, fileFormat);
        QFETCH(int, paletteSize);
        QFETCH(int, bitCount);

        const QImage original = twoColourPicture(format, paletteSize);
        QByteArray bytes = encoded(original, fileFormat);
        // Makes sure that Qt's writer chose the depth the row is named for. Otherwise a row could
        // pass without testing that depth at all.
        if (fileFormat == "BMP")
            QCOMPARE(bitCountOf(bytes), bitCount);
        // The ending names no picture format, so the loader has to go by content. The row's name
        // in the file name keeps rows from meeting each other's pictures.
        const QString file = path(QStringLiteral("%1.pic").arg(QTest::currentDataTag()));
        QVERIFY(writeBytes(file, bytes));

        const PictureLoad load = loadPicture(file);
        QVERIFY2(load.loaded(), qPrintable(load.reason));
        QVERIFY(load.reason.isEmpty());
        QCOMPARE(load.image.size(), QSize(4, 3));
        // QImage's comparison also looks at the pixel format, and the loader may return another
        // one than was written, so both sides are brought to RGB32 first.
        QCOMPARE(load.image.convertToFormat(QImage::Format_RGB32),
                 original.convertToFormat(QImage::Format_RGB32));
    }

    // The pixel rows of these run bottom-up; top row first in the comments.
    void loadsWindowsBitmaps_data() {
        QTest::addColumn<QByteArray>("bmp");
        QTest::addColumn<QList<QRgb>>("topRow");
        QTest::addColumn<QList<QRgb>>("bottomRow");

        const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), black = qRgb(0, 0, 0);
        // 4-bit rows are padded to 4 bytes: top 0 1 2 0, bottom 2 2 1 1.
        QTest::newRow("4-bit") << windowsBitmap(4, 2, 4, 0, kPalette,
                                                QByteArray::fromHex("22110000"
                                                                    "01200000"))
                               << QList<QRgb>{black, red, green, black}
                               << QList<QRgb>{green, green, red, red};
        // RLE8: bottom "4 × 1", end of line; top "2 × 2, 2 × 1", end of bitmap.
        QTest::newRow("RLE8") << windowsBitmap(4, 2, 8, 1, kPalette,
                                               QByteArray::fromHex("04010000"
                                                                   "02020201"
                                                                   "0001"))
                              << QList<QRgb>{green, green, red, red}
                              << QList<QRgb>{red, red, red, red};
        // RLE4: bottom "4 of 1 2 alternating", end of line; top "4 × 2", end of bitmap.
        QTest::newRow("RLE4") << windowsBitmap(4, 2, 4, 2, kPalette,
                                               QByteArray::fromHex("04120000"
                                                                   "0422"
                                                                   "0001"))
                              << QList<QRgb>{green, green, green, green}
                              << QList<QRgb>{red, green, red, green};
    }
    void loadsWindowsBitmaps() {
        QFETCH(QByteArray, bmp);
        // Four colours each, with the palette already applied, in the order seen on screen from
        // left to right.
        QFETCH(QList<QRgb>, topRow);
        QFETCH(QList<QRgb>, bottomRow);

        const QString file = path(QStringLiteral("%1.bmp").arg(QTest::currentDataTag()));
        QVERIFY(writeBytes(file, bmp));
        const PictureLoad load = loadPicture(file);
        QVERIFY2(load.loaded(), qPrintable(load.reason));
        QCOMPARE(load.image.size(), QSize(4, 2));
        // Row 0 of a QImage is the top one, although the file stores it last. Rows left in file
        // order would fail here in every case of the table.
        for (int x = 0; x < 4; ++x) {
            QCOMPARE(load.image.pixel(x, 0), topRow[x]);
            QCOMPARE(load.image.pixel(x, 1), bottomRow[x]);
        }
    }

    void formatComesFromContent() {
        const QString file = path("really-a-png.bmp");
        QVERIFY(writeBytes(file, encoded(solidPicture(Qt::green), "PNG")));
        const PictureLoad load = loadPicture(file);
        QVERIFY2(load.loaded(), qPrintable(load.reason));
        QCOMPARE(load.image.pixel(1, 1), qRgb(0, 255, 0));
    }

    // The counterpart of the "link to device" row: a link as such is no reason to refuse, only
    // what it leads to.
    void followsSymbolicLinkToPicture() {
        const QString target = path("target.bmp");
        QVERIFY(writeBytes(target, encoded(solidPicture(Qt::red), "BMP")));
        const QString link = path("link.bmp");
        QVERIFY(QFile::link(target, link));
        const PictureLoad load = loadPicture(link);
        QVERIFY2(load.loaded(), qPrintable(load.reason));
        QCOMPARE(load.image.pixel(0, 0), qRgb(255, 0, 0));
    }

    // No name is a state of its own, neither loaded nor failed, and so it carries neither a
    // picture nor a reason.
    void emptyNameIsEmpty() {
        const PictureLoad load = loadPicture(QString());
        QCOMPARE(load.status, PictureLoad::Status::Empty);
        QVERIFY(load.image.isNull());
        QVERIFY(load.reason.isEmpty());
    }

    // The reasons are compared as whole strings, so a message reworded in the loader has to be
    // changed here as well.
    void refuses_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");

        const QString notAPicture = QStringLiteral("画像ファイルとして読み込めません");
        const QString tooBig = QStringLiteral("ファイルが大きすぎます（64 MiB まで）");

        QTest::newRow("missing") << path("missing.bmp") << describeOsError(ENOENT);
        QTest::newRow("missing folder") << path("nowhere/x.bmp") << describeOsError(ENOENT);
        // garbage.bmp is an ordinary file used as if it were a folder, which the system reports
        // differently from a missing one.
        QTest::newRow("below a file") << path("garbage.bmp/x.bmp") << describeOsError(ENOTDIR);
        QTest::newRow("folder") << scratch_.path() << describeOsError(EISDIR);
        QTest::newRow("device") << "/dev/zero"
                                << QStringLiteral("デバイスは画像として読み込めません");
        QTest::newRow("link to device")
            << path("zero-link.bmp") << QStringLiteral("デバイスは画像として読み込めません");
        QTest::newRow("pipe") << path("pipe.bmp")
                              << QStringLiteral("パイプやソケットは画像として読み込めません");
        QTest::newRow("sparse, over the limit") << path("huge.bmp") << tooBig;
        // Gets past the size check and fails only because its zero bytes are no picture, which
        // shows that the limit itself is still allowed.
        QTest::newRow("sparse, at the limit") << path("limit.bmp") << notAPicture;
        QTest::newRow("empty file") << path("empty.bmp") << notAPicture;
        QTest::newRow("garbage") << path("garbage.bmp") << notAPicture;
        QTest::newRow("truncated BMP") << path("truncated.bmp") << notAPicture;
        QTest::newRow("truncated PNG") << path("truncated.png") << notAPicture;
        QTest::newRow("header claims 50000 × 50000") << path("bomb.bmp") << notAPicture;
        const QString vector = QStringLiteral(
            "ベクター画像（SVG）は挿絵にできません。ビットマップ画像を選んでください");
        QTest::newRow("SVG whose image is a pipe") << path("pipe-image.svg") << vector;
        QTest::newRow("SVG named as a bitmap") << path("plain.bmp") << vector;
        // A C string ends at the NUL, so a name passed on unchecked would open garbage.bmp, which
        // exists, and give the message for a bad picture instead.
        QTest::newRow("NUL in the name")
            << path("garbage.bmp") + QChar(0) + "x"
            << QStringLiteral("ファイル名に使えない文字が含まれています");
    }
    void refuses() {
        QFETCH(QString, file);
        QFETCH(QString, reason);

        // A loader that waits on the pipe would never come back; then a writer comes and goes,
        // as often as the loader opens the pipe again, so the test reports the fault instead of
        // hanging.
        auto load = std::async(std::launch::async, [file] { return loadPicture(file); });
        if (load.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            // The future from std::async waits in its destructor until the task ends, so leaving
            // the test with the loader still stuck would hang it. Up to 600 rounds of 100 ms,
            // about a minute, try to free it first.
            for (int rescue = 0; rescue < 600; ++rescue) {
                // With O_NONBLOCK, opening for writing fails at once while nobody reads the pipe.
                // If the loader waits there, the open succeeds and releases it, and the close then
                // gives it the end of the data.
                const int writer =
                    ::open(QFile::encodeName(path("pipe.bmp")).constData(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0)
                    ::close(writer);
                if (load.wait_for(std::chrono::milliseconds(100)) == std::future_status::ready)
                    break;
            }
            QFAIL("loading did not return");
        }
        const PictureLoad result = load.get();
        QCOMPARE(result.status, PictureLoad::Status::Failed);
        QVERIFY(result.image.isNull());
        QCOMPARE(result.reason, reason);
    }

    // The refusals of SVG pictures above mean something only where Qt can read SVG, as it can on
    // most desktops; the setup installs its plugin.
    void svgPluginIsThere() {
        QVERIFY2(QImageReader::supportedImageFormats().contains("svg"),
                 "Qt's SVG image plugin (libqt6svg6) is not installed");
        // Being listed is only a name; this also has the format recognised from content, with no
        // file name to help.
        QBuffer svg;
        svg.setData("<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>");
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QCOMPARE(QImageReader::imageFormat(&svg), QByteArray("svg"));
    }

    // Both files have the same relative name and the same size, so a picture remembered under the
    // bare name would come back red the second time.
    void relativeNameFollowsWorkingDirectory() {
        const QString first = path("first"), second = path("second");
        QVERIFY(QDir().mkpath(first) && QDir().mkpath(second));
        QVERIFY(writeBytes(first + "/card.bmp", encoded(solidPicture(Qt::red), "BMP")));
        QVERIFY(writeBytes(second + "/card.bmp", encoded(solidPicture(Qt::blue), "BMP")));

        QVERIFY(QDir::setCurrent(first));
        QCOMPARE(loadPicture("card.bmp").image.pixel(0, 0), qRgb(255, 0, 0));
        QVERIFY(QDir::setCurrent(second));
        QCOMPARE(loadPicture("card.bmp").image.pixel(0, 0), qRgb(0, 0, 255));
    }

    void dataDirectoryOfBuildTree() {
        // The macro comes from the build as a string literal, and the comparison is exact, so the
        // two spellings of the path must agree.
        QCOMPARE(dataDirectory(), QStringLiteral(PLIMO_SOURCE_DATA_DIR));
        QVERIFY(QFileInfo(dataDirectory() + "/default.bmp").isFile());
    }

    void defaultPictureFromDataFolder() {
        // An empty folder as working directory, so that the name cannot be found there and the
        // loader has to turn to the data folder.
        QTemporaryDir empty;
        QVERIFY(QDir::setCurrent(empty.path()));
        const QImage shipped(dataDirectory() + "/default.bmp");
        QVERIFY(!shipped.isNull());

        const PictureLoad load = loadPicture(kDefaultPictureName);
        QVERIFY2(load.loaded(), qPrintable(load.reason));
        QCOMPARE(load.image, shipped);
    }

    // Each of these comes close to the default name but is not equal to it, so it must fail as an
    // ordinary missing file.
    void defaultPictureFallbackOnlyForTheExactName_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("with folder") << "./default.bmp";
        QTest::newRow("other case") << "DEFAULT.BMP";
        QTest::newRow("sub folder") << "pictures/default.bmp";
    }
    void defaultPictureFallbackOnlyForTheExactName() {
        QFETCH(QString, name);
        QTemporaryDir empty;
        QVERIFY(QDir::setCurrent(empty.path()));
        const PictureLoad load = loadPicture(name);
        QCOMPARE(load.status, PictureLoad::Status::Failed);
        QCOMPARE(load.reason, describeOsError(ENOENT));
    }

    // The picture is green and 2 × 2, so size and colour show that the file in the working
    // directory was taken.
    void defaultPictureInWorkingDirectoryComesFirst() {
        QTemporaryDir own;
        QVERIFY(QDir::setCurrent(own.path()));
        QVERIFY(writeBytes(own.filePath("default.bmp"), encoded(solidPicture(Qt::green), "BMP")));
        const PictureLoad load = loadPicture(kDefaultPictureName);
        QVERIFY2(load.loaded(), qPrintable(load.reason));
        QCOMPARE(load.image.size(), QSize(2, 2));
        QCOMPARE(load.image.pixel(0, 0), qRgb(0, 255, 0));
    }

    // A second load of an unchanged file hands back the picture decoded the first time; any of
    // size, modification time or inode changing makes it read the file again. The times are put
    // back where a row changes something else, so only that one thing tells the versions apart.
    void decodesAgainOnlyWhenTheFileChanges_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("decodedAgain");
        QTest::newRow("unchanged") << "none" << false;
        QTest::newRow("same bytes, new time") << "touch" << true;
        QTest::newRow("same size, same time, rewritten in place") << "rewrite" << false;
        QTest::newRow("same size, same time, new inode") << "replace" << true;
        QTest::newRow("other size, same time") << "grow" << true;
    }
    void decodesAgainOnlyWhenTheFileChanges() {
        QFETCH(QString, change);
        QFETCH(bool, decodedAgain);
        const QString file = path(QStringLiteral("cached-%1.bmp").arg(change));
        const QByteArray red = encoded(solidPicture(Qt::red), "BMP");
        const QByteArray blue = encoded(solidPicture(Qt::blue), "BMP");
        // The "rewrite" and "replace" rows need this: with different lengths, the size alone would
        // give the change away.
        QCOMPARE(red.size(), blue.size());
        QVERIFY(writeBytes(file, red));
        const QByteArray name = QFile::encodeName(file);
        struct stat before {};
        // Taken before the first load and before any change, so the times put back later are those
        // the loader met.
        QCOMPARE(::stat(name.constData(), &before), 0);

        const PictureLoad first = loadPicture(file);
        QVERIFY2(first.loaded(), qPrintable(first.reason));

        const timespec sameTimes[2] = {before.st_atim, before.st_mtim};
        if (change == "touch") {
            // One nanosecond later is enough to count as a new version. The remainder turns
            // 999999999 into 0, which keeps the field in its valid range and still differs from
            // before.
            const timespec later[2] = {
                before.st_atim, {before.st_mtim.tv_sec, (before.st_mtim.tv_nsec + 1) % 1000000000}};
            QCOMPARE(::utimensat(AT_FDCWD, name.constData(), later, 0), 0);
        } else if (change == "rewrite") {
            // Writing the file also moves its change time, which cannot be set back. As this row
            // expects no new decoding, the loader must not compare that time.
            QVERIFY(writeBytes(file, blue));
            QCOMPARE(::utimensat(AT_FDCWD, name.constData(), sameTimes, 0), 0);
        } else if (change == "replace") {
            // Both files exist at the same moment, so their inodes must differ. Deleting the old
            // file first could let the new one get the same number.
            const QString other = file + ".new";
            QVERIFY(writeBytes(other, blue));
            QVERIFY(::rename(QFile::encodeName(other).constData(), name.constData()) == 0);
            QCOMPARE(::utimensat(AT_FDCWD, name.constData(), sameTimes, 0), 0);
        } else if (change == "grow") {
            // 4 × 3 pixels take 36 bytes of rows where 2 × 2 take 16, so only the length tells
            // this version from the first.
            QVERIFY(writeBytes(file, encoded(twoColourPicture(QImage::Format_RGB32), "BMP")));
            QCOMPARE(::utimensat(AT_FDCWD, name.constData(), sameTimes, 0), 0);
        }

        const PictureLoad second = loadPicture(file);
        QVERIFY2(second.loaded(), qPrintable(second.reason));
        // Copies of a QImage share their cache key, while a freshly decoded one gets a new key.
        // Comparing pixels could not tell for "touch", where both decodings look the same.
        QCOMPARE(second.image.cacheKey() != first.image.cacheKey(), decodedAgain);
        if (change == "replace")
            QCOMPARE(second.image.pixel(0, 0), qRgb(0, 0, 255));
        // Rewritten in place with the size and the time put back: the version on disk looks
        // the same, so what the user saw before stays on the card.
        if (change == "rewrite")
            QCOMPARE(second.image.pixel(0, 0), qRgb(255, 0, 0));
    }

    void decodedPictureThatWentAwayFails() {
        const QString file = path("gone.bmp");
        QVERIFY(writeBytes(file, encoded(solidPicture(Qt::green), "BMP")));
        // The first load matters: it gives the loader a decoded picture that it must not hand out
        // once the file is gone.
        QVERIFY(loadPicture(file).loaded());
        QVERIFY(QFile::remove(file));
        const PictureLoad load = loadPicture(file);
        QCOMPARE(load.status, PictureLoad::Status::Failed);
        QCOMPARE(load.reason, describeOsError(ENOENT));
        QVERIFY(load.image.isNull());
    }

    // Only a missing file is replaced by the shipped one; one that is there but unusable fails.
    void unusableDefaultPictureIsNotReplaced() {
        QTemporaryDir own;
        QVERIFY(QDir::setCurrent(own.path()));
        // A folder under the default name is there but cannot be read as a file, so the error must
        // be the folder's own and not a silent switch to the shipped picture.
        QVERIFY(QDir(own.path()).mkdir("default.bmp"));
        const PictureLoad load = loadPicture(kDefaultPictureName);
        QCOMPARE(load.status, PictureLoad::Status::Failed);
        QCOMPARE(load.reason, describeOsError(EISDIR));
    }
};

QTEST_MAIN(TestPictureLoader)
#include "tst_picture_loader.moc"
