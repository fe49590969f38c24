// SPDX-License-Identifier: GPL-3.0-or-later
#include "database_samples.h"
#include "program_run.h"
#include "run_as.h"

#include <QFileInfo>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace plimo;

// plimo --import-mdb IN.mdb [OUT.sqlite] through the program itself: one line with the number of
// records and status 0, or status 1 with a reason on standard error and no store made or changed.
class TestImportMdbCli : public QObject {
    Q_OBJECT

    test::ScratchFolders scratch;

    // Takes the name the complaint must carry apart from the reason, since some refusals are about
    // the input and others about the store. A failed QCOMPARE returns from this function alone by
    // default, so the caller goes on to its own checks of the files even after a mismatch here.
    static void verifyRefused(const test::ProgramRun& result, const QString& named,
                              const QString& reason) {
        QCOMPARE(result.status, 1);
        QCOMPARE(result.out, QByteArray());
        test::verifyComplaint(result, named, reason);
    }

private slots:
    // A failure in initTestCase makes Qt Test skip the test functions, so none of them runs
    // without a folder to work in.
    void initTestCase() { QVERIFY(scratch.isValid()); }

    void printsTheNumberOfRecords() {
        const QString folder = scratch.freshFolder();
        // Without a second argument the copy gets the name kAccessFileName, which later tests
        // expect to see in the folder's listing.
        const QString in = test::copyFixture(folder);
        const QString out = folder + "/labels.sqlite";
        const test::ProgramRun result = test::runProgram({"--import-mdb", in, out});
        QCOMPARE(result.status, 0);
        // The whole output is compared, so a second line, a label or a missing newline would fail
        // as much as a wrong number.
        QCOMPARE(result.out, QByteArray("3\n"));
        QCOMPARE(result.err, QByteArray());
        // The number printed is not proof of what was written, so the rows are read back from the
        // file and compared in their order.
        QCOMPARE(test::storedFields(out), test::fixtureRows());
    }

    void storeDefaultsToTheWorkingDirectory() {
        const QString folder = scratch.freshFolder();
        test::copyFixture(folder, "old.mdb");
        // The third argument is the folder the program runs in. The input is given as a bare name
        // too, so it is found only if that folder really is the child's working directory.
        const test::ProgramRun result = test::runProgram(
            {"--import-mdb", "old.mdb"}, QProcessEnvironment::systemEnvironment(), folder);
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out, QByteArray("3\n"));
        // The file name is spelled out here instead of taken from kStoreFileName, so that a change
        // of the constant shows up as a failure.
        QCOMPARE(test::storedFields(folder + "/Plimodb.sqlite"), test::fixtureRows());
    }

    void secondImportAppends() {
        const QString folder = scratch.freshFolder();
        const QString in = test::copyFixture(folder);
        const QString out = folder + "/" + kStoreFileName;
        QCOMPARE(test::runProgram({"--import-mdb", in, out}).out, QByteArray("3\n"));
        const test::ProgramRun again = test::runProgram({"--import-mdb", in, out});
        QCOMPARE(again.status, 0);
        // The number is that of the records this run took in, still 3, not the 6 the store holds
        // afterwards.
        QCOMPARE(again.out, QByteArray("3\n"));
        // Nothing is merged or replaced: the same three rows follow themselves, in the order 1, 2,
        // 3, 1, 2, 3.
        QCOMPARE(test::storedFields(out), test::fixtureRows() + test::fixtureRows());
    }

    // An Access file larger than the memory the import may use: the import says that memory ran
    // out, not that the file is damaged, and makes no store. The limit is a real one: the address
    // space of the child, or, under AddressSanitizer, which needs far more address space than
    // that, its allocator's largest allocation.
    void memoryThatRunsOutIsSaidAsSuch() {
        const QString folder = scratch.freshFolder();
        const QString in = test::copyFixture(folder, "huge.mdb");
        // 3 GiB against a limit of 1 GiB, so the file cannot be held in memory whole. The cast
        // comes before the shift because 3 << 30 does not fit in a 32-bit int.
        constexpr qint64 kFileSize = qint64(3) << 30;
        constexpr rlim_t kLimit = rlim_t(1) << 30;
        // Growing the file keeps its beginning, so it still starts as the fixture does and is not
        // turned away for being some other kind of file.
        QVERIFY(QFile::resize(in, kFileSize)); // sparse: no disk is filled
        const QString out = folder + "/" + kStoreFileName;

        // The process is driven by hand here because the limit has to be set in the child, between
        // its creation and the start of the program.
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The variable is taken as the sign of a run under AddressSanitizer. The new options are
        // appended to those already set, so the run keeps its own. allocator_may_return_null makes
        // a refused allocation come back as null, where the sanitizer would otherwise end the
        // program, and 1024 MB is the same 1 GiB as kLimit.
        if (environment.contains("ASAN_OPTIONS")) {
            environment.insert("ASAN_OPTIONS",
                               environment.value("ASAN_OPTIONS") +
                                   ":allocator_may_return_null=1:max_allocation_size_mb=1024");
        } else {
            // This runs in the child before the program is loaded. Resource limits survive that
            // step, so the program starts under the limit while the test process keeps its own.
            // The lambda needs no capture, as kLimit is a compile-time constant.
            process.setChildProcessModifier([] {
                // Both the soft and the hard limit are set, so the program could not raise the
                // soft one again.
                const rlimit limit{kLimit, kLimit};
                ::setrlimit(RLIMIT_AS, &limit);
            });
        }
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(PLIMO_BINARY), {"--import-mdb", in, out});
        // False here means that the program did not start or was still running after 30 seconds.
        // Either way the exit status below would say nothing.
        QVERIFY(process.waitForFinished(30000));
        // The exit code means something only after a normal exit, so a crash for want of memory
        // has to be ruled out first.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
        // The whole text is compared, not a part of it, so no second message about a damaged file
        // can stand beside the one about memory.
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
                 QStringLiteral("plimo: %1: メモリが足りません\n").arg(in));
        // The listing also catches a temporary file left behind, not just a store under its final
        // name.
        QCOMPARE(test::folderEntries(folder), QStringList{"huge.mdb"});
    }

    void refusalCreatesNoStore_data() {
        // The kind is passed on to unreadableAccessFile, which makes the input, so these words
        // must be ones it knows.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not an Access file") << "text"
                                            << "Access のデータベースファイルではありません";
        QTest::newRow("no such file") << "missing"
                                      << "見つかりません";
        // Here the library goes down while reading, and yet the program must end by itself with
        // status 1 and a reason, as in the other rows.
        QTest::newRow("crashes the library") << "crash"
                                             << "異常終了しました（ファイルが壊れています）";
    }
    void refusalCreatesNoStore() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString folder = scratch.freshFolder();
        const QString in = test::unreadableAccessFile(folder, "in.mdb", kind);
        // An empty path means that the input could not be prepared. Without this check the program
        // would be run on an empty name and might refuse for the wrong reason.
        QVERIFY(!in.isEmpty());
        // Listed after the input is in place, so that whatever differs later comes from the
        // program.
        const QStringList before = test::folderEntries(folder);

        const QString out = folder + "/" + kStoreFileName;
        verifyRefused(test::runProgram({"--import-mdb", in, out}), in, reason);
        QVERIFY(!QFileInfo::exists(out));
        QCOMPARE(test::folderEntries(folder), before);
    }

    void refusalLeavesAnExistingStoreAsItWas() {
        const QString folder = scratch.freshFolder();
        const QString in = test::copyFixture(folder);
        const QString out = folder + "/" + kStoreFileName;
        QCOMPARE(test::runProgram({"--import-mdb", in, out}).status, 0);
        // Bytes are kept instead of rows, so that a change which leaves the rows alone, such as
        // one in the file's header, is noticed too.
        const QByteArray before = test::readBytes(out);

        const QString damaged = test::crashingFixture(folder);
        // The complaint has to name the damaged input, since the store given beside it is in
        // order.
        verifyRefused(test::runProgram({"--import-mdb", damaged, out}), damaged, "異常終了");
        QCOMPARE(test::readBytes(out), before);
    }

    void storeThatCannotTakeTheRowsIsLeftAsItWas() {
        const QString folder = scratch.freshFolder();
        const QString in = test::copyFixture(folder);
        const QString out = folder + "/notes.sqlite";
        // 500 times 9 bytes make 4500 bytes of plain text. The file must not be empty, for SQLite
        // takes a file of no bytes as a new database and would write into it.
        const QByteArray text = QByteArray("my notes\n").repeated(500);
        QVERIFY(test::writeBytes(out, text));
        // The input is good this time, so the complaint has to name the store.
        verifyRefused(test::runProgram({"--import-mdb", in, out}), out,
                      "データベースのファイルではありません");
        QCOMPARE(test::readBytes(out), text);
        QCOMPARE(test::folderEntries(folder), (QStringList{kAccessFileName, "notes.sqlite"}));
    }

    void plantedLinks_data() {
        QTest::addColumn<QString>("planted"); // what another user planted in the shared folder
        QTest::addColumn<QString>("owner");   // who made the link
        QTest::addColumn<bool>("followed");
        QTest::newRow("another user's link to a store") << "store"
                                                        << "nobody" << false;
        QTest::newRow("another user's link to no file yet") << "dangling"
                                                            << "nobody" << false;
        // In this row OUT is a real store and the link stands only where SQLite would put its
        // rollback journal.
        QTest::newRow("another user's link as the store's journal") << "journal"
                                                                    << "nobody" << false;
        // The owner is root because the program runs as root where these rows can run at all. The
        // link is then the user's own and is followed.
        QTest::newRow("the user's own link to a store") << "store"
                                                        << "root" << true;
    }
    // OUT in a sticky folder that everybody may write, such as /tmp, where another user made
    // OUT, or the journal SQLite writes beside it, a link to the user's own store: nothing is
    // written through it, as the kernel's fs.protected_symlinks would have it.
    void plantedLinks() {
        PLIMO_REQUIRE_OTHER_USERS();
        QFETCH(QString, planted);
        QFETCH(QString, owner);
        QFETCH(bool, followed);
        // The other user has to pass through the scratch folder to reach the shared one inside it,
        // and a folder made for temporary files is commonly closed to others.
        QCOMPARE(::chmod(QFile::encodeName(scratch.path()).constData(), 0755), 0);
        const QString in = test::copyFixture(scratch.freshFolder());
        const QString home = scratch.freshFolder();
        const QString victim = home + "/precious.sqlite";
        // For a dangling link the target is never made, so that the test can tell whether the
        // program would create it through the link.
        if (planted != QLatin1String("dangling"))
            QCOMPARE(test::runProgram({"--import-mdb", in, victim}).status, 0);
        const QByteArray before = test::readBytes(victim);
        const QString shared = scratch.freshFolder();
        // Set with chmod because the mode given when a folder is made is cut down by the umask.
        // The leading 1 is the sticky bit.
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        const QString out = shared + "/" + kStoreFileName;
        // The store has to exist before its journal matters: the next run then adds to it, which
        // is when SQLite would open the journal. The link comes second, or this first import would
        // already meet it.
        if (planted == QLatin1String("journal")) {
            QCOMPARE(test::runProgram({"--import-mdb", in, out}).status, 0);
            QVERIFY(test::runAsUser(owner, {"ln", "-s", victim, out + "-journal"}));
        } else {
            QVERIFY(test::runAsUser(owner, {"ln", "-s", victim, out}));
        }
        // Taken once the link is in place, so the link itself counts among the entries that must
        // remain.
        const QStringList entries = test::folderEntries(shared);
        // Reading follows a link, so in the "store" row these are the victim's bytes, while in the
        // journal row they are those of the real store.
        const QByteArray outBefore = test::readBytes(out);

        const test::ProgramRun result = test::runProgram({"--import-mdb", in, out});
        if (followed) {
            QCOMPARE(result.status, 0);
            // One set of rows comes from the preparation above and the second went through the
            // link, which shows that the target was really written.
            QCOMPARE(test::storedFields(victim), test::fixtureRows() + test::fixtureRows());
            return;
        }
        verifyRefused(result, out, "他のユーザーのシンボリックリンク");
        QCOMPARE(test::readBytes(victim), before);
        // A missing file and an empty one may read alike, so whether the target exists is checked
        // apart from its bytes.
        QCOMPARE(QFileInfo::exists(victim), planted != QLatin1String("dangling"));
        QCOMPARE(test::readBytes(out), outBefore);
        QCOMPARE(test::folderEntries(shared), entries);
        // Nothing may appear beside the target either: for the dangling link the home folder stays
        // empty.
        QCOMPARE(test::folderEntries(home), planted == QLatin1String("dangling")
                                                ? QStringList()
                                                : QStringList{"precious.sqlite"});
    }

    void longestNames_data() {
        QTest::addColumn<QString>("name");
        // 248 letters and the 7 bytes of ".sqlite" make 255.
        QTest::newRow("255 ASCII bytes") << QString(248, QLatin1Char('x')) + ".sqlite";
        // U+3042 takes three bytes in UTF-8, so 82 of them are 246, and the 9 bytes of "xx.sqlite"
        // bring the name to 255. In characters it is far shorter, so a length counted in
        // characters would come out wrong.
        QTest::newRow("255 bytes of Japanese") << QString(82, QChar(0x3042)) + "xx.sqlite";
    }
    // A store is made beside a temporary of a short name, so that OUT can have the longest name
    // the folder holds; a store of that name cannot take more rows, since SQLite's journal beside
    // it would need a longer one, and that is said.
    void longestNames() {
        QFETCH(QString, name);
        // The arithmetic of the rows holds only where file names are encoded as UTF-8. Under
        // another encoding this fails here, before any import is judged by it.
        QCOMPARE(QFile::encodeName(name).size(), 255);
        const QString folder = scratch.freshFolder();
        const QString in = test::copyFixture(folder);
        const QString out = folder + "/" + name;
        const test::ProgramRun made = test::runProgram({"--import-mdb", in, out});
        // The error text is compared before the status, so that a failed run shows its reason in
        // the test's report.
        QCOMPARE(made.err, QByteArray());
        QCOMPARE(made.status, 0);
        QCOMPARE(made.out, QByteArray("3\n"));
        QCOMPARE(test::storedFields(out), test::fixtureRows());
        QCOMPARE(test::folderEntries(folder), (QStringList{kAccessFileName, name}));

        const QByteArray before = test::readBytes(out);
        // The journal's name adds the 8 bytes of "-journal", which makes 263 where the folder
        // allows 255. The first import got round that by working under a short name.
        verifyRefused(test::runProgram({"--import-mdb", in, out}), out, "名前が長すぎて");
        QCOMPARE(test::readBytes(out), before);
        QCOMPARE(test::folderEntries(folder), (QStringList{kAccessFileName, name}));
    }

    void usageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no file") << QStringList{"--import-mdb"};
        // The third name is one more than the input and the store that the option takes.
        QTest::newRow("three files") << QStringList{"--import-mdb", "a.mdb", "b.sqlite", "c"};
    }
    void usageErrors() {
        QFETCH(QStringList, arguments);
        const test::ProgramRun result = test::runProgram(arguments);
        // 64 keeps a wrong call apart from status 1, with which an import that was tried and
        // refused ends.
        QCOMPARE(result.status, 64);
        QCOMPARE(result.out, QByteArray());
        // Only the line on how to call the option is looked for, so the text around it may change
        // freely.
        QVERIFY(result.err.contains("--import-mdb IN.mdb [OUT.sqlite]"));
    }
};

// The main function made here sets up a QCoreApplication without a display. The .moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestImportMdbCli)
#include "tst_import_mdb_cli.moc"
