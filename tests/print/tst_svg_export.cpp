// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_samples.h"
#include "document/label_file.h"
#include "layout/card_geometry.h"
#include "platform/message_sink.h"
#include "print/card_export.h"
#include "print/svg_surface.h"
#include "program_run.h"
#include "recording_message_sink.h"
#include "recording_surface.h"
#include "test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <random>

#include <sys/resource.h>

using namespace plimo;
using namespace plimo::test;

namespace {

constexpr double kMmPerInch = 25.4;
constexpr int kDpi = 300;
const QString kSvgNamespace = QStringLiteral("http://www.w3.org/2000/svg");
const QString kXlinkNamespace = QStringLiteral("http://www.w3.org/1999/xlink");

// --- the SVG read back ---

struct SvgText {
    QString text;
    double xMm = 0;
    double baselineMm = 0;
    QString family;
    double sizeMm = 0;
    QString weight;
    QString style;
    QString fill;
    QString space;
    QString anchor;
    QString id;
    QString transform;
};

struct SvgUse {
    QString href;
    double xMm = 0;
};

struct SvgPath {
    QPointF from;
    QPointF to;
    QString dashes;
};

struct SvgImage {
    QRectF mm;
    QString aspect;
    QString href;
};

struct SvgGroup {
    QString transform;
    QString clipPath;
};

struct ParsedSvg {
    QString error; // empty when the whole file was read without a fault
    QString rootName;
    QString rootNamespace;
    QString width;
    QString height;
    QString viewBox;
    QString title;
    QList<SvgText> texts;
    QList<SvgUse> uses;
    QList<SvgPath> paths;
    QList<SvgImage> images;
    QList<SvgGroup> groups;
    QList<std::pair<QString, QRectF>> clipRects; // by the clip path's id
    QList<std::pair<QRectF, QString>> rects;     // outside clip paths, with their fill

    QStringList textsOnly() const {
        QStringList all;
        for (const SvgText& text : texts)
            all << text.text;
        return all;
    }
    const SvgUse* cloneOf(const SvgText& text) const {
        for (const SvgUse& use : uses)
            if (!text.id.isEmpty() && use.href == QLatin1Char('#') + text.id)
                return &use;
        return nullptr;
    }

    const SvgText* find(const QString& text) const {
        for (const SvgText& candidate : texts) {
            if (candidate.text == text)
                return &candidate;
        }
        return nullptr;
    }
};

double mmAttribute(const QXmlStreamAttributes& attributes, const QString& name) {
    bool number = false;
    const double value = attributes.value(name).toDouble(&number);
    return number ? value : std::nan("");
}

QRectF rectOf(const QXmlStreamAttributes& a) {
    return QRectF(mmAttribute(a, QStringLiteral("x")), mmAttribute(a, QStringLiteral("y")),
                  mmAttribute(a, QStringLiteral("width")),
                  mmAttribute(a, QStringLiteral("height")));
}

ParsedSvg parseSvg(const QByteArray& bytes) {
    ParsedSvg svg;
    QXmlStreamReader xml(bytes);
    QString clipId;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QStringView name = xml.name();
        if (svg.rootName.isEmpty()) {
            svg.rootName = name.toString();
            svg.rootNamespace = xml.namespaceUri().toString();
            svg.width = a.value(QStringLiteral("width")).toString();
            svg.height = a.value(QStringLiteral("height")).toString();
            svg.viewBox = a.value(QStringLiteral("viewBox")).toString();
        } else if (name == QLatin1String("title")) {
            svg.title = xml.readElementText();
        } else if (name == QLatin1String("text")) {
            SvgText text;
            text.xMm = mmAttribute(a, QStringLiteral("x"));
            text.baselineMm = mmAttribute(a, QStringLiteral("y"));
            text.family = a.value(QStringLiteral("font-family")).toString();
            text.sizeMm = mmAttribute(a, QStringLiteral("font-size"));
            text.weight = a.value(QStringLiteral("font-weight")).toString();
            text.style = a.value(QStringLiteral("font-style")).toString();
            text.fill = a.value(QStringLiteral("fill")).toString();
            text.anchor = a.value(QStringLiteral("text-anchor")).toString();
            text.id = a.value(QStringLiteral("id")).toString();
            text.transform = a.value(QStringLiteral("transform")).toString();
            text.space = a.value(QStringLiteral("http://www.w3.org/XML/1998/namespace"),
                                 QStringLiteral("space"))
                             .toString();
            text.text = xml.readElementText();
            svg.texts << text;
        } else if (name == QLatin1String("path")) {
            const QStringList d =
                a.value(QStringLiteral("d")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            SvgPath path;
            if (d.size() == 6 && d[0] == QLatin1String("M") && d[3] == QLatin1String("L")) {
                path.from = QPointF(d[1].toDouble(), d[2].toDouble());
                path.to = QPointF(d[4].toDouble(), d[5].toDouble());
            } else {
                path.from = path.to = QPointF(std::nan(""), std::nan(""));
            }
            path.dashes = a.value(QStringLiteral("stroke-dasharray")).toString();
            svg.paths << path;
        } else if (name == QLatin1String("use")) {
            svg.uses << SvgUse{a.value(kXlinkNamespace, QStringLiteral("href")).toString(),
                               mmAttribute(a, QStringLiteral("x"))};
        } else if (name == QLatin1String("image")) {
            svg.images << SvgImage{rectOf(a),
                                   a.value(QStringLiteral("preserveAspectRatio")).toString(),
                                   a.value(kXlinkNamespace, QStringLiteral("href")).toString()};
        } else if (name == QLatin1String("g")) {
            svg.groups << SvgGroup{a.value(QStringLiteral("transform")).toString(),
                                   a.value(QStringLiteral("clip-path")).toString()};
        } else if (name == QLatin1String("clipPath")) {
            clipId = a.value(QStringLiteral("id")).toString();
        } else if (name == QLatin1String("rect")) {
            if (!clipId.isEmpty())
                svg.clipRects << std::pair{clipId, rectOf(a)};
            else
                svg.rects << std::pair{rectOf(a), a.value(QStringLiteral("fill")).toString()};
            clipId.clear();
        }
    }
    if (xml.hasError())
        svg.error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return svg;
}

// Every character reference in the file names a character XML 1.0 allows: a reference to any
// other makes the file not well-formed, whatever a lenient reader does with it.
QString badCharacterReference(const QByteArray& bytes) {
    static const QRegularExpression reference(QStringLiteral("&#(x[0-9a-fA-F]+|[0-9]+);"));
    const QString text = QString::fromUtf8(bytes);
    for (const QRegularExpressionMatch& m : reference.globalMatch(text)) {
        const QString code = m.captured(1);
        bool ok = false;
        const uint c =
            code.startsWith(QLatin1Char('x')) ? code.mid(1).toUInt(&ok, 16) : code.toUInt(&ok, 10);
        const bool allowed =
            ok && (c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                   (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF));
        if (!allowed)
            return m.captured(0);
    }
    for (const char c : bytes) {
        if (uchar(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return QStringLiteral("raw byte %1").arg(int(c));
    }
    return {};
}

// --- renders ---

QImage renderWith(const QString& program, const QStringList& arguments, const QString& png) {
    QProcess render;
    render.start(program, arguments);
    if (!render.waitForFinished(120000) || render.exitStatus() != QProcess::NormalExit ||
        render.exitCode() != 0)
        return {};
    return QImage(png);
}

// What rsvg-convert draws of the SVG, on white, at the resolution; null when it refuses the file.
QImage renderSvg(const QByteArray& svg, int dpi, const QString& folder) {
    const QString in = folder + QStringLiteral("/render.svg");
    const QString out = folder + QStringLiteral("/render-svg.png");
    QFile::remove(out);
    if (!writeBytes(in, svg))
        return {};
    const QString resolution = QString::number(dpi);
    return renderWith(QStringLiteral("rsvg-convert"),
                      {"-d", resolution, "-p", resolution, "-b", "white", "-o", out, in}, out);
}

QImage renderPdf(const QByteArray& pdf, int dpi, const QString& folder) {
    const QString in = folder + QStringLiteral("/render.pdf");
    const QString prefix = folder + QStringLiteral("/render-pdf");
    QFile::remove(prefix + QStringLiteral(".png"));
    if (!writeBytes(in, pdf))
        return {};
    return renderWith(QStringLiteral("pdftoppm"),
                      {"-png", "-singlefile", "-r", QString::number(dpi), in, prefix},
                      prefix + QStringLiteral(".png"));
}

int dots(double mm, int dpi = kDpi) {
    return int(std::lround(mm * dpi / kMmPerInch));
}

double mmOf(double dot, int dpi = kDpi) {
    return dot * kMmPerInch / dpi;
}

double darkness(const QImage& page, int x, int y) {
    if (x < 0 || y < 0 || x >= page.width() || y >= page.height())
        return 0;
    return (255 - qGray(page.pixel(x, y))) / 255.0;
}

// Where a line crosses the stretch of page across it at a point: the centre of its darkness
// within 0.3 mm either side of acrossMm, or nothing where there is hardly any ink.
std::optional<double> lineCentreMm(const QImage& page, bool horizontal, double alongMm,
                                   double acrossMm) {
    double sum = 0;
    double weighted = 0;
    for (int d = dots(acrossMm - 0.3); d <= dots(acrossMm + 0.3); ++d) {
        const double ink =
            horizontal ? darkness(page, dots(alongMm), d) : darkness(page, d, dots(alongMm));
        sum += ink;
        weighted += ink * (d + 0.5);
    }
    if (sum < 0.5)
        return std::nullopt;
    return mmOf(weighted / sum);
}

// The page with every frame and guide line painted out, so that only the texts are left.
QImage withoutLines(QImage page, const CardGeometry& card) {
    const int margin = dots(0.35);
    for (const std::vector<SegmentMm>* lines : {&card.frameLines, &card.guideLines}) {
        for (const SegmentMm& s : *lines) {
            const QRect r = QRect(QPoint(dots(std::min(s.from.xMm, s.to.xMm)),
                                         dots(std::min(s.from.yMm, s.to.yMm))),
                                  QPoint(dots(std::max(s.from.xMm, s.to.xMm)),
                                         dots(std::max(s.from.yMm, s.to.yMm))))
                                .adjusted(-margin, -margin, margin, margin);
            for (int y = std::max(0, r.top()); y <= std::min(page.height() - 1, r.bottom()); ++y)
                for (int x = std::max(0, r.left()); x <= std::min(page.width() - 1, r.right()); ++x)
                    page.setPixel(x, y, qRgb(255, 255, 255));
        }
    }
    return page;
}

// The ink box of each text row in an area: rows of dots with ink, between rows without any.
QList<QRectF> textRowsMm(const QImage& page, const QRectF& areaMm) {
    QList<QRectF> rows;
    const int left = dots(areaMm.left());
    const int right = dots(areaMm.right());
    QRect current;
    for (int y = dots(areaMm.top()); y <= dots(areaMm.bottom()); ++y) {
        int first = -1;
        int last = -1;
        for (int x = left; x < right; ++x) {
            if (qGray(page.pixel(x, y)) < 128) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first >= 0) {
            const QRect line(first, y, last - first + 1, 1);
            current = current.isNull() ? line : current.united(line);
        } else if (!current.isNull()) {
            rows << QRectF(mmOf(current.left()), mmOf(current.top()), mmOf(current.width()),
                           mmOf(current.height()));
            current = {};
        }
    }
    if (!current.isNull())
        rows << QRectF(mmOf(current.left()), mmOf(current.top()), mmOf(current.width()),
                       mmOf(current.height()));
    return rows;
}

QString describe(const QRectF& r) {
    return QStringLiteral("(%1, %2)-(%3, %4)")
        .arg(r.left(), 0, 'f', 2)
        .arg(r.top(), 0, 'f', 2)
        .arg(r.right(), 0, 'f', 2)
        .arg(r.bottom(), 0, 'f', 2);
}

// The program with its memory cut to mebibytes, in the child before it starts: its address space,
// or under AddressSanitizer (which reserves terabytes of it before main()) the largest allocation.
ProgramRun runWithMemory(rlim_t mebibytes, const QStringList& arguments, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
#if defined(__SANITIZE_ADDRESS__)
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) +
                           QStringLiteral(":allocator_may_return_null=1:max_allocation_size_mb=%1")
                               .arg(mebibytes));
    process.setProcessEnvironment(environment);
#else
    process.setChildProcessModifier([mebibytes] {
        const rlimit limit{mebibytes << 20, mebibytes << 20};
        ::setrlimit(RLIMIT_AS, &limit);
    });
#endif
    process.start(QStringLiteral(PLIMO_BINARY), arguments);
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    QByteArrayList lines = process.readAllStandardError().split('\n');
    // The sanitizer's own warning of each allocation it refused is not the program's.
    lines.removeIf([](const QByteArray& line) { return line.startsWith("=="); });
    run.err = lines.join('\n');
    return run;
}

// --- labels ---

// A label of every kind of text, in installed fonts, with song lists of several rows.
LabelDocument textLabel(const QString& kind) {
    LabelDocument document = distinctLabel(kind);
    document.standardFont = QStringLiteral("ＭＳ Ｐゴシック");
    document.titleFont = QStringLiteral("ＭＳ 明朝");
    document.sideAFont = QStringLiteral("IPAGothic");
    document.sideBFont = QStringLiteral("IPAPGothic");
    document.title = QStringLiteral("夏のドライブ 1995\r\nSummer drive");
    document.sideASongs = QStringLiteral("01 First song\r\n02 二曲目\r\n03 Third\r\n04 Fourth");
    document.sideBSongs = QStringLiteral("01 B side\r\n02 ビー面 gjpqy\r\n03 End");
    document.titleAlign = 1;
    document.sideBAlign = 2;
    document.sealCount = 2;
    document.showSidePrefix = 1;
    // Light enough that the title's ink stands out on it.
    document.titleBackColor = 0xC0E0FF;
    return document;
}

// The same in black, so that every text's ink shows in a render.
LabelDocument blackTextLabel(const QString& kind) {
    LabelDocument document = textLabel(kind);
    document.standardColor = document.titleForeColor = document.sideAColor = document.sideBColor =
        0;
    return document;
}

LabelDocument linesOnly(const QString& kind, qint16 borderStyle) {
    LabelDocument document = textLabel(kind);
    document.title.clear();
    document.sideASongs.clear();
    document.sideBSongs.clear();
    document.sealCount = 0;
    document.titleBackColor = kWhite;
    document.borderStyle = borderStyle;
    return document;
}

// The stored colour 0x00BBGGRR as the web writes it.
QString webColour(quint32 stored) {
    return QStringLiteral("#%1%2%3")
        .arg(stored & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((stored >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((stored >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

double pointsToMm(double points) {
    return points * kMmPerInch / 72;
}

void addKindRows() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("Normal") << case_kind::kNormal;
    QTest::newRow("Slim1") << case_kind::kSlim1;
    QTest::newRow("Slim2") << case_kind::kSlim2;
}

} // namespace

class TestSvgExport : public QObject {
    Q_OBJECT

    QTemporaryDir scratch;
    LabelDocument peerCard;
    QImage peerPicture;

    QString path(const QString& name) const { return scratch.filePath(name); }

private slots:
    void initTestCase();
    void pageIsThePaperInMillimetres_data();
    void pageIsThePaperInMillimetres();
    void textsStayTextInTheirFonts_data();
    void textsStayTextInTheirFonts();
    void everyDrawnTextIsInTheFile();
    void alignedTextsKeepTheirPlaceInAnotherFont_data();
    void synthesisedFacesInkAsThePdf_data();
    void synthesisedFacesInkAsThePdf();
    void alignedTextsKeepTheirPlaceInAnotherFont();
    void dashPatternsInMillimetres_data();
    void dashPatternsInMillimetres();
    void pictureIsEmbeddedInItsBox();
    void rendersAsThePdf_data();
    void rendersAsThePdf();
    void dashedFrameRendersAsThePdf_data();
    void dashedFrameRendersAsThePdf();
    void placedCardsAreClippedGroups();
    void forbiddenCharactersStayWellFormed_data();
    void forbiddenCharactersStayWellFormed();
    void hugeTitleStaysBounded();
    void failedWriteLeavesNoFile_data();
    void failedWriteLeavesNoFile();
    void commandLineWritesTheSvg();
    void memoryThatRunsOutIsSaid();
};

void TestSvgExport::initTestCase() {
    QVERIFY(scratch.isValid());
    // A 600 dpi render of the page is 133 MiB.
    QImageReader::setAllocationLimit(0);
    RecordingMessageSink messages;
    QVERIFY(
        readLabelFileAt(peerCard, fixturePath(QStringLiteral("peer-card.cab")), messages).loaded());
    peerPicture = QImage(fixturePath(QStringLiteral("peer-card.png")));
    QVERIFY(!peerPicture.isNull());
}

void TestSvgExport::pageIsThePaperInMillimetres_data() {
    QTest::addColumn<int>("paper");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("viewBox");
    QTest::addColumn<QSizeF>("pixelsAt300");
    QTest::newRow("A4") << int(Paper::A4) << "210mm"
                        << "297mm"
                        << "0 0 210 297" << QSizeF(2480.3, 3507.9);
    // 8.5 × 11 inches.
    QTest::newRow("Letter") << int(Paper::Letter) << "215.9mm"
                            << "279.4mm"
                            << "0 0 215.9 279.4" << QSizeF(2550, 3300);
}

// One page the size of the paper, in millimetre user units, titled by the label.
void TestSvgExport::pageIsThePaperInMillimetres() {
    QFETCH(int, paper);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, viewBox);
    QFETCH(QSizeF, pixelsAt300);
    const CardExport exported =
        exportCardSvg(textLabel(case_kind::kNormal), false, {}, Paper(paper));
    QCOMPARE(exported.result, PrintCardResult::Printed);
    const ParsedSvg svg = parseSvg(exported.bytes);
    QCOMPARE(svg.error, QString());
    QCOMPARE(svg.rootName, QStringLiteral("svg"));
    QCOMPARE(svg.rootNamespace, kSvgNamespace);
    QCOMPARE(svg.width, width);
    QCOMPARE(svg.height, height);
    QCOMPARE(svg.viewBox, viewBox);
    QCOMPARE(svg.title, QStringLiteral("夏のドライブ 1995 Summer drive"));
    // The card stays at its millimetres from the top-left corner on either paper.
    const SvgText* tape = nullptr;
    for (const SvgText& text : svg.texts) {
        if (text.text.startsWith(QStringLiteral("Tape Bias")))
            tape = &text;
    }
    QVERIFY(tape);
    QCOMPARE(tape->xMm, cardGeometry(CaseKind::Normal).tapeLine.xMm);
    const QSize rendered = renderSvg(exported.bytes, 300, scratch.path()).size();
    QVERIFY2(std::abs(rendered.width() - pixelsAt300.width()) < 1 &&
                 std::abs(rendered.height() - pixelsAt300.height()) < 1,
             qPrintable(QDebug::toString(rendered)));
}

void TestSvgExport::textsStayTextInTheirFonts_data() {
    addKindRows();
}

// Each text is a text element in the family that draws it (the stand-in of a Windows family
// first, the label's name after it), its size in millimetres, its face and its colour.
void TestSvgExport::textsStayTextInTheirFonts() {
    QFETCH(QString, kind);
    const LabelDocument document = textLabel(kind);
    const CardExport exported = exportCardSvg(document, false, {});
    QCOMPARE(exported.result, PrintCardResult::Printed);
    const ParsedSvg svg = parseSvg(exported.bytes);
    QCOMPARE(svg.error, QString());

    // The IPA fonts have one face each: bold is drawn as an outline in the text's colour, italic
    // as a slant about the baseline, as the PDF draws them, and the weight and style named are
    // those of the face that is there.
    struct Expected {
        QString text;
        QString family;
        double points;
        bool bold;
        bool slanted;
        quint32 colour;
    };
    const QList<Expected> expected = {
        {QStringLiteral("夏のドライブ 1995"), QStringLiteral("'IPAMincho', 'ＭＳ 明朝', serif"), 14,
         true, true, document.titleForeColor},
        {QStringLiteral("02 二曲目"), QStringLiteral("'IPAGothic', sans-serif"), 9, false, true,
         document.sideAColor},
        {QStringLiteral("02 ビー面 gjpqy"), QStringLiteral("'IPAPGothic', sans-serif"), 10, true,
         true, document.sideBColor},
        {QStringLiteral("A: 夏のドライブ 1995"),
         QStringLiteral("'IPAPGothic', 'ＭＳ Ｐゴシック', sans-serif"), 8, true, false,
         document.standardColor},
    };
    for (const Expected& e : expected) {
        const SvgText* text = svg.find(e.text);
        QVERIFY2(text, qPrintable(e.text + QStringLiteral(" among ") + svg.textsOnly().join('|')));
        QCOMPARE(text->family, e.family);
        QVERIFY2(std::abs(text->sizeMm - pointsToMm(e.points)) < 0.001,
                 qPrintable(e.text + QStringLiteral(": ") + QString::number(text->sizeMm)));
        QCOMPARE(text->weight, QStringLiteral("normal"));
        QCOMPARE(text->style, QStringLiteral("normal"));
        QCOMPARE(text->fill, webColour(e.colour));
        QCOMPARE(text->space, QStringLiteral("preserve"));
        // A bold text is drawn again by a clone half the font's line width to its left.
        const SvgUse* clone = svg.cloneOf(*text);
        QCOMPARE(clone != nullptr, e.bold);
        if (clone)
            QVERIFY2(clone->xMm < -0.01 * text->sizeMm && clone->xMm > -0.04 * text->sizeMm,
                     qPrintable(QString::number(clone->xMm)));
        if (e.slanted) {
            // skewX(-atan 0.3), moved back so that the baseline stays where it is.
            const QRegularExpressionMatch m =
                QRegularExpression(
                    QStringLiteral("^translate\\(([-0-9.]+) 0\\) skewX\\(([-0-9.]+)\\)$"))
                    .match(text->transform);
            QVERIFY2(m.hasMatch(), qPrintable(text->transform));
            QVERIFY(std::abs(m.captured(2).toDouble() + 16.6992) < 0.001);
            QVERIFY(std::abs(m.captured(1).toDouble() - 0.3 * text->baselineMm) < 0.001);
        } else {
            QCOMPARE(text->transform, QString());
        }
    }
    // The left-aligned side A starts at its box; the first line's baseline lies within its cell.
    const CardGeometry& card = *findCardGeometry(kind);
    const SvgText* first = svg.find(QStringLiteral("01 First song"));
    QVERIFY(first);
    QCOMPARE(first->xMm, card.sideASongBox.leftMm);
    QVERIFY(first->baselineMm > card.sideASongBox.topMm + 0.5 * pointsToMm(9));
    QVERIFY(first->baselineMm < card.sideASongBox.topMm + 1.2 * pointsToMm(9));
    // Two spaces between the words stay two.
    bool twoSpaces = false;
    for (const SvgText& text : svg.texts)
        twoSpaces = twoSpaces || text.text.contains(QStringLiteral("EQ  High"));
    QVERIFY2(twoSpaces, qPrintable(svg.textsOnly().join('|')));
}

void TestSvgExport::alignedTextsKeepTheirPlaceInAnotherFont_data() {
    QTest::addColumn<int>("alignment");
    QTest::newRow("left") << 0;
    QTest::newRow("centred") << 1;
    QTest::newRow("right") << 2;
}

// A centred or right-aligned line is anchored at the middle or the end the PDF gives it, so that
// a machine that draws it in another font (here the fixed-width IPAGothic in place of the
// proportional faces, which makes every line wider) keeps it centred or ending there; a
// left-aligned one keeps its start.
void TestSvgExport::alignedTextsKeepTheirPlaceInAnotherFont() {
    QFETCH(int, alignment);
    LabelDocument document = blackTextLabel(case_kind::kNormal);
    // Narrow letters, which a proportional face draws far narrower than a fixed-width one,
    // between wide ones that fill their cells in both, so that the ink shows where a line starts
    // and ends.
    document.title = QStringLiteral("M illicit lilies W\r\nMiliW");
    document.sideBSongs = QStringLiteral("M illicit lilies W\r\nMlW\r\nWiiiiiiiiiM");
    document.titleFont = QStringLiteral("IPAPMincho");
    // Upright, so that the ink of a line's ends is the glyphs' own.
    document.titleItalic = document.sideBItalic = 0;
    document.titleAlign = qint16(alignment);
    document.sideBAlign = qint16(alignment);
    const CardGeometry& card = *findCardGeometry(document.caseKind);
    const CardExport exported = exportCardSvg(document, false, {});
    QCOMPARE(exported.result, PrintCardResult::Printed);
    const ParsedSvg svg = parseSvg(exported.bytes);
    QCOMPARE(svg.error, QString());

    const QString anchor = alignment == 1   ? QStringLiteral("middle")
                           : alignment == 2 ? QStringLiteral("end")
                                            : QString();
    for (const auto& [line, box] : {std::pair{QStringLiteral("MiliW"), card.titleBox},
                                    std::pair{QStringLiteral("MlW"), card.sideBSongBox}}) {
        // The seal labels repeat the title, left-aligned in the standard font, below the card.
        const SvgText* text = nullptr;
        for (const SvgText& candidate : svg.texts)
            if (candidate.text == line && candidate.baselineMm > box.topMm &&
                candidate.baselineMm < box.topMm + box.previewHeightMm + 10)
                text = &candidate;
        QVERIFY2(text, qPrintable(line));
        QCOMPARE(text->anchor, anchor);
        // The point the alignment names, to the whole millimetre the card places lines on.
        const double named = box.leftMm + box.widthMm * alignment / 2;
        QVERIFY2(std::abs(text->xMm - named) <= 0.5 + 1e-9,
                 qPrintable(line + QStringLiteral(" at %1, not %2").arg(text->xMm).arg(named)));
    }

    QByteArray otherFont = exported.bytes;
    otherFont.replace("'IPAPMincho', serif", "'IPAGothic', sans-serif");
    otherFont.replace("'IPAPGothic', sans-serif", "'IPAGothic', sans-serif");
    QVERIFY(otherFont != exported.bytes);
    const QImage here = withoutLines(renderSvg(exported.bytes, kDpi, scratch.path()), card);
    const QImage there = withoutLines(renderSvg(otherFont, kDpi, scratch.path()), card);
    QVERIFY(!here.isNull() && !there.isNull());
    int compared = 0;
    for (const TextBoxMm& box : {card.titleBox, card.sideBSongBox}) {
        const QRectF area(box.leftMm - 2, box.topMm, box.widthMm + 4, box.previewHeightMm);
        const QList<QRectF> rowsHere = textRowsMm(here, area);
        const QList<QRectF> rowsThere = textRowsMm(there, area);
        QCOMPARE(rowsThere.size(), rowsHere.size());
        for (qsizetype i = 0; i < rowsHere.size(); ++i) {
            const QRectF& a = rowsHere[i];
            const QRectF& b = rowsThere[i];
            // The other font draws each row to another width: only the anchored point can stay.
            QVERIFY2(std::abs(b.width() - a.width()) > 0.8,
                     qPrintable(describe(a) + " " + describe(b)));
            const double kept = alignment == 1   ? a.center().x() - b.center().x()
                                : alignment == 2 ? a.right() - b.right()
                                                 : a.left() - b.left();
            QVERIFY2(std::abs(kept) <= 0.35,
                     qPrintable(QStringLiteral("%1 then %2").arg(describe(a), describe(b))));
            ++compared;
        }
    }
    QVERIFY(compared >= 4);
}

void TestSvgExport::synthesisedFacesInkAsThePdf_data() {
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("plain") << false << false;
    QTest::newRow("bold") << true << false;
    QTest::newRow("italic") << false << true;
    QTest::newRow("bold italic") << true << true;
}

// The IPA fonts have no bold or italic face. The SVG names none (a renderer without synthesis,
// as Inkscape is, would draw the plain face) and draws them as the PDF does: the title's ink, in
// amount and in extent, is the PDF's; and bold is visibly bolder than plain in both.
void TestSvgExport::synthesisedFacesInkAsThePdf() {
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    LabelDocument document = blackTextLabel(case_kind::kNormal);
    document.titleFont = QStringLiteral("IPAMincho");
    document.titleSize = 20;
    document.title = QStringLiteral("夏のドライブ Wild");
    document.titleBold = bold ? -1 : 0;
    document.titleItalic = italic ? -1 : 0;
    const CardGeometry& card = *findCardGeometry(document.caseKind);
    const RectMm area{card.titleBox.leftMm - 2, card.titleBox.topMm, card.titleBox.widthMm + 4,
                      card.titleBox.previewHeightMm};
    struct Ink {
        double amount = 0; // in dots of full black
        QRectF box;
    };
    auto inkOf = [&](const QImage& render) {
        const QImage page = withoutLines(render, card);
        Ink ink;
        for (int y = dots(area.topMm); y < dots(area.bottomMm()); ++y)
            for (int x = dots(area.leftMm); x < dots(area.rightMm()); ++x)
                ink.amount += darkness(page, x, y);
        const QList<QRectF> rows =
            textRowsMm(page, QRectF(area.leftMm, area.topMm, area.widthMm, area.heightMm));
        if (rows.size() == 1)
            ink.box = rows.first();
        return ink;
    };
    const CardExport svg = exportCardSvg(document, false, {});
    const CardExport pdf = exportCardPdf(document, false, {});
    const ParsedSvg parsed = parseSvg(svg.bytes);
    const SvgText* title = parsed.find(QStringLiteral("夏のドライブ Wild"));
    QVERIFY(title);
    QCOMPARE(title->weight, QStringLiteral("normal"));
    QCOMPARE(title->style, QStringLiteral("normal"));
    const Ink fromSvg = inkOf(renderSvg(svg.bytes, kDpi, scratch.path()));
    const Ink fromPdf = inkOf(renderPdf(pdf.bytes, kDpi, scratch.path()));
    const QString said = QStringLiteral("SVG %1 dots %2, PDF %3 dots %4")
                             .arg(fromSvg.amount)
                             .arg(describe(fromSvg.box))
                             .arg(fromPdf.amount)
                             .arg(describe(fromPdf.box));
    QVERIFY2(!fromSvg.box.isNull() && !fromPdf.box.isNull(), qPrintable(said));
    QVERIFY2(std::abs(fromSvg.amount - fromPdf.amount) <= 0.03 * fromPdf.amount, qPrintable(said));
    for (const auto& [a, b] : {std::pair{fromSvg.box.left(), fromPdf.box.left()},
                               std::pair{fromSvg.box.right(), fromPdf.box.right()},
                               std::pair{fromSvg.box.top(), fromPdf.box.top()},
                               std::pair{fromSvg.box.bottom(), fromPdf.box.bottom()}})
        QVERIFY2(std::abs(a - b) <= 0.2, qPrintable(said));
    qInfo("%s", qPrintable(said));

    if (!bold)
        return;
    document.titleBold = 0;
    const Ink plainSvg =
        inkOf(renderSvg(exportCardSvg(document, false, {}).bytes, kDpi, scratch.path()));
    const Ink plainPdf =
        inkOf(renderPdf(exportCardPdf(document, false, {}).bytes, kDpi, scratch.path()));
    QVERIFY2(fromSvg.amount > 1.05 * plainSvg.amount,
             qPrintable(QStringLiteral("%1 against %2").arg(fromSvg.amount).arg(plainSvg.amount)));
    QVERIFY2(fromPdf.amount > 1.05 * plainPdf.amount,
             qPrintable(QStringLiteral("%1 against %2").arg(fromPdf.amount).arg(plainPdf.amount)));
}

// The texts of the shared card, each once and in the font it is drawn in, as the card's drawing
// gives them to any surface.
void TestSvgExport::everyDrawnTextIsInTheFile() {
    RecordingSurface recording;
    recording.setPageMm(QRectF(0, 0, 210, 297));
    QCOMPARE(printCard(recording, peerCard, false, {}), PrintCardResult::Printed);
    const QList<DrawnText> drawn = drawnTexts(recording);
    QVERIFY(drawn.size() > 60);

    const CardExport exported = exportCardSvg(peerCard, false, {});
    const ParsedSvg svg = parseSvg(exported.bytes);
    QCOMPARE(svg.error, QString());
    QCOMPARE(svg.texts.size(), drawn.size());
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        QCOMPARE(svg.texts[i].text, drawn[i].text);
        QVERIFY2(svg.texts[i].family.contains(drawn[i].fontName),
                 qPrintable(svg.texts[i].family + QStringLiteral(" for ") + drawn[i].fontName));
    }
    QVERIFY(svg.find(QStringLiteral("A 曲名 30 Song title number 30")));
    QVERIFY(svg.find(QStringLiteral("夏のドライブ 1995")));
}

void TestSvgExport::dashPatternsInMillimetres_data() {
    QTest::addColumn<int>("borderStyle");
    QTest::addColumn<QList<double>>("dashesMm");
    // The 96 dpi screen's dots, 0.2645833 mm each: 18 6; 3 3; 9 6 3 6; 9 3 3 3 3 3.
    QTest::newRow("1 solid") << 1 << QList<double>{};
    QTest::newRow("2 dash") << 2 << QList<double>{4.7625, 1.5875};
    QTest::newRow("3 dot") << 3 << QList<double>{0.79375, 0.79375};
    QTest::newRow("4 dash dot") << 4 << QList<double>{2.38125, 1.5875, 0.79375, 1.5875};
    QTest::newRow("5 dash dot dot")
        << 5 << QList<double>{2.38125, 0.79375, 0.79375, 0.79375, 0.79375, 0.79375};
    QTest::newRow("6 invisible") << 6 << QList<double>{};
}

// Each line of the card is a path of its own where the geometry puts it: the frame in the border
// style's dashes, in millimetres, the guides solid whatever the style.
void TestSvgExport::dashPatternsInMillimetres() {
    QFETCH(int, borderStyle);
    QFETCH(QList<double>, dashesMm);
    const CardGeometry& card = cardGeometry(CaseKind::Normal);
    const CardExport exported =
        exportCardSvg(linesOnly(case_kind::kNormal, qint16(borderStyle)), false, {});
    const ParsedSvg svg = parseSvg(exported.bytes);
    QCOMPARE(svg.error, QString());

    std::vector<SegmentMm> expected = card.guideLines;
    if (borderStyle != 6)
        expected.insert(expected.begin(), card.frameLines.begin(), card.frameLines.end());
    QCOMPARE(svg.paths.size(), qsizetype(expected.size()));
    const qsizetype frames = borderStyle == 6 ? 0 : qsizetype(card.frameLines.size());
    for (qsizetype i = 0; i < svg.paths.size(); ++i) {
        const SvgPath& path = svg.paths[i];
        const SegmentMm& s = expected[std::size_t(i)];
        QCOMPARE(path.from, QPointF(s.from.xMm, s.from.yMm));
        QCOMPARE(path.to, QPointF(s.to.xMm, s.to.yMm));
        const QStringList dashes = path.dashes.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (i >= frames) {
            QCOMPARE(dashes, QStringList());
            continue;
        }
        QCOMPARE(dashes.size(), dashesMm.size());
        for (qsizetype d = 0; d < dashes.size(); ++d)
            QVERIFY2(std::abs(dashes[d].toDouble() - dashesMm[d]) < 0.0005,
                     qPrintable(path.dashes));
    }
}

// The picture goes in whole as a PNG, stretched over the box the card gives it.
void TestSvgExport::pictureIsEmbeddedInItsBox() {
    const CardExport exported = exportCardSvg(peerCard, true, peerPicture);
    QCOMPARE(exported.result, PrintCardResult::Printed);
    const ParsedSvg svg = parseSvg(exported.bytes);
    QCOMPARE(svg.error, QString());
    QCOMPARE(svg.images.size(), 1);
    const SvgImage& image = svg.images.first();
    const QString prefix = QStringLiteral("data:image/png;base64,");
    QVERIFY(image.href.startsWith(prefix));
    const QByteArray png = QByteArray::fromBase64(image.href.mid(prefix.size()).toLatin1());
    QVERIFY(png.startsWith("\x89PNG"));
    const QImage decoded = QImage::fromData(png, "PNG");
    QCOMPARE(decoded.size(), peerPicture.size());
    QCOMPARE(decoded.convertToFormat(QImage::Format_ARGB32),
             peerPicture.convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(image.aspect, QStringLiteral("none"));
    // Whole printer pixels of 1/1200 inch, as the PDF places it: within a pixel of the box.
    const RectMm& box = cardGeometry(CaseKind::Normal).illustrationBox;
    const double pixel = kMmPerInch / 1200;
    QVERIFY2(std::abs(image.mm.left() - box.leftMm) <= pixel &&
                 std::abs(image.mm.top() - box.topMm) <= pixel &&
                 std::abs(image.mm.right() - box.rightMm()) <= 2 * pixel &&
                 std::abs(image.mm.bottom() - box.bottomMm()) <= 2 * pixel,
             qPrintable(describe(image.mm)));

    // Drawn twice on one page (a sheet of the same label), the picture is the same both times.
    const CardExport twice = exportSvg(Paper::A4, {}, [&](PageSurface& surface) {
        const bool drawn =
            printCardContent(surface, peerCard, true, peerPicture) == PrintCardResult::Printed &&
            surface.placeOrigin({0, 150}, std::nullopt) &&
            printCardContent(surface, peerCard, true, peerPicture) == PrintCardResult::Printed;
        return drawn && surface.endDocument() ? PrintCardResult::Printed : PrintCardResult::Failed;
    });
    const ParsedSvg sheet = parseSvg(twice.bytes);
    QCOMPARE(sheet.images.size(), 2);
    QCOMPARE(sheet.images[1].href, image.href);

    QVERIFY(parseSvg(exportCardSvg(peerCard, false, peerPicture).bytes).images.isEmpty());
}

void TestSvgExport::rendersAsThePdf_data() {
    QTest::addColumn<QString>("kind"); // empty: the shared card with its picture
    QTest::newRow("Normal") << case_kind::kNormal;
    QTest::newRow("Slim1") << case_kind::kSlim1;
    QTest::newRow("Slim2") << case_kind::kSlim2;
    QTest::newRow("shared card with its picture") << QString();
}

// rsvg-convert draws the card the PDF export draws: every line where the geometry and the PDF
// have it, within 0.2 mm; every text row in the same box within 0.2 mm; the picture over its box.
void TestSvgExport::rendersAsThePdf() {
    QFETCH(QString, kind);
    const bool withPicture = kind.isEmpty();
    const LabelDocument document = withPicture ? peerCard : blackTextLabel(kind);
    const CardGeometry& card = *findCardGeometry(document.caseKind);
    const CardExport svgExport = exportCardSvg(document, withPicture, peerPicture);
    const CardExport pdfExport = exportCardPdf(document, withPicture, peerPicture);
    QCOMPARE(svgExport.result, PrintCardResult::Printed);
    QCOMPARE(pdfExport.result, PrintCardResult::Printed);
    const QImage fromSvg = renderSvg(svgExport.bytes, kDpi, scratch.path());
    const QImage fromPdf = renderPdf(pdfExport.bytes, kDpi, scratch.path());
    QVERIFY(!fromSvg.isNull());
    QVERIFY(!fromPdf.isNull());
    // Each rounds the page's 2480.3 × 3507.9 dots its own way.
    QVERIFY(std::abs(fromSvg.width() - fromPdf.width()) <= 1);
    QVERIFY(std::abs(fromSvg.height() - fromPdf.height()) <= 1);
    if (withPicture)
        fromSvg.save(path(QStringLiteral("shared-card-svg.png")));

    // Lines: sampled across, clear of their ends and of the picture, which covers some of them.
    int measured = 0;
    double worstLine = 0;
    for (const std::vector<SegmentMm>* lines : {&card.frameLines, &card.guideLines}) {
        for (const SegmentMm& s : *lines) {
            const bool horizontal = s.from.yMm == s.to.yMm;
            const double from =
                horizontal ? std::min(s.from.xMm, s.to.xMm) : std::min(s.from.yMm, s.to.yMm);
            const double to =
                horizontal ? std::max(s.from.xMm, s.to.xMm) : std::max(s.from.yMm, s.to.yMm);
            const double across = horizontal ? s.from.yMm : s.from.xMm;
            for (double along = from + 1.3; along < to - 1; along += 2.9) {
                const QPointF at = horizontal ? QPointF(along, across) : QPointF(across, along);
                const RectMm& box = card.illustrationBox;
                if (withPicture && at.x() > box.leftMm - 1 && at.x() < box.rightMm() + 1 &&
                    at.y() > box.topMm - 1 && at.y() < box.bottomMm() + 1)
                    continue;
                const std::optional<double> inSvg =
                    lineCentreMm(fromSvg, horizontal, along, across);
                const std::optional<double> inPdf =
                    lineCentreMm(fromPdf, horizontal, along, across);
                const QString said = QStringLiteral("line (%1,%2)-(%3,%4) at %5: SVG %6, PDF %7")
                                         .arg(s.from.xMm)
                                         .arg(s.from.yMm)
                                         .arg(s.to.xMm)
                                         .arg(s.to.yMm)
                                         .arg(along)
                                         .arg(inSvg.value_or(-1))
                                         .arg(inPdf.value_or(-1));
                // A dashed frame has its gaps (compared on their own below); every other line
                // is there in both.
                const bool solid = lines == &card.guideLines || document.borderStyle == 1;
                QVERIFY2(!solid || (inSvg && inPdf), qPrintable(said));
                if (!inSvg || !inPdf)
                    continue;
                // The shared card's song lists run over its fold, where no line stands alone.
                QVERIFY2(withPicture || std::abs(*inSvg - across) <= 0.2, qPrintable(said));
                QVERIFY2(std::abs(*inSvg - *inPdf) <= 0.2, qPrintable(said));
                worstLine = std::max(worstLine, std::abs(*inSvg - *inPdf));
                ++measured;
            }
        }
    }
    QVERIFY(measured > 40);

    // Texts: the ink box of every row, in each column of the card and below it.
    const QImage textsSvg = withoutLines(fromSvg, card);
    const QImage textsPdf = withoutLines(fromPdf, card);
    const double bottom = withPicture ? card.illustrationBox.topMm - 0.2
                                      : std::max(card.sealLabelA.yMm, card.sealLabelB.yMm) + 10;
    const QList<QRectF> areas = {
        QRectF(QPointF(card.leftMm - 2, card.topMm - 2), QPointF(card.sideDividerXMm, bottom)),
        QRectF(QPointF(card.sideDividerXMm, card.topMm - 2), QPointF(card.rightMm + 2, bottom)),
    };
    int rows = 0;
    double worstRow = 0;
    for (const QRectF& area : areas) {
        const QList<QRectF> svgRows = textRowsMm(textsSvg, area);
        const QList<QRectF> pdfRows = textRowsMm(textsPdf, area);
        QStringList said;
        for (qsizetype i = 0; i < std::max(svgRows.size(), pdfRows.size()); ++i)
            said << QStringLiteral("SVG %1 PDF %2")
                        .arg(i < svgRows.size() ? describe(svgRows[i]) : QString())
                        .arg(i < pdfRows.size() ? describe(pdfRows[i]) : QString());
        QVERIFY2(svgRows.size() == pdfRows.size(), qPrintable(said.join('\n')));
        for (qsizetype i = 0; i < svgRows.size(); ++i) {
            const QRectF& a = svgRows[i];
            const QRectF& b = pdfRows[i];
            const double apart =
                std::max({std::abs(a.left() - b.left()), std::abs(a.top() - b.top()),
                          std::abs(a.right() - b.right()), std::abs(a.bottom() - b.bottom())});
            QVERIFY2(apart <= 0.2, qPrintable(said.at(i)));
            worstRow = std::max(worstRow, apart);
        }
        rows += int(svgRows.size());
    }
    QVERIFY2(rows >= (withPicture ? 20 : 12), qPrintable(QString::number(rows)));
    qInfo("%d line samples, at most %.3f mm from the PDF's; %d text rows, at most %.3f mm",
          measured, worstLine, rows, worstRow);

    if (withPicture) {
        // The picture's own colour just inside each corner of its box, and not just outside.
        const RectMm& box = card.illustrationBox;
        const QColor colour =
            peerPicture.pixelColor(peerPicture.width() / 2, peerPicture.height() / 2);
        const auto isPicture = [&](const QImage& page, double xMm, double yMm) {
            const QColor c = page.pixelColor(dots(xMm), dots(yMm));
            return std::abs(c.red() - colour.red()) <= 8 &&
                   std::abs(c.green() - colour.green()) <= 8 &&
                   std::abs(c.blue() - colour.blue()) <= 8;
        };
        for (const QImage* page : {&fromSvg, &fromPdf}) {
            for (const auto& [x, y] :
                 {std::pair{box.leftMm, box.topMm}, std::pair{box.rightMm(), box.topMm},
                  std::pair{box.leftMm, box.bottomMm()},
                  std::pair{box.rightMm(), box.bottomMm()}}) {
                const double inX = x == box.leftMm ? x + 0.2 : x - 0.2;
                const double inY = y == box.topMm ? y + 0.2 : y - 0.2;
                const double outX = x == box.leftMm ? x - 0.2 : x + 0.2;
                const double outY = y == box.topMm ? y - 0.2 : y + 0.2;
                QVERIFY(isPicture(*page, inX, inY));
                QVERIFY(!isPicture(*page, outX, inY));
                QVERIFY(!isPicture(*page, inX, outY));
            }
        }
    }
}

void TestSvgExport::dashedFrameRendersAsThePdf_data() {
    QTest::addColumn<int>("borderStyle");
    QTest::newRow("2 dash") << 2;
    QTest::newRow("3 dot") << 3;
    QTest::newRow("4 dash dot") << 4;
    QTest::newRow("5 dash dot dot") << 5;
}

// Along the frame's top edge the dashes start and stop where the PDF's do.
void TestSvgExport::dashedFrameRendersAsThePdf() {
    QFETCH(int, borderStyle);
    const LabelDocument document = linesOnly(case_kind::kNormal, qint16(borderStyle));
    const QImage fromSvg = renderSvg(exportCardSvg(document, false, {}).bytes, 600, scratch.path());
    const QImage fromPdf = renderPdf(exportCardPdf(document, false, {}).bytes, 600, scratch.path());
    QVERIFY(!fromSvg.isNull() && !fromPdf.isNull());
    const CardGeometry& card = cardGeometry(CaseKind::Normal);
    const int y = dots(card.topMm, 600);
    const auto inked = [&](const QImage& page, int x) {
        return qGray(page.pixel(x, y)) < 160 || qGray(page.pixel(x, y - 1)) < 160;
    };
    int agree = 0;
    int points = 0;
    int inkSvg = 0;
    for (int x = dots(card.leftMm + 1, 600); x < dots(card.sideDividerXMm - 1, 600); ++x) {
        ++points;
        agree += inked(fromSvg, x) == inked(fromPdf, x) ? 1 : 0;
        inkSvg += inked(fromSvg, x) ? 1 : 0;
    }
    const QString said =
        QStringLiteral("%1 of %2 dots agree, %3 inked").arg(agree).arg(points).arg(inkSvg);
    QVERIFY2(agree >= 0.93 * points, qPrintable(said));
    QVERIFY2(inkSvg > 0.3 * points && inkSvg < 0.85 * points, qPrintable(said));
}

// A sheet places each card in a group of its own, moved and clipped to its cell: nothing of the
// card shows outside the cell, and no text outside it is even written. The SVG has one page.
void TestSvgExport::placedCardsAreClippedGroups() {
    bool secondPage = true;
    const CardExport exported = exportSvg(Paper::A4, QStringLiteral("sheet"), [&](PageSurface& s) {
        const bool drawn = s.placeOrigin({20, 30}, QRectF(0, 0, 50, 40)) &&
                           s.setFont({QStringLiteral("IPAGothic"), 12, false, false}) &&
                           s.drawSegment({-15, 20}, {80, 20}) &&
                           printMultiline(s, QStringLiteral("inside"), 5, 5, 40, 0) &&
                           printMultiline(s, QStringLiteral("outside"), 5, 60, 40, 0) &&
                           s.placeOrigin({100, 150}, std::nullopt) &&
                           s.drawSegment({0, 0}, {30, 0}) && s.placeOrigin({0, 0}, std::nullopt) &&
                           s.drawSegment({5, 290}, {30, 290});
        secondPage = s.newPage();
        return drawn && s.endDocument() ? PrintCardResult::Printed : PrintCardResult::Failed;
    });
    QCOMPARE(exported.result, PrintCardResult::Printed);
    QVERIFY(!secondPage);
    const ParsedSvg svg = parseSvg(exported.bytes);
    QCOMPARE(svg.error, QString());
    QCOMPARE(svg.textsOnly(), QStringList{QStringLiteral("inside")});
    QCOMPARE(svg.groups.size(), 2);
    QCOMPARE(svg.groups[0].transform, QStringLiteral("translate(20 30)"));
    QCOMPARE(svg.groups[1].transform, QStringLiteral("translate(100 150)"));
    QCOMPARE(svg.groups[1].clipPath, QString());
    QCOMPARE(svg.clipRects.size(), 1);
    QCOMPARE(svg.groups[0].clipPath, QStringLiteral("url(#%1)").arg(svg.clipRects.first().first));
    QCOMPARE(svg.clipRects.first().second, QRectF(0, 0, 50, 40));

    const QImage page = renderSvg(exported.bytes, kDpi, scratch.path());
    QVERIFY(!page.isNull());
    // The first line runs at 50 mm from 5 to 100 mm, clipped to the cell from 20 to 70.
    QVERIFY(lineCentreMm(page, true, 21, 50));
    QVERIFY(lineCentreMm(page, true, 69, 50));
    QVERIFY(!lineCentreMm(page, true, 18, 50));
    QVERIFY(!lineCentreMm(page, true, 72, 50));
    QVERIFY(lineCentreMm(page, true, 120, 150));
    QVERIFY(lineCentreMm(page, true, 20, 290));
    QVERIFY(!textRowsMm(page, QRectF(24, 34, 30, 6)).isEmpty());
}

void TestSvgExport::forbiddenCharactersStayWellFormed_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept"); // as the file holds it
    const QChar replacement = QChar::ReplacementCharacter;
    QTest::newRow("C0 controls") << QStringLiteral("a\x01"
                                                   "b\x1b"
                                                   "c\x7f"
                                                   "d\td")
                                 << QStringLiteral("a%1b%1c\x7f"
                                                   "d\td")
                                        .arg(replacement);
    QTest::newRow("lone surrogates")
        << QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y") + QChar(0xDC00)
        << QStringLiteral("x%1y%1").arg(replacement);
    QTest::newRow("not characters") << QStringLiteral("p") + QChar(0xFFFE) + QChar(0xFFFF)
                                    << QStringLiteral("p%1%1").arg(replacement);
    const QString emoji = QString::fromUcs4(U"\U0001F3B5");
    QTest::newRow("a pair stays") << QStringLiteral("song ") + emoji + QStringLiteral(" <&>\"'")
                                  << QStringLiteral("song ") + emoji + QStringLiteral(" <&>\"'");
    QTest::newRow("vertical tab and form feed") << QStringLiteral("v\x0b"
                                                                  "f\x0c")
                                                << QStringLiteral("v%1f%1").arg(replacement);
}

// Whatever a label holds, the file is well-formed XML that a strict reader takes whole: what XML
// cannot hold is the replacement character, the rest is kept. The texts, the title and the font
// names go the same way.
void TestSvgExport::forbiddenCharactersStayWellFormed() {
    QFETCH(QString, text);
    QFETCH(QString, kept);
    LabelDocument document = textLabel(case_kind::kNormal);
    document.title = QStringLiteral("[") + text + QStringLiteral("]");
    document.sideASongs = QStringLiteral("01\r\n") + text;
    document.sideBFont = QStringLiteral("Font ' \\ \x01") + text;
    document.sealCount = 0;
    const CardExport exported = exportCardSvg(document, false, {});
    QCOMPARE(exported.result, PrintCardResult::Printed);
    QCOMPARE(badCharacterReference(exported.bytes), QString());
    const ParsedSvg svg = parseSvg(exported.bytes);
    QCOMPARE(svg.error, QString());
    QVERIFY2(svg.find(kept), qPrintable(svg.textsOnly().join('|')));
    QCOMPARE(svg.title, QStringLiteral("[") + kept + QStringLiteral("]"));
    // libxml2, under rsvg-convert, is strict about characters.
    QVERIFY(!renderSvg(exported.bytes, 72, scratch.path()).isNull());
}

// A title of a million lines and one of four million characters: only what lands on the page is
// written, each line cut where no page shows more, so the file stays small and well-formed.
void TestSvgExport::hugeTitleStaysBounded() {
    LabelDocument document = textLabel(case_kind::kNormal);
    QString title;
    title.reserve(4'000'000 + 1'000'000 * 12);
    title.append(QString(4'000'000, QLatin1Char('w')));
    for (int i = 0; i < 1'000'000; ++i)
        title.append(QStringLiteral("\r\nline %1").arg(i % 10000, 4, 10, QLatin1Char('0')));
    document.title = title;
    document.sealCount = 2;
    const CardExport exported = exportCardSvg(document, false, {});
    QCOMPARE(exported.result, PrintCardResult::Printed);
    QVERIFY2(exported.bytes.size() < 1'000'000, qPrintable(QString::number(exported.bytes.size())));
    const ParsedSvg svg = parseSvg(exported.bytes);
    QCOMPARE(svg.error, QString());
    QVERIFY(svg.title.size() <= 1024);
    // The first line, three times (the spine and two seal labels), each cut.
    int longLines = 0;
    for (const SvgText& text : svg.texts) {
        if (text.text.contains(QStringLiteral("wwwwwwww"))) {
            ++longLines;
            QVERIFY(text.text.size() < 10000);
        }
    }
    QCOMPARE(longLines, 3);
}

void TestSvgExport::failedWriteLeavesNoFile_data() {
    QTest::addColumn<QByteArray>("mountOptions");
    QTest::addColumn<bool>("existing");
    QTest::newRow("read-only, new file") << QByteArray("size=1m,ro") << false;
    QTest::newRow("read-only, over a file") << QByteArray("size=1m") << true;
    QTest::newRow("full, over a file") << QByteArray("size=8k") << true;
}

// The SVG replaces the file whole or not at all, as the other exports do.
void TestSvgExport::failedWriteLeavesNoFile() {
    PLIMO_REQUIRE_MOUNT();
    QFETCH(QByteArray, mountOptions);
    QFETCH(bool, existing);
    QTemporaryDir folder;
    ScratchMount mount(folder.path(), mountOptions);
    QVERIFY(mount.mounted());
    const QString out = folder.filePath(QStringLiteral("card.svg"));
    const QByteArray before("<svg>what was there</svg>");
    if (existing) {
        QVERIFY(writeBytes(out, before));
        if (!mountOptions.contains("8k"))
            QVERIFY(mount.remountReadOnly());
    }
    const QString reason = exportCardFile(out, ExportFormat::Svg, peerCard, true, peerPicture, 300);
    QVERIFY2(!reason.isEmpty(), "the failure is reported");
    const QStringList left =
        QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
    if (existing) {
        QCOMPARE(left, QStringList{QStringLiteral("card.svg")});
        QCOMPARE(readBytes(out), before);
    } else {
        QCOMPARE(left, QStringList());
    }
}

// plimo --export OUT.svg, with the shared card and its picture named relative to its folder.
void TestSvgExport::commandLineWritesTheSvg() {
    QTemporaryDir folder;
    for (const QString& name : {QStringLiteral("peer-card.cab"), QStringLiteral("peer-card.png")})
        QVERIFY(QFile::copy(fixturePath(name), folder.filePath(name)));
    const ProgramRun run = runProgram({"--export", "OUT.SVG", "--with-picture", "peer-card.cab"},
                                      QProcessEnvironment::systemEnvironment(), folder.path());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    const QByteArray bytes = readBytes(folder.filePath(QStringLiteral("OUT.SVG")));
    const ParsedSvg svg = parseSvg(bytes);
    QCOMPARE(svg.error, QString());
    QCOMPARE(svg.width, QStringLiteral("210mm"));
    QCOMPARE(svg.images.size(), 1);
    QVERIFY(svg.find(QStringLiteral("Summer drive")));

    const ProgramRun withDpi = runProgram({"--export", "out.svg", "--dpi", "300", "peer-card.cab"},
                                          QProcessEnvironment::systemEnvironment(), folder.path());
    QCOMPARE(withDpi.status, 64);
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("out.svg"))));
}

QTEST_MAIN(TestSvgExport)
#include "tst_svg_export.moc"

// A picture of noise, which no compression makes small, under limits from where the picture can
// just be read to where the whole SVG fits: every run ends by itself, with the whole file or
// with status 1, "メモリが足りません" and no file at all.
void TestSvgExport::memoryThatRunsOutIsSaid() {
    QTemporaryDir folder;
    QImage noise(1600, 1600, QImage::Format_RGB32);
    std::mt19937 random(19);
    for (int y = 0; y < noise.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            line[x] = random() | 0xFF000000u;
    }
    QVERIFY(noise.save(folder.filePath(QStringLiteral("noise.png"))));
    LabelDocument document = textLabel(case_kind::kNormal);
    document.pictureFile = QStringLiteral("noise.png");
    QVERIFY(writeLabelFileAt(document, folder.filePath(QStringLiteral("label.cab"))).saved);
    const QStringList arguments{"--export", "out.svg", "--with-picture", "label.cab"};
    const QString out = folder.filePath(QStringLiteral("out.svg"));

    int saidShort = 0;
    int written = 0;
#if defined(__SANITIZE_ADDRESS__)
    // The picture is 10 MiB as read; its encoding as text in the file, twice that.
    const QList<rlim_t> limits{12, 16, 2048};
#else
    QList<rlim_t> limits;
    for (rlim_t mebibytes = 80; mebibytes <= 400; mebibytes += 16)
        limits << mebibytes;
#endif
    for (const rlim_t mebibytes : limits) {
        const ProgramRun run = runWithMemory(mebibytes, arguments, folder.path());
        const QString said = QStringLiteral("%1 MiB: status %2, %3")
                                 .arg(mebibytes)
                                 .arg(run.status)
                                 .arg(QString::fromUtf8(run.err));
        // Too little even for the loader to map the libraries: the program never started.
        if (run.status == 127 && run.err.contains("error while loading shared libraries"))
            continue;
        QVERIFY2(run.status == 0 || run.status == 1, qPrintable(said));
        if (run.status == 0 && run.err.isEmpty()) {
            const ParsedSvg svg = parseSvg(readBytes(out));
            QVERIFY2(svg.error.isEmpty() && svg.images.size() == 1, qPrintable(said));
            ++written;
        } else if (run.err.contains("メモリが足りません")) {
            QCOMPARE(run.status, 1);
            QVERIFY2(run.err.startsWith("plimo: out.svg: メモリが足りません"), qPrintable(said));
            QVERIFY2(!QFileInfo::exists(out), qPrintable(said));
            ++saidShort;
        }
        // Else too little even to start, or to read the picture, which is then left out.
        QFile::remove(out);
    }
    qInfo("%d runs short of memory, %d written whole", saidShort, written);
    // The limits crossed the line between too little and enough.
    QVERIFY(saidShort > 0);
    QVERIFY(written > 0);
}
