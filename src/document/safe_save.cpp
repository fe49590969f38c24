#include "safe_save.h"

#include "platform/os_error.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plimo {

namespace {

QString cannotWrite(int error) {
    return QStringLiteral("書き込めません（%1）").arg(describeOsError(error));
}

QString cannotRead(int error) {
    return QStringLiteral("読み込めません（%1）").arg(describeOsError(error));
}

const QString kNotRegular = QStringLiteral("通常のファイルではありません");

QByteArray directoryOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

// Follows symbolic links to the file that a save must replace. Returns 0, or the error number.
int resolveLinks(QByteArray& path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (lstat(path.constData(), &info) != 0)
            return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(info.st_mode))
            return 0;
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = readlink(path.constData(), target.data(), target.size());
        if (length < 0)
            return errno;
        target.truncate(length);
        path = target.startsWith('/') ? target : directoryOf(path) + '/' + target;
    }
    return ELOOP;
}

bool writeAll(int fd, QByteArrayView bytes) {
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// The old contents stay until the room for the new ones is taken: truncating first would lose the
// old file to a disk that then turns out to be full, as one without a free inode often is.
SaveResult overwriteInPlace(const QByteArray& path, QByteArrayView bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return SaveResult::failed(cannotWrite(errno));
    const off_t size = static_cast<off_t>(bytes.size());
    int error = size > 0 ? posix_fallocate(fd, 0, size) : 0;
    if (error == 0 && !(writeAll(fd, bytes) && ftruncate(fd, size) == 0 && fsync(fd) == 0))
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error == 0 ? SaveResult{} : SaveResult::failed(cannotWrite(error));
}

} // namespace

SaveResult replaceFileContents(const QString& path, QByteArrayView bytes) {
    if (path.isEmpty())
        return SaveResult::failed(QStringLiteral("ファイル名がありません"));
    QByteArray target = QFile::encodeName(path);
    if (const int error = resolveLinks(target))
        return SaveResult::failed(cannotWrite(error));

    struct stat old;
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists) {
        if (S_ISDIR(old.st_mode))
            return SaveResult::failed(cannotWrite(EISDIR));
        if (!S_ISREG(old.st_mode))
            return SaveResult::failed(kNotRegular);
        if (access(target.constData(), W_OK) != 0)
            return SaveResult::failed(cannotWrite(errno));
    }

    const QByteArray folder = directoryOf(target);
    const QByteArray name = target.mid(target.lastIndexOf('/') + 1);
    QByteArray temporary = folder + "/." + name + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (exists)
            return overwriteInPlace(target, bytes);
        return SaveResult::failed(cannotWrite(error));
    }

    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temporary.constData());
        return SaveResult::failed(cannotWrite(error));
    };
    if (fchmod(fd, exists ? (old.st_mode & 07777) : newFileMode()) != 0)
        return fail(errno);
    if (exists && geteuid() == 0) {
        // Only root can hand the file back to its owner; for everybody else it stays theirs.
        [[maybe_unused]] const int ignored = fchown(fd, old.st_uid, old.st_gid);
    }
    if (!writeAll(fd, bytes) || fsync(fd) != 0)
        return fail(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return SaveResult::failed(cannotWrite(error));
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return SaveResult::failed(cannotWrite(error));
    }
    // The rename is only durable once the folder is on disk too.
    syncFolder(folder);
    return {};
}

mode_t newFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

LoadResult readWholeFile(const QString& path, QByteArray& bytes) {
    bytes.clear();
    if (path.isEmpty())
        return LoadResult::failed(QStringLiteral("ファイル名がありません"));
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return LoadResult::failed(cannotRead(errno));
    struct stat info;
    if (fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return LoadResult::failed(cannotRead(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return LoadResult::failed(S_ISDIR(info.st_mode) ? cannotRead(EISDIR) : kNotRegular);
    }
    bytes.reserve(static_cast<qsizetype>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            bytes.clear();
            return LoadResult::failed(cannotRead(error));
        }
        bytes.append(buffer, got);
    }
    ::close(fd);
    return {};
}

} // namespace plimo
