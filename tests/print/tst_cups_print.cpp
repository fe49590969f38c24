#include "document/backup.h"
#include "platform/common_dialog.h"
#include "platform/message_sink.h"
#include "print/calibration_store.h"
#include "print/print_job.h"
#include "print_test_support.h"
#include "program_run.h"
#include "test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <pwd.h>
#include <unistd.h>

using namespace plimo;
using namespace plimo::test;

namespace {

const QString kCupsd = QStringLiteral("/usr/sbin/cupsd");
const QString kCupsPdfBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString kCupsPdfPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString kCupsPdfConfig = QStringLiteral("/etc/cups/cups-pdf.conf");
const QString kPrintersConf = QStringLiteral("/etc/cups/printers.conf");
const QString kCupsCache = QStringLiteral("/var/cache/cups");
constexpr int kDpi = 100;

struct Run {
    int status = -1;
    QByteArray out;
};

Run runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    Run run;
    if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    run.out = process.readAllStandardOutput() + process.readAllStandardError();
    return run;
}

// The jobs the spooler holds or has held for a queue, one line each.
QStringList jobsOf(const QString& queue) {
    const QString listed = QString::fromLocal8Bit(
        runTool(QStringLiteral("lpstat"),
                {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), queue})
            .out);
    return listed.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool schedulerRunning() {
    return runTool(QStringLiteral("lpstat"), {QStringLiteral("-r")})
        .out.contains("scheduler is running");
}

QString homeOf(uid_t uid) {
    const passwd* entry = ::getpwuid(uid);
    return entry ? QString::fromLocal8Bit(entry->pw_dir) : QDir::homePath();
}

// Where cups-pdf puts the jobs of this user: its "Out" setting, ${HOME} and ${USER} expanded.
QString cupsPdfOutput() {
    QString out = QStringLiteral("/var/spool/cups-pdf/${USER}");
    QFile config(kCupsPdfConfig);
    if (config.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : config.readAll().split('\n')) {
            const QByteArray trimmed = line.trimmed();
            if (trimmed.startsWith("Out ") || trimmed.startsWith("Out\t"))
                out = QString::fromLocal8Bit(trimmed.mid(4).trimmed());
        }
    }
    const passwd* entry = ::getpwuid(::getuid());
    out.replace(QStringLiteral("${HOME}"), homeOf(::getuid()));
    out.replace(QStringLiteral("${USER}"),
                entry ? QString::fromLocal8Bit(entry->pw_name) : QStringLiteral("root"));
    return out;
}

// The PDFs in a folder, or those whose names carry naming: cups-pdf names its file from the job's
// title, which is the label's file name.
QStringList pdfsIn(const QString& folder, const QString& naming = {}) {
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*%1*.pdf").arg(naming)}, QDir::Files);
    while (it.hasNext())
        files << it.next();
    return files;
}

} // namespace

// The card through a real spooler: a cups-pdf queue of a cupsd that the test starts itself
// (or the one already running), the PDF that arrives rendered and looked at.
class TestCupsPrint : public QObject {
    Q_OBJECT

    ScratchWorkingDirectory scratch;
    QProcess cupsd;
    bool startedCupsd = false;
    std::optional<QByteArray> printersConfBefore;
    bool outputFolderExisted = true;
    QString queue;
    QString outputFolder;
    QStringList pdfsBefore;
    QPointF origin;
    QStringList extraQueues;

    QString configHome() const { return scratch.filePath(QStringLiteral("config")); }

    // A cups-pdf queue of its own for a case, named from ours, gone when the class ends.
    QString addQueue(const QString& suffix) {
        const QString name = queue + QLatin1Char('-') + suffix;
        const Run added =
            runTool(QStringLiteral("lpadmin"),
                    {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                     QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), kCupsPdfPpd});
        if (added.status != 0) {
            qWarning() << "lpadmin:" << added.out;
            return {};
        }
        extraQueues << name;
        return name;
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

    // Prints the fixture label with plimo --print and waits for cups-pdf's PDF.
    QImage printFixture(const QStringList& options) {
        const QStringList known = pdfsIn(outputFolder);
        const ProgramRun run = runPrint(queue, QStringLiteral("peer-card.cab"), options);
        if (run.status != 0) {
            qWarning() << "plimo --print:" << run.status << run.err;
            return {};
        }
        return arrivingPage(known);
    }

    // The first page of the PDF cups-pdf writes next, none of known, named as naming says.
    QImage arrivingPage(const QStringList& known, const QString& naming = {}) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30000) {
            for (const QString& pdf : pdfsIn(outputFolder, naming)) {
                if (known.contains(pdf))
                    continue;
                // cups-pdf writes the file in place; wait until poppler can read all of it.
                QTest::qWait(300);
                if (pdfPageCount(pdf) == 1)
                    return renderPdf(pdf, kDpi);
            }
            QTest::qWait(100);
        }
        qWarning() << "no PDF arrived in" << outputFolder;
        return {};
    }

    QRectF onPaper(double leftMm, double topMm, double widthMm, double heightMm,
                   QPointF shiftMm = {}) const {
        return QRectF(origin + shiftMm + QPointF(leftMm, topMm), QSizeF(widthMm, heightMm));
    }

private slots:
    void initTestCase() {
        if (!runningAsRoot())
            QSKIP("needs root: the test starts the spooler and adds a print queue");
        for (const QString& needed : {kCupsd, kCupsPdfBackend, kCupsPdfPpd}) {
            if (!QFile::exists(needed))
                QSKIP(qPrintable(
                    needed +
                    QStringLiteral(" is missing: install cups and printer-driver-cups-pdf")));
        }
        QVERIFY(scratch.enter());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configHome());

        if (!schedulerRunning()) {
            QFile conf(kPrintersConf);
            if (conf.open(QIODevice::ReadOnly))
                printersConfBefore = conf.readAll();
            cupsd.start(kCupsd, {QStringLiteral("-f")});
            QVERIFY(cupsd.waitForStarted());
            startedCupsd = true;
            QTRY_VERIFY_WITH_TIMEOUT(schedulerRunning(), 10000);
        }
        queue = QStringLiteral("plimo-test-%1").arg(QCoreApplication::applicationPid());
        const Run added =
            runTool(QStringLiteral("lpadmin"),
                    {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                     QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), kCupsPdfPpd});
        QVERIFY2(added.status == 0, added.out);
        outputFolder = cupsPdfOutput();
        outputFolderExisted = QFileInfo::exists(outputFolder);
        pdfsBefore = pdfsIn(outputFolder);

        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(queue);
        QCOMPARE(printer.printerName(), queue);
        origin = printableOriginMm(printer);
    }

    void cleanupTestCase() {
        // The spooler keeps a file of each queue's strings after the queue is gone.
        for (const QString& extra : extraQueues) {
            runTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), extra});
            QFile::remove(kCupsCache + QLatin1Char('/') + extra + QStringLiteral(".strings"));
        }
        if (!queue.isEmpty())
            runTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue});
        for (const QString& pdf : pdfsIn(outputFolder))
            if (!pdfsBefore.contains(pdf))
                QFile::remove(pdf);
        if (!outputFolderExisted)
            QDir().rmdir(outputFolder);
        if (startedCupsd) {
            cupsd.terminate();
            if (!cupsd.waitForFinished(15000))
                cupsd.kill();
            cupsd.waitForFinished();
            // The spooler writes its list of printers when it stops; it lists none of ours.
            if (printersConfBefore)
                writeBytes(kPrintersConf, *printersConfBefore);
            else
                QFile::remove(kPrintersConf);
        }
        scratch.leave();
    }

    // The frame, the dotted outline, lies where the card's geometry puts it from the printable
    // area's corner; the title is inked in the spine; beside the card the paper is blank.
    void theCardArrivesAtItsPlace() {
        const QImage page = printFixture({});
        QVERIFY(!page.isNull());
        // The left edge (X 10) and the right edge (X 112) down the illustration panel.
        QVERIFY(inkIn(page, onPaper(9.4, 100, 1.2, 60), kDpi) > dotsOf(60, kDpi) / 4);
        QVERIFY(inkIn(page, onPaper(111.4, 100, 1.2, 60), kDpi) > dotsOf(60, kDpi) / 4);
        // The title "夏のドライブ 1995" in the spine (Y 21.5 to 33.5).
        QVERIFY(inkIn(page, onPaper(11, 22, 40, 11), kDpi) > 100);
        QCOMPARE(inkIn(page, onPaper(1, 40, 7.5, 100), kDpi), 0);
        QCOMPARE(inkIn(page, onPaper(115, 10, 60, 150), kDpi), 0);
    }

    // The queue's calibration in the user's settings moves everything drawn.
    void theQueuesCalibrationMovesThePage() {
        QVERIFY(storeCalibration(queue, {6, 4, 100, 100}));
        const QImage page = printFixture({});
        QVERIFY(storeCalibration(queue, {}));
        QVERIFY(!page.isNull());
        const QPointF shift(6, 4);
        QVERIFY(inkIn(page, onPaper(9.4, 100, 1.2, 60, shift), kDpi) > dotsOf(60, kDpi) / 4);
        QCOMPARE(inkIn(page, onPaper(9.4, 100, 1.2, 60), kDpi), 0);
        QVERIFY(inkIn(page, onPaper(11, 22, 40, 11, shift), kDpi) > 100);
    }

    // A printer chosen in the set-up that the spooler no longer has: the backup is written and
    // the job ends with the printer's message.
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

    void aQueueThatWentAwayIsAPrinterError() {
        const QString gone = queue + QStringLiteral("-gone");
        const Run added =
            runTool(QStringLiteral("lpadmin"),
                    {QStringLiteral("-p"), gone, QStringLiteral("-E"), QStringLiteral("-v"),
                     QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), kCupsPdfPpd});
        QVERIFY2(added.status == 0, added.out);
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
        const QString rejecting = addQueue(QStringLiteral("rejecting"));
        QVERIFY(!rejecting.isEmpty());
        QCOMPARE(runTool(QStringLiteral("cupsreject"), {rejecting}).status, 0);
        // A name of the job's own, so that no other job's PDF in the folder counts.
        const QString naming = QStringLiteral("rejected%1").arg(QCoreApplication::applicationPid());

        const ProgramRun run = runPrint(rejecting, naming + QStringLiteral(".cab"));

        QCOMPARE(run.status, 1);
        QVERIFY2(QString::fromUtf8(run.err).contains(QStringLiteral("プリンターのエラーです。")),
                 run.err);
        QCOMPARE(jobsOf(rejecting), QStringList());
        QTest::qWait(2000);
        QCOMPARE(pdfsIn(outputFolder, naming), QStringList());
    }

    // A queue that stops accepting while the page is drawn refuses the job as it is sent.
    void aJobRefusedAsItIsSentIsAPrinterError() {
        const QString late = addQueue(QStringLiteral("late"));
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
        QCOMPARE(jobsOf(late), QStringList());
    }

    // A stopped queue still takes the job and holds it; once started again it prints it.
    void aPausedQueueTakesTheJob() {
        const QString paused = addQueue(QStringLiteral("paused"));
        QVERIFY(!paused.isEmpty());
        QCOMPARE(runTool(QStringLiteral("cupsdisable"), {paused}).status, 0);
        const QString naming = QStringLiteral("held%1").arg(QCoreApplication::applicationPid());

        const ProgramRun run = runPrint(paused, naming + QStringLiteral(".cab"));

        QVERIFY2(run.status == 0, run.err);
        QVERIFY(!QString::fromUtf8(run.err).contains(QStringLiteral("プリンターのエラーです。")));
        QCOMPARE(jobsOf(paused).size(), 1);
        QCOMPARE(runTool(QStringLiteral("cupsenable"), {paused}).status, 0);
        QVERIFY(!arrivingPage({}, naming).isNull());
    }
};

QTEST_MAIN(TestCupsPrint)
#include "tst_cups_print.moc"
