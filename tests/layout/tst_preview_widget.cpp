// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixed_font_catalogue.h"
#include "layout/preview_layout.h"
#include "layout/preview_widget.h"
#include "platform/font_catalogue.h"
#include "platform/message_sink.h"
#include "platform/system_colors.h"
#include "preview_samples.h"
#include "recording_message_sink.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace plimo;
using namespace plimo::test;

// Lets CaseKind be a column type in the test data. The macro has to stand outside every namespace,
// hence the qualified name.
Q_DECLARE_METATYPE(plimo::CaseKind)

namespace {

// Millimetres to the widget's pixels, as the preview places its controls.
int px(double mm) {
    // Rounds to the nearest pixel: 39 mm is 147.4, so 147, and 61 mm is 230.55, so 231. A sample
    // one pixel away from an edge relies on the painting rounding the same way.
    return qRound(mm * 96 / 25.4);
}

// The pixel a line at this millimetre lies in, as paper puts it.
int linePx(double mm) {
    return int(std::floor(mm * 96 / 25.4));
}

// Left unrounded, because controlAt takes a fractional point; the mouse tests round it with
// toPoint.
QPointF pointAt(double xMm, double yMm) {
    return QPointF(xMm * 96 / 25.4, yMm * 96 / 25.4);
}

// qGray weights the channels, so saturated colours count as dark as well: pure red gives 87 and
// pure green 127. Tests about colour therefore compare exact pixels instead.
bool isDark(QRgb pixel) {
    return qGray(pixel) < 128;
}

// One solid glyph gives each line of text a single dark band, with no separate strokes that could
// be counted as lines.
const QString kBlock = QStringLiteral("■");

// A label on screen: its document, the controls and the widget that paints them.
struct Screen {
    // The widget is built on the model, so model must stay declared before widget: members are
    // initialised in order of declaration.
    explicit Screen(CaseKind kind = CaseKind::Normal) : widget(model) {
        // The document stores the case kind as a name, so the enum value serves as an index here.
        // The names must stay in the order of the enumerators.
        const QString kinds[] = {case_kind::kNormal, case_kind::kSlim1, case_kind::kSlim2};
        document.caseKind = kinds[int(kind)];
        document.pictureFile.clear();
        document.standardFont = kDrawingFont;
        document.titleFont = kDrawingFont;
        document.sideAFont = kDrawingFont;
        document.sideBFont = kDrawingFont;
        // Frame lines drawn nowhere unless a test asks, so they never stand in a sample.
        document.borderStyle = 6;
        // No seal labels and no side headings, so the only text near a sample is what the test
        // puts there.
        document.sealCount = 0;
        document.sideANr.clear();
        document.sideBNr.clear();
        widget.resize(widget.sizeHint());
    }

    // Can be called again after a further change to the document; each call refreshes the model
    // and paints into a new image.
    QImage render() {
        refreshPreview(model, document, {fonts, messages});
        QImage image(widget.size(), QImage::Format_RGB32);
        // Magenta has a qGray of 127, just under the limit in isDark. A pixel the widget failed to
        // paint would thus count as dark and break the checks for empty areas.
        image.fill(Qt::magenta);
        widget.render(&image);
        return image;
    }

    // A fixed list of two font names keeps the result independent of which fonts the system
    // reports.
    FixedFontCatalogue fonts{{kDefaultFont, kDrawingFont}};
    RecordingMessageSink messages;
    PreviewModel model;
    LabelDocument document = newLabel();
    PreviewWidget widget;
};

// Counts from fromX up to but not including toX. QRect::right() is the last column inside, so
// callers that want the whole width pass right() + 1.
int darkPixelsInRow(const QImage& image, int y, int fromX, int toX) {
    int dark = 0;
    for (int x = fromX; x < toX; ++x)
        dark += isDark(image.pixel(x, y)) ? 1 : 0;
    return dark;
}

bool anyDark(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (darkPixelsInRow(image, y, area.left(), area.right() + 1) > 0)
            return true;
    }
    return false;
}

// Runs of rows that hold some dark pixel: one per line of text.
QList<QPair<int, int>> darkBands(const QImage& image, const QRect& area) {
    // Each pair holds the first and the last dark row of a band, both inclusive. Lines are told
    // apart by a row without dark pixels, so glyphs that touched vertically would merge into one
    // band.
    QList<QPair<int, int>> bands;
    bool inBand = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const bool dark = darkPixelsInRow(image, y, area.left(), area.right() + 1) > 0;
        if (dark && !inBand)
            bands.append({y, y});
        // The list cannot be empty here, since the first dark row of a run has just appended its
        // band.
        if (dark)
            bands.last().second = y;
        inBand = dark;
    }
    return bands;
}

// QRect built from two points includes both corners, so the far edges step back one pixel. Boxes
// that share an edge in millimetres then share no pixel. For the side A songs this gives columns
// 40 to 228 and rows 149 to 368.
QRect pixelBox(double leftMm, double topMm, double rightMm, double bottomMm) {
    return QRect(QPoint(px(leftMm), px(topMm)), QPoint(px(rightMm) - 1, px(bottomMm) - 1));
}

// The side A song box of the Normal card.
const QRect kSongsA = pixelBox(10.5, 39.5, 60.5, 97.5);

} // namespace

class TestPreviewWidget : public QObject {
    Q_OBJECT

private slots:
    // The guide lines stay solid with the frame invisible, each one pixel wide.
    void guideLinesAreSolid() {
        Screen screen;
        const QImage image = screen.render();
        const int below = linePx(39);
        QCOMPARE(darkPixelsInRow(image, below, linePx(10) + 1, linePx(112)),
                 linePx(112) - linePx(10) - 1);
        // Beside the divider of the songs, which crosses the rows around it.
        QCOMPARE(darkPixelsInRow(image, below + 1, linePx(10) + 1, linePx(61)), 0);
        QCOMPARE(darkPixelsInRow(image, below - 1, linePx(10) + 1, linePx(61)), 0);
        // The divider of the dates, between the two source labels.
        for (int y = linePx(10) + 1; y < linePx(21); ++y) {
            QVERIFY(isDark(image.pixel(linePx(61), y)));
            QVERIFY(!isDark(image.pixel(linePx(61) - 1, y)));
        }
        // With the frame invisible, the top edge and the left edge show nothing.
        QCOMPARE(darkPixelsInRow(image, linePx(5), linePx(10), linePx(112)), 0);
        for (int y = linePx(40); y < linePx(97); ++y)
            QVERIFY(!isDark(image.pixel(linePx(10), y)));
    }

    // The top edge in each border style: how much of it is drawn, and its longest stroke.
    void frameLineStyles_data() {
        QTest::addColumn<int>("borderStyle");
        QTest::addColumn<double>("drawn");
        QTest::addColumn<int>("longestStroke");
        QTest::newRow("solid") << 1 << 1.0 << -1;
        QTest::newRow("dashed") << 2 << 0.75 << 18;
        QTest::newRow("dotted") << 3 << 0.5 << 3;
        QTest::newRow("dash-dot") << 4 << 0.5 << 9;
        QTest::newRow("dash-dot-dot") << 5 << 0.625 << 9;
        QTest::newRow("transparent") << 6 << 0.0 << 0;
    }
    void frameLineStyles() {
        QFETCH(int, borderStyle);
        QFETCH(double, drawn);
        QFETCH(int, longestStroke);
        Screen screen;
        screen.document.borderStyle = qint16(borderStyle);
        const QImage image = screen.render();
        const int y = linePx(5);
        const int from = px(12);
        const int to = px(108);
        int dark = 0;
        int run = 0;
        int longest = 0;
        for (int x = from; x < to; ++x) {
            const bool d = isDark(image.pixel(x, y));
            dark += d ? 1 : 0;
            run = d ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        const double share = double(dark) / (to - from);
        QVERIFY2(qAbs(share - drawn) < 0.05, QByteArray::number(share));
        if (longestStroke >= 0)
            QVERIFY2(qAbs(longest - longestStroke) <= 1, QByteArray::number(longest));
    }

    // Filler and title box together paint the spine's fill rectangle in the title's
    // background, and nothing past it.
    void spineFillTakesTheTitleBackground_data() {
        // The offset moves the title box down and leaves the filler to cover what is above it.
        // Zero, middling and large offsets change how the two divide the area.
        QTest::addColumn<CaseKind>("kind");
        QTest::addColumn<float>("offset");
        QTest::newRow("Normal 0") << CaseKind::Normal << 0.0f;
        QTest::newRow("Normal 4") << CaseKind::Normal << 4.0f;
        QTest::newRow("Normal 9") << CaseKind::Normal << 9.0f;
        QTest::newRow("Slim1 9") << CaseKind::Slim1 << 9.0f;
        QTest::newRow("Slim2 0") << CaseKind::Slim2 << 0.0f;
        QTest::newRow("Slim2 5.5") << CaseKind::Slim2 << 5.5f;
    }
    void spineFillTakesTheTitleBackground() {
        QFETCH(CaseKind, kind);
        QFETCH(float, offset);
        Screen screen(kind);
        // The red channel is the low byte here, the reverse of qRgb, so 0x000000FF must come out
        // as qRgb(255, 0, 0).
        screen.document.titleBackColor = 0x000000FF; // red
        screen.document.titleOffset = offset;
        // Without glyphs every pixel of the area must be plain background, and the loop can demand
        // exact red throughout.
        screen.document.title.clear();
        const QImage image = screen.render();
        const CardGeometry& g = cardGeometry(kind);
        const RectMm& fill = g.spineFill;
        const QRect area = pixelBox(fill.leftMm, fill.topMm, fill.rightMm(), fill.bottomMm());
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                QVERIFY2(image.pixel(x, y) == qRgb(255, 0, 0),
                         qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
        }
        // One pixel past each side must not be red. At the bottom the sample is the last row above
        // the spine's own lower edge, so the fill has to end short of that edge.
        QVERIFY(image.pixel(area.center().x(), area.top() - 1) != qRgb(255, 0, 0));
        QVERIFY(image.pixel(area.center().x(), px(g.spine.bottomMm) - 1) != qRgb(255, 0, 0));
        QVERIFY(image.pixel(area.left() - 1, area.center().y()) != qRgb(255, 0, 0));
        QVERIFY(image.pixel(area.right() + 1, area.center().y()) != qRgb(255, 0, 0));
    }

    // One picture pixel to one screen pixel from the box's corner; white where the picture
    // ends, and nothing past the box.
    void pictureAtItsOwnSize() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("card.bmp"));
        // BMP keeps pixels without loss, so the samples below can be compared exactly. They take
        // the corners and an inner point, where scaling or a shift would show.
        const QImage picture = patternImage(30, 20);
        QVERIFY(picture.save(path, "BMP"));
        Screen screen;
        screen.document.pictureFile = path;
        const QImage image = screen.render();
        const QPoint corner(px(11), px(99));
        for (const QPoint p :
             {QPoint(0, 0), QPoint(29, 0), QPoint(0, 19), QPoint(17, 11), QPoint(29, 19)})
            QCOMPARE(image.pixel(corner + p), picture.pixel(p));
        // Column 30 and row 20 are the first ones past the picture, still well inside its box.
        QCOMPARE(image.pixel(corner + QPoint(30, 5)), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(corner + QPoint(5, 20)), qRgb(255, 255, 255));
    }

    void largePictureIsCutAtTheBox() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("large.bmp"));
        // Larger than the box both ways: the box covers columns 42 to 418 and rows 374 to 608, so
        // 377 by 235 pixels of the picture can show.
        QImage picture(1000, 800, QImage::Format_RGB32);
        picture.fill(qRgb(0, 0, 255));
        QVERIFY(picture.save(path, "BMP"));
        Screen screen;
        screen.document.pictureFile = path;
        const QImage image = screen.render();
        const QRect box = pixelBox(11, 99, 110.75, 161);
        QCOMPARE(image.pixel(box.bottomRight()), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(box.topLeft()), qRgb(0, 0, 255));
        // The column and the row directly past the box stay white, so the picture is cut at its
        // edge and does not run on.
        QCOMPARE(image.pixel(box.right() + 1, box.center().y()), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(box.center().x(), box.bottom() + 1), qRgb(255, 255, 255));
    }

    void controlAt_data() {
        QTest::addColumn<double>("xMm");
        QTest::addColumn<double>("yMm");
        QTest::addColumn<QString>("expected");
        QTest::newRow("side A heading") << 35.0 << 36.5 << "Label1";
        QTest::newRow("side A source") << 30.0 << 17.5 << "Label6";
        QTest::newRow("tape line") << 100.0 << 7.0 << "Label3";
        QTest::newRow("upper seal label") << 50.0 << 2.0 << "Label8";
        QTest::newRow("side A songs, centred") << 35.0 << 60.0 << "txtAC";
        QTest::newRow("side B songs") << 85.0 << 60.0 << "txtB";
        QTest::newRow("title, lowered") << 60.0 << 30.0 << "txtT";
        // With the title lowered by 5 mm this point is above the title box, on the filler, which
        // is disabled and so gives no name.
        QTest::newRow("filler above the title") << 60.0 << 23.0 << "";
        QTest::newRow("picture") << 60.0 << 130.0 << "Picture1";
        QTest::newRow("hidden lower seal label") << 50.0 << 164.0 << "";
        QTest::newRow("left of the card") << 5.0 << 100.0 << "";
        // Lines give no name either, though this point lies on one that is visible.
        QTest::newRow("on the divider line") << 61.0 << 15.0 << "";
    }
    void controlAt() {
        QFETCH(double, xMm);
        QFETCH(double, yMm);
        QFETCH(QString, expected);
        Screen screen;
        // One seal label leaves Label8 visible and hides Label9, and centring side A shows txtAC
        // in place of txtA. The expected names in the table depend on these settings.
        screen.document.sealCount = 1;
        screen.document.titleOffset = 5;
        screen.document.sideAAlign = 1;
        // The image is not needed; the call applies the document to the controls that controlAt
        // searches.
        screen.render();
        QCOMPARE(screen.widget.controlAt(pointAt(xMm, yMm)), expected);
    }

    void leftClickNamesTheControl() {
        Screen screen;
        screen.render();
        screen.widget.show();
        // The window must be on screen before simulated mouse events are sent to it.
        QVERIFY(QTest::qWaitForWindowExposed(&screen.widget));
        QSignalSpy clicked(&screen.widget, &PreviewWidget::controlClicked);
        QTest::mouseClick(&screen.widget, Qt::LeftButton, {}, pointAt(100, 7).toPoint());
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked[0][0].toString(), QStringLiteral("Label3"));
        QTest::mouseClick(&screen.widget, Qt::RightButton, {}, pointAt(100, 7).toPoint());
        QTest::mouseClick(&screen.widget, Qt::LeftButton, {}, pointAt(5, 100).toPoint());
        // Neither the right button on Label3 nor the left button beside the card may have added a
        // signal, so the count is still that of the first click.
        QCOMPARE(clicked.size(), 1);
        // Pressed on one control and released on another is no click.
        QTest::mousePress(&screen.widget, Qt::LeftButton, {}, pointAt(100, 7).toPoint());
        QTest::mouseRelease(&screen.widget, Qt::LeftButton, {}, pointAt(30, 60).toPoint());
        QCOMPARE(clicked.size(), 1);
    }

    void textAlignment_data() {
        QTest::addColumn<int>("align");
        QTest::newRow("left") << 0;
        QTest::newRow("centre") << 1;
        QTest::newRow("right") << 2;
    }
    void textAlignment() {
        QFETCH(int, align);
        Screen screen;
        screen.document.title = kBlock + kBlock;
        screen.document.titleAlign = qint16(align);
        const QImage image = screen.render();
        const QRect spine = pixelBox(10.5, 21.5, 111.5, 33.5);
        // The limits start crossed over. If nothing dark is found they stay so, and the check that
        // minX is less than maxX fails instead of letting an empty box pass.
        int minX = spine.right();
        int maxX = spine.left();
        for (int y = spine.top(); y <= spine.bottom(); ++y) {
            for (int x = spine.left(); x <= spine.right(); ++x) {
                if (isDark(image.pixel(x, y))) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
            }
        }
        QVERIFY(minX < maxX);
        switch (align) {
        case 0:
            QVERIFY2(minX - spine.left() <= 3, QByteArray::number(minX));
            break;
        case 1:
            // Sums are compared rather than halves, to stay in whole numbers; a difference of 4
            // means the text's middle is at most 2 pixels from the middle of the box.
            QVERIFY2(qAbs((minX + maxX) - (spine.left() + spine.right())) <= 4,
                     QByteArray::number(minX) + " " + QByteArray::number(maxX));
            break;
        case 2:
            QVERIFY2(spine.right() - maxX <= 3, QByteArray::number(maxX));
            break;
        }
    }

    // A line wider than the box wraps inside it; the list is cut at the box's bottom edge.
    void songsWrapAndAreCut() {
        Screen screen;
        screen.document.sideASongs = kBlock.repeated(40);
        QImage image = screen.render();
        // Forty blocks without a break give three bands, so a full line holds 14 to 19 of them.
        // Text that did not wrap would give one band.
        QCOMPARE(darkBands(image, kSongsA).size(), 3);
        QCOMPARE(darkPixelsInRow(image, kSongsA.bottom() + 1, kSongsA.left(), kSongsA.right()), 0);

        QStringList songs;
        // Far more lines than the box can hold, so that the cut at the bottom edge is certain to
        // be reached.
        for (int i = 0; i < 200; ++i)
            songs << kBlock;
        screen.document.sideASongs = songs.join(QStringLiteral("\r\n"));
        image = screen.render();
        const QList<QPair<int, int>> bands = darkBands(image, kSongsA);
        QVERIFY(bands.size() > 10);
        // The last line that shows runs into the bottom edge and is cut there.
        QVERIFY(bands.last().second >= kSongsA.bottom() - 12);
        // The box ends at row 368 and px(98) is 370, so this looks at row 369, the first one below
        // the text.
        for (int y = kSongsA.bottom() + 1; y < px(98); ++y)
            QCOMPARE(darkPixelsInRow(image, y, kSongsA.left(), kSongsA.right() + 1), 0);
    }

    // CR LF, a lone LF and a lone CR each end a line; an empty line keeps its height.
    void lineBreaks_data() {
        QTest::addColumn<QString>("songs");
        QTest::addColumn<int>("lines");
        QTest::newRow("every kind of break")
            << kBlock + "\r" + kBlock + "\n" + kBlock + "\r\n" + kBlock << 4;
        // An empty line has no dark pixels and gives no band of its own, so two are expected; its
        // height is checked separately through their distance.
        QTest::newRow("empty line between") << kBlock + "\r\n\r\n" + kBlock << 2;
        QTest::newRow("trailing break") << kBlock + "\r\n" << 1;
    }
    void lineBreaks() {
        QFETCH(QString, songs);
        QFETCH(int, lines);
        Screen screen;
        screen.document.sideASongs = songs;
        const QList<QPair<int, int>> bands = darkBands(screen.render(), kSongsA);
        QCOMPARE(bands.size(), lines);
        if (songs.contains(QStringLiteral("\r\n\r\n"))) {
            Screen single;
            single.document.sideASongs = kBlock + "\r\n" + kBlock;
            const QList<QPair<int, int>> close = darkBands(single.render(), kSongsA);
            // The pitch is measured from a render of two adjacent lines instead of being assumed
            // from the font. With an empty line between them the second block must start exactly
            // two pitches down.
            const int pitch = close[1].first - close[0].first;
            QCOMPARE(bands[1].first - bands[0].first, 2 * pitch);
        }
    }

    // A label shows its first line only, cut at its box.
    void labelShowsOneLine() {
        Screen oneLine;
        oneLine.document.sealCount = 1;
        oneLine.document.title = kBlock;
        Screen twoLines;
        twoLines.document.sealCount = 1;
        twoLines.document.title = kBlock + "\r\n" + kBlock;
        // The upper seal label, which shows the title; both screens turn it on with a seal count
        // of 1.
        const QRect label = pixelBox(10.5, 0, 110.5, 4.498);
        const QImage expected = oneLine.render().copy(label);
        // Two blank labels would also be equal, so the text must first be seen to appear.
        QVERIFY(anyDark(expected, expected.rect()));
        QCOMPARE(twoLines.render().copy(label), expected);
    }

    void largeTextStaysInsideTheLabel() {
        Screen screen;
        screen.document.standardSize = 36;
        screen.document.sideANr = kBlock.repeated(20);
        const QImage image = screen.render();
        const QRect label = pixelBox(10.5, 34.5, 60.5, 34.5 + 4.498);
        QVERIFY(anyDark(image, label));
        // Between the label and the line under it, and between it and the divider.
        QCOMPARE(darkPixelsInRow(image, label.bottom() + 2, label.left(), label.right()), 0);
        for (int y = label.top(); y <= label.bottom(); ++y) {
            for (int x = label.right() + 1; x < linePx(61); ++x)
                QVERIFY(!isDark(image.pixel(x, y)));
        }
    }

    // The card is paper on any desktop: a dark palette leaves its system colours as they print
    // (window text black, window background white); RGB colours are drawn as they are.
    void colours() {
        Screen screen;
        // Text turns light and backgrounds dark, the opposite of paper, so any palette colour that
        // leaked into the card would fail the black and white checks.
        QPalette dark = screen.widget.palette();
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            dark.setColor(role, QColor(0x20, 0x20, 0x28));
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            dark.setColor(role, QColor(0xE0, 0xE0, 0xFF));
        screen.widget.setPalette(dark);
        screen.document.sideASongs = kBlock;
        // Green is the middle byte in either byte order. Only the text colour of side A is set;
        // side B and the title keep the one a new label has, which must come out black.
        screen.document.sideAColor = 0x0000FF00;
        screen.document.sideASize = 24;
        screen.document.sideBSongs = kBlock;
        screen.document.sideBSize = 24;
        screen.document.title = kBlock;
        screen.document.titleBackColor = kSystemColorFlag + 5; // window background
        const QImage image = screen.render();
        // Line9, a guide line in the window-text colour, under the side headings.
        QCOMPARE(image.pixel(px(30), px(39)), qRgb(0, 0, 0));
        // Counts exact matches only. Blended pixels at the edge of a glyph do not count, so the
        // test relies on the solid inside of the blocks.
        const auto count = [&](const QRect& area, QRgb colour) {
            int found = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x)
                    found += image.pixel(x, y) == colour ? 1 : 0;
            }
            return found;
        };
        QVERIFY(count(kSongsA, qRgb(0, 255, 0)) > 0);
        const QRect songsB = pixelBox(61.5, 39.5, 111.5, 97.5);
        const QRect spine = pixelBox(10.5, 21.5, 111.5, 33.5);
        for (const QRect& area : {songsB, spine}) {
            QVERIFY(count(area, qRgb(0, 0, 0)) > 0);
            // White has to fill more than half of the area, so a background that followed the dark
            // palette cannot pass on a few stray pixels.
            QVERIFY(count(area, qRgb(255, 255, 255)) > area.width() * area.height() / 2);
        }
    }

    // Only what shows is laid out: a song list or a title of 50 million characters paints just
    // as its beginning does.
    void hugeTextsPaintAsTheirBeginning_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("title");
        QTest::newRow("song lines") << QStringLiteral("曲名 song title\r\n") << false;
        QTest::newRow("one song line") << QStringLiteral("曲名 song title ") << false;
        QTest::newRow("one title line") << QStringLiteral("Title タイトル ") << true;
    }
    void hugeTextsPaintAsTheirBeginning() {
        QFETCH(QString, unit);
        QFETCH(bool, title);
        const qsizetype characters = 50 * 1000 * 1000;
        // Whole units only, so the length falls just short of the target: the first unit has 15
        // characters, which makes 3333333 repeats and 49999995 characters.
        const QString huge = unit.repeated(characters / unit.size());
        const QString beginning = huge.left(4000);
        QImage shown[2];
        for (int i = 0; i < 2; ++i) {
            Screen screen;
            screen.document.sealCount = 2;
            (title ? screen.document.title : screen.document.sideASongs) = i ? huge : beginning;
            // Each pass uses a Screen of its own, so nothing laid out for the short text can help
            // the long one.
            shown[i] = screen.render();
        }
        // Guards against two equal images that both lack the text.
        QVERIFY(anyDark(shown[0], title ? pixelBox(10.5, 21.5, 111.5, 33.5) : kSongsA));
        QCOMPARE(shown[1], shown[0]);
    }

    void sizeHintHoldsTheNormalCard() {
        Screen screen;
        const QSize hint = screen.widget.sizeHint();
        QVERIFY(hint.width() > px(112));
        // 162.5 mm is the top of the lower seal label and 4.498 mm its height, so the hint has to
        // reach past the lowest control, at row 631.
        QVERIFY(hint.height() > px(162.5 + 4.498));
        // The upper limits keep the margin small: with the lower ones they allow widths of 424 to
        // 453 and heights of 632 to 660 pixels.
        QVERIFY(hint.width() < px(120));
        QVERIFY(hint.height() < px(175));
    }
};

// Widgets need an application object, so this main creates one before the tests run.
QTEST_MAIN(TestPreviewWidget)
#include "tst_preview_widget.moc"
