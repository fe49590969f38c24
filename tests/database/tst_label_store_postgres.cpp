// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/label_store.h"
#include "database/title_match.h"
#include "database_samples.h"
#include "private_postgres.h"
#include "store_writer.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using namespace plimo;

// The label store of the database window on a PostgreSQL server of the test's own: the same
// view, navigation, search, changes and sharing as on a SQLite file.
class TestLabelStorePostgres : public QObject {
    Q_OBJECT

    test::ScratchFolders scratch;
    // One server is shared by all the cases, and each case takes a database of its own from it, so
    // records and keys of one case never meet those of another. Roles are different: PostgreSQL
    // keeps them for the whole server, so a role name such as reader or writer can be created by
    // one case only.
    std::unique_ptr<PrivatePostgres> server;

    // A database no case has used yet; its URI.
    QString freshDatabase() { return server->freshDatabase(QStringLiteral("labels")); }

    // The middle member stays empty, because a store on the server is named by its URI alone; the
    // file stores below are opened with a plain path instead.
    static StoreLocation at(const QString& uri) { return {StoreEngine::Postgres, {}, uri}; }

    // What an outside client (psql) reads from the database.
    QString outside(const QString& uri, const QString& sql) {
        const QString name = uri.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('/'), -1);
        QString output;
        QString why;
        // A failure is returned as text in place of the output, so the comparison in the calling
        // case fails and shows the server's reason. Statements that should print nothing are
        // compared with an empty string for the same purpose.
        if (!server->runSql(name, sql, &output, &why))
            return QStringLiteral("<failed: %1>").arg(why);
        return output.trimmed();
    }

private slots:
    // Qt Test runs this before the cases and runs none of them if it fails, so the cases may use
    // the server without checking the pointer.
    void initTestCase() {
        QVERIFY(scratch.isValid());
        server = std::make_unique<PrivatePostgres>(scratch.freshFolder());
        QString why;
        QVERIFY2(server->start(&why), qPrintable(why));
    }
    // The server object goes while scratch, which supplied its folder, still exists. The members
    // are declared in the order that gives the same result on destruction, so keep server after
    // scratch.
    void cleanupTestCase() { server.reset(); }

    void makesTheTableWithTheSameColumns() {
        const QString uri = freshDatabase();
        LabelStore store;
        const StoreOpening opening = store.open(at(uri));
        QCOMPARE(opening.message, QString());
        QCOMPARE(opening.access, StoreAccess::ReadWrite);
        QCOMPARE(store.count().value, 0);
        // The store's name is the URI exactly as given. Other cases rely on this when they pass
        // store.name() to outside().
        QCOMPARE(store.name(), uri);
        // The columns are joined by their place in the table, because the server promises no order
        // of rows without ORDER BY. Names and types are compared as one text, so an extra, missing
        // or reordered column shows as well.
        QCOMPARE(outside(uri, "SELECT string_agg(column_name || ' ' || data_type, ', ' ORDER BY "
                              "ordinal_position) FROM information_schema.columns WHERE "
                              "table_name = 'Label_Index'"),
                 QStringLiteral("ID bigint, Title text, SideA text, SideB text"));
        // Opened again, by this or another copy, the table is taken as it is.
        store.close();
        // The first store stays open here while the second one opens the same database, so both
        // the reopening and the opening beside another copy meet a table that already exists.
        QCOMPARE(store.open(at(uri)).access, StoreAccess::ReadWrite);
        LabelStore second;
        QCOMPARE(second.open(at(uri)).access, StoreAccess::ReadWrite);
    }

    void navigatesInTheOrderOfTheKeys() {
        LabelStore store;
        QCOMPARE(store.open(at(freshDatabase())).access, StoreAccess::ReadWrite);
        // The keys come back in the order of the titles, so ids[0] belongs to "one" and ids[4] to
        // "five". The checks below use these indexes rather than fixed key numbers.
        const QList<qint64> ids = test::addTitles(store, {"one", "two", "three", "four", "five"});
        QVERIFY(std::is_sorted(ids.begin(), ids.end()));
        QCOMPARE(store.count().value, 5);
        QCOMPARE(store.first().value->title, QStringLiteral("one"));
        QCOMPARE(store.last().value->title, QStringLiteral("five"));
        QCOMPARE(store.next(ids[1]).value->title, QStringLiteral("three"));
        QCOMPARE(store.previous(ids[1]).value->title, QStringLiteral("one"));
        QVERIFY(!store.next(ids[4]).value);
        QVERIFY(!store.previous(ids[0]).value);
        // Positions start at 0: position 3 is the fourth record, and position 5 equals the count,
        // so it lies just past the end and gives no record.
        QCOMPARE(store.recordAt(3).value->title, QStringLiteral("four"));
        QVERIFY(!store.recordAt(5).value);
        // Positions counted from either end.
        for (qsizetype i = 0; i < ids.size(); ++i)
            QCOMPARE(store.positionOf(ids[i]).value, qint64(i));
        // A result has two layers: whether the call worked, and whether there was a record. Both
        // are checked before the value is read; QVERIFY leaves the case on failure, so an empty
        // optional is not dereferenced below.
        const StoreResult<std::optional<LabelRecord>> record = store.record(ids[2]);
        QVERIFY(record.ok() && record.value);
        QCOMPARE(*record.value, (LabelRecord{ids[2], "three", "A", "B"}));

        // Removing "three" leaves a gap in the keys. Removing it again gives false, next() steps
        // over the gap from "two" to "four", and the position of "four" falls from 3 to 2, since
        // positions count the records present and not the keys.
        QVERIFY(store.remove(ids[2]).value);
        QVERIFY(!store.remove(ids[2]).value);
        QCOMPARE(store.count().value, 4);
        QCOMPARE(store.next(ids[1]).value->title, QStringLiteral("four"));
        QCOMPARE(store.positionOf(ids[3]).value, 2);
        // A key is never given twice, even after the last record went.
        QVERIFY(store.remove(ids[4]).value);
        // The record with the highest key has just been removed. A key made as "highest present
        // plus one" could give ids[4] out again, and a copy still showing the old record would
        // then take "six" for it.
        const QList<qint64> later = test::addTitles(store, {"six"});
        QVERIFY(later[0] > ids[4]);
    }

    void keepsTextsAsTheyAre() {
        LabelStore store;
        QCOMPARE(store.open(at(freshDatabase())).access, StoreAccess::ReadWrite);
        // The quotes, the semicolon and "--" would end or change a statement if the text were
        // pasted into the SQL, the backslash would suffer from any escaping, and the CR LF pair
        // must not become a single line end.
        const QString title = QStringLiteral("夏の\r\nドライブ 'quoted' \"double\" \\ back ; -- x");
        // These characters have compatibility forms that a normalising step would put in their
        // place, such as 1 for ①. The emoji lies beyond U+FFFF: two units in a QString, four bytes
        // in UTF-8.
        const QString sideA = QStringLiteral("ｽﾘﾑ1 ﾚｺｰド\r\n～①Ⅰ㈱ 😀");
        // Side B is given as a null QString, the form of empty text that most easily ends up as an
        // SQL NULL. The outside client checks it in the table itself, where "t" is how psql prints
        // true.
        const StoreResult<qint64> added = store.add(title, sideA, QString());
        QVERIFY2(added.ok(), qPrintable(added.error));
        const StoreResult<std::optional<LabelRecord>> back = store.record(added.value);
        QVERIFY(back.ok() && back.value);
        QCOMPARE(back.value->title, title);
        QCOMPARE(back.value->sideA, sideA);
        // An empty text stays a text, not a missing value.
        QCOMPARE(outside(store.name(), "SELECT \"SideB\" IS NOT NULL FROM \"Label_Index\""),
                 QStringLiteral("t"));
    }

    // The server cannot keep a NUL in a text: the write is refused with the reason, and nothing
    // is stored, rather than a text cut short.
    void refusesTextsWithNul() {
        LabelStore store;
        QCOMPARE(store.open(at(freshDatabase())).access, StoreAccess::ReadWrite);
        // The NUL stands between two letters, so a text cut at it would still be a believable "a"
        // and the loss would go unnoticed.
        const QString nul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
        const QString reason =
            QStringLiteral("NUL 文字を含むテキストは PostgreSQL のデータベースに書き込めません");
        QCOMPARE(store.add(QStringLiteral("t"), nul, "B").error, reason);
        QCOMPARE(store.count().value, 0);
        // A good record is needed to try both ways of changing a title. The expected title given
        // to replaceTitle is the right one, so the NUL is the only ground for refusing, and the
        // stored title must come through both attempts unchanged.
        const qint64 id = test::addTitles(store, {"kept"})[0];
        QCOMPARE(store.replaceTitle(id, QStringLiteral("kept"), nul).error, reason);
        QCOMPARE(store.updateTitle(id, nul).error, reason);
        QCOMPARE(store.record(id).value->title, QStringLiteral("kept"));
        QVERIFY(!store.findFirst(nul).value);
    }

    void findsWhatTheFileStoreFinds_data() {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("text");
        // The expected hits are indexes into titles, in the order the search should meet them.
        // They are not keys, which each store gives out for itself.
        QTest::addColumn<QList<int>>("found");
        const QStringList latin{"Abbey Road", "abbey road live", "ＡＢＢＥＹ", "Other"};
        QTest::newRow("ASCII case") << latin << "ABBEY" << QList<int>{0, 1, 2};
        QTest::newRow("full-width pattern") << latin << "ａｂｂｅｙ" << QList<int>{0, 1, 2};
        QTest::newRow("full-width digits")
            << QStringList{"Best of ２０２６", "2026 live", "20 26"} << "2026" << QList<int>{0, 1};
        // Case is folded but the accent is kept: É equals é, while the plain e of "cafe" is
        // another letter.
        QTest::newRow("accented letters")
            << QStringList{"CAFÉ DEL MAR", "café", "cafe"} << "Café" << QList<int>{0, 1};
        // Title 1 lacks the accent and title 3 lacks the space before the digit, so only 0 and 2
        // match. Title 0 mixes full-width letters with an ordinary É, so both kinds of folding
        // must work within one title.
        QTest::newRow("full-width and accented in one title")
            << QStringList{"ＣＡＦÉ ２", "cafe 2", "CAFÉ 2", "ｃａｆé2"} << "café 2"
            << QList<int>{0, 2};
        // The pattern has an accented ύ and none of the titles does, which is enough to rule out
        // all three.
        QTest::newRow("Greek final sigma")
            << QStringList{"ΟΔΥΣΣΕΥΣ", "οδυσσευς", "Οδυσσευ"} << "οδυσσεύς" << QList<int>{};
        // The pattern stops before the last sigma, so the match does not depend on how σ and ς
        // compare.
        QTest::newRow("Greek") << QStringList{"ΟΔΥΣΣΕΥΣ", "οδυσσευς", "Οδυσσε"} << "ΟΔΥΣΣΕ"
                               << QList<int>{0, 1, 2};
        // "Лёто" is not found, because ё and е stay different letters.
        QTest::newRow("Cyrillic") << QStringList{"ЛЕТО", "лето 95", "Лёто"} << "лЕто"
                                  << QList<int>{0, 1};
        // Folding goes character by character and never lengthens a text: ß stays one character
        // and does not become "ss".
        QTest::newRow("sharp s is not ss")
            << QStringList{"STRASSE", "Straße", "strasse"} << "straße" << QList<int>{1};
        // U+212A looks like K but lies outside ASCII; it has to fold to the plain k in the titles.
        QTest::newRow("Kelvin sign")
            << QStringList{"\u212A-pop", "k-pop", "K-POP"} << "k-p" << QList<int>{0, 1, 2};
        QTest::newRow("kana are not folded")
            << QStringList{"なつ", "ナツ", "ﾅﾂ"} << "なつ" << QList<int>{0};
        QTest::newRow("kanji") << QStringList{"夏のドライブ", "冬のドライブ"} << "夏の"
                               << QList<int>{0};
        // The search text is matched anywhere in the title, with its own wildcards still working.
        // "a%b" asks for an a with a b somewhere after it, which "ab" meets with nothing between
        // and "b a" does not.
        QTest::newRow("percent is a wildcard")
            << QStringList{"ab", "a to b", "b a"} << "a%b" << QList<int>{0, 1};
        QTest::newRow("underscore is one character")
            << QStringList{"ab", "axb", "axxb"} << "a_b" << QList<int>{1};
        // The pattern is a, a backslash, then anything, which titles 0 and 2 meet. PostgreSQL's
        // LIKE takes the backslash as its escape by default; the pattern would then mean a literal
        // "a%" and find title 1 alone.
        QTest::newRow("backslash is no escape")
            << QStringList{"a\\%b", "a%b", "a\\xb"} << "a\\%" << QList<int>{0, 2};
        // If ％ were folded to % as full-width digits are folded, it would turn into a wildcard,
        // and "0%" would find all three titles, since each has a 0.
        QTest::newRow("full-width percent is a character")
            << QStringList{"50％ off", "50% off", "500 off"} << "0％" << QList<int>{0};
        // Empty text leaves only the wildcards around it, which match the empty title too.
        QTest::newRow("empty text finds every title")
            << QStringList{"x", "", "y"} << "" << QList<int>{0, 1, 2};
        QTest::newRow("quote") << QStringList{"it's", "its"} << "'s" << QList<int>{0};
    }
    // The title search on the server folds as the file store's function does: the same records,
    // in the same order, from the start and onward.
    void findsWhatTheFileStoreFinds() {
        QFETCH(QStringList, titles);
        QFETCH(QString, text);
        QFETCH(QList<int>, found);
        LabelStore onServer;
        QCOMPARE(onServer.open(at(freshDatabase())).access, StoreAccess::ReadWrite);
        LabelStore inFile;
        QCOMPARE(inFile.open(scratch.freshStorePath()).access, StoreAccess::ReadWrite);
        // Both stores get the same titles and go through the same search. Each hit's key is turned
        // back into its index, so the two can be compared with one list although their keys may
        // differ.
        for (LabelStore* store : {&onServer, &inFile}) {
            const QList<qint64> ids = test::addTitles(*store, titles);
            QList<int> seen;
            StoreResult<std::optional<LabelRecord>> hit = store->findFirst(text);
            while (hit.ok() && hit.value) {
                seen.append(int(ids.indexOf(hit.value->id)));
                hit = store->findNext(text, hit.value->id);
            }
            // The loop ends both when nothing more is found and when a call fails. This check
            // tells the two apart, so a failure is not taken for the end of the hits.
            QVERIFY2(hit.ok(), qPrintable(hit.error));
            QCOMPARE(seen, found);
        }
        // And what the function itself says of each title.
        for (qsizetype i = 0; i < titles.size(); ++i)
            QCOMPARE(titleLikeMatches('%' + text + '%', titles[i]), found.contains(int(i)));
    }

    // Every character the function folds, folded the same on the server: one title holding
    // them all is found by the text of what they fold to.
    void foldsEveryCharacterAsTheFunction() {
        QString title;
        QString folded;
        // ASCII is left out here, since the rows of the search case cover its letters.
        for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
            // Surrogates are not characters and cannot be stored as UTF-8 text. Characters that
            // fold to themselves are skipped, as they would say nothing about the folding.
            if ((c >= 0xD800 && c <= 0xDFFF) || titleComparable(c) == c)
                continue;
            const char32_t to = titleComparable(c);
            title += QString::fromUcs4(&c, 1);
            folded += QString::fromUcs4(&to, 1);
        }
        // Without this the case could pass while testing nothing: if the function folded no
        // character, both texts would be empty, and an empty search finds every title.
        QVERIFY(title.size() > 1000);
        LabelStore store;
        QCOMPARE(store.open(at(freshDatabase())).access, StoreAccess::ReadWrite);
        test::addTitles(store, {title});
        const StoreResult<std::optional<LabelRecord>> hit = store.findFirst(folded);
        QVERIFY2(hit.ok(), qPrintable(hit.error));
        QVERIFY(hit.value);
        QCOMPARE(hit.value->title, title);
    }

    void changesElsewhereAreSeen() {
        const QString uri = freshDatabase();
        LabelStore mine;
        LabelStore theirs;
        QCOMPARE(mine.open(at(uri)).access, StoreAccess::ReadWrite);
        QCOMPARE(theirs.open(at(uri)).access, StoreAccess::ReadWrite);
        const qint64 id = test::addTitles(mine, {"shown"})[0];
        // Versions are compared only for being equal or not. This one is read after the first
        // record was added, as the mark for what follows.
        const qint64 version = mine.dataVersion().value;
        // This copy's own changes do not count as changes elsewhere, as on SQLite.
        test::addTitles(mine, {"mine"});
        QVERIFY(mine.updateTitle(id, QStringLiteral("shown")).value);
        QCOMPARE(mine.dataVersion().value, version);
        QCOMPARE(mine.count().value, 2);

        test::addTitles(theirs, {"theirs"});
        const qint64 afterTheirs = mine.dataVersion().value;
        QVERIFY(afterTheirs != version);
        // The count is 3: "shown" and "mine" from this copy, and "theirs" from the other.
        QCOMPARE(mine.count().value, 3);
        // Another tool writing the table directly counts too.
        QCOMPARE(outside(uri, "UPDATE \"Label_Index\" SET \"SideA\" = 'x'"), QString());
        // That update did not go through a LabelStore, so noticing it cannot depend on the writing
        // program's help.
        QVERIFY(mine.dataVersion().value != afterTheirs);

        // A title written only over the one that was shown.
        QCOMPARE(
            theirs.replaceTitle(id, QStringLiteral("shown"), QStringLiteral("their title")).value,
            TitleWrite::Written);
        // The caller passes the title it last saw, and the write happens only if that title is
        // still stored. Here "shown" has become "their title", so nothing is written; passing the
        // current title below succeeds.
        QCOMPARE(mine.replaceTitle(id, QStringLiteral("shown"), QStringLiteral("my title")).value,
                 TitleWrite::ChangedElsewhere);
        QCOMPARE(mine.record(id).value->title, QStringLiteral("their title"));
        QCOMPARE(
            mine.replaceTitle(id, QStringLiteral("their title"), QStringLiteral("my title")).value,
            TitleWrite::Written);
        // A record that is gone is reported apart from one that was changed, so the caller can
        // tell the two cases. updateTitle takes no expected title and simply gives false.
        QVERIFY(theirs.remove(id).value);
        QCOMPARE(mine.replaceTitle(id, QStringLiteral("my title"), QStringLiteral("again")).value,
                 TitleWrite::Gone);
        QVERIFY(!mine.updateTitle(id, QStringLiteral("again")).value);
        QCOMPARE(mine.count().value, 2);
    }

    // Two copies adding at once, each record in its own transaction: none lost, none twice,
    // each copy's records in the order it added them.
    void twoCopiesAddingAtOnce() {
        constexpr int kEach = 300;
        const QString uri = freshDatabase();
        // Both make the table at the same time.
        QCOMPARE(test::twoWritersAtOnce(uri, kEach), QString());

        LabelStore store;
        QCOMPARE(store.open(at(uri)).access, StoreAccess::ReadWrite);
        QCOMPARE(store.count().value, 2 * kEach);
        QStringList titles;
        // The walk goes by key from record to record, so it also tries next() across the mixed
        // records of two writers. Each record's side is compared with its title to show that the
        // two belong together.
        for (auto record = store.first().value; record; record = store.next(record->id).value) {
            QCOMPARE(record->sideA, QStringLiteral("A of ") + record->title);
            titles.append(record->title);
        }
        // With the count already 600, 600 different titles mean that none was stored twice and
        // none is missing.
        QCOMPARE(QSet<QString>(titles.cbegin(), titles.cend()).size(), 2 * kEach);
        QCOMPARE(test::firstOutOfOrder(titles, {QStringLiteral("first"), QStringLiteral("second")},
                                       kEach),
                 QString());
    }

    void readOnlyWhereTheUserMayNotWrite() {
        // The owner must open the database first: GRANT ON ALL TABLES reaches only tables that
        // exist when it runs, so the store has to make its table before the reader is given
        // rights.
        const QString uri = freshDatabase();
        {
            LabelStore owner;
            QCOMPARE(owner.open(at(uri)).access, StoreAccess::ReadWrite);
            test::addTitles(owner, {"kept"});
        }
        QCOMPARE(outside(uri, QStringLiteral("CREATE ROLE reader "
                                             "LOGIN; GRANT SELECT ON ALL TABLES IN SCHEMA public "
                                             "TO reader")),
                 QString());
        QString readerUri = uri;
        // Only the user in the URI changes. If the URI did not contain this text, the store would
        // open as the owner and the ReadOnly check below would fail.
        readerUri.replace(QStringLiteral("user=postgres"), QStringLiteral("user=reader"));
        LabelStore store;
        const StoreOpening opening = store.open(at(readerUri));
        QCOMPARE(opening.access, StoreAccess::ReadOnly);
        QCOMPARE(opening.message,
                 QStringLiteral("%1 を読み取り専用で開きました（書き込みが許されていません）")
                     .arg(readerUri));
        QCOMPARE(store.first().value->title, QStringLiteral("kept"));
        QCOMPARE(
            store.add("x", "y", "z").error,
            QStringLiteral("%1 は読み取り専用で開いているため、変更できません").arg(readerUri));
        // Looking for changes must work with reading rights alone, since a read-only copy also has
        // to notice what others write.
        QVERIFY(store.dataVersion().ok());
    }

    // A user who may write the table but make nothing beside it (no CREATE in the schema, as
    // PostgreSQL 15 gives by default) works without the change counter: every look counts as a
    // possible change, so nothing another user does goes unseen.
    void writesWithoutTheCounterWhereItCannotBeMade() {
        const QString uri = freshDatabase();
        // The table is made by the server's owner, so the writer finds it ready. The right to use
        // the sequence is needed besides INSERT, because the default of a BIGSERIAL column takes
        // each key from it.
        QCOMPARE(outside(uri, "CREATE TABLE \"Label_Index\" (\"ID\" BIGSERIAL PRIMARY KEY, "
                              "\"Title\" TEXT, \"SideA\" TEXT, \"SideB\" TEXT); CREATE ROLE "
                              "writer LOGIN; GRANT SELECT, INSERT, UPDATE, DELETE ON "
                              "\"Label_Index\" TO writer; GRANT USAGE ON SEQUENCE "
                              "\"Label_Index_ID_seq\" TO writer"),
                 QString());
        QString writerUri = uri;
        writerUri.replace(QStringLiteral("user=postgres"), QStringLiteral("user=writer"));
        LabelStore store;
        const StoreOpening opening = store.open(at(writerUri));
        QCOMPARE(opening.message, QString());
        QCOMPARE(opening.access, StoreAccess::ReadWrite);
        // to_regclass gives NULL for a name that does not exist where a cast would raise an error.
        // So "t" shows that the counter table was not made.
        QCOMPARE(outside(uri, "SELECT to_regclass('\"Label_Index_Version\"') IS NULL"),
                 QStringLiteral("t"));
        const qint64 id = test::addTitles(store, {"mine"})[0];
        const qint64 version = store.dataVersion().value;
        // Two readings with no write between them must differ. A caller that compares versions
        // then reads the records again each time, which costs more but misses nothing.
        QVERIFY(store.dataVersion().value != version);
        QCOMPARE(outside(uri, "UPDATE \"Label_Index\" SET \"Title\" = 'theirs'"), QString());
        QCOMPARE(store.record(id).value->title, QStringLiteral("theirs"));
        // Protection against overwriting does not depend on the counter: the stored title is
        // compared with the expected one, so the change from outside is still caught.
        QCOMPARE(store.replaceTitle(id, QStringLiteral("mine"), QStringLiteral("again")).value,
                 TitleWrite::ChangedElsewhere);
        QVERIFY(store.add("second", "A", "B").ok());
        QCOMPARE(store.count().value, 2);
        QVERIFY(store.remove(id).value);
        QCOMPARE(store.count().value, 1);
    }

    // A table another tool made: without the key it is read by the place of its rows, without
    // a text column it is read with that column empty; neither is written.
    void tableOfAnotherTool_data() {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no key")
            << "CREATE TABLE \"Label_Index\" (\"Title\" TEXT, \"SideA\" TEXT, \"SideB\" TEXT)"
            << "表 Label_Index にはレコードを区別する行番号がありません";
        // The column ID exists but nothing keeps its values apart, and the insert below leaves it
        // NULL in both rows. It cannot name a record, so the reason is the same as with no column
        // at all.
        QTest::newRow("key not unique")
            << "CREATE TABLE \"Label_Index\" (\"ID\" INTEGER, \"Title\" TEXT, \"SideA\" TEXT, "
               "\"SideB\" TEXT)"
            << "表 Label_Index にはレコードを区別する行番号がありません";
        QTest::newRow("no SideB")
            << "CREATE TABLE \"Label_Index\" (\"ID\" SERIAL PRIMARY KEY, \"Title\" TEXT, "
               "\"SideA\" TEXT)"
            << "表 Label_Index に列 SideB がありません";
        QTest::newRow("a view")
            << "CREATE VIEW \"Label_Index\" AS SELECT 1 AS \"ID\", 'first'::text AS \"Title\", "
               "'A'::text AS \"SideA\", 'B'::text AS \"SideB\""
            << "Label_Index は表ではなくビューです";
    }
    void tableOfAnotherTool() {
        QFETCH(QString, schema);
        QFETCH(QString, reason);
        const QString uri = freshDatabase();
        QCOMPARE(outside(uri, schema), QString());
        // The view is made of constants and already holds its one row, so nothing is inserted. For
        // the tables only Title and SideA are named, which every schema here has.
        if (!schema.contains(QLatin1String("VIEW")))
            QCOMPARE(outside(uri, "INSERT INTO \"Label_Index\" (\"Title\", \"SideA\") VALUES "
                                  "('first', 'A'), ('second', 'A')"),
                     QString());
        LabelStore store;
        const StoreOpening opening = store.open(at(uri));
        QCOMPARE(opening.access, StoreAccess::ReadOnly);
        QCOMPARE(opening.message,
                 QStringLiteral("%1 を読み取り専用で開きました（%2）").arg(uri, reason));
        const StoreResult<std::optional<LabelRecord>> first = store.first();
        QVERIFY2(first.ok(), qPrintable(first.error));
        QCOMPARE(first.value->title, QStringLiteral("first"));
        QCOMPARE(store.findFirst(QStringLiteral("FIRST")).value->title, QStringLiteral("first"));
        QVERIFY(!store.add("x", "y", "z").ok());
        QVERIFY(store.dataVersion().ok());
    }

    // A record another copy holds (it is writing its title) is waited for as long as the store
    // was asked to wait, then said to be in use; nothing is written.
    void waitsForAHeldRecordOnlyAWhile() {
        const QString uri = freshDatabase();
        LabelStore store;
        // The second argument is the longest wait for a held record. It is kept short so that the
        // refusal comes well within the 3000 ms allowed below.
        QCOMPARE(store.open(at(uri), 300).access, StoreAccess::ReadWrite);
        const qint64 id = test::addTitles(store, {"held"})[0];
        const QString name = QStringLiteral("holder");
        {
            // The inner block matters: Qt wants every QSqlDatabase and QSqlQuery on a connection
            // gone before removeDatabase() is called with its name.
            QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            QString why;
            const std::optional<PostgresTarget> target = parsePostgresUri(uri, &why);
            QVERIFY2(target, qPrintable(why));
            holder.setConnectOptions(QStringLiteral("host='%1';dbname='%2';user='postgres'")
                                         .arg(target->host, target->database));
            QVERIFY2(holder.open(), qPrintable(holder.lastError().text()));
            QSqlQuery query(holder);
            // The row lock lasts until its transaction ends. Without BEGIN the SELECT would be a
            // transaction of its own, and the lock would be gone before the store tried to write.
            QVERIFY(query.exec(QStringLiteral("BEGIN")));
            QVERIFY(query.exec(
                QStringLiteral("SELECT * FROM \"Label_Index\" WHERE \"ID\" = %1 FOR UPDATE")
                    .arg(id)));
            QElapsedTimer timer;
            timer.start();
            const StoreResult<TitleWrite> written =
                store.replaceTitle(id, QStringLiteral("held"), QStringLiteral("mine"));
            QCOMPARE(written.error, QStringLiteral("ほかのプログラムが使用中です"));
            QVERIFY(timer.elapsed() < 3000);
            // This frees the record, and the same call that was refused succeeds below. So the
            // refusal came from the lock alone, and the store is still usable after it.
            QVERIFY(query.exec(QStringLiteral("ROLLBACK")));
        }
        QSqlDatabase::removeDatabase(name);
        QCOMPARE(store.record(id).value->title, QStringLiteral("held"));
        QCOMPARE(store.replaceTitle(id, QStringLiteral("held"), QStringLiteral("mine")).value,
                 TitleWrite::Written);
    }

    // The server drops the connection (restarted, or the session ended by its administrator):
    // the call that meets it says so, the next one connects again.
    void connectsAgainAfterTheServerDroppedIt() {
        const QString uri = freshDatabase();
        LabelStore store;
        QCOMPARE(store.open(at(uri)).access, StoreAccess::ReadWrite);
        test::addTitles(store, {"before"});
        // The client leaves out its own session and ends the others on this database. The count of
        // 1 also shows that the store holds a single connection, so none is left over for the next
        // call.
        QCOMPARE(outside(uri, "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
                              "WHERE datname = current_database() AND pid <> pg_backend_pid()"),
                 QStringLiteral("1"));
        // The first call must report the loss and not hide it by trying again on its own; only the
        // second may succeed. Both are reads, and the add() after them shows that the new
        // connection can write too.
        const StoreResult<std::optional<LabelRecord>> met = store.first();
        QCOMPARE(met.error, QStringLiteral("サーバーとの接続が切れました"));
        const StoreResult<std::optional<LabelRecord>> again = store.first();
        QVERIFY2(again.ok(), qPrintable(again.error));
        QCOMPARE(again.value->title, QStringLiteral("before"));
        QVERIFY(store.add("after", "A", "B").ok());
        QCOMPARE(store.count().value, 2);
    }
};

// This main makes an application object without a GUI, so the test runs where there is no display;
// Qt needs the object to load its SQL drivers.
QTEST_GUILESS_MAIN(TestLabelStorePostgres)
#include "tst_label_store_postgres.moc"
