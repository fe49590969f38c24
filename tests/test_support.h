// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <unistd.h>

// Small helpers shared by the tests of every layer.
namespace plimo::test {

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

inline QString fixturePath(const QString& name) {
    return QStringLiteral(PLIMO_FIXTURES_DIR "/") + name;
}

// A small tmpfs mounted on a folder for the life of the object, to meet the failures a user can
// meet: "ro" gives "Read-only file system" even to root (for whom file modes change nothing),
// "size=64k" fills up and gives "No space left on device". Mounting needs root, which CI has.
class ScratchMount {
public:
    ScratchMount(const QString& folder, const QByteArray& options)
        : folder_(QFile::encodeName(folder)) {
        mounted_ = ::mount("tmpfs", folder_.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~ScratchMount() {
        if (mounted_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool mounted() const { return mounted_; }
    // Turns a writable mount read-only, keeping what was written into it.
    bool remountReadOnly() {
        return ::mount("tmpfs", folder_.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

// A scratch folder for a test class, and the working directory the class started in. A case
// enters the folder, or a folder inside it, so that what the program writes into its working
// directory (the backup, the label store) lands there and goes away with it; leave() and the end
// of the object go back to where the tests started, wherever a case has gone meanwhile.
class ScratchWorkingDirectory {
public:
    ScratchWorkingDirectory() : startDir_(QDir::currentPath()) {}
    ~ScratchWorkingDirectory() { leave(); }
    ScratchWorkingDirectory(const ScratchWorkingDirectory&) = delete;
    ScratchWorkingDirectory& operator=(const ScratchWorkingDirectory&) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }
    QString startDir() const { return startDir_; }

    // Makes the folder, named from the scratch folder (empty: the scratch folder itself), and
    // works in it.
    bool enter(const QString& folder = {}) const {
        const QString target = filePath(folder);
        return isValid() && QDir().mkpath(target) && QDir::setCurrent(target);
    }
    void leave() const { QDir::setCurrent(startDir_); }

    // A folder no case has used yet, so that none meets what an earlier one left behind.
    QString freshFolder() {
        const QString folder = filePath(QStringLiteral("folder%1").arg(nextNumber()));
        QDir().mkpath(folder);
        return folder;
    }

protected:
    int nextNumber() { return ++made_; }

private:
    QTemporaryDir dir_;
    QString startDir_;
    int made_ = 0;
};

inline bool runningAsRoot() {
    return geteuid() == 0;
}

// Root of the machine, or of a user namespace that maps the user "nobody" as well: only then can
// a test become another user, hand a file to one, or write where only the machine's root may. A
// namespace of one user (unshare -r) gives root's powers over the user's own files only.
inline bool canActAsOtherUsers() {
    if (geteuid() != 0)
        return false;
    QFile map(QStringLiteral("/proc/self/uid_map"));
    if (!map.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : map.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() != 3)
            continue;
        const qulonglong inside = fields[0].toULongLong(), count = fields[2].toULongLong();
        if (inside == 0 && count > 65534)
            return true;
    }
    return false;
}

} // namespace plimo::test

// Mounting a small file system needs root, or root of a user and mount namespace of the test's
// own: a test that uses this runs in one when it is not root (tests/CMakeLists.txt), so these cases
// run for an ordinary user as well.
#define PLIMO_REQUIRE_MOUNT()                                                                      \
    do {                                                                                           \
        if (!plimo::test::runningAsRoot())                                                         \
            QSKIP("needs root or a user namespace, to mount a small file system");                 \
    } while (false)

// Acting as another user needs the machine's root; CI runs as root, so these cases always run
// there.
#define PLIMO_REQUIRE_OTHER_USERS()                                                                \
    do {                                                                                           \
        if (!plimo::test::canActAsOtherUsers())                                                    \
            QSKIP("needs the machine's root, to act as another user or write into /");             \
    } while (false)
