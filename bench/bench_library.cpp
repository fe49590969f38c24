// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_support.h"
#include "private_postgres.h"

#include "database/label_table.h"
#include "database/library_store.h"
#include "database/sqlite_connection.h"
#include "database/store_location.h"
#include "document/label_file.h"

#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace plimo::bench {

namespace {

constexpr int kLabels = 100000;
// 15 songs a side: 3 million song lines in the library.
constexpr int kSongsPerSide = 15;
constexpr int kFolderFiles = 10000;
constexpr int kQueries = 64;

// Words that song titles are made of: made-up katakana, hiragana and Latin words, so that a
// title names few tapes, as a real collection's do.
class Words {
public:
    Words() : random_(1995) {
        static const char16_t kana[] =
            u"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミ"
            u"ムメモヤユヨラリルレロワンガギグゲゴザジズゼゾダデドバビブベボパ"
            u"ピプペポ";
        static const char latin[] = "abcdefghijklmnopqrstuvwxyz";
        std::uniform_int_distribution<int> length(2, 5);
        std::uniform_int_distribution<int> pick(0, int(std::size(kana)) - 2);
        std::uniform_int_distribution<int> letter(0, 25);
        for (int i = 0; i < 6000; ++i) {
            QString word;
            const int n = length(random_);
            for (int c = 0; c < n + (i % 3 == 2 ? 2 : 0); ++c) {
                if (i % 3 == 2)
                    word += QLatin1Char(latin[letter(random_)]);
                else if (i % 3 == 1)
                    word += QChar(char16_t(kana[pick(random_)] - 0x60)); // its hiragana
                else
                    word += QChar(kana[pick(random_)]);
            }
            words_.append(word);
        }
    }

    QString line(int number) {
        std::uniform_int_distribution<int> pick(0, int(words_.size()) - 1);
        return QStringLiteral("%1 %2 %3 %4")
            .arg(number)
            .arg(words_[pick(random_)], words_[pick(random_)], words_[pick(random_)]);
    }

private:
    std::mt19937 random_;
    QStringList words_;
};

LabelDocument libraryLabel(Words& words, int number) {
    LabelDocument document = test::newLabel(QDate(1995, 8, 1));
    document.title = QStringLiteral("Tape %1 %2").arg(number).arg(words.line(0).section(' ', 1));
    for (QString* side : {&document.sideASongs, &document.sideBSongs}) {
        QStringList lines;
        for (int n = 1; n <= kSongsPerSide; ++n)
            lines << words.line(n);
        *side = lines.join(kLineBreak);
    }
    return document;
}

// What is searched for: a song of a label spread over the library, typed as a user might, in
// another width or case, or in hiragana for katakana.
QStringList queries() {
    Words words;
    QStringList list;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, kLabels - 1);
    std::vector<int> chosen;
    for (int i = 0; i < kQueries; ++i)
        chosen.push_back(pick(random));
    std::sort(chosen.begin(), chosen.end());
    int next = 0;
    for (int n = 0; n < kLabels && next < kQueries; ++n) {
        const LabelDocument document = libraryLabel(words, n);
        while (next < kQueries && chosen[next] == n) {
            const QString song = document.sideBSongs.split(kLineBreak).at(next % kSongsPerSide);
            // Two of the song's words, without its number.
            QString typed = song.section(QLatin1Char(' '), 2, 3);
            if (next % 2 == 0)
                typed = typed.toUpper();
            list << typed;
            ++next;
        }
    }
    return list;
}

void fill(QSqlDatabase& database, StoreEngine engine) {
    Words words;
    QSqlQuery insert(database);
    if (engine == StoreEngine::Postgres)
        insert.prepare(QStringLiteral("INSERT INTO \"Label_Index\" (\"Title\", \"SideA\", "
                                      "\"SideB\") VALUES (?, ?, ?) RETURNING \"ID\""));
    auto body = [&]() -> QString {
        for (int n = 0; n < kLabels; ++n) {
            const LabelDocument document = libraryLabel(words, n);
            qint64 id = 0;
            if (engine == StoreEngine::Sqlite) {
                const StoreResult<qint64> added =
                    insertLabel(database, document.title, document.sideASongs, document.sideBSongs);
                if (!added.ok())
                    return added.error;
                id = added.value;
            } else {
                insert.addBindValue(document.title);
                insert.addBindValue(document.sideASongs);
                insert.addBindValue(document.sideBSongs);
                if (!insert.exec() || !insert.next())
                    return insert.lastError().text();
                id = insert.value(0).toLongLong();
            }
            if (QString why = insertWholeLabel(database, engine, id, document, QString());
                !why.isEmpty())
                return why;
        }
        return {};
    };
    QString why;
    if (engine == StoreEngine::Sqlite) {
        why = inWriteTransaction(database, body);
    } else {
        database.transaction();
        why = body();
        if (why.isEmpty() && !database.commit())
            why = database.lastError().text();
        // As the server's autovacuum leaves a table that was filled: its statistics gathered and
        // its pages marked all visible, so that an index can answer without reading the rows.
        QSqlQuery(database).exec(QStringLiteral("VACUUM ANALYZE"));
    }
    if (!why.isEmpty())
        fail(why);
}

// The private server the PostgreSQL figures run on, as the tests start it.
struct Server {
    ScratchDirectory folder;
    PrivatePostgres postgres{folder.filePath(QStringLiteral("server"))};
    int databases = 0;
    Server() {
        QString why;
        if (!postgres.start(&why))
            fail(why);
    }
    // pg_trgm takes only letters and digits into its trigrams, as the database's LC_CTYPE
    // classes them: under "C" no Japanese character is a letter, and the index cannot help a
    // search in Japanese. The databases here class characters as a Japanese user's would.
    StoreLocation freshDatabase() {
        const QString name = QStringLiteral("bench%1").arg(++databases);
        QString output;
        QString why;
        if (!postgres.runSql(QStringLiteral("postgres"),
                             QStringLiteral("CREATE DATABASE \"%1\" ENCODING 'UTF8' LC_COLLATE "
                                            "'C' LC_CTYPE 'C.UTF-8' TEMPLATE template0")
                                 .arg(name),
                             &output, &why))
            fail(why);
        QString problem;
        const std::optional<StoreLocation> location =
            parseStoreLocation(postgres.uri(name), &problem);
        if (!location)
            fail(problem);
        return *location;
    }
};

// The library of 100,000 labels on each engine, made once.
struct Libraries {
    ScratchDirectory folder;
    StoreLocation sqlite;
    StoreLocation postgres;
    Libraries() {
        sqlite.path = folder.filePath(QStringLiteral("library.sqlite"));
        postgres = shared<Server>().freshDatabase();
        for (const StoreLocation* location : {&sqlite, &postgres}) {
            LibraryStore made;
            if (const QString why = made.open(*location); !why.isEmpty())
                fail(why);
            made.close();
            QSqlDatabase database;
            std::unique_ptr<SqliteConnection> connection;
            const QString name = QStringLiteral("bench-fill");
            if (location->engine == StoreEngine::Sqlite) {
                connection = std::make_unique<SqliteConnection>();
                if (const QString why =
                        connection->open(location->path, sqliteOptions(kDefaultBusyTimeoutMs));
                    !why.isEmpty())
                    fail(why);
                fill(connection->database(), StoreEngine::Sqlite);
            } else {
                {
                    QSqlDatabase pg;
                    if (const QString why = openPostgres(pg, *location, name); !why.isEmpty())
                        fail(why);
                    fill(pg, StoreEngine::Postgres);
                    pg.close();
                }
                QSqlDatabase::removeDatabase(name);
            }
        }
    }
};

void searchOn(benchmark::State& state, bool postgres, const QStringList& texts) {
    Libraries& libraries = shared<Libraries>();
    LibraryStore store;
    if (const QString why = store.open(postgres ? libraries.postgres : libraries.sqlite);
        !why.isEmpty())
        fail(why);
    qsizetype next = 0;
    qint64 found = 0;
    for (auto _ : state) {
        const auto matches = store.search(texts[next++ % texts.size()]);
        if (!matches.ok()) {
            state.SkipWithError(qPrintable(matches.error));
            return;
        }
        found += qint64(matches.value.size());
    }
    state.counters["matches"] = benchmark::Counter(double(found) / double(state.iterations()));
}

// A song typed as the user remembers it: two words of it, in whatever width or kana.
void BM_LibrarySearchSong(benchmark::State& state) {
    static const QStringList texts = queries();
    searchOn(state, state.range(0) == 1, texts);
}
BENCHMARK(BM_LibrarySearchSong)->ArgName("postgres")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A word found in thousands of labels: the best 200 of them.
void BM_LibrarySearchCommon(benchmark::State& state) {
    searchOn(state, state.range(0) == 1, {QStringLiteral("tape 1")});
}
BENCHMARK(BM_LibrarySearchCommon)
    ->ArgName("postgres")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// Two characters, shorter than a trigram: every text is read.
void BM_LibrarySearchShort(benchmark::State& state) {
    searchOn(state, state.range(0) == 1, {QStringLiteral("zq"), QStringLiteral("ぽぴ")});
}
BENCHMARK(BM_LibrarySearchShort)
    ->ArgName("postgres")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A folder of 10,000 label files, ten folders of a thousand.
struct LabelFolder {
    ScratchDirectory folder;
    QString root;
    LabelFolder() {
        root = folder.filePath(QStringLiteral("labels"));
        Words words;
        for (int n = 0; n < kFolderFiles; ++n) {
            const QString sub = root + QStringLiteral("/%1").arg(n / 1000);
            if (n % 1000 == 0 && !QDir().mkpath(sub))
                fail(QStringLiteral("cannot make ") + sub);
            QFile file(sub + QStringLiteral("/%1.cab").arg(n));
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(encodeLabelFile(libraryLabel(words, n))) < 0)
                fail(QStringLiteral("cannot write ") + file.fileName());
        }
    }
};

// A store no run has used: a fresh database on the shared server, or the next numbered file of
// the pattern in the folder.
StoreLocation freshStore(bool postgres, const ScratchDirectory& folder, const QString& pattern,
                         int& run) {
    if (postgres)
        return shared<Server>().freshDatabase();
    StoreLocation location;
    location.path = folder.filePath(pattern.arg(++run));
    return location;
}

void BM_LibraryAddFolder(benchmark::State& state) {
    const bool postgres = state.range(0) == 1;
    LabelFolder& labels = shared<LabelFolder>();
    static int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const StoreLocation location =
            freshStore(postgres, labels.folder, QStringLiteral("add%1.sqlite"), run);
        LibraryStore store;
        if (const QString why = store.open(location); !why.isEmpty())
            fail(why);
        state.ResumeTiming();
        const LibraryAddReport report = store.addFiles({labels.root}, {});
        if (report.added != kFolderFiles || !report.failed.empty()) {
            state.SkipWithError("not every file was added");
            return;
        }
    }
}
BENCHMARK(BM_LibraryAddFolder)
    ->ArgName("postgres")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Records of Label_Index without a whole label (an older store, an Access import): the first
// opening of the library gives each one.
constexpr int kBareRecords = 10000;

void BM_LibraryFillsBareRecords(benchmark::State& state) {
    const bool postgres = state.range(0) == 1;
    static int run = 0;
    ScratchDirectory folder;
    for (auto _ : state) {
        state.PauseTiming();
        const StoreLocation location =
            freshStore(postgres, folder, QStringLiteral("bare%1.sqlite"), run);
        {
            LibraryStore made;
            if (const QString why = made.open(location); !why.isEmpty())
                fail(why);
        }
        {
            const QString name = QStringLiteral("bench-bare");
            QSqlDatabase database;
            SqliteConnection connection;
            if (postgres) {
                if (const QString why = openPostgres(database, location, name); !why.isEmpty())
                    fail(why);
            } else {
                if (const QString why =
                        connection.open(location.path, sqliteOptions(kDefaultBusyTimeoutMs));
                    !why.isEmpty())
                    fail(why);
                database = connection.database();
            }
            Words words;
            database.transaction();
            QSqlQuery insert(database);
            insert.prepare(QStringLiteral("INSERT INTO \"Label_Index\" (\"Title\", \"SideA\", "
                                          "\"SideB\") VALUES (?, ?, ?)"));
            for (int n = 0; n < kBareRecords; ++n) {
                const LabelDocument document = libraryLabel(words, n);
                insert.addBindValue(document.title);
                insert.addBindValue(document.sideASongs);
                insert.addBindValue(document.sideBSongs);
                if (!insert.exec())
                    fail(insert.lastError().text());
            }
            insert.finish();
            if (!database.commit())
                fail(database.lastError().text());
            database = QSqlDatabase();
            if (postgres)
                QSqlDatabase::removeDatabase(name);
        }
        state.ResumeTiming();
        LibraryStore store;
        if (const QString why = store.open(location); !why.isEmpty())
            fail(why);
        if (store.count().value != kBareRecords) {
            state.SkipWithError("not every record was given a whole label");
            return;
        }
    }
}
BENCHMARK(BM_LibraryFillsBareRecords)
    ->ArgName("postgres")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

} // namespace plimo::bench
