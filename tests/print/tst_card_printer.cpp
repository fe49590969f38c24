// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_samples.h"
#include "fixed_font_catalogue.h"
#include "recording_message_sink.h"

#include "layout/card_geometry.h"
#include "layout/font_fallback.h"
#include "layout/paper_text.h"
#include "layout/preview_layout.h"
#include "layout/preview_model.h"
#include "platform/font_catalogue.h"
#include "platform/message_sink.h"
#include "print/card_printer.h"
#include "recording_surface.h"

#include <QImage>
#include <QLineF>
#include <QTest>

#include <cmath>
#include <limits>

using namespace plimo;
using namespace plimo::test;

using Kind = SurfaceCall::Kind;
using LineStyle = PrintSurface::LineStyle;
using Unit = PrintSurface::Unit;

namespace {

// The strings a LabelDocument holds as its kind. printCard matches them exactly, as
// unknownKindDrawsNothing shows.
const QString kNormal = case_kind::kNormal;
const QString kSlim1 = case_kind::kSlim1;
const QString kSlim2 = case_kind::kSlim2;

// Every horizontal line of a card spans the same width, from its left edge at 10 mm to its right
// edge at 112. QLineF compares its end points in order, so the expected lines also fix the
// direction of drawing.
QLineF across(double y) {
    return QLineF(10, y, 112, y);
}
QLineF down(double x, double fromY, double toY) {
    return QLineF(x, fromY, x, toY);
}

// Keeps the drawing order and any repeats, so comparing the result with a list also checks the
// order of printing.
QStringList textsOf(const QList<DrawnText>& drawn) {
    QStringList texts;
    for (const DrawnText& d : drawn)
        texts.append(d.text);
    return texts;
}

QList<QPointF> placesOf(const QList<DrawnText>& drawn) {
    QList<QPointF> places;
    for (const DrawnText& d : drawn)
        places.append(d.topLeft);
    return places;
}

// Compares places to a tenth of a micrometre: the card's numbers are sums of halves and tenths.
bool samePlaces(const QList<QPointF>& actual, const QList<QPointF>& expected) {
    // Besides rejecting a missing or surplus text, this keeps the loop's index valid for both
    // lists.
    if (actual.size() != expected.size())
        return false;
    for (qsizetype i = 0; i < actual.size(); ++i) {
        if (std::abs(actual[i].x() - expected[i].x()) > 1e-4 ||
            std::abs(actual[i].y() - expected[i].y()) > 1e-4)
            return false;
    }
    return true;
}

QByteArray describe(const QList<QPointF>& places) {
    QByteArray text;
    for (const QPointF& p : places)
        text += QByteArray::number(p.x()) + ',' + QByteArray::number(p.y()) + ' ';
    return text;
}

// A macro, not a function, so that a failure returns from the test itself and is reported at the
// test's own line. Both arguments occur twice in the expansion, so they must have no side effects.
#define COMPARE_PLACES(actual, expected)                                                           \
    QVERIFY2(samePlaces(actual, expected),                                                         \
             (describe(actual) + " != " + describe(expected)).constData())

// The search includes from itself and gives -1 when no such call follows.
qsizetype indexOfFirst(const RecordingSurface& surface, Kind kind, qsizetype from = 0) {
    for (qsizetype i = from; i < surface.calls.size(); ++i) {
        if (surface.calls[i].kind == kind)
            return i;
    }
    return -1;
}

// The calls that can fail, which are the ones that reach the device.
QList<SurfaceCall> reportingCalls(const RecordingSurface& surface) {
    // The two kinds left out only ask for text measures. failAtCall counts in the same way, from
    // 1, so its call n is entry n - 1 of this list; failureStopsAtTheFailingStep relies on that.
    QList<SurfaceCall> reporting;
    for (const SurfaceCall& call : surface.calls) {
        if (call.kind != Kind::TextWidth && call.kind != Kind::LineHeight)
            reporting.append(call);
    }
    return reporting;
}

QImage solidPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    // A QImage made from a size has uninitialised pixels until it is filled.
    picture.fill(Qt::red);
    return picture;
}

QStringList numberedLines(const QString& prefix, int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(prefix + QString::number(i));
    return lines;
}

} // namespace

// Prints sample labels onto a surface that records each call, then checks the recorded calls for
// order, text, place, font and colour. distinctLabel gives the standard texts, the title and each
// side a font name and colour of their own, so a test can pick out one group by its font. Expected
// places are in millimetres and rest on the recording surface's default measures, 2 mm for a
// character and 4 mm for a line. A slot ending in _data supplies the rows for the slot it is named
// after.
class TestCardPrinter : public QObject {
    Q_OBJECT

private slots:
    void frameAndGuideLinesInOrder_data();
    void frameAndGuideLinesInOrder();
    void frameLineStyle_data();
    void frameLineStyle();
    void headerItemsAtTheirAnchors_data();
    void headerItemsAtTheirAnchors();
    void sealLabels_data();
    void sealLabels();
    void emptyTitleWithPrefixedSealLabels();
    void sealLabelsAlikeOnScreenAndPaper_data();
    void sealLabelsAlikeOnScreenAndPaper();
    void spineFill_data();
    void spineFill();
    void titlePlacement_data();
    void titlePlacement();
    void songPlacement_data();
    void songPlacement();
    void multilineLines_data();
    void multilineLines();
    void alignedXRoundsHalvesToEven_data();
    void alignedXRoundsHalvesToEven();
    void illustrationRectangle_data();
    void illustrationRectangle();
    void illustrationOutside16Bits_data();
    void illustrationOutside16Bits();
    void withoutIllustration();
    void illustrationAskedForButNoneLoaded();
    void failureStopsAtTheFailingStep();
    void unknownKindDrawsNothing_data();
    void unknownKindDrawsNothing();
    void songLinesBelowThePageAreNotSent();
    void titleLinesAboveThePageAreNotSent();
    void itemsRightOfANarrowPageAreNotSent();
    void standardFontRule_data();
    void standardFontRule();
    void standardFontRuleAsThePreview_data();
    void standardFontRuleAsThePreview();
};

void TestCardPrinter::frameAndGuideLinesInOrder_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<QLineF>>("frame");
    QTest::addColumn<QList<QLineF>>("guides");

    // Each list is in drawing order, horizontals of the frame from top to bottom and then its two
    // sides. The middle line at 61 mm has a gap from 21 to 34, where the title's spine crosses the
    // whole width.
    QTest::newRow("Normal") << kNormal
                            << QList<QLineF>{across(5),        across(21),  across(34),
                                             across(98),       across(162), down(10, 5, 162),
                                             down(112, 5, 162)}
                            << QList<QLineF>{across(10), across(39), down(61, 10, 21),
                                             down(61, 34, 162)};
    QTest::newRow("Slim1") << kSlim1
                           << QList<QLineF>{across(5),        across(20),  across(30),
                                            across(75),       across(120), down(10, 5, 120),
                                            down(112, 5, 120)}
                           << QList<QLineF>{across(10), across(35), down(61, 10, 20),
                                            down(61, 30, 120)};
    // Here the spine is the top panel, from 5 to 15 mm, so the middle line runs unbroken from 20
    // down to the bottom edge.
    QTest::newRow("Slim2") << kSlim2
                           << QList<QLineF>{across(5),   across(15),       across(79),
                                            across(143), down(10, 5, 143), down(112, 5, 143)}
                           << QList<QLineF>{across(20), down(61, 20, 143), across(30)};
}

// Millimetres first, the frame in the border style, then the guides solid, before any text.
void TestCardPrinter::frameAndGuideLinesInOrder() {
    QFETCH(QString, kind);
    QFETCH(QList<QLineF>, frame);
    QFETCH(QList<QLineF>, guides);
    LabelDocument document = distinctLabel(kind);
    // Dashed, so that the frame's style differs from the guides' solid one and the two style calls
    // cannot be mistaken for each other.
    document.borderStyle = 2;
    RecordingSurface surface;
    QCOMPARE(printCard(surface, document, false, {}), PrintCardResult::Printed);

    QList<SurfaceCall> calls = surface.calls;
    QCOMPARE(calls.at(0).kind, Kind::SetUnit);
    QCOMPARE(calls.at(0).unit, Unit::Millimetres);
    QCOMPARE(calls.at(1).kind, Kind::SetLineStyle);
    QCOMPARE(calls.at(1).lineStyle, LineStyle::Dash);
    // The first two calls, unit and line style, are checked above; from here i walks through the
    // calls without skipping any, so a stray call between two lines fails the test.
    qsizetype i = 2;
    for (const QLineF& line : frame) {
        QCOMPARE(calls.at(i).kind, Kind::DrawSegment);
        QCOMPARE(QLineF(calls.at(i).from, calls.at(i).to), line);
        ++i;
    }
    QCOMPARE(calls.at(i).kind, Kind::SetLineStyle);
    QCOMPARE(calls.at(i).lineStyle, LineStyle::Solid);
    ++i;
    for (const QLineF& line : guides) {
        QCOMPARE(calls.at(i).kind, Kind::DrawSegment);
        QCOMPARE(QLineF(calls.at(i).from, calls.at(i).to), line);
        ++i;
    }
    // The font follows the last guide directly, without even a text measurement in between.
    QCOMPARE(calls.at(i).kind, Kind::SetFont);
    // The walk stops at the first font, so the total is needed to rule out lines drawn later.
    QCOMPARE(surface.callsOf(Kind::DrawSegment).size(), frame.size() + guides.size());
}

void TestCardPrinter::frameLineStyle_data() {
    QTest::addColumn<int>("borderStyle");
    QTest::addColumn<LineStyle>("style");
    QTest::newRow("1 solid") << 1 << LineStyle::Solid;
    QTest::newRow("2 dashed") << 2 << LineStyle::Dash;
    QTest::newRow("3 dotted") << 3 << LineStyle::Dot;
    QTest::newRow("4 dash-dot") << 4 << LineStyle::DashDot;
    QTest::newRow("5 dash-dot-dot") << 5 << LineStyle::DashDotDot;
    QTest::newRow("6 invisible") << 6 << LineStyle::Invisible;
    // Values outside 1 to 6 are not refused: the one above ends up like 6 and the one below like
    // 1.
    QTest::newRow("7, past the styles, invisible") << 7 << LineStyle::Invisible;
    QTest::newRow("0, below the styles, solid") << 0 << LineStyle::Solid;
}

// Whatever the frame's style, the guides stay solid and every text is still printed.
void TestCardPrinter::frameLineStyle() {
    QFETCH(int, borderStyle);
    QFETCH(LineStyle, style);
    LabelDocument document = distinctLabel(kNormal);
    document.borderStyle = qint16(borderStyle);
    RecordingSurface surface;
    QCOMPARE(printCard(surface, document, false, {}), PrintCardResult::Printed);

    const QList<SurfaceCall> styles = surface.callsOf(Kind::SetLineStyle);
    // One style call for the frame and one for the guides, also when both are solid.
    QCOMPARE(styles.size(), 2);
    QCOMPARE(styles.at(0).lineStyle, style);
    QCOMPARE(styles.at(1).lineStyle, LineStyle::Solid);
    // The normal card has 7 frame lines and 4 guides. An invisible frame is still sent line by
    // line.
    QCOMPARE(surface.callsOf(Kind::DrawSegment).size(), 11);
    // Seven header items, the title, two songs of side A and one of side B. The sum leaves no room
    // for seal labels, so distinctLabel asks for none.
    QCOMPARE(drawnTexts(surface).size(), 7 + 1 + 2 + 1);
}

void TestCardPrinter::headerItemsAtTheirAnchors_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<QPointF>>("anchors");

    const QString sideA = QStringLiteral("Side A  / NR Dolby B");
    const QString sideB = QStringLiteral("Side B  / NR dbx");
    const QString tape = QStringLiteral("Tape Bias / EQ  High / Time 46min");
    const QStringList apart{sideA,
                            sideB,
                            tape,
                            QStringLiteral("Date  01-02-1995"),
                            QStringLiteral("Date  03-04-1996"),
                            QStringLiteral("Source  CD"),
                            QStringLiteral("Source  FM")};
    // Each anchor lies half a millimetre right of and below the lines that bound its field: side A
    // at 10.5, 34.5 belongs to the lines at 10 and 34. The texts come in printing order, so the
    // side headings precede the tape line that stands above them on the card.
    QTest::newRow("Normal") << kNormal << apart
                            << QList<QPointF>{{10.5, 34.5}, {61.5, 34.5}, {10.5, 5.5}, {10.5, 10.5},
                                              {61.5, 10.5}, {10.5, 15.5}, {61.5, 15.5}};
    QTest::newRow("Slim1") << kSlim1 << apart
                           << QList<QPointF>{{10.5, 30.5}, {61.5, 30.5}, {10.5, 5.5}, {10.5, 10.5},
                                             {61.5, 10.5}, {10.5, 15.5}, {61.5, 15.5}};
    // The narrowest card joins date and source in one line, which leaves five items instead of
    // seven.
    QTest::newRow("Slim2")
        << kSlim2
        << QStringList{sideA, sideB, tape, QStringLiteral("Date 01-02-1995 / CD"),
                       QStringLiteral("Date 03-04-1996 / FM")}
        << QList<QPointF>{{10.5, 20.5}, {61.5, 20.5}, {10.5, 15.5}, {10.5, 25.5}, {61.5, 25.5}};
}

// Each item one line as it stands, in the standard font and colour, in the order printed.
void TestCardPrinter::headerItemsAtTheirAnchors() {
    QFETCH(QString, kind);
    QFETCH(QStringList, texts);
    QFETCH(QList<QPointF>, anchors);
    LabelDocument document = distinctLabel(kind);
    RecordingSurface surface;
    QCOMPARE(printCard(surface, document, false, {}), PrintCardResult::Printed);

    // Seal labels use this font too, so the comparison below also shows that none is printed here.
    const QList<DrawnText> standard = drawnInFont(surface, QStringLiteral("StandardFont"));
    QCOMPARE(textsOf(standard), texts);
    COMPARE_PLACES(placesOf(standard), anchors);
    for (const DrawnText& text : standard)
        QCOMPARE(text.color, 0x112233u);
    // The standard font is the first one set; the title's, side A's and side B's follow in that
    // order.
    const SurfaceCall font = surface.callsOf(Kind::SetFont).at(0);
    QCOMPARE(font.font.sizePoints, 8);
    QVERIFY(font.font.bold);
    QVERIFY(!font.font.italic);
}

void TestCardPrinter::sealLabels_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("sealCount");
    QTest::addColumn<int>("showSidePrefix");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<QPointF>>("anchors");

    const QString title = QStringLiteral("Title");
    // The first label starts 1 mm below the card's bottom edge, at 163, 121 or 144 for edges at
    // 162, 120 and 143, and the second 10 mm further down. Only the counts 1 and 2 print anything,
    // and a single label is always that of side A.
    QTest::newRow("none") << kNormal << 0 << 1 << title << QStringList{} << QList<QPointF>{};
    QTest::newRow("one") << kNormal << 1 << 0 << title << QStringList{title}
                         << QList<QPointF>{{10.5, 163}};
    QTest::newRow("two, prefixed")
        << kNormal << 2 << 1 << title
        << QStringList{QStringLiteral("A: Title"), QStringLiteral("B: Title")}
        << QList<QPointF>{{10.5, 163}, {10.5, 173}};
    QTest::newRow("three prints none")
        << kNormal << 3 << 0 << title << QStringList{} << QList<QPointF>{};
    QTest::newRow("minus one prints none")
        << kNormal << -1 << 0 << title << QStringList{} << QList<QPointF>{};
    QTest::newRow("Slim1, two") << kSlim1 << 2 << 0 << title << QStringList{title, title}
                                << QList<QPointF>{{10.5, 121}, {10.5, 131}};
    QTest::newRow("Slim2, one, prefixed")
        << kSlim2 << 1 << 1 << title << QStringList{QStringLiteral("A: Title")}
        << QList<QPointF>{{10.5, 144}};
    // The prefix belongs to the label's text as a whole, so only its first line carries it. Label
    // B stays at 173 however many lines label A has.
    QTest::newRow("two lines, each label in full")
        << kNormal << 2 << 1 << QStringLiteral("T1\r\nT2")
        << QStringList{QStringLiteral("A: T1"), QStringLiteral("T2"), QStringLiteral("B: T1"),
                       QStringLiteral("T2")}
        << QList<QPointF>{{10.5, 163}, {10.5, 167}, {10.5, 173}, {10.5, 177}};
}

// Below the card, in the standard font and colour, after the header items.
void TestCardPrinter::sealLabels() {
    QFETCH(QString, kind);
    QFETCH(int, sealCount);
    QFETCH(int, showSidePrefix);
    QFETCH(QString, title);
    QFETCH(QStringList, texts);
    QFETCH(QList<QPointF>, anchors);
    LabelDocument document = distinctLabel(kind);
    document.sealCount = qint16(sealCount);
    document.showSidePrefix = qint16(showSidePrefix);
    document.title = title;
    RecordingSurface surface;
    QCOMPARE(printCard(surface, document, false, {}), PrintCardResult::Printed);

    // The header items share the labels' font and are printed first, so they are skipped by
    // number: 5 on Slim2, 7 on the other two.
    const qsizetype headers = kind == kSlim2 ? 5 : 7;
    const QList<DrawnText> seals =
        drawnInFont(surface, QStringLiteral("StandardFont")).mid(headers);
    QCOMPARE(textsOf(seals), texts);
    COMPARE_PLACES(placesOf(seals), anchors);
}

void TestCardPrinter::sealLabelsAlikeOnScreenAndPaper_data() {
    QTest::addColumn<int>("showSidePrefix");
    QTest::addColumn<QStringList>("texts");
    const QStringList prefixed{QStringLiteral("A: Title"), QStringLiteral("B: Title")};
    QTest::newRow("0: the title alone")
        << 0 << QStringList{QStringLiteral("Title"), QStringLiteral("Title")};
    QTest::newRow("1: prefixed") << 1 << prefixed;
    // A check-box flag is on for any value but 0, on paper as on screen.
    QTest::newRow("2 is on") << 2 << prefixed;
    QTest::newRow("-1 is on") << -1 << prefixed;
}

// The printed seal labels read as the preview's Label8 and Label9.
void TestCardPrinter::sealLabelsAlikeOnScreenAndPaper() {
    QFETCH(int, showSidePrefix);
    QFETCH(QStringList, texts);
    LabelDocument document = distinctLabel(kNormal);
    document.sealCount = 2;
    document.showSidePrefix = qint16(showSidePrefix);
    document.title = QStringLiteral("Title");

    RecordingSurface surface;
    QCOMPARE(printCard(surface, document, false, {}), PrintCardResult::Printed);
    QCOMPARE(textsOf(drawnInFont(surface, QStringLiteral("StandardFont")).mid(7)), texts);

    PreviewModel model;
    // The catalogue knows the document's standard font, so the preview has no reason to replace
    // it.
    const FixedFontCatalogue fonts({document.standardFont});
    RecordingMessageSink messages;
    // refreshPreview may change the document it is given, as standardFontRuleAsThePreview shows,
    // so it works on a copy.
    LabelDocument shown = document;
    refreshPreview(model, shown, {fonts, messages});
    // Invisible labels could still hold the right text, so both must be shown as well.
    QVERIFY(model.label(8).visible && model.label(9).visible);
    QCOMPARE((QStringList{model.label(8).text, model.label(9).text}), texts);
}

void TestCardPrinter::emptyTitleWithPrefixedSealLabels() {
    LabelDocument document = distinctLabel(kNormal);
    document.title.clear();
    document.sealCount = 2;
    document.showSidePrefix = 1;
    RecordingSurface surface;
    QCOMPARE(printCard(surface, document, false, {}), PrintCardResult::Printed);

    // An empty title sends no text at all in its own font, while the seal labels still print
    // because their prefix is text enough.
    QVERIFY(drawnInFont(surface, QStringLiteral("TitleFont")).isEmpty());
    QCOMPARE(textsOf(drawnInFont(surface, QStringLiteral("StandardFont")).mid(7)),
             (QStringList{QStringLiteral("A: "), QStringLiteral("B: ")}));
}

void TestCardPrinter::spineFill_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<quint32>("backColor");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QRectF>("corners");

    // The fill stays half a millimetre inside the spine's lines: 10 to 112 becomes 10.5 to 111.5,
    // and 21 to 34 becomes 21.5 to 33.5. That is why painting it after the frame does not cover
    // the lines.
    const QRectF normal(QPointF(10.5, 21.5), QPointF(111.5, 33.5));
    QTest::newRow("white") << kNormal << 0x00FFFFFFu << false << QRectF();
    // With the high bit set, the value names a system colour rather than holding one. The window
    // background counts as white and needs no fill, while the window text colour does.
    QTest::newRow("window background") << kNormal << 0x80000005u << false << QRectF();
    QTest::newRow("black") << kNormal << 0x00000000u << true << normal;
    QTest::newRow("window text") << kNormal << 0x80000008u << true << normal;
    QTest::newRow("nearly white") << kNormal << 0x00FFFFFEu << true << normal;
    QTest::newRow("Slim1, red") << kSlim1 << 0x000000FFu << true
                                << QRectF(QPointF(10.5, 20.5), QPointF(111.5, 29.5));
    QTest::newRow("Slim2, red") << kSlim2 << 0x000000FFu << true
                                << QRectF(QPointF(10.5, 5.5), QPointF(111.5, 14.5));
}

// The fill lies over the frame and the standard texts and under the title.
void TestCardPrinter::spineFill() {
    QFETCH(QString, kind);
    QFETCH(quint32, backColor);
    QFETCH(bool, filled);
    QFETCH(QRectF, corners);
    LabelDocument document = distinctLabel(kind);
    document.titleBackColor = backColor;
    // With two labels the last standard text is seal label B, which the order check below looks
    // for.
    document.sealCount = 2;
    RecordingSurface surface;
    QCOMPARE(printCard(surface, document, false, {}), PrintCardResult::Printed);

    const QList<SurfaceCall> fills = surface.callsOf(Kind::FillRectangle);
    QCOMPARE(fills.size(), filled ? 1 : 0);
    if (!filled)
        return;
    QCOMPARE(fills.at(0).corners, corners);
    // The surface gets the document's value untouched, so a system colour such as 0x80000008 is
    // passed on as it is.
    QCOMPARE(fills.at(0).color, backColor);
    const qsizetype fill = indexOfFirst(surface, Kind::FillRectangle);
    qsizetype lastStandardText = -1;
    // Looks only at calls before the fill and keeps the last text among them.
    for (qsizetype i = 0; i < fill; ++i) {
        if (surface.calls[i].kind == Kind::DrawText)
            lastStandardText = i;
    }
    // Some text must come before the fill, and it must come after the first line of the frame.
    QVERIFY(lastStandardText > indexOfFirst(surface, Kind::DrawSegment));
    QCOMPARE(surface.calls[lastStandardText].text, QStringLiteral("Title")); // the seal label B
    // The first text colour set after the fill is the title's, so the title is written on top of
    // the coloured spine.
    const qsizetype titleColor = indexOfFirst(surface, Kind::SetTextColor, fill);
    QCOMPARE(surface.calls[titleColor].color, 0x445566u);
}

void TestCardPrinter::titlePlacement_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("titleOffset");
    QTest::addColumn<int>("align");
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("characterWidth");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<QPointF>>("places");

    const QString t = QStringLiteral("Title");
    QTest::newRow("Normal, left") << kNormal << 0.0 << 0 << t << 2.0 << QStringList{t}
                                  << QList<QPointF>{{10.5, 21.5}};
    QTest::newRow("Slim1, offset 9, over the fold")
        << kSlim1 << 9.0 << 0 << t << 2.0 << QStringList{t} << QList<QPointF>{{10.5, 29.5}};
    // The top is 5.5 + 2.5 = 8. Four characters of 2 mm leave 101 - 8 = 93 mm of the box, so the
    // text starts at 10.5 + 93 = 103.5.
    QTest::newRow("Slim2, offset 2.5, right")
        << kSlim2 << 2.5 << 2 << QStringLiteral("abcd") << 2.0 << QStringList{"abcd"}
        << QList<QPointF>{{103.5, 8.0}};
    // The box is 101 mm wide from 10.5. Centring gives (101 - 40.2) / 2 = 30.4, rounded to 30, so
    // 40.5; right alignment gives 60.8, rounded to 61, so 71.5. The distance within the box is
    // rounded, not the final place.
    QTest::newRow("40.2 mm centred") << kNormal << 0.0 << 1 << QStringLiteral("abc") << 13.4
                                     << QStringList{"abc"} << QList<QPointF>{{40.5, 21.5}};
    QTest::newRow("40.2 mm right") << kNormal << 0.0 << 2 << QStringLiteral("abc") << 13.4
                                   << QStringList{"abc"} << QList<QPointF>{{71.5, 21.5}};
    // The widths 6 and 10 mm leave 47.5 and 45.5 to the left, and both halves go to the even
    // neighbour: 48 and 46, hence 58.5 and 56.5.
    QTest::newRow("two lines centred, each by its width")
        << kNormal << 0.0 << 1 << QStringLiteral("abc\r\ndefgh") << 2.0
        << QStringList{"abc", "defgh"} << QList<QPointF>{{58.5, 21.5}, {56.5, 25.5}};
    QTest::newRow("ends in CR LF") << kNormal << 1.0 << 0 << QStringLiteral("abc\r\n") << 2.0
                                   << QStringList{"abc"} << QList<QPointF>{{10.5, 22.5}};
    // 60 characters take 120 mm, which gives -9.5, rounded to -10. The line begins at 0.5, left of
    // the box, and is neither cut nor wrapped.
    QTest::newRow("centred, wider than the box")
        << kNormal << 0.0 << 1 << QString(60, QLatin1Char('w')) << 2.0
        << QStringList{QString(60, QLatin1Char('w'))} << QList<QPointF>{{0.5, 21.5}};
    QTest::newRow("offset that is no number, as none")
        << kNormal << std::numeric_limits<double>::quiet_NaN() << 0 << t << 2.0 << QStringList{t}
        << QList<QPointF>{{10.5, 21.5}};
    // Only 0, 1 and 2 are alignments. Any other value here prints no title, yet the card as a
    // whole still counts as printed.
    QTest::newRow("alignment 5") << kNormal << 0.0 << 5 << t << 2.0 << QStringList{}
                                 << QList<QPointF>{};
    QTest::newRow("alignment 3") << kNormal << 0.0 << 3 << t << 2.0 << QStringList{}
                                 << QList<QPointF>{};
    QTest::newRow("alignment -1") << kNormal << 0.0 << -1 << t << 2.0 << QStringList{}
                                  << QList<QPointF>{};
}

// In the title's font and colour, from the kind's title top moved down by titleOffset.
void TestCardPrinter::titlePlacement() {
    QFETCH(QString, kind);
    QFETCH(double, titleOffset);
    QFETCH(int, align);
    QFETCH(QString, title);
    QFETCH(double, characterWidth);
    QFETCH(QStringList, texts);
    QFETCH(QList<QPointF>, places);
    LabelDocument document = distinctLabel(kind);
    document.titleOffset = float(titleOffset);
    document.titleAlign = qint16(align);
    document.title = title;
    RecordingSurface surface;
    // Set before printing, because the alignment is worked out from the widths the surface
    // reports.
    surface.setCharacterWidthMm(characterWidth);
    QCOMPARE(printCard(surface, document, false, {}), PrintCardResult::Printed);

    const QList<DrawnText> drawn = drawnInFont(surface, QStringLiteral("TitleFont"));
    QCOMPARE(textsOf(drawn), texts);
    COMPARE_PLACES(placesOf(drawn), places);
    for (const DrawnText& text : drawn)
        QCOMPARE(text.color, 0x445566u);
    // The title's font is the second one set, also in the rows where no title is drawn.
    const SurfaceCall font = surface.callsOf(Kind::SetFont).at(1);
    QCOMPARE(font.font.name, QStringLiteral("TitleFont"));
    QCOMPARE(font.font.sizePoints, 14);
    QVERIFY(font.font.bold);
    QVERIFY(font.font.italic);
}

void TestCardPrinter::songPlacement_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("alignA");
    QTest::addColumn<int>("alignB");
    QTest::addColumn<QList<QPointF>>("placesA");
    QTest::addColumn<QList<QPointF>>("placesB");

    // "a1", "a2" and "b1" are 4 mm wide in a 50 mm box: centred 23 mm in, right-aligned 46.
    QTest::newRow("Normal, left and left")
        << kNormal << 0 << 0 << QList<QPointF>{{10.5, 39.5}, {10.5, 43.5}}
        << QList<QPointF>{{61.5, 39.5}};
    QTest::newRow("Slim1, centred and right")
        << kSlim1 << 1 << 2 << QList<QPointF>{{33.5, 35.5}, {33.5, 39.5}}
        << QList<QPointF>{{107.5, 35.5}};
    QTest::newRow("Slim2, right and centred")
        << kSlim2 << 2 << 1 << QList<QPointF>{{56.5, 30.5}, {56.5, 34.5}}
        << QList<QPointF>{{84.5, 30.5}};
    // An unknown alignment silences only its own side; side B prints as usual.
    QTest::newRow("side A alignment 7 prints none of A")
        << kNormal << 7 << 0 << QList<QPointF>{} << QList<QPointF>{{61.5, 39.5}};
}

// Each side in its own font, colour and alignment, side A first.
void TestCardPrinter::songPlacement() {
    QFETCH(QString, kind);
    QFETCH(int, alignA);
    QFETCH(int, alignB);
    QFETCH(QList<QPointF>, placesA);
    QFETCH(QList<QPointF>, placesB);
    LabelDocument document = distinctLabel(kind);
    document.sideAAlign = qint16(alignA);
    document.sideBAlign = qint16(alignB);
    RecordingSurface surface;
    QCOMPARE(printCard(surface, document, false, {}), PrintCardResult::Printed);

    const QList<DrawnText> a = drawnInFont(surface, QStringLiteral("SideAFont"));
    const QList<DrawnText> b = drawnInFont(surface, QStringLiteral("SideBFont"));
    COMPARE_PLACES(placesOf(a), placesA);
    COMPARE_PLACES(placesOf(b), placesB);
    // at(0) needs an entry, and the row with alignment 7 has none for side A.
    if (!a.isEmpty()) {
        QCOMPARE(textsOf(a), (QStringList{"a1", "a2"}));
        QCOMPARE(a.at(0).color, 0x778899u);
    }
    QCOMPARE(textsOf(b), QStringList{"b1"});
    QCOMPARE(b.at(0).color, 0xAABBCCu);
    const QList<SurfaceCall> fonts = surface.callsOf(Kind::SetFont);
    // Standard, title, side A and side B: each font is set once, even for a side that prints
    // nothing.
    QCOMPARE(fonts.size(), 4);
    QCOMPARE(fonts.at(2).font.sizePoints, 9);
    QVERIFY(!fonts.at(2).font.bold);
    QVERIFY(fonts.at(2).font.italic);
    QCOMPARE(fonts.at(3).font.sizePoints, 10);
    QVERIFY(fonts.at(3).font.bold);
}

void TestCardPrinter::multilineLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("align");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<QPointF>>("places");

    QTest::newRow("one line") << "abc" << 0 << QStringList{"abc"} << QList<QPointF>{{20, 100}};
    QTest::newRow("LF alone breaks")
        << "a\nbc" << 0 << QStringList{"a", "bc"} << QList<QPointF>{{20, 100}, {20, 104}};
    QTest::newRow("CR LF breaks") << "a\r\nbc" << 0 << QStringList{"a", "bc"}
                                  << QList<QPointF>{{20, 100}, {20, 104}};
    // Lines are split at LF and lose at most one CR before it, so of two the first remains part of
    // the text and of its width.
    QTest::newRow("only the CR before LF is dropped")
        << "a\r\r\nb" << 0 << QStringList{"a\r", "b"} << QList<QPointF>{{20, 100}, {20, 104}};
    QTest::newRow("a lone CR stays in its line")
        << "a\rb" << 0 << QStringList{"a\rb"} << QList<QPointF>{{20, 100}};
    QTest::newRow("nothing after the last CR LF")
        << "abc\r\n"
        << 0 << QStringList{"abc"} << QList<QPointF>{{20, 100}};
    // Two empty lines are not drawn but take 4 mm each, so x lands at 108. Right-aligned, its 2 mm
    // leave 48 of the 50 mm box: 20 + 48 = 68.
    QTest::newRow("empty lines keep their place")
        << "\r\n\r\nx" << 2 << QStringList{"x"} << QList<QPointF>{{68, 108}};
    QTest::newRow("empty text") << "" << 1 << QStringList{} << QList<QPointF>{};
    // 30 characters take 60 mm in a box of 50, so the line starts at 20 - 5 = 15.
    QTest::newRow("centred line wider than the box starts left of it")
        << QString(30, QLatin1Char('w')) << 1 << QStringList{QString(30, QLatin1Char('w'))}
        << QList<QPointF>{{15, 100}};
    QTest::newRow("alignment 3 prints nothing")
        << "a\r\nb" << 3 << QStringList{} << QList<QPointF>{};
}

void TestCardPrinter::multilineLines() {
    QFETCH(QString, text);
    QFETCH(int, align);
    QFETCH(QStringList, lines);
    QFETCH(QList<QPointF>, places);
    RecordingSurface surface;
    // The arguments after the text are the top, the left, the box width and the alignment. Having
    // nothing to print is a success, not a failure.
    QVERIFY(printMultiline(surface, text, 100, 20, 50, align));

    const QList<DrawnText> drawn = drawnTexts(surface);
    QCOMPARE(textsOf(drawn), lines);
    COMPARE_PLACES(placesOf(drawn), places);
    // With an empty text or an unknown alignment, the surface is not even asked for a width.
    if (lines.isEmpty())
        QVERIFY(surface.callsOf(Kind::TextWidth).isEmpty());
}

void TestCardPrinter::alignedXRoundsHalvesToEven_data() {
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("lineWidth");
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<double>("x");

    QTest::newRow("40.2 in 101, centred") << 10.5 << 101.0 << 40.2 << 1 << true << 40.5;
    QTest::newRow("40.2 in 101, right") << 10.5 << 101.0 << 40.2 << 2 << true << 71.5;
    QTest::newRow("left whatever the width") << 10.5 << 101.0 << 500.0 << 0 << true << 10.5;
    // (101 - 40) / 2 = 30.5 lies midway and goes to the even 30; in the next row (101 - 38) / 2 =
    // 31.5 goes to the even 32. Rounding halves away from zero would give 31 in the first row.
    QTest::newRow("30.5 goes down to 30") << 0.0 << 101.0 << 40.0 << 1 << true << 30.0;
    QTest::newRow("31.5 goes up to 32") << 0.0 << 101.0 << 38.0 << 1 << true << 32.0;
    QTest::newRow("right 0.5 goes to 0") << 0.0 << 50.0 << 49.5 << 2 << true << 0.0;
    QTest::newRow("right 1.5 goes to 2") << 0.0 << 50.0 << 48.5 << 2 << true << 2.0;
    // Below zero the rule is the same: (50 - 53) / 2 = -1.5 goes to -2 and (50 - 51) / 2 = -0.5 to
    // 0. A line wider than its box thus gets a negative distance that is kept, not cut off at the
    // edge.
    QTest::newRow("-1.5 goes to -2") << 0.0 << 50.0 << 53.0 << 1 << true << -2.0;
    QTest::newRow("-0.5 goes to 0") << 0.0 << 50.0 << 51.0 << 1 << true << 0.0;
    QTest::newRow("right, 0.4 past the edge") << 0.0 << 50.0 << 50.4 << 2 << true << 0.0;
    // Without a valid alignment there is no place at all, which is why the function returns an
    // optional; the x of these rows is not looked at.
    QTest::newRow("alignment 3") << 0.0 << 50.0 << 10.0 << 3 << false << 0.0;
    QTest::newRow("alignment -1") << 0.0 << 50.0 << 10.0 << -1 << false << 0.0;
}

void TestCardPrinter::alignedXRoundsHalvesToEven() {
    QFETCH(double, left);
    QFETCH(double, width);
    QFETCH(double, lineWidth);
    QFETCH(int, align);
    QFETCH(bool, placed);
    QFETCH(double, x);
    const std::optional<double> result = alignedX(left, width, lineWidth, align);
    QCOMPARE(result.has_value(), placed);
    if (placed)
        QCOMPARE(*result, x);
}

void TestCardPrinter::illustrationRectangle_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("twipsX");
    QTest::addColumn<double>("twipsY");
    QTest::addColumn<QRect>("pixels");

    // A pixel of 2.4 twips and 56.7 twips to the millimetre give 23.625 pixels a millimetre. The
    // box starts 11 mm from the left and 99 mm from the top: 259.875 rounds to 260 and 2338.875 to
    // 2339.
    QTest::newRow("Normal, 600 dpi") << kNormal << 2.4 << 2.4 << QRect(260, 2339, 2357, 1465);
    QTest::newRow("Slim1, 600 dpi") << kSlim1 << 2.4 << 2.4 << QRect(260, 1796, 2357, 1016);
    QTest::newRow("Slim2, 300 dpi") << kSlim2 << 4.8 << 4.8 << QRect(130, 945, 1178, 732);
    // The axes are scaled separately: left and width are those of the 600 dpi row, while top and
    // height are computed with half as many pixels a millimetre.
    QTest::newRow("Normal, 600 by 300 dpi") << kNormal << 2.4 << 4.8 << QRect(260, 1169, 2357, 732);
    // 15.75 pixels a millimetre: the height 976.5 goes down to the even 976.
    QTest::newRow("Normal, 400 dpi, a half down")
        << kNormal << 3.6 << 3.6 << QRect(173, 1559, 1571, 976);
    // Half a pixel a millimetre: the left 5.5 goes up to 6, the height 21.5 up to 22.
    QTest::newRow("Slim1, halves up") << kSlim1 << 113.4 << 113.4 << QRect(6, 38, 50, 22);
}

// In device pixels, the whole picture into the kind's box, after every text and before the end.
void TestCardPrinter::illustrationRectangle() {
    QFETCH(QString, kind);
    QFETCH(double, twipsX);
    QFETCH(double, twipsY);
    QFETCH(QRect, pixels);
    RecordingSurface surface;
    surface.setTwipsPerPixel(twipsX, twipsY);
    // Its proportions differ greatly from the box's, and the expected rectangle does not depend on
    // them: the picture is stretched to fill the box.
    const QImage picture = solidPicture(30, 7);
    QCOMPARE(printCard(surface, distinctLabel(kind), true, picture), PrintCardResult::Printed);

    // Measuring calls are left out, so that the steps can be counted back from the end.
    const QList<SurfaceCall> calls = reportingCalls(surface);
    const qsizetype n = calls.size();
    QCOMPARE(calls.at(n - 1).kind, Kind::EndDocument);
    QCOMPARE(calls.at(n - 2).kind, Kind::DrawPicture);
    QCOMPARE(calls.at(n - 2).pixels, pixels);
    QCOMPARE(calls.at(n - 2).pictureSize, QSize(30, 7));
    QCOMPARE(calls.at(n - 3).kind, Kind::SetUnit);
    QCOMPARE(calls.at(n - 3).unit, Unit::DevicePixels);
    QCOMPARE(calls.at(n - 4).kind, Kind::DrawText);
    // The last song of side B is the last text on the card, so no text comes after the picture.
    QCOMPARE(calls.at(n - 4).text, QStringLiteral("b1"));
}

void TestCardPrinter::illustrationOutside16Bits_data() {
    QTest::addColumn<double>("twips");
    // 0.1 twips a pixel means 567 pixels a millimetre, so the width goes far past 32767, the
    // largest signed 16-bit value. The other two rows lead to an infinite value and to a NaN,
    // which no integer can hold.
    QTest::newRow("14400 dpi: the width is 56558 pixels") << 0.1;
    QTest::newRow("no resolution at all") << 0.0;
    QTest::newRow("a resolution that is no number") << std::numeric_limits<double>::quiet_NaN();
}

// A pixel value a 16-bit printer call cannot hold is the printer's failure: nothing is drawn
// there and the document is not ended.
void TestCardPrinter::illustrationOutside16Bits() {
    QFETCH(double, twips);
    RecordingSurface surface;
    surface.setTwipsPerPixel(twips, twips);
    QCOMPARE(printCard(surface, distinctLabel(kNormal), true, solidPicture(4, 4)),
             PrintCardResult::Failed);
    QVERIFY(surface.callsOf(Kind::DrawPicture).isEmpty());
    QVERIFY(surface.callsOf(Kind::EndDocument).isEmpty());
    // The unit had already been changed to pixels, so the values are found unusable after that
    // step and before any picture call.
    QCOMPARE(surface.calls.last().kind, Kind::SetUnit);
}

void TestCardPrinter::withoutIllustration() {
    RecordingSurface surface;
    QCOMPARE(printCard(surface, distinctLabel(kNormal), false, solidPicture(4, 4)),
             PrintCardResult::Printed);
    QVERIFY(surface.callsOf(Kind::DrawPicture).isEmpty());
    // The flag alone decides: the picture is there but not wanted, so the surface never leaves
    // millimetres.
    QCOMPARE(surface.callsOf(Kind::SetUnit).size(), 1);
    QCOMPARE(surface.calls.last().kind, Kind::EndDocument);
}

void TestCardPrinter::illustrationAskedForButNoneLoaded() {
    RecordingSurface surface;
    QCOMPARE(printCard(surface, distinctLabel(kSlim2), true, QImage()), PrintCardResult::Printed);
    QVERIFY(surface.callsOf(Kind::DrawPicture).isEmpty());
    // The change to pixels depends on the flag, not on the picture. With an empty image just the
    // drawing is left out, and the document still ends normally.
    QCOMPARE(surface.callsOf(Kind::SetUnit).last().unit, Unit::DevicePixels);
    QCOMPARE(surface.calls.last().kind, Kind::EndDocument);
}

// Whichever call fails, it is the last one the device gets: the steps before it stay drawn, no
// step after it runs, and only a failing end leaves the document unended by its own failure.
void TestCardPrinter::failureStopsAtTheFailingStep() {
    LabelDocument document = distinctLabel(kNormal);
    // The seal labels add more steps at which a failure can be placed.
    document.sealCount = 2;
    RecordingSurface whole;
    // A run without failure provides the full list of steps the loop goes through.
    QCOMPARE(printCard(whole, document, true, solidPicture(2, 2)), PrintCardResult::Printed);
    const QList<SurfaceCall> all = reportingCalls(whole);
    // Guards the loop, which would prove little if the sample label shrank to a few calls.
    QVERIFY(all.size() > 30);

    // Starts at 1 because failAtCall counts from 1. Each round prints the whole card afresh on a
    // new surface.
    for (qsizetype n = 1; n <= all.size(); ++n) {
        RecordingSurface surface;
        surface.failAtCall(int(n));
        QCOMPARE(printCard(surface, document, true, solidPicture(2, 2)), PrintCardResult::Failed);
        const QList<SurfaceCall> made = reportingCalls(surface);
        // Exactly n calls reached the device, so the failed one was neither repeated nor followed
        // by another.
        QCOMPARE(made.size(), n);
        QVERIFY(!made.last().succeeded);
        QCOMPARE(made.last().kind, all.at(n - 1).kind);
        for (qsizetype i = 0; i + 1 < n; ++i)
            QVERIFY(made.at(i).succeeded);
        // Taken from the complete record, measuring calls included, so no width is asked for after
        // the failure either.
        QCOMPARE(surface.calls.last().kind, all.at(n - 1).kind);
    }
}

void TestCardPrinter::unknownKindDrawsNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("empty") << QString();
    // The kind is compared letter for letter, without trimming spaces or treating full-width and
    // half-width letters as equal.
    QTest::newRow("trailing space") << QStringLiteral("標準 ");
    QTest::newRow("full-width katakana") << QStringLiteral("スリム1");
    QTest::newRow("no such slim") << QStringLiteral("ｽﾘﾑ3");
    QTest::newRow("English") << QStringLiteral("Normal");
}

void TestCardPrinter::unknownKindDrawsNothing() {
    QFETCH(QString, kind);
    RecordingSurface surface;
    QCOMPARE(printCard(surface, distinctLabel(kind), true, solidPicture(2, 2)),
             PrintCardResult::UnknownKind);
    // The kind is checked before the first call, so the surface receives nothing, not even the
    // unit.
    QVERIFY(surface.calls.isEmpty());
}

// A song list of any length costs only the lines that land on the page: the line that reaches
// past the bottom edge is printed, the ones after it are not even measured.
void TestCardPrinter::songLinesBelowThePageAreNotSent() {
    LabelDocument document = distinctLabel(kNormal);
    document.sideASongs = numberedLines(QStringLiteral("s"), 1000).join(QStringLiteral("\r\n"));
    RecordingSurface surface;
    // The page in millimetres, the size of an A4 sheet; it decides which lines are sent.
    surface.setPageMm(QRectF(0, 0, 210, 297));
    QCOMPARE(printCard(surface, document, false, {}), PrintCardResult::Printed);

    // Line i lies from 39.5 + 4i: line 64 starts at 295.5, line 65 at 299.5.
    const QList<DrawnText> songs = drawnInFont(surface, QStringLiteral("SideAFont"));
    QCOMPARE(textsOf(songs), numberedLines(QStringLiteral("s"), 65));
    qsizetype measured = 0;
    // Only the songs of side A begin with a small s, so this counts their measurements and no
    // others.
    for (const SurfaceCall& call : surface.callsOf(Kind::TextWidth))
        measured += call.text.startsWith(QLatin1Char('s')) ? 1 : 0;
    QCOMPARE(measured, 65);
    // Ending side A early does not end the card: side B still follows.
    QCOMPARE(drawnInFont(surface, QStringLiteral("SideBFont")).size(), 1);
}

void TestCardPrinter::titleLinesAboveThePageAreNotSent() {
    LabelDocument document = distinctLabel(kNormal);
    document.title = numberedLines(QStringLiteral("t"), 10).join(QStringLiteral("\r\n"));
    // Moves the title's top from 21.5 to -8.5, so its first lines lie above the page.
    document.titleOffset = -30;
    RecordingSurface surface;
    surface.setPageMm(QRectF(0, 0, 210, 297));
    QCOMPARE(printCard(surface, document, false, {}), PrintCardResult::Printed);

    // Line i lies from -8.5 + 4i: line 1 ends at -0.5, above the page; line 2 reaches into it.
    const QList<DrawnText> title = drawnInFont(surface, QStringLiteral("TitleFont"));
    // Lines above the page are skipped but keep their height, and printing goes on after them,
    // unlike below the page, where the rest of the list is dropped.
    QCOMPARE(textsOf(title), numberedLines(QStringLiteral("t"), 10).mid(2));
    QCOMPARE(title.at(0).topLeft.y(), -0.5);
}

void TestCardPrinter::itemsRightOfANarrowPageAreNotSent() {
    RecordingSurface surface;
    // The page ends at 61 mm, just before the right-hand column at 61.5, so whatever starts there
    // lies off the page.
    surface.setPageMm(QRectF(0, 0, 61, 297));
    QCOMPARE(printCard(surface, distinctLabel(kNormal), false, {}), PrintCardResult::Printed);

    for (const DrawnText& text : drawnTexts(surface))
        QCOMPARE(text.topLeft.x(), 10.5);
    // Of the seven header items four stand in the left column: the side A heading, the tape line,
    // and the date and source of side A.
    QCOMPARE(drawnInFont(surface, QStringLiteral("StandardFont")).size(), 4);
    QVERIFY(drawnInFont(surface, QStringLiteral("SideBFont")).isEmpty());
}

void TestCardPrinter::standardFontRule_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("standardFont");
    QTest::addColumn<QString>("settled");
    QTest::addColumn<int>("messages");

    const QString installed = QStringLiteral("IPAGothic");
    const QString missing = QStringLiteral("No Such Font");
    QTest::newRow("installed") << kNormal << installed << installed << 0;
    QTest::newRow("not installed") << kNormal << missing << kDefaultFont << 1;
    QTest::newRow("not installed, Slim2") << kSlim2 << missing << kDefaultFont << 1;
    // The rule leaves the font as it is when the kind is unknown, even though the font is missing,
    // and says nothing about it.
    QTest::newRow("unknown kind: nothing is laid out")
        << QStringLiteral("ｽﾘﾑ3") << missing << missing << 0;
}

// The rule, applied without a preview, settles on the font the preview settles on and tells as
// often, also where the default font is missing too and every standard text tells again.
void TestCardPrinter::standardFontRuleAsThePreview_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("sealCount");
    QTest::addColumn<bool>("defaultInstalled");
    for (const QString& kind : {kNormal, kSlim1, kSlim2, QStringLiteral("ｽﾘﾑ3")}) {
        // Seal labels are standard texts too, so their number affects how often the message comes;
        // 3 prints none, like 0.
        for (int seals : {0, 1, 2, 3}) {
            for (bool installed : {true, false})
                QTest::addRow("%s, %d seals, default %s", qPrintable(kind), seals,
                              installed ? "installed" : "missing")
                    << kind << seals << installed;
        }
    }
}

void TestCardPrinter::standardFontRuleAsThePreview() {
    QFETCH(QString, kind);
    QFETCH(int, sealCount);
    QFETCH(bool, defaultInstalled);
    LabelDocument document = distinctLabel(kind);
    document.standardFont = QStringLiteral("No Such Font");
    document.sealCount = qint16(sealCount);
    // With no picture file named, the preview's messages can be compared one for one with those
    // about the font.
    document.pictureFile.clear();
    const FixedFontCatalogue fonts(defaultInstalled ? QStringList{kDefaultFont} : QStringList{});

    // Both sides change the font in the document they are given, so each starts from its own copy
    // of the same label.
    LabelDocument shown = document;
    RecordingMessageSink onScreen;
    PreviewModel model;
    refreshPreview(model, shown, {fonts, onScreen});

    RecordingMessageSink ruled;
    applyStandardFontRule(document, fonts, ruled);
    QCOMPARE(document.standardFont, shown.standardFont);
    // Compares how often each tells, while standardFontRule checks the wording.
    QCOMPARE(ruled.shown.size(), onScreen.shown.size());
}

// Only the standard font may change, and only the font's message comes, whatever the picture.
void TestCardPrinter::standardFontRule() {
    QFETCH(QString, kind);
    QFETCH(QString, standardFont);
    QFETCH(QString, settled);
    QFETCH(int, messages);
    LabelDocument document = distinctLabel(kind);
    document.standardFont = standardFont;
    // A file that does not exist: the rule must not look at it, or its message would add to the
    // count.
    document.pictureFile = QStringLiteral("/no/such/picture.bmp");
    const FixedFontCatalogue fonts({QStringLiteral("IPAGothic"), kDefaultFont});
    RecordingMessageSink sink;

    LabelDocument expected = document;
    expected.standardFont = settled;
    applyStandardFontRule(document, fonts, sink);
    // Compares whole documents, so a change to any field besides the standard font would fail.
    QCOMPARE(document, expected);
    QCOMPARE(sink.shown.size(), messages);
    for (const MessageRequest& shown : sink.shown) {
        QCOMPARE(shown.title, QStringLiteral("Font Error"));
        QCOMPARE(shown.text,
                 QStringLiteral("存在しないフォント名ですので、フォント名をSystemに設定します。"));
    }
}

QTEST_MAIN(TestCardPrinter)
#include "tst_card_printer.moc"
