// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <optional>

namespace plimo {

enum class StoreEngine { Sqlite, Postgres };

// Where the labels are kept: a SQLite file, or a PostgreSQL database that several machines share.
struct StoreLocation {
    StoreEngine engine = StoreEngine::Sqlite;
    QString path; // SQLite: the file
    QString uri;  // PostgreSQL: the postgresql:// URI as given (never holds a password)
    // What messages and the window show: the path, or the URI.
    QString shown() const;

    bool operator==(const StoreLocation&) const = default;
};

// "postgresql://…" or "postgres://…" is PostgreSQL, anything else a file path. A URI with a
// password in it is refused with a message (passwords come from ~/.pgpass or PGPASSWORD), and so
// is one the connection could not take as it is written.
std::optional<StoreLocation> parseStoreLocation(const QString& text, QString* problem);

// The default: Plimodb.sqlite in the working folder, as the database window uses.
StoreLocation defaultStoreLocation();

// The parts of a PostgreSQL URI as libpq's connection parameters, percent-decoded. A part the URI
// does not give is empty: libpq then takes its own default (the PG* environment, the user's name,
// the socket folder it was built with).
struct PostgresTarget {
    QString host; // a name, an address, or a socket folder (starting with '/')
    QString port;
    QString database;
    QString user;
    // The remaining query parameters, in their order, with connect_timeout added when missing.
    QList<QPair<QString, QString>> options;
};

// The URI taken apart, or nullopt with the reason in problem.
std::optional<PostgresTarget> parsePostgresUri(const QString& uri, QString* problem);

// How long, in seconds, a connection waits for a server that does not answer, unless the URI
// says: the window waits for the opening, and an unreachable server is said so at once.
constexpr int kPostgresConnectTimeoutSeconds = 3;

// Opens a Qt SQL connection named connectionName to a PostgreSQL URI through QPSQL: host (a
// socket folder or a name), port, database, user, the remaining parameters as connect options.
// Returns empty or a clear one-line message (unreachable server, refused login, no database).
QString openPostgres(QSqlDatabase& database, const StoreLocation& location,
                     const QString& connectionName);

// Whether an error came from Qt's PostgreSQL driver.
bool isPostgresError(const QSqlError& error);
// Whether the connection to the server is gone (the server stopped, the network broke): the
// next call may connect again.
bool isLostConnection(const QSqlError& error);
// A reason a user can act on, in the language of the program, for a failed PostgreSQL call.
QString describePostgresError(const QSqlError& error);

} // namespace plimo
