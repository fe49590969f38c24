// SPDX-License-Identifier: GPL-3.0-or-later
#include "private_postgres.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs a throwaway PostgreSQL server from a folder of the test, through the installed command-line
// tools. start checks the tools, prepares the folders, runs initdb and pg_ctl, and keeps the
// process id it reads from postmaster.pid. That id is the shared state: zero means no server is
// held, so createDatabase refuses and stop does nothing. Every tool goes through run, which
// settles the environment, the user and the time limit, and puts the reason for a failure in why.
// Databases are made by SQL sent with psql over the socket, and uri names that same socket for the
// code under test.
constexpr int kToolTimeoutMs = 60000;
// A Unix socket's name holds at most 107 bytes.
constexpr qsizetype kLongestSocketPath = 100;

// The binaries of the newest server Debian installed, unless PLIMO_POSTGRES_BINDIR says where.
QString findBinaries() {
    // The given folder is returned unchecked; start finds out whether the tools are in it.
    if (const QByteArray given = qgetenv("PLIMO_POSTGRES_BINDIR"); !given.isEmpty())
        return QString::fromLocal8Bit(given);
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList names = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Sorted as numbers, since as text 9 would come before 15 and the older server would be
    // picked.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& name : names) {
        const QString bin = versions.filePath(name + QStringLiteral("/bin"));
        if (QFileInfo(bin + QStringLiteral("/initdb")).isExecutable())
            return bin;
    }
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("initdb"));
    return onPath.isEmpty() ? QString() : QFileInfo(onPath).absolutePath();
}

// Signal 0 delivers nothing and only asks whether the process exists. Any result but ESRCH leaves
// the question to /proc.
bool processGone(qint64 pid) {
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return true;
    // A container's first process may never reap it: a zombie has stopped all the same.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The state letter follows the command name, which stands in parentheses and may hold some
    // itself, so the last one is looked for. In "812 (postgres) Z 1" the letter is two characters
    // after it.
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.mid(close + 2, 1) == "Z";
}

} // namespace

// Only works out paths and the user; nothing is created before start. The folder is made absolute
// because run works from root_, where a relative path would lead elsewhere.
PrivatePostgres::PrivatePostgres(const QString& folder)
    : folder_(QDir(folder).absolutePath()), binaries_(findBinaries()),
      asPostgresUser_(::geteuid() == 0) {
    root_ = folder_ + QStringLiteral("/postgres");
    dataFolder_ = root_ + QStringLiteral("/data");
    socketFolder_ = root_ + QStringLiteral("/socket");
    logFile_ = root_ + QStringLiteral("/server.log");
}

PrivatePostgres::~PrivatePostgres() {
    stop();
}

QString PrivatePostgres::tool(const QString& name) const {
    return binaries_ + QLatin1Char('/') + name;
}

// Needs a why that is not null, since each failure writes to it; output may be null. What a
// program printed is handed over even when it failed, but not when it could not start or ran out
// of time. The working directory is root_, so start must have made that first.
bool PrivatePostgres::run(const QString& program, const QStringList& arguments, bool asServerUser,
                          QString* output, QString* why) const {
    QProcess process;
    // Errors are read together with ordinary output, so the reason for a failure can quote them.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Nothing of the user's own server settings reaches the private one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys())
        if (name.startsWith(QLatin1String("PG")))
            environment.remove(name);
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(root_);
    if (asServerUser && asPostgresUser_) {
        process.setProgram(QStringLiteral("runuser"));
        // The double dash ends runuser's own options, so that those of the program, such as -D,
        // are left for it.
        process.setArguments(QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                                         QStringLiteral("--"), program} +
                             arguments);
    } else {
        process.setProgram(program);
        process.setArguments(arguments);
    }
    process.start();
    if (!process.waitForStarted()) {
        *why = QStringLiteral("cannot run %1: %2").arg(process.program(), process.errorString());
        return false;
    }
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        // Waits for the killed process to end before the QProcess object goes away.
        process.waitForFinished();
        *why =
            QStringLiteral("%1 did not finish within %2 s").arg(program).arg(kToolTimeoutMs / 1000);
        return false;
    }
    const QString said = QString::fromLocal8Bit(process.readAll());
    if (output)
        *output = said;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *why = QStringLiteral("%1 failed (status %2): %3")
                   .arg(QFileInfo(program).fileName())
                   .arg(process.exitCode())
                   .arg(said.trimmed());
        return false;
    }
    return true;
}

// Returns true at once when a server is already held. The order matters: folders exist and belong
// to the right user before initdb fills them, and initdb must succeed before pg_ctl has anything
// to start.
bool PrivatePostgres::start(QString* why) {
    QString ignored;
    QString& reason = why ? *why : ignored;
    if (pid_ != 0)
        return true;
    if (binaries_.isEmpty() || !QFileInfo(tool(QStringLiteral("initdb"))).isExecutable() ||
        !QFileInfo(tool(QStringLiteral("pg_ctl"))).isExecutable() ||
        !QFileInfo(tool(QStringLiteral("psql"))).isExecutable()) {
        reason = QStringLiteral("the PostgreSQL server binaries (initdb, pg_ctl, psql) are not "
                                "installed: install Debian's postgresql (scripts/setup --tests)");
        return false;
    }
    // The 20 bytes leave room for the slash and the socket's file name, such as .s.PGSQL.5432. A
    // folder of 80 bytes passes and one of 81 is refused. Bytes are counted, not characters, as
    // the system's limit is in bytes.
    if (socketFolder_.toLocal8Bit().size() + 20 > kLongestSocketPath) {
        reason =
            QStringLiteral("the socket folder %1 is too long for a Unix socket").arg(socketFolder_);
        return false;
    }
    // Makes root_ on the way, as the socket folder's parent.
    if (!QDir().mkpath(socketFolder_)) {
        reason = QStringLiteral("cannot make %1").arg(socketFolder_);
        return false;
    }
    if (asPostgresUser_) {
        // The server refuses to run as root: its folders are the postgres user's, and that user
        // must reach them through the test's own folder.
        const passwd* user = ::getpwnam("postgres");
        if (!user) {
            reason = QStringLiteral("running as root, but there is no user postgres to run the "
                                    "server as: install Debian's postgresql");
            return false;
        }
        // A temporary folder is open to its owner only: each of ours on the way is opened to
        // be passed through (not listed) by others.
        for (QDir up(folder_);;) {
            struct stat info;
            const QByteArray path = QFile::encodeName(up.absolutePath());
            // The chmod is the last condition, so it is tried only on a folder that this user owns
            // and others cannot yet pass. The mask drops the file type and keeps the permission
            // bits: 0700 becomes 0701.
            if (::stat(path.constData(), &info) == 0 && info.st_uid == ::geteuid() &&
                (info.st_mode & S_IXOTH) == 0 &&
                ::chmod(path.constData(), (info.st_mode & 07777) | S_IXOTH) != 0) {
                reason = QStringLiteral("cannot let the postgres user pass through %1")
                             .arg(up.absolutePath());
                return false;
            }
            if (up.isRoot() || !up.cdUp())
                break;
        }
        // The data folder is not in the list because initdb makes it later, already as the
        // postgres user. That user must own root_ to create it there, and the log beside it.
        for (const QString& path : {root_, socketFolder_})
            if (::chown(QFile::encodeName(path).constData(), user->pw_uid, user->pw_gid) != 0) {
                reason = QStringLiteral("cannot give %1 to the postgres user").arg(path);
                return false;
            }
    }
    // No fsync: a test's server holds nothing worth keeping through a power cut. Characters are
    // classed as UTF-8, as on the servers people run, so that pg_trgm makes trigrams of Japanese
    // (under the C class it takes only ASCII letters and digits for words); texts still sort by
    // code point.
    if (!run(tool(QStringLiteral("initdb")),
             {QStringLiteral("-D"), dataFolder_, QStringLiteral("-A"), QStringLiteral("trust"),
              QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-E"),
              QStringLiteral("UTF8"), QStringLiteral("--locale=C"),
              QStringLiteral("--lc-ctype=C.UTF-8"), QStringLiteral("-N")},
             true, nullptr, &reason))
        return false;
    // The server's output goes to a file: pg_ctl hands its own to the server, and whoever waits
    // for that pipe would wait for as long as the server runs.
    const QString options =
        QStringLiteral("-k %1 -c listen_addresses='' -c fsync=off -c synchronous_commit=off "
                       "-c full_page_writes=off -c max_connections=40")
            .arg(socketFolder_);
    // With -w, pg_ctl returns only once the server accepts connections or 30 seconds have passed.
    // That is shorter than the 60 seconds run allows, so a slow start ends with pg_ctl's own
    // message, and the log is added to it.
    if (!run(tool(QStringLiteral("pg_ctl")),
             {QStringLiteral("-D"), dataFolder_, QStringLiteral("-o"), options,
              QStringLiteral("-l"), logFile_, QStringLiteral("-w"), QStringLiteral("-t"),
              QStringLiteral("30"), QStringLiteral("start")},
             true, nullptr, &reason)) {
        QFile log(logFile_);
        if (log.open(QIODevice::ReadOnly))
            reason += QStringLiteral("; server log: ") + QString::fromLocal8Bit(log.readAll());
        return false;
    }
    QFile pidFile(dataFolder_ + QStringLiteral("/postmaster.pid"));
    if (!pidFile.open(QIODevice::ReadOnly)) {
        reason = QStringLiteral("the server started but left no postmaster.pid");
        return false;
    }
    // The first line of postmaster.pid is the process id of the main server process.
    pid_ = pidFile.readLine().trimmed().toLongLong();
    // A line that is no number reads as 0. An id of 0 or below would make kill signal a whole
    // process group, for 0 the test's own, so it must not reach stop.
    if (pid_ <= 0) {
        pid_ = 0;
        reason = QStringLiteral("postmaster.pid holds no process id");
        return false;
    }
    return true;
}

bool PrivatePostgres::runSql(const QString& database, const QString& sql, QString* output,
                             QString* why) const {
    QString ignored;
    // psql runs as the current user even under root, since trust authentication lets it connect as
    // postgres. -X skips the user's psqlrc, and -A with -t leaves bare values: SELECT 1 gives "1"
    // and a newline.
    return run(tool(QStringLiteral("psql")),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"),
                QStringLiteral("-t"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                QStringLiteral("-h"), socketFolder_, QStringLiteral("-U"),
                QStringLiteral("postgres"), QStringLiteral("-d"), database, QStringLiteral("-c"),
                sql},
               false, output, why ? why : &ignored);
}

bool PrivatePostgres::createDatabase(const QString& name, QString* why) {
    QString ignored;
    QString& reason = why ? *why : ignored;
    if (pid_ == 0) {
        reason = QStringLiteral("the server is not running");
        return false;
    }
    // A double quote inside a quoted SQL name is written twice, so a"b becomes "a""b".
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    // Sent to the postgres database, as the new one cannot be connected to yet. The extension
    // belongs to a single database, so the next statement goes to the new one.
    if (!runSql(
            QStringLiteral("postgres"),
            QStringLiteral("CREATE DATABASE \"%1\" ENCODING 'UTF8' TEMPLATE template0").arg(quoted),
            nullptr, &reason))
        return false;
    return runSql(name, QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"), nullptr, &reason);
}

QString PrivatePostgres::freshDatabase(const QString& stem) {
    // The counter rises before the attempt, so a failed name is not tried again: stem "t" gives
    // t1, then t2.
    const QString name = stem + QString::number(++freshDatabases_);
    QString why;
    if (!createDatabase(name, &why)) {
        qWarning() << why;
        return {};
    }
    return uri(name);
}

QString PrivatePostgres::uri(const QString& database) const {
    // Both values go into one arg call. With two, the %2 in an escaped slash, %2F, of the database
    // name would be taken for the second placeholder.
    return QStringLiteral("postgresql:///%1?host=%2&user=postgres")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(database)),
             QString::fromLatin1(QUrl::toPercentEncoding(socketFolder_, "/")));
}

void PrivatePostgres::stop() {
    if (pid_ == 0)
        return;
    const qint64 pid = pid_;
    // Cleared before the signal, so that a second call, such as the destructor's after an explicit
    // stop, returns at once.
    pid_ = 0;
    // SIGINT is the server's fast shutdown: it ends every session and stops.
    ::kill(static_cast<pid_t>(pid), SIGINT);
    // Polled every 20 ms, for up to 10 seconds here and 5 more after the kill.
    QDeadlineTimer deadline(10000);
    while (!processGone(pid) && !deadline.hasExpired())
        QThread::msleep(20);
    if (!processGone(pid)) {
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        QDeadlineTimer killed(5000);
        while (!processGone(pid) && !killed.hasExpired())
            QThread::msleep(20);
    }
}
