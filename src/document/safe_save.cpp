// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_save.h"

#include "platform/file_name.h"
#include "platform/os_error.h"

#include <QCoreApplication>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plimo {

namespace {

QString cannotWrite(int error) {
    return QCoreApplication::translate("plimo::SafeSave", "書き込めません（%1）")
        .arg(describeOsError(error));
}

QString cannotRead(int error) {
    return QCoreApplication::translate("plimo::SafeSave", "読み込めません（%1）")
        .arg(describeOsError(error));
}

QString notRegular() {
    return QCoreApplication::translate("plimo::SafeSave", "通常のファイルではありません");
}

QByteArray directoryOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

// A link the kernel would not follow for this user: another user's link in a sticky folder that
// everybody may write, such as /tmp, that the folder's owner did not make either.
constexpr int kForeignLink = -1;

QString refusal(int error) {
    if (error == kForeignLink)
        return QCoreApplication::translate(
            "plimo::SafeSave",
            "共有フォルダにある他のユーザーのシンボリックリンクなので、その先には書き込みません");
    return cannotWrite(error);
}

bool kernelWouldFollow(const QByteArray& link, const struct stat& linkInfo) {
    struct stat folder;
    if (::stat(directoryOf(link).constData(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || linkInfo.st_uid == geteuid() || linkInfo.st_uid == folder.st_uid;
}

// Follows symbolic links to the file that a save must replace. Returns 0, or the error number.
int resolveLinks(QByteArray& path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info;
        if (lstat(path.constData(), &info) != 0)
            return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(info.st_mode))
            return 0;
        if (!kernelWouldFollow(path, info))
            return kForeignLink;
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = readlink(path.constData(), target.data(), target.size());
        if (length < 0)
            return errno;
        target.truncate(length);
        path = target.startsWith('/') ? target : directoryOf(path) + '/' + target;
    }
    return ELOOP;
}

// The temporaries of a save: short, so that any legal name can be saved beside them, and of one
// pattern, so that those of a killed save can be found again.
constexpr char kTemporaryPrefix[] = ".plimo-";
constexpr qsizetype kTemporaryRandom = 6; // mkostemp's XXXXXX
constexpr time_t kStaleAfterSeconds = 60;

bool isTemporaryName(const char* name) {
    const qsizetype prefix = qsizetype(sizeof kTemporaryPrefix) - 1;
    if (std::strncmp(name, kTemporaryPrefix, size_t(prefix)) != 0 ||
        std::strlen(name) != size_t(prefix + kTemporaryRandom))
        return false;
    for (qsizetype i = prefix; i < prefix + kTemporaryRandom; ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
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
    const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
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

bool followsForeignLink(const QString& path) {
    const std::optional<QByteArray> encoded = encodeFileName(path);
    if (!encoded)
        return false;
    QByteArray target = *encoded;
    return resolveLinks(target) == kForeignLink;
}

void removeStaleTemporaries(const QByteArray& folder) {
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const int fd = ::dirfd(dir);
    const time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name))
            continue;
        struct stat info;
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // Only what a save of this user's could have left: another user's file of that name, or a
        // link, is none of its business.
        if (S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
            now - info.st_mtime > kStaleAfterSeconds)
            ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(dir);
}

SaveResult replaceFileContents(const QString& path, QByteArrayView bytes, LinkRule links) {
    if (path.isEmpty())
        return SaveResult::failed(
            QCoreApplication::translate("plimo::SafeSave", "ファイル名がありません"));
    const std::optional<QByteArray> encoded = encodeFileName(path);
    if (!encoded)
        return SaveResult::failed(unrepresentableFileName());
    QByteArray target = *encoded;
    if (links == LinkRule::FollowAsKernel) {
        if (const int error = resolveLinks(target))
            return SaveResult::failed(refusal(error));
    }

    struct stat old;
    bool exists = ::lstat(target.constData(), &old) == 0;
    if (exists && S_ISLNK(old.st_mode)) {
        // Only the backup gets here with a link: the link itself is what its name is replaced by.
        exists = false;
    } else if (exists) {
        if (S_ISDIR(old.st_mode))
            return SaveResult::failed(cannotWrite(EISDIR));
        if (!S_ISREG(old.st_mode))
            return SaveResult::failed(notRegular());
        if (access(target.constData(), W_OK) != 0)
            return SaveResult::failed(cannotWrite(errno));
    }

    const QByteArray folder = directoryOf(target);
    removeStaleTemporaries(folder);
    QByteArray temporary = folder + '/' + kTemporaryPrefix + QByteArray(kTemporaryRandom, 'X');
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (!exists)
            return SaveResult::failed(cannotWrite(error));
        // Written in place, a file with other names would change under all of them; a save
        // gives the new bytes to the chosen name only, as the rename below does.
        if (old.st_nlink > 1)
            return SaveResult::failed(
                QCoreApplication::translate(
                    "plimo::SafeSave",
                    "%1。このファイルには別の名前（ハードリンク）もあるので、その場で"
                    "書き換えることもしません")
                    .arg(cannotWrite(error)));
        // The backup is written into a file of the user's own only.
        if (links == LinkRule::ReplaceEntry && old.st_uid != geteuid())
            return SaveResult::failed(cannotWrite(error));
        return overwriteInPlace(target, bytes);
    }

    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temporary.constData());
        return SaveResult::failed(cannotWrite(error));
    };
    // The new file stays the saving user's own, also where root saves over another user's file:
    // handing it to the old owner would give that user a file root wrote where root chose. So
    // that the file cannot become a set-ID one of the saving user's, those bits are not kept.
    if (fchmod(fd, exists ? (old.st_mode & 0777) : newFileMode()) != 0)
        return fail(errno);
    if (!writeAll(fd, bytes) || fsync(fd) != 0)
        return fail(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return SaveResult::failed(cannotWrite(error));
    }
    // rename(2) replaces the entry and never follows a link there.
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
        return LoadResult::failed(
            QCoreApplication::translate("plimo::SafeSave", "ファイル名がありません"));
    const std::optional<QByteArray> name = encodeFileName(path);
    if (!name)
        return LoadResult::failed(unrepresentableFileName());
    const int fd = ::open(name->constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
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
        return LoadResult::failed(S_ISDIR(info.st_mode) ? cannotRead(EISDIR) : notRegular());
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
