// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_run.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using plimo::test::ProgramRun;

// A window-less command run where the session has no runtime folder (cron, ssh, a container):
// standard error carries the program's own messages and nothing of Qt's.
class TestWindowLessStderr : public QObject {
    Q_OBJECT

    QTemporaryDir scratch;

    // The environment of a run without XDG_RUNTIME_DIR, whose temporary files land in a folder
    // of its own so that what the run leaves behind can be seen.
    QProcessEnvironment withoutRuntimeDirectory(const QString& temporary) const {
        QProcessEnvironment environment = plimo::test::environmentWithToday("03-14-1999");
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QStringLiteral("TMPDIR"), temporary);
        return environment;
    }

private slots:
    void initTestCase() { QVERIFY(scratch.isValid()); }

    void printsNothingOfQt_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("lines"); // lines the program itself prints on standard error
        const QString out = scratch.filePath(QStringLiteral("out"));
        QTest::newRow("dump") << QStringList{"--dump"} << 0 << 0;
        QTest::newRow("export pdf") << QStringList{"--export", out + ".pdf"} << 0 << 0;
        QTest::newRow("export png")
            << QStringList{"--export", out + ".png", "--dpi", "72"} << 0 << 0;
        QTest::newRow("screenshot") << QStringList{"--screenshot", out + "-window.png"} << 0 << 0;
        QTest::newRow("export csv") << QStringList{"--export-csv", out + ".csv"} << 0 << 0;
        QTest::newRow("version") << QStringList{"--version"} << 0 << 0;
        QTest::newRow("missing label")
            << QStringList{"--export", out + "-missing.pdf", scratch.filePath("missing.cab")} << 1
            << 1;
    }

    void printsNothingOfQt() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(int, lines);
        QTemporaryDir temporary(scratch.filePath(QStringLiteral("tmp-XXXXXX")));
        QVERIFY(temporary.isValid());

        const ProgramRun run = plimo::test::runProgram(
            arguments, withoutRuntimeDirectory(temporary.path()), temporary.path());
        QCOMPARE(run.status, status);
        QVERIFY2(!run.err.contains("QStandardPaths") && !run.err.contains("XDG_RUNTIME_DIR"),
                 run.err.constData());
        QCOMPARE(run.err.count('\n'), lines);
        if (lines > 0)
            QVERIFY2(run.err.startsWith("plimo: "), run.err.constData());
        // The private runtime folder is gone with the run.
        const QStringList left =
            QDir(temporary.path())
                .entryList({QStringLiteral("plimo-runtime-*")}, QDir::AllEntries | QDir::Hidden);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
    }
};

QTEST_GUILESS_MAIN(TestWindowLessStderr)
#include "tst_window_less_stderr.moc"
