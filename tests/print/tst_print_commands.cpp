#include "command_harness.h"
#include "document/backup.h"
#include "print/print_commands.h"
#include "print/print_preview.h"
#include "print_test_support.h"
#include "test_support.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QSettings>
#include <QTest>

#include <cmath>

using namespace plimo;
using namespace plimo::test;

namespace {

constexpr int kDpi = 100;

// The window's side of the commands: its state, messages, CMDialog1 and Picture1.
struct Window : CommandHarness<ScriptedBackend> {
    Window() {
        state = sampleState();
        picture = solidImage({60, 40}, Qt::black);
        registerPrintCommands(commandSlots);
    }
};

// The set-up dialog confirms printing into this file.
std::function<bool(QPrinter&)> confirmFile(const QString& path) {
    return [path](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    };
}

// Side B's half of the Normal card's illustration panel, away from the divider: a black picture
// inks every dot of it, and without the picture it stays blank.
QRectF illustrationMm(QPointF origin) {
    return QRectF(origin + QPointF(65, 110), QSizeF(40, 40));
}

} // namespace

class TestPrintCommands : public QObject {
    Q_OBJECT

    ScratchWorkingDirectory scratch;

private slots:
    void initTestCase() {
        QVERIFY(scratch.enter());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.path());
    }
    void cleanup() { QFile::remove(scratch.filePath(kBackupFileName)); }

    void fillsTheSlotsOfThePrintMenuAndThePicture() {
        CommandSlots commandSlots;
        registerPrintCommands(commandSlots);
        for (CommandSlot slot : {CommandSlot::PrintWithoutPicture, CommandSlot::PrintWithPicture,
                                 CommandSlot::PrintSetup, CommandSlot::PrintPreview,
                                 CommandSlot::PrintCalibration, CommandSlot::Picture})
            QVERIFY(commandSlots.filled(slot));
    }

    // The printer confirmed in the set-up is the one every later job prints on, with or without
    // the picture as the command says.
    void theSetUpPrinterServesTheFollowingJobs() {
        Window w;
        const QString pdf = scratch.filePath(QStringLiteral("chosen.pdf"));
        w.backend.printerAnswer = confirmFile(pdf);
        QVERIFY(w.run(CommandSlot::PrintSetup));
        QCOMPARE(w.backend.printerRequests, 1);

        QVERIFY(w.run(CommandSlot::PrintWithPicture));
        QCOMPARE(w.state.session.printWithPicture, qint16(-1));
        QVERIFY(w.messages.shown.isEmpty());
        QVERIFY(QFile::exists(kBackupFileName));
        const QPointF origin = kSheetCornerMm;
        const QImage withPicture = renderPdf(pdf, kDpi);
        QVERIFY(inkIn(withPicture, illustrationMm(origin), kDpi) >
                0.9 * dotsOf(40, kDpi) * dotsOf(40, kDpi));

        QFile::remove(pdf);
        QVERIFY(w.run(CommandSlot::PrintWithoutPicture));
        QCOMPARE(w.state.session.printWithPicture, qint16(0));
        const QImage without = renderPdf(pdf, kDpi);
        QVERIFY(!without.isNull());
        QCOMPARE(inkIn(without, illustrationMm(origin), kDpi), 0);
        QCOMPARE(w.backend.printerRequests, 1);
    }

    // A set-up that is cancelled leaves the printer of the earlier one.
    void aCancelledSetUpChangesNothing() {
        Window w;
        const QString pdf = scratch.filePath(QStringLiteral("first.pdf"));
        w.backend.printerAnswer = confirmFile(pdf);
        w.run(CommandSlot::PrintSetup);
        w.backend.printerAnswer = {};
        w.run(CommandSlot::PrintSetup);
        QCOMPARE(w.backend.printerRequests, 2);
        w.run(CommandSlot::PrintWithoutPicture);
        QCOMPARE(pdfPageCount(pdf), 1);
        QVERIFY(w.messages.shown.isEmpty());
    }

    void noPrinterIsAPrinterError() {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("the spooler has printers here; a job would go to its default one");
        Window w;
        w.run(CommandSlot::PrintWithoutPicture);
        QCOMPARE(w.messages.shown.size(), 1);
        QCOMPARE(w.messages.shown[0].text, QStringLiteral("プリンターのエラーです。"));
        QVERIFY(QFile::exists(kBackupFileName));
    }

    // A file is no printer to calibrate: the command says so and opens nothing (a dialog would
    // wait here for an answer).
    void calibrationNeedsAPrinterOfTheSpooler() {
        Window w;
        w.backend.printerAnswer = confirmFile(scratch.filePath(QStringLiteral("file.pdf")));
        w.run(CommandSlot::PrintSetup);
        w.run(CommandSlot::PrintCalibration);
        QCOMPARE(w.messages.shown.size(), 1);
        QCOMPARE(w.messages.shown[0].text,
                 QStringLiteral("印刷位置を補正するプリンターがありません。"
                                "「プリンタ設定」でプリンターを選んでください。"));
    }

    // The preview paints the page for itself: no backup, nothing sent to the printer.
    void thePreviewShowsThePageAndPrintsNothing() {
        Window w;
        const QString pdf = scratch.filePath(QStringLiteral("preview.pdf"));
        const auto printer = pdfPrinter(pdf);
        const auto preview = makePrintPreview(w.context, *printer);
        preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(preview.get()));
        auto* pages = preview->findChild<QPrintPreviewWidget*>();
        QVERIFY(pages);
        QTRY_COMPARE(pages->pageCount(), 1);
        QVERIFY(!QFile::exists(kBackupFileName));
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(w.messages.shown.isEmpty());
        preview->reject();
    }

    // The preview shows the page as the job prints it: the card from the corner of the area
    // the printer inks (the whole sheet for a file), not from the margins the printer holds.
    void thePreviewPutsTheCardAtThePrintableAreasCorner() {
        Window w;
        const auto printer = pdfPrinter(scratch.filePath(QStringLiteral("margins.pdf")));
        printer->setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        const auto preview = makePrintPreview(w.context, *printer);
        preview->resize(900, 1200);
        preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(preview.get()));
        auto* pages = preview->findChild<QPrintPreviewWidget*>();
        QVERIFY(pages);
        QTRY_COMPARE(pages->pageCount(), 1);
        pages->fitToWidth();
        QApplication::processEvents();

        const QImage shot = pages->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The sheet is the widest run of white across the view below the card.
        const int row = shot.height() * 9 / 10;
        int sheetLeft = -1;
        int sheetRight = -1;
        for (int x = 0, runStart = -1; x <= shot.width(); ++x) {
            const bool white = x < shot.width() && shot.pixel(x, row) == qRgb(255, 255, 255);
            if (white && runStart < 0)
                runStart = x;
            if (!white && runStart >= 0) {
                if (x - runStart > sheetRight - sheetLeft) {
                    sheetLeft = runStart;
                    sheetRight = x;
                }
                runStart = -1;
            }
        }
        QVERIFY2(sheetRight - sheetLeft > shot.width() / 2, "no sheet in the preview");
        const double dotsPerMm = (sheetRight - sheetLeft) / 210.0;
        // A row through the illustration panel: its first ink is the frame's left edge, X 10.
        const int panelRow = [&] {
            for (int y = 0; y < shot.height(); ++y)
                if (shot.pixel(sheetLeft + 1, y) == qRgb(255, 255, 255))
                    return y + int(std::lround(130 * dotsPerMm));
            return -1;
        }();
        QVERIFY(panelRow > 0 && panelRow < shot.height());
        int frame = -1;
        for (int x = sheetLeft; x < sheetRight && frame < 0; ++x)
            if (qGray(shot.pixel(x, panelRow)) < 128)
                frame = x;
        QVERIFY(frame > 0);
        const double frameMm = (frame - sheetLeft) / dotsPerMm;
        QVERIFY2(qAbs(frameMm - (kSheetCornerMm.x() + 10)) < 0.6,
                 qPrintable(QString::number(frameMm)));
        preview->reject();
    }

    // Printing from the preview is the print job itself, with the illustration setting of the
    // last print command.
    void printingFromThePreviewRunsTheJob_data() {
        QTest::addColumn<qint16>("lastPrintWithPicture");
        QTest::newRow("none yet, or without") << qint16(0);
        QTest::newRow("with") << qint16(-1);
    }
    void printingFromThePreviewRunsTheJob() {
        QFETCH(qint16, lastPrintWithPicture);
        Window w;
        w.state.session.printWithPicture = lastPrintWithPicture;
        const QString pdf = scratch.filePath(QStringLiteral("from preview.pdf"));
        QFile::remove(pdf);
        const auto printer = pdfPrinter(pdf);
        const auto preview = makePrintPreview(w.context, *printer);
        // What the preview's print button does once its print dialog is confirmed.
        emit preview->paintRequested(printer.get());

        QVERIFY(QFile::exists(kBackupFileName));
        QCOMPARE(w.state.session.printWithPicture, lastPrintWithPicture);
        const QImage page = renderPdf(pdf, kDpi);
        QVERIFY(!page.isNull());
        const int ink = inkIn(page, illustrationMm(kSheetCornerMm), kDpi);
        if (lastPrintWithPicture)
            QVERIFY(ink > 0);
        else
            QCOMPARE(ink, 0);
    }
};

QTEST_MAIN(TestPrintCommands)
#include "tst_print_commands.moc"
