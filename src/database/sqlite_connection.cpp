// SPDX-License-Identifier: GPL-3.0-or-later
#include "sqlite_connection.h"

#include "database/title_match.h"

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

QString nextConnectionName() {
    static std::atomic<quint64> counter{0};
    return QStringLiteral("plimo-sqlite-%1").arg(++counter);
}

sqlite3* handleOf(const QSqlDatabase& database) {
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// What every connection of the program needs before its first statement: a misspelt name in
// double quotes is an error, never a string that quietly stands for it, and the title search's
// matching function is there.
QString configure(const QSqlDatabase& database) {
    sqlite3* handle = handleOf(database);
    if (!handle)
        return QStringLiteral("SQLite の接続を設定できません");
    for (const int option : {SQLITE_DBCONFIG_DQS_DML, SQLITE_DBCONFIG_DQS_DDL})
        if (sqlite3_db_config(handle, option, 0, nullptr) != SQLITE_OK)
            return QStringLiteral("SQLite の接続を設定できません");
    if (const int code = registerTitleMatch(handle); code != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errstr(code));
    return {};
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
        return QStringLiteral("SQLite のドライバ（QSQLITE）が見つかりません");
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
    return isNumber ? (code & 0xff) : -1;
}

QString describeSqlError(const QSqlError& error) {
    using namespace sqlite_code;
    switch (sqliteResultCode(error)) {
    case kBusy:
    case kLocked:
        return QStringLiteral("ほかのプログラムが使用中です");
    case kReadOnly:
        return QStringLiteral("書き込みが許されていません");
    case kIoError:
        return QStringLiteral("入出力エラーです");
    case kCorrupt:
        return QStringLiteral("ファイルが壊れています");
    case kNoMemory:
        return kOutOfMemory;
    case kFull:
        return QStringLiteral("ディスクに空きがありません");
    case kCantOpen:
        return QStringLiteral("ファイルを開けません");
    case kConstraint:
        return QStringLiteral("表の制約に合わない値があります（%1）").arg(error.databaseText());
    case kNotADatabase:
        return QStringLiteral("データベースのファイルではありません");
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
    if (!why.isEmpty())
        execute(database, QStringLiteral("ROLLBACK"));
    return why;
}

int fileSystemErrorBehind(const QString& path, bool fileExists) {
    if (fileExists && ::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return errno;
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::access(folder.constData(), W_OK) != 0)
        return errno;
    // SQLite says only "disk I/O error" when it cannot size the files WAL keeps beside the store.
    struct statvfs space;
    if (::statvfs(folder.constData(), &space) == 0 &&
        (::geteuid() == 0 ? space.f_bfree : space.f_bavail) == 0)
        return ENOSPC;
    return 0;
}

QString execute(QSqlDatabase& database, const QString& statement) {
    QSqlQuery query(database);
    if (!query.exec(statement))
        return describeSqlError(query.lastError());
    return {};
}

} // namespace plimo
