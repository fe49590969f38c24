#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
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
