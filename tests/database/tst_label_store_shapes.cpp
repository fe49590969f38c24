// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/label_store.h"
#include "database/sqlite_connection.h"
#include "database_samples.h"

#include "run_as.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QTest>

#include <sys/stat.h>

using namespace plimo;

// Stores that other tools made: a table converted from Access without the key, tables that lack
// a column, and names in double quotes that SQLite would once have read as strings.
class TestLabelStoreShapes : public QObject {
    Q_OBJECT

    test::ScratchFolders scratch;

    // Reads back the SQL text of the whole schema, sorted by name so that two calls on an
    // unchanged file give equal strings. Entries SQLite makes itself, such as the automatic index
    // behind a UNIQUE column, have a null sql, which group_concat skips.
    static QString schemaOf(const QString& path) {
        return test::peekValue(path, "SELECT group_concat(sql, ';') FROM "
                                     "(SELECT sql FROM sqlite_master ORDER BY name)");
    }

private slots:
    // Qt Test runs this before the other slots and skips them if it fails, so the tests below can
    // take the scratch folder for granted.
    void initTestCase() { QVERIFY(scratch.isValid()); }

    // The file mdb-schema and mdb-export make: no "ID", the order is SQLite's rowid.
    void tableWithoutKeyWorksFully() {
        const QString path = test::storeConvertedByMdbTools(scratch.freshFolder());
        QVERIFY(!path.isEmpty());
        const QString schemaBefore = schemaOf(path);
        // The sample has to lack the key for the rest to mean anything. The search is
        // case-sensitive and covers indexes as well as the table.
        QVERIFY(!schemaBefore.contains("ID"));

        LabelStore store;
        const StoreOpening opening = store.open(path);
        // An empty message beside ReadWrite: a missing ID column alone is no reason to restrict or
        // announce anything.
        QCOMPARE(opening.message, QString());
        QCOMPARE(opening.access, StoreAccess::ReadWrite);
        QCOMPARE(store.count().value, 3);

        // Every record has its own place in the view.
        QList<qint64> ids;
        // Positions count from 0, and positionOf must undo recordAt for each of them. The ids
        // gathered here are in view order, which the checks on neighbours, changes and search
        // below rely on.
        for (qint64 position = 0; position < 3; ++position) {
            const auto record = store.recordAt(position);
            QVERIFY(record.ok() && record.value);
            QCOMPARE(store.positionOf(record.value->id).value, position);
            ids.append(record.value->id);
        }
        QCOMPARE(store.first().value->title, QStringLiteral("夏のドライブ\n1995"));
        // Neighbours are asked for by id, not by position, so a rowid has to serve as the id
        // throughout where the table has no key.
        QCOMPARE(store.next(ids[0]).value->title, QStringLiteral("Plain ASCII title"));
        QCOMPARE(store.previous(ids[2]).value->id, ids[1]);
        QCOMPARE(store.record(ids[1]).value->sideA, QStringLiteral("Track one\nTrack two"));
        // The title is "Plain ASCII title", so the match also shows that letter case is ignored.
        QCOMPARE(store.findFirst("ascii").value->id, ids[1]);

        // ok() says that the statement ran, value that a record was really changed. Both are
        // checked, since a call that hit no record can succeed with value false.
        const StoreResult<bool> retitled = store.updateTitle(ids[1], "Retitled");
        QVERIFY(retitled.ok() && retitled.value);
        const StoreResult<bool> removed = store.remove(ids[0]);
        QVERIFY(removed.ok() && removed.value);
        const StoreResult<qint64> added = store.add("Added", "a", "b");
        QVERIFY(added.ok());
        // SQLite numbers a new row one above the largest rowid in use. The first record was
        // removed, not the last, so the added one must come out at the end of the view.
        QCOMPARE(store.last().value->id, added.value);
        store.close();

        // Three rows went in: the first was removed, the second retitled, the third left alone,
        // and one was added behind them. Ordering by rowid shows that the retitled row kept its
        // place.
        QCOMPARE(test::peekValue(path, "SELECT group_concat(Title, '|') FROM "
                                       "(SELECT Title FROM Label_Index ORDER BY rowid)"),
                 QStringLiteral("Retitled|No Title|Added"));
        // The file keeps the schema its tool gave it: no key, no index of ours.
        QCOMPARE(schemaOf(path), schemaBefore);
    }

    // Each row gives the statements that build the file, the access and the exact message expected
    // from open, and the title the first record must show.
    void tablesTheProgramDoesNotUnderstand_data() {
        QTest::addColumn<QStringList>("schema");
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shownTitle"); // of the first record; "" where none is read

        const QString insert3 = "INSERT INTO Label_Index VALUES ('One', 'Songs of one')";
        // One missing column is enough for read-only access, and the message names the table and
        // that column. The title is still read from the columns that exist.
        QTest::newRow("no SideB")
            << QStringList{"CREATE TABLE Label_Index (ID INTEGER PRIMARY KEY, Title TEXT, "
                           "SideA TEXT)",
                           "INSERT INTO Label_Index VALUES (1, 'One', 'Songs of one')"}
            << int(StoreAccess::ReadOnly)
            << "store.sqlite を読み取り専用で開きました（表 Label_Index に列 SideB がありません）"
            << "One";
        // Both missing columns are listed in one message, separated by a comma. The record itself
        // can still be fetched, with an empty title in place of the column that is not there.
        QTest::newRow("no Title, no SideA, no key")
            << QStringList{"CREATE TABLE Label_Index (Name TEXT, SideB TEXT)",
                           "INSERT INTO Label_Index VALUES ('x', 'y')"}
            << int(StoreAccess::ReadOnly)
            << "store.sqlite を読み取り専用で開きました（表 Label_Index に列 Title, SideA "
               "がありません）"
            << "";
        // Rows without a key are read by their place.
        QTest::newRow("without rowid, without ID")
            << QStringList{"CREATE TABLE Label_Index (Title TEXT PRIMARY KEY, SideA TEXT, "
                           "SideB TEXT) WITHOUT ROWID",
                           "INSERT INTO Label_Index VALUES ('One', 'a', 'b')"}
            << int(StoreAccess::ReadOnly)
            << "store.sqlite を読み取り専用で開きました（表 Label_Index にはレコードを区別する行"
               "番号がありません）"
            << "One";
        // The view offers the three text columns, so what makes it read-only is being a view, and
        // the message says that instead of naming a column. The ID 7 of the table beneath does not
        // show through it.
        QTest::newRow("view")
            << QStringList{"CREATE TABLE labels (ID INTEGER PRIMARY KEY, Title TEXT, SideA TEXT, "
                           "SideB TEXT)",
                           "INSERT INTO labels VALUES (7, 'One', 'a', 'b')",
                           "CREATE VIEW Label_Index AS SELECT Title, SideA, SideB FROM labels"}
            << int(StoreAccess::ReadOnly)
            << "store.sqlite を読み取り専用で開きました（Label_Index は表ではなくビューです）"
            << "One";
        // A column named rowid hides that name; the view takes another of its names.
        QTest::newRow("column named rowid")
            << QStringList{"CREATE TABLE Label_Index (rowid TEXT, Title TEXT, SideA TEXT, "
                           "SideB TEXT)",
                           "INSERT INTO Label_Index VALUES ('zzz', 'One', 'a', 'b')"}
            << int(StoreAccess::ReadWrite) << ""
            << "One";
    }
    // Opens a file of the given shape, compares the verdict and the first record, and, where the
    // store is read-only, tries each kind of change and then compares the file byte for byte.
    void tablesTheProgramDoesNotUnderstand() {
        QFETCH(QStringList, schema);
        QFETCH(int, access);
        QFETCH(QString, message);
        QFETCH(QString, shownTitle);

        // The expected messages begin with the bare file name, so the file must be called
        // store.sqlite here.
        const QString path = scratch.freshFolder() + "/store.sqlite";
        QVERIFY(test::makeStoreWith(path, schema));
        const QByteArray before = test::readBytes(path);

        LabelStore store;
        const StoreOpening opening = store.open(path);
        QCOMPARE(opening.message, message);
        // The data table holds the enum as an int, so both sides are compared as ints.
        QCOMPARE(int(opening.access), access);
        if (opening.access == StoreAccess::Closed)
            return;
        const auto first = store.first();
        // On failure the store's own error text is printed, which a bare check would hide.
        QVERIFY2(first.ok(), qPrintable(first.error));
        QVERIFY(first.value);
        QCOMPARE(first.value->title, shownTitle);
        // A missing column reads as no text, never as its own name.
        QVERIFY(!first.value->sideA.contains("Side"));
        // SQLite can fall back to reading an unknown name in double quotes as a string, and a
        // query for "SideB" would then answer with that word in each row. None of the sample texts
        // contains "Side", so finding it could only come from such a fallback.
        QVERIFY(!first.value->sideB.contains("Side"));
        // The row with a column named rowid opens for writing and skips this part, as its changes
        // would be accepted.
        if (opening.access == StoreAccess::ReadOnly) {
            // Refused changes must come back as errors, not as a success that hit no record, so
            // ok() is what is checked.
            QVERIFY(!store.add("new", "a", "b").ok());
            QVERIFY(!store.updateTitle(first.value->id, "changed").ok());
            QVERIFY(!store.remove(first.value->id).ok());
            // The store is closed first, so that the listing below shows what stays behind after
            // use and not files that live only as long as a connection.
            store.close();
            // Not one byte of the file changed, its journal mode included.
            QCOMPARE(test::readBytes(path), before);
            // The store must be the sole entry: no -wal, -shm or -journal file beside it.
            QCOMPARE(test::folderEntries(QFileInfo(path).path()), QStringList{"store.sqlite"});
        }
    }

    // A view of another tool's, in an order of its own: the navigator goes through its rows in
    // that order, a search finds them, and the file stays as it was.
    void viewIsReadInItsOrder() {
        // The keys run 10 to 40 and the view sorts them downwards, which is neither the order of
        // insertion nor that of the titles. A store that sorted by anything of its own would give
        // another sequence.
        const QString path = scratch.freshFolder() + "/store.sqlite";
        QVERIFY(test::makeStoreWith(
            path, {"CREATE TABLE labels (ID INTEGER PRIMARY KEY, Name TEXT, A TEXT, B TEXT)",
                   "INSERT INTO labels VALUES (10, 'Bravo', 'a1', 'b1'), (20, 'Alpha', 'a2', "
                   "'b2'), (30, 'Charlie', 'a3', 'b3'), (40, NULL, 'a4', 'b4')",
                   "CREATE VIEW Label_Index AS SELECT Name AS Title, A AS SideA, B AS SideB "
                   "FROM labels ORDER BY ID DESC"}));
        const QByteArray before = test::readBytes(path);
        const QString schemaBefore = schemaOf(path);

        LabelStore store;
        QCOMPARE(store.open(path).access, StoreAccess::ReadOnly);
        QCOMPARE(store.count().value, 4);
        QStringList forward;
        // The walk starts at first() and follows next() by id until that holds no record, which is
        // how the end of the view is reported.
        std::optional<LabelRecord> record = store.first().value;
        QList<qint64> ids;
        while (record) {
            // The title of row 40 is NULL and arrives as an empty string; the marker makes it
            // visible in the compared list.
            forward << (record->title.isEmpty() ? QStringLiteral("<none>") : record->title);
            // Before the append, ids.size() is the number of records already passed, and so the
            // zero-based place of the current one: 0 at row 40, 3 at row 10. The append must
            // therefore stay below these two checks.
            QCOMPARE(store.positionOf(record->id).value, qint64(ids.size()));
            QCOMPARE(store.recordAt(ids.size()).value->sideA, record->sideA);
            ids << record->id;
            record = store.next(record->id).value;
        }
        // Rows 40, 30, 20 and 10, as the view's ORDER BY ID DESC gives them.
        QCOMPARE(forward, (QStringList{"<none>", "Charlie", "Alpha", "Bravo"}));
        QCOMPARE(store.last().value->sideB, QStringLiteral("b1"));
        QCOMPARE(store.previous(ids[2]).value->title, QStringLiteral("Charlie"));
        // Before the first record there is none: the result holds no value.
        QVERIFY(!store.previous(ids[0]).value);
        QCOMPARE(store.record(ids[1]).value->sideA, QStringLiteral("a3"));
        const auto found = store.findFirst("a");
        // The first record in view order has no title, but its SideA is 'a4'. That the search
        // passes it by and stops at Charlie shows that findFirst looks at titles alone.
        QCOMPARE(found.value->title, QStringLiteral("Charlie"));
        // The search goes on behind the given id in view order, so Alpha comes next although Bravo
        // was inserted before it.
        QCOMPARE(store.findNext("a", found.value->id).value->title, QStringLiteral("Alpha"));
        QVERIFY(!store.add("new", "a", "b").ok());
        QVERIFY(!store.remove(ids[0]).ok());
        store.close();

        QCOMPARE(test::readBytes(path), before);
        QCOMPARE(schemaOf(path), schemaBefore);
        // The journal mode WAL is recorded in the file and outlives the connection that set it, so
        // "delete" here shows that opening did not switch it.
        QCOMPARE(test::peekValue(path, "PRAGMA journal_mode"), QStringLiteral("delete"));
    }

    void storesOfOtherToolsChangeOnlyWhenWritten_data() {
        QTest::addColumn<QStringList>("schema");
        QTest::addColumn<bool>("getsIndexes");
        // The columns are named, so the same statement fits both tables; where there is an ID,
        // SQLite fills it in.
        const QString rows = "INSERT INTO Label_Index (Title, SideA, SideB) VALUES ('One', 'a', "
                             "'b'), ('Two', 'c', 'd')";
        QTest::newRow("the program's own shape")
            << QStringList{"CREATE TABLE Label_Index (ID INTEGER PRIMARY KEY, Title TEXT, SideA "
                           "TEXT, SideB TEXT)",
                           rows}
            << true;
        QTest::newRow("without the key")
            << QStringList{"CREATE TABLE Label_Index (Title TEXT, SideA TEXT, SideB TEXT)", rows}
            << false;
    }
    // A store another tool made, in its own journal mode: opened, read, searched and closed, it is
    // byte for byte as it was; the first change the user makes gives it WAL, and the program's
    // indexes where the table is shaped as the program's own.
    void storesOfOtherToolsChangeOnlyWhenWritten() {
        // Goes through the store's life in two stages: opened twice for reading alone, after which
        // the bytes must be equal, then opened once more for a single change, after which the
        // journal mode and, depending on the shape, the indexes must differ.
        QFETCH(QStringList, schema);
        QFETCH(bool, getsIndexes);
        const QString folder = scratch.freshFolder();
        const QString path = folder + "/store.sqlite";
        QVERIFY(test::makeStoreWith(path, schema));
        const QByteArray before = test::readBytes(path);
        const QString schemaBefore = schemaOf(path);
        // Fixes the starting point. If the file were in WAL mode already, finding WAL at the end
        // would prove nothing.
        QCOMPARE(test::peekValue(path, "PRAGMA journal_mode"), QStringLiteral("delete"));

        // The store goes out of scope at the end of each round and is closed by that. The second
        // round shows that a file opened before is treated the same way again.
        for (int opening = 0; opening < 2; ++opening) {
            LabelStore store;
            QCOMPARE(store.open(path).access, StoreAccess::ReadWrite);
            QCOMPARE(store.count().value, 2);
            const auto first = store.first().value;
            QVERIFY(first);
            QCOMPARE(store.positionOf(store.last().value->id).value, 1);
            // "tw" in lower case finds "Two". The search is part of the round because it too must
            // work without the program's indexes.
            QCOMPARE(store.findFirst("tw").value->title, QStringLiteral("Two"));
        }
        QCOMPARE(test::readBytes(path), before);
        QCOMPARE(test::folderEntries(folder), QStringList{"store.sqlite"});

        {
            // The block ends the store's life before the file is looked at from outside.
            LabelStore store;
            QCOMPARE(store.open(path).access, StoreAccess::ReadWrite);
            // The one change of the test: it is what brings on the WAL mode and the indexes
            // checked below.
            const StoreResult<bool> retitled = store.updateTitle(store.first().value->id, "Uno");
            QVERIFY2(retitled.ok() && retitled.value, qPrintable(retitled.error));
            QCOMPARE(store.count().value, 2);
        }
        QCOMPARE(test::peekValue(path, "PRAGMA journal_mode"), QStringLiteral("wal"));
        // The table holds two rows, Uno and Two; the value compared is that of the first.
        QCOMPARE(test::peekValue(path, "SELECT Title FROM Label_Index ORDER BY rowid"),
                 QStringLiteral("Uno"));
        // Counting by name tells the two expected indexes from others the table might have: 2
        // where both were made, 0 where none was.
        const QString indexes = test::peekValue(
            path, "SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND name IN "
                  "('Label_Index_Order', 'Label_Index_Titles')");
        QCOMPARE(indexes, getsIndexes ? QStringLiteral("2") : QStringLiteral("0"));
        // Without the key the schema has to be the same text as before. With it the schema has
        // grown by the indexes, so there the count above is the check.
        if (!getsIndexes)
            QCOMPARE(schemaOf(path), schemaBefore);
    }

    // The modes are octal. In the first row the file can be written but nothing can be created
    // beside it, as SQLite needs for its journal; in the second it is the other way round.
    void storesThatOpenReadOnlyStayAsTheyWere_data() {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("fileMode");
        QTest::newRow("folder the user cannot write") << 0555 << 0644;
        QTest::newRow("file the user cannot write") << 0755 << 0444;
    }
    // Opened read-only, a store another tool made keeps its journal mode and its schema: nothing
    // is tried on it that would change it.
    void storesThatOpenReadOnlyStayAsTheyWere() {
        // The modes have to bind the user who opens the store. Root is not held back by them, so
        // the store is opened as another user, and becoming one takes root.
        PLIMO_REQUIRE_OTHER_USERS();
        QFETCH(int, folderMode);
        QFETCH(int, fileMode);
        // The other user has to pass through the scratch folder to reach the store, which needs
        // the search bit for others.
        QCOMPARE(::chmod(QFile::encodeName(scratch.path()).constData(), 0755), 0);
        const QString folder = scratch.freshFolder();
        const QString path = folder + "/store.sqlite";
        QVERIFY(test::makeStoreWith(
            path, {"CREATE TABLE Label_Index (ID INTEGER PRIMARY KEY, Title TEXT, SideA TEXT, "
                   "SideB TEXT)",
                   "INSERT INTO Label_Index VALUES (1, 'One', 'a', 'b')"}));
        const QByteArray before = test::readBytes(path);
        // With folder and file owned by that user, the owner digits of the modes are the ones that
        // apply to it.
        for (const QString& owned : {folder, path})
            QCOMPARE(::chown(QFile::encodeName(owned).constData(), test::kNobody, test::kNoGroup),
                     0);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(fileMode)), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)), 0);

        // Declared outside the block, so that the results can be compared after the user has been
        // changed back.
        StoreOpening opening;
        QString title;
        {
            // Locals are destroyed in reverse order, so the store declared below closes while the
            // other user is still in force.
            test::RunAs user(test::kNobody, test::kNoGroup);
            QVERIFY2(user.ok(), "changing the user needs root");
            LabelStore store;
            opening = store.open(path);
            // A missing record becomes an empty title, which fails the comparison below instead of
            // reading a value that is not there.
            title = store.first().value.value_or(LabelRecord{}).title;
            QVERIFY(!store.add("new", "a", "b").ok());
        }
        // The folder gets its write bit back before the comparisons, because the first one that
        // fails leaves the function.
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
        QCOMPARE(opening.access, StoreAccess::ReadOnly);
        // Only the beginning is compared. What follows the opening bracket is the reason, which
        // may differ between the two rows.
        QVERIFY2(
            opening.message.startsWith("store.sqlite に書き込めないため、読み取り専用で開きまし"
                                       "た（"),
            qPrintable(opening.message));
        QCOMPARE(title, QStringLiteral("One"));
        QCOMPARE(test::readBytes(path), before);
        QCOMPARE(test::folderEntries(folder), QStringList{"store.sqlite"});
        QCOMPARE(test::peekValue(path, "PRAGMA journal_mode"), QStringLiteral("delete"));
    }

    // A table WITHOUT ROWID wants its key given, which SQLite does not number for it: the add
    // fails with a reason in the program's words, and the file is as it was.
    void keyThatMustBeGivenIsSaidSo() {
        const QString path = scratch.freshFolder() + "/store.sqlite";
        QVERIFY(test::makeStoreWith(
            path, {"CREATE TABLE Label_Index (ID INTEGER PRIMARY KEY, Title TEXT, SideA TEXT, "
                   "SideB TEXT) WITHOUT ROWID",
                   "INSERT INTO Label_Index VALUES (1, 'One', 'a', 'b')"}));
        const QByteArray before = test::readBytes(path);
        LabelStore store;
        // The table has no rowid, but its ID tells the records apart, so it opens for writing,
        // unlike the one without either in the data above.
        QCOMPARE(store.open(path).access, StoreAccess::ReadWrite);
        const StoreResult<qint64> added = store.add("Two", "c", "d");
        QVERIFY(!added.ok());
        QCOMPARE(
            added.error,
            QStringLiteral("表の制約により、列 Label_Index.ID に値のないレコードは書き込めま"
                           "せん（このプログラムが書き込むのは Title, SideA, SideB だけです）"));
        QCOMPARE(store.count().value, 1);
        // The store is open for writing and an add was tried, yet the bytes are equal. As the
        // journal mode is kept in the file, this also shows that a failed change does not leave
        // the store switched to WAL.
        QCOMPARE(test::readBytes(path), before);
        // What the table allows still works.
        const StoreResult<bool> retitled = store.updateTitle(1, "Uno");
        QVERIFY2(retitled.ok() && retitled.value, qPrintable(retitled.error));
        store.close();
        QCOMPARE(test::peekValue(path, "SELECT Title FROM Label_Index"), QStringLiteral("Uno"));
    }

    // The tables differ in which constraint "Abcd" meets and when. firstStored says whether the
    // first add of that title gets through; the second must fail in each row, with the given
    // message.
    void constraintsOfOtherToolsAreSaidInTheProgramsWords_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("firstStored"); // the first of two records of the same texts
        QTest::newRow("unique title")
            << "CREATE TABLE Label_Index (ID INTEGER PRIMARY KEY, Title TEXT UNIQUE, SideA TEXT, "
               "SideB TEXT)"
            << "表の制約により、列 Label_Index.Title の値がほかのレコードと同じになるレコードは書"
               "き込めません"
            << true;
        // "Abcd" has 4 characters and 4 < 4 is false, so the first add fails already. The message
        // quotes the constraint's name.
        QTest::newRow("check")
            << "CREATE TABLE Label_Index (ID INTEGER PRIMARY KEY, Title TEXT, SideA TEXT, "
               "SideB TEXT, CONSTRAINT short_title CHECK (length(Title) < 4))"
            << "表の検査条件 short_title に合わないため、書き込めません" << false;
        // Year has no default and the program does not write it, so no add can satisfy the table.
        // The message names the column and the three the program does fill.
        QTest::newRow("another column wants a value")
            << "CREATE TABLE Label_Index (ID INTEGER PRIMARY KEY, Title TEXT, SideA TEXT, "
               "SideB TEXT, Year INTEGER NOT NULL)"
            << "表の制約により、列 Label_Index.Year に値のないレコードは書き込めません（このプロ"
               "グラムが書き込むのは Title, SideA, SideB だけです）"
            << false;
    }
    void constraintsOfOtherToolsAreSaidInTheProgramsWords() {
        QFETCH(QString, table);
        QFETCH(QString, message);
        QFETCH(bool, firstStored);
        const QString path = scratch.freshFolder() + "/store.sqlite";
        QVERIFY(test::makeStoreWith(path, {table}));
        LabelStore store;
        // Constraints do not count against the table at opening; they show when a record is
        // written.
        QCOMPARE(store.open(path).access, StoreAccess::ReadWrite);
        QCOMPARE(store.add("Abcd", "a", "b").ok(), firstStored);
        // The same texts again. With the unique title the first record is now the one it collides
        // with; in the other rows it fails for the reason the first did.
        const StoreResult<qint64> again = store.add("Abcd", "a", "b");
        QVERIFY(!again.ok());
        QCOMPARE(again.error, message);
    }

    // Stores the program wrote before it checked its names hold indexes on the constant 'ID';
    // such a schema must still be read, and the store still works.
    void legacySchemaWithQuotedConstantStillOpens() {
        const QString path = scratch.freshFolder() + "/store.sqlite";
        // The table has no column ID, so SQLite takes the quoted name in the index as a string,
        // and the index holds that same value for each row.
        QVERIFY(test::makeStoreWith(
            path, {"CREATE TABLE Label_Index (Title TEXT, SideA TEXT, SideB TEXT)",
                   "CREATE INDEX Label_Index_Order ON Label_Index (\"ID\")",
                   "INSERT INTO Label_Index VALUES ('One', 'a', 'b')"}));
        LabelStore store;
        QCOMPARE(store.open(path).access, StoreAccess::ReadWrite);
        // An insert also has to update the index, so the old schema is put to use here and not
        // just read.
        QVERIFY(store.add("Two", "a", "b").ok());
        QCOMPARE(store.count().value, 2);
        // An index with one value for all rows gives no order, so the new record can be last only
        // by its rowid.
        QCOMPARE(store.last().value->title, QStringLiteral("Two"));
    }

    // Another tool may store bytes that are no UTF-8 as a title: the search reads each stray byte
    // as one character and goes on.
    void titleOfStrayBytesIsSearched() {
        const QString path = scratch.freshFolder() + "/store.sqlite";
        // CAST relabels the bytes of the blob as text without checking them, which is how such a
        // title gets into the table.
        QVERIFY(test::makeStoreWith(
            path, {"CREATE TABLE Label_Index (ID INTEGER PRIMARY KEY, Title TEXT, SideA TEXT, "
                   "SideB TEXT)",
                   "INSERT INTO Label_Index VALUES (1, CAST(x'ff41e5a4e5a48f' AS TEXT), 'a', 'b')",
                   "INSERT INTO Label_Index VALUES (2, 'plain', 'a', 'b')"}));
        LabelStore store;
        QCOMPARE(store.open(path).access, StoreAccess::ReadWrite);
        // 'plain' contains an "a" as well, so the result also shows that the search takes the
        // first match in order.
        QCOMPARE(store.findFirst("a").value->id, 1);
        // A whole character is still recognised in a title that also holds stray bytes.
        QCOMPARE(store.findFirst("夏").value->id, 1);
        QCOMPARE(store.findFirst("_A_夏").value->id, 1);
        // The search has to get past the first record to reach this one, so the odd title neither
        // stops it nor matches by mistake.
        QCOMPARE(store.findFirst("PLAIN").value->id, 2);
    }

    // Each statement quotes a name the table does not have. Read as strings, the first would
    // return the word SideC, the second would delete the record titled Title1, and the third would
    // build an index on a constant.
    void doubleQuotedNamesAreNeverStrings_data() {
        QTest::addColumn<QString>("statement");
        QTest::newRow("select") << "SELECT \"SideC\" FROM Label_Index";
        QTest::newRow("where") << "DELETE FROM Label_Index WHERE Title = \"Title1\"";
        QTest::newRow("index") << "CREATE INDEX misspelt ON Label_Index (\"Tilte\")";
    }
    void doubleQuotedNamesAreNeverStrings() {
        QFETCH(QString, statement);
        const QString path = scratch.freshStorePath();
        {
            // Makes a store with one record, the very one the DELETE would hit, and closes it
            // before the next connection opens.
            LabelStore store;
            QCOMPARE(store.open(path).access, StoreAccess::ReadWrite);
            QVERIFY(store.add("Title1", "a", "b").ok());
        }
        SqliteConnection connection;
        // The options are the program's own, so the strictness tested is what these options give a
        // connection. An empty string from open means success.
        QCOMPARE(connection.open(path, sqliteOptions(kDefaultBusyTimeoutMs)), QString());
        QSqlQuery query(connection.database());
        QVERIFY(!query.exec(statement));
        // A lock or a slip in the syntax would make the statement fail too, so the error must be
        // the one about a missing column.
        QVERIFY2(query.lastError().databaseText().contains("no such column"),
                 qPrintable(query.lastError().databaseText()));
        // The record is still there, which for the DELETE shows that it removed nothing before it
        // failed.
        QCOMPARE(test::storedRows(path).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestLabelStoreShapes)
#include "tst_label_store_shapes.moc"
