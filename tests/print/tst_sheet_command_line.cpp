// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_samples.h"
#include "document/label_file.h"
#include "layout/card_geometry.h"
#include "print/paper.h"
#include "print/sheet_layout.h"
#include "print/sheet_printer.h"
#include "program_run.h"
#include "sheet_test_support.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

#include <unistd.h>

using namespace plimo;
using namespace plimo::test;

namespace {

constexpr double kMmPerInch = 25.4;
// The resolution at which PDF pages are rendered and PNG pages are measured, so that both formats
// share one conversion between dots and millimetres.
constexpr int kDpi = 300;

// Rounds to the nearest dot: 10 mm is 118.11 dots and gives 118.
int dots(double mm) {
    return int(std::lround(mm * kDpi / kMmPerInch));
}

// The way back from dots, without rounding: 118 dots give 9.99 mm. It takes fractions, so the
// middle of a dot can be asked for with x + 0.5.
double mmOf(double dot) {
    return dot * kMmPerInch / kDpi;
}

// A label of each kind of text, in fonts that are installed, its outline dashed, its title a
// word of its own so that it can be found on the page.
LabelDocument sheetLabel(const QString& kind, qint16 sealCount, const QString& name) {
    // Starts from a label whose fields differ from one another and then fixes those that the page
    // checks depend on: fonts, title, border, seal labels and spine colour.
    LabelDocument document = distinctLabel(kind);
    document.standardFont = QStringLiteral("IPAGothic");
    document.titleFont = QStringLiteral("IPAPGothic");
    document.sideAFont = QStringLiteral("IPAGothic");
    document.sideBFont = QStringLiteral("IPAGothic");
    // The name has a line to itself. titlesInReadingOrder looks for the word Label- and a digit,
    // and the second line must not run into it.
    document.title = name + QStringLiteral("\r\nsecond line");
    document.titleAlign = 0;
    document.borderStyle = 2;
    document.sealCount = sealCount;
    document.titleBackColor = kWhite;
    return document;
}

QString toolOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A program that cannot be started or takes over a minute gives an empty string. The exit code
    // is not looked at; callers notice a failure when the text they search for is absent.
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// One page of a PDF rendered by poppler, in grey.
QImage renderPage(const QString& pdf, int page) {
    // The folder and the PNG in it are deleted when this function returns, by which time the image
    // has been read into memory.
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    QProcess render;
    // With -singlefile, pdftoppm writes exactly prefix.png, without a page number in the name, so
    // the path read below is known. The same number for -f and -l picks out one page.
    render.start(QStringLiteral("pdftoppm"),
                 {"-q", "-gray", "-png", "-singlefile", "-r", QString::number(kDpi), "-f",
                  QString::number(page), "-l", QString::number(page), pdf, prefix});
    // Failure gives a null image, which callers have to test for before they measure anything.
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        return {};
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

QImage readPng(const QString& png) {
    return QImage(png).convertToFormat(QImage::Format_Grayscale8);
}

int pageCount(const QString& pdf) {
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(toolOutput(QStringLiteral("pdfinfo"), {pdf}));
    // -1 means that pdfinfo gave no page count. The loop in pagesOf then renders nothing, and a
    // comparison with the expected number fails.
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// A region's ink: how much darker than the paper its dots are, in whole dots, and the box of its
// dark dots, relative to the region's corner.
struct Ink {
    // A sum of fractions: a black dot adds 1 and a dot of grey 128 adds about 0.5. Soft edges
    // therefore count for their share, and the total changes little when a shape moves by part of
    // a dot.
    double amount = 0;
    // Stays a null rectangle when the region has no dot darker than grey 128.
    QRectF boxMm;
};

Ink inkOf(const QImage& page, const QRectF& areaMm) {
    Ink ink;
    const int x0 = dots(areaMm.left());
    const int y0 = dots(areaMm.top());
    // Starting values that the first dark dot replaces. right stays -1 when there is none, which
    // is what the test after the loop relies on.
    int left = INT_MAX;
    int top = INT_MAX;
    int right = -1;
    int bottom = -1;
    for (int y = y0; y < dots(areaMm.bottom()); ++y) {
        for (int x = x0; x < dots(areaMm.right()); ++x) {
            // Dots beyond the right or bottom edge of the page count as white paper, so a region
            // may reach over those edges without adding ink.
            const int grey = x < page.width() && y < page.height() ? qGray(page.pixel(x, y)) : 255;
            ink.amount += (255 - grey) / 255.0;
            // Only dots darker than middle grey shape the box. Faint edge dots add to the amount
            // above but cannot stretch the box.
            if (grey < 128) {
                left = std::min(left, x - x0);
                right = std::max(right, x - x0);
                top = std::min(top, y - y0);
                bottom = std::max(bottom, y - y0);
            }
        }
    }
    // The + 1 takes in the full width of the last dot. A single dark dot at offset 3 gives a box
    // from 0.254 to 0.339 mm, not one of no width.
    if (right >= 0)
        ink.boxMm =
            QRectF(QPointF(mmOf(left), mmOf(top)), QPointF(mmOf(right + 1), mmOf(bottom + 1)));
    return ink;
}

// Where a card and its seal labels may ink the paper.
QRectF cellOnPaper(const SheetPlacement& placed) {
    // clipMm is measured from the card's own origin; adding originMm gives the place on the sheet.
    return placed.clipMm.translated(placed.originMm);
}

// Distance from a point to a line segment, not to the endless line through it. For a mark from
// (0,0) to (10,0) and the point (13,4), t is 1.3 and is clamped to 1, the nearest point is (10,0)
// and the distance is 5.
double distanceToMark(const CropMark& mark, QPointF point) {
    const QPointF d = mark.to - mark.from;
    const double length2 = QPointF::dotProduct(d, d);
    // A mark without length would divide by zero; t = 0 then measures from its only point.
    const double t =
        length2 > 0 ? std::clamp(QPointF::dotProduct(point - mark.from, d) / length2, 0.0, 1.0) : 0;
    const QPointF nearest = mark.from + t * d;
    return std::hypot(point.x() - nearest.x(), point.y() - nearest.y());
}

struct SheetCase {
    QString kind;
    qint16 sealCount = 0;
    int labels = 1;
    int copies = 1;
};

} // namespace

// --export --sheet as outside checks use it: through the program itself, reading back the pages.
class TestSheetCommandLine : public QObject {
    Q_OBJECT

    QTemporaryDir scratch;

    QString path(const QString& name) const { return scratch.filePath(name); }

    // The labels of a sheet written as files, and the sheet the program should make of them.
    QStringList writeLabels(const QString& kind, qint16 sealCount, int count,
                            std::vector<SheetLabel>* labels = nullptr,
                            const std::function<void(LabelDocument&)>& adjust = {}) const {
        // Numbers start at 1 for files and titles alike: label1.cab has the title Label-1. A save
        // that fails returns an empty list in place of a partial one, so a check of the size
        // catches it.
        QStringList files;
        for (int i = 1; i <= count; ++i) {
            LabelDocument document = sheetLabel(kind, sealCount, QStringLiteral("Label-%1").arg(i));
            // Runs before the document is saved and before it is added to labels, so the file the
            // program reads and the sheet the test lays out hold the same label.
            if (adjust)
                adjust(document);
            const QString file = path(QStringLiteral("label%1.cab").arg(i));
            if (!writeLabelFileAt(document, file).saved)
                return {};
            files << file;
            if (labels)
                labels->push_back({document, {}});
        }
        return files;
    }

    // The pages of an export, rendered.
    QList<QImage> pagesOf(const QString& out) const {
        QList<QImage> pages;
        // A PNG holds one page and gives one entry, even if it could not be read; the entry is
        // then a null image. Other names are treated as PDFs.
        if (out.endsWith(QStringLiteral(".png"))) {
            pages << readPng(out);
            return pages;
        }
        const int count = pageCount(out);
        for (int page = 1; page <= count; ++page)
            pages << renderPage(out, page);
        return pages;
    }

private slots:
    // Qt Test calls a _data slot to fill a table and then runs the test of the same name once per
    // row. initTestCase runs once before them, and init before each row.
    void initTestCase();
    void init();
    void cardsWhereTheLayoutPutsThem_data();
    void cardsWhereTheLayoutPutsThem();
    void titlesInReadingOrder();
    void eachCardAsItPrintsAlone_data();
    void eachCardAsItPrintsAlone();
    void cropMarksOnlyOutsideTheCards_data();
    void cropMarksOnlyOutsideTheCards();
    void singleCardOnLetter_data();
    void singleCardOnLetter();
    void theMostCopies();
    void aLabelThatFailsStopsTheSheet_data();
    void aLabelThatFailsStopsTheSheet();
    void anOutputThatIsAnInputIsRefused_data();
    void anOutputThatIsAnInputIsRefused();
    void onePageFormatsRefuseMore_data();
    void onePageFormatsRefuseMore();
    void aSheetPrintStopsBeforeThePrinter_data();
    void aSheetPrintStopsBeforeThePrinter();
    void usageErrors_data();
    void usageErrors();
};

void TestSheetCommandLine::initTestCase() {
    QVERIFY(scratch.isValid());
}

void TestSheetCommandLine::init() {
    // Rows reuse the same file names, so what the last one left has to go first, or a check that
    // no output exists would fail for the wrong reason. QDir::System also lists links whose target
    // is gone. Folders are not removed here.
    for (const QString& name :
         QDir(scratch.path())
             .entryList({"out*", "*.cab", "label-out.*"}, QDir::Files | QDir::System))
        QFile::remove(path(name));
}

void TestSheetCommandLine::cardsWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("sealCount");
    QTest::addColumn<int>("labels");
    QTest::addColumn<int>("pages");
    // A row fills in the size for its own format, and the other stays empty: pngSize is compared
    // for PNG rows only, pdfSize for PDF rows only.
    QTest::addColumn<QSize>("pngSize");
    QTest::addColumn<QString>("pdfSize");
    // Paper sizes in dots at 300 dpi: A4 is 210 mm wide, 210 * 300 / 25.4 = 2480.3, so 2480;
    // Letter is 8.5 inches wide, so 2550.
    const QSize a4(2480, 3508);
    const QSize letter(2550, 3300);
    // The same papers in points, 72 to the inch, as pdfinfo prints them: Letter is 8.5 * 72 = 612
    // wide and 11 * 72 = 792 high.
    const QString a4Points = QStringLiteral("595 x 842");
    const QString letterPoints = QStringLiteral("612 x 792");
    QTest::newRow("2 Normal, A4, PDF") << QStringLiteral("pdf") << QStringLiteral("a4")
                                       << case_kind::kNormal << 2 << 2 << 1 << QSize() << a4Points;
    QTest::newRow("2 Normal, Letter, PDF")
        << QStringLiteral("pdf") << QStringLiteral("letter") << case_kind::kNormal << 2 << 2 << 1
        << QSize() << letterPoints;
    QTest::newRow("2 Normal, A4, PNG") << QStringLiteral("png") << QStringLiteral("a4")
                                       << case_kind::kNormal << 1 << 2 << 1 << a4 << QString();
    QTest::newRow("2 Slim2, Letter, PNG")
        << QStringLiteral("png") << QStringLiteral("letter") << case_kind::kSlim2 << 1 << 2 << 1
        << letter << QString();
    // Five cards at two to a page fill two pages and leave one card on a third, so the row also
    // covers a last page that is not full.
    QTest::newRow("5 Normal, A4, PDF: 3 pages")
        << QStringLiteral("pdf") << QStringLiteral("a4") << case_kind::kNormal << 0 << 5 << 3
        << QSize() << a4Points;
    QTest::newRow("5 Slim1, A4, PDF: 2 pages")
        << QStringLiteral("pdf") << QStringLiteral("a4") << case_kind::kSlim1 << 1 << 5 << 2
        << QSize() << a4Points;
    // Slim2 cards with a seal label go two to a page on Letter, though the crop mark rows below
    // put four of them on one A4 page. The number of pages depends on the paper as well as on the
    // kind.
    QTest::newRow("5 Slim2, Letter, PDF: 3 pages")
        << QStringLiteral("pdf") << QStringLiteral("letter") << case_kind::kSlim2 << 1 << 5 << 3
        << QSize() << letterPoints;
    QTest::newRow("5 Slim1, Letter, PDF: 2 pages")
        << QStringLiteral("pdf") << QStringLiteral("letter") << case_kind::kSlim1 << 2 << 5 << 2
        << QSize() << letterPoints;
}

// Every card's frame is found on its page where the layout put it, on paper of the size asked.
void TestSheetCommandLine::cardsWhereTheLayoutPutsThem() {
    QFETCH(QString, format);
    QFETCH(QString, paper);
    QFETCH(QString, kind);
    QFETCH(int, sealCount);
    QFETCH(int, labels);
    QFETCH(int, pages);
    QFETCH(QSize, pngSize);
    QFETCH(QString, pdfSize);
    std::vector<SheetLabel> sheet;
    // The call fills sheet with the same documents it writes to files. The program reads the
    // files, the test lays out sheet itself, and the two results are compared on the rendered
    // pages.
    const QStringList files = writeLabels(kind, qint16(sealCount), labels, &sheet);
    QCOMPARE(files.size(), labels);
    const QString out = path(QStringLiteral("out.") + format);
    const ProgramRun run =
        runProgram(QStringList{"--export", out, "--sheet", "--paper", paper} + files);
    QCOMPARE(run.status, 0);
    // A successful export must be silent: a warning on standard error fails the row even though
    // the status is 0.
    QCOMPARE(QString::fromUtf8(run.err), QString());

    if (format == QStringLiteral("pdf")) {
        QCOMPARE(pageCount(out), pages);
        const QString info = toolOutput(QStringLiteral("pdfinfo"), {out});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+") + pdfSize +
                                                  QStringLiteral(" pts"))),
                 qPrintable(info));
    }
    const QList<QImage> rendered = pagesOf(out);
    // Has to hold before rendered is indexed, here and in the loop over the pages.
    QCOMPARE(rendered.size(), pages);
    if (format == QStringLiteral("png"))
        QCOMPARE(rendered[0].size(), pngSize);

    // Computes the expected places in this process, from the paper name that was passed to the
    // program.
    const SheetLayout layout = layOutLabels(paperSizeMm(*paperNamed(paper)), sheet);
    QCOMPARE(layout.pages.size(), std::size_t(pages));
    int found = 0;
    for (int p = 0; p < pages; ++p) {
        const QImage& page = rendered[p];
        QVERIFY(!page.isNull());
        for (const SheetPlacement& placed : layout.pages[std::size_t(p)].cards) {
            const QPointF corner = frameCornerNear(page, placed.outlineMm, kDpi);
            const QString said = QStringLiteral("page %1, card %2: frame at %3, %4; laid out at %5")
                                     .arg(p + 1)
                                     .arg(placed.item)
                                     .arg(corner.x())
                                     .arg(corner.y())
                                     .arg(describe(placed.outlineMm));
            // 0.3 mm is about three and a half dots at 300 dpi, which leaves room for rounding and
            // line width but not for a card in the wrong place.
            QVERIFY2(std::abs(corner.x() - placed.outlineMm.left()) <= 0.3 &&
                         std::abs(corner.y() - placed.outlineMm.top()) <= 0.3,
                     qPrintable(said));
            ++found;
        }
    }
    // Counts over all pages, so a label left out of the layout or placed twice fails here even if
    // each frame that was looked for was found.
    QCOMPARE(found, labels);
}

// Each label's title is on its own card, in the order the labels were named, copies together.
void TestSheetCommandLine::titlesInReadingOrder() {
    std::vector<SheetLabel> sheet;
    const QStringList files = writeLabels(case_kind::kSlim1, 0, 3, &sheet);
    const QString out = path(QStringLiteral("out.pdf"));
    // No --paper is given, so this also checks that a sheet is laid out on A4 by default: the
    // expected layout below uses Paper::A4. Three labels in two copies make six cards, four on the
    // first page and two on the second.
    QCOMPARE(runProgram(QStringList{"--export", out, "--sheet", "--copies", "2"} + files).status,
             0);
    const SheetLayout layout = layOutLabels(paperSizeMm(Paper::A4), withCopies(sheet, 2));
    QCOMPARE(layout.pages.size(), std::size_t(2));

    const QString boxes = toolOutput(QStringLiteral("pdftotext"), {"-bbox", out, "-"});
    // The text before the first page tag is the head of the document, not a page; mid(1) drops it
    // so that index p matches page p of the layout.
    const QStringList pageTexts = boxes.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1);
    QCOMPARE(pageTexts.size(), 2);
    // Captures the left edge, the top edge and the title word. Other words on the cards do not
    // match and are ignored.
    const QRegularExpression word(QStringLiteral(
        "xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">(Label-\\d)<"));
    QStringList order;
    for (int p = 0; p < 2; ++p) {
        for (const SheetPlacement& placed : layout.pages[std::size_t(p)].cards) {
            QStringList inCard;
            for (const QRegularExpressionMatch& m : word.globalMatch(pageTexts[p])) {
                // pdftotext gives positions in points from the top left of the page, and the
                // layout uses millimetres: 144 points become 144 * 25.4 / 72 = 50.8 mm.
                const QPointF at(m.captured(1).toDouble() * kMmPerInch / 72,
                                 m.captured(2).toDouble() * kMmPerInch / 72);
                if (placed.outlineMm.contains(at))
                    inCard << m.captured(3);
            }
            // Exactly one title must start within the card's outline. None means that the title is
            // missing or misplaced, two that another card's title has strayed in.
            QCOMPARE(inCard.size(), 1);
            order << inCard;
        }
    }
    QCOMPARE(order,
             QStringList({"Label-1", "Label-1", "Label-2", "Label-2", "Label-3", "Label-3"}));
}

void TestSheetCommandLine::eachCardAsItPrintsAlone_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("sealCount");
    // Copies must fit on one page in each row, because the test compares page 0 only and checks
    // that the layout has a single page.
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("withPicture");
    QTest::newRow("Normal, two seal labels, PDF, A4")
        << QStringLiteral("pdf") << QStringLiteral("a4") << case_kind::kNormal << 2 << 2 << false;
    QTest::newRow("Slim1, one seal label, PDF, Letter")
        << QStringLiteral("pdf") << QStringLiteral("letter") << case_kind::kSlim1 << 1 << 3
        << false;
    QTest::newRow("Slim2, one seal label, PNG, A4")
        << QStringLiteral("png") << QStringLiteral("a4") << case_kind::kSlim2 << 1 << 4 << false;
    QTest::newRow("Normal, two seal labels, PNG, Letter")
        << QStringLiteral("png") << QStringLiteral("letter") << case_kind::kNormal << 2 << 2
        << false;
    QTest::newRow("Slim1 with its picture, PDF, A4")
        << QStringLiteral("pdf") << QStringLiteral("a4") << case_kind::kSlim1 << 1 << 4 << true;
    QTest::newRow("Normal with its picture, PNG, Letter")
        << QStringLiteral("png") << QStringLiteral("letter") << case_kind::kNormal << 0 << 2
        << true;
}

// A card on a sheet is the card exported alone, only moved: the same ink in the same places, its
// seal labels included, in every part of it.
void TestSheetCommandLine::eachCardAsItPrintsAlone() {
    QFETCH(QString, format);
    QFETCH(QString, paper);
    QFETCH(QString, kind);
    QFETCH(int, sealCount);
    QFETCH(int, copies);
    QFETCH(bool, withPicture);
    std::vector<SheetLabel> sheet;
    const QString picture = path(QStringLiteral("picture.png"));
    // The picture is written and named in the label in all rows, but the program is told to draw
    // it only where withPicture is set.
    QImage solid(30, 20, QImage::Format_RGB32);
    solid.fill(QColor(40, 90, 160));
    QVERIFY(solid.save(picture));
    // A coloured spine, which must not run past the card either.
    const QStringList files =
        writeLabels(kind, qint16(sealCount), 1, &sheet, [&](LabelDocument& document) {
            document.titleBackColor = 0x0000FF;
            document.pictureFile = picture;
        });
    const QString alone = path(QStringLiteral("out-alone.") + format);
    const QString out = path(QStringLiteral("out.") + format);
    const QStringList drawPicture =
        withPicture ? QStringList{QStringLiteral("--with-picture")} : QStringList{};
    // The reference is exported without --sheet. Its card stands at the coordinates of the card
    // geometry, which is why regions can be applied to it without moving them.
    QCOMPARE(runProgram(QStringList{"--export", alone} + drawPicture + files).status, 0);
    QCOMPARE(runProgram(QStringList{"--export", out, "--sheet", "--copies", QString::number(copies),
                                    "--paper", paper} +
                        drawPicture + files)
                 .status,
             0);
    // value(0) gives a null image when there are no pages, where an index would go out of range;
    // the check below then reports it.
    const QImage single = pagesOf(alone).value(0);
    const QImage page = pagesOf(out).value(0);
    QVERIFY(!single.isNull() && !page.isNull());

    const SheetLayout layout =
        layOutLabels(paperSizeMm(*paperNamed(paper)), withCopies(sheet, copies));
    QCOMPARE(layout.pages.size(), std::size_t(1));
    const CardGeometry& card = *findCardGeometry(kind);
    const SheetCardExtent extent = sheetExtentOf(sheet[0].document);
    // Collects the heights of the horizontal frame lines, starting with the top of the card. Each
    // neighbouring pair bounds one panel: a top at 5 with lines at 125 and 162, say, gives the
    // panels 5 to 125 and 125 to 162.
    std::vector<double> rows{card.topMm};
    for (const SegmentMm& line : card.frameLines)
        if (line.from.yMm == line.to.yMm && line.from.yMm > card.topMm)
            rows.push_back(line.from.yMm);
    // The frame lines need not be listed from top to bottom, and the panels below are built from
    // neighbours. Unsorted heights could give a panel with its bottom above its top.
    std::sort(rows.begin(), rows.end());
    // The whole card with its seal labels and a little paper round it, each panel inside the
    // frame, and the seal labels alone.
    QList<std::pair<QString, QRectF>> regions{
        {QStringLiteral("whole"), QRectF(QPointF(card.leftMm - 0.6, card.topMm - 0.6),
                                         QPointF(card.rightMm + 0.6, extent.inkBottomMm + 0.6))}};
    // The region starts 0.4 mm below the card so that the bottom frame line stays out of it.
    // Without seal labels it would be blank paper and fail the minimum of ink below, so it is left
    // out.
    if (sealCount > 0)
        regions.append({QStringLiteral("seal labels"),
                        QRectF(QPointF(card.leftMm - 0.6, card.bottomMm + 0.4),
                               QPointF(card.rightMm + 0.6, extent.inkBottomMm + 0.6))});
    // Moving each side in by 0.4 mm keeps the frame lines out. Their ink could otherwise hide a
    // small difference in what the panel contains.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        regions.append({QStringLiteral("panel %1").arg(i + 1),
                        QRectF(QPointF(card.leftMm + 0.4, rows[i] + 0.4),
                               QPointF(card.rightMm - 0.4, rows[i + 1] - 0.4))});
    for (const SheetPlacement& placed : layout.pages[0].cards) {
        for (const auto& [name, area] : regions) {
            // The same area is read twice: shifted by the card's origin on the sheet, and
            // unshifted on the single card. Both boxes are relative to the area's corner, so they
            // can be compared directly.
            const Ink there = inkOf(page, area.translated(placed.originMm));
            const Ink here = inkOf(single, area);
            const QString said =
                QStringLiteral("card %1, %2: %3 dots in %4 on the sheet, %5 in %6 alone")
                    .arg(placed.item)
                    .arg(name)
                    .arg(there.amount)
                    .arg(describe(there.boxMm))
                    .arg(here.amount)
                    .arg(describe(here.boxMm));
            // Makes sure there is something to compare: two blank regions would agree perfectly
            // and prove nothing.
            QVERIFY2(here.amount > 50, qPrintable(said));
            // Allows 3 percent plus 20 dots, so a region with 1000 dots of ink may differ by 50.
            // The fixed part keeps small regions from failing over soft edges, which change when a
            // card is not moved by whole dots.
            QVERIFY2(std::abs(there.amount - here.amount) <= 0.03 * here.amount + 20,
                     qPrintable(said));
            // Equal amounts of ink could still sit in different places, so each side of the box
            // has to agree within 0.2 mm, a little over two dots.
            for (const auto& [a, b] : {std::pair{there.boxMm.left(), here.boxMm.left()},
                                       std::pair{there.boxMm.top(), here.boxMm.top()},
                                       std::pair{there.boxMm.right(), here.boxMm.right()},
                                       std::pair{there.boxMm.bottom(), here.boxMm.bottom()}})
                QVERIFY2(std::abs(a - b) <= 0.2, qPrintable(said));
        }
    }
}

void TestSheetCommandLine::cropMarksOnlyOutsideTheCards_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("sealCount");
    // As above, a row has to fit on one page: the test looks at the first page only and expects
    // all its copies there.
    QTest::addColumn<int>("copies");
    QTest::newRow("2 Normal, two seal labels, A4, PDF")
        << QStringLiteral("pdf") << QStringLiteral("a4") << case_kind::kNormal << 2 << 2;
    QTest::newRow("4 Slim1, one seal label, A4, PNG")
        << QStringLiteral("png") << QStringLiteral("a4") << case_kind::kSlim1 << 1 << 4;
    QTest::newRow("4 Slim2, one seal label, A4, PDF")
        << QStringLiteral("pdf") << QStringLiteral("a4") << case_kind::kSlim2 << 1 << 4;
    QTest::newRow("4 Slim1, two seal labels, Letter, PDF")
        << QStringLiteral("pdf") << QStringLiteral("letter") << case_kind::kSlim1 << 2 << 4;
    QTest::newRow("2 Slim2, no seal label, Letter, PNG")
        << QStringLiteral("png") << QStringLiteral("letter") << case_kind::kSlim2 << 0 << 2;
}

// With --crop-marks the sheet gains ink only outside its cards and their seal labels, all of it on
// the marks, and every mark is drawn; without, nothing is drawn outside the cards at all.
void TestSheetCommandLine::cropMarksOnlyOutsideTheCards() {
    QFETCH(QString, format);
    QFETCH(QString, paper);
    QFETCH(QString, kind);
    QFETCH(int, sealCount);
    QFETCH(int, copies);
    std::vector<SheetLabel> sheet;
    const QStringList files = writeLabels(kind, qint16(sealCount), 1, &sheet);
    const QString plain = path(QStringLiteral("out-plain.") + format);
    const QString marked = path(QStringLiteral("out-marked.") + format);
    // Both runs share these arguments, so --crop-marks is the only difference between the two
    // sheets.
    const QStringList sheetArguments{"--sheet", "--copies", QString::number(copies),
                                     "--paper", paper,      files[0]};
    QCOMPARE(runProgram(QStringList{"--export", plain} + sheetArguments).status, 0);
    QCOMPARE(runProgram(QStringList{"--export", marked, "--crop-marks"} + sheetArguments).status,
             0);
    const QImage without = pagesOf(plain).value(0);
    const QImage with = pagesOf(marked).value(0);
    QVERIFY(!without.isNull());
    // The loop below walks both images with the size of one of them, so unequal sizes would read
    // past the end of the smaller.
    QCOMPARE(with.size(), without.size());

    const SheetLayout layout =
        layOutLabels(paperSizeMm(*paperNamed(paper)), withCopies(sheet, copies));
    QCOMPARE(layout.pages.size(), std::size_t(1));
    const std::vector<SheetPlacement>& cards = layout.pages[0].cards;
    QCOMPARE(cards.size(), std::size_t(copies));
    // The cell is widened by 0.1 mm, about one dot, so that soft dots along a card's edge count as
    // part of the card.
    const auto inACell = [&](QPointF mm) {
        return std::any_of(cards.begin(), cards.end(), [&](const SheetPlacement& placed) {
            return cellOnPaper(placed).adjusted(-0.1, -0.1, 0.1, 0.1).contains(mm);
        });
    };
    // Looks at the marks of all cards on the page, since a dot does not tell which card its mark
    // belongs to. 0.2 mm from the centre line covers the line's own width and its soft edge.
    const auto onAMark = [&](QPointF mm) {
        for (const SheetPlacement& placed : cards) {
            for (const CropMark& mark : placed.cropMarks) {
                if (distanceToMark(mark, mm) <= 0.2)
                    return true;
            }
        }
        return false;
    };

    int inkOutsideWithout = 0;
    int changedInside = 0;
    int offTheMarks = 0;
    int onTheMarks = 0;
    for (int y = 0; y < with.height(); ++y) {
        // The pages are in 8-bit grey, one byte per dot, so x indexes the scan line directly.
        const uchar* a = with.constScanLine(y);
        const uchar* b = without.constScanLine(y);
        for (int x = 0; x < with.width(); ++x) {
            // Dots that are white on both sheets cannot add to any of the counts, and skipping
            // them avoids the distance calculations for most of an ordinary page.
            if (a[x] == 255 && b[x] == 255)
                continue;
            // The middle of the dot, not its corner; a corner would shift each measurement by half
            // a dot.
            const QPointF mm(mmOf(x + 0.5), mmOf(y + 0.5));
            if (inACell(mm)) {
                // Inside a card the slightest difference in grey counts, because the marks must
                // leave the cards exactly as they were.
                changedInside += a[x] != b[x] ? 1 : 0;
                continue;
            }
            // Outside the cards only dots darker than 160 count as ink. A dot of grey 200 at the
            // soft edge of a mark is neither on nor off the marks.
            inkOutsideWithout += b[x] < 160 ? 1 : 0;
            if (a[x] < 160)
                (onAMark(mm) ? onTheMarks : offTheMarks) += 1;
        }
    }
    QCOMPARE(inkOutsideWithout, 0);
    QCOMPARE(changedInside, 0);
    QCOMPARE(offTheMarks, 0);
    // Guards the three zeros above: if the program drew no marks, the two sheets would be equal
    // and those checks would pass.
    QVERIFY(onTheMarks > 0);
    // Every mark is inked along its length.
    for (const SheetPlacement& placed : cards) {
        for (const CropMark& mark : placed.cropMarks) {
            int points = 0;
            int inkedPoints = 0;
            // Samples the mark from 15 to about 85 percent of its length, since rounding can leave
            // the ends without ink. Adding 0.1 repeatedly is not exact, so the number of samples
            // is counted in points and not assumed.
            for (double t = 0.15; t <= 0.85; t += 0.1) {
                const QPointF at = mark.from + t * (mark.to - mark.from);
                bool near = false;
                // A sample counts as inked if its dot or one of the eight around it is part of a
                // line, because rounding can land one dot beside a thin line. The search stops at
                // the first hit.
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx)
                        near = isLineDot(with, dots(at.x()) + dx, dots(at.y()) + dy);
                ++points;
                inkedPoints += near ? 1 : 0;
            }
            QVERIFY2(inkedPoints == points,
                     qPrintable(QStringLiteral("card %1: mark (%2,%3)-(%4,%5) inked at %6 of %7")
                                    .arg(placed.item)
                                    .arg(mark.from.x())
                                    .arg(mark.from.y())
                                    .arg(mark.to.x())
                                    .arg(mark.to.y())
                                    .arg(inkedPoints)
                                    .arg(points)));
        }
    }
}

void TestSheetCommandLine::singleCardOnLetter_data() {
    QTest::addColumn<QString>("format");
    QTest::newRow("PDF") << QStringLiteral("pdf");
    QTest::newRow("PNG") << QStringLiteral("png");
}

// A single card on Letter keeps its millimetres from the paper's top-left corner.
void TestSheetCommandLine::singleCardOnLetter() {
    QFETCH(QString, format);
    const QStringList files = writeLabels(case_kind::kNormal, 1, 1);
    const QString out = path(QStringLiteral("out.") + format);
    // --paper without --sheet is valid for an export; the print rows in usageErrors show that
    // --print refuses it.
    const ProgramRun run = runProgram({"--export", out, "--paper", "letter", files[0]});
    QCOMPARE(run.status, 0);
    QCOMPARE(QString::fromUtf8(run.err), QString());
    if (format == QStringLiteral("pdf")) {
        QCOMPARE(pageCount(out), 1);
        const QString info = toolOutput(QStringLiteral("pdfinfo"), {out});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+612 x 792 pts"))),
                 qPrintable(info));
    }
    const QImage page = pagesOf(out).value(0);
    QCOMPARE(page.size(), QSize(2550, 3300));
    // The outline is written out as numbers, not taken from the layout code, so a change in the
    // card's position fails here: the left edge at 10 mm and the top at 5 mm, with no centring on
    // the wider paper.
    const QPointF corner = frameCornerNear(page, QRectF(10, 5, 102, 157), kDpi);
    QVERIFY2(std::abs(corner.x() - 10) <= 0.3 && std::abs(corner.y() - 5) <= 0.3,
             qPrintable(QStringLiteral("%1, %2").arg(corner.x()).arg(corner.y())));
}

// The most copies a sheet takes: a hundred Slim1 cards, four to a page.
void TestSheetCommandLine::theMostCopies() {
    const QStringList files = writeLabels(case_kind::kSlim1, 0, 1);
    const QString out = path(QStringLiteral("out.pdf"));
    // 100 is the upper limit; usageErrors has the row for 101, which is refused.
    const ProgramRun run = runProgram({"--export", out, "--sheet", "--copies", "100", files[0]});
    QCOMPARE(run.status, 0);
    // 100 cards at four to a page make 25 full pages.
    QCOMPARE(pageCount(out), 25);
}

void TestSheetCommandLine::aLabelThatFailsStopsTheSheet_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("contents"); // of the second label; empty: there is none
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    QTest::newRow("missing, PDF") << QStringLiteral("pdf") << QByteArray() << 1 << QString();
    QTest::newRow("missing, PNG") << QStringLiteral("png") << QByteArray() << 1 << QString();
    // An unknown header gives status 2, while a missing file and an unknown case kind give 1. The
    // export must pass on the status of the load and not one of its own.
    QTest::newRow("unknown header, PDF")
        << QStringLiteral("pdf") << QByteArray("\"Plimo_v9.9_Data\"\r\n") << 2 << QString();
    QTest::newRow("unknown case kind, PDF")
        << QStringLiteral("pdf") << QByteArray("kind") << 1 << QStringLiteral("ｽﾘﾑ3");
    QTest::newRow("unknown case kind, PNG")
        << QStringLiteral("png") << QByteArray("kind") << 1 << QStringLiteral("ｽﾘﾑ3");
}

// The second of three labels fails to load: the export stops with the load's status before
// anything is written, a file already at OUT left byte for byte as it was.
void TestSheetCommandLine::aLabelThatFailsStopsTheSheet() {
    QFETCH(QString, format);
    QFETCH(QByteArray, contents);
    QFETCH(int, status);
    QFETCH(QString, says);
    QStringList files = writeLabels(case_kind::kSlim1, 1, 3);
    QCOMPARE(files.size(), 3);
    const QString broken = path(QStringLiteral("broken.cab"));
    // "kind" is a marker, not the contents of a file: it asks for a well-formed label file with a
    // case kind the program does not know. For empty contents nothing is written, so broken.cab
    // does not exist.
    if (contents == "kind")
        QVERIFY(
            writeLabelFileAt(sheetLabel(QStringLiteral("ｽﾘﾑ3"), 1, QStringLiteral("Odd")), broken)
                .saved);
    else if (!contents.isEmpty())
        QVERIFY(writeBytes(broken, contents));
    // The failing label is the second of three, so one label has already loaded when the failure
    // comes, and a good one still follows.
    files[1] = broken;
    const QString out = path(QStringLiteral("out.") + format);

    // The first run has no file at OUT and must not create one; the second run, below, must leave
    // an existing one alone.
    const ProgramRun fresh = runProgram(QStringList{"--export", out, "--sheet"} + files);
    QCOMPARE(fresh.status, status);
    QVERIFY2(QString::fromUtf8(fresh.err).contains(QStringLiteral("broken.cab")), fresh.err);
    QVERIFY2(QString::fromUtf8(fresh.err).contains(says), fresh.err);
    QVERIFY(!QFileInfo::exists(out));

    QVERIFY(writeBytes(out, "what was there"));
    QCOMPARE(runProgram(QStringList{"--export", out, "--sheet", "--crop-marks"} + files).status,
             status);
    QCOMPARE(readBytes(out), QByteArray("what was there"));
    // The old file must be the only name beginning with out, so a partly written output left
    // beside it under such a name fails too.
    QCOMPARE(QDir(scratch.path()).entryList({"out*"}, QDir::Files), QStringList{"out." + format});
}

void TestSheetCommandLine::anOutputThatIsAnInputIsRefused_data() {
    QTest::addColumn<QString>("how"); // how OUT reaches the second label file
    QTest::addColumn<bool>("sheet");
    QTest::newRow("same name, PDF sheet") << QStringLiteral("same") << true;
    QTest::newRow("another spelling, SVG sheet") << QStringLiteral("spelling") << true;
    QTest::newRow("symbolic link, PNG sheet") << QStringLiteral("link") << true;
    QTest::newRow("hard link, PDF sheet") << QStringLiteral("hard") << true;
    QTest::newRow("symbolic link, one card") << QStringLiteral("link") << false;
}

// OUT names one of the label files being read: the export would put a drawing where the label
// was. It is refused with status 1 before anything is loaded or written, every file as it was.
void TestSheetCommandLine::anOutputThatIsAnInputIsRefused() {
    QFETCH(QString, how);
    QFETCH(bool, sheet);
    QStringList files = writeLabels(case_kind::kSlim1, 1, 3);
    QCOMPARE(files.size(), 3);
    // The format follows from how, so the refusal is tried for SVG, PNG and PDF without a column
    // of its own.
    const QString format = how == QLatin1String("spelling") ? QStringLiteral("svg")
                           : how == QLatin1String("link")   ? QStringLiteral("png")
                                                            : QStringLiteral("pdf");
    // A label file may have any name, one that ends as an export's does included.
    const QString label = path(QStringLiteral("label-out.") + format);
    // The row "same" passes the label's own name as OUT, so that name needs an ending the export
    // accepts. It also matches the pattern label-out.* that init() clears away.
    QVERIFY(QFile::rename(files[1], label));
    files[1] = label;
    const QByteArray before = readBytes(label);
    QString out = path(QStringLiteral("out.") + format);
    if (how == QLatin1String("same")) {
        out = label;
    } else if (how == QLatin1String("spelling")) {
        QVERIFY(QDir(scratch.path()).mkdir(QStringLiteral("sub")));
        // A different string for the same file: the doubled slash, sub/.. and the single dot all
        // drop out when the path is resolved. The folder sub has to exist for the system to follow
        // the .. behind it.
        out = scratch.path() + QStringLiteral("//sub/.././label-out.svg");
    } else if (how == QLatin1String("link")) {
        // The target is a bare name, which the system resolves from the folder the link is in, so
        // it reaches the label beside it.
        QVERIFY(QFile::link(QStringLiteral("label-out.png"), out));
    } else {
        // A hard link is a second name for the same file, and resolving paths cannot reveal it;
        // the program has to compare the files themselves. QFile::link makes symbolic links on
        // Unix, hence the system call.
        QVERIFY(::link(QFile::encodeName(label).constData(), QFile::encodeName(out).constData()) ==
                0);
    }
    // Taken after the links and folders are set up. Hidden and system entries are included, so
    // that a temporary file left by the program would change the list.
    const QStringList entries =
        QDir(scratch.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden);

    const QStringList arguments = sheet ? QStringList{"--export", out, "--sheet"} + files
                                        : QStringList{"--export", out, label};
    const ProgramRun run = runProgram(arguments);
    QCOMPARE(run.status, 1);
    verifyComplaint(run, out, QStringLiteral("同じファイル"));
    QVERIFY2(run.err.contains(label.toUtf8()), run.err);
    QCOMPARE(readBytes(label), before);
    // The link must still be a link: an export that replaced it with a regular file would leave
    // the label intact and pass the comparison of its bytes.
    QCOMPARE(QFileInfo(out).isSymLink(), how == QLatin1String("link"));
    QCOMPARE(QDir(scratch.path())
                 .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden),
             entries);
    // init() removes files only, so the folder made for the "spelling" row is cleared here. In the
    // other rows there is nothing to remove.
    QDir(path(QStringLiteral("sub"))).removeRecursively();
}

void TestSheetCommandLine::onePageFormatsRefuseMore_data() {
    QTest::addColumn<QString>("format");
    QTest::newRow("PNG") << QStringLiteral("png");
    QTest::newRow("SVG") << QStringLiteral("svg");
}

// Three Normal cards take two pages, which a PNG or an SVG cannot hold: status 1, the reason, and
// no file written or replaced.
void TestSheetCommandLine::onePageFormatsRefuseMore() {
    QFETCH(QString, format);
    const QStringList files = writeLabels(case_kind::kNormal, 1, 3);
    const QString out = path(QStringLiteral("out.") + format);
    const ProgramRun fresh = runProgram(QStringList{"--export", out, "--sheet"} + files);
    QCOMPARE(fresh.status, 1);
    verifyComplaint(fresh, out, QStringLiteral("用紙 2 枚"));
    QVERIFY(!QFileInfo::exists(out));

    QVERIFY(writeBytes(out, "what was there"));
    // Here two labels in two copies make the four cards that need a second page, so copies count
    // towards the limit just as separate labels do.
    QCOMPARE(runProgram({"--export", out, "--sheet", "--copies", "2", files[0], files[1]}).status,
             1);
    QCOMPARE(readBytes(out), QByteArray("what was there"));
}

void TestSheetCommandLine::aSheetPrintStopsBeforeThePrinter_data() {
    QTest::addColumn<QByteArray>("contents"); // of the second label; empty: it is whole
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    QTest::newRow("every label loads: the printer's error")
        << QByteArray() << 1 << QStringLiteral("プリンターのエラーです。");
    QTest::newRow("unknown header")
        << QByteArray("\"Plimo_v9.9_Data\"\r\n") << 2 << QStringLiteral("broken.cab");
    // The header is a known one but the contents end early, which gives status 1, unlike the
    // unknown header above.
    QTest::newRow("cut short") << QByteArray("\"Plimo_v2.1_Data\"\r\n\"T\"\r\n") << 1
                               << QStringLiteral("broken.cab");
}

// --print --sheet loads every label before it turns to the printer: a label that fails stops it
// with the load's status, and the printer is never asked; one that is not there is its error.
void TestSheetCommandLine::aSheetPrintStopsBeforeThePrinter() {
    QFETCH(QByteArray, contents);
    QFETCH(int, status);
    QFETCH(QString, says);
    QStringList files = writeLabels(case_kind::kSlim2, 1, 3);
    if (!contents.isEmpty()) {
        files[1] = path(QStringLiteral("broken.cab"));
        QVERIFY(writeBytes(files[1], contents));
    }
    // The printer name must not exist on the machine, so that nothing is printed even when all
    // labels load. The run starts in the scratch folder, where a backup written to the current
    // folder would be found by the last check.
    const ProgramRun run = runProgram(
        QStringList{"--print", "--printer", "plimo-no-such-printer", "--sheet", "--crop-marks"} +
            files,
        QProcessEnvironment::systemEnvironment(), scratch.path());
    QCOMPARE(run.status, status);
    const QString err = QString::fromUtf8(run.err);
    QVERIFY2(err.contains(says), qPrintable(err));
    // The printer's error must be absent when a label fails: its presence would mean that the
    // program had turned to the printer before it finished loading.
    if (!contents.isEmpty())
        QVERIFY2(!err.contains(QStringLiteral("プリンターのエラーです。")), qPrintable(err));
    // A sheet keeps no backup of its labels.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("backup.cab"))));
}

void TestSheetCommandLine::usageErrors_data() {
    // The arguments are passed as they stand. The names in them are relative, so the test runs the
    // program in the scratch folder, where a.cab and b.cab are.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--copies without --sheet")
        << QStringList{"--export", "out.pdf", "--copies", "2", "a.cab"};
    QTest::newRow("--crop-marks without --sheet")
        << QStringList{"--export", "out.pdf", "--crop-marks", "a.cab"};
    QTest::newRow("--sheet without FILE") << QStringList{"--export", "out.pdf", "--sheet"};
    QTest::newRow("two FILEs without --sheet")
        << QStringList{"--export", "out.pdf", "a.cab", "b.cab"};
    QTest::newRow("--copies 0") << QStringList{"--export", "out.pdf", "--sheet",
                                               "--copies", "0",       "a.cab"};
    QTest::newRow("--copies 101") << QStringList{"--export", "out.pdf", "--sheet",
                                                 "--copies", "101",     "a.cab"};
    QTest::newRow("--copies x") << QStringList{"--export", "out.pdf", "--sheet",
                                               "--copies", "x",       "a.cab"};
    // The = ties -1 to --copies; as a separate argument it could be taken for an option of its
    // own, and the row would then test something else.
    QTest::newRow("--copies -1") << QStringList{"--export", "out.pdf", "--sheet", "--copies=-1",
                                                "a.cab"};
    QTest::newRow("--copies without its number")
        << QStringList{"--export", "out.pdf", "--sheet", "--copies"};
    QTest::newRow("--paper a5") << QStringList{"--export", "out.pdf", "--paper", "a5", "a.cab"};
    QTest::newRow("--paper a5 on a sheet")
        << QStringList{"--export", "out.pdf", "--sheet", "--paper", "a5", "a.cab"};
    QTest::newRow("--sheet without a mode") << QStringList{"--sheet", "a.cab"};
    QTest::newRow("--print --paper without --sheet")
        << QStringList{"--print", "--paper", "letter", "a.cab"};
    QTest::newRow("--print --copies without --sheet")
        << QStringList{"--print", "--copies", "2", "a.cab"};
    QTest::newRow("--print --crop-marks without --sheet")
        << QStringList{"--print", "--crop-marks", "a.cab"};
    QTest::newRow("--print two FILEs without --sheet") << QStringList{"--print", "a.cab", "b.cab"};
    QTest::newRow("--print --sheet without FILE") << QStringList{"--print", "--sheet"};
    QTest::newRow("--print --sheet --copies 101")
        << QStringList{"--print", "--sheet", "--copies", "101", "a.cab"};
}

// Nothing is loaded, printed or written; the usage follows the complaint.
void TestSheetCommandLine::usageErrors() {
    QFETCH(QStringList, arguments);
    const QStringList files = writeLabels(case_kind::kNormal, 0, 2);
    // Both files named in the rows exist and are valid labels, so a complaint can only be about
    // the arguments and not about a missing file.
    QVERIFY(QFile::rename(files[0], path(QStringLiteral("a.cab"))));
    QVERIFY(QFile::rename(files[1], path(QStringLiteral("b.cab"))));
    const ProgramRun run =
        runProgram(arguments, QProcessEnvironment::systemEnvironment(), scratch.path());
    // 64 is kept apart from 1 and 2, the statuses that failed loads and refused exports give in
    // the tests above.
    QCOMPARE(run.status, 64);
    QVERIFY2(run.err.contains("Usage: plimo"), run.err.constData());
    // Looks in the folder the program ran in, so an export to out.pdf or a backup made before the
    // arguments were refused would show up.
    QVERIFY(QDir(scratch.path()).entryList({"out*", "backup.cab"}, QDir::Files).isEmpty());
}

// Supplies main() and runs the private slots in the order they are declared. The moc include after
// it is needed because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestSheetCommandLine)
#include "tst_sheet_command_line.moc"
