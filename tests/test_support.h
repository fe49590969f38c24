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

} // namespace plimo::test

// Mounting a file system or acting as another user needs root. CI runs as root, so these cases
// always run there; a developer's run without root says what it left out.
#define PLIMO_REQUIRE_ROOT()                                                                       \
    do {                                                                                           \
        if (!plimo::test::runningAsRoot())                                                         \
            QSKIP("needs root, to mount a small file system or to act as another user");           \
    } while (false)
