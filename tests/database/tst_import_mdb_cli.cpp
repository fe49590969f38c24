#include "database_samples.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace plimo;

// plimo --import-mdb IN.mdb [OUT.sqlite] through the program itself: one line with the number of
// records and status 0, or status 1 with a reason on standard error and no store made or changed.
class TestImportMdbCli : public QObject {
    Q_OBJECT

    struct Run {
        int status = -1;
        QByteArray out;
        QByteArray err;
    };

    QTemporaryDir scratch;
    int folders = 0;

    QString freshFolder() {
        const QString folder = scratch.filePath(QStringLiteral("folder%1").arg(++folders));
        QDir().mkpath(folder);
        return folder;
    }

    static Run run(const QStringList& arguments, const QString& workingDirectory = QString()) {
        QProcess process;
        if (!workingDirectory.isEmpty())
            process.setWorkingDirectory(workingDirectory);
        process.start(QStringLiteral(PLIMO_BINARY), arguments);
        Run result;
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
            return result;
        result.status = process.exitCode();
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

    static void verifyRefused(const Run& result, const QString& named, const QString& reason) {
        QCOMPARE(result.status, 1);
        QCOMPARE(result.out, QByteArray());
        QCOMPARE(result.err.count('\n'), 1);
        const QString line = QString::fromUtf8(result.err);
        QVERIFY2(line.startsWith(QStringLiteral("plimo: ") + named + QStringLiteral(": ")),
                 qPrintable(line));
        QVERIFY2(line.contains(reason), qPrintable(line));
    }

private slots:
    void initTestCase() { QVERIFY(scratch.isValid()); }

    void printsTheNumberOfRecords() {
        const QString folder = freshFolder();
        const QString in = test::copyFixture(folder);
        const QString out = folder + "/labels.sqlite";
        const Run result = run({"--import-mdb", in, out});
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out, QByteArray("3\n"));
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(test::storedFields(out), test::fixtureRows());
    }

    void storeDefaultsToTheWorkingDirectory() {
        const QString folder = freshFolder();
        test::copyFixture(folder, "old.mdb");
        const Run result = run({"--import-mdb", "old.mdb"}, folder);
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out, QByteArray("3\n"));
        QCOMPARE(test::storedFields(folder + "/Plimodb.sqlite"), test::fixtureRows());
    }

    void secondImportAppends() {
        const QString folder = freshFolder();
        const QString in = test::copyFixture(folder);
        const QString out = folder + "/" + kStoreFileName;
        QCOMPARE(run({"--import-mdb", in, out}).out, QByteArray("3\n"));
        const Run again = run({"--import-mdb", in, out});
        QCOMPARE(again.status, 0);
        QCOMPARE(again.out, QByteArray("3\n"));
        QCOMPARE(test::storedFields(out), test::fixtureRows() + test::fixtureRows());
    }

    void refusalCreatesNoStore_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not an Access file") << "text"
                                            << "Access のデータベースファイルではありません";
        QTest::newRow("no such file") << "missing"
                                      << "見つかりません";
        QTest::newRow("crashes the library") << "crash"
                                             << "異常終了しました（ファイルが壊れています）";
    }
    void refusalCreatesNoStore() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString folder = freshFolder();
        QString in = folder + "/in.mdb";
        if (kind == "text")
            QVERIFY(test::writeBytes(in, QByteArray("Title,SideA,SideB\r\n").repeated(300)));
        else if (kind == "short")
            QVERIFY(test::writeBytes(
                in, test::readBytes(test::fixturePath(kAccessFileName)).left(5000)));
        else if (kind == "crash")
            in = test::crashingFixture(folder);
        const QStringList before = test::folderEntries(folder);

        const QString out = folder + "/" + kStoreFileName;
        verifyRefused(run({"--import-mdb", in, out}), in, reason);
        QVERIFY(!QFileInfo::exists(out));
        QCOMPARE(test::folderEntries(folder), before);
    }

    void refusalLeavesAnExistingStoreAsItWas() {
        const QString folder = freshFolder();
        const QString in = test::copyFixture(folder);
        const QString out = folder + "/" + kStoreFileName;
        QCOMPARE(run({"--import-mdb", in, out}).status, 0);
        const QByteArray before = test::readBytes(out);

        const QString damaged = test::crashingFixture(folder);
        verifyRefused(run({"--import-mdb", damaged, out}), damaged, "異常終了");
        QCOMPARE(test::readBytes(out), before);
    }

    void storeThatCannotTakeTheRowsIsLeftAsItWas() {
        const QString folder = freshFolder();
        const QString in = test::copyFixture(folder);
        const QString out = folder + "/notes.sqlite";
        const QByteArray text = QByteArray("my notes\n").repeated(500);
        QVERIFY(test::writeBytes(out, text));
        verifyRefused(run({"--import-mdb", in, out}), out, "データベースのファイルではありません");
        QCOMPARE(test::readBytes(out), text);
        QCOMPARE(test::folderEntries(folder), (QStringList{kAccessFileName, "notes.sqlite"}));
    }

    void usageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no file") << QStringList{"--import-mdb"};
        QTest::newRow("three files") << QStringList{"--import-mdb", "a.mdb", "b.sqlite", "c"};
    }
    void usageErrors() {
        QFETCH(QStringList, arguments);
        const Run result = run(arguments);
        QCOMPARE(result.status, 64);
        QCOMPARE(result.out, QByteArray());
        QVERIFY(result.err.contains("--import-mdb IN.mdb [OUT.sqlite]"));
    }
};

QTEST_GUILESS_MAIN(TestImportMdbCli)
#include "tst_import_mdb_cli.moc"
