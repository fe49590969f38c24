// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/label_store.h"
#include "database/library_store.h"
#include "database/store_location.h"
#include "document/label_file.h"
#include "label_samples.h"
#include "platform/file_name.h"
#include "private_postgres.h"
#include "recording_message_sink.h"
#include "test_support.h"

#include <QDir>
#include <QSqlQuery>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace plimo;

namespace {

// Fields other than the three texts get whatever labelWithTexts puts there, dates included:
// wholeLabelRoundTrip relies on its side A date, and recordsWithoutWholeLabel has to clear both
// dates.
LabelDocument label(const QString& title, const QString& sideA, const QString& sideB) {
    return test::labelWithTexts(title, sideA, sideB);
}

// The labels every search case looks in, in the order they are added.
std::vector<LabelDocument> searchedLabels() {
    // The expected results in search_data name these labels by position, 0 to 3, so inserting or
    // moving one means renumbering those rows. The texts mix scripts, widths and the characters %,
    // _ and the double quote on purpose, as the search cases need them.
    return {
        label("Summer Tape", "さくら\r\nHello World", "ｶﾞﾗｽの少年\r\nSummer Nights"),
        label("冬の歌", "サクラ咲く\r\nabc", "ＳＵＭＭＥＲ"),
        label("summer", "x", "y"),
        label("100% Hits", "a_b", "\"Quoted\" song"),
    };
}

StoreLocation sqliteAt(const QString& path) {
    StoreLocation location;
    location.path = path;
    return location;
}

// Gives one "name type pk" text per column in table order, where pk is the column's place in the
// primary key and 0 means it is not part of it. A file that cannot be opened gives an empty list,
// which fails the caller's comparison.
QStringList tableColumns(const QString& path) {
    QStringList columns;
    {
        // The inner block ends the lives of the connection and the query before removeDatabase()
        // is called; Qt warns that a connection is still in use if either object outlives that
        // call.
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "columns");
        database.setDatabaseName(path);
        if (database.open()) {
            QSqlQuery query(database);
            query.exec("SELECT name, type, pk FROM pragma_table_info('Label_Index')");
            while (query.next())
                columns << query.value(0).toString() + " " + query.value(1).toString() + " " +
                               query.value(2).toString();
        }
    }
    QSqlDatabase::removeDatabase("columns");
    return columns;
}

// Runs the statements in order on a connection of its own, past the stores under test. After the
// first failure the rest are not run, but the ones before it stay in effect, as there is no
// transaction round them.
bool execOn(const QString& path, const QStringList& statements) {
    bool ok = true;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "exec");
        database.setDatabaseName(path);
        ok = database.open();
        for (const QString& statement : statements) {
            QSqlQuery query(database);
            ok = ok && query.exec(statement);
        }
    }
    QSqlDatabase::removeDatabase("exec");
    return ok;
}

// A version 1.0 file of a label whose texts are one line each: the first 24 items of the newest
// version under the old header.
QByteArray versionOneFile(const LabelDocument& document) {
    // Splitting at the line feed leaves the carriage return at the end of each piece, so putting
    // back "\n" alone restores the original line ending.
    QList<QByteArray> lines = encodeLabelFile(document).split('\n');
    QByteArray file = "\"Plimo_v1.0_Data\"\r\n";
    // Piece 0 is the newest version's own header, which the old header above replaces. A text with
    // a line break would spread over several pieces and shift the items after it.
    for (int i = 1; i <= 24; ++i)
        file += lines[i] + "\n";
    file += "\"End_of_Data\"\r\n";
    return file;
}

} // namespace

// The library of whole labels on a real SQLite file and a private PostgreSQL server: what goes
// in comes out byte for byte, a label is kept once, a folder's broken files are listed, and both
// engines find the same matches in the same order.
class TestLibraryStore : public QObject {
    Q_OBJECT

    test::ScratchWorkingDirectory scratch;
    // Declared after scratch and so destroyed before it: the server object goes while the folder
    // it works in still exists.
    std::unique_ptr<PrivatePostgres> server;
    // Filled when the server fails to start, and repeated in the warning of freshPostgres().
    QString serverProblem;
    // One counter serves both engines, so no two calls of fresh() share a store: the first gives
    // store1.sqlite, the second, on PostgreSQL, library2.
    int databases = 0;
    // The search fixture on each engine, and the keys its labels got there.
    StoreLocation searchedSqlite;
    StoreLocation searchedPostgres;
    // Position i holds the key of label i of searchedLabels(), which lets search() turn a key back
    // into a fixture number.
    QList<qint64> sqliteIds;
    QList<qint64> postgresIds;

    // Makes an empty database for one test. It returns a value, so it cannot use QVERIFY, which
    // leaves a function with a plain return; it prints the reason and gives back a default
    // location instead.
    StoreLocation freshPostgres() {
        const QString name = QStringLiteral("library%1").arg(++databases);
        QString why;
        if (!server || !server->createDatabase(name, &why)) {
            qWarning() << "no database:" << why << serverProblem;
            return {};
        }
        QString problem;
        const std::optional<StoreLocation> location =
            parseStoreLocation(server->uri(name), &problem);
        return location.value_or(StoreLocation{});
    }

    // Gives an unused location for the named engine. The SQLite file is only named here, not
    // created, while the PostgreSQL database exists on return.
    StoreLocation fresh(const QString& engine) {
        if (engine == "postgres")
            return freshPostgres();
        return sqliteAt(scratch.filePath(QStringLiteral("store%1.sqlite").arg(++databases)));
    }

    static void engines() {
        QTest::addColumn<QString>("engine");
        QTest::newRow("sqlite") << "sqlite";
        QTest::newRow("postgres") << "postgres";
    }

private slots:
    // Qt Test runs this once before the test functions and skips them if it fails, so they can
    // count on the server and on both filled fixtures.
    void initTestCase() {
        QVERIFY(scratch.isValid());
        server = std::make_unique<PrivatePostgres>(scratch.filePath("server"));
        QVERIFY2(server->start(&serverProblem), qPrintable(serverProblem));

        searchedSqlite = fresh("sqlite");
        searchedPostgres = fresh("postgres");
        // The pairs hold pointers, so the loop fills the members themselves and not copies. Both
        // engines get the same labels in the same order, which is what makes their results
        // comparable.
        for (const auto& [location, ids] :
             {std::pair{&searchedSqlite, &sqliteIds}, std::pair{&searchedPostgres, &postgresIds}}) {
            LibraryStore store;
            QCOMPARE(store.open(*location), QString());
            for (const LabelDocument& document : searchedLabels()) {
                const auto added = store.addLabel(document, "fixture.cab");
                QVERIFY2(added.ok(), qPrintable(added.error));
                // A call can succeed and still add nothing, when the label is a duplicate. That
                // would leave a gap in the keys and shift the fixture numbers after it, hence the
                // check besides ok().
                QVERIFY(added.value);
                ids->append(*added.value);
            }
        }
    }

    void cleanupTestCase() {
        if (server)
            server->stop();
    }

    // The 14 cases run on each engine against one list of expected results, 28 rows in all, so a
    // difference in ranking or matching between the engines fails a row.
    void search_data() {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("text");
        // "label number|where|line", best first; the number is the label's place in the fixture.
        QTest::addColumn<QStringList>("expected");
        // A label is listed once, at its best place: label 0 has summer in its title and on side B
        // and shows the title. For summer the whole title comes first, then the title that begins
        // with it, then the side text. The characters %, _ and the quote are plain text: with _ as
        // a wildcard h_t would find "Hits", and the unclosed quote must not be read as query
        // syntax. Spaces round the query are ignored, and an empty query finds nothing.
        const QList<std::pair<const char*, QStringList>> cases = {
            {"summer", {"2|title|summer", "0|title|Summer Tape", "1|B|ＳＵＭＭＥＲ"}},
            {"さくら", {"0|A|さくら", "1|A|サクラ咲く"}},
            {"ガラス", {"0|B|ｶﾞﾗｽの少年"}},
            {"  HELLO  ", {"0|A|Hello World"}},
            {"冬", {"1|title|冬の歌"}},
            {"ab", {"1|A|abc"}},
            {"U",
             {"0|title|Summer Tape", "2|title|summer", "1|B|ＳＵＭＭＥＲ", "3|B|\"Quoted\" song"}},
            {"0%", {"3|title|100% Hits"}},
            {"a_b", {"3|A|a_b"}},
            {"h_t", {}},
            {"\"quoted\"", {"3|B|\"Quoted\" song"}},
            {"\"quo", {"3|B|\"Quoted\" song"}},
            {"zzz", {}},
            {"", {}},
        };
        // The search text is an argument of addRow() and not part of its format, so the percent
        // sign of the 0% case does no harm.
        for (const char* engine : {"sqlite", "postgres"})
            for (const auto& [text, expected] : cases)
                QTest::addRow("%s: %s", engine, text) << engine << text << expected;
    }
    void search() {
        QFETCH(QString, engine);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        const bool postgres = engine == "postgres";
        LibraryStore store;
        QCOMPARE(store.open(postgres ? searchedPostgres : searchedSqlite), QString());
        const auto found = store.search(text);
        QVERIFY2(found.ok(), qPrintable(found.error));
        const QList<qint64>& ids = postgres ? postgresIds : sqliteIds;
        QStringList got;
        for (const LibraryMatch& match : found.value) {
            // The two engines may give different keys, so the fixture number is compared instead.
            // The last two parts go in with one arg() call, which replaces both markers in a
            // single pass and leaves any marker-like text inside them alone.
            got << QStringLiteral("%1|%2|%3")
                       .arg(ids.indexOf(match.id))
                       .arg(whereName(match.where), match.line);
            QCOMPARE(match.file, QString("fixture.cab"));
            // The title is the label's own even when the match was found in a side text.
            QCOMPARE(match.title, searchedLabels().at(ids.indexOf(match.id)).title);
        }
        // Comparing whole lists checks the order and the absence of further matches as well.
        QCOMPARE(got, expected);
    }

    // The server classes characters as UTF-8, as the servers people run do, so that pg_trgm
    // makes trigrams of Japanese and its indexes serve a Japanese search.
    void serverMakesTrigramsOfJapanese() {
        const QString database = searchedPostgres.uri.section('/', 3).section('?', 0, 0);
        QString output, why;
        // "  さ", " さく", "さくら", "くら咲", "ら咲く", "咲く ": none under the C class.
        QVERIFY2(server->runSql(database, "SELECT array_length(show_trgm('さくら咲く'), 1)",
                                &output, &why),
                 qPrintable(why));
        QCOMPARE(output.trimmed(), QString("6"));
    }

    void searchLimit_data() { engines(); }
    void searchLimit() {
        QFETCH(QString, engine);
        LibraryStore store;
        QCOMPARE(store.open(engine == "postgres" ? searchedPostgres : searchedSqlite), QString());
        // All four fixture labels contain an s once folded, so a result of two can come only from
        // the limit.
        const auto found = store.search("s", 2);
        QVERIFY(found.ok());
        QCOMPARE(found.value.size(), size_t(2));
    }

    // What goes in comes out as the label file the program writes, and reads back as the label.
    void wholeLabelRoundTrip_data() { engines(); }
    void wholeLabelRoundTrip() {
        QFETCH(QString, engine);
        LibraryStore store;
        QCOMPARE(store.open(fresh(engine)), QString());
        LabelDocument document = label("Été ☕ — 夏", "一曲目 3:45\r\n二曲目", "");
        // Label_Index has columns for the title and the two sides alone, so these three fields can
        // come back only from the whole label kept beside it.
        document.tapeTime = "C-60";
        document.sideBDate = "06-02-2026";
        document.titleForeColor = 0x00FF8000;
        const auto added = store.addLabel(document, "/labels/summer.cab");
        QVERIFY2(added.ok(), qPrintable(added.error));
        QVERIFY(added.value);
        const auto file = store.labelFile(*added.value);
        QVERIFY(file.ok());
        QVERIFY(file.value);
        // The bytes are compared before the decoded label: decoding alone would not notice a
        // difference in the file that reads back as the same values.
        QCOMPARE(*file.value, encodeLabelFile(document));
        LabelDocument back;
        RecordingMessageSink messages;
        QVERIFY(decodeLabelFile(back, *file.value, messages).loaded());
        QCOMPARE(back, document);

        const auto entries = store.entries(0, 10, LibrarySort::Title, false);
        QVERIFY(entries.ok());
        QCOMPARE(entries.value.size(), size_t(1));
        const LibraryEntry& entry = entries.value.front();
        QCOMPARE(entry.id, *added.value);
        QCOMPARE(entry.title, document.title);
        QCOMPARE(entry.tape, QString("C-60"));
        // The first date is the one labelWithTexts gave side A, the second the one set above.
        QCOMPARE(entry.dates, QString("05-01-2026 / 06-02-2026"));
        // Side A has two lines and the empty side B adds none.
        QCOMPARE(entry.songCount, 2);
        QCOMPARE(entry.fileName, QString("/labels/summer.cab"));
        QCOMPARE(entry.addedAt.timeSpec(), Qt::UTC);
        // The clock is read after the label was added, so the two times differ a little; a minute
        // leaves room for a slow machine, yet a local time stored as UTC would be off by far more
        // in most zones.
        QVERIFY(qAbs(entry.addedAt.secsTo(QDateTime::currentDateTimeUtc())) < 60);

        // The store holds a single record, so this key is free. An unknown key gives no value.
        QCOMPARE(store.labelFile(*added.value + 1000).value, std::nullopt);
    }

    void duplicatesAreKeptOnce_data() { engines(); }
    void duplicatesAreKeptOnce() {
        QFETCH(QString, engine);
        LibraryStore store;
        QCOMPARE(store.open(fresh(engine)), QString());
        const LabelDocument document = label("Once", "a", "b");
        QVERIFY(store.addLabel(document, "one.cab").value);
        // The label has the same content under another file name, so the name plays no part in
        // what counts as a duplicate.
        const auto again = store.addLabel(document, "two.cab");
        QVERIFY(again.ok());
        // A duplicate is no error: the call succeeds and the missing key tells that nothing was
        // added.
        QCOMPARE(again.value, std::nullopt);
        LabelDocument other = document;
        // One differing side is enough to make another label, even under the same title.
        other.sideBSongs = "c";
        QVERIFY(store.addLabel(other, "three.cab").value);
        QCOMPARE(store.count().value, qint64(2));
    }

    void sortedEntries_data() { engines(); }
    void sortedEntries() {
        QFETCH(QString, engine);
        LibraryStore store;
        QCOMPARE(store.open(fresh(engine)), QString());
        // Title, song count and order of adding each give a different sequence: a b c by title, b
        // a c by falling number of songs (3, 2, 1), and b c a by adding. A sort by the wrong
        // column therefore cannot pass.
        QVERIFY(store.addLabel(label("b", "1\r\n2\r\n3", ""), "").value);
        QVERIFY(store.addLabel(label("c", "1", ""), "").value);
        QVERIFY(store.addLabel(label("a", "1\r\n2", ""), "").value);
        // The limit of 10 is above the three labels, so the offset is the one thing that shortens
        // a list.
        auto titles = [&store](LibrarySort sort, bool descending, qint64 offset = 0) {
            QStringList list;
            for (const LibraryEntry& entry : store.entries(offset, 10, sort, descending).value)
                list << entry.title;
            return list;
        };
        QCOMPARE(titles(LibrarySort::Title, false), QStringList({"a", "b", "c"}));
        QCOMPARE(titles(LibrarySort::Title, true), QStringList({"c", "b", "a"}));
        QCOMPARE(titles(LibrarySort::Songs, true), QStringList({"b", "a", "c"}));
        // The offset applies after sorting: b, added first, is skipped.
        QCOMPARE(titles(LibrarySort::Added, false, 1), QStringList({"c", "a"}));
    }

    // A record deleted in either place goes from both; the Parts' table keeps its shape.
    void sharedKeys_data() { engines(); }
    void sharedKeys() {
        QFETCH(QString, engine);
        const StoreLocation location = fresh(engine);
        LibraryStore store;
        QCOMPARE(store.open(location), QString());
        // Taking the key straight from the result needs an addition that succeeds and is no
        // duplicate, which holds for two different labels in an empty store.
        const qint64 first = *store.addLabel(label("One", "", "x"), "").value;
        const qint64 second = *store.addLabel(label("Two", "y", ""), "").value;
        QVERIFY(store.remove(first).value);
        // Removing a record that is already gone succeeds but reports false.
        QCOMPARE(store.remove(first).value, false);
        QCOMPARE(store.count().value, qint64(1));
        // The record is deleted by plain SQL while the library stays open. The library is not
        // told, so its count reaches 0 only if the deletion carries over inside the database.
        if (engine == "postgres") {
            QString output, why;
            QVERIFY2(
                server->runSql(
                    location.uri.section('/', 3).section('?', 0, 0),
                    QStringLiteral("DELETE FROM \"Label_Index\" WHERE \"ID\" = %1").arg(second),
                    &output, &why),
                qPrintable(why));
            QCOMPARE(store.count().value, qint64(0));
            return;
        }
        // The library may keep its own data beside this table but must not add columns to it, as
        // the Parts' store works on the same one.
        QCOMPARE(tableColumns(location.path),
                 QStringList({"ID INTEGER 1", "Title TEXT 0", "SideA TEXT 0", "SideB TEXT 0"}));
        // The SQLite part takes turns on the file: the library closes before LabelStore opens it,
        // and opens again once that has deleted the record.
        store.close();
        LabelStore parts;
        QCOMPARE(parts.open(location.path).access, StoreAccess::ReadWrite);
        const auto record = parts.record(second);
        QVERIFY(record.value);
        QCOMPARE(record.value->title, QString("Two"));
        // An empty side stands in Label_Index as this text, although the label itself was added
        // with an empty side B.
        QCOMPARE(record.value->sideB, QString("No Index"));
        QVERIFY(parts.remove(second).value);
        parts.close();
        QCOMPARE(store.open(location), QString());
        QCOMPARE(store.count().value, qint64(0));
        // The search must lose the record too, and not just the count.
        QCOMPARE(store.search("two").value.size(), size_t(0));
    }

    // A title written in the database window is the title the library lists, finds and exports:
    // the old one is found no more, and the label kept is the one added with the new title.
    void titleChangedInTheWindow_data() {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("overShown");
        for (const char* engine : {"sqlite", "postgres"}) {
            QTest::addRow("%s: update", engine) << engine << false;
            QTest::addRow("%s: over the shown title", engine) << engine << true;
        }
    }
    void titleChangedInTheWindow() {
        QFETCH(QString, engine);
        QFETCH(bool, overShown);
        const StoreLocation location = fresh(engine);
        LibraryStore library;
        QCOMPARE(library.open(location), QString());
        LabelDocument document = label("Old Name", "Lullaby\r\nMarch", "Waltz");
        // A field that Label_Index does not hold, so the comparison of files below shows that a
        // new title leaves the rest of the whole label alone.
        document.tapeTime = "C-46";
        const qint64 id = *library.addLabel(document, "/labels/old.cab").value;
        const qint64 other = *library.addLabel(label("Other", "x", "y"), "").value;

        LabelStore parts;
        // Both stores are open on the same location from here on, and the library reads the new
        // title later without being opened again.
        QCOMPARE(parts.open(location).access, StoreAccess::ReadWrite);
        const QString renamed = QStringLiteral("新しい名前 Tape");
        // replaceTitle() writes only while the stored title is still the one the user was shown,
        // whereas updateTitle() takes no shown title. Both have to carry the change into the
        // library.
        if (overShown) {
            const auto written = parts.replaceTitle(id, "Old Name", renamed);
            QVERIFY2(written.ok(), qPrintable(written.error));
            QCOMPARE(written.value, TitleWrite::Written);
        } else {
            const auto written = parts.updateTitle(id, renamed);
            QVERIFY2(written.ok(), qPrintable(written.error));
            QVERIFY(written.value);
        }
        // A title refused because it changed elsewhere changes nothing in the library either.
        QCOMPARE(parts.replaceTitle(other, "Not shown", "Never").value,
                 TitleWrite::ChangedElsewhere);
        parts.close();

        LabelDocument expected = document;
        expected.title = renamed;
        const auto file = library.labelFile(id);
        QVERIFY(file.ok() && file.value);
        QCOMPARE(*file.value, encodeLabelFile(expected));

        QStringList titles;
        for (const LibraryEntry& entry : library.entries(0, 10, LibrarySort::Title, false).value)
            titles << entry.title;
        QCOMPARE(titles, QStringList({"Other", renamed}));

        // The record still carries the file name /labels/old.cab, so this also shows that a search
        // does not look at file names.
        for (const QString& text : {QString("old name"), QString("Old"), QString("Never")})
            QCOMPARE(library.search(text).value.size(), size_t(0));
        // The new title is tried with three characters, with a single one, which is too short to
        // make a trigram, and in full width, which has to fold to the plain Tape.
        for (const QString& text : {QString("新しい"), QString("名"), QString("ＴＡＰＥ")}) {
            const auto found = library.search(text);
            QVERIFY2(found.ok(), qPrintable(found.error));
            QCOMPARE(found.value.size(), size_t(1));
            QCOMPARE(found.value.front().id, id);
            QCOMPARE(found.value.front().where, LibraryWhere::Title);
            QCOMPARE(found.value.front().line, renamed);
        }
        // The songs are still found under the record, from its unchanged texts.
        QCOMPARE(library.search("lullaby").value.front().id, id);

        // The kept label's content is the renamed one's: it is the duplicate now, the old not.
        QCOMPARE(library.addLabel(expected, "").value, std::nullopt);
        QVERIFY(library.addLabel(document, "").value);
    }

    // Records another tool or an older store put in Label_Index without a whole label are given
    // one when the library opens the store, in several transactions, once.
    void recordsWithoutWholeLabel_data() { engines(); }
    void recordsWithoutWholeLabel() {
        QFETCH(QString, engine);
        const bool postgres = engine == "postgres";
        const StoreLocation location = fresh(engine);
        // Used on PostgreSQL alone; an SQLite location has just its path set.
        const QString database = location.uri.section('/', 3).section('?', 0, 0);
        // Runs a statement past the library, as another tool would, on whichever engine the row
        // names.
        auto sql = [&](const QString& statement) {
            if (!postgres)
                return execOn(location.path, {statement});
            QString output, why;
            const bool ran = server->runSql(database, statement, &output, &why);
            if (!ran)
                qWarning() << why;
            return ran;
        };
        {
            // This first opening creates the tables that the plain INSERT statements below write
            // into. The block ends the store before they run, so the records appear while this
            // library is not open.
            LibraryStore library;
            QCOMPARE(library.open(location), QString());
            QVERIFY(library.addLabel(label("Whole", "w", ""), "whole.cab").value);
        }
        // The second record is NULL throughout and has to get a label as well; it is counted in
        // the total below.
        QVERIFY(sql("INSERT INTO \"Label_Index\" (\"Title\", \"SideA\", \"SideB\") VALUES "
                    "('夏の歌', 'さくら', 'Waltz'), (NULL, NULL, NULL)"));
        // Each engine makes the 1200 numbers in its own way, generate_series() on PostgreSQL and a
        // recursive query on SQLite.
        QVERIFY(sql(postgres
                        ? "INSERT INTO \"Label_Index\" (\"Title\", \"SideA\", \"SideB\") "
                          "SELECT 'Bulk ' || i, 'song ' || i, '' FROM generate_series(1, 1200) i"
                        : "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                          "WHERE i < 1200) INSERT INTO Label_Index (Title, SideA, SideB) "
                          "SELECT 'Bulk ' || i, 'song ' || i, '' FROM n"));

        LibraryStore library;
        QCOMPARE(library.open(location), QString());
        // One label added whole, two records written by hand and 1200 in bulk.
        QCOMPARE(library.count().value, qint64(1203));
        const auto summer = library.search("夏の歌");
        QVERIFY2(summer.ok(), qPrintable(summer.error));
        QCOMPARE(summer.value.size(), size_t(1));
        // The label was made from a record and not from a file, so it has no file name.
        QCOMPARE(summer.value.front().file, QString());
        // The record holds hiragana and the query katakana, so the texts taken over must have been
        // folded for searching too.
        QCOMPARE(library.search("サクラ").value.front().id, summer.value.front().id);
        // Records near the end of the bulk are looked up, to show that the work went on to the
        // last transaction.
        QCOMPARE(library.search("bulk 1199").value.size(), size_t(1));
        QCOMPARE(library.search("song 1200").value.front().where, LibraryWhere::SideA);

        // The label is a new one's, with the record's texts and no dates it never had.
        LabelDocument expected = label("夏の歌", "さくら", "Waltz");
        // labelWithTexts fills in dates, which a record of Label_Index cannot supply.
        expected.sideADate.clear();
        expected.sideBDate.clear();
        const auto file = library.labelFile(summer.value.front().id);
        QVERIFY(file.ok() && file.value);
        QCOMPARE(*file.value, encodeLabelFile(expected));

        // Opened again, nothing is added twice.
        library.close();
        QCOMPARE(library.open(location), QString());
        QCOMPARE(library.count().value, qint64(1203));
        if (!postgres)
            return;

        // A user who may only read lists what has a whole label, and opens all the same.
        QVERIFY(sql("CREATE ROLE reader LOGIN; GRANT SELECT ON ALL TABLES IN SCHEMA public TO "
                    "reader"));
        // Written after the library last opened the store, so this record has no whole label, and
        // the reader lacks the right to write one. The count below stays at 1203 and does not
        // become 1204.
        QVERIFY(sql("INSERT INTO \"Label_Index\" (\"Title\") VALUES ('Unlisted')"));
        StoreLocation reader = location;
        // If the URI did not contain this text, the test would go on as the owner, who can add the
        // label, and the count would give it away.
        reader.uri.replace("user=postgres", "user=reader");
        LibraryStore reading;
        QCOMPARE(reading.open(reader), QString());
        QCOMPARE(reading.count().value, qint64(1203));
        QCOMPARE(reading.search("Whole").value.size(), size_t(1));
    }

    // Another tool's Label_Index without the key "ID" goes by SQLite's rowid, which VACUUM
    // renumbers: the library refuses it, writes nothing into it, and the Parts' store still works
    // on it. A view is refused too.
    void foreignTables() {
        const QString rowid = scratch.filePath("rowid.sqlite");
        QVERIFY(execOn(rowid, {"CREATE TABLE Label_Index (Title TEXT, SideA TEXT, SideB TEXT)",
                               "INSERT INTO Label_Index VALUES ('old', 'a', 'b')"}));
        LibraryStore store;
        // A refused open returns a message and leaves the store unusable: the calls below give
        // errors rather than touch the table.
        const QString refusal = store.open(sqliteAt(rowid));
        QVERIFY2(refusal.contains("INTEGER PRIMARY KEY"), qPrintable(refusal));
        QVERIFY(refusal.contains(rowid));
        QVERIFY(!store.count().ok());
        QVERIFY(!store.addLabel(label("New", "n", "m"), "").ok());
        {
            QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "tables");
            database.setDatabaseName(rowid);
            QVERIFY(database.open());
            QSqlQuery query(database);
            // The schema is read over a separate connection, so the check does not depend on what
            // the library says about itself.
            QVERIFY(query.exec("SELECT count(*) FROM sqlite_master WHERE name LIKE 'Library%'"));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toInt(), 0);
        }
        QSqlDatabase::removeDatabase("tables");
        {
            LabelStore parts;
            QCOMPARE(parts.open(rowid).access, StoreAccess::ReadWrite);
            QVERIFY(parts.add("New", "n", "m").ok());
            // The record inserted by hand and the one just added.
            QCOMPARE(parts.count().value, qint64(2));
        }
        // Neither store has given the table an ID column.
        QCOMPARE(tableColumns(rowid),
                 QStringList({"Title TEXT 0", "SideA TEXT 0", "SideB TEXT 0"}));

        const QString view = scratch.filePath("view.sqlite");
        // The view has the three expected column names, so it has to be recognised by its kind and
        // not by its columns.
        QVERIFY(execOn(view, {"CREATE TABLE t (Title TEXT, SideA TEXT, SideB TEXT)",
                              "CREATE VIEW Label_Index AS SELECT * FROM t"}));
        const QString refused = store.open(sqliteAt(view));
        QVERIFY(refused.contains("ビュー"));
        QVERIFY(refused.contains(view));
        QVERIFY(!store.count().ok());
    }

    void unreachableServer() {
        QString problem;
        // A host that begins with a slash is a socket folder to PostgreSQL's client library. This
        // one does not exist, so the attempt fails locally. Parsing makes no connection and
        // succeeds; the failure shows in open().
        const auto location = parseStoreLocation(
            "postgresql:///nothing?host=" + scratch.filePath("no-server"), &problem);
        QVERIFY2(location, qPrintable(problem));
        LibraryStore store;
        const QString why = store.open(*location);
        QVERIFY(!why.isEmpty());
        QVERIFY(!store.search("abc").ok());
    }

    // A name that is no UTF-8 (Shift_JIS from an older system) is reached by its own bytes, in a
    // folder or given by itself, and kept in the list as readable text.
    void namesThatAreNoUtf8() {
        const QByteArray folder = QFile::encodeName(scratch.filePath("sjis"));
        QVERIFY(QDir().mkpath(scratch.filePath("sjis")));
        // The byte ff cannot occur in UTF-8, so the name cannot be decoded as such. A hexadecimal
        // escape runs on over all hex digits that follow, so the dot after it is what ends it.
        const QByteArray inFolder = folder + "/\x83\x65\x81\x5b\x83\x76\xff.cab";
        const QByteArray alone = folder + "/one\xfe.cab";
        const QByteArray broken = folder + "/broken\xfd.cab";
        for (const auto& [name, bytes] :
             {std::pair{inFolder, encodeLabelFile(label("Tape one", "", ""))},
              std::pair{alone, encodeLabelFile(label("Tape two", "", ""))},
              std::pair{broken, QByteArray("\"Plimo_v2.1_Data\"\r\n\"cut")}}) {
            // The system call takes the name as bytes, so the files exist under exactly these
            // names whatever the program's own name conversion does.
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
            ::close(fd);
        }
        LibraryStore store;
        QCOMPARE(store.open(fresh("sqlite")), QString());
        // The empty function means no progress reports and no way to cancel. The folder is walked
        // and its three files found by name, two of them labels.
        const LibraryAddReport report = store.addFiles({decodeFileName(folder)}, {});
        QCOMPARE(report.added, 2);
        QCOMPARE(report.failed.size(), size_t(1));
        QCOMPARE(report.failed.front().file, decodeFileName(broken));
        QVERIFY(!report.failed.front().reason.isEmpty());
        const auto found = store.search("tape one");
        QVERIFY(found.ok());
        QCOMPARE(found.value.size(), size_t(1));
        // The list holds the display form of the name, not the reversible form that addFiles()
        // takes.
        QCOMPARE(found.value.front().file, displayFileName(decodeFileName(inFolder)));

        // A second, empty store, since in the first this label would be skipped as a duplicate.
        LibraryStore other;
        QCOMPARE(other.open(fresh("sqlite")), QString());
        const LibraryAddReport one = other.addFiles({decodeFileName(alone)}, {});
        QCOMPARE(one.added, 1);
        QVERIFY(one.failed.empty());
        // The scratch folder's own removal cannot name these.
        for (const QByteArray& name : {inFolder, alone, broken})
            QCOMPARE(::unlink(name.constData()), 0);
    }

    // Every version, folders within folders, a file in the library already; and each file
    // that is no label listed with its reason, the rest added all the same.
    void addsAFolder() {
        const QString folder = scratch.filePath("walked");
        const QString outside = scratch.filePath("outside.cab");
        QVERIFY(QDir().mkpath(folder + "/deeper/still"));
        const LabelDocument one = label("One", "single A", "single B");
        const QByteArray oneFile = encodeLabelFile(one);
        QVERIFY(test::writeBytes(folder + "/one.cab", oneFile));
        // The extension is matched whatever its case: this file is read and then skipped as the
        // same label as one.cab.
        QVERIFY(test::writeBytes(folder + "/deeper/copy.CAB", oneFile));
        QVERIFY(test::writeBytes(folder + "/deeper/still/old.cab",
                                 versionOneFile(label("Old", "a", "b"))));
        // Half a file keeps a valid header, so it is the incomplete contents that have to be
        // noticed.
        QVERIFY(test::writeBytes(folder + "/cut.cab", oneFile.left(oneFile.size() / 2)));
        QVERIFY(test::writeBytes(folder + "/text.cab", "just some text\r\n"));
        // Without the .cab extension a file in a walked folder is passed over in silence; it
        // appears neither as added nor as failed.
        QVERIFY(test::writeBytes(folder + "/notes.txt", "not a label, not looked at"));
        QVERIFY(test::writeBytes(outside, encodeLabelFile(label("Outside", "", ""))));
        // A link that leads out of the folder being added is refused and listed, though its target
        // is a good label.
        QVERIFY(QFile::link(outside, folder + "/outside-link.cab"));
        QVERIFY(QFile::link(folder + "/one.cab", folder + "/inside-link.cab"));
        // A link may be made before its target exists, so the two can point at each other.
        QVERIFY(QFile::link(folder + "/loop-b.cab", folder + "/loop-a.cab"));
        QVERIFY(QFile::link(folder + "/loop-a.cab", folder + "/loop-b.cab"));
        // Leads back to the folder itself: a walk that followed it blindly would go round without
        // end. It is not among the failures expected below.
        QVERIFY(QFile::link(folder, folder + "/deeper/back-up"));
        // Opening a pipe for reading waits until something writes to it, so a walk that opened
        // this like an ordinary file would hang the test.
        QVERIFY(::mkfifo(QFile::encodeName(folder + "/pipe.cab").constData(), 0600) == 0);
        // Root reads files whatever their permissions, so locked.cab would be no failure there and
        // is left out.
        const bool root = ::geteuid() == 0;
        if (!root) {
            QVERIFY(test::writeBytes(folder + "/locked.cab", oneFile));
            QVERIFY(QFile::setPermissions(folder + "/locked.cab", {}));
        }

        LibraryStore store;
        QCOMPARE(store.open(sqliteAt(scratch.filePath("walked.sqlite"))), QString());
        QList<std::pair<qint64, qint64>> steps;
        const LibraryAddReport report =
            store.addFiles({folder, folder + "/missing.cab"}, [&](qint64 done, qint64 total) {
                steps.append({done, total});
                return true;
            });
        QMap<QString, QString> failed;
        for (const LibraryFailure& failure : report.failed) {
            QVERIFY2(!failure.reason.isEmpty(), qPrintable(failure.file));
            // Keyed by the bare file name, which is unique among the expected failures, so the
            // scratch folder's path does not matter.
            failed.insert(QFileInfo(failure.file).fileName(), failure.reason);
        }
        QStringList expectedFailures = {"cut.cab",    "text.cab", "outside-link.cab", "loop-a.cab",
                                        "loop-b.cab", "pipe.cab", "missing.cab"};
        if (!root)
            expectedFailures << "locked.cab";
        // QMap hands out its keys in ascending order, so the expected names have to be sorted the
        // same way.
        expectedFailures.sort();
        QCOMPARE(failed.keys(), expectedFailures);
        QVERIFY(failed["text.cab"].contains("ラベル"));
        QVERIFY(failed["outside-link.cab"].contains("外"));
        QVERIFY(failed["loop-a.cab"].contains("循環"));
        // one.cab and old.cab; copy.CAB is the same label, the inside link the same file.
        QCOMPARE(report.added, 2);
        // Only copy.CAB counts as skipped; the link to one.cab is not counted a second time.
        QCOMPARE(report.skipped, 1);
        QCOMPARE(store.count().value, qint64(2));
        QVERIFY(!steps.isEmpty());
        // The last report has to reach its own total, failed files included, or a progress display
        // would stop short.
        QCOMPARE(steps.last().first, steps.last().second);
        const auto old = store.search("old");
        QCOMPARE(old.value.size(), size_t(1));
        // Found two folders down, with its old version read, and kept under its full path.
        QCOMPARE(old.value.front().file, folder + "/deeper/still/old.cab");
    }

    void cancelStopsBetweenFiles() {
        const QString folder = scratch.filePath("cancelled");
        QVERIFY(QDir().mkpath(folder));
        for (int i = 0; i < 5; ++i)
            QVERIFY(test::writeBytes(folder + QStringLiteral("/%1.cab").arg(i),
                                     encodeLabelFile(label(QString::number(i), "", ""))));
        LibraryStore store;
        QCOMPARE(store.open(sqliteAt(scratch.filePath("cancelled.sqlite"))), QString());
        const LibraryAddReport report =
            store.addFiles({folder}, [](qint64 done, qint64) { return done < 2; });
        QCOMPARE(report.added, 2);
        // What was added before the stop stays in the store; cancelling does not undo it.
        QCOMPARE(store.count().value, qint64(2));
        // The last title by order is 1, so the two labels added are 0 and 1: the folder's files
        // were taken in order of name.
        QCOMPARE(store.entries(0, 5, LibrarySort::Title, false).value.back().title, QString("1"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestLibraryStore)
#include "tst_library_store.moc"
