// SPDX-License-Identifier: GPL-3.0-or-later
#include "import_writer.h"

#include "database/label_table.h"
#include "database/sqlite_connection.h"
#include "document/safe_save.h"
#include "platform/os_error.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plimo {

namespace {

using Count = StoreResult<qint64>;

QString cannotCreate(const QString& why) {
    return QCoreApplication::translate("plimo::ImportWriter", "作成できません（%1）").arg(why);
}

QString cannotWrite(const QString& why) {
    return QCoreApplication::translate("plimo::ImportWriter", "書き込めません（%1）").arg(why);
}

QString explained(const QString& path, bool exists, const QString& sqlReason) {
    const int error = fileSystemErrorBehind(path, exists);
    return error ? describeOsError(error) : sqlReason;
}

QString appendInOneTransaction(QSqlDatabase& database, const QList<AccessLabelRow>& rows) {
    return inWriteTransaction(database, [&] {
        if (QString why = ensureLabelTable(database); !why.isEmpty())
            return why;
        // Nothing goes into a table of another tool's that the program does not understand.
        const StoreResult<TableShape> shape = readTableShape(database);
        if (!shape.ok())
            return shape.error;
        if (QString why = refusalOfTable(shape.value); !why.isEmpty())
            return why;
        return appendAccessRows(database, rows);
    });
}

// SQLite writes a store through a file of its name and "-journal" (or "-wal") beside it, which
// the folder cannot hold when the store's own name is near the longest a name may be.
bool journalNameTooLong(const QString& path) {
    const QFileInfo info(path);
    const long longest =
        ::pathconf(QFile::encodeName(info.absolutePath()).constData(), _PC_NAME_MAX);
    return longest > 0 &&
           QFile::encodeName(info.fileName()).size() + qsizetype(sizeof "-journal") - 1 > longest;
}

Count appendToExisting(const QString& path, const QList<AccessLabelRow>& rows, int busyTimeoutMs) {
    if (journalNameTooLong(path))
        return Count::failed(cannotWrite(QCoreApplication::translate(
            "plimo::ImportWriter",
            "名前が長すぎて、SQLite が書き込みに使うファイル（名前に -journal を"
            "付けたもの）をそばに作れません")));
    SqliteConnection connection;
    // "mode=rw" never creates: a store that vanished meanwhile is not made anew here.
    QString why = connection.open(sqliteUri(path, QStringLiteral("mode=rw")),
                                  sqliteOptions(busyTimeoutMs, QStringLiteral("QSQLITE_OPEN_URI")));
    if (why.isEmpty())
        why = appendInOneTransaction(connection.database(), rows);
    if (!why.isEmpty())
        return Count::failed(cannotWrite(explained(path, true, why)));
    return {rows.size(), {}};
}

// Gives the finished file its name unless a file of that name appeared meanwhile. Returns 0 or
// the error number; EEXIST when the name is taken.
int renameNoReplace(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without that kind of rename: a hard link fails on an existing name too.
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

Count createWithRows(const QString& path, const QList<AccessLabelRow>& rows, int busyTimeoutMs) {
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    // Short, as the temporaries of saves are, so that a store of any name the folder holds can be
    // made beside its temporary and that temporary's journal.
    QByteArray temporary = folder + "/.plimodb-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return Count::failed(cannotCreate(describeOsError(errno)));
    ::fchmod(fd, newFileMode());
    ::close(fd);

    auto discard = [&temporary] {
        ::unlink(temporary.constData());
        ::unlink((temporary + "-journal").constData());
    };
    QString why;
    try {
        SqliteConnection connection;
        why = connection.open(QFile::decodeName(temporary), sqliteOptions(busyTimeoutMs));
        if (why.isEmpty())
            why = appendInOneTransaction(connection.database(), rows);
    } catch (...) {
        // Memory that ran out halfway: the connection is gone, and with it the transaction.
        discard();
        throw;
    }
    if (!why.isEmpty()) {
        discard();
        return Count::failed(cannotCreate(explained(path, false, why)));
    }
    const int error = renameNoReplace(temporary, target);
    if (error == EEXIST) {
        // Another copy of the program made the store meanwhile: the rows go into that one.
        discard();
        return appendToExisting(path, rows, busyTimeoutMs);
    }
    if (error != 0) {
        discard();
        return Count::failed(cannotCreate(describeOsError(error)));
    }
    syncFolder(folder);
    return {rows.size(), {}};
}

} // namespace

StoreResult<qint64> writeImportedLabels(const QString& storePath, const QList<AccessLabelRow>& rows,
                                        int busyTimeoutMs) {
    if (storePath.isEmpty())
        return Count::failed(
            QCoreApplication::translate("plimo::ImportWriter", "ファイル名がありません"));
    if (const QString why = foreignLinkRefusal(storePath); !why.isEmpty())
        return Count::failed(cannotWrite(why));
    struct stat info;
    if (::stat(QFile::encodeName(storePath).constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return Count::failed(cannotWrite(describeOsError(EISDIR)));
        if (!S_ISREG(info.st_mode))
            return Count::failed(cannotWrite(QCoreApplication::translate(
                "plimo::ImportWriter", "通常のファイルではありません")));
        return appendToExisting(storePath, rows, busyTimeoutMs);
    }
    if (errno != ENOENT)
        return Count::failed(cannotCreate(describeOsError(errno)));
    return createWithRows(storePath, rows, busyTimeoutMs);
}

} // namespace plimo
