// SPDX-License-Identifier: GPL-3.0-or-later
#include "label_store.h"

#include "database/label_table.h"
#include "database/library_store.h"
#include "database/title_match.h"
#include "platform/os_error.h"

#include <QCoreApplication>

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <sys/stat.h>

namespace plimo {

namespace {

using OptionalRecord = StoreResult<std::optional<LabelRecord>>;

QString notOpen() {
    return QCoreApplication::translate("plimo::LabelStore", "データベースが開いていません");
}
// Programs that open one PostgreSQL database at once make its tables in turn, under this lock
// of the server's ("plimoL" in ASCII).
constexpr qint64 kServerSetupLock = 0x706C696D6F4C;
// SQLite says only "SQL logic error" for a missing table, and names the table in English.
const QString kMissingTableText = QStringLiteral("no such table");

QString likePattern(const QString& text) {
    return QLatin1Char('%') + text + QLatin1Char('%');
}

bool bindAndRun(QSqlQuery& query, const QString& statement, const QVariantList& values) {
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        return false;
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(static_cast<int>(i), values[i]);
    return query.exec();
}

QString columnOrNull(const TableShape& shape, const char* column, bool onServer = false) {
    if (!shape.missingColumns.contains(QLatin1String(column)))
        return QStringLiteral("\"%1\"").arg(QLatin1String(column));
    // The server wants to know what kind of nothing it compares.
    return onServer ? QStringLiteral("CAST(NULL AS TEXT)") : QStringLiteral("NULL");
}

// The title search's folding for a server, which cannot run the program's function: both sides
// are folded one character into one, as the function does, and compared with LIKE. On the
// server a title is lower-cased byte by byte (ASCII), and put through translate() with a table of
// the other characters the folding changes only when it holds one: translate() reads its whole
// table for every character, so the full-width Latin letters and digits that Japanese titles
// often hold have a short table of their own, and the long one is left to the titles with
// accented, Greek or Cyrillic letters and the like.
struct FoldingTable {
    QString from;
    QString to;
    // A bracket expression matching any character of from.
    QString anyOf;
};

struct ServerFolding {
    FoldingTable all;
    FoldingTable wide;
    // The characters of all that are not in wide.
    QString anyOtherThanWide;
};

bool isWideLatin(char32_t c) {
    return (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) ||
           (c >= 0xFF41 && c <= 0xFF5A);
}

// Collects characters in rising order into a bracket expression of runs.
class BracketExpression {
public:
    void add(char32_t c) {
        if (runStart_ != 0 && c == runEnd_ + 1) {
            runEnd_ = c;
            return;
        }
        closeRun();
        runStart_ = runEnd_ = c;
    }
    QString finish() {
        closeRun();
        // An expression that matches nothing, for a table without characters.
        return ranges_.isEmpty() ? QStringLiteral("$.^")
                                 : QLatin1Char('[') + ranges_ + QLatin1Char(']');
    }

private:
    void closeRun() {
        if (runStart_ == 0)
            return;
        ranges_ += QString::fromUcs4(&runStart_, 1);
        if (runEnd_ > runStart_)
            ranges_ += QLatin1Char('-') + QString::fromUcs4(&runEnd_, 1);
        runStart_ = 0;
    }
    QString ranges_;
    char32_t runStart_ = 0;
    char32_t runEnd_ = 0;
};

const ServerFolding& serverFolding() {
    static const ServerFolding folding = [] {
        ServerFolding made;
        BracketExpression all;
        BracketExpression wide;
        BracketExpression other;
        for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            const char32_t folded = titleComparable(c);
            if (folded == c)
                continue;
            made.all.from += QString::fromUcs4(&c, 1);
            made.all.to += QString::fromUcs4(&folded, 1);
            all.add(c);
            if (isWideLatin(c)) {
                made.wide.from += QString::fromUcs4(&c, 1);
                made.wide.to += QString::fromUcs4(&folded, 1);
                wide.add(c);
            } else {
                other.add(c);
            }
        }
        made.all.anyOf = all.finish();
        made.wide.anyOf = wide.finish();
        made.anyOtherThanWide = other.finish();
        return made;
    }();
    return folding;
}

QString serverFolded(const QString& text) {
    QList<uint> characters = text.toUcs4();
    for (uint& c : characters)
        c = titleComparable(c);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()),
                             characters.size());
}

// The title, folded on the server, matching a folded pattern as LIKE without an escape.
QString serverTitleMatch(const QString& title) {
    return QStringLiteral("(CASE WHEN %1 ~ ? THEN translate(lower(%1 COLLATE \"C\"), ?, ?) "
                          "WHEN %1 ~ ? THEN translate(lower(%1 COLLATE \"C\"), ?, ?) "
                          "ELSE lower(%1 COLLATE \"C\") END) LIKE ? ESCAPE ''")
        .arg(title);
}

QVariantList serverMatchValues(const QString& text) {
    const ServerFolding& folding = serverFolding();
    return {folding.anyOtherThanWide,
            folding.all.from,
            folding.all.to,
            folding.wide.anyOf,
            folding.wide.from,
            folding.wide.to,
            serverFolded(likePattern(text))};
}

// Where the first record whose title matches a search text is, with a key above AFTER when one
// is given: the clause for withKey and its values, one form for each engine. On the server the
// caller has already refused a text with a NUL.
struct TitleSearch {
    QString where;
    QVariantList values;
};

TitleSearch titleSearch(const TableShape& shape, bool onServer, const QString& text,
                        std::optional<qint64> after) {
    const QString bound = after ? QStringLiteral("{key} > ? AND ") : QString();
    QVariantList values;
    if (after)
        values << *after;
    if (onServer)
        return {QStringLiteral("WHERE {key} = (SELECT {key} FROM {table} WHERE %1%2 ORDER BY "
                               "{key} LIMIT 1)")
                    .arg(bound, serverTitleMatch(columnOrNull(shape, "Title", true))),
                values + serverMatchValues(text)};
    values << sqlText(likePattern(text));
    return {QStringLiteral("WHERE {key} = (SELECT {key} FROM {table} WHERE %1plimo_title_like(?, "
                           "%2) ORDER BY {key} LIMIT 1)")
                .arg(bound, columnOrNull(shape, "Title")),
            values};
}

bool holdsNul(const QStringList& texts) {
    return std::any_of(texts.begin(), texts.end(),
                       [](const QString& text) { return text.contains(QChar(0)); });
}

QString nextServerConnectionName() {
    static std::atomic<quint64> counter{0};
    return QStringLiteral("plimo-labels-server-%1").arg(++counter);
}

// WAL's index lives in memory shared through a file, which copies on two machines do not share:
// across a network the rollback journal, whose locks are the file's own, is safe. Another copy
// that holds the file in the other mode keeps it from changing; the store then goes on in that
// mode, as that copy chose it.
QString setJournalMode(QSqlDatabase& database, const QString& networkName) {
    QSqlQuery query(database);
    const QString mode = networkName.isEmpty() ? QStringLiteral("PRAGMA journal_mode=WAL")
                                               : QStringLiteral("PRAGMA journal_mode=DELETE");
    if (query.exec(mode))
        return {};
    const int code = sqliteResultCode(query.lastError());
    if (code == sqlite_code::kBusy || code == sqlite_code::kLocked)
        return {};
    return describeSqlError(query.lastError());
}

QString journalModeOf(QSqlDatabase& database) {
    QSqlQuery query(database);
    if (query.exec(QStringLiteral("PRAGMA journal_mode")) && query.next())
        return query.value(0).toString().toLower();
    return {};
}

} // namespace

// The statements name the key as the table has it; the rest of each is fixed text.
void LabelStore::takeShape(const TableShape& shape) {
    shape_ = shape;
    key_ = shape.key;
    source_ = QStringLiteral("\"Label_Index\"");
    if (key_.isEmpty()) {
        // Rows without a key of their own are found by their place, numbered as the view gives
        // them, under a name that none of its columns has.
        QString place = QStringLiteral("plimo_place");
        while (shape.columns.contains(place))
            place += QLatin1Char('_');
        key_ = QLatin1Char('"') + place + QLatin1Char('"');
        source_ = QStringLiteral("(SELECT row_number() OVER () AS %1, * FROM \"Label_Index\") AS "
                                 "\"Label_Index\"")
                      .arg(key_);
    }
    const bool server = onServer();
    select_ =
        withKey(QStringLiteral("SELECT {key}, %1, %2, %3 FROM {table} ")
                    .arg(columnOrNull(shape, "Title", server), columnOrNull(shape, "SideA", server),
                         columnOrNull(shape, "SideB", server)));
    if (server) {
        // The same count from the nearer end; the server names the larger of two values
        // GREATEST, and wants the kind of a value that only a parameter gives.
        positionOf_ = withKey(QStringLiteral(
            "SELECT CASE WHEN \"Key\".\"k\" - (SELECT min({key}) FROM {table}) <= "
            "(SELECT max({key}) FROM {table}) - \"Key\".\"k\" "
            "THEN (SELECT count(*) FROM {table} WHERE {key} < \"Key\".\"k\") "
            "ELSE GREATEST(0, CAST(? AS BIGINT) - (SELECT count(*) FROM {table} WHERE {key} >= "
            "\"Key\".\"k\")) END FROM (SELECT CAST(? AS BIGINT) AS \"k\") AS \"Key\""));
        return;
    }
    positionOf_ = withKey(QStringLiteral(
        "SELECT CASE WHEN \"Key\".\"k\" - (SELECT min({key}) FROM {table}) <= "
        "(SELECT max({key}) FROM {table}) - \"Key\".\"k\" "
        "THEN (SELECT count(*) FROM {table} WHERE {key} < \"Key\".\"k\") "
        "ELSE max(0, ? - (SELECT count(*) FROM {table} WHERE {key} >= \"Key\".\"k\")) END "
        "FROM (SELECT ? AS \"k\") AS \"Key\""));
}

QString LabelStore::withKey(const QString& statement) const {
    return QString(statement)
        .replace(QLatin1String("{key}"), key_)
        .replace(QLatin1String("{table}"), source_);
}

LabelStore::~LabelStore() {
    close();
}

QString LabelStore::name() const {
    return onServer() ? location_.uri : QFileInfo(path_).fileName();
}

QSqlDatabase& LabelStore::database() {
    return onServer() ? server_ : connection_.database();
}

StoreOpening LabelStore::open(const StoreLocation& location, int busyTimeoutMs) {
    if (location.engine == StoreEngine::Postgres)
        return openOnServer(location, busyTimeoutMs);
    return open(location.path, busyTimeoutMs);
}

StoreOpening LabelStore::openOnServer(const StoreLocation& location, int busyTimeoutMs) {
    close();
    location_ = location;
    path_.clear();
    serverConnectionName_ = nextServerConnectionName();
    if (QString why = openPostgres(server_, location, serverConnectionName_); !why.isEmpty()) {
        close();
        return {StoreAccess::Closed, why, {}};
    }
    QSqlDatabase& database = server_;
    const QString shown = location.shown();
    lockTimeoutMs_ = busyTimeoutMs;
    if (QString why = setLockTimeout(); !why.isEmpty()) {
        close();
        return {StoreAccess::Closed,
                QCoreApplication::translate("plimo::LabelStore", "%1 を開けません（%2）")
                    .arg(shown, why),
                {}};
    }
    bool writable = false;
    QString readOnlyWhy;
    StoreResult<TableShape> shape;
    // Two programs that make the table at once would trip over each other's half-made one: they
    // take turns under a lock of the server's, held to the end of the transaction.
    const QString why = serverTransaction([&] {
        if (QString why = execute(
                database, QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kServerSetupLock));
            !why.isEmpty())
            return why;
        shape = readPostgresTableShape(database);
        if (!shape.ok())
            return shape.error;
        if (!shape.value.exists) {
            if (QString why = ensurePostgresLabelTable(database); !why.isEmpty())
                return why;
            shape = readPostgresTableShape(database);
            if (!shape.ok())
                return shape.error;
        }
        QSqlQuery query(database);
        if (!query.exec(QStringLiteral(
                "SELECT has_table_privilege('\"Label_Index\"', 'SELECT'), "
                "has_table_privilege('\"Label_Index\"', 'INSERT') AND "
                "has_table_privilege('\"Label_Index\"', 'UPDATE') AND "
                "has_table_privilege('\"Label_Index\"', 'DELETE'), pg_is_in_recovery()")) ||
            !query.next())
            return describeSqlError(query.lastError());
        if (!query.value(0).toBool())
            return QCoreApplication::translate("plimo::LabelStore",
                                               "表 %1 を読むことが許されていません")
                .arg(kLabelTable);
        if (!shape.value.understood())
            readOnlyWhy = refusalOfTable(shape.value);
        else if (!query.value(1).toBool() || query.value(2).toBool())
            readOnlyWhy =
                QCoreApplication::translate("plimo::LabelStore", "書き込みが許されていません");
        writable = readOnlyWhy.isEmpty();
        query.finish();
        const StoreResult<bool> counter = ensurePostgresVersionCounter(database);
        if (!counter.ok())
            return counter.error;
        serverCountsChanges_ = counter.value;
        return QString();
    });
    if (!why.isEmpty()) {
        close();
        return {StoreAccess::Closed,
                QCoreApplication::translate("plimo::LabelStore", "%1 を開けません（%2）")
                    .arg(shown, why),
                {}};
    }
    takeShape(shape.value);
    prepared_ = true;
    ownChanges_ = 0;
    if (writable) {
        access_ = StoreAccess::ReadWrite;
        return {access_, {}, {}};
    }
    access_ = StoreAccess::ReadOnly;
    return {access_,
            QCoreApplication::translate("plimo::LabelStore", "%1 を読み取り専用で開きました（%2）")
                .arg(shown, readOnlyWhy),
            {}};
}

QString LabelStore::describe(const QSqlError& error) {
    if (onServer() && isLostConnection(error))
        connectionLost_ = true;
    return describeSqlError(error);
}

QString LabelStore::reconnectIfLost() {
    if (!onServer() || !connectionLost_)
        return {};
    server_.close();
    if (!server_.open())
        return describePostgresError(server_.lastError());
    connectionLost_ = false;
    return setLockTimeout();
}

// A row another copy holds (a title being written over) is waited for as long as a SQLite file's
// lock is, and then said to be in use, rather than waited for without end.
QString LabelStore::setLockTimeout() {
    return execute(server_, QStringLiteral("SET lock_timeout = %1").arg(lockTimeoutMs_));
}

QString LabelStore::serverTransaction(const std::function<QString()>& body) {
    QSqlDatabase& database = server_;
    if (QString why = execute(database, QStringLiteral("BEGIN")); !why.isEmpty()) {
        connectionLost_ = connectionLost_ || !database.isOpen();
        return why;
    }
    changedRows_ = false;
    QString why = body();
    if (why.isEmpty()) {
        QSqlQuery commit(database);
        if (!commit.exec(QStringLiteral("COMMIT")))
            why = describe(commit.lastError());
    }
    if (!why.isEmpty()) {
        execute(database, QStringLiteral("ROLLBACK"));
        return why;
    }
    // The server's number of changes went up by one with this commit.
    if (changedRows_ && serverCountsChanges_)
        ++ownChanges_;
    return {};
}

QString LabelStore::refusalOfServerText(const QStringList& texts) const {
    if (!onServer() || !holdsNul(texts))
        return {};
    return QCoreApplication::translate("plimo::LabelStore",
                                       "NUL 文字を含むテキストは PostgreSQL のデータベースに書き"
                                       "込めません");
}

StoreOpening LabelStore::open(const QString& path, int busyTimeoutMs) {
    const StoreOpening opening = openWaiting(path, std::min(busyTimeoutMs, kOpeningBusyTimeoutMs));
    if (opening.access != StoreAccess::Closed) {
        // The store's work waits as long as its connection was asked to.
        QSqlQuery wait(connection_.database());
        wait.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeoutMs));
    }
    return opening;
}

StoreOpening LabelStore::openWaiting(const QString& path, int busyTimeoutMs) {
    close();
    path_ = path;
    location_ = {StoreEngine::Sqlite, path, {}};
    const QString name = QFileInfo(path).fileName();
    const QByteArray file = QFile::encodeName(path);
    if (const QString why = foreignLinkRefusal(path); !why.isEmpty())
        return {StoreAccess::Closed,
                QCoreApplication::translate("plimo::LabelStore", "%1 を開けません（%2）")
                    .arg(name, why),
                {}};

    struct stat info;
    const bool existed = ::stat(file.constData(), &info) == 0;
    if (existed && !S_ISREG(info.st_mode)) {
        const QString why =
            S_ISDIR(info.st_mode)
                ? describeOsError(EISDIR)
                : QCoreApplication::translate("plimo::LabelStore", "通常のファイルではありません");
        return {StoreAccess::Closed,
                QCoreApplication::translate("plimo::LabelStore", "%1 を開けません（%2）")
                    .arg(name, why),
                {}};
    }

    const std::optional<long> fileSystem = fileSystemProbe_(QFileInfo(path).absolutePath());
    const QString networkName = fileSystem ? networkFileSystemName(*fileSystem) : QString();
    bool foreignTable = false;
    const QString writeError = openForWriting(busyTimeoutMs, existed, foreignTable, networkName);
    if (writeError.isEmpty()) {
        access_ = StoreAccess::ReadWrite;
        if (networkName.isEmpty())
            return {access_, {}, {}};
        return {access_,
                {},
                QCoreApplication::translate(
                    "plimo::LabelStore",
                    "%1 はネットワーク上のフォルダ（%2）にあるため、WAL を使わずに"
                    "開きました。ほかのコピーが書き込んでいる間、読み込みは待たされ"
                    "ます。")
                    .arg(name, networkName)};
    }
    connection_.close();
    if (foreignTable) {
        // A table the program does not understand is only ever read.
        if (const QString readError = openForReading(busyTimeoutMs); !readError.isEmpty()) {
            connection_.close();
            return {StoreAccess::Closed,
                    QCoreApplication::translate("plimo::LabelStore", "%1 を開けません（%2）")
                        .arg(name, readError),
                    {}};
        }
        access_ = StoreAccess::ReadOnly;
        return {
            access_,
            QCoreApplication::translate("plimo::LabelStore", "%1 を読み取り専用で開きました（%2）")
                .arg(name, writeError),
            {}};
    }
    const int osError = fileSystemErrorBehind(path, existed);
    const QString writeReason = osError ? describeOsError(osError) : writeError;

    if (!existed) {
        // An empty file left behind would stand for a store and stop the next start from taking
        // over an Access file.
        if (const QFileInfo left(path); left.exists() && left.size() == 0)
            QFile::remove(path);
        return {StoreAccess::Closed,
                QCoreApplication::translate("plimo::LabelStore", "%1 を作成できません（%2）")
                    .arg(name, writeReason),
                {}};
    }
    const QString readError = openForReading(busyTimeoutMs);
    if (readError.isEmpty()) {
        access_ = StoreAccess::ReadOnly;
        readOnlyWhileBusy_ = osError == 0 && writeError == kStoreInUse;
        return {access_,
                QCoreApplication::translate("plimo::LabelStore",
                                            "%1 に書き込めないため、読み取り専用で開きました（%2）")
                    .arg(name, writeReason),
                {}};
    }
    connection_.close();
    return {StoreAccess::Closed,
            QCoreApplication::translate("plimo::LabelStore", "%1 を開けません（%2）")
                .arg(name, readError),
            {}};
}

void LabelStore::close() {
    connection_.close();
    if (!serverConnectionName_.isEmpty()) {
        server_.close();
        // removeDatabase wants no handle to the connection left alive.
        server_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(serverConnectionName_);
        serverConnectionName_.clear();
    }
    connectionLost_ = false;
    serverCountsChanges_ = false;
    countedVersion_.reset();
    prepared_ = false;
    readOnlyWhileBusy_ = false;
    access_ = StoreAccess::Closed;
}

QString LabelStore::openForWriting(int busyTimeoutMs, bool existed, bool& foreignTable,
                                   const QString& networkName) {
    networkName_ = networkName;
    // SQLite opens a file it cannot write without complaint, and a journal that cannot be made
    // beside it fails only the first change: so the file system is asked first.
    if (existed)
        if (const int error = fileSystemErrorBehind(path_, true))
            return describeOsError(error);
    if (QString why = connection_.open(path_, sqliteOptions(busyTimeoutMs)); !why.isEmpty())
        return why;
    QSqlDatabase& database = connection_.database();
    // Looked at before anything is changed, the journal mode included.
    StoreResult<TableShape> shape = readTableShape(database);
    if (!shape.ok())
        return shape.error;
    if (shape.value.exists && !shape.value.understood()) {
        foreignTable = true;
        return refusalOfTable(shape.value);
    }
    if (shape.value.exists) {
        // A store that was there before is not changed by being looked at: its indexes and its
        // journal mode follow with the first change the user makes. A write that changes
        // nothing learns whether it can be written at all.
        takeShape(shape.value);
        prepared_ = false;
        if (QString why = inWriteTransaction(database, [&] { return probeWrite(database); });
            !why.isEmpty())
            return why;
        // Except WAL across a network, which is not safe even for reading.
        if (!networkName.isEmpty() && journalModeOf(database) == QLatin1String("wal"))
            return setJournalMode(database, networkName);
        return {};
    }
    if (QString why = setJournalMode(database, networkName); !why.isEmpty())
        return why;
    return inWriteTransaction(database, [&] {
        if (QString why = ensureLabelTable(database); !why.isEmpty())
            return why;
        // Read again under the write lock: another tool may have made the table meanwhile.
        shape = readTableShape(database);
        if (!shape.ok())
            return shape.error;
        if (!shape.value.understood()) {
            foreignTable = true;
            return refusalOfTable(shape.value);
        }
        takeShape(shape.value);
        prepared_ = true;
        // The indexes go only into the program's own tables: another tool's file keeps the
        // schema that tool gave it.
        if (shape.value.isOwn())
            if (QString why = ensureOrderIndex(database); !why.isEmpty())
                return why;
        return probeWrite(database);
    });
}

QString LabelStore::openForReading(int busyTimeoutMs) {
    // A WAL file on a read-only medium, or on a full disk where its shared-memory file cannot be
    // made, can only be read as unchangeable, which needs no such file: nobody can write there.
    QString why;
    for (const QString& query :
         {QStringLiteral("mode=ro"), QStringLiteral("mode=ro&immutable=1")}) {
        why = connection_.open(sqliteUri(path_, query),
                               sqliteOptions(busyTimeoutMs, QStringLiteral("QSQLITE_OPEN_URI")));
        if (!why.isEmpty())
            continue;
        QSqlQuery probe(connection_.database());
        if (probe.exec(QStringLiteral("SELECT count(*) FROM \"Label_Index\"")) && probe.next()) {
            probe.finish();
            const StoreResult<TableShape> shape = readTableShape(connection_.database());
            if (!shape.ok())
                return shape.error;
            takeShape(shape.value);
            return {};
        }
        why = probe.lastError().databaseText().contains(kMissingTableText)
                  ? QCoreApplication::translate("plimo::LabelStore", "表 %1 がありません")
                        .arg(kLabelTable)
                  : describeSqlError(probe.lastError());
        const int code = sqliteResultCode(probe.lastError());
        if (code != sqlite_code::kCantOpen && code != sqlite_code::kIoError &&
            code != sqlite_code::kFull)
            break;
    }
    return why;
}

StoreResult<qint64> LabelStore::count() {
    if (QString why = readingFailure(); !why.isEmpty())
        return StoreResult<qint64>::failed(why);
    QSqlQuery query(database());
    // Counting a table of a million records walks its whole index: the count is kept while no
    // other copy has changed the file, and follows the changes made here.
    const StoreResult<qint64> version = dataVersion();
    if (!version.ok())
        return StoreResult<qint64>::failed(version.error);
    if (countedVersion_ && *countedVersion_ == version.value)
        return {count_, {}};
    countedVersion_.reset();
    if (!bindAndRun(query, withKey(QStringLiteral("SELECT count(*) FROM {table}")), {}) ||
        !query.next())
        return StoreResult<qint64>::failed(describe(query.lastError()));
    count_ = query.value(0).toLongLong();
    countedVersion_ = version.value;
    return {count_, {}};
}

StoreResult<std::optional<LabelRecord>> LabelStore::recordAt(qint64 position) {
    if (QString why = readingFailure(); !why.isEmpty())
        return OptionalRecord::failed(why);
    if (position < 0)
        return {};
    // The position is counted off in the key index; only the one row found is read.
    return selectOne(withKey(QStringLiteral("WHERE {key} = (SELECT {key} FROM {table} ORDER BY "
                                            "{key} LIMIT 1 OFFSET ?)")),
                     {position});
}

StoreResult<qint64> LabelStore::positionOf(qint64 id) {
    if (QString why = readingFailure(); !why.isEmpty())
        return StoreResult<qint64>::failed(why);
    // Counting the keys below a key steps through each of them: so the keys are counted from
    // whichever end the key is nearer to, and what lies below is, from the far end, the whole
    // count less the keys from the key on.
    const StoreResult<qint64> total = count();
    if (!total.ok())
        return total;
    QSqlQuery query(database());
    if (!bindAndRun(query, positionOf_, {total.value, id}) || !query.next())
        return StoreResult<qint64>::failed(describe(query.lastError()));
    return {query.value(0).toLongLong(), {}};
}

StoreResult<std::optional<LabelRecord>> LabelStore::record(qint64 id) {
    return selectOne(withKey(QStringLiteral("WHERE {key} = ?")), {id});
}

StoreResult<std::optional<LabelRecord>> LabelStore::first() {
    return selectOne(withKey(QStringLiteral("ORDER BY {key} LIMIT 1")), {});
}

StoreResult<std::optional<LabelRecord>> LabelStore::last() {
    return selectOne(withKey(QStringLiteral("ORDER BY {key} DESC LIMIT 1")), {});
}

StoreResult<std::optional<LabelRecord>> LabelStore::next(qint64 id) {
    return selectOne(withKey(QStringLiteral("WHERE {key} > ? ORDER BY {key} LIMIT 1")), {id});
}

StoreResult<std::optional<LabelRecord>> LabelStore::previous(qint64 id) {
    return selectOne(withKey(QStringLiteral("WHERE {key} < ? ORDER BY {key} DESC LIMIT 1")), {id});
}

// The titles are matched in the index of keys and titles, and only the record found is read:
// searching the table itself would read every song list on the way.
StoreResult<std::optional<LabelRecord>> LabelStore::findFirst(const QString& text) {
    // No title holds a NUL on the server, and the server could not take one in a pattern.
    if (onServer() && text.contains(QChar(0)))
        return {};
    const TitleSearch search = titleSearch(shape_, onServer(), text, std::nullopt);
    return selectOne(withKey(search.where), search.values);
}

StoreResult<std::optional<LabelRecord>> LabelStore::findNext(const QString& text, qint64 afterId) {
    if (onServer() && text.contains(QChar(0)))
        return {};
    const TitleSearch search = titleSearch(shape_, onServer(), text, afterId);
    return selectOne(withKey(search.where), search.values);
}

StoreResult<qint64> LabelStore::add(const QString& title, const QString& sideA,
                                    const QString& sideB) {
    return add(title, sideA, sideB, {});
}

StoreResult<qint64> LabelStore::add(const QString& title, const QString& sideA,
                                    const QString& sideB,
                                    const std::function<QString(qint64 id)>& alongside) {
    if (QString why = writingFailure(); !why.isEmpty())
        return StoreResult<qint64>::failed(why);
    if (QString why = refusalOfServerText({title, sideA, sideB}); !why.isEmpty())
        return StoreResult<qint64>::failed(why);
    QSqlDatabase& database = this->database();
    qint64 id = 0;
    const QString why = inTransaction([&] {
        if (onServer()) {
            // The server numbers the key; it says which number it gave.
            QSqlQuery query(database);
            if (!bindAndRun(query,
                            QStringLiteral("INSERT INTO \"Label_Index\" (\"Title\", \"SideA\", "
                                           "\"SideB\") VALUES (?, ?, ?) RETURNING \"ID\""),
                            {sqlText(title), sqlText(sideA), sqlText(sideB)}) ||
                !query.next())
                return describe(query.lastError());
            id = query.value(0).toLongLong();
            changedRows_ = true;
        } else {
            const StoreResult<qint64> inserted = insertLabel(database, title, sideA, sideB);
            if (!inserted.ok())
                return inserted.error;
            id = inserted.value;
        }
        return alongside ? alongside(id) : QString();
    });
    if (!why.isEmpty())
        return StoreResult<qint64>::failed(why);
    ++count_;
    return {id, {}};
}

StoreResult<bool> LabelStore::updateTitle(qint64 id, const QString& title) {
    if (QString why = refusalOfServerText({title});
        !why.isEmpty() && access_ == StoreAccess::ReadWrite)
        return StoreResult<bool>::failed(why);
    if (QString why = writingFailure(); !why.isEmpty())
        return StoreResult<bool>::failed(why);
    QSqlDatabase& database = this->database();
    bool changed = false;
    const QString why = inTransaction([&] {
        QSqlQuery query(database);
        if (!bindAndRun(
                query,
                withKey(QStringLiteral("UPDATE \"Label_Index\" SET \"Title\" = ? WHERE {key} = ?")),
                {sqlText(title), id}))
            return describe(query.lastError());
        changed = query.numRowsAffected() > 0;
        changedRows_ = changedRows_ || changed;
        return changed ? retitleWholeLabel(database, engine(), id, title) : QString();
    });
    if (!why.isEmpty())
        return StoreResult<bool>::failed(why);
    return {changed, {}};
}

StoreResult<TitleWrite> LabelStore::replaceTitle(qint64 id, const QString& shownTitle,
                                                 const QString& title) {
    if (QString why = writingFailure(); !why.isEmpty())
        return StoreResult<TitleWrite>::failed(why);
    if (QString why = refusalOfServerText({title}); !why.isEmpty())
        return StoreResult<TitleWrite>::failed(why);
    QSqlDatabase& database = this->database();
    TitleWrite outcome = TitleWrite::Written;
    const QString why = inTransaction([&] {
        QSqlQuery query(database);
        // On the server the row is held from the look on, so that no other writer's title comes
        // between the look and the write.
        if (!bindAndRun(query,
                        withKey(QStringLiteral("SELECT %1 FROM \"Label_Index\" WHERE {key} = ?%2")
                                    .arg(columnOrNull(shape_, "Title", onServer()),
                                         onServer() ? QStringLiteral(" FOR UPDATE") : QString())),
                        {id}))
            return describe(query.lastError());
        if (!query.next()) {
            if (query.lastError().isValid())
                return describe(query.lastError());
            outcome = TitleWrite::Gone;
            return QString();
        }
        if (query.value(0).toString() != shownTitle) {
            outcome = TitleWrite::ChangedElsewhere;
            return QString();
        }
        query.finish();
        if (!bindAndRun(
                query,
                withKey(QStringLiteral("UPDATE \"Label_Index\" SET \"Title\" = ? WHERE {key} = ?")),
                {sqlText(title), id}))
            return describe(query.lastError());
        const bool changed = query.numRowsAffected() > 0;
        changedRows_ = changedRows_ || changed;
        return changed ? retitleWholeLabel(database, engine(), id, title) : QString();
    });
    if (!why.isEmpty())
        return StoreResult<TitleWrite>::failed(why);
    return {outcome, {}};
}

StoreResult<qint64> LabelStore::dataVersion() {
    if (QString why = readingFailure(); !why.isEmpty())
        return StoreResult<qint64>::failed(why);
    if (onServer()) {
        if (!serverCountsChanges_)
            return {++uncountedVersion_, {}};
        QSqlQuery query(server_);
        if (!bindAndRun(query,
                        QStringLiteral("SELECT \"Version\" FROM \"Label_Index_Version\" LIMIT 1"),
                        {}) ||
            !query.next())
            return StoreResult<qint64>::failed(describe(query.lastError()));
        return {query.value(0).toLongLong() - ownChanges_, {}};
    }
    QSqlQuery query(connection_.database());
    if (!bindAndRun(query, QStringLiteral("PRAGMA data_version"), {}) || !query.next())
        return StoreResult<qint64>::failed(describeSqlError(query.lastError()));
    return {query.value(0).toLongLong(), {}};
}

StoreResult<bool> LabelStore::remove(qint64 id) {
    const StoreResult<bool> removed =
        changeOne(withKey(QStringLiteral("DELETE FROM \"Label_Index\" WHERE {key} = ?")), {id});
    if (removed.ok() && removed.value)
        --count_;
    return removed;
}

QString LabelStore::readingFailure() {
    if (access_ == StoreAccess::Closed)
        return notOpen();
    return reconnectIfLost();
}

QString LabelStore::writingFailure() {
    switch (access_) {
    case StoreAccess::Closed:
        return notOpen();
    case StoreAccess::ReadOnly:
        return QCoreApplication::translate("plimo::LabelStore",
                                           "%1 は読み取り専用で開いているため、変更できません")
            .arg(name());
    case StoreAccess::ReadWrite:
        break;
    }
    return reconnectIfLost();
}

StoreResult<std::optional<LabelRecord>> LabelStore::selectOne(const QString& tail,
                                                              const QVariantList& values) {
    if (QString why = readingFailure(); !why.isEmpty())
        return OptionalRecord::failed(why);
    QSqlQuery query(database());
    if (!bindAndRun(query, select_ + tail, values))
        return OptionalRecord::failed(describe(query.lastError()));
    if (!query.next()) {
        // next() is also false when reading the row failed, which is not "no record".
        if (query.lastError().isValid())
            return OptionalRecord::failed(describe(query.lastError()));
        return {};
    }
    return {LabelRecord{query.value(0).toLongLong(), query.value(1).toString(),
                        query.value(2).toString(), query.value(3).toString()},
            {}};
}

QString LabelStore::inTransaction(const std::function<QString()>& body) {
    if (onServer())
        return serverTransaction(body);
    QSqlDatabase& database = connection_.database();
    const QString why = inWriteTransaction(database, [&] {
        // A store that was there before the program opened it gets the indexes of the program's
        // own stores with the first change the user makes, not merely by being looked at.
        if (!prepared_ && shape_.isOwn())
            if (QString why = ensureOrderIndex(database); !why.isEmpty())
                return why;
        return body();
    });
    if (why.isEmpty() && !prepared_) {
        prepared_ = true;
        // And WAL, which lets other copies read while one writes; the store works as well in the
        // mode it has when another copy keeps that from changing.
        setJournalMode(database, networkName_);
    }
    return why;
}

StoreResult<bool> LabelStore::changeOne(const QString& statement, const QVariantList& values) {
    if (QString why = writingFailure(); !why.isEmpty())
        return StoreResult<bool>::failed(why);
    QSqlDatabase& database = this->database();
    bool changed = false;
    const QString why = inTransaction([&] {
        QSqlQuery query(database);
        if (!bindAndRun(query, statement, values))
            return describe(query.lastError());
        changed = query.numRowsAffected() > 0;
        changedRows_ = changedRows_ || changed;
        return QString();
    });
    if (!why.isEmpty())
        return StoreResult<bool>::failed(why);
    return {changed, {}};
}

} // namespace plimo
