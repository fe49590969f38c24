// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/common_dialog.h"
#include "print_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace plimo;

namespace {

// Answers Qt's print dialog once it is up, as a user would: asks for this many copies, then
// confirms or cancels. Notes that it was a print dialog.
void answerPrintDialog(int copies, bool confirm, bool* sawPrintDialog) {
    // The dialog blocks its caller, so this is called before showPrinter and the lambda runs
    // inside the dialog's own event loop. It captures copies, because this function has returned
    // by the time the timer fires; the flag pointed to must outlive the dialog.
    QTimer::singleShot(10, [=] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        // No print dialog is up yet: queue another look 10 ms later with the same answer.
        if (!dialog) {
            answerPrintDialog(copies, confirm, sawPrintDialog);
            return;
        }
        // The spin box is looked up by its object name. Without it the flag stays false, but the
        // dialog is still closed, so the test fails on the flag instead of hanging.
        auto* copiesBox = dialog->findChild<QSpinBox*>(QStringLiteral("copies"));
        *sawPrintDialog = copiesBox != nullptr;
        if (copiesBox)
            copiesBox->setValue(copies);
        if (confirm)
            dialog->accept();
        else
            dialog->reject();
    });
}

// A copy of the settings the tests compare, taken before the dialog and again after it, since a
// QPrinter itself cannot be copied.
struct PrinterSettings {
    QPrinter::OutputFormat format;
    QString printerName;
    QString outputFileName;
    QPageLayout layout;
    int copies;
    QPrinter::ColorMode colorMode;
    QPrinter::DuplexMode duplex;

    explicit PrinterSettings(const QPrinter& printer)
        : format(printer.outputFormat()), printerName(printer.printerName()),
          outputFileName(printer.outputFileName()), layout(printer.pageLayout()),
          copies(printer.copyCount()), colorMode(printer.colorMode()), duplex(printer.duplex()) {}
    // Orientation is compared on its own too, so a turn between portrait and landscape counts as a
    // change whatever isEquivalentTo makes of it.
    bool operator==(const PrinterSettings& other) const {
        return format == other.format && printerName == other.printerName &&
               outputFileName == other.outputFileName && layout.isEquivalentTo(other.layout) &&
               layout.orientation() == other.layout.orientation() && copies == other.copies &&
               colorMode == other.colorMode && duplex == other.duplex;
    }
};

} // namespace

class TestPrinterSetup : public QObject {
    Q_OBJECT

    QTemporaryDir scratch;

private slots:
    void initTestCase() { QVERIFY(scratch.isValid()); }

    void cancellingQtsPrintDialogChangesNothing() {
        QtCommonDialogBackend backend;
        CommonDialog dialog(backend);
        const auto printer = test::pdfPrinter(scratch.filePath(QStringLiteral("set up.pdf")));
        // Landscape and three copies differ from Qt's defaults, so a printer that was reset would
        // not compare equal.
        printer->setPageOrientation(QPageLayout::Landscape);
        printer->setCopyCount(3);
        const PrinterSettings before(*printer);
        bool sawPrintDialog = false;
        // Seven is neither the three set above nor the default, so a cancelled entry that still
        // reached the printer would show in the comparison.
        answerPrintDialog(7, false, &sawPrintDialog);
        QVERIFY(!dialog.showPrinter(*printer));
        QVERIFY(sawPrintDialog);
        QVERIFY(PrinterSettings(*printer) == before);
    }

    void confirmingQtsPrintDialogSetsThePrinter() {
        QtCommonDialogBackend backend;
        CommonDialog dialog(backend);
        const QString file = scratch.filePath(QStringLiteral("confirmed.pdf"));
        const auto printer = test::pdfPrinter(file);
        bool sawPrintDialog = false;
        answerPrintDialog(2, true, &sawPrintDialog);
        QVERIFY(dialog.showPrinter(*printer));
        QVERIFY(sawPrintDialog);
        // A new QPrinter has one copy, so two can only have come from the spin box. The file name
        // must survive the confirmation.
        QCOMPARE(printer->copyCount(), 2);
        QCOMPARE(printer->outputFileName(), file);
    }

    // The set-up only chooses the printer: its title and its confirm button say so, whether it
    // opens on a file or on the spooler's default.
    void theConfirmButtonChoosesThePrinter_data() {
        QTest::addColumn<bool>("intoFile");
        QTest::newRow("printing into a file") << true;
        QTest::newRow("a new printer") << false;
    }
    void theConfirmButtonChoosesThePrinter() {
        QFETCH(bool, intoFile);
        QtCommonDialogBackend backend;
        CommonDialog dialog(backend);
        const auto printer = intoFile
                                 ? test::pdfPrinter(scratch.filePath(QStringLiteral("file.pdf")))
                                 : std::make_unique<QPrinter>(QPrinter::HighResolution);
        QStringList captions;
        QString title;
        // Capturing by reference works here because showPrinter returns only after the dialog has
        // closed, while captions and title are still alive.
        QTimer::singleShot(10, [&] {
            if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }))
                return;
            auto* shown = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!shown)
                return;
            // After the dialog has settled on the printer it offers.
            QTest::qWait(50);
            title = shown->windowTitle();
            if (auto* buttons = shown->findChild<QDialogButtonBox*>()) {
                // Gathers each button with the accept role, so the comparison with a one-entry
                // list below checks the number of such buttons as well as the text.
                for (QAbstractButton* button : buttons->buttons())
                    if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                        captions << button->text();
            }
            shown->reject();
        });
        dialog.showPrinter(*printer);
        QCOMPARE(captions, QStringList{QStringLiteral("了解")});
        QCOMPARE(title, QStringLiteral("プリンタ設定"));
    }

    // Backends written before the print set-up existed, and the one for window-less runs,
    // cancel it.
    void otherBackendsCancelTheSetUp() {
        // No answer is queued for this backend: showPrinter has to return false by itself, without
        // a dialog that waits for someone.
        CancellingDialogBackend backend;
        CommonDialog dialog(backend);
        const auto printer = test::pdfPrinter(scratch.filePath(QStringLiteral("x.pdf")));
        const PrinterSettings before(*printer);
        QVERIFY(!dialog.showPrinter(*printer));
        QVERIFY(PrinterSettings(*printer) == before);
    }
};

QTEST_MAIN(TestPrinterSetup)
#include "tst_printer_setup.moc"
