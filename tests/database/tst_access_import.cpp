// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/access_reader.h"
#include "database/import_writer.h"
#include "database/label_store.h"
#include "database_samples.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QTest>

using namespace plimo;

// Taking over an Access file: every row as it is, in its order, all or nothing.
class TestAccessImport : public QObject {
    Q_OBJECT

    test::ScratchFolders scratch;

    // A store made by hand, with statements of the test's own.
    static bool makeStore(const QString& path, const QStringList& statements) {
        // Declared outside the inner block so that the result outlives the connection, which has
        // to be gone before its name is removed.
        bool ok = true;
        {
            // The inner block destroys the query and the database handle before removeDatabase()
            // runs. Qt warns when a connection is removed while a handle to it still exists, and
            // the connection's resources may then leak.
            QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "maker");
            database.setDatabaseName(path);
            ok = database.open();
            QSqlQuery query(database);
            // Once opening or a statement has failed, the && skips the rest, so the result is true
            // only when the whole list ran.
            for (const QString& statement : statements)
                ok = ok && query.exec(statement);
        }
        // Gives the name "maker" free again, so that each call starts with a connection of its
        // own.
        QSqlDatabase::removeDatabase("maker");
        return ok;
    }

    // Each row carries 600 letters in its first song list and no value in its second, so the
    // amount of data grows predictably with COUNT.
    static QList<AccessLabelRow> manyRows(int count) {
        QList<AccessLabelRow> rows;
        for (int i = 0; i < count; ++i)
            rows.append(
                {QStringLiteral("title %1").arg(i), QString(600, QLatin1Char('a')), std::nullopt});
        return rows;
    }

private slots:
    // A failure here makes Qt Test skip the test functions, so a missing fixture shows up once and
    // by name, not as a row of import errors.
    void initTestCase() {
        QVERIFY(scratch.isValid());
        QVERIFY(QFileInfo(test::fixturePath(kAccessFileName)).isFile());
    }

    void readsEveryRowAsItIs() {
        const QString copy = test::copyFixture(scratch.freshFolder());
        // Contents and modification time are both taken before the read, as the state the file
        // must still have after it.
        const QByteArray before = test::readBytes(copy);
        const QDateTime modified = QFileInfo(copy).lastModified();

        const AccessReadResult read = readAccessLabels(copy);
        // Compared before the rows, so that a failed read reports its reason and not just a
        // difference in rows.
        QCOMPARE(read.error, QString());
        QCOMPARE(read.rows, test::fixtureRows());
        // The Access file is only read.
        QCOMPARE(test::readBytes(copy), before);
        // Catches what the comparison of bytes cannot: a file written again with the same
        // contents.
        QCOMPARE(QFileInfo(copy).lastModified(), modified);
    }

    void newStoreGetsTheRowsWithTheirMissingValue() {
        const QString folder = scratch.freshFolder();
        const QString copy = test::copyFixture(folder);
        const QString store = folder + "/" + kStoreFileName;

        // The read's own error is left to readsEveryRowAsItIs; here rows that failed to arrive
        // would show in the count below.
        const StoreResult<qint64> written = writeImportedLabels(store, readAccessLabels(copy).rows);
        QCOMPARE(written.error, QString());
        QCOMPARE(written.value, 3);
        // Compared as stored, below LabelStore, where a missing value can still be told from an
        // empty text.
        QCOMPARE(test::storedFields(store), test::fixtureRows());
        // Nothing left beside it, and the window's store opens it; the field without value
        // loads as an empty text.
        QCOMPARE(test::folderEntries(folder), (QStringList{kAccessFileName, kStoreFileName}));
        LabelStore opened;
        QCOMPARE(opened.open(store).access, StoreAccess::ReadWrite);
        // The last record is the fixture's third row, the one without a value in SideB.
        QCOMPARE(opened.last().value->sideB, QString());
        QCOMPARE(opened.last().value->title, QStringLiteral("No Title"));
    }

    void existingStoreGetsTheRowsAppended() {
        const QString folder = scratch.freshFolder();
        const QString store = folder + "/" + kStoreFileName;
        {
            // The block ends this LabelStore before the import opens the same file, so the two do
            // not overlap.
            LabelStore mine;
            QCOMPARE(mine.open(store).access, StoreAccess::ReadWrite);
            QVERIFY(mine.add("mine", "A", "B").ok());
        }
        const StoreResult<qint64> written = writeImportedLabels(store, test::fixtureRows());
        QCOMPARE(written.error, QString());
        // The result counts the rows added, 3, not the 4 that the store then holds.
        QCOMPARE(written.value, 3);

        const QList<test::StoredRow> rows = test::storedRows(store);
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0].fields, (AccessLabelRow{"mine", "A", "B"}));
        // mid(1) leaves out the record that was there before, so what remains must equal the
        // fixture row for row.
        QCOMPARE(test::storedFields(store).mid(1), test::fixtureRows());
        // The imported keys must rise in the order of the Access rows and lie after the existing
        // record's key.
        QVERIFY(rows[0].id < rows[1].id && rows[1].id < rows[2].id && rows[2].id < rows[3].id);
    }

    void refusesWhatIsNoReadableLabelTable_data() {
        // KIND chooses the damage done to the sample and also names the file; REASON is the part
        // of the message that must appear.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");

        QTest::newRow("text file") << "text"
                                   << "Access のデータベースファイルではありません";
        QTest::newRow("empty file") << "empty"
                                    << "Access のデータベースファイルではありません";
        QTest::newRow("cut short") << "short"
                                   << "Access ファイルの目録を読めません（ファイルが壊れています）";
        // The table announces 3 records and none can be read. This must be an error, since an
        // empty result would look like a table without records.
        QTest::newRow("data page lost")
            << "nodata"
            << "表 Label_Index の 3 件のうち 0 件しか読めません（ファイルが壊れています）";
        QTest::newRow("no table") << "notable"
                                  << "表 Label_Index がありません";
        QTest::newRow("no column") << "nocolumn"
                                   << "表 Label_Index に列 SideB がありません";
        QTest::newRow("missing") << "missing"
                                 << "ファイルまたはフォルダが見つかりません";
        QTest::newRow("folder") << "folder"
                                << "フォルダです";
    }
    void refusesWhatIsNoReadableLabelTable() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);

        const QString path = test::unreadableAccessFile(scratch.freshFolder(), kind + ".mdb", kind);
        // Checked first, so that a sample that could not be made is not taken for a refused one.
        QVERIFY(!path.isEmpty());

        const AccessReadResult read = readAccessLabels(path);
        QVERIFY2(read.error.contains(reason), qPrintable(read.error));
        // An error comes with no rows at all, so a caller cannot import part of a damaged table by
        // mistake.
        QVERIFY(read.rows.isEmpty());
    }

    void failedAppendLeavesTheStoreAsItWas() {
        const QString folder = scratch.freshFolder();
        const QString store = folder + "/" + kStoreFileName;
        // A table made by another tool that wants a value in every song list: the third row of
        // the fixture has none, after two rows were already in.
        QVERIFY(makeStore(store, {"CREATE TABLE Label_Index (ID INTEGER PRIMARY KEY, Title TEXT, "
                                  "SideA TEXT, SideB TEXT NOT NULL)",
                                  "INSERT INTO Label_Index (Title, SideA, SideB) "
                                  "VALUES ('mine', 'A', 'B')"}));
        // Taken after makeStore() has closed its connection, so any later difference comes from
        // the import.
        const QByteArray before = test::readBytes(store);
        const QStringList entries = test::folderEntries(folder);

        const StoreResult<qint64> written = writeImportedLabels(store, test::fixtureRows());
        QVERIFY(!written.ok());
        QCOMPARE(written.error,
                 QStringLiteral("書き込めません（表の制約により、列 Label_Index.SideB に値のない"
                                "レコードは書き込めません）"));
        QCOMPARE(test::readBytes(store), before);
        // The rollback must also leave no journal or other file beside the store.
        QCOMPARE(test::folderEntries(folder), entries);
    }

    // A store another tool made: one keyed by rowid takes the rows; nothing goes into one that
    // lacks a column.
    void storeOfAnotherTool_data() {
        QTest::addColumn<QStringList>("schema");
        // An empty text marks a schema that must take the rows; otherwise it is the whole message
        // expected.
        QTest::addColumn<QString>("error");
        QTest::newRow("no key")
            << QStringList{"CREATE TABLE Label_Index (Title TEXT, SideA TEXT, SideB TEXT)"} << "";
        QTest::newRow("no SideB") << QStringList{"CREATE TABLE Label_Index (Title TEXT, SideA "
                                                 "TEXT)"}
                                  << "書き込めません（表 Label_Index に列 SideB がありません）";
    }
    void storeOfAnotherTool() {
        QFETCH(QStringList, schema);
        QFETCH(QString, error);
        const QString store = scratch.freshFolder() + "/" + kStoreFileName;
        QVERIFY(makeStore(store, schema));
        const QByteArray before = test::readBytes(store);
        const StoreResult<qint64> written = writeImportedLabels(store, test::fixtureRows());
        QCOMPARE(written.error, error);
        // A store that takes the rows is judged by their number, one that refuses them by its
        // unchanged bytes.
        if (error.isEmpty())
            QCOMPARE(test::peekValue(store, "SELECT count(*) FROM Label_Index"), "3");
        else
            QCOMPARE(test::readBytes(store), before);
    }

    void fileThatIsNoStoreIsLeftAsItWas() {
        const QString folder = scratch.freshFolder();
        const QString store = folder + "/" + kStoreFileName;
        // 9 bytes repeated 500 times make 4500 bytes. The file must not be empty, because SQLite
        // accepts an empty file as a new database.
        const QByteArray text = QByteArray("my notes\n").repeated(500);
        QVERIFY(test::writeBytes(store, text));

        const StoreResult<qint64> written = writeImportedLabels(store, test::fixtureRows());
        QCOMPARE(written.error,
                 QStringLiteral("書き込めません（データベースのファイルではありません）"));
        QCOMPARE(test::readBytes(store), text);
        QCOMPARE(test::folderEntries(folder), QStringList{kStoreFileName});
    }

    void readOnlyFolderGetsNoFile() {
        PLIMO_REQUIRE_MOUNT();
        const QString folder = scratch.freshFolder();
        // Mounted read-only from the start, so the store cannot even be created. The message
        // therefore speaks of creating, unlike the one for a store that already exists.
        test::ScratchMount mount(folder, "size=1m,ro");
        QVERIFY(mount.mounted());
        const StoreResult<qint64> written =
            writeImportedLabels(folder + "/" + kStoreFileName, test::fixtureRows());
        QCOMPARE(written.error,
                 QStringLiteral("作成できません（読み取り専用のファイルシステムです）"));
        // Looked at while the mount still stands, since it is the mounted folder that must be
        // empty.
        QCOMPARE(test::folderEntries(folder), QStringList());
    }

    void fullDiskLeavesNoHalfStore() {
        PLIMO_REQUIRE_MOUNT();
        const QString folder = scratch.freshFolder();
        // 64k is 65,536 bytes, while the 2000 rows below hold 2000 x 600 = 1,200,000 letters in
        // SideA alone, so the space runs out during the import.
        test::ScratchMount mount(folder, "size=64k");
        QVERIFY(mount.mounted());
        const StoreResult<qint64> written =
            writeImportedLabels(folder + "/" + kStoreFileName, manyRows(2000));
        QCOMPARE(written.error, QStringLiteral("作成できません（ディスクに空きがありません）"));
        // The file begun before the disk was full must be gone, or the next start would find a
        // store with part of the rows.
        QCOMPARE(test::folderEntries(folder), QStringList());
    }

    void storeOnReadOnlyMediumIsLeftAsItWas() {
        PLIMO_REQUIRE_MOUNT();
        const QString folder = scratch.freshFolder();
        // Writable at first, because the store has to be made on it before it turns read-only.
        test::ScratchMount mount(folder, "size=1m");
        QVERIFY(mount.mounted());
        const QString store = folder + "/" + kStoreFileName;
        {
            LabelStore mine;
            QCOMPARE(mine.open(store).access, StoreAccess::ReadWrite);
            QVERIFY(mine.add("mine", "A", "B").ok());
        }
        // Comes after the block above has ended the LabelStore: Linux refuses to remount a file
        // system read-only while a file on it is open for writing.
        QVERIFY(mount.remountReadOnly());
        const QByteArray before = test::readBytes(store);

        const StoreResult<qint64> written = writeImportedLabels(store, test::fixtureRows());
        QCOMPARE(written.error,
                 QStringLiteral("書き込めません（読み取り専用のファイルシステムです）"));
        QCOMPARE(test::readBytes(store), before);
        QCOMPARE(test::folderEntries(folder), QStringList{kStoreFileName});
    }
};

// Needs no display: the test runs with a QCoreApplication.
QTEST_GUILESS_MAIN(TestAccessImport)
#include "tst_access_import.moc"
