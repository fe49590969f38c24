// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/backup.h"
#include "document/label_file.h"
#include "platform/message_sink.h"
#include "print/print_job.h"
#include "print/sheet_printer.h"
#include "print_test_support.h"
#include "recording_message_sink.h"
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>

using namespace plimo;
using namespace plimo::test;

// Lets a calibration be a column of test data. The macro has to stand outside any namespace, hence
// the qualified name.
Q_DECLARE_METATYPE(plimo::PrintCalibration)

namespace {

// At 150 dots per inch a dot is about 0.17 mm, so the 2 dots allowed below come to about 0.34 mm.
constexpr int kDpi = 150;

// Also notes whether the wait cursor was up when each message came.
class CursorWatchingSink final : public MessageSink {
public:
    // Answers at once, so a job under test never waits for a user. Any override cursor counts as
    // the wait cursor, whatever its shape.
    MessageAnswer show(const MessageRequest& request) override {
        shown << request;
        waitCursorAtMessage << (QGuiApplication::overrideCursor() != nullptr);
        return MessageAnswer::Ok;
    }
    QList<MessageRequest> shown;
    // Grows in step with the messages: entry i belongs to message i.
    QList<bool> waitCursorAtMessage;
};

// Reads from the current directory. A failed load is not reported here and shows only as a
// mismatch in the caller's comparison.
LabelDocument backupOnDisk() {
    LabelDocument document;
    RecordingMessageSink ignored;
    readLabelFileAt(document, kBackupFileName, ignored);
    return document;
}

} // namespace

class TestPrintJob : public QObject {
    Q_OBJECT

    ScratchWorkingDirectory scratch;

private slots:
    void initTestCase() { QVERIFY(scratch.enter()); }
    void cleanup() { QFile::remove(scratch.filePath(kBackupFileName)); }

    void printsOnePageOfEachKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("withPicture");
        QTest::newRow("Normal without") << case_kind::kNormal << false;
        QTest::newRow("Slim1 with") << case_kind::kSlim1 << true;
        QTest::newRow("Slim2 with") << case_kind::kSlim2 << true;
    }
    void printsOnePageOfEachKind() {
        QFETCH(QString, kind);
        QFETCH(bool, withPicture);
        AppState state = sampleState(kind);
        // Copied before the job, because the job changes the session it is given.
        const EditorSession before = state.session;
        const QString pdf = scratch.filePath(QStringLiteral("card.pdf"));
        // The rows share one file name, so a page left by an earlier row could pass for this
        // one's.
        QFile::remove(pdf);
        const auto printer = pdfPrinter(pdf);
        CursorWatchingSink messages;

        const PrintJobResult result =
            printLabel(state, withPicture, QImage(), *printer, {}, messages);

        QCOMPARE(result.outcome, PrintJobResult::Outcome::Printed);
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(pdfPageCount(pdf), 1);
        // The session keeps the choice as -1 for with and 0 for without, not as 1 and 0.
        QCOMPARE(state.session.printWithPicture, qint16(withPicture ? -1 : 0));
        // Writing the backup must not make it the file being edited, so the session still names
        // the label's own file.
        QCOMPARE(state.session.fileDir, before.fileDir);
        QCOMPARE(state.session.fileName, before.fileName);
        QCOMPARE(backupOnDisk(), state.document);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // The card's frame lies where the printable area's origin, the geometry and the printer's
    // calibration put it: the left edge at 10 mm, the right at 112 mm, the bottom at 162 mm.
    void frameLandsWhereTheCalibrationMovesIt_data() {
        QTest::addColumn<PrintCalibration>("calibration");
        QTest::newRow("none") << PrintCalibration{};
        QTest::newRow("moved") << PrintCalibration{7, -3, 100, 100};
        QTest::newRow("scaled") << PrintCalibration{0, 0, 110, 95};
        QTest::newRow("moved and scaled") << PrintCalibration{-4, 6, 90, 104};
    }
    void frameLandsWhereTheCalibrationMovesIt() {
        QFETCH(PrintCalibration, calibration);
        // Printed without the picture, so the illustration panel stays empty for the row measured
        // below.
        AppState state = sampleState();
        const QString pdf = scratch.filePath(QStringLiteral("calibrated.pdf"));
        QFile::remove(pdf);
        const auto printer = pdfPrinter(pdf);
        // Page margins such as a page set-up leaves: a file takes ink on the whole sheet, so
        // the card still starts at the paper's corner.
        printer->setPageMargins(QMarginsF(8, 12, 8, 12), QPageLayout::Millimeter);
        RecordingMessageSink messages;
        QCOMPARE(printLabel(state, false, QImage(), *printer, calibration, messages).outcome,
                 PrintJobResult::Outcome::Printed);

        const QImage page = renderPdf(pdf, kDpi);
        QVERIFY(!page.isNull());
        const QPointF origin = kSheetCornerMm;
        const double sx = calibration.scaleXPercent / 100;
        const double sy = calibration.scaleYPercent / 100;
        // The scale acts on the card's own coordinate and the offset is added unscaled. At 90
        // percent and an offset of -4 mm, the left edge at 10 mm lands 10 * 0.9 - 4 = 5 mm from
        // the origin.
        const auto xOnPaper = [&](double mm) {
            return origin.x() + mm * sx + calibration.offsetXMm;
        };
        const auto yOnPaper = [&](double mm) {
            return origin.y() + mm * sy + calibration.offsetYMm;
        };

        // A row through the empty illustration panel crosses only the outline and the divider.
        const auto [left, right] = inkedSpan(page, dotsOf(yOnPaper(130), kDpi));
        QVERIFY(qAbs(left - dotsOf(xOnPaper(10), kDpi)) <= 2);
        QVERIFY(qAbs(right - dotsOf(xOnPaper(112), kDpi)) <= 2);
        // The divider is midway between the outline's sides: (10 + 112) / 2 = 61 mm. A dot to
        // either side is accepted, since rounding can shift a thin line by one.
        const int divider = dotsOf(xOnPaper(61), kDpi);
        QVERIFY(isInk(page, divider, dotsOf(yOnPaper(130), kDpi)) ||
                isInk(page, divider + 1, dotsOf(yOnPaper(130), kDpi)) ||
                isInk(page, divider - 1, dotsOf(yOnPaper(130), kDpi)));
        // The bottom edge of the card.
        const int bottom = dotsOf(yOnPaper(162), kDpi);
        // 90 mm lies between the divider at 61 and the right edge at 112, so this column runs
        // along neither vertical line.
        const int column = dotsOf(xOnPaper(90), kDpi);
        QVERIFY(isInk(page, column, bottom) || isInk(page, column, bottom - 1) ||
                isInk(page, column, bottom + 1));
        // Blank paper 2 mm further down, about 12 dots, shows that the ink found is the card's
        // last line and not part of a larger dark area.
        QVERIFY(!isInk(page, column, bottom + dotsOf(2, kDpi)));
    }

    // A printer that cannot take the job: the backup is still written first, the job stops with
    // the printer's message, after the normal cursor is back.
    void printerErrorAfterTheBackup_data() {
        QTest::addColumn<QString>("outputFile");
        QTest::newRow("no printer at all") << QString();
        // The directory is missing, so creating the file fails even for root.
        QTest::newRow("a file that cannot be made") << QStringLiteral("/nonexistent/dir/x.pdf");
    }
    void printerErrorAfterTheBackup() {
        QFETCH(QString, outputFile);
        // Qt hands a file printer without a file to the spooler's default queue, when there is one.
        if (outputFile.isEmpty() && !QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("the spooler has printers here; the job would go to its default one");
        AppState state = sampleState();
        const EditorSession before = state.session;
        // Set up by hand, because the output file is the very thing the rows vary.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(outputFile);
        CursorWatchingSink messages;

        const PrintJobResult result = printLabel(state, true, QImage(), printer, {}, messages);

        QCOMPARE(result.outcome, PrintJobResult::Outcome::PrinterError);
        // The backup has a result of its own, so it can count as saved although the job failed.
        QVERIFY(result.backup.saved);
        QCOMPARE(backupOnDisk(), state.document);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].title, kApplicationTitle);
        QCOMPARE(messages.shown[0].text, QStringLiteral("プリンターのエラーです。"));
        QCOMPARE(messages.shown[0].buttons, MessageButtons::Ok);
        // One entry, and false: the cursor was restored before the message appeared, not merely by
        // the end of the job.
        QCOMPARE(messages.waitCursorAtMessage, QList<bool>{false});
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // The choice of picture is recorded even though nothing was printed.
        QCOMPARE(state.session.printWithPicture, qint16(-1));
        QCOMPARE(state.session.fileDir, before.fileDir);
        QCOMPARE(state.session.fileName, before.fileName);
    }

    // The job reports an unknown kind only through its outcome, so telling the user is left to the
    // caller. The backup is written all the same, but the printer is never started, so no PDF
    // appears.
    void unknownKindPrintsNothingAndSaysNothing() {
        AppState state = sampleState(QStringLiteral("ｽﾘﾑ3"));
        const QString pdf = scratch.filePath(QStringLiteral("unknown.pdf"));
        const auto printer = pdfPrinter(pdf);
        CursorWatchingSink messages;

        const PrintJobResult result = printLabel(state, false, QImage(), *printer, {}, messages);

        QCOMPARE(result.outcome, PrintJobResult::Outcome::UnknownKind);
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(backupOnDisk(), state.document);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // A working directory where backup.cab cannot be written: one message, with the normal
    // cursor, and the card is printed all the same.
    void backupFailureIsShownOnceAndPrintingGoesOn() {
        PLIMO_REQUIRE_MOUNT();
        const QString readOnly = scratch.filePath(QStringLiteral("readonly"));
        QVERIFY(QDir().mkpath(readOnly));
        ScratchMount mount(readOnly, "size=64k,ro");
        QVERIFY(mount.mounted());
        QVERIFY(QDir::setCurrent(readOnly));
        AppState state = sampleState();
        const QString pdf = scratch.filePath(QStringLiteral("despite.pdf"));
        const auto printer = pdfPrinter(pdf);
        CursorWatchingSink messages;

        const PrintJobResult result = printLabel(state, false, QImage(), *printer, {}, messages);
        QVERIFY(scratch.enter());

        QCOMPARE(result.outcome, PrintJobResult::Outcome::Printed);
        QVERIFY(!result.backup.saved);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].text.startsWith(
                     QStringLiteral("バックアップファイル backup.cab を書き込めませんでした。")),
                 qPrintable(messages.shown[0].text));
        QVERIFY(messages.shown[0].text.contains(result.backup.reason));
        QCOMPARE(messages.shown[0].title, kApplicationTitle);
        QCOMPARE(messages.waitCursorAtMessage, QList<bool>{false});
        QCOMPARE(pdfPageCount(pdf), 1);
    }

    // A paper whose printable area the card (102 mm wide from X 10, its seal labels below Y
    // 162) does not fit is not printed on: the job says why after the backup, and writes nothing.
    void aPaperTooSmallForTheCardIsSaidSo_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSizeF>("paperMm");
        QTest::addColumn<bool>("fits");
        QTest::newRow("Normal on A6") << case_kind::kNormal << QSizeF(105, 148) << false;
        QTest::newRow("Normal, 111 mm wide") << case_kind::kNormal << QSizeF(111, 250) << false;
        QTest::newRow("Normal, 112 by 180 mm") << case_kind::kNormal << QSizeF(112, 180) << true;
        QTest::newRow("Slim1, 112 by 150 mm") << case_kind::kSlim1 << QSizeF(112, 150) << true;
        QTest::newRow("Normal, 112 by 150 mm") << case_kind::kNormal << QSizeF(112, 150) << false;
    }
    void aPaperTooSmallForTheCardIsSaidSo() {
        QFETCH(QString, kind);
        QFETCH(QSizeF, paperMm);
        QFETCH(bool, fits);
        AppState state = sampleState(kind);
        state.document.sealCount = 2;
        const QString pdf = scratch.filePath(QStringLiteral("small.pdf"));
        QFile::remove(pdf);
        const auto printer = pdfPrinter(pdf);
        printer->setPageSize(QPageSize(paperMm, QPageSize::Millimeter));
        CursorWatchingSink messages;

        const PrintJobResult result = printLabel(state, false, QImage(), *printer, {}, messages);

        QVERIFY(QFile::exists(kBackupFileName));
        if (fits) {
            QCOMPARE(result.outcome, PrintJobResult::Outcome::Printed);
            QVERIFY(messages.shown.isEmpty());
            QCOMPARE(pdfPageCount(pdf), 1);
            return;
        }
        QCOMPARE(result.outcome, PrintJobResult::Outcome::NoPaper);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].text.contains(QStringLiteral("収まりません")),
                 qPrintable(messages.shown[0].text));
        QCOMPARE(messages.waitCursorAtMessage, QList<bool>{false});
        QVERIFY(!QFile::exists(pdf));
    }

    // A sheet says which of its outer lines the printer's printable area leaves out: none on a
    // paper it inks whole; the cut lines where the margins reach over the cards; only the crop
    // marks (when drawn) where the margins lie between the cards' edges and the marks; and the
    // cut lines again where the calibration moves the sheet towards the edge.
    void aSheetSaysWhatFallsOutsideThePrintableArea_data() {
        QTest::addColumn<double>("marginOffEdgeMm"); // the margin, from the cards' left edge
        QTest::addColumn<bool>("cropMarks");
        QTest::addColumn<double>("shiftMm");
        QTest::addColumn<QString>("said");
        QTest::newRow("inked whole") << -100.0 << true << 0.0 << "";
        QTest::newRow("over the cards") << 1.0 << false << 0.0 << "外側の切り取り線の";
        QTest::newRow("over the cards and marks")
            << 1.0 << true << 0.0 << "外側の切り取り線とトンボ";
        QTest::newRow("between edge and marks") << -0.2 << true << 0.0 << "トンボの";
        QTest::newRow("between edge and marks, none drawn") << -0.2 << false << 0.0 << "";
        QTest::newRow("moved over the margin") << -0.2 << false << -0.5 << "外側の切り取り線の";
    }
    void aSheetSaysWhatFallsOutsideThePrintableArea() {
        QFETCH(double, marginOffEdgeMm);
        QFETCH(bool, cropMarks);
        QFETCH(double, shiftMm);
        QFETCH(QString, said);
        const SheetLayout layout =
            layOutLabels(paperSizeMm(Paper::A4), {SheetLabel{sampleState().document, {}},
                                                  SheetLabel{sampleState().document, {}}});
        QCOMPARE(layout.pages.size(), std::size_t(1));
        double left = 210;
        for (const SheetPlacement& card : layout.pages[0].cards)
            left = std::min(left, card.outlineMm.left());
        // The same margin all round, from the paper's own numbers.
        const double margin = std::max(0.0, left + marginOffEdgeMm);
        const PrinterPaper paper{QStringLiteral("A4"), QStringLiteral("A4"), QSizeF(210, 297),
                                 QRectF(margin, margin, 210 - 2 * margin, 297 - 2 * margin)};
        const QString message =
            sheetOutsidePrintableArea(layout, paper, {shiftMm, 0, 100, 100}, cropMarks);
        if (said.isEmpty()) {
            QCOMPARE(message, QString());
            return;
        }
        QVERIFY2(message.startsWith(QStringLiteral("シートの") + said), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("左 %1").arg(margin, 0, 'f', 1)),
                 qPrintable(message));
    }
};

// Needs a GUI application in this process, because the job runs here and the override cursor
// belongs to it.
QTEST_MAIN(TestPrintJob)
#include "tst_print_job.moc"
