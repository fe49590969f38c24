// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_harness.h"
#include "dialogs/dialog_buttons.h"
#include "document/backup.h"
#include "document/label_file.h"
#include "layout/card_geometry.h"
#include "layout/font_fallback.h"
#include "platform/common_dialog.h"
#include "platform/font_catalogue.h"
#include "platform/message_sink.h"
#include "print/calibration_page.h"
#include "print/calibration_store.h"
#include "print/card_printer.h"
#include "print/print_commands.h"
#include "print/print_job.h"
#include "print/sheet_printer.h"
#include "print_test_support.h"
#include "private_spooler.h"
#include "program_run.h"
#include "recording_message_sink.h"
#include "sheet_test_support.h"
#include "test_support.h"
#include "window_harness.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>

using namespace plimo;
using namespace plimo::test;

namespace {

constexpr int kDpi = 300;
const QString kA4 = QStringLiteral("A4");
// 17 points in from every edge of the sheet (595 x 842 points).
const QString kInsetArea = QStringLiteral("17 17 578 825");

// Dots of a line drawn across the page: a pixel darker than mid-grey.
bool isLineInk(const QImage& page, int x, int y) {
    return qGray(page.pixel(x, y)) < 160;
}

// The first column (from the left) and row (from the top) that the ink runs along for at least
// this many millimetres: the frame's left and top lines, in millimetres from the paper's corner.
// Text never inks a line that long; the card's dashed outline does.
QPointF frameCornerMm(const QImage& page, double minimumRunMm) {
    const int minimum = dotsOf(minimumRunMm, kDpi);
    double left = -1;
    for (int x = 0; x < page.width() && left < 0; ++x) {
        int ink = 0;
        for (int y = 0; y < page.height(); ++y)
            ink += isLineInk(page, x, y) ? 1 : 0;
        if (ink >= minimum)
            left = (x + 0.5) * 25.4 / kDpi;
    }
    double top = -1;
    for (int y = 0; y < page.height() && top < 0; ++y) {
        int ink = 0;
        for (int x = 0; x < page.width(); ++x)
            ink += isLineInk(page, x, y) ? 1 : 0;
        if (ink >= minimum)
            top = (y + 0.5) * 25.4 / kDpi;
    }
    return {left, top};
}

// The centre of a line across a band of a PDF's first page (in millimetres on the paper),
// rendered at a resolution that sees a fiftieth of a millimetre: the ink of each column (a
// vertical line) or row of the band, weighted by how dark it is, where it is at least a third of
// the darkest's. -1 when the band holds no ink.
double lineCentreMm(const QString& pdf, const QRectF& bandMm, bool vertical) {
    constexpr int kFineDpi = 2400;
    const int x = dotsOf(bandMm.left(), kFineDpi);
    const int y = dotsOf(bandMm.top(), kFineDpi);
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("band"));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {"-q", "-gray", "-png", "-singlefile", "-r", QString::number(kFineDpi), "-x",
                  QString::number(x), "-y", QString::number(y), "-W",
                  QString::number(dotsOf(bandMm.width(), kFineDpi)), "-H",
                  QString::number(dotsOf(bandMm.height(), kFineDpi)), pdf, prefix});
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        return -1;
    const QImage band =
        QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
    std::vector<double> ink(std::size_t(vertical ? band.width() : band.height()), 0);
    for (int row = 0; row < band.height(); ++row) {
        const uchar* line = band.constScanLine(row);
        for (int column = 0; column < band.width(); ++column)
            ink[std::size_t(vertical ? column : row)] += 255 - line[column];
    }
    const double darkest = ink.empty() ? 0 : *std::max_element(ink.begin(), ink.end());
    if (darkest <= 0)
        return -1;
    double weighted = 0;
    double total = 0;
    for (std::size_t i = 0; i < ink.size(); ++i) {
        if (ink[i] < darkest / 3)
            continue;
        weighted += (double(i) + 0.5) * ink[i];
        total += ink[i];
    }
    return (vertical ? x : y) * 25.4 / kFineDpi + weighted / total * 25.4 / kFineDpi;
}

// The size of a PDF's first page in points, as pdfinfo reads it.
QSizeF pdfPageSizePt(const QString& pdf) {
    const ToolRun info = runTool(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    const QRegularExpressionMatch found = size.match(QString::fromLatin1(info.out));
    return found.hasMatch() ? QSizeF(found.captured(1).toDouble(), found.captured(2).toDouble())
                            : QSizeF();
}

// Every paper of a PPD given one imageable area.
QString ppdWithEveryArea(PrivateSpooler& spooler, const QString& ppd, const QString& area,
                         const QString& name) {
    QString text = QString::fromLatin1(readBytes(ppd));
    text.replace(QRegularExpression(QStringLiteral("^(\\*ImageableArea [^:]*): \"[^\"]*\""),
                                    QRegularExpression::MultilineOption),
                 QStringLiteral("\\1: \"%1\"").arg(area));
    const QString copy = spooler.path(QStringLiteral("ppd/") + name);
    return writeBytes(copy, text.toLatin1()) ? copy : QString();
}

} // namespace

// The card through a real spooler of the test's own: queues with the cups-pdf PPD (and a copy of
// it with margins) whose jobs go through the filter chain into PostScript, made a PDF and
// rendered.
class TestCupsPrint : public QObject {
    Q_OBJECT

    ScratchWorkingDirectory scratch;
    PrivateSpooler spooler;
    QString queue;      // the stock cups-pdf PPD: A4's imageable area is the whole sheet
    QString insetQueue; // its copy whose A4 area lies 17 points in from every edge
    QString insetPpd;
    // Letter by default, its printable area's corner 12.3 points in and 17.6 points down: margins
    // Qt would round to whole points.
    QString letterQueue;
    QString letterPpd;
    // A default paper narrower than the card, among papers that hold it.
    QString narrowQueue;
    QString narrowPpd;
    // No paper whose printable area holds the card.
    QString smallQueue;
    int jobs = 0;

    QString configHome() const { return scratch.filePath(QStringLiteral("config")); }

    QString addQueue(const QString& name, const QString& ppd = kCupsPdfPpd) {
        if (const auto failed = spooler.addQueue(name, ppd)) {
            qWarning() << "lpadmin:" << *failed;
            return {};
        }
        return name;
    }

    QString ppdOf(const QString& onQueue) const {
        if (onQueue == letterQueue)
            return letterPpd;
        if (onQueue == narrowQueue)
            return narrowPpd;
        return onQueue == insetQueue ? insetPpd : kCupsPdfPpd;
    }

    // The fixture label, under labelName, printed on a queue with plimo --print.
    ProgramRun runPrint(const QString& onQueue, const QString& labelName,
                        const QStringList& options = {}) {
        const QString folder = scratch.filePath(QStringLiteral("label"));
        QDir().mkpath(folder);
        const QString label = folder + QLatin1Char('/') + labelName;
        QFile::remove(label);
        if (!QFile::copy(fixturePath(QStringLiteral("peer-card.cab")), label))
            return {};
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
        return runProgram(
            QStringList{QStringLiteral("--print"), QStringLiteral("--printer"), onQueue} + options +
                QStringList{label},
            environment, folder);
    }

    // The page that comes out of the queue next, rendered.
    QImage arrivingPage(const QString& onQueue) {
        const QString pdf =
            spooler.awaitOutputPdf(onQueue, QStringLiteral("job%1.pdf").arg(++jobs));
        if (pdf.isEmpty())
            return {};
        if (pdfPageCount(pdf) != 1) {
            qWarning() << pdf << "is not one page";
            return {};
        }
        return renderPdf(pdf, kDpi);
    }

    // Prints the fixture label with plimo --print and renders what the queue printed.
    QImage printFixture(const QString& onQueue) {
        QFile::remove(spooler.outputOf(onQueue));
        const ProgramRun run = runPrint(onQueue, QStringLiteral("peer-card.cab"));
        if (run.status != 0) {
            qWarning() << "plimo --print:" << run.status << run.err;
            return {};
        }
        return arrivingPage(onQueue);
    }

    // The calibration's test page, printed from the program's own printer on the queue.
    QImage printTestPage(const QString& onQueue) {
        QFile::remove(spooler.outputOf(onQueue));
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(onQueue);
        if (printer.printerName() != onQueue)
            return {};
        const bool printed = printPage(printer, {}, [](PrintSurface& surface) {
            return printCalibrationPage(surface, cardGeometry(CaseKind::Normal), {});
        });
        if (!printed)
            return {};
        return arrivingPage(onQueue);
    }

    // Where the card's (0, 0) lands on the paper of a queue: the corner of its PPD's imageable
    // area for A4.
    QPointF originOn(const QString& onQueue) const {
        return ppdPrintableCornerMm(ppdOf(onQueue), kA4).value_or(QPointF(-100, -100));
    }

    QRectF onPaper(const QString& onQueue, double leftMm, double topMm, double widthMm,
                   double heightMm, QPointF shiftMm = {}) const {
        return QRectF(originOn(onQueue) + shiftMm + QPointF(leftMm, topMm),
                      QSizeF(widthMm, heightMm));
    }

    // The sheet the program makes of the fixture label, copies times over: the label read and
    // given the standard font's rule as the program does.
    SheetLayout fixtureSheet(int copies, Paper paper) const {
        LabelDocument document;
        RecordingMessageSink messages;
        if (!readLabelFileAt(document, fixturePath(QStringLiteral("peer-card.cab")), messages)
                 .loaded())
            return {};
        applyStandardFontRule(document, SystemFontCatalogue(), messages);
        return layOutLabels(paperSizeMm(paper),
                            withCopies({SheetLabel{document, QImage()}}, copies));
    }

private slots:
    void initTestCase() {
        if (!canActAsOtherUsers())
            QSKIP("needs root: the spooler runs its filters as its own user");
        for (const QString& needed : {kCupsd, kCupsPdfPpd})
            QVERIFY2(QFile::exists(needed),
                     qPrintable(needed + QStringLiteral(" is missing: install cups and "
                                                        "printer-driver-cups-pdf")));
        QVERIFY(scratch.enter());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configHome());
        QVERIFY(spooler.start());

        insetPpd =
            spooler.ppdWithImageableArea(kCupsPdfPpd, kA4, kInsetArea, QStringLiteral("inset.ppd"));
        QVERIFY(!insetPpd.isEmpty());
        queue = addQueue(QStringLiteral("plimo-stock"));
        QVERIFY(!queue.isEmpty());
        insetQueue = addQueue(QStringLiteral("plimo-inset"), insetPpd);
        QVERIFY(!insetQueue.isEmpty());
        letterPpd = spooler.ppdWithDefaultPaper(
            spooler.ppdWithImageableArea(kCupsPdfPpd, QStringLiteral("Letter"),
                                         QStringLiteral("12.3 17.7 599.6 774.4"),
                                         QStringLiteral("letter-area.ppd")),
            QStringLiteral("Letter"), QStringLiteral("letter.ppd"));
        QVERIFY(!letterPpd.isEmpty());
        letterQueue = addQueue(QStringLiteral("plimo-letter"), letterPpd);
        QVERIFY(!letterQueue.isEmpty());
        narrowPpd = spooler.ppdWithDefaultPaper(kCupsPdfPpd, QStringLiteral("EnvMonarch"),
                                                QStringLiteral("narrow.ppd"));
        QVERIFY(!narrowPpd.isEmpty());
        narrowQueue = addQueue(QStringLiteral("plimo-narrow"), narrowPpd);
        QVERIFY(!narrowQueue.isEmpty());
        const QString smallPpd = ppdWithEveryArea(
            spooler, kCupsPdfPpd, QStringLiteral("0 0 200 200"), QStringLiteral("small.ppd"));
        QVERIFY(!smallPpd.isEmpty());
        smallQueue = addQueue(QStringLiteral("plimo-small"), smallPpd);
        QVERIFY(!smallQueue.isEmpty());
        // The PPDs' own numbers, read apart from Qt: the whole sheet, and 17 points in.
        QVERIFY(qAbs(originOn(queue).x()) < 1e-9 && qAbs(originOn(queue).y()) < 1e-9);
        QVERIFY(qAbs(originOn(insetQueue).x() - 17 * 25.4 / 72) < 1e-9);
        QVERIFY(qAbs(originOn(insetQueue).y() - 17 * 25.4 / 72) < 1e-9);
    }

    void cleanupTestCase() {
        spooler.stop();
        scratch.leave();
    }

    // The spooler the test talks to is its own: it lists the test's queues and nothing else.
    void theSpoolerIsTheTestsOwn() {
        const ToolRun listed = runTool(QStringLiteral("lpstat"), {QStringLiteral("-v")});
        QCOMPARE(listed.status, 0);
        QStringList queues;
        for (const QByteArray& line : listed.out.split('\n'))
            if (line.startsWith("device for "))
                queues << QString::fromLocal8Bit(line.mid(11, line.indexOf(':') - 11));
        queues.sort();
        QCOMPARE(queues, QStringList({insetQueue, letterQueue, narrowQueue, smallQueue, queue}));
    }

    // The card's (0, 0) is the corner of the area the printer's PPD says it inks, on --print and
    // on the calibration's test page alike: the frame's left and top lines, X 10 and Y 5, lie
    // that far from the corner; Qt's own page margins add nothing.
    void theFrameLiesFromThePrintableAreasCorner_data() {
        QTest::addColumn<bool>("inset");
        QTest::addColumn<bool>("testPage");
        QTest::newRow("whole sheet, --print") << false << false;
        QTest::newRow("17 points in, --print") << true << false;
        QTest::newRow("whole sheet, test page") << false << true;
        QTest::newRow("17 points in, test page") << true << true;
    }
    void theFrameLiesFromThePrintableAreasCorner() {
        QFETCH(bool, inset);
        QFETCH(bool, testPage);
        const QString onQueue = inset ? insetQueue : queue;
        const QImage page = testPage ? printTestPage(onQueue) : printFixture(onQueue);
        QVERIFY(!page.isNull());
        // Each line runs 102 mm (top) or 157 mm (left); a dashed one inks a third of that.
        const QPointF corner = frameCornerMm(page, 25);
        const QPointF expected = originOn(onQueue) + QPointF(10, 5);
        QVERIFY2(qAbs(corner.x() - expected.x()) <= 0.3 && qAbs(corner.y() - expected.y()) <= 0.3,
                 qPrintable(QStringLiteral("frame at %1, %2 mm; expected %3, %4 mm")
                                .arg(corner.x())
                                .arg(corner.y())
                                .arg(expected.x())
                                .arg(expected.y())));
    }

    // The title is inked in the spine; beside the card the paper is blank.
    void theCardIsWholeOnThePaper() {
        const QImage page = printFixture(insetQueue);
        QVERIFY(!page.isNull());
        // The left edge (X 10) and the right edge (X 112) down the illustration panel.
        QVERIFY(inkIn(page, onPaper(insetQueue, 9.4, 100, 1.2, 60), kDpi) > dotsOf(60, kDpi) / 4);
        QVERIFY(inkIn(page, onPaper(insetQueue, 111.4, 100, 1.2, 60), kDpi) > dotsOf(60, kDpi) / 4);
        // The title "夏のドライブ 1995" in the spine (Y 21.5 to 33.5).
        QVERIFY(inkIn(page, onPaper(insetQueue, 11, 22, 40, 11), kDpi) > 100);
        QCOMPARE(inkIn(page, onPaper(insetQueue, 1, 40, 7.5, 100), kDpi), 0);
        QCOMPARE(inkIn(page, onPaper(insetQueue, 115, 10, 60, 150), kDpi), 0);
    }

    // The queue's calibration in the user's settings moves everything drawn, from the printable
    // area's corner.
    void theQueuesCalibrationMovesThePage() {
        QVERIFY(storeCalibration(insetQueue, {6, 4, 100, 100}));
        const QImage page = printFixture(insetQueue);
        QVERIFY(storeCalibration(insetQueue, {}));
        QVERIFY(!page.isNull());
        const QPointF corner = frameCornerMm(page, 25);
        const QPointF expected = originOn(insetQueue) + QPointF(10 + 6, 5 + 4);
        QVERIFY2(qAbs(corner.x() - expected.x()) <= 0.3 && qAbs(corner.y() - expected.y()) <= 0.3,
                 qPrintable(QStringLiteral("%1, %2").arg(corner.x()).arg(corner.y())));
        QVERIFY(inkIn(page, onPaper(insetQueue, 11, 22, 40, 11, {6, 4}), kDpi) > 100);
    }

    // A sheet is placed on the paper, not from the printable area's corner: on either queue the
    // two cards' frames lie where the layout put them on the sheet (on the inset queue the outer
    // edges fall outside what it inks), and the queue's calibration moves the whole sheet. The
    // crop marks between the cards are printed.
    void aSheetLiesWhereTheLayoutPutsIt_data() {
        QTest::addColumn<bool>("inset");
        QTest::addColumn<QPointF>("calibrationMm");
        QTest::addColumn<QString>("paper");
        QTest::newRow("whole sheet") << false << QPointF() << QStringLiteral("a4");
        QTest::newRow("whole sheet, Letter") << false << QPointF() << QStringLiteral("letter");
        QTest::newRow("17 points in") << true << QPointF() << QStringLiteral("a4");
        QTest::newRow("17 points in, calibrated") << true << QPointF(6, 4) << QStringLiteral("a4");
    }
    void aSheetLiesWhereTheLayoutPutsIt() {
        QFETCH(bool, inset);
        QFETCH(QPointF, calibrationMm);
        QFETCH(QString, paper);
        const QString onQueue = inset ? insetQueue : queue;
        const SheetLayout layout = fixtureSheet(2, *paperNamed(paper));
        QCOMPARE(layout.pages.size(), std::size_t(1));
        QCOMPARE(layout.pages[0].cards.size(), std::size_t(2));

        QVERIFY(storeCalibration(onQueue, {calibrationMm.x(), calibrationMm.y(), 100, 100}));
        QFile::remove(spooler.outputOf(onQueue));
        const ProgramRun run =
            runPrint(onQueue, QStringLiteral("sheet.cab"),
                     {"--sheet", "--copies", "2", "--crop-marks", "--paper", paper});
        QVERIFY(storeCalibration(onQueue, {}));
        QVERIFY2(run.status == 0, run.err);
        const QImage page = arrivingPage(onQueue);
        QVERIFY(!page.isNull());
        // The page is of the paper asked for, whatever the queue's default (the PPD's whole points
        // round A4 up by a third of a point).
        const QSizeF paperMm = paperSizeMm(*paperNamed(paper));
        QVERIFY2(qAbs(page.width() - paperMm.width() * kDpi / 25.4) < 2 &&
                     qAbs(page.height() - paperMm.height() * kDpi / 25.4) < 2,
                 qPrintable(QStringLiteral("%1 x %2 dots").arg(page.width()).arg(page.height())));

        // What the printer inks: its PPD's imageable area.
        const QPointF corner =
            ppdPrintableCornerMm(ppdOf(onQueue),
                                 paper == QStringLiteral("a4") ? kA4 : QStringLiteral("Letter"))
                .value_or(QPointF(-100, -100));
        const QRectF inked(corner, paperMm - QSizeF(2 * corner.x(), 2 * corner.y()));
        for (const SheetPlacement& placed : layout.pages[0].cards) {
            const QRectF outline = placed.outlineMm.translated(calibrationMm);
            const QPointF found = frameCornerNear(page, outline, kDpi);
            const QString said = QStringLiteral("card %1: frame at %2, %3; laid out at %4, %5")
                                     .arg(placed.item)
                                     .arg(found.x())
                                     .arg(found.y())
                                     .arg(outline.left())
                                     .arg(outline.top());
            if (outline.left() > inked.left())
                QVERIFY2(qAbs(found.x() - outline.left()) <= 0.3, qPrintable(said));
            else
                QVERIFY2(found.x() < 0 || qAbs(found.x() - outline.left()) <= 0.3,
                         qPrintable(said));
            QVERIFY2(qAbs(found.y() - outline.top()) <= 0.3, qPrintable(said));
        }
        // The first card's right-hand mark at its top, between the cards.
        const SheetPlacement& first = layout.pages[0].cards[0];
        const auto right =
            std::find_if(first.cropMarks.begin(), first.cropMarks.end(), [&](const CropMark& mark) {
                return mark.from.y() == first.outlineMm.top() && mark.to.y() == mark.from.y() &&
                       mark.from.x() > first.outlineMm.right();
            });
        QVERIFY(right != first.cropMarks.end());
        const CropMark& between = *right;
        const QRectF markArea = QRectF(between.from, between.to)
                                    .normalized()
                                    .adjusted(0, -0.3, 0, 0.3)
                                    .translated(calibrationMm);
        QVERIFY2(inkIn(page, markArea, kDpi) >= dotsOf(markArea.width(), kDpi) / 2,
                 qPrintable(QStringLiteral("%1 dots").arg(inkIn(page, markArea, kDpi))));
    }

    // A sheet of more cards than a page holds goes out as one job of as many pages, the cards
    // of the last one where the layout puts them. A sheet prints its labels as they are: it
    // leaves no backup of one of them behind, as printing a single label does.
    void aSheetOfSeveralPagesIsOneJob() {
        const SheetLayout layout = fixtureSheet(3, Paper::A4);
        QCOMPARE(layout.pages.size(), std::size_t(2));
        QFile::remove(spooler.outputOf(queue));
        const QString backup = scratch.filePath(QStringLiteral("label/") + kBackupFileName);
        QFile::remove(backup);
        const ProgramRun run =
            runPrint(queue, QStringLiteral("pages.cab"), {"--sheet", "--copies", "3"});
        QVERIFY2(run.status == 0, run.err);
        QVERIFY(!QFile::exists(backup));
        const QString pdf = spooler.awaitOutputPdf(queue, QStringLiteral("job%1.pdf").arg(++jobs));
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(pdfPageCount(pdf), 2);
        QTemporaryDir folder;
        QProcess render;
        render.start(QStringLiteral("pdftoppm"),
                     {"-q", "-gray", "-png", "-singlefile", "-r", QString::number(kDpi), "-f", "2",
                      "-l", "2", pdf, folder.filePath(QStringLiteral("page"))});
        QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
        const QImage page(folder.filePath(QStringLiteral("page.png")));
        QVERIFY(!page.isNull());
        QCOMPARE(layout.pages[1].cards.size(), std::size_t(1));
        const QRectF outline = layout.pages[1].cards[0].outlineMm;
        const QPointF found = frameCornerNear(page, outline, kDpi);
        QVERIFY2(qAbs(found.x() - outline.left()) <= 0.3 && qAbs(found.y() - outline.top()) <= 0.3,
                 qPrintable(QStringLiteral("%1, %2").arg(found.x()).arg(found.y())));
        // The second column is empty on the last page.
        QCOMPARE(inkIn(page, QRectF(outline.right() + 1, 0, 210 - outline.right() - 1, 297), kDpi),
                 0);
    }

    // A card prints on the queue's own default paper, or where the card does not fit that, on the
    // smallest of its papers that holds it; at real size, its frame's left and top lines 10 and 5
    // mm from the corner of that paper's printable area as the PPD gives it, to a twentieth of a
    // millimetre, also where the PPD's margins are not whole points.
    void aCardPrintsOnTheQueuesPaperFromItsExactCorner_data() {
        QTest::addColumn<QString>("onQueue");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QSizeF>("paperPt");
        QTest::newRow("Letter by default, fractional margins")
            << letterQueue << QStringLiteral("Letter") << QSizeF(612, 792);
        QTest::newRow("A4 by default") << queue << kA4 << QSizeF(595, 842);
        QTest::newRow("the default too narrow: A5")
            << narrowQueue << QStringLiteral("A5") << QSizeF(421, 595);
    }
    void aCardPrintsOnTheQueuesPaperFromItsExactCorner() {
        QFETCH(QString, onQueue);
        QFETCH(QString, paper);
        QFETCH(QSizeF, paperPt);
        QFile::remove(spooler.outputOf(onQueue));
        const ProgramRun run = runPrint(onQueue, QStringLiteral("paper.cab"));
        QVERIFY2(run.status == 0, run.err);
        const QString pdf =
            spooler.awaitOutputPdf(onQueue, QStringLiteral("job%1.pdf").arg(++jobs));
        QVERIFY(!pdf.isEmpty());
        const QSizeF page = pdfPageSizePt(pdf);
        QVERIFY2(qAbs(page.width() - paperPt.width()) < 1 &&
                     qAbs(page.height() - paperPt.height()) < 1,
                 qPrintable(QStringLiteral("%1 x %2 pt").arg(page.width()).arg(page.height())));

        const std::optional<QPointF> corner = ppdPrintableCornerMm(ppdOf(onQueue), paper);
        QVERIFY(corner);
        const QPointF expected = *corner + QPointF(10, 5);
        // The left edge down the illustration panel and the top edge along the flap, where no
        // text comes near them.
        const double left =
            lineCentreMm(pdf, QRectF(expected.x() - 0.4, corner->y() + 100, 0.8, 55), true);
        const double top =
            lineCentreMm(pdf, QRectF(corner->x() + 20, expected.y() - 0.4, 80, 0.8), false);
        QVERIFY2(qAbs(left - expected.x()) <= 0.05 && qAbs(top - expected.y()) <= 0.05,
                 qPrintable(QStringLiteral("frame at %1, %2 mm; expected %3, %4 mm")
                                .arg(left, 0, 'f', 3)
                                .arg(top, 0, 'f', 3)
                                .arg(expected.x(), 0, 'f', 3)
                                .arg(expected.y(), 0, 'f', 3)));
    }

    // The window's print goes on the default queue's own paper, from its exact corner, until a
    // paper is chosen in the set-up, which then stays.
    void theWindowPrintsOnTheQueuesPaperOrTheOneChosen() {
        QCOMPARE(runTool(QStringLiteral("lpadmin"), {QStringLiteral("-d"), letterQueue}).status, 0);
        const auto restore = qScopeGuard([&] {
            runTool(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue});
        });
        CommandHarness<ScriptedBackend> window;
        window.state = sampleState();
        registerPrintCommands(window.commandSlots);
        const auto printedPage = [&](QSizeF& pagePt) {
            QFile::remove(spooler.outputOf(letterQueue));
            if (!window.run(CommandSlot::PrintWithoutPicture) || !window.messages.shown.isEmpty())
                return QString();
            const QString pdf =
                spooler.awaitOutputPdf(letterQueue, QStringLiteral("job%1.pdf").arg(++jobs));
            pagePt = pdf.isEmpty() ? QSizeF() : pdfPageSizePt(pdf);
            return pdf;
        };
        QSizeF pagePt;
        const QString pdf = printedPage(pagePt);
        QVERIFY2(!pdf.isEmpty(), qPrintable(window.messages.shown.value(0).text));
        QVERIFY2(qAbs(pagePt.width() - 612) < 1 && qAbs(pagePt.height() - 792) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(pagePt.width()).arg(pagePt.height())));
        const QPointF corner = *ppdPrintableCornerMm(letterPpd, QStringLiteral("Letter"));
        const double left =
            lineCentreMm(pdf, QRectF(corner.x() + 10 - 0.4, corner.y() + 100, 0.8, 55), true);
        QVERIFY2(qAbs(left - (corner.x() + 10)) <= 0.05, qPrintable(QString::number(left)));

        // A4 chosen in the set-up, on the same queue.
        window.backend.printerAnswer = [this](QPrinter& printer) {
            printer.setPrinterName(letterQueue);
            printer.setPageSize(QPageSize(QPageSize::A4));
            return true;
        };
        QVERIFY(window.run(CommandSlot::PrintSetup));
        QVERIFY(!printedPage(pagePt).isEmpty());
        QVERIFY2(qAbs(pagePt.width() - 595) < 1 && qAbs(pagePt.height() - 842) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(pagePt.width()).arg(pagePt.height())));
    }

    // A printer none of whose papers the card fits is told so: status 1, no job.
    void aPrinterWithoutPaperForTheCardIsAnError() {
        QFile::remove(spooler.outputOf(smallQueue));
        const ProgramRun run = runPrint(smallQueue, QStringLiteral("small.cab"));
        QCOMPARE(run.status, 1);
        QVERIFY2(QString::fromUtf8(run.err).contains(QStringLiteral("収まる用紙がありません")),
                 run.err);
        QCOMPARE(spooler.allJobs(smallQueue), QStringList());
    }

    // The window's sheet print on a queue whose printable area leaves out the sheet's outer cut
    // lines says so before anything is printed; called off, nothing goes to the queue and no
    // backup is written. On the queue that inks the whole sheet it says nothing.
    void aSheetOutsideThePrintableAreaIsSaidFirst_data() {
        QTest::addColumn<bool>("inset");
        QTest::newRow("17 points in") << true;
        QTest::newRow("the whole sheet") << false;
    }
    void aSheetOutsideThePrintableAreaIsSaidFirst() {
        QFETCH(bool, inset);
        const QString onQueue = inset ? insetQueue : queue;
        CommandHarness<ScriptedBackend> window;
        window.state = sampleState();
        registerPrintCommands(window.commandSlots);
        window.backend.printerAnswer = [onQueue](QPrinter& printer) {
            printer.setPrinterName(onQueue);
            return printer.printerName() == onQueue;
        };
        QVERIFY(window.run(CommandSlot::PrintSetup));
        QFile::remove(kBackupFileName);
        QFile::remove(spooler.outputOf(onQueue));
        const int jobsBefore = int(spooler.allJobs(onQueue).size());
        window.messages.answers = {MessageAnswer::Cancel};
        QWidget parentless;
        ModalScript script(
            parentless, {[](QDialog& dialog) {
                dialog.findChild<QSpinBox*>(QStringLiteral("spinCopies"))->setValue(2);
                clickButton(dialog, QStringLiteral("cmdOK"));
            }});
        QVERIFY(window.run(CommandSlot::PrintSheet));
        QVERIFY(script.finished());
        if (!inset) {
            QVERIFY2(window.messages.shown.isEmpty(),
                     qPrintable(window.messages.shown.value(0).text));
            QVERIFY(!spooler.awaitOutputPdf(onQueue, QStringLiteral("job%1.pdf").arg(++jobs))
                         .isEmpty());
            return;
        }
        QCOMPARE(window.messages.shown.size(), 1);
        const QString said = window.messages.shown[0].text;
        QVERIFY2(said.contains(QStringLiteral("外側の切り取り線")) &&
                     said.contains(QStringLiteral("印刷できる範囲")) &&
                     said.contains(QStringLiteral("左 %1").arg(17 * 25.4 / 72, 0, 'f', 1)),
                 qPrintable(said));
        QCOMPARE(window.messages.shown[0].buttons, MessageButtons::OkCancel);
        QTest::qWait(500);
        QCOMPARE(int(spooler.allJobs(onQueue).size()), jobsBefore);
        QVERIFY(!QFile::exists(kBackupFileName));
    }

    // With queues on the spooler, Qt's print dialog writes each printer picked in its list into
    // the printer at once, and opens on the first queue even when the printer prints into a
    // file: a cancel keeps what was set, and confirming untouched keeps printing into the file.
    void printerSetUpWithQueues_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("a queue picked, then cancelled") << false;
        QTest::newRow("confirmed untouched") << true;
    }
    void printerSetUpWithQueues() {
        QFETCH(bool, confirm);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("chosen.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        QtCommonDialogBackend backend;
        CommonDialog commonDialog(backend);
        QString offered;
        QTimer::singleShot(50, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            offered = printers ? printers->currentText() : QString();
            if (confirm) {
                dialog->accept();
                return;
            }
            if (printers)
                printers->setCurrentIndex(printers->findText(queue));
            dialog->reject();
        });
        QCOMPARE(commonDialog.showPrinter(printer), confirm);
        QVERIFY2(!offered.isEmpty() && !offered.contains(queue), qPrintable(offered));
        QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(printer.outputFileName(), file);
    }

    // A printer chosen in the set-up that the spooler no longer has: the backup is written and
    // the job ends with the printer's message.
    void aQueueThatWentAwayIsAPrinterError() {
        const QString gone = addQueue(QStringLiteral("plimo-gone"));
        QVERIFY(!gone.isEmpty());
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(gone);
        const bool chosen = printer.printerName() == gone;
        runTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), gone});
        QVERIFY(chosen);

        AppState state = sampleState();
        RecordingMessageSink messages;
        const PrintJobResult result = printLabel(state, false, QImage(), printer, {}, messages);
        QCOMPARE(result.outcome, PrintJobResult::Outcome::PrinterError);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text, QStringLiteral("プリンターのエラーです。"));
        QVERIFY(QFile::exists(kBackupFileName));
    }

    // A queue that the spooler keeps but that refuses jobs: Qt would hand it the job and say
    // nothing of the refusal.
    void aQueueThatRejectsJobsIsAPrinterError() {
        const QString rejecting = addQueue(QStringLiteral("plimo-rejecting"));
        QVERIFY(!rejecting.isEmpty());
        QCOMPARE(runTool(QStringLiteral("cupsreject"), {rejecting}).status, 0);

        const ProgramRun run = runPrint(rejecting, QStringLiteral("rejected.cab"));

        QCOMPARE(run.status, 1);
        QVERIFY2(QString::fromUtf8(run.err).contains(QStringLiteral("プリンターのエラーです。")),
                 run.err);
        QCOMPARE(spooler.allJobs(rejecting), QStringList());
        QTest::qWait(1000);
        QVERIFY(!QFile::exists(spooler.outputOf(rejecting)));
    }

    // A queue that stops accepting while the page is drawn refuses the job as it is sent.
    void aJobRefusedAsItIsSentIsAPrinterError() {
        const QString late = addQueue(QStringLiteral("plimo-late"));
        QVERIFY(!late.isEmpty());
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(late);
        QCOMPARE(printer.printerName(), late);
        int rejected = -1;

        const bool printed = printPage(printer, {}, [&](PrintSurface&) {
            rejected = runTool(QStringLiteral("cupsreject"), {late}).status;
            return true;
        });

        QCOMPARE(rejected, 0);
        QVERIFY(!printed);
        QCOMPARE(spooler.allJobs(late), QStringList());
    }

    // A job the spooler takes but cannot bring to its device (here a file in a folder that is
    // not there) is stopped on its way: the print says so and ends with 1.
    void aJobStoppedOnItsWayIsAPrinterError() {
        const ToolRun added = runTool(
            QStringLiteral("lpadmin"),
            {QStringLiteral("-p"), QStringLiteral("plimo-nowhere"), QStringLiteral("-E"),
             QStringLiteral("-v"), QStringLiteral("file:") + spooler.path("no-such-folder/out.ps"),
             QStringLiteral("-P"), kCupsPdfPpd});
        QVERIFY2(added.status == 0, added.out.constData());

        const ProgramRun run =
            runPrint(QStringLiteral("plimo-nowhere"), QStringLiteral("lost.cab"));

        QCOMPARE(run.status, 1);
        QVERIFY2(QString::fromUtf8(run.err).contains(QStringLiteral("プリンターのエラーです。")),
                 run.err);
        QCOMPARE(spooler.allJobs(QStringLiteral("plimo-nowhere")).size(), 1);
    }

    // A stopped queue still takes the job and holds it; once started again it prints it.
    void aPausedQueueTakesTheJob() {
        const QString paused = addQueue(QStringLiteral("plimo-paused"));
        QVERIFY(!paused.isEmpty());
        QCOMPARE(runTool(QStringLiteral("cupsdisable"), {paused}).status, 0);

        const ProgramRun run = runPrint(paused, QStringLiteral("held.cab"));

        QVERIFY2(run.status == 0, run.err);
        QVERIFY(!QString::fromUtf8(run.err).contains(QStringLiteral("プリンターのエラーです。")));
        QCOMPARE(spooler.allJobs(paused).size(), 1);
        QVERIFY(!QFile::exists(spooler.outputOf(paused)));
        QCOMPARE(runTool(QStringLiteral("cupsenable"), {paused}).status, 0);
        QVERIFY(!arrivingPage(paused).isNull());
    }
};

QTEST_MAIN(TestCupsPrint)
#include "tst_cups_print.moc"
