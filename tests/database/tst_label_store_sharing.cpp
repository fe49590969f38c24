// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/label_store.h"
#include "database_samples.h"

#include <QSet>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

using namespace plimo;

// Two copies of the program on one store: each has its own connection, and neither loses what
// the other wrote.
class TestLabelStoreSharing : public QObject {
    Q_OBJECT

    test::ScratchFolders scratch;

    // Collects the titles in the order storedRows gives them, from the file and not through a
    // LabelStore, so that what a store believes can be held against what was written. A null title
    // becomes an empty string.
    static QStringList titlesOf(const QString& path) {
        QStringList titles;
        for (const test::StoredRow& row : test::storedRows(path))
            titles.append(row.fields.title.value_or(QString()));
        return titles;
    }

private slots:
    void initTestCase() { QVERIFY(scratch.isValid()); }

    // Two stores take turns adding, and each must see the other's records in its count, in its
    // last record and by position.
    void interleavedAddsAreAllKept() {
        const QString path = scratch.freshStorePath();
        LabelStore first;
        LabelStore second;
        QCOMPARE(first.open(path).access, StoreAccess::ReadWrite);
        QCOMPARE(second.open(path).access, StoreAccess::ReadWrite);

        QVERIFY(first.add("first 1", "a", "b").ok());
        QCOMPARE(second.count().value, 1); // seen at once, no stale view
        QVERIFY(second.add("second 1", "a", "b").ok());
        QVERIFY(first.add("first 2", "a", "b").ok());
        QVERIFY(second.add("second 2", "a", "b").ok());

        QCOMPARE(first.count().value, 4);
        QCOMPARE(second.count().value, 4);
        QCOMPARE(first.last().value->title, QStringLiteral("second 2"));
        // Position 2 is the third record from the start. It was added by the other store, between
        // two of this one's.
        QCOMPARE(second.recordAt(2).value->title, QStringLiteral("first 2"));
        first.close();
        second.close();
        QCOMPARE(titlesOf(path), (QStringList{"first 1", "second 1", "first 2", "second 2"}));
    }

    // The count is kept between moves: whatever changes the file, this copy, another one or
    // another tool, and whatever fails, the count and the places agree with the file.
    void countFollowsEveryChange() {
        // After each change, from whichever side, the store's count is held against one taken from
        // the file.
        const QString path = scratch.freshStorePath();
        LabelStore mine;
        LabelStore theirs;
        // The short wait, 100 ms, keeps the blocked add further down from holding up the test.
        QCOMPARE(mine.open(path, 100).access, StoreAccess::ReadWrite);
        QCOMPARE(theirs.open(path).access, StoreAccess::ReadWrite);
        // The last record's position must be the count less one; an empty store has no last
        // record, so that check is left out there. A failing macro returns from the lambda alone:
        // the failure is recorded and the test goes on to the next step.
        const auto verifyCounts = [&path](LabelStore& store, const char* step) {
            const QString counted = test::peekValue(path, "SELECT count(*) FROM Label_Index");
            QCOMPARE(QString::number(store.count().value), counted);
            const StoreResult<std::optional<LabelRecord>> last = store.last();
            if (last.value)
                QVERIFY2(store.positionOf(last.value->id).value == counted.toLongLong() - 1, step);
        };
        qint64 kept = 0;
        // kept ends as the id of the third record, "mine 2", which is removed further down.
        for (int i = 0; i < 3; ++i)
            kept = mine.add(QStringLiteral("mine %1").arg(i), "a", "b").value;
        verifyCounts(mine, "own adds");
        QVERIFY(theirs.add("theirs", "a", "b").ok());
        verifyCounts(mine, "another copy's add");
        QVERIFY(mine.remove(kept).value);
        verifyCounts(mine, "own delete");
        // The record is already gone, so the value is false, and the kept count must not go down a
        // second time.
        QVERIFY(!mine.remove(kept).value);
        verifyCounts(mine, "own delete of a record already gone");
        QVERIFY(theirs.remove(theirs.first().value->id).value);
        verifyCounts(mine, "another copy's delete");
        // The statement runs on the existing file behind both stores' backs. The counts so far
        // went 3, 4, 3, 2 and now drop to 0.
        QVERIFY(test::makeStoreWith(path, {"DELETE FROM Label_Index"}));
        verifyCounts(mine, "another tool's delete");
        verifyCounts(theirs, "another tool's delete, seen by the other copy");
        {
            // A change that fails while another copy holds the lock leaves the count alone.
            QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "count-holder");
            holder.setDatabaseName(path);
            QVERIFY(holder.open());
            QSqlQuery query(holder);
            // IMMEDIATE takes the write lock at once, not at the first change, so the add below is
            // certain to meet it.
            QVERIFY(query.exec("BEGIN IMMEDIATE"));
            QVERIFY(query.exec("INSERT INTO Label_Index (Title) VALUES ('not yet')"));
            QVERIFY(!mine.add("blocked", "a", "b").ok());
            // Neither the blocked add nor the row the holder has not committed may be counted.
            QCOMPARE(mine.count().value, 0);
            QVERIFY(query.exec("ROLLBACK"));
        }
        // Qt wants a connection out of use before it is removed by name. The block above has ended
        // the lives of the database handle and its query.
        QSqlDatabase::removeDatabase("count-holder");
        QVERIFY(mine.add("after", "a", "b").ok());
        verifyCounts(mine, "own add after the others");
        verifyCounts(theirs, "the other copy after it");
    }

    // Two threads, each with its own store, add 150 records apiece; none may fail and none may be
    // missing.
    void addsAtTheSameTimeAreAllKept() {
        const QString path = scratch.freshStorePath();
        constexpr int kEach = 150;
        LabelStore mine;
        QCOMPARE(mine.open(path).access, StoreAccess::ReadWrite);

        // A connection belongs to the thread that made it: the other store lives in the thread.
        QStringList otherErrors;
        // The thread writes to otherErrors by reference. No lock is needed, because this side
        // reads the list only after wait() has returned.
        QThread* other = QThread::create([&path, &otherErrors] {
            LabelStore theirs;
            if (const StoreOpening opening = theirs.open(path); !opening.message.isEmpty())
                otherErrors.append(opening.message);
            for (int i = 0; i < kEach; ++i) {
                const StoreResult<qint64> added =
                    theirs.add(QStringLiteral("other %1").arg(i), "a", "b");
                if (!added.ok())
                    otherErrors.append(added.error);
            }
        });
        other->start();
        QStringList myErrors;
        // Runs while the other thread adds. Waiting out the other's lock is left to the store, so
        // an error in either list means that it gave up.
        for (int i = 0; i < kEach; ++i) {
            const StoreResult<qint64> added = mine.add(QStringLiteral("mine %1").arg(i), "a", "b");
            if (!added.ok())
                myErrors.append(added.error);
        }
        // The thread must have ended before it is deleted and before its errors are read; the
        // limit of 60 seconds turns a hang into a failure.
        QVERIFY(other->wait(60000));
        delete other;

        QCOMPARE(myErrors, QStringList());
        QCOMPARE(otherErrors, QStringList());
        QCOMPARE(mine.count().value, 2 * kEach);
        mine.close();
        const QStringList titles = titlesOf(path);
        // The set drops duplicates: 300 different titles, with a count of 300 above, means that no
        // record was lost or stored twice.
        QCOMPARE(QSet<QString>(titles.cbegin(), titles.cend()).size(), 2 * kEach);
        for (int i = 0; i < kEach; ++i) {
            QVERIFY(titles.contains(QStringLiteral("mine %1").arg(i)));
            QVERIFY(titles.contains(QStringLiteral("other %1").arg(i)));
        }
        // Each side's records keep the order it added them in.
        QVERIFY(titles.indexOf("mine 0") <
                titles.indexOf(QStringLiteral("mine %1").arg(kEach - 1)));
        QVERIFY(titles.indexOf("other 0") <
                titles.indexOf(QStringLiteral("other %1").arg(kEach - 1)));
    }

    void aLockHeldTooLongFailsTheChangeAndLosesNothing() {
        const QString path = scratch.freshStorePath();
        LabelStore store;
        // Waits 200 ms for a lock instead of the default, as this test lets the time run out.
        QCOMPARE(store.open(path, 200).access, StoreAccess::ReadWrite);
        QVERIFY(store.add("kept", "a", "b").ok());

        {
            QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
            holder.setDatabaseName(path);
            QVERIFY(holder.open());
            QSqlQuery query(holder);
            QVERIFY(query.exec("BEGIN IMMEDIATE"));
            QVERIFY(query.exec("INSERT INTO Label_Index (Title) VALUES ('not yet')"));

            // The holder keeps its transaction open, so the add waits its 200 ms and then fails
            // with the store's own message.
            const StoreResult<qint64> added = store.add("blocked", "a", "b");
            QVERIFY(!added.ok());
            QCOMPARE(added.error, QStringLiteral("ほかのプログラムが使用中です"));
            // Reading the id goes through under the lock; the change of title is what fails.
            QVERIFY(!store.updateTitle(store.first().value->id, "blocked").ok());
            // Reading goes on meanwhile, and sees only what was committed.
            QCOMPARE(store.count().value, 1);
            QCOMPARE(store.first().value->title, QStringLiteral("kept"));

            QVERIFY(query.exec("ROLLBACK"));
        }
        QSqlDatabase::removeDatabase("holder");

        // The same store, without being opened again, can write once the lock is released.
        QVERIFY(store.add("after", "a", "b").ok());
        store.close();
        QCOMPARE(titlesOf(path), (QStringList{"kept", "after"}));
    }

    void aRecordDeletedByTheOtherCopyIsGone() {
        const QString path = scratch.freshStorePath();
        LabelStore first;
        LabelStore second;
        QCOMPARE(first.open(path).access, StoreAccess::ReadWrite);
        QCOMPARE(second.open(path).access, StoreAccess::ReadWrite);
        // The keys rise in the order of adding, so b stands between a and c, which the questions
        // about its neighbours below depend on.
        const qint64 a = first.add("a", "", "").value;
        const qint64 b = first.add("b", "", "").value;
        const qint64 c = first.add("c", "", "").value;

        QVERIFY(first.remove(b).value);
        // The other copy still stands on b: it is gone, and the view goes on around it.
        QVERIFY(!second.record(b).value);
        // No record was hit, so the value is false; the edit does not bring the record back.
        QCOMPARE(second.updateTitle(b, "edited").value, false);
        // The neighbours are found from the key, which still has its place in the order though its
        // record is gone.
        QCOMPARE(second.next(b).value->id, c);
        QCOMPARE(second.previous(b).value->id, a);
        // One record, a, comes before where b stood, so its position is 1, which c now holds.
        QCOMPARE(second.positionOf(b).value, 1);
    }
};

QTEST_GUILESS_MAIN(TestLabelStoreSharing)
#include "tst_label_store_sharing.moc"
