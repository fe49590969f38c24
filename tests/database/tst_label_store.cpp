// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/label_store.h"
#include "database_samples.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QTest>

using namespace plimo;

// The store as the database window uses it, on a real file: the view in the order of the keys,
// positions, search, and the changes.
class TestLabelStore : public QObject {
    Q_OBJECT

    test::ScratchFolders scratch;

private slots:
    void initTestCase() { QVERIFY(scratch.isValid()); }

    void createsMissingStoreInWalMode() {
        // No file stands at this path yet, so open() has to make it.
        const QString path = scratch.freshStorePath();
        LabelStore store;
        const StoreOpening opening = store.open(path);
        QCOMPARE(opening.access, StoreAccess::ReadWrite);
        QCOMPARE(opening.message, QString());
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(store.count().value, 0);
        // The store is closed first, so what the second connection finds is what the file itself
        // keeps. WAL is such a setting: it is recorded in the database and outlasts the connection
        // that chose it.
        store.close();

        // The connection has a name of its own, so it cannot take the place of another in Qt's
        // table of connections.
        QSqlDatabase peek = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "peek-wal");
        peek.setDatabaseName(path);
        QVERIFY(peek.open());
        {
            // The query lives in an inner block because it holds on to the connection. It has to
            // be gone before removeDatabase, which warns about a connection still in use.
            QSqlQuery query(peek);
            QVERIFY(query.exec("PRAGMA journal_mode") && query.next());
            QCOMPARE(query.value(0).toString(), QStringLiteral("wal"));
            // cid is the column's place in the table, so the names come in the order in which they
            // were declared.
            QVERIFY(query.exec("SELECT name FROM pragma_table_info('Label_Index') ORDER BY cid"));
            QStringList columns;
            while (query.next())
                columns.append(query.value(0).toString());
            QCOMPARE(columns, (QStringList{"ID", "Title", "SideA", "SideB"}));
        }
        peek.close();
        // The handle itself counts as a use of the connection, so it is emptied before the name is
        // removed.
        peek = QSqlDatabase();
        QSqlDatabase::removeDatabase("peek-wal");
    }

    void emptyTableHasNoCurrentRecord() {
        LabelStore store;
        QCOMPARE(store.open(scratch.freshStorePath()).access, StoreAccess::ReadWrite);
        QCOMPARE(store.count().value, 0);
        // The calls are made while the list is built, before the first check. They cover lookups
        // by place, by key and by text.
        for (const StoreResult<std::optional<LabelRecord>>& found :
             {store.first(), store.last(), store.recordAt(0), store.next(0), store.previous(1),
              store.record(1), store.findFirst(QString()), store.findNext(QString(), 0)}) {
            // Finding nothing is a success without a value. An error is kept for a store that
            // cannot answer, as the test of the closed store shows.
            QVERIFY2(found.ok(), qPrintable(found.error));
            QVERIFY(!found.value);
        }
        // A key that is not there is no error either: with no records before it, its position is
        // 0.
        QCOMPARE(store.positionOf(7).value, 0);
        // False says that no record had this key, so nothing was changed.
        QCOMPARE(store.updateTitle(1, "x").value, false);
        QCOMPARE(store.remove(1).value, false);
    }

    void addsInOrderAndFindsByPosition() {
        const QString path = scratch.freshStorePath();
        LabelStore store;
        QCOMPARE(store.open(path).access, StoreAccess::ReadWrite);
        const QList<qint64> ids = test::addTitles(store, {"one", "two", "three"});
        // The walk through the records follows the keys, so keys must rise in the order of adding
        // for that order to be kept.
        QVERIFY(ids[0] > 0 && ids[0] < ids[1] && ids[1] < ids[2]);
        QCOMPARE(store.count().value, 3);

        for (int i = 0; i < 3; ++i) {
            // recordAt and positionOf undo each other: position 1 gives the record with ids[1],
            // and ids[1] gives position 1 back.
            const auto at = store.recordAt(i);
            QVERIFY(at.ok() && at.value);
            QCOMPARE(at.value->id, ids[i]);
            QCOMPARE(store.positionOf(ids[i]).value, i);
        }
        // Positions run from 0 to count - 1. With three records, 3 is one too far, and -1 must not
        // be taken as counting from the end.
        QVERIFY(!store.recordAt(3).value);
        QVERIFY(!store.recordAt(-1).value);

        QCOMPARE(store.first().value->id, ids[0]);
        QCOMPARE(store.last().value->id, ids[2]);
        // next and previous take a key and not a position, and they stop at the ends instead of
        // going round to the other side.
        QCOMPARE(store.next(ids[0]).value->id, ids[1]);
        QCOMPARE(store.next(ids[1]).value->id, ids[2]);
        QVERIFY(!store.next(ids[2]).value);
        QCOMPARE(store.previous(ids[2]).value->id, ids[1]);
        QVERIFY(!store.previous(ids[0]).value);
        QCOMPARE(store.record(ids[1]).value->title, QStringLiteral("two"));

        // Another store on the file sees them after the first is gone.
        store.close();
        LabelStore again;
        QCOMPARE(again.open(path).access, StoreAccess::ReadWrite);
        // The whole record is compared, with the sides "A" and "B" that addTitles gives to its
        // records.
        QCOMPARE(again.last().value, (LabelRecord{ids[2], "three", "A", "B"}));
    }

    void keepsTextsAsTheyAre() {
        const QString path = scratch.freshStorePath();
        LabelStore store;
        QCOMPARE(store.open(path).access, StoreAccess::ReadWrite);
        // Line breaks of two characters, half-width kana and a circled digit would all change if
        // the text were normalised or its line ends converted on the way in.
        const QString title = QStringLiteral("夏のドライブ\r\n1995 ｽﾘﾑ1 ①");
        const QString sideA = QStringLiteral("海へ\r\n\r\n風の歌\r\n");
        // This literal is empty but not null. Qt binds a null QString as SQL NULL, so the two must
        // not be confused.
        const StoreResult<qint64> added = store.add(title, sideA, QStringLiteral(""));
        QVERIFY2(added.ok(), qPrintable(added.error));
        QCOMPARE(store.record(added.value).value, (LabelRecord{added.value, title, sideA, ""}));
        store.close();
        // An empty text is stored as a text, never as "no value".
        QCOMPARE(test::storedFields(path),
                 (QList<AccessLabelRow>{{title, sideA, QStringLiteral("")}}));
    }

    void findsTitlesLikeThePattern_data() {
        QTest::addColumn<QString>("text");
        // Indexes and not keys, since the keys are known only once the titles have been added.
        QTest::addColumn<int>("first"); // index into the titles below; -1: nothing found
        QTest::addColumn<int>("next");

        // Title 0 holds no value, so an empty search finds title 1.
        QTest::newRow("empty text: first title with a value") << "" << 1 << 2;
        QTest::newRow("ASCII in either case") << "PLAIN ascii" << 1 << -1;
        QTest::newRow("quote is a quote") << "It's" << 2 << -1;
        // If the text were pasted into the statement, this would end the literal and match every
        // record. As plain text it occurs in no title.
        QTest::newRow("quote cannot end the literal") << "' OR '1'='1" << -1 << -1;
        QTest::newRow("double quote") << "\"hi\"" << 3 << -1;
        // In "100% Pure" the wildcard covers "0% ", and in "10 Pure" the single space, so titles 4
        // and 5 both match.
        QTest::newRow("percent stays a wildcard") << "10%Pure" << 4 << 5;
        // The last sign matches any rest, also the "%" in the title. "10 Pure" is left out because
        // it lacks the second zero.
        QTest::newRow("percent matches itself too") << "100%" << 4 << -1;
        // The underscore stands for the "_" of "abc_d" and for the "X" of "abcXd", so titles 6 and
        // 7 follow each other.
        QTest::newRow("underscore is one character") << "c_d" << 6 << 7;
        QTest::newRow("Japanese") << "ドライブ" << 8 << -1;
        QTest::newRow("full-width letters match ASCII ones") << "ｐｌａｉｎ" << 1 << -1;
        QTest::newRow("ASCII letters match full-width ones") << "ABC全" << 10 << -1;
        QTest::newRow("full-width in either case") << "ＡＢＣ全角" << 10 << -1;
        // Folded, the text is "10 Pure". "100% Pure" has other characters after the "10", so only
        // title 5 matches.
        QTest::newRow("full-width digits") << "１０ Ｐｕｒｅ" << 5 << -1;
        QTest::newRow("accented capitals") << "ÉCLAIR" << 9 << -1;
        // Only case and width are folded. "é" and "e" stay different letters, though "É" finds "é"
        // in the row above.
        QTest::newRow("an accent is not dropped") << "eclair" << -1 << -1;
        QTest::newRow("Cyrillic capitals") << "МОСКВА" << 11 << -1;
        // The letters around the wildcard are folded and the wildcard keeps its meaning: "dr",
        // then "i", then "ve" in "Summer drive".
        QTest::newRow("wildcard between folded letters") << "ＤＲ%ｖｅ" << 12 << -1;
        QTest::newRow("nothing matches") << "no such title" << -1 << -1;
    }
    void findsTitlesLikeThePattern() {
        QFETCH(QString, text);
        QFETCH(int, first);
        QFETCH(int, next);

        LabelStore store;
        const QString path = scratch.freshStorePath();
        QCOMPARE(store.open(path).access, StoreAccess::ReadWrite);
        // The order of this list gives the indexes used in the rows above, so a title put in the
        // middle would shift them.
        const QList<qint64> ids =
            test::addTitles(store, {"placeholder", "Plain ASCII title", "It's mine", "Say \"hi\"",
                                    "100% Pure", "10 Pure", "abc_d", "abcXd", "夏のドライブ",
                                    "éclair au chocolat", "ａｂｃ全角", "Москва", "Summer drive"});
        {
            // The store writes even a null text as an empty one, so a title without a value has to
            // be made past it, on a connection of its own. The block ends before removeDatabase so
            // that the handle and the query are gone by then.
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "raw-null");
            raw.setDatabaseName(path);
            QVERIFY(raw.open());
            QSqlQuery query(raw);
            QVERIFY(query.exec(
                QStringLiteral("UPDATE Label_Index SET Title = NULL WHERE ID = %1").arg(ids[0])));
        }
        QSqlDatabase::removeDatabase("raw-null");

        const auto found = store.findFirst(text);
        QVERIFY2(found.ok(), qPrintable(found.error));
        // The key is turned back into the index of its title, with -1 where nothing was found, to
        // match the rows.
        QCOMPARE(found.value ? ids.indexOf(found.value->id) : -1, first);
        if (!found.value)
            return;
        // The search goes on after the given key, so the record just found is not found again.
        const auto onward = store.findNext(text, found.value->id);
        QVERIFY2(onward.ok(), qPrintable(onward.error));
        QCOMPARE(onward.value ? ids.indexOf(onward.value->id) : -1, next);
        // Onward from the last record finds nothing, even where the pattern matches.
        QVERIFY(!store.findNext(text, ids.last()).value);
    }

    void updatesOnlyTheTitle() {
        const QString path = scratch.freshStorePath();
        LabelStore store;
        QCOMPARE(store.open(path).access, StoreAccess::ReadWrite);
        const QList<qint64> ids = test::addTitles(store, {"one", "two", "three"});

        // The new title holds a line break and a character outside ASCII, which a change must keep
        // just as adding does.
        const StoreResult<bool> updated = store.updateTitle(ids[1], QStringLiteral("二\r\nzwei"));
        QVERIFY2(updated.ok(), qPrintable(updated.error));
        QVERIFY(updated.value);
        QCOMPARE(store.record(ids[1]).value, (LabelRecord{ids[1], "二\r\nzwei", "A", "B"}));
        QCOMPARE(store.record(ids[0]).value->title, QStringLiteral("one"));
        QCOMPARE(store.record(ids[2]).value->title, QStringLiteral("three"));

        // A null text is accepted as a new title. What it becomes in the file is checked at the
        // end.
        QVERIFY(store.updateTitle(ids[2], QString()).value);
        QCOMPARE(store.updateTitle(ids[2] + 100, "gone").value, false);
        store.close();
        const QList<test::StoredRow> rows = test::storedRows(path);
        QCOMPARE(rows.size(), 3);
        // The title must be a value that is empty, not a missing one: an optional without a value
        // would not compare equal.
        QCOMPARE(rows[2].fields.title, std::optional<QString>(QStringLiteral("")));
    }

    void deletesAndNeverReusesAKey() {
        LabelStore store;
        QCOMPARE(store.open(scratch.freshStorePath()).access, StoreAccess::ReadWrite);
        const QList<qint64> ids = test::addTitles(store, {"one", "two", "three"});

        QVERIFY(store.remove(ids[1]).value);
        QCOMPARE(store.count().value, 2);
        QVERIFY(!store.record(ids[1]).value);
        QCOMPARE(store.next(ids[0]).value->id, ids[2]);
        // Positions count the records that are left, so the third record moves from 2 to 1 while
        // its key stays the same.
        QCOMPARE(store.positionOf(ids[2]).value, 1);
        QCOMPARE(store.remove(ids[1]).value, false);

        // After the last record is deleted, a new one still gets a key of its own: a window that
        // still points at the deleted record must not find the new one in its place.
        QVERIFY(store.remove(ids[2]).value);
        const qint64 added = store.add("four", "A", "B").value;
        // With the keys 1, 2 and 3 only 1 is left here. A plain SQLite row id would be the largest
        // one plus 1, so 2 again, while this asks for more than 3.
        QVERIFY(added > ids[2]);

        QVERIFY(store.remove(ids[0]).value);
        QVERIFY(store.remove(added).value);
        QCOMPARE(store.count().value, 0);
        QVERIFY(!store.first().value);
    }

    void closedStoreRefusesEverything() {
        LabelStore store;
        // The store has never been opened, and this is the state it starts in.
        QCOMPARE(store.access(), StoreAccess::Closed);
        // Each of these calls must fail with an error. An empty success would look like a store
        // without records.
        QVERIFY(!store.count().ok());
        QVERIFY(!store.first().ok());
        QVERIFY(!store.recordAt(0).ok());
        QVERIFY(!store.findFirst("x").ok());
        QVERIFY(!store.add("t", "a", "b").ok());
        QVERIFY(!store.remove(1).ok());
        QCOMPARE(store.count().error, QStringLiteral("データベースが開いていません"));
    }
};

// The application object made here is also what Qt uses to find its plugins, among them the SQLite
// driver.
QTEST_GUILESS_MAIN(TestLabelStore)
#include "tst_label_store.moc"
