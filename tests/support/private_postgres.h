// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// A PostgreSQL server of the test's own: initdb into a folder of the test, pg_ctl with a Unix
// socket there and no TCP listener, pg_trgm available, stopped by its own PID at destruction.
// It never meets the machine's own server, nor another test's. As root (as CI runs) the server
// runs as the `postgres` user, which it insists on; otherwise as the current user.
class PrivatePostgres {
public:
    explicit PrivatePostgres(const QString& folder); // a folder the test owns
    ~PrivatePostgres();                              // stops the server
    PrivatePostgres(const PrivatePostgres&) = delete;
    PrivatePostgres& operator=(const PrivatePostgres&) = delete;

    // False with the reason when the server binaries are missing or it does not start: a test
    // fails on it, it does not skip.
    bool start(QString* why);
    // CREATE EXTENSION pg_trgm in it too.
    bool createDatabase(const QString& name, QString* why);
    // A database no caller has used yet, named STEM and a number; its URI, or empty (with the
    // reason as a warning) when it cannot be made.
    QString freshDatabase(const QString& stem);
    // postgresql:///NAME?host=SOCKETDIR&user=postgres
    QString uri(const QString& database) const;
    // Runs one SQL text in a database through psql, as an outside client would; its output.
    bool runSql(const QString& database, const QString& sql, QString* output, QString* why) const;
    // Stops the server (a fast shutdown, then a kill after a while); safe to call twice.
    void stop();

    const QString& socketFolder() const { return socketFolder_; }
    const QString& logFile() const { return logFile_; }
    qint64 pid() const { return pid_; }

private:
    bool run(const QString& program, const QStringList& arguments, bool asServerUser,
             QString* output, QString* why) const;
    QString tool(const QString& name) const;

    QString folder_;
    QString root_;
    QString dataFolder_;
    QString socketFolder_;
    QString logFile_;
    QString binaries_;
    bool asPostgresUser_ = false;
    qint64 pid_ = 0;
    int freshDatabases_ = 0;
};
