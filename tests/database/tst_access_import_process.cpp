// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/access_import_process.h"
#include "database_samples.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <csignal>

using namespace plimo;

// The window's way to take over an Access file: the program itself in a child process, whose
// crash or hang becomes a message instead of the end of the window.
class TestAccessImportProcess : public QObject {
    Q_OBJECT

    test::ScratchFolders scratch;

private slots:
    void initTestCase() { QVERIFY(scratch.isValid()); }

    void takesOverTheRows() {
        const QString folder = scratch.freshFolder();
        const QString in = test::copyFixture(folder);
        const QString out = folder + "/" + kStoreFileName;
        // Runs the program just built and returns once the child's outcome is known, so the store
        // can be examined right after it.
        const AccessImportOutcome outcome = runAccessImport(PLIMO_BINARY, in, out);
        QVERIFY2(outcome.imported, qPrintable(outcome.message));
        QCOMPARE(outcome.count, 3);
        QCOMPARE(outcome.message,
                 QStringLiteral("Plimodb.mdb から 3 件のレコードを取り込みました。"));
        QCOMPARE(test::storedFields(out), test::fixtureRows());
    }

    // The file's name goes into the message as it is, even where it looks like a place for the
    // count.
    void nameWithAPercentSignStaysTheName() {
        const QString folder = scratch.freshFolder();
        // Filling a text such as "%1 ... %2" with one arg() after the other would go wrong here:
        // once the name is in, the next arg() replaces the lowest marker left, the %1 inside the
        // name, and gives "tape%23.mdb".
        const QString in = test::copyFixture(folder, "tape%2%1.mdb");
        const AccessImportOutcome outcome =
            runAccessImport(PLIMO_BINARY, in, folder + "/" + kStoreFileName);
        QVERIFY2(outcome.imported, qPrintable(outcome.message));
        QCOMPARE(outcome.message,
                 QStringLiteral("tape%2%1.mdb から 3 件のレコードを取り込みました。"));
    }

    void namesThatLookLikeOptionsStayNames() {
        const QString folder = scratch.freshFolder();
        test::copyFixture(folder, "-old.mdb");
        const QString previous = QDir::currentPath();
        // Only a relative name can begin with a dash, so the child has to run with the scratch
        // folder as its current one.
        QVERIFY(QDir::setCurrent(folder));
        const AccessImportOutcome outcome =
            runAccessImport(PLIMO_BINARY, "-old.mdb", "-new.sqlite");
        // Restored before the outcome is checked, because a failing check returns at once and
        // would leave the later tests in this folder.
        QVERIFY(QDir::setCurrent(previous));
        QVERIFY2(outcome.imported, qPrintable(outcome.message));
        QCOMPARE(test::storedFields(folder + "/-new.sqlite"), test::fixtureRows());
    }

    void refusalGivesTheChildsReason() {
        const QString folder = scratch.freshFolder();
        const QString in = folder + "/" + kAccessFileName;
        QVERIFY(test::writeBytes(in, QByteArray("not Access\n").repeated(300)));
        const QString out = folder + "/" + kStoreFileName;
        const AccessImportOutcome outcome = runAccessImport(PLIMO_BINARY, in, out);
        QVERIFY(!outcome.imported);
        // The message opens with the bare file name, while the child's reason inside the brackets
        // names the full path.
        QCOMPARE(outcome.message, QStringLiteral("Plimodb.mdb を取り込めませんでした（%1: Access の"
                                                 "データベースファイルではありません）")
                                      .arg(in));
        QVERIFY(!QFileInfo::exists(out));
    }

    void fileThatCrashesTheLibraryOnlyGivesAMessage() {
        const QString folder = scratch.freshFolder();
        const QString in = test::crashingFixture(folder, kAccessFileName);
        const QString out = folder + "/" + kStoreFileName;
        const AccessImportOutcome outcome = runAccessImport(PLIMO_BINARY, in, out);
        QVERIFY(!outcome.imported);
        QVERIFY2(outcome.message.contains("異常終了"), qPrintable(outcome.message));
        QVERIFY(!QFileInfo::exists(out));
    }

    // The shell sends the signal to itself, $$ being its own process id. This tests how a crash is
    // reported without depending on a damaged file, so in.mdb need not exist.
    void childThatCrashes() {
        const AccessImportOutcome outcome =
            runAccessImport(scratch.fakeProgram("kill -SEGV $$"), "in.mdb", "out.sqlite");
        QVERIFY(!outcome.imported);
        QCOMPARE(outcome.message, QStringLiteral("in.mdb を取り込めませんでした（読み込みの途中で異"
                                                 "常終了しました。ファイルが壊れています）"));
    }

    void childThatHangsIsKilled() {
        const QString pidFile = scratch.freshFolder() + "/pid";
        // exec puts sleep in the shell's place under the same process id. Without it the id in the
        // file would be the shell's, and sleep could live on after the shell was killed.
        const QString program =
            scratch.fakeProgram("echo $$ > '" + pidFile.toUtf8() + "'\nexec sleep 60");
        // The limit is 500 ms, which the message gives as 0.5 seconds; the child would sleep for
        // 60 seconds, so only the limit can end it.
        const AccessImportOutcome outcome = runAccessImport(program, "in.mdb", "out.sqlite", 500);
        QVERIFY(!outcome.imported);
        QCOMPARE(outcome.message,
                 QStringLiteral("in.mdb を取り込めませんでした（0.5 秒たっても終わらないため中止し"
                                "ました）"));
        const pid_t pid = test::readBytes(pidFile).trimmed().toInt();
        // An unreadable file gives 0, and kill() with 0 addresses the test's own process group, so
        // the check below would say nothing about the child.
        QVERIFY(pid > 0);
        // Signal 0 sends nothing and only asks whether the process exists. A killed child that
        // nobody has waited for still exists, so this also shows that it was reaped.
        QVERIFY(::kill(pid, 0) != 0); // gone, not left running
    }

    void answersThatAreNoCount_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("message");
        // The script ends with status 0, so the exit status alone does not make an import: the
        // output must be a number too.
        QTest::newRow("no number")
            << QByteArray("echo lots")
            << "in.mdb を取り込めませんでした（取り込み処理の答えが読めません）";
        QTest::newRow("silent failure")
            << QByteArray("exit 1") << "in.mdb を取り込めませんでした（理由は分かりません）";
        // Of the two lines only the program's own counts, and it appears without its "plimo: "
        // prefix.
        QTest::newRow("several lines")
            << QByteArray("echo 'noise' >&2; echo 'plimo: why' >&2; exit 1")
            << "in.mdb を取り込めませんでした（why）";
    }
    void answersThatAreNoCount() {
        QFETCH(QByteArray, script);
        QFETCH(QString, message);
        const AccessImportOutcome outcome =
            runAccessImport(scratch.fakeProgram(script), "in.mdb", "out.sqlite");
        QVERIFY(!outcome.imported);
        QCOMPARE(outcome.message, message);
    }

    void programThatCannotStart() {
        const AccessImportOutcome outcome =
            runAccessImport(scratch.filePath("no-such-program"), "in.mdb", "out.sqlite");
        QVERIFY(!outcome.imported);
        // Only this part is compared, as the rest of the message may depend on the path.
        QVERIFY2(outcome.message.contains("を起動できません"), qPrintable(outcome.message));
    }

    // The import waits in an event loop: the window goes on drawing while the child runs.
    void eventLoopGoesOnWhileTheChildRuns() {
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
        // At 50 ms a tick, the child's 0.6 seconds leave room for about 12 ticks. The check asks
        // for 5, so a slow machine does not fail it.
        tick.start(50);
        const AccessImportOutcome outcome =
            runAccessImport(scratch.fakeProgram("sleep 0.6; echo 2"), "in.mdb", "out.sqlite");
        QVERIFY2(outcome.imported, qPrintable(outcome.message));
        // The count is what the child printed; the script writes no store at all.
        QCOMPARE(outcome.count, 2);
        QVERIFY2(ticks >= 5, "the event loop stood still while the child ran");
    }

    // A job that ends before its child, as when the program ends mid-import, leaves no child.
    void jobEndedEarlyKillsItsChild() {
        const QString pidFile = scratch.freshFolder() + "/pid";
        // Declared outside the block, since it is needed after the job has been destroyed.
        pid_t pid = 0;
        {
            AccessImportJob job(
                scratch.fakeProgram("echo $$ > '" + pidFile.toUtf8() + "'\nexec sleep 60"),
                "in.mdb", "out.sqlite");
            job.start();
            // start() does not wait for the script, so this runs the event loop until the id is
            // there. The shell creates the file before echo fills it, hence the wait for contents
            // and not for the file.
            QTRY_VERIFY(!test::readBytes(pidFile).trimmed().isEmpty());
            pid = test::readBytes(pidFile).trimmed().toInt();
            QVERIFY(pid > 0);
            // Shows that the child is still running, so its end can only come from the job's
            // destructor.
            QVERIFY(!job.isFinished());
        }
        // The destructor must have killed the child and waited for it by now; there is no retry
        // here.
        QVERIFY(::kill(pid, 0) != 0);
    }

    void importOnlyWhenThereIsNoStoreYet_data() {
        QTest::addColumn<bool>("store");
        QTest::addColumn<bool>("access");
        QTest::addColumn<bool>("wanted");
        QTest::newRow("only the Access file") << false << true << true;
        QTest::newRow("both") << true << true << false;
        QTest::newRow("only the store") << true << false << false;
        QTest::newRow("neither") << false << false << false;
    }
    void importOnlyWhenThereIsNoStoreYet() {
        QFETCH(bool, store);
        QFETCH(bool, access);
        QFETCH(bool, wanted);
        const QString folder = scratch.freshFolder();
        // An empty file is enough: a store that exists rules out the import, whatever is in it.
        if (store)
            QVERIFY(test::writeBytes(folder + "/" + kStoreFileName, {}));
        if (access)
            test::copyFixture(folder);
        QCOMPARE(accessImportWanted(folder + "/" + kStoreFileName, folder + "/" + kAccessFileName),
                 wanted);
    }
};

// The QCoreApplication made here is what lets the imports wait in an event loop without a display.
QTEST_GUILESS_MAIN(TestAccessImportProcess)
#include "tst_access_import_process.moc"
