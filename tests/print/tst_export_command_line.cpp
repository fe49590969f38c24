// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_samples.h"
#include "document/label_file.h"
#include "layout/card_geometry.h"
#include "program_run.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include <sys/resource.h>

using namespace plimo;
using namespace plimo::test;

namespace {

constexpr double kMmPerInch = 25.4;

int dots(double mm, int dpi) {
    return int(std::lround(mm * dpi / kMmPerInch));
}

bool inked(QRgb pixel) {
    return qGray(pixel) < 160;
}

// Ink on the line at (xMm, yMm), a dot either side across it.
bool inkNear(const QImage& page, double xMm, double yMm, int dpi) {
    const int x = dots(xMm, dpi);
    const int y = dots(yMm, dpi);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (inked(page.pixel(x + dx, y + dy)))
                return true;
        }
    }
    return false;
}

// The share of points along the segment, a millimetre apart and clear of its ends, that have ink.
double inkAlong(const QImage& page, const SegmentMm& segment, int dpi) {
    const double lengthMm =
        std::hypot(segment.to.xMm - segment.from.xMm, segment.to.yMm - segment.from.yMm);
    int points = 0;
    int inkedPoints = 0;
    for (double t = 1; t <= lengthMm - 1; t += 1) {
        const double f = t / lengthMm;
        const double x = segment.from.xMm + (segment.to.xMm - segment.from.xMm) * f;
        const double y = segment.from.yMm + (segment.to.yMm - segment.from.yMm) * f;
        ++points;
        inkedPoints += inkNear(page, x, y, dpi) ? 1 : 0;
    }
    return points ? double(inkedPoints) / points : 0;
}

// One row for each case kind, in a column kind.
void addKindRows() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("Normal") << case_kind::kNormal;
    QTest::newRow("Slim1") << case_kind::kSlim1;
    QTest::newRow("Slim2") << case_kind::kSlim2;
}

// A label of every kind of text, in fonts that are installed, so that no font message comes.
LabelDocument printableLabel(const QString& kind) {
    LabelDocument document = distinctLabel(kind);
    document.standardFont = QStringLiteral("IPAGothic");
    document.titleFont = QStringLiteral("IPAPGothic");
    document.sideAFont = QStringLiteral("IPAGothic");
    document.sideBFont = QStringLiteral("IPAGothic");
    return document;
}

// A label whose only ink is its lines: no texts in the panels, no seal labels.
LabelDocument linesOnly(const QString& kind, qint16 borderStyle) {
    LabelDocument document = printableLabel(kind);
    document.title.clear();
    document.sideASongs.clear();
    document.sideBSongs.clear();
    document.titleBackColor = kWhite;
    document.borderStyle = borderStyle;
    return document;
}

QString toolOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Line art: one-dot lines in pure colours, which any lossy coding smears.
QImage lineArt() {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int i = 0; i < 30; ++i) {
        picture.setPixel(i, i, qRgb(255, 0, 0));
        picture.setPixel(39 - i, i, qRgb(0, 0, 255));
        picture.setPixel(i + 5, 15, qRgb(0, 0, 0));
    }
    return picture;
}

// A photograph-like picture: smooth colour with some grain.
QImage photo() {
    QImage picture(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 5, (x * y * 7) % 256));
    return picture;
}

// The JPEG with an orientation tag that turns it a quarter (an Exif block right after its start).
QByteArray withOrientationTag(const QByteArray& jpeg) {
    static const char kExif[] = "\xFF\xE1\x00\x22"
                                "Exif\0\0"
                                "II\x2A\x00\x08\x00\x00\x00"
                                "\x01\x00"
                                "\x12\x01\x03\x00\x01\x00\x00\x00\x06\x00\x00\x00"
                                "\x00\x00\x00\x00";
    return jpeg.left(2) + QByteArray(kExif, sizeof(kExif) - 1) + jpeg.mid(2);
}

// Two JPEG decoders may round a sample each their own way; a picture coded again differs far more.
constexpr int kJpegDecoderTolerance = 3;

// JPEG files are written, and read back for comparison, by ImageMagick: Qt's JPEG plugin in this
// process would make LeakSanitizer's thread tracer crash on the dynamic TLS of the libraries it
// loads, after a run that starts many programs.
bool convertImage(const QStringList& arguments) {
    QProcess convert;
    convert.start(QStringLiteral("convert"), arguments);
    return convert.waitForFinished(30000) && convert.exitStatus() == QProcess::NormalExit &&
           convert.exitCode() == 0;
}

// The picture as ImageMagick decodes it, without turning it by its orientation tag.
QImage decodedElsewhere(const QString& file) {
    const QString ppm = file + QStringLiteral(".ppm");
    if (!convertImage({file, QStringLiteral("-depth"), QStringLiteral("8"), ppm}))
        return {};
    return QImage(ppm, "PPM");
}

// Whether two pictures are the same, each channel of each pixel within tolerance.
bool samePixels(const QImage& a, const QImage& b, int tolerance = 0) {
    if (a.size() != b.size())
        return false;
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance ||
                std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                return false;
        }
    }
    return true;
}

QImage solidPicture(QColor colour) {
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// A text group's ink on a page: how much darker than the paper its dots are, in whole dots, and
// the box of its dark dots in millimetres.
struct TextInk {
    double dots = 0;
    QRectF boxMm;
};

TextInk textInkIn(const QImage& page, const QRectF& areaMm, int dpi) {
    TextInk ink;
    int left = page.width();
    int top = page.height();
    int right = -1;
    int bottom = -1;
    for (int y = dots(areaMm.top(), dpi); y < dots(areaMm.bottom(), dpi); ++y) {
        for (int x = dots(areaMm.left(), dpi); x < dots(areaMm.right(), dpi); ++x) {
            const int grey = qGray(page.pixel(x, y));
            ink.dots += (255 - grey) / 255.0;
            if (grey < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    const double mmPerDot = kMmPerInch / dpi;
    if (right >= 0)
        ink.boxMm = QRectF(QPointF(left * mmPerDot, top * mmPerDot),
                           QPointF((right + 1) * mmPerDot, (bottom + 1) * mmPerDot));
    return ink;
}

// A label in black on white whose title, side A and side B use a proportional, a fixed-pitch and
// a serif family, none of which has a bold or an italic face of its own.
LabelDocument faceLabel(bool bold, bool italic) {
    LabelDocument document = printableLabel(case_kind::kNormal);
    document.title = QStringLiteral("夏のドライブ 1995\r\nSummer drive");
    document.sideASongs = QStringLiteral("01 First song\r\n02 二曲目\r\n03 Third");
    document.sideBSongs = QStringLiteral("01 B side\r\n02 ビー面");
    document.titleFont = QStringLiteral("IPAPGothic");
    document.sideAFont = QStringLiteral("IPAGothic");
    document.sideBFont = QStringLiteral("IPAMincho");
    document.titleSize = 12;
    document.sideASize = 9;
    document.sideBSize = 10;
    document.titleForeColor = 0;
    document.sideAColor = 0;
    document.sideBColor = 0;
    document.titleBackColor = kWhite;
    document.titleBold = bold ? -1 : 0;
    document.titleItalic = italic ? -1 : 0;
    document.sideABold = document.sideBBold = bold ? 1 : 0;
    document.sideAItalic = document.sideBItalic = italic ? 1 : 0;
    return document;
}

// The boxes of the title and song lists, inside the frame and clear of the headings.
const QList<std::pair<const char*, QRectF>> kTextGroups = {
    {"title", QRectF(10.5, 21.6, 101, 11.8)},
    {"side A", QRectF(10.5, 39.5, 50, 20)},
    {"side B", QRectF(61.5, 39.5, 50, 20)},
};

struct LimitedRun {
    bool ended = false; // on its own, in time, without a signal
    int status = -1;
    QByteArray err;
};

LimitedRun finishLimitedRun(QProcess& process) {
    LimitedRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.ended = process.exitStatus() == QProcess::NormalExit;
    run.status = process.exitCode();
    run.err = process.readAllStandardError();
    return run;
}

// The program under a real limit of its address space, set in the child before it starts.
LimitedRun runWithAddressSpace(rlim_t bytes, const QStringList& arguments,
                               const QString& workingDirectory) {
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.setChildProcessModifier([bytes] {
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_AS, &limit);
    });
    process.start(QStringLiteral(PLIMO_BINARY), arguments);
    return finishLimitedRun(process);
}

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer reserves terabytes of address space before main(), so no limit on it leaves
// the program room to start; there, every allocation above a size fails instead.
LimitedRun runWithLargestAllocation(int mebibytes, const QStringList& arguments,
                                    const QString& workingDirectory) {
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":allocator_may_return_null=1:max_allocation_size_mb=%1")
                               .arg(mebibytes));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PLIMO_BINARY), arguments);
    LimitedRun run = finishLimitedRun(process);
    // The sanitizer's own warning of each allocation it refused is not the program's.
    QByteArrayList lines = run.err.split('\n');
    lines.removeIf([](const QByteArray& line) { return line.startsWith("=="); });
    run.err = lines.join('\n');
    return run;
}
#endif

} // namespace

// --export as outside checks use it: through the program itself, reading back what it wrote.
class TestExportCommandLine : public QObject {
    Q_OBJECT

    QTemporaryDir scratch;

    QString path(const QString& name) const { return scratch.filePath(name); }
    QString label(const QString& name, const LabelDocument& document) const {
        const QString file = path(name);
        return writeLabelFileAt(document, file).saved ? file : QString();
    }

private slots:
    void initTestCase();
    void init();
    void pngSizeAtResolution_data();
    void pngSizeAtResolution();
    void pngShowsTheLinesWhereTheCardHasThem_data();
    void pngShowsTheLinesWhereTheCardHasThem();
    void borderStylesOnPaper_data();
    void borderStylesOnPaper();
    void illustrationCoversItsBox_data();
    void illustrationCoversItsBox();
    void relativePictureFromTheWorkingFolder();
    void pdfIsOnePageOfVectorsAndText();
    void pdfEmbedsTheIllustration();
    void illustrationKeepsItsQuality_data();
    void illustrationKeepsItsQuality();
    void usageErrors_data();
    void usageErrors();
    void missingPictureIsLeftOut();
    void unknownCaseKindWritesNothing();
    void loadFailures_data();
    void loadFailures();
    void standardFontRuleAsTheWindow();
    void windowsFontsInAJapaneseSession();
    void failedWriteLeavesNothingBehind_data();
    void failedWriteLeavesNothingBehind();
    void pngDrawsTheFacesThePdfDraws_data();
    void pngDrawsTheFacesThePdfDraws();
    void memoryThatRunsOutIsSaid();
};

void TestExportCommandLine::initTestCase() {
    QVERIFY(scratch.isValid());
    QVERIFY(solidPicture(Qt::red).save(path(QStringLiteral("red.png"))));
    QVERIFY(QDir(scratch.path()).mkdir(QStringLiteral("pictures")));
    auto picture = [this](const char* name) { return path(QStringLiteral("pictures/") + name); };
    QVERIFY(lineArt().save(picture("line.png")));
    QVERIFY(lineArt().save(picture("line.bmp")));
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("line-art.gif")), picture("line-art.gif")));
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("cmyk.jpg")), picture("cmyk.jpg")));
    const QString photoFile = path(QStringLiteral("photo.ppm"));
    QVERIFY(photo().save(photoFile, "PPM"));
    const QString quality = QStringLiteral("-quality");
    QVERIFY(convertImage({photoFile, quality, "70", picture("colour.jpg")}));
    QVERIFY(convertImage({photoFile, "-colorspace", "Gray", quality, "70", picture("grey.jpg")}));
    QVERIFY(
        convertImage({photoFile, "-interlace", "JPEG", quality, "70", picture("progressive.jpg")}));
    QVERIFY(
        writeBytes(picture("turned.jpg"), withOrientationTag(readBytes(picture("colour.jpg")))));
}

// Each case starts from a folder with nothing exported in it.
void TestExportCommandLine::init() {
    for (const QString& name : QDir(scratch.path()).entryList({"out*"}, QDir::Files))
        QFile::remove(path(name));
}

void TestExportCommandLine::pngSizeAtResolution_data() {
    QTest::addColumn<QStringList>("dpiArguments");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QSize>("size");
    QTest::newRow("default, 300") << QStringList{} << 300 << QSize(2480, 3508);
    QTest::newRow("72, the least") << QStringList{"--dpi", "72"} << 72 << QSize(595, 842);
    QTest::newRow("96") << QStringList{"--dpi", "96"} << 96 << QSize(794, 1123);
    QTest::newRow("150") << QStringList{"--dpi=150"} << 150 << QSize(1240, 1754);
}

void TestExportCommandLine::pngSizeAtResolution() {
    QFETCH(QStringList, dpiArguments);
    QFETCH(int, dpi);
    QFETCH(QSize, size);
    const QString out = path(QStringLiteral("out.png"));
    const ProgramRun run = runProgram(QStringList{"--export", out} + dpiArguments);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    const QImage page(out);
    QCOMPARE(page.size(), size);
    QVERIFY(std::abs(page.dotsPerMeterX() - dpi / 0.0254) < 1);
    // White wherever the card is not.
    QCOMPARE(page.pixel(dots(150, dpi), dots(100, dpi)), qRgb(255, 255, 255));
    QCOMPARE(page.pixel(dots(200, dpi), dots(290, dpi)), qRgb(255, 255, 255));
}

void TestExportCommandLine::pngShowsTheLinesWhereTheCardHasThem_data() {
    addKindRows();
}

// The page's top-left corner is the card's origin: every frame and guide line is inked where the
// geometry puts it, and there is none just beside the card.
void TestExportCommandLine::pngShowsTheLinesWhereTheCardHasThem() {
    QFETCH(QString, kind);
    const int dpi = 150;
    const QString out = path(QStringLiteral("out.png"));
    const QString file = label(QStringLiteral("lines.cab"), linesOnly(kind, 1));
    const ProgramRun run = runProgram({"--export", out, "--dpi", QString::number(dpi), file});
    QCOMPARE(run.status, 0);
    const QImage page(out);
    QVERIFY(!page.isNull());

    const CardGeometry& card = *findCardGeometry(kind);
    for (const std::vector<SegmentMm>* lines : {&card.frameLines, &card.guideLines}) {
        for (const SegmentMm& s : *lines) {
            QVERIFY2(inkAlong(page, s, dpi) == 1.0, qPrintable(QStringLiteral("(%1,%2)-(%3,%4)")
                                                                   .arg(s.from.xMm)
                                                                   .arg(s.from.yMm)
                                                                   .arg(s.to.xMm)
                                                                   .arg(s.to.yMm)));
        }
    }
    const SegmentMm outside{{8, card.topMm}, {8, card.bottomMm}};
    QCOMPARE(inkAlong(page, outside, dpi), 0.0);
    const SegmentMm below{{11, card.bottomMm + 0.8}, {111, card.bottomMm + 0.8}};
    QCOMPARE(inkAlong(page, below, dpi), 0.0);
}

void TestExportCommandLine::borderStylesOnPaper_data() {
    QTest::addColumn<int>("borderStyle");
    QTest::addColumn<double>("leastInk");
    QTest::addColumn<double>("mostInk");
    QTest::newRow("1 solid") << 1 << 1.0 << 1.0;
    QTest::newRow("3 dotted: about every other millimetre") << 3 << 0.3 << 0.7;
    QTest::newRow("6 invisible") << 6 << 0.0 << 0.0;
}

// The frame follows the border style; the guides stay solid whatever it is.
void TestExportCommandLine::borderStylesOnPaper() {
    QFETCH(int, borderStyle);
    QFETCH(double, leastInk);
    QFETCH(double, mostInk);
    const int dpi = 300;
    const QString out = path(QStringLiteral("out.png"));
    const QString file =
        label(QStringLiteral("style.cab"), linesOnly(case_kind::kNormal, qint16(borderStyle)));
    QCOMPARE(runProgram({"--export", out, file}).status, 0);
    const QImage page(out);

    const CardGeometry& card = cardGeometry(CaseKind::Normal);
    // Along the top and bottom edges, where no guide or text meets them.
    double ink = 0;
    for (double y : {card.topMm, card.bottomMm}) {
        int inkedPoints = 0;
        int points = 0;
        for (double x = 11; x <= 111; x += 0.37) {
            // The side divider meets the bottom edge.
            if (std::abs(x - card.sideDividerXMm) < 0.5)
                continue;
            ++points;
            inkedPoints += inked(page.pixel(dots(x, dpi), dots(y, dpi))) ||
                                   inked(page.pixel(dots(x, dpi), dots(y, dpi) - 1))
                               ? 1
                               : 0;
        }
        ink += 0.5 * inkedPoints / points;
    }
    QVERIFY2(ink >= leastInk && ink <= mostInk, qPrintable(QString::number(ink)));
    for (const SegmentMm& guide : card.guideLines)
        QCOMPARE(inkAlong(page, guide, dpi), 1.0);
}

void TestExportCommandLine::illustrationCoversItsBox_data() {
    addKindRows();
}

// With the illustration the picture fills its box, over the side divider; without it the divider
// splits the empty panel.
void TestExportCommandLine::illustrationCoversItsBox() {
    QFETCH(QString, kind);
    const int dpi = 150;
    LabelDocument document = linesOnly(kind, 1);
    document.pictureFile = path(QStringLiteral("red.png"));
    const QString file = label(QStringLiteral("picture.cab"), document);
    const RectMm& box = findCardGeometry(kind)->illustrationBox;
    const double middleY = box.topMm + box.heightMm / 2;

    const QString with = path(QStringLiteral("out-with.png"));
    QCOMPARE(runProgram({"--export", with, "--with-picture", "--dpi", "150", file}).status, 0);
    const QImage covered(with);
    const QRgb red = qRgb(255, 0, 0);
    QCOMPARE(covered.pixel(dots(61, dpi), dots(middleY, dpi)), red);
    QCOMPARE(covered.pixel(dots(box.leftMm + 0.5, dpi), dots(box.topMm + 0.5, dpi)), red);
    QCOMPARE(covered.pixel(dots(box.rightMm() - 0.5, dpi), dots(box.bottomMm() - 0.5, dpi)), red);
    QCOMPARE(covered.pixel(dots(box.leftMm - 0.5, dpi), dots(middleY, dpi)), qRgb(255, 255, 255));
    QCOMPARE(covered.pixel(dots(40, dpi), dots(box.bottomMm() + 0.5, dpi)), qRgb(255, 255, 255));

    const QString without = path(QStringLiteral("out-without.png"));
    QCOMPARE(runProgram({"--export", without, "--dpi", "150", file}).status, 0);
    const QImage empty(without);
    QVERIFY(inkNear(empty, 61, middleY, dpi));
    QCOMPARE(empty.pixel(dots(40, dpi), dots(middleY, dpi)), qRgb(255, 255, 255));
}

// The shared card names its picture relative to its folder, which is where the program runs.
void TestExportCommandLine::relativePictureFromTheWorkingFolder() {
    QTemporaryDir folder;
    for (const QString& name : {QStringLiteral("peer-card.cab"), QStringLiteral("peer-card.png")})
        QVERIFY(QFile::copy(fixturePath(name), folder.filePath(name)));
    const QString out = folder.filePath(QStringLiteral("out.png"));
    const ProgramRun run =
        runProgram({"--export", out, "--with-picture", "--dpi", "100", "peer-card.cab"},
                   QProcessEnvironment::systemEnvironment(), folder.path());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    const QImage page(out);
    const QImage picture(folder.filePath(QStringLiteral("peer-card.png")));
    const RectMm& box = cardGeometry(CaseKind::Normal).illustrationBox;
    const QRgb expected = picture.pixel(picture.width() / 2, picture.height() / 2);
    const QRgb shown = page.pixel(dots(box.leftMm + box.widthMm / 2, 100),
                                  dots(box.topMm + box.heightMm / 2, 100));
    QVERIFY2(std::abs(qRed(shown) - qRed(expected)) <= 8 &&
                 std::abs(qGreen(shown) - qGreen(expected)) <= 8 &&
                 std::abs(qBlue(shown) - qBlue(expected)) <= 8,
             qPrintable(QString::number(shown, 16) + QStringLiteral(" for ") +
                        QString::number(expected, 16)));
}

// One A4 page of vectors and real text: selectable (the words come back, at the places the card
// gives them), in fonts the PDF carries, with no picture standing in for the page.
void TestExportCommandLine::pdfIsOnePageOfVectorsAndText() {
    LabelDocument document = printableLabel(case_kind::kNormal);
    document.title = QStringLiteral("夏のドライブ\r\nSummer");
    document.standardFont = QStringLiteral("ＭＳ Ｐゴシック");
    document.titleFont = QStringLiteral("ＭＳ 明朝");
    document.sideAFont = QStringLiteral("IPAGothic");
    document.sideBFont = QStringLiteral("IPAGothic");
    const QString file = label(QStringLiteral("text.cab"), document);
    const QString out = path(QStringLiteral("out.pdf"));
    const ProgramRun run = runProgram({"--export", out, file});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());

    const QString info = toolOutput(QStringLiteral("pdfinfo"), {out});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));

    const QString text = toolOutput(QStringLiteral("pdftotext"), {out, QStringLiteral("-")});
    for (const QString& expected :
         {QStringLiteral("夏のドライブ"), QStringLiteral("Summer"), QStringLiteral("a1"),
          QStringLiteral("b1"), QStringLiteral("Tape Bias / EQ"), QStringLiteral("dbx")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
    // The bold title is drawn as bold, not as its text twice.
    QCOMPARE(text.count(QStringLiteral("Summer")), 1);

    // "Tape" starts at the tape line's anchor (10.5, 5.5) mm: 29.76 pt from the left edge, its
    // cell's top 15.59 pt from the top.
    const QString boxes = toolOutput(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-bbox"), out, QStringLiteral("-")});
    const QRegularExpressionMatch tape =
        QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Tape<"))
            .match(boxes);
    QVERIFY2(tape.hasMatch(), qPrintable(boxes.left(2000)));
    QVERIFY(std::abs(tape.captured(1).toDouble() - 10.5 * 72 / kMmPerInch) < 0.1);
    QVERIFY(std::abs(tape.captured(2).toDouble() - 5.5 * 72 / kMmPerInch) < 0.1);

    const QStringList fonts =
        toolOutput(QStringLiteral("pdffonts"), {out}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(fonts.size() > 2);
    QStringList families;
    for (const QString& row : fonts.mid(2)) {
        const QStringList columns = row.simplified().split(QLatin1Char(' '));
        families.append(columns.first());
        QVERIFY2(row.contains(QStringLiteral(" yes ")), qPrintable(row));
    }
    QVERIFY2(families.contains(QStringLiteral("IPAPGothic")), qPrintable(families.join(' ')));
    QVERIFY2(families.contains(QStringLiteral("IPAMincho")), qPrintable(families.join(' ')));

    const QStringList images = toolOutput(QStringLiteral("pdfimages"), {"-list", out})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(images.size(), 2); // the header lines only
}

void TestExportCommandLine::pdfEmbedsTheIllustration() {
    LabelDocument document = printableLabel(case_kind::kSlim1);
    document.pictureFile = path(QStringLiteral("red.png"));
    const QString file = label(QStringLiteral("picture.cab"), document);
    const QString out = path(QStringLiteral("out.pdf"));
    QCOMPARE(runProgram({"--export", out, "--with-picture", file}).status, 0);
    const QStringList images = toolOutput(QStringLiteral("pdfimages"), {"-list", out})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(images.size(), 3);
    const QStringList columns = images.at(2).simplified().split(QLatin1Char(' '));
    QCOMPARE(columns.at(3), QStringLiteral("30"));
    QCOMPARE(columns.at(4), QStringLiteral("20"));
}

void TestExportCommandLine::illustrationKeepsItsQuality_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("format");
    // The file itself goes in; else its pixels, exactly as decoded.
    QTest::addColumn<bool>("asItsFile");
    const struct {
        const char* picture;
        bool asItsFile;
    } pictures[] = {
        {"line.png", false},   {"line.bmp", false}, {"line-art.gif", false},
        {"colour.jpg", true},  {"grey.jpg", true},  {"progressive.jpg", true},
        {"turned.jpg", false}, {"cmyk.jpg", false},
    };
    for (const auto& row : pictures)
        for (const char* format : {"pdf", "svg"})
            QTest::addRow("%s in %s", row.picture, format)
                << QString::fromLatin1(row.picture) << QString::fromLatin1(format) << row.asItsFile;
}

// A picture in a lossless format keeps every pixel, and a JPEG file goes in as its own bytes:
// read back with pdfimages and from the SVG's data URI. A JPEG that would show otherwise than it
// was decoded (turned by its orientation tag, in CMYK) goes in as its pixels, never coded again.
void TestExportCommandLine::illustrationKeepsItsQuality() {
    QFETCH(QString, picture);
    QFETCH(QString, format);
    QFETCH(bool, asItsFile);
    const QString file = path(QStringLiteral("pictures/") + picture);
    const QByteArray bytes = readBytes(file);
    QVERIFY(!bytes.isEmpty());
    // What the file holds, as a picture: lossless files are compared with what they were made of,
    // JPEG ones with another decoder's reading, which may differ by a level here and there.
    const bool jpeg = picture.endsWith(QLatin1String(".jpg"));
    const QImage pixels = picture.startsWith(QLatin1String("line.")) ? lineArt()
                          : picture.endsWith(QLatin1String(".gif"))  ? QImage::fromData(bytes)
                                                                     : decodedElsewhere(file);
    QVERIFY(!pixels.isNull());
    const int tolerance = jpeg ? kJpegDecoderTolerance : 0;

    LabelDocument document = printableLabel(case_kind::kNormal);
    document.pictureFile = file;
    const QString out = path(QStringLiteral("out.") + format);
    const ProgramRun run = runProgram(
        {"--export", out, "--with-picture", label(QStringLiteral("quality.cab"), document)});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());

    if (format == QLatin1String("svg")) {
        const QString svg = QString::fromUtf8(readBytes(out));
        const QRegularExpressionMatch data =
            QRegularExpression(QStringLiteral("href=\"data:image/(png|jpeg);base64,([^\"]*)\""))
                .match(svg);
        QVERIFY(data.hasMatch());
        QCOMPARE(svg.count(QStringLiteral("data:image/")), 1);
        const QByteArray embedded = QByteArray::fromBase64(data.captured(2).toLatin1());
        if (asItsFile) {
            QCOMPARE(data.captured(1), QStringLiteral("jpeg"));
            QCOMPARE(embedded, bytes);
        } else {
            QCOMPARE(data.captured(1), QStringLiteral("png"));
            QVERIFY(samePixels(QImage::fromData(embedded, "PNG"), pixels, tolerance));
        }
        return;
    }

    const QStringList images = toolOutput(QStringLiteral("pdfimages"), {"-list", out})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(images.size(), 3);
    const QStringList columns = images.at(2).simplified().split(QLatin1Char(' '));
    QCOMPARE(columns.at(3), QString::number(pixels.width()));
    QCOMPARE(columns.at(4), QString::number(pixels.height()));
    QCOMPARE(columns.at(8), asItsFile ? QStringLiteral("jpeg") : QStringLiteral("image"));
    const QString prefix = path(QStringLiteral("out-image"));
    toolOutput(QStringLiteral("pdfimages"), {asItsFile ? "-j" : "-png", out, prefix});
    if (asItsFile) {
        QCOMPARE(readBytes(prefix + QStringLiteral("-000.jpg")), bytes);
    } else {
        QVERIFY(samePixels(QImage(prefix + QStringLiteral("-000.png")), pixels, tolerance));
    }
    // Nothing else in the file is off for that: poppler reads it without a complaint.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {out});
    QVERIFY(info.waitForFinished(30000));
    QCOMPARE(info.exitCode(), 0);
    QCOMPARE(info.readAllStandardError(), QByteArray());
}

void TestExportCommandLine::usageErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--dpi with a PDF") << QStringList{"--export", "out.pdf", "--dpi", "300"};
    QTest::newRow("another extension") << QStringList{"--export", "out.jpg"};
    QTest::newRow("--dpi with another extension")
        << QStringList{"--export", "out.txt", "--dpi", "300"};
    QTest::newRow("no extension") << QStringList{"--export", "out"};
    QTest::newRow("below 72 dpi") << QStringList{"--export", "out.png", "--dpi", "71"};
    QTest::newRow("above 1200 dpi") << QStringList{"--export", "out.png", "--dpi", "1201"};
    QTest::newRow("dpi that is no number") << QStringList{"--export", "out.png", "--dpi", "fine"};
    QTest::newRow("dpi with a fraction") << QStringList{"--export", "out.png", "--dpi", "300.5"};
    QTest::newRow("two labels") << QStringList{"--export", "out.png", "a.cab", "b.cab"};
    QTest::newRow("no OUT") << QStringList{"--export"};
    QTest::newRow("--dpi without --export") << QStringList{"--dpi", "300", "a.cab"};
}

// Nothing is loaded or written; the usage follows the complaint.
void TestExportCommandLine::usageErrors() {
    QFETCH(QStringList, arguments);
    const ProgramRun run =
        runProgram(arguments, QProcessEnvironment::systemEnvironment(), scratch.path());
    QCOMPARE(run.status, 64);
    QVERIFY2(run.err.contains("Usage: plimo"), run.err.constData());
    QVERIFY(QDir(scratch.path()).entryList({"out*"}, QDir::Files).isEmpty());
}

// A picture that cannot be read is one line on standard error and the card goes out without it;
// without --with-picture the picture is not even looked at.
void TestExportCommandLine::missingPictureIsLeftOut() {
    LabelDocument document = linesOnly(case_kind::kNormal, 1);
    document.pictureFile = QStringLiteral("no-such-picture.bmp");
    const QString file = label(QStringLiteral("missing.cab"), document);
    const QString out = path(QStringLiteral("out.png"));

    const ProgramRun with = runProgram({"--export", out, "--with-picture", "--dpi", "100", file},
                                       QProcessEnvironment::systemEnvironment(), scratch.path());
    QCOMPARE(with.status, 0);
    verifyComplaint(with, QStringLiteral("no-such-picture.bmp"), QString());
    const RectMm& box = cardGeometry(CaseKind::Normal).illustrationBox;
    const QImage page(out);
    QCOMPARE(page.pixel(dots(40, 100), dots(box.topMm + 10, 100)), qRgb(255, 255, 255));
    QVERIFY(inkNear(page, 61, box.topMm + 10, 100));

    QVERIFY(QFile::remove(out));
    const ProgramRun without = runProgram({"--export", out, "--dpi", "100", file},
                                          QProcessEnvironment::systemEnvironment(), scratch.path());
    QCOMPARE(without.status, 0);
    QCOMPARE(without.err, QByteArray());
    QVERIFY(QFileInfo::exists(out));
}

void TestExportCommandLine::unknownCaseKindWritesNothing() {
    LabelDocument document = printableLabel(QStringLiteral("ｽﾘﾑ3"));
    const QString file = label(QStringLiteral("unknown.cab"), document);
    for (const QString& name : {QStringLiteral("out.pdf"), QStringLiteral("out.png")}) {
        const QString out = path(name);
        const ProgramRun fresh = runProgram({"--export", out, file});
        QCOMPARE(fresh.status, 1);
        verifyComplaint(fresh, file, QStringLiteral("ｽﾘﾑ3"));
        QVERIFY(!QFileInfo::exists(out));

        QVERIFY(writeBytes(out, "what was there"));
        QCOMPARE(runProgram({"--export", out, file}).status, 1);
        QCOMPARE(readBytes(out), QByteArray("what was there"));
    }
    QCOMPARE(QDir(scratch.path()).entryList({"out*"}, QDir::Files).size(), 2);
}

void TestExportCommandLine::loadFailures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("status");
    QTest::newRow("no such file") << QStringLiteral("absent.cab") << QByteArray() << 1;
    QTest::newRow("unknown header")
        << QStringLiteral("header.cab") << QByteArray("\"Plimo_v9.9_Data\"\r\n") << 2;
    QTest::newRow("cut short") << QStringLiteral("cut.cab")
                               << QByteArray("\"Plimo_v2.1_Data\"\r\n\"T\"\r\n") << 1;
}

// As the other commands: the load's own statuses, and nothing exported.
void TestExportCommandLine::loadFailures() {
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(int, status);
    const QString file = path(name);
    if (!contents.isEmpty())
        QVERIFY(writeBytes(file, contents));
    const QString out = path(QStringLiteral("out.png"));
    const ProgramRun run = runProgram({"--export", out, file});
    QCOMPARE(run.status, status);
    QVERIFY(!run.err.isEmpty());
    QVERIFY(!QFileInfo::exists(out));
}

// A standard font that is not installed gets the window's message and its fallback, which the PDF
// then carries; the other fonts are left as they are.
// fontconfig lists the IPA fonts by their Japanese names in a Japanese session; the Windows
// families must still count as installed there, or every export would raise the font message.
void TestExportCommandLine::windowsFontsInAJapaneseSession() {
    LabelDocument document = printableLabel(case_kind::kNormal);
    document.standardFont = QStringLiteral("ＭＳ Ｐゴシック");
    const QString file = label(QStringLiteral("japanese.cab"), document);
    const QString out = path(QStringLiteral("out.pdf"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LC_ALL"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("ja_JP.UTF-8"));
    const ProgramRun run = runProgram({"--export", out, file}, environment);
    QCOMPARE(run.status, 0);
    QCOMPARE(QString::fromUtf8(run.err), QString());
}

void TestExportCommandLine::standardFontRuleAsTheWindow() {
    LabelDocument document = printableLabel(case_kind::kSlim2);
    document.standardFont = QStringLiteral("No Such Font");
    document.titleFont = QStringLiteral("IPAMincho");
    document.sideAFont = QStringLiteral("IPAMincho");
    document.sideBFont = QStringLiteral("IPAMincho");
    const QString file = label(QStringLiteral("font.cab"), document);
    const QString out = path(QStringLiteral("out.pdf"));
    const ProgramRun run = runProgram({"--export", out, file});
    QCOMPARE(run.status, 0);
    QCOMPARE(
        QString::fromUtf8(run.err),
        QStringLiteral(
            "plimo: Font Error: 存在しないフォント名ですので、フォント名をSystemに設定します。\n"));
    const QString fonts = toolOutput(QStringLiteral("pdffonts"), {out});
    QVERIFY2(fonts.contains(QStringLiteral("IPAPGothic")), qPrintable(fonts));
    QVERIFY2(fonts.contains(QStringLiteral("IPAMincho")), qPrintable(fonts));
}

void TestExportCommandLine::failedWriteLeavesNothingBehind_data() {
    QTest::addColumn<QByteArray>("mountOptions");
    QTest::addColumn<QString>("says");
    QTest::newRow("read-only") << QByteArray("size=1m,ro") << QStringLiteral("読み取り専用");
    QTest::newRow("full") << QByteArray("size=16k") << QStringLiteral("空きがありません");
}

// The export goes to a new file beside OUT that replaces it whole: a disk that refuses it leaves
// neither a cut PNG nor a stray file.
void TestExportCommandLine::failedWriteLeavesNothingBehind() {
    PLIMO_REQUIRE_MOUNT();
    QFETCH(QByteArray, mountOptions);
    QFETCH(QString, says);
    QTemporaryDir folder;
    const ScratchMount mount(folder.path(), mountOptions);
    QVERIFY(mount.mounted());
    const QString out = folder.filePath(QStringLiteral("out.png"));
    const QString file = label(QStringLiteral("label.cab"), printableLabel(case_kind::kNormal));
    const ProgramRun run = runProgram({"--export", out, file});
    QCOMPARE(run.status, 1);
    verifyComplaint(run, out, says);
    QVERIFY(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

QTEST_GUILESS_MAIN(TestExportCommandLine)
#include "tst_export_command_line.moc"

// Bold and italic of families without such faces come out of the PNG as out of the PDF (and so on
// paper): each text group carries the same ink within a few per cent, in the same box within
// 0.2 mm; bold inks more than the plain label, italic leans to the right.
void TestExportCommandLine::pngDrawsTheFacesThePdfDraws_data() {
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("plain") << false << false;
    QTest::newRow("bold") << true << false;
    QTest::newRow("italic") << false << true;
    QTest::newRow("bold italic") << true << true;
}

void TestExportCommandLine::pngDrawsTheFacesThePdfDraws() {
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    constexpr int kDpi = 300;
    const QString faces = label(QStringLiteral("faces.cab"), faceLabel(bold, italic));
    const QString plain = label(QStringLiteral("plain.cab"), faceLabel(false, false));
    const QString png = path(QStringLiteral("out.png"));
    const QString plainPng = path(QStringLiteral("out-plain.png"));
    const QString pdf = path(QStringLiteral("out.pdf"));
    const QString dpi = QString::number(kDpi);
    QCOMPARE(runProgram({"--export", png, "--dpi", dpi, faces}).status, 0);
    QCOMPARE(runProgram({"--export", plainPng, "--dpi", dpi, plain}).status, 0);
    QCOMPARE(runProgram({"--export", pdf, faces}).status, 0);
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {"-gray", "-png", "-singlefile", "-r", dpi, pdf, path(QStringLiteral("out-pdf"))});
    QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
    const QImage fromPng(png);
    const QImage fromPlain(plainPng);
    const QImage fromPdf(path(QStringLiteral("out-pdf.png")));
    QVERIFY(!fromPng.isNull() && !fromPlain.isNull() && !fromPdf.isNull());

    for (const auto& [group, area] : kTextGroups) {
        const TextInk inPng = textInkIn(fromPng, area, kDpi);
        const TextInk inPdf = textInkIn(fromPdf, area, kDpi);
        const TextInk inPlain = textInkIn(fromPlain, area, kDpi);
        const QString said =
            QStringLiteral("%1: PNG %2 dots in %3 mm, PDF %4 in %5, plain %6 in %7")
                .arg(QLatin1String(group))
                .arg(inPng.dots)
                .arg(QDebug::toString(inPng.boxMm))
                .arg(inPdf.dots)
                .arg(QDebug::toString(inPdf.boxMm))
                .arg(inPlain.dots)
                .arg(QDebug::toString(inPlain.boxMm));
        QVERIFY2(inPdf.dots > 100, qPrintable(said));
        QVERIFY2(std::abs(inPng.dots - inPdf.dots) <= 0.04 * inPdf.dots, qPrintable(said));
        for (const auto& [a, b] : {std::pair{inPng.boxMm.left(), inPdf.boxMm.left()},
                                   std::pair{inPng.boxMm.top(), inPdf.boxMm.top()},
                                   std::pair{inPng.boxMm.right(), inPdf.boxMm.right()},
                                   std::pair{inPng.boxMm.bottom(), inPdf.boxMm.bottom()}})
            QVERIFY2(std::abs(a - b) <= 0.2, qPrintable(said));
        if (bold)
            QVERIFY2(inPng.dots > 1.12 * inPlain.dots, qPrintable(said));
        else
            QVERIFY2(std::abs(inPng.dots - inPlain.dots) <= 0.04 * inPlain.dots, qPrintable(said));
        if (italic)
            QVERIFY2(inPng.boxMm.right() > inPlain.boxMm.right() + 0.3, qPrintable(said));
    }
}

// A PNG at 600 dpi with the picture, under limits from where the program only just starts to
// where the export fits: every run ends by itself, either with the whole PNG or with status 1
// and "メモリが足りません" and no file at all; memory never aborts it through libpng's frames or
// leaves it waiting for a thread that cannot start.
void TestExportCommandLine::memoryThatRunsOutIsSaid() {
    constexpr rlim_t kMiB = 1 << 20;
    const QString folder = path(QStringLiteral("limited"));
    QVERIFY(QDir().mkpath(folder));
    QImage picture(640, 400, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 160));
    QVERIFY(picture.save(folder + QStringLiteral("/picture.bmp")));
    LabelDocument document = printableLabel(case_kind::kNormal);
    document.pictureFile = folder + QStringLiteral("/picture.bmp");
    QVERIFY(writeLabelFileAt(document, folder + QStringLiteral("/label.cab")).saved);
    const QStringList inputs = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    const QStringList bigPng{"--export", "out.png", "--dpi", "600", "--with-picture", "label.cab"};

#if defined(__SANITIZE_ADDRESS__)
    // The 600 dpi page is drawn in bands of 4 MiB.
    const LimitedRun refused = runWithLargestAllocation(2, bigPng, folder);
    const QString told = QString::fromUtf8(refused.err);
    QVERIFY2(refused.ended, qPrintable(told));
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.startsWith("plimo: out.png: メモリが足りません"), qPrintable(told));
    QCOMPARE(refused.err.count('\n'), 1);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), inputs);
    QCOMPARE(runWithLargestAllocation(1024, bigPng, folder).status, 0);
    return;
#endif

    // The least that the program needs to draw a card at all: a PNG of the card alone at 72 dpi,
    // to the mebibyte, as the 600 dpi one is drawn in bands and needs only a little more.
    const auto drawsSmallCard = [&](rlim_t limit) {
        const LimitedRun run = runWithAddressSpace(
            limit, {"--export", "probe.png", "--dpi", "72", "label.cab"}, folder);
        QFile::remove(folder + QStringLiteral("/probe.png"));
        return run.ended && run.status == 0;
    };
    rlim_t least = 0;
    for (rlim_t limit = 64 * kMiB; limit <= 1024 * kMiB && !least; limit += 16 * kMiB) {
        if (drawsSmallCard(limit))
            least = limit;
    }
    QVERIFY2(least, "no limit up to 1 GiB lets the program export a PNG");
    while (least > 64 * kMiB && drawsSmallCard(least - kMiB))
        least -= kMiB;

    int saidShort = 0;
    int written = 0;
    for (rlim_t limit = least; limit <= least + 128 * kMiB;
         limit += limit < least + 16 * kMiB ? kMiB : 16 * kMiB) {
        const LimitedRun run = runWithAddressSpace(limit, bigPng, folder);
        const QString said = QStringLiteral("%1 MiB: status %2, %3")
                                 .arg(limit / kMiB)
                                 .arg(run.status)
                                 .arg(QString::fromUtf8(run.err));
        QVERIFY2(run.ended, qPrintable(said));
        QVERIFY2(run.status == 0 || run.status == 1, qPrintable(said));
        const QString out = folder + QStringLiteral("/out.png");
        if (run.status == 1) {
            QVERIFY2(run.err.startsWith("plimo: out.png: メモリが足りません"), qPrintable(said));
            QCOMPARE(run.err.count('\n'), 1);
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), inputs);
            ++saidShort;
        } else {
            QImageReader whole(out);
            whole.setAllocationLimit(0);
            QCOMPARE(whole.read().size(), QSize(4961, 7016));
            QVERIFY(QFile::remove(out));
            ++written;
        }
    }
    // The limits crossed the line between too little and enough.
    QVERIFY(saidShort > 0);
    QVERIFY(written > 0);
}
