// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/library_store.h"

#include "database/document_texts.h"
#include "database/file_system_kind.h"
#include "database/label_table.h"
#include "database/library_search.h"
#include "database/sqlite_connection.h"
#include "database/store_location.h"
#include "document/label_file.h"
#include "platform/clock.h"
#include "platform/file_name.h"
#include "platform/message_sink.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <set>

namespace plimo {

namespace {

// The whole labels, beside Label_Index under its keys. The texts are kept as the label holds
// them, for the list and the matching line, and folded, for the search.
const QString kLibraryTable = QStringLiteral("Library_Label");

// How many files one transaction takes: few enough that another writer waits only a moment,
// many enough that the commits do not dominate.
constexpr int kFilesPerTransaction = 250;

// Writers of the library on one PostgreSQL database take turns under this lock (the key is
// "plimo" in ASCII), so that a label two of them add at once is added once.
constexpr qint64 kPostgresLibraryLock = 0x706C696D6F;

// What SQLite's trigram tokenizer needs to use its index: three characters.
constexpr qsizetype kTrigram = 3;

// The folded texts stand first and the file's bytes last: a search that reads every row (a text
// shorter than a trigram) then reads the start of each row, not the whole label.
const char* const kSqliteTable =
    "CREATE TABLE IF NOT EXISTS \"Library_Label\" ("
    "\"ID\" INTEGER PRIMARY KEY, \"TitleFold\" TEXT NOT NULL, \"SideAFold\" TEXT NOT NULL, "
    "\"SideBFold\" TEXT NOT NULL, \"Title\" TEXT NOT NULL, \"Tape\" TEXT NOT NULL, "
    "\"Dates\" TEXT NOT NULL, \"SongCount\" INTEGER NOT NULL, \"AddedAt\" TEXT NOT NULL, "
    "\"FileName\" TEXT NOT NULL, \"ContentHash\" TEXT NOT NULL, \"SideA\" TEXT NOT NULL, "
    "\"SideB\" TEXT NOT NULL, \"File\" BLOB NOT NULL)";

const char* const kPostgresTable =
    "CREATE TABLE IF NOT EXISTS \"Library_Label\" ("
    "\"ID\" BIGINT PRIMARY KEY, \"TitleFold\" TEXT NOT NULL, \"SideAFold\" TEXT NOT NULL, "
    "\"SideBFold\" TEXT NOT NULL, \"Title\" TEXT NOT NULL, \"Tape\" TEXT NOT NULL, "
    "\"Dates\" TEXT NOT NULL, \"SongCount\" INTEGER NOT NULL, \"AddedAt\" TEXT NOT NULL, "
    "\"FileName\" TEXT NOT NULL, \"ContentHash\" TEXT NOT NULL, \"SideA\" TEXT NOT NULL, "
    "\"SideB\" TEXT NOT NULL, \"File\" BYTEA NOT NULL)";

QString describe(StoreEngine engine, const QSqlError& error) {
    if (engine == StoreEngine::Sqlite)
        return describeSqlError(error);
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    text = text.section(QLatin1Char('\n'), 0, 0);
    return QCoreApplication::translate("plimo::LibraryStore", "データベースのエラーです（%1）")
        .arg(text);
}

QString run(QSqlDatabase& database, StoreEngine engine, const QString& statement) {
    QSqlQuery query(database);
    if (!query.exec(statement))
        return describe(engine, query.lastError());
    return {};
}

// Runs body in one write transaction: SQLite's BEGIN IMMEDIATE takes the file's write lock at
// once; on PostgreSQL the library's lock makes the writers take turns.
QString inLibraryTransaction(QSqlDatabase& database, StoreEngine engine,
                             const std::function<QString()>& body) {
    if (engine == StoreEngine::Sqlite)
        return inWriteTransaction(database, body);
    if (QString why = run(database, engine, QStringLiteral("BEGIN")); !why.isEmpty())
        return why;
    QString why = run(database, engine,
                      QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kPostgresLibraryLock));
    if (why.isEmpty())
        why = body();
    if (why.isEmpty())
        why = run(database, engine, QStringLiteral("COMMIT"));
    if (!why.isEmpty())
        run(database, engine, QStringLiteral("ROLLBACK"));
    return why;
}

// The dates as the card shows them: one date where both sides were recorded the same day.
QString datesOf(const LabelDocument& document) {
    const QString a = document.sideADate.trimmed();
    const QString b = document.sideBDate.trimmed();
    if (a == b || b.isEmpty())
        return a;
    if (a.isEmpty())
        return b;
    return a + QStringLiteral(" / ") + b;
}

QString contentHash(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString nowText() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// The whole label as it is kept.
struct WholeLabel {
    QByteArray file;
    QString hash;
    LabelDocument document;
};

WholeLabel wholeLabelOf(const LabelDocument& document) {
    WholeLabel label;
    label.file = encodeLabelFile(document);
    label.hash = contentHash(label.file);
    label.document = document;
    return label;
}

// Binds every column of a Library_Label row after its ID, in the order both inserts name them.
void bindLibraryColumns(QSqlQuery& query, const WholeLabel& label, const QString& fileName) {
    const LabelDocument& d = label.document;
    query.addBindValue(label.file);
    query.addBindValue(sqlText(fileName));
    query.addBindValue(nowText());
    query.addBindValue(label.hash);
    query.addBindValue(sqlText(d.title));
    query.addBindValue(sqlText(d.tapeTime));
    query.addBindValue(sqlText(datesOf(d)));
    query.addBindValue(songLineCount(d.sideASongs) + songLineCount(d.sideBSongs));
    query.addBindValue(sqlText(d.sideASongs));
    query.addBindValue(sqlText(d.sideBSongs));
    query.addBindValue(sqlText(librarySearchText(d.title)));
    query.addBindValue(sqlText(librarySearchText(d.sideASongs)));
    query.addBindValue(sqlText(librarySearchText(d.sideBSongs)));
}

QString insertRow(QSqlDatabase& database, StoreEngine engine, qint64 id, const WholeLabel& label,
                  const QString& fileName) {
    QSqlQuery query(database);
    query.prepare(QStringLiteral(
        "INSERT INTO \"Library_Label\" (\"ID\", \"File\", \"FileName\", \"AddedAt\", "
        "\"ContentHash\", \"Title\", \"Tape\", \"Dates\", \"SongCount\", \"SideA\", \"SideB\", "
        "\"TitleFold\", \"SideAFold\", \"SideBFold\") "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    query.addBindValue(id);
    bindLibraryColumns(query, label, fileName);
    if (!query.exec())
        return describe(engine, query.lastError());
    return {};
}

StoreResult<bool> hasContent(QSqlDatabase& database, StoreEngine engine, const QString& hash) {
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT 1 FROM \"Library_Label\" WHERE \"ContentHash\" = ? LIMIT 1"));
    query.addBindValue(hash);
    if (!query.exec())
        return StoreResult<bool>::failed(describe(engine, query.lastError()));
    return {query.next(), {}};
}

// Appends the record to Label_Index with the texts the database window would store for it, and
// keeps the whole label under its key. Returns the key.
StoreResult<qint64> insertRecord(QSqlDatabase& database, StoreEngine engine,
                                 const WholeLabel& label, const QString& fileName) {
    LabelDocument texts = label.document;
    const LabelRecord record = takeTextsForAdd(texts);
    qint64 id = 0;
    if (engine == StoreEngine::Sqlite) {
        const StoreResult<qint64> added =
            insertLabel(database, record.title, record.sideA, record.sideB);
        if (!added.ok())
            return added;
        id = added.value;
    } else {
        QSqlQuery query(database);
        query.prepare(QStringLiteral("INSERT INTO \"Label_Index\" (\"Title\", \"SideA\", "
                                     "\"SideB\") VALUES (?, ?, ?) RETURNING \"ID\""));
        query.addBindValue(sqlText(record.title));
        query.addBindValue(sqlText(record.sideA));
        query.addBindValue(sqlText(record.sideB));
        if (!query.exec() || !query.next())
            return StoreResult<qint64>::failed(describe(engine, query.lastError()));
        id = query.value(0).toLongLong();
    }
    if (QString why = insertRow(database, engine, id, label, fileName); !why.isEmpty())
        return StoreResult<qint64>::failed(why);
    return {id, {}};
}

// Adds the label unless one of the same content is there: its new key, or none. On PostgreSQL in
// one statement, since each one is a trip to the server and a folder of labels makes many.
StoreResult<std::optional<qint64>> addUnlessPresent(QSqlDatabase& database, StoreEngine engine,
                                                    const WholeLabel& label,
                                                    const QString& fileName) {
    using Result = StoreResult<std::optional<qint64>>;
    if (engine == StoreEngine::Sqlite) {
        const StoreResult<bool> present = hasContent(database, engine, label.hash);
        if (!present.ok())
            return Result::failed(present.error);
        if (present.value)
            return {std::nullopt, {}};
        const StoreResult<qint64> id = insertRecord(database, engine, label, fileName);
        if (!id.ok())
            return Result::failed(id.error);
        return {id.value, {}};
    }
    LabelDocument texts = label.document;
    const LabelRecord record = takeTextsForAdd(texts);
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "WITH made AS (INSERT INTO \"Label_Index\" (\"Title\", \"SideA\", \"SideB\") SELECT "
        "?::text, ?::text, ?::text WHERE NOT EXISTS (SELECT 1 FROM \"Library_Label\" WHERE "
        "\"ContentHash\" = ?::text) RETURNING \"ID\") "
        "INSERT INTO \"Library_Label\" (\"ID\", \"File\", \"FileName\", \"AddedAt\", "
        "\"ContentHash\", \"Title\", \"Tape\", \"Dates\", \"SongCount\", \"SideA\", \"SideB\", "
        "\"TitleFold\", \"SideAFold\", \"SideBFold\") SELECT made.\"ID\", ?::bytea, ?::text, "
        "?::text, ?::text, ?::text, ?::text, ?::text, ?::integer, ?::text, ?::text, ?::text, "
        "?::text, ?::text FROM made RETURNING \"ID\""));
    for (const QString& text : {record.title, record.sideA, record.sideB})
        query.addBindValue(sqlText(text));
    query.addBindValue(label.hash);
    bindLibraryColumns(query, label, fileName);
    if (!query.exec())
        return Result::failed(describe(engine, query.lastError()));
    if (!query.next())
        return {std::nullopt, {}};
    return {query.value(0).toLongLong(), {}};
}

// Label_Index's key as a trigger names the deleted row.
StoreResult<QString> sqliteKeyOf(QSqlDatabase& database) {
    const StoreResult<TableShape> shape = readTableShape(database);
    if (!shape.ok())
        return StoreResult<QString>::failed(shape.error);
    if (!shape.value.understood())
        return StoreResult<QString>::failed(
            QCoreApplication::translate("plimo::LibraryStore", "ライブラリに使えません: %1")
                .arg(refusalOfTable(shape.value)));
    // Without a key of its own the rows go by SQLite's rowid, which VACUUM numbers anew: the
    // whole labels kept under those numbers would come to stand beside other records.
    if (shape.value.key != QLatin1String("\"ID\""))
        return StoreResult<QString>::failed(
            QCoreApplication::translate(
                "plimo::LibraryStore",
                "ライブラリに使えません: 表 %1 には番号の列 ID（INTEGER PRIMARY KEY）がありません")
                .arg(kLabelTable));
    return {shape.value.key, {}};
}

// The search index holds only the trigrams of the texts kept in the table: a row that changes
// takes its old trigrams out and puts its new ones in.
QString ensureSqliteTables(QSqlDatabase& database) {
    constexpr StoreEngine engine = StoreEngine::Sqlite;
    if (QString why = ensureLabelTable(database); !why.isEmpty())
        return why;
    const StoreResult<QString> key = sqliteKeyOf(database);
    if (!key.ok())
        return key.error;
    const QStringList statements = {
        QString::fromLatin1(kSqliteTable),
        QStringLiteral("CREATE INDEX IF NOT EXISTS \"Library_Label_Hash\" ON \"Library_Label\" "
                       "(\"ContentHash\")"),
        // The folded titles alone, which a search shorter than a trigram reads through.
        QStringLiteral("CREATE INDEX IF NOT EXISTS \"Library_Label_Titles\" ON \"Library_Label\" "
                       "(\"TitleFold\")"),
        // The folded texts are kept once, in the table; the index holds only their trigrams.
        // Folded already, they are matched as they are.
        QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS \"Library_Search\" USING fts5("
                       "\"TitleFold\", \"SideAFold\", \"SideBFold\", content='Library_Label', "
                       "content_rowid='ID', tokenize='trigram case_sensitive 1')"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"Library_Label_Added\" AFTER INSERT ON "
                       "\"Library_Label\" BEGIN INSERT INTO \"Library_Search\" (rowid, "
                       "\"TitleFold\", \"SideAFold\", \"SideBFold\") VALUES (new.\"ID\", "
                       "new.\"TitleFold\", new.\"SideAFold\", new.\"SideBFold\"); END"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"Library_Label_Removed\" AFTER DELETE ON "
                       "\"Library_Label\" BEGIN INSERT INTO \"Library_Search\" "
                       "(\"Library_Search\", rowid, \"TitleFold\", \"SideAFold\", \"SideBFold\") "
                       "VALUES ('delete', old.\"ID\", old.\"TitleFold\", old.\"SideAFold\", "
                       "old.\"SideBFold\"); END"),
        // A title changed in the database window keeps the search index in step.
        QStringLiteral(
            "CREATE TRIGGER IF NOT EXISTS \"Library_Label_Changed\" AFTER UPDATE OF \"TitleFold\", "
            "\"SideAFold\", \"SideBFold\" ON \"Library_Label\" BEGIN INSERT INTO "
            "\"Library_Search\" "
            "(\"Library_Search\", rowid, \"TitleFold\", \"SideAFold\", \"SideBFold\") VALUES "
            "('delete', old.\"ID\", old.\"TitleFold\", old.\"SideAFold\", old.\"SideBFold\"); "
            "INSERT INTO \"Library_Search\" (rowid, \"TitleFold\", \"SideAFold\", \"SideBFold\") "
            "VALUES (new.\"ID\", new.\"TitleFold\", new.\"SideAFold\", new.\"SideBFold\"); END"),
        // A record deleted in the database window takes its whole label with it.
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"Label_Index_Library\" AFTER DELETE ON "
                       "\"Label_Index\" BEGIN DELETE FROM \"Library_Label\" WHERE \"ID\" = old.%1; "
                       "END")
            .arg(key.value),
    };
    for (const QString& statement : statements)
        if (QString why = run(database, engine, statement); !why.isEmpty())
            return why;
    return {};
}

QString ensurePostgresTables(QSqlDatabase& database) {
    constexpr StoreEngine engine = StoreEngine::Postgres;
    // Made already: nothing is replaced, so that a user who does not own the tables opens them
    // as well, and no writer waits for the trigger's lock.
    {
        QSqlQuery query(database);
        query.setForwardOnly(true);
        if (query.exec(QStringLiteral(
                "SELECT to_regclass('\"Library_Label\"') IS NOT NULL AND EXISTS (SELECT 1 FROM "
                "pg_trigger WHERE tgrelid = to_regclass('\"Label_Index\"') AND tgname = "
                "'Label_Index_Library')")) &&
            query.next() && query.value(0).toBool())
            return {};
    }
    // The server's notices of what exists already would reach standard error through libpq.
    run(database, engine, QStringLiteral("SET client_min_messages TO warning"));
    {
        QSqlQuery query(database);
        if (!query.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm")))
            return QCoreApplication::translate(
                       "plimo::LibraryStore",
                       "拡張機能 pg_trgm を使えません（サーバーに入れて、管理者が "
                       "CREATE EXTENSION pg_trgm を実行してください）: %1")
                .arg(describe(engine, query.lastError()));
    }
    const QStringList statements = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS \"Label_Index\" (\"ID\" BIGSERIAL PRIMARY "
                       "KEY, \"Title\" TEXT, \"SideA\" TEXT, \"SideB\" TEXT)"),
        QString::fromLatin1(kPostgresTable),
        QStringLiteral("CREATE INDEX IF NOT EXISTS \"Library_Label_Hash\" ON \"Library_Label\" "
                       "(\"ContentHash\")"),
        // The folded titles with their keys, which a search shorter than a trigram reads
        // through, and nothing else of the row.
        QStringLiteral("CREATE INDEX IF NOT EXISTS \"Library_Label_Titles\" ON \"Library_Label\" "
                       "(\"TitleFold\", \"ID\")"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS \"Library_Title_Trigrams\" ON "
                       "\"Library_Label\" USING gin (\"TitleFold\" gin_trgm_ops)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS \"Library_SideA_Trigrams\" ON "
                       "\"Library_Label\" USING gin (\"SideAFold\" gin_trgm_ops)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS \"Library_SideB_Trigrams\" ON "
                       "\"Library_Label\" USING gin (\"SideBFold\" gin_trgm_ops)"),
        QStringLiteral("CREATE OR REPLACE FUNCTION \"Label_Index_Library\"() RETURNS trigger "
                       "LANGUAGE plpgsql AS $$ BEGIN DELETE FROM \"Library_Label\" WHERE \"ID\" "
                       "= OLD.\"ID\"; RETURN OLD; END $$"),
        QStringLiteral("CREATE OR REPLACE TRIGGER \"Label_Index_Library\" AFTER DELETE ON "
                       "\"Label_Index\" FOR EACH ROW EXECUTE FUNCTION \"Label_Index_Library\"()"),
    };
    for (const QString& statement : statements)
        if (QString why = run(database, engine, statement); !why.isEmpty())
            return why;
    return {};
}

bool libraryTablesExist(QSqlDatabase& database, StoreEngine engine) {
    QSqlQuery query(database);
    query.setForwardOnly(true);
    const QString statement =
        engine == StoreEngine::Sqlite
            ? QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'Library_Search'")
            : QStringLiteral("SELECT 1 FROM pg_class WHERE relname = 'Library_Label'");
    return query.exec(statement) && query.next();
}

// Prints nothing, answers nothing: a label read for the library speaks through its result.
class SilentMessages final : public MessageSink {
public:
    MessageAnswer show(const MessageRequest& request) override {
        last = request.text;
        return MessageAnswer::Ok;
    }
    QString last;
};

// A label file found by the walk, or a reason it cannot be one.
struct FoundFile {
    QString path;
    QString problem;
};

bool isLabelFileName(const QString& name) {
    return name.endsWith(QLatin1String(".cab"), Qt::CaseInsensitive);
}

QString errnoReason(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("plimo::LibraryStore", "読み取りが許可されていません");
    case ENOENT:
        return QCoreApplication::translate("plimo::LibraryStore", "ありません");
    case ELOOP:
        return QCoreApplication::translate("plimo::LibraryStore", "リンクが循環しています");
    default:
        return QString::fromLocal8Bit(strerror(error));
    }
}

// The canonical name of a file, asked with its own bytes; empty when it has none.
QString canonicalName(const QByteArray& name) {
    char* resolved = ::realpath(name.constData(), nullptr);
    if (!resolved)
        return {};
    const QString canonical = decodeFileName(QByteArrayView(resolved));
    ::free(resolved);
    return canonical;
}

// Walks a folder for label files: regular files only; a link is followed only to a file within
// the folder that was given, and never into a folder, so that a link loop ends nowhere and the
// walk stays in the tree it was asked for. Names go to the system as the bytes they are, so that
// a name that is no UTF-8 is found, and every entry met is either found or listed with why not.
class Walk {
public:
    std::vector<FoundFile> found;

    void operand(const QString& path) {
        const std::optional<QByteArray> name = encodeFileName(path);
        if (!name) {
            found.push_back({path, unrepresentableFileName()});
            return;
        }
        struct stat info {};
        if (::stat(name->constData(), &info) != 0) {
            found.push_back({path, errnoReason(errno)});
            return;
        }
        if (S_ISDIR(info.st_mode)) {
            root_ = canonicalName(*name);
            folder(path, *name);
            return;
        }
        if (!S_ISREG(info.st_mode)) {
            found.push_back({path, QCoreApplication::translate("plimo::LibraryStore",
                                                               "通常のファイルではありません")});
            return;
        }
        add(path, *name);
    }

private:
    void add(const QString& path, const QByteArray& name) {
        const QString canonical = canonicalName(name);
        if (seen_.insert(canonical.isEmpty() ? path : canonical).second)
            found.push_back({path, {}});
    }

    void folder(const QString& path, const QByteArray& name) {
        std::vector<QByteArray> names;
        {
            DIR* dir = ::opendir(name.constData());
            if (!dir) {
                found.push_back({path, QCoreApplication::translate("plimo::LibraryStore",
                                                                   "フォルダーを読めません")});
                return;
            }
            while (const dirent* entry = ::readdir(dir)) {
                const QByteArray entryName(entry->d_name);
                if (entryName != "." && entryName != "..")
                    names.push_back(entryName);
            }
            ::closedir(dir);
        }
        std::sort(names.begin(), names.end());
        for (const QByteArray& entryBytes : names) {
            const QString entryName = decodeFileName(entryBytes);
            const QString entry = path + QLatin1Char('/') + entryName;
            const QByteArray encoded = name + '/' + entryBytes;
            struct stat own {};
            if (::lstat(encoded.constData(), &own) != 0) {
                if (isLabelFileName(entryName))
                    found.push_back({entry, errnoReason(errno)});
                continue;
            }
            if (S_ISDIR(own.st_mode)) {
                folder(entry, encoded);
                continue;
            }
            if (!isLabelFileName(entryName))
                continue;
            if (S_ISLNK(own.st_mode)) {
                link(entry, encoded);
                continue;
            }
            if (S_ISREG(own.st_mode))
                add(entry, encoded);
            else
                found.push_back(
                    {entry, QCoreApplication::translate("plimo::LibraryStore",
                                                        "通常のファイルではありません")});
        }
    }

    void link(const QString& entry, const QByteArray& encoded) {
        struct stat target {};
        if (::stat(encoded.constData(), &target) != 0) {
            found.push_back({entry, errnoReason(errno)});
            return;
        }
        const QString canonical = canonicalName(encoded);
        if (!canonical.startsWith(root_ + QLatin1Char('/'))) {
            found.push_back({entry, QCoreApplication::translate(
                                        "plimo::LibraryStore",
                                        "リンクが指すファイルはフォルダーの外にあります")});
            return;
        }
        if (!S_ISREG(target.st_mode)) {
            found.push_back({entry, QCoreApplication::translate("plimo::LibraryStore",
                                                                "通常のファイルではありません")});
            return;
        }
        add(entry, encoded);
    }

    QString root_;
    std::set<QString> seen_;
};

// A file read and decoded, ready to be written; or why it is not a label.
struct ReadFile {
    QString path;
    std::optional<WholeLabel> label;
    QString problem;
};

ReadFile readOne(const QString& path) {
    ReadFile read{path, std::nullopt, {}};
    QByteArray bytes;
    const LoadResult opened = readTextFile(path, bytes);
    if (!opened.loaded()) {
        read.problem = opened.reason;
        return read;
    }
    LabelDocument document;
    SilentMessages messages;
    const LoadResult decoded = decodeLabelFile(document, bytes, messages);
    if (decoded.status == LoadResult::Status::UnknownHeader) {
        read.problem =
            QCoreApplication::translate("plimo::LibraryStore", "ラベルのファイルではありません");
        return read;
    }
    if (!decoded.loaded()) {
        read.problem = decoded.reason.isEmpty()
                           ? QCoreApplication::translate("plimo::LibraryStore",
                                                         "ラベルのファイルではありません")
                           : decoded.reason;
        return read;
    }
    read.label = wholeLabelOf(document);
    return read;
}

// A row's texts as a match of the rank the search gave it.
LibraryMatch matchOfTexts(qint64 id, const QString& title, const QString& sideA,
                          const QString& sideB, const QString& file, int rank, const QString& q) {
    LibraryMatch match;
    match.id = id;
    match.title = title;
    match.file = file;
    const QString& held = rank <= 2 ? match.title : rank == 3 ? sideA : sideB;
    match.where = rank <= 2   ? LibraryWhere::Title
                  : rank == 3 ? LibraryWhere::SideA
                              : LibraryWhere::SideB;
    const FoundLine line = findFoldedLine(held, q);
    match.line = line.found ? line.line : held;
    return match;
}

// A row of ID, Title, SideA, SideB and FileName as a match of the rank the search gave it.
LibraryMatch matchOf(const QSqlQuery& query, int rank, const QString& q) {
    return matchOfTexts(query.value(0).toLongLong(), query.value(1).toString(),
                        query.value(2).toString(), query.value(3).toString(),
                        query.value(4).toString(), rank, q);
}

// A search shorter than a trigram, in the order of the ranking, one place at a time: the titles
// through their narrow index, then side A and side B in the order of the keys, each stopping as
// soon as it has what is still wanted. A text found in many labels is answered from the first of
// them; only a rare one reads every text. Neither engine's trigram index serves so short a text
// (pg_trgm makes no trigram of a pattern of two characters between wildcards, and reads its whole
// index). Keys and ranks, best first.
StoreResult<std::vector<std::pair<qint64, int>>>
shortSearch(QSqlDatabase& database, StoreEngine engine, const QString& q, int limit) {
    using Result = StoreResult<std::vector<std::pair<qint64, int>>>;
    std::vector<std::pair<qint64, int>> found;
    const QString find =
        engine == StoreEngine::Sqlite ? QStringLiteral("instr") : QStringLiteral("strpos");
    const QString steps[] = {
        QStringLiteral("SELECT \"ID\", CASE WHEN \"TitleFold\" = ? THEN 0 WHEN %1(\"TitleFold\", "
                       "?) = 1 THEN 1 ELSE 2 END AS tier FROM \"Library_Label\" WHERE "
                       "%1(\"TitleFold\", ?) > 0 ORDER BY tier, \"ID\" LIMIT ?")
            .arg(find),
        QStringLiteral("SELECT \"ID\", 3 FROM \"Library_Label\" WHERE %1(\"SideAFold\", ?) > 0 "
                       "AND %1(\"TitleFold\", ?) = 0 ORDER BY \"ID\" LIMIT ?")
            .arg(find),
        QStringLiteral("SELECT \"ID\", 4 FROM \"Library_Label\" WHERE %1(\"SideBFold\", ?) > 0 "
                       "AND %1(\"SideAFold\", ?) = 0 AND %1(\"TitleFold\", ?) = 0 ORDER BY "
                       "\"ID\" LIMIT ?")
            .arg(find),
    };
    const int texts[] = {3, 2, 3};
    for (int step = 0; step < 3 && int(found.size()) < limit; ++step) {
        QSqlQuery query(database);
        query.setForwardOnly(true);
        query.prepare(steps[step]);
        for (int i = 0; i < texts[step]; ++i)
            query.addBindValue(q);
        query.addBindValue(limit - int(found.size()));
        if (!query.exec())
            return Result::failed(describe(engine, query.lastError()));
        while (query.next())
            found.emplace_back(query.value(0).toLongLong(), query.value(1).toInt());
        if (query.lastError().isValid())
            return Result::failed(describe(engine, query.lastError()));
    }
    return {std::move(found), {}};
}

} // namespace

QString whereName(LibraryWhere where) {
    switch (where) {
    case LibraryWhere::Title:
        return QStringLiteral("title");
    case LibraryWhere::SideA:
        return QStringLiteral("A");
    case LibraryWhere::SideB:
        return QStringLiteral("B");
    }
    return {};
}

QString ensureLibraryTables(QSqlDatabase& database, StoreEngine engine) {
    if (engine == StoreEngine::Sqlite)
        return ensureSqliteTables(database);
    // Two programs that make the tables at once would trip over each other's half-made ones.
    return inLibraryTransaction(database, engine,
                                [&database]() { return ensurePostgresTables(database); });
}

QString insertWholeLabel(QSqlDatabase& database, StoreEngine engine, qint64 labelIndexId,
                         const LabelDocument& document, const QString& fileName) {
    if (engine == StoreEngine::Postgres) {
        if (QString why =
                run(database, engine,
                    QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kPostgresLibraryLock));
            !why.isEmpty())
            return why;
    }
    return insertRow(database, engine, labelIndexId, wholeLabelOf(document), fileName);
}

QString retitleWholeLabel(QSqlDatabase& database, StoreEngine engine, qint64 labelIndexId,
                          const QString& title) {
    {
        QSqlQuery query(database);
        query.setForwardOnly(true);
        const QString statement =
            engine == StoreEngine::Sqlite
                // The table with its search index, which the update keeps in step.
                ? QStringLiteral("SELECT count(*) = 2 FROM sqlite_master WHERE name IN "
                                 "('Library_Label', 'Library_Search')")
                : QStringLiteral("SELECT to_regclass('\"Library_Label\"') IS NOT NULL");
        if (!query.exec(statement))
            return describe(engine, query.lastError());
        if (!query.next() || !query.value(0).toBool())
            return {};
    }
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT \"File\" FROM \"Library_Label\" WHERE \"ID\" = ?%1")
            .arg(engine == StoreEngine::Postgres ? QStringLiteral(" FOR UPDATE") : QString()));
    query.addBindValue(labelIndexId);
    if (!query.exec())
        return describe(engine, query.lastError());
    if (!query.next())
        return query.lastError().isValid() ? describe(engine, query.lastError()) : QString();
    const QByteArray stored = query.value(0).toByteArray();
    query.finish();

    LabelDocument document;
    SilentMessages messages;
    QByteArray file = stored;
    // A kept label that no longer reads as one still gets the title the window shows in its
    // list and its search; only its bytes stay as they were.
    if (decodeLabelFile(document, stored, messages).loaded()) {
        document.title = title;
        file = encodeLabelFile(document);
    }
    QSqlQuery update(database);
    update.prepare(QStringLiteral("UPDATE \"Library_Label\" SET \"File\" = ?, \"ContentHash\" = ?, "
                                  "\"Title\" = ?, \"TitleFold\" = ? WHERE \"ID\" = ?"));
    update.addBindValue(file);
    update.addBindValue(contentHash(file));
    update.addBindValue(sqlText(title));
    update.addBindValue(sqlText(librarySearchText(title)));
    update.addBindValue(labelIndexId);
    if (!update.exec())
        return describe(engine, update.lastError());
    return {};
}

namespace {

// How many records without a whole label one transaction gives one: the store is held only a
// moment at a time, by whichever program opening it gets there first.
constexpr int kRecordsPerFill = 500;

// A whole label for a record of Label_Index that has none: a new label's look with the record's
// title and song lists. The dates stay empty, since the record never said when the tape was
// made; so the label depends on the texts alone, and two programs that fill the same store at
// once make the same bytes.
LabelDocument labelOfRecord(const LabelRecord& record) {
    LabelDocument document;
    EditorSession session;
    resetDocument(document, session, SystemClock());
    document.sideADate.clear();
    document.sideBDate.clear();
    loadRecordTexts(record, document);
    return document;
}

// Records reach Label_Index without a whole label from stores made before the library, from an
// Access import, and from other tools that know only that table. Each is given one made from its
// texts, so that the library lists, finds and opens every record, as the database window does.
// A store this user may not write keeps what it has: the library lists what is there.
void fillMissingWholeLabels(QSqlDatabase& database, StoreEngine engine, const QString& key) {
    if (engine == StoreEngine::Postgres) {
        // Asked first, so that a user who may only read does not meet a refused write.
        QSqlQuery query(database);
        query.setForwardOnly(true);
        if (!query.exec(
                QStringLiteral("SELECT has_table_privilege('\"Library_Label\"', 'INSERT')")) ||
            !query.next() || !query.value(0).toBool())
            return;
    }
    qint64 after = std::numeric_limits<qint64>::min();
    for (bool more = true; more;) {
        const QString why = inLibraryTransaction(database, engine, [&]() -> QString {
            // Read again under the lock, so that what another program gave a label meanwhile is
            // not given a second one.
            std::vector<LabelRecord> records;
            {
                QSqlQuery query(database);
                query.setForwardOnly(true);
                query.prepare(
                    QStringLiteral("SELECT i.%1, i.\"Title\", i.\"SideA\", i.\"SideB\" FROM "
                                   "\"Label_Index\" i WHERE i.%1 > ? AND NOT EXISTS (SELECT 1 "
                                   "FROM \"Library_Label\" l WHERE l.\"ID\" = i.%1) ORDER BY "
                                   "i.%1 LIMIT ?")
                        .arg(key));
                query.addBindValue(after);
                query.addBindValue(kRecordsPerFill);
                if (!query.exec())
                    return describe(engine, query.lastError());
                while (query.next())
                    records.push_back({query.value(0).toLongLong(), query.value(1).toString(),
                                       query.value(2).toString(), query.value(3).toString()});
                if (query.lastError().isValid())
                    return describe(engine, query.lastError());
            }
            for (const LabelRecord& record : records)
                if (QString why = insertRow(database, engine, record.id,
                                            wholeLabelOf(labelOfRecord(record)), QString());
                    !why.isEmpty())
                    return why;
            more = int(records.size()) == kRecordsPerFill;
            if (!records.empty())
                after = records.back().id;
            return {};
        });
        if (!why.isEmpty())
            return;
    }
}

} // namespace

struct LibraryStore::State {
    StoreEngine engine = StoreEngine::Sqlite;
    std::unique_ptr<SqliteConnection> sqlite;
    QSqlDatabase postgres;
    QString postgresName;
    // How Label_Index names its key: "ID", or the rowid of a table another tool made without it.
    QString labelKey = QStringLiteral("\"ID\"");

    QSqlDatabase& database() { return sqlite ? sqlite->database() : postgres; }
    QString why(const QSqlQuery& query) const { return describe(engine, query.lastError()); }
};

LibraryStore::LibraryStore() = default;

LibraryStore::~LibraryStore() {
    close();
}

QString LibraryStore::open(const StoreLocation& location) {
    close();
    auto state = std::make_unique<State>();
    state->engine = location.engine;
    if (location.engine == StoreEngine::Sqlite) {
        if (QString refusal = foreignLinkRefusal(location.path); !refusal.isEmpty())
            return refusal;
        state->sqlite = std::make_unique<SqliteConnection>();
        const QString opened =
            state->sqlite->open(location.path, sqliteOptions(kDefaultBusyTimeoutMs));
        if (!opened.isEmpty())
            return QStringLiteral("%1: %2").arg(location.path, opened);
        const QString folder = QFileInfo(location.path).absolutePath();
        const std::optional<long> kind = fileSystemTypeOf(folder);
        // Another copy reads while this one writes; WAL needs memory the copies share, which a
        // network file system does not give.
        if (!kind || networkFileSystemName(*kind).isEmpty())
            run(state->sqlite->database(), state->engine,
                QStringLiteral("PRAGMA journal_mode=WAL"));
    } else {
        state->postgresName = QStringLiteral("plimo-library-") + QUuid::createUuid().toString();
        if (QString why = openPostgres(state->postgres, location, state->postgresName);
            !why.isEmpty()) {
            state->postgres = QSqlDatabase();
            QSqlDatabase::removeDatabase(state->postgresName);
            return why;
        }
    }
    QSqlDatabase& database = state->database();
    bool writable = true;
    if (QString why = ensureLibraryTables(database, state->engine); !why.isEmpty()) {
        writable = false;
        // A store this user may only read is searched all the same, once it has the tables.
        if (!libraryTablesExist(database, state->engine)) {
            state_ = state.release();
            close();
            return QStringLiteral("%1: %2").arg(location.shown(), why);
        }
    }
    if (state->engine == StoreEngine::Sqlite) {
        const StoreResult<QString> key = sqliteKeyOf(database);
        if (!key.ok()) {
            state_ = state.release();
            close();
            return QStringLiteral("%1: %2").arg(location.shown(), key.error);
        }
        state->labelKey = key.value;
    }
    if (writable)
        fillMissingWholeLabels(database, state->engine, state->labelKey);
    state_ = state.release();
    return {};
}

void LibraryStore::close() {
    if (!state_)
        return;
    std::unique_ptr<State> state(state_);
    state_ = nullptr;
    if (state->sqlite) {
        state->sqlite->close();
    } else {
        state->postgres.close();
        state->postgres = QSqlDatabase();
        QSqlDatabase::removeDatabase(state->postgresName);
    }
}

namespace {

QString notOpen() {
    return QCoreApplication::translate("plimo::LibraryStore", "ライブラリが開かれていません");
}

} // namespace

StoreResult<qint64> LibraryStore::count() {
    if (!state_)
        return StoreResult<qint64>::failed(notOpen());
    QSqlQuery query(state_->database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT count(*) FROM \"Library_Label\"")) || !query.next())
        return StoreResult<qint64>::failed(state_->why(query));
    return {query.value(0).toLongLong(), {}};
}

StoreResult<std::vector<LibraryEntry>> LibraryStore::entries(qint64 offset, int limit,
                                                             LibrarySort sort, bool descending) {
    using Result = StoreResult<std::vector<LibraryEntry>>;
    if (!state_)
        return Result::failed(notOpen());
    QString column;
    switch (sort) {
    case LibrarySort::Title:
        column = QStringLiteral("\"Title\"");
        break;
    case LibrarySort::Tape:
        column = QStringLiteral("\"Tape\"");
        break;
    case LibrarySort::Dates:
        column = QStringLiteral("\"Dates\"");
        break;
    case LibrarySort::Songs:
        column = QStringLiteral("\"SongCount\"");
        break;
    case LibrarySort::Added:
        column = QStringLiteral("\"AddedAt\"");
        break;
    }
    const QString order = descending ? QStringLiteral(" DESC") : QString();
    QSqlQuery query(state_->database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT \"ID\", \"Title\", \"Tape\", \"Dates\", \"SongCount\", "
                                 "\"FileName\", \"AddedAt\" FROM \"Library_Label\" ORDER BY %1%2, "
                                 "\"ID\"%2 LIMIT ? OFFSET ?")
                      .arg(column, order));
    query.addBindValue(std::max(limit, 0));
    query.addBindValue(std::max<qint64>(offset, 0));
    if (!query.exec())
        return Result::failed(state_->why(query));
    std::vector<LibraryEntry> entries;
    while (query.next()) {
        LibraryEntry entry;
        entry.id = query.value(0).toLongLong();
        entry.title = query.value(1).toString();
        entry.tape = query.value(2).toString();
        entry.dates = query.value(3).toString();
        entry.songCount = query.value(4).toInt();
        entry.fileName = query.value(5).toString();
        entry.addedAt = QDateTime::fromString(query.value(6).toString(), Qt::ISODateWithMs);
        entry.addedAt.setTimeSpec(Qt::UTC);
        entries.push_back(std::move(entry));
    }
    if (query.lastError().isValid())
        return Result::failed(state_->why(query));
    return {std::move(entries), {}};
}

// Best first: a title that is the text, then one that starts with it, one that holds it, then a
// song of side A, then of side B; among equals the record added first. Both engines rank in
// SQL alike, so that the same store gives the same answer on either.
StoreResult<std::vector<LibraryMatch>> LibraryStore::search(const QString& text, int limit) {
    using Result = StoreResult<std::vector<LibraryMatch>>;
    if (!state_)
        return Result::failed(notOpen());
    const QString q = foldedQuery(text);
    if (q.isEmpty() || limit <= 0)
        return {};
    const bool sqlite = state_->engine == StoreEngine::Sqlite;
    const QString contains = sqlite ? QStringLiteral("instr(l.\"%1\", ?) > 0")
                                    : QStringLiteral("strpos(l.\"%1\", ?) > 0");
    const QString starts = sqlite ? QStringLiteral("instr(l.\"%1\", ?) = 1")
                                  : QStringLiteral("strpos(l.\"%1\", ?) = 1");
    const QString tier =
        QStringLiteral("CASE WHEN l.\"TitleFold\" = ? THEN 0 WHEN %1 THEN 1 WHEN "
                       "%2 THEN 2 WHEN %3 THEN 3 ELSE 4 END")
            .arg(starts.arg(QStringLiteral("TitleFold")), contains.arg(QStringLiteral("TitleFold")),
                 contains.arg(QStringLiteral("SideAFold")));
    QVariantList values = {q, q, q, q};
    QString from;

    const qsizetype length = q.toUcs4().size();
    if (sqlite && length >= kTrigram) {
        // A phrase of one term: its trigrams in their order, which is the text itself.
        QString phrase = q;
        phrase.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        from = QStringLiteral("\"Library_Search\" s JOIN \"Library_Label\" l ON l.\"ID\" = "
                              "s.rowid WHERE \"Library_Search\" MATCH ?");
        values.append(QLatin1Char('"') + phrase + QLatin1Char('"'));
    } else if (length < kTrigram) {
        // Shorter than a trigram: the keys first, place by place, then their rows.
        const auto keys = shortSearch(state_->database(), state_->engine, q, limit);
        if (!keys.ok())
            return Result::failed(keys.error);
        return rowsOfKeys(keys.value, q);
    } else {
        // pg_trgm's indexes answer LIKE; the text is matched as it is, without its wildcards.
        QString pattern = q;
        pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('%'), QStringLiteral("\\%"))
            .replace(QLatin1Char('_'), QStringLiteral("\\_"));
        pattern = QLatin1Char('%') + pattern + QLatin1Char('%');
        from = QStringLiteral("\"Library_Label\" l WHERE l.\"TitleFold\" LIKE ? ESCAPE '\\' OR "
                              "l.\"SideAFold\" LIKE ? ESCAPE '\\' OR l.\"SideBFold\" LIKE ? "
                              "ESCAPE '\\'");
        values << pattern << pattern << pattern;
    }
    values.append(limit);
    QSqlQuery query(state_->database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT l.\"ID\", l.\"Title\", l.\"SideA\", l.\"SideB\", "
                                 "l.\"FileName\", %1 AS tier FROM %2 ORDER BY tier, l.\"ID\" "
                                 "LIMIT ?")
                      .arg(tier, from));
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        return Result::failed(state_->why(query));
    std::vector<LibraryMatch> matches;
    while (query.next())
        matches.push_back(matchOf(query, query.value(5).toInt(), q));
    if (query.lastError().isValid())
        return Result::failed(state_->why(query));
    return {std::move(matches), {}};
}

// The rows of the keys in one statement: on a server each statement is a trip there and back,
// and two hundred of them took longer than the search.
StoreResult<std::vector<LibraryMatch>>
LibraryStore::rowsOfKeys(const std::vector<std::pair<qint64, int>>& keys, const QString& q) {
    using Result = StoreResult<std::vector<LibraryMatch>>;
    if (keys.empty())
        return {};
    QStringList marks;
    for (std::size_t i = 0; i < keys.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery query(state_->database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT \"ID\", \"Title\", \"SideA\", \"SideB\", \"FileName\" "
                                 "FROM \"Library_Label\" WHERE \"ID\" IN (%1)")
                      .arg(marks.join(QStringLiteral(", "))));
    for (const auto& key : keys)
        query.addBindValue(key.first);
    if (!query.exec())
        return Result::failed(state_->why(query));
    struct Texts {
        QString title, sideA, sideB, file;
    };
    std::map<qint64, Texts> rows;
    while (query.next())
        rows[query.value(0).toLongLong()] = {query.value(1).toString(), query.value(2).toString(),
                                             query.value(3).toString(), query.value(4).toString()};
    if (query.lastError().isValid())
        return Result::failed(state_->why(query));
    std::vector<LibraryMatch> matches;
    for (const auto& [id, rank] : keys) {
        // A record deleted by another program meanwhile is simply not found.
        const auto row = rows.find(id);
        if (row != rows.end())
            matches.push_back(matchOfTexts(id, row->second.title, row->second.sideA,
                                           row->second.sideB, row->second.file, rank, q));
    }
    return {std::move(matches), {}};
}

StoreResult<std::optional<QByteArray>> LibraryStore::labelFile(qint64 id) {
    using Result = StoreResult<std::optional<QByteArray>>;
    if (!state_)
        return Result::failed(notOpen());
    QSqlQuery query(state_->database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT \"File\" FROM \"Library_Label\" WHERE \"ID\" = ?"));
    query.addBindValue(id);
    if (!query.exec())
        return Result::failed(state_->why(query));
    if (!query.next())
        return {std::nullopt, {}};
    return {query.value(0).toByteArray(), {}};
}

StoreResult<std::optional<qint64>> LibraryStore::addLabel(const LabelDocument& document,
                                                          const QString& fileName) {
    using Result = StoreResult<std::optional<qint64>>;
    if (!state_)
        return Result::failed(notOpen());
    const WholeLabel label = wholeLabelOf(document);
    std::optional<qint64> added;
    QSqlDatabase& database = state_->database();
    const StoreEngine engine = state_->engine;
    const QString why = inLibraryTransaction(database, engine, [&]() -> QString {
        const StoreResult<std::optional<qint64>> id =
            addUnlessPresent(database, engine, label, fileName);
        if (!id.ok())
            return id.error;
        added = id.value;
        return {};
    });
    if (!why.isEmpty())
        return Result::failed(why);
    return {added, {}};
}

LibraryAddReport LibraryStore::addFiles(const QStringList& paths, const LibraryProgress& progress) {
    LibraryAddReport report;
    Walk walk;
    for (const QString& path : paths)
        walk.operand(path);
    const qint64 total = qint64(walk.found.size());
    if (!state_) {
        for (const FoundFile& file : walk.found)
            report.failed.push_back({file.path, file.problem.isEmpty() ? notOpen() : file.problem});
        return report;
    }
    QSqlDatabase& database = state_->database();
    const StoreEngine engine = state_->engine;

    std::vector<ReadFile> batch;
    // Writes the files read so far in one transaction. A failed transaction adds none of them:
    // each is listed with the reason.
    auto flush = [&]() {
        if (batch.empty())
            return;
        int added = 0;
        int skipped = 0;
        std::vector<LibraryFailure> failed;
        const QString why = inLibraryTransaction(database, engine, [&]() -> QString {
            added = skipped = 0;
            failed.clear();
            for (const ReadFile& file : batch) {
                if (!file.label) {
                    failed.push_back({file.path, file.problem});
                    continue;
                }
                // The name as text: kept for the list, never to open the file by.
                const StoreResult<std::optional<qint64>> id =
                    addUnlessPresent(database, engine, *file.label,
                                     displayFileName(QFileInfo(file.path).absoluteFilePath()));
                if (!id.ok())
                    return id.error;
                if (!id.value) {
                    ++skipped;
                    continue;
                }
                ++added;
            }
            return {};
        });
        if (why.isEmpty()) {
            report.added += added;
            report.skipped += skipped;
            for (LibraryFailure& failure : failed)
                report.failed.push_back(std::move(failure));
        } else {
            for (const ReadFile& file : batch)
                report.failed.push_back({file.path, file.label ? why : file.problem});
        }
        batch.clear();
    };

    qint64 done = 0;
    if (progress && !progress(0, total))
        return report;
    for (const FoundFile& file : walk.found) {
        if (!file.problem.isEmpty()) {
            batch.push_back({file.path, std::nullopt, file.problem});
        } else {
            try {
                batch.push_back(readOne(file.path));
            } catch (const std::bad_alloc&) {
                batch.push_back({file.path, std::nullopt, kOutOfMemory});
            }
        }
        ++done;
        if (int(batch.size()) >= kFilesPerTransaction)
            flush();
        if (progress && !progress(done, total))
            break;
    }
    flush();
    return report;
}

StoreResult<bool> LibraryStore::remove(qint64 id) {
    if (!state_)
        return StoreResult<bool>::failed(notOpen());
    QSqlDatabase& database = state_->database();
    const StoreEngine engine = state_->engine;
    bool removed = false;
    const QString why = inLibraryTransaction(database, engine, [&]() -> QString {
        const QString statements[] = {
            QStringLiteral("DELETE FROM \"%1\" WHERE \"ID\" = ?").arg(kLibraryTable),
            QStringLiteral("DELETE FROM \"%1\" WHERE %2 = ?").arg(kLabelTable, state_->labelKey)};
        for (const QString& statement : statements) {
            QSqlQuery query(database);
            query.prepare(statement);
            query.addBindValue(id);
            if (!query.exec())
                return describe(engine, query.lastError());
            removed = removed || query.numRowsAffected() > 0;
        }
        return {};
    });
    if (!why.isEmpty())
        return StoreResult<bool>::failed(why);
    return {removed, {}};
}

} // namespace plimo
