// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/label_store.h"
#include "database/sqlite_connection.h"
#include "database_samples.h"

#include <QSqlQuery>
#include <QTest>

using namespace plimo;

// Stores that other tools made: a table converted from Access without the key, tables that lack
// a column, and names in double quotes that SQLite would once have read as strings.
class TestLabelStoreShapes : public QObject {
    Q_OBJECT

    test::ScratchFolders scratch;

    static QString schemaOf(const QString& path) {
        return test::peekValue(path, "SELECT group_concat(sql, ';') FROM "
                                     "(SELECT sql FROM sqlite_master ORDER BY name)");
    }

private slots:
    void initTestCase() { QVERIFY(scratch.isValid()); }

    // The file mdb-schema and mdb-export make: no "ID", the order is SQLite's rowid.
    void tableWithoutKeyWorksFully() {
        const QString path = test::storeConvertedByMdbTools(scratch.freshFolder());
        QVERIFY(!path.isEmpty());
        const QString schemaBefore = schemaOf(path);
        QVERIFY(!schemaBefore.contains("ID"));

        LabelStore store;
        const StoreOpening opening = store.open(path);
        QCOMPARE(opening.message, QString());
        QCOMPARE(opening.access, StoreAccess::ReadWrite);
        QCOMPARE(store.count().value, 3);

        // Every record has its own place in the view.
        QList<qint64> ids;
        for (qint64 position = 0; position < 3; ++position) {
            const auto record = store.recordAt(position);
            QVERIFY(record.ok() && record.value);
            QCOMPARE(store.positionOf(record.value->id).value, position);
            ids.append(record.value->id);
        }
        QCOMPARE(store.first().value->title, QStringLiteral("夏のドライブ\n1995"));
        QCOMPARE(store.next(ids[0]).value->title, QStringLiteral("Plain ASCII title"));
        QCOMPARE(store.previous(ids[2]).value->id, ids[1]);
        QCOMPARE(store.record(ids[1]).value->sideA, QStringLiteral("Track one\nTrack two"));
        QCOMPARE(store.findFirst("ascii").value->id, ids[1]);

        const StoreResult<bool> retitled = store.updateTitle(ids[1], "Retitled");
        QVERIFY(retitled.ok() && retitled.value);
        const StoreResult<bool> removed = store.remove(ids[0]);
        QVERIFY(removed.ok() && removed.value);
        const StoreResult<qint64> added = store.add("Added", "a", "b");
        QVERIFY(added.ok());
        QCOMPARE(store.last().value->id, added.value);
        store.close();

        QCOMPARE(test::peekValue(path, "SELECT group_concat(Title, '|') FROM "
                                       "(SELECT Title FROM Label_Index ORDER BY rowid)"),
                 QStringLiteral("Retitled|No Title|Added"));
        // The file keeps the schema its tool gave it: no key, no index of ours.
        QCOMPARE(schemaOf(path), schemaBefore);
    }

    void tablesTheProgramDoesNotUnderstand_data() {
        QTest::addColumn<QStringList>("schema");
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shownTitle"); // of the first record; "" where none is read

        const QString insert3 = "INSERT INTO Label_Index VALUES ('One', 'Songs of one')";
        QTest::newRow("no SideB")
            << QStringList{"CREATE TABLE Label_Index (ID INTEGER PRIMARY KEY, Title TEXT, "
                           "SideA TEXT)",
                           "INSERT INTO Label_Index VALUES (1, 'One', 'Songs of one')"}
            << int(StoreAccess::ReadOnly)
            << "store.sqlite を読み取り専用で開きました（表 Label_Index に列 SideB がありません）"
            << "One";
        QTest::newRow("no Title, no SideA, no key")
            << QStringList{"CREATE TABLE Label_Index (Name TEXT, SideB TEXT)",
                           "INSERT INTO Label_Index VALUES ('x', 'y')"}
            << int(StoreAccess::ReadOnly)
            << "store.sqlite を読み取り専用で開きました（表 Label_Index に列 Title, SideA "
               "がありません）"
            << "";
        QTest::newRow("without rowid, without ID")
            << QStringList{"CREATE TABLE Label_Index (Title TEXT PRIMARY KEY, SideA TEXT, "
                           "SideB TEXT) WITHOUT ROWID",
                           "INSERT INTO Label_Index VALUES ('One', 'a', 'b')"}
            << int(StoreAccess::Closed)
            << "store.sqlite を開けません（表 Label_Index にはレコードを区別する行番号がありませ"
               "ん）"
            << "";
        // A column named rowid hides that name; the view takes another of its names.
        QTest::newRow("column named rowid")
            << QStringList{"CREATE TABLE Label_Index (rowid TEXT, Title TEXT, SideA TEXT, "
                           "SideB TEXT)",
                           "INSERT INTO Label_Index VALUES ('zzz', 'One', 'a', 'b')"}
            << int(StoreAccess::ReadWrite) << ""
            << "One";
    }
    void tablesTheProgramDoesNotUnderstand() {
        QFETCH(QStringList, schema);
        QFETCH(int, access);
        QFETCH(QString, message);
        QFETCH(QString, shownTitle);

        const QString path = scratch.freshFolder() + "/store.sqlite";
        QVERIFY(test::makeStoreWith(path, schema));
        const QByteArray before = test::readBytes(path);

        LabelStore store;
        const StoreOpening opening = store.open(path);
        QCOMPARE(opening.message, message);
        QCOMPARE(int(opening.access), access);
        if (opening.access == StoreAccess::Closed)
            return;
        const auto first = store.first();
        QVERIFY2(first.ok(), qPrintable(first.error));
        QVERIFY(first.value);
        QCOMPARE(first.value->title, shownTitle);
        // A missing column reads as no text, never as its own name.
        QVERIFY(!first.value->sideA.contains("Side"));
        QVERIFY(!first.value->sideB.contains("Side"));
        if (opening.access == StoreAccess::ReadOnly) {
            QVERIFY(!store.add("new", "a", "b").ok());
            QVERIFY(!store.updateTitle(first.value->id, "changed").ok());
            QVERIFY(!store.remove(first.value->id).ok());
            store.close();
            // Not one byte of the file changed, its journal mode included.
            QCOMPARE(test::readBytes(path), before);
        }
    }

    // Stores the program wrote before it checked its names hold indexes on the constant 'ID';
    // such a schema must still be read, and the store still works.
    void legacySchemaWithQuotedConstantStillOpens() {
        const QString path = scratch.freshFolder() + "/store.sqlite";
        QVERIFY(test::makeStoreWith(
            path, {"CREATE TABLE Label_Index (Title TEXT, SideA TEXT, SideB TEXT)",
                   "CREATE INDEX Label_Index_Order ON Label_Index (\"ID\")",
                   "INSERT INTO Label_Index VALUES ('One', 'a', 'b')"}));
        LabelStore store;
        QCOMPARE(store.open(path).access, StoreAccess::ReadWrite);
        QVERIFY(store.add("Two", "a", "b").ok());
        QCOMPARE(store.count().value, 2);
        QCOMPARE(store.last().value->title, QStringLiteral("Two"));
    }

    // Another tool may store bytes that are no UTF-8 as a title: the search reads each stray byte
    // as one character and goes on.
    void titleOfStrayBytesIsSearched() {
        const QString path = scratch.freshFolder() + "/store.sqlite";
        QVERIFY(test::makeStoreWith(
            path, {"CREATE TABLE Label_Index (ID INTEGER PRIMARY KEY, Title TEXT, SideA TEXT, "
                   "SideB TEXT)",
                   "INSERT INTO Label_Index VALUES (1, CAST(x'ff41e5a4e5a48f' AS TEXT), 'a', 'b')",
                   "INSERT INTO Label_Index VALUES (2, 'plain', 'a', 'b')"}));
        LabelStore store;
        QCOMPARE(store.open(path).access, StoreAccess::ReadWrite);
        QCOMPARE(store.findFirst("a").value->id, 1);
        QCOMPARE(store.findFirst("夏").value->id, 1);
        QCOMPARE(store.findFirst("_A_夏").value->id, 1);
        QCOMPARE(store.findFirst("PLAIN").value->id, 2);
    }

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
            LabelStore store;
            QCOMPARE(store.open(path).access, StoreAccess::ReadWrite);
            QVERIFY(store.add("Title1", "a", "b").ok());
        }
        SqliteConnection connection;
        QCOMPARE(connection.open(path, sqliteOptions(kDefaultBusyTimeoutMs)), QString());
        QSqlQuery query(connection.database());
        QVERIFY(!query.exec(statement));
        QVERIFY2(query.lastError().databaseText().contains("no such column"),
                 qPrintable(query.lastError().databaseText()));
        QCOMPARE(test::storedRows(path).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestLabelStoreShapes)
#include "tst_label_store_shapes.moc"
