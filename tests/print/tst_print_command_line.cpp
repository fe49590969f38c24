// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/backup.h"
#include "document/label_file.h"
#include "platform/message_sink.h"
#include "print_test_support.h"
#include "program_run.h"
#include "recording_message_sink.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace plimo;
using namespace plimo::test;

namespace {

// Passed wherever a test names a printer for a label, so that a run that gets as far as the
// printer ends in an error there instead of putting out paper.
const QString kNoSuchPrinter = QStringLiteral("plimo-no-such-printer");

// Empty parts are skipped, so the newline that ends the last line adds no entry: "a\nb\n" gives
// two lines, not three.
QStringList linesOf(const QByteArray& text) {
    return QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// Runs the program with print arguments and judges each run from outside, by its exit status, its
// error output and whether backup.cab appeared in its working directory. The labels are written
// once, before the first test, and every run gets the same environment. Most runs also share one
// working directory, so the backup has to be removed between tests for its presence to say
// anything about the latest run.
class TestPrintCommandLine : public QObject {
    Q_OBJECT

    QTemporaryDir scratch;
    QString label;
    QString unknownKindLabel;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

    // Kept apart from the labels, which lie directly in scratch. The backup is looked for here
    // because the program writes it into its working directory.
    QString runDir() const { return scratch.filePath(QStringLiteral("run")); }
    QString backupPath() const { return runDir() + QLatin1Char('/') + kBackupFileName; }

private slots:
    void initTestCase() {
        QVERIFY(scratch.isValid());
        QVERIFY(QDir().mkpath(runDir()));
        // No calibration of the developer's own settings applies to these runs.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           scratch.filePath(QStringLiteral("config")));
        label = scratch.filePath(QStringLiteral("card.cab"));
        QVERIFY(writeLabelFileAt(sampleState().document, label).saved);
        // Saving accepts a kind that printing refuses, so the odd kind reaches the program through
        // an ordinary label file.
        unknownKindLabel = scratch.filePath(QStringLiteral("odd kind.cab"));
        QVERIFY(
            writeLabelFileAt(sampleState(QStringLiteral("ｽﾘﾑ3")).document, unknownKindLabel).saved);
    }
    // Runs after each test and each data row. A backup left by an earlier run would fail the
    // checks that none was written.
    void cleanup() { QFile::remove(backupPath()); }

    void anUnknownPrinterIsAPrinterError() {
        const ProgramRun run = runProgram(
            {QStringLiteral("--print"), QStringLiteral("--printer"), kNoSuchPrinter, label},
            environment, runDir());
        QCOMPARE(run.status, 1);
        const QStringList lines = linesOf(run.err);
        // The message box's words, with the prefix every line of the command line has instead of
        // the box's title.
        QCOMPARE(lines, QStringList{QStringLiteral("plimo: プリンターのエラーです。")});
        // The backup comes first, as in the window.
        LabelDocument backup;
        RecordingMessageSink messages;
        QVERIFY(readLabelFileAt(backup, backupPath(), messages).loaded());
        // The label is read back from its file instead of taken from sampleState(), so both sides
        // of the comparison have been through the file format.
        LabelDocument printed;
        QVERIFY(readLabelFileAt(printed, label, messages).loaded());
        QCOMPARE(backup, printed);
    }

    void anUnknownKindSendsNothing() {
        const ProgramRun run = runProgram({QStringLiteral("--print"), QStringLiteral("--printer"),
                                           kNoSuchPrinter, unknownKindLabel},
                                          environment, runDir());
        QCOMPARE(run.status, 1);
        verifyComplaint(
            run, unknownKindLabel,
            QStringLiteral("ケースの種類「ｽﾘﾑ3」は 標準・ｽﾘﾑ1・ｽﾘﾑ2 のどれでもないので、"
                           "カードを描けません"));
        // The kind is refused only after the backup has been written.
        QVERIFY(QFile::exists(backupPath()));
    }

    // Loading comes before both the backup and the printer, so a missing file must leave no trace
    // of either.
    void aLabelThatCannotBeLoadedIsNotPrinted() {
        const QString missing = scratch.filePath(QStringLiteral("missing.cab"));
        const ProgramRun run =
            runProgram({QStringLiteral("--print"), missing}, environment, runDir());
        QCOMPARE(run.status, 1);
        QVERIFY(!run.err.contains("プリンター"));
        QVERIFY(!QFile::exists(backupPath()));
    }

    void usageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no file") << QStringList{QStringLiteral("--print")};
        QTest::newRow("two files")
            << QStringList{QStringLiteral("--print"), QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("printer without --print")
            << QStringList{QStringLiteral("--printer"), QStringLiteral("x"), QStringLiteral("a")};
        QTest::newRow("printer without name")
            << QStringList{QStringLiteral("--print"), QStringLiteral("--printer")};
    }
    // Wrong arguments end with 64, distinct from the 1 of a job that fails, and before any backup
    // is written.
    void usageErrors() {
        QFETCH(QStringList, arguments);
        const ProgramRun run = runProgram(arguments, environment, runDir());
        QCOMPARE(run.status, 64);
        QVERIFY(!QFile::exists(backupPath()));
    }

    // A working directory where backup.cab cannot be written: one line says so, and the job
    // goes on to the printer.
    void aBackupFailureIsOneLine() {
        PLIMO_REQUIRE_MOUNT();
        const QString readOnly = scratch.filePath(QStringLiteral("readonly"));
        QVERIFY(QDir().mkpath(readOnly));
        // The directory must exist before it can be mounted over. A read-only mount stops root as
        // well, which permission bits would not.
        ScratchMount mount(readOnly, "size=64k,ro");
        QVERIFY(mount.mounted());
        const ProgramRun run = runProgram(
            {QStringLiteral("--print"), QStringLiteral("--printer"), kNoSuchPrinter, label},
            environment, readOnly);
        QCOMPARE(run.status, 1);
        const QStringList lines = linesOf(run.err);
        // QCOMPARE leaves the test when it fails, so the indexing below stays in range.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(QStringLiteral(
                     "plimo: バックアップファイル backup.cab を書き込めませんでした。")),
                 run.err);
        QCOMPARE(lines[1], QStringLiteral("plimo: プリンターのエラーです。"));
    }
};

// The test itself opens no windows, so it runs without a display.
QTEST_GUILESS_MAIN(TestPrintCommandLine)
#include "tst_print_command_line.moc"
