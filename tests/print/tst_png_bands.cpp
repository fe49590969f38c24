// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_samples.h"
#include "document/label_document.h"
#include "document/label_file.h"
#include "platform/message_sink.h"
#include "print/painter_surface.h"
#include "print/png_encoder.h"
#include "print/png_export.h"
#include "recording_message_sink.h"
#include "test_support.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <functional>

using namespace plimo;
using namespace plimo::test;

namespace {

constexpr double kMmPerInch = 25.4;

int dotsPerMetre(int dpi) {
    return int(std::lround(dpi * 1000 / kMmPerInch));
}

// The page as the export drew it before it drew bands: one image of the whole page, white, the
// card drawn on it once.
QImage wholePage(int dpi, const PageDrawing& draw) {
    QImage page(pngPageSize(dpi), QImage::Format_RGB32);
    if (page.isNull())
        return {};
    page.setDotsPerMeterX(dotsPerMetre(dpi));
    page.setDotsPerMeterY(dotsPerMetre(dpi));
    page.fill(Qt::white);
    QPainter painter(&page);
    PainterSurface surface(painter, dpi, dpi);
    if (draw(surface) != PrintCardResult::Printed)
        return {};
    return page;
}

// Where two pages first differ, in dots and millimetres; empty when they are the same.
QString firstDifference(const QImage& expected, const QImage& actual, int dpi) {
    if (expected.size() != actual.size())
        return QStringLiteral("size %1×%2, not %3×%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    int differing = 0;
    QString first;
    for (int y = 0; y < expected.height(); ++y) {
        const auto* want = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        const auto* got = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        for (int x = 0; x < expected.width(); ++x) {
            if (qRgb(qRed(want[x]), qGreen(want[x]), qBlue(want[x])) ==
                qRgb(qRed(got[x]), qGreen(got[x]), qBlue(got[x])))
                continue;
            if (differing++ == 0)
                first = QStringLiteral("at (%1, %2), %3 × %4 mm: %5 instead of %6")
                            .arg(x)
                            .arg(y)
                            .arg(x * kMmPerInch / dpi, 0, 'f', 2)
                            .arg(y * kMmPerInch / dpi, 0, 'f', 2)
                            .arg(got[x], 8, 16)
                            .arg(want[x], 8, 16);
        }
    }
    return differing ? QStringLiteral("%1 dots differ, first %2").arg(differing).arg(first)
                     : QString();
}

// A picture whose every pixel differs from its neighbours in colour and in alpha, so that a
// stretch that starts a row or a column off shows.
QImage patternedPicture() {
    QImage picture(37, 23, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y,
                             qRgba((x * 53) % 256, (y * 97) % 256, (x * y * 7) % 256,
                                   128 + (x * 13 + y * 29) % 128));
    return picture;
}

QString lines(const QString& stem, int count, int repeat = 1) {
    QStringList all;
    for (int i = 1; i <= count; ++i)
        all.append(QStringLiteral("%1 %2 ").arg(stem).arg(i).repeated(repeat) +
                   QStringLiteral("ÁgjÿÇ夏"));
    return all.join(QStringLiteral("\r\n"));
}

// Every text the card has, in installed families, each with its seal labels.
LabelDocument everyText(const QString& kind) {
    LabelDocument document = distinctLabel(kind);
    document.standardFont = QStringLiteral("IPAGothic");
    document.titleFont = QStringLiteral("ＭＳ 明朝");
    document.sideAFont = QStringLiteral("IPAPGothic");
    document.sideBFont = QStringLiteral("IPAMincho");
    document.title = QStringLiteral("夏のドライブ\r\nSummer 1995");
    document.sideASongs = lines(QStringLiteral("海へ"), 12);
    document.sideBSongs = lines(QStringLiteral("風の歌"), 12);
    document.sealCount = 2;
    document.showSidePrefix = 1;
    return document;
}

// Glyphs far taller than a band, bold and italic, songs that run past the page's bottom edge
// and lines that run past its right edge.
LabelDocument bigTexts() {
    LabelDocument document = everyText(case_kind::kNormal);
    document.titleSize = 60;
    document.titleBold = 1;
    document.titleItalic = 1;
    document.titleAlign = 1;
    document.title = QStringLiteral("Ágÿ夏\r\nJüly");
    document.sideASize = 30;
    document.sideASongs = lines(QStringLiteral("Wide"), 30, 6);
    document.sideBSize = 24;
    document.sideBBold = 1;
    document.sideBItalic = 1;
    document.sideBAlign = 2;
    document.sideBSongs = lines(QStringLiteral("右"), 40);
    return document;
}

// A title moved up from its box by the file's offset, its first line partly above the page.
LabelDocument titleAboveThePage() {
    LabelDocument document = everyText(case_kind::kNormal);
    document.titleSize = 36;
    document.titleOffset = -24;
    document.title = QStringLiteral("Ágÿ 上\r\nsecond\r\nthird");
    return document;
}

LabelDocument fixtureCard() {
    LabelDocument document;
    RecordingMessageSink quiet;
    if (!readLabelFileAt(document, fixturePath(QStringLiteral("peer-card.cab")), quiet).loaded())
        return {};
    return document;
}

QImage fixturePicture() {
    return QImage(fixturePath(QStringLiteral("peer-card.png")));
}

struct Drawing {
    LabelDocument document;
    QImage picture;
    // Two cards on the page, each moved and clipped to its own part, as a sheet draws them.
    bool twoMoved = false;

    PrintCardResult operator()(PageSurface& surface) const {
        if (!twoMoved)
            return printCard(surface, document, true, picture);
        for (const QPointF origin : {QPointF(3.5, -2.25), QPointF(-1.75, 131.6)}) {
            if (!surface.placeOrigin(origin, QRectF(4, 4, 150, 126)))
                return PrintCardResult::Failed;
            const PrintCardResult drawn = printCardContent(surface, document, true, picture);
            if (drawn != PrintCardResult::Printed)
                return drawn;
        }
        return surface.endDocument() ? PrintCardResult::Printed : PrintCardResult::Failed;
    }
};

Drawing drawingNamed(const QString& name) {
    if (name == QLatin1String("fixture"))
        return {fixtureCard(), fixturePicture()};
    if (name == QLatin1String("big"))
        return {bigTexts(), patternedPicture()};
    if (name == QLatin1String("title above"))
        return {titleAboveThePage(), patternedPicture()};
    if (name == QLatin1String("two moved"))
        return {everyText(case_kind::kNormal), patternedPicture(), true};
    return {everyText(name), patternedPicture()};
}

// The budget that gives bands of so many rows of the page at dpi; 0 for the export's own.
qsizetype budgetOf(int rows, int dpi) {
    return rows ? qsizetype(rows) * pngPageSize(dpi).width() * 4 : kPngBandBytes;
}

} // namespace

// The PNG export draws its page in bands: the file it writes is, dot for dot, the page drawn
// whole.
class TestPngBands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(!fixtureCard().caseKind.isEmpty());
        QVERIFY(!fixturePicture().isNull());
    }

    void bandsMakeTheWholePage_data() {
        QTest::addColumn<QString>("drawing");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("bandRows");
        const int a4At150 = pngPageSize(150).height();
        QTest::newRow("fixture, 72 dpi") << QStringLiteral("fixture") << 72 << 0;
        QTest::newRow("fixture, 300 dpi") << QStringLiteral("fixture") << 300 << 0;
        QTest::newRow("fixture, 300 dpi, 7 rows") << QStringLiteral("fixture") << 300 << 7;
        QTest::newRow("fixture, 300 dpi, 100 rows") << QStringLiteral("fixture") << 300 << 100;
        QTest::newRow("fixture, one band of the page")
            << QStringLiteral("fixture") << 150 << a4At150;
        QTest::newRow("fixture, a budget beyond the page")
            << QStringLiteral("fixture") << 150 << 3 * a4At150;
        QTest::newRow("Normal, 72 dpi, 1 row") << case_kind::kNormal << 72 << 1;
        QTest::newRow("Normal, 150 dpi, 7 rows") << case_kind::kNormal << 150 << 7;
        QTest::newRow("Slim1, 150 dpi, 7 rows") << case_kind::kSlim1 << 150 << 7;
        QTest::newRow("Slim2, 150 dpi, 7 rows") << case_kind::kSlim2 << 150 << 7;
        QTest::newRow("Slim2, 300 dpi") << case_kind::kSlim2 << 300 << 0;
        QTest::newRow("big texts, 72 dpi, 1 row") << QStringLiteral("big") << 72 << 1;
        QTest::newRow("big texts, 300 dpi, 13 rows") << QStringLiteral("big") << 300 << 13;
        QTest::newRow("big texts, 300 dpi") << QStringLiteral("big") << 300 << 0;
        QTest::newRow("title above the page, 300 dpi, 7 rows")
            << QStringLiteral("title above") << 300 << 7;
        QTest::newRow("title above the page, 300 dpi") << QStringLiteral("title above") << 300 << 0;
        QTest::newRow("two cards moved and clipped, 150 dpi, 9 rows")
            << QStringLiteral("two moved") << 150 << 9;
    }
    void bandsMakeTheWholePage() {
        QFETCH(QString, drawing);
        QFETCH(int, dpi);
        QFETCH(int, bandRows);
        const Drawing draw = drawingNamed(drawing);
        const QImage expected = wholePage(dpi, draw);
        QVERIFY(!expected.isNull());

        const CardExport exported =
            exportPngInBands(kDefaultPaper, dpi, draw, budgetOf(bandRows, dpi));
        QCOMPARE(exported.result, PrintCardResult::Printed);
        QVERIFY(exported.memoryShortage.isEmpty());
        QImage written = QImage::fromData(exported.bytes, "PNG");
        QVERIFY(!written.isNull());
        QCOMPARE(written.dotsPerMeterX(), dotsPerMetre(dpi));
        written = written.convertToFormat(QImage::Format_RGB32);
        const QString difference = firstDifference(expected, written, dpi);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // At 1200 dpi the page drawn whole is over half a gigabyte; the file made of it is held
    // instead, through the same encoder, and compared byte for byte.
    void bandsAt1200DpiMakeTheWholePage() {
        const Drawing draw = drawingNamed(QStringLiteral("fixture"));
        QByteArray expected;
        {
            const QImage page = wholePage(1200, draw);
            QVERIFY(!page.isNull());
            expected = encodeOpaquePng(page);
        }
        QVERIFY(!expected.isEmpty());
        const CardExport exported = exportPng(kDefaultPaper, 1200, draw);
        QCOMPARE(exported.result, PrintCardResult::Printed);
        QCOMPARE(exported.bytes.size(), expected.size());
        QVERIFY(exported.bytes == expected);
    }

    // A band that fails to draw ends the export with that result and no file, whichever band it
    // is.
    void aBandThatFailsEndsIt_data() {
        QTest::addColumn<int>("failingBand");
        QTest::addColumn<PrintCardResult>("result");
        QTest::newRow("first, unknown kind") << 1 << PrintCardResult::UnknownKind;
        QTest::newRow("third, failed") << 3 << PrintCardResult::Failed;
        QTest::newRow("last, failed") << 4 << PrintCardResult::Failed;
    }
    void aBandThatFailsEndsIt() {
        QFETCH(int, failingBand);
        QFETCH(PrintCardResult, result);
        const Drawing card = drawingNamed(case_kind::kNormal);
        int drawn = 0;
        const int height = pngPageSize(72).height();
        const CardExport exported = exportPngInBands(
            kDefaultPaper, 72,
            [&](PageSurface& surface) { return ++drawn == failingBand ? result : card(surface); },
            budgetOf((height + 3) / 4, 72));
        QCOMPARE(drawn, failingBand);
        QCOMPARE(exported.result, result);
        QVERIFY(exported.bytes.isEmpty());
        QVERIFY(exported.memoryShortage.isEmpty());
    }
};

QTEST_MAIN(TestPngBands)
#include "tst_png_bands.moc"
