// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/label_document.h"
#include "platform/system_colors.h"
#include "print/painter_surface.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace plimo;

using LineStyle = PrintSurface::LineStyle;
using Unit = PrintSurface::Unit;

namespace {

// Draws on white in-memory pages through PainterSurface and reads the pixels back, so a printed
// result can be measured in dots. A typical test makes a page, a QPainter on it and a surface over
// the painter, sets unit, style, font or colour, draws, calls endDocument and then looks at the
// page. The helpers in the unnamed namespace turn millimetres into dots and find ink, by row,
// column, run or bounding box. Checks usually allow a dot either way, because an edge seldom falls
// on a whole pixel. The last tests cover the calibration, a painter that was never started, and a
// whole card through printCardOn.
constexpr double kMmPerInch = 25.4;

// A white page widthMm by heightMm at dpi; reportsDpi says whether the image itself tells that
// resolution, or keeps Qt's default, so the surface must not rely on it.
QImage blankPage(double dpi, double widthMm, double heightMm, bool reportsDpi = true) {
    // Rounded to the nearest dot: 210 mm at 254 dpi are 2100 dots, 120 mm at 72 dpi are 340.16 and
    // become 340.
    QImage page(int(std::lround(widthMm * dpi / kMmPerInch)),
                int(std::lround(heightMm * dpi / kMmPerInch)), QImage::Format_RGB32);
    if (reportsDpi) {
        // Qt keeps the resolution in whole dots per metre, so 300 dpi is stored as 11811 rather
        // than 11811.02. A surface that worked from the image's value would be slightly off even
        // here.
        page.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        page.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    }
    // A new QImage has undefined pixels; without the fill the ink counts would be random.
    page.fill(Qt::white);
    return page;
}

// Counts a pixel as ink from half dark on, so a faint antialiased edge passes for paper. Colours
// count as well: qGray weighs pure red as 87 and pure blue as 39, both ink.
bool inked(QRgb pixel) {
    return qGray(pixel) < 128;
}

// Rounds the same way as blankPage, so positions and page sizes agree: 10 mm are 100 dots at 254
// dpi, and 5 mm are 59 dots at 300 dpi.
int dots(double mm, double dpi) {
    return int(std::lround(mm * dpi / kMmPerInch));
}

// Both ends are included, so callers pass height() - 1 for the whole column. Across a horizontal
// line the count is the line's thickness.
int inkInColumn(const QImage& page, int x, int fromY, int toY) {
    int count = 0;
    for (int y = fromY; y <= toY; ++y)
        count += inked(page.pixel(x, y)) ? 1 : 0;
    return count;
}

// Both ends are included here too; along a horizontal line the count is its length in dots, less
// any gaps.
int inkInRow(const QImage& page, int y, int fromX, int toX) {
    int count = 0;
    for (int x = fromX; x <= toX; ++x)
        count += inked(page.pixel(x, y)) ? 1 : 0;
    return count;
}

// The row between fromY and toY with the most ink.
int inkiestRow(const QImage& page, int fromY, int toY) {
    // Of equally inked rows the topmost wins, as only a strictly larger count replaces it. A range
    // without ink gives fromY, so the result alone does not prove that something was drawn.
    int best = fromY;
    for (int y = fromY; y <= toY; ++y) {
        if (inkInRow(page, y, 0, page.width() - 1) > inkInRow(page, best, 0, page.width() - 1))
            best = y;
    }
    return best;
}

// Lengths of the runs of ink and paper along a row, from the first ink on.
std::vector<int> runsAlongRow(const QImage& page, int y) {
    // Runs alternate, ink at even indexes and paper at odd ones. A row of paper, 3 ink, 2 paper, 4
    // ink and paper to the edge gives {3, 2, 4}; a row without ink gives an empty vector.
    std::vector<int> runs;
    int x = 0;
    while (x < page.width() && !inked(page.pixel(x, y)))
        ++x;
    bool ink = true;
    int length = 0;
    for (; x < page.width(); ++x) {
        if (inked(page.pixel(x, y)) == ink) {
            ++length;
            continue;
        }
        runs.push_back(length);
        ink = !ink;
        // The pixel that ended the last run is already the first of the next one.
        length = 1;
    }
    // The run still open at the page's edge is dropped, because the edge cuts it and its length
    // says nothing about the pattern.
    return runs;
}

// The edges are inclusive pixel positions, so the width is right - left + 1. The box starts inside
// out, with left and top at the largest int and right and bottom at -1, so that the first ink
// pixel sets all four through min and max.
struct InkBox {
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = -1;
    int bottom = -1;
    // One edge is enough to test: an ink pixel has x of at least 0 and lifts right above -1.
    bool empty() const { return right < 0; }
};

InkBox inkBox(const QImage& page) {
    InkBox box;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (!inked(page.pixel(x, y)))
                continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

// The family's metrics for a one-pixel em, measured at a size large enough to be exact.
struct EmMetrics {
    double ascentEm;
    double lineSpacingEm;
    double ascent() const { return ascentEm; }
    double lineSpacing() const { return lineSpacingEm; }
};

EmMetrics emMetrics(const QString& family) {
    QFont big(family);
    big.setPixelSize(10000);
    // Hinting would fit the metrics to the pixel grid and bend the fractions taken from them.
    big.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(big);
    // Divided by the pixel size, the metrics become fractions of an em; multiplied by a font size
    // in millimetres they give millimetres again.
    return {metrics.ascent() / 10000, metrics.lineSpacing() / 10000};
}

// Compares within 8 levels a channel and ignores alpha. It serves stretched pictures, where a dot
// well inside one source pixel may still carry a trace of its neighbour.
bool near(QRgb actual, QRgb expected) {
    return std::abs(qRed(actual) - qRed(expected)) <= 8 &&
           std::abs(qGreen(actual) - qGreen(expected)) <= 8 &&
           std::abs(qBlue(actual) - qBlue(expected)) <= 8;
}

PrintSurface::Font font(const QString& name, int sizePt) {
    return {name, sizePt, false, false};
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table for the test of the same name, which then runs once for each row. Column names and
// types must match the QFETCH lines there.
class TestPainterSurface : public QObject {
    Q_OBJECT

private slots:
    void linesAreOneDotWide_data();
    void linesAreOneDotWide();
    void dashesAreSizedInMillimetres_data();
    void dashesAreSizedInMillimetres();
    void invisibleLinesDrawNothing();
    void linesKeepThePaintersColour();
    void devicePixelUnit();
    void textHangsFromTheTopOfItsCell();
    void fontSizeIsInPointsAtTheDrawnResolution_data();
    void fontSizeIsInPointsAtTheDrawnResolution();
    void lineHeightIsTheFontsLineSpacing();
    void windowsFamiliesDrawWithTheirStandIns();
    void paperColoursIgnoreADarkTheme();
    void fillRectangleFillsAndOutlines();
    void pictureIsStretchedIntoItsPixels();
    void pictureMixesItsFourNearestPixels_data();
    void pictureMixesItsFourNearestPixels();
    void calibrationMovesAndScales_data();
    void calibrationMovesAndScales();
    void calibrationMovesTextAndPicture();
    void pageIsTheDeviceInCardMillimetres();
    void inactivePainterFailsEveryStep();
    void endDocumentEndsThePainter();
    void printCardOnDrawsTheCard();
};

void TestPainterSurface::linesAreOneDotWide_data() {
    QTest::addColumn<double>("dpi");
    QTest::addColumn<LineStyle>("style");
    QTest::addColumn<double>("scalePercent");
    QTest::newRow("72 dpi, solid") << 72.0 << LineStyle::Solid << 100.0;
    QTest::newRow("300 dpi, solid") << 300.0 << LineStyle::Solid << 100.0;
    QTest::newRow("600 dpi, solid") << 600.0 << LineStyle::Solid << 100.0;
    QTest::newRow("600 dpi, dashed") << 600.0 << LineStyle::Dash << 100.0;
    QTest::newRow("300 dpi, dotted") << 300.0 << LineStyle::Dot << 100.0;
    // A pen that grew with the scale would be one and a half dots wide here; the line has to stay
    // at one.
    QTest::newRow("300 dpi, scaled up by the calibration") << 300.0 << LineStyle::Solid << 150.0;
}

void TestPainterSurface::linesAreOneDotWide() {
    QFETCH(double, dpi);
    QFETCH(LineStyle, style);
    QFETCH(double, scalePercent);
    // The page is declared before the painter, so the painter is destroyed first even when a
    // failed check leaves the function early. Its 120 mm also hold the segments scaled to 150
    // percent, the longer of which ends at 105 mm.
    QImage page = blankPage(dpi, 120, 120);
    QPainter painter(&page);
    PainterSurface surface(painter, dpi, dpi, {0, 0, scalePercent, scalePercent});
    QVERIFY(surface.setLineStyle(style));
    QVERIFY(surface.drawSegment({10, 20}, {60, 20}));
    QVERIFY(surface.drawSegment({20, 30}, {20, 70}));
    QVERIFY(surface.endDocument());

    const double scale = scalePercent / 100;
    // Half a millimetre into the first dash of each line.
    const int column = dots(10.5 * scale, dpi);
    // The vertical line stands at x 20, so only the horizontal one crosses this column and the
    // count over the full height is its thickness. Half a millimetre in is still ink for the
    // dotted style, whose dots are 0.79 mm long.
    QCOMPARE(inkInColumn(page, column, 0, page.height() - 1), 1);
    const int row = dots(30.5 * scale, dpi);
    // The same for the vertical line, which starts at y 30, below the horizontal one at y 20.
    QCOMPARE(inkInRow(page, row, 0, page.width() - 1), 1);
}

void TestPainterSurface::dashesAreSizedInMillimetres_data() {
    QTest::addColumn<LineStyle>("style");
    QTest::addColumn<double>("dpi");
    // Lengths alternate ink and paper, ink first. Their number is even in every row, so the
    // pattern can repeat without swapping the two.
    QTest::addColumn<std::vector<double>>("patternMm");

    // The patterns of a 96 dpi screen, in millimetres: 18 and 6 dots are 4.7625 and 1.5875 mm.
    const double dot = kMmPerInch / 96;
    // The expected millimetres are equal at both resolutions while the dots are not: a dash of
    // 4.7625 mm is about 28 dots at 150 dpi and 112 at 600. A pattern counted in dots would fail
    // at one of them.
    for (double dpi : {150.0, 600.0}) {
        const QByteArray at = " at " + QByteArray::number(dpi);
        QTest::newRow("dashed" + at)
            << LineStyle::Dash << dpi << std::vector<double>{18 * dot, 6 * dot};
        QTest::newRow("dotted" + at)
            << LineStyle::Dot << dpi << std::vector<double>{3 * dot, 3 * dot};
        QTest::newRow("dash-dot" + at)
            << LineStyle::DashDot << dpi << std::vector<double>{9 * dot, 6 * dot, 3 * dot, 6 * dot};
        QTest::newRow("dash-dot-dot" + at)
            << LineStyle::DashDotDot << dpi
            << std::vector<double>{9 * dot, 3 * dot, 3 * dot, 3 * dot, 3 * dot, 3 * dot};
    }
}

// The runs of ink and paper along a dashed line measure the same in millimetres at any
// resolution, a dot either way for where the edges of the pixels fall.
void TestPainterSurface::dashesAreSizedInMillimetres() {
    QFETCH(LineStyle, style);
    QFETCH(double, dpi);
    QFETCH(std::vector<double>, patternMm);
    QImage page = blankPage(dpi, 110, 20);
    QPainter painter(&page);
    PainterSurface surface(painter, dpi, dpi);
    QVERIFY(surface.setLineStyle(style));
    // The segment is 100 mm long and the longest pattern repeats after 6.35 mm, so two full
    // repeats fit easily before the line ends.
    QVERIFY(surface.drawSegment({5, 10}, {105, 10}));
    QVERIFY(surface.endDocument());

    // Searching a millimetre to each side finds the line without assuming how its y was rounded.
    const int row = inkiestRow(page, dots(9, dpi), dots(11, dpi));
    const std::vector<int> runs = runsAlongRow(page, row);
    // Guards the indexing below, which reads two repeats of the pattern: 4 runs for the dashed
    // style, 12 for dash-dot-dot.
    QVERIFY2(runs.size() >= 2 * patternMm.size(), QByteArray::number(qulonglong(runs.size())));
    const double mmPerDot = kMmPerInch / dpi;
    for (std::size_t i = 0; i < 2 * patternMm.size(); ++i) {
        const double measuredMm = runs[i] * mmPerDot;
        const double expectedMm = patternMm[i % patternMm.size()];
        // The hundredth above one dot absorbs floating-point error when a run is off by exactly
        // one dot.
        QVERIFY2(std::abs(measuredMm - expectedMm) <= 1.01 * mmPerDot,
                 qPrintable(QStringLiteral("run %1: %2 mm, expected %3 mm")
                                .arg(i)
                                .arg(measuredMm)
                                .arg(expectedMm)));
    }
    // The first dash starts where the segment does.
    int firstInk = 0;
    // Needs no bounds check, since the runs found above prove that the row has ink.
    while (!inked(page.pixel(firstInk, row)))
        ++firstInk;
    QVERIFY(std::abs(firstInk - dots(5, dpi)) <= 1);
}

// An invisible line is no failure: setting the style and drawing the segment both report success,
// and the page stays blank.
void TestPainterSurface::invisibleLinesDrawNothing() {
    QImage page = blankPage(300, 50, 50);
    QPainter painter(&page);
    PainterSurface surface(painter, 300, 300);
    QVERIFY(surface.setLineStyle(LineStyle::Invisible));
    QVERIFY(surface.drawSegment({5, 5}, {45, 45}));
    QVERIFY(surface.endDocument());
    QVERIFY(inkBox(page).empty());
}

// The card sets no colour for its lines: they take the pen of the fresh painter, whatever colour
// the texts were given.
void TestPainterSurface::linesKeepThePaintersColour() {
    QImage page = blankPage(300, 50, 50);
    QPainter painter(&page);
    PainterSurface surface(painter, 300, 300);
    // In the stored form this is pure red, so a line that took the text colour would show up as
    // red in the exact comparison below.
    QVERIFY(surface.setTextColor(0x0000FF));
    QVERIFY(surface.drawSegment({5, 10}, {45, 10}));
    QVERIFY(surface.endDocument());
    QCOMPARE(page.pixel(dots(20, 300), inkiestRow(page, dots(9, 300), dots(11, 300))),
             qRgb(0, 0, 0));
}

// The same kind of coordinates as before, now counted in dots. The page is 591 dots wide, so a
// segment still read as millimetres would start at 100 mm, far outside its 50 mm.
void TestPainterSurface::devicePixelUnit() {
    QImage page = blankPage(300, 50, 50);
    QPainter painter(&page);
    PainterSurface surface(painter, 300, 300);
    QVERIFY(surface.setUnit(Unit::DevicePixels));
    QVERIFY(surface.drawSegment({100, 50}, {300, 50}));
    QVERIFY(surface.endDocument());
    QCOMPARE(inkiestRow(page, 0, page.height() - 1), 50);
    // One dot of slack, as the end point at 300 may or may not be inked.
    QVERIFY(std::abs(inkInRow(page, 50, 0, page.width() - 1) - 200) <= 1);
}

// The anchor is the top of the character cell: the text lands where a plain painter puts it with
// its baseline one ascent below the anchor, and nothing of it rises above the anchor. 18 points
// at 300 dpi are a whole 75 pixels, so the plain painter draws the same size.
void TestPainterSurface::textHangsFromTheTopOfItsCell() {
    const double dpi = 300;
    // The accented capital reaches high, the g hangs below the baseline and the kana is full
    // width, so the ink box tests the vertical placing at both ends.
    const QString text = QStringLiteral("HÉgあ");
    QImage page = blankPage(dpi, 80, 40);
    QPainter painter(&page);
    PainterSurface surface(painter, dpi, dpi);
    QVERIFY(surface.setFont(font(QStringLiteral("IPAGothic"), 18)));
    QVERIFY(surface.setTextColor(0x000000));
    QVERIFY(surface.drawText({20, 10}, text));
    QVERIFY(surface.endDocument());

    QImage reference = blankPage(dpi, 80, 40);
    QPainter plain(&reference);
    QFont same(QStringLiteral("IPAGothic"));
    same.setPixelSize(75);
    plain.setFont(same);
    // QPainter places text by its baseline, so the ascent is added to get from the top of the cell
    // to the baseline. The anchor is rounded to whole dots, 236 for 236.22, which is one reason
    // for the single dot of tolerance below.
    plain.drawText(QPointF(dots(20, dpi), dots(10, dpi) + QFontMetricsF(same).ascent()), text);
    plain.end();

    const InkBox drawn = inkBox(page);
    const InkBox expected = inkBox(reference);
    QVERIFY(!drawn.empty());
    QVERIFY2(std::abs(drawn.left - expected.left) <= 1 && std::abs(drawn.top - expected.top) <= 1 &&
                 std::abs(drawn.right - expected.right) <= 1 &&
                 std::abs(drawn.bottom - expected.bottom) <= 1,
             qPrintable(QStringLiteral("%1,%2-%3,%4 against %5,%6-%7,%8")
                            .arg(drawn.left)
                            .arg(drawn.top)
                            .arg(drawn.right)
                            .arg(drawn.bottom)
                            .arg(expected.left)
                            .arg(expected.top)
                            .arg(expected.right)
                            .arg(expected.bottom)));
    // Checked against the anchor itself and not the reference, since both images could share the
    // same upward shift.
    QVERIFY(drawn.top >= dots(10, dpi));
}

void TestPainterSurface::fontSizeIsInPointsAtTheDrawnResolution_data() {
    QTest::addColumn<double>("dpi");
    QTest::addColumn<bool>("reportsDpi");
    QTest::newRow("150 dpi") << 150.0 << true;
    QTest::newRow("300 dpi") << 300.0 << true;
    QTest::newRow("600 dpi") << 600.0 << true;
    // A font sized by the image's own resolution would come out at 96/300, about a third of the
    // right size.
    QTest::newRow("300 dpi on an image that says 96") << 300.0 << false;
}

// Full-width characters of the monospaced Gothic are one em wide: seven of them at 10 points are
// 70 points, 24.69 mm, at whatever resolution they are drawn; drawn, they span as much paper.
void TestPainterSurface::fontSizeIsInPointsAtTheDrawnResolution() {
    QFETCH(double, dpi);
    QFETCH(bool, reportsDpi);
    QImage page = blankPage(dpi, 60, 20, reportsDpi);
    QPainter painter(&page);
    PainterSurface surface(painter, dpi, dpi);
    QVERIFY(surface.setFont(font(QStringLiteral("ＭＳ ゴシック"), 10)));
    const QString text = QStringLiteral("■■■■■■■");
    const double expectedMm = 70 * kMmPerInch / 72;
    // Tight enough to catch an em rounded to whole dots: at 150 dpi 10 points are 20.83 dots, and
    // seven ems of 21 would measure 24.89 mm instead of 24.69.
    QVERIFY2(std::abs(surface.textWidth(text) - expectedMm) < 0.05,
             qPrintable(QString::number(surface.textWidth(text))));
    QVERIFY(surface.drawText({5, 5}, text));
    QVERIFY(surface.endDocument());
    const InkBox box = inkBox(page);
    // Both edges of the box are inked, hence the extra dot.
    const double inkMm = (box.right - box.left + 1) * kMmPerInch / dpi;
    // The squares leave a little bearing on each side of the seven ems.
    QVERIFY2(inkMm > expectedMm - 2.5 && inkMm <= expectedMm, qPrintable(QString::number(inkMm)));
}

void TestPainterSurface::lineHeightIsTheFontsLineSpacing() {
    std::vector<double> heights;
    for (double dpi : {150.0, 600.0}) {
        // Nothing is drawn on this page; the surface needs an active painter to measure with.
        QImage page = blankPage(dpi, 10, 10);
        QPainter painter(&page);
        PainterSurface surface(painter, dpi, dpi);
        QVERIFY(surface.setFont(font(QStringLiteral("IPAPGothic"), 12)));
        // The em fraction times the 12 point em, 4.23 mm, is what one line should take.
        const double spacingMm =
            emMetrics(QStringLiteral("IPAPGothic")).lineSpacing() * 12 * kMmPerInch / 72;
        QVERIFY(std::abs(surface.lineHeight() - spacingMm) < 1e-3);
        heights.push_back(surface.lineHeight());
    }
    QVERIFY(std::abs(heights[0] - heights[1]) < 0.02);
    // A 12 point line is at least its 4.23 mm em.
    QVERIFY(heights[0] > 12 * kMmPerInch / 72 && heights[0] < 8);
}

void TestPainterSurface::windowsFamiliesDrawWithTheirStandIns() {
    QImage page = blankPage(300, 10, 10);
    QPainter painter(&page);
    PainterSurface surface(painter, 300, 300);
    // Narrow and wide Latin letters tell a monospaced family from a proportional one, and the kana
    // brings in the Japanese glyphs.
    const QString text = QStringLiteral("iiii WWWW カセット");
    // Sets the font before each measurement, so the result does not depend on which family was
    // measured before.
    auto widthIn = [&](const QString& family) {
        surface.setFont(font(family, 11));
        return surface.textWidth(text);
    };
    QCOMPARE(widthIn(QStringLiteral("ＭＳ ゴシック")), widthIn(QStringLiteral("IPAGothic")));
    QCOMPARE(widthIn(QStringLiteral("ＭＳ Ｐゴシック")), widthIn(QStringLiteral("IPAPGothic")));
    QCOMPARE(widthIn(QStringLiteral("ＭＳ 明朝")), widthIn(QStringLiteral("IPAMincho")));
    QCOMPARE(widthIn(QStringLiteral("ＭＳ Ｐ明朝")), widthIn(QStringLiteral("IPAPMincho")));
    // Without this the four comparisons above could pass for the wrong reason, with every name
    // falling back to one and the same font.
    QVERIFY(widthIn(QStringLiteral("ＭＳ ゴシック")) != widthIn(QStringLiteral("ＭＳ Ｐゴシック")));
    surface.endDocument();
}

// Under a dark desktop theme the window text is light and the window background dark; on paper
// they stay black and white.
void TestPainterSurface::paperColoursIgnoreADarkTheme() {
    // The palette belongs to the whole application, so the old one is kept and put back after
    // drawing, before the pixel comparisons that may end the test.
    const QPalette before = QGuiApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, Qt::black);
    dark.setColor(QPalette::Window, Qt::black);
    QGuiApplication::setPalette(dark);
    // Proves that the dark theme is in force: the colour used for the text below does resolve to a
    // light one on screen. Otherwise black text on the page would show nothing.
    QVERIFY(qGray(resolveScreenColor(0x80000008, QGuiApplication::palette()).rgb()) > 200);

    QImage page = blankPage(300, 60, 30);
    // Mid grey differs from both expected colours, so neither white nor black can be mistaken for
    // untouched paper.
    page.fill(QColor(128, 128, 128));
    QPainter painter(&page);
    PainterSurface surface(painter, 300, 300);
    QVERIFY(surface.fillRectangle(QRectF(QPointF(2, 2), QPointF(28, 28)), 0x80000005));
    QVERIFY(surface.setFont(font(QStringLiteral("IPAGothic"), 40)));
    QVERIFY(surface.setTextColor(0x80000008));
    QVERIFY(surface.drawText({5, 5}, QStringLiteral("■")));
    QVERIFY(surface.endDocument());
    QGuiApplication::setPalette(before);

    // At 3 mm the point lies inside the rectangle, which starts at 2 mm, and outside the text,
    // which starts at 5 mm.
    QCOMPARE(page.pixel(dots(3, 300), dots(3, 300)), qRgb(255, 255, 255));
    // A full-width character at 40 points is 14.11 mm wide, so half of that from the anchor, at
    // about 12.06 mm or dot 142, is the middle of the black square.
    const double squareMm = 40 * kMmPerInch / 72;
    QCOMPARE(page.pixel(dots(5 + squareMm / 2, 300), dots(5 + squareMm / 2, 300)), qRgb(0, 0, 0));
}

void TestPainterSurface::fillRectangleFillsAndOutlines() {
    const double dpi = 254; // ten dots a millimetre
    QImage page = blankPage(dpi, 40, 30);
    QPainter painter(&page);
    PainterSurface surface(painter, dpi, dpi);
    // Corners in either order: the red of a stored colour lies in its low byte.
    QVERIFY(surface.fillRectangle(QRectF(QPointF(30, 20), QPointF(10, 10)), 0x0000FF));
    QVERIFY(surface.endDocument());
    // The rectangle runs from dot 100 to 300 across and from 100 to 200 down. The middle, the
    // first corner and the last inner dot must be red, and the points two dots outside each side
    // must still be white. The dots right on the edge, such as 99 or 300, are not checked, as the
    // outline may cover them.
    QCOMPARE(page.pixel(200, 150), qRgb(255, 0, 0));
    QCOMPARE(page.pixel(100, 100), qRgb(255, 0, 0));
    QCOMPARE(page.pixel(299, 199), qRgb(255, 0, 0));
    QCOMPARE(page.pixel(98, 150), qRgb(255, 255, 255));
    QCOMPARE(page.pixel(200, 98), qRgb(255, 255, 255));
    QCOMPARE(page.pixel(302, 150), qRgb(255, 255, 255));
    QCOMPARE(page.pixel(200, 202), qRgb(255, 255, 255));
}

// The whole picture, its proportions given up, fills the pixels it is given.
void TestPainterSurface::pictureIsStretchedIntoItsPixels() {
    // Four different colours, so a picture that was mirrored or turned would put the wrong one in
    // some quarter.
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 255, 0));
    picture.setPixel(0, 1, qRgb(0, 0, 255));
    picture.setPixel(1, 1, qRgb(255, 255, 0));
    QImage page = blankPage(254, 50, 30);
    QPainter painter(&page);
    PainterSurface surface(painter, 254, 254);
    QVERIFY(surface.setUnit(Unit::DevicePixels));
    QVERIFY(surface.drawPicture(picture, QRect(100, 50, 200, 100)));
    // A null picture is refused, yet the surface stays usable: endDocument still succeeds
    // afterwards.
    QVERIFY(!surface.drawPicture(QImage(), QRect(0, 0, 10, 10)));
    QVERIFY(surface.endDocument());
    // Each point is the centre of a quarter. Dot 150 is the 50th of 200 and maps to 50.5 * 2 / 200
    // - 0.5 = 0.005 in the picture, practically the first pixel alone.
    QVERIFY(near(page.pixel(150, 75), qRgb(255, 0, 0)));
    QVERIFY(near(page.pixel(250, 75), qRgb(0, 255, 0)));
    QVERIFY(near(page.pixel(150, 125), qRgb(0, 0, 255)));
    QVERIFY(near(page.pixel(250, 125), qRgb(255, 255, 0)));
    QCOMPARE(page.pixel(98, 100), qRgb(255, 255, 255));
    QCOMPARE(page.pixel(302, 100), qRgb(255, 255, 255));
    QCOMPARE(page.pixel(200, 48), qRgb(255, 255, 255));
    QCOMPARE(page.pixel(200, 152), qRgb(255, 255, 255));
}

void TestPainterSurface::pictureMixesItsFourNearestPixels_data() {
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("RGB32") << QImage::Format_RGB32;
    QTest::newRow("ARGB32") << QImage::Format_ARGB32;
    QTest::newRow("premultiplied") << QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("indexed") << QImage::Format_Indexed8;
    QTest::newRow("one bit") << QImage::Format_Mono;
}

// Each dot of a stretched picture is mixed from the four pixels nearest its centre, by its
// distance from each, and laid over the page by the mixed alpha, whatever the picture's format;
// here against the mix worked out dot by dot from the picture's own pixels.
void TestPainterSurface::pictureMixesItsFourNearestPixels() {
    QFETCH(QImage::Format, format);
    QImage source(7, 5, QImage::Format_ARGB32);
    // Spreads unlike values over the channels, pixel (1, 1) getting red 84, green 97, blue 37 and
    // alpha 160. Alpha runs from 90 to 255 at most, so no pixel is fully transparent and its
    // colour always counts.
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y,
                            qRgba((x * 71 + y * 13) % 256, (y * 97) % 256, (x * y * 37) % 256,
                                  90 + (x * 29 + y * 41) % 166));
    // The expected mix is read from the converted picture and not from source, so whatever the
    // conversion loses in colours or alpha does not count as a drawing error.
    const QImage picture = source.convertToFormat(format);
    QImage page = blankPage(254, 10, 10);
    page.fill(qRgb(200, 100, 50));
    // QImage shares its data until one copy is written to; painting on page detaches it, and this
    // copy keeps the untouched background.
    const QImage under = page;
    // From 7 by 5 pixels to 45 by 31 dots neither scale is a whole number, so the weights vary
    // from dot to dot.
    const QRect target(13, 8, 45, 31);
    {
        QPainter painter(&page);
        PainterSurface surface(painter, 254, 254);
        QVERIFY(surface.setUnit(Unit::DevicePixels));
        QVERIFY(surface.drawPicture(picture, target));
        QVERIFY(surface.endDocument());
    }
    const double sx = double(picture.width()) / target.width();
    const double sy = double(picture.height()) / target.height();
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // Outside the target the page must be as it was, so the loop also catches paint that
            // spills over the edge.
            QRgb expected = under.pixel(x, y);
            if (target.contains(x, y)) {
                // Maps the centre of the dot to picture coordinates in which whole numbers are
                // pixel centres. Dot 20 gives 7.5 * 7 / 45 - 0.5 = 0.667: one third of pixel 0 and
                // two thirds of pixel 1. Dot 13 would give -0.42 and is clamped to 0, so the
                // border takes the edge pixel alone.
                const double u = std::clamp((x - target.left() + 0.5) * sx - 0.5, 0.0,
                                            double(picture.width() - 1));
                const double v = std::clamp((y - target.top() + 0.5) * sy - 0.5, 0.0,
                                            double(picture.height() - 1));
                const int x0 = int(u), y0 = int(v);
                // On the last column x0 + 1 would lie outside the picture; there the weight of the
                // second pixel is 0 anyway.
                const int x1 = std::min(x0 + 1, picture.width() - 1);
                const int y1 = std::min(y0 + 1, picture.height() - 1);
                // Mixes one channel along the upper and the lower pair of pixels first, then
                // between the two results.
                const auto mixed = [&](int (*channel)(QRgb)) {
                    const double top = channel(picture.pixel(x0, y0)) * (1 - (u - x0)) +
                                       channel(picture.pixel(x1, y0)) * (u - x0);
                    const double bottom = channel(picture.pixel(x0, y1)) * (1 - (u - x0)) +
                                          channel(picture.pixel(x1, y1)) * (u - x0);
                    return top * (1 - (v - y0)) + bottom * (v - y0);
                };
                // A picture without alpha gives 255 for each of the four pixels, hence 1 here, and
                // the page below drops out of the sum.
                const double alpha = mixed(qAlpha) / 255;
                const auto over = [&](int (*channel)(QRgb)) {
                    return mixed(channel) * alpha + channel(under.pixel(x, y)) * (1 - alpha);
                };
                // The conversion to int cuts off the fraction, so half is added to round to the
                // nearest level.
                expected =
                    qRgb(int(over(qRed) + 0.5), int(over(qGreen) + 0.5), int(over(qBlue) + 0.5));
            }
            // Worked out in another order, a channel may land on the other side of a half.
            const QRgb drawn = page.pixel(x, y);
            QVERIFY2(std::abs(qRed(drawn) - qRed(expected)) <= 1 &&
                         std::abs(qGreen(drawn) - qGreen(expected)) <= 1 &&
                         std::abs(qBlue(drawn) - qBlue(expected)) <= 1,
                     qPrintable(QStringLiteral("(%1, %2): %3 instead of %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(drawn, 8, 16)
                                    .arg(expected, 8, 16)));
        }
    }
}

void TestPainterSurface::calibrationMovesAndScales_data() {
    QTest::addColumn<PrintCalibration>("calibration");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("fromX");
    QTest::addColumn<int>("toX");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // At ten dots a millimetre the segment (20, 30)-(60, 30) lies on row 300, dots 200 to 600.
    QTest::newRow("defaults") << PrintCalibration{} << 300 << 200 << 600;
    // The values are offset x and y in millimetres, then scale x and y in percent. Here x goes
    // from 20 to 22 mm, dot 220, and the row from 30 to 27 mm, dot 270.
    QTest::newRow("moved") << PrintCalibration{2, -3, 100, 100} << 270 << 220 << 620;
    QTest::newRow("scaled") << PrintCalibration{0, 0, 150, 50} << 150 << 300 << 900;
    // The scale applies first and the offset is added unscaled: 20 * 1.1 + 1 = 23 mm, 60 * 1.1 + 1
    // = 67 mm and 30 * 0.9 + 1 = 28 mm.
    QTest::newRow("scaled, then moved") << PrintCalibration{1, 1, 110, 90} << 280 << 230 << 670;
    // Taken literally a scale of 0 would shrink the card to a point; it counts as 100 percent
    // instead.
    QTest::newRow("a scale of 0 is ignored") << PrintCalibration{0, 0, 0, 0} << 300 << 200 << 600;
    QTest::newRow("a negative scale is ignored")
        << PrintCalibration{0, 0, -50, -100} << 300 << 200 << 600;
    QTest::newRow("numbers that are none are ignored")
        << PrintCalibration{nan, nan, nan, nan} << 300 << 200 << 600;
    // Each value is judged by itself: the infinite x offset is dropped, while the y offset of 1 mm
    // still moves the row to 310.
    QTest::newRow("an infinite offset is ignored")
        << PrintCalibration{std::numeric_limits<double>::infinity(), 1, 100, 100} << 310 << 200
        << 600;
}

void TestPainterSurface::calibrationMovesAndScales() {
    QFETCH(PrintCalibration, calibration);
    QFETCH(int, row);
    QFETCH(int, fromX);
    QFETCH(int, toX);
    QImage page = blankPage(254, 120, 80);
    QPainter painter(&page);
    PainterSurface surface(painter, 254, 254, calibration);
    QVERIFY(surface.drawSegment({20, 30}, {60, 30}));
    QVERIFY(surface.endDocument());

    const int inkRow = inkiestRow(page, 0, page.height() - 1);
    // A blank page would give row 0, which is far from every row in the table, so past this check
    // the row holds ink and the two scans below come to an end.
    QVERIFY2(std::abs(inkRow - row) <= 1, QByteArray::number(inkRow));
    int left = 0;
    while (!inked(page.pixel(left, inkRow)))
        ++left;
    int right = page.width() - 1;
    while (!inked(page.pixel(right, inkRow)))
        --right;
    QVERIFY2(std::abs(left - fromX) <= 1 && std::abs(right - toX) <= 1,
             qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
}

void TestPainterSurface::calibrationMovesTextAndPicture() {
    // The steps go unchecked in here, as QVERIFY returns without a value and cannot stand in a
    // lambda that returns an image. A failed step shows in the pixels instead.
    auto draw = [](const PrintCalibration& calibration) {
        QImage page = blankPage(254, 100, 60);
        QPainter painter(&page);
        PainterSurface surface(painter, 254, 254, calibration);
        surface.setFont(font(QStringLiteral("IPAGothic"), 20));
        surface.setTextColor(0);
        surface.drawText({10, 10}, QStringLiteral("■"));
        surface.setUnit(Unit::DevicePixels);
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::black);
        surface.drawPicture(picture, QRect(500, 300, 100, 100));
        // Must come before the return, which hands out the page while the painter is still in
        // scope.
        surface.endDocument();
        return page;
    };
    const QImage plain = draw({});
    const QImage moved = draw({5, 3, 100, 100});
    // The left 400 dots hold the text alone; the picture starts at 500 or further right.
    const InkBox before = inkBox(plain.copy(0, 0, 400, 600));
    const InkBox after = inkBox(moved.copy(0, 0, 400, 600));
    // At ten dots a millimetre, 5 and 3 mm are exactly 50 and 30 dots, so no tolerance is needed.
    QCOMPARE(after.left - before.left, 50);
    QCOMPARE(after.top - before.top, 30);
    QCOMPARE(plain.pixel(550, 350), qRgb(0, 0, 0));
    // The offset also moves positions given in device pixels: the picture now covers 550 to 650
    // across and 330 to 430 down. Its old corner is paper again, and a point beyond its old right
    // edge at 600 is black.
    QCOMPARE(moved.pixel(510, 310), qRgb(255, 255, 255));
    QCOMPARE(moved.pixel(640, 390), qRgb(0, 0, 0));
}

// What the card can reach of the device, in its own millimetres once the calibration has moved
// and scaled it.
void TestPainterSurface::pageIsTheDeviceInCardMillimetres() {
    QImage page = blankPage(254, 210, 297);
    QPainter painter(&page);
    {
        PainterSurface plain(painter, 254, 254);
        QCOMPARE(plain.pageMm(), QRectF(0, 0, 210, 297));
    }
    // Ending the painter and starting it again gives the second surface a fresh state on the same
    // page.
    painter.end();
    painter.begin(&page);
    PainterSurface corrected(painter, 254, 254, {10, 20, 200, 50});
    // The calibration is undone to get the card's view: the left edge is (0 - 10) / 2 = -5 and the
    // right (210 - 10) / 2 = 100, the top (0 - 20) / 0.5 = -40 and the bottom (297 - 20) / 0.5 =
    // 554.
    const QRectF reach = *corrected.pageMm();
    QVERIFY(std::abs(reach.left() + 5) < 1e-9);
    QVERIFY(std::abs(reach.right() - 100) < 1e-9);
    QVERIFY(std::abs(reach.top() + 40) < 1e-9);
    QVERIFY(std::abs(reach.bottom() - 554) < 1e-9);
}

// A printer that could not be opened fails at the first step, and so does the card.
void TestPainterSurface::inactivePainterFailsEveryStep() {
    // Never begun on a device, which is the state a painter is left in when its begin fails.
    QPainter painter;
    PainterSurface surface(painter, 300, 300);
    QVERIFY(!surface.setUnit(Unit::Millimetres));
    QVERIFY(!surface.setLineStyle(LineStyle::Solid));
    QVERIFY(!surface.drawSegment({0, 0}, {1, 1}));
    QVERIFY(!surface.fillRectangle(QRectF(0, 0, 1, 1), 0));
    QVERIFY(!surface.setFont(font(QStringLiteral("IPAGothic"), 9)));
    QVERIFY(!surface.setTextColor(0));
    QVERIFY(!surface.drawText({0, 0}, QStringLiteral("x")));
    // A valid picture on purpose: a null one is refused even with a working painter.
    QVERIFY(!surface.drawPicture(QImage(2, 2, QImage::Format_RGB32), QRect(0, 0, 2, 2)));
    QVERIFY(!surface.endDocument());
    // There is no value at all here, so callers have to test pageMm before using it.
    QVERIFY(!surface.pageMm());

    LabelDocument document;
    document.caseKind = case_kind::kNormal;
    QCOMPARE(printCardOn(painter, 300, 300, document, false, {}), PrintCardResult::Failed);
}

void TestPainterSurface::endDocumentEndsThePainter() {
    QImage page = blankPage(72, 10, 10);
    QPainter painter(&page);
    PainterSurface surface(painter, 72, 72);
    QVERIFY(surface.endDocument());
    QVERIFY(!painter.isActive());
    // Once ended, the surface behaves as it does over a painter that was never active.
    QVERIFY(!surface.drawSegment({0, 0}, {5, 5}));
}

// The whole card through the painter: ink on the top edge of the frame, the spine filled, and the
// painter ended.
void TestPainterSurface::printCardOnDrawsTheCard() {
    // Sets just what the checks below need: a border to find, a spine colour to sample and a font
    // that the other tests use too.
    LabelDocument document;
    document.caseKind = case_kind::kSlim1;
    document.borderStyle = 1;
    document.titleBackColor = 0x00FF00;
    document.standardFont = QStringLiteral("IPAGothic");
    document.standardSize = 9;
    QImage page = blankPage(100, 210, 297);
    QPainter painter(&page);
    QCOMPARE(printCardOn(painter, 100, 100, document, false, {}), PrintCardResult::Printed);
    QVERIFY(!painter.isActive());
    // Looks for the top edge of the frame around 5 mm, in rows 16 to 24.
    const int top = inkiestRow(page, dots(4, 100), dots(6, 100));
    // Of the 403 dots from 10 to 112 mm at least 398 must be ink, so the edge has to run nearly
    // unbroken across that stretch.
    QVERIFY(inkInRow(page, top, dots(10, 100), dots(112, 100)) >= dots(101, 100));
    QCOMPARE(page.pixel(dots(60, 100), dots(25, 100)), qRgb(0, 255, 0));
}

// Supplies main and the application object that fonts and palettes need.
QTEST_MAIN(TestPainterSurface)
#include "tst_painter_surface.moc"
