// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <functional>

namespace plimo {

// A named Qt SQL connection to one SQLite file, owned by one object: every store and every import
// has its own, so two of them on the same file are two independent connections, as two copies of
// the program are. The connection is only used on the thread that made it.
class SqliteConnection {
public:
    SqliteConnection();
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // databaseName is a path, or a "file:" URI (see sqliteUri) when options hold QSQLITE_OPEN_URI.
    // Returns an empty text, or the reason the file could not be opened. The connection reads
    // double-quoted text as names only, and knows the title search's function (title_match.h).
    QString open(const QString& databaseName, const QString& options);
    void close();

    bool isOpen() const { return database_.isOpen(); }
    QSqlDatabase& database() { return database_; }

private:
    QString name_;
    QSqlDatabase database_;
};

// A text of the program's kept as its source: it is translated where it is used, as a QString,
// since a constant is made before the translator is installed.
struct TranslatedText {
    const char* context;
    const char* source;
    operator QString() const { return QCoreApplication::translate(context, source); }
};

// The reason given wherever memory ran out.
inline constexpr TranslatedText kOutOfMemory{
    "plimo::SqliteConnection", QT_TRANSLATE_NOOP("plimo::SqliteConnection", "メモリが足りません")};

// The reason given for a lock that another connection held longer than the connection waits.
inline constexpr TranslatedText kStoreInUse{
    "plimo::SqliteConnection",
    QT_TRANSLATE_NOOP("plimo::SqliteConnection", "ほかのプログラムが使用中です")};

// How long a connection waits for a lock that another copy of the program holds.
constexpr int kDefaultBusyTimeoutMs = 5000;

// How long opening a store waits for such a lock, at each of its two tries (to write, then to
// read): the window waits for the opening, and a store that another program holds for good is
// said so after two seconds, not ten. Another copy's write is over long before; a store opened
// read-only because it was busy is opened again when its window is shown again.
constexpr int kOpeningBusyTimeoutMs = 1000;

// The options every connection uses: waits up to busyTimeoutMs for a lock that another connection
// holds, instead of failing at once.
QString sqliteOptions(int busyTimeoutMs, const QString& more = QString());

// A "file:" URI for path with the given query ("mode=ro"); the path is percent-encoded, so that a
// name with '?' or '#' in it stays a name.
QString sqliteUri(const QString& path, const QString& query);

// Result codes of sqlite3.h; the driver reports them as text in nativeErrorCode().
namespace sqlite_code {
constexpr int kBusy = 5;
constexpr int kLocked = 6;
constexpr int kNoMemory = 7;
constexpr int kReadOnly = 8;
constexpr int kIoError = 10;
constexpr int kCorrupt = 11;
constexpr int kFull = 13;
constexpr int kCantOpen = 14;
constexpr int kConstraint = 19;
constexpr int kNotADatabase = 26;
} // namespace sqlite_code

// The SQLite result code of a failed call (its primary code, without the extended bits), or -1.
int sqliteResultCode(const QSqlError& error);

// A reason a user can act on, in the language of the program, for a failed SQLite call.
QString describeSqlError(const QSqlError& error);

// Runs body between BEGIN IMMEDIATE and COMMIT, so that the write lock is taken before anything
// is read and a busy file is waited for once, at the start. Body returns an empty text or the
// reason it failed; on any failure everything is rolled back and the reason is returned.
QString inWriteTransaction(QSqlDatabase& database, const std::function<QString()>& body);

// The error number behind a failed open or write of the SQLite file at path, when the file system
// gives one: the file, or its folder, where WAL keeps two more files, cannot be written. 0 when
// neither says why.
int fileSystemErrorBehind(const QString& path, bool fileExists);

// Why the store at path must not be opened: it, or a file SQLite keeps beside it (its journal,
// its WAL and the WAL's shared memory), is another user's symbolic link in a sticky folder that
// everybody may write, which the kernel's fs.protected_symlinks would not follow either (the rule
// a save of a label follows). Empty when the store may be opened.
QString foreignLinkRefusal(const QString& path);

// Executes a statement that needs no parameters; returns an empty text or the reason.
QString execute(QSqlDatabase& database, const QString& statement);

} // namespace plimo
