// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_harness.h"
#include "dialogs/dialog_buttons.h"
#include "document/backup.h"
#include "print/print_commands.h"
#include "print/print_preview.h"
#include "print/sheet_printer.h"
#include "print_test_support.h"
#include "test_support.h"
#include "window_harness.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>

#include <cmath>
#include <optional>

using namespace plimo;
using namespace plimo::test;

namespace {

constexpr int kDpi = 100;

QString describe(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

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

// The preview's page as the user sees it, fitted to the width of a tall dialog, and where the
// sheet lies in it.
struct PreviewShot {
    QImage image;
    int sheetLeft = 0;
    int sheetTop = 0;
    double dotsPerMm = 0;
    int xOf(double mm) const { return sheetLeft + int(std::lround(mm * dotsPerMm)); }
    int yOf(double mm) const { return sheetTop + int(std::lround(mm * dotsPerMm)); }
};

std::optional<PreviewShot> previewOf(Window& w, QPrinter& printer) {
    const auto preview = makePrintPreview(w.context, printer);
    preview->resize(900, 1200);
    preview->show();
    if (!QTest::qWaitForWindowExposed(preview.get()))
        return std::nullopt;
    auto* pages = preview->findChild<QPrintPreviewWidget*>();
    if (!pages || !QTest::qWaitFor([&] { return pages->pageCount() == 1; }))
        return std::nullopt;
    pages->fitToWidth();
    QApplication::processEvents();
    PreviewShot shot;
    shot.image = pages->grab().toImage().convertToFormat(QImage::Format_RGB32);
    preview->reject();
    // The sheet is the widest run of white across the view below the card.
    const int row = shot.image.height() * 9 / 10;
    int sheetRight = -1;
    shot.sheetLeft = -1;
    for (int x = 0, runStart = -1; x <= shot.image.width(); ++x) {
        const bool white =
            x < shot.image.width() && shot.image.pixel(x, row) == qRgb(255, 255, 255);
        if (white && runStart < 0)
            runStart = x;
        if (!white && runStart >= 0) {
            if (x - runStart > sheetRight - shot.sheetLeft) {
                shot.sheetLeft = runStart;
                sheetRight = x;
            }
            runStart = -1;
        }
    }
    if (sheetRight - shot.sheetLeft < shot.image.width() / 2)
        return std::nullopt;
    shot.dotsPerMm = (sheetRight - shot.sheetLeft) / 210.0;
    shot.sheetTop = -1;
    for (int y = 0; y < shot.image.height() && shot.sheetTop < 0; ++y)
        if (shot.image.pixel(shot.sheetLeft + 1, y) == qRgb(255, 255, 255))
            shot.sheetTop = y;
    return shot;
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

    // シート印刷: the label being edited, as many times as chosen, on the set-up printer's paper
    // chosen in the dialog, each card at the sheet's place for it, after the backup; a cancelled
    // dialog prints nothing and writes no backup.
    void aSheetPrintsOnTheSetUpPrinter() {
        Window w;
        QWidget parentless;
        const QString pdf = scratch.filePath(QStringLiteral("sheet.pdf"));
        w.backend.printerAnswer = confirmFile(pdf);
        QVERIFY(w.run(CommandSlot::PrintSetup));
        QFile::remove(kBackupFileName);

        ModalScript cancel(parentless, {[](QDialog& dialog) {
                               QCOMPARE(dialog.objectName(), QStringLiteral("frmSheet"));
                               clickButton(dialog, QStringLiteral("cmdNG"));
                           }});
        QVERIFY(w.run(CommandSlot::PrintSheet));
        QVERIFY(cancel.finished());
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(!QFile::exists(kBackupFileName));

        ModalScript script(
            parentless, {[](QDialog& dialog) {
                dialog.findChild<QSpinBox*>(QStringLiteral("spinCopies"))->setValue(3);
                dialog.findChild<QCheckBox*>(QStringLiteral("chkCropMarks"))->setChecked(true);
                clickButton(dialog, QStringLiteral("cmdOK"));
            }});
        QVERIFY(w.run(CommandSlot::PrintSheet));
        QVERIFY(script.finished());
        QVERIFY2(w.messages.shown.isEmpty(), qPrintable(w.messages.shown.value(0).text));
        QVERIFY(QFile::exists(kBackupFileName));
        // Two Normal cards fill an A4 sheet; the third goes on the next.
        QCOMPARE(pdfPageCount(pdf), 2);
        const SheetLayout layout = layOutLabels(paperSizeMm(Paper::A4),
                                                std::vector<SheetLabel>(3, {w.state.document, {}}));
        QCOMPARE(layout.pages.size(), std::size_t(2));
        const QImage first = renderPdf(pdf, kDpi);
        for (const SheetPlacement& card : layout.pages[0].cards) {
            // The outline's left line, down the illustration panel; beside the card, blank paper
            // but for the crop marks' rows.
            const QRectF outline = card.outlineMm;
            QVERIFY(inkIn(first, QRectF(outline.left() - 0.4, outline.top() + 100, 0.8, 50), kDpi) >
                    dotsOf(50, kDpi) / 4);
            QVERIFY(inkIn(first, QRectF(outline.right() - 0.4, outline.top() + 100, 0.8, 50),
                          kDpi) > dotsOf(50, kDpi) / 4);
        }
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
        const std::optional<PreviewShot> shot = previewOf(w, *printer);
        QVERIFY(shot);
        // A row through the illustration panel: its first ink is the frame's left edge, X 10.
        const int row = shot->yOf(130);
        int frame = -1;
        for (int x = shot->sheetLeft; x < shot->image.width() && frame < 0; ++x)
            if (qGray(shot->image.pixel(x, row)) < 128)
                frame = x;
        QVERIFY(frame > 0);
        const double frameMm = (frame - shot->sheetLeft) / shot->dotsPerMm;
        QVERIFY2(qAbs(frameMm - (kSheetCornerMm.x() + 10)) < 0.6,
                 qPrintable(QString::number(frameMm)));
    }

    // The preview draws a bold title bold, as paper does, though its family has no bold face.
    void thePreviewDrawsBoldAsPaperDoes() {
        double ink[2] = {0, 0};
        for (const bool bold : {false, true}) {
            Window w;
            w.state.document.title = QStringLiteral("夏のドライブ 1995\r\nSummer drive");
            w.state.document.titleFont = QStringLiteral("IPAPGothic");
            w.state.document.titleSize = 16;
            w.state.document.titleBold = bold ? -1 : 0;
            const auto printer = pdfPrinter(scratch.filePath(QStringLiteral("bold.pdf")));
            const std::optional<PreviewShot> shot = previewOf(w, *printer);
            QVERIFY(shot);
            for (int y = shot->yOf(21.6); y < shot->yOf(33.4); ++y)
                for (int x = shot->xOf(10.6); x < shot->xOf(111.4); ++x)
                    ink[bold] += (255 - qGray(shot->image.pixel(x, y))) / 255.0;
        }
        QVERIFY(ink[0] > 50);
        QVERIFY2(ink[1] > 1.12 * ink[0],
                 qPrintable(QStringLiteral("%1 %2").arg(ink[0]).arg(ink[1])));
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

    // The preview says in its title which print command's page it shows, and shows that page:
    // the last print's, which its button turns; printing from it prints what it shows.
    void thePreviewShowsAndSaysThePrintCommandsPage() {
        Window w;
        const QString pdf = scratch.filePath(QStringLiteral("as shown.pdf"));
        QFile::remove(pdf);
        const auto printer = pdfPrinter(pdf);
        const auto preview = makePrintPreview(w.context, *printer);
        QCOMPARE(preview->windowTitle(), QStringLiteral("印刷プレビュー：挿絵無し印刷"));
        auto* turn = preview->findChild<QAction*>(QStringLiteral("actPreviewPicture"));
        QVERIFY(turn);
        QVERIFY(!turn->isChecked());
        const auto pictureInk = [&] {
            preview->resize(900, 1200);
            preview->show();
            auto* pages = preview->findChild<QPrintPreviewWidget*>();
            if (!QTest::qWaitForWindowExposed(preview.get()) || !pages ||
                !QTest::qWaitFor([&] { return pages->pageCount() == 1; }))
                return -1;
            pages->fitToWidth();
            QApplication::processEvents();
            const QImage shown = pages->grab().toImage();
            // Black ink in the lower middle of the view: the illustration panel's side B half.
            int black = 0;
            for (int y = shown.height() * 35 / 100; y < shown.height() * 45 / 100; ++y)
                for (int x = shown.width() * 35 / 100; x < shown.width() * 45 / 100; ++x)
                    black += qGray(shown.pixel(x, y)) < 40 ? 1 : 0;
            return black;
        };
        const int without = pictureInk();
        turn->setChecked(true);
        QCOMPARE(preview->windowTitle(), QStringLiteral("印刷プレビュー：挿絵付印刷"));
        const int with = pictureInk();
        QVERIFY2(with > 100 && with > 10 * std::max(without, 1),
                 qPrintable(QStringLiteral("%1 against %2").arg(with).arg(without)));

        emit preview->paintRequested(printer.get());
        preview->reject();
        QCOMPARE(w.state.session.printWithPicture, qint16(-1));
        const QImage page = renderPdf(pdf, kDpi);
        QVERIFY(inkIn(page, illustrationMm(kSheetCornerMm), kDpi) > 0);
    }

    // On a screen of 1024 x 768 (less a panel), or smaller, the preview lies on it whole, its
    // print button shown on its toolbar.
    void thePreviewsPrintButtonIsInReach_data() {
        QTest::addColumn<QRect>("area");
        QTest::newRow("1024 x 768, a panel on top") << QRect(0, 28, 1024, 740);
        QTest::newRow("800 x 600") << QRect(0, 0, 800, 600);
        QTest::newRow("640 x 480") << QRect(0, 0, 640, 480);
    }
    void thePreviewsPrintButtonIsInReach() {
        QFETCH(QRect, area);
        Window w;
        const auto printer = pdfPrinter(scratch.filePath(QStringLiteral("reach.pdf")));
        const auto preview = makePrintPreview(w.context, *printer);
        fitPrintPreview(*preview, area);
        preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(preview.get()));
        QVERIFY2(area.contains(preview->frameGeometry()),
                 qPrintable(describe(preview->frameGeometry())));
        auto* toolbar = preview->findChild<QToolBar*>();
        QVERIFY(toolbar);
        QAction* print = nullptr;
        for (QAction* action : toolbar->actions())
            if (action->text().remove(QLatin1Char('&')) == QStringLiteral("Print"))
                print = action;
        QVERIFY(print);
        QWidget* button = toolbar->widgetForAction(print);
        QVERIFY(button && button->isVisible());
        const QRect inToolbar(button->mapTo(toolbar, QPoint(0, 0)), button->size());
        QVERIFY2(toolbar->rect().contains(inToolbar), qPrintable(describe(inToolbar)));
        QVERIFY(preview->rect().contains(
            QRect(button->mapTo(preview.get(), QPoint(0, 0)), button->size())));
        preview->reject();
    }

    // Copies chosen in the set-up are said before the job, which the user may call off; the
    // preview's title shows them too.
    void copiesChosenInTheSetUpAreSaid_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("called off") << false;
    }
    void copiesChosenInTheSetUpAreSaid() {
        QFETCH(bool, confirm);
        Window w;
        const QString pdf = scratch.filePath(QStringLiteral("copies.pdf"));
        QFile::remove(pdf);
        w.backend.printerAnswer = [pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setCopyCount(3);
            return true;
        };
        QVERIFY(w.run(CommandSlot::PrintSetup));
        w.messages.answers = {confirm ? MessageAnswer::Ok : MessageAnswer::Cancel};
        QVERIFY(w.run(CommandSlot::PrintWithoutPicture));
        QCOMPARE(w.messages.shown.size(), 1);
        QVERIFY2(w.messages.shown[0].text.contains(QStringLiteral("3 部")),
                 qPrintable(w.messages.shown[0].text));
        QCOMPARE(w.messages.shown[0].buttons, MessageButtons::OkCancel);
        QCOMPARE(QFile::exists(pdf), confirm);
        QCOMPARE(QFile::exists(kBackupFileName), confirm);
    }

    // The paper chosen in the set-up serves every card printed after it, a sheet printed on
    // another paper in between.
    void theChosenPaperOutlastsASheet() {
        Window w;
        const QString pdf = scratch.filePath(QStringLiteral("letter.pdf"));
        w.backend.printerAnswer = [pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageSize(QPageSize(QPageSize::Letter));
            return true;
        };
        QVERIFY(w.run(CommandSlot::PrintSetup));
        QWidget parentless;
        ModalScript sheet(
            parentless, {[](QDialog& dialog) {
                // The sheet on A4.
                dialog.findChild<QComboBox*>(QStringLiteral("cboPaper"))->setCurrentIndex(0);
                clickButton(dialog, QStringLiteral("cmdOK"));
            }});
        QVERIFY(w.run(CommandSlot::PrintSheet));
        QVERIFY(sheet.finished());
        QFile::remove(pdf);
        QVERIFY(w.run(CommandSlot::PrintWithoutPicture));
        QVERIFY2(w.messages.shown.isEmpty(), qPrintable(w.messages.shown.value(0).text));
        // Letter at 100 dots per inch: 850 x 1100.
        const QImage page = renderPdf(pdf, kDpi);
        QCOMPARE(page.size(), QSize(850, 1100));
    }
};

QTEST_MAIN(TestPrintCommands)
#include "tst_print_commands.moc"
