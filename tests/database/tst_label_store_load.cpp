// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/label_store.h"
#include "database_samples.h"
#include "store_writer.h"

#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <memory>

#include <signal.h>

using namespace plimo;

namespace {

// What SQLite's own check says of the file, read without the code under test.
QString integrityOf(const QString& path) {
    QString verdict;
    const QString name = QStringLiteral("integrity-") + path;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        if (database.open()) {
            QSqlQuery query(database);
            if (query.exec(QStringLiteral("PRAGMA integrity_check")))
                while (query.next())
                    verdict += query.value(0).toString();
            else
                verdict = query.lastError().text();
        } else {
            verdict = database.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return verdict;
}

// The titles of the stored records in key order, with each record's song lists checked to be
// the ones its writer gave it: a record is whole or not there.
QStringList wholeTitlesOf(const QString& path) {
    QStringList titles;
    for (const test::StoredRow& row : test::storedRows(path)) {
        const QString title = row.fields.title.value_or(QString());
        if (row.fields.sideA != QStringLiteral("A of ") + title ||
            row.fields.sideB != QStringLiteral("B of ") + title)
            titles << QStringLiteral("<torn record %1>").arg(row.id);
        else
            titles << title;
    }
    return titles;
}

} // namespace

// The store under load from several copies of the program at once, and after a copy that dies
// in the middle of adding: nothing written is lost, nothing is written twice, and the file stays
// sound.
class TestLabelStoreLoad : public QObject {
    Q_OBJECT

    test::ScratchFolders scratch;

private slots:
    void initTestCase() { QVERIFY(scratch.isValid()); }

    void twoCopiesAddingAtOnce() {
        constexpr int kEach = 1000;
        const QString path = scratch.freshStorePath();
        // Both open the store, and make it, at the same time; then both add at once.
        QCOMPARE(test::twoWritersAtOnce(path, kEach), QString());

        LabelStore store;
        QCOMPARE(store.open(path).access, StoreAccess::ReadWrite);
        QCOMPARE(store.count().value, 2 * kEach);
        store.close();
        QCOMPARE(integrityOf(path), QStringLiteral("ok"));
        const QStringList titles = wholeTitlesOf(path);
        QCOMPARE(QSet<QString>(titles.cbegin(), titles.cend()).size(), 2 * kEach);
        // Each copy's records stand in the order it added them, whatever came between.
        QCOMPARE(test::firstOutOfOrder(titles, {QStringLiteral("first"), QStringLiteral("second")},
                                       kEach),
                 QString());
    }

    void killedWhileAdding_data() {
        QTest::addColumn<int>("seen");
        QTest::newRow("after the first record") << 1;
        QTest::newRow("after 100 records") << 100;
        QTest::newRow("after 1,000 records") << 1000;
    }
    // SIGKILL lands anywhere, inside a transaction too. The file opens for writing, passes
    // SQLite's check, holds every record the writer reported stored, each whole, and takes new
    // records.
    void killedWhileAdding() {
        QFETCH(int, seen);
        const QString path = scratch.freshStorePath();
        QStringList reported;
        {
            test::Writer writer(path, 1000000, QStringLiteral("doomed"));
            QVERIFY(writer.start());
            writer.go();
            for (int i = 0; i < seen; ++i)
                QVERIFY(!writer.nextLine().isEmpty());
            QCOMPARE(::kill(pid_t(writer.pid()), SIGKILL), 0);
            QVERIFY(writer.killedBySignal());
            for (QByteArray line = writer.nextLine(); !line.isEmpty(); line = writer.nextLine())
                reported << QString::fromLatin1(line);
        }
        QCOMPARE(integrityOf(path), QStringLiteral("ok"));

        LabelStore store;
        const StoreOpening opening = store.open(path);
        QCOMPARE(opening.access, StoreAccess::ReadWrite);
        QCOMPARE(opening.message, QString());
        const qint64 stored = store.count().value;
        QVERIFY(stored >= seen + qint64(reported.size()));
        const StoreResult<qint64> after = store.add(
            QStringLiteral("after"), QStringLiteral("A of after"), QStringLiteral("B of after"));
        QVERIFY2(after.ok(), qPrintable(after.error));
        QCOMPARE(store.count().value, stored + 1);
        store.close();
        QCOMPARE(integrityOf(path), QStringLiteral("ok"));

        QStringList titles = wholeTitlesOf(path);
        QCOMPARE(titles.takeLast(), QStringLiteral("after"));
        QCOMPARE(qint64(titles.size()), stored);
        for (qsizetype i = 0; i < titles.size(); ++i)
            QCOMPARE(titles[i], QStringLiteral("doomed %1").arg(i));
    }
};

QTEST_GUILESS_MAIN(TestLabelStoreLoad)
#include "tst_label_store_load.moc"
