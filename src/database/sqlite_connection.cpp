// SPDX-License-Identifier: GPL-3.0-or-later
#include "sqlite_connection.h"

#include "database/store_location.h"
#include "database/title_match.h"
#include "document/safe_save.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QUrl>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <sys/statvfs.h>
#include <unistd.h>

namespace plimo {

namespace {

// Qt replaces an existing connection when a name is added twice, so each object needs a name of
// its own; the atomic counter keeps them distinct across threads.
QString nextConnectionName() {
    static std::atomic<quint64> counter{0};
    return QStringLiteral("plimo-sqlite-%1").arg(++counter);
}

sqlite3* handleOf(const QSqlDatabase& database) {
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    // The variant holds a sqlite3*, so its data is a pointer to that pointer. The type name is
    // checked first because the cast itself checks nothing.
    return *static_cast<sqlite3* const*>(handle.constData());
}

// What every connection of the program needs before its first statement: a misspelt name in
// double quotes is an error, never a string that quietly stands for it, and the title search's
// matching function is there.
QString configure(const QSqlDatabase& database) {
    sqlite3* handle = handleOf(database);
    if (!handle)
        return QCoreApplication::translate("plimo::SqliteConnection",
                                           "SQLite の接続を設定できません");
    for (const int option : {SQLITE_DBCONFIG_DQS_DML, SQLITE_DBCONFIG_DQS_DDL})
        if (sqlite3_db_config(handle, option, 0, nullptr) != SQLITE_OK)
            return QCoreApplication::translate("plimo::SqliteConnection",
                                               "SQLite の接続を設定できません");
    // The kind of constraint a change fails is in the extended code only.
    sqlite3_extended_result_codes(handle, 1);
    if (const int code = registerTitleMatch(handle); code != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errstr(code));
    return {};
}

// What SQLite names after "constraint failed: ", the columns or the check of another tool's table,
// without what would break the line of a message.
QString constrainedNames(const QString& databaseText) {
    constexpr qsizetype kLongest = 80;
    const QString marker = QStringLiteral("failed: ");
    const qsizetype at = databaseText.indexOf(marker);
    QString names = at < 0 ? QString() : databaseText.mid(at + marker.size());
    names.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    if (names.size() > kLongest)
        names = names.left(kLongest) + QStringLiteral("…");
    return names;
}

// A table made by another tool may hold constraints of its own (a key that must be given, as a
// table WITHOUT ROWID has it, a unique title, a check) that the three texts the program writes
// do not meet.
QString describeConstraintFailure(const QSqlError& error) {
    constexpr int kCheck = SQLITE_CONSTRAINT_CHECK;
    constexpr int kNotNull = SQLITE_CONSTRAINT_NOTNULL;
    constexpr int kPrimaryKey = SQLITE_CONSTRAINT_PRIMARYKEY;
    constexpr int kUnique = SQLITE_CONSTRAINT_UNIQUE;
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber);
    const QString names = constrainedNames(error.databaseText());
    if (isNumber && !names.isEmpty()) {
        switch (code) {
        case kNotNull: {
            for (const char* column : {".Title", ".SideA", ".SideB"})
                if (names.endsWith(QLatin1String(column), Qt::CaseInsensitive))
                    return QCoreApplication::translate(
                               "plimo::SqliteConnection",
                               "表の制約により、列 %1 に値のないレコードは書き込めません")
                        .arg(names);
            // Such as the key of a table WITHOUT ROWID, which SQLite does not number.
            return QCoreApplication::translate(
                       "plimo::SqliteConnection",
                       "表の制約により、列 %1 に値のないレコードは書き込めません（このプログラム"
                       "が書き込むのは Title, SideA, SideB だけです）")
                .arg(names);
        }
        case kPrimaryKey:
        case kUnique:
            return QCoreApplication::translate(
                       "plimo::SqliteConnection",
                       "表の制約により、列 %1 の値がほかのレコードと同じになるレコードは"
                       "書き込めません")
                .arg(names);
        case kCheck:
            return QCoreApplication::translate("plimo::SqliteConnection",
                                               "表の検査条件 %1 に合わないため、書き込めません")
                .arg(names);
        default:
            break;
        }
    }
    return QCoreApplication::translate("plimo::SqliteConnection",
                                       "表の制約に合わないため、書き込めません");
}

} // namespace

SqliteConnection::SqliteConnection()
    : name_(nextConnectionName()),
      database_(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_)) {
}

SqliteConnection::~SqliteConnection() {
    database_.close();
    // removeDatabase wants no handle to the connection left alive.
    database_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

QString SqliteConnection::open(const QString& databaseName, const QString& options) {
    if (!database_.isValid())
        return QCoreApplication::translate("plimo::SqliteConnection",
                                           "SQLite のドライバ（QSQLITE）が見つかりません");
    database_.close();
    database_.setDatabaseName(databaseName);
    database_.setConnectOptions(options);
    if (!database_.open())
        return describeSqlError(database_.lastError());
    if (QString why = configure(database_); !why.isEmpty()) {
        database_.close();
        return why;
    }
    return {};
}

void SqliteConnection::close() {
    database_.close();
}

QString sqliteOptions(int busyTimeoutMs, const QString& more) {
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs);
    if (!more.isEmpty())
        options += QLatin1Char(';') + more;
    return options;
}

QString sqliteUri(const QString& path, const QString& query) {
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    return url.toString(QUrl::FullyEncoded) + QLatin1Char('?') + query;
}

int sqliteResultCode(const QSqlError& error) {
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber);
    // The low byte is the primary code: the extended code 2067 (a UNIQUE violation) gives 19,
    // kConstraint.
    return isNumber ? (code & 0xff) : -1;
}

QString describeSqlError(const QSqlError& error) {
    using namespace sqlite_code;
    // A PostgreSQL server's codes are SQLSTATEs, five characters that may look like numbers.
    if (isPostgresError(error))
        return describePostgresError(error);
    switch (sqliteResultCode(error)) {
    case kBusy:
    case kLocked:
        return kStoreInUse;
    case kReadOnly:
        return QCoreApplication::translate("plimo::SqliteConnection", "書き込みが許されていません");
    case kIoError:
        return QCoreApplication::translate("plimo::SqliteConnection", "入出力エラーです");
    case kCorrupt:
        return QCoreApplication::translate("plimo::SqliteConnection", "ファイルが壊れています");
    case kNoMemory:
        return kOutOfMemory;
    case kFull:
        return QCoreApplication::translate("plimo::SqliteConnection", "ディスクに空きがありません");
    case kCantOpen:
        return QCoreApplication::translate("plimo::SqliteConnection", "ファイルを開けません");
    case kConstraint:
        return describeConstraintFailure(error);
    case kNotADatabase:
        return QCoreApplication::translate("plimo::SqliteConnection",
                                           "データベースのファイルではありません");
    default:
        break;
    }
    const QString text = error.databaseText();
    return text.isEmpty() ? error.text() : text;
}

QString inWriteTransaction(QSqlDatabase& database, const std::function<QString()>& body) {
    if (QString why = execute(database, QStringLiteral("BEGIN IMMEDIATE")); !why.isEmpty())
        return why;
    QString why = body();
    if (why.isEmpty())
        why = execute(database, QStringLiteral("COMMIT"));
    // Reached when the body or COMMIT failed. The result of ROLLBACK is dropped so that the first
    // reason is the one returned.
    if (!why.isEmpty())
        execute(database, QStringLiteral("ROLLBACK"));
    return why;
}

int fileSystemErrorBehind(const QString& path, bool fileExists) {
    // A file that does not exist yet is not tested, since its absence would hide what the folder
    // says.
    if (fileExists && ::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return errno;
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::access(folder.constData(), W_OK) != 0)
        return errno;
    // SQLite says only "disk I/O error" when it cannot size the files WAL keeps beside the store.
    struct statvfs space;
    // Blocks reserved for root count as free only when running as root.
    if (::statvfs(folder.constData(), &space) == 0 &&
        (::geteuid() == 0 ? space.f_bfree : space.f_bavail) == 0)
        return ENOSPC;
    return 0;
}

QString foreignLinkRefusal(const QString& path) {
    if (followsForeignLink(path))
        return QCoreApplication::translate("plimo::SqliteConnection",
                                           "共有フォルダにある他のユーザーのシンボリックリンク"
                                           "なので、その先は開きません");
    // SQLite would write its journal through a link planted under the journal's name, which it
    // gives beside the file that the store's own links lead to.
    QStringList stores{path};
    if (const QString target = QFileInfo(path).canonicalFilePath();
        !target.isEmpty() && target != QFileInfo(path).absoluteFilePath())
        stores.append(target);
    for (const QString& store : stores) {
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            const QString side = store + QLatin1String(suffix);
            if (followsForeignLink(side))
                return QCoreApplication::translate("plimo::SqliteConnection",
                                                   "%1 が共有フォルダにある他のユーザーのシンボリ"
                                                   "ックリンクなので、開きません")
                    .arg(QFileInfo(side).fileName());
        }
    }
    return {};
}

QString execute(QSqlDatabase& database, const QString& statement) {
    // The query is local, so its statement is finished on return and holds no lock open.
    QSqlQuery query(database);
    if (!query.exec(statement))
        return describeSqlError(query.lastError());
    return {};
}

} // namespace plimo
