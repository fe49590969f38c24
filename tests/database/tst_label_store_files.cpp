// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/label_store.h"
#include "database_samples.h"
#include "run_as.h"

#include <QDir>
#include <QTest>

#include <sys/stat.h>

using namespace plimo;

// Where the store cannot be made or written: a clear reason, the file left as it was, no crash.
class TestLabelStoreFiles : public QObject {
    Q_OBJECT

    test::ScratchFolders scratch;

private slots:
    void initTestCase() { QVERIFY(scratch.isValid()); }

    void readOnlyFolderGetsAReasonAndNoFile() {
        PLIMO_REQUIRE_MOUNT();
        const QString folder = scratch.freshFolder();
        // The mount is declared before the store, and locals are destroyed in reverse order, so
        // the store lets go of its files before the mount goes out of scope.
        test::ScratchMount mount(folder, "size=1m,ro");
        QVERIFY(mount.mounted());

        LabelStore store;
        const StoreOpening opening = store.open(folder + "/" + kStoreFileName);
        QCOMPARE(opening.access, StoreAccess::Closed);
        // The message gives the name of the file without its folder, followed by the reason in
        // brackets.
        QCOMPARE(opening.message,
                 QStringLiteral(
                     "Plimodb.sqlite を作成できません（読み取り専用のファイルシステムです）"));
        QCOMPARE(test::folderEntries(folder), QStringList());
        // The window opens empty: everything answers, nothing crashes.
        QVERIFY(!store.count().ok());
        QVERIFY(!store.first().ok());
        QVERIFY(!store.add("t", "a", "b").ok());
    }

    void fullDiskLeavesNoEmptyStore() {
        PLIMO_REQUIRE_MOUNT();
        const QString folder = scratch.freshFolder();
        // 64k is room for 16 blocks of 4096 bytes, so the disk fills after a few rounds of the
        // loop.
        test::ScratchMount mount(folder, "size=64k");
        QVERIFY(mount.mounted());
        QFile filler(folder + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // QFile buffers what it is given, so a write may seem to succeed on a full disk. The flush
        // is what sends it on, and its failure ends the loop.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();

        LabelStore store;
        // The file may well be created, as that needs no room for data. It is the first write that
        // fails, and the name must then be taken away again.
        const StoreOpening opening = store.open(folder + "/" + kStoreFileName);
        QCOMPARE(opening.access, StoreAccess::Closed);
        QCOMPARE(opening.message,
                 QStringLiteral("Plimodb.sqlite を作成できません（ディスクに空きがありません）"));
        // An empty store left behind would keep the next start from taking over an Access file.
        QCOMPARE(test::folderEntries(folder), QStringList{"filler"});
    }

    // A store on a disk that filled up since: the shared-memory file WAL needs cannot be made, so
    // the store opens read-only in a mode that needs none, and says so.
    void storeOnAFullDiskOpensReadOnly() {
        PLIMO_REQUIRE_MOUNT();
        const QString folder = scratch.freshFolder();
        // Large enough for a store with its WAL files while the two records are added, and small
        // enough to fill quickly.
        test::ScratchMount mount(folder, "size=256k");
        QVERIFY(mount.mounted());
        const QString path = folder + "/" + kStoreFileName;
        {
            // The block closes the writer. The last connection to leave moves the log into the
            // store and deletes the files beside it, which is why a single entry is expected next.
            LabelStore writer;
            QCOMPARE(writer.open(path).access, StoreAccess::ReadWrite);
            QVERIFY(writer.add("夏のドライブ", "A", "B").ok());
            QVERIFY(writer.add("Plain", "C", "D").ok());
        }
        QCOMPARE(test::folderEntries(folder), QStringList{kStoreFileName});
        QFile filler(folder + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        // Taken once the disk is full, with both records already in the store file itself.
        const QByteArray before = test::readBytes(path);

        LabelStore store;
        const StoreOpening opening = store.open(path);
        QCOMPARE(opening.message,
                 QStringLiteral("Plimodb.sqlite に書き込めないため、読み取り専用で開"
                                "きました（ディスクに空きがありません）"));
        QCOMPARE(opening.access, StoreAccess::ReadOnly);
        // Reading has to work in full: counting, searching with folded text and walking to the
        // last record.
        QCOMPARE(store.count().value, 2);
        QCOMPARE(store.findFirst("ドライブ").value->sideA, QStringLiteral("A"));
        QCOMPARE(store.last().value->title, QStringLiteral("Plain"));
        store.close();
        QCOMPARE(test::readBytes(path), before);
        // The attempt to write may leave the files WAL keeps beside the store, the log empty;
        // SQLite makes them anew when the disk has room again.
        for (const QString& entry : test::folderEntries(folder)) {
            // The store, the filler and the shared-memory file are accepted here. The latter holds
            // only an index of the log and no records, so its size does not matter.
            if (entry == kStoreFileName || entry == "filler" || entry == kStoreFileName + "-shm")
                continue;
            QCOMPARE(entry, kStoreFileName + "-wal");
            // An empty log means that no record waits there, outside the store file.
            QCOMPARE(QFileInfo(folder + "/" + entry).size(), 0);
        }
        // With room again, the store is as it was, and writable.
        QVERIFY(QFile::remove(folder + "/filler"));
        // The same object is opened again after close(), so nothing from the read-only opening may
        // stick to it.
        QCOMPARE(store.open(path).access, StoreAccess::ReadWrite);
        QVERIFY(store.add("Third", "E", "F").ok());
        QCOMPARE(store.count().value, 3);
    }

    void networkFolderUsesTheRollbackJournal_data() {
        // Held in 64 bits, so that both the unsigned and the sign-extended form of a 32-bit type
        // fit.
        QTest::addColumn<qlonglong>("type"); // as statfs would answer
        QTest::addColumn<bool>("existing");  // a store made in WAL mode before
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("named"); // in the notice; empty: no notice

        QTest::newRow("NFS") << qlonglong(0x6969) << false << "delete"
                             << "NFS";
        // The file itself remembers WAL, so it is not enough to leave the mode alone: opening has
        // to switch the store back.
        QTest::newRow("NFS, store made in WAL mode") << qlonglong(0x6969) << true << "delete"
                                                     << "NFS";
        QTest::newRow("CIFS") << qlonglong(0xFF534D42) << false << "delete"
                              << "SMB/CIFS";
        // As a signed 32-bit number 0xFF534D42 is -11317950, and widening keeps the sign. The same
        // file system can so be reported as two different numbers, and both must be recognised.
        QTest::newRow("CIFS, as a signed word")
            << qlonglong(qint32(0xFF534D42)) << false << "delete"
            << "SMB/CIFS";
        QTest::newRow("SMB2") << qlonglong(0xFE534D42) << true << "delete"
                              << "SMB/CIFS";
        QTest::newRow("SMB") << qlonglong(0x517B) << false << "delete"
                             << "SMB/CIFS";
        QTest::newRow("FUSE (sshfs)") << qlonglong(0x65735546) << false << "delete"
                                      << "FUSE";
        QTest::newRow("ext4") << qlonglong(0xEF53) << false << "wal"
                              << "";
        // A store on a file system that is not shared between machines keeps WAL and gives no
        // notice.
        QTest::newRow("tmpfs, store made in WAL mode") << qlonglong(0x01021994) << true << "wal"
                                                       << "";
    }
    // SQLite's WAL index is memory shared through a file, which two machines do not share: on a
    // network file system the store keeps the rollback journal, and says so.
    void networkFolderUsesTheRollbackJournal() {
        QFETCH(qlonglong, type);
        QFETCH(bool, existing);
        QFETCH(QString, mode);
        QFETCH(QString, named);
        const QString folder = scratch.freshFolder();
        const QString path = folder + "/" + kStoreFileName;
        // This store asks the real file system, so it is made in WAL mode as in any local folder.
        // It is closed at the end of the block, since SQLite can leave WAL only when no other
        // connection is open.
        if (existing) {
            LabelStore local;
            QCOMPARE(local.open(path).access, StoreAccess::ReadWrite);
            QVERIFY(local.add("made before", "a", "b").ok());
        }
        // The probe writes to this variable through a reference, so it is declared before the
        // store and outlives it.
        QString askedFor;
        LabelStore store;
        // The probe has to be set before open(), which uses its answer to choose the journal. It
        // lets a local folder pass for a network one.
        store.setFileSystemProbe([&askedFor, type](const QString& asked) {
            askedFor = asked;
            return std::optional<long>(type);
        });
        const StoreOpening opening = store.open(path);
        QCOMPARE(opening.access, StoreAccess::ReadWrite);
        QCOMPARE(opening.message, QString());
        // The folder is asked about and not the file, which need not exist yet when the question
        // is put.
        QCOMPARE(askedFor, folder);
        // The notice is separate from the message: the message stays empty because the store is
        // opened for writing as wanted, and the notice tells what is different about it.
        if (named.isEmpty())
            QCOMPARE(opening.notice, QString());
        else
            QCOMPARE(opening.notice,
                     QStringLiteral("Plimodb.sqlite はネットワーク上のフォルダ（%1）にあるため、"
                                    "WAL を使わずに開きました。ほかのコピーが書き込んでいる間、"
                                    "読み込みは待たされます。")
                         .arg(named));
        QVERIFY(store.add("added", "a", "b").ok());
        // One record from this test, and one more where the store was made before: switching the
        // journal must lose nothing.
        QCOMPARE(store.count().value, existing ? 2 : 1);
        // Read over a second connection while the store is open. A file not marked for WAL reports
        // "delete", SQLite's default, so this shows what the file keeps.
        QCOMPARE(test::peekValue(path, "PRAGMA journal_mode"), mode);
        store.close();
        // Without WAL nothing stays beside the store once it is closed.
        if (mode == "delete")
            QCOMPARE(test::folderEntries(folder), QStringList{kStoreFileName});
    }

    void missingFolderGetsAReason() {
        LabelStore store;
        // More than one folder is missing on the way. open() gives a reason and does not make
        // them.
        const StoreOpening opening = store.open(scratch.filePath("no/such/folder/Plimodb.sqlite"));
        QCOMPARE(opening.access, StoreAccess::Closed);
        QCOMPARE(opening.message,
                 QStringLiteral("Plimodb.sqlite を作成できません（ファイルまたはフォ"
                                "ルダが見つかりません）"));
    }

    void storeOnReadOnlyMediumOpensReadOnly() {
        PLIMO_REQUIRE_MOUNT();
        const QString folder = scratch.freshFolder();
        test::ScratchMount mount(folder, "size=1m");
        QVERIFY(mount.mounted());
        const QString path = folder + "/" + kStoreFileName;
        {
            LabelStore writer;
            // The writer must be closed before the remount: a file open for writing would block
            // it, and the log has to be moved into the store while that can still be written.
            QCOMPARE(writer.open(path).access, StoreAccess::ReadWrite);
            QVERIFY(writer.add("夏のドライブ", "A", "B").ok());
            QVERIFY(writer.add("Plain", "C", "D").ok());
        }
        QVERIFY(mount.remountReadOnly());
        const QByteArray before = test::readBytes(path);

        LabelStore store;
        const StoreOpening opening = store.open(path);
        // The file is still marked for WAL, though no shared-memory file can be made beside it
        // here. It has to be readable all the same.
        QCOMPARE(opening.access, StoreAccess::ReadOnly);
        QCOMPARE(opening.message,
                 QStringLiteral("Plimodb.sqlite に書き込めないため、読み取り専用で開"
                                "きました（読み取り専用のファイルシステムです）"));
        QCOMPARE(store.count().value, 2);
        QCOMPARE(store.last().value->title, QStringLiteral("Plain"));
        QCOMPARE(store.findFirst("ドライブ").value->sideA, QStringLiteral("A"));

        // A key that exists, so the refusals below come from the read-only opening and not from a
        // record that is missing.
        const qint64 id = store.first().value->id;
        // The three changes are all tried while the list is built, and each must give the same
        // reason. The count after the loop shows that none took effect.
        for (const QString& error : {store.add("x", "y", "z").error,
                                     store.updateTitle(id, "x").error, store.remove(id).error})
            QCOMPARE(error, QStringLiteral(
                                "Plimodb.sqlite は読み取り専用で開いているため、変更できません"));
        QCOMPARE(store.count().value, 2);
        store.close();
        QCOMPARE(test::readBytes(path), before);
    }

    void fileThatIsNoDatabaseIsLeftAlone() {
        const QString path = scratch.freshFolder() + "/" + kStoreFileName;
        // 200 times 47 bytes make 9400 bytes, none of them the header a SQLite file begins with.
        // An empty file would not do, as SQLite takes that for a new database.
        const QByteArray garbage =
            QByteArray("These are not the records you are looking for.\n").repeated(200);
        QVERIFY(test::writeBytes(path, garbage));
        LabelStore store;
        const StoreOpening opening = store.open(path);
        QCOMPARE(opening.access, StoreAccess::Closed);
        QCOMPARE(
            opening.message,
            QStringLiteral("Plimodb.sqlite を開けません（データベースのファイルではありません）"));
        QCOMPARE(test::readBytes(path), garbage);
        // Neither a journal nor a copy may appear beside a file that was turned away.
        QCOMPARE(test::folderEntries(QFileInfo(path).path()), QStringList{kStoreFileName});
    }

    void plantedLinks_data() {
        QTest::addColumn<QString>("linkName"); // the store's name, or that of a file beside it
        // root stands for the user who runs the test, nobody for someone else.
        QTest::addColumn<QString>("owner");
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<QString>("refusal"); // empty where the link is followed
        const QString link = "共有フォルダにある他のユーザーのシンボリックリンク";
        QTest::newRow("another user's link in a shared folder")
            << kStoreFileName << "nobody" << 01777 << link + "なので、その先は開きません";
        // The store's own name is in order in this row and the next. The message therefore names
        // the file beside it that is the link.
        QTest::newRow("another user's link as the store's WAL")
            << kStoreFileName + "-wal"
            << "nobody" << 01777 << kStoreFileName + "-wal が" + link + "なので、開きません";
        QTest::newRow("another user's link as the store's journal")
            << kStoreFileName + "-journal"
            << "nobody" << 01777 << kStoreFileName + "-journal が" + link + "なので、開きません";
        QTest::newRow("the user's own link in a shared folder")
            << kStoreFileName << "root" << 01777 << "";
        // The link is another user's here too, but without the sticky bit the rule does not apply
        // and it is followed, just as the kernel does it.
        QTest::newRow("another user's link, folder not sticky")
            << kStoreFileName << "nobody" << 0777 << "";
    }
    // The database window's store in a sticky folder everybody may write (the working folder is
    // /tmp), where another user planted the store's name, or that of its WAL or journal, as a
    // link to the user's own store: it is not opened, and nothing is written through the link.
    void plantedLinks() {
        PLIMO_REQUIRE_OTHER_USERS();
        QFETCH(QString, linkName);
        QFETCH(QString, owner);
        QFETCH(int, folderMode);
        QFETCH(QString, refusal);
        // The scratch folder is opened for passing through, or the other user could not reach the
        // shared folder to make the link.
        QCOMPARE(::chmod(QFile::encodeName(scratch.path()).constData(), 0755), 0);
        const QString home = scratch.freshFolder();
        const QString victim = home + "/precious.sqlite";
        {
            // Closed at the end of the block, so the victim's bytes are final and no file of its
            // own is left beside it.
            LabelStore store;
            QCOMPARE(store.open(victim).access, StoreAccess::ReadWrite);
            QVERIFY(store.add("precious", "a", "b").ok());
        }
        const QByteArray before = test::readBytes(victim);
        const QString shared = scratch.freshFolder();
        // The other user needs to write here to make the link. The mode under test is set further
        // down, after the link exists.
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
        const QString path = shared + "/" + kStoreFileName;
        // Where the link takes the name of a file beside the store, a real store is needed first.
        // It is closed again so that its own WAL file is gone and the name is free.
        if (linkName != kStoreFileName) {
            LabelStore store;
            QCOMPARE(store.open(path).access, StoreAccess::ReadWrite);
        }
        QVERIFY(test::runAsUser(owner, {"ln", "-s", victim, shared + "/" + linkName}));
        // Only now does the folder get the mode of the row: 01777 keeps it sticky, 0777 takes the
        // sticky bit away.
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), mode_t(folderMode)), 0);
        const QStringList entries = test::folderEntries(shared);

        LabelStore store;
        const StoreOpening opening = store.open(path);
        if (refusal.isEmpty()) {
            QCOMPARE(opening.access, StoreAccess::ReadWrite);
            // The title is the one written to the victim above, so the link was followed and no
            // new store was made.
            QCOMPARE(store.first().value->title, QStringLiteral("precious"));
            return;
        }
        QCOMPARE(opening.access, StoreAccess::Closed);
        QCOMPARE(opening.message,
                 QStringLiteral("%1 を開けません（%2）").arg(kStoreFileName, refusal));
        // A refused store must stay closed: adding fails and cannot reach the victim by a later
        // path.
        QVERIFY(!store.add("planted", "a", "b").ok());
        store.close();
        QCOMPARE(test::readBytes(victim), before);
        // The link is still there and nothing has joined it, so the refusal neither removed it nor
        // left files of its own.
        QCOMPARE(test::folderEntries(shared), entries);
        QCOMPARE(test::folderEntries(home), QStringList{"precious.sqlite"});
    }

    void folderInPlaceOfTheFile() {
        const QString path = scratch.freshFolder() + "/" + kStoreFileName;
        // mkpath makes a folder under the very name the store should have. It exists, so the
        // reason must be neither that it is missing nor that it is no database.
        QVERIFY(QDir().mkpath(path));
        LabelStore store;
        const StoreOpening opening = store.open(path);
        QCOMPARE(opening.access, StoreAccess::Closed);
        QCOMPARE(opening.message, QStringLiteral("Plimodb.sqlite を開けません（フォルダです）"));
    }
};

QTEST_GUILESS_MAIN(TestLabelStoreFiles)
#include "tst_label_store_files.moc"
